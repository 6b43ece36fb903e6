// The soft converter's master loop, driven with a stand-in master and clock:
// when each request goes out, where read data land, what writes send, how
// failures count, and what holds a request back.

#include "ConverterFakes.h"

#include "converter/ConverterConfig.h"
#include "converter/ConverterData.h"
#include "converter/ConverterState.h"
#include "converter/SoftConverter.h"
#include "image/BankCompiler.h"
#include "image/BankDecoder.h"
#include "image/ProjectFixture.h"

#include <QtTest>

using namespace std::chrono_literals;
using std::chrono::milliseconds;

namespace {

// Every request built here allows three failures before it counts as in error, which
// consecutiveFailuresPutARequestInError relies on; a poll time of 0 asks for the request as often
// as the bus allows.
ModbusRequest request(quint8 slave, quint8 function, quint16 address, quint16 count, quint32 pollTime = 0)
{
    ModbusRequest r;
    r.slaveId = slave;
    r.functionCode = function;
    r.address = address;
    r.pointCount = count;
    r.pollTime = pollTime;
    r.maxErrors = 3;
    return r;
}

// Sixteen bytes in each image cover every position these tests use. cyclicDelay is the idle time
// kept after each exchange, as the "idle time after every exchange" row shows.
ConverterConfig configWith(const QList<ModbusRequest> &requests, milliseconds cyclicDelay = 0ms)
{
    ConverterConfig config;
    config.inputBytes = 16;
    config.outputBytes = 16;
    config.cyclicDelay = cyclicDelay;
    config.requests = requests;
    return config;
}

// Steps the converter, moving the clock on to each time it asks for, until
// the clock reaches horizon.
void runUntil(SoftConverter &converter, FakeClock &clock, milliseconds horizon)
{
    // step() returns the time the converter next wants to run, and the clock jumps there instead
    // of ticking. The iteration cap ends the loop if step keeps asking for a time not after the
    // clock, which would leave the clock stuck below horizon.
    for (int i = 0; i < 100000 && clock.time < horizon; ++i) {
        const milliseconds next = converter.step();
        // The clock only moves forward; an earlier answer leaves it where it is and the loop steps
        // again at the same time.
        if (next > clock.time)
            clock.time = next;
    }
}

// Joins the send times in milliseconds, e.g. "0 100 200", so a whole schedule compares as one
// string.
QString timesOf(const QList<FakeMaster::Sent> &sent)
{
    QStringList times;
    for (const FakeMaster::Sent &s : sent)
        times.append(QString::number(s.at.count()));
    return times.join(QLatin1Char(' '));
}

// The error counters of the 0xB2 reply, for the first count polls.
QList<quint32> errorCounters(ConverterState &state, int count)
{
    // The 0xB2 command is handed to the state as a one-byte datagram. The reply's first byte is
    // skipped, then each poll has four bytes, least significant first: 03 00 00 00 reads as 3.
    const QByteArray reply = *state.handle(QByteArray(1, char(0xB2))).reply;
    QList<quint32> counters;
    for (int poll = 0; poll < count; ++poll) {
        quint32 value = 0;
        for (int b = 3; b >= 0; --b)
            value = value << 8 | quint8(reply[1 + 4 * poll + b]);
        counters.append(value);
    }
    return counters;
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

}  // namespace

class TestSoftConverter : public QObject {
    Q_OBJECT
private slots:
    void configFromCompiledBanks();
    void refusesAnInconsistentSet();
    void sendsEachRequestAtItsPollTime_data();
    void sendsEachRequestAtItsPollTime();
    void registerByteOrder_data();
    void registerByteOrder();
    void readsLandAtTheirPlaces_data();
    void readsLandAtTheirPlaces();
    void writesSendTheOutputImage_data();
    void writesSendTheOutputImage();
    void onChangeWriteWaitsForNewData();
    void consecutiveFailuresPutARequestInError();
    void clearDataEmptiesAFailedRead();
    void heldRequestsAreNotSent_data();
    void heldRequestsAreNotSent();
    void pollFieldBits_data();
    void pollFieldBits();
};

// The parameter block's fields reach the right places: the input image is
// the converter's "bytes out", the output image its "bytes in".
void TestSoftConverter::configFromCompiledBanks()
{
    ProjectFixture project;
    QVERIFY(project.isValid());
    // The parameter texts are codes, not final values. This test expects baud code 4 to give
    // 19200, parity 2 to give 'E' and stop-bit code 1 to give two stop bits.
    project.writeParGen(parGenDocument({{"MODBUS_MASTER_BAUDRATE", "4"},
                                        {"MODBUS_MASTER_PARITY", "2"},
                                        {"MODBUS_MASTER_STOPBITS", "1"},
                                        {"MODBUS_MASTER_TIMEOUT", "300"},
                                        {"MODBUS_MASTER_CYCLICDELAY", "20"},
                                        {"MODBUS_MASTER_NB_IN", "16"},
                                        {"MODBUS_MASTER_NB_OUT", "32"},
                                        {"MODBUS_MASTER_ENABLE_MODE", "1"},
                                        {"MODBUS_MASTER_CLEAR_DATA", "1"},
                                        {"PROFINET_ENABLE_DIAGNOSTIC", "1"},
                                        {"PROFINET_DIAGNOSTIC_ADDRESS", "31"},
                                        {"PROFINET_ENABLE_MODBUS_POLLS", "1"},
                                        {"PROFINET_MODBUS_POLLS_ADDRESS", "0"}}));
    // One enabled read at slave 4, position 2; one disabled read; one write of two points on
    // change, which the decoded table expects as function 16.
    project.writeAccess(accessDocument({readRequestRow({{"Slave_ID", "4"}, {"Position", "2"}}),
                                        readRequestRow({{"Enable", "N"}})},
                                       {writeRequestRow({{"NPoint", "2"}, {"OnChange", "Y"}})}));
    QString error;
    // The configuration is read back from the compiled banks, not from the project, so the test
    // covers compiler and decoder together.
    const std::optional<BankImage> image = compileBanks(project.project(), &error);
    QVERIFY2(image, qPrintable(error));
    const std::optional<ConverterConfig> config = converterConfig(decodeImage(*image), &error);
    QVERIFY2(config, qPrintable(error));
    QCOMPARE(config->line.baudRate, 19200);
    QCOMPARE(config->line.parity, 'E');
    QCOMPARE(config->line.stopBits, 2);
    QCOMPARE(config->timeout, 300ms);
    QCOMPARE(config->line.responseTimeout, 300ms);
    QCOMPARE(config->cyclicDelay, 20ms);
    QCOMPARE(config->inputBytes, 32);
    QCOMPARE(config->outputBytes, 16);
    // The diagnostic and poll-field addresses pass through unchanged: 31 and 0.
    QCOMPARE(config->diagnosticByte, std::optional<int>(31));
    QCOMPARE(config->pollFieldByte, std::optional<int>(0));
    QVERIFY(config->enableBitsSetMeanEnable);
    QVERIFY(config->clearDataOnError);
    QCOMPARE(config->requests.size(), 2);  // the disabled row is not in the table
    QCOMPARE(config->requests[0].slaveId, quint8(4));
    QCOMPARE(config->requests[0].position, quint16(2));
    QCOMPARE(config->requests[1].functionCode, quint8(16));
    QCOMPARE(config->requests[1].flags, ModbusRequest::FlagOnChange);
}

void TestSoftConverter::refusesAnInconsistentSet()
{
    ProjectFixture project;
    project.writeAccess(accessDocument({readRequestRow()}, {}));
    QString error;
    const std::optional<BankImage> image = compileBanks(project.project(), &error);
    QVERIFY2(image, qPrintable(error));
    QByteArray bank1 = image->bank1();
    bank1[36] = char(bank1[36] + 1);  // the cyclic delay, without its checksum
    // The changed byte no longer matches bank1's checksum. The decoded set is therefore refused,
    // and the error text starts with that file's name.
    const std::optional<ConverterConfig> config =
        converterConfig(decodeBanks(image->bank(), bank1, image->bank2()), &error);
    QVERIFY(!config);
    QVERIFY2(error.startsWith(QStringLiteral("bank1.bin")), qPrintable(error));
}

// Trace of "idle time after every exchange": both requests are always due, and each exchange of 20
// plus 50 idle takes 70 ms, so slaves 1 and 2 alternate at 0, 70, 140, 210, 280. With poll time
// 10, exchange 10 and delay 30, sends come every 40, not every 10.
void TestSoftConverter::sendsEachRequestAtItsPollTime_data()
{
    QTest::addColumn<QList<int>>("pollTimes");  // one request a poll time, slaves 1, 2, ...
    QTest::addColumn<int>("cyclicDelay");
    QTest::addColumn<int>("exchangeTime");
    QTest::addColumn<int>("horizon");
    QTest::addColumn<QStringList>("sendTimes");  // per request

    QTest::newRow("each at its own poll time")
        << QList<int>{100, 300} << 0 << 0 << 1000
        << QStringList{"0 100 200 300 400 500 600 700 800 900", "0 300 600 900"};
    QTest::newRow("idle time after every exchange")
        << QList<int>{0, 0} << 50 << 20 << 300 << QStringList{"0 140 280", "70 210"};
    QTest::newRow("the bus slower than the poll time")
        << QList<int>{10} << 30 << 10 << 200 << QStringList{"0 40 80 120 160"};
    // Both requests are due at 0, and the table order sends request 1 first. Request 2 goes at 50,
    // when the bus is free, then every 100 from its own send time: 150, 250, and so on.
    QTest::newRow("the earliest due goes first")
        << QList<int>{500, 100} << 0 << 50 << 600 << QStringList{"0 500", "50 150 250 350 450 550"};
}

void TestSoftConverter::sendsEachRequestAtItsPollTime()
{
    QFETCH(QList<int>, pollTimes);
    QFETCH(int, cyclicDelay);
    QFETCH(int, exchangeTime);
    QFETCH(int, horizon);
    QFETCH(QStringList, sendTimes);

    QList<ModbusRequest> requests;
    for (int i = 0; i < pollTimes.size(); ++i)
        requests.append(request(quint8(i + 1), 3, 0, 1, quint32(pollTimes[i])));
    const ConverterConfig config = configWith(requests, milliseconds(cyclicDelay));
    FakeClock clock;
    FakeMaster master(clock);
    master.exchangeTime = milliseconds(exchangeTime);
    // The state holds the images that the converter and the test both reach; the test reads
    // results there and writes output data there.
    ConverterState state(config.inputBytes, config.outputBytes);
    SoftConverter converter(config, master, clock, state);
    runUntil(converter, clock, milliseconds(horizon));
    for (int i = 0; i < pollTimes.size(); ++i)
        QCOMPARE(timesOf(master.sentTo(i + 1)), sendTimes[i]);
}

void TestSoftConverter::registerByteOrder_data()
{
    QTest::addColumn<QVector<quint16>>("registers");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QByteArray>("bytes");

    // Trace for swap word: the pair 1122, 3344 is exchanged and 5566 has no partner. With both
    // flags, each byte pair is also reversed, giving 4433 2211 6655.
    const QVector<quint16> three{0x1122, 0x3344, 0x5566};
    QTest::newRow("plain: high byte first") << three << 0 << hex("112233445566");
    QTest::newRow("swap: bytes of each register") << three << 0x04 << hex("221144336655");
    QTest::newRow("swap word: registers of each pair, odd last stays") << three << 0x08 << hex("334411225566");
    QTest::newRow("both") << three << 0x0C << hex("443322116655");
    QTest::newRow("on-change bit changes nothing") << three << 0x01 << hex("112233445566");
}

void TestSoftConverter::registerByteOrder()
{
    QFETCH(QVector<quint16>, registers);
    QFETCH(int, flags);
    QFETCH(QByteArray, bytes);
    QCOMPARE(registersToBytes(registers, quint8(flags)).toHex(), bytes.toHex());
    // The same flags must turn the bytes back into the registers, so each order is checked both
    // ways.
    QCOMPARE(bytesToRegisters(bytes, int(registers.size()), quint8(flags)), registers);
}

void TestSoftConverter::readsLandAtTheirPlaces_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("startBit");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QVector<quint16>>("values");
    // Worked coils: values 1, 0, 1, 1 from bit 6 of byte 1 set bit 6 there (0x40), then bits 0 and
    // 1 of byte 2 (0x03). Discrete inputs 1, 1, 0, 1 set bits 0, 1 and 3 of byte 0, giving 0x0b.
    QTest::addColumn<QByteArray>("input");  // the first 8 bytes of the input image

