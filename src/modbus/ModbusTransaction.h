#pragma once

#include "modbus/ModbusFunction.h"

#include <QString>
#include <QVector>

// One request to a slave. For bit functions a value is 0 or 1 per coil.
struct ModbusCall {
    int slave = 1;
    ModbusFunction function = ModbusFunction::ReadHoldingRegisters;
    int address = 0;
    int count = 1;
    QVector<quint16> values;  // what a write sends; empty for reads
};

// What came back.
struct ModbusReply {
    enum class Status {
        Ok,         // the slave answered; values hold what a read returned
        Exception,  // the slave answered with an exception code
        Timeout,    // no (complete) answer within the response time-out
        Failed      // a broken answer (CRC, wrong length) or a local fault
    };
    Status status = Status::Failed;
    int exceptionCode = 0;      // 1 illegal function, 2 illegal data address, ...
    QVector<quint16> values;    // read values: registers, or 0/1 per bit
    QString error;              // for Failed: what went wrong, in plain words

    bool ok() const { return status == Status::Ok; }
};

// Something that carries Modbus calls to slaves: the RTU master on a serial
// line, or a stand-in in tests.
class ModbusMaster {
public:
    virtual ~ModbusMaster() = default;
    // Sends one call and waits for its answer (or the time-out).
    virtual ModbusReply transact(const ModbusCall &call) = 0;
};
