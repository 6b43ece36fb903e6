// qx7240-sim: a stand-in for the converter's UDP command interface, so the
// Advance Functions page can be tried without hardware. It listens on
// 127.0.0.2:5001 by default (port 5000 of every address is the page's own);
// type 127.0.0.2:5001 as the device address.

#include "advanced/SimulatorServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qx7240-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Answers the QX7240 converter's UDP commands 0xB0 to 0xB6."));
    parser.addHelpOption();
    const QCommandLineOption addressOption(QStringLiteral("address"),
                                           QStringLiteral("Local address to listen on."),
                                           QStringLiteral("A"),
                                           QString::fromLatin1(SimulatorServer::DefaultAddress));
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("UDP port (0 takes a free one)."),
                                        QStringLiteral("P"),
                                        QString::number(SimulatorServer::DefaultPort));
    parser.addOption(addressOption);
    parser.addOption(portOption);
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    const QHostAddress address(parser.value(addressOption));
    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (address.isNull() || !portOk || port > 65535) {
        err << "qx7240-sim: an IP address and a port from 0 to 65535 are needed\n";
        return 2;
    }

    SimulatorServer server;
    QString error;
    if (!server.start(address, quint16(port), &error)) {
        err << "qx7240-sim: cannot listen on " << address.toString() << ':' << port << ": "
            << error << '\n';
        return 1;
    }
    QObject::connect(&server, &SimulatorServer::logged, [&out](const QString &line) {
        out << line << Qt::endl;
    });
    out << "listening on " << server.address().toString() << ':' << server.port() << Qt::endl;
    return app.exec();
}
