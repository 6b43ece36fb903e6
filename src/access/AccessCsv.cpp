/*
 * Exports one access list to a semicolon-separated file and imports such a file back into it.
 * Import runs in stages: decode the bytes, pick the separator from the first record, split into
 * records, match titles to fields, then turn each data record into a row. During that last step
 * normaliseCell holds cells to their editors' rules and checkAccessRow adds the saving checks.
 * File-level errors stop the import with no rows. Problems within a row are kept with that row and
 * turned into messages. applyAccessCsv then places the accepted rows into the list, replacing it
 * or appending after its used rows.
 */
#include "access/AccessCsv.h"

#include "access/AccessCheck.h"
#include "access/AccessCsvTexts.h"
#include "access/AccessFile.h"
#include "access/AccessTexts.h"
#include "foundation/Cp1252.h"
#include "foundation/CsvField.h"
#include "foundation/FileReading.h"
#include "foundation/IntText.h"
#include "foundation/TextTable.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <QStringDecoder>

namespace {

using F = AccessField;

constexpr QChar Quote = u'"';

// Canonical spellings a Type cell is rewritten to; the write list accepts only coils and holding
// registers.
const QStringList ReadTypes = {QStringLiteral("Coil Status"), QStringLiteral("Input Status"),
                               QStringLiteral("Holding Register"), QStringLiteral("Input Register")};
const QStringList WriteTypes = {QStringLiteral("Coil Status"), QStringLiteral("Holding Register")};

// A default-constructed text table, built once; its titles are matched alongside the session's,
// and it serves the overloads that take no table.
const TextTable &englishTexts()
{
    static const TextTable texts;
    return texts;
}

// Fields edited as check boxes, whose cells may hold only Y, N or nothing.
bool isCheckBox(AccessField f)
{
    return f == F::Enable || f == F::OnChange || f == F::Swap || f == F::SwapWord || f == F::ForceF16;
}

// --- export ---

// --- decoding ---

// The five bytes Windows-1252 leaves unassigned.
bool isUnassignedCp1252(char byte)
{
    const auto b = static_cast<unsigned char>(byte);
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

std::optional<QString> decodeCsv(const QByteArray &bytes)
{
    // Byte order marks for UTF-16 and any NUL byte mark a file that is neither UTF-8 nor
    // Windows-1252.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") || bytes.contains('\0'))
        return std::nullopt;
    QByteArrayView view(bytes);
    // A UTF-8 byte order mark is dropped so it does not become part of the first title.
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    // Stateless decoding makes hasError cover every invalid sequence in the view; a file that is
    // valid UTF-8 is taken as such, and any other is tried as Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(view);
    if (!utf8.hasError())
        return text;
    if (std::any_of(view.begin(), view.end(), isUnassignedCp1252))
        return std::nullopt;
    return decodeCp1252(view.toByteArray());
}

// --- records ---

struct Record {
    // The file line where the record starts, reported in messages even when quoted cells span
    // several lines.
    int line = 0;
    QStringList cells;

    bool blank() const
    {
        // A record with no cells, or only blank cells, is blank; blank records are dropped, and a
        // blank first record means there is no title row.
        return std::all_of(cells.begin(), cells.end(),
                           [](const QString &cell) { return cell.trimmed().isEmpty(); });
    }
};

// ";" or ",": the one the first record holds more of outside quotes.
QChar detectSeparator(const QString &text)
{
    // Each quote toggles the quoted state, so separators inside quoted titles are not counted; a
    // tie, including a record with neither separator, picks ';'. Example: a;b,c;d counts 2 to 1
    // and picks ';'.
    qsizetype semicolons = 0;
    qsizetype commas = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == Quote)
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        else if (!quoted && c == u';')
            ++semicolons;
        else if (!quoted && c == u',')
            ++commas;
    }
    return commas > semicolons ? QChar(u',') : QChar(u';');
}

