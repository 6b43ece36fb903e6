/*
 * Fuzz target for the bank decoder with two paths picked by the first input byte. An odd byte
 * builds requests and ParGen parameters from the input, compiles them into a BankImage, decodes it
 * and requires the same values and the same three files back. An even byte cuts the input into
 * three raw bank files and checks the decoder's bounds, its determinism, what a consistent set
 * implies and, for well-sized files, a byte-exact re-encode. Both paths read the input through
 * Input, so short inputs still yield full records padded with zeros.
 */
#include "FuzzText.h"

#include "image/BankDecoder.h"
#include "image/BankDiff.h"
#include "image/BankFields.h"
#include "image/BankImage.h"
#include "image/BankLayout.h"
#include "image/ParameterBlocks.h"

#include "foundation/XmlReading.h"

#include <cstddef>
#include <cstdint>

using FuzzText::check;
using namespace BankLayout;

namespace {

// The thirty elements of ParGen.xml the compiler reads.
const char *const ParGenElements[] = {
    "PROFINET_IP1", "PROFINET_IP2", "PROFINET_IP3", "PROFINET_IP4", "PROFINET_SM1", "PROFINET_SM2",
    "PROFINET_SM3", "PROFINET_SM4", "PROFINET_GAT1", "PROFINET_GAT2", "PROFINET_GAT3", "PROFINET_GAT4",
    "PROFINET_EN_GAT", "PROFINET_PORT", "PROFINET_NAME_STA", "MODBUS_MASTER_NB_IN", "MODBUS_MASTER_NB_OUT",
    "PROFINET_ENABLE_DIAGNOSTIC", "PROFINET_DIAGNOSTIC_ADDRESS", "PROFINET_ENABLE_MODBUS_POLLS",
    "PROFINET_MODBUS_POLLS_ADDRESS", "MODBUS_MASTER_SERIAL", "MODBUS_MASTER_BAUDRATE", "MODBUS_MASTER_PARITY",
    "MODBUS_MASTER_STOPBITS", "MODBUS_MASTER_TIMEOUT", "MODBUS_MASTER_CYCLICDELAY", "MODBUS_MASTER_ENABLE_POLL",
    "MODBUS_MASTER_CLEAR_DATA", "MODBUS_MASTER_ENABLE_MODE"};
// Sized from the array, so the generated document and the text split always agree on one field per
// element.
constexpr int ParGenElementCount = int(std::size(ParGenElements));

// Reads the input front to back as big-endian unsigned numbers; past the end each byte reads as
// zero, so take never fails.
class Input {
public:
    Input(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}

