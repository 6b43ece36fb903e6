#pragma once

#include "converter/ConverterConfig.h"

#include <QByteArray>
#include <QList>

#include <chrono>
#include <optional>

class ConverterClock;
class ConverterState;
class ModbusMaster;

// The converter's Modbus master, run from the banks: each request of the
// table is sent at its poll time, reads into the input image, writes from
// the output image (a write flagged "on change" only when its data differ
// from what was last written), with the cyclic delay of idle time after
// every exchange. A request is sent only while its poll is enabled (0xB1,
// 0xB6), its slave is enabled (0xB5) and the poll field lets it. Every
// failed exchange counts in the request's error counter (0xB2); MaxError
// consecutive failures put the request in error until it is answered again.
//
// One exchange a call of step(), which blocks as long as the master does;
// the master and the clock are given, so tests drive it with stand-ins.
class SoftConverter {
public:
    SoftConverter(ConverterConfig config, ModbusMaster &master, const ConverterClock &clock,
                  ConverterState &state);

    // Sends the next request that is due, if any, and returns the time at
    // which step() has something to do again.
    std::chrono::milliseconds step();

    int requestCount() const { return int(m_requests.size()); }
    // Requests count from 1 (the device's poll numbers).
    bool inError(int request) const;
    int consecutiveFailures(int request) const;

private:
    struct Request {
        ModbusRequest record;
        std::chrono::milliseconds due{0};
        std::chrono::milliseconds lastSent = std::chrono::milliseconds::min();
        int consecutiveFailures = 0;
        bool inError = false;
        std::optional<QByteArray> lastWritten;  // the data of the last answered write
    };

    // The next request due at now: the earliest due time; on a tie the one
    // sent longest ago, then the lowest index.
    int nextDue(std::chrono::milliseconds now) const;
    std::chrono::milliseconds earliestDue() const;
    void exchange(int index, std::chrono::milliseconds started);
    void applyFailure(Request &request, QByteArray &input);
    void writeDiagnostic(QByteArray &input) const;

    ConverterConfig m_config;
    ModbusMaster &m_master;
    const ConverterClock &m_clock;
    ConverterState &m_state;
    QList<Request> m_requests;
    std::chrono::milliseconds m_idleUntil{0};
};
