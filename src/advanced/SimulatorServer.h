#pragma once

#include "advanced/ConverterSimulator.h"

#include <QHostAddress>
#include <QObject>
#include <QUdpSocket>

#include <functional>

// The simulator on a UDP socket: every datagram received is handled by a
// ConverterSimulator and its reply, if any, goes back to the sender.
// The socket is bound exclusively, like the configurator's: a configurator
// holding port 5000 of every address leaves no loopback address free on
// port 5000, so the simulator listens on DefaultPort and the configurator
// is pointed at it by typing the port after the address (127.0.0.2:5001).
class SimulatorServer : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 DefaultPort = 5001;
    static constexpr const char *DefaultAddress = "127.0.0.2";

    explicit SimulatorServer(QObject *parent = nullptr);

    // Port 0 takes a free port. False, with the reason, when binding fails.
    bool start(const QHostAddress &address, quint16 port, QString *error);
    quint16 port() const;
    QHostAddress address() const;

    ConverterSimulator &converter() { return m_converter; }

    // Hands every datagram to handler instead of converter(), for a command
    // state that lives elsewhere (shared with another thread, say).
    using Handler = std::function<ConverterSimulator::Result(const QByteArray &datagram)>;
    void setHandler(Handler handler);

signals:
    // One line for each datagram received or sent, the bytes in hex.
    void logged(const QString &line);

private:
    void readPendingDatagrams();
    void log(const QString &direction, const QHostAddress &peer, quint16 port,
             const QByteArray &bytes, const QString &note);

    QUdpSocket m_socket;
    ConverterSimulator m_converter;
    Handler m_handler;
};
