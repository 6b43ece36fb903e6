/*
 * Exercises the advanced converter datagrams with Qt Test: decoding of replies to read commands,
 * encoding of each command, parsing of typed slave and poll numbers, poll descriptions built from
 * access-list XML, the device address file, address and target text, and the converter simulator.
 * Most checks are data driven, each _data slot filling a table that its partner slot runs row by
 * row. Files are written into a temporary directory held by the test object, which initTestCase
 * checks first; the description fixture is read from the source tree named by an environment
 * variable.
 */
#include "advanced/AdvancedDatagrams.h"
#include "advanced/ConverterSimulator.h"
#include "advanced/DeviceAddress.h"
#include "advanced/DeviceLink.h"
#include "advanced/PollDescriptions.h"
#include "foundation/TextTable.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace AdvancedDatagrams;
using Kind = Reply::Kind;
using Asked = std::optional<Command>;

namespace {

// Builds test datagrams from readable hex, two digits per byte, so "B005" is the two bytes 0xB0
// and 0x05.
QByteArray bytes(const char *hex)
{
    return QByteArray::fromHex(hex);
}

// Every '1' becomes true and any other character false, so the list is as long as the string.
QList<bool> flags(const char *bits)  // "10100000" -> poll 1 and 3 disabled
{
    QList<bool> flags;
    for (const char *p = bits; *p; ++p)
        flags.append(*p == '1');
    return flags;
}

// The fixture lives under the directory given by QX_TEST_SOURCE_DIR, so the test does not depend
// on its working directory.
QString dataFile(const QString &name)
{
    return qEnvironmentVariable("QX_TEST_SOURCE_DIR") + QStringLiteral("/advanced/data/") + name;
}

}  // namespace

class TestAdvancedDatagrams : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void statusReply_data();
    void statusReply();
    void errorReply_data();
    void errorReply();
    void transparentReply_data();
    void transparentReply();
    void ignoredReplies_data();
    void ignoredReplies();

    void commands_data();
    void commands();
    void writeStatusBitmap_data();
    void writeStatusBitmap();
    void typedNumbers_data();
    void typedNumbers();

    void descriptionsOfThreeReadAndTwoWriteRows();
    void descriptionsFollowTheTextTable();
    void descriptionsStopAtAFault_data();
    void descriptionsStopAtAFault();
    void descriptionsCoverAtMost1024Polls();

    void deviceAddress_data();
    void deviceAddress();
    void parseAddress_data();
    void parseAddress();
    void parseTarget_data();
    void parseTarget();

    void simulatorAppliesWrites();
    void simulatorAnswersReads();
    void simulatorIgnoresWrongLengths_data();
    void simulatorIgnoresWrongLengths();

private:
    // Shared by every file-writing test; rows that reuse a file name overwrite or remove it
    // themselves.
    QTemporaryDir m_dir;
    const TextTable m_texts;  // the built-in English texts
};

void TestAdvancedDatagrams::initTestCase()
{
    // Any later test that writes a file would fail with a misleading error if the temporary
    // directory could not be created.
    QVERIFY(m_dir.isValid());
}

void TestAdvancedDatagrams::statusReply_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QList<bool>>("disabled");

    // 0x05 is 00000101, so bits 0 and 2 are set; bits run from the least significant upward, poll
    // 1 first, giving polls 1 and 3 disabled.
    QTest::newRow("B0 05: polls 1 and 3 off") << bytes("B005") << flags("10100000");
    // With no bitmap byte the decoded list is empty rather than all enabled.
    QTest::newRow("B0 alone covers no poll") << bytes("B0") << QList<bool>();
    // 0x80 sets bit 7 of the first byte (poll 8) and 0x01 sets bit 0 of the second (poll 9),
    // matching positions 8 and 9 in the flag string.
    QTest::newRow("two bytes: 16 polls") << bytes("B08001") << flags("0000000110000000");
    QList<bool> all(PollCount, true);
    // 129 bytes hold 1032 bits; the decoder is expected to keep only the first PollCount of them.
    QTest::newRow("129 bytes stop at poll 1024")
        << (bytes("B0") + QByteArray(129, char(0xFF))) << all;
    QTest::newRow("longer bitmap stops at poll 1024")
        << (bytes("B0") + QByteArray(300, char(0xFF))) << all;
}

