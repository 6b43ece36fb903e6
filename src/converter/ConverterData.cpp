/*
 * Moves data between Modbus points and the byte arrays of the process images. Registers become
 * bytes and back under the request's swap flags; bits and bytes are placed at an offset; the
 * diagnostic byte and the poll-field test derive or read single bits. Each accessor checks every
 * byte against the image, so positions past the end are skipped on writing and read as zero, and
 * the image never grows.
 */
#include "converter/ConverterData.h"

#include "image/ModbusRequest.h"

#include <utility>

namespace {

bool insideImage(const QByteArray &image, qint64 byte)
{
    return byte >= 0 && byte < image.size();
}

}  // namespace

QByteArray registersToBytes(const QVector<quint16> &registers, quint8 requestFlags)
{
    QVector<quint16> ordered = registers;
    // Swap Word exchanges pairs first, so {0x1234, 0x5678} becomes {0x5678, 0x1234}; with Swap as
    // well the bytes come out 78 56 34 12, without it 56 78 12 34.
    if (requestFlags & ModbusRequest::FlagSwapWord)
        for (qsizetype i = 0; i + 1 < ordered.size(); i += 2)
            std::swap(ordered[i], ordered[i + 1]);
    QByteArray bytes;
    bytes.reserve(ordered.size() * 2);
    for (quint16 value : ordered) {
        const auto high = static_cast<char>(value >> 8);
        const auto low = static_cast<char>(value & 0xFF);
        if (requestFlags & ModbusRequest::FlagSwap) {
            bytes.append(low);
            bytes.append(high);
        } else {
            bytes.append(high);
            bytes.append(low);
        }
    }
    return bytes;
}

QVector<quint16> bytesToRegisters(const QByteArray &bytes, int count, quint8 requestFlags)
{
    // registersToBytes is its own inverse on the byte level: decode the
    // bytes as plain registers, then apply the same exchanges once more.
    QVector<quint16> plain;
    plain.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Bytes past the end count as 0: a single byte 0xAB with count 2 gives plain {0xAB00,
        // 0x0000}.
        const auto high = quint8(2 * i < bytes.size() ? bytes[2 * i] : 0);
        const auto low = quint8(2 * i + 1 < bytes.size() ? bytes[2 * i + 1] : 0);
        plain.append(quint16(high << 8 | low));
    }
    const QByteArray reordered = registersToBytes(plain, requestFlags);
    QVector<quint16> registers;
    registers.reserve(count);
    // reordered holds two bytes for each of the count registers, so both indexes stay inside it.
    for (int i = 0; i < count; ++i)
        registers.append(quint16(quint8(reordered[2 * i]) << 8 | quint8(reordered[2 * i + 1])));
    return registers;
}

void putBits(QByteArray &image, int position, int startBit, const QVector<quint16> &bits)
{
    for (qsizetype i = 0; i < bits.size(); ++i) {
        const qint64 bit = qint64(startBit) + i;
        // Position 2, startBit 10: the first bit lands in byte 3 under mask 0x04.
        const qint64 byte = position + bit / 8;
        if (!insideImage(image, byte))
            continue;
        const auto mask = quint8(1u << (bit % 8));
        auto value = quint8(image[byte]);
        // Only the masked bit changes; the other bits of the byte keep their values.
        value = bits[i] ? quint8(value | mask) : quint8(value & ~mask);
        image[byte] = char(value);
    }
}

QVector<quint16> takeBits(const QByteArray &image, int position, int startBit, int count)
{
    QVector<quint16> bits;
    bits.reserve(count);
    for (int i = 0; i < count; ++i) {
        const qint64 bit = qint64(startBit) + i;
        const qint64 byte = position + bit / 8;
        const bool on = insideImage(image, byte) && ((quint8(image[byte]) >> (bit % 8)) & 1);
        bits.append(on ? 1 : 0);
    }
    return bits;
}

void putBytes(QByteArray &image, int position, const QByteArray &bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (insideImage(image, position + i))
            image[position + i] = bytes[i];
}

QByteArray takeBytes(const QByteArray &image, int position, int count)
{
    QByteArray bytes(count, '\0');
    for (int i = 0; i < count; ++i)
        if (insideImage(image, qint64(position) + i))
            bytes[i] = image[position + i];
    return bytes;
}

quint8 diagnosticByte(int requestsInError, int requestCount)
{
    quint8 value = 0;
    if (requestsInError > 0)
        value |= 0x01;
    // Five of five requests failing gives 0x03 and two of five gives 0x01; with an empty table bit
    // 1 stays off.
    if (requestCount > 0 && requestsInError >= requestCount)
        value |= 0x02;
    return value;
}

bool pollFieldEnables(const QByteArray &outputImage, int fieldByte, int request, bool setMeansEnable)
{
    // Request 10 with field byte 4 reads bit 1 of byte 5.
    const qint64 byte = qint64(fieldByte) + (request - 1) / 8;
    const bool set = insideImage(outputImage, byte) && ((quint8(outputImage[byte]) >> ((request - 1) % 8)) & 1);
    // A bit outside the image reads as clear, which means enabled when setMeansEnable is false.
    return set == setMeansEnable;
}
