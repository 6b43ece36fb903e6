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
    Result Handle(const QByteArray &datagram);

    // Poll numbers count from 1 to 1024.
    bool Poll_Disabled(int poll) const;
    void Set_Poll_Disabled(int poll, bool disabled);
    quint32 Error_Count(int poll) const;
    void Set_Error_Count(int poll, quint32 count);
    bool Transparent_Mode() const { return m_transparent; }
    void Set_Transparent_Mode(bool enabled) { m_transparent = enabled; }
    // Slaves disabled by 0xB5, 1 to 247.
    bool Slave_Disabled(int slaveId) const;

private:
    static bool Valid_Poll(int poll);
    Result Apply_Slave(const QByteArray &datagram);
    Result Apply_Single_Poll(const QByteArray &datagram);

    QByteArray m_bitmap;          // 129 bytes, bit set = poll disabled
    QList<quint32> m_errors;      // 1024 counters
    bool m_transparent = false;
    std::bitset<248> m_slaveDisabled;
};