void TestAdvancedDatagrams::statusReply()
{
    QFETCH(QByteArray, datagram);
    QFETCH(QList<bool>, disabled);
    // The command passed tells decodeReply which reply code is acceptable.
    const Reply reply = decodeReply(Command::ReadStatus, datagram);
    QCOMPARE(reply.kind, Kind::Status);
    QCOMPARE(reply.disabled, disabled);
}

void TestAdvancedDatagrams::errorReply_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QList<quint32>>("errors");

    // Counts are four bytes each: 01 00 00 00 is 1 and FF FF FF FF is 4294967295; the last two
    // bytes FF 07 cannot form a count and are dropped.
    QTest::newRow("1 and 4294967295, trailing byte ignored")
        << bytes("B2010000" "00FFFFFF" "FF07") << QList<quint32>{1, 4294967295u};
    // Bytes 04 03 02 01 read least significant first give 0x01020304.
    QTest::newRow("least significant byte first")
        << bytes("B204030201") << QList<quint32>{0x01020304u};
    QTest::newRow("B2 alone") << bytes("B2") << QList<quint32>();
    // A partial count of three bytes yields no entry at all.
    QTest::newRow("three bytes are no count") << bytes("B2010203") << QList<quint32>();
    // 1100 counts of 0x01 bytes each read as 0x01010101, but only PollCount of them are kept.
    QList<quint32> many(PollCount, 0x01010101u);
    QTest::newRow("more than 1024 counts")
        << (bytes("B2") + QByteArray(4 * 1100, char(1))) << many;
}

void TestAdvancedDatagrams::errorReply()
{
    QFETCH(QByteArray, datagram);
    QFETCH(QList<quint32>, errors);
    const Reply reply = decodeReply(Command::ReadErrors, datagram);
    QCOMPARE(reply.kind, Kind::Errors);
    QCOMPARE(reply.errors, errors);
}

void TestAdvancedDatagrams::transparentReply_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("enabled");

    // Only the value 1 means enabled; 02 and 00 both decode as disabled.
    QTest::newRow("B4 01") << bytes("B401") << true;
    QTest::newRow("B4 02") << bytes("B402") << false;
    QTest::newRow("B4 00") << bytes("B400") << false;
    // Bytes after the mode byte do not change the result.
    QTest::newRow("B4 01 with more bytes") << bytes("B40102") << true;
}

void TestAdvancedDatagrams::transparentReply()
{
    QFETCH(QByteArray, datagram);
    QFETCH(bool, enabled);
    const Reply reply = decodeReply(Command::ReadTransparentMode, datagram);
    QCOMPARE(reply.kind, Kind::Transparent);
    QCOMPARE(reply.transparentEnabled, enabled);
}

void TestAdvancedDatagrams::ignoredReplies_data()
{
    QTest::addColumn<Asked>("lastCommand");
    QTest::addColumn<QByteArray>("datagram");

    // A B4 reply must carry its mode byte, so the bare code is ignored.
    QTest::newRow("B4 alone") << Asked(Command::ReadTransparentMode) << bytes("B4");
    // A reply is accepted only when its code matches the last read command, so a status reply
    // after Read Errors is ignored.
    QTest::newRow("status after Read Errors") << Asked(Command::ReadErrors) << bytes("B005");
    QTest::newRow("errors after Read Status") << Asked(Command::ReadStatus) << bytes("B201000000");
    QTest::newRow("empty datagram") << Asked(Command::ReadStatus) << QByteArray();
    // An empty optional stands for no command sent yet; then even a well-formed reply is ignored.
    QTest::newRow("nothing asked yet") << Asked() << bytes("B005");
    QTest::newRow("echo of B1") << Asked(Command::ReadStatus) << bytes("B10000");
    // Write commands such as B5 and B6 get no decoded reply, whatever arrives after them.
    QTest::newRow("after B5") << Asked(Command::SlavePolls) << bytes("B50C01");
    QTest::newRow("after B6") << Asked(Command::SinglePoll) << bytes("B401");
    // An echo of the write command itself is ignored too.
    QTest::newRow("echo of B1 after B1") << Asked(Command::WriteStatus) << bytes("B10000");
    QTest::newRow("echo of B3 after B3") << Asked(Command::WriteTransparentMode) << bytes("B301");
}

void TestAdvancedDatagrams::ignoredReplies()
{
    QFETCH(Asked, lastCommand);
    QFETCH(QByteArray, datagram);
    QCOMPARE(decodeReply(lastCommand, datagram).kind, Kind::Ignored);
}

