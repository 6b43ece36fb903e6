/*
 * Plays the converter's side of the command interface. handle reads the first byte of a datagram
 * as a Command, then either builds a reply from the stored state or changes that state. The read
 * commands, the write commands and the public accessors all share the same poll bitmap and error
 * counters. So a poll set through setPollDisabled, or a count set through setErrorCount, is what
 * 0xB0 and 0xB2 report. Each Result carries an optional reply and a note for the log. Rejected
 * datagrams get no reply and a note that starts with "ignored: ".
 */
#include "advanced/ConverterSimulator.h"

#include "advanced/AdvancedDatagrams.h"

using namespace AdvancedDatagrams;

namespace {

QString enabledWord(bool disabled)
{
    return disabled ? QStringLiteral("disabled") : QStringLiteral("enabled");
}

ConverterSimulator::Result ignored(const QString &why)
{
    return {std::nullopt, QStringLiteral("ignored: ") + why};
}

}  // namespace

// The bitmap starts all zero, so every poll starts enabled, and all 1024 counters start at zero.
ConverterSimulator::ConverterSimulator()
    : m_bitmap(BitmapSize, '\0')
    , m_errors(PollCount, 0)
{
}

bool ConverterSimulator::isValidPoll(int poll)
{
    return poll >= 1 && poll <= PollCount;
}

bool ConverterSimulator::pollDisabled(int poll) const
{
    if (!isValidPoll(poll))
        return false;
    // Poll n is bit (n-1) mod 8 of byte (n-1) div 8, so poll 10 is bit 1 of byte 1. A poll out of
    // range reads as enabled.
    return (static_cast<quint8>(m_bitmap[(poll - 1) / 8]) >> ((poll - 1) % 8)) & 1;
}

void ConverterSimulator::setPollDisabled(int poll, bool disabled)
{
    if (!isValidPoll(poll))
        return;
    const int byte = (poll - 1) / 8;
    // Only this poll's bit changes; the other seven polls that share the byte keep their bits.
    const auto mask = static_cast<quint8>(1 << ((poll - 1) % 8));
    auto value = static_cast<quint8>(m_bitmap[byte]);
    value = disabled ? (value | mask) : (value & ~mask);
    m_bitmap[byte] = static_cast<char>(value);
}

quint32 ConverterSimulator::errorCount(int poll) const
{
    // Reading a poll out of range gives 0, and writing one is dropped.
    return isValidPoll(poll) ? m_errors[poll - 1] : 0;
}

void ConverterSimulator::setErrorCount(int poll, quint32 count)
{
    if (isValidPoll(poll))
        m_errors[poll - 1] = count;
}

bool ConverterSimulator::slaveDisabled(int slaveId) const
{
    // The bitset is indexed by the ID itself, so bit 0 is never set and any ID outside 1 to 247
    // reads false.
    return slaveId >= 1 && slaveId <= 247 && m_slaveDisabled.test(slaveId);
}

ConverterSimulator::Result ConverterSimulator::handle(const QByteArray &datagram)
{
    if (datagram.isEmpty())
        return ignored(QStringLiteral("empty datagram"));
    const auto command = static_cast<Command>(static_cast<quint8>(datagram[0]));
    const qsizetype size = datagram.size();
    // The read commands are answered whatever the datagram's length; only the write commands check
    // it.
    switch (command) {
    case Command::ReadStatus:
        return {readCommand(Command::ReadStatus) + m_bitmap, QStringLiteral("poll status sent")};
    case Command::ReadErrors: {
        QByteArray reply(1 + 4 * PollCount, '\0');
        reply[0] = char(Command::ReadErrors);
        for (int i = 0; i < PollCount; ++i)
            for (int b = 0; b < 4; ++b)
                reply[1 + 4 * i + b] = static_cast<char>(m_errors[i] >> (8 * b));
        return {reply, QStringLiteral("error counters sent")};
    }
    case Command::ReadTransparentMode: {
        QByteArray reply(2, '\0');
        reply[0] = char(Command::ReadTransparentMode);
        reply[1] = m_transparent ? 1 : 0;
        return {reply, QStringLiteral("transparent mode sent")};
    }
    case Command::WriteStatus:
        if (size != 1 + BitmapSize)
            return ignored(QStringLiteral("0xB1 needs 130 bytes"));
        // The 129 bytes after the code replace the bitmap whole, so it stays 129 bytes long.
        m_bitmap = datagram.mid(1);
        return {std::nullopt, QStringLiteral("poll status written")};
    case Command::WriteTransparentMode:
        if (size != 2)
            return ignored(QStringLiteral("0xB3 needs 2 bytes"));
        // Only the byte 1 enables; any other value disables. The flag is negated for the note
        // because enabledWord takes a disabled flag.
        m_transparent = datagram[1] == 1;
        return {std::nullopt, QStringLiteral("transparent mode ") + enabledWord(!m_transparent)};
    case Command::SlavePolls:
        return applySlave(datagram);
    case Command::SinglePoll:
        return applySinglePoll(datagram);
    }
    // Reached when the first byte matches no Command.
    return ignored(QStringLiteral("unknown command"));
}

ConverterSimulator::Result ConverterSimulator::applySlave(const QByteArray &datagram)
{
    if (datagram.size() != 3)
        return ignored(QStringLiteral("0xB5 needs 3 bytes"));
    const int slave = static_cast<quint8>(datagram[1]);
    if (slave < 1 || slave > 247)
        return ignored(QStringLiteral("slave ID out of range"));
    const bool disable = datagram[2] != 0;
    // Only the slave's flag is stored; the poll bitmap is left as it is.
    m_slaveDisabled.set(slave, disable);
    return {std::nullopt, QStringLiteral("polls of slave %1 %2").arg(slave).arg(enabledWord(disable))};
}

ConverterSimulator::Result ConverterSimulator::applySinglePoll(const QByteArray &datagram)
{
    if (datagram.size() != 3)
        return ignored(QStringLiteral("0xB6 needs 3 bytes"));
    const int poll = static_cast<quint8>(datagram[1]);
    const bool disable = datagram[2] != 0;
    // The poll number is a single byte, so only polls 1 to 255 can be reached this way. Poll 0
    // gets a note but is not marked as ignored.
    if (!isValidPoll(poll))
        return {std::nullopt, QStringLiteral("poll %1 has no status bit").arg(poll)};
    setPollDisabled(poll, disable);
    return {std::nullopt, QStringLiteral("poll %1 %2").arg(poll).arg(enabledWord(disable))};
}
