/*
 * Describes the thirty parameters through one constant table, indexed by enumerator value, that
 * gives each parameter its element name, kind, default text and entry list. ParGenSet holds one
 * text per parameter, and its accessors interpret those texts as flags, list positions or numbers
 * on demand. The stored text therefore stays exactly as read until it is set. The free functions
 * look up names, kinds, defaults and entries in the same table.
 */
#include "comm/ParGenSet.h"

#include "foundation/IntText.h"
#include "foundation/XmlReading.h"

namespace {

// The fixed entry lists of the list parameters.
enum class EntryList { None, Serial, Baud, Parity, StopBits, EnableMode };

struct ParInfo {
    const char *element;
    ParGenKind kind;
    const char *defaultText;  // number or name; "0" flag; position of a list
    EntryList list;           // entry list of an index, else None
};

// Stored order; the row of a parameter is its enumerator's value.
constexpr ParInfo Parameters[ParGenCount] = {
    {"PROFINET_IP1", ParGenKind::Number, "192", EntryList::None},
    {"PROFINET_IP2", ParGenKind::Number, "168", EntryList::None},
    {"PROFINET_IP3", ParGenKind::Number, "0", EntryList::None},
    {"PROFINET_IP4", ParGenKind::Number, "5", EntryList::None},
    {"PROFINET_SM1", ParGenKind::Number, "255", EntryList::None},
    {"PROFINET_SM2", ParGenKind::Number, "255", EntryList::None},
    {"PROFINET_SM3", ParGenKind::Number, "255", EntryList::None},
    {"PROFINET_SM4", ParGenKind::Number, "0", EntryList::None},
    {"PROFINET_GAT1", ParGenKind::Number, "192", EntryList::None},
    {"PROFINET_GAT2", ParGenKind::Number, "168", EntryList::None},
    {"PROFINET_GAT3", ParGenKind::Number, "0", EntryList::None},
    {"PROFINET_GAT4", ParGenKind::Number, "1", EntryList::None},
    {"PROFINET_EN_GAT", ParGenKind::Flag, "0", EntryList::None},
    {"PROFINET_PORT", ParGenKind::Number, "2000", EntryList::None},
    {"PROFINET_NAME_STA", ParGenKind::Name, "devicename1", EntryList::None},
    {"MODBUS_MASTER_NB_IN", ParGenKind::Number, "512", EntryList::None},
    {"MODBUS_MASTER_NB_OUT", ParGenKind::Number, "512", EntryList::None},
    {"PROFINET_ENABLE_DIAGNOSTIC", ParGenKind::Flag, "0", EntryList::None},
    {"PROFINET_DIAGNOSTIC_ADDRESS", ParGenKind::Number, "0", EntryList::None},
    {"PROFINET_ENABLE_MODBUS_POLLS", ParGenKind::Flag, "0", EntryList::None},
    {"PROFINET_MODBUS_POLLS_ADDRESS", ParGenKind::Number, "0", EntryList::None},
    {"MODBUS_MASTER_SERIAL", ParGenKind::Index, "0", EntryList::Serial},
    {"MODBUS_MASTER_BAUDRATE", ParGenKind::Index, "7", EntryList::Baud},
    {"MODBUS_MASTER_PARITY", ParGenKind::Index, "0", EntryList::Parity},
    {"MODBUS_MASTER_STOPBITS", ParGenKind::Index, "0", EntryList::StopBits},
    {"MODBUS_MASTER_TIMEOUT", ParGenKind::Number, "1000", EntryList::None},
    {"MODBUS_MASTER_CYCLICDELAY", ParGenKind::Number, "100", EntryList::None},
    {"MODBUS_MASTER_ENABLE_POLL", ParGenKind::Flag, "0", EntryList::None},
    {"MODBUS_MASTER_CLEAR_DATA", ParGenKind::Flag, "0", EntryList::None},
    {"MODBUS_MASTER_ENABLE_MODE", ParGenKind::Index, "0", EntryList::EnableMode},
};

// Indexes Parameters directly by enumerator value, so the table rows must stay in ParGenPar order;
// reordering either would give a parameter another's element and default.
const ParInfo &info(ParGenPar par)
{
    return Parameters[static_cast<int>(par)];
}

// The entries of a list, built once; none for EntryList::None.
const QStringList &listEntries(EntryList list)
{
    // Slots follow EntryList's enumerators, None first, so the cast below picks the matching list;
    // the lists are built on the first call only.
    static const std::array<QStringList, 6> lists = {
        QStringList{},
        QStringList{QStringLiteral("RS232"), QStringLiteral("RS485")},
        QStringList{QStringLiteral("1200"), QStringLiteral("2400"), QStringLiteral("4800"),
                    QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400"),
                    QStringLiteral("57600"), QStringLiteral("115200"), QStringLiteral("230400"),
                    QStringLiteral("500000"), QStringLiteral("625000")},
        QStringList{QStringLiteral("NONE"), QStringLiteral("ODD"), QStringLiteral("EVEN")},
        QStringList{QStringLiteral("1 Stop Bit"), QStringLiteral("2 Stop Bits")},
        QStringList{QStringLiteral("0=Enable, 1=Disable"), QStringLiteral("0=Disable, 1=Enable")},
    };
    return lists[static_cast<int>(list)];
}

}  // namespace