void TestAdvancedDatagrams::commands_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QByteArray>("expected");

    // Read commands are the bare code byte.
    QTest::newRow("read status") << readCommand(Command::ReadStatus) << bytes("B0");
    QTest::newRow("read errors") << readCommand(Command::ReadErrors) << bytes("B2");
    QTest::newRow("read transparent mode") << readCommand(Command::ReadTransparentMode) << bytes("B4");
    // The boolean maps to the item byte: true sends 01, false sends 00.
    QTest::newRow("B3 first item: 1") << writeTransparentModeCommand(true) << bytes("B301");
    QTest::newRow("B3 second item: 0") << writeTransparentModeCommand(false) << bytes("B300");
    // Slave 12 is sent as 0x0C; the second argument is the item byte.
    QTest::newRow("B5 slave 12, second item") << slavePollsCommand(12, 1) << bytes("B50C01");
    QTest::newRow("B5 slave 247, first item") << slavePollsCommand(247, 0) << bytes("B5F700");
    QTest::newRow("B6 poll 0, first item") << singlePollCommand(0, 0) << bytes("B60000");
    // Poll 255 is 0xFF, the highest value one byte can carry.
    QTest::newRow("B6 poll 255, second item") << singlePollCommand(255, 1) << bytes("B6FF01");
}

void TestAdvancedDatagrams::commands()
{
    QFETCH(QByteArray, datagram);
    QFETCH(QByteArray, expected);
    // Comparing hex text makes a mismatch print as readable bytes instead of raw data.
    QCOMPARE(hexText(datagram), hexText(expected));
}

void TestAdvancedDatagrams::writeStatusBitmap_data()
{
    QTest::addColumn<QList<int>>("disabledPolls");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QByteArray>("bitmap");

    // Poll 2 is bit 1 of byte 0 and poll 10 (index 9) is bit 1 of byte 1, so both bytes are 0x02;
    // 127 zero bytes pad the bitmap to 129.
    QTest::newRow("polls 2 and 10") << QList<int>{2, 10} << PollCount
                                    << (bytes("0202") + QByteArray(127, '\0'));
    QTest::newRow("all enabled") << QList<int>{} << PollCount << QByteArray(129, '\0');
    // Poll 1024 is index 1023, which is byte 127 counted from zero, bit 7, giving 0x80 there; the
    // last bitmap byte stays zero because it covers no poll.
    QTest::newRow("poll 1024 is bit 7 of byte 128")
        << QList<int>{1, 1024} << PollCount
        << (bytes("01") + QByteArray(126, '\0') + bytes("8000"));
    // With 1100 flags, polls 1025 and 1032 fall past PollCount and leave the bitmap all zero.
    QTest::newRow("flags past 1024 are not sent")
        << QList<int>{1025, 1032} << 1100 << QByteArray(129, '\0');
    // Only 8 flags are passed; poll 8 sets bit 7 of the first byte and the rest of the bitmap is
    // zero.
    QTest::newRow("missing flags count as enabled")
        << QList<int>{8} << 8 << (bytes("80") + QByteArray(128, '\0'));
}

void TestAdvancedDatagrams::writeStatusBitmap()
{
    QFETCH(QList<int>, disabledPolls);
    QFETCH(int, flags);
    QFETCH(QByteArray, bitmap);
    // The flag list length is taken from the row, so it may be shorter or longer than PollCount.
    QList<bool> disabled(flags, false);
    for (int poll : disabledPolls)
        disabled[poll - 1] = true;
    const QByteArray datagram = writeStatusCommand(disabled);
    // One code byte plus 129 bitmap bytes, whatever the length of the flag list.
    QCOMPARE(datagram.size(), 130);
    QCOMPARE(hexText(datagram), hexText(bytes("B1") + bitmap));
}

