/*
 * Drives a ModbusRtuMaster against a PtyModbusSlave over a pseudo-terminal. Both are rebuilt for
 * every test function by init and released by cleanup. Each test either seeds the slave's tables
 * directly or sends calls through transact, then checks the reply together with the raw request
 * frames the slave recorded. That way a test sees what went onto the bus as well as what came
 * back. Calls the master refuses must leave the slave's request count at zero.
 */
#include "modbus/ModbusRtuMaster.h"
#include "support/PtyModbusSlave.h"

#include <QtTest>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(ModbusFunction)
Q_DECLARE_METATYPE(ModbusReply::Status)
Q_DECLARE_METATYPE(ModbusCall)

// The master as the probe and the soft converter use it: each function code
// against a slave on the far end of a pseudo-terminal.
class TestModbusRtuMaster : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void readsWhatTheSlaveHolds_data();
    void readsWhatTheSlaveHolds();
    void writesReachTheSlave();
    void failuresAreTold_data();
    void failuresAreTold();
    void refusesCallsItCannotSend_data();
    void refusesCallsItCannotSend();
    void refusesALineThatCannotOpen();

private:
    std::unique_ptr<PtyModbusSlave> m_slave;
    std::unique_ptr<ModbusRtuMaster> m_master;
};

void TestModbusRtuMaster::init()
{
    // The slave answers to id 7, and calls to id 8 go unanswered, which is how the absent-slave
    // row gets its time-out.
    m_slave = std::make_unique<PtyModbusSlave>(7);
    QString error;
    QVERIFY2(m_slave->start(&error), qPrintable(error));
    m_master = std::make_unique<ModbusRtuMaster>();
    SerialLine line;
    line.device = m_slave->devicePath();
    line.baudRate = 115200;
    line.parity = 'E';
    // The absent-slave row waits out this 200 ms once per run.
    line.responseTimeout = 200ms;
    QVERIFY2(m_master->open(line, &error), qPrintable(error));
}

void TestModbusRtuMaster::cleanup()
{
    // The master is released before the slave, the reverse of the order init creates them in.
    m_master.reset();
    m_slave.reset();
}

void TestModbusRtuMaster::readsWhatTheSlaveHolds_data()
{
    QTest::addColumn<ModbusFunction>("function");
    QTest::addColumn<int>("address");
    QTest::addColumn<QVector<quint16>>("expected");

    QTest::newRow("holding registers") << ModbusFunction::ReadHoldingRegisters << 10
                                       << QVector<quint16>{0x1234, 0, 0xFFFF};
    QTest::newRow("input registers") << ModbusFunction::ReadInputRegisters << 998 << QVector<quint16>{42, 43};
    // Ten coils from 5: the answer's bits cross from its first data byte into the second.
    QTest::newRow("coils across a byte") << ModbusFunction::ReadCoils << 5
                                         << QVector<quint16>{1, 0, 0, 1, 1, 0, 0, 0, 1, 1};
    QTest::newRow("discrete inputs") << ModbusFunction::ReadDiscreteInputs << 0 << QVector<quint16>{0, 1, 1};
}

void TestModbusRtuMaster::readsWhatTheSlaveHolds()
{
    QFETCH(ModbusFunction, function);
    QFETCH(int, address);
    QFETCH(QVector<quint16>, expected);
    // The slave is seeded point by point, starting at the row's address, so expected is both the
    // seeded data and the answer to compare.
    for (int i = 0; i < expected.size(); ++i) {
        switch (function) {
        case ModbusFunction::ReadHoldingRegisters: m_slave->setHoldingRegister(address + i, expected[i]); break;
        case ModbusFunction::ReadInputRegisters: m_slave->setInputRegister(address + i, expected[i]); break;
        case ModbusFunction::ReadCoils: m_slave->setCoil(address + i, expected[i]); break;
        default: m_slave->setDiscreteInput(address + i, expected[i]); break;
        }
    }
    // An empty values list marks a read, and the count is the number of seeded points, for example
    // 10 for the coil row.
    const ModbusReply reply = m_master->transact({7, function, address, int(expected.size()), {}});
    QCOMPARE(reply.status, ModbusReply::Status::Ok);
    QCOMPARE(reply.values, expected);
    QCOMPARE(m_slave->requestCount(), 1);
    // In an RTU frame, byte 1 follows the slave address and holds the function code, so this
    // proves the requested function was the one sent.
    QCOMPARE(int(quint8(m_slave->requests().first().at(1))), int(function));
}

