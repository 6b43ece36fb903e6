#include "comm/ParGenFile.h"

#include "app/FileWrite.h"
#include "app/Product.h"

namespace {

// Characters that XML 1.0 cannot hold (control characters other than tab,
// line feed and carriage return, unpaired surrogates, U+FFFE and U+FFFF)
// are dropped: written raw, they would make the whole file unreadable.
QString xmlSafeText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
            continue;
        }
        const bool control = u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r';
        if (control || c.isSurrogate() || u == 0xFFFE || u == 0xFFFF)
            continue;
        out += c;
    }
    return out;
}

// The text written for a parameter.
QString storedText(const ParGenSet &set, ParGenPar par)
{
    switch (ParGen_Kind(par)) {
    case ParGenKind::Flag:
        return set.flag(par) ? QStringLiteral("1") : QStringLiteral("0");
    case ParGenKind::Index:
        return QString::number(set.index(par));
    case ParGenKind::Number:
    case ParGenKind::Name:
        break;
    }
    return xmlSafeText(set[par]);
}

ParGenRead fromLoad(const XmlLoad &load)
{
    ParGenRead result;
    result.status = load.status;
    result.error = load.error;
    result.set = load.loaded() ? ParGen_From_Root(load.root()) : ParGenSet::Defaults();
    return result;
}

}  // namespace

ParGenSet ParGen_From_Root(const QDomElement &root)
{
    ParGenSet set;
    for (ParGenPar par : ParGen_All())
        set[par] = Child_Text_Def(root, ParGen_Element(par), ParGen_Default_Text(par));
    return set;
}

ParGenRead Read_ParGen_File(const QString &path)
{
    return fromLoad(Load_Xml_File(path));
}

ParGenRead Read_ParGen_Bytes(const QByteArray &bytes)
{
    return fromLoad(Load_Xml_Bytes(bytes));
}

QDomDocument ParGen_Document(const ParGenSet &set)
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Par_Gen"));
    document.appendChild(root);
    document.appendChild(document.createComment(Product::versionComment()));
    for (ParGenPar par : ParGen_All()) {
        QDomElement element = document.createElement(ParGen_Element(par));
        const QString text = storedText(set, par);
        if (!text.isEmpty())
            element.appendChild(document.createTextNode(text));
        root.appendChild(element);
    }
    return document;
}

QByteArray ParGen_Xml_Bytes(const ParGenSet &set)
{
    return Xml_Document_Bytes(ParGen_Document(set));
}

bool Write_ParGen_File(const QString &path, const ParGenSet &set, QString *error)
{
    return Write_File_Atomic(path, ParGen_Xml_Bytes(set), error);
}
