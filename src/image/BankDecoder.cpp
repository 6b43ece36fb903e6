// Reading a set of banks back: each parameter block and record is decoded
// into its values, laid out again from them as the compiler would, and
// every byte that then differs is reported; the set as a whole is checked
// for what ties its three files together.

#include "image/BankDecoder.h"

#include "image/BankFields.h"
#include "image/BankImage.h"
#include "image/BankLayout.h"
#include "image/LittleEndian.h"
#include "image/ParameterBlocks.h"
#include "image/RequestTable.h"

#include "foundation/FileReading.h"

#include <cstring>
#include <span>

using namespace BankLayout;
using namespace LittleEndian;

namespace {

using Block = std::array<quint8, ParameterBlockSize>;

// The byte of bank.bin that marks a set made without ParGen.xml.
constexpr quint32 NoParGenSerialFlag = 0x10;
// Always set in byte 97 of bank1.bin's block, whatever the poll setting.
constexpr quint8 Bank1FlagBits = 0x10;
// The bit of that same byte 97 that carries pollEnable in bank1.bin.
constexpr quint8 Bank1PollEnable = 0x80;
// The bit of the 32-bit word at offset 1520 of bank1.bin that carries clearData; bit 0x01 of that
// word is the serial flag.
constexpr quint32 Bank1ClearData = 0x20;
// Any other bit of a record's flags byte is reported by checkRecords.
constexpr quint8 KnownRequestFlags =
    ModbusRequest::FlagOnChange | ModbusRequest::FlagSwap | ModbusRequest::FlagSwapWord;

// Indexes 0, 1 and 2 are used for the three files by the getters below.
QString fileName(int index)
{
    return QLatin1String(FileNames.at(size_t(index)));
}

// Built once, on first use, and kept, so each issue can name the file without building the string
// again.
const QString &bankFile()
{
    static const QString name = fileName(0);
    return name;
}

const QString &bank1File()
{
    static const QString name = fileName(1);
    return name;
}

const QString &bank2File()
{
    static const QString name = fileName(2);
    return name;
}

// Little-endian: the bytes 0x34 0x12 give 0x1234. The result is widened to 32 bits so it can be
// masked and compared like getU32's results.
quint32 getU16(const quint8 *block, int offset)
{
    return quint32(block[offset]) | quint32(block[offset + 1]) << 8;
}

// A stretch of a layout that holds a constant, a copy of a value or some
// bits of one: the places where a byte can differ from its value's layout.
struct Region {
    // Start of the stretch within the block, in bytes.
    int offset;
    int length;
    // The label shown for a differing byte inside this stretch.
    const char *what;
};

// Stretches of bank.bin's block where the compiler's layout holds a constant, a copy of a value,
// or bits that are not decoded. A differing byte outside all of them is labelled reserved.
constexpr Region BankRegions[] = {
    {0, 4, "constant 125000"},
    {16, 2, "constant 8"},
    {52, 2, "constant 5000"},
    {54, 2, "constant 10001"},
    {56, 2, "constant 10001"},
    {58, 2, "option bits 0x0008 and 0x0400"},
    {60, 4, "second copy of the baud rate"},
    {64, 2, "constant 8"},
    {66, 2, "second copy of the parity"},
    {68, 4, "second copy of the stop bits"},
    {96, 1, "constant 2"},
    {98, 1, "mode bit 0x40"},
    {131, 1, "constant 255"},
};

// The same for bank1.bin's block, whose layout encodeBank1Values writes byte by byte; the table
// ends at the word that holds the serial flag and the clear-data bit.
constexpr Region Bank1Regions[] = {
    {0, 4, "constant 250000"},
    {4, 4, "constant 250000"},
    {12, 4, "constant 9600"},
    {52, 2, "constant 5000"},
    {54, 2, "constant 10001"},
    {56, 2, "constant 10001"},
    {96, 1, "constant 2"},
    {97, 1, "flag bits 0x10 and 0x80"},
    {98, 1, "mode bit 0x40"},
    {196, 4, "table address 0x80000"},
    {412, 4, "second copy of the baud rate"},
    {416, 4, "third copy of the baud rate"},
    {427, 1, "second copy of the parity"},
    {428, 1, "third copy of the parity"},
    {433, 1, "second copy of the stop bits"},
    {434, 1, "third copy of the stop bits"},
    {436, 8, "constant 8 in each byte"},
    {1520, 4, "serial flag 0x01 and clear-data bit 0x20"},
};

// Index of the region holding offset, -1 for a reserved byte.
int regionAt(std::span<const Region> regions, int offset)
{
    // A linear search in which the first containing region wins; no two regions in either table
    // overlap.
    for (size_t i = 0; i < regions.size(); ++i) {
        if (offset >= regions[i].offset && offset < regions[i].offset + regions[i].length)
            return int(i);
    }
    return -1;
}

// The bytes below end that differ between actual and expected, as runs
// that each lie within one region (or reserved stretch).
QList<ByteRun> differingRuns(const quint8 *actual, const quint8 *expected, int end,
                             std::span<const Region> regions)
{
    QList<ByteRun> runs;
    // Start values that no real offset or region can follow, so the first differing byte always
    // opens a run.
    int lastOffset = -2;
    int lastRegion = -2;
    for (int i = 0; i < end; ++i) {
        if (actual[i] == expected[i])
            continue;
        const int region = regionAt(regions, i);
        // A new run starts at a gap or where the region changes. For example, if bytes 62 to 64 of
        // bank.bin differ, 62 and 63 fall in the second copy of the baud rate and 64 in "constant
        // 8", giving two runs.
        if (runs.isEmpty() || i != lastOffset + 1 || region != lastRegion) {
            ByteRun run;
            run.offset = i;
            run.what = region < 0 ? QStringLiteral("reserved") : QLatin1String(regions[size_t(region)].what);
            runs.append(run);
        }
        // Both byte strings grow together, so a run's actual and expected always have the same
        // length.
        runs.last().actual.append(char(actual[i]));
        runs.last().expected.append(char(expected[i]));
        lastOffset = i;
        lastRegion = region;
    }
    return runs;
}

// The caller keeps offset plus the span's size within the block.
void setBytes(Block &block, int offset, std::span<const quint8> bytes)
{
    std::memcpy(block.data() + offset, bytes.data(), bytes.size());
}

template <size_t N>
std::array<quint8, N> bytesAt(const quint8 *block, int offset)
{
    // Copies the N bytes as they stand, with no byte order applied, as suits addresses and the
    // station name.
    std::array<quint8, N> bytes{};
    std::memcpy(bytes.data(), block + offset, N);
    return bytes;
}

// bank.bin's block: the values and how the compiler lays them out.
ParameterValues decodeBankValues(const quint8 *b)
{
    // Reads only the first copy of each doubled field; the copies are judged by the re-encoding
    // comparison.
    ParameterValues v;
    v.baudRate = getU32(b, 12);
    v.parity = getU16(b, 18);
    v.stopBits = getU32(b, 20);
    v.timeout = getU32(b, 32);
    v.cyclicDelay = getU32(b, 36);
    v.ipAddress = bytesAt<4>(b, 40);
    v.subnetMask = bytesAt<4>(b, 44);
    v.gateway = bytesAt<4>(b, 48);
    // Only the poll and clear-data bits of this word are values, so any other set bit turns up as
    // an unexpected byte.
    const quint32 options = getU16(b, 58);
    v.pollEnable = options & BankParameters::OptionPollEnable;
    v.clearData = options & BankParameters::OptionClearData;
    v.requestCount = getU32(b, 72);
    v.serialFlag = b[97];
    // Only the ModeEnable bit of byte 98 is kept; the region for byte 98 catches the other bits.
    v.modeEnable = b[98] & BankParameters::ModeEnable;
    v.tunnelPort = quint16(getU16(b, 104));
    v.bytesIn = getU32(b, 116);
    v.bytesOut = getU32(b, 120);
    v.diagnosticAddress = getU32(b, 300);
    v.pollsAddress = getU32(b, 436);
    v.stationName = bytesAt<32>(b, 680);
    return v;
}

// The compiler's own layout of bank.bin's block, from the constants it
// starts with and the decoded values.
Block encodeBankValues(const ParameterValues &v)
{
    // A fresh ParameterBlocks supplies the constants the compiler writes, and every value field is
    // then overwritten from the decoded values.
    BankParameters p = ParameterBlocks().bankParameters();
    // Both copies come from the first one, so a second copy that disagrees with the first shows up
    // as a differing run.
    p.baudRate = p.baudRate2 = v.baudRate;
    p.parity = p.parity2 = quint16(v.parity);
    p.stopBits = p.stopBits2 = v.stopBits;
    p.timeout = v.timeout;
    p.cyclicDelay = v.cyclicDelay;
    p.ipAddress = v.ipAddress;
    p.subnetMask = v.subnetMask;
    p.gateway = v.gateway;
    p.options = quint16((v.pollEnable ? BankParameters::OptionPollEnable : 0)
                        | (v.clearData ? BankParameters::OptionClearData : 0));
    p.requestCount = v.requestCount;
    p.serialFlag = quint8(v.serialFlag);
    p.mode = v.modeEnable ? BankParameters::ModeEnable : 0;
    p.tunnelPort = v.tunnelPort;
    p.bytesIn = v.bytesIn;
    p.bytesOut = v.bytesOut;
    p.diagnosticAddress = v.diagnosticAddress;
    p.pollsAddress = v.pollsAddress;
    p.stationName = v.stationName;
    // Copies the first ParameterBlockSize bytes of the compiler's own layout into the block.
    const QByteArray bytes = bankParameterBlock(p);
    Block block{};
    std::memcpy(block.data(), bytes.constData(), block.size());
    return block;
}

// bank1.bin's block.
ParameterValues decodeBank1Values(const quint8 *b)
{
    // bank1.bin keeps some values at other offsets than bank.bin, and holds parity and stop bits
    // as single bytes.
    ParameterValues v;
    v.timeout = getU32(b, 32);
    v.cyclicDelay = getU32(b, 36);
    v.ipAddress = bytesAt<4>(b, 40);
    v.subnetMask = bytesAt<4>(b, 44);
    v.gateway = bytesAt<4>(b, 48);
    v.requestCount = getU32(b, 72);
    // In bank1.bin, pollEnable is a bit of byte 97, the byte bank.bin uses for serialFlag.
    v.pollEnable = b[97] & Bank1PollEnable;
    v.modeEnable = b[98] & BankParameters::ModeEnable;
    v.tunnelPort = quint16(getU16(b, 104));
    v.bytesIn = getU32(b, 116);
    v.bytesOut = getU32(b, 120);
    v.diagnosticAddress = getU32(b, 384);
    v.baudRate = getU32(b, 400);
    v.parity = b[424];
    v.stopBits = b[430];
    v.stationName = bytesAt<32>(b, 1012);
    // One word carries two values. For example, 0x21 gives serialFlag 1 and clearData true.
    const quint32 serialWord = getU32(b, 1520);
    v.serialFlag = serialWord & 0x01;
    v.clearData = serialWord & Bank1ClearData;
    v.pollsAddress = getU32(b, 1696);
    return v;
}

Block encodeBank1Values(const ParameterValues &v)
{
    // The block starts as zeros, so every byte not written below is expected to be zero and is
    // reported as reserved when it is not.
    Block block{};
    quint8 *b = block.data();
    setU32(b, 0, 250000);
    setU32(b, 4, 250000);
    setU32(b, 12, 9600);
    setU32(b, 32, v.timeout);
    setU32(b, 36, v.cyclicDelay);
    setBytes(block, 40, v.ipAddress);
    setBytes(block, 44, v.subnetMask);
    setBytes(block, 48, v.gateway);
    setU16(b, 52, 5000);
    setU16(b, 54, 10001);
    setU16(b, 56, 10001);
    setU32(b, 72, v.requestCount);
    setU8(b, 96, 2);
    setU8(b, 97, Bank1FlagBits | (v.pollEnable ? Bank1PollEnable : 0));
    setU8(b, 98, v.modeEnable ? BankParameters::ModeEnable : 0);
    setU16(b, 104, v.tunnelPort);
    setU32(b, 116, v.bytesIn);
    setU32(b, 120, v.bytesOut);
    setU32(b, 196, TableAddress);
    setU32(b, 384, v.diagnosticAddress);
    // The first of each three offsets is the one decoded; the other two are the copies listed in
    // Bank1Regions.
    for (const int offset : {400, 412, 416})
        setU32(b, offset, v.baudRate);
    for (const int offset : {424, 427, 428})
        setU8(b, offset, v.parity);
    for (const int offset : {430, 433, 434})
        setU8(b, offset, v.stopBits);
    // Eight bytes at offset 436, each set to 8.
    std::memset(b + 436, 8, 8);
    setBytes(block, 1012, v.stationName);
    // serialFlag is masked to bit 0 so it cannot spill into the clear-data bit.
    setU32(b, 1520, (v.serialFlag & 0x01) | (v.clearData ? Bank1ClearData : 0));
    setU32(b, 1696, v.pollsAddress);
    return block;
}

enum class Layout { Bank, Bank1 };

// Decodes the values, lays them out again and keeps each run of differing bytes, plus both
// checksums for checkBlock.
DecodedBlock decodeBlock(const quint8 *bytes, Layout layout)
{
    DecodedBlock block;
    const bool isBank = layout == Layout::Bank;
    block.values = isBank ? decodeBankValues(bytes) : decodeBank1Values(bytes);
    const Block expected = isBank ? encodeBankValues(block.values) : encodeBank1Values(block.values);
    // The comparison stops below ChecksumOffset, so the stored checksum never counts as an
    // unexpected byte.
    block.unexpected = differingRuns(bytes, expected.data(), ChecksumOffset,
                                     isBank ? std::span<const Region>(BankRegions)
                                            : std::span<const Region>(Bank1Regions));
    block.storedChecksum = getU32(bytes, ChecksumOffset);
    // checkBlock reports the block when this sum and the stored word disagree.
    block.computedChecksum = byteSum(std::span<const quint8, ParameterBlockSize>(bytes, ParameterBlockSize));
    return block;
}

// Each field is read at its fixed offset within the RequestSize-byte record; bytes 14 to 23, 28
// and 29 hold no field.
DecodedRequest decodeRecord(const quint8 *b)
{
    DecodedRequest decoded;
    ModbusRequest &r = decoded.request;
    r.position = quint16(getU16(b, 0));
    r.startBit = quint16(getU16(b, 2));
    r.pollTime = getU32(b, 4);
    r.slaveId = b[8];
    r.functionCode = b[9];
    r.address = quint16(getU16(b, 10));
    r.pointCount = quint16(getU16(b, 12));
    r.maxErrors = getU32(b, 24);
    r.byteCount = b[30];
    r.flags = b[31];
    // Every byte is a field but for the reserved ones, which are zero.
    std::array<quint8, RequestSize> expected{};
    std::memcpy(expected.data(), b, RequestSize);
    std::memset(expected.data() + 14, 0, 10);
    expected[28] = 0;
    expected[29] = 0;
    // No regions are passed, so every differing run is labelled reserved.
    decoded.unexpected = differingRuns(b, expected.data(), RequestSize, {});
    return decoded;
}

// The site of a fault: file, field and message, collected in order.
class IssueList {
public:
    // Holds a pointer to the set's list, which must outlive this object; issues are appended in
    // the order the checks run.
    explicit IssueList(QList<BankIssue> *issues) : m_issues(issues) {}

