/*
 * Tests the access table check. firstFailure builds a list of valid rows with one edited row at a
 * chosen row number. It runs checkAccessTable with the given area sizes and compares the English
 * message of the first failure, or an empty text when the table passes. withFields edits a valid
 * row by attribute name, so each case changes only the fields under test. The other tests check
 * that listAccessFailures reports one failure per failing row, and that messages follow a loaded
 * text table.
 */
#include "AccessTestFiles.h"
#include "access/AccessCheck.h"
#include "foundation/TextTable.h"

#include <QTest>

namespace {

AccessRow validRead()
{
    // The sample row's Swap "N" is cleared, so the read rows here carry an empty Swap.
    AccessRow r = sampleReadRow();
    r.swap.clear();
    return r;
}

AccessRow validWrite()
{
    // Slave 0 and poll time 0 fall inside the write ranges (0 to 247 and 0 to 100000000), though
    // outside the read ones. Position 20 leaves room for the 10 registers, which take 20 bytes.
    AccessRow r = validRead();
    r.slaveId = "0";
    r.pollTime = "0";
    r.position = "20";
    return r;
}

// "Field=value;Field=value" applied to a row; attribute names as in the file.
AccessRow withFields(AccessRow row, const QString &changes)
{
    // Empty pieces are skipped, and everything after the first '=' is the value, so "Type=" sets
    // an empty Type. A name that matches no attribute changes nothing.
    for (const QString &change : changes.split(';', Qt::SkipEmptyParts)) {
        const QString name = change.section('=', 0, 0);
        const QString value = change.section('=', 1);
        for (int f = 0; f < AccessFieldCount; ++f) {
            if (accessAttribute(AccessField(f)) == name)
                row.field(AccessField(f)) = value;
        }
    }
    return row;
}

}  // namespace

class TstAccessCheck : public QObject {
    Q_OBJECT
private slots:
    void firstFailure_data();
    void firstFailure();
    void listsTheFirstFailingFieldOfEachRow();
    void messagesFollowTheTextTable();
};

