// The parameter blocks of bank.bin and bank1.bin as ParGen.xml fills them.

#include "image/ProjectFixture.h"

#include "foundation/UComon.h"
#include "image/BankCompiler.h"

#include <QtTest>

namespace {

const QByteArray FF4("\xFF\xFF\xFF\xFF", 4);

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

QByteArray Name_Field(const QByteArray &name)
{
    return name + QByteArray(32 - name.size(), '\0');
}

}  // namespace

class TstParBlock : public QObject {
    Q_OBJECT

private slots:
    void fieldFromParGen_data();
    void fieldFromParGen();
    void withoutParGen();
    void rootNotFirstNodeGivesReaderDefaults();
    void checksumOfBothBlocks_data();
    void checksumOfBothBlocks();
    void byteSumExample();
    void malformedParGenEndsCompile();
};

// One row a field: the ParGen.xml elements, the block (0 bank.bin, 1
// bank1.bin), the offset and the bytes expected there.
void TstParBlock::fieldFromParGen_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("expected");

    const auto row = [](const char *name, const Attrs &elements, int block, int offset,
                        const QByteArray &expected) {
        QTest::newRow(name) << ParGen_Doc(elements) << block << offset << expected;
    };
    const Attrs gw = {{"PROFINET_GAT1", "10"}, {"PROFINET_GAT2", "0"}, {"PROFINET_GAT3", "0"},
                      {"PROFINET_GAT4", "1"}};
    row("gateway off", gw + Attrs{{"PROFINET_EN_GAT", "0"}}, 0, 48, FF4);
    row("gateway off bank1", gw + Attrs{{"PROFINET_EN_GAT", "0"}}, 1, 48, FF4);
    row("gateway on", gw + Attrs{{"PROFINET_EN_GAT", "1"}}, 0, 48, Bytes({10, 0, 0, 1}));
    row("gateway on bank1", gw + Attrs{{"PROFINET_EN_GAT", "1"}}, 1, 48, Bytes({10, 0, 0, 1}));
    row("gateway flag with blank", gw + Attrs{{"PROFINET_EN_GAT", " 1"}}, 0, 48, FF4);
    row("gateway flag missing", gw, 1, 48, FF4);
    row("ip part low bits", {{"PROFINET_IP1", "300"}}, 0, 40, Bytes({44, 168, 0, 5}));
    row("ip defaults", {}, 1, 40, Bytes({192, 168, 0, 5}));
    row("mask", {{"PROFINET_SM4", "$80"}}, 1, 44, Bytes({255, 255, 255, 128}));

    row("port reserved", {{"PROFINET_PORT", "34963"}}, 0, 104, LE(10001, 2));
    row("port reserved bank1", {{"PROFINET_PORT", "34963"}}, 1, 104, LE(10001, 2));
    row("port 10000", {{"PROFINET_PORT", "10000"}}, 0, 104, LE(10001, 2));
    row("port 502", {{"PROFINET_PORT", "502"}}, 0, 104, LE(502, 2));
    row("port low 16 bits", {{"PROFINET_PORT", "70000"}}, 1, 104, LE(4464, 2));
    row("port not a number", {{"PROFINET_PORT", "20x"}}, 0, 104, LE(10001, 2));

    for (int offset : {12, 60})
        row(qPrintable(QStringLiteral("baud 3 at %1").arg(offset)),
            {{"MODBUS_MASTER_BAUDRATE", "3"}}, 0, offset, LE(9600, 4));
    for (int offset : {400, 412, 416})
        row(qPrintable(QStringLiteral("baud 10 at %1").arg(offset)),
            {{"MODBUS_MASTER_BAUDRATE", "10"}}, 1, offset, LE(625000, 4));
    row("baud 11", {{"MODBUS_MASTER_BAUDRATE", "11"}}, 0, 12, LE(9600, 4));
    row("baud -1", {{"MODBUS_MASTER_BAUDRATE", "-1"}}, 1, 400, LE(9600, 4));
    row("baud missing", {}, 0, 60, LE(115200, 4));
    row("baud empty", {{"MODBUS_MASTER_BAUDRATE", ""}}, 1, 416, LE(115200, 4));

    row("parity", {{"MODBUS_MASTER_PARITY", "258"}}, 0, 18, LE(258, 2));
    row("parity copy", {{"MODBUS_MASTER_PARITY", "2"}}, 0, 66, LE(2, 2));
    for (int offset : {424, 427, 428})
        row(qPrintable(QStringLiteral("parity low byte at %1").arg(offset)),
            {{"MODBUS_MASTER_PARITY", "258"}}, 1, offset, Bytes({2}));
    for (int offset : {20, 68})
        row(qPrintable(QStringLiteral("two stop bits at %1").arg(offset)),
            {{"MODBUS_MASTER_STOPBITS", "1"}}, 0, offset, LE(2, 4));
    for (int offset : {430, 433, 434})
        row(qPrintable(QStringLiteral("two stop bits at %1").arg(offset)),
            {{"MODBUS_MASTER_STOPBITS", "1"}}, 1, offset, Bytes({2}));
    row("one stop bit", {{"MODBUS_MASTER_STOPBITS", "0"}}, 0, 20, LE(0, 4));

    row("serial RS232", {{"MODBUS_MASTER_SERIAL", "0"}}, 0, 97, Bytes({1}));
    row("serial RS232 bank1", {{"MODBUS_MASTER_SERIAL", "0"}}, 1, 1520, LE(1, 4));
    row("serial RS485", {{"MODBUS_MASTER_SERIAL", "1"}}, 0, 97, Bytes({0}));
    row("serial RS485 bank1", {{"MODBUS_MASTER_SERIAL", "1"}}, 1, 1520, LE(0, 4));
    row("serial missing", {}, 0, 97, Bytes({0}));
    row("serial with blank", {{"MODBUS_MASTER_SERIAL", " 0"}}, 0, 97, Bytes({0}));
    row("RS232 and clear data", {{"MODBUS_MASTER_SERIAL", "0"}, {"MODBUS_MASTER_CLEAR_DATA", "1"}},
        1, 1520, LE(0x21, 4));
    row("RS485 and clear data", {{"MODBUS_MASTER_SERIAL", "1"}, {"MODBUS_MASTER_CLEAR_DATA", "1"}},
        1, 1520, LE(0x20, 4));
    row("bank1 byte 97 keeps 0x10", {{"MODBUS_MASTER_SERIAL", "0"}}, 1, 97, Bytes({0x10}));

    row("poll enable", {{"MODBUS_MASTER_ENABLE_POLL", "1"}}, 0, 58, LE(0x0008, 2));
    row("poll enable bank1", {{"MODBUS_MASTER_ENABLE_POLL", "1"}}, 1, 97, Bytes({0x90}));
    row("clear data", {{"MODBUS_MASTER_CLEAR_DATA", "1"}}, 0, 58, LE(0x0400, 2));
    row("poll and clear", {{"MODBUS_MASTER_ENABLE_POLL", "1"}, {"MODBUS_MASTER_CLEAR_DATA", "1"}},
        0, 58, LE(0x0408, 2));
    row("poll flag with blank", {{"MODBUS_MASTER_ENABLE_POLL", " 1"}}, 0, 58, LE(0, 2));
    row("mode enable", {{"MODBUS_MASTER_ENABLE_MODE", "1"}}, 0, 98, Bytes({0x40}));
    row("mode enable bank1", {{"MODBUS_MASTER_ENABLE_MODE", "1"}}, 1, 98, Bytes({0x40}));
    row("mode index 0", {{"MODBUS_MASTER_ENABLE_MODE", "0"}}, 1, 98, Bytes({0}));

    row("timeout", {{"MODBUS_MASTER_TIMEOUT", "2500"}}, 1, 32, LE(2500, 4));
    row("timeout default", {}, 0, 32, LE(1000, 4));
    row("cyclic delay default", {}, 1, 36, LE(100, 4));
    row("bytes in", {{"MODBUS_MASTER_NB_IN", "32"}}, 0, 116, LE(32, 4));
    row("bytes out", {{"MODBUS_MASTER_NB_OUT", "64"}}, 1, 120, LE(64, 4));

    const Attrs diagOn = {{"PROFINET_ENABLE_DIAGNOSTIC", "1"}};
    row("diagnostic at 0", diagOn + Attrs{{"PROFINET_DIAGNOSTIC_ADDRESS", "0"}}, 0, 300, LE(1, 4));
    row("diagnostic bank1", diagOn + Attrs{{"PROFINET_DIAGNOSTIC_ADDRESS", "7"}}, 1, 384, LE(8, 4));
    row("diagnostic off", {{"PROFINET_ENABLE_DIAGNOSTIC", "0"}, {"PROFINET_DIAGNOSTIC_ADDRESS", "7"}},
        0, 300, LE(0, 4));
    row("diagnostic address not a number", diagOn + Attrs{{"PROFINET_DIAGNOSTIC_ADDRESS", "x"}}, 0,
        300, LE(1, 4));
    row("diagnostic address missing", diagOn, 0, 300, LE(0, 4));
    const Attrs pollsOn = {{"PROFINET_ENABLE_MODBUS_POLLS", "1"}};
    row("polls at 3", pollsOn + Attrs{{"PROFINET_MODBUS_POLLS_ADDRESS", "3"}}, 0, 436, LE(4, 4));
    row("polls bank1", pollsOn + Attrs{{"PROFINET_MODBUS_POLLS_ADDRESS", "3"}}, 1, 1696, LE(4, 4));
    row("polls off", {{"PROFINET_MODBUS_POLLS_ADDRESS", "3"}}, 1, 1696, LE(0, 4));

    row("station name", {{"PROFINET_NAME_STA", "plc-gw"}}, 0, 680, Name_Field("plc-gw"));
    row("station name bank1", {{"PROFINET_NAME_STA", "plc-gw"}}, 1, 1012, Name_Field("plc-gw"));
    row("station name missing", {}, 0, 680, Name_Field("devicename1"));
    row("station name empty", {{"PROFINET_NAME_STA", ""}}, 1, 1012, QByteArray(32, '\0'));
    row("station name cut to 32", {{"PROFINET_NAME_STA", QString(40, QLatin1Char('a'))}}, 0, 680,
        QByteArray(32, 'a') + QByteArray(4, '\0'));
    row("station name low bytes", {{"PROFINET_NAME_STA", QString::fromUtf8("\xC3\xA9\xC4\x80")}}, 1,
        1012, Name_Field(Bytes({0xE9, 0x00})));
}