// Splits the text into records; false with *unclosedLine when a quoted cell
// runs to the end. A quote opens a quoted cell only at the cell's start;
// elsewhere it is kept as written.
bool splitRecords(const QString &text, QChar separator, QList<Record> *records, int *unclosedLine)
{
    // line follows newlines even inside quoted cells, so later records and an unclosed quote
    // report the line they really start on.
    int line = 1;
    Record record{line, {}};
    QString cell;
    bool quoted = false;
    bool cellStarted = false;
    int quoteLine = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == Quote) {
                // A doubled quote inside a quoted cell stands for one quote character.
                if (i + 1 < size && text.at(i + 1) == Quote) {
                    cell += Quote;
                    ++i;
                } else {
                    // After the closing quote the cell stays started, so text after it is appended
                    // and any further quote is kept as written.
                    quoted = false;
                }
                continue;
            }
            // CR LF is counted once, at its LF, and a lone CR also counts as a line.
            if (c == u'\n' || (c == u'\r' && !(i + 1 < size && text.at(i + 1) == u'\n')))
                ++line;
            cell += c;
            continue;
        }
        if (c == Quote && !cellStarted) {
            quoted = true;
            cellStarted = true;
            quoteLine = line;
        } else if (c == separator) {
            record.cells.append(cell);
            cell.clear();
            cellStarted = false;
        } else if (c == u'\r' || c == u'\n') {
            // CR, LF and CR LF each end exactly one record.
            if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
                ++i;
            record.cells.append(cell);
            records->append(record);
            ++line;
            record = Record{line, {}};
            cell.clear();
            cellStarted = false;
        } else {
            cell += c;
            cellStarted = true;
        }
    }
    // The reported line is the one where the unclosed quote opened.
    if (quoted) {
        *unclosedLine = quoteLine;
        return false;
    }
    // A trailing newline leaves an empty, unstarted record, which is not added: "a;b\n" gives one
    // record, while "a;b\n;" gives two.
    if (cellStarted || !record.cells.isEmpty()) {
        record.cells.append(cell);
        records->append(record);
    }
    return true;
}

// --- columns ---

// Titles compared without case, blanks, "_", "-" and ".".
QString titleKey(const QString &title)
{
    // Example: "Slave_ID" and "slave id" both give the key "slaveid".
    QString key;
    for (const QChar c : title) {
        if (!c.isSpace() && c != u'_' && c != u'-' && c != u'.')
            key += c.toCaseFolded();
    }
    return key;
}

// The column index of each field of the list found in the title row.
QHash<AccessField, qsizetype> findColumns(const QStringList &titles, AccessList list, const TextTable &texts)
{
    // Each field is known by up to three names: the session's title, the built-in title and its
    // XML attribute name. When two fields share a key, the first field in accessFields keeps it.
    QHash<QString, AccessField> byKey;
    for (AccessField f : accessFields(list)) {
        const int titleText = accessTitleText(list, f);
        for (const QString &name : {texts.text(titleText), englishTexts().text(titleText), accessAttribute(f)}) {
            const QString key = titleKey(name);
            if (!key.isEmpty() && !byKey.contains(key))
                byKey.insert(key, f);
        }
    }
    QHash<AccessField, qsizetype> columns;
    // When a title repeats, its first column is used; titles that match no key are ignored.
    for (qsizetype i = 0; i < titles.size(); ++i) {
        const auto found = byKey.constFind(titleKey(titles.at(i)));
        if (found != byKey.constEnd() && !columns.contains(*found))
            columns.insert(*found, i);
    }
    return columns;
}

// --- rows ---

int notYesNoText(AccessList list)
{
    return list == AccessList::Read ? AccessCsvTexts::ReadNotYesNo : AccessCsvTexts::WriteNotYesNo;
}

// Offsets into the list's check messages. TypeOffset and StartBitOffset must stay equal to the
// positions of Type and StartBit in AccessCheck's check order, so a CSV problem and the later row
// check use the same message.
int checkText(AccessList list, int offset)
{
    return (list == AccessList::Read ? AccessTexts::FirstReadFailure : AccessTexts::FirstWriteFailure) + offset;
}

constexpr int TypeOffset = 1;
constexpr int StartBitOffset = 7;

