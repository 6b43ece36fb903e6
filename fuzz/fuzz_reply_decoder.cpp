/*
 * Fuzzes decodeReply. The first input byte picks the awaited command, or none, and the rest is the
 * datagram. The expected reply kind follows from whether the datagram's first byte is the awaited
 * command, with a length rule for transparent mode. The decoded fields are then checked against
 * the raw bytes, and a decoded status bitmap is also written with writeStatusCommand and decoded
 * again.
 */
#include "advanced/AdvancedDatagrams.h"

#include <cstddef>
#include <cstdint>
#include <optional>

using namespace AdvancedDatagrams;

namespace {

// Awaited commands worth trying: none, every command, and two bytes that
// name no command.
const std::optional<Command> AwaitedCommands[] = {
    std::nullopt,
    Command::ReadStatus,
    Command::WriteStatus,
    Command::ReadErrors,
    Command::WriteTransparentMode,
    Command::ReadTransparentMode,
    Command::SlavePolls,
    Command::SinglePoll,
    static_cast<Command>(0xB7),
    static_cast<Command>(0x00),
};

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

quint8 byteAt(const QByteArray &bytes, qsizetype i)
{
    return static_cast<quint8>(bytes[i]);
}

void checkStatus(const QByteArray &datagram, const Reply &reply)
{
    // Whole bytes after the code, capped at PollCount; a 3-byte datagram gives 16 flags.
    const qsizetype bits = qMin<qsizetype>((datagram.size() - 1) * 8, PollCount);
    check(reply.disabled.size() == bits);
    for (qsizetype i = 0; i < bits; ++i)
        check(reply.disabled[i] == bool((byteAt(datagram, 1 + i / 8) >> (i % 8)) & 1));

    // A bitmap the dialog writes reads back as the same flags.
    QByteArray echo = writeStatusCommand(reply.disabled);
    // The written command's first byte is swapped for ReadStatus so the decoder takes it as a
    // status reply; flags beyond the decoded ones must read back as false.
    echo[0] = static_cast<char>(Command::ReadStatus);
    const Reply back = decodeReply(Command::ReadStatus, echo);
    check(back.kind == Reply::Kind::Status && back.disabled.size() == PollCount);
    for (qsizetype i = 0; i < PollCount; ++i)
        check(back.disabled[i] == (i < reply.disabled.size() && reply.disabled[i]));
}

void checkErrors(const QByteArray &datagram, const Reply &reply)
{
    // Only whole 4-byte groups count, read little-endian; 1 to 3 trailing bytes are ignored.
    const qsizetype groups = qMin<qsizetype>((datagram.size() - 1) / 4, PollCount);
    check(reply.errors.size() == groups);
    for (qsizetype g = 0; g < groups; ++g) {
        const qsizetype p = 1 + 4 * g;
        const quint32 value = quint32(byteAt(datagram, p)) | quint32(byteAt(datagram, p + 1)) << 8
                              | quint32(byteAt(datagram, p + 2)) << 16
                              | quint32(byteAt(datagram, p + 3)) << 24;
        check(reply.errors[g] == value);
    }
}

}  // namespace

// First byte: which command is awaited; the rest: the datagram.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const std::optional<Command> awaited = AwaitedCommands[data[0] % std::size(AwaitedCommands)];
    const QByteArray datagram(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const Reply reply = decodeReply(awaited, datagram);

    check(reply.disabled.size() <= PollCount && reply.errors.size() <= PollCount);
    const int code = datagram.isEmpty() ? -1 : byteAt(datagram, 0);
    const auto is = [&](Command command) {
        return awaited == command && code == static_cast<int>(command);
    };
    Reply::Kind expected = Reply::Kind::Ignored;
    if (is(Command::ReadStatus))
        expected = Reply::Kind::Status;
    else if (is(Command::ReadErrors))
        expected = Reply::Kind::Errors;
    else if (is(Command::ReadTransparentMode) && datagram.size() >= 2)
        expected = Reply::Kind::Transparent;
    check(reply.kind == expected);

    if (reply.kind != Reply::Kind::Status)
        check(reply.disabled.isEmpty());
    if (reply.kind != Reply::Kind::Errors)
        check(reply.errors.isEmpty());
    if (reply.kind == Reply::Kind::Transparent)
        check(reply.transparentEnabled == (byteAt(datagram, 1) == 1));
    else
        check(!reply.transparentEnabled);

    if (reply.kind == Reply::Kind::Status)
        checkStatus(datagram, reply);
    if (reply.kind == Reply::Kind::Errors)
        checkErrors(datagram, reply);
    return 0;
}
