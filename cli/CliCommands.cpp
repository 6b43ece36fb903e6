#include "CliCommands.h"

#include "access/AccessCheck.h"
#include "access/AccessFile.h"
#include "access/AreaSizes.h"
#include "foundation/UComon.h"
#include "foundation/TextTable.h"
#include "comm/ParGenChecks.h"
#include "comm/ParGenFile.h"
#include "comm/ParGenPolls.h"
#include "gsdml/GsdmlWriter.h"
#include "image/BankCompiler.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace Cli {

namespace {

void printLine(FILE *to, const QString &line)
{
    std::fprintf(to, "%s\n", line.toLocal8Bit().constData());
}

// Makes projectDir the active project; false (after saying why) when it is
// not a folder.
bool openProject(const QString &projectDir, FILE *err)
{
    const QFileInfo info(projectDir);
    if (!info.isDir()) {
        printLine(err, QStringLiteral("%1: the project folder does not exist").arg(projectDir));
        return false;
    }
    UComon::pathProject = info.absoluteFilePath();
    UComon::nameProject = info.fileName();
    UComon::setFiles();
    return true;
}

// The failures of the Set Communication checks, every failing check in order.
QStringList parGenFailures()
{
    const ParGenRead read = readParGenFile(UComon::fileParGen);
    if (read.malformed())
        return {QStringLiteral("%1: not readable as XML: %2").arg(UComon::fileParGen, read.error)};
    const ModbusPollsRead polls = readNumberModbusPolls(UComon::fileSetAccess);
    QStringList lines;
    for (const ParGenFailure &f : checkParGen(read.set, polls.polls, ParGenCheckMode::All))
        lines << f.message();
    return lines;
}

// The failures of the Set Modbus Access checks, the first of each failing row.
QStringList accessFailures()
{
    const QString &path = UComon::fileSetAccess;
    const AccessLoad load = loadAccessFile(path);
    if (load.malformed())
        return {path + QStringLiteral(": ") + load.error};
    QStringList lines;
    if (load.truncated())
        lines << QStringLiteral("%1: a list holds more than %2 rows").arg(path).arg(AccessMaxRows);
    const AreaSizesLoad sizes = readAreaSizes(UComon::fileParGen);
    for (const AccessFailure &f : listAccessFailures(load.table, sizes.sizes))
        lines << failureEnglishMessage(f);
    return lines;
}

}  // namespace

int Compile(const QString &projectDir, FILE *err)
{
    if (!openProject(projectDir, err))
        return 1;
    QString error;
    if (!BankCompiler::compileProject(&error) || !BankCompiler::writeBanks(&error)) {
        printLine(err, error);
        return 1;
    }
    return 0;
}

int Gsdml(const QString &projectDir, const QString &outFile, FILE *err)
{
    if (!openProject(projectDir, err))
        return 1;
    QString error;
    if (!Gsdml::writeGsdml(outFile, &error)) {
        printLine(err, error);
        return 1;
    }
    return 0;
}

int Check(const QString &projectDir, FILE *out, FILE *err)
{
    if (!openProject(projectDir, err))
        return 1;
    LanguageText::loadDefaultTexts();
    const QStringList failures = parGenFailures() + accessFailures();
    for (const QString &line : failures)
        printLine(out, line);
    if (!failures.isEmpty())
        return 1;
    printLine(out, QStringLiteral("OK"));
    return 0;
}

}  // namespace Cli