    QTest::newRow("holding registers at 2") << 3 << 2 << 0 << 0 << QVector<quint16>{0xA1B2, 0x0304}
                                            << hex("0000a1b203040000");
    QTest::newRow("input registers, swapped") << 4 << 0 << 0 << 0x04 << QVector<quint16>{0xA1B2}
                                              << hex("b2a1000000000000");
    QTest::newRow("coils from bit 6, across a byte") << 1 << 1 << 6 << 0 << QVector<quint16>{1, 0, 1, 1}
                                                     << hex("0040030000000000");
    QTest::newRow("discrete inputs") << 2 << 0 << 0 << 0 << QVector<quint16>{1, 1, 0, 1} << hex("0b00000000000000");
    // In the 16-byte image, a register placed at 15 has only its high byte inside; that byte is
    // written and the rest is dropped.
    QTest::newRow("registers past the end are dropped") << 3 << 15 << 0 << 0 << QVector<quint16>{0xFFFF, 0xFFFF}
                                                        << hex("0000000000000000");
}

void TestSoftConverter::readsLandAtTheirPlaces()
{
    QFETCH(int, function);
    QFETCH(int, position);
    QFETCH(int, startBit);
    QFETCH(int, flags);
    QFETCH(QVector<quint16>, values);
    QFETCH(QByteArray, input);

    // Address 10 is the slave's address, separate from position, which is the image byte; the call
    // must carry 10.
    ModbusRequest r = request(1, quint8(function), 10, quint16(values.size()));
    r.position = quint16(position);
    r.startBit = quint16(startBit);
    r.flags = quint8(flags);
    const ConverterConfig config = configWith({r});
    FakeClock clock;
    FakeMaster master(clock);
    master.readValues = values;
    ConverterState state(config.inputBytes, config.outputBytes);
    SoftConverter converter(config, master, clock, state);
    // One step is enough, because every request is due at the start.
    converter.step();
    QCOMPARE(master.sent.size(), 1);
    QCOMPARE(int(master.sent[0].call.function), function);
    QCOMPARE(master.sent[0].call.address, 10);
    QCOMPARE(state.images().input.left(8).toHex(), input.toHex());
    if (position == 15)
        QCOMPARE(quint8(state.images().input[15]), quint8(0xFF));  // the part inside is kept
}

