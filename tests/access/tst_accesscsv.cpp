// CSV export and import of a request list: exact export bytes, the round
// trip through the access file, spreadsheet files, and every refusal.

#include "AccessTestFiles.h"
#include "access/AccessCsv.h"
#include "access/AccessCsvTexts.h"
#include "access/AccessFile.h"
#include "access/AccessTexts.h"
#include "foundation/TextTable.h"

#include <QTemporaryDir>
#include <QTest>

// Registers the enums with the meta-type system so they can be columns of the QTest data tables
// below.
Q_DECLARE_METATYPE(AccessList)
Q_DECLARE_METATYPE(AccessCsvError)
Q_DECLARE_METATYPE(AccessCsvMode)

namespace {

// The title rows the export writes. Every cell, the last included, ends with a separator, and the
// row ends with CR LF. The read list has 12 columns and the write list 14.
const QByteArray ReadTitles =
    "Enable;Slave ID;Type;Address;NPoint;Poll Time;Max Error;Position;Start Bit;Swap;Swap Word;Mnemonic;\r\n";
const QByteArray WriteTitles = "Enable;Slave ID;Type;Address;NPoint;Poll Time;On Change;Max Error;Position;"
                               "Start Bit;Swap;Swap Word;Force F16;Mnemonic;\r\n";

// The sample read row with Swap Word "N" and a mnemonic. Its Start Bit stays empty, which the
// export writes as an empty cell between Position and Swap.
AccessRow readRow(const QString &slaveId, const QString &mnemonic)
{
    AccessRow row = sampleReadRow(slaveId);
    row.swapWord = QStringLiteral("N");
    row.mnemonic = mnemonic;
    return row;
}

// A write row with every column filled, so each column of WriteTitles has a value to export and
// round-trip.
AccessRow writeRow(const QString &slaveId, const QString &mnemonic)
{
    AccessRow row;
    row.enable = QStringLiteral("Y");
    row.slaveId = slaveId;
    row.type = QStringLiteral("Coil Status");
    row.address = QStringLiteral("16");
    row.nPoint = QStringLiteral("8");
    row.pollTime = QStringLiteral("500");
    row.onChange = QStringLiteral("Y");
    row.maxError = QStringLiteral("3");
    row.position = QStringLiteral("0");
    row.bit = QStringLiteral("0");
    row.swap = QStringLiteral("N");
    row.swapWord = QStringLiteral("N");
    row.forceF16 = QStringLiteral("N");
    row.mnemonic = mnemonic;
    return row;
}

// Mnemonics that a careless CSV writer breaks.
const QStringList AwkwardMnemonics = {
    QStringLiteral("semi;colon"),       QStringLiteral("say \"hi\""),     QStringLiteral("two\nlines"),
    QStringLiteral("cr\r\nlf"),         QStringLiteral("Température"),   QStringLiteral("5 €"),
    QStringLiteral("comma, then"),      QStringLiteral(" padded "),       QStringLiteral("\""),
    QStringLiteral(";"),                QStringLiteral(""),               QStringLiteral("\"quoted;\"\n"),
};

QList<AccessRow> rowsOf(const AccessCsvImport &import)
{
    return import.accessRows();
}

}  // namespace

class TstAccessCsv : public QObject {
    Q_OBJECT
private slots:
    void exportQuotesOnlyWhatNeedsIt_data();
    void exportQuotesOnlyWhatNeedsIt();
    void exportStopsAtTheFirstEmptySlaveId();
    void roundTripGivesTheSameAccessFile_data();
    void roundTripGivesTheSameAccessFile();
    void spreadsheetCsvImports();
    void encodingsAndSeparators_data();
    void encodingsAndSeparators();
    void fileRefusals_data();
    void fileRefusals();
    void rowProblems_data();
    void rowProblems();
    void messagesNameLineAndFile();
    void applyReplacesOrAppends_data();
    void applyReplacesOrAppends();
    void readsThroughTheBoundedReader();
};