    void add(const QString &file, const QString &field, const QString &message)
    {
        m_issues->append({file, field, message});
    }

private:
    QList<BankIssue> *m_issues;
};

QString requestPath(qsizetype index)
{
    // Numbering in messages is one-based: index 0 gives "request[1]".
    return QStringLiteral("request[%1]").arg(index + 1);
}

// The records of a table of size bytes; a partial record at the end and
// records past the device's table are reported and not read.
QList<DecodedRequest> decodeRecords(const char *data, qint64 size, const QString &file, IssueList &issues)
{
    // For example, a size of 2 × RequestSize + 5 bytes gives 2 whole records and one issue for the
    // 5 bytes left over, which are not decoded.
    const qint64 whole = size / RequestSize;
    if (size % RequestSize != 0)
        issues.add(file, QString(),
                   QStringLiteral("the table ends in %1 bytes that are not a whole %2-byte record")
                       .arg(size % RequestSize)
                       .arg(RequestSize));
    if (whole > MaxRequests)
        issues.add(file, QString(),
                   QStringLiteral("the table holds %1 records, more than the %2 the device takes; "
                                  "only the first %2 are read")
                       .arg(whole)
                       .arg(MaxRequests));
    // Records past MaxRequests are neither decoded nor checked.
    const qint64 count = qMin<qint64>(whole, MaxRequests);
    QList<DecodedRequest> records;
    records.reserve(count);
    const auto *bytes = reinterpret_cast<const quint8 *>(data);
    for (qint64 i = 0; i < count; ++i)
        records.append(decodeRecord(bytes + i * RequestSize));
    return records;
}

QString describeRun(const ByteRun &run)
{
    // A single byte gets the singular form; a four-byte run at 60 reads "bytes 60 to 63", with
    // both byte strings in hex.
    if (run.actual.size() == 1)
        return QStringLiteral("byte %1 (%2) holds %3 instead of %4")
            .arg(QString::number(run.offset), run.what, hexBytes(run.actual), hexBytes(run.expected));
    return QStringLiteral("bytes %1 to %2 (%3) hold %4 instead of %5")
        .arg(QString::number(run.offset), QString::number(run.offset + run.actual.size() - 1), run.what,
             hexBytes(run.actual), hexBytes(run.expected));
}

void checkBlock(const DecodedBlock &block, const QString &file, IssueList &issues)
{
    // A checksum mismatch is reported before the block's stray bytes.
    if (!block.checksumValid())
        issues.add(file, QStringLiteral("checksum"),
                   QStringLiteral("stored 0x%1, but the bytes before it sum to 0x%2")
                       .arg(block.storedChecksum, 8, 16, QLatin1Char('0'))
                       .arg(block.computedChecksum, 8, 16, QLatin1Char('0')));
    for (const ByteRun &run : block.unexpected)
        issues.add(file, QStringLiteral("unexpectedBytes"), describeRun(run));
}

// The request count of a block against the file that holds its records.
void checkCount(quint32 count, const QString &file, const QString &tableFile, qint64 headerSize,
                qint64 tableFileSize, IssueList &issues)
{
    const QString field = QStringLiteral("requestCount");
    // When the count is over the device's limit, only that is reported and the size check is
    // skipped.
    if (count > quint32(MaxRequests)) {
        issues.add(file, field,
                   QStringLiteral("%1 requests, more than the %2 the device takes").arg(count).arg(MaxRequests));
        return;
    }
    // For example, a count of 3 in bank1.bin expects bank2.bin to be exactly 3 × RequestSize
    // bytes, since its header size is 0. For bank.bin, the header is its own
    // ParameterBlockSize-byte block in the same file.
    const qint64 expected = headerSize + qint64(count) * RequestSize;
    // The whole-record count in the message is clamped at 0, so a file shorter than its header
    // does not give a negative number.
    if (expected != tableFileSize)
        issues.add(file, field,
                   QStringLiteral("%1 requests give %2 bytes of %3, but it holds %4 (%5 whole records)")
                       .arg(count)
                       .arg(expected)
                       .arg(tableFile)
                       .arg(tableFileSize)
                       .arg(qMax<qint64>(0, tableFileSize - headerSize) / RequestSize));
}

// The fields of two records (or blocks) that differ, as "name: a against b".
QStringList differingFields(const QList<BankField> &a, const QList<BankField> &b)
{
    QStringList differences;
    // Fields are paired by position, so both lists must come from the same field builder; extra
    // fields in the longer list are ignored.
    for (qsizetype i = 0; i < a.size() && i < b.size(); ++i) {
        if (a.at(i).value != b.at(i).value)
            differences.append(QStringLiteral("%1 %2 against %3").arg(a.at(i).path, a.at(i).text, b.at(i).text));
    }
    return differences;
}

void compareTables(const BankSet &set, IssueList &issues)
{
    // A count mismatch is one issue; the records are still compared up to the length of the
    // shorter table.
    if (set.bankRequests.size() != set.requests.size())
        issues.add(bankFile(), QString(),
                   QStringLiteral("its table holds %1 requests, %2 holds %3")
                       .arg(set.bankRequests.size())
                       .arg(bank2File())
                       .arg(set.requests.size()));
    for (qsizetype i = 0; i < set.bankRequests.size() && i < set.requests.size(); ++i) {
        // Equal records are skipped; for the rest, differingFields names each field that differs.
        if (set.bankRequests.at(i) == set.requests.at(i))
            continue;
        const QStringList differences =
            differingFields(requestFields(set.bankRequests.at(i)), requestFields(set.requests.at(i)));
        issues.add(bankFile(), requestPath(i),
                   QStringLiteral("differs from %1's: %2").arg(bank2File(), differences.join(QStringLiteral(", "))));
    }
}

// The fields the two blocks both hold, compared as bank1.bin holds them
// (one byte of parity and of stop bits).
QList<BankField> comparableFields(ParameterValues values, bool oneByteSerial)
{
    // values is a copy, so masking to one byte leaves the caller's values alone. For example, a
    // parity of 0x0102 compares as 0x02.
    if (oneByteSerial) {
        values.parity &= 0xFF;
        values.stopBits &= 0xFF;
    }
    DecodedBlock block;
    block.values = values;
    // The field list is built from the values alone; the block's checksums stay at their defaults.
    QList<BankField> fields = blockFields(block);
    // Only the values: checksums and stray bytes are each block's own.
    const QStringList own = {QStringLiteral("checksum"), QStringLiteral("checksumValid"),
                             QStringLiteral("unexpectedBytes")};
    // Dropping these fields leaves only values, so two blocks that differ only in checksum or
    // stray bytes compare equal.
    fields.removeIf([&](const BankField &f) { return own.contains(f.path); });
    return fields;
}

// Values that differ from the expected ones, one issue each.
void compareValues(const QList<BankField> &actual, const QList<BankField> &expected, const QString &file,
                   const QString &against, IssueList &issues)
{
    // Fields are paired by position, as in differingFields; each differing field is one issue
    // under the actual side's path.
    for (qsizetype i = 0; i < actual.size() && i < expected.size(); ++i) {
        if (actual.at(i).value != expected.at(i).value)
            issues.add(file, actual.at(i).path,
                       QStringLiteral("%1, but %2 %3").arg(actual.at(i).text, against, expected.at(i).text));
    }
}

void crossCheckBlocks(const DecodedBlock &bank, const DecodedBlock &bank1, IssueList &issues)
{
    const quint32 serialFlag = bank.values.serialFlag;
    // NoParGenSerialFlag marks a set made without ParGen.xml, and then the two blocks are not
    // compared with each other.
    if (serialFlag == NoParGenSerialFlag) {
        // Made without ParGen.xml: each block holds this converter's
        // initial values, which differ between the two layouts.
        ParameterBlocks initial;
        // The clamp keeps an oversized count away from setRequestCount.
        initial.setRequestCount(int(qMin<quint32>(bank.values.requestCount, quint32(MaxRequests))));
        ParameterValues bankInitial = decodeBankValues(reinterpret_cast<const quint8 *>(initial.bankBlock().constData()));
        ParameterValues bank1Initial =
            decodeBank1Values(reinterpret_cast<const quint8 *>(initial.bank1Block().constData()));
        // Both counts are set back to bank.bin's own, so requestCount never differs here;
        // checkCount judges it instead.
        bankInitial.requestCount = bank1Initial.requestCount = bank.values.requestCount;
        const QString against = QStringLiteral("a set made without ParGen.xml holds");
        compareValues(comparableFields(bank.values, false), comparableFields(bankInitial, false), bankFile(),
                      against, issues);
        compareValues(comparableFields(bank1.values, false), comparableFields(bank1Initial, false), bank1File(),
                      against, issues);
        return;
    }
    // Apart from the no-ParGen mark, the compiler writes only 0 or 1.
    if (serialFlag > 1)
        issues.add(bankFile(), QStringLiteral("serial.interface"),
                   QStringLiteral("0x%1, but the compiler writes 1 (RS232), 0 (RS485) or 0x10 (no ParGen.xml)")
                       .arg(serialFlag, 2, 16, QLatin1Char('0')));
    // bank1.bin is measured against bank.bin, with parity and stop bits cut to the single byte
    // bank1.bin holds.
    compareValues(comparableFields(bank1.values, true), comparableFields(bank.values, true), bank1File(),
                  QStringLiteral("bank.bin holds"), issues);
}

QString functionLabel(const ModbusRequest &r)
{
    return QStringLiteral("function code %1").arg(r.functionCode);
}

void checkRecords(const QList<DecodedRequest> &records, IssueList &issues)
{
    // Set by the first write request and never cleared, so every later read request is reported.
    bool writeSeen = false;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const ModbusRequest &r = records.at(i).request;
        const QString path = requestPath(i);
        const QString kind = requestKind(r.functionCode);
        for (const ByteRun &run : records.at(i).unexpected)
            issues.add(bank2File(), path + QStringLiteral(".unexpectedBytes"), describeRun(run));
        // A code the converter does not know gets no further checks for that record.
        if (kind == QLatin1String("unknown")) {
            issues.add(bank2File(), path + QStringLiteral(".functionCode"),
                       QStringLiteral("%1 is none the converter knows").arg(functionLabel(r)));
            continue;
        }
        const bool isWrite = kind == QLatin1String("write");
        if (!isWrite && writeSeen)
            issues.add(bank2File(), path + QStringLiteral(".kind"),
                       QStringLiteral("a read request after a write request; the compiler puts every read first"));
        writeSeen = writeSeen || isWrite;
        const bool bits = isBitFunctionCode(r.functionCode);
        // Bits round up to whole bytes and registers take two bytes each: 10 coils give 2, and 3
        // registers give 6.
        const quint8 byteCount = bits ? quint8((r.pointCount + 7) / 8) : quint8(2 * (r.pointCount % 256));
        if (r.byteCount != byteCount)
            issues.add(bank2File(), path + QStringLiteral(".byteCount"),
                       QStringLiteral("%1, but %2 %3 give %4")
                           .arg(r.byteCount)
                           .arg(r.pointCount)
                           .arg(bits ? QStringLiteral("bits") : QStringLiteral("registers"))
                           .arg(byteCount));
        // Only bit functions carry a start bit.
        if (!bits && r.startBit != 0)
            issues.add(bank2File(), path + QStringLiteral(".bit"),
                       QStringLiteral("%1, but a register request has no start bit").arg(r.startBit));
        // In Modbus, codes 5 and 6 write a single coil and a single register.
        if ((r.functionCode == 5 || r.functionCode == 6) && r.pointCount != 1)
            issues.add(bank2File(), path + QStringLiteral(".count"),
                       QStringLiteral("%1, but %2 writes a single point").arg(r.pointCount).arg(functionLabel(r)));
        if (!isWrite && (r.flags & ModbusRequest::FlagOnChange))
            issues.add(bank2File(), path + QStringLiteral(".onChange"),
                       QStringLiteral("set on a read request; only writes are sent on change"));
        // Any bit outside the three known flags is reported, with its value in hex.
        if (r.flags & ~KnownRequestFlags)
            issues.add(bank2File(), path + QStringLiteral(".otherFlags"),
                       QStringLiteral("flag bits 0x%1 have no meaning")
                           .arg(r.flags & ~KnownRequestFlags, 2, 16, QLatin1Char('0')));
    }
}

