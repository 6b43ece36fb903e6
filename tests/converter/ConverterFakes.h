#pragma once

#include "converter/ConverterClock.h"
#include "modbus/ModbusTransaction.h"

#include <QList>
#include <QSet>

#include <chrono>

// A clock that moves only when told.
class FakeClock : public ConverterClock {
public:
    std::chrono::milliseconds now() const override { return time; }
    std::chrono::milliseconds time{0};
};

// A Modbus master that answers at once from its own values, or not at all
// for an absent slave, and keeps every call with the time it was made.
// Each exchange moves the clock by exchangeTime.
class FakeMaster : public ModbusMaster {
public:
    explicit FakeMaster(FakeClock &clock)
        : m_clock(clock)
    {
    }

    struct Sent {
        std::chrono::milliseconds at;
        ModbusCall call;
    };

    ModbusReply transact(const ModbusCall &call) override
    {
        sent.append({m_clock.time, call});
        m_clock.time += exchangeTime;
        ModbusReply reply;
        if (absentSlaves.contains(call.slave)) {
            reply.status = ModbusReply::Status::Timeout;
            return reply;
        }
        reply.status = ModbusReply::Status::Ok;
        if (int(call.function) <= 4)
            for (int i = 0; i < call.count; ++i)
                reply.values.append(i < readValues.size() ? readValues[i] : 0);
        return reply;
    }

    // The calls made to one slave.
    QList<Sent> sentTo(int slave) const
    {
        QList<Sent> calls;
        for (const Sent &s : sent)
            if (s.call.slave == slave)
                calls.append(s);
        return calls;
    }

    QList<Sent> sent;
    QSet<int> absentSlaves;
    QVector<quint16> readValues;
    std::chrono::milliseconds exchangeTime{0};

private:
    FakeClock &m_clock;
};
