// The two parameter blocks: bank.bin's (held as field values, serialised
// with its running checksum) and bank1.bin's (held as its memory image).

#include "image/BankState.h"
#include "image/LittleEndian.h"
#include "image/USaveBincc.h"

#include "app/IntText.h"
#include "app/UComon.h"
#include "app/XmlRead.h"

#include <cstring>
#include <optional>

namespace USaveBincc {

using namespace Detail;

namespace {

constexpr std::array<quint32, 11> Baud_Table = {1200,  2400,   4800,   9600,   19200, 38400,
                                                57600, 115200, 230400, 500000, 625000};

quint32 Baud_Rate(int index)
{
    return index >= 0 && index < int(Baud_Table.size()) ? Baud_Table[index] : 9600;
}

// The converter reserves these ports for itself; a tunnel cannot use them.
quint16 Tunnel_Port(int value)
{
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

std::array<quint8, 32> Station_Bytes(const QString &name)
{
    std::array<quint8, 32> bytes{};
    const qsizetype n = qMin<qsizetype>(name.size(), qsizetype(bytes.size()));
    for (qsizetype i = 0; i < n; ++i)
        bytes[size_t(i)] = quint8(name.at(i).unicode());
    return bytes;
}

// The values of ParGen.xml as the blocks need them, each with its default.
class ParGen_Reader {
public:
    explicit ParGen_Reader(const QDomElement &root) : m_root(root) {}

    int Number(const char *element, int def) const
    {
        return Child_Int_Def(m_root, QString::fromLatin1(element), def);
    }
    QString Text(const char *element) const
    {
        return Child_Text_Def(m_root, QString::fromLatin1(element), QString());
    }
    bool Flag(const char *element) const { return Is_Flag_Set(Text(element)); }
    std::array<quint8, 4> Octets(const char *prefix, std::array<int, 4> defaults) const
    {
        std::array<quint8, 4> octets{};
        for (int i = 0; i < 4; ++i) {
            const QString element = QString::fromLatin1(prefix) + QString::number(i + 1);
            octets[size_t(i)] = quint8(Child_Int_Def(m_root, element, defaults[size_t(i)]));
        }
        return octets;
    }
    QString Station_Name() const
    {
        return Child_Text_Def(m_root, QStringLiteral("PROFINET_NAME_STA"),
                              QStringLiteral("devicename1"));
    }
    // Offset of an optional field stored plus one, so that 0 means "none".
    quint32 Enabled_Address(const char *enable, const char *address) const
    {
        if (!Flag(enable))
            return 0;
        const std::optional<QString> text = Child_Text(m_root, QString::fromLatin1(address));
        return text ? quint32(Int_Text(*text, 0)) + 1 : 0;
    }

private:
    QDomElement m_root;
};

void Set_Octets(quint8 *block, int offset, const std::array<quint8, 4> &octets)
{
    std::memcpy(block + offset, octets.data(), octets.size());
}

// Values this converter always has, laid down before ParGen.xml is looked at.
void Set_Converter_Constants(Bank_Par &p, quint8 *b1)
{
    p.Options = 0;
    p.Fixed_96 = 2;
    p.Serial_Flag = 0x10;
    p.Mode = 0;
    p.Byte_99 = 0;
    p.Fixed_52 = 5000;
    Set_U8(b1, 96, 2);
    Set_U8(b1, 97, 0x10);
    Set_U8(b1, 98, 0);
    Set_U8(b1, 99, 0);
    Set_U16(b1, 52, 5000);
}

void Fill_Network(const ParGen_Reader &r, Bank_Par &p, quint8 *b1)
{
    p.IP = r.Octets("PROFINET_IP", {192, 168, 0, 5});
    p.Mask = r.Octets("PROFINET_SM", {255, 255, 255, 0});
    p.Gateway = r.Octets("PROFINET_GAT", {192, 168, 0, 1});
    if (!r.Flag("PROFINET_EN_GAT"))
        p.Gateway = {255, 255, 255, 255};
    Set_Octets(b1, 40, p.IP);
    Set_Octets(b1, 44, p.Mask);
    Set_Octets(b1, 48, p.Gateway);

    p.Port = Tunnel_Port(r.Number("PROFINET_PORT", 10001));
    Set_U16(b1, 104, p.Port);

    p.Station_Name = Station_Bytes(r.Station_Name());
    std::memcpy(b1 + 1012, p.Station_Name.data(), p.Station_Name.size());
}

void Fill_Serial(const ParGen_Reader &r, Bank_Par &p, quint8 *b1)
{
    // The text "0" (RS232) is the only one that sets the flag.
    const quint8 serialFlag = r.Text("MODBUS_MASTER_SERIAL") == QLatin1String("0") ? 1 : 0;
    p.Serial_Flag = serialFlag;
    Set_U32(b1, 1520, serialFlag);

    const quint32 baud = Baud_Rate(r.Number("MODBUS_MASTER_BAUDRATE", 7));
    p.Baud_Rate = p.Baud_Rate_2 = baud;
    for (int offset : {400, 412, 416})
        Set_U32(b1, offset, baud);

    const quint32 parity = quint32(r.Number("MODBUS_MASTER_PARITY", 0));
    p.Parity = p.Parity_2 = quint16(parity);
    for (int offset : {424, 427, 428})
        Set_U8(b1, offset, parity);

    int stopBits = r.Number("MODBUS_MASTER_STOPBITS", 0);
    if (stopBits == 1)
        stopBits = 2;
    p.Stop_Bits = p.Stop_Bits_2 = quint32(stopBits);
    for (int offset : {430, 433, 434})
        Set_U8(b1, offset, quint32(stopBits));
}

void Fill_Modbus(const ParGen_Reader &r, Bank_Par &p, quint8 *b1)
{
    p.Timeout = quint32(r.Number("MODBUS_MASTER_TIMEOUT", 1000));
    p.Cyclic_Delay = quint32(r.Number("MODBUS_MASTER_CYCLICDELAY", 100));
    Set_U32(b1, 32, p.Timeout);
    Set_U32(b1, 36, p.Cyclic_Delay);

    p.Bytes_In = quint32(r.Number("MODBUS_MASTER_NB_IN", 512));
    p.Bytes_Out = quint32(r.Number("MODBUS_MASTER_NB_OUT", 512));
    Set_U32(b1, 116, p.Bytes_In);
    Set_U32(b1, 120, p.Bytes_Out);

    if (r.Flag("MODBUS_MASTER_ENABLE_POLL")) {
        p.Options |= Option_Poll_Enable;
        b1[97] |= 0x80;
    }
    if (r.Flag("MODBUS_MASTER_CLEAR_DATA")) {
        p.Options |= Option_Clear_Data;
        Set_U32(b1, 1520, Get_U32(b1, 1520) | 0x20);
    }
    if (r.Flag("MODBUS_MASTER_ENABLE_MODE")) {
        p.Mode |= Mode_Enable;
        b1[98] |= Mode_Enable;
    }
}

void Fill_Process_Data_Fields(const ParGen_Reader &r, Bank_Par &p, quint8 *b1)
{
    p.Diagnostic_Address =
        r.Enabled_Address("PROFINET_ENABLE_DIAGNOSTIC", "PROFINET_DIAGNOSTIC_ADDRESS");
    p.Polls_Address =
        r.Enabled_Address("PROFINET_ENABLE_MODBUS_POLLS", "PROFINET_MODBUS_POLLS_ADDRESS");
    Set_U32(b1, 384, p.Diagnostic_Address);
    Set_U32(b1, 1696, p.Polls_Address);
}

}  // namespace

void Init_Bank_Par()
{
    Bank_Par &p = state().Bank_Par_Block;
    p = Bank_Par{};
    p.Fixed_0 = 125000;
    p.Baud_Rate = 9600;
    p.Fixed_16 = 8;
    p.Fixed_52 = 10000;
    p.Fixed_54 = 10001;
    p.Fixed_56 = 10001;
    p.Baud_Rate_2 = 9600;
    p.Fixed_64 = 8;
    p.Fixed_131 = 255;
}

void Init_Bank1_Par()
{
    quint8 *b1 = state().Bank1_Par_Block.data();
    std::memset(b1, 0, Par_Block_Size);
    Set_U32(b1, 0, 250000);
    Set_U32(b1, 4, 250000);
    Set_U32(b1, 12, 9600);
    Set_Octets(b1, 40, {192, 168, 2, 205});
    Set_Octets(b1, 44, {255, 255, 255, 0});
    Set_Octets(b1, 48, {255, 255, 255, 255});
    Set_U16(b1, 52, 10000);
    Set_U16(b1, 54, 10001);
    Set_U16(b1, 56, 10001);
    std::memset(b1 + 436, 8, 8);
}

bool Read_ParGen(QString *error)
{
    State &s = state();
    Bank_Par &p = s.Bank_Par_Block;
    quint8 *b1 = s.Bank1_Par_Block.data();
    Set_Converter_Constants(p, b1);

    const XmlLoad load = Load_Xml_File(UComon::File_ParGen);
    if (load.status == XmlLoad::Status::Missing)
        return true;
    if (!load.loaded())
        return Fail(error, QStringLiteral("%1: not readable as XML: %2").arg(UComon::File_ParGen, load.error));
    const ParGen_Reader reader(load.root());
    Fill_Network(reader, p, b1);
    Fill_Serial(reader, p, b1);
    Fill_Modbus(reader, p, b1);
    Fill_Process_Data_Fields(reader, p, b1);
    return true;
}

int Put_Bank_Par(int pos, quint8 *buffer)
{
    const Bank_Par &p = state().Bank_Par_Block;
    Block_Writer w(buffer, pos);
    w.U32(p.Fixed_0);
    w.At(12);
    w.U32(p.Baud_Rate);
    w.U16(p.Fixed_16);
    w.U16(p.Parity);
    w.U32(p.Stop_Bits);
    w.At(32);
    w.U32(p.Timeout);
    w.U32(p.Cyclic_Delay);
    w.Raw(p.IP);
    w.Raw(p.Mask);
    w.Raw(p.Gateway);
    w.U16(p.Fixed_52);
    w.U16(p.Fixed_54);
    w.U16(p.Fixed_56);
    w.U16(p.Options);
    w.U32(p.Baud_Rate_2);
    w.U16(p.Fixed_64);
    w.U16(p.Parity_2);
    w.U32(p.Stop_Bits_2);
    w.U32(p.Num_Requests);
    w.At(96);
    w.U8(p.Fixed_96);
    w.U8(p.Serial_Flag);
    w.U8(p.Mode);
    w.U8(p.Byte_99);
    w.At(104);
    w.U16(p.Port);
    w.At(116);
    w.U32(p.Bytes_In);
    w.U32(p.Bytes_Out);
    w.At(131);
    w.U8(p.Fixed_131);
    w.At(300);
    w.U32(p.Diagnostic_Address);
    w.At(436);
    w.U32(p.Polls_Address);
    w.At(680);
    w.Raw(p.Station_Name);
    w.At(Checksum_Offset);
    const quint32 sum = w.Sum();
    w.U32(sum);
    Q_ASSERT(w.Written() == Par_Block_Size);
    return pos + Par_Block_Size;
}

int Put_Bank1_Par(int pos, quint8 *buffer)
{
    quint8 *b1 = state().Bank1_Par_Block.data();
    Set_U32(b1, Checksum_Offset, Byte_Sum(b1));
    std::memcpy(buffer + pos, b1, Par_Block_Size);
    return pos + Par_Block_Size;
}

}  // namespace USaveBincc
