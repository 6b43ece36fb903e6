/*
 * Validates a parameter set before saving by running numbered checks in a fixed order through a
 * Checker that records failures. Each check reads a parameter's text as a number, which is -1 when
 * unreadable. It then logs the check number, parameter, text row and optional bound whenever its
 * rule fails. In FirstOnly mode the Checker stops recording after the first failure, though later
 * checks still run. Gateway octets, the RS232 baud limit, the diagnostic address and the poll
 * address are checked only when their enabling field allows.
 */
#include "comm/ParGenChecks.h"

#include "foundation/TextTable.h"

#include <algorithm>

namespace {

using P = ParGenPar;

constexpr int FirstOctetText = 152;  // 152..163: IP, mask and gateway octets
constexpr int TextPort = 164;
constexpr int TextNbIn = 166;
constexpr int TextNbOut = 167;
constexpr int TextTimeOut = 175;
constexpr int TextCyclicDelay = 176;
constexpr int TextDiagnostic = 712;
constexpr int TextModbusPolls = 958;
constexpr int TextStopBits = 960;
constexpr int TextBaudRS232 = 967;

// Lies below every lower bound used here (0 or 1), so an empty or non-numeric edit always fails
// its range.
constexpr int Unreadable = -1;

// Ports used by PROFINET and by the converter's own services.
constexpr int ReservedPorts[] = {34962, 34963, 34964, 10000, 10001, 5000};

class Checker {
public:
    Checker(const ParGenSet &set, ParGenCheckMode mode) : m_set(set), m_mode(mode) {}

    bool done() const { return m_mode == ParGenCheckMode::FirstOnly && !m_failures.isEmpty(); }

    int value(P par) const { return m_set.number(par, Unreadable); }

    // Check number `check`: records a failure unless `passes`.
    void expect(bool passes, int check, P field, int text, std::optional<qint64> bound = {})
    {
        // Once done(), later failures are dropped, so FirstOnly keeps exactly the earliest one in
        // order.
        if (!passes && !done())
            m_failures.append({check, field, text, bound});
    }

    void range(int check, P field, int text, int low, int high)
    {
        const int v = value(field);
        expect(v >= low && v <= high, check, field, text);
    }

    QList<ParGenFailure> failures() const { return m_failures; }

private:
    const ParGenSet &m_set;
    ParGenCheckMode m_mode;
    QList<ParGenFailure> m_failures;
};

void checkOctets(Checker &c, const ParGenSet &set)
{
    const bool gateway = set.flag(P::PROFINET_EN_GAT);
    for (int i = 0; i < 12; ++i) {
        const auto field = static_cast<P>(static_cast<int>(P::PROFINET_IP1) + i);
        // Octets 9 to 12 are the gateway; with the gateway off the loop ends after the subnet
        // mask, so checks 9 to 12 never fire.
        if (i >= 8 && !gateway)
            break;
        // Check numbers 1..12 and text rows 152..163 advance with the field, e.g. i = 4 is
        // PROFINET_SM1, check 5, row 156.
        c.range(i + 1, field, FirstOctetText + i, 0, 255);
    }
}

void checkPort(Checker &c)
{
    const int port = c.value(P::PROFINET_PORT);
    const bool reserved = std::find(std::begin(ReservedPorts), std::end(ReservedPorts), port)
                          != std::end(ReservedPorts);
    // Port 0, anything above 65535 and each reserved port all fail check 13.
    c.expect(port >= 1 && port <= 65535 && !reserved, 13, P::PROFINET_PORT, TextPort);
}

}  // namespace

QString ParGenFailure::message(const TextTable &texts) const
{
    QString text = texts.text(this->text);
    if (bound)
        text += QString::number(*bound);
    return text;
}

QList<ParGenFailure> checkParGen(const ParGenSet &set, int numModbusPolls, ParGenCheckMode mode)
{
    Checker c(set, mode);
    checkOctets(c, set);
    checkPort(c);
    // Only RS232 (position 0) limits the baud rate; a baud position of -1 passes, being below
    // ParGenFirstRs485OnlyBaud.
    if (set.index(P::MODBUS_MASTER_SERIAL) == 0)
        c.expect(set.index(P::MODBUS_MASTER_BAUDRATE) < ParGenFirstRs485OnlyBaud, 14,
                 P::MODBUS_MASTER_BAUDRATE, TextBaudRS232);
    c.range(15, P::MODBUS_MASTER_TIMEOUT, TextTimeOut, 0, 100000);
    c.range(16, P::MODBUS_MASTER_CYCLICDELAY, TextCyclicDelay, 0, 10000);
    c.range(17, P::MODBUS_MASTER_NB_IN, TextNbIn, 1, 1439);
    c.range(18, P::MODBUS_MASTER_NB_OUT, TextNbOut, 1, 1439);

    // The diagnostic byte lies in the input area (size OUT), the poll field
    // in the output area (size IN).
    // 64-bit bounds: the texts may hold any 32-bit value.
    const qint64 in = c.value(P::MODBUS_MASTER_NB_IN);
    const qint64 out = c.value(P::MODBUS_MASTER_NB_OUT);
    if (set.flag(P::PROFINET_ENABLE_DIAGNOSTIC)) {
        // E.g. NB_OUT 512 allows addresses 0..511, and 511 is appended to row 712's text.
        const qint64 high = out - 1;
        const int v = c.value(P::PROFINET_DIAGNOSTIC_ADDRESS);
        c.expect(v >= 0 && v <= high, 19, P::PROFINET_DIAGNOSTIC_ADDRESS, TextDiagnostic, high);
    }
    if (set.flag(P::PROFINET_ENABLE_MODBUS_POLLS)) {
        // E.g. NB_IN 512 with a 3-byte poll field allows 0..509, so the whole field fits inside
        // the area.
        const qint64 high = in - numModbusPolls;
        const int v = c.value(P::PROFINET_MODBUS_POLLS_ADDRESS);
        c.expect(v >= 0 && v <= high, 20, P::PROFINET_MODBUS_POLLS_ADDRESS, TextModbusPolls, high);
    }
    // Refuses two stop bits combined with odd or even parity.
    c.expect(!(set.index(P::MODBUS_MASTER_STOPBITS) > 0 && set.index(P::MODBUS_MASTER_PARITY) > 0),
             21, P::MODBUS_MASTER_STOPBITS, TextStopBits);
    return c.failures();
}

std::optional<ParGenFailure> firstParGenFailure(const ParGenSet &set, int numModbusPolls)
{
    const QList<ParGenFailure> failures = checkParGen(set, numModbusPolls, ParGenCheckMode::FirstOnly);
    if (failures.isEmpty())
        return std::nullopt;
    return failures.first();
}
