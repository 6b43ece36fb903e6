#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <bitset>
#include <optional>

// The converter's side of the UDP command interface, without the socket:
// it keeps a poll bitmap, one error counter a poll and the transparent mode,
// answers the three read commands from them and applies the four write
// commands. Commands of a wrong length are ignored.
class ConverterSimulator {
public:
    ConverterSimulator();

    struct Result {
        std::optional<QByteArray> reply;  // datagram to send back, if any
        QString note;                     // what was done, for the log
    };
    Result handle(const QByteArray &datagram);

    // Poll numbers count from 1 to 1024.
    bool pollDisabled(int poll) const;
    void setPollDisabled(int poll, bool disabled);
    quint32 errorCount(int poll) const;
    void setErrorCount(int poll, quint32 count);
    bool transparentMode() const { return m_transparent; }
    void setTransparentMode(bool enabled) { m_transparent = enabled; }
    // Slaves disabled by 0xB5, 1 to 247.
    bool slaveDisabled(int slaveId) const;

private:
    static bool isValidPoll(int poll);
    Result applySlave(const QByteArray &datagram);
    Result applySinglePoll(const QByteArray &datagram);

    QByteArray m_bitmap;          // 129 bytes, bit set = poll disabled
    QList<quint32> m_errors;      // 1024 counters
    bool m_transparent = false;
    std::bitset<248> m_slaveDisabled;
};
