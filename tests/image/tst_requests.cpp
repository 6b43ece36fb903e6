// The request records compiled from the access table.

#include "image/ProjectFixture.h"

#include "image/BankCompiler.h"
#include "image/BankLayout.h"

#include <QtTest>

#include <optional>

namespace {

// The project's image; nothing (with a warning) when it does not compile.
std::optional<BankImage> compiled(const ProjectFixture &project)
{
    // Any failure is printed before returning, so a test that goes on to an empty bank still shows
    // the cause.
    QString error;
    std::optional<BankImage> image = compileBanks(project.project(), &error);
    if (!image)
        qWarning("%s", qPrintable(error));
    return image;
}

// Gives empty bytes when the compile fails, so the record-size check fails visibly instead of
// reading past the end.
QByteArray compiledBank2(const ProjectFixture &project)
{
    const std::optional<BankImage> image = compiled(project);
    return image ? image->bank2() : QByteArray();
}

}  // namespace

// Each record checked is 32 bytes; a one-row table therefore gives a bank2 that is exactly that
// record.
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

    // read puts the single row in Modbus_Read with an empty write list; write does the reverse.
    const auto read = [](const char *name, const NameValues &attrs, int fc, int bc, int flags, int bit) {
        QTest::newRow(name) << accessDocument({readRequestRow(attrs)}, {}) << fc << bc << flags << bit;
    };
    const auto write = [](const char *name, const NameValues &attrs, int fc, int bc, int flags, int bit) {
        QTest::newRow(name) << accessDocument({}, {writeRequestRow(attrs)}) << fc << bc << flags << bit;
    };
    // The type is trimmed and case-folded. Coils pack 8 to a byte, rounded up: 10 or 16 coils give
    // 2 bytes and 17 give 3.
    read("coil lower case with blanks", {{"Type", "  coil status\t"}, {"NPoint", "10"}}, 1, 2, 0, 0);
    read("16 coils", {{"Type", "Coil Status"}, {"NPoint", "16"}}, 1, 2, 0, 0);
    read("17 coils", {{"Type", "Coil Status"}, {"NPoint", "17"}}, 1, 3, 0, 0);
    // Input status uses function code 2, and its Bit of 5 lands in bytes 2 and 3 of the record.
    read("input status with bit", {{"Type", "Input Status"}, {"NPoint", "3"}, {"Bit", "5"}}, 2, 1, 0, 5);
    // Registers take 2 bytes each, so 125 give 250; 128 would give 256, which keeps only its low
    // byte, 0.
    read("10 registers", {{"Type", "Holding Register"}, {"NPoint", "10"}}, 3, 20, 0, 0);
    read("125 registers", {{"NPoint", "125"}}, 3, 250, 0, 0);
    read("128 registers wrap", {{"NPoint", "128"}}, 3, 0, 0, 0);
    read("input register", {{"Type", "Input Register"}, {"NPoint", "2"}}, 4, 4, 0, 0);
    // An unknown type is treated like an input register: function code 4 with 2 bytes for the
    // default count.
    read("unknown type", {{"Type", "Analog"}}, 4, 2, 0, 0);
    // Full Unicode upper-casing: a long s and a dotless i become S and I.
    read("type upper-cased beyond ASCII", {{"Type", QString::fromUtf8("co\u0131l \u017Ftatus")}}, 1, 1, 0, 0);
    read("type with a no-break space is unknown", {{"Type", QString::fromUtf8("Coil\u00A0Status")}}, 4, 2, 0, 0);
    // For registers Bit is neither stored nor parsed, so an empty value is accepted.
    read("register ignores bit", {{"Bit", "5"}}, 3, 2, 0, 0);
    read("register bit need not be a number", {{"Bit", ""}}, 3, 2, 0, 0);
    // Swap sets 0x04 and Swap_Word sets 0x08, giving 0x0C; OnChange (0x01) is not applied to
    // reads.
    read("read has no on-change bit",
         {{"OnChange", "Y"}, {"Swap", "Y"}, {"Swap_Word", "Y"}}, 3, 2, 0x0C, 0);
    // Swap and Swap_Word must be exactly "Y": a lower-case y or a trailing blank leaves them
    // clear.
    read("swap lower case is clear", {{"Swap", "y"}, {"Swap_Word", "Y "}}, 3, 2, 0, 0);
    read("swap attributes missing", {{"Swap", QString()}, {"Swap_Word", QString()}}, 3, 2, 0, 0);
    read("enable missing counts as enabled", {{"Enable", QString()}, {"NPoint", "4"}}, 3, 8, 0, 0);

    // A single coil is written with function code 5, and Force_F16 turns it into 15. Lower-case
    // "y" forces, but " Y" with a blank does not.
    write("one coil", {{"Type", "Coil Status"}, {"Bit", "3"}}, 5, 1, 0, 3);
    write("one coil forced", {{"Type", "Coil Status"}, {"Force_F16", "y"}}, 15, 1, 0, 0);
    write("forced with blank is not forced", {{"Type", "Coil Status"}, {"Force_F16", " Y"}}, 5, 1, 0, 0);
    // Eight coils always use 15 and fit in 1 byte.
    write("eight coils", {{"Type", "Coil Status"}, {"NPoint", "8"}}, 15, 1, 0, 0);
    // One register uses 6 and forcing gives 16; two or more registers use 16 whether forced or
    // not.
    write("one register", {}, 6, 2, 0, 0);
    write("one register forced", {{"Force_F16", "Y"}}, 16, 2, 0, 0);
    write("two registers", {{"NPoint", "2"}}, 16, 4, 0, 0);
    write("two registers forced", {{"NPoint", "2"}, {"Force_F16", "Y"}}, 16, 4, 0, 0);
    write("force missing", {{"Force_F16", QString()}}, 6, 2, 0, 0);
    write("all flags", {{"OnChange", "Y"}, {"Swap", "Y"}, {"Swap_Word", "Y"}}, 6, 2, 0x0D, 0);
    // Unlike Swap, OnChange is trimmed and upper-cased before it is compared.
    write("on change trimmed and upper-cased", {{"OnChange", " y "}}, 6, 2, 0x01, 0);
    write("on change empty", {{"OnChange", ""}}, 6, 2, 0, 0);
}

