/*
 * Declares the datagram socket over Qt Network. Its public methods override DatagramSocket, and
 * readPending drains the wrapped QUdpSocket.
 */
#pragma once

#include "platform/DatagramSocket.h"

#include <QUdpSocket>

// A datagram socket over Qt Network.
class QtDatagramSocket : public DatagramSocket {
public:
    QtDatagramSocket();

    bool bind(quint16 port, QString *error) override;
    void close() override;
    bool isBound() const override;
    quint16 localPort() const override;
    bool send(const Datagram &datagram, QString *error) override;

private:
    void readPending();

    QUdpSocket m_socket;
};