// A cell is quoted only when it holds the separator, a quote, LF or CR, and quotes inside it are
// doubled. Commas and blanks stay bare. Text is written in Windows-1252, so é and € take one byte
// each.
void TstAccessCsv::exportQuotesOnlyWhatNeedsIt_data()
{
    QTest::addColumn<QString>("mnemonic");
    QTest::addColumn<QByteArray>("cell");
    QTest::newRow("plain") << "Pump 1" << QByteArray("Pump 1");
    QTest::newRow("separator") << "semi;colon" << QByteArray("\"semi;colon\"");
    QTest::newRow("quote") << "say \"hi\"" << QByteArray("\"say \"\"hi\"\"\"");
    QTest::newRow("line feed") << "two\nlines" << QByteArray("\"two\nlines\"");
    QTest::newRow("carriage return") << "a\rb" << QByteArray("\"a\rb\"");
    QTest::newRow("comma stays bare") << "a, b" << QByteArray("a, b");
    QTest::newRow("blanks kept") << "  x  " << QByteArray("  x  ");
    QTest::newRow("accent and euro in Windows-1252") << "é €" << QByteArray("\xE9 \x80");
}

void TstAccessCsv::exportQuotesOnlyWhatNeedsIt()
{
    QFETCH(QString, mnemonic);
    QFETCH(QByteArray, cell);
    const QByteArray bytes = accessCsvBytes({readRow("7", mnemonic)}, AccessList::Read);
    // The row's cells in column order: Enable, Slave ID 7, the sample fields, an empty Start Bit,
    // Swap and Swap Word "N", then the mnemonic and a closing separator.
    QCOMPARE(bytes, ReadTitles + "Y;7;Holding Register;0;10;1000;3;0;;N;N;" + cell + ";\r\n");
}

void TstAccessCsv::exportStopsAtTheFirstEmptySlaveId()
{
    // blankAccessRow has an empty Slave ID, so the export ends at it and the third row, after the
    // end, is left out.
    AccessRow end = blankAccessRow();
    const QByteArray bytes =
        accessCsvBytes({writeRow("1", "a"), end, writeRow("3", "after the end")}, AccessList::Write);
    QCOMPARE(bytes, WriteTitles + "Y;1;Coil Status;16;8;500;Y;3;0;0;N;N;N;a;\r\n");
    // Titles follow the session's language.
    TextTable texts;
    // STR256 replaces the Slave ID title. Because it holds a ';', it is quoted like any other
    // cell.
    texts.applyContent(QStringLiteral("STR256 = Esclave;x\n"));
    QVERIFY(accessCsvBytes({}, AccessList::Read, texts).startsWith("Enable;\"Esclave;x\";Type;"));
}

void TstAccessCsv::roundTripGivesTheSameAccessFile_data()
{
    QTest::addColumn<AccessTable>("table");
    AccessTable awkward;
    for (int i = 0; i < AwkwardMnemonics.size(); ++i) {
        awkward.read.append(readRow(QString::number(i + 1), AwkwardMnemonics.at(i)));
        awkward.write.append(writeRow(QString::number(i + 1), AwkwardMnemonics.at(i)));
    }
    // One disabled Input Status row with a start bit and one Force F16 "Y", so values other than
    // the defaults also round-trip.
    awkward.read[2].enable = QStringLiteral("N");
    awkward.read[2].type = QStringLiteral("Input Status");
    awkward.read[2].bit = QStringLiteral("5");
    awkward.write[1].forceF16 = QStringLiteral("Y");
    QTest::newRow("awkward texts") << awkward;

    AccessTable full;
    for (int i = 0; i < AccessMaxRows; ++i) {
        // Slave IDs cycle within the ranges that pass: 1 to 247 on the read list and 0 to 247 on
        // the write list. Each mnemonic mixes a separator or line break, a quote and a non-ASCII
        // letter.
        full.read.append(readRow(QString::number(i % 247 + 1), QStringLiteral("r;%1\"€").arg(i)));
        full.write.append(writeRow(QString::number(i % 248), QStringLiteral("w\n%1é").arg(i)));
    }
    QTest::newRow("512 rows each") << full;
    QTest::newRow("empty lists") << AccessTable{};
}

