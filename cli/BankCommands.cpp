// qx7240-cli dump and diff.
//
// Exit codes: dump 0 when the set is consistent, 1 when it holds
// inconsistencies; diff 0 when the two sets hold the same values, 1 when
// they differ (as diff(1) does); both 3 when a bank cannot be read or a
// project cannot be compiled.

#include "BankCommands.h"

#include "image/BankCompiler.h"
#include "image/BankDecoder.h"
#include "image/BankDiff.h"
#include "image/BankFields.h"
#include "image/BankLayout.h"

#include "foundation/Project.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

#include <optional>

#include <sys/stat.h>

namespace Cli {

namespace {

// lstat does not follow a symbolic link, so a dangling link still counts as existing; any lstat
// failure, such as no permission on a parent folder, reads as absent.
bool pathExists(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// A folder holding either project file is a project; any other folder is
// taken as a bin folder.
bool isProjectFolder(const QString &folder)
{
    const Project project = Project::fromFolder(folder);
    // Either file alone is enough; a folder with neither, even an empty one, is read as a bin
    // folder.
    return pathExists(project.parameterFile()) || pathExists(project.accessFile());
}

// Leaves exitCode untouched on success. Otherwise it prints the error, sets ExitFileError and
// returns false. QFileInfo follows links, so a link to a folder passes.
bool checkFolder(const QString &path, const Output &output, int *exitCode)
{
    if (QFileInfo(path).isDir())
        return true;
    printError(output, QStringLiteral("%1: there is no such folder").arg(path));
    *exitCode = ExitFileError;
    return false;
}

std::optional<BankSet> readSet(const QString &binFolder, const Output &output, int *exitCode)
{
    Loaded<BankSet> load = readBankSet(binFolder);
    // On failure the loader's own message is printed as is and the exit code becomes
    // ExitFileError.
    if (!load.loaded()) {
        printError(output, load.error);
        *exitCode = ExitFileError;
        return std::nullopt;
    }
    return std::move(load.value);
}

// The banks of a bin folder, or of a project compiled in memory.
std::optional<BankSet> loadSet(const QString &path, const Output &output, int *exitCode)
{
    if (!checkFolder(path, output, exitCode))
        return std::nullopt;
    // Made absolute before the project test, so both the test and the read use the same resolved
    // folder.
    const QString folder = QFileInfo(path).absoluteFilePath();
    if (!isProjectFolder(folder))
        return readSet(folder, output, exitCode);
    QString error;
    // A project is compiled in memory and its image decoded into a BankSet, so both arguments of
    // diff reach diffBanks in the same form; the compile error is printed with the path as the
    // user gave it.
    const std::optional<BankImage> image = compileBanks(Project::fromFolder(folder), &error);
    if (!image) {
        printError(output, QStringLiteral("%1: the project cannot be compiled: %2").arg(path, error));
        *exitCode = ExitFileError;
        return std::nullopt;
    }
    return decodeImage(*image);
}

// Writes text that ends in a line break; nothing for an empty text.
void write(const Output &output, const QString &text)
{
    // The text is expected to end in a line break; chopped(1) drops that final character before
    // printLine.
    if (!text.isEmpty())
        printLine(output, text.chopped(1));
}

QString fileName(size_t index)
{
    return QLatin1String(BankLayout::FileNames.at(index));
}

QString issueLine(const BankIssue &issue)
{
    // Without a field the location is the file alone: file "bank.bin" with field "x" gives "
    // bank.bin x: msg", with no field "  bank.bin: msg".
    const QString where = issue.field.isEmpty() ? issue.file : issue.file + QLatin1Char(' ') + issue.field;
    return QStringLiteral("  %1: %2\n").arg(where, issue.message);
}

QJsonArray issuesJson(const QList<BankIssue> &issues)
{
    QJsonArray array;
    for (const BankIssue &issue : issues)
        array.append(QJsonObject{{QStringLiteral("file"), issue.file},
                                 {QStringLiteral("field"), issue.field},
                                 {QStringLiteral("message"), issue.message}});
    return array;
}

// ---- dump, text form

QString fileSummary(const BankSet &set, size_t index)
{
    const qint64 size = set.fileSizes.at(index);
    QString what;
    // Index 2 is the request file and always shows its request count, whatever its size. The other
    // two report a short file before anything else. Only index 0 also counts the requests held in
    // its own bank. Example: index 1 below ParameterBlockSize gives "too short for a parameter
    // block".
    if (index == 2)
        what = QStringLiteral("%1 requests").arg(set.requests.size());
    else if (size < BankLayout::ParameterBlockSize)
        what = QStringLiteral("too short for a parameter block");
    else if (index == 0)
        what = QStringLiteral("parameter block and %1 requests").arg(set.bankRequests.size());
    else
        what = QStringLiteral("parameter block");
    // The negative width left-justifies the name in 10 columns, and the size is right-aligned in
    // 6: a 512-byte file shows "   512".
    return QStringLiteral("  %1 %2 bytes: %3\n").arg(fileName(index), -10).arg(size, 6).arg(what);
}

QString blocksText(const BankSet &set)
{
    const QList<BankField> bank = set.bank ? blockFields(*set.bank) : QList<BankField>();
    const QList<BankField> bank1 = set.bank1 ? blockFields(*set.bank1) : QList<BankField>();
    // Row names come from bank when it has fields, else from bank1. Rows are paired by index, and
    // "-" fills the side whose list is shorter.
    const QList<BankField> &names = bank.isEmpty() ? bank1 : bank;
    // With neither block decoded, the whole section is left out.
    if (names.isEmpty())
        return QString();
    QString text = QStringLiteral("\nParameter blocks              %1 %2\n").arg(fileName(0), -25).arg(fileName(1));
    const QString none = QStringLiteral("-");
    for (qsizetype i = 0; i < names.size(); ++i) {
        text += QStringLiteral("  %1 %2 %3\n")
                    .arg(names.at(i).path, -27)
                    .arg(i < bank.size() ? bank.at(i).text : none, -25)
                    .arg(i < bank1.size() ? bank1.at(i).text : none);
    }
    return text;
}

QString flagsText(const ModbusRequest &r)
{
    QStringList flags;
    if (r.flags & ModbusRequest::FlagOnChange)
        flags.append(QStringLiteral("onChange"));
    if (r.flags & ModbusRequest::FlagSwap)
        flags.append(QStringLiteral("swap"));
    if (r.flags & ModbusRequest::FlagSwapWord)
        flags.append(QStringLiteral("swapWords"));
    // Bits outside the three known flags are kept and shown as two-digit hex: an unknown bit of
    // value 16 prints "0x10".
    const int other = r.flags & ~(ModbusRequest::FlagOnChange | ModbusRequest::FlagSwap | ModbusRequest::FlagSwapWord);
    if (other)
        flags.append(QStringLiteral("0x%1").arg(other, 2, 16, QLatin1Char('0')));
    // No flags at all prints "-" so the column is never empty.
    return flags.isEmpty() ? QStringLiteral("-") : flags.join(QLatin1Char('+'));
}

QString requestsText(const BankSet &set)
{
    QString text = QStringLiteral("\nRequests of %1 (%2)\n").arg(fileName(2)).arg(set.requests.size());
    // An empty list still prints its heading with count 0, but no column header.
    if (set.requests.isEmpty())
        return text;
    text += QStringLiteral("     #  kind     slave  fc  address  count  bytes  position  bit  flags"
                           "                poll ms  max errors\n");
    for (qsizetype i = 0; i < set.requests.size(); ++i) {
        const ModbusRequest &r = set.requests.at(i).request;
        // The start bit only means something for bit function codes; other requests show "-".
        const QString bit = isBitFunctionCode(r.functionCode) ? QString::number(r.startBit) : QStringLiteral("-");
        // The row number counts from 1, and the widths line up with the header line above.
        text += QStringLiteral("  %1  %2 %3 %4 %5 %6 %7 %8 %9")
                    .arg(i + 1, 4)
                    .arg(requestKind(r.functionCode), -7)
                    .arg(r.slaveId, 6)
                    .arg(r.functionCode, 3)
                    .arg(r.address, 8)
                    .arg(r.pointCount, 6)
                    .arg(r.byteCount, 6)
                    .arg(r.position, 9)
                    .arg(bit, 4);
        text += QStringLiteral("  %1 %2 %3\n").arg(flagsText(r), -18).arg(r.pollTime, 9).arg(r.maxErrors, 11);
    }
    return text;
}

QString issuesText(const QList<BankIssue> &issues)
{
    if (issues.isEmpty())
        return QStringLiteral("\nNo inconsistencies.\n");
    QString text = QStringLiteral("\nInconsistencies (%1)\n").arg(issues.size());
    for (const BankIssue &issue : issues)
        text += issueLine(issue);
    return text;
}

QString dumpText(const QString &binFolder, const BankSet &set)
{
    QString text = QStringLiteral("Banks in %1\n").arg(binFolder);
    for (size_t i = 0; i < BankLayout::FileNames.size(); ++i)
        text += fileSummary(set, i);
    text += blocksText(set);
    text += requestsText(set);
    text += issuesText(set.issues);
    return text;
}

// ---- dump, JSON form

QJsonValue blockJson(const std::optional<DecodedBlock> &block)
{
    // A block that was not decoded becomes JSON null, not an empty object, so absence stays
    // distinct from a block with no fields.
    return block ? QJsonValue(fieldsObject(blockFields(*block))) : QJsonValue();
}

QJsonObject dumpJson(const QString &binFolder, const BankSet &set)
{
    QJsonObject files;
    for (size_t i = 0; i < BankLayout::FileNames.size(); ++i)
        files.insert(fileName(i), QJsonObject{{QStringLiteral("size"), set.fileSizes.at(i)}});
    QJsonArray requests;
    for (const DecodedRequest &request : set.requests)
        requests.append(fieldsObject(requestFields(request)));
    return QJsonObject{
        {QStringLiteral("folder"), binFolder},
        {QStringLiteral("consistent"), set.consistent()},
        {QStringLiteral("files"), files},
        {QStringLiteral("bank"), blockJson(set.bank)},
        {QStringLiteral("bank1"), blockJson(set.bank1)},
        {QStringLiteral("requests"), requests},
        {QStringLiteral("inconsistencies"), issuesJson(set.issues)},
    };
}

// ---- diff

QString changeLine(const BankChange &change)
{
    // Added shows only the after text and Removed only the before text. Changed leaves the switch
    // for the "before -> after" form below.
    switch (change.kind) {
    case BankChange::Kind::Added:
        return QStringLiteral("%1: added: %2\n").arg(change.path, change.afterText);
    case BankChange::Kind::Removed:
        return QStringLiteral("%1: removed: %2\n").arg(change.path, change.beforeText);
    case BankChange::Kind::Changed:
        break;
    }
    return QStringLiteral("%1: %2 -> %3\n").arg(change.path, change.beforeText, change.afterText);
}

QJsonObject diffJson(const QString &before, const QString &after, const BankSet &a, const BankSet &b,
                     const QList<BankChange> &changes)
{
    QJsonArray list;
    for (const BankChange &change : changes)
        list.append(QJsonObject{{QStringLiteral("path"), change.path},
                                {QStringLiteral("change"), changeKindName(change.kind)},
                                {QStringLiteral("before"), change.before},
                                {QStringLiteral("after"), change.after}});
    return QJsonObject{
        {QStringLiteral("before"), before},
        {QStringLiteral("after"), after},
        {QStringLiteral("equal"), changes.isEmpty()},
        {QStringLiteral("changes"), list},
        {QStringLiteral("beforeInconsistencies"), issuesJson(a.issues)},
        {QStringLiteral("afterInconsistencies"), issuesJson(b.issues)},
    };
}

// A set compared while inconsistent is named on err; the comparison stands.
void noteInconsistent(const QString &path, const BankSet &set, const Output &output)
{
    // Only written to err; the exit code of diff depends on the changes alone.
    if (!set.consistent())
        printError(output, QStringLiteral("%1: the banks hold %2 inconsistencies (see qx7240-cli dump)")
                               .arg(path)
                               .arg(set.issues.size()));
}

}  // namespace

int dump(const QString &binDirOrProject, const Output &output)
{
    int exitCode = ExitSuccess;
    if (!checkFolder(binDirOrProject, output, &exitCode))
        return exitCode;
    const QString folder = QFileInfo(binDirOrProject).absoluteFilePath();
    // A project's banks are read from its bin folder as they are on disk; unlike diff, dump does
    // not compile the project.
    const QString binFolder = isProjectFolder(folder) ? Project::fromFolder(folder).binFolder() : folder;
    const std::optional<BankSet> set = readSet(binFolder, output, &exitCode);
    if (!set)
        return exitCode;
    if (output.json)
        printJson(output, dumpJson(binFolder, *set));
    else
        write(output, dumpText(binFolder, *set));
    // The dump is printed in full before exiting 1 for an inconsistent set.
    return set->consistent() ? ExitSuccess : ExitProjectFailed;
}

int diff(const QString &before, const QString &after, const Output &output)
{
    int exitCode = ExitSuccess;
    const std::optional<BankSet> a = loadSet(before, output, &exitCode);
    if (!a)
        return exitCode;
    // The second set is loaded only after the first succeeded, so at most one load error is
    // printed.
    const std::optional<BankSet> b = loadSet(after, output, &exitCode);
    if (!b)
        return exitCode;
    const QList<BankChange> changes = diffBanks(*a, *b);
    if (output.json) {
        printJson(output, diffJson(before, after, *a, *b, changes));
    } else {
        QString text;
        for (const BankChange &change : changes)
            text += changeLine(change);
        write(output, text);
    }
    // Written after the output so that out holds only the dump of the changes.
    noteInconsistent(before, *a, output);
    noteInconsistent(after, *b, output);
    return changes.isEmpty() ? ExitSuccess : ExitProjectFailed;
}

}  // namespace Cli
