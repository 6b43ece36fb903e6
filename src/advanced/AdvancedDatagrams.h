#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The command datagrams of the converter's UDP interface (port 5000) and the
// decoding of the replies to the three read commands.
namespace AdvancedDatagrams {

constexpr quint16 DevicePort = 5000;
constexpr int PollCount = 1024;    // rows of the poll grids
constexpr int BitmapSize = 129;    // bytes of the poll bitmap of 0xB1 and of the 0xB0 reply

// The seven commands, by their first byte.
enum class Command : quint8 {
    ReadStatus = 0xB0,
    WriteStatus = 0xB1,
    ReadErrors = 0xB2,
    WriteTransparentMode = 0xB3,
    ReadTransparentMode = 0xB4,
    SlavePolls = 0xB5,
    SinglePoll = 0xB6,
};

// The fixed words of the two status columns.
QString enableText();   // "Enable"
QString disableText();  // "Disable"
QString statusText(bool disabled);

// The command's byte alone: the form of 0xB0, 0xB2 and 0xB4.
QByteArray readCommand(Command command);

// 0xB1 and 129 bitmap bytes: poll n (from 1) is bit (n-1) mod 8 of bitmap
// byte (n-1) div 8, set when disabled[n-1] is true. Flags past 1024 are
// not sent; missing flags count as enabled.
QByteArray writeStatusCommand(const QList<bool> &disabled);

// 0xB3 and 1 for enable, 0 for disable.
QByteArray writeTransparentModeCommand(bool enable);

// The slave ID typed for 0xB5: 1 to 247, else nullopt (text that is not an
// integer counts as -1).
std::optional<quint8> slaveIdOf(const QString &text);
// The poll number typed for 0xB6: 0 to 255, else nullopt.
std::optional<quint8> pollNumberOf(const QString &text);

// 0xB5 / 0xB6 with the item index of the enable list: 0 = enable, 1 = disable.
QByteArray slavePollsCommand(quint8 slaveId, int itemIndex);
QByteArray singlePollCommand(quint8 pollNumber, int itemIndex);

// A reply as it is to be shown.
struct Reply {
    enum class Kind { Ignored, Status, Errors, Transparent };
    Kind kind = Kind::Ignored;
    QList<bool> disabled;     // Status: one flag a poll the bitmap covers, at most 1024
    QList<quint32> errors;    // Errors: one count a complete 4-byte group, at most 1024
    bool transparentEnabled = false;  // Transparent
};

// Decodes a datagram given the last command whose reply matters (nullopt
// before any): only the reply of that read command is shown, every other
// datagram is ignored.
Reply decodeReply(std::optional<Command> lastCommand, const QByteArray &datagram);

// "B0 05 ..." for logs and test messages.
QString hexText(const QByteArray &bytes);

}  // namespace AdvancedDatagrams