void TstAccessCsv::roundTripGivesTheSameAccessFile()
{
    QFETCH(AccessTable, table);
    // The table goes through the access file first, so each list is exported in the form that
    // loading that file gives it.
    const QByteArray original = accessFileBytes(table);
    const AccessLoad load = loadAccessBytes(original);
    QVERIFY(load.loaded());
    AccessTable imported;
    for (AccessList list : {AccessList::Read, AccessList::Write}) {
        const QByteArray csv = accessCsvBytes(load.value.table.rows(list), list);
        // Each list is exported and parsed back on its own, and the import must bring no file
        // error and no row problem.
        const AccessCsvImport import = parseAccessCsv(csv, list, AreaSizes{});
        QCOMPARE(import.error, AccessCsvError::None);
        QCOMPARE(accessCsvProblemMessages(import, TextTable()), QStringList());
        imported.rows(list) = rowsOf(import);
    }
    // The imported lists, written back as an access file, must give the very bytes the table gave.
    // This holds for the full and empty tables too.
    QCOMPARE(accessFileBytes(imported), original);
}

void TstAccessCsv::spreadsheetCsvImports()
{
    // Columns in another order, an N column, an unknown column, no Enable
    // and no Swap, titles in other spellings, quoted cells, a blank record,
    // check boxes and types in lower case, UTF-8 with a byte-order mark.
    const QByteArray csv =
        "\xEF\xBB\xBFN,Mnemonic,slave_id,TYPE,Address,NPoint,PollTime,Max Error,Position,Bit,"
        "SwapWord,Comment\r\n"
        "1,\"Pompe, \"\"Nord\"\"\",3,holding register,100,2,1000,3,4,,y,ignored\r\n"
        ",,,,,,,,,,,\r\n"
        "2,\"Vanne\nDébit €\",4,Coil Status,7,9,250,0,10,3,n,\n"
        "3,Short row,5,Input Register,0,1,1000,3,0\n";
    // With 32-byte areas no row runs past the end. The 2 registers at Position 4 end at byte 8,
    // and 9 coils from bit 3 at Position 10 take 12 bits, 2 bytes.
    const AccessCsvImport import = parseAccessCsv(csv, AccessList::Read, AreaSizes{32, 32});
    QCOMPARE(import.error, AccessCsvError::None);
    QCOMPARE(import.refusedRows(), 0);

    // The absent Enable and Swap columns give "Y" and "N". "holding register" becomes "Holding
    // Register" and "y" becomes "Y", doubled quotes are undone, and the N and Comment columns are
    // dropped.
    AccessRow first;
    first.enable = "Y";
    first.slaveId = "3";
    first.type = "Holding Register";
    first.address = "100";
    first.nPoint = "2";
    first.pollTime = "1000";
    first.maxError = "3";
    first.position = "4";
    first.swap = "N";
    first.swapWord = "Y";
    first.mnemonic = "Pompe, \"Nord\"";
    AccessRow second = first;
    second.slaveId = "4";
    second.type = "Coil Status";
    second.address = "7";
    second.nPoint = "9";
    second.pollTime = "250";
    second.maxError = "0";
    second.position = "10";
    second.bit = "3";
    second.swapWord = "N";
    second.mnemonic = QStringLiteral("Vanne\nDébit €");
    AccessRow third = first;
    third.slaveId = "5";
    third.type = "Input Register";
    third.address = "0";
    third.nPoint = "1";
    third.position = "0";
    third.swapWord = "N";  // cell missing: the attribute's default
    third.mnemonic = "Short row";
    QCOMPARE(rowsOf(import), (QList<AccessRow>{first, second, third}));
    QCOMPARE(import.rows.at(0).line, 2);
    QCOMPARE(import.rows.at(1).line, 4);
    QCOMPARE(import.rows.at(2).line, 6);
}