const quint8 *bytesOf(const QByteArray &bytes)
{
    return reinterpret_cast<const quint8 *>(bytes.constData());
}

}  // namespace

BankSet decodeBanks(const QByteArray &bank, const QByteArray &bank1, const QByteArray &bank2)
{
    BankSet set;
    // The sizes are recorded as read, whatever decoding later finds.
    set.fileSizes = {bank.size(), bank1.size(), bank2.size()};
    IssueList issues(&set.issues);

    // A bank.bin too short for its block yields no block and no records, and the bank.bin checks
    // below are then skipped.
    if (bank.size() < ParameterBlockSize) {
        issues.add(bankFile(), QString(),
                   QStringLiteral("%1 bytes, fewer than the %2 of its parameter block")
                       .arg(bank.size())
                       .arg(ParameterBlockSize));
    } else {
        set.bank = decodeBlock(bytesOf(bank), Layout::Bank);
        // bank.bin's own table starts right after its block.
        set.bankRequests = decodeRecords(bank.constData() + ParameterBlockSize, bank.size() - ParameterBlockSize,
                                         bankFile(), issues);
    }
    if (bank1.size() < ParameterBlockSize) {
        issues.add(bank1File(), QString(),
                   QStringLiteral("%1 bytes, fewer than the %2 of its parameter block")
                       .arg(bank1.size())
                       .arg(ParameterBlockSize));
    } else {
        set.bank1 = decodeBlock(bytesOf(bank1), Layout::Bank1);
        // bank1.bin holds only its block; anything after it is reported but not read.
        if (bank1.size() > ParameterBlockSize)
            issues.add(bank1File(), QString(),
                       QStringLiteral("%1 bytes follow its parameter block; the file is %2 bytes long")
                           .arg(bank1.size() - ParameterBlockSize)
                           .arg(ParameterBlockSize));
    }
    // bank2.bin is all records, with no header.
    set.requests = decodeRecords(bank2.constData(), bank2.size(), bank2File(), issues);

    if (set.bank) {
        checkBlock(*set.bank, bankFile(), issues);
        // bank.bin's count is checked against the records in its own file, after its block.
        checkCount(set.bank->values.requestCount, bankFile(), bankFile(), ParameterBlockSize, bank.size(), issues);
        compareTables(set, issues);
    }
    if (set.bank1) {
        checkBlock(*set.bank1, bank1File(), issues);
        // bank1.bin's count is checked against bank2.bin, which holds the records with a header
        // size of 0.
        checkCount(set.bank1->values.requestCount, bank1File(), bank2File(), 0, bank2.size(), issues);
    }
    // Comparing the blocks needs both of them.
    if (set.bank && set.bank1)
        crossCheckBlocks(*set.bank, *set.bank1, issues);
    // Only bank2.bin's records are checked on their own; bank.bin's records are judged by
    // compareTables against them.
    checkRecords(set.requests, issues);
    return set;
}

