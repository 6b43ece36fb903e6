// Banks read back: the golden sets field by field, hand-damaged sets with
// each inconsistency named, compiles of odd projects decoded to what they
// were made from, and the difference between two sets named field by field.

#include "image/ProjectFixture.h"

#include "image/BankCompiler.h"
#include "image/BankDecoder.h"
#include "image/BankDiff.h"
#include "image/BankFields.h"
#include "image/BankImage.h"
#include "image/BankLayout.h"
#include "image/ParameterBlocks.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QtTest>

#include <functional>
#include <optional>
#include <span>

namespace {

// The golden sets live under the folder given by QX_TEST_SOURCE_DIR. Each named set holds its
// project files and, under expected/, the three bank files they compile to.
QString goldenFolder(const QString &name)
{
    return qEnvironmentVariable("QX_TEST_SOURCE_DIR") + QStringLiteral("/image/data/") + name;
}

// Holds the bytes of all three bank files in one value, so a Damage can change any of them
// together.
struct Banks {
    QByteArray bank;
    QByteArray bank1;
    QByteArray bank2;
};

// Missing files read as empty arrays, which then decode to reported issues instead of failing
// here.
Banks goldenBanks(const QString &name)
{
    const QString folder = goldenFolder(name) + QStringLiteral("/expected/");
    return {fileBytes(folder + QStringLiteral("bank.bin")), fileBytes(folder + QStringLiteral("bank1.bin")),
            fileBytes(folder + QStringLiteral("bank2.bin"))};
}

QString goldenText(const QString &name, const QString &file)
{
    return QString::fromUtf8(fileBytes(goldenFolder(name) + QLatin1Char('/') + file));
}

// Every field of a set as "bank.network.ipAddress" -> text.
QHash<QString, QString> fieldTexts(const BankSet &set)
{
    // Keys are the decoder's field paths behind a block or request prefix. Requests are numbered
    // from 1, so the first record's fields read "request[1]…", matching the test rows. A block
    // that did not decode adds nothing, so its paths are absent and goldenFields fails on the path
    // check.
    QHash<QString, QString> texts;
    const auto add = [&texts](const QString &prefix, const QList<BankField> &fields) {
        for (const BankField &f : fields)
            texts.insert(prefix + f.path, f.text);
    };
    if (set.bank)
        add(QStringLiteral("bank."), blockFields(*set.bank));
    if (set.bank1)
        add(QStringLiteral("bank1."), blockFields(*set.bank1));
    for (qsizetype i = 0; i < set.requests.size(); ++i)
        add(QStringLiteral("request[%1].").arg(i + 1), requestFields(set.requests.at(i)));
    return texts;
}

QStringList issueSites(const BankSet &set)
{
    // An issue with no field is listed by its file alone, for example "bank.bin" for a size
    // problem, so the expected site lists can name whole files.
    QStringList sites;
    for (const BankIssue &issue : set.issues)
        sites.append(issue.field.isEmpty() ? issue.file : issue.file + QLatin1Char(' ') + issue.field);
    return sites;
}

QString issueList(const BankSet &set)
{
    // Lists every issue, one per line; the checks print this when they fail.
    QStringList lines;
    for (const BankIssue &issue : set.issues)
        lines.append(issue.file + QLatin1Char(' ') + issue.field + QStringLiteral(": ") + issue.message);
    return lines.join(QLatin1Char('\n'));
}

void putU32(QByteArray &bytes, int offset, quint32 value)
{
    // Writes the value little-endian, lowest byte first; offset + 4 must lie within bytes.
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char(quint8(value >> (8 * i)));
}

// The block's checksum made right again after a change.
void fixChecksum(QByteArray &bytes)
{
    // bytes must hold at least one whole parameter block. The sum of that block is written back at
    // the checksum offset, so a test can change one field and see only that change reported,
    // without a checksum issue as well.
    const auto *block = reinterpret_cast<const quint8 *>(bytes.constData());
    putU32(bytes, BankLayout::ChecksumOffset,
           byteSum(std::span<const quint8, BankLayout::ParameterBlockSize>(block, BankLayout::ParameterBlockSize)));
}

// The same change to record index of both tables.
void setRecordByte(Banks &banks, int index, int offset, quint8 value)
{
    // The bank.bin copy of the table starts after the parameter block, and the bank2.bin copy
    // starts at byte 0. With the 2048-byte block and 32-byte records that the size checks use,
    // index 1 and offset 9 write byte 2089 of bank.bin and byte 41 of bank2.bin.
    banks.bank[BankLayout::ParameterBlockSize + index * BankLayout::RequestSize + offset] = char(value);
    banks.bank2[index * BankLayout::RequestSize + offset] = char(value);
}

using Damage = std::function<void(Banks &)>;

// Compiles the fixture's project files. On failure the compiler's error is printed, so the QVERIFY
// that follows shows why.
std::optional<BankImage> compileIn(const ProjectFixture &project)
{
    QString error;
    std::optional<BankImage> image = compileBanks(project.project(), &error);
    if (!image)
        qWarning("%s", qPrintable(error));
    return image;
}

// Writes each change as "path kind", for example "request[7] removed", the form the difference
// rows expect.
QStringList changePaths(const QList<BankChange> &changes)
{
    QStringList paths;
    for (const BankChange &change : changes)
        paths.append(change.path + QLatin1Char(' ') + changeKindName(change.kind));
    return paths;
}

}  // namespace

