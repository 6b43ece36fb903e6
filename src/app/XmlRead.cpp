/*
 * Turns XML bytes or a file into a QDomDocument held in XmlLoad with a status and an error text,
 * then offers lookups of a child element's plain text with defaults. A streaming pass screens the
 * depth before the DOM parse runs. A document that fails either pass comes back Malformed with an
 * empty document, so no reader ever sees a partial tree.
 */
#include "app/XmlRead.h"

#include "app/IntText.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace {

// Where an element lies deeper than Max_Xml_Depth, or nothing. Such a
// document is refused before the DOM parser sees it: that parser's time
// grows with the square of the depth and its teardown recurses once a level,
// so a file of nested tags would stall or crash the program.
std::optional<QString> tooDeep(const QByteArray &bytes)
{
    QXmlStreamReader xml(bytes);
    int depth = 0;
    // Stops at the first stream error without reporting it: a malformed document returns nullopt
    // here, and the DOM parse below then reports its own message.
    while (!xml.atEnd() && !xml.hasError()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // Only start and end tags move the depth; text, comments and instructions leave it
        // unchanged.
        if (token == QXmlStreamReader::EndElement)
            --depth;
        else if (token == QXmlStreamReader::StartElement && ++depth > Max_Xml_Depth)
            return QStringLiteral("elements nested deeper than %1 levels (line %2, column %3)")
                .arg(Max_Xml_Depth)
                .arg(xml.lineNumber())
                .arg(xml.columnNumber());
    }
    return std::nullopt;
}

}  // namespace

QDomElement XmlLoad::root() const
{
    return document.firstChild().toElement();
}

XmlLoad Load_Xml_Bytes(const QByteArray &bytes)
{
    XmlLoad result;
    if (const std::optional<QString> deep = tooDeep(bytes)) {
        result.status = XmlLoad::Status::Malformed;
        result.error = *deep;
        return result;
    }
    QString message;
    int line = 0;
    int column = 0;
    if (result.document.setContent(bytes, &message, &line, &column)) {
        result.status = XmlLoad::Status::Loaded;
    } else {
        result.status = XmlLoad::Status::Malformed;
        result.error = QStringLiteral("%1 (line %2, column %3)").arg(message).arg(line).arg(column);
        // Drops any partial tree, so a Malformed result never carries nodes.
        result.document = QDomDocument();
    }
    return result;
}

XmlLoad Load_Xml_File(const QString &path)
{
    XmlLoad result;
    // A missing path or a directory returns the default result with no error text.
    if (!QFileInfo(path).isFile())
        return result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = XmlLoad::Status::Malformed;
        result.error = file.errorString();
        return result;
    }
    return Load_Xml_Bytes(file.readAll());
}

QDomElement First_Child(const QDomNode &parent, const QString &name)
{
    if (parent.isNull())
        return {};
    return parent.firstChildElement(name);
}

std::optional<QString> Child_Text(const QDomNode &parent, const QString &name)
{
    const QDomElement element = First_Child(parent, name);
    if (element.isNull())
        return std::nullopt;
    QString text;
    for (QDomNode n = element.firstChild(); !n.isNull(); n = n.nextSibling()) {
        // Any element or comment child makes the whole text unusable, so Child_Text_Def and
        // Child_Int_Def fall back to their default; an element with no children gives an empty
        // string, not nullopt.
        if (!n.isText())  // CDATA sections are text nodes too
            return std::nullopt;
        text += n.toText().data();
    }
    return text;
}

QString Child_Text_Def(const QDomNode &parent, const QString &name, const QString &def)
{
    return Child_Text(parent, name).value_or(def);
}

int Child_Int_Def(const QDomNode &parent, const QString &name, int def)
{
    const std::optional<QString> text = Child_Text(parent, name);
    return text ? Int_Text(*text, def) : def;
}

bool Is_Flag_Set(const QString &text)
{
    // Exact match only: "true", "01" and " 1" all count as clear.
    return text == QLatin1String("1");
}

bool Is_Yes(const QString &text)
{
    // Case matters: "y" is not yes.
    return text == QLatin1String("Y");
}