void TestSoftConverter::writesSendTheOutputImage_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("startBit");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<quint16>>("values");

    // Output image: 01 02 03 04 f0 0f 00 ...
    QTest::newRow("one register") << 6 << 0 << 0 << 0 << 1 << QVector<quint16>{0x0102};
    QTest::newRow("registers, words swapped") << 16 << 0 << 0 << 0x08 << 2 << QVector<quint16>{0x0304, 0x0102};
    QTest::newRow("registers, bytes swapped") << 16 << 2 << 0 << 0x04 << 1 << QVector<quint16>{0x0403};
    // Worked coils: byte 4 is f0, so bits 4-7 give four ones, and bits 0-1 of byte 5 (0f) give two
    // more. "One coil" reads bit 3 of 0f, which is 1.
    QTest::newRow("coils from bit 4 of byte 4") << 15 << 4 << 4 << 0 << 6 << QVector<quint16>{1, 1, 1, 1, 1, 1};
    QTest::newRow("one coil") << 5 << 5 << 3 << 0 << 1 << QVector<quint16>{1};
    // Byte 15 reads 0, and so does the register that would start beyond the 16-byte image.
    QTest::newRow("past the end reads 0") << 16 << 15 << 0 << 0 << 2 << QVector<quint16>{0, 0};
}