// Registers the std::function type with Qt's meta-type system, which QTest needs before it can
// store the type in a data column.
Q_DECLARE_METATYPE(Damage)

class TstBankDecoder : public QObject {
    Q_OBJECT

private slots:
    void goldenFields_data();
    void goldenFields();
    void goldenSetsAreConsistent_data();
    void goldenSetsAreConsistent();
    void damagedSet_data();
    void damagedSet();
    void hostileSizesStayBounded_data();
    void hostileSizesStayBounded();
    void compiledProjectsReadBack_data();
    void compiledProjectsReadBack();
    void stationNameText_data();
    void stationNameText();
    void difference_data();
    void difference();
    void differenceOfDamagedBlock();
    void readBankSetRefusesWhatItCannotRead();
};

void TstBankDecoder::goldenFields_data()
{
    QTest::addColumn<QString>("golden");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    // Row names join the set and the path, for example "full bank.network.ipAddress", so each
    // field passes or fails on its own.
    const auto row = [](const char *golden, const char *path, const char *text) {
        QTest::addRow("%s %s", golden, path) << QString::fromLatin1(golden) << QString::fromLatin1(path)
                                             << QString::fromUtf8(text);
    };
    // The full project: every field of both blocks from its ParGen.xml.
    for (const char *block : {"bank", "bank1"}) {
        const QByteArray b(block);
        // Captures b by reference, so the same names are listed once per block; the full set
        // expects both blocks to agree on every value.
        const auto field = [&](const char *name, const char *text) {
            row("full", (b + '.' + name).constData(), text);
        };
        field("network.ipAddress", "10.20.30.40");
        field("network.subnetMask", "255.255.0.0");
        field("network.gateway", "10.20.0.1");
        field("network.tunnelPort", "2000");
        field("network.stationName", "\"line3-gateway\"");
        field("serial.interface", "RS485");
        field("serial.baudRate", "19200");
        field("serial.parity", "2 (EVEN)");
        field("serial.stopBits", "0 (1 stop bit)");
        field("modbus.timeout", "500 ms");
        field("modbus.cyclicDelay", "20 ms");
        field("areas.bytesIn", "32");
        field("areas.bytesOut", "64");
        field("areas.diagnosticOffset", "63");
        field("areas.pollFieldOffset", "30");
        field("options.pollWhenProfinetOk", "yes");
        field("options.clearDataOnFault", "yes");
        field("options.modeEnable", "yes (0=Disable, 1=Enable)");
        field("requestCount", "7");
        field("checksumValid", "yes");
        field("unexpectedBytes", "none");
    }
    // Its seven records: four enabled reads, then three enabled writes.
    row("full", "request[1].functionCode", "3 (read holding registers)");
    row("full", "request[1].byteCount", "20");
    row("full", "request[1].swap", "no");
    row("full", "request[2].kind", "read");
    row("full", "request[2].slave", "2");
    row("full", "request[2].functionCode", "1 (read coils)");
    row("full", "request[2].address", "16");
    row("full", "request[2].count", "20");
    row("full", "request[2].byteCount", "3");
    row("full", "request[2].position", "20");
    row("full", "request[2].bit", "6");
    row("full", "request[2].pollTime", "250 ms");
    row("full", "request[2].maxErrors", "5");
    row("full", "request[3].functionCode", "2 (read discrete inputs)");
    row("full", "request[3].slave", "4");
    row("full", "request[4].functionCode", "4 (read input registers)");
    row("full", "request[4].swap", "yes");
    row("full", "request[4].swapWords", "yes");
    row("full", "request[4].byteCount", "4");
    row("full", "request[5].kind", "write");
    row("full", "request[5].functionCode", "16 (write multiple registers)");
    row("full", "request[5].count", "1");
    row("full", "request[5].onChange", "yes");
    row("full", "request[5].pollTime", "0 ms");
    row("full", "request[6].functionCode", "5 (write single coil)");
    row("full", "request[6].bit", "3");
    row("full", "request[6].onChange", "no");
    row("full", "request[7].slave", "6");
    row("full", "request[7].address", "1000");
    row("full", "request[7].byteCount", "24");
    row("full", "request[7].swap", "yes");
    row("full", "request[7].swapWords", "no");
    row("full", "request[7].maxErrors", "9");
    row("full", "request[7].otherFlags", "0");
    // Without ParGen.xml each block keeps its own initial values.
    row("default", "bank.network.ipAddress", "0.0.0.0");
    row("default", "bank1.network.ipAddress", "192.168.2.205");
    row("default", "bank.network.gateway", "0.0.0.0");
    row("default", "bank1.network.gateway", "255.255.255.255");
    row("default", "bank.network.stationName", "\"\"");
    row("default", "bank.serial.interface", "not set (no ParGen.xml)");
    row("default", "bank1.serial.interface", "RS485");
    row("default", "bank.serial.baudRate", "9600");
    row("default", "bank1.serial.baudRate", "0");
    row("default", "bank.areas.diagnosticOffset", "off");
    row("default", "bank.options.modeEnable", "no (0=Enable, 1=Disable)");
    row("default", "bank.requestCount", "0");
    row("default", "bank1.requestCount", "0");
}