void TestModbusRtuMaster::writesReachTheSlave()
{
    QVERIFY(m_master->transact({7, ModbusFunction::WriteSingleRegister, 3, 1, {0xBEEF}}).ok());
    QVERIFY(m_master->transact({7, ModbusFunction::WriteMultipleRegisters, 20, 2, {1, 2}}).ok());
    QVERIFY(m_master->transact({7, ModbusFunction::WriteSingleCoil, 1, 1, {1}}).ok());
    QVERIFY(m_master->transact({7, ModbusFunction::WriteMultipleCoils, 6, 4, {1, 1, 0, 1}}).ok());
    QCOMPARE(m_slave->holdingRegister(3), quint16(0xBEEF));
    QCOMPARE(m_slave->holdingRegister(20), quint16(1));
    QCOMPARE(m_slave->holdingRegister(21), quint16(2));
    QVERIFY(m_slave->coil(1));
    QVERIFY(m_slave->coil(6) && m_slave->coil(7) && !m_slave->coil(8) && m_slave->coil(9));
    // One register and one coil still go out with the single-point functions
    // 6 and 5, the multiple ones with 16 and 15.
    QVector<int> codes;
    for (const QByteArray &request : m_slave->requests())
        codes.append(quint8(request.at(1)));
    QCOMPARE(codes, (QVector<int>{6, 16, 5, 15}));
}

void TestModbusRtuMaster::failuresAreTold_data()
{
    QTest::addColumn<int>("slave");
    QTest::addColumn<int>("address");
    QTest::addColumn<ModbusReply::Status>("status");
    QTest::addColumn<int>("exceptionCode");

    // Reading two registers from TableSize runs past the slave's table, so the slave answers with
    // Modbus exception 2. Id 8 has no slave, so the master waits out the time-out and the
    // exception code stays 0.
    QTest::newRow("illegal data address") << 7 << PtyModbusSlave::TableSize << ModbusReply::Status::Exception << 2;
    QTest::newRow("absent slave") << 8 << 0 << ModbusReply::Status::Timeout << 0;
}

void TestModbusRtuMaster::failuresAreTold()
{
    QFETCH(int, slave);
    QFETCH(int, address);
    QFETCH(ModbusReply::Status, status);
    QFETCH(int, exceptionCode);
    const ModbusReply reply = m_master->transact({slave, ModbusFunction::ReadHoldingRegisters, address, 2, {}});
    QCOMPARE(reply.status, status);
    QCOMPARE(reply.exceptionCode, exceptionCode);
    // The line is still usable afterwards.
    m_slave->setHoldingRegister(0, 99);
    const ModbusReply next = m_master->transact({7, ModbusFunction::ReadHoldingRegisters, 0, 1, {}});
    QVERIFY(next.ok());
    QCOMPARE(next.values, QVector<quint16>{99});
}

void TestModbusRtuMaster::refusesCallsItCannotSend_data()
{
    QTest::addColumn<ModbusCall>("call");
    // Each row breaks one limit: more than 125 registers in one read, zero points, 65535 plus 2
    // points running past the last address, two values for a count of 3, or an id above 247.
    QTest::newRow("126 registers") << ModbusCall{7, ModbusFunction::ReadHoldingRegisters, 0, 126, {}};
    QTest::newRow("no points") << ModbusCall{7, ModbusFunction::ReadCoils, 0, 0, {}};
    QTest::newRow("past 65535") << ModbusCall{7, ModbusFunction::ReadInputRegisters, 65535, 2, {}};
    QTest::newRow("values missing") << ModbusCall{7, ModbusFunction::WriteMultipleRegisters, 0, 3, {1, 2}};
    QTest::newRow("slave 248") << ModbusCall{248, ModbusFunction::ReadHoldingRegisters, 0, 1, {}};
}

void TestModbusRtuMaster::refusesCallsItCannotSend()
{
    QFETCH(ModbusCall, call);
    const ModbusReply reply = m_master->transact(call);
    QCOMPARE(reply.status, ModbusReply::Status::Failed);
    QVERIFY(!reply.error.isEmpty());
    // A count of zero shows the master refuses before writing anything to the line.
    QCOMPARE(m_slave->requestCount(), 0);
}

void TestModbusRtuMaster::refusesALineThatCannotOpen()
{
    ModbusRtuMaster master;
    QString error;
    SerialLine line;
    // This name under the temporary directory is never created, so opening it has to fail.
    line.device = QDir::temp().filePath(QStringLiteral("qx7240-no-such-serial-device"));
    QVERIFY(!master.open(line, &error));
    QVERIFY(error.contains(line.device));
    QVERIFY(!master.isOpen());
    // Without an open line the call fails at once with Failed instead of waiting out a time-out.
    QCOMPARE(master.transact({1, ModbusFunction::ReadCoils, 0, 1, {}}).status, ModbusReply::Status::Failed);
}

QTEST_GUILESS_MAIN(TestModbusRtuMaster)
#include "tst_modbusrtumaster.moc"
