#include "comm/ParGenFile.h"

#include "app/FileWrite.h"
#include "app/Product.h"

namespace {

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
    return Xml_Safe_Text(set[par]);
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
