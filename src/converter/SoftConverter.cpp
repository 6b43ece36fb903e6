/*
 * Runs the request table as a Modbus master, one exchange for each call of step(). step() picks
 * the due request, and exchange() works in three phases. First, under the state lock, it checks
 * the UDP switches and the poll field and takes the write data from the output image. Then it runs
 * the blocking transaction without the lock. Finally it takes the lock again to store read values,
 * or to count a failure, and to rewrite the diagnostic byte. Each entry of m_requests keeps one
 * request's schedule and error state. m_idleUntil holds the end of the cyclic delay, and step()
 * sends nothing before that time.
 */
#include "converter/SoftConverter.h"

#include "converter/ConverterClock.h"
#include "converter/ConverterData.h"
#include "converter/ConverterState.h"
#include "modbus/ModbusFunction.h"
#include "modbus/ModbusTransaction.h"

#include <algorithm>

using std::chrono::milliseconds;

namespace {

// How long a request that may not be sent waits before it is looked at
// again, when its own poll time is shorter.
constexpr milliseconds HeldRecheck{20};
// How long step() sleeps with no requests at all.
constexpr milliseconds NothingToDo{1000};

// The banks are decoded before they run: a record's function code is one
// of the eight Modbus functions of the request table.
bool isRead(quint8 functionCode)
{
    return isReadFunction(static_cast<ModbusFunction>(functionCode));
}

bool isBits(quint8 functionCode)
{
    return isBitFunction(static_cast<ModbusFunction>(functionCode));
}

// The data a write sends, as the image holds it.
QByteArray writeData(const ModbusRequest &r, const QByteArray &output)
{
    if (isBits(r.functionCode)) {
        // A bit write sends every byte touched by startBit plus pointCount bits. For example,
        // startBit 3 with 10 points gives (3 + 10 + 7) / 8 = 2 bytes.
        const int bytes = (r.startBit + r.pointCount + 7) / 8;
        return takeBytes(output, r.position, bytes);
    }
    return takeBytes(output, r.position, 2 * r.pointCount);
}

ModbusCall callOf(const ModbusRequest &r, const QByteArray &output)
{
    ModbusCall call;
    call.slave = r.slaveId;
    call.function = static_cast<ModbusFunction>(r.functionCode);
    call.address = r.address;
    call.count = r.pointCount;
    // A read sends no values. A write takes bits straight from the image, or converts 2 ×
    // pointCount bytes into registers using the request's flags.
    if (!isRead(r.functionCode)) {
        call.values = isBits(r.functionCode) ? takeBits(output, r.position, r.startBit, r.pointCount)
                                              : bytesToRegisters(takeBytes(output, r.position, 2 * r.pointCount),
                                                                 r.pointCount, r.flags);
    }
    return call;
}

void clearReadData(const ModbusRequest &r, QByteArray &input)
{
    // Zeroes exactly the span that a successful read would fill: pointCount bits from startBit, or
    // two bytes per register.
    if (isBits(r.functionCode))
        putBits(input, r.position, r.startBit, QVector<quint16>(r.pointCount, 0));
    else
        putBytes(input, r.position, QByteArray(2 * r.pointCount, '\0'));
}

}  // namespace

SoftConverter::SoftConverter(ConverterConfig config, ModbusMaster &master, const ConverterClock &clock,
                             ConverterState &state)
    : m_config(std::move(config))
    , m_master(master)
    , m_clock(clock)
    , m_state(state)
{
    const milliseconds start = m_clock.now();
    for (const ModbusRequest &record : m_config.requests)
        m_requests.append(Request{record, start, milliseconds::min(), 0, false, std::nullopt});
    m_idleUntil = start;
}

bool SoftConverter::inError(int request) const
{
    // A poll number out of range gives false here and 0 in consecutiveFailures, rather than an
    // error.
    return request >= 1 && request <= m_requests.size() && m_requests[request - 1].inError;
}

int SoftConverter::consecutiveFailures(int request) const
{
    return request >= 1 && request <= m_requests.size() ? m_requests[request - 1].consecutiveFailures : 0;
}

int SoftConverter::nextDue(milliseconds now) const
{
    int best = -1;
    for (int i = 0; i < m_requests.size(); ++i) {
        const Request &r = m_requests[i];
        if (r.due > now)
            continue;
        // The strict comparisons keep the lower index when both times are equal. For example, two
        // requests both due at 100 and last sent at 40 and 70: the one sent at 40 is chosen.
        if (best < 0 || r.due < m_requests[best].due
            || (r.due == m_requests[best].due && r.lastSent < m_requests[best].lastSent))
            best = i;
    }
    return best;
}