void TstAccessCheck::firstFailure_data()
{
    QTest::addColumn<QString>("list");    // R or W: the list of the row under test
    QTest::addColumn<int>("row");         // its row number; valid rows fill the rows before it
    QTest::addColumn<QString>("fields");  // changes to a valid row
    QTest::addColumn<int>("nByteIn");
    QTest::addColumn<int>("nByteOut");
    QTest::addColumn<QString>("message"); // empty: the table passes

    // %1 is the row number, filled in by add() from the case's row.
    const QString r = "Error row %1!! [Modbus Read] ";
    const QString w = "Error row %1!! [Modbus Write] ";
    auto add = [](const char *name, const char *list, int row, const char *fields, int in, int out,
                  const QString &message) {
        QTest::newRow(name) << list << row << fields << in << out << message.arg(row);
    };
    add("valid read", "R", 1, "", 512, 512, "");
    add("read slave 0", "R", 3, "Slave_ID=0", 512, 512, r + "Slave ID must be between 1 and 247");
    add("read slave 248", "R", 1, "Slave_ID=248", 512, 512, r + "Slave ID must be between 1 and 247");
    add("read slave not a number", "R", 1, "Slave_ID=1x", 512, 512, r + "Slave ID must be between 1 and 247");
    add("read slave hex 247", "R", 1, "Slave_ID=$F7", 512, 512, "");
    add("read type empty", "R", 2, "Type=", 512, 512, r + "Type must be Coil Status or Input Status or Holding Register or Input Register");
    add("read address 65536", "R", 1, "Address=65536", 512, 512, r + "Address must be between 0 and 65535");
    add("read address 65535", "R", 1, "Address=65535", 512, 512, "");
    add("read register npoint 126", "R", 1, "NPoint=126", 512, 512, r + "NPoint must be between 1 and 125");
    add("read register npoint 0", "R", 1, "NPoint=0", 512, 512, r + "NPoint must be between 1 and 125");
    add("read coils npoint 2000", "R", 1, "Type=Coil Status;NPoint=2000;Bit=0", 512, 512, "");
    add("read inputs npoint 2001", "R", 1, "Type= input status ;NPoint=2001;Bit=0", 512, 512, r + "NPoint must be between 1 and 2000");
    add("read coils need a start bit", "R", 1, "Type=Coil Status;Bit=", 512, 512, r + "Bit must be between 0 and 7");
    add("read start bit 8", "R", 1, "Type=Coil Status;Bit=8", 512, 512, r + "Bit must be between 0 and 7");
    // A start bit that is not a number passes and counts as bit 0. Eight coils then fill one byte,
    // which fits at Position 511 of 512.
    add("read start bit not a number counts 0", "R", 1, "Type=Coil Status;Bit=b;NPoint=8;Position=511", 512, 512, "");
    add("read register ignores start bit", "R", 1, "Bit=9", 512, 512, "");
    add("read poll time 0", "R", 1, "PollTime=0", 512, 512, r + "Poll Time must be between 1 and 100000000");
    add("read poll time 100000000", "R", 1, "PollTime=100000000", 512, 512, "");
    add("read poll time over", "R", 1, "PollTime=100000001", 512, 512, r + "Poll Time must be between 1 and 100000000");
    add("read max error -1", "R", 1, "MaxError=-1", 512, 512, r + "Max Error must be between 0 and 100000000");
    add("read position 512", "R", 1, "Position=512", 512, 512, r + "Position must be between 0 and 511");
    add("read position in small area", "R", 1, "Position=100", 100, 512, r + "Position must be between 0 and 99");
    // Registers take two bytes each. 125 registers at Position 262 end exactly at byte 512; at 263
    // they end one byte past it.
    add("read 125 registers at 262", "R", 1, "NPoint=125;Position=262", 512, 512, "");
    add("read 125 registers at 263", "R", 1, "NPoint=125;Position=263", 512, 512, r + "Too many bytes to save starting from the Position indicate");
    add("read uses the input area", "R", 1, "", 10, 512, r + "Too many bytes to save starting from the Position indicate");
    // Coils count in bits from the start bit. Bit 6 plus 20 points is 26 bits, which is 4 bytes
    // from Position 3, so 7 bytes are needed and an input area of 6 is too small.
    add("read coils spill over the end", "R", 1, "Type=Coil Status;Position=3;Bit=6;NPoint=20", 6, 512, r + "Too many bytes to save starting from the Position indicate");
    // Fields are checked in a fixed order, and only the first failure is reported: Address comes
    // before NPoint.
    add("first failing field wins", "R", 1, "Address=-1;NPoint=0", 512, 512, r + "Address must be between 0 and 65535");
    // Only an Enable of exactly "Y" enables a row. N, empty or lower case leave the row unchecked.
    add("disabled row unchecked", "R", 2, "Enable=N;Slave_ID=999", 512, 512, "");
    add("enable empty is disabled", "R", 1, "Enable=;Slave_ID=999", 512, 512, "");
    add("enable lower case is disabled", "R", 1, "Enable=y;Slave_ID=999", 512, 512, "");
    add("valid write", "W", 1, "", 512, 512, "");
    add("write slave 248", "W", 4, "Slave_ID=248", 512, 512, w + "Slave ID must be between 0 and 247");
    add("write type empty", "W", 1, "Type=", 512, 512, w + "Type must be Coil Status or Holding Register");
    add("write address", "W", 1, "Address=x", 512, 512, w + "Address must be between 0 and 65535");
    add("write coils npoint 1969", "W", 1, "Type=Coil Status;Bit=0;NPoint=1969", 512, 512, w + "NPoint must be between 1 and 1968");
    add("write input status is a register type", "W", 1, "Type=Input Status;NPoint=124", 512, 512, w + "NPoint must be between 1 and 123");
    add("write poll time -1", "W", 1, "PollTime=-1", 512, 512, w + "Poll Time must be between 0 and 100000000");
    add("write max error", "W", 1, "MaxError=100000001", 512, 512, w + "Max Error must be between 0 and 100000000");
    add("write position 100 of 100", "W", 1, "Position=100", 512, 100, w + "Position must be between 0 and 99");
    add("write coils need a start bit", "W", 1, "Type=Coil Status;Bit=", 512, 512, w + "Bit must be between 0 and 7");
    // Bit 7 plus 8 coils is 15 bits, which is 2 bytes from Position 9. The row therefore needs 11
    // bytes of output area: 11 passes and 10 fails.
    add("write coils end in byte 10, area 11", "W", 1, "Type=Coil Status;Position=9;Bit=7;NPoint=8", 512, 11, "");
    add("write coils end in byte 10, area 10", "W", 1, "Type=Coil Status;Position=9;Bit=7;NPoint=8", 512, 10, w + "Too many bytes to read starting from the Position indicate");
    // Write rows are measured against nByteOut, so a 10-byte input area does not matter.
    add("write uses the output area", "W", 1, "", 10, 512, "");
}