void TstAccessCsv::encodingsAndSeparators_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("mnemonic");
    // Without an Enable column, every row is imported as enabled. The cells end with an empty
    // Start Bit, so the mnemonic comes last.
    const QByteArray titles = "Slave ID;Type;Address;NPoint;Poll Time;Max Error;Position;Start Bit;Mnemonic";
    const QByteArray cells = "1;Holding Register;0;1;100;0;0;;";
    // Without a byte-order mark, bytes that are valid UTF-8 are read as UTF-8. The next case's
    // bytes are not valid UTF-8 and are read as Windows-1252.
    QTest::newRow("UTF-8 without mark") << titles + "\n" + cells + "caf\xC3\xA9 \xE2\x82\xAC" << "café €";
    QTest::newRow("Windows-1252") << titles + "\r\n" + cells + "caf\xE9 \x80\r\n" << "café €";
    // With commas in the title row, comma is the separator and the semicolons in a cell are plain
    // text.
    QTest::newRow("comma separator, semicolons inside")
        << QByteArray(titles).replace(';', ',') + "\r\n" + QByteArray(cells).replace(';', ',') + "a;b;c"
        << "a;b;c";
    QTest::newRow("last line without break") << titles + "\r\n" + cells + "end" << "end";
    // A quote inside a bare cell is kept as it is. After a closing quote, the rest of the cell is
    // appended unquoted, so "a"b gives ab.
    QTest::newRow("quote inside a bare cell") << titles + "\r\n" + cells + "5\" pipe" << "5\" pipe";
    QTest::newRow("text after a closing quote") << titles + "\r\n" + cells + "\"a\"b" << "ab";
    // A lone CR ends a line as CR LF or LF does, and the final one adds no empty record.
    QTest::newRow("lone carriage returns") << titles + "\r" + cells + "mac\r" << "mac";
}

void TstAccessCsv::encodingsAndSeparators()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, mnemonic);
    const AccessCsvImport import = parseAccessCsv(csv, AccessList::Read, AreaSizes{});
    QCOMPARE(import.error, AccessCsvError::None);
    QCOMPARE(import.rows.size(), 1);
    QCOMPARE(import.rows.constFirst().row.mnemonic, mnemonic);
    QCOMPARE(import.rows.constFirst().row.enable, QStringLiteral("Y"));
    QVERIFY(import.acceptable());
}

void TstAccessCsv::fileRefusals_data()
{
    QTest::addColumn<AccessList>("list");
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<AccessCsvError>("error");
    QTest::addColumn<QString>("message");
    // One full read record. tooMany holds AccessMaxRows + 1 copies of it. justEnough holds
    // AccessMaxRows copies, each followed by a blank record that is not counted.
    const QByteArray row = "Y;1;Holding Register;0;10;1000;3;0;;N;N;m;\r\n";
    QByteArray tooMany = ReadTitles;
    for (int i = 0; i <= AccessMaxRows; ++i)
        tooMany += row;
    QByteArray justEnough = ReadTitles;
    for (int i = 0; i < AccessMaxRows; ++i)
        justEnough += row + ";;;;\r\n";

    QTest::newRow("empty file") << AccessList::Read << QByteArray() << AccessCsvError::NoTitleRow
                                << "f.csv has no title row: its first line is blank.";
    QTest::newRow("blank first line") << AccessList::Read << "\r\n" + ReadTitles << AccessCsvError::NoTitleRow
                                      << "f.csv has no title row: its first line is blank.";
    QTest::newRow("no known title") << AccessList::Write << QByteArray("Name;Value\r\nA;1\r\n")
                                    << AccessCsvError::NoKnownColumn
                                    << "The title row of f.csv names no column of the list Modbus Write.";
    QTest::newRow("write columns for the read list")
        << AccessList::Read << QByteArray("On Change;Force F16\r\nY;N\r\n") << AccessCsvError::NoKnownColumn
        << "The title row of f.csv names no column of the list Modbus Read.";
    // Enable, Swap, Swap Word and Force F16 are absent too but not named, so only the columns
    // listed are required on the write list.
    QTest::newRow("required columns missing")
        << AccessList::Write << QByteArray("Slave ID;Type;Address;NPoint;Mnemonic\r\n")
        << AccessCsvError::MissingColumns
        << "The title row of f.csv lacks the columns Poll Time, On Change, Max Error, Position, Start Bit.";
    QTest::newRow("513 rows") << AccessList::Read << tooMany << AccessCsvError::TooManyRows
                              << "f.csv holds 513 rows; a list holds at most 512.";
    QTest::newRow("512 rows and blank records") << AccessList::Read << justEnough << AccessCsvError::None
                                                << QString();
    // Each of these is refused as undecodable: bytes starting with the UTF-16 byte-order mark, a
    // NUL byte, and a byte unassigned in Windows-1252.
    QTest::newRow("UTF-16") << AccessList::Read << QByteArray("\xFF\xFES\0l\0", 6) << AccessCsvError::Undecodable
                            << "f.csv is not text in UTF-8 or Windows-1252.";
    QTest::newRow("NUL byte") << AccessList::Read << ReadTitles + QByteArray("\0", 1)
                              << AccessCsvError::Undecodable << "f.csv is not text in UTF-8 or Windows-1252.";
    QTest::newRow("byte unassigned in Windows-1252")
        << AccessList::Read << ReadTitles + "\x81" << AccessCsvError::Undecodable
        << "f.csv is not text in UTF-8 or Windows-1252.";
    QTest::newRow("unclosed quote") << AccessList::Read << ReadTitles + row + "Y;1;\"open\r\n\r\n"
                                    << AccessCsvError::UnclosedQuote
                                    << "f.csv: the quoted cell that starts on line 3 is not closed.";
}

