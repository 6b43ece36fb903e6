/*
 * Keeps a project's update log as a CSV file made of a title row and one five-cell row per update.
 * updateLogEntry turns the time, the update summary and the updater's result into cells.
 * appendUpdateLog reads the existing file, starts it with the title row when it is missing or
 * empty, adds one CRLF-ended line, and writes the whole file back through writeFileAtomically.
 * parseUpdateLog reads the rows back with its own quote-aware scanner, and readUpdateLog passes
 * read failures through unchanged.
 */
#include "update/UpdateLog.h"

#include "foundation/AtomicFile.h"
#include "foundation/CsvField.h"
#include "foundation/FileReading.h"
#include "update/UpdateSummary.h"
#include "update/UpdaterResult.h"

namespace {

// The order must match the UpdateLogEntry fields as updateLogLine and entryOf use them.
const char *const TitleCells[UpdateLogColumns] = {"Time", "Device address", "Project", "Loaded", "Result"};

// Passes each cell through csvField with a comma separator, joins the cells with commas, encodes
// them as UTF-8 and ends the line with CRLF.
QByteArray csvLine(const QStringList &cells)
{
    QByteArray line;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += ',';
        line += csvField(cells[i], u',').toUtf8();
    }
    return line + "\r\n";
}

// Firmware lists names only, while banks add sizes. For example, a present bank.bin of 1024 bytes
// and an absent bank1.bin give "bank.bin 1024 bytes, bank1.bin (missing)".
QString fileList(const QList<UpdateFile> &files, bool withSizes)
{
    QStringList parts;
    for (const UpdateFile &f : files) {
        if (!f.present)
            parts << QStringLiteral("%1 (missing)").arg(f.name);
        else if (withSizes)
            parts << QStringLiteral("%1 %2 bytes").arg(f.name).arg(f.size);
        else
            parts << f.name;
    }
    return parts.join(QStringLiteral(", "));
}

// Short rows are padded with empty cells, so a row of three cells still gives an entry; any cells
// past the fifth are dropped.
UpdateLogEntry entryOf(QStringList cells)
{
    while (cells.size() < UpdateLogColumns)
        cells << QString();
    return {cells[0], cells[1], cells[2], cells[3], cells[4]};
}

}  // namespace

QString updateLogFile(const QString &projectFolder)
{
    return projectFolder + QStringLiteral("/update-log.csv");
}

QString updateLogTime(const QDateTime &time)
{
    // Re-expressing the time at its own UTC offset makes ISODate write that offset explicitly
    // instead of following the original time spec.
    return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate);
}

QString loadedText(const UpdateSummary &summary)
{
    QStringList parts;
    if (summary.choice.firmware) {
        QString part = QStringLiteral("firmware: ") + fileList(summary.firmware, false);
        if (summary.choice.readBackFirmware)
            part += QStringLiteral(", read back");
        parts << part;
    }
    if (summary.choice.project) {
        QString part = QStringLiteral("project: ") + fileList(summary.banks, true);
        if (summary.choice.readBackProject)
            part += QStringLiteral(", read back");
        parts << part;
    }
    // Parts are joined with "; ", and when neither part was chosen the text is "nothing".
    return parts.isEmpty() ? QStringLiteral("nothing") : parts.join(QStringLiteral("; "));
}

UpdateLogEntry updateLogEntry(const QDateTime &time, const UpdateSummary &summary, const UpdaterResult &result)
{
    return {updateLogTime(time), summary.deviceAddress, summary.projectName, loadedText(summary),
            updaterResultLogText(result)};
}

QByteArray updateLogTitleLine()
{
    QStringList cells;
    for (const char *title : TitleCells)
        cells << QLatin1String(title);
    return csvLine(cells);
}

QByteArray updateLogLine(const UpdateLogEntry &entry)
{
    return csvLine({entry.time, entry.deviceAddress, entry.project, entry.loaded, entry.result});
}

bool appendUpdateLog(const QString &path, const UpdateLogEntry &entry, QString *error)
{
    // A malformed read stops the append and returns its error, leaving that file untouched; a
    // missing file is not an error.
    const FileBytes old = readBoundedFile(path);
    if (old.malformed()) {
        if (error)
            *error = old.error;
        return false;
    }
    // A missing or empty file starts with the title row; otherwise the old bytes are kept exactly
    // as they are.
    QByteArray bytes = old.missing() || old.value.isEmpty() ? updateLogTitleLine() : old.value;
    if (!bytes.endsWith('\n'))
        bytes += "\r\n";  // a last line cut short is not continued
    bytes += updateLogLine(entry);
    return writeFileAtomically(path, bytes, error);
}

// Scans byte by byte. A quote opens a quoted cell, in which "" stands for one quote and commas and
// newlines are kept as text. Outside quotes, a comma ends a cell, LF ends a record and CR is
// dropped wherever it appears.
Loaded<QList<UpdateLogEntry>> parseUpdateLog(const QByteArray &bytes)
{
    Loaded<QList<UpdateLogEntry>> result;
    result.status = LoadStatus::Loaded;
    QList<QStringList> records;
    QStringList cells;
    QByteArray cell;
    bool quoted = false;
    // Set by any text, comma or quote, so a row made only of commas is kept as a record while a
    // blank line is skipped.
    bool recordHasText = false;
    qsizetype quoteStartLine = 0;
    // Counts every LF, including those inside quotes, so the error names the file line on which an
    // unclosed quote began.
    qsizetype line = 1;
    const auto endCell = [&] {
        cells << QString::fromUtf8(cell);
        cell.clear();
    };
    const auto endRecord = [&] {
        endCell();
        if (recordHasText)
            records << cells;
        cells.clear();
        recordHasText = false;
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (quoted) {
            if (c == '"') {
                // A doubled quote inside a quoted cell adds one quote and stays quoted; for
                // example, "a""b" yields a"b.
                if (i + 1 < bytes.size() && bytes[i + 1] == '"') {
                    cell += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == '\n')
                    ++line;
                cell += c;
            }
            continue;
        }
        if (c == '"') {
            quoted = true;
            quoteStartLine = line;
            recordHasText = true;
        } else if (c == ',') {
            endCell();
            recordHasText = true;
        } else if (c == '\n') {
            ++line;
            endRecord();
        } else if (c != '\r') {
            cell += c;
            recordHasText = true;
        }
    }
    // With an unclosed quote, the record it started is dropped, but the records completed before
    // it are still returned as entries alongside the Malformed status.
    if (quoted) {
        result.status = LoadStatus::Malformed;
        result.error = QStringLiteral("the quoted cell that starts on line %1 is not closed").arg(quoteStartLine);
    } else {
        endRecord();
    }
    // The first record is the title row.
    for (qsizetype r = 1; r < records.size(); ++r)
        result.value << entryOf(records[r]);
    return result;
}

Loaded<QList<UpdateLogEntry>> readUpdateLog(const QString &path)
{
    const FileBytes file = readBoundedFile(path);
    // Any status other than loaded is passed on with its error and an empty list.
    if (!file.loaded()) {
        Loaded<QList<UpdateLogEntry>> result;
        result.status = file.status;
        result.error = file.error;
        return result;
    }
    return parseUpdateLog(file.value);
}