void TestAdvancedDatagrams::typedNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("slave");  // -1: refused
    QTest::addColumn<int>("poll");

    // Slave IDs are accepted from 1 to 247 and poll numbers from 0 to 255, so 0 is a poll but not
    // a slave.
    QTest::newRow("0") << "0" << -1 << 0;
    QTest::newRow("1") << "1" << 1 << 1;
    QTest::newRow("247") << "247" << 247 << 247;
    QTest::newRow("248") << "248" << -1 << 248;
    QTest::newRow("255") << "255" << -1 << 255;
    // 256 does not fit in a byte and is refused by both.
    QTest::newRow("256") << "256" << -1 << -1;
    // A leading $ marks hexadecimal, so $0C is 12.
    QTest::newRow("hex $0C") << "$0C" << 12 << 12;
    // Leading blanks are skipped but a trailing blank makes the text refused.
    QTest::newRow("leading blanks") << "  7" << 7 << 7;
    QTest::newRow("trailing blank") << "7 " << -1 << -1;
    QTest::newRow("-1") << "-1" << -1 << -1;
    QTest::newRow("empty") << "" << -1 << -1;
    QTest::newRow("letters") << "abc" << -1 << -1;
}

void TestAdvancedDatagrams::typedNumbers()
{
    QFETCH(QString, text);
    QFETCH(int, slave);
    QFETCH(int, poll);
    const std::optional<quint8> s = slaveIdOf(text);
    const std::optional<quint8> p = pollNumberOf(text);
    // An empty optional maps to -1, the refused marker of the data table.
    QCOMPARE(s ? int(*s) : -1, slave);
    QCOMPARE(p ? int(*p) : -1, poll);
}

void TestAdvancedDatagrams::descriptionsOfThreeReadAndTwoWriteRows()
{
    // Loads the checked-in fixture with three read rows and two write rows.
    const PollDescriptionsLoad load = loadPollDescriptions(m_texts, dataFile("access_3r2w.xml"));
    QVERIFY(load.loaded());
    QCOMPARE(load.error, QString());
    // Each description lists the list name, then label = value pairs ending with "; "; an empty
    // Mnemonic still prints its label, and the text is kept as stored.
    const QStringList expected{
        "Read; Slave ID = 1; Type = Holding Register; Address = 0; NPoint = 10; Mnemonic = level; ",
        "Read; Slave ID = 2; Type = Coil Status; Address = 16; NPoint = 8; Mnemonic = ; ",
        "Read; Slave ID = 3; Type = Input Register; Address = 100; NPoint = 2; Mnemonic = temp & flow; ",
        "Write; Slave ID = 4; Type = Coil Status; Address = 7; NPoint = 1; Mnemonic = pump; ",
        "Write; Slave ID = 0; Type = Holding Register; Address = 40; NPoint = 4; Mnemonic = setpoints; ",
    };
    QCOMPARE(load.value, expected);
}

void TestAdvancedDatagrams::descriptionsFollowTheTextTable()
{
    TextTable texts;
    // Every label comes from a text table row, so replacing rows 850 and 266 to 269 and 275
    // replaces the list name and each field label in the output.
    for (int row : {850, 266, 267, 268, 269, 275})
        texts.applyContent(QStringLiteral("STR%1 = w%1").arg(row));
    AccessRow row;
    row.slaveId = QStringLiteral(" 5 ");  // kept as stored
    row.type = QStringLiteral("Coil Status");
    row.address = QStringLiteral("1");
    row.nPoint = QStringLiteral("2");
    row.mnemonic = QStringLiteral("m");
    const QString text = pollDescription(texts, AccessList::Write, row);
    // The slave ID keeps its surrounding blanks, giving the double space in "w266 =  5 ".
    QCOMPARE(text, QStringLiteral("w850; w266 =  5 ; w267 = Coil Status; w268 = 1; w269 = 2; w275 = m; "));
}

void TestAdvancedDatagrams::descriptionsStopAtAFault_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("problem");

    const QByteArray r1 = R"(<row Slave_ID="1" Type="Coil Status" Address="0" NPoint="1" Mnemonic="a"/>)";
    const QByteArray noType = R"(<row Slave_ID="2" Address="0" NPoint="1" Mnemonic="b"/>)";
    const QByteArray w1 = R"(<row Slave_ID="3" Type="Coil Status" Address="0" NPoint="1" Mnemonic="c"/>)";
    // The rows carry only the five attributes a description reads, and loading succeeds.
    QTest::newRow("only the attributes used are needed")
        << "<R><Modbus_Read>" + r1 + "</Modbus_Read><Modbus_Write>" + w1 + "</Modbus_Write></R>"
        << 2 << false;
    // Loading stops at the first row without Type: only the r1 before it is described, the r1
    // after it and the write list are dropped, and an error is reported.
    QTest::newRow("row without Type")
        << "<R><Modbus_Read>" + r1 + noType + r1 + "</Modbus_Read><Modbus_Write>" + w1
               + "</Modbus_Write></R>"
        << 1 << true;
    // A missing Modbus_Write list is a fault, yet the read rows already described are kept.
    QTest::newRow("no write list") << "<R><Modbus_Read>" + r1 + "</Modbus_Read></R>" << 1 << true;
    // Truncated XML gives no descriptions and an error.
    QTest::newRow("not XML") << QByteArray("<R><Modbus_Read>") << 0 << true;
}