// Reads the function code at byte 9, the byte count at 30, the flags at 31 and the bit at bytes 2
// and 3 of record 0.
void TstRequests::derivedFields()
{
    QFETCH(QString, access);
    QFETCH(int, functionCode);
    QFETCH(int, byteCount);
    QFETCH(int, flags);
    QFETCH(int, bit);
    ProjectFixture project;
    project.writeAccess(access);
    const QByteArray record = compiledBank2(project);
    // Any size other than 32, including an empty bank after a failed compile, stops the row here.
    QCOMPARE(record.size(), 32);
    QCOMPARE(int(quint8(record.at(9))), functionCode);
    QCOMPARE(int(quint8(record.at(30))), byteCount);
    QCOMPARE(int(quint8(record.at(31))), flags);
    QCOMPARE(record.mid(2, 2), littleEndian(quint64(bit), 2));
}

void TstRequests::recordLayout()
{
    ProjectFixture project;
    project.writeAccess(accessDocument(
        {}, {writeRequestRow({{"Slave_ID", "17"}, {"Type", "Coil Status"}, {"Address", "0x1234"},
                        {"NPoint", "20"}, {"PollTime", "100000"}, {"OnChange", "Y"},
                        {"MaxError", "7"}, {"Position", "300"}, {"Bit", "6"}, {"Swap", "Y"}})}));
    // The layout is position 2 bytes, bit 2, poll time 4, slave 1, function code 1, address 2,
    // count 2, ten zero bytes, max error 4, two zero bytes, byte count 1 and flags 1, which makes
    // 32. The 20 coils give function code 15 and 3 bytes, and flags 0x05 are OnChange plus Swap.
    const QByteArray expected = littleEndian(300, 2) + littleEndian(6, 2) + littleEndian(100000, 4) + littleEndian(17, 1) + littleEndian(15, 1)
                                + littleEndian(0x1234, 2) + littleEndian(20, 2) + QByteArray(10, '\0') + littleEndian(7, 4)
                                + QByteArray(2, '\0') + littleEndian(3, 1) + littleEndian(0x05, 1);
    QCOMPARE(compiledBank2(project).toHex(' '), expected.toHex(' '));
}

void TstRequests::lowBitsOfLargeValues()
{
    ProjectFixture project;
    // Each value overflows its field and is truncated to that field's width.
    project.writeAccess(accessDocument({readRequestRow({{"Slave_ID", "300"}, {"Address", "70000"},
                                              {"PollTime", "-1"}, {"Position", "65537"}})},
                                   {}));
    const QByteArray record = compiledBank2(project);
    // Position 65537 keeps its low 16 bits, 1; poll time -1 becomes 0xFFFFFFFF; slave 300 becomes
    // 300 - 256 = 44; address 70000 becomes 4464.
    QCOMPARE(record.mid(0, 2), littleEndian(1, 2));
    QCOMPARE(record.mid(4, 4), littleEndian(0xFFFFFFFF, 4));
    QCOMPARE(record.mid(8, 1), littleEndian(44, 1));
    QCOMPARE(record.mid(10, 2), littleEndian(4464, 2));
}