void TestSoftConverter::writesSendTheOutputImage()
{
    QFETCH(int, function);
    QFETCH(int, position);
    QFETCH(int, startBit);
    QFETCH(int, flags);
    QFETCH(int, count);
    QFETCH(QVector<quint16>, values);

    ModbusRequest r = request(1, quint8(function), 20, quint16(count));
    r.position = quint16(position);
    r.startBit = quint16(startBit);
    r.flags = quint8(flags);
    const ConverterConfig config = configWith({r});
    FakeClock clock;
    FakeMaster master(clock);
    ConverterState state(config.inputBytes, config.outputBytes);
    // The output image is set before the converter is built, so the first step already sends these
    // bytes.
    state.setOutputImage(hex("01020304f00f"));
    SoftConverter converter(config, master, clock, state);
    converter.step();
    QCOMPARE(master.sent.size(), 1);
    const ModbusCall &call = master.sent[0].call;
    QCOMPARE(int(call.function), function);
    QCOMPARE(call.address, 20);
    QCOMPARE(call.count, count);
    QCOMPARE(call.values, values);
}

void TestSoftConverter::onChangeWriteWaitsForNewData()
{
    // Two single-register writes every 100 ms to different slaves; only the first waits for
    // changed data.
    ModbusRequest r = request(1, 6, 0, 1, 100);
    r.flags = ModbusRequest::FlagOnChange;
    ModbusRequest cyclic = request(2, 6, 0, 1, 100);
    const ConverterConfig config = configWith({r, cyclic});
    FakeClock clock;
    FakeMaster master(clock);
    ConverterState state(config.inputBytes, config.outputBytes);
    SoftConverter converter(config, master, clock, state);

    runUntil(converter, clock, 350ms);
    QCOMPARE(timesOf(master.sentTo(1)), QStringLiteral("0"));  // first time, then unchanged
    QCOMPARE(timesOf(master.sentTo(2)), QStringLiteral("0 100 200 300"));

    // Bytes 00 07 at position 0 form register 7. The on-change write goes out at its next due
    // time, 400.
    state.setOutputImage(hex("0007"));
    runUntil(converter, clock, 550ms);
    QCOMPARE(timesOf(master.sentTo(1)), QStringLiteral("0 400"));
    QCOMPARE(master.sentTo(1).last().call.values, QVector<quint16>{7});

    // A write that was not answered goes again although nothing changed.
    master.absentSlaves.insert(1);
    state.setOutputImage(hex("0008"));
    runUntil(converter, clock, 750ms);
    // The write to absent slave 1 fails at 600 and goes again at 700. After the slave returns it
    // is answered at 800, and nothing more is sent through 1050 because the data did not change.
    QCOMPARE(timesOf(master.sentTo(1)), QStringLiteral("0 400 600 700"));
    master.absentSlaves.clear();
    runUntil(converter, clock, 1050ms);
    QCOMPARE(timesOf(master.sentTo(1)), QStringLiteral("0 400 600 700 800"));
}

