/*
 * Checks the functions that turn the probe's inputs into bus traffic and text. probeRequestForRow
 * builds a ModbusCall from a row of the Read or Write request list, probeSerialLine builds a
 * SerialLine from the ParGen serial settings, and parseProbeValues reads the values typed for a
 * write. probeOutcomeText and probeValueLines render the reply. Each builder either fills its
 * out-parameter and returns true, or returns false with a refusal sentence that the tests compare
 * word for word. All messages come from one default TextTable held by the test object.
 */
#include "modbus/ProbeReport.h"
#include "modbus/RequestProbe.h"

#include "foundation/TextTable.h"

#include <QtTest>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(AccessList)
Q_DECLARE_METATYPE(ModbusFunction)
Q_DECLARE_METATYPE(AccessRow)
Q_DECLARE_METATYPE(ParGenPar)

// A row of the request table and the project's serial settings turned into
// what is sent on the bus.
class TestRequestProbe : public QObject {
    Q_OBJECT

private slots:
    void callOfRow_data();
    void callOfRow();
    void refusesRowsThatCannotBeSent_data();
    void refusesRowsThatCannotBeSent();
    void serialLineOfSettings_data();
    void serialLineOfSettings();
    void refusesUnusableSettings_data();
    void refusesUnusableSettings();
    void valuesTyped_data();
    void valuesTyped();
    void answersShown();

private:
    // Const and default-built, so every test reads the same message texts.
    const TextTable m_texts;
};

namespace {

AccessRow row(const QString &slave, const QString &type, const QString &address, const QString &count,
              const QString &forceF16 = QString())
{
    // Starting from the blank row keeps every column not set here at its default, so each data row
    // differs only in the five columns it names.
    AccessRow r = blankAccessRow();
    r.slaveId = slave;
    r.type = type;
    r.address = address;
    r.nPoint = count;
    r.forceF16 = forceF16;
    return r;
}

}  // namespace

// Every line of the compiler's table of function codes, and what the call
// takes from the row.
void TestRequestProbe::callOfRow_data()
{
    QTest::addColumn<AccessList>("list");
    QTest::addColumn<AccessRow>("row");
    QTest::addColumn<ModbusFunction>("function");
    QTest::addColumn<int>("count");

    const AccessList R = AccessList::Read;
    const AccessList W = AccessList::Write;
    // Type is matched after trimming and ignoring case. On the Read list, any type other than the
    // three register and status names reads input registers. The count is taken from NPoint
    // unchanged, up to 2000 for bits and 125 for registers.
    QTest::newRow("read coils") << R << row("7", "Coil Status", "16", "10") << ModbusFunction::ReadCoils << 10;
    QTest::newRow("read one coil") << R << row("7", "Coil Status", "16", "1") << ModbusFunction::ReadCoils << 1;
    QTest::newRow("read coils, type in other case and blanks")
        << R << row("7", "  coil status ", "16", "3") << ModbusFunction::ReadCoils << 3;
    QTest::newRow("read inputs") << R << row("7", "Input Status", "16", "2000") << ModbusFunction::ReadDiscreteInputs
                                 << 2000;
    QTest::newRow("read holding") << R << row("7", "Holding Register", "16", "125")
                                  << ModbusFunction::ReadHoldingRegisters << 125;
    QTest::newRow("read input registers") << R << row("7", "Input Register", "16", "1")
                                          << ModbusFunction::ReadInputRegisters << 1;
    QTest::newRow("read, any other type") << R << row("7", "Analog", "16", "4") << ModbusFunction::ReadInputRegisters
                                          << 4;
    // On the Write list a count of 1 picks the single-point function, 5 or 6, unless Force F16 is
    // "Y", and "N" counts the same as blank. Slave 0, the Modbus broadcast id, passes on this
    // list.
    QTest::newRow("write one coil") << W << row("0", "Coil Status", "16", "1") << ModbusFunction::WriteSingleCoil << 1;
    QTest::newRow("write one coil, Force F16") << W << row("3", "Coil Status", "16", "1", "Y")
                                               << ModbusFunction::WriteMultipleCoils << 1;
    // 1968 coils and 123 registers are the largest writes that pass.
    QTest::newRow("write coils") << W << row("3", "COIL STATUS", "16", "1968") << ModbusFunction::WriteMultipleCoils
                                 << 1968;
    QTest::newRow("write one register") << W << row("3", "Holding Register", "16", "1")
                                        << ModbusFunction::WriteSingleRegister << 1;
    QTest::newRow("write one register, Force F16") << W << row("3", "Holding Register", "16", "1", "Y")
                                                   << ModbusFunction::WriteMultipleRegisters << 1;
    QTest::newRow("write one register, Force F16 N") << W << row("3", "Holding Register", "16", "1", "N")
                                                     << ModbusFunction::WriteSingleRegister << 1;
    QTest::newRow("write registers") << W << row("3", "Holding Register", "16", "2")
                                     << ModbusFunction::WriteMultipleRegisters << 2;
    QTest::newRow("write registers, Force F16") << W << row("3", "Holding Register", "16", "123", "Y")
                                                << ModbusFunction::WriteMultipleRegisters << 123;
}