void TestAdvancedDatagrams::descriptionsStopAtAFault()
{
    QFETCH(QByteArray, content);
    QFETCH(int, count);
    QFETCH(bool, problem);
    // Every row writes the same file; Truncate removes the content of the previous row.
    const QString path = m_dir.filePath(QStringLiteral("access.xml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    const PollDescriptionsLoad load = loadPollDescriptions(m_texts, path);
    QCOMPARE(load.value.size(), count);
    // An error text and malformed() are expected to agree in every row.
    QCOMPARE(!load.error.isEmpty(), problem);
    QCOMPARE(load.malformed(), problem);
}

void TestAdvancedDatagrams::descriptionsCoverAtMost1024Polls()
{
    AccessTable table;
    AccessRow row;
    row.slaveId = QStringLiteral("1");
    // 600 read and 600 write rows make 1200, more than PollCount.
    table.read = QList<AccessRow>(600, row);
    table.write = QList<AccessRow>(600, row);
    const QStringList descriptions = pollDescriptions(m_texts, table);
    // Descriptions are cut at PollCount; read rows come first, so the last kept one, number 1024,
    // is the 424th write row.
    QCOMPARE(descriptions.size(), PollCount);
    QVERIFY(descriptions.last().startsWith(QStringLiteral("Write;")));
    // A file that does not exist counts as missing, not malformed, and yields no descriptions.
    const PollDescriptionsLoad none = loadPollDescriptions(m_texts, m_dir.filePath(QStringLiteral("none.xml")));
    QVERIFY(none.missing());
    QVERIFY(none.value.isEmpty());
}

void TestAdvancedDatagrams::deviceAddress_data()
{
    QTest::addColumn<QByteArray>("content");  // empty: no file
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("problem");

    QTest::newRow("no file") << QByteArray() << "192.168.0.5" << false;
    QTest::newRow("all four")
        << QByteArray("<Par_Gen><PROFINET_IP1>127</PROFINET_IP1><PROFINET_IP2>0</PROFINET_IP2>"
                      "<PROFINET_IP3>0</PROFINET_IP3><PROFINET_IP4>2</PROFINET_IP4></Par_Gen>")
        << "127.0.0.2" << false;
    // PROFINET_IP1 is absent so its default 192 stays; IP2 gives 1; IP3 holds an element instead
    // of text and keeps its default 0; IP4 text is taken as written, and only its first occurrence
    // counts.
    QTest::newRow("each octet its own default")
        << QByteArray("<X><PROFINET_IP2>1</PROFINET_IP2><PROFINET_IP3><b/></PROFINET_IP3>"
                      "<PROFINET_IP4>$FF</PROFINET_IP4><PROFINET_IP4>9</PROFINET_IP4></X>")
        << "192.1.0.$FF" << false;
    // When the document starts with a comment, the defaults are kept and no error is reported.
    QTest::newRow("comment first")
        << QByteArray("<!--c--><Par_Gen><PROFINET_IP1>10</PROFINET_IP1></Par_Gen>")
        << "192.168.0.5" << false;
    // Broken XML still yields the default address, along with an error.
    QTest::newRow("not XML") << QByteArray("<Par_Gen><PROFINET_IP1>") << "192.168.0.5" << true;
}

void TestAdvancedDatagrams::deviceAddress()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, address);
    QFETCH(bool, problem);
    const QString path = m_dir.filePath(QStringLiteral("ParGen.xml"));
    // The same path serves every row, so a file left by an earlier row is removed first.
    QFile::remove(path);
    // An empty content row writes no file, which is how the missing case is tested.
    if (!content.isEmpty()) {
        // The scope closes the file, flushing what was written before loadDeviceAddress reads it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const Loaded<QString> load = loadDeviceAddress(path);
    QCOMPARE(load.value, address);
    QCOMPARE(!load.error.isEmpty(), problem);
    QCOMPARE(load.malformed(), problem);
    // Missing is expected exactly when no file was written.
    QCOMPARE(load.missing(), content.isEmpty());
}

void TestAdvancedDatagrams::parseAddress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("address");  // empty: refused

    QTest::newRow("plain") << "127.0.0.2" << "127.0.0.2";
    // Surrounding blanks are trimmed, but only dotted decimal with four parts is accepted.
    QTest::newRow("blanks around") << " 127.0.0.1 " << "127.0.0.1";
    QTest::newRow("octet over 255") << "127.0.0.256" << "";
    QTest::newRow("three parts") << "127.0.1" << "";
    QTest::newRow("with port") << "127.0.0.1:5000" << "";
    QTest::newRow("host name") << "localhost" << "";
    QTest::newRow("hex octet") << "$7F.0.0.1" << "";
    // Up to three digits per octet are allowed, so leading zeros pass; 0005 with four digits is
    // refused.
    QTest::newRow("leading zeros") << "192.168.000.005" << "192.168.0.5";
    QTest::newRow("four digits") << "192.168.0.0005" << "";
    // Signs, hex and empty octets are refused.
    QTest::newRow("signed octet") << "192.168.+0.5" << "";
    QTest::newRow("empty octet") << "192.168..5" << "";
    QTest::newRow("highest") << "255.255.255.255" << "255.255.255.255";
    QTest::newRow("empty") << "" << "";
}

