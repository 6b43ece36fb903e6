// The parameter blocks of bank.bin and bank1.bin as ParGen.xml fills them.

#include "image/ProjectFixture.h"

#include "image/BankCompiler.h"
#include "image/ParameterBlocks.h"

#include <QtTest>

#include <optional>

namespace {

// Four 0xFF bytes: the gateway field at offset 48 holds this whenever the gateway is not switched
// on, as the rows below expect.
const QByteArray AllOnes("\xFF\xFF\xFF\xFF", 4);

// Each integer is truncated to its low byte by the char conversion, so bytes({10, 0, 0, 1}) gives
// the four bytes 0A 00 00 01.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

// Pads a name with zero bytes to the 32-byte width of the station-name field; the callers here
// pass names of at most 32 bytes.
QByteArray nameField(const QByteArray &name)
{
    return name + QByteArray(32 - name.size(), '\0');
}

}  // namespace

// Every slot except byteSumExample builds its own ProjectFixture, so no test reads files that
// another one wrote.
class TstParBlock : public QObject {
    Q_OBJECT

private slots:
    void fieldFromParGen_data();
    void fieldFromParGen();
    void parameterValuesOfImage();
    void withoutParGen();
    void rootNotFirstNodeGivesReaderDefaults();
    void checksumOfBothBlocks_data();
    void checksumOfBothBlocks();
    void byteSumExample();
    void malformedParGenEndsCompile();
    void parameterFileFaultComesFirst();
    void filesNamedExplicitly();
};

