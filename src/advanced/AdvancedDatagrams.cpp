#include "advanced/AdvancedDatagrams.h"

#include "app/IntText.h"

namespace AdvancedDatagrams {

namespace {

std::optional<quint8> In_Range(const QString &text, int low, int high)
{
    const int value = Int_Text(text, -1);
    if (value < low || value > high)
        return std::nullopt;
    return static_cast<quint8>(value);
}

QByteArray Three_Bytes(Code code, quint8 value, int itemIndex)
{
    QByteArray bytes(3, '\0');
    bytes[0] = static_cast<char>(code);
    bytes[1] = static_cast<char>(value);
    bytes[2] = static_cast<char>(itemIndex == 0 ? 0 : 1);
    return bytes;
}

Reply Decode_Status(const QByteArray &datagram)
{
    Reply reply;
    reply.kind = Reply::Kind::Status;
    const qsizetype bits = qMin<qsizetype>((datagram.size() - 1) * 8, Num_Polls);
    reply.disabled.reserve(bits);
    for (qsizetype i = 0; i < bits; ++i) {
        const auto byte = static_cast<quint8>(datagram[1 + i / 8]);
        reply.disabled.append((byte >> (i % 8)) & 1);
    }
    return reply;
}

Reply Decode_Errors(const QByteArray &datagram)
{
    Reply reply;
    reply.kind = Reply::Kind::Errors;
    const qsizetype groups = qMin<qsizetype>((datagram.size() - 1) / 4, Num_Polls);
    reply.errors.reserve(groups);
    const auto *p = reinterpret_cast<const quint8 *>(datagram.constData()) + 1;
    for (qsizetype g = 0; g < groups; ++g, p += 4)
        reply.errors.append(quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16
                            | quint32(p[3]) << 24);
    return reply;
}

}  // namespace

QString Enable_Text()
{
    return QStringLiteral("Enable");
}

QString Disable_Text()
{
    return QStringLiteral("Disable");
}

QString Status_Text(bool disabled)
{
    return disabled ? Disable_Text() : Enable_Text();
}

QByteArray Read_Command(Code code)
{
    return QByteArray(1, static_cast<char>(code));
}

QByteArray Write_Status_Command(const QList<bool> &disabled)
{
    QByteArray bytes(1 + Bitmap_Bytes, '\0');
    bytes[0] = static_cast<char>(Write_Status);
    const qsizetype polls = qMin<qsizetype>(disabled.size(), Num_Polls);
    for (qsizetype i = 0; i < polls; ++i) {
        if (disabled[i])
            bytes[1 + i / 8] = static_cast<char>(bytes[1 + i / 8] | (1 << (i % 8)));
    }
    return bytes;
}

QByteArray Write_Transparent_Mode_Command(bool enable)
{
    QByteArray bytes(2, '\0');
    bytes[0] = static_cast<char>(Write_Transparent_Mode);
    bytes[1] = enable ? 1 : 0;
    return bytes;
}

std::optional<quint8> Slave_ID_Of(const QString &text)
{
    return In_Range(text, 1, 247);
}

std::optional<quint8> Poll_Number_Of(const QString &text)
{
    return In_Range(text, 0, 255);
}

QByteArray Slave_Polls_Command(quint8 slaveId, int itemIndex)
{
    return Three_Bytes(Slave_Polls, slaveId, itemIndex);
}

QByteArray Single_Poll_Command(quint8 pollNumber, int itemIndex)
{
    return Three_Bytes(Single_Poll, pollNumber, itemIndex);
}

Reply Decode_Reply(int lastCmd, const QByteArray &datagram)
{
    if (datagram.isEmpty())
        return {};
    const auto code = static_cast<quint8>(datagram[0]);
    if (lastCmd == Last::Status && code == Read_Status)
        return Decode_Status(datagram);
    if (lastCmd == Last::Errors && code == Read_Errors)
        return Decode_Errors(datagram);
    if (lastCmd == Last::Transparent && code == Read_Transparent_Mode && datagram.size() >= 2) {
        Reply reply;
        reply.kind = Reply::Kind::Transparent;
        reply.transparentEnabled = static_cast<quint8>(datagram[1]) == 1;
        return reply;
    }
    return {};
}

QString Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ')).toUpper();
}

}  // namespace AdvancedDatagrams