void TstBankDecoder::goldenFields()
{
    QFETCH(QString, golden);
    QFETCH(QString, path);
    QFETCH(QString, text);
    const Banks banks = goldenBanks(golden);
    const QHash<QString, QString> texts = fieldTexts(decodeBanks(banks.bank, banks.bank1, banks.bank2));
    // Checks first that the path exists, so a renamed or missing field fails with its path instead
    // of as a comparison against an empty string.
    QVERIFY2(texts.contains(path), qPrintable(path));
    QCOMPARE(texts.value(path), text);
}

void TstBankDecoder::goldenSetsAreConsistent_data()
{
    QTest::addColumn<QString>("golden");
    QTest::addColumn<int>("requests");
    QTest::newRow("default") << QStringLiteral("default") << 0;
    QTest::newRow("full") << QStringLiteral("full") << 7;
}

void TstBankDecoder::goldenSetsAreConsistent()
{
    QFETCH(QString, golden);
    QFETCH(int, requests);
    const Banks banks = goldenBanks(golden);
    const BankSet set = decodeBanks(banks.bank, banks.bank1, banks.bank2);
    QVERIFY2(set.consistent(), qPrintable(issueList(set)));
    QVERIFY(set.bank && set.bank1);
    QCOMPARE(set.requests.size(), requests);
    // Both decoded request tables must match record for record.
    QCOMPARE(set.bankRequests, set.requests);
    // Each file size is a 2048-byte block plus 32 bytes per record, so the full set's bank.bin is
    // 2048 + 7 × 32 = 2272 bytes.
    QCOMPARE(set.fileSizes[0], qint64(2048 + 32 * requests));
}

