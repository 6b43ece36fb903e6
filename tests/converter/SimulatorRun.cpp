/*
 * Builds and drives the desk set-up for the simulator tests. prepare writes the project's
 * parameter and access documents, compiles them into bank files and starts the pseudo-terminal
 * slave with known register and coil values. start writes the output image file, launches the
 * simulator on the banks and the slave's device, and waits until it prints the port it listens on.
 * output() gathers the printed text into m_output, lastDump parses the newest whole image dump
 * from it, and answered counts the slave's requests by function code. Calls go prepare, then
 * start; the destructor calls stop.
 */
#include "SimulatorRun.h"

#include "foundation/Project.h"
#include "image/BankCompiler.h"
#include "image/ProjectFixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// Bound in milliseconds on each wait for the simulator: its start, its listening line, and its end
// after a kill.
constexpr int WaitMs = 10000;

// A null pointer means the caller does not want the text, so nothing is written.
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// True only if the file opened truncated and write returned a non-negative count, so an empty text
// also succeeds.
bool writeText(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0;
}

}  // namespace

// The slave is only constructed here; prepare starts it.
SimulatorRun::SimulatorRun(const QString &projectFolder)
    : m_folder(projectFolder)
    , m_slave(std::make_unique<PtyModbusSlave>(Slave))
{
    // Separate channels keep stderr out of output(), so the listening pattern and lastDump see
    // stdout only, while start can still report stderr on failure.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
}

SimulatorRun::~SimulatorRun()
{
    // Ends the simulator with its SimulatorRun, even when a test failed before calling stop.
    stop();
}

QString SimulatorRun::binFolder() const
{
    // Recomputed from the folder on each call, like the Project it comes from.
    return Project::fromFolder(m_folder).binFolder();
}

QString SimulatorRun::outputFile() const
{
    return m_folder + QStringLiteral("/output-image.txt");
}

bool SimulatorRun::prepare(QString *error)
{
    const Project project = Project::fromFolder(m_folder);
    // Created before writeBanks puts the bank files into it.
    QDir().mkpath(project.binFolder());
    const QString parGen = parGenDocument({{"PROFINET_IP1", "127"},
                                           {"PROFINET_IP2", "0"},
                                           {"PROFINET_IP3", "0"},
                                           {"PROFINET_IP4", "1"},
                                           {"MODBUS_MASTER_BAUDRATE", "7"},
                                           {"MODBUS_MASTER_TIMEOUT", "100"},
                                           {"MODBUS_MASTER_CYCLICDELAY", "5"},
                                           {"MODBUS_MASTER_NB_IN", "8"},
                                           {"MODBUS_MASTER_NB_OUT", "16"},
                                           {"PROFINET_ENABLE_DIAGNOSTIC", "1"},
                                           {"PROFINET_DIAGNOSTIC_ADDRESS", "15"}});
    // Three read rows and one write row; the third read gives only the absent slave, poll time and
    // position, leaving its other fields to what readRequestRow fills in.
    const QString access = accessDocument(
        {readRequestRow({{"Type", "Input Register"}, {"Address", "50"}, {"NPoint", "2"}, {"PollTime", "30"},
                         {"Position", "0"}, {"Mnemonic", "level"}}),
         readRequestRow({{"Type", "Coil Status"}, {"Address", "10"}, {"NPoint", "5"}, {"PollTime", "30"},
                         {"Position", "4"}, {"Bit", "2"}}),
         readRequestRow({{"Slave_ID", QString::number(AbsentSlave)}, {"PollTime", "30"}, {"Position", "6"}})},
        {writeRequestRow({{"Address", "200"}, {"NPoint", "2"}, {"PollTime", "30"}, {"Position", "2"}})});
    if (!writeText(project.parameterFile(), parGen) || !writeText(project.accessFile(), access)) {
        setError(error, QStringLiteral("cannot write the project files"));
        return false;
    }
    // On a failed compile or bank write, error holds what those calls set.
    const std::optional<BankImage> image = compileBanks(project, error);
    if (!image || !writeBanks(*image, project.binFolder(), error))
        return false;

    // The slave's values can only be set once it is started. Registers 50 and 51 give input bytes
    // 01 02 03 04; coils 10 to 14 are 1 0 1 1 0.
    if (!m_slave->start(error))
        return false;
    m_slave->setInputRegister(50, 0x0102);
    m_slave->setInputRegister(51, 0x0304);
    const bool coils[] = {true, false, true, true, false};
    for (int i = 0; i < 5; ++i)
        m_slave->setCoil(10 + i, coils[i]);
    return true;
}