void TstAccessCsv::fileRefusals()
{
    QFETCH(AccessList, list);
    QFETCH(QByteArray, csv);
    QFETCH(AccessCsvError, error);
    QFETCH(QString, message);
    const AccessCsvImport import = parseAccessCsv(csv, list, AreaSizes{});
    QCOMPARE(import.error, error);
    QCOMPARE(accessCsvErrorMessage(QStringLiteral("f.csv"), import, TextTable()), message);
    QCOMPARE(import.acceptable(), error == AccessCsvError::None);
    // A refused file keeps no rows, so nothing of it can be applied.
    if (error != AccessCsvError::None)
        QVERIFY(import.rows.isEmpty());
}

void TstAccessCsv::rowProblems_data()
{
    QTest::addColumn<AccessList>("list");
    QTest::addColumn<QByteArray>("cells");  // after the list's full title row
    QTest::addColumn<QStringList>("problems");
    using namespace AccessTexts;
    // Type, Start Bit and a blank Slave ID are checked even on disabled rows. The ranges of slave,
    // address, points, poll time, max error and position are checked only on enabled rows.
    QTest::newRow("passing row") << AccessList::Read << QByteArray("Y;1;Input Status;0;8;100;3;0;7;N;N;x;")
                                 << QStringList();
    QTest::newRow("unknown type, disabled row")
        << AccessList::Read << QByteArray("N;1;Holding Regs;0;8;100;3;0;;N;N;x;")
        << QStringList{"!! [Modbus Read] Type must be Coil Status or Input Status or Holding Register or Input "
                       "Register"};
    QTest::newRow("read type on the write list")
        << AccessList::Write << QByteArray("Y;1;Input Register;0;8;100;N;3;0;;N;N;N;x;")
        << QStringList{"!! [Modbus Write] Type must be Coil Status or Holding Register"};
    // Every failing column of a row is listed: "yes" for On Change and "1" for Swap Word.
    QTest::newRow("check box not Y or N")
        << AccessList::Write << QByteArray("Y;1;Coil Status;0;8;100;yes;3;0;0;N;1;N;x;")
        << QStringList{"!! [Modbus Write] On Change must be Y or N", "!! [Modbus Write] Swap Word must be Y or N"};
    QTest::newRow("start bit out of range, disabled row")
        << AccessList::Read << QByteArray("N;1;Coil Status;0;8;100;3;0;8;N;N;x;")
        << QStringList{"!! [Modbus Read] Bit must be between 0 and 7"};
    QTest::newRow("blank slave id, disabled row")
        << AccessList::Read << QByteArray("N; ;Coil Status;0;8;100;3;0;0;N;N;x;")
        << QStringList{"!! [Modbus Read] Slave ID is blank: the list would end at this row"};
    QTest::newRow("address out of range")
        << AccessList::Read << QByteArray("Y;1;Holding Register;70000;8;100;3;0;;N;N;x;")
        << QStringList{"!! [Modbus Read] Address must be between 0 and 65535"};
    // The Enable cell "y" is read as enabled, so this row's ranges are checked. 126 registers
    // exceed the read limit of 125.
    QTest::newRow("too many points")
        << AccessList::Read << QByteArray("y;1;Holding Register;0;126;100;3;0;;N;N;x;")
        << QStringList{"!! [Modbus Read] NPoint must be between 1 and 125"};
    // With 64-byte areas, Position runs from 0 to 63. In the next case, 40 registers (80 bytes)
    // from Position 0 run past the end.
    QTest::newRow("position past the 64-byte area")
        << AccessList::Read << QByteArray("Y;1;Holding Register;0;1;100;3;64;;N;N;x;")
        << QStringList{"!! [Modbus Read] Position must be between 0 and 63"};
    QTest::newRow("run past the area")
        << AccessList::Read << QByteArray("Y;1;Holding Register;0;40;100;3;0;;N;N;x;")
        << QStringList{"!! [Modbus Read] Too many bytes to save starting from the Position indicate"};
    QTest::newRow("write slave 0, poll 0 pass") << AccessList::Write
                                                << QByteArray("Y;0;Holding Register;0;1;0;N;0;0;;N;N;N;x;")
                                                << QStringList();
    QTest::newRow("disabled row is not range-checked")
        << AccessList::Read << QByteArray("N;999;Holding Register;abc;0;0;-1;9999;;N;N;x;") << QStringList();
    // A bad type does not stop the other checks, so poll time 0 is reported as well.
    QTest::newRow("bad type and a failing check of another field")
        << AccessList::Read << QByteArray("Y;1;Register;0;1;0;3;0;;N;N;x;")
        << QStringList{"!! [Modbus Read] Type must be Coil Status or Input Status or Holding Register or Input "
                       "Register",
                       "!! [Modbus Read] Poll Time must be between 1 and 100000000"};
}