void TestAdvancedDatagrams::parseAddress()
{
    QFETCH(QString, text);
    QFETCH(QString, address);
    const std::optional<quint32> parsed = DeviceLink::parseAddress(text);
    // ipv4Text turns the parsed number back into dotted text, so a refusal compares as an empty
    // string.
    QCOMPARE(parsed ? ipv4Text(*parsed) : QString(), address);
}

void TestAdvancedDatagrams::parseTarget_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("address");  // empty: refused
    QTest::addColumn<int>("port");         // 0: the device port

    // Without a colon the port stays unset, read here as 0.
    QTest::newRow("address alone") << "192.168.0.5" << "192.168.0.5" << 0;
    QTest::newRow("simulator port") << "127.0.0.2:5001" << "127.0.0.2" << 5001;
    QTest::newRow("blanks around") << " 127.0.0.2:5001 " << "127.0.0.2" << 5001;
    QTest::newRow("highest port") << "127.0.0.2:65535" << "127.0.0.2" << 65535;
    // The port must be 1 to 65535 with at most five digits and nothing else between or after it;
    // any fault refuses the whole target.
    QTest::newRow("port 0") << "127.0.0.2:0" << "" << 0;
    QTest::newRow("port over 65535") << "127.0.0.2:65536" << "" << 0;
    QTest::newRow("six digits") << "127.0.0.2:005001" << "" << 0;
    QTest::newRow("colon alone") << "127.0.0.2:" << "" << 0;
    QTest::newRow("blank before colon") << "127.0.0.2 :5001" << "" << 0;
    QTest::newRow("blank after colon") << "127.0.0.2: 5001" << "" << 0;
    QTest::newRow("two ports") << "127.0.0.2:5001:5002" << "" << 0;
    QTest::newRow("signed port") << "127.0.0.2:+5001" << "" << 0;
    QTest::newRow("bad address with port") << "127.0.0.256:5001" << "" << 0;
    QTest::newRow("port alone") << ":5001" << "" << 0;
}

void TestAdvancedDatagrams::parseTarget()
{
    QFETCH(QString, text);
    QFETCH(QString, address);
    QFETCH(int, port);
    const std::optional<DeviceLink::Target> parsed = DeviceLink::parseTarget(text);
    QCOMPARE(parsed ? ipv4Text(parsed->address) : QString(), address);
    // The port is only checked when the target was accepted.
    if (parsed)
        QCOMPARE(int(parsed->port.value_or(0)), port);
}