bool SimulatorRun::start(const QString &outputHex, QString *error)
{
    // Written before the launch, because the simulator gets this path through --output.
    if (!writeText(outputFile(), outputHex)) {
        setError(error, QStringLiteral("cannot write the output image file"));
        return false;
    }
    // With --port 0 the simulator picks its port and prints it; --dump-every 0.1 makes it print
    // the images repeatedly for lastDump.
    m_process.start(QStringLiteral(QX7240_SIM_PATH),
                    {QStringLiteral("--banks"), binFolder(), QStringLiteral("--serial"), m_slave->devicePath(),
                     QStringLiteral("--address"), host().toString(), QStringLiteral("--port"), QStringLiteral("0"),
                     QStringLiteral("--dump-every"), QStringLiteral("0.1"), QStringLiteral("--output"),
                     outputFile()});
    if (!m_process.waitForStarted(WaitMs)) {
        setError(error, m_process.errorString());
        return false;
    }
    // MultilineOption lets ^ and $ match at each printed line, so the listening line is found
    // among other output.
    const QRegularExpression listening(QStringLiteral("^listening on 127\\.0\\.0\\.1:(\\d+)$"),
                                       QRegularExpression::MultilineOption);
    QRegularExpressionMatch match;
    // Stops waiting on a match or once the process has exited, so a simulator that quits fails at
    // once instead of after WaitMs.
    const bool said = QTest::qWaitFor([&] {
        match = listening.match(output());
        return match.hasMatch() || m_process.state() == QProcess::NotRunning;
    }, WaitMs);
    // said is false on a time-out; an exit without the line also fails, with both streams in the
    // message.
    if (!said || !match.hasMatch()) {
        setError(error, QStringLiteral("the simulator did not start: %1 %2")
                            .arg(output(), QString::fromLocal8Bit(m_process.readAllStandardError())));
        return false;
    }
    m_port = quint16(match.captured(1).toUInt());
    return true;
}

void SimulatorRun::stop()
{
    // A run never started, or already stopped, is left alone, so the destructor after an explicit
    // stop does nothing.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(WaitMs);
}

QString SimulatorRun::output()
{
    // readAllStandardOutput returns only what arrived since the last read, so the text is
    // accumulated here to keep the whole history.
    m_output += QString::fromUtf8(m_process.readAllStandardOutput());
    return m_output;
}

QList<SimulatorRun::DumpedByte> SimulatorRun::lastDump(const QString &area)
{
    const QStringList lines = output().split(QLatin1Char('\n'));
    const QString title = area + QStringLiteral(" image, ");
    // Matches a byte line such as "input 3 ab names" or a range such as "input 8-14 00 free":
    // first index, optional last index, two lowercase hex digits, then the names.
    const QRegularExpression byteLine(QStringLiteral("^%1\\s+(\\d+)(?:-(\\d+))?\\s+([0-9a-f]{2})\\s+(.*)$").arg(area));
    // The last title whose dump is complete: followed by as many bytes as it names.
    for (qsizetype start = lines.size() - 1; start >= 0; --start) {
        // Searching from the last line, so the newest title is tried first.
        if (!lines[start].startsWith(title))
            continue;
        // The size is the first word after the title: a title followed by "16 ..." gives 16; an
        // unreadable word gives 0, which the check below rejects.
        const int size = lines[start].mid(title.size()).section(QLatin1Char(' '), 0, 0).toInt();
        QList<DumpedByte> bytes;
        // Stops at size bytes or at the first line that is not a byte line, so a dump still being
        // printed comes out short.
        for (qsizetype i = start + 1; i < lines.size() && bytes.size() < size; ++i) {
            const QRegularExpressionMatch m = byteLine.match(lines[i]);
            if (!m.hasMatch())
                break;
            const int first = m.captured(1).toInt();
            // A range repeats its value and names for every byte in it: "8-14" adds seven bytes.
            const int last = m.captured(2).isEmpty() ? first : m.captured(2).toInt();
            for (int b = first; b <= last; ++b)
                bytes.append({quint8(m.captured(3).toUInt(nullptr, 16)), m.captured(4)});
        }
        // A short or empty dump is skipped and the next earlier title is tried.
        if (bytes.size() == size && size > 0)
            return bytes;
    }
    return {};
}

int SimulatorRun::answered(int functionCode) const
{
    int count = 0;
    // Byte 1 of each recorded request is taken as its function code; requests shorter than two
    // bytes are skipped.
    for (const QByteArray &request : m_slave->requests())
        if (request.size() > 1 && quint8(request[1]) == functionCode)
            ++count;
    return count;
}

QList<quint32> errorCountersOf(const QByteArray &reply)
{
    QList<quint32> counters;
    // Skips byte 0 and reads each whole four-byte group; a trailing partial group is dropped, so a
    // reply of 1 + 4096 bytes gives 1024 counters.
    for (qsizetype at = 1; at + 4 <= reply.size(); at += 4) {
        quint32 value = 0;
        // Lowest address is the least significant byte: bytes 03 01 00 00 give 0x103 = 259.
        for (int b = 3; b >= 0; --b)
            value = value << 8 | quint8(reply[at + b]);
        counters.append(value);
    }
    return counters;
}
