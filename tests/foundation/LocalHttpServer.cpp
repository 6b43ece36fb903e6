/*
 * Serves a canned HTTP reply on a loopback port the system picks. Each accepted connection buffers
 * bytes until the request head ends, records that head, then writes the stored reply and closes;
 * in Silent mode the socket stays open and gets no answer. The reply is read when the head
 * completes, so it must be set before then.
 */
#include "LocalHttpServer.h"

#include <QTcpSocket>

LocalHttpServer::LocalHttpServer()
{
    connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::serve);
}

bool LocalHttpServer::start()
{
    // Port 0 lets the system choose a free port, which url() reads back.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QUrl LocalHttpServer::url() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/home/download/GetversionSW.asp?nomesw=QX7240")
                    .arg(m_server.serverPort()));
}

void LocalHttpServer::setReply(int status, const QByteArray &body, bool withLength)
{
    QByteArray raw = "HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Type: text/html\r\n";
    if (withLength)
        raw += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    m_reply = raw + "\r\n" + body;
}

void LocalHttpServer::setRawReply(const QByteArray &raw)
{
    m_reply = raw;
}

void LocalHttpServer::serve()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        ++m_connections;
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        auto *request = new QByteArray;
        // Each connection owns its buffer, freed when its socket is destroyed.
        connect(socket, &QObject::destroyed, this, [request] { delete request; });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
            *request += socket->readAll();
            // Partial reads wait here; any body after the blank line is not awaited.
            if (!request->contains("\r\n\r\n"))
                return;
            m_lastRequest = *request;
            if (m_mode == Mode::Silent)
                return;
            socket->write(m_reply);
            socket->disconnectFromHost();
        });
    }
}

quint16 LocalHttpServer::closedPort()
{
    QTcpServer probe;
    // Listening and then closing yields a port just handed out on which nothing now listens.
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}