// Holds a cell to the rules of its editor; appends a problem when it breaks them.
void normaliseCell(AccessList list, AccessField f, QString &cell, QList<AccessCsvProblem> &problems)
{
    // Only check box and Type cells are rewritten; other cells keep their blanks, and the trimmed
    // copy is used only for comparison.
    const QString trimmed = cell.trimmed();
    if (isCheckBox(f)) {
        if (trimmed.compare(u"Y", Qt::CaseInsensitive) == 0)
            cell = QStringLiteral("Y");
        else if (trimmed.compare(u"N", Qt::CaseInsensitive) == 0)
            cell = QStringLiteral("N");
        else if (trimmed.isEmpty())
            cell.clear();
        else
            problems.append({f, notYesNoText(list), QString()});
    } else if (f == F::Type) {
        // A blank Type is left for checkAccessRow, which reports it only when the row is enabled.
        if (trimmed.isEmpty())
            return;
        for (const QString &type : list == AccessList::Read ? ReadTypes : WriteTypes) {
            if (trimmed.compare(type, Qt::CaseInsensitive) == 0) {
                cell = type;
                return;
            }
        }
        problems.append({f, checkText(list, TypeOffset), QString()});
    } else if (f == F::Bit) {
        int bit = 0;
        // A blank Bit is accepted here; a bit outside 0..7 stays in the cell and is reported.
        if (!trimmed.isEmpty() && (!tryIntFromText(trimmed, &bit) || bit < 0 || bit > 7))
            problems.append({f, checkText(list, StartBitOffset), QString()});
    } else if (f == F::SlaveId && trimmed.isEmpty()) {
        // A blank Slave ID is reported even on a disabled row, because a blank Slave ID ends the
        // list for the checks and for export.
        problems.append({f,
                         list == AccessList::Read ? AccessCsvTexts::ReadBlankSlaveId
                                                  : AccessCsvTexts::WriteBlankSlaveId,
                         QString()});
    }
}

AccessCsvRow importRow(const Record &record, AccessList list, const QHash<AccessField, qsizetype> &columns,
                       int rowNumber, const AreaSizes &sizes)
{
    AccessCsvRow imported;
    imported.line = record.line;
    for (AccessField f : accessFields(list)) {
        // A field without a column, or past the cells of a short record, takes its optional
        // default.
        const qsizetype column = columns.value(f, -1);
        QString &cell = imported.row.field(f);
        if (column < 0 || column >= record.cells.size()) {
            cell = optionalDefault(f);
            continue;
        }
        cell = record.cells.at(column);
        normaliseCell(list, f, cell, imported.problems);
    }
    // The full row check runs after normalising; its failure is added only when no problem is
    // already on that cell, so one bad cell never gets two messages.
    if (const std::optional<AccessFailure> failure = checkAccessRow(list, imported.row, rowNumber, sizes)) {
        const bool known = std::any_of(imported.problems.begin(), imported.problems.end(),
                                       [&](const AccessCsvProblem &p) { return p.field == failure->field; });
        if (!known)
            imported.problems.append({failure->field, failure->textIndex, failure->appended});
    }
    return imported;
}

QString listName(AccessList list, const TextTable &texts)
{
    return texts.text(list == AccessList::Read ? AccessTexts::ReadTab : AccessTexts::WriteTab);
}

}  // namespace

int accessTitleText(AccessList list, AccessField f)
{
    // Text-table rows holding each column title; OnChange and ForceF16 use one row for both lists.
    const bool read = list == AccessList::Read;
    switch (f) {
    case F::Enable: return read ? 1849 : 1850;
    case F::SlaveId: return read ? 256 : 266;
    case F::Type: return read ? 257 : 267;
    case F::Address: return read ? 258 : 268;
    case F::NPoint: return read ? 259 : 269;
    case F::PollTime: return read ? 260 : 270;
    case F::OnChange: return 271;
    case F::MaxError: return read ? 261 : 272;
    case F::Position: return read ? 262 : 273;
    case F::Bit: return read ? 263 : 274;
    case F::Swap: return read ? 812 : 813;
    case F::SwapWord: return read ? 951 : 952;
    case F::ForceF16: return 1827;
    case F::Mnemonic: return read ? 264 : 275;
    }
    // Reached only for a value outside the enum.
    return 0;
}