// One row a field: the ParGen.xml elements, the block (0 bank.bin, 1
// bank1.bin), the offset and the bytes expected there.
void TstParBlock::fieldFromParGen_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("expected");

    // Each row gives only the elements it sets and parGenDocument wraps them into a whole
    // ParGen.xml, so every field a row leaves out takes the reader's default.
    const auto row = [](const char *name, const NameValues &elements, int block, int offset,
                        const QByteArray &expected) {
        QTest::newRow(name) << parGenDocument(elements) << block << offset << expected;
    };
    const NameValues gw = {{"PROFINET_GAT1", "10"}, {"PROFINET_GAT2", "0"}, {"PROFINET_GAT3", "0"},
                      {"PROFINET_GAT4", "1"}};
    row("gateway off", gw + NameValues{{"PROFINET_EN_GAT", "0"}}, 0, 48, AllOnes);
    row("gateway off bank1", gw + NameValues{{"PROFINET_EN_GAT", "0"}}, 1, 48, AllOnes);
    row("gateway on", gw + NameValues{{"PROFINET_EN_GAT", "1"}}, 0, 48, bytes({10, 0, 0, 1}));
    row("gateway on bank1", gw + NameValues{{"PROFINET_EN_GAT", "1"}}, 1, 48, bytes({10, 0, 0, 1}));
    row("gateway flag with blank", gw + NameValues{{"PROFINET_EN_GAT", " 1"}}, 0, 48, AllOnes);
    row("gateway flag missing", gw, 1, 48, AllOnes);
    // An IP part keeps its low 8 bits: 300 - 256 = 44. The other parts show the reader defaults
    // 168, 0, 5, which apply when ParGen.xml exists but lacks them; withoutParGen has zeros there
    // instead.
    row("ip part low bits", {{"PROFINET_IP1", "300"}}, 0, 40, bytes({44, 168, 0, 5}));
    row("ip defaults", {}, 1, 40, bytes({192, 168, 0, 5}));
    // "$80" is read with a hex prefix and gives 128; the three mask parts not given default to
    // 255.
    row("mask", {{"PROFINET_SM4", "$80"}}, 1, 44, bytes({255, 255, 255, 128}));

    // The ports 34963 and 10000 and a non-number all become 10001, 502 stays as given, and 70000
    // keeps its low 16 bits: 70000 - 65536 = 4464.
    row("port reserved", {{"PROFINET_PORT", "34963"}}, 0, 104, littleEndian(10001, 2));
    row("port reserved bank1", {{"PROFINET_PORT", "34963"}}, 1, 104, littleEndian(10001, 2));
    row("port 10000", {{"PROFINET_PORT", "10000"}}, 0, 104, littleEndian(10001, 2));
    row("port 502", {{"PROFINET_PORT", "502"}}, 0, 104, littleEndian(502, 2));
    row("port low 16 bits", {{"PROFINET_PORT", "70000"}}, 1, 104, littleEndian(4464, 2));
    row("port not a number", {{"PROFINET_PORT", "20x"}}, 0, 104, littleEndian(10001, 2));

    // Baud index 3 gives 9600, written in both bank.bin copies, at 12 and at 60.
    for (int offset : {12, 60})
        row(qPrintable(QStringLiteral("baud 3 at %1").arg(offset)),
            {{"MODBUS_MASTER_BAUDRATE", "3"}}, 0, offset, littleEndian(9600, 4));
    // Index 10 gives 625000, found at three offsets of bank1.bin.
    for (int offset : {400, 412, 416})
        row(qPrintable(QStringLiteral("baud 10 at %1").arg(offset)),
            {{"MODBUS_MASTER_BAUDRATE", "10"}}, 1, offset, littleEndian(625000, 4));
    // An index out of range (11 or -1) falls back to 9600, whereas a missing or empty element
    // gives 115200, so the two fallbacks differ.
    row("baud 11", {{"MODBUS_MASTER_BAUDRATE", "11"}}, 0, 12, littleEndian(9600, 4));
    row("baud -1", {{"MODBUS_MASTER_BAUDRATE", "-1"}}, 1, 400, littleEndian(9600, 4));
    row("baud missing", {}, 0, 60, littleEndian(115200, 4));
    row("baud empty", {{"MODBUS_MASTER_BAUDRATE", ""}}, 1, 416, littleEndian(115200, 4));

    // bank.bin keeps parity as a 16-bit value, and 258 stays 258; bank1's one-byte fields keep
    // only the low byte, 258 = 0x0102 giving 2.
    row("parity", {{"MODBUS_MASTER_PARITY", "258"}}, 0, 18, littleEndian(258, 2));
    row("parity copy", {{"MODBUS_MASTER_PARITY", "2"}}, 0, 66, littleEndian(2, 2));
    for (int offset : {424, 427, 428})
        row(qPrintable(QStringLiteral("parity low byte at %1").arg(offset)),
            {{"MODBUS_MASTER_PARITY", "258"}}, 1, offset, bytes({2}));
    // A stop-bits flag of 1 is stored as the value 2, and 0 stays 0 (row 103).
    for (int offset : {20, 68})
        row(qPrintable(QStringLiteral("two stop bits at %1").arg(offset)),
            {{"MODBUS_MASTER_STOPBITS", "1"}}, 0, offset, littleEndian(2, 4));
    for (int offset : {430, 433, 434})
        row(qPrintable(QStringLiteral("two stop bits at %1").arg(offset)),
            {{"MODBUS_MASTER_STOPBITS", "1"}}, 1, offset, bytes({2}));
    row("one stop bit", {{"MODBUS_MASTER_STOPBITS", "0"}}, 0, 20, littleEndian(0, 4));

    // Byte 97 of bank.bin is 1 only for "0" (RS232); "1", a missing element and " 0" with a blank
    // all give 0. In bank1 the word at 1520 carries bit 0x01 for RS232, and clear data ORs in
    // 0x20: 0x20 | 0x01 = 0x21.
    row("serial RS232", {{"MODBUS_MASTER_SERIAL", "0"}}, 0, 97, bytes({1}));
    row("serial RS232 bank1", {{"MODBUS_MASTER_SERIAL", "0"}}, 1, 1520, littleEndian(1, 4));
    row("serial RS485", {{"MODBUS_MASTER_SERIAL", "1"}}, 0, 97, bytes({0}));
    row("serial RS485 bank1", {{"MODBUS_MASTER_SERIAL", "1"}}, 1, 1520, littleEndian(0, 4));
    row("serial missing", {}, 0, 97, bytes({0}));
    row("serial with blank", {{"MODBUS_MASTER_SERIAL", " 0"}}, 0, 97, bytes({0}));
    row("RS232 and clear data", {{"MODBUS_MASTER_SERIAL", "0"}, {"MODBUS_MASTER_CLEAR_DATA", "1"}},
        1, 1520, littleEndian(0x21, 4));
    row("RS485 and clear data", {{"MODBUS_MASTER_SERIAL", "1"}, {"MODBUS_MASTER_CLEAR_DATA", "1"}},
        1, 1520, littleEndian(0x20, 4));
    // Byte 97 of bank1 holds 0x10 whatever the serial setting is; poll enable ORs 0x80 into it, so
    // 0x10 | 0x80 = 0x90 (row 118).
    row("bank1 byte 97 keeps 0x10", {{"MODBUS_MASTER_SERIAL", "0"}}, 1, 97, bytes({0x10}));

    // In the options word at 58, poll sets 0x0008 and clear data sets 0x0400, and the two combine
    // by OR into 0x0408; a flag with a blank sets nothing.
    row("poll enable", {{"MODBUS_MASTER_ENABLE_POLL", "1"}}, 0, 58, littleEndian(0x0008, 2));
    row("poll enable bank1", {{"MODBUS_MASTER_ENABLE_POLL", "1"}}, 1, 97, bytes({0x90}));
    row("clear data", {{"MODBUS_MASTER_CLEAR_DATA", "1"}}, 0, 58, littleEndian(0x0400, 2));
    row("poll and clear", {{"MODBUS_MASTER_ENABLE_POLL", "1"}, {"MODBUS_MASTER_CLEAR_DATA", "1"}},
        0, 58, littleEndian(0x0408, 2));
    row("poll flag with blank", {{"MODBUS_MASTER_ENABLE_POLL", " 1"}}, 0, 58, littleEndian(0, 2));
    // Mode "1" sets 0x40 at byte 98 in both blocks, and "0" leaves 0.
    row("mode enable", {{"MODBUS_MASTER_ENABLE_MODE", "1"}}, 0, 98, bytes({0x40}));
    row("mode enable bank1", {{"MODBUS_MASTER_ENABLE_MODE", "1"}}, 1, 98, bytes({0x40}));
    row("mode index 0", {{"MODBUS_MASTER_ENABLE_MODE", "0"}}, 1, 98, bytes({0}));

    // When missing, the timeout defaults to 1000 and the cyclic delay to 100.
    row("timeout", {{"MODBUS_MASTER_TIMEOUT", "2500"}}, 1, 32, littleEndian(2500, 4));
    row("timeout default", {}, 0, 32, littleEndian(1000, 4));
    row("cyclic delay default", {}, 1, 36, littleEndian(100, 4));
    row("bytes in", {{"MODBUS_MASTER_NB_IN", "32"}}, 0, 116, littleEndian(32, 4));
    row("bytes out", {{"MODBUS_MASTER_NB_OUT", "64"}}, 1, 120, littleEndian(64, 4));

    // An enabled diagnostic address is stored plus one: 0 gives 1 and 7 gives 8. Disabled gives 0.
    // A non-number "x" gives 1, as if it were 0, but a missing address gives 0.
    const NameValues diagOn = {{"PROFINET_ENABLE_DIAGNOSTIC", "1"}};
    row("diagnostic at 0", diagOn + NameValues{{"PROFINET_DIAGNOSTIC_ADDRESS", "0"}}, 0, 300, littleEndian(1, 4));
    row("diagnostic bank1", diagOn + NameValues{{"PROFINET_DIAGNOSTIC_ADDRESS", "7"}}, 1, 384, littleEndian(8, 4));
    row("diagnostic off", {{"PROFINET_ENABLE_DIAGNOSTIC", "0"}, {"PROFINET_DIAGNOSTIC_ADDRESS", "7"}},
        0, 300, littleEndian(0, 4));
    row("diagnostic address not a number", diagOn + NameValues{{"PROFINET_DIAGNOSTIC_ADDRESS", "x"}}, 0,
        300, littleEndian(1, 4));
    row("diagnostic address missing", diagOn, 0, 300, littleEndian(0, 4));
    // The polls address follows the same plus-one rule, 3 giving 4 in both blocks, and gives 0
    // without the enable flag.
    const NameValues pollsOn = {{"PROFINET_ENABLE_MODBUS_POLLS", "1"}};
    row("polls at 3", pollsOn + NameValues{{"PROFINET_MODBUS_POLLS_ADDRESS", "3"}}, 0, 436, littleEndian(4, 4));
    row("polls bank1", pollsOn + NameValues{{"PROFINET_MODBUS_POLLS_ADDRESS", "3"}}, 1, 1696, littleEndian(4, 4));
    row("polls off", {{"PROFINET_MODBUS_POLLS_ADDRESS", "3"}}, 1, 1696, littleEndian(0, 4));

    // The station name sits in a zero-padded 32-byte field, at 680 in bank.bin and at 1012 in
    // bank1. A missing name gives "devicename1" and an empty one gives all zeros.
    row("station name", {{"PROFINET_NAME_STA", "plc-gw"}}, 0, 680, nameField("plc-gw"));
    row("station name bank1", {{"PROFINET_NAME_STA", "plc-gw"}}, 1, 1012, nameField("plc-gw"));
    row("station name missing", {}, 0, 680, nameField("devicename1"));
    row("station name empty", {{"PROFINET_NAME_STA", ""}}, 1, 1012, QByteArray(32, '\0'));
    // 40 'a' are cut to 32; the comparison reads 36 bytes, so the 4 zero bytes after the field are
    // checked as well.
    row("station name cut to 32", {{"PROFINET_NAME_STA", QString(40, QLatin1Char('a'))}}, 0, 680,
        QByteArray(32, 'a') + QByteArray(4, '\0'));
    // Each character keeps only its low byte, giving E9 then 00, followed by padding.
    row("station name low bytes", {{"PROFINET_NAME_STA", QString::fromUtf8("\xC3\xA9\xC4\x80")}}, 1,
        1012, nameField(bytes({0xE9, 0x00})));
}

