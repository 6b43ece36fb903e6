/*
 * Reads and writes the settings file as a small XML tree: a Conf_Settings root with one group each
 * for the project, the device address, the language and the four flags. Reading goes through
 * fromDocument, which starts from the Settings defaults, so a missing file or element leaves that
 * value at its default. Writing builds the bytes with settingsBytes and replaces the file only
 * when they differ from what it holds.
 */
#include "foundation/SettingsFile.h"

#include "foundation/AtomicFile.h"
#include "foundation/XmlReading.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

namespace {

Settings fromDocument(const XmlTree &load)
{
    Settings s;
    if (!load.loaded())
        return s;
    const XmlNode root = load.root();
    // Only the project name falls back to an empty text rather than to a member's default.
    s.projectName = childTextDef(firstChild(root, QStringLiteral("lastproj")), QStringLiteral("projectname"), {});
    s.ipAddress = childTextDef(firstChild(root, QStringLiteral("lastipadd")), QStringLiteral("ipaddress"), s.ipAddress);
    s.language = childTextDef(firstChild(root, QStringLiteral("lastlang")), QStringLiteral("language"), s.language);
    const XmlNode flags = firstChild(root, QStringLiteral("lastinternet"));
    const auto flag = [&flags](const char *name) {
        return isFlagSet(childTextDef(flags, QLatin1String(name), {}));
    };
    // These element names differ from the member names; settingsBytes writes the same four names,
    // and the two must stay in step.
    s.enableInternet = flag("enable_internet");
    s.enableUpdate = flag("enable_update");
    s.enableJumpTable = flag("enable_jump_field_tables");
    s.enableAutoSize = flag("Double_Click_Auto_Size");
    return s;
}

// True when path is a regular file, not a link, holding exactly bytes.
bool holdsAlready(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    // A size mismatch answers without reading the file; a link never counts as holding the bytes,
    // so it goes on to writeFileAtomically.
    if (info.isSymLink() || !info.isFile() || info.size() != bytes.size())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
}

void addText(QDomDocument &doc, QDomElement &parent, const char *name, const QString &text)
{
    QDomElement e = doc.createElement(QLatin1String(name));
    e.appendChild(doc.createTextNode(xmlSafeText(text)));
    parent.appendChild(e);
}

QDomElement addGroup(QDomDocument &doc, QDomElement &root, const char *name)
{
    QDomElement e = doc.createElement(QLatin1String(name));
    root.appendChild(e);
    return e;
}

QString flagText(bool set)
{
    return set ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

Settings readSettings(const QString &path)
{
    return fromDocument(readXmlFile(path));
}

Settings parseSettings(const QByteArray &bytes)
{
    return fromDocument(readXmlBytes(bytes));
}

QByteArray settingsBytes(const Settings &s)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("Conf_Settings"));
    doc.appendChild(root);
    QDomElement project = addGroup(doc, root, "lastproj");
    addText(doc, project, "projectname", s.projectName);
    QDomElement address = addGroup(doc, root, "lastipadd");
    addText(doc, address, "ipaddress", s.ipAddress);
    QDomElement language = addGroup(doc, root, "lastlang");
    addText(doc, language, "language", s.language);
    QDomElement flags = addGroup(doc, root, "lastinternet");
    addText(doc, flags, "enable_internet", flagText(s.enableInternet));
    addText(doc, flags, "enable_update", flagText(s.enableUpdate));
    addText(doc, flags, "enable_jump_field_tables", flagText(s.enableJumpTable));
    addText(doc, flags, "Double_Click_Auto_Size", flagText(s.enableAutoSize));
    // The fixed element order and an indent of 2 make equal Settings give equal bytes, which the
    // comparison in writeSettings relies on.
    return doc.toByteArray(2);
}

bool writeSettings(const QString &path, const Settings &settings, QString *error)
{
    // Every closing of the program saves the settings: unchanged ones are
    // left as they are, so that an exit costs no disk write and no sync.
    const QByteArray bytes = settingsBytes(settings);
    if (holdsAlready(path, bytes))
        return true;
    return writeFileAtomically(path, bytes, error);
}
