/*
 * Reads and writes the program's settings XML and copies its values to and from the UComon
 * globals. Reading goes through Load_Xml_File or Load_Xml_Bytes into fromDocument, which takes
 * each value from a group element under the root. Writing builds the same groups in Settings_Bytes
 * and hands the bytes to Write_File_Atomic. Settings_From_State and Settings_To_State move the
 * same seven fields between a Settings value and UComon.
 */
#include "app/SettingsFile.h"

#include "app/FileWrite.h"
#include "app/UComon.h"
#include "app/XmlRead.h"

#include <QDomDocument>

namespace {

Settings fromDocument(const XmlLoad &load)
{
    Settings s;
    // A file that could not be loaded gives the default Settings.
    if (!load.loaded())
        return s;
    const QDomElement root = load.root();
    // A missing project name reads as empty, while a missing address or language keeps the
    // Settings default.
    s.projectName = Child_Text_Def(First_Child(root, QStringLiteral("lastproj")), QStringLiteral("projectname"), {});
    s.ipAddress = Child_Text_Def(First_Child(root, QStringLiteral("lastipadd")), QStringLiteral("ipaddress"), s.ipAddress);
    s.language = Child_Text_Def(First_Child(root, QStringLiteral("lastlang")), QStringLiteral("language"), s.language);
    const QDomElement flags = First_Child(root, QStringLiteral("lastinternet"));
    // Each flag is read from the lastinternet group; a missing element is passed to Is_Flag_Set as
    // empty text.
    const auto flag = [&flags](const char *name) {
        return Is_Flag_Set(Child_Text_Def(flags, QLatin1String(name), {}));
    };
    s.enableInternet = flag("enable_internet");
    s.enableUpdate = flag("enable_update");
    s.enableJumpTable = flag("enable_jump_field_tables");
    s.enableAutoSize = flag("Double_Click_Auto_Size");
    return s;
}

void addText(QDomDocument &doc, QDomElement &parent, const char *name, const QString &text)
{
    QDomElement e = doc.createElement(QLatin1String(name));
    // Every value passes through Xml_Safe_Text before it becomes a text node.
    e.appendChild(doc.createTextNode(Xml_Safe_Text(text)));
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
    // Flags are stored as the text 1 or 0.
    return set ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

QString Settings_File_Path(const QString &programFolder)
{
    // The settings file sits directly in the program folder.
    return programFolder + QStringLiteral("/Velcaro.xml");
}

Settings Read_Settings(const QString &path)
{
    return fromDocument(Load_Xml_File(path));
}

Settings Parse_Settings(const QByteArray &bytes)
{
    return fromDocument(Load_Xml_Bytes(bytes));
}

QByteArray Settings_Bytes(const Settings &s)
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
    // Indented by two spaces, unlike Xml_Document_Bytes, which writes with no indentation.
    return doc.toByteArray(2);
}

bool Write_Settings(const QString &path, const Settings &settings, QString *error)
{
    // The bytes are built in full before writing, so a failed write leaves the earlier file in
    // place through Write_File_Atomic.
    return Write_File_Atomic(path, Settings_Bytes(settings), error);
}

Settings Settings_From_State()
{
    Settings s;
    s.projectName = UComon::Name_Project;
    s.ipAddress = UComon::Last_IP_Address;
    s.language = UComon::Language_Name;
    s.enableInternet = UComon::En_Internet;
    s.enableUpdate = UComon::En_Update;
    s.enableJumpTable = UComon::En_Jump_Table;
    s.enableAutoSize = UComon::En_Auto_Size;
    return s;
}

void Settings_To_State(const Settings &s)
{
    UComon::Name_Project = s.projectName;
    UComon::Last_IP_Address = s.ipAddress;
    UComon::Language_Name = s.language;
    UComon::En_Internet = s.enableInternet;
    UComon::En_Update = s.enableUpdate;
    UComon::En_Jump_Table = s.enableJumpTable;
    UComon::En_Auto_Size = s.enableAutoSize;
}