void TstBankDecoder::damagedSet_data()
{
    QTest::addColumn<QString>("golden");
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<QStringList>("sites");    // every issue, in order
    QTest::addColumn<QString>("message");      // part of the first issue's message

    // Changing a byte without fixChecksum leaves the stored checksum stale, so the checksum is the
    // only issue reported.
    QTest::newRow("bank.bin checksum") << QStringLiteral("full") << Damage([](Banks &b) { b.bank[2044] = char(b.bank[2044] + 1); })
                                       << QStringList{"bank.bin checksum"} << QStringLiteral("but the bytes before it sum to");
    // Byte 500 also counts as unexpected, so two issues follow, with the checksum first.
    QTest::newRow("bank1.bin checksum") << QStringLiteral("full") << Damage([](Banks &b) { b.bank1[500] = 1; })
                                        << QStringList{"bank1.bin checksum", "bank1.bin unexpectedBytes"}
                                        << QStringLiteral("stored 0x");
    // putU32 at 72 raises the count to 8. Eight records need 2048 + 8 × 32 = 2304 bytes, but
    // bank.bin holds 2272, and bank1.bin's requestCount is reported as well.
    QTest::newRow("bank.bin count above its records")
        << QStringLiteral("full") << Damage([](Banks &b) { putU32(b.bank, 72, 8); fixChecksum(b.bank); })
        << QStringList{"bank.bin requestCount", "bank1.bin requestCount"}
        << QStringLiteral("8 requests give 2304 bytes of bank.bin, but it holds 2272 (7 whole records)");
    // 5000 exceeds the 1024-record limit named in the message, and bank1.bin's requestCount is
    // reported twice.
    QTest::newRow("bank1.bin count beyond the device")
        << QStringLiteral("full") << Damage([](Banks &b) { putU32(b.bank1, 72, 5000); fixChecksum(b.bank1); })
        << QStringList{"bank1.bin requestCount", "bank1.bin requestCount"}
        << QStringLiteral("5000 requests, more than the 1024 the device takes");
    // Chopping 32 bytes removes exactly one record, so bank.bin's table of 7 no longer matches the
    // 6 in bank2.bin.
    QTest::newRow("bank2.bin lost its last record")
        << QStringLiteral("full") << Damage([](Banks &b) { b.bank2.chop(32); })
        << QStringList{"bank.bin", "bank1.bin requestCount"}
        << QStringLiteral("its table holds 7 requests, bank2.bin holds 6");
    // 7 × 32 = 224 bytes, less 5, leaves 219: six whole records and 27 bytes over. bank2.bin
    // itself is therefore reported before the mismatches this causes.
    QTest::newRow("bank2.bin ends in a partial record")
        << QStringLiteral("full") << Damage([](Banks &b) { b.bank2.chop(5); })
        << QStringList{"bank2.bin", "bank.bin", "bank1.bin requestCount"}
        << QStringLiteral("the table ends in 27 bytes that are not a whole 32-byte record");
    // Byte 2 × 32 + 10 = 74 lies in the third record, so the site is request[3]. It is reported
    // against bank.bin because that table no longer matches the one in bank2.bin.
    QTest::newRow("bank.bin's table differs from bank2.bin")
        << QStringLiteral("full") << Damage([](Banks &b) { b.bank2[2 * 32 + 10] = 1; })
        << QStringList{"bank.bin request[3]"} << QStringLiteral("differs from bank2.bin's: address 0 against 1");
    // 100 bytes cannot hold the 2048-byte block, so only bank.bin as a whole is reported.
    QTest::newRow("bank.bin shorter than a block")
        << QStringLiteral("full") << Damage([](Banks &b) { b.bank.truncate(100); })
        << QStringList{"bank.bin"} << QStringLiteral("100 bytes, fewer than the 2048 of its parameter block");
    QTest::newRow("bank1.bin too long")
        << QStringLiteral("full") << Damage([](Banks &b) { b.bank1.append(10, '\0'); })
        << QStringList{"bank1.bin"} << QStringLiteral("10 bytes follow its parameter block");
    // All three offsets are written and the checksum is repaired, so nothing inside bank1.bin is
    // unexpected. The only issue left is the disagreement with bank.bin.
    QTest::newRow("blocks disagree on the baud rate")
        << QStringLiteral("full") << Damage([](Banks &b) {
               for (int offset : {400, 412, 416})
                   putU32(b.bank1, offset, 9600);
               fixChecksum(b.bank1);
           })
        << QStringList{"bank1.bin serial.baudRate"} << QStringLiteral("9600, but bank.bin holds 19200");
    // The disagreement is reported against bank1.bin even though bank.bin was the one changed.
    QTest::newRow("blocks disagree on the station name")
        << QStringLiteral("full") << Damage([](Banks &b) { b.bank[680] = 'L'; fixChecksum(b.bank); })
        << QStringList{"bank1.bin network.stationName"}
        << QStringLiteral("\"line3-gateway\", but bank.bin holds \"Line3-gateway\"");
    QTest::newRow("a constant changed")
        << QStringLiteral("full") << Damage([](Banks &b) { b.bank[16] = 7; fixChecksum(b.bank); })
        << QStringList{"bank.bin unexpectedBytes"}
        << QStringLiteral("byte 16 (constant 8) holds 07 instead of 08");
    // 9600 as four little-endian bytes is 80 25 00 00, so bytes 60 and 61 read 80 25 where 00 4b
    // was expected.
    QTest::newRow("a copy of the baud rate changed")
        << QStringLiteral("full") << Damage([](Banks &b) { putU32(b.bank, 60, 9600); fixChecksum(b.bank); })
        << QStringList{"bank.bin unexpectedBytes"}
        << QStringLiteral("bytes 60 to 61 (second copy of the baud rate) hold 80 25 instead of 00 4b");
    QTest::newRow("a reserved byte set")
        << QStringLiteral("full") << Damage([](Banks &b) { b.bank1[2000] = 5; fixChecksum(b.bank1); })
        << QStringList{"bank1.bin unexpectedBytes"} << QStringLiteral("byte 2000 (reserved) holds 05 instead of 00");
    QTest::newRow("the serial flag unknown")
        << QStringLiteral("full") << Damage([](Banks &b) { b.bank[97] = 5; fixChecksum(b.bank); })
        << QStringList{"bank.bin serial.interface", "bank1.bin serial.interface"}
        << QStringLiteral("0x05, but the compiler writes 1 (RS232), 0 (RS485) or 0x10 (no ParGen.xml)");
    // A default set is compared with the values a set built without ParGen.xml holds, so a changed
    // address byte is reported even with a correct checksum.
    QTest::newRow("a set without ParGen.xml with another address")
        << QStringLiteral("default") << Damage([](Banks &b) { b.bank1[43] = 9; fixChecksum(b.bank1); })
        << QStringList{"bank1.bin network.ipAddress"}
        << QStringLiteral("192.168.2.9, but a set made without ParGen.xml holds 192.168.2.205");
    // Records: the same damage in both tables, so that only the record is at fault.
    QTest::newRow("a byte count no count gives")
        << QStringLiteral("full") << Damage([](Banks &b) { setRecordByte(b, 0, 30, 21); })
        << QStringList{"bank2.bin request[1].byteCount"} << QStringLiteral("21, but 10 registers give 20");
    QTest::newRow("an unknown function code")
        << QStringLiteral("full") << Damage([](Banks &b) { setRecordByte(b, 1, 9, 7); })
        << QStringList{"bank2.bin request[2].functionCode"}
        << QStringLiteral("function code 7 is none the converter knows");
    // Offset 9 holds the function code. Setting record 6 to 1 turns it into a coil read that comes
    // after write record 5, which breaks the reads-first order.
    QTest::newRow("a read after the writes")
        << QStringLiteral("full") << Damage([](Banks &b) { setRecordByte(b, 5, 9, 1); })
        << QStringList{"bank2.bin request[6].kind"} << QStringLiteral("a read request after a write request");
    // The count and the byte count are changed together, so the single-point rule of function code
    // 5 is the only one broken.
    QTest::newRow("a single write of several points")
        << QStringLiteral("full") << Damage([](Banks &b) { setRecordByte(b, 5, 12, 9); setRecordByte(b, 5, 30, 2); })
        << QStringList{"bank2.bin request[6].count"} << QStringLiteral("9, but function code 5 writes a single point");
    QTest::newRow("on change on a read")
        << QStringLiteral("full") << Damage([](Banks &b) { setRecordByte(b, 0, 31, 0x01); })
        << QStringList{"bank2.bin request[1].onChange"} << QStringLiteral("set on a read request");
    // Offset 2 is the start bit; record 1 reads registers, so any start bit there is reported.
    QTest::newRow("a start bit on registers")
        << QStringLiteral("full") << Damage([](Banks &b) { setRecordByte(b, 0, 2, 4); })
        << QStringList{"bank2.bin request[1].bit"} << QStringLiteral("4, but a register request has no start bit");
    // Only the 0x40 part of 0x44 is named as meaningless.
    QTest::newRow("flag bits without meaning")
        << QStringLiteral("full") << Damage([](Banks &b) { setRecordByte(b, 6, 31, 0x44); })
        << QStringList{"bank2.bin request[7].otherFlags"} << QStringLiteral("flag bits 0x40 have no meaning");
    QTest::newRow("a reserved record byte")
        << QStringLiteral("full") << Damage([](Banks &b) { setRecordByte(b, 3, 20, 0xff); })
        << QStringList{"bank2.bin request[4].unexpectedBytes"}
        << QStringLiteral("byte 20 (reserved) holds ff instead of 00");
}

