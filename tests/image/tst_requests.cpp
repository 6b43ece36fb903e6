// The request records compiled from the access table.

#include "image/ProjectFixture.h"

#include "foundation/UComon.h"
#include "image/BankCompiler.h"

#include <QtTest>

namespace {

QByteArray Compiled_Bank2()
{
    QString error;
    if (!BankCompiler::compileProject(&error))
        qWarning("%s", qPrintable(error));
    return BankCompiler::Bank2().toByteArray();
}

}  // namespace

class TstRequests : public QObject {
    Q_OBJECT

private slots:
    void derivedFields_data();
    void derivedFields();
    void recordLayout();
    void lowBitsOfLargeValues();
    void recordOrderSkipsDisabledRows();
    void sizes_data();
    void sizes();
    void twoCompilesGiveIdenticalBanks();
    void refusedTables_data();
    void refusedTables();
    void disabledRowIsNotConverted();
};

// One row a request: the access table (its first enabled row is record 0)
// and the derived bytes of that record.
void TstRequests::derivedFields_data()
{
    QTest::addColumn<QString>("access");
    QTest::addColumn<int>("functionCode");
    QTest::addColumn<int>("byteCount");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("bit");

    const auto read = [](const char *name, const Attrs &attrs, int fc, int bc, int flags, int bit) {
        QTest::newRow(name) << Access_Doc({Read_Row(attrs)}, {}) << fc << bc << flags << bit;
    };
    const auto write = [](const char *name, const Attrs &attrs, int fc, int bc, int flags, int bit) {
        QTest::newRow(name) << Access_Doc({}, {Write_Row(attrs)}) << fc << bc << flags << bit;
    };
    read("coil lower case with blanks", {{"Type", "  coil status\t"}, {"NPoint", "10"}}, 1, 2, 0, 0);
    read("16 coils", {{"Type", "Coil Status"}, {"NPoint", "16"}}, 1, 2, 0, 0);
    read("17 coils", {{"Type", "Coil Status"}, {"NPoint", "17"}}, 1, 3, 0, 0);
    read("input status with bit", {{"Type", "Input Status"}, {"NPoint", "3"}, {"Bit", "5"}}, 2, 1, 0, 5);
    read("10 registers", {{"Type", "Holding Register"}, {"NPoint", "10"}}, 3, 20, 0, 0);
    read("125 registers", {{"NPoint", "125"}}, 3, 250, 0, 0);
    read("128 registers wrap", {{"NPoint", "128"}}, 3, 0, 0, 0);
    read("input register", {{"Type", "Input Register"}, {"NPoint", "2"}}, 4, 4, 0, 0);
    read("unknown type", {{"Type", "Analog"}}, 4, 2, 0, 0);
    read("register ignores bit", {{"Bit", "5"}}, 3, 2, 0, 0);
    read("register bit need not be a number", {{"Bit", ""}}, 3, 2, 0, 0);
    read("read has no on-change bit",
         {{"OnChange", "Y"}, {"Swap", "Y"}, {"Swap_Word", "Y"}}, 3, 2, 0x0C, 0);
    read("swap lower case is clear", {{"Swap", "y"}, {"Swap_Word", "Y "}}, 3, 2, 0, 0);
    read("swap attributes missing", {{"Swap", QString()}, {"Swap_Word", QString()}}, 3, 2, 0, 0);
    read("enable missing counts as enabled", {{"Enable", QString()}, {"NPoint", "4"}}, 3, 8, 0, 0);

    write("one coil", {{"Type", "Coil Status"}, {"Bit", "3"}}, 5, 1, 0, 3);
    write("one coil forced", {{"Type", "Coil Status"}, {"Force_F16", "y"}}, 15, 1, 0, 0);
    write("forced with blank is not forced", {{"Type", "Coil Status"}, {"Force_F16", " Y"}}, 5, 1, 0, 0);
    write("eight coils", {{"Type", "Coil Status"}, {"NPoint", "8"}}, 15, 1, 0, 0);
    write("one register", {}, 6, 2, 0, 0);
    write("one register forced", {{"Force_F16", "Y"}}, 16, 2, 0, 0);
    write("two registers", {{"NPoint", "2"}}, 16, 4, 0, 0);
    write("two registers forced", {{"NPoint", "2"}, {"Force_F16", "Y"}}, 16, 4, 0, 0);
    write("force missing", {{"Force_F16", QString()}}, 6, 2, 0, 0);
    write("all flags", {{"OnChange", "Y"}, {"Swap", "Y"}, {"Swap_Word", "Y"}}, 6, 2, 0x0D, 0);
    write("on change trimmed and upper-cased", {{"OnChange", " y "}}, 6, 2, 0x01, 0);
    write("on change empty", {{"OnChange", ""}}, 6, 2, 0, 0);
}

