/*
 * Builds the command datagrams for the converter and turns its replies into a Reply for display.
 * Every command starts with its Command byte. decodeReply accepts a datagram only when its first
 * byte equals the last command sent. It then hands the bytes after that first byte to the status,
 * error or transparent decoder.
 */
#include "advanced/AdvancedDatagrams.h"

#include "foundation/IntText.h"

namespace AdvancedDatagrams {

namespace {

std::optional<quint8> inRange(const QString &text, int low, int high)
{
    // The fallback -1 lies below both ranges used, so text that is not an integer gives nullopt.
    const int value = intFromText(text, -1);
    if (value < low || value > high)
        return std::nullopt;
    return static_cast<quint8>(value);
}

QByteArray threeBytes(Command command, quint8 value, int itemIndex)
{
    QByteArray bytes(3, '\0');
    bytes[0] = static_cast<char>(command);
    bytes[1] = static_cast<char>(value);
    // Any item index other than 0 sends 1, the disable flag.
    bytes[2] = static_cast<char>(itemIndex == 0 ? 0 : 1);
    return bytes;
}

Reply decodeStatus(const QByteArray &datagram)
{
    Reply reply;
    reply.kind = Reply::Kind::Status;
    // Bits past the datagram's end or past 1024 polls are not read. A full 130-byte reply covers
    // 129 × 8 = 1032 bits and is cut to 1024 flags.
    const qsizetype bits = qMin<qsizetype>((datagram.size() - 1) * 8, PollCount);
    reply.disabled.reserve(bits);
    for (qsizetype i = 0; i < bits; ++i) {
        const auto byte = static_cast<quint8>(datagram[1 + i / 8]);
        // Poll i is bit i mod 8 of payload byte i div 8, the same layout that writeStatusCommand
        // uses.
        reply.disabled.append((byte >> (i % 8)) & 1);
    }
    return reply;
}

Reply decodeErrors(const QByteArray &datagram)
{
    Reply reply;
    reply.kind = Reply::Kind::Errors;
    // Only whole 4-byte groups count. A 10-byte datagram has 9 payload bytes, so it gives 2
    // counters and its last byte is dropped.
    const qsizetype groups = qMin<qsizetype>((datagram.size() - 1) / 4, PollCount);
    reply.errors.reserve(groups);
    const auto *p = reinterpret_cast<const quint8 *>(datagram.constData()) + 1;
    for (qsizetype g = 0; g < groups; ++g, p += 4)
        reply.errors.append(quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16
                            | quint32(p[3]) << 24);
    return reply;
}

}  // namespace

QString enableText()
{
    return QStringLiteral("Enable");
}

QString disableText()
{
    return QStringLiteral("Disable");
}

QString statusText(bool disabled)
{
    return disabled ? disableText() : enableText();
}

QByteArray readCommand(Command command)
{
    return QByteArray(1, static_cast<char>(command));
}

QByteArray writeStatusCommand(const QList<bool> &disabled)
{
    QByteArray bytes(1 + BitmapSize, '\0');
    bytes[0] = static_cast<char>(Command::WriteStatus);
    const qsizetype polls = qMin<qsizetype>(disabled.size(), PollCount);
    for (qsizetype i = 0; i < polls; ++i) {
        if (disabled[i])
            bytes[1 + i / 8] = static_cast<char>(bytes[1 + i / 8] | (1 << (i % 8)));
    }
    return bytes;
}

QByteArray writeTransparentModeCommand(bool enable)
{
    QByteArray bytes(2, '\0');
    bytes[0] = static_cast<char>(Command::WriteTransparentMode);
    bytes[1] = enable ? 1 : 0;
    return bytes;
}

std::optional<quint8> slaveIdOf(const QString &text)
{
    return inRange(text, 1, 247);
}

std::optional<quint8> pollNumberOf(const QString &text)
{
    return inRange(text, 0, 255);
}

QByteArray slavePollsCommand(quint8 slaveId, int itemIndex)
{
    return threeBytes(Command::SlavePolls, slaveId, itemIndex);
}

QByteArray singlePollCommand(quint8 pollNumber, int itemIndex)
{
    return threeBytes(Command::SinglePoll, pollNumber, itemIndex);
}

Reply decodeReply(std::optional<Command> lastCommand, const QByteArray &datagram)
{
    // This guard also makes sure the decoders below always have the code byte at index 0.
    if (datagram.isEmpty() || !lastCommand)
        return {};
    const auto code = static_cast<Command>(static_cast<quint8>(datagram[0]));
    // A reply whose code differs from the last command is ignored. A matching write code falls
    // through to the Ignored result at the end.
    if (code != *lastCommand)
        return {};
    if (code == Command::ReadStatus)
        return decodeStatus(datagram);
    if (code == Command::ReadErrors)
        return decodeErrors(datagram);
    // A transparent reply needs its state byte, and only the value 1 means enabled.
    if (code == Command::ReadTransparentMode && datagram.size() >= 2) {
        Reply reply;
        reply.kind = Reply::Kind::Transparent;
        reply.transparentEnabled = static_cast<quint8>(datagram[1]) == 1;
        return reply;
    }
    return {};
}

QString hexText(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ')).toUpper();
}

}  // namespace AdvancedDatagrams