BankSet decodeImage(const BankImage &image)
{
    // Decodes a compiled image as if its three files had been read.
    return decodeBanks(image.bank(), image.bank1(), image.bank2());
}

Loaded<BankSet> readBankSet(const QString &binFolder)
{
    Loaded<BankSet> result;
    std::array<QByteArray, 3> contents;
    // Counted so that a folder with none of the files gives Missing rather than Malformed.
    int missing = 0;
    QStringList faults;
    for (size_t i = 0; i < FileNames.size(); ++i) {
        const QString path = binFolder + QLatin1Char('/') + QLatin1String(FileNames.at(i));
        // Each file's fault is collected before any decision, so one message names them all.
        const FileBytes file = readBoundedFile(path);
        if (file.missing()) {
            ++missing;
            faults.append(QStringLiteral("%1: there is no such file").arg(path));
        } else if (file.malformed()) {
            faults.append(QStringLiteral("%1: %2").arg(path, file.error));
        } else {
            contents.at(i) = file.value;
        }
    }
    if (!faults.isEmpty()) {
        // Missing only when every file is missing; one or two missing, or any unreadable file,
        // gives Malformed.
        result.status = missing == int(FileNames.size()) ? LoadStatus::Missing : LoadStatus::Malformed;
        result.error = faults.join(QStringLiteral("; "));
        return result;
    }
    result.status = LoadStatus::Loaded;
    // Decoding runs only when all three files were read.
    result.value = decodeBanks(contents[0], contents[1], contents[2]);
    return result;
}