QString csvRecord(const QStringList &cells)
{
    // Every cell, the last one included, is followed by ';', and each record ends with CR LF.
    QString line;
    for (const QString &cell : cells)
        line += csvField(cell, u';') + u';';
    return line + QStringLiteral("\r\n");
}

QByteArray accessCsvBytes(const QList<AccessRow> &rows, AccessList list)
{
    return accessCsvBytes(rows, list, englishTexts());
}

QByteArray accessCsvBytes(const QList<AccessRow> &rows, AccessList list, const TextTable &texts)
{
    const QList<AccessField> &fields = accessFields(list);
    QStringList cells;
    for (AccessField f : fields)
        cells.append(texts.text(accessTitleText(list, f)));
    QString text;
    text += csvRecord(cells);
    for (const AccessRow &row : rows) {
        // Export stops at the first blank Slave ID, where the checks also stop.
        if (row.slaveId.isEmpty())
            break;
        cells.clear();
        for (AccessField f : fields)
            cells.append(row.field(f));
        text += csvRecord(cells);
    }
    return encodeCp1252(text);
}

bool AccessCsvImport::acceptable() const
{
    // A file-level error or any refused row makes the whole import unacceptable.
    return error == AccessCsvError::None && refusedRows() == 0;
}

qsizetype AccessCsvImport::refusedRows() const
{
    return std::count_if(rows.begin(), rows.end(), [](const AccessCsvRow &r) { return r.refused(); });
}

QList<AccessRow> AccessCsvImport::accessRows() const
{
    // Every imported row, refused ones included, in file order.
    QList<AccessRow> result;
    result.reserve(rows.size());
    for (const AccessCsvRow &r : rows)
        result.append(r.row);
    return result;
}

AccessCsvImport parseAccessCsv(const QByteArray &bytes, AccessList list, const AreaSizes &sizes)
{
    return parseAccessCsv(bytes, list, sizes, englishTexts());
}

AccessCsvImport parseAccessCsv(const QByteArray &bytes, AccessList list, const AreaSizes &sizes,
                               const TextTable &texts)
{
    AccessCsvImport result;
    result.list = list;
    // Errors are tested in this order, and the first one found ends the import with no rows:
    // undecodable bytes, unclosed quote, no title row, no known title, missing required columns,
    // too many rows.
    const std::optional<QString> text = decodeCsv(bytes);
    if (!text) {
        result.error = AccessCsvError::Undecodable;
        return result;
    }
    QList<Record> records;
    if (!splitRecords(*text, detectSeparator(*text), &records, &result.errorLine)) {
        result.error = AccessCsvError::UnclosedQuote;
        return result;
    }
    if (records.isEmpty() || records.constFirst().blank()) {
        result.error = AccessCsvError::NoTitleRow;
        return result;
    }
    const QHash<AccessField, qsizetype> columns = findColumns(records.constFirst().cells, list, texts);
    if (columns.isEmpty()) {
        result.error = AccessCsvError::NoKnownColumn;
        return result;
    }
    // All missing required columns are listed at once; optional ones take their defaults in
    // importRow.
    for (AccessField f : accessFields(list)) {
        if (!isOptionalField(f) && !columns.contains(f))
            result.missingColumns.append(f);
    }
    if (!result.missingColumns.isEmpty()) {
        result.error = AccessCsvError::MissingColumns;
        return result;
    }
    records.removeFirst();
    // The title and blank records are removed before counting, so only non-blank data records
    // count against AccessMaxRows.
    records.removeIf([](const Record &r) { return r.blank(); });
    result.rowsInFile = records.size();
    if (records.size() > AccessMaxRows) {
        result.error = AccessCsvError::TooManyRows;
        return result;
    }
    result.rows.reserve(records.size());
    // Row numbers count imported rows from 1, as checkAccessRow expects, while each row keeps its
    // file line for messages.
    for (const Record &record : std::as_const(records))
        result.rows.append(importRow(record, list, columns, int(result.rows.size() + 1), sizes));
    return result;
}

std::optional<AccessCsvImport> readAccessCsv(const QString &path, AccessList list, const AreaSizes &sizes,
                                             const TextTable &texts, QString *readError)
{
    const FileBytes file = readBoundedFile(path);
    if (!file.loaded()) {
        // readError may be null; a missing file gets a fixed English text, and any other failure
        // gets the reader's own error.
        if (readError)
            *readError = file.missing() ? QStringLiteral("the file does not exist") : file.error;
        return std::nullopt;
    }
    return parseAccessCsv(file.value, list, sizes, texts);
}

