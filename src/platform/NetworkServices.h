#pragma once

#include "platform/DatagramSocket.h"

#include <QByteArray>
#include <QString>
#include <QtPlugin>

#include <functional>
#include <memory>
#include <optional>

// What a stream exchange makes of the bytes received so far: wait for
// More, or stop with the reply Complete or Failed. closed: the peer has
// closed and nothing more will come.
enum class StreamVerdict { More, Complete, Failed };
using StreamJudge = std::function<StreamVerdict(const QByteArray &received, bool closed)>;

// The network as the configurator uses it: UDP sockets for the converter's
// commands and one short TCP exchange for the version check. An interface
// so that the library carrying them (Qt Network, with its Kerberos and
// proxy libraries) is loaded by the program only when it first needs it.
class NetworkServices {
public:
    virtual ~NetworkServices() = default;

    // A new socket, not yet bound; nullptr, with the reason, when there is
    // no network to make one with.
    virtual std::unique_ptr<DatagramSocket> createDatagramSocket(QString *error) = 0;

    // Connects to host:port (no proxy), writes request once connected and
    // judges the bytes after each arrival until the judge says Complete or
    // Failed, the peer closes, or timeoutMs pass. Meanwhile events are
    // processed except user input: windows repaint but take no clicks.
    // The bytes received when the judge said Complete; else nullopt.
    virtual std::optional<QByteArray> exchange(const QString &host, quint16 port, const QByteArray &request,
                                               int timeoutMs, const StreamJudge &judge) = 0;

    // The network will be wanted soon: one loaded on demand starts loading
    // now, on another thread. Nothing to do for one already there.
    virtual void prepare() {}
};

#define NetworkServices_iid "example.norvane.qx7240.NetworkServices/2"
Q_DECLARE_INTERFACE(NetworkServices, NetworkServices_iid)