void TestRequestProbe::callOfRow()
{
    QFETCH(AccessList, list);
    QFETCH(AccessRow, row);
    QFETCH(ModbusFunction, function);
    QFETCH(int, count);
    // Disabled, with a start bit and process-image fields that would not
    // pass the save checks: none of it changes the request.
    row.enable = QStringLiteral("N");
    row.bit = QStringLiteral("5");
    row.position = QStringLiteral("9999");
    row.pollTime = QStringLiteral("x");
    ProbeRequest request;
    QString refusal;
    QVERIFY2(probeRequestForRow(list, 4, row, m_texts, &request, &refusal), qPrintable(refusal));
    QCOMPARE(request.call.function, function);
    QCOMPARE(request.call.slave, row.slaveId.toInt());
    QCOMPARE(request.call.address, 16);  // the Address, never the start bit
    QCOMPARE(request.call.count, count);
    QVERIFY(request.call.values.isEmpty());
    // rowNumber is carried through as given, and the same number appears in refusal messages.
    QCOMPARE(request.rowNumber, 4);
}

void TestRequestProbe::refusesRowsThatCannotBeSent_data()
{
    QTest::addColumn<AccessList>("list");
    QTest::addColumn<AccessRow>("row");
    QTest::addColumn<QString>("message");

    const AccessList R = AccessList::Read;
    const AccessList W = AccessList::Write;
    // Each refusal names the list and the row number passed in (2 here), then the first check that
    // failed. The slave range depends on the list: 1 to 247 for reads and 0 to 247 for writes.
    QTest::newRow("blank slave") << R << row("  ", "Coil Status", "0", "1")
                                 << "[Modbus Read] Row 2 cannot be sent: Slave ID is blank.";
    QTest::newRow("slave 0 reads") << R << row("0", "Coil Status", "0", "1")
                                   << "[Modbus Read] Row 2 cannot be sent: Slave ID must be between 1 and 247.";
    QTest::newRow("slave 248 writes") << W << row("248", "Coil Status", "0", "1")
                                      << "[Modbus Write] Row 2 cannot be sent: Slave ID must be between 0 and 247.";
    QTest::newRow("address not a number") << R << row("1", "Holding Register", "12a", "1")
                                          << "[Modbus Read] Row 2 cannot be sent: Address \"12a\" is not a number.";
    QTest::newRow("address 65536") << W << row("1", "Holding Register", "65536", "1")
                                   << "[Modbus Write] Row 2 cannot be sent: Address must be between 0 and 65535.";
    QTest::newRow("blank type") << R << row("1", "", "0", "1") << "[Modbus Read] Row 2 cannot be sent: Type is blank.";
    QTest::newRow("blank count") << R << row("1", "Input Status", "0", "")
                                 << "[Modbus Read] Row 2 cannot be sent: NPoint is blank.";
    QTest::newRow("126 registers") << R << row("1", "Holding Register", "0", "126")
                                   << "[Modbus Read] Row 2 cannot be sent: NPoint must be between 1 and 125.";
    QTest::newRow("1969 coils written") << W << row("1", "Coil Status", "0", "1969")
                                        << "[Modbus Write] Row 2 cannot be sent: NPoint must be between 1 and 1968.";
    // The upper bound shrinks so the last point stays within 65535. From address 65534 only 65535
    // - 65534 + 1 = 2 points fit, so a count of 3 is refused with that range.
    QTest::newRow("past address 65535") << R << row("1", "Input Register", "65534", "3")
                                        << "[Modbus Read] Row 2 cannot be sent: NPoint must be between 1 and 2.";
    // A count of 0 on a Holding Register write reports the multiple-register range, 1 to 123.
    QTest::newRow("no points") << W << row("1", "Holding Register", "0", "0")
                               << "[Modbus Write] Row 2 cannot be sent: NPoint must be between 1 and 123.";
}

void TestRequestProbe::refusesRowsThatCannotBeSent()
{
    QFETCH(AccessList, list);
    QFETCH(AccessRow, row);
    QFETCH(QString, message);
    ProbeRequest request;
    QString refusal;
    QVERIFY(!probeRequestForRow(list, 2, row, m_texts, &request, &refusal));
    QCOMPARE(refusal, message);
}

