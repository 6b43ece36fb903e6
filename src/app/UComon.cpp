/*
 * Defines the process-wide globals declared in the header, along with helpers that build paths
 * from them. Set_Program_Folder must run before Project_Folder, and Path_Project must be set
 * before Set_Files, since each builds its result from those strings. Reset_State empties every
 * string and both lists and clears the four flags.
 */
#include "app/UComon.h"

namespace UComon {

QString Path_Program;
QString Path_Master;
QString Path_Projects;
QString Path_Language;
QString Name_Project;
QString Path_Project;
QString File_ParGen;
QString File_SetAccess;
QString Title_Program;
QString Code_SW;
QString Desc_SW;
QString Last_IP_Address;
QString Language_Name;
bool En_Internet = false;
bool En_Update = false;
bool En_Jump_Table = false;
bool En_Auto_Size = false;
QStringList Text_Table;
QStringList Row_Clipboard;

QString Text(int n)
{
    // An index outside the table, negative included, gives an empty text instead of failing.
    return n >= 0 && n < Text_Table.size() ? Text_Table.at(n) : QString();
}

void Set_Program_Folder(const QString &folder)
{
    Path_Program = folder;
    Path_Master = folder + QStringLiteral("/MASTER");
    Path_Projects = folder + QStringLiteral("/PROJECTS");
    Path_Language = folder + QStringLiteral("/LANGUAGE");
}

QString Project_Folder(const QString &name)
{
    return Path_Projects + QLatin1Char('/') + name;
}

void Set_Files()
{
    File_ParGen = Path_Project + QStringLiteral("/ParGen.xml");
    File_SetAccess = Path_Project + QStringLiteral("/ModbusM_SetAccess.xml");
}

void Reset_State()
{
    // The strings are cleared through a list of their addresses, so a new string global must be
    // added here to be reset.
    for (QString *s : {&Path_Program, &Path_Master, &Path_Projects, &Path_Language, &Name_Project,
                       &Path_Project, &File_ParGen, &File_SetAccess, &Title_Program, &Code_SW,
                       &Desc_SW, &Last_IP_Address, &Language_Name})
        s->clear();
    En_Internet = En_Update = En_Jump_Table = En_Auto_Size = false;
    Text_Table.clear();
    Row_Clipboard.clear();
}

}  // namespace UComon
