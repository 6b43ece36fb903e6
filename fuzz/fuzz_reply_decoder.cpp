#include "advanced/AdvancedDatagrams.h"

#include <cstddef>
#include <cstdint>

using namespace AdvancedDatagrams;

namespace {

// lastCommand values worth trying: none, every command, and two that no
// command sets.
constexpr int LastCmds[] = {Last::None, Last::Status, 1, Last::Errors, 3,
                            Last::Transparent, Last::Slave, Last::Poll, 7, 0x7fffffff};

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
    const qsizetype bits = qMin<qsizetype>((datagram.size() - 1) * 8, NumPolls);
    check(reply.disabled.size() == bits);
    for (qsizetype i = 0; i < bits; ++i)
        check(reply.disabled[i] == bool((byteAt(datagram, 1 + i / 8) >> (i % 8)) & 1));

    // A bitmap the dialog writes reads back as the same flags.
    QByteArray echo = writeStatusCommand(reply.disabled);
    echo[0] = static_cast<char>(ReadStatus);
    const Reply back = decodeReply(Last::Status, echo);
    check(back.kind == Reply::Kind::Status && back.disabled.size() == NumPolls);
    for (qsizetype i = 0; i < NumPolls; ++i)
        check(back.disabled[i] == (i < reply.disabled.size() && reply.disabled[i]));
}

void checkErrors(const QByteArray &datagram, const Reply &reply)
{
    const qsizetype groups = qMin<qsizetype>((datagram.size() - 1) / 4, NumPolls);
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

// First byte: which lastCommand; the rest: the datagram.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const int lastCmd = LastCmds[data[0] % std::size(LastCmds)];
    const QByteArray datagram(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const Reply reply = decodeReply(lastCmd, datagram);

    check(reply.disabled.size() <= NumPolls && reply.errors.size() <= NumPolls);
    const int code = datagram.isEmpty() ? -1 : byteAt(datagram, 0);
    Reply::Kind expected = Reply::Kind::Ignored;
    if (lastCmd == Last::Status && code == ReadStatus)
        expected = Reply::Kind::Status;
    else if (lastCmd == Last::Errors && code == ReadErrors)
        expected = Reply::Kind::Errors;
    else if (lastCmd == Last::Transparent && code == ReadTransparentMode && datagram.size() >= 2)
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