void TestRequestProbe::serialLineOfSettings_data()
{
    QTest::addColumn<QString>("baud");
    QTest::addColumn<QString>("parity");
    QTest::addColumn<QString>("stopBits");
    QTest::addColumn<QString>("timeout");
    QTest::addColumn<int>("baudRate");
    QTest::addColumn<char>("parityLetter");
    QTest::addColumn<int>("stops");
    QTest::addColumn<int>("timeoutMs");

    // The settings hold list indexes, not values. Baud index 0 is 1200, 3 is 9600, 4 is 19200, 7
    // is 115200, 8 is 230400 and 9 is 500000. Parity 0, 1 and 2 are N, O and E, and stop bits 0
    // and 1 mean one and two.
    QTest::newRow("1200, none, one") << "0" << "0" << "0" << "1000" << 1200 << 'N' << 1 << 1000;
    QTest::newRow("9600, odd") << "3" << "1" << "0" << "50" << 9600 << 'O' << 1 << 50;
    QTest::newRow("19200, even") << "4" << "2" << "0" << "100000" << 19200 << 'E' << 1 << 100000;
    QTest::newRow("115200, two stop bits") << "7" << "0" << "1" << "0" << 115200 << 'N' << 2 << 0;
    // The time-out is in milliseconds and may be written in hex with a $ prefix, so "$64" is 100
    // ms; 0 and 100000 are both accepted.
    QTest::newRow("230400") << "8" << "0" << "0" << "$64" << 230400 << 'N' << 1 << 100;
    QTest::newRow("500000") << "9" << "0" << "0" << "1000" << 500000 << 'N' << 1 << 1000;
}

void TestRequestProbe::serialLineOfSettings()
{
    QFETCH(QString, baud);
    QFETCH(QString, parity);
    QFETCH(QString, stopBits);
    QFETCH(QString, timeout);
    QFETCH(int, baudRate);
    QFETCH(char, parityLetter);
    QFETCH(int, stops);
    QFETCH(int, timeoutMs);
    ParGenSet set = ParGenSet::defaults();
    set[ParGenPar::MODBUS_MASTER_BAUDRATE] = baud;
    set[ParGenPar::MODBUS_MASTER_PARITY] = parity;
    set[ParGenPar::MODBUS_MASTER_STOPBITS] = stopBits;
    set[ParGenPar::MODBUS_MASTER_TIMEOUT] = timeout;
    SerialLine line;
    QString refusal;
    QVERIFY2(probeSerialLine(set, QStringLiteral("/p/ParGen.xml"), QStringLiteral("/dev/pts/9"), m_texts, &line,
                             &refusal),
             qPrintable(refusal));
    // The device path is passed through untouched; only the settings are mapped.
    QCOMPARE(line.device, QStringLiteral("/dev/pts/9"));
    QCOMPARE(line.baudRate, baudRate);
    QCOMPARE(line.parity, parityLetter);
    QCOMPARE(line.stopBits, stops);
    QCOMPARE(qint64(line.responseTimeout.count()), qint64(timeoutMs));
}

void TestRequestProbe::refusesUnusableSettings_data()
{
    QTest::addColumn<ParGenPar>("par");
    QTest::addColumn<QString>("value");

    // Index 10, named 625000 baud here, is refused just like 11, which lies outside the list.
    // 100001 ms is one above the longest accepted time-out.
    QTest::newRow("625000 baud") << ParGenPar::MODBUS_MASTER_BAUDRATE << "10";
    QTest::newRow("baud outside the list") << ParGenPar::MODBUS_MASTER_BAUDRATE << "11";
    QTest::newRow("parity outside the list") << ParGenPar::MODBUS_MASTER_PARITY << "3";
    QTest::newRow("stop bits outside the list") << ParGenPar::MODBUS_MASTER_STOPBITS << "-1";
    QTest::newRow("time-out not a number") << ParGenPar::MODBUS_MASTER_TIMEOUT << "1s";
    QTest::newRow("time-out too long") << ParGenPar::MODBUS_MASTER_TIMEOUT << "100001";
}

void TestRequestProbe::refusesUnusableSettings()
{
    QFETCH(ParGenPar, par);
    QFETCH(QString, value);
    ParGenSet set = ParGenSet::defaults();
    set[par] = value;
    SerialLine line;
    QString refusal;
    QVERIFY(!probeSerialLine(set, QStringLiteral("/p/ParGen.xml"), QStringLiteral("/dev/pts/9"), m_texts, &line,
                             &refusal));
    // The refusal names the settings file path, the element name from parGenElement and the raw
    // text, so the bad entry can be found.
    QCOMPARE(refusal, QStringLiteral("/p/ParGen.xml: %1 \"%2\" cannot be used on a serial port of this computer.")
                          .arg(parGenElement(par), value));
}

