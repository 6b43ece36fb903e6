/*
 * Runs the converter from its banks. The constructor wires the UDP server to answer each datagram
 * from the shared ConverterState, and sends the server's log lines and both timers' ticks to this
 * object. start opens the serial master, binds the server, then gives config, master and state to
 * a ConverterThread. The output-file poll pushes the file's image into that same state whenever
 * the file's bytes change.
 */
#include "BankSimulator.h"

#include "converter/ImageDump.h"

#include <QFile>

namespace {

// Bigger output-image files are not read: no image is larger than 64 KiB.
constexpr qint64 MaxOutputFileSize = 1 << 20;
// Poll period for the output-image file, so a change shows within about 200 ms.
constexpr int OutputPollMs = 200;

// Maps the parity letter to a word for the start-up log; any letter but E or O prints as no
// parity.
QString parityName(char parity)
{
    switch (parity) {
    case 'E': return QStringLiteral("even");
    case 'O': return QStringLiteral("odd");
    default: return QStringLiteral("no");
    }
}

}  // namespace

BankSimulator::BankSimulator(ConverterConfig config, QTextStream &out, QObject *parent)
    : QObject(parent)
    , m_config(std::move(config))
    , m_out(out)
    , m_map(converterImageMap(m_config))
    , m_state(m_config.inputBytes, m_config.outputBytes)
{
    m_server.setHandler([this](const QByteArray &datagram) { return m_state.handle(datagram); });
    connect(&m_server, &SimulatorServer::logged, this, [this](const QString &line) { m_out << line << Qt::endl; });
    connect(&m_dumpTimer, &QTimer::timeout, this, &BankSimulator::dumpImages);
    connect(&m_outputTimer, &QTimer::timeout, this, &BankSimulator::reloadOutputFile);
}

BankSimulator::~BankSimulator()
{
    // start may fail before the thread is made, so it can be null here.
    if (m_thread)
        m_thread->stop();
}

bool BankSimulator::start(const BankRunOptions &options, QString *error)
{
    SerialLine line = m_config.line;
    line.device = options.serialDevice;
    if (!m_master.open(line, error))
        return false;
    // Only a socket failure gets the address prefixed; a serial failure's reason from open passes
    // up as is.
    if (!m_server.start(options.address, options.port, error)) {
        if (error)
            *error = QStringLiteral("cannot listen on %1:%2: %3").arg(options.address.toString()).arg(options.port).arg(*error);
        return false;
    }
    printListening();
    m_out << QStringLiteral("modbus master on %1, %2 bit/s, %3 parity, %4 stop bit(s), time-out %5 ms, "
                            "cyclic delay %6 ms, %7 requests")
                 .arg(line.device)
                 .arg(line.baudRate)
                 .arg(parityName(line.parity))
                 .arg(line.stopBits)
                 .arg(m_config.timeout.count())
                 .arg(m_config.cyclicDelay.count())
                 .arg(m_config.requests.size())
          << Qt::endl;

    m_outputFile = options.outputFile;
    // Read once now so the image is set before the converter thread starts; with no file the poll
    // timer never runs.
    if (!m_outputFile.isEmpty()) {
        reloadOutputFile();
        m_outputTimer.start(OutputPollMs);
    }
    m_thread = std::make_unique<ConverterThread>(m_config, m_master, m_state);
    m_thread->start();
    if (options.dumpEverySeconds > 0)
        m_dumpTimer.start(qMax(1, int(options.dumpEverySeconds * 1000)));
    return true;
}

void BankSimulator::printListening()
{
    m_out << "listening on " << m_server.address().toString() << ':' << m_server.port() << Qt::endl;
}

void BankSimulator::dumpImages()
{
    m_out << imageDumpText(m_map, m_state.images()) << Qt::flush;
}

// The file is read whole at each look (it is small) and taken when its
// bytes changed: a rename over it, a rewrite in place within the same
// second and a truncation are all seen.
void BankSimulator::reloadOutputFile()
{
    QFile file(m_outputFile);
    QString problem;
    QByteArray content;
    if (!file.open(QIODevice::ReadOnly))
        problem = file.errorString();
    else if (file.size() > MaxOutputFileSize)
        problem = QStringLiteral("larger than %1 bytes").arg(MaxOutputFileSize);
    else
        content = file.read(MaxOutputFileSize);
    // A problem is printed only when it differs from the last, so a missing file logs once, not
    // every poll. Dropping the stored content makes the next good read count as a change.
    if (!problem.isEmpty()) {
        if (problem != m_outputProblem)
            m_out << "output image: cannot read " << m_outputFile << ": " << problem << Qt::endl;
        m_outputProblem = problem;
        m_outputContent.reset();
        return;
    }
    m_outputProblem.clear();
    // Same bytes as last read: nothing is pushed or printed.
    if (m_outputContent == content)
        return;
    m_outputContent = content;
    const QByteArray image = outputImageFromFile(content);
    m_state.setOutputImage(image);
    m_out << "output image: " << image.size() << " bytes from " << m_outputFile;
    // A 10-byte image against outputBytes 8 gets the note about the dropped rest.
    if (image.size() > m_config.outputBytes)
        m_out << " (the image holds " << m_config.outputBytes << "; the rest is dropped)";
    m_out << Qt::endl;
}