// Disabled rows take no place: read 1, read 3, write 1, write 2; the count
// stands at offset 72 of both parameter blocks.
void TstRequests::recordOrderSkipsDisabledRows()
{
    ProjectFixture project;
    // Only an exact "Y" or a missing Enable counts as enabled, so "N", "y", "" and " Y" all
    // disable their rows, leaving slaves 1, 3, 11 and 13.
    project.writeAccess(accessDocument(
        {readRequestRow({{"Slave_ID", "1"}}), readRequestRow({{"Slave_ID", "2"}, {"Enable", "N"}}),
         readRequestRow({{"Slave_ID", "3"}}), readRequestRow({{"Slave_ID", "4"}, {"Enable", "y"}}),
         readRequestRow({{"Slave_ID", "5"}, {"Enable", ""}})},
        {writeRequestRow({{"Slave_ID", "11"}}), writeRequestRow({{"Slave_ID", "12"}, {"Enable", " Y"}}),
         writeRequestRow({{"Slave_ID", "13"}})}));
    const std::optional<BankImage> image = compiled(project);
    QVERIFY(image);
    const QByteArray &bank2 = image->bank2();
    QCOMPARE(bank2.size(), 4 * 32);
    QByteArray slaves;
    for (int i = 0; i < 4; ++i)
        slaves.append(bank2.at(i * 32 + 8));
    QCOMPARE(slaves, QByteArray("\x01\x03\x0B\x0D", 4));
    QCOMPARE(image->bank().mid(72, 4), littleEndian(4, 4));
    QCOMPARE(image->bank1().mid(72, 4), littleEndian(4, 4));
    // bank.bin carries all of bank2 right after its 2048-byte parameter block.
    QCOMPARE(image->bank().mid(2048), bank2);
    // The records the image keeps are the ones its banks hold, in order.
    QCOMPARE(image->requestCount(), 4);
    QByteArray keptSlaves;
    for (const ModbusRequest &request : image->requests())
        keptSlaves.append(char(request.slaveId));
    QCOMPARE(keptSlaves, slaves);
}

void TstRequests::sizes_data()
{
    QTest::addColumn<int>("reads");
    QTest::addColumn<int>("writes");
    // -1 writes no access file at all; 512 + 512 fills each list to its 512-row limit.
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
            readRows << readRequestRow({{"Position", QString::number(i)}});
        for (int i = 0; i < writes; ++i)
            writeRows << writeRequestRow({{"Address", QString::number(i)}});
        project.writeAccess(accessDocument(readRows, writeRows));
    }
    // The no-file row counts as zero requests.
    const int count = qMax(0, reads) + qMax(0, writes);
    QString error;
    const std::optional<BankImage> image = compileBanks(project.project(), &error);
    QVERIFY2(image, qPrintable(error));
    // writeBanks writes the three files into the bin folder, and the sizes are then checked on
    // disk.
    QVERIFY2(writeBanks(*image, project.project().binFolder(), &error), qPrintable(error));
    const QByteArray bank = project.binFile(QStringLiteral("bank.bin"));
    const QByteArray bank1 = project.binFile(QStringLiteral("bank1.bin"));
    const QByteArray bank2 = project.binFile(QStringLiteral("bank2.bin"));
    QCOMPARE(bank.size(), 2048 + 32 * count);
    QCOMPARE(bank1.size(), 2048);
    QCOMPARE(bank2.size(), 32 * count);
    // bank2.bin is written even with no requests, when it is empty.
    QVERIFY(QFile::exists(project.binPath() + QStringLiteral("/bank2.bin")));
    QVERIFY(bank.mid(2048) == bank2);
    QCOMPARE(bank.mid(72, 4), littleEndian(quint64(count), 4));
    QCOMPARE(image->requestCount(), count);
}

