/*
 * Defines the process-wide globals declared in UComon.h and the helpers that derive paths from
 * them. Derived values do not follow their sources by themselves: setProgramFolder sets the
 * folders, and setFiles must be called again after each change of pathProject.
 */
#include "foundation/UComon.h"

namespace UComon {

QString pathProgram;
QString pathMaster;
QString pathProjects;
QString pathLanguage;
QString nameProject;
QString pathProject;
QString fileParGen;
QString fileSetAccess;
QString titleProgram;
QString codeSw;
QString descSw;
QString lastIpAddress;
QString languageName;
bool enInternet = false;
bool enUpdate = false;
bool enJumpTable = false;
bool enAutoSize = false;
QStringList textTable;
QStringList rowClipboard;

QString Text(int n)
{
    return n >= 0 && n < textTable.size() ? textTable.at(n) : QString();
}

void setProgramFolder(const QString &folder)
{
    pathProgram = folder;
    pathMaster = folder + QStringLiteral("/MASTER");
    pathProjects = folder + QStringLiteral("/PROJECTS");
    pathLanguage = folder + QStringLiteral("/LANGUAGE");
}

QString projectFolder(const QString &name)
{
    return pathProjects + QLatin1Char('/') + name;
}

void setFiles()
{
    fileParGen = pathProject + QStringLiteral("/ParGen.xml");
    fileSetAccess = pathProject + QStringLiteral("/ModbusM_SetAccess.xml");
}

void resetState()
{
    // Clears every string global, then the flags and both lists; Text then returns empty texts
    // until textTable is filled again.
    for (QString *s : {&pathProgram, &pathMaster, &pathProjects, &pathLanguage, &nameProject,
                       &pathProject, &fileParGen, &fileSetAccess, &titleProgram, &codeSw,
                       &descSw, &lastIpAddress, &languageName})
        s->clear();
    enInternet = enUpdate = enJumpTable = enAutoSize = false;
    textTable.clear();
    rowClipboard.clear();
}

}  // namespace UComon