// Compiles the whole project for each row and compares hex strings, so a failure shows which byte
// differs.
void TstParBlock::fieldFromParGen()
{
    QFETCH(QString, document);
    QFETCH(int, block);
    QFETCH(int, offset);
    QFETCH(QByteArray, expected);
    ProjectFixture project;
    project.writeParGen(document);
    QString error;
    // On failure compileBanks returns no image and fills error, and QVERIFY2 prints that message.
    const std::optional<BankImage> image = compileBanks(project.project(), &error);
    QVERIFY2(image, qPrintable(error));
    // Block 0 selects bank.bin's parameter block; any other value selects bank1.
    const QByteArray &bank = block == 0 ? image->bank() : image->bank1();
    // mid() returns fewer bytes when the range runs past the end, and the comparison then fails.
    QCOMPARE(bank.mid(offset, expected.size()).toHex(' '), expected.toHex(' '));
}

// The field values an image keeps are the ones its bank.bin block holds,
// the request count included.
void TstParBlock::parameterValuesOfImage()
{
    ProjectFixture project;
    // Baud index 4 is expected to give 19200 in both baud fields of the parameters.
    project.writeParGen(parGenDocument({{"PROFINET_PORT", "502"}, {"PROFINET_NAME_STA", "plc"},
                                        {"MODBUS_MASTER_BAUDRATE", "4"}, {"MODBUS_MASTER_ENABLE_POLL", "1"},
                                        {"MODBUS_MASTER_ENABLE_MODE", "1"}}));
    // Two reads and one write, none disabled, give the request count of 3 checked below.
    project.writeAccess(accessDocument({readRequestRow(), readRequestRow()}, {writeRequestRow()}));
    QString error;
    const std::optional<BankImage> image = compileBanks(project.project(), &error);
    QVERIFY2(image, qPrintable(error));
    const BankParameters &p = image->parameters();
    QCOMPARE(p.tunnelPort, quint16(502));
    QCOMPARE(p.baudRate, quint32(19200));
    QCOMPARE(p.baudRate2, quint32(19200));
    QCOMPARE(p.options, BankParameters::OptionPollEnable);
    QCOMPARE(p.mode, BankParameters::ModeEnable);
    QCOMPARE(p.requestCount, quint32(3));
    // Only the first 3 bytes of the padded name field are compared.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(p.stationName.data()), 3), QByteArray("plc"));
    // Checks the kept values against the bank bytes: the port is 2 bytes at 104 and the request
    // count 4 bytes at 72.
    QCOMPARE(image->bank().mid(104, 2), littleEndian(p.tunnelPort, 2));
    QCOMPARE(image->bank().mid(72, 4), littleEndian(p.requestCount, 4));
}