void TstBankDecoder::damagedSet()
{
    QFETCH(QString, golden);
    QFETCH(Damage, damage);
    QFETCH(QStringList, sites);
    QFETCH(QString, message);
    Banks banks = goldenBanks(golden);
    damage(banks);
    const BankSet set = decodeBanks(banks.bank, banks.bank1, banks.bank2);
    QCOMPARE(issueSites(set), sites);
    // Sites are compared whole and in order, but only the first issue's message is checked, and
    // only by substring.
    QVERIFY2(set.issues.first().message.contains(message), qPrintable(issueList(set)));
}

// Files of any size decode without reading past them or past the device's
// table, and say what is wrong with them.
void TstBankDecoder::hostileSizesStayBounded_data()
{
    QTest::addColumn<int>("bankSize");
    QTest::addColumn<int>("bank1Size");
    QTest::addColumn<int>("bank2Size");
    QTest::addColumn<int>("records");
    QTest::newRow("all empty") << 0 << 0 << 0 << 0;
    QTest::newRow("one byte short of a block") << 2047 << 2047 << 31 << 0;
    // 2048 + 40000 × 32 bytes of bank.bin, and 2000 records plus 7 bytes in bank2.bin, both go
    // past the 1024 records the decoder keeps, so requests stop at 1024.
    QTest::newRow("far more records than the device takes") << 2048 + 40000 * 32 << 4096 << 2000 * 32 + 7 << 1024;
}