namespace {

// Puts the runs back over bytes laid out from the values; a run that does
// not lie within the first end bytes is left out.
void applyRuns(quint8 *bytes, int end, const QList<ByteRun> &runs)
{
    for (const ByteRun &run : runs) {
        // A run is put back only when it lies within the first end bytes; runs made by decodeBlock
        // and decodeRecord always do.
        if (run.offset >= 0 && run.actual.size() <= end - run.offset)
            std::memcpy(bytes + run.offset, run.actual.constData(), size_t(run.actual.size()));
    }
}

QByteArray blockBytes(const std::optional<DecodedBlock> &block, Layout layout)
{
    if (!block)
        return QByteArray();
    // The re-encoded values plus the restored runs give back every byte below ChecksumOffset as it
    // was read; then the stored checksum is written, not a new sum.
    Block bytes = layout == Layout::Bank ? encodeBankValues(block->values) : encodeBank1Values(block->values);
    applyRuns(bytes.data(), ChecksumOffset, block->unexpected);
    setU32(bytes.data(), ChecksumOffset, block->storedChecksum);
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
}

QByteArray recordBytes(const QList<DecodedRequest> &records)
{
    QList<ModbusRequest> requests;
    requests.reserve(records.size());
    for (const DecodedRequest &record : records)
        requests.append(record.request);
    // requestRecords lays out the records; each record's stray bytes are then put back in its own
    // RequestSize-byte slot.
    QByteArray bytes = requestRecords(requests);
    for (qsizetype i = 0; i < records.size(); ++i)
        applyRuns(reinterpret_cast<quint8 *>(bytes.data()) + i * RequestSize, RequestSize,
                  records.at(i).unexpected);
    return bytes;
}

}  // namespace

std::array<QByteArray, 3> encodeBanks(const BankSet &set)
{
    // bank.bin is its block followed by its own table; a missing block contributes an empty part.
    return {blockBytes(set.bank, Layout::Bank) + recordBytes(set.bankRequests), blockBytes(set.bank1, Layout::Bank1),
            recordBytes(set.requests)};
}

QString hexBytes(const QByteArray &bytes)
{
    QStringList parts;
    for (const char c : bytes)
        parts.append(QStringLiteral("%1").arg(quint8(c), 2, 16, QLatin1Char('0')));
    return parts.join(QLatin1Char(' '));
}