void TestRequestProbe::valuesTyped_data()
{
    QTest::addColumn<ModbusFunction>("function");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<quint16>>("values");
    QTest::addColumn<QString>("error");

    // Values are split on commas, blanks around each piece are dropped, and 0x or $ mark hex, so
    // "0x10" is 16 and "$FFFF" is 65535.
    QTest::newRow("registers") << ModbusFunction::WriteMultipleRegisters << 3 << " 1, 0x10 ,$FFFF"
                               << QVector<quint16>{1, 16, 65535} << QString();
    QTest::newRow("one coil") << ModbusFunction::WriteSingleCoil << 1 << "1" << QVector<quint16>{1} << QString();
    QTest::newRow("too few") << ModbusFunction::WriteMultipleRegisters << 3 << "1,2" << QVector<quint16>{}
                             << "3 values are needed, 2 were typed.";
    // Blank text counts as zero values typed.
    QTest::newRow("none") << ModbusFunction::WriteSingleRegister << 1 << "  " << QVector<quint16>{}
                          << "1 values are needed, 0 were typed.";
    // Coil writes take only 0 or 1 and registers take 0 to 65535; the first piece out of range is
    // quoted in the message.
    QTest::newRow("coil 2") << ModbusFunction::WriteMultipleCoils << 2 << "1,2" << QVector<quint16>{}
                            << "\"2\" is not a value from 0 to 1.";
    QTest::newRow("register 65536") << ModbusFunction::WriteSingleRegister << 1 << "65536" << QVector<quint16>{}
                                    << "\"65536\" is not a value from 0 to 65535.";
    // Empty pieces still count: "1,," splits into three, so the message reports 3 typed instead of
    // rejecting the empty pieces.
    QTest::newRow("empty between commas") << ModbusFunction::WriteMultipleRegisters << 2 << "1,,"
                                          << QVector<quint16>{} << "2 values are needed, 3 were typed.";
    // A sign makes a piece invalid even when its digits would fit.
    QTest::newRow("negative") << ModbusFunction::WriteSingleRegister << 1 << "-1" << QVector<quint16>{}
                              << "\"-1\" is not a value from 0 to 65535.";
}

void TestRequestProbe::valuesTyped()
{
    QFETCH(ModbusFunction, function);
    QFETCH(int, count);
    QFETCH(QString, text);
    QFETCH(QVector<quint16>, values);
    QFETCH(QString, error);
    QVector<quint16> parsed;
    QString problem;
    const bool ok = parseProbeValues(text, ModbusCall{1, function, 0, count, {}}, m_texts, &parsed, &problem);
    QCOMPARE(ok, error.isEmpty());
    QCOMPARE(problem, error);
    // On any failure the output list is left empty.
    QCOMPARE(parsed, values);
}

void TestRequestProbe::answersShown()
{
    SerialLine line;
    line.responseTimeout = 300ms;
    ProbeOutcome outcome;
    outcome.opened = true;
    outcome.reply.status = ModbusReply::Status::Exception;
    // Codes 1 to 11 each get a meaning after the code number, except 9, whose text carries a
    // question mark.
    for (int code = 1; code <= 11; ++code) {
        outcome.reply.exceptionCode = code;
        const QString text = probeOutcomeText(outcome, line, m_texts);
        QVERIFY2(text.startsWith(QStringLiteral("The slave answered with exception %1: ").arg(code)), qPrintable(text));
        QCOMPARE(text.contains(QLatin1Char('?')), code == 9);  // no meaning for 9
    }
    outcome.reply.exceptionCode = 2;
    QCOMPARE(probeOutcomeText(outcome, line, m_texts),
             QStringLiteral("The slave answered with exception 2: illegal data address."));
    outcome.reply.status = ModbusReply::Status::Timeout;
    // The time-out text takes its number from the SerialLine, not from the reply.
    QCOMPARE(probeOutcomeText(outcome, line, m_texts), QStringLiteral("No answer within the time-out of 300 ms."));

    outcome.reply.status = ModbusReply::Status::Ok;
    outcome.reply.values = {0x1234, 0, 65535};
    // Each line starts with the address left-aligned in seven columns, counting up from the call's
    // start (98, 99, 100). Registers then show the value as four upper-case hex digits and in
    // decimal, for example 0x1234 and 4660.
    QCOMPARE(probeValueLines({1, ModbusFunction::ReadHoldingRegisters, 98, 3, {}}, outcome.reply),
             (QStringList{"98     0x1234  4660", "99     0x0000  0", "100    0xFFFF  65535"}));
    outcome.reply.values = {1, 0};
    // Bit reads show only the address column and 0 or 1.
    QCOMPARE(probeValueLines({1, ModbusFunction::ReadCoils, 7, 2, {}}, outcome.reply),
             (QStringList{"7      1", "8      0"}));
}

QTEST_GUILESS_MAIN(TestRequestProbe)
#include "tst_requestprobe.moc"