void TstParBlock::fieldFromParGen()
{
    QFETCH(QString, document);
    QFETCH(int, block);
    QFETCH(int, offset);
    QFETCH(QByteArray, expected);
    ProjectFixture project;
    project.writeParGen(document);
    QString error;
    QVERIFY2(BankCompiler::compileProject(&error), qPrintable(error));
    const QByteArray bank = (block == 0 ? BankCompiler::Bank() : BankCompiler::Bank1()).toByteArray();
    QCOMPARE(bank.mid(offset, expected.size()).toHex(' '), expected.toHex(' '));
}

// Without ParGen.xml both blocks keep their initial values and the values
// this converter always has; they differ in their IP settings.
void TstParBlock::withoutParGen()
{
    ProjectFixture project;
    QString error;
    QVERIFY2(BankCompiler::compileProject(&error), qPrintable(error));
    const QByteArray bank = BankCompiler::Bank().toByteArray();
    const QByteArray bank1 = BankCompiler::Bank1().toByteArray();
    QCOMPARE(bank.mid(40, 12), QByteArray(12, '\0'));
    QCOMPARE(bank1.mid(40, 12),
             Bytes({192, 168, 2, 205, 255, 255, 255, 0, 255, 255, 255, 255}));
    QCOMPARE(bank.at(97), char(0x10));
    QCOMPARE(bank.mid(52, 2), LE(5000, 2));
    QCOMPARE(bank1.mid(196, 4), LE(0x80000, 4));
    QCOMPARE(bank1.mid(436, 8), QByteArray(8, '\x08'));
}

