// The two parameter blocks and how ParGen.xml fills them.

#include "image/ParameterBlocks.h"

#include "image/BlockWriter.h"
#include "image/LittleEndian.h"

#include "foundation/IntText.h"
#include "foundation/XmlReading.h"

#include <cstring>
#include <optional>

using namespace BankLayout;
using namespace LittleEndian;

namespace {

using Image = ParameterBlocks::Image;

// Indexed by the MODBUS_MASTER_BAUDRATE value: index 0 gives 1200, and index 7, the default
// fillSerial passes, gives 115200.
constexpr std::array<quint32, 11> BaudRates = {1200,  2400,   4800,   9600,   19200, 38400,
                                               57600, 115200, 230400, 500000, 625000};

quint32 baudRate(int index)
{
    // An index outside the table, negative or 11 and up, falls back to 9600 instead of failing.
    return index >= 0 && index < int(BaudRates.size()) ? BaudRates[size_t(index)] : 9600;
}

// The converter reserves these ports for itself; a tunnel cannot use them.
quint16 tunnelPort(int value)
{
    // The value is cut to 16 bits before the check, so 75537 becomes 10001, and 10000 becomes
    // 10001 through the switch.
    const quint16 port = quint16(value);
    switch (port) {
    case 34962:
    case 34963:
    case 34964:
    case 10000:
        return 10001;
    default:
        return port;
    }
}

// Copies at most 32 characters, one byte each, keeping only the low 8 bits of each UTF-16 unit.
// Shorter names are padded with zero bytes. A name of 32 or more characters fills every byte and
// has no terminating zero.
std::array<quint8, 32> stationBytes(const QString &name)
{
    std::array<quint8, 32> bytes{};
    const qsizetype n = qMin<qsizetype>(name.size(), qsizetype(bytes.size()));
    for (qsizetype i = 0; i < n; ++i)
        bytes[size_t(i)] = quint8(name.at(i).unicode());
    return bytes;
}

// The values of ParGen.xml as the blocks need them, each with its default.
class ParGenReader {
public:
    explicit ParGenReader(const XmlNode &root) : m_root(root) {}