QString accessCsvErrorMessage(const QString &path, const AccessCsvImport &import, const TextTable &texts)
{
    using namespace AccessCsvTexts;
    // Each message fills in the path first, then the detail of its error.
    switch (import.error) {
    case AccessCsvError::None:
        return QString();
    case AccessCsvError::Undecodable:
        return texts.text(Undecodable).arg(path);
    case AccessCsvError::NoTitleRow:
        return texts.text(NoTitleRow).arg(path);
    case AccessCsvError::NoKnownColumn:
        return texts.text(NoKnownColumn).arg(path, listName(import.list, texts));
    case AccessCsvError::MissingColumns: {
        QStringList titles;
        for (AccessField f : import.missingColumns)
            titles.append(texts.text(accessTitleText(import.list, f)).trimmed());
        return texts.text(MissingColumns).arg(path, titles.join(QStringLiteral(", ")));
    }
    case AccessCsvError::TooManyRows:
        return texts.text(TooManyRows)
            .arg(path, QString::number(import.rowsInFile), QString::number(AccessMaxRows));
    case AccessCsvError::UnclosedQuote:
        return texts.text(UnclosedQuote).arg(path, QString::number(import.errorLine));
    }
    return QString();
}

QString accessCsvProblemText(AccessList list, const AccessCsvProblem &problem, const TextTable &texts)
{
    QString text = texts.text(problem.textIndex);
    // A problem text holding %1 is filled with the field's title from the given table, trimmed;
    // the appended limit follows.
    if (text.contains(QStringLiteral("%1")))
        text = text.arg(texts.text(accessTitleText(list, problem.field)).trimmed());
    return text + problem.appended;
}

QString accessCsvProblemMessage(AccessList list, const AccessCsvRow &row, const AccessCsvProblem &problem,
                                const TextTable &texts)
{
    return texts.text(AccessCsvTexts::ErrorLine) + QString::number(row.line)
           + accessCsvProblemText(list, problem, texts);
}

QStringList accessCsvProblemMessages(const AccessCsvImport &import, const TextTable &texts)
{
    QStringList messages;
    for (const AccessCsvRow &row : import.rows) {
        for (const AccessCsvProblem &problem : row.problems)
            messages.append(accessCsvProblemMessage(import.list, row, problem, texts));
    }
    return messages;
}

bool accessCsvFits(const QList<AccessRow> &current, qsizetype importedRows, AccessCsvMode mode)
{
    // Replace starts from the top, while append starts after the list's used length. Example: with
    // 30 rows in use, appending 10 fits only when AccessMaxRows is at least 40.
    const qsizetype start = mode == AccessCsvMode::Replace ? 0 : accessListLength(current);
    return start + importedRows <= AccessMaxRows;
}

bool applyAccessCsv(QList<AccessRow> &rows, const QList<AccessRow> &imported, AccessCsvMode mode,
                    const TextTable &texts, QString *error)
{
    // On overflow the list is left unchanged, and the error, when asked for, names the rows in
    // use, the rows imported and the maximum.
    if (!accessCsvFits(rows, imported.size(), mode)) {
        if (error) {
            *error = texts.text(AccessCsvTexts::AppendTooMany)
                         .arg(QString::number(accessListLength(rows)), QString::number(imported.size()),
                              QString::number(AccessMaxRows));
        }
        return false;
    }
    const qsizetype start = mode == AccessCsvMode::Replace ? 0 : accessListLength(rows);
    // Rows from start on are dropped, including any after the first blank Slave ID in append mode.
    // The imported rows follow, and blank rows pad back to the old size, so the list never
    // shrinks. Example: 10 rows with 5 in use, appending 3, keeps 5, adds 3 and pads with 2 blank
    // rows.
    QList<AccessRow> result = rows.first(start);
    result.append(imported);
    while (result.size() < rows.size())
        result.append(blankAccessRow());
    rows = std::move(result);
    return true;
}
