#include "advanced/ConverterSimulator.h"

#include "advanced/AdvancedDatagrams.h"

using namespace AdvancedDatagrams;

namespace {

QString Enabled_Word(bool disabled)
{
    return disabled ? QStringLiteral("disabled") : QStringLiteral("enabled");
}

ConverterSimulator::Result Ignored(const QString &why)
{
    return {std::nullopt, QStringLiteral("ignored: ") + why};
}

}  // namespace

ConverterSimulator::ConverterSimulator()
    : m_bitmap(Bitmap_Bytes, '\0'), m_errors(Num_Polls, 0)
{
}

bool ConverterSimulator::Valid_Poll(int poll)
{
    return poll >= 1 && poll <= Num_Polls;
}

bool ConverterSimulator::Poll_Disabled(int poll) const
{
    if (!Valid_Poll(poll))
        return false;
    return (static_cast<quint8>(m_bitmap[(poll - 1) / 8]) >> ((poll - 1) % 8)) & 1;
}

void ConverterSimulator::Set_Poll_Disabled(int poll, bool disabled)
{
    if (!Valid_Poll(poll))
        return;
    const int byte = (poll - 1) / 8;
    const auto mask = static_cast<quint8>(1 << ((poll - 1) % 8));
    auto value = static_cast<quint8>(m_bitmap[byte]);
    value = disabled ? (value | mask) : (value & ~mask);
    m_bitmap[byte] = static_cast<char>(value);
}

quint32 ConverterSimulator::Error_Count(int poll) const
{
    return Valid_Poll(poll) ? m_errors[poll - 1] : 0;
}

void ConverterSimulator::Set_Error_Count(int poll, quint32 count)
{
    if (Valid_Poll(poll))
        m_errors[poll - 1] = count;
}

bool ConverterSimulator::Slave_Disabled(int slaveId) const
{
    return slaveId >= 1 && slaveId <= 247 && m_slaveDisabled.test(slaveId);
}

ConverterSimulator::Result ConverterSimulator::Handle(const QByteArray &datagram)
{
    if (datagram.isEmpty())
        return Ignored(QStringLiteral("empty datagram"));
    const auto code = static_cast<quint8>(datagram[0]);
    const qsizetype size = datagram.size();
    switch (code) {
    case Read_Status:
        return {QByteArray(1, char(Read_Status)) + m_bitmap, QStringLiteral("poll status sent")};
    case Read_Errors: {
        QByteArray reply(1 + 4 * Num_Polls, '\0');
        reply[0] = char(Read_Errors);
        for (int i = 0; i < Num_Polls; ++i)
            for (int b = 0; b < 4; ++b)
                reply[1 + 4 * i + b] = static_cast<char>(m_errors[i] >> (8 * b));
        return {reply, QStringLiteral("error counters sent")};
    }
    case Read_Transparent_Mode: {
        QByteArray reply(2, '\0');
        reply[0] = char(Read_Transparent_Mode);
        reply[1] = m_transparent ? 1 : 0;
        return {reply, QStringLiteral("transparent mode sent")};
    }
    case Write_Status:
        if (size != 1 + Bitmap_Bytes)
            return Ignored(QStringLiteral("0xB1 needs 130 bytes"));
        m_bitmap = datagram.mid(1);
        return {std::nullopt, QStringLiteral("poll status written")};
    case Write_Transparent_Mode:
        if (size != 2)
            return Ignored(QStringLiteral("0xB3 needs 2 bytes"));
        m_transparent = datagram[1] == 1;
        return {std::nullopt, QStringLiteral("transparent mode ") + Enabled_Word(!m_transparent)};
    case Slave_Polls:
        return Apply_Slave(datagram);
    case Single_Poll:
        return Apply_Single_Poll(datagram);
    default:
        return Ignored(QStringLiteral("unknown command"));
    }
}

ConverterSimulator::Result ConverterSimulator::Apply_Slave(const QByteArray &datagram)
{
    if (datagram.size() != 3)
        return Ignored(QStringLiteral("0xB5 needs 3 bytes"));
    const int slave = static_cast<quint8>(datagram[1]);
    if (slave < 1 || slave > 247)
        return Ignored(QStringLiteral("slave ID out of range"));
    const bool disable = datagram[2] != 0;
    m_slaveDisabled.set(slave, disable);
    return {std::nullopt, QStringLiteral("polls of slave %1 %2").arg(slave).arg(Enabled_Word(disable))};
}

ConverterSimulator::Result ConverterSimulator::Apply_Single_Poll(const QByteArray &datagram)
{
    if (datagram.size() != 3)
        return Ignored(QStringLiteral("0xB6 needs 3 bytes"));
    const int poll = static_cast<quint8>(datagram[1]);
    const bool disable = datagram[2] != 0;
    if (!Valid_Poll(poll))
        return {std::nullopt, QStringLiteral("poll %1 has no status bit").arg(poll)};
    Set_Poll_Disabled(poll, disable);
    return {std::nullopt, QStringLiteral("poll %1 %2").arg(poll).arg(Enabled_Word(disable))};
}
