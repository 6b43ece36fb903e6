#pragma once

#include "access/AccessTable.h"
#include "access/AreaSizes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TextTable;

// CSV exchange of one request list.
//
// Export: the title row (the grid's column titles, row number left out),
// then the rows up to the first one whose Slave ID is empty; every cell
// followed by ";", lines ended by CR LF, Windows-1252. A cell holding ";",
// a quote, CR or LF is put in quotes with its quotes doubled.
//
// Import takes that, and spreadsheet CSV: ";" or "," as separator (the one
// the title row holds more of), quoted cells with doubled quotes and line
// breaks, UTF-8 with or without byte-order mark when the bytes are valid
// UTF-8, else Windows-1252. Columns are found by their titles (the session's,
// the English ones or the file attribute names; case, blanks and "_" do not
// matter); the row-number column and unknown columns are ignored. A missing
// optional column (Enable, Swap, Swap Word, Force F16) takes the value a
// missing attribute takes in the access file; any other missing column
// refuses the file. Blank records are skipped. Cells are kept as written,
// except check boxes ("y", " N " become "Y", "N") and Type (the spelling of
// the drop-down list).

// Row of the text table with the title of a field's column in the grid.
int accessTitleText(AccessList list, AccessField f);

// One line of this project's CSV files: every cell followed by ";", the
// line ended by CR LF; a cell holding ";", a quote, CR or LF is put in
// quotes with its quotes doubled. Other exports write their lines with it.
QString csvRecord(const QStringList &cells);

// The export of the rows (English titles, or the titles of texts).
QByteArray accessCsvBytes(const QList<AccessRow> &rows, AccessList list);
QByteArray accessCsvBytes(const QList<AccessRow> &rows, AccessList list, const TextTable &texts);

// What is wrong with a whole file; nothing is imported.
enum class AccessCsvError {
    None,
    Undecodable,     // neither UTF-8 nor Windows-1252 text (NUL bytes, UTF-16, ...)
    NoTitleRow,      // empty, or the first line is blank
    NoKnownColumn,   // no title names a column of the list
    MissingColumns,  // required columns absent (missingColumns)
    TooManyRows,     // more than AccessMaxRows rows
    UnclosedQuote,   // a quoted cell runs to the end of the file (errorLine)
};

// A fault of one cell: the message is text textIndex of the text table
// ("%1" there stands for the column's title) followed by appended.
struct AccessCsvProblem {
    AccessField field = AccessField::SlaveId;
    int textIndex = 0;
    QString appended;

    bool operator==(const AccessCsvProblem &) const = default;
};

// One imported row. Problems: a check box not Y or N, a Type not in the
// drop-down list, a Start Bit outside 0..7 or a blank Slave ID on any row;
// on an enabled row also the dialog's check at OK (first failing field).
struct AccessCsvRow {
    AccessRow row;
    int line = 0;  // line of the file where the record starts, from 1
    QList<AccessCsvProblem> problems;

    bool refused() const { return !problems.isEmpty(); }
    bool operator==(const AccessCsvRow &) const = default;
};

struct AccessCsvImport {
    AccessList list = AccessList::Read;
    AccessCsvError error = AccessCsvError::None;
    int errorLine = 0;                   // UnclosedQuote: the line the cell starts on
    qsizetype rowsInFile = 0;            // TooManyRows: the records counted
    QList<AccessField> missingColumns;   // MissingColumns
    QList<AccessCsvRow> rows;            // empty when error != None

    // True when nothing stops the import: no file error, no refused row.
    bool acceptable() const;
    qsizetype refusedRows() const;
    QList<AccessRow> accessRows() const;
};

// Parses a CSV file's bytes for a list. sizes bound Position as in the
// dialog; texts add the session's column titles to the English ones.
AccessCsvImport parseAccessCsv(const QByteArray &bytes, AccessList list, const AreaSizes &sizes);
AccessCsvImport parseAccessCsv(const QByteArray &bytes, AccessList list, const AreaSizes &sizes,
                               const TextTable &texts);

// Reads (bounded) and parses a file; a file that cannot be read gives
// *readError (the system's reason) and nullopt.
std::optional<AccessCsvImport> readAccessCsv(const QString &path, AccessList list, const AreaSizes &sizes,
                                             const TextTable &texts, QString *readError);

// The user-facing texts, the same in the dialog and qx7240-cli.
// A file error, naming the file; empty when error is None.
QString accessCsvErrorMessage(const QString &path, const AccessCsvImport &import, const TextTable &texts);
// The text of one problem, and "Error line <n>" + that text.
QString accessCsvProblemText(AccessList list, const AccessCsvProblem &problem, const TextTable &texts);
QString accessCsvProblemMessage(AccessList list, const AccessCsvRow &row, const AccessCsvProblem &problem,
                                const TextTable &texts);
// Every problem of every row, in file order.
QStringList accessCsvProblemMessages(const AccessCsvImport &import, const TextTable &texts);

enum class AccessCsvMode { Replace, Append };

// True when the import fits: Replace always; Append when the rows of the
// list (accessListLength) and the imported ones make at most AccessMaxRows.
bool accessCsvFits(const QList<AccessRow> &current, qsizetype importedRows, AccessCsvMode mode);

// Applies imported rows to a list. Replace puts them from the first row on;
// Append puts them after the last row of the list (accessListLength). Rows
// after the imported ones become blankAccessRow(), so a list keeps its size
// (a grid's 512 rows) or, when shorter, grows to hold the import. Refused
// when it does not fit (*error tells why, from texts); the list is then
// unchanged.
bool applyAccessCsv(QList<AccessRow> &rows, const QList<AccessRow> &imported, AccessCsvMode mode,
                    const TextTable &texts, QString *error = nullptr);