void TstAccessCsv::rowProblems()
{
    QFETCH(AccessList, list);
    QFETCH(QByteArray, cells);
    QFETCH(QStringList, problems);
    const QByteArray titles = list == AccessList::Read ? ReadTitles : WriteTitles;
    // Every case gets the list's full title row, one record and 64-byte areas.
    const AccessCsvImport import = parseAccessCsv(titles + cells + "\r\n", list, AreaSizes{64, 64});
    QCOMPARE(import.error, AccessCsvError::None);
    QCOMPARE(import.rows.size(), 1);
    QStringList texts;
    for (const AccessCsvProblem &problem : import.rows.constFirst().problems)
        texts.append(accessCsvProblemText(list, problem, TextTable()));
    QCOMPARE(texts, problems);
    // The import is acceptable exactly when the row has no problem.
    QCOMPARE(import.acceptable(), problems.isEmpty());
}

void TstAccessCsv::messagesNameLineAndFile()
{
    const QByteArray csv = ReadTitles + "Y;1;Holding Register;0;1;100;3;0;;N;N;ok;\r\n"
                           + "Y;1;Holding Register;0;1;100;3;0;;N;N;\"two\r\nlines\";\r\n"
                           + "Y;1;Bogus;0;1;100;3;0;;N;N;x;\r\n";
    const AccessCsvImport import = parseAccessCsv(csv, AccessList::Read, AreaSizes{});
    // One refused row gives one message, prefixed with the line where its record starts.
    QCOMPARE(import.refusedRows(), 1);
    QCOMPARE(accessCsvProblemMessages(import, TextTable()),
             QStringList{"Error line 5!! [Modbus Read] Type must be Coil Status or Input Status or Holding "
                         "Register or Input Register"});
    // A language file changes the texts and the titles they name.
    TextTable texts;
    // STR2140 is the line prefix, and STR2141 the text of a Y or N problem, with %1 for the column
    // title. STR1849 is the Enable title that the title row below uses.
    texts.applyContent(QStringLiteral("STR2140 = L.\nSTR2141 = [Lecture] %1 : Y ou N\nSTR1849 = Actif\n"));
    const AccessCsvImport french =
        parseAccessCsv("Actif;Slave ID;Type;Address;NPoint;Poll Time;Max Error;Position;Start Bit;Mnemonic\r\n"
                       "oui;1;Holding Register;0;1;100;3;0;;x\r\n",
                       AccessList::Read, AreaSizes{}, texts);
    QCOMPARE(accessCsvProblemMessages(french, texts), QStringList{"L.2[Lecture] Actif : Y ou N"});
}