milliseconds SoftConverter::earliestDue() const
{
    milliseconds earliest = milliseconds::max();
    for (const Request &request : m_requests)
        earliest = std::min(earliest, request.due);
    return earliest;
}

milliseconds SoftConverter::step()
{
    if (m_requests.isEmpty())
        return m_clock.now() + NothingToDo;
    milliseconds now = m_clock.now();
    if (now < m_idleUntil)
        return m_idleUntil;
    const int index = nextDue(now);
    // Nothing is due, and every due time is later than now, so the earliest one is when to look
    // again.
    if (index < 0)
        return earliestDue();
    exchange(index, now);
    // A result at or before now means another request is already due.
    return std::max(m_idleUntil, earliestDue());
}

void SoftConverter::exchange(int index, milliseconds started)
{
    Request &request = m_requests[index];
    const ModbusRequest &r = request.record;
    const int poll = index + 1;
    const milliseconds pollTime(r.pollTime);

    // Decide and take the data under the lock; the exchange itself runs without it.
    std::optional<ModbusCall> call;
    std::optional<QByteArray> data;
    m_state.locked([&](ConverterSimulator &commands, ProcessImages &images) {
        // All three conditions must hold. The poll field is only consulted when the configuration
        // names a byte for it.
        const bool allowed = !commands.pollDisabled(poll) && !commands.slaveDisabled(r.slaveId)
                             && (!m_config.pollFieldByte
                                 || pollFieldEnables(images.output, *m_config.pollFieldByte, poll,
                                                     m_config.enableBitsSetMeanEnable));
        if (!allowed)
            return;
        if (!isRead(r.functionCode)) {
            data = writeData(r, images.output);
            // An unchanged on-change write is skipped. lastWritten is only set by an answered
            // write, so a failed write is sent again.
            if ((r.flags & ModbusRequest::FlagOnChange) && request.lastWritten == data)
                return;
        }
        call = callOf(r, images.output);
    });
    if (!call) {
        // A held request is looked at again after its poll time, but never sooner than 20 ms; a
        // poll time of 0, for example, waits 20 ms.
        request.due = started + std::max(pollTime, HeldRecheck);
        return;
    }

    const ModbusReply reply = m_master.transact(*call);
    const milliseconds ended = m_clock.now();
    // The next due time counts from the start of the exchange. For example, a start at 1000 with a
    // poll time of 500 makes the request due at 1500, however long the exchange took.
    request.due = started + pollTime;
    request.lastSent = started;
    // The cyclic delay counts from the end of the exchange.
    m_idleUntil = ended + m_config.cyclicDelay;

    m_state.locked([&](ConverterSimulator &commands, ProcessImages &images) {
        // A read reply with a different number of values than pointCount counts as a failure.
        const bool answered = reply.ok() && (!isRead(r.functionCode) || reply.values.size() == r.pointCount);
        if (answered) {
            request.consecutiveFailures = 0;
            request.inError = false;
            if (isRead(r.functionCode)) {
                if (isBits(r.functionCode))
                    putBits(images.input, r.position, r.startBit, reply.values);
                else
                    putBytes(images.input, r.position, registersToBytes(reply.values, r.flags));
            } else {
                request.lastWritten = data;
            }
        } else {
            // The UDP error counter grows on every failure, whatever MaxError is.
            commands.setErrorCount(poll, commands.errorCount(poll) + 1);
            applyFailure(request, images.input);
        }
        // The diagnostic byte is rewritten after every exchange, whether it succeeded or failed.
        writeDiagnostic(images.input);
    });
}

void SoftConverter::applyFailure(Request &request, QByteArray &input)
{
    ++request.consecutiveFailures;
    // A MaxError of 0 acts as 1. With MaxError 3, the third consecutive failure puts the request
    // in error.
    const auto limit = qMax<quint32>(1, request.record.maxErrors);
    // Once the request is in error, further failures only raise the count, so the read data is
    // cleared just once.
    if (quint32(request.consecutiveFailures) < limit || request.inError)
        return;
    request.inError = true;
    if (m_config.clearDataOnError && isRead(request.record.functionCode))
        clearReadData(request.record, input);
}

void SoftConverter::writeDiagnostic(QByteArray &input) const
{
    // Nothing is written when no byte is configured or the byte lies past the input image.
    if (!m_config.diagnosticByte || *m_config.diagnosticByte >= input.size())
        return;
    const int inError = int(std::count_if(m_requests.cbegin(), m_requests.cend(),
                                          [](const Request &r) { return r.inError; }));
    input[*m_config.diagnosticByte] = char(diagnosticByte(inError, int(m_requests.size())));
}
