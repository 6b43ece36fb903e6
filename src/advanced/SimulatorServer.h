#pragma once

#include "advanced/ConverterSimulator.h"

#include <QHostAddress>
#include <QObject>
#include <QUdpSocket>

// The simulator on a UDP socket: every datagram received is handled by a
// ConverterSimulator and its reply, if any, goes back to the sender.
// The socket shares its port, so it can sit on 127.0.0.2:5000 beside a
// configurator bound to port 5000 of every address.
class SimulatorServer : public QObject {
    Q_OBJECT
public:
    explicit SimulatorServer(QObject *parent = nullptr);

    // Port 0 takes a free port. False, with the reason, when binding fails.
    bool start(const QHostAddress &address, quint16 port, QString *error);
    quint16 port() const;
    QHostAddress address() const;

    ConverterSimulator &converter() { return m_converter; }

signals:
    // One line for each datagram received or sent, the bytes in hex.
    void logged(const QString &line);

private:
    void readPendingDatagrams();
    void log(const QString &direction, const QHostAddress &peer, quint16 port,
             const QByteArray &bytes, const QString &note);

    QUdpSocket m_socket;
    ConverterSimulator m_converter;
};