void TstAccessCsv::applyReplacesOrAppends_data()
{
    QTest::addColumn<int>("listRows");    // rows of the list before the end
    QTest::addColumn<int>("size");        // rows held, the rest blank
    QTest::addColumn<int>("importRows");
    QTest::addColumn<AccessCsvMode>("mode");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<int>("resultLength");
    QTest::addColumn<int>("resultSize");
    // Replacing keeps the size: 3 rows replace a 10-row list and the other 7 become blank.
    // Appending grows a file's list but not a 512-row grid, and 500 + 13 = 513 rows is refused.
    QTest::newRow("replace a file's list") << 10 << 10 << 3 << AccessCsvMode::Replace << true << 3 << 10;
    QTest::newRow("replace a grid") << 10 << 512 << 512 << AccessCsvMode::Replace << true << 512 << 512;
    QTest::newRow("append to a file's list") << 10 << 10 << 5 << AccessCsvMode::Append << true << 15 << 15;
    QTest::newRow("append to a grid") << 500 << 512 << 12 << AccessCsvMode::Append << true << 512 << 512;
    QTest::newRow("append one too many") << 500 << 512 << 13 << AccessCsvMode::Append << false << 500 << 512;
    QTest::newRow("append to an empty list") << 0 << 0 << 2 << AccessCsvMode::Append << true << 2 << 2;
}

void TstAccessCsv::applyReplacesOrAppends()
{
    QFETCH(int, listRows);
    QFETCH(int, size);
    QFETCH(int, importRows);
    QFETCH(AccessCsvMode, mode);
    QFETCH(bool, applied);
    QFETCH(int, resultLength);
    QFETCH(int, resultSize);
    QList<AccessRow> rows;
    for (int i = 0; i < size; ++i)
        rows.append(i < listRows ? readRow("1", QStringLiteral("old %1").arg(i)) : blankAccessRow());
    // Where there is room, a row is placed after the blank row that ends the list. An applied
    // import must overwrite it or leave it blank.
    if (size > listRows + 1)
        rows[listRows + 1] = readRow("9", "after the end");
    QList<AccessRow> imported;
    for (int i = 0; i < importRows; ++i)
        imported.append(readRow("2", QStringLiteral("new %1").arg(i)));
    const QList<AccessRow> before = rows;
    QString error;
    QCOMPARE(applyAccessCsv(rows, imported, mode, TextTable(), &error), applied);
    QCOMPARE(accessListLength(rows), resultLength);
    QCOMPARE(rows.size(), resultSize);
    if (!applied) {
        // A refused import leaves the rows exactly as they were, the stray row included.
        QCOMPARE(rows, before);
        QCOMPARE(error, QStringLiteral("The list holds 500 rows; with the 13 rows imported it would pass the 512 "
                                       "rows a list holds."));
        return;
    }
    // Replace writes from row 0 and Append from the old length. The rows before stay, the imported
    // rows follow in order, and all the rest are blank.
    const int start = mode == AccessCsvMode::Replace ? 0 : listRows;
    QCOMPARE(rows.mid(0, start), before.mid(0, start));
    QCOMPARE(rows.mid(start, importRows), imported);
    for (qsizetype i = start + importRows; i < rows.size(); ++i)
        QCOMPARE(rows.at(i), blankAccessRow());
}

void TstAccessCsv::readsThroughTheBoundedReader()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rows.csv"));
    QString error;
    // A missing file gives a fixed error text; a folder also fails, with some error text.
    QVERIFY(!readAccessCsv(path, AccessList::Read, AreaSizes{}, TextTable(), &error));
    QCOMPARE(error, QStringLiteral("the file does not exist"));
    QVERIFY(!readAccessCsv(dir.path(), AccessList::Read, AreaSizes{}, TextTable(), &error));
    QVERIFY(!error.isEmpty());
    // The file read back holds one exported row whose mnemonic carries the separator, and that row
    // must come back unchanged.
    QVERIFY(writeBytes(path, accessCsvBytes({readRow("4", "x;y")}, AccessList::Read)));
    const std::optional<AccessCsvImport> import = readAccessCsv(path, AccessList::Read, AreaSizes{}, TextTable(),
                                                                &error);
    QVERIFY(import);
    QCOMPARE(rowsOf(*import), QList<AccessRow>{readRow("4", "x;y")});
}

QTEST_GUILESS_MAIN(TstAccessCsv)
#include "tst_accesscsv.moc"