void TstRequests::derivedFields()
{
    QFETCH(QString, access);
    QFETCH(int, functionCode);
    QFETCH(int, byteCount);
    QFETCH(int, flags);
    QFETCH(int, bit);
    ProjectFixture project;
    project.writeAccess(access);
    const QByteArray record = Compiled_Bank2();
    QCOMPARE(record.size(), 32);
    QCOMPARE(int(quint8(record.at(9))), functionCode);
    QCOMPARE(int(quint8(record.at(30))), byteCount);
    QCOMPARE(int(quint8(record.at(31))), flags);
    QCOMPARE(record.mid(2, 2), LE(quint64(bit), 2));
}

void TstRequests::recordLayout()
{
    ProjectFixture project;
    project.writeAccess(Access_Doc(
        {}, {Write_Row({{"Slave_ID", "17"}, {"Type", "Coil Status"}, {"Address", "0x1234"},
                        {"NPoint", "20"}, {"PollTime", "100000"}, {"OnChange", "Y"},
                        {"MaxError", "7"}, {"Position", "300"}, {"Bit", "6"}, {"Swap", "Y"}})}));
    const QByteArray expected = LE(300, 2) + LE(6, 2) + LE(100000, 4) + LE(17, 1) + LE(15, 1)
                                + LE(0x1234, 2) + LE(20, 2) + QByteArray(10, '\0') + LE(7, 4)
                                + QByteArray(2, '\0') + LE(3, 1) + LE(0x05, 1);
    QCOMPARE(Compiled_Bank2().toHex(' '), expected.toHex(' '));
}

void TstRequests::lowBitsOfLargeValues()
{
    ProjectFixture project;
    project.writeAccess(Access_Doc({Read_Row({{"Slave_ID", "300"}, {"Address", "70000"},
                                              {"PollTime", "-1"}, {"Position", "65537"}})},
                                   {}));
    const QByteArray record = Compiled_Bank2();
    QCOMPARE(record.mid(0, 2), LE(1, 2));
    QCOMPARE(record.mid(4, 4), LE(0xFFFFFFFF, 4));
    QCOMPARE(record.mid(8, 1), LE(44, 1));
    QCOMPARE(record.mid(10, 2), LE(4464, 2));
}

// Disabled rows take no place: read 1, read 3, write 1, write 2; the count
// stands at offset 72 of both parameter blocks.
void TstRequests::recordOrderSkipsDisabledRows()
{
    ProjectFixture project;
    project.writeAccess(Access_Doc(
        {Read_Row({{"Slave_ID", "1"}}), Read_Row({{"Slave_ID", "2"}, {"Enable", "N"}}),
         Read_Row({{"Slave_ID", "3"}}), Read_Row({{"Slave_ID", "4"}, {"Enable", "y"}}),
         Read_Row({{"Slave_ID", "5"}, {"Enable", ""}})},
        {Write_Row({{"Slave_ID", "11"}}), Write_Row({{"Slave_ID", "12"}, {"Enable", " Y"}}),
         Write_Row({{"Slave_ID", "13"}})}));
    const QByteArray bank2 = Compiled_Bank2();
    QCOMPARE(bank2.size(), 4 * 32);
    QByteArray slaves;
    for (int i = 0; i < 4; ++i)
        slaves.append(bank2.at(i * 32 + 8));
    QCOMPARE(slaves, QByteArray("\x01\x03\x0B\x0D", 4));
    QCOMPARE(BankCompiler::Bank().toByteArray().mid(72, 4), LE(4, 4));
    QCOMPARE(BankCompiler::Bank1().toByteArray().mid(72, 4), LE(4, 4));
    QCOMPARE(BankCompiler::Bank().toByteArray().mid(2048), bank2);
}

void TstRequests::sizes_data()
{
    QTest::addColumn<int>("reads");
    QTest::addColumn<int>("writes");
    QTest::newRow("no access file") << -1 << -1;
    QTest::newRow("empty lists") << 0 << 0;
    QTest::newRow("one") << 1 << 0;
    QTest::newRow("1024") << 512 << 512;
}

void TstRequests::sizes()
{
    QFETCH(int, reads);
    QFETCH(int, writes);
    ProjectFixture project;
    if (reads >= 0) {
        QStringList readRows, writeRows;
        for (int i = 0; i < reads; ++i)
            readRows << Read_Row({{"Position", QString::number(i)}});
        for (int i = 0; i < writes; ++i)
            writeRows << Write_Row({{"Address", QString::number(i)}});
        project.writeAccess(Access_Doc(readRows, writeRows));
    }
    const int count = qMax(0, reads) + qMax(0, writes);
    QString error;
    QVERIFY2(BankCompiler::compileProject(&error), qPrintable(error));
    QVERIFY2(BankCompiler::writeBanks(&error), qPrintable(error));
    const QByteArray bank = project.binFile(QStringLiteral("bank.bin"));
    const QByteArray bank1 = project.binFile(QStringLiteral("bank1.bin"));
    const QByteArray bank2 = project.binFile(QStringLiteral("bank2.bin"));
    QCOMPARE(bank.size(), 2048 + 32 * count);
    QCOMPARE(bank1.size(), 2048);
    QCOMPARE(bank2.size(), 32 * count);
    QVERIFY(QFile::exists(project.binPath() + QStringLiteral("/bank2.bin")));
    QVERIFY(bank.mid(2048) == bank2);
    QCOMPARE(bank.mid(72, 4), LE(quint64(count), 4));
}

