#include "CliCommands.h"

#include "access/AccessCheck.h"
#include "access/AccessFile.h"
#include "access/AreaSizes.h"
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "comm/ParGenChecks.h"
#include "comm/ParGenFile.h"
#include "comm/ParGenPolls.h"
#include "gsdml/UProfinetXML.h"
#include "image/USaveBincc.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace Cli {

namespace {

void Print_Line(FILE *to, const QString &line)
{
    std::fprintf(to, "%s\n", line.toLocal8Bit().constData());
}

// Makes projectDir the active project; false (after saying why) when it is
// not a folder.
bool Open_Project(const QString &projectDir, FILE *err)
{
    const QFileInfo info(projectDir);
    if (!info.isDir()) {
        Print_Line(err, QStringLiteral("%1: the project folder does not exist").arg(projectDir));
        return false;
    }
    UComon::Path_Project = info.absoluteFilePath();
    UComon::Name_Project = info.fileName();
    UComon::Set_Files();
    return true;
}

// The failures of the Set Communication checks, every failing check in order.
QStringList ParGen_Failures()
{
    const ParGenRead read = Read_ParGen_File(UComon::File_ParGen);
    if (read.malformed())
        return {QStringLiteral("%1: not readable as XML: %2").arg(UComon::File_ParGen, read.error)};
    const ModbusPollsRead polls = Read_Number_Modbus_Polls(UComon::File_SetAccess);
    QStringList lines;
    for (const ParGenFailure &f : Check_ParGen(read.set, polls.polls, ParGenCheckMode::All))
        lines << f.message();
    return lines;
}

// The failures of the Set Modbus Access checks, the first of each failing row.
QStringList Access_Failures()
{
    const QString &path = UComon::File_SetAccess;
    const AccessLoad load = Load_Access_File(path);
    if (load.malformed())
        return {path + QStringLiteral(": ") + load.error};
    QStringList lines;
    if (load.truncated())
        lines << QStringLiteral("%1: a list holds more than %2 rows").arg(path).arg(Access_Max_Rows);
    const AreaSizesLoad sizes = Read_Area_Sizes(UComon::File_ParGen);
    for (const AccessFailure &f : List_Access_Failures(load.table, sizes.sizes))
        lines << Failure_English_Message(f);
    return lines;
}

}  // namespace

int Compile(const QString &projectDir, FILE *err)
{
    if (!Open_Project(projectDir, err))
        return 1;
    QString error;
    if (!USaveBincc::Compile_Project(&error) || !USaveBincc::Write_Banks(&error)) {
        Print_Line(err, error);
        return 1;
    }
    return 0;
}

int Gsdml(const QString &projectDir, const QString &outFile, FILE *err)
{
    if (!Open_Project(projectDir, err))
        return 1;
    QString error;
    if (!UProfinetXML::Write_GSDML(outFile, &error)) {
        Print_Line(err, error);
        return 1;
    }
    return 0;
}

int Check(const QString &projectDir, FILE *out, FILE *err)
{
    if (!Open_Project(projectDir, err))
        return 1;
    ULanguage::Load_Default_Texts();
    const QStringList failures = ParGen_Failures() + Access_Failures();
    for (const QString &line : failures)
        Print_Line(out, line);
    if (!failures.isEmpty())
        return 1;
    Print_Line(out, QStringLiteral("OK"));
    return 0;
}

}  // namespace Cli