void TstBankDecoder::hostileSizesStayBounded()
{
    QFETCH(int, bankSize);
    QFETCH(int, bank1Size);
    QFETCH(int, bank2Size);
    QFETCH(int, records);
    // Every byte is 0xff, so none of the files matches what the compiler writes, and each set must
    // be inconsistent.
    const BankSet set = decodeBanks(QByteArray(bankSize, '\xff'), QByteArray(bank1Size, '\xff'),
                                    QByteArray(bank2Size, '\xff'));
    QVERIFY(!set.consistent());
    QCOMPARE(set.requests.size(), records);
    QVERIFY(set.bankRequests.size() <= BankLayout::MaxRequests);
    // A block is decoded only from 2048 bytes up, so the 2047-byte row leaves bank empty; 31 bytes
    // in bank2.bin hold no whole record.
    QCOMPARE(bool(set.bank), bankSize >= 2048);
    QCOMPARE(set.fileSizes[0], qint64(bankSize));
}

// What the compiler makes of unusual projects reads back as the values it
// was made from, with nothing reported.
void TstBankDecoder::compiledProjectsReadBack_data()
{
    QTest::addColumn<QString>("parGen");  // null: no ParGen.xml
    QTest::addColumn<QString>("access");  // null: no access table
    QTest::newRow("no project files") << QString() << QString();
    QTest::newRow("full project") << goldenText(QStringLiteral("full"), QStringLiteral("ParGen.xml"))
                                  << goldenText(QStringLiteral("full"), QStringLiteral("ModbusM_SetAccess.xml"));
    // Values that are out of range, negative or not numbers, a non-ASCII station name longer than
    // 32 characters, and request types with odd case and blanks. Whatever the compiler stores for
    // them must decode back without a reported issue.
    QTest::newRow("values wider than their fields")
        << parGenDocument({{"PROFINET_PORT", "70000"}, {"MODBUS_MASTER_PARITY", "300"},
                           {"MODBUS_MASTER_STOPBITS", "1"}, {"MODBUS_MASTER_SERIAL", "0"},
                           {"MODBUS_MASTER_BAUDRATE", "-1"}, {"PROFINET_IP1", "300"},
                           {"PROFINET_NAME_STA", QStringLiteral("n\u00e4me\\with\u20acmore than thirty-two characters")},
                           {"MODBUS_MASTER_TIMEOUT", "-5"}, {"PROFINET_ENABLE_DIAGNOSTIC", "1"},
                           {"PROFINET_DIAGNOSTIC_ADDRESS", "x"}, {"MODBUS_MASTER_CLEAR_DATA", "1"}})
        << accessDocument({readRequestRow({{"NPoint", "128"}, {"Address", "70000"}, {"Swap", "Y"}}),
                           readRequestRow({{"Type", " coil status "}, {"NPoint", "17"}, {"Bit", "9"}})},
                          {writeRequestRow({{"Type", "Coil Status"}, {"NPoint", "1"}, {"Bit", "7"},
                                            {"Force_F16", "y"}, {"OnChange", " y "}})});
    // 512 reads and 512 writes fill the 1024 records the device takes. Slave ids cycle from 1 to
    // 247, and write counts cycle from 1 to 3.
    QStringList reads;
    for (int i = 0; i < 512; ++i)
        reads.append(readRequestRow({{"Slave_ID", QString::number(1 + i % 247)}, {"Address", QString::number(i)}}));
    QStringList writes;
    for (int i = 0; i < 512; ++i)
        writes.append(writeRequestRow({{"NPoint", QString::number(1 + i % 3)}, {"PollTime", QString::number(i)}}));
    QTest::newRow("a full table") << QString() << accessDocument(reads, writes);
}

void TstBankDecoder::compiledProjectsReadBack()
{
    QFETCH(QString, parGen);
    QFETCH(QString, access);
    ProjectFixture project;
    // A null column value means the file is not written at all, which is different from an empty
    // document.
    if (!parGen.isNull())
        project.writeParGen(parGen);
    if (!access.isNull())
        project.writeAccess(access);
    const std::optional<BankImage> image = compileIn(project);
    QVERIFY(image);
    const BankSet set = decodeImage(*image);
    QVERIFY2(set.consistent(), qPrintable(issueList(set)));
    QCOMPARE(set.requests.size(), image->requests().size());
    for (qsizetype i = 0; i < set.requests.size(); ++i) {
        QCOMPARE(set.requests.at(i).request, image->requests().at(i));
        QVERIFY(set.requests.at(i).unexpected.isEmpty());
    }
    // The expected values come from the compiled parameters, not from the ParGen.xml text, so
    // values the compiler clamped or converted still compare equal.
    const BankParameters &p = image->parameters();
    const ParameterValues &v = set.bank->values;
    QCOMPARE(v.ipAddress, p.ipAddress);
    QCOMPARE(v.gateway, p.gateway);
    QCOMPARE(v.tunnelPort, p.tunnelPort);
    QCOMPARE(v.stationName, p.stationName);
    QCOMPARE(v.serialFlag, quint32(p.serialFlag));
    QCOMPARE(v.baudRate, p.baudRate);
    QCOMPARE(v.parity, quint32(p.parity));
    QCOMPARE(v.stopBits, p.stopBits);
    QCOMPARE(v.timeout, p.timeout);
    QCOMPARE(v.diagnosticAddress, p.diagnosticAddress);
    // The options word is decoded into flags, so only its clear-data bit is compared here.
    QCOMPARE(v.clearData, bool(p.options & BankParameters::OptionClearData));
    QCOMPARE(v.requestCount, quint32(image->requestCount()));
}