    int number(const char *element, int def) const
    {
        return childIntDef(m_root, QString::fromLatin1(element), def);
    }
    // A missing element gives an empty string, so flag() of a missing element is isFlagSet of
    // empty text.
    QString text(const char *element) const
    {
        return childTextDef(m_root, QString::fromLatin1(element), QString());
    }
    bool flag(const char *element) const { return isFlagSet(text(element)); }
    // Reads prefix1 to prefix4, for example PROFINET_IP1 to PROFINET_IP4, each with its own
    // default. Each value is cut to 8 bits, so 256 is stored as 0.
    std::array<quint8, 4> octets(const char *prefix, std::array<int, 4> defaults) const
    {
        std::array<quint8, 4> octets{};
        for (int i = 0; i < 4; ++i) {
            const QString element = QString::fromLatin1(prefix) + QString::number(i + 1);
            octets[size_t(i)] = quint8(childIntDef(m_root, element, defaults[size_t(i)]));
        }
        return octets;
    }
    QString stationName() const
    {
        return childTextDef(m_root, QStringLiteral("PROFINET_NAME_STA"), QStringLiteral("devicename1"));
    }
    // Offset of an optional field stored plus one, so that 0 means "none".
    quint32 enabledAddress(const char *enable, const char *address) const
    {
        // A disabled field gives 0 and never reads its address. If it is enabled, an address text
        // of "100" gives 101, and a missing address element gives 0.
        if (!flag(enable))
            return 0;
        const std::optional<QString> text = childText(m_root, QString::fromLatin1(address));
        return text ? quint32(intFromText(*text, 0)) + 1 : 0;
    }

private:
    XmlNode m_root;
};

// Writes four bytes with no bounds check; the callers use offsets 40, 44 and 48 only.
void setOctets(Image &block, int offset, const std::array<quint8, 4> &octets)
{
    std::memcpy(block.data() + offset, octets.data(), octets.size());
}

void initBankParameters(BankParameters &p)
{
    // Zeroes every field first, so any field not set here, such as the addresses and the station
    // name, starts at 0.
    p = BankParameters{};
    p.fixed0 = 125000;
    p.baudRate = 9600;
    p.fixed16 = 8;
    p.fixed52 = 10000;
    p.fixed54 = 10001;
    p.fixed56 = 10001;
    p.baudRate2 = 9600;
    p.fixed64 = 8;
    p.fixed131 = 255;
}

void initBank1Parameters(Image &block)
{
    quint8 *b1 = block.data();
    // Zeroes the whole image before the defaults, so every offset not written below reads 0. The
    // memset puts eight bytes of value 8 at offsets 436 to 443.
    block.fill(0);
    setU32(b1, 0, 250000);
    setU32(b1, 4, 250000);
    setU32(b1, 12, 9600);
    setOctets(block, 40, {192, 168, 2, 205});
    setOctets(block, 44, {255, 255, 255, 0});
    setOctets(block, 48, {255, 255, 255, 255});
    setU16(b1, 52, 10000);
    setU16(b1, 54, 10001);
    setU16(b1, 56, 10001);
    std::memset(b1 + 436, 8, 8);
}

// Values this converter always has, laid down before ParGen.xml is looked at.
void setConverterConstants(BankParameters &p, Image &block)
{
    quint8 *b1 = block.data();
    p.options = 0;
    p.fixed96 = 2;
    p.serialFlag = 0x10;
    p.mode = 0;
    p.byte99 = 0;
    // Overrides the 10000 that the two init functions put at offset 52, in both blocks. Byte 97 of
    // the image becomes 0x10, and fillModbus may later OR 0x80 into it.
    p.fixed52 = 5000;
    setU8(b1, 96, 2);
    setU8(b1, 97, 0x10);
    setU8(b1, 98, 0);
    setU8(b1, 99, 0);
    setU16(b1, 52, 5000);
    setU32(b1, 196, TableAddress);
}

void fillNetwork(const ParGenReader &r, BankParameters &p, Image &block)
{
    p.ipAddress = r.octets("PROFINET_IP", {192, 168, 0, 5});
    p.subnetMask = r.octets("PROFINET_SM", {255, 255, 255, 0});
    p.gateway = r.octets("PROFINET_GAT", {192, 168, 0, 1});
    if (!r.flag("PROFINET_EN_GAT"))
        p.gateway = {255, 255, 255, 255};
    setOctets(block, 40, p.ipAddress);
    setOctets(block, 44, p.subnetMask);
    setOctets(block, 48, p.gateway);

    p.tunnelPort = tunnelPort(r.number("PROFINET_PORT", 10001));
    setU16(block.data(), 104, p.tunnelPort);

    p.stationName = stationBytes(r.stationName());
    // The image holds the name at 1012, while bankParameterBlock writes the same bytes at 680 of
    // bank.bin.
    std::memcpy(block.data() + 1012, p.stationName.data(), p.stationName.size());
}

void fillSerial(const ParGenReader &r, BankParameters &p, Image &block)
{
    quint8 *b1 = block.data();
    // The text "0" (RS232) is the only one that sets the flag.
    const quint8 serialFlag = r.text("MODBUS_MASTER_SERIAL") == QLatin1String("0") ? 1 : 0;
    p.serialFlag = serialFlag;
    setU32(b1, 1520, serialFlag);

    // With no element the default index 7 gives 115200. This one value goes to both bank baud
    // fields and to offsets 400, 412 and 416 of the image.
    const quint32 baud = baudRate(r.number("MODBUS_MASTER_BAUDRATE", 7));
    p.baudRate = p.baudRate2 = baud;
    for (const int offset : {400, 412, 416})
        setU32(b1, offset, baud);

    const quint32 parity = quint32(r.number("MODBUS_MASTER_PARITY", 0));
    p.parity = p.parity2 = quint16(parity);
    for (const int offset : {424, 427, 428})
        setU8(b1, offset, parity);

    int stopBits = r.number("MODBUS_MASTER_STOPBITS", 0);
    // A value of 1 is stored as 2; 0 and every other value are stored as read.
    if (stopBits == 1)
        stopBits = 2;
    p.stopBits = p.stopBits2 = quint32(stopBits);
    for (const int offset : {430, 433, 434})
        setU8(b1, offset, quint32(stopBits));
}

void fillModbus(const ParGenReader &r, BankParameters &p, Image &block)
{
    quint8 *b1 = block.data();
    p.timeout = quint32(r.number("MODBUS_MASTER_TIMEOUT", 1000));
    p.cyclicDelay = quint32(r.number("MODBUS_MASTER_CYCLICDELAY", 100));
    setU32(b1, 32, p.timeout);
    setU32(b1, 36, p.cyclicDelay);

    p.bytesIn = quint32(r.number("MODBUS_MASTER_NB_IN", 512));
    p.bytesOut = quint32(r.number("MODBUS_MASTER_NB_OUT", 512));
    setU32(b1, 116, p.bytesIn);
    setU32(b1, 120, p.bytesOut);

    if (r.flag("MODBUS_MASTER_ENABLE_POLL")) {
        p.options |= BankParameters::OptionPollEnable;
        // Byte 97 holds 0x10 from setConverterConstants, so enabling polling makes it 0x90.
        b1[97] |= 0x80;
    }
    if (r.flag("MODBUS_MASTER_CLEAR_DATA")) {
        p.options |= BankParameters::OptionClearData;
        // ORs 0x20 into the word that fillSerial wrote at 1520, so this must run after fillSerial.
        // For RS232 the word becomes 0x21.
        setU32(b1, 1520, getU32(b1, 1520) | 0x20);
    }
    if (r.flag("MODBUS_MASTER_ENABLE_MODE")) {
        p.mode |= BankParameters::ModeEnable;
        b1[98] |= BankParameters::ModeEnable;
    }
}

void fillProcessDataFields(const ParGenReader &r, BankParameters &p, Image &block)
{
    // Each address is stored plus one, with 0 for none. The image holds them at 384 and 1696,
    // while bank.bin takes them at 300 and 436.
    p.diagnosticAddress = r.enabledAddress("PROFINET_ENABLE_DIAGNOSTIC", "PROFINET_DIAGNOSTIC_ADDRESS");
    p.pollsAddress = r.enabledAddress("PROFINET_ENABLE_MODBUS_POLLS", "PROFINET_MODBUS_POLLS_ADDRESS");
    setU32(block.data(), 384, p.diagnosticAddress);
    setU32(block.data(), 1696, p.pollsAddress);
}

}  // namespace

