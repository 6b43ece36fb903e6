/*
 * Fuzzes the converter simulator against a plain model of its state. The input is read as up to 64
 * steps, each either a setter change (marked by a 0xEE byte) or a datagram passed to the
 * simulator. Each reply is checked against the Model before apply folds that datagram's writes
 * into it. Until the first setter change, a ConverterState fed the same datagrams must give the
 * same reply and note. At the end, checkState compares every poll, error count, the transparent
 * flag and every slave flag with the model.
 */
#include "FuzzText.h"

#include "advanced/AdvancedDatagrams.h"
#include "advanced/ConverterSimulator.h"
#include "converter/ConverterState.h"

#include <array>
#include <cstddef>
#include <cstdint>

using FuzzText::check;
using namespace AdvancedDatagrams;

// A run of datagrams (and a few changes made through the simulator's own
// setters) against a model of the converter's state: each read command is
// answered with the state that the writes before it left, in a reply of the
// command's length that the dialog's decoder reads back as that state. The
// soft converter's command state answers the same datagrams alike.

namespace {

// One flag per bitmap bit; the model's disabled array and the bit-by-bit reply check both use this
// count.
constexpr int BitmapBits = BitmapSize * 8;

// What the simulator should hold: errors and disabled are indexed by poll minus one, while
// slaveDisabled is indexed by the slave number itself, so index 0 is never set by apply.
struct Model {
    std::array<bool, BitmapBits> disabled{};  // every bit of the bitmap, poll n at n - 1
    std::array<quint32, PollCount> errors{};
    bool transparent = false;
    std::array<bool, 248> slaveDisabled{};
};

// Reads the fuzz bytes in order and yields 0 once they run out, so a short input ends in zeros
// instead of failing, and take always returns exactly count bytes.
class Input {
public:
    Input(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}
    int byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    bool atEnd() const { return m_pos >= m_size; }
    QByteArray take(int count)
    {
        QByteArray bytes(count, '\0');
        for (int i = 0; i < count; ++i)
            bytes[i] = char(byte());
        return bytes;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// Reads a byte as unsigned, so codes 0x80 and up compare as 128 to 255 and not as negative chars.
quint8 at(const QByteArray &bytes, int i)
{
    return quint8(bytes[i]);
}

// The length of the next datagram: mostly short, sometimes the length of
// the bitmap command and its neighbours.
int datagramLength(int code)
{
    // For example, lead code 0x23 gives 3 bytes, 0xF3 gives 1 + BitmapSize, 0xFA gives BitmapSize
    // and 0xFD gives 2 + BitmapSize.
    if (code < 0xF0)
        return code % 16;
    if (code < 0xF8)
        return 1 + BitmapSize;
    return code < 0xFC ? BitmapSize : 2 + BitmapSize;
}

// Most first bytes name one of the commands (or the next byte up).
QByteArray datagram(Input &in)
{
    QByteArray bytes = in.take(datagramLength(in.byte()));
    // A first byte below 0x80 is folded into 0xB0 to 0xB7; for example, 0x0A becomes 0xB2. Bytes
    // from 0x80 up are kept as they are.
    if (!bytes.isEmpty() && at(bytes, 0) < 0x80)
        bytes[0] = char(0xB0 + at(bytes, 0) % 8);
    return bytes;
}

void checkReply(const QByteArray &sent, const ConverterSimulator::Result &result, const Model &model)
{
    check(!result.note.isEmpty());
    // An empty datagram gets -1 here, so it matches no command and must bring no reply.
    const int code = sent.isEmpty() ? -1 : at(sent, 0);
    if (code == int(Command::ReadStatus)) {
        check(result.reply && result.reply->size() == 1 + BitmapSize);
        const QByteArray &reply = *result.reply;
        check(at(reply, 0) == code);
        // Bit i sits in reply byte 1 + i / 8, lowest bit first; poll 11 (i = 10) is bit 2 of byte
        // 2.
        for (int i = 0; i < BitmapBits; ++i)
            check(bool((at(reply, 1 + i / 8) >> (i % 8)) & 1) == model.disabled[size_t(i)]);
        const Reply shown = decodeReply(Command::ReadStatus, reply);
        check(shown.kind == Reply::Kind::Status && shown.disabled.size() == PollCount);
        for (int i = 0; i < PollCount; ++i)
            check(shown.disabled[i] == model.disabled[size_t(i)]);
    } else if (code == int(Command::ReadErrors)) {
        check(result.reply && result.reply->size() == 1 + 4 * PollCount);
        check(at(*result.reply, 0) == code);
        const Reply shown = decodeReply(Command::ReadErrors, *result.reply);
        check(shown.kind == Reply::Kind::Errors && shown.errors.size() == PollCount);
        for (int i = 0; i < PollCount; ++i)
            check(shown.errors[i] == model.errors[size_t(i)]);
    } else if (code == int(Command::ReadTransparentMode)) {
        check(result.reply && result.reply->size() == 2);
        check(at(*result.reply, 0) == code && at(*result.reply, 1) == (model.transparent ? 1 : 0));
        const Reply shown = decodeReply(Command::ReadTransparentMode, *result.reply);
        check(shown.kind == Reply::Kind::Transparent && shown.transparentEnabled == model.transparent);
    } else {
        // Any other first byte, and an empty datagram, must give no reply. Read commands are
        // matched only by their code, whatever the datagram's length.
        check(!result.reply);
    }
}

// What a datagram changes; commands of another length change nothing.
void apply(const QByteArray &sent, Model &model)
{
    if (sent.isEmpty())
        return;
    const int size = int(sent.size());
    switch (at(sent, 0)) {
    case int(Command::WriteStatus):
        // A WriteStatus of any other length leaves the model as it was.
        if (size == 1 + BitmapSize) {
            for (int i = 0; i < BitmapBits; ++i)
                model.disabled[size_t(i)] = (at(sent, 1 + i / 8) >> (i % 8)) & 1;
        }
        break;
    case int(Command::WriteTransparentMode):
        if (size == 2)
            model.transparent = at(sent, 1) == 1;
        break;
    case int(Command::SlavePolls):
        // Only slave numbers 1 to 247 change anything; the stored flag is whether byte 2 is
        // nonzero.
        if (size == 3 && at(sent, 1) >= 1 && at(sent, 1) <= 247)
            model.slaveDisabled[at(sent, 1)] = at(sent, 2) != 0;
        break;
    case int(Command::SinglePoll):
        if (size == 3 && at(sent, 1) >= 1)
            model.disabled[size_t(at(sent, 1) - 1)] = at(sent, 2) != 0;
        break;
    default:
        break;
    }
}

// A change through the setters; polls outside 1 to 1024 change nothing.
void applySetter(Input &in, ConverterSimulator &simulator, Model &model)
{
    const int kind = in.byte();
    // The 16-bit little-endian value mod 1040, minus 4, gives -4 to 1035, so polls on both sides
    // of the valid range are tried; for example, 0x0405 (1029) becomes poll 1025.
    const int poll = (in.byte() | in.byte() << 8) % 1040 - 4;
    const bool valid = poll >= 1 && poll <= PollCount;
    // Bit 0 of kind picks an error count over a disabled flag, bit 1 is that flag, bit 2 also sets
    // transparent mode and bit 3 gives its value.
    if (kind & 1) {
        const quint32 count = quint32(in.byte()) | quint32(in.byte()) << 8 | quint32(in.byte()) << 16
                              | quint32(in.byte()) << 24;
        // The setter is called even for invalid polls; the model stays unchanged there, so
        // checkState sees any stray change.
        simulator.setErrorCount(poll, count);
        if (valid)
            model.errors[size_t(poll - 1)] = count;
    } else {
        simulator.setPollDisabled(poll, kind & 2);
        if (valid)
            model.disabled[size_t(poll - 1)] = kind & 2;
    }
    if (kind & 4) {
        simulator.setTransparentMode(kind & 8);
        model.transparent = kind & 8;
    }
}

void checkState(const ConverterSimulator &simulator, const Model &model)
{
    // Polls 0 and PollCount + 1 must read as enabled with no errors.
    check(!simulator.pollDisabled(0) && !simulator.pollDisabled(PollCount + 1));
    check(simulator.errorCount(0) == 0 && simulator.errorCount(PollCount + 1) == 0);
    for (int poll = 1; poll <= PollCount; ++poll) {
        check(simulator.pollDisabled(poll) == model.disabled[size_t(poll - 1)]);
        check(simulator.errorCount(poll) == model.errors[size_t(poll - 1)]);
    }
    check(simulator.transparentMode() == model.transparent);
    for (int slave = 0; slave <= 248; ++slave)
        check(simulator.slaveDisabled(slave) == (slave >= 1 && slave <= 247 && model.slaveDisabled[size_t(slave)]));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    ConverterSimulator simulator;
    ConverterState softConverter(8, 8);
    Model model;
    bool setterUsed = false;
    for (int step = 0; step < 64 && !in.atEnd(); ++step) {
        // This byte is consumed either way; unless it is 0xEE, the datagram's length code is the
        // byte after it.
        if (in.byte() == 0xEE) {
            applySetter(in, simulator, model);
            setterUsed = true;
            continue;
        }
        const QByteArray sent = datagram(in);
        const ConverterSimulator::Result result = simulator.handle(sent);
        // The reply is checked before apply, because a read must show only the writes before it
        // and not this datagram's own.
        checkReply(sent, result, model);
        apply(sent, model);
        // Setter changes reach only the simulator, so the two states differ from then on and the
        // comparison stops for the rest of the run.
        if (!setterUsed) {
            const ConverterSimulator::Result soft = softConverter.handle(sent);
            check(soft.reply == result.reply && soft.note == result.note);
        }
    }
    checkState(simulator, model);
    return 0;
}