void TstRequests::twoCompilesGiveIdenticalBanks()
{
    ProjectFixture project;
    project.writeParGen(ParGen_Doc({{"PROFINET_NAME_STA", "plc"}, {"MODBUS_MASTER_SERIAL", "0"}}));
    project.writeAccess(Access_Doc({Read_Row(), Read_Row({{"NPoint", "9"}})}, {Write_Row()}));
    QString error;
    QByteArray first[3];
    QVERIFY(BankCompiler::compileProject(&error) && BankCompiler::writeBanks(&error));
    for (int i = 0; i < 3; ++i)
        first[i] = project.binFile(QLatin1String(BankCompiler::bankFileNames[i]));
    // A larger project in between must leave nothing behind.
    ProjectFixture other;
    other.writeAccess(Access_Doc({Read_Row(), Read_Row(), Read_Row(), Read_Row()}, {}));
    QVERIFY(BankCompiler::compileProject(&error));
    UComon::pathProject = project.path();
    UComon::setFiles();
    QVERIFY(BankCompiler::compileProject(&error) && BankCompiler::writeBanks(&error));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(project.binFile(QLatin1String(BankCompiler::bankFileNames[i])), first[i]);
}

// A table the compiler cannot take ends the compile with the file and the
// fault; the banks stay as they were.
void TstRequests::refusedTables_data()
{
    QTest::addColumn<QString>("access");
    QTest::addColumn<QString>("fault");
    QTest::newRow("not XML") << QStringLiteral("<EtherNetIP_to_Modbus><Modbus_Read>")
                             << QStringLiteral("not well-formed XML");
    QTest::newRow("write list missing")
        << QStringLiteral("<EtherNetIP_to_Modbus><Modbus_Read/></EtherNetIP_to_Modbus>")
        << QStringLiteral("the element Modbus_Write is missing");
    QTest::newRow("type missing") << Access_Doc({Read_Row({{"Type", QString()}})}, {})
                                  << QStringLiteral("row 1 of Modbus_Read lacks the attribute Type");
    QTest::newRow("on change missing") << Access_Doc({}, {Write_Row(), Write_Row({{"OnChange", QString()}})})
                                       << QStringLiteral("row 2 of Modbus_Write lacks the attribute OnChange");
    QTest::newRow("npoint not a number")
        << Access_Doc({Read_Row(), Read_Row(), Read_Row({{"NPoint", "1O"}})}, {})
        << QStringLiteral("row 3 of Modbus_Read: the attribute NPoint \"1O\" is not an integer");
    QTest::newRow("empty slave id")
        << Access_Doc({}, {Write_Row({{"Slave_ID", ""}})})
        << QStringLiteral("row 1 of Modbus_Write: the attribute Slave_ID \"\" is not an integer");
    QTest::newRow("coil without start bit")
        << Access_Doc({Read_Row({{"Type", "Coil Status"}, {"Bit", ""}})}, {})
        << QStringLiteral("the attribute Bit \"\" is not an integer");
    QTest::newRow("coil start bit missing")
        << Access_Doc({}, {Write_Row({{"Type", "coil status"}, {"Bit", QString()}})})
        << QStringLiteral("the attribute Bit \"\" is not an integer");
    QStringList many;
    for (int i = 0; i < 513; ++i)
        many << Read_Row({{"Enable", i < 100 ? "Y" : "N"}});
    QTest::newRow("more rows than a list holds")
        << Access_Doc(many, {}) << QStringLiteral("Modbus_Read holds 513 rows");
}

void TstRequests::refusedTables()
{
    QFETCH(QString, access);
    QFETCH(QString, fault);
    ProjectFixture project;
    project.seedBanks();
    project.writeAccess(access);
    QString error;
    QVERIFY(!BankCompiler::compileProject(&error));
    QVERIFY2(error.startsWith(UComon::fileSetAccess + QStringLiteral(": ")), qPrintable(error));
    QVERIFY2(error.contains(fault), qPrintable(error));
    QVERIFY(!BankCompiler::writeBanks(&error));
    for (const char *name : BankCompiler::bankFileNames)
        QCOMPARE(project.binFile(QLatin1String(name)),
                 ProjectFixture::seedContent(QLatin1String(name)));
}

void TstRequests::disabledRowIsNotConverted()
{
    ProjectFixture project;
    project.writeAccess(Access_Doc({Read_Row({{"Enable", "N"}, {"NPoint", "many"}})}, {}));
    QString error;
    QVERIFY2(BankCompiler::compileProject(&error), qPrintable(error));
    QCOMPARE(BankCompiler::numRequests(), 0);
}

QTEST_GUILESS_MAIN(TstRequests)
#include "tst_requests.moc"