// A file whose first node is a comment holds no parameter: every reader
// default applies, but the file counts as present.
void TstParBlock::rootNotFirstNodeGivesReaderDefaults()
{
    ProjectFixture project;
    project.writeParGen(QStringLiteral("<!--x--><Par_Gen><PROFINET_PORT>502</PROFINET_PORT></Par_Gen>"));
    QString error;
    QVERIFY2(BankCompiler::compileProject(&error), qPrintable(error));
    const QByteArray bank = BankCompiler::Bank().toByteArray();
    QCOMPARE(bank.at(97), char(0));
    QCOMPARE(bank.mid(104, 2), LE(10001, 2));
    QCOMPARE(bank.mid(48, 4), FF4);
    QCOMPARE(bank.mid(12, 4), LE(115200, 4));
    QCOMPARE(bank.mid(680, 11), QByteArray("devicename1"));
}

void TstParBlock::checksumOfBothBlocks_data()
{
    QTest::addColumn<QString>("document");
    QTest::newRow("no file") << QString();
    QTest::newRow("high bytes") << ParGen_Doc({{"PROFINET_NAME_STA", QString(31, QChar(0xFF))},
                                               {"MODBUS_MASTER_TIMEOUT", "-1"},
                                               {"MODBUS_MASTER_CYCLICDELAY", "-1"}});
}

void TstParBlock::checksumOfBothBlocks()
{
    QFETCH(QString, document);
    ProjectFixture project;
    if (!document.isNull())
        project.writeParGen(document);
    QString error;
    QVERIFY2(BankCompiler::compileProject(&error), qPrintable(error));
    for (const QByteArray &block :
         {BankCompiler::Bank().toByteArray().left(2048), BankCompiler::Bank1().toByteArray()}) {
        quint32 sum = 0;
        for (int i = 0; i < 2044; ++i)
            sum += quint8(block.at(i));
        QCOMPARE(block.mid(2044, 4), LE(sum, 4));
    }
}

void TstParBlock::byteSumExample()
{
    std::array<quint8, 2048> block{};
    block[10] = 0x80;
    block[2043] = 0xC0;
    block[2044] = 0xFF;  // the checksum's own bytes do not count
    QCOMPARE(BankCompiler::byteSum(block.data()), quint32(0x140));
}

void TstParBlock::malformedParGenEndsCompile()
{
    ProjectFixture project;
    project.writeParGen(QStringLiteral("<Par_Gen><PROFINET_PORT>1</Par_Gen>"));
    QString error;
    QVERIFY(!BankCompiler::compileProject(&error));
    QVERIFY2(error.startsWith(UComon::fileParGen + QStringLiteral(": ")), qPrintable(error));
    QVERIFY(!BankCompiler::writeBanks(&error));
    QCOMPARE(project.binFile(QStringLiteral("bank.bin")), QByteArray());
}

QTEST_GUILESS_MAIN(TstParBlock)
#include "tst_parblock.moc"
