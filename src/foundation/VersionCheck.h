#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

class NetworkServices;

// Asks the maker's web server which version of the configurator is current
// and compares it with our own.
namespace VersionCheck {

inline constexpr int TimeOutMs = 5000;
inline constexpr qsizetype MaxReplyBytes = 64 * 1024;

// The version number in a text: the part after the first blank (or all of
// it), stripped; its 1st, 3rd, 4th and 5th characters read as a decimal
// integer ("VER. 1.820" -> 1820). -1 when there is no such number.
int versionNumber(const QString &text);

// True when a reply body offers a version newer than `own`.
bool isNewerReply(const QString &body, const QString &own);

// Where the query goes: the maker's host, port 80.
QUrl makerServerUrl();

// The HTTP/1.0 GET request for url, headers included.
QByteArray requestBytes(const QUrl &url);

// What the bytes received so far make of a reply.
struct ParsedReply {
    enum class State { Incomplete, Complete, Failed };
    State state = State::Incomplete;
    QByteArray body;  // set when Complete
};
// connectionClosed: nothing more will come. A reply is Complete with a 2xx
// status and its whole body (Content-Length, else up to the close).
ParsedReply parseReply(const QByteArray &received, bool connectionClosed);

// GET of url over HTTP/1.0 without proxy or cookies. Returns the body, or
// an empty one on any failure or after timeoutMs. While it waits, events
// are processed except user input: windows repaint but take no clicks.
QByteArray httpGet(NetworkServices &network, const QUrl &url, int timeoutMs = TimeOutMs);

// The whole check against server: true when a newer version is offered.
bool checkVersion(NetworkServices &network, const QUrl &server);

}  // namespace VersionCheck