// Without ParGen.xml both blocks keep their initial values and the values
// this converter always has; they differ in their IP settings.
void TstParBlock::withoutParGen()
{
    ProjectFixture project;
    QString error;
    const std::optional<BankImage> image = compileBanks(project.project(), &error);
    QVERIFY2(image, qPrintable(error));
    const QByteArray &bank = image->bank();
    const QByteArray &bank1 = image->bank1();
    // bank.bin's IP, mask and gateway (12 bytes from 40) are all zero, while bank1 keeps its own
    // IP, mask and all-ones gateway.
    QCOMPARE(bank.mid(40, 12), QByteArray(12, '\0'));
    QCOMPARE(bank1.mid(40, 12), bytes({192, 168, 2, 205, 255, 255, 255, 0, 255, 255, 255, 255}));
    // 0x10 at byte 97 here, against 0 whenever a ParGen.xml is present, tells a missing file apart
    // from one that lacks the element.
    QCOMPARE(bank.at(97), char(0x10));
    QCOMPARE(bank.mid(52, 2), littleEndian(5000, 2));
    QCOMPARE(bank1.mid(196, 4), littleEndian(0x80000, 4));
    QCOMPARE(bank1.mid(436, 8), QByteArray(8, '\x08'));
}

// A file whose first node is a comment holds no parameter: every reader
// default applies, but the file counts as present.
void TstParBlock::rootNotFirstNodeGivesReaderDefaults()
{
    ProjectFixture project;
    // The port element sits inside the document yet is ignored, because the first node is a
    // comment.
    project.writeParGen(QStringLiteral("<!--x--><Par_Gen><PROFINET_PORT>502</PROFINET_PORT></Par_Gen>"));
    QString error;
    const std::optional<BankImage> image = compileBanks(project.project(), &error);
    QVERIFY2(image, qPrintable(error));
    const QByteArray &bank = image->bank();
    // 0 rather than the 0x10 of withoutParGen shows that the file counts as present.
    QCOMPARE(bank.at(97), char(0));
    // The port reads 10001, the reader default, and not the 502 the file holds.
    QCOMPARE(bank.mid(104, 2), littleEndian(10001, 2));
    QCOMPARE(bank.mid(48, 4), AllOnes);
    QCOMPARE(bank.mid(12, 4), littleEndian(115200, 4));
    QCOMPARE(bank.mid(680, 11), QByteArray("devicename1"));
}