// Compiling another project must not change what a later compile of the first one gives.
void TstRequests::twoCompilesGiveIdenticalBanks()
{
    ProjectFixture project;
    project.writeParGen(parGenDocument({{"PROFINET_NAME_STA", "plc"}, {"MODBUS_MASTER_SERIAL", "0"}}));
    project.writeAccess(accessDocument({readRequestRow(), readRequestRow({{"NPoint", "9"}})}, {writeRequestRow()}));
    QString error;
    std::optional<BankImage> image = compileBanks(project.project(), &error);
    QVERIFY2(image && writeBanks(*image, project.binPath(), &error), qPrintable(error));
    // Keeps the three bank files of the first compile for comparison.
    QByteArray first[3];
    for (int i = 0; i < 3; ++i)
        first[i] = project.binFile(QLatin1String(BankLayout::FileNames[size_t(i)]));
    // A larger project in between must leave nothing behind.
    ProjectFixture other;
    // Four reads against the first project's three requests, so any leftover state would show up
    // in the sizes or the contents.
    other.writeAccess(accessDocument({readRequestRow(), readRequestRow(), readRequestRow(), readRequestRow()}, {}));
    QVERIFY(compileBanks(other.project(), &error));
    image = compileBanks(project.project(), &error);
    QVERIFY2(image && writeBanks(*image, project.binPath(), &error), qPrintable(error));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(project.binFile(QLatin1String(BankLayout::FileNames[size_t(i)])), first[i]);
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
    QTest::newRow("type missing") << accessDocument({readRequestRow({{"Type", QString()}})}, {})
                                  << QStringLiteral("row 1 of Modbus_Read lacks the attribute Type");
    QTest::newRow("on change missing") << accessDocument({}, {writeRequestRow(), writeRequestRow({{"OnChange", QString()}})})
                                       << QStringLiteral("row 2 of Modbus_Write lacks the attribute OnChange");
    QTest::newRow("npoint not a number")
        << accessDocument({readRequestRow(), readRequestRow(), readRequestRow({{"NPoint", "1O"}})}, {})
        << QStringLiteral("row 3 of Modbus_Read: the attribute NPoint \"1O\" is not an integer");
    QTest::newRow("count behind a byte-order mark")
        << accessDocument({readRequestRow({{"NPoint", QChar(0xFEFF) + QStringLiteral("2")}})}, {})
        << QStringLiteral("row 1 of Modbus_Read: the attribute NPoint \"%1\" is not an integer").arg(QChar(0xFEFF) + QStringLiteral("2"));
    // Renaming Modbus_Write makes the whole file faulty, and that fault is reported in place of
    // the bad NPoint in the row before it.
    QTest::newRow("fault of the file outranks a bad row before it")
        << accessDocument({readRequestRow({{"NPoint", "x"}})}, {}).replace(QStringLiteral("Modbus_Write"), QStringLiteral("Modbus_Other"))
        << QStringLiteral("the element Modbus_Write is missing");
    QTest::newRow("empty slave id")
        << accessDocument({}, {writeRequestRow({{"Slave_ID", ""}})})
        << QStringLiteral("row 1 of Modbus_Write: the attribute Slave_ID \"\" is not an integer");
    // Coil rows, read or write, need Bit to be an integer, unlike register rows.
    QTest::newRow("coil without start bit")
        << accessDocument({readRequestRow({{"Type", "Coil Status"}, {"Bit", ""}})}, {})
        << QStringLiteral("the attribute Bit \"\" is not an integer");
    QTest::newRow("coil start bit missing")
        << accessDocument({}, {writeRequestRow({{"Type", "coil status"}, {"Bit", QString()}})})
        << QStringLiteral("the attribute Bit \"\" is not an integer");
    // 513 rows are refused although only 100 are enabled: the limit counts every row, disabled
    // ones included.
    QStringList many;
    for (int i = 0; i < 513; ++i)
        many << readRequestRow({{"Enable", i < 100 ? "Y" : "N"}});
    QTest::newRow("more rows than a list holds")
        << accessDocument(many, {}) << QStringLiteral("Modbus_Read holds 513 rows");
    QStringList manyWrites;
    for (int i = 0; i < 513; ++i)
        manyWrites << writeRequestRow({{"Enable", "N"}});
    QTest::newRow("more write rows than a list holds")
        << accessDocument({readRequestRow()}, manyWrites)
        << QStringLiteral("Modbus_Write holds 513 rows, more than the 512 a list may hold");
}

void TstRequests::refusedTables()
{
    QFETCH(QString, access);
    QFETCH(QString, fault);
    ProjectFixture project;
    // Known bank contents are put in place first, so the comparison at the end shows the failed
    // compile left them untouched.
    project.seedBanks();
    project.writeAccess(access);
    QString error;
    QVERIFY(!compileBanks(project.project(), &error));
    // The message begins with the access file's path, followed by the fault.
    QVERIFY2(error.startsWith(project.project().accessFile() + QStringLiteral(": ")), qPrintable(error));
    QVERIFY2(error.contains(fault), qPrintable(error));
    for (const char *name : BankLayout::FileNames)
        QCOMPARE(project.binFile(QLatin1String(name)), ProjectFixture::seedContent(QLatin1String(name)));
}

void TstRequests::disabledRowIsNotConverted()
{
    ProjectFixture project;
    // The row is disabled, so the count "many" is never parsed and raises no error.
    project.writeAccess(accessDocument({readRequestRow({{"Enable", "N"}, {"NPoint", "many"}})}, {}));
    QString error;
    const std::optional<BankImage> image = compileBanks(project.project(), &error);
    QVERIFY2(image, qPrintable(error));
    QCOMPARE(image->requestCount(), 0);
    QVERIFY(image->bank2().isEmpty());
}

QTEST_GUILESS_MAIN(TstRequests)
#include "tst_requests.moc"