void TestSoftConverter::consecutiveFailuresPutARequestInError()
{
    // Two reads every 100 ms; input byte 15 carries one error bit per request, from bit 0.
    ConverterConfig config = configWith({request(1, 3, 0, 1, 100), request(2, 3, 0, 1, 100)});
    config.diagnosticByte = 15;
    FakeClock clock;
    FakeMaster master(clock);
    master.absentSlaves.insert(1);
    ConverterState state(config.inputBytes, config.outputBytes);
    SoftConverter converter(config, master, clock, state);

    // Failures at 0 and 100 stay below the limit of three, so neither the in-error flag nor the
    // diagnostic bit is set yet.
    runUntil(converter, clock, 150ms);  // two failures of request 1
    QCOMPARE(converter.consecutiveFailures(1), 2);
    QVERIFY(!converter.inError(1));
    QCOMPARE(quint8(state.images().input[15]), quint8(0));
    runUntil(converter, clock, 250ms);  // the third: MaxError reached
    QVERIFY(converter.inError(1));
    QVERIFY(!converter.inError(2));
    // Bit 0 is request 1. The third counter reads 0 because there is no third request.
    QCOMPARE(quint8(state.images().input[15]), quint8(0x01));
    QCOMPARE(errorCounters(state, 3), (QList<quint32>{3, 0, 0}));

    master.absentSlaves.insert(2);
    // Request 2 fails at 300, 400 and 500, which sets bit 1 as well.
    runUntil(converter, clock, 550ms);
    QCOMPARE(quint8(state.images().input[15]), quint8(0x03));  // every request in error

    master.absentSlaves.clear();
    runUntil(converter, clock, 650ms);
    QVERIFY(!converter.inError(1));
    QCOMPARE(converter.consecutiveFailures(1), 0);
    QCOMPARE(quint8(state.images().input[15]), quint8(0));
    // The counters keep every failure; an answer does not reset them.
    QCOMPARE(errorCounters(state, 2), (QList<quint32>{6, 3}));
}

void TestSoftConverter::clearDataEmptiesAFailedRead()
{
    // Each pass builds fresh objects, so the two settings cannot affect each other.
    for (const bool clear : {false, true}) {
        ModbusRequest r = request(1, 3, 0, 1, 100);
        // With a limit of two, the second failure at 200 is the one that puts the read in error.
        r.maxErrors = 2;
        ConverterConfig config = configWith({r});
        config.clearDataOnError = clear;
        FakeClock clock;
        FakeMaster master(clock);
        master.readValues = {0xABCD};
        ConverterState state(config.inputBytes, config.outputBytes);
        SoftConverter converter(config, master, clock, state);
        runUntil(converter, clock, 50ms);
        QCOMPARE(state.images().input.left(2), hex("abcd"));
        master.absentSlaves.insert(1);
        runUntil(converter, clock, 150ms);
        QCOMPARE(state.images().input.left(2), hex("abcd"));  // one failure: kept
        runUntil(converter, clock, 250ms);
        // Only when clearDataOnError is set does reaching the limit zero the read's two bytes;
        // otherwise the last answer stays.
        QCOMPARE(state.images().input.left(2), clear ? hex("0000") : hex("abcd"));
    }
}

