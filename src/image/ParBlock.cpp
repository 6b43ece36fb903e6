// The two parameter blocks: bank.bin's (held as field values, serialised
// with its running checksum) and bank1.bin's (held as its memory image).

#include "image/BankState.h"
#include "image/LittleEndian.h"
#include "image/BankCompiler.h"

#include "foundation/IntText.h"
#include "foundation/UComon.h"
#include "foundation/XmlReading.h"

#include <cstring>
#include <optional>

namespace BankCompiler {

using namespace Detail;

namespace {

// ParGen.xml stores an index into this table; the default index 7 gives 115200.
constexpr std::array<quint32, 11> BaudTable = {1200,  2400,   4800,   9600,   19200, 38400,
                                                57600, 115200, 230400, 500000, 625000};

quint32 baudRate(int index)
{
    // An index outside 0 to 10, such as -1 or 11, gives 9600 instead of an error.
    return index >= 0 && index < int(BaudTable.size()) ? BaudTable[index] : 9600;
}

// The converter reserves these ports for itself; a tunnel cannot use them.
quint16 tunnelPort(int value)
{
    // The int is cut to 16 bits before the check, so 75537 becomes 10001; a reserved port is
    // replaced by 10001.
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

std::array<quint8, 32> stationBytes(const QString &name)
{
    std::array<quint8, 32> bytes{};
    // A name longer than 32 characters is cut, and a shorter one is padded with zero bytes.
    const qsizetype n = qMin<qsizetype>(name.size(), qsizetype(bytes.size()));
    for (qsizetype i = 0; i < n; ++i)
        bytes[size_t(i)] = quint8(name.at(i).unicode());
    return bytes;
}

// The values of ParGen.xml as the blocks need them, each with its default.
class ParGenReader {
public:
    explicit ParGenReader(const QDomElement &root) : m_root(root) {}

    int Number(const char *element, int def) const
    {
        return childIntDef(m_root, QString::fromLatin1(element), def);
    }
    QString Text(const char *element) const
    {
        return childTextDef(m_root, QString::fromLatin1(element), QString());
    }
    bool Flag(const char *element) const { return isFlagSet(Text(element)); }
    std::array<quint8, 4> Octets(const char *prefix, std::array<int, 4> defaults) const
    {
        std::array<quint8, 4> octets{};
        for (int i = 0; i < 4; ++i) {
            // Elements are numbered from 1, e.g. PROFINET_IP1 to PROFINET_IP4; each number keeps
            // only its low 8 bits.
            const QString element = QString::fromLatin1(prefix) + QString::number(i + 1);
            octets[size_t(i)] = quint8(childIntDef(m_root, element, defaults[size_t(i)]));
        }
        return octets;
    }
    QString stationName() const
    {
        return childTextDef(m_root, QStringLiteral("PROFINET_NAME_STA"),
                              QStringLiteral("devicename1"));
    }
    // Offset of an optional field stored plus one, so that 0 means "none".
    quint32 enabledAddress(const char *enable, const char *address) const
    {
        // A disabled field is 0 whatever its address. An enabled field whose address element is
        // absent is also 0, and address 0 is stored as 1.
        if (!Flag(enable))
            return 0;
        const std::optional<QString> text = childText(m_root, QString::fromLatin1(address));
        return text ? quint32(intFromText(*text, 0)) + 1 : 0;
    }

private:
    QDomElement m_root;
};

void setOctets(quint8 *block, int offset, const std::array<quint8, 4> &octets)
{
    std::memcpy(block + offset, octets.data(), octets.size());
}

// Values this converter always has, laid down before ParGen.xml is looked at.
void setConverterConstants(BankParameters &p, quint8 *b1)
{
    // These values are set before ParGen.xml is read, so they stay even when the file is missing.
    // Both blocks get serialFlag 0x10 and 5000 at offset 52.
    p.Options = 0;
    p.fixed96 = 2;
    p.serialFlag = 0x10;
    p.Mode = 0;
    p.byte99 = 0;
    p.fixed52 = 5000;
    // bank1.bin holds the same constants at the same offsets, written directly into its memory
    // image.
    setU8(b1, 96, 2);
    setU8(b1, 97, 0x10);
    setU8(b1, 98, 0);
    setU8(b1, 99, 0);
    setU16(b1, 52, 5000);
}

void fillNetwork(const ParGenReader &r, BankParameters &p, quint8 *b1)
{
    p.IP = r.Octets("PROFINET_IP", {192, 168, 0, 5});
    p.Mask = r.Octets("PROFINET_SM", {255, 255, 255, 0});
    p.Gateway = r.Octets("PROFINET_GAT", {192, 168, 0, 1});
    if (!r.Flag("PROFINET_EN_GAT"))
        p.Gateway = {255, 255, 255, 255};
    setOctets(b1, 40, p.IP);
    setOctets(b1, 44, p.Mask);
    setOctets(b1, 48, p.Gateway);

    // The default 10001 passes through; a configured 34962 is also stored as 10001.
    p.Port = tunnelPort(r.Number("PROFINET_PORT", 10001));
    setU16(b1, 104, p.Port);

    p.stationName = stationBytes(r.stationName());
    // bank1.bin keeps the station name at offset 1012, not at 680 as bank.bin does.
    std::memcpy(b1 + 1012, p.stationName.data(), p.stationName.size());
}

void fillSerial(const ParGenReader &r, BankParameters &p, quint8 *b1)
{
    // The text "0" (RS232) is the only one that sets the flag.
    const quint8 serialFlag = r.Text("MODBUS_MASTER_SERIAL") == QLatin1String("0") ? 1 : 0;
    p.serialFlag = serialFlag;
    // This replaces the 0x10 that setConverterConstants put in bank.bin. bank1.bin keeps the flag
    // as a 32-bit word at 1520, where fillModbus may later OR in 0x20, so this must run first.
    setU32(b1, 1520, serialFlag);

    const quint32 baud = baudRate(r.Number("MODBUS_MASTER_BAUDRATE", 7));
    p.baudRate = p.baudRate2 = baud;
    // bank1.bin keeps the rate at three offsets; parity and stop bits below are likewise written
    // three times each, as single bytes.
    for (int offset : {400, 412, 416})
        setU32(b1, offset, baud);

    const quint32 parity = quint32(r.Number("MODBUS_MASTER_PARITY", 0));
    // Parity is cut to 16 bits in bank.bin and to 8 bits in bank1.bin.
    p.Parity = p.parity2 = quint16(parity);
    for (int offset : {424, 427, 428})
        setU8(b1, offset, parity);

    int stopBits = r.Number("MODBUS_MASTER_STOPBITS", 0);
    // 1 is stored as 2; 0 and every other value pass unchanged.
    if (stopBits == 1)
        stopBits = 2;
    p.stopBits = p.stopBits2 = quint32(stopBits);
    for (int offset : {430, 433, 434})
        setU8(b1, offset, quint32(stopBits));
}

void fillModbus(const ParGenReader &r, BankParameters &p, quint8 *b1)
{
    p.Timeout = quint32(r.Number("MODBUS_MASTER_TIMEOUT", 1000));
    p.cyclicDelay = quint32(r.Number("MODBUS_MASTER_CYCLICDELAY", 100));
    setU32(b1, 32, p.Timeout);
    setU32(b1, 36, p.cyclicDelay);

    p.bytesIn = quint32(r.Number("MODBUS_MASTER_NB_IN", 512));
    p.bytesOut = quint32(r.Number("MODBUS_MASTER_NB_OUT", 512));
    setU32(b1, 116, p.bytesIn);
    setU32(b1, 120, p.bytesOut);

    if (r.Flag("MODBUS_MASTER_ENABLE_POLL")) {
        p.Options |= OptionPollEnable;
        // Byte 97 already holds 0x10 from setConverterConstants, so enabling polls makes it 0x90.
        b1[97] |= 0x80;
    }
    if (r.Flag("MODBUS_MASTER_CLEAR_DATA")) {
        p.Options |= OptionClearData;
        // Reading the word first keeps the serial flag in it: with RS232 and clear data enabled,
        // the word at 1520 becomes 0x21.
        setU32(b1, 1520, getU32(b1, 1520) | 0x20);
    }
    if (r.Flag("MODBUS_MASTER_ENABLE_MODE")) {
        p.Mode |= ModeEnable;
        b1[98] |= ModeEnable;
    }
}

void fillProcessDataFields(const ParGenReader &r, BankParameters &p, quint8 *b1)
{
    p.diagnosticAddress =
        r.enabledAddress("PROFINET_ENABLE_DIAGNOSTIC", "PROFINET_DIAGNOSTIC_ADDRESS");
    p.pollsAddress =
        r.enabledAddress("PROFINET_ENABLE_MODBUS_POLLS", "PROFINET_MODBUS_POLLS_ADDRESS");
    // The diagnostic address sits at 384 in bank1.bin but at 300 in bank.bin; the polls address
    // sits at 1696 instead of 436.
    setU32(b1, 384, p.diagnosticAddress);
    setU32(b1, 1696, p.pollsAddress);
}

}  // namespace

// Every field is reset and then given its default. fixed52 starts at 10000 and is changed to 5000
// later, when setConverterConstants runs inside readParameters.
void initBankParameters()
{
    BankParameters &p = state().bankParameters;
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

void initBank1Parameters()
{
    quint8 *b1 = state().bank1Parameters.data();
    // The whole image is zeroed first, so any offset not set below or by readParameters stays 0.
    // This includes the checksum slot, until putBank1Parameters fills it.
    std::memset(b1, 0, ParBlockSize);
    setU32(b1, 0, 250000);
    setU32(b1, 4, 250000);
    setU32(b1, 12, 9600);
    setOctets(b1, 40, {192, 168, 2, 205});
    setOctets(b1, 44, {255, 255, 255, 0});
    setOctets(b1, 48, {255, 255, 255, 255});
    setU16(b1, 52, 10000);
    setU16(b1, 54, 10001);
    setU16(b1, 56, 10001);
    std::memset(b1 + 436, 8, 8);
}

bool readParameters(QString *error)
{
    State &s = state();
    BankParameters &p = s.bankParameters;
    quint8 *b1 = s.bank1Parameters.data();
    setConverterConstants(p, b1);

    const XmlLoad load = loadXmlFile(UComon::fileParGen);
    // A missing ParGen.xml is not an error: both blocks keep their defaults and constants. A file
    // that is present but cannot be loaded fails, with the file name and the loader's reason.
    if (load.status == XmlLoad::Status::Missing)
        return true;
    if (!load.loaded())
        return Fail(error, QStringLiteral("%1: not readable as XML: %2").arg(UComon::fileParGen, load.error));
    const ParGenReader reader(load.root());
    // fillSerial must come before fillModbus, because fillModbus adds a bit to the word at 1520
    // that fillSerial overwrites whole.
    fillNetwork(reader, p, b1);
    fillSerial(reader, p, b1);
    fillModbus(reader, p, b1);
    fillProcessDataFields(reader, p, b1);
    return true;
}

// bank.bin's block is written at buffer plus pos with fields in rising offset order. The function
// returns pos plus ParBlockSize.
int putBankParameters(int pos, quint8 *buffer)
{
    const BankParameters &p = state().bankParameters;
    BlockWriter w(buffer, pos);
    w.U32(p.fixed0);
    w.At(12);
    w.U32(p.baudRate);
    w.U16(p.fixed16);
    w.U16(p.Parity);
    w.U32(p.stopBits);
    w.At(32);
    w.U32(p.Timeout);
    w.U32(p.cyclicDelay);
    w.Raw(p.IP);
    w.Raw(p.Mask);
    w.Raw(p.Gateway);
    w.U16(p.fixed52);
    w.U16(p.fixed54);
    w.U16(p.fixed56);
    w.U16(p.Options);
    w.U32(p.baudRate2);
    w.U16(p.fixed64);
    w.U16(p.parity2);
    w.U32(p.stopBits2);
    w.U32(p.numRequests);
    w.At(96);
    w.U8(p.fixed96);
    w.U8(p.serialFlag);
    w.U8(p.Mode);
    w.U8(p.byte99);
    w.At(104);
    w.U16(p.Port);
    w.At(116);
    w.U32(p.bytesIn);
    w.U32(p.bytesOut);
    w.At(131);
    w.U8(p.fixed131);
    w.At(300);
    w.U32(p.diagnosticAddress);
    w.At(436);
    w.U32(p.pollsAddress);
    w.At(680);
    w.Raw(p.stationName);
    w.At(ChecksumOffset);
    // The sum is taken before the checksum is written, so the checksum does not count its own four
    // bytes.
    const quint32 sum = w.Sum();
    w.U32(sum);
    Q_ASSERT(w.Written() == ParBlockSize);
    return pos + ParBlockSize;
}

int putBank1Parameters(int pos, quint8 *buffer)
{
    quint8 *b1 = state().bank1Parameters.data();
    // The checksum is stored in the held image itself, then the whole 2048-byte block is copied to
    // buffer plus pos.
    setU32(b1, ChecksumOffset, byteSum(b1));
    std::memcpy(buffer + pos, b1, ParBlockSize);
    return pos + ParBlockSize;
}

}  // namespace BankCompiler