void TstBankDecoder::stationNameText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QByteArray("plc-gw") << QStringLiteral("plc-gw");
    QTest::newRow("empty") << QByteArray() << QString();
    // A backslash and bytes outside printable ASCII appear as \x plus two hex digits. The zero
    // inside "ab\0c" is shown because a byte follows it.
    QTest::newRow("Latin-1 and backslash") << QByteArray("a\xe4\\b") << QStringLiteral("a\\xe4\\x5cb");
    QTest::newRow("zero within the name") << QByteArray("ab\0c", 4) << QStringLiteral("ab\\x00c");
    QTest::newRow("all 32 bytes") << QByteArray(32, 'z') << QString(32, QLatin1Char('z'));
}

void TstBankDecoder::stationNameText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    // The array is zero-filled, so the bytes after the name are zero, and the empty row shows that
    // trailing zeros end the name. bytes.size() must not exceed 32.
    std::array<quint8, 32> name{};
    std::memcpy(name.data(), bytes.constData(), size_t(bytes.size()));
    QCOMPARE(::stationNameText(name), text);
}

// The full project against a copy with one change: exactly the fields that
// change in the device are named.
void TstBankDecoder::difference_data()
{
    QTest::addColumn<QStringList>("parGenEdit");  // from, to
    QTest::addColumn<QStringList>("accessEdit");  // from, to
    QTest::addColumn<QStringList>("changes");
    const QStringList none;
    QTest::newRow("same project") << none << none << QStringList();
    QTest::newRow("baud rate")
        << QStringList{"<MODBUS_MASTER_BAUDRATE>4<", "<MODBUS_MASTER_BAUDRATE>3<"} << none
        << QStringList{"parameters.serial.baudRate changed"};
    QTest::newRow("gateway switched off")
        << QStringList{"<PROFINET_EN_GAT>1<", "<PROFINET_EN_GAT>0<"} << none
        << QStringList{"parameters.network.gateway changed"};
    QTest::newRow("poll field moved")
        << QStringList{"<PROFINET_MODBUS_POLLS_ADDRESS>30<", "<PROFINET_MODBUS_POLLS_ADDRESS>31<"} << none
        << QStringList{"parameters.areas.pollFieldOffset changed"};
    QTest::newRow("clear data off")
        << QStringList{"<MODBUS_MASTER_CLEAR_DATA>1<", "<MODBUS_MASTER_CLEAR_DATA>0<"} << none
        << QStringList{"parameters.options.clearDataOnFault changed"};
    // Unlike the rows above, this change is named under bank. and not under parameters.
    QTest::newRow("parity beyond a byte")
        << QStringList{"<MODBUS_MASTER_PARITY>2<", "<MODBUS_MASTER_PARITY>258<"} << none
        << QStringList{"bank.serial.parity changed"};
    QTest::newRow("address of a read")
        << none << QStringList{"Address=\"16\"", "Address=\"17\""} << QStringList{"request[2].address changed"};
    QTest::newRow("register read becomes a coil read")
        << none
        << QStringList{"Type=\"Input Register\" Address=\"300\" NPoint=\"2\" PollTime=\"500\" MaxError=\"2\" Position=\"26\" Bit=\"\"",
                       "Type=\"Coil Status\" Address=\"300\" NPoint=\"2\" PollTime=\"500\" MaxError=\"2\" Position=\"26\" Bit=\"0\""}
        << QStringList{"request[4].functionCode changed", "request[4].byteCount changed"};
    QTest::newRow("last write disabled")
        << none << QStringList{"Enable=\"Y\" Slave_ID=\"6\"", "Enable=\"N\" Slave_ID=\"6\""}
        << QStringList{"parameters.requestCount changed", "request[7] removed"};
    // Records are compared by position. With one more record, request[7] is compared field by
    // field against a different old record, and request[8] is added.
    QTest::newRow("disabled write enabled")
        << none << QStringList{"Enable=\"N\" Slave_ID=\"0\"", "Enable=\"Y\" Slave_ID=\"0\""}
        << QStringList{"parameters.requestCount changed", "request[7].slave changed", "request[7].address changed",
                       "request[7].count changed", "request[7].byteCount changed", "request[7].position changed",
                       "request[7].swap changed", "request[7].pollTime changed", "request[7].maxErrors changed",
                       "request[8] added"};
}