void TestAdvancedDatagrams::simulatorAppliesWrites()
{
    ConverterSimulator sim;
    QList<bool> disabled(PollCount, false);
    // Index 1 is poll 2 and index 1023 is poll 1024, the last poll.
    disabled[1] = disabled[1023] = true;
    // A write status command is applied without a reply.
    QVERIFY(!sim.handle(writeStatusCommand(disabled)).reply);
    QVERIFY(sim.pollDisabled(2) && sim.pollDisabled(1024) && !sim.pollDisabled(1));

    // Item 0 of B6 enables the poll and item 1 disables it; poll 2 was disabled by the bitmap
    // above.
    sim.handle(singlePollCommand(2, 0));
    sim.handle(singlePollCommand(5, 1));
    QVERIFY(!sim.pollDisabled(2) && sim.pollDisabled(5));
    // Poll 0 has no bit, so the command produces a note.
    QVERIFY(!sim.handle(singlePollCommand(0, 1)).note.isEmpty());  // no bit for poll 0

    // Item 1 of B5 disables all polls of a slave and item 0 enables them again; slave 11 is
    // unaffected.
    sim.handle(slavePollsCommand(12, 1));
    QVERIFY(sim.slaveDisabled(12) && !sim.slaveDisabled(11));
    sim.handle(slavePollsCommand(12, 0));
    QVERIFY(!sim.slaveDisabled(12));

    sim.handle(writeTransparentModeCommand(true));
    QVERIFY(sim.transparentMode());
    sim.handle(writeTransparentModeCommand(false));
    QVERIFY(!sim.transparentMode());
}

void TestAdvancedDatagrams::simulatorAnswersReads()
{
    ConverterSimulator sim;
    sim.setPollDisabled(3, true);
    sim.setErrorCount(1, 7);
    // Poll 1024 carries the largest count four bytes can hold, checking the last slot and the full
    // width.
    sim.setErrorCount(1024, 4294967295u);
    sim.setTransparentMode(true);

    const std::optional<QByteArray> status = sim.handle(readCommand(Command::ReadStatus)).reply;
    QVERIFY(status);
    // The status reply is the code byte plus a 129-byte bitmap.
    QCOMPARE(status->size(), 130);
    const Reply polls = decodeReply(Command::ReadStatus, *status);
    QCOMPARE(polls.disabled.size(), PollCount);
    // Poll 3 is index 2, and both ends of the search prove no other poll is disabled.
    QCOMPARE(polls.disabled.indexOf(true), 2);
    QCOMPARE(polls.disabled.lastIndexOf(true), 2);

    const std::optional<QByteArray> errors = sim.handle(readCommand(Command::ReadErrors)).reply;
    QVERIFY(errors);
    // One code byte plus four bytes for each of the 1024 polls: 4097 bytes.
    QCOMPARE(errors->size(), 1 + 4 * PollCount);
    const Reply counts = decodeReply(Command::ReadErrors, *errors);
    QCOMPARE(counts.errors.size(), PollCount);
    // Polls without a set count are expected to read zero, which is why only the first and last
    // are checked.
    QCOMPARE(counts.errors.first(), 7u);
    QCOMPARE(counts.errors.last(), 4294967295u);

    const std::optional<QByteArray> mode = sim.handle(readCommand(Command::ReadTransparentMode)).reply;
    QVERIFY(mode);
    QCOMPARE(hexText(*mode), QStringLiteral("B4 01"));
}

void TestAdvancedDatagrams::simulatorIgnoresWrongLengths_data()
{
    QTest::addColumn<QByteArray>("datagram");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("unknown code") << bytes("A0");
    // B1 needs 129 bitmap bytes, so 128 is too short and is ignored.
    QTest::newRow("B1 short") << (bytes("B1") + QByteArray(128, char(0xFF)));
    QTest::newRow("B3 alone") << bytes("B3");
    QTest::newRow("B5 short") << bytes("B50C");
    // Slave 0 is refused by B5 even though the length is right.
    QTest::newRow("B5 slave 0") << bytes("B50001");
    // B6 takes exactly a poll byte and an item byte, so a third byte makes it ignored.
    QTest::newRow("B6 long") << bytes("B6010100");
}

void TestAdvancedDatagrams::simulatorIgnoresWrongLengths()
{
    QFETCH(QByteArray, datagram);
    ConverterSimulator sim;
    const ConverterSimulator::Result result = sim.handle(datagram);
    // Each ignored datagram gets no reply and a note starting with "ignored".
    QVERIFY(!result.reply);
    QVERIFY(result.note.startsWith(QStringLiteral("ignored")));
    // A fresh simulator starts with poll 1 enabled, transparent mode off and slave 12 enabled, so
    // this shows nothing was applied.
    QVERIFY(!sim.pollDisabled(1) && !sim.transparentMode() && !sim.slaveDisabled(12));
}

QTEST_GUILESS_MAIN(TestAdvancedDatagrams)
#include "tst_advanced_datagrams.moc"
