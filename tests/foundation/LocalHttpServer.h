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

    bool Start();
    // The query URL on this server.
    QUrl Url() const;

    // Reply with this status line and body (Content-Length included unless
    // withLength is false), or say nothing at all (Silent).
    void Set_Reply(int status, const QByteArray &body, bool withLength = true);
    void Set_Raw_Reply(const QByteArray &raw);
    void Set_Mode(Mode mode) { m_mode = mode; }

    // The request head of the last connection, as received.
    QByteArray Last_Request() const { return m_lastRequest; }
    int Connections() const { return m_connections; }

    // A loopback port on which nothing listens.
    static quint16 Closed_Port();

private:
    void Serve();

    QTcpServer m_server;
    QByteArray m_reply;
    QByteArray m_lastRequest;
    Mode m_mode = Mode::Answer;
    int m_connections = 0;
};