void TstBankDecoder::difference()
{
    QFETCH(QStringList, parGenEdit);
    QFETCH(QStringList, accessEdit);
    QFETCH(QStringList, changes);
    const Banks golden = goldenBanks(QStringLiteral("full"));
    const BankSet before = decodeBanks(golden.bank, golden.bank1, golden.bank2);

    QString parGen = goldenText(QStringLiteral("full"), QStringLiteral("ParGen.xml"));
    QString access = goldenText(QStringLiteral("full"), QStringLiteral("ModbusM_SetAccess.xml"));
    if (!parGenEdit.isEmpty()) {
        // The ParGen edit only has to be found, and QString::replace changes every occurrence. The
        // access edit must match exactly once, so that exactly one row changes.
        QVERIFY(parGen.contains(parGenEdit[0]));
        parGen.replace(parGenEdit[0], parGenEdit[1]);
    }
    if (!accessEdit.isEmpty()) {
        QCOMPARE(access.count(accessEdit[0]), 1);
        access.replace(accessEdit[0], accessEdit[1]);
    }
    ProjectFixture project;
    project.writeParGen(parGen);
    project.writeAccess(access);
    const std::optional<BankImage> image = compileIn(project);
    QVERIFY(image);
    const BankSet after = decodeImage(*image);
    QVERIFY2(after.consistent(), qPrintable(issueList(after)));

    const QList<BankChange> found = diffBanks(before, after);
    QCOMPARE(changePaths(found), changes);
    // Loading the set over itself changes nothing; the way back names the same fields.
    QVERIFY(diffBanks(after, after).isEmpty());
    QCOMPARE(diffBanks(after, before).size(), found.size());
}

// A change in one block only is named by its file; a checksum made wrong
// shows as such, not as its value.
void TstBankDecoder::differenceOfDamagedBlock()
{
    const Banks golden = goldenBanks(QStringLiteral("full"));
    Banks damaged = golden;
    // Only one of the three offsets that the damage row writes is set here, and the checksum is
    // not repaired. That is why checksumValid and unexpectedBytes are named after the baud rate.
    putU32(damaged.bank1, 400, 9600);
    const BankSet before = decodeBanks(golden.bank, golden.bank1, golden.bank2);
    const BankSet after = decodeBanks(damaged.bank, damaged.bank1, damaged.bank2);
    const QList<BankChange> changes = diffBanks(before, after);
    QCOMPARE(changePaths(changes), (QStringList{"bank1.serial.baudRate changed", "bank1.checksumValid changed",
                                                "bank1.unexpectedBytes changed"}));
    QCOMPARE(changes.first().beforeText, QStringLiteral("19200"));
    QCOMPARE(changes.first().afterText, QStringLiteral("9600"));
    // The raw value is kept next to the texts, as a JSON value.
    QCOMPARE(changes.first().after, QJsonValue(9600));
}

void TstBankDecoder::readBankSetRefusesWhatItCannotRead()
{
    ProjectFixture project;
    const QString bin = project.binPath();
    // With no bank files at all the result is missing, not malformed.
    QVERIFY(readBankSet(bin).missing());

    const Banks golden = goldenBanks(QStringLiteral("full"));
    const auto put = [&bin](const char *name, const QByteArray &bytes) {
        QFile file(bin + QLatin1Char('/') + QLatin1String(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QVERIFY(put("bank.bin", golden.bank));
    QVERIFY(put("bank1.bin", golden.bank1));
    Loaded<BankSet> load = readBankSet(bin);
    QVERIFY(load.malformed());
    QVERIFY2(load.error.contains(bin + QStringLiteral("/bank2.bin: there is no such file")), qPrintable(load.error));

    // A folder under the file's name is reported as a folder instead of being read.
    QVERIFY(QDir(bin).mkdir(QStringLiteral("bank2.bin")));
    load = readBankSet(bin);
    QVERIFY(load.malformed());
    QVERIFY2(load.error.contains(QStringLiteral("bank2.bin: it is a folder")), qPrintable(load.error));

    QVERIFY(QDir(bin).rmdir(QStringLiteral("bank2.bin")));
    QVERIFY(put("bank2.bin", golden.bank2));
    load = readBankSet(bin);
    // Once all three files are present, the golden set loads and is consistent.
    QVERIFY(load.loaded());
    QVERIFY(load.value.consistent());
}

QTEST_GUILESS_MAIN(TstBankDecoder)
#include "tst_bankdecoder.moc"
