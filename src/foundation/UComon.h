#pragma once

#include <QString>
#include <QStringList>

// The process-wide state of the configurator: one instance for the run,
// filled at start-up and read by every window. resetState() puts it back
// to its initial empty form (tests use it between cases).
namespace UComon {

extern QString pathProgram;   // folder of the program file
extern QString pathMaster;    // pathProgram/MASTER: firmware images
extern QString pathProjects;  // pathProgram/PROJECTS: one folder a project
extern QString pathLanguage;  // pathProgram/LANGUAGE: language files

extern QString nameProject;  // active project; empty when none
extern QString pathProject;  // pathProjects/nameProject; empty when none

extern QString fileParGen;     // pathProject/ParGen.xml
extern QString fileSetAccess;  // pathProject/ModbusM_SetAccess.xml

extern QString titleProgram;
extern QString codeSw;
extern QString descSw;

extern QString lastIpAddress;
extern QString languageName;

extern bool enInternet;
extern bool enUpdate;
extern bool enJumpTable;
extern bool enAutoSize;

extern QStringList textTable;     // the user-interface texts, by index
extern QStringList rowClipboard;  // cell texts of the last copied table row

// Row n of the text table; an empty text for an index out of range.
QString Text(int n);

// Sets the four folders from the program folder (no trailing separator).
void setProgramFolder(const QString &folder);

// pathProjects + "/" + name.
QString projectFolder(const QString &name);

// Recomputes fileParGen and fileSetAccess from pathProject.
void setFiles();

void resetState();

}  // namespace UComon
