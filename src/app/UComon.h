#pragma once

#include <QString>
#include <QStringList>

// The process-wide state of the configurator: one instance for the run,
// filled at start-up and read by every window. Reset_State() puts it back
// to its initial empty form (tests use it between cases).
namespace UComon {

extern QString Path_Program;   // folder of the program file
extern QString Path_Master;    // Path_Program/MASTER: firmware images
extern QString Path_Projects;  // Path_Program/PROJECTS: one folder a project
extern QString Path_Language;  // Path_Program/LANGUAGE: language files

extern QString Name_Project;  // active project; empty when none
extern QString Path_Project;  // Path_Projects/Name_Project; empty when none

extern QString File_ParGen;     // Path_Project/ParGen.xml
extern QString File_SetAccess;  // Path_Project/ModbusM_SetAccess.xml

extern QString Title_Program;
extern QString Code_SW;
extern QString Desc_SW;

extern QString Last_IP_Address;
extern QString Language_Name;

extern bool En_Internet;
extern bool En_Update;
extern bool En_Jump_Table;
extern bool En_Auto_Size;

extern QStringList Text_Table;     // the user-interface texts, by index
extern QStringList Row_Clipboard;  // cell texts of the last copied table row

// Row n of the text table; an empty text for an index out of range.
QString Text(int n);

// Sets the four folders from the program folder (no trailing separator).
void Set_Program_Folder(const QString &folder);

// Path_Projects + "/" + name.
QString Project_Folder(const QString &name);

// Recomputes File_ParGen and File_SetAccess from Path_Project.
void Set_Files();

void Reset_State();

}  // namespace UComon