const std::array<ParGenPar, ParGenCount> &parGenAll()
{
    // Built once by the lambda, with each slot holding the enumerator of its own position.
    static const std::array<ParGenPar, ParGenCount> all = [] {
        std::array<ParGenPar, ParGenCount> a{};
        for (int i = 0; i < ParGenCount; ++i)
            a[i] = static_cast<ParGenPar>(i);
        return a;
    }();
    return all;
}

QString parGenElement(ParGenPar par)
{
    return QString::fromLatin1(info(par).element);
}

std::optional<ParGenPar> parGenParOf(const QString &element)
{
    for (ParGenPar par : parGenAll()) {
        // Linear search with an exact, case-sensitive compare; e.g. "profinet_port" finds nothing.
        if (element == QLatin1String(info(par).element))
            return par;
    }
    return std::nullopt;
}

ParGenKind parGenKind(ParGenPar par)
{
    return info(par).kind;
}

QString parGenDefaultText(ParGenPar par)
{
    return QString::fromLatin1(info(par).defaultText);
}

int parGenDefaultIndex(ParGenPar par)
{
    // Non-list kinds give -1; for them parGenIndexOf always yields -1, since the None list is
    // empty.
    return info(par).kind == ParGenKind::Index ? intFromText(parGenDefaultText(par), 0) : -1;
}

QStringList parGenEntries(ParGenPar par)
{
    return listEntries(info(par).list);
}

ParGenSet ParGenSet::defaults()
{
    ParGenSet set;
    // Each text starts from the table's default, so a list holds its position in decimal, e.g. "7"
    // for the baud rate.
    for (ParGenPar par : parGenAll())
        set[par] = parGenDefaultText(par);
    return set;
}

const QString &ParGenSet::operator[](ParGenPar par) const
{
    return m_text[static_cast<int>(par)];
}

QString &ParGenSet::operator[](ParGenPar par)
{
    return m_text[static_cast<int>(par)];
}

bool ParGenSet::flag(ParGenPar par) const
{
    return isFlagSet((*this)[par]);
}

void ParGenSet::setFlag(ParGenPar par, bool on)
{
    (*this)[par] = on ? QStringLiteral("1") : QStringLiteral("0");
}

int parGenIndexOf(ParGenPar par, const QString &text)
{
    const int position = intFromText(text, parGenDefaultIndex(par));
    // For the baud rate, "abc" falls back to 7 (115200), "11" lies past the eleven entries and
    // gives -1, and "-3" gives -1.
    return position >= 0 && position < listEntries(info(par).list).size() ? position : -1;
}

int ParGenSet::index(ParGenPar par) const
{
    return parGenIndexOf(par, (*this)[par]);
}

// Writes any position as decimal, -1 included, without checking it against the list.
void ParGenSet::setIndex(ParGenPar par, int position)
{
    (*this)[par] = QString::number(position);
}

int ParGenSet::number(ParGenPar par, int def) const
{
    // The caller's def comes back for empty or non-numeric text; the checks pass -1 so that such
    // text fails.
    return intFromText((*this)[par], def);
}
