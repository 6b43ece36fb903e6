/*
 * Converts between ParGen.xml and a ParGenSet: reading takes each parameter's child text or its
 * default, and writing rebuilds every element from the set and replaces the file atomically. Reads
 * copy the loader's status and error, and they fall back to all defaults unless the load
 * succeeded.
 */
#include "comm/ParGenFile.h"

#include "foundation/AtomicFile.h"
#include "foundation/Product.h"

namespace {

// The text written for a parameter.
QString storedText(const ParGenSet &set, ParGenPar par)
{
    switch (parGenKind(par)) {
    case ParGenKind::Flag:
        // Flags are normalised on write: any text other than a set flag is saved as "0".
        return set.flag(par) ? QStringLiteral("1") : QStringLiteral("0");
    case ParGenKind::Index:
        // Lists are written as their parsed position, so a text outside the list is saved as -1.
        return QString::number(set.index(par));
    case ParGenKind::Number:
    case ParGenKind::Name:
        break;
    }
    return xmlSafeText(set[par]);
}

ParGenRead fromLoad(const XmlTree &load)
{
    ParGenRead result;
    result.status = load.status;
    result.error = load.error;
    result.value = load.loaded() ? parGenFromRoot(load.root()) : ParGenSet::defaults();
    return result;
}

}  // namespace

ParGenSet parGenFromRoot(const XmlNode &root)
{
    ParGenSet set;
    for (ParGenPar par : parGenAll())
        set[par] = childTextDef(root, parGenElement(par), parGenDefaultText(par));
    return set;
}

ParGenRead readParGenFile(const QString &path)
{
    return fromLoad(readXmlFile(path));
}

ParGenRead readParGenBytes(const QByteArray &bytes)
{
    return fromLoad(readXmlBytes(bytes));
}

QDomDocument parGenDocument(const ParGenSet &set)
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Par_Gen"));
    document.appendChild(root);
    document.appendChild(document.createComment(Product::versionComment()));
    for (ParGenPar par : parGenAll()) {
        QDomElement element = document.createElement(parGenElement(par));
        const QString text = storedText(set, par);
        // An empty text still leaves an empty element, so every parameter always appears in the
        // file.
        if (!text.isEmpty())
            element.appendChild(document.createTextNode(text));
        root.appendChild(element);
    }
    return document;
}

QByteArray parGenXmlBytes(const ParGenSet &set)
{
    return xmlDocumentBytes(parGenDocument(set));
}

bool writeParGenFile(const QString &path, const ParGenSet &set, QString *error)
{
    return writeFileAtomically(path, parGenXmlBytes(set), error);
}