void TestSoftConverter::heldRequestsAreNotSent_data()
{
    QTest::addColumn<QByteArray>("command");  // UDP datagram, or empty
    QTest::addColumn<QByteArray>("outputImage");
    QTest::addColumn<bool>("setMeansEnable");

    QByteArray b1(130, '\0');
    b1[0] = char(0xB1);
    b1[1] = 0x02;  // poll 2 disabled
    QTest::newRow("poll disabled by B1") << b1 << QByteArray() << false;
    QTest::newRow("poll disabled by B6") << hex("B60201") << QByteArray() << false;
    QTest::newRow("slave disabled by B5") << hex("B50201") << QByteArray() << false;
    // The poll field is output byte 1 (pollFieldByte below), and bit n belongs to request n + 1.
    // Byte 02 sets request 2's bit, which holds it under 1=Disable. Byte 01 under 1=Enable keeps
    // only request 1's bit.
    QTest::newRow("poll field bit set, 1=Disable") << QByteArray() << hex("0002") << false;
    QTest::newRow("poll field bit clear, 1=Enable") << QByteArray() << hex("0001") << true;
}

void TestSoftConverter::heldRequestsAreNotSent()
{
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, outputImage);
    QFETCH(bool, setMeansEnable);

    ConverterConfig config = configWith({request(1, 3, 0, 1, 100), request(2, 6, 0, 1, 100)});
    config.pollFieldByte = 1;
    config.enableBitsSetMeanEnable = setMeansEnable;
    FakeClock clock;
    FakeMaster master(clock);
    ConverterState state(config.inputBytes, config.outputBytes);
    // With 1=Enable, both bits must be set first (03), or the write would be held before its first
    // send.
    if (setMeansEnable)
        state.setOutputImage(hex("0003"));
    SoftConverter converter(config, master, clock, state);
    runUntil(converter, clock, 50ms);
    // The write went out once at 0 before anything was held.
    QCOMPARE(master.sentTo(2).size(), 1);

    if (!command.isEmpty())
        state.handle(command);
    if (!outputImage.isEmpty())
        state.setOutputImage(outputImage);
    runUntil(converter, clock, 1050ms);
    QCOMPARE(master.sentTo(2).size(), 1);
    // Request 1 kept reading at 0, 100, ..., 1000, eleven times. A held request neither goes out
    // nor counts a failure, so both counters stay 0.
    QCOMPARE(master.sentTo(1).size(), 11);
    QCOMPARE(errorCounters(state, 2), (QList<quint32>{0, 0}));
}

void TestSoftConverter::pollFieldBits_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("fieldByte");
    QTest::addColumn<int>("request");
    QTest::addColumn<bool>("setMeansEnable");
    QTest::addColumn<bool>("enabled");

    // Request r uses bit (r - 1) % 8 of byte fieldByte + (r - 1) / 8. For example, request 9 with
    // field byte 0 is bit 0 of byte 1.
    QTest::newRow("0=Enable, clear") << hex("00ff") << 0 << 1 << false << true;
    QTest::newRow("0=Enable, set") << hex("00ff") << 1 << 1 << false << false;
    QTest::newRow("request 9 is bit 0 of the next byte") << hex("0001") << 0 << 9 << false << false;
    QTest::newRow("request 8 is bit 7") << hex("8000") << 0 << 8 << true << true;
    QTest::newRow("1=Enable, clear") << hex("7f00") << 0 << 8 << true << false;
    // The image has one byte, so request 9's byte is missing and reads 0; under 0=Enable that
    // means enabled.
    QTest::newRow("beyond the image reads 0") << hex("ff") << 0 << 9 << false << true;
}

void TestSoftConverter::pollFieldBits()
{
    QFETCH(QByteArray, image);
    QFETCH(int, fieldByte);
    QFETCH(int, request);
    QFETCH(bool, setMeansEnable);
    QFETCH(bool, enabled);
    QCOMPARE(pollFieldEnables(image, fieldByte, request, setMeansEnable), enabled);
}

QTEST_GUILESS_MAIN(TestSoftConverter)
#include "tst_softconverter.moc"
