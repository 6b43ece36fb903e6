/*
 * Checks the record helpers. AdvancedCsv turns rows of cells into semicolon-separated bytes.
 * DatagramLog keeps a bounded list of datagram records, newest last. datagramCells and
 * datagramLogCsv render those records through a TextTable, as display cells or as a whole CSV file
 * with a header row.
 */
#include "advanced/AdvancedCsv.h"
#include "advanced/DatagramLog.h"
#include "foundation/TextTable.h"

#include <QTest>

class TestAdvancedRecords : public QObject {
    Q_OBJECT
private slots:
    void csvCellsQuotedWhereNeeded_data();
    void csvCellsQuotedWhereNeeded();
    void datagramLogKeepsTheNewest();
    void datagramCellsAndFile();
};

// Each row pairs one CSV row with its exact bytes. Every cell is followed by a semicolon, even the
// last or an empty one, and the row ends in CR LF. A cell is quoted only when it holds the
// separator, a quote or a line break, and quotes inside are doubled. Characters the 8-bit encoding
// cannot hold become '?'.
void TestAdvancedRecords::csvCellsQuotedWhereNeeded_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("plain") << QStringList{"1", "Enable"} << QByteArray("1;Enable;\r\n");
    QTest::newRow("empty cells kept") << QStringList{"", ""} << QByteArray(";;\r\n");
    QTest::newRow("separator") << QStringList{"a;b"} << QByteArray("\"a;b\";\r\n");
    QTest::newRow("quote doubled") << QStringList{"say \"hi\""} << QByteArray("\"say \"\"hi\"\"\";\r\n");
    QTest::newRow("line breaks") << QStringList{"a\nb", "c\rd"} << QByteArray("\"a\nb\";\"c\rd\";\r\n");
    QTest::newRow("comma not quoted") << QStringList{"a,b"} << QByteArray("a,b;\r\n");
    QTest::newRow("Windows-1252") << QStringList{QStringLiteral("F\u00fcll \u20ac")}
                                  << QByteArray("F\xFCll \x80;\r\n");
    QTest::newRow("outside Windows-1252") << QStringList{QStringLiteral("\u4e2d")} << QByteArray("?;\r\n");
}

void TestAdvancedRecords::csvCellsQuotedWhereNeeded()
{
    QFETCH(QStringList, cells);
    QFETCH(QByteArray, line);
    QCOMPARE(AdvancedCsv::csvBytes({cells}), line);
}

// The limit is 3. append returns false while there is room and true once it had to drop the oldest
// record. After 1, 2, 3 and then 4, the log holds 2, 3, 4.
void TestAdvancedRecords::datagramLogKeepsTheNewest()
{
    DatagramLog log(3);
    for (char b = 1; b <= 3; ++b)
        QVERIFY(!log.append({QDateTime(), DatagramDirection::Sent, 0x7F000001u, 5000, QByteArray(1, b)}));
    QVERIFY(log.append({QDateTime(), DatagramDirection::Received, 0x7F000001u, 5000, "\x04"}));
    QCOMPARE(log.records().size(), 3);
    QCOMPARE(log.records().first().bytes, QByteArray("\x02"));
    QCOMPARE(log.records().last().bytes, QByteArray("\x04"));
    log.clear();
    QVERIFY(log.records().isEmpty());
    // A limit of 0 is raised to 1, so a log never refuses every record.
    QCOMPARE(DatagramLog(0).limit(), 1);
}

void TestAdvancedRecords::datagramCellsAndFile()
{
    const TextTable texts;
    const QDateTime time(QDate(2026, 1, 2), QTime(3, 4, 5, 6));
    const QList<DatagramRecord> records{
        {time, DatagramDirection::Sent, 0x7F000002u, 5001, QByteArray::fromHex("B0")},
        {time, DatagramDirection::Received, 0x7F000002u, 5001,
         QByteArray::fromHex("B405")},
        {time, DatagramDirection::Ignored, 0x7F000009u, 40000, QByteArray()},
    };
    QCOMPARE(datagramCells(records[1], texts, false),
             (QStringList{"03:04:05.006", "received", "127.0.0.2:5001", "B4 05"}));
    // The file adds a header row and the full date to each time. An Ignored record gets its own
    // direction text, and its empty byte list still leaves a cell closed by a semicolon.
    QCOMPARE(datagramLogCsv(records, texts),
             QByteArray("Time;Direction;Address;Bytes;\r\n"
                        "2026-01-02 03:04:05.006;sent;127.0.0.2:5001;B0;\r\n"
                        "2026-01-02 03:04:05.006;received;127.0.0.2:5001;B4 05;\r\n"
                        "2026-01-02 03:04:05.006;ignored: not from the device;127.0.0.9:40000;;\r\n"));
}

QTEST_MAIN(TestAdvancedRecords)
#include "tst_advanced_records.moc"
