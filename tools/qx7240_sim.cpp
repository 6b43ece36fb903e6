// qx7240-sim: a stand-in for the converter's UDP command interface, so the
// Advance Functions page can be tried without hardware. It listens on
// 127.0.0.2:5001 by default (port 5000 of every address is the page's own);
// type 127.0.0.2:5001 as the device address.
//
// With --banks it is the converter's Modbus side as well: it runs the
// compiled banks as a Modbus RTU master on --serial, and the UDP commands
// answer from what the master really does.

#include "advanced/SimulatorServer.h"
#include "converter/ConverterConfig.h"
#include "sim/BankSimulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

// ExitFailure is returned when listening, reading the banks or starting fails. ExitUsage is
// returned for a bad command line.
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

// The address and port options carry SimulatorServer's defaults. The other options have no
// default, so isSet tells whether the user gave them.
struct Options {
    QCommandLineOption address{QStringLiteral("address"), QStringLiteral("Local address to listen on."),
                               QStringLiteral("A"), QString::fromLatin1(SimulatorServer::DefaultAddress)};
    QCommandLineOption port{QStringLiteral("port"), QStringLiteral("UDP port (0 takes a free one)."),
                            QStringLiteral("P"), QString::number(SimulatorServer::DefaultPort)};
    QCommandLineOption banks{QStringLiteral("banks"),
                             QStringLiteral("Run bank.bin, bank1.bin and bank2.bin of BIN_DIR as the converter's "
                                            "Modbus RTU master (needs --serial)."),
                             QStringLiteral("BIN_DIR")};
    QCommandLineOption serial{QStringLiteral("serial"),
                              QStringLiteral("Serial device of the Modbus line, e.g. /dev/ttyUSB0 (with --banks)."),
                              QStringLiteral("DEVICE")};
    QCommandLineOption dumpEvery{QStringLiteral("dump-every"),
                                 QStringLiteral("Print both process images every SECONDS (with --banks)."),
                                 QStringLiteral("SECONDS")};
    QCommandLineOption output{QStringLiteral("output"),
                              QStringLiteral("Take the output image from FILE, hex text or binary, and again "
                                             "whenever it changes (with --banks)."),
                              QStringLiteral("FILE")};
};

// Prints the message to stderr with the program prefix and returns ExitUsage, which main returns
// as it is.
int usageError(QTextStream &err, const QString &text)
{
    err << "qx7240-sim: " << text << '\n';
    return ExitUsage;
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qx7240-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Answers the QX7240 converter's UDP commands 0xB0 to 0xB6; with --banks, runs a "
                       "compiled project against the Modbus slaves on a serial line."));
    parser.addHelpOption();
    const Options options;
    parser.addOptions({options.address, options.port, options.banks, options.serial, options.dumpEvery,
                       options.output});

    QTextStream out(stdout);
    QTextStream err(stderr);
    // parse() runs first, so a bad option goes through usageError and exit code 2. process() is
    // then left only with --help.
    if (!parser.parse(app.arguments()))
        return usageError(err, parser.errorText());
    parser.process(app);  // --help and --help-all; the arguments were parsed above

    // QHostAddress is null when the text is not an address. toUInt fails on a negative number or
    // text. Values above 65535 are refused before the cast, because the cast to quint16 would wrap
    // them: 70000 would become 4464.
    const QHostAddress address(parser.value(options.address));
    bool portOk = false;
    const uint port = parser.value(options.port).toUInt(&portOk);
    if (address.isNull() || !portOk || port > 65535)
        return usageError(err, QStringLiteral("an IP address and a port from 0 to 65535 are needed"));

    const bool banks = parser.isSet(options.banks);
    // Options that only mean something with --banks are refused without it. names().first() gives
    // the long name, so the message reads, for example, "--serial needs --banks".
    for (const QCommandLineOption *option : {&options.serial, &options.dumpEvery, &options.output})
        if (!banks && parser.isSet(*option))
            return usageError(err, QStringLiteral("--%1 needs --banks").arg(option->names().first()));

    // Without --banks only the UDP command server runs. The printed port comes from server.port(),
    // so with --port 0 it shows the port that was taken.
    if (!banks) {
        SimulatorServer server;
        QString error;
        if (!server.start(address, quint16(port), &error)) {
            err << "qx7240-sim: cannot listen on " << address.toString() << ':' << port << ": " << error << '\n';
            return ExitFailure;
        }
        // Each log line of the server goes to stdout, flushed by Qt::endl so it shows at once.
        QObject::connect(&server, &SimulatorServer::logged, [&out](const QString &line) {
            out << line << Qt::endl;
        });
        out << "listening on " << server.address().toString() << ':' << server.port() << Qt::endl;
        return app.exec();
    }

    BankRunOptions run;
    run.address = address;
    run.port = quint16(port);
    run.serialDevice = parser.value(options.serial);
    if (run.serialDevice.isEmpty())
        return usageError(err, QStringLiteral("--banks needs --serial DEVICE"));
    if (parser.isSet(options.dumpEvery)) {
        bool ok = false;
        run.dumpEverySeconds = parser.value(options.dumpEvery).toDouble(&ok);
        // !(x > 0) also refuses NaN, which x <= 0 would let through. The upper limit is one day,
        // 86400 seconds.
        if (!ok || !(run.dumpEverySeconds > 0) || run.dumpEverySeconds > 86400)
            return usageError(err, QStringLiteral("--dump-every needs a number of seconds above 0"));
    }
    run.outputFile = parser.value(options.output);

    const QString binFolder = parser.value(options.banks);
    QString error;
    // Reads the compiled converter configuration from the banks folder. On failure the error names
    // the folder.
    std::optional<ConverterConfig> config = readConverterConfig(binFolder, &error);
    if (!config) {
        err << "qx7240-sim: " << binFolder << ": " << error << '\n';
        return ExitFailure;
    }
    // The configuration is moved into the simulator. The simulator writes its own output,
    // including the process image dumps, to out.
    BankSimulator simulator(std::move(*config), out);
    if (!simulator.start(run, &error)) {
        err << "qx7240-sim: " << error << '\n';
        return ExitFailure;
    }
    // The simulator lives on main's stack, so it runs as long as the event loop does.
    return app.exec();
}
