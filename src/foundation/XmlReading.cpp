#include "foundation/XmlReading.h"

#include "foundation/IntText.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace {

// Where an element lies deeper than MaxXmlDepth, or nothing. Such a
// document is refused before the DOM parser sees it: that parser's time
// grows with the square of the depth and its teardown recurses once a level,
// so a file of nested tags would stall or crash the program.
std::optional<QString> tooDeep(const QByteArray &bytes)
{
    QXmlStreamReader xml(bytes);
    int depth = 0;
    while (!xml.atEnd() && !xml.hasError()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement)
            --depth;
        else if (token == QXmlStreamReader::StartElement && ++depth > MaxXmlDepth)
            return QStringLiteral("elements nested deeper than %1 levels (line %2, column %3)")
                .arg(MaxXmlDepth)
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

XmlLoad loadXmlBytes(const QByteArray &bytes)
{
    XmlLoad result;
    if (const std::optional<QString> deep = tooDeep(bytes)) {
        result.status = LoadStatus::Malformed;
        result.error = *deep;
        return result;
    }
    QString message;
    int line = 0;
    int column = 0;
    if (result.document.setContent(bytes, &message, &line, &column)) {
        result.status = LoadStatus::Loaded;
    } else {
        result.status = LoadStatus::Malformed;
        result.error = QStringLiteral("%1 (line %2, column %3)").arg(message).arg(line).arg(column);
        result.document = QDomDocument();
    }
    return result;
}

XmlLoad loadXmlFile(const QString &path)
{
    XmlLoad result;
    if (!QFileInfo(path).isFile())
        return result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = LoadStatus::Malformed;
        result.error = file.errorString();
        return result;
    }
    return loadXmlBytes(file.readAll());
}

QDomElement firstChild(const QDomNode &parent, const QString &name)
{
    if (parent.isNull())
        return {};
    return parent.firstChildElement(name);
}

std::optional<QString> childText(const QDomNode &parent, const QString &name)
{
    const QDomElement element = firstChild(parent, name);
    if (element.isNull())
        return std::nullopt;
    QString text;
    for (QDomNode n = element.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (!n.isText())  // CDATA sections are text nodes too
            return std::nullopt;
        text += n.toText().data();
    }
    return text;
}

QString childTextDef(const QDomNode &parent, const QString &name, const QString &def)
{
    return childText(parent, name).value_or(def);
}

int childIntDef(const QDomNode &parent, const QString &name, int def)
{
    const std::optional<QString> text = childText(parent, name);
    return text ? intFromText(*text, def) : def;
}

bool isFlagSet(const QString &text)
{
    return text == QLatin1String("1");
}

bool isYes(const QString &text)
{
    return text == QLatin1String("Y");
}