void TstAccessCheck::firstFailure()
{
    QFETCH(QString, list);
    QFETCH(int, row);
    QFETCH(QString, fields);
    QFETCH(int, nByteIn);
    QFETCH(int, nByteOut);
    QFETCH(QString, message);

    AccessTable table;
    // A reference into the table, so the rows appended below land in the list under test.
    QList<AccessRow> &rows = list == "R" ? table.read : table.write;
    const AccessRow valid = list == "R" ? validRead() : validWrite();
    for (int i = 1; i < row; ++i)
        rows.append(valid);
    // Rows 1 to row-1 are the valid row and the edited one comes last, so the failure's row number
    // is the case's row.
    rows.append(withFields(valid, fields));
    const AreaSizes sizes{nByteIn, nByteOut};

    const std::optional<AccessFailure> failure = checkAccessTable(table, sizes);
    // failureMessage with a default TextTable gives the English text that the expected messages
    // use.
    QCOMPARE(failure ? failureMessage(*failure, TextTable()) : QString(), message);

    // The same row after the end of its list is never checked.
    QList<AccessRow> ended = rows;
    // A Slave ID of only blanks counts as empty and ends the list at row 1. Every row after it
    // goes unchecked, the failing one included.
    ended.insert(0, withFields(valid, "Slave_ID=  "));
    AccessTable endedTable;
    (list == "R" ? endedTable.read : endedTable.write) = ended;
    QVERIFY(!checkAccessTable(endedTable, sizes));
}

void TstAccessCheck::listsTheFirstFailingFieldOfEachRow()
{
    AccessTable table;
    table.read = {withFields(validRead(), "Slave_ID=0;Address=-1"), validRead(),
                  withFields(validRead(), "Address=-1;NPoint=0"), withFields(validRead(), "Slave_ID="),
                  withFields(validRead(), "Slave_ID=0")};
    table.write = {withFields(validWrite(), "Enable=N;Type="), withFields(validWrite(), "Type=")};
    const QList<AccessFailure> failures = listAccessFailures(table, AreaSizes{});
    // Row 2 passes. Row 1 is reported at Slave ID, though its Address fails too. Row 4's empty
    // Slave ID ends the read list, so row 5 is never reported. Write row 1 is disabled, so only
    // row 2's empty Type counts.
    const QList<AccessFailure> expected = {{AccessList::Read, 1, 277, {}, AccessField::SlaveId},
                                           {AccessList::Read, 3, 279, {}, AccessField::Address},
                                           {AccessList::Write, 2, 287, {}, AccessField::Type}};
    QCOMPARE(failures, expected);
    QCOMPARE(checkAccessTable(table, AreaSizes{}), std::optional(expected.first()));
}

void TstAccessCheck::messagesFollowTheTextTable()
{
    const AccessFailure failure{AccessList::Write, 12, 289, "123"};
    TextTable texts;
    // STR276 supplies the text before the row number, and STR289 the text before the failure's
    // value. The ¶ marks keep the blank at the end of STR276, as the expected text shows.
    texts.applyContent(QStringLiteral("STR276 = \u00B6Errore riga \u00B6\r\nSTR289 = : NPoint 1..\r\n"));
    QCOMPARE(failureMessage(failure, texts), QString("Errore riga 12: NPoint 1..123"));
    // The English message ignores the text table and still takes its bound, 123, from the failure.
    QCOMPARE(failureEnglishMessage(failure),
             QString("Error row 12!! [Modbus Write] NPoint must be between 1 and 123"));
}

QTEST_GUILESS_MAIN(TstAccessCheck)
#include "tst_accesscheck.moc"