ParameterBlocks::ParameterBlocks()
{
    // Order matters: the init functions zero both blocks, and setConverterConstants then
    // overwrites some of their values, such as offset 52.
    initBankParameters(m_bank);
    initBank1Parameters(m_bank1);
    setConverterConstants(m_bank, m_bank1);
}

void ParameterBlocks::applyParameters(const XmlNode &root)
{
    const ParGenReader reader(root);
    // fillSerial must come before fillModbus, because the clear-data bit is ORed into the word
    // fillSerial writes at 1520. In the other order, that word would overwrite the bit.
    fillNetwork(reader, m_bank, m_bank1);
    fillSerial(reader, m_bank, m_bank1);
    fillModbus(reader, m_bank, m_bank1);
    fillProcessDataFields(reader, m_bank, m_bank1);
}

void ParameterBlocks::setRequestCount(int count)
{
    m_bank.requestCount = quint32(count);
    // Kept in two places: field 72 of bank.bin and offset 72 of the image.
    setU32(m_bank1.data(), 72, quint32(count));
}

QByteArray ParameterBlocks::bankBlock() const
{
    return bankParameterBlock(m_bank);
}

QByteArray bankParameterBlock(const BankParameters &p)
{
    QByteArray block(ParameterBlockSize, Qt::Uninitialized);
    // Fields go out in rising offset order; skipTo moves forward past unused ranges.
    BlockWriter w(std::span(reinterpret_cast<quint8 *>(block.data()), size_t(block.size())));
    w.putU32(p.fixed0);
    w.skipTo(12);
    w.putU32(p.baudRate);
    w.putU16(p.fixed16);
    w.putU16(p.parity);
    w.putU32(p.stopBits);
    w.skipTo(32);
    w.putU32(p.timeout);
    w.putU32(p.cyclicDelay);
    w.putBytes(p.ipAddress);
    w.putBytes(p.subnetMask);
    w.putBytes(p.gateway);
    w.putU16(p.fixed52);
    w.putU16(p.fixed54);
    w.putU16(p.fixed56);
    w.putU16(p.options);
    w.putU32(p.baudRate2);
    w.putU16(p.fixed64);
    w.putU16(p.parity2);
    w.putU32(p.stopBits2);
    w.putU32(p.requestCount);
    w.skipTo(96);
    w.putU8(p.fixed96);
    w.putU8(p.serialFlag);
    w.putU8(p.mode);
    w.putU8(p.byte99);
    w.skipTo(104);
    w.putU16(p.tunnelPort);
    w.skipTo(116);
    w.putU32(p.bytesIn);
    w.putU32(p.bytesOut);
    w.skipTo(131);
    w.putU8(p.fixed131);
    w.skipTo(300);
    w.putU32(p.diagnosticAddress);
    w.skipTo(436);
    w.putU32(p.pollsAddress);
    w.skipTo(680);
    w.putBytes(p.stationName);
    w.skipTo(ChecksumOffset);
    w.putU32(w.sum());
    Q_ASSERT(w.complete());
    return block;
}

QByteArray ParameterBlocks::bank1Block() const
{
    // Works on a copy so the checksum can be written while the method stays const; m_bank1 never
    // holds the checksum.
    Image block = m_bank1;
    setU32(block.data(), ChecksumOffset, byteSum(block));
    return QByteArray(reinterpret_cast<const char *>(block.data()), qsizetype(block.size()));
}

Loaded<ParameterBlocks> readParameterBlocks(const QString &parameterFile)
{
    Loaded<ParameterBlocks> result;
    const XmlTree load = readXmlFile(parameterFile);
    result.status = load.status;
    if (load.malformed()) {
        result.error = QStringLiteral("not readable as XML: %1").arg(load.error);
        return result;
    }
    // A missing file is not an error. Nothing is applied, so the value keeps the constructor's
    // defaults, with the status passed through from the load.
    if (load.loaded())
        result.value.applyParameters(load.root());
    return result;
}

quint32 byteSum(std::span<const quint8, ParameterBlockSize> block)
{
    // At most 2044 bytes of 255 each, so the sum stays below 521221 and cannot wrap.
    quint32 sum = 0;
    for (int i = 0; i < ChecksumOffset; ++i)
        sum += block[size_t(i)];
    return sum;
}