    quint32 take(int bytes)
    {
        quint32 value = 0;
        // E.g. take(2) on bytes 0x12 0x34 gives 0x1234; with only 0x12 left it gives 0x1200.
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | (m_pos < m_size ? m_data[m_pos++] : 0);
        return value;
    }
    // Does not move the position: the bytes after the last take, empty once everything is read.
    QByteArray rest() const
    {
        return QByteArray(reinterpret_cast<const char *>(m_data + m_pos), qsizetype(m_size - m_pos));
    }
    bool atEnd() const { return m_pos >= m_size; }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// Gathers the fields of both blocks and every request in one fixed order, so two decodes compare
// as one list; a block that did not decode adds nothing.
QList<BankField> allFields(const BankSet &set)
{
    QList<BankField> fields;
    if (set.bank)
        fields += blockFields(*set.bank);
    if (set.bank1)
        fields += blockFields(*set.bank1);
    for (const DecodedRequest &r : set.requests)
        fields += requestFields(r);
    return fields;
}

// bank.bin must be one parameter block plus whole records, bank1.bin exactly one block, and
// bank2.bin whole records, each table at most MaxRequests records; e.g. a bank of
// ParameterBlockSize + 3 * RequestSize bytes holds 3 records.
bool wellSized(const QByteArray &bank, const QByteArray &bank1, const QByteArray &bank2)
{
    const qsizetype table = bank.size() - ParameterBlockSize;
    return table >= 0 && table % RequestSize == 0 && table / RequestSize <= MaxRequests
           && bank1.size() == ParameterBlockSize && bank2.size() % RequestSize == 0
           && bank2.size() / RequestSize <= MaxRequests;
}

// Any three files: bounded, deterministic, and for well-sized files the
// decoded values stand for exactly these bytes.
void checkAnyBytes(const QByteArray &bank, const QByteArray &bank1, const QByteArray &bank2)
{
    const BankSet set = decodeBanks(bank, bank1, bank2);
    check(set.requests.size() <= MaxRequests && set.bankRequests.size() <= MaxRequests);
    // A block decodes exactly when its file is at least a block long; the request count follows
    // bank2.bin alone, capped at MaxRequests.
    check(bool(set.bank) == (bank.size() >= ParameterBlockSize));
    check(bool(set.bank1) == (bank1.size() >= ParameterBlockSize));
    check(set.requests.size() == qMin<qsizetype>(bank2.size() / RequestSize, MaxRequests));
    for (const BankIssue &issue : set.issues)
        check(!issue.file.isEmpty() && !issue.message.isEmpty());
    // A consistent set must come from well-sized files with equal tables, valid checksums and no
    // unexpected bytes.
    if (set.consistent()) {
        check(wellSized(bank, bank1, bank2));
        check(set.bankRequests == set.requests);
        check(set.bank->checksumValid() && set.bank1->checksumValid());
        check(set.bank->unexpected.isEmpty() && set.bank1->unexpected.isEmpty());
    }

    // Decoding the same bytes again must give equal issues and fields and an empty diff.
    const BankSet again = decodeBanks(bank, bank1, bank2);
    check(again.issues == set.issues && allFields(again) == allFields(set));
    check(diffBanks(set, again).isEmpty());

    // Only well-sized files are re-encoded, since only for them must every byte be held by some
    // decoded value.
    if (wellSized(bank, bank1, bank2)) {
        const std::array<QByteArray, 3> back = encodeBanks(set);
        check(back[0] == bank && back[1] == bank1 && back[2] == bank2);
    }
}

// A record as the compiler makes it from a row: reads before writes, the
// byte count and start bit derived, the flags a row can set.
ModbusRequest compilableRequest(Input &in, bool write)
{
    ModbusRequest r;
    r.position = quint16(in.take(2));
    r.pollTime = in.take(4);
    r.slaveId = quint8(in.take(1));
    r.address = quint16(in.take(2));
    r.pointCount = quint16(in.take(2));
    r.maxErrors = in.take(4);
    // Bit 0 picks bit or register functions; bit 1 forces the multiple-point code for writes or
    // picks the second read code. E.g. a write with pointCount 1 gets 5 for choice 1 and 15 for
    // choice 3; a read with choice 2 gets 4.
    const quint32 choice = in.take(1);
    const bool bits = choice & 1;
    if (write)
        r.functionCode = bits ? (r.pointCount == 1 && !(choice & 2) ? 5 : 15)
                              : (r.pointCount == 1 && !(choice & 2) ? 6 : 16);
    else
        r.functionCode = quint8(bits ? 1 + ((choice >> 1) & 1) : 3 + ((choice >> 1) & 1));
    if (bits) {
        r.startBit = quint16(in.take(2));
        // Bits pack eight points per byte, rounding up: 10 points give (10 + 7) / 8 = 2 bytes.
        r.byteCount = quint8((r.pointCount + 7) / 8);
    } else {
        // Two bytes per register: e.g. 3 registers give 6 bytes.
        r.byteCount = quint8(2 * (r.pointCount % 256));
    }
    // Writes keep bits 0, 2 and 3 of the flag byte (0x0D), reads only bits 2 and 3 (0x0C).
    r.flags = quint8(in.take(1) & (write ? 0x0D : 0x0C));
    return r;
}

// Values through the compiler and back: the same values, nothing reported.
void checkCompiled(const uint8_t *data, size_t size)
{
    Input in(data, size);
    // The low byte sets the read count and the high byte the write count, each 0 to 39; e.g.
    // 0x0305 gives 5 reads then 3 writes. Bit 15 leaves the parameter blocks at their defaults.
    const quint32 shape = in.take(2);
    const int reads = int(shape % 40);
    const int writes = int((shape >> 8) % 40);
    QList<ModbusRequest> requests;
    for (int i = 0; i < reads + writes; ++i)
        requests.append(compilableRequest(in, i >= reads));

    ParameterBlocks blocks;
    if (!(shape & 0x8000)) {
        const QStringList texts = FuzzText::utf16Fields(reinterpret_cast<const uint8_t *>(in.rest().constData()),
                                                        size_t(in.rest().size()), ParGenElementCount);
        QString document = QStringLiteral("<Par_Gen>");
        for (int i = 0; i < ParGenElementCount; ++i) {
            const QString name = QLatin1String(ParGenElements[i]);
            // Texts are HTML-escaped so markup characters from the input cannot open or close
            // elements.
            document += QStringLiteral("<%1>%2</%1>").arg(name, texts.at(i).toHtmlEscaped());
        }
        document += QStringLiteral("</Par_Gen>");
        const XmlTree tree = readXmlBytes(document.toUtf8());
        blocks.applyParameters(tree.root());
    }
    const BankImage image(blocks, requests);
    const BankSet set = decodeImage(image);
    // A compiled image must decode consistently, request for request, with each parameter equal to
    // what the image was built from.
    check(set.consistent());
    check(set.requests.size() == requests.size());
    for (qsizetype i = 0; i < requests.size(); ++i)
        check(set.requests.at(i).request == requests.at(i));
    const BankParameters &p = image.parameters();
    const ParameterValues &v = set.bank->values;
    check(v.ipAddress == p.ipAddress && v.subnetMask == p.subnetMask && v.gateway == p.gateway);
    check(v.tunnelPort == p.tunnelPort && v.stationName == p.stationName && v.serialFlag == p.serialFlag);
    check(v.baudRate == p.baudRate && v.parity == p.parity && v.stopBits == p.stopBits);
    check(v.timeout == p.timeout && v.cyclicDelay == p.cyclicDelay);
    check(v.bytesIn == p.bytesIn && v.bytesOut == p.bytesOut);
    check(v.diagnosticAddress == p.diagnosticAddress && v.pollsAddress == p.pollsAddress);
    check(v.pollEnable == bool(p.options & BankParameters::OptionPollEnable));
    check(v.clearData == bool(p.options & BankParameters::OptionClearData));
    check(v.modeEnable == bool(p.mode & BankParameters::ModeEnable));
    check(v.requestCount == quint32(requests.size()));
    // Re-encoding the decoded set must give the image's three files byte for byte.
    const std::array<QByteArray, 3> back = encodeBanks(set);
    check(back[0] == image.bank() && back[1] == image.bank1() && back[2] == image.bank2());
}

}  // namespace

// First byte odd: values through the compiler and back. Even: raw files;
// two 16-bit lengths split the rest into bank.bin, bank1.bin and bank2.bin
// (see below for the lengths that make well-sized files, so that the round
// trip of the bytes is reached often).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    if (data[0] & 1) {
        checkCompiled(data + 1, size - 1);
        return 0;
    }
    Input in(data + 1, size - 1);
    const quint32 first = in.take(2);
    const quint32 second = in.take(2);
    QByteArray rest = in.rest();
    // Lengths with the top bit set name a whole shape: a block and that
    // many records, filled from the input (zeros past its end).
    const auto length = [](quint32 value, int base) {
        // E.g. 0x8003 gives ParameterBlockSize + 3 * RequestSize, since 0x8003 % 64 is 3; 0x0100
        // gives 256 bytes.
        return value & 0x8000 ? base + int(value % 64) * RequestSize : int(value & 0x7FFF);
    };
    const int bankSize = length(first, ParameterBlockSize);
    // With bits 15 and 14 of the first length both set, bank1.bin is exactly one block whatever
    // the second length holds.
    const int bank1Size = first & 0x4000 && first & 0x8000 ? ParameterBlockSize : length(second, ParameterBlockSize);
    QByteArray bank = rest.left(bankSize);
    rest.remove(0, bank.size());
    // Each file is padded with zeros to its chosen length when the input runs short; whatever
    // follows the two files becomes bank2.bin.
    bank.append(QByteArray(bankSize - bank.size(), '\0'));
    QByteArray bank1 = rest.left(bank1Size);
    rest.remove(0, bank1.size());
    bank1.append(QByteArray(bank1Size - bank1.size(), '\0'));
    checkAnyBytes(bank, bank1, rest);
    // The same records in both tables, so that more sets come out consistent.
    if (bank.size() >= ParameterBlockSize)
        checkAnyBytes(bank.left(ParameterBlockSize) + rest, bank1, rest);
    return 0;
}