void TstParBlock::checksumOfBothBlocks_data()
{
    QTest::addColumn<QString>("document");
    // A null string means that no ParGen.xml is written at all; the second row fills fields with
    // high values to push the byte sum up.
    QTest::newRow("no file") << QString();
    QTest::newRow("high bytes") << parGenDocument({{"PROFINET_NAME_STA", QString(31, QChar(0xFF))},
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
    const std::optional<BankImage> image = compileBanks(project.project(), &error);
    QVERIFY2(image, qPrintable(error));
    // bank.bin is cut to its first 2048 bytes because the request records follow; bank1 holds just
    // the block.
    for (const QByteArray &block : {image->bank().left(2048), image->bank1()}) {
        quint32 sum = 0;
        // The unsigned sum of bytes 0 to 2043 is stored little-endian in the last four bytes, 2044
        // to 2047.
        for (int i = 0; i < 2044; ++i)
            sum += quint8(block.at(i));
        QCOMPARE(block.mid(2044, 4), littleEndian(sum, 4));
    }
}

void TstParBlock::byteSumExample()
{
    std::array<quint8, 2048> block{};
    block[10] = 0x80;
    block[2043] = 0xC0;
    block[2044] = 0xFF;  // the checksum's own bytes do not count
    // 0x80 + 0xC0 = 0x140; the 0xFF at 2044 is left out.
    QCOMPARE(byteSum(block), quint32(0x140));
}

void TstParBlock::malformedParGenEndsCompile()
{
    ProjectFixture project;
    // The PROFINET_PORT element is never closed, so the document is not well-formed.
    project.writeParGen(QStringLiteral("<Par_Gen><PROFINET_PORT>1</Par_Gen>"));
    QString error;
    QVERIFY(!compileBanks(project.project(), &error));
    QVERIFY2(error.startsWith(project.project().parameterFile() + QStringLiteral(": not readable as XML: ")),
             qPrintable(error));
    // bank.bin reads as empty afterwards: the failed compile left no bank behind.
    QCOMPARE(project.binFile(QStringLiteral("bank.bin")), QByteArray());
}

// With both files at fault, the parameter file is the one reported.
void TstParBlock::parameterFileFaultComesFirst()
{
    ProjectFixture project;
    // Both documents are unclosed, so either one alone would fail the compile.
    project.writeParGen(QStringLiteral("<Par_Gen>"));
    project.writeAccess(QStringLiteral("<EtherNetIP_to_Modbus>"));
    QString error;
    QVERIFY(!compileBanks(project.project(), &error));
    QVERIFY2(error.startsWith(project.project().parameterFile() + QStringLiteral(": ")), qPrintable(error));
}

// The files named explicitly compile like the project holding them.
void TstParBlock::filesNamedExplicitly()
{
    ProjectFixture project;
    ProjectFixture elsewhere;
    project.writeParGen(parGenDocument({{"PROFINET_NAME_STA", "explicit"}}));
    project.writeAccess(accessDocument({readRequestRow()}, {}));
    QString error;
    const std::optional<BankImage> byProject = compileBanks(project.project(), &error);
    QVERIFY2(byProject, qPrintable(error));
    // The overload that takes the two file paths instead of a project.
    const std::optional<BankImage> byFiles =
        compileBanks(project.project().parameterFile(), project.project().accessFile(), &error);
    QVERIFY2(byFiles, qPrintable(error));
    QCOMPARE(byFiles->files(), byProject->files());
    // elsewhere has no ParGen.xml, so a differing bank shows that the named files were really
    // read.
    const std::optional<BankImage> other = compileBanks(elsewhere.project(), &error);
    QVERIFY2(other, qPrintable(error));
    QVERIFY(other->bank() != byFiles->bank());
}

QTEST_GUILESS_MAIN(TstParBlock)
#include "tst_parblock.moc"
