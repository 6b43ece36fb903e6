#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The thirty communication parameters of a project, in the order in which
// ParGen.xml stores them. The enumerator names are the element names.
enum class ParGenPar {
    PROFINET_IP1,
    PROFINET_IP2,
    PROFINET_IP3,
    PROFINET_IP4,
    PROFINET_SM1,
    PROFINET_SM2,
    PROFINET_SM3,
    PROFINET_SM4,
    PROFINET_GAT1,
    PROFINET_GAT2,
    PROFINET_GAT3,
    PROFINET_GAT4,
    PROFINET_EN_GAT,
    PROFINET_PORT,
    PROFINET_NAME_STA,
    MODBUS_MASTER_NB_IN,
    MODBUS_MASTER_NB_OUT,
    PROFINET_ENABLE_DIAGNOSTIC,
    PROFINET_DIAGNOSTIC_ADDRESS,
    PROFINET_ENABLE_MODBUS_POLLS,
    PROFINET_MODBUS_POLLS_ADDRESS,
    MODBUS_MASTER_SERIAL,
    MODBUS_MASTER_BAUDRATE,
    MODBUS_MASTER_PARITY,
    MODBUS_MASTER_STOPBITS,
    MODBUS_MASTER_TIMEOUT,
    MODBUS_MASTER_CYCLICDELAY,
    MODBUS_MASTER_ENABLE_POLL,
    MODBUS_MASTER_CLEAR_DATA,
    MODBUS_MASTER_ENABLE_MODE,
};

inline constexpr int ParGenCount = 30;

// Number: text of an edit, stored as typed. Flag: "1" set, anything else
// clear. Index: position in a fixed list, as decimal text. Name: free text.
enum class ParGenKind { Number, Flag, Index, Name };

// All parameters in stored order.
const std::array<ParGenPar, ParGenCount> &parGenAll();

QString parGenElement(ParGenPar par);
// The parameter stored under an element name (exact case), if any.
std::optional<ParGenPar> parGenParOf(const QString &element);
ParGenKind parGenKind(ParGenPar par);
// The dialog's default: the text of a number or name, "0" for a flag, the
// default index in decimal for a list.
QString parGenDefaultText(ParGenPar par);
// Default position of a list (7 for the baud rate, 0 for the others).
int parGenDefaultIndex(ParGenPar par);
// The fixed, untranslated entries of a list; empty for other kinds.
QStringList parGenEntries(ParGenPar par);

// The list position shown for a stored text: the text converted as an
// integer (the default position when it is not one), and -1 when that lies
// outside the list.
int parGenIndexOf(ParGenPar par, const QString &text);

// Baud-rate positions from which RS232 is refused (500000 and 625000).
inline constexpr int ParGenFirstRs485OnlyBaud = 9;

// One parameter set: a text per parameter, as stored in ParGen.xml. The
// accessors interpret the texts the way the dialog shows them.
class ParGenSet {
public:
    // Every parameter at its default.
    static ParGenSet defaults();

    const QString &operator[](ParGenPar par) const;
    QString &operator[](ParGenPar par);

    // Exactly "1" is set.
    bool flag(ParGenPar par) const;
    void setFlag(ParGenPar par, bool on);

    // parGenIndexOf the stored text.
    int index(ParGenPar par) const;
    void setIndex(ParGenPar par, int position);

    // The stored text converted as an integer, or def.
    int number(ParGenPar par, int def) const;

    bool operator==(const ParGenSet &other) const = default;

private:
    std::array<QString, ParGenCount> m_text;
};
