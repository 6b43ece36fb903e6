#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QUrl>

// A one-answer-per-connection HTTP server on 127.0.0.1 for the version
// check tests: it reads the request head, sends the canned reply and closes.
class LocalHttpServer : public QObject {
    Q_OBJECT
public:
    enum class Mode { Answer, Silent };

    LocalHttpServer();

    bool start();
    // The query URL on this server.
    QUrl url() const;

    // Reply with this status line and body (Content-Length included unless
    // withLength is false), or say nothing at all (Silent).
    void setReply(int status, const QByteArray &body, bool withLength = true);
    void setRawReply(const QByteArray &raw);
    void setMode(Mode mode) { m_mode = mode; }

    // The request head of the last connection, as received.
    QByteArray lastRequest() const { return m_lastRequest; }
    int connections() const { return m_connections; }

    // A loopback port on which nothing listens.
    static quint16 closedPort();

private:
    void serve();

    QTcpServer m_server;
    QByteArray m_reply;
    QByteArray m_lastRequest;
    Mode m_mode = Mode::Answer;
    int m_connections = 0;
};
