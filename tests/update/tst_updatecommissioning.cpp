/*
 * Exercises the commissioning load pieces that need no window, against real files in a fresh
 * temporary folder. It covers the summary that summarizeUpdate builds from a compiled project and
 * a MASTER folder, and the CSV update log written by appendUpdateLog and read by readUpdateLog. It
 * also covers the text helpers that fill the log's Loaded and Result cells, and UpdaterRun
 * watching a shell script started as the updater. Before every test, init gives it its own project
 * folder, a bin folder and an empty MASTER folder. Updater tests watch the ended and endedLate
 * signals through QSignalSpy, then look in /proc to see whether the process was collected.
 */
#include "access/AccessFile.h"
#include "comm/ParGenFile.h"
#include "foundation/Project.h"
#include "image/BankCompiler.h"
#include "update/UpdateLog.h"
#include "update/UpdateSummary.h"
#include "update/UpdaterResult.h"
#include "update/UpdaterRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Lets UpdaterResult::Kind serve as a QTest data column type in resultLogText_data and
// updaterResult_data.
Q_DECLARE_METATYPE(UpdaterResult::Kind)

namespace {

// Sets every column to a fixed value, so only the type and the enable flag vary between rows;
// summary relies on "N" leaving a request out of the counts and the bank sizes.
AccessRow request(const char *type, const char *enable = "Y")
{
    AccessRow row = blankAccessRow();
    row.enable = QLatin1String(enable);
    row.slaveId = QStringLiteral("1");
    row.type = QLatin1String(type);
    row.address = QStringLiteral("0");
    row.nPoint = QStringLiteral("2");
    row.pollTime = QStringLiteral("1000");
    row.onChange = QStringLiteral("N");
    row.maxError = QStringLiteral("3");
    row.position = QStringLiteral("0");
    row.bit = QStringLiteral("0");
    row.swap = QStringLiteral("N");
    row.swapWord = QStringLiteral("N");
    row.forceF16 = QStringLiteral("N");
    return row;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only when the file opened and every byte was written, so a short write fails the
    // calling QVERIFY.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    // On failure returns a marker text instead of empty bytes, so a comparison against expected
    // content fails with a visible value.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// A stand-in updater: a shell script with the given body.
QString writeUpdater(const QString &folder, const QByteArray &body)
{
    // The script is written under the name the updater is started by, with a /bin/sh line put
    // before the body.
    const QString path = folder + QStringLiteral("/Ethernet_Update.exe");
    // Returns an empty path when the write fails.
    if (!writeBytes(path, "#!/bin/sh\n" + body + "\n"))
        return {};
    // Adds the owner execute bit to the existing permissions; without it the start is refused, as
    // the "without run bit" row of updaterThatCannotStart shows.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    return path;
}

// A process that has ended and been collected leaves no /proc entry; one
// that has ended without being collected is a zombie ("Z").
bool processGone(qint64 pid)
{
    // Checks only that the /proc entry for the pid exists, so a zombie counts as not gone; this
    // needs a system with /proc.
    return !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

}  // namespace

// The pieces of a commissioning load that need no window: the summary of
// what Execute loads, the update log file and the watched updater run.
class TestUpdateCommissioning : public QObject {
    Q_OBJECT
private slots:
    void init();

    void summary_data();
    void summary();
    void summaryOfUnreadableRequestTable();
    void sameDeviceAddress_data();
    void sameDeviceAddress();

    void logAppendCreatesThenAppends();
    void logCellsRoundTrip_data();
    void logCellsRoundTrip();
    void logRefusesWhatItCannotSafelyReplace_data();
    void logRefusesWhatItCannotSafelyReplace();
    void logReadFaults_data();
    void logReadFaults();
    void loadedText_data();
    void loadedText();
    void resultLogText_data();
    void resultLogText();

    void updaterResult_data();
    void updaterResult();
    void updaterThatCannotStart_data();
    void updaterThatCannotStart();
    void updaterRunsInItsOwnFolder();
    void updaterOutlivingTheWaitIsCollectedLater();
    void updaterLeftRunningWhenTheRunGoesAway();

private:
    // Held by pointer so init can replace it with a fresh folder for each test; the old
    // QTemporaryDir is destroyed and removes its folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    Project m_project;
    // Path of the MASTER folder that summary rows fill with firmware images.
    QString m_master;
};

// Qt Test calls init before every test function, so each one starts from empty folders.
void TestUpdateCommissioning::init()
{
    // The registration lets QSignalSpy store UpdaterResult signal arguments and lets
    // value<UpdaterResult>() read them back.
    qRegisterMetaType<UpdaterResult>();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_project = Project(QStringLiteral("Line 1"), m_dir->filePath(QStringLiteral("PROJECTS/Line 1")));
    m_master = m_dir->filePath(QStringLiteral("MASTER"));
    // mkpath also creates missing parent folders; both folders must exist before banks and images
    // are written into them.
    QVERIFY(QDir().mkpath(m_project.binFolder()));
    QVERIFY(QDir().mkpath(m_master));
}

void TestUpdateCommissioning::summary_data()
{
    QTest::addColumn<QString>("projectAddress");  // ParGen.xml's four parts; empty: no file
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("inMaster");
    QTest::addColumn<bool>("firmware");
    QTest::addColumn<bool>("project");
    QTest::addColumn<QString>("removedBank");
    QTest::addColumn<QString>("shownProjectAddress");
    QTest::addColumn<bool>("differs");
    QTest::addColumn<QStringList>("missingFirmware");
    QTest::addColumn<QStringList>("missingBanks");

    // The two image names expected under MASTER when firmware is chosen; missingFirmware lists
    // them in this order.
    const QStringList both{"Sim7240.sim", "Sim7240_K64.sim"};
    QTest::newRow("empty MASTER, other device")
        << "127.0.0.2" << "127.0.0.1" << QStringList() << true << true << "" << "127.0.0.2" << true << both
        << QStringList();
    QTest::newRow("one image there") << "127.0.0.2" << "127.0.0.2" << QStringList{"Sim7240.sim"} << true << true
                                     << "" << "127.0.0.2" << false << QStringList{"Sim7240_K64.sim"}
                                     << QStringList();
    QTest::newRow("both images there") << "127.0.0.2" << "127.0.0.2" << both << true << true << "" << "127.0.0.2"
                                       << false << QStringList() << QStringList();
    // With firmware false the firmware list stays empty, so nothing is reported missing although
    // MASTER is empty.
    QTest::newRow("firmware not chosen: MASTER not asked") << "127.0.0.2" << "127.0.0.2" << QStringList() << false
                                                           << true << "" << "127.0.0.2" << false << QStringList()
                                                           << QStringList();
    // Blanks and leading zeros in both addresses are ignored when comparing, and the project
    // address is shown normalised as 127.0.0.2.
    QTest::newRow("same device written with blanks and zeros")
        << " 127 . 0.0.02" << "127.000.0.2 " << both << true << true << "" << "127.0.0.2" << false
        << QStringList() << QStringList();
    QTest::newRow("no ParGen.xml: the defaults are compiled")
        << "" << "192.168.2.205" << both << true << true << "" << "192.168.0.5" << true << QStringList()
        << QStringList();
    // A part above 255 makes the project address show empty, and no difference is reported.
    QTest::newRow("project address unusable: no offer")
        << "127.0.300.1" << "127.0.0.1" << both << true << true << "" << "" << false << QStringList()
        << QStringList();
    QTest::newRow("a bank gone") << "127.0.0.2" << "127.0.0.2" << both << true << true << "bank2.bin"
                                 << "127.0.0.2" << false << QStringList() << QStringList{"bank2.bin"};
    // With project false, bank2.bin is removed but not reported, because the bank list stays
    // empty.
    QTest::newRow("project not chosen: banks not asked")
        << "127.0.0.2" << "127.0.0.2" << both << true << false << "bank2.bin" << "127.0.0.2" << false
        << QStringList() << QStringList();
}

void TestUpdateCommissioning::summary()
{
    QFETCH(QString, projectAddress);
    QFETCH(QString, typed);
    QFETCH(QStringList, inMaster);
    QFETCH(bool, firmware);
    QFETCH(bool, project);
    QFETCH(QString, removedBank);
    QFETCH(QString, shownProjectAddress);
    QFETCH(bool, differs);
    QFETCH(QStringList, missingFirmware);
    QFETCH(QStringList, missingBanks);

    QString error;
    // An empty projectAddress means no parameter file; otherwise each row holds exactly four
    // dot-separated parts, with blanks kept inside them.
    if (!projectAddress.isEmpty()) {
        ParGenSet set = ParGenSet::defaults();
        const QStringList parts = projectAddress.split(QLatin1Char('.'));
        set[ParGenPar::PROFINET_IP1] = parts[0];
        set[ParGenPar::PROFINET_IP2] = parts[1];
        set[ParGenPar::PROFINET_IP3] = parts[2];
        set[ParGenPar::PROFINET_IP4] = parts[3];
        // The defaults are written with only the four address parts replaced.
        QVERIFY2(writeParGenFile(m_project.parameterFile(), set, &error), qPrintable(error));
    }
    // Two enabled read requests, a disabled one, one enabled write request.
    AccessTable table;
    // Three enabled requests in all; the disabled Coil Status row must count nowhere.
    table.read = {request("Holding Register"), request("Coil Status", "N"), request("Input Register")};
    table.write = {request("Holding Register")};
    QVERIFY2(saveAccessFile(m_project.accessFile(), table, &error), qPrintable(error));
    // The banks are really compiled and written into bin, so the sizes checked below come from the
    // compiler.
    const std::optional<BankImage> image = compileBanks(m_project, &error);
    QVERIFY2(image, qPrintable(error));
    QVERIFY2(writeBanks(*image, m_project.binFolder(), &error), qPrintable(error));
    // The bank is deleted after compiling, so that the summary finds it missing.
    if (!removedBank.isEmpty())
        QVERIFY(QFile::remove(m_project.binFolder() + QLatin1Char('/') + removedBank));
    // Each named image gets short content; only whether it is present matters.
    for (const QString &name : inMaster)
        QVERIFY(writeBytes(m_master + QLatin1Char('/') + name, "image"));

    UpdateSummaryInput input;
    input.deviceAddress = typed;
    input.choice.firmware = firmware;
    input.choice.project = project;
    input.masterFolder = m_master;
    // summarizeUpdate gets only the typed address, the choice and the MASTER path; everything else
    // comes from the project's own files.
    const UpdateSummary s = summarizeUpdate(m_project, input);

    QCOMPARE(s.projectName, QStringLiteral("Line 1"));
    // The typed address comes back exactly as typed, blanks included, while projectAddress is
    // normalised.
    QCOMPARE(s.deviceAddress, typed);
    QCOMPARE(s.projectAddress, shownProjectAddress);
    QCOMPARE(s.addressDiffers, differs);
    QCOMPARE(s.missingFirmware(), missingFirmware);
    QCOMPARE(s.missingBanks(), missingBanks);
    QCOMPARE(s.readRequests, 2);
    QCOMPARE(s.writeRequests, 1);
    QVERIFY(s.requestError.isEmpty());

    // When firmware is chosen, both images are listed whether present or not, and the present flag
    // tells them apart.
    QCOMPARE(s.firmware.size(), firmware ? 2 : 0);
    for (const UpdateFile &f : s.firmware) {
        QCOMPARE(f.path, m_master + QLatin1Char('/') + f.name);  // as the job names it
        QCOMPARE(f.present, inMaster.contains(f.name));
    }
    // Without the project choice the bank list stays empty, so no bank sizes are checked.
    if (!project) {
        QVERIFY(s.banks.isEmpty());
        return;
    }
    // Expected sizes, in bank order: three enabled requests of 32 bytes each make bank2.bin 96
    // bytes and bank.bin 2048 + 96 = 2144, while bank1.bin stays 2048.
    QCOMPARE(s.banks.size(), 3);
    const qint64 sizes[] = {2048 + 3 * 32, 2048, 3 * 32};  // the disabled request takes no record
    for (int i = 0; i < 3; ++i) {
        const UpdateFile &bank = s.banks[i];
        QCOMPARE(bank.path, m_project.binFolder() + QLatin1Char('/') + bank.name);
        // A removed bank keeps its entry, with size -1.
        QCOMPARE(bank.size, bank.name == removedBank ? -1 : sizes[i]);
    }
}

void TestUpdateCommissioning::summaryOfUnreadableRequestTable()
{
    // The access file is cut off inside its first elements, so it cannot be parsed.
    QVERIFY(writeBytes(m_project.accessFile(), "<EtherNetIP_to_Modbus><Modbus_Read>"));
    UpdateSummaryInput input;
    input.deviceAddress = QStringLiteral("127.0.0.1");
    input.masterFolder = m_master;
    const UpdateSummary s = summarizeUpdate(m_project, input);
    // -1 in both counts marks a request table that could not be read, unlike a table with zero
    // requests.
    QCOMPARE(s.readRequests, -1);
    QCOMPARE(s.writeRequests, -1);
    QVERIFY(!s.requestError.isEmpty());
    // The files are still looked at: nothing was compiled into bin.
    QCOMPARE(s.missingBanks(), (QStringList{"bank.bin", "bank1.bin", "bank2.bin"}));
}

void TestUpdateCommissioning::sameDeviceAddress_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("equal") << "127.0.0.1" << "127.0.0.1" << true;
    // Leading zeros and blanks are ignored: "01" equals "1" and " 127 " equals "127".
    QTest::newRow("leading zeros and blanks") << "127.0.0.01" << " 127 .0.0.1" << true;
    QTest::newRow("last part differs") << "127.0.0.1" << "127.0.0.10" << false;
    QTest::newRow("parts swapped") << "127.0.1.0" << "127.0.0.1" << false;
    // Three parts are not an address, so they match nothing, not even the same parts with a zero
    // added.
    QTest::newRow("one not an address") << "127.0.0" << "127.0.0.0" << false;
}

void TestUpdateCommissioning::sameDeviceAddress()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(::sameDeviceAddress(a, b), same);
    // Both orders are checked, so the comparison must be symmetric.
    QCOMPARE(::sameDeviceAddress(b, a), same);
}

void TestUpdateCommissioning::logAppendCreatesThenAppends()
{
    // updateLogFile only builds the path in the project folder; the file itself appears on the
    // first append.
    const QString path = updateLogFile(m_project.folder());
    QCOMPARE(path, m_project.folder() + QStringLiteral("/update-log.csv"));
    const UpdateLogEntry first{"2026-12-13T06:04:37+01:00", "127.0.0.1", "Line 1",
                               "firmware: Sim7240.sim, Sim7240_K64.sim, read back", "finished"};
    const UpdateLogEntry second{"2026-12-13T07:00:00+01:00", "127.0.0.2", "Line 1", "nothing",
                                "failed with exit code 3"};
    QString error;
    QVERIFY2(appendUpdateLog(path, first, &error), qPrintable(error));
    QVERIFY2(appendUpdateLog(path, second, &error), qPrintable(error));
    // The title row is written once, when the file is created, and every row ends in CRLF; only
    // the Loaded cell is quoted, because it holds commas.
    QCOMPARE(readBytes(path), QByteArray("Time,Device address,Project,Loaded,Result\r\n"
                                         "2026-12-13T06:04:37+01:00,127.0.0.1,Line 1,"
                                         "\"firmware: Sim7240.sim, Sim7240_K64.sim, read back\",finished\r\n"
                                         "2026-12-13T07:00:00+01:00,127.0.0.2,Line 1,nothing,"
                                         "failed with exit code 3\r\n"));
    // Reading back gives the two entries without the title row.
    const Loaded<QList<UpdateLogEntry>> read = readUpdateLog(path);
    QVERIFY(read.loaded());
    QCOMPARE(read.value, (QList<UpdateLogEntry>{first, second}));

    // A last line cut short (an editor, a full disk) is not continued.
    QVERIFY(writeBytes(path, readBytes(path) + "2026-12-13T08:00:00+01:00,127.0.0.3"));
    // The cut line has no line end, so this append must start a new line rather than join its
    // cells to the partial row.
    QVERIFY2(appendUpdateLog(path, first, &error), qPrintable(error));
    const Loaded<QList<UpdateLogEntry>> again = readUpdateLog(path);
    // The cut row is read as an entry of its own, with the cells it lacks left empty: two
    // originals, the cut row and the new one make four.
    QCOMPARE(again.value.size(), 4);
    QCOMPARE(again.value[2].deviceAddress, QStringLiteral("127.0.0.3"));
    QCOMPARE(again.value[2].result, QString());
    QCOMPARE(again.value[3], first);
}

void TestUpdateCommissioning::logCellsRoundTrip_data()
{
    QTest::addColumn<QString>("project");
    // Each project name needs quoting in a CSV cell or holds non-ASCII text; the test only
    // requires that it reads back unchanged.
    QTest::newRow("comma") << "Line 1, hall B";
    QTest::newRow("quotes") << "the \"new\" line";
    QTest::newRow("line breaks") << "two\r\nlines\nand a third";
    QTest::newRow("not ASCII") << "Förderband 3 – Hallé";
    QTest::newRow("only a quote") << "\"";
}

void TestUpdateCommissioning::logCellsRoundTrip()
{
    QFETCH(QString, project);
    const UpdateLogEntry entry{"2026-12-13T06:04:37Z", "127.0.0.1", project, "nothing", "not started"};
    const QString path = updateLogFile(m_project.folder());
    QString error;
    // Two appends check that a first row with quotes or line breaks does not disturb where the
    // second row starts.
    QVERIFY2(appendUpdateLog(path, entry, &error), qPrintable(error));
    QVERIFY2(appendUpdateLog(path, entry, &error), qPrintable(error));
    const Loaded<QList<UpdateLogEntry>> read = readUpdateLog(path);
    QVERIFY2(read.loaded(), qPrintable(read.error));
    QCOMPARE(read.value, (QList<UpdateLogEntry>{entry, entry}));
}

void TestUpdateCommissioning::logRefusesWhatItCannotSafelyReplace_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("symbolic link") << "link";
    QTest::newRow("folder") << "folder";
}

void TestUpdateCommissioning::logRefusesWhatItCannotSafelyReplace()
{
    QFETCH(QString, kind);
    const QString path = updateLogFile(m_project.folder());
    // A real file outside the project folder that must stay untouched.
    const QString elsewhere = m_dir->filePath(QStringLiteral("elsewhere.csv"));
    QVERIFY(writeBytes(elsewhere, "keep me\n"));
    // The log path becomes either a symbolic link to that file or a folder.
    if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(elsewhere, path));
    else
        QVERIFY(QDir().mkdir(path));
    QString error;
    // The append must fail and give a reason rather than follow the link or replace what is there.
    QVERIFY(!appendUpdateLog(path, {"t", "127.0.0.1", "p", "l", "r"}, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(readBytes(elsewhere), QByteArray("keep me\n"));
    // The link itself is left in place, not swapped for a new file.
    QCOMPARE(QFileInfo(path).isSymLink(), kind == QLatin1String("link"));
}

void TestUpdateCommissioning::logReadFaults_data()
{
    QTest::addColumn<QByteArray>("bytes");  // empty: no file
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("rows");

    QTest::newRow("no log yet") << QByteArray() << int(LoadStatus::Missing) << 0;
    QTest::newRow("title row only") << QByteArray("Time,Device address,Project,Loaded,Result\r\n")
                                    << int(LoadStatus::Loaded) << 0;
    // The first line is taken as the title whatever it holds, and the blank lines around the row
    // are not entries, so one row results.
    QTest::newRow("blank lines skipped") << QByteArray("T\r\n\r\na,b,c,d,e\r\n\r\n") << int(LoadStatus::Loaded)
                                         << 1;
    // The quote opened in the third cell is never closed; the row before it is still returned
    // along with the Malformed status.
    QTest::newRow("quoted cell not closed") << QByteArray("T\r\na,b,c,d,e\r\nf,g,\"h,i\r\n")
                                            << int(LoadStatus::Malformed) << 1;
}

void TestUpdateCommissioning::logReadFaults()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QFETCH(int, rows);
    const QString path = updateLogFile(m_project.folder());
    // An empty byte array writes no file, which gives the Missing case.
    if (!bytes.isEmpty())
        QVERIFY(writeBytes(path, bytes));
    const Loaded<QList<UpdateLogEntry>> read = readUpdateLog(path);
    QCOMPARE(int(read.status), status);
    QCOMPARE(read.value.size(), rows);
    // An error text comes only with a malformed log; a missing log is not an error.
    QCOMPARE(read.error.isEmpty(), status != int(LoadStatus::Malformed));
}

void TestUpdateCommissioning::loadedText_data()
{
    QTest::addColumn<bool>("firmware");
    QTest::addColumn<bool>("readBackFirmware");
    QTest::addColumn<bool>("project");
    QTest::addColumn<bool>("readBackProject");
    QTest::addColumn<QString>("text");

    // Missing files are marked "(missing)" and banks show their size in bytes while firmware does
    // not. Each chosen section ends in ", read back" when its read-back is set, and the sections
    // are joined by "; ".
    QTest::newRow("everything")
        << true << true << true << true
        << "firmware: Sim7240.sim (missing), Sim7240_K64.sim, read back; "
           "project: bank.bin 2144 bytes, bank1.bin 2048 bytes, bank2.bin (missing), read back";
    QTest::newRow("no read-back") << true << false << true << false
                                  << "firmware: Sim7240.sim (missing), Sim7240_K64.sim; "
                                     "project: bank.bin 2144 bytes, bank1.bin 2048 bytes, bank2.bin (missing)";
    // readBackFirmware is set but firmware is not, so nothing about firmware appears.
    QTest::newRow("project only") << false << true << true << true
                                  << "project: bank.bin 2144 bytes, bank1.bin 2048 bytes, bank2.bin (missing), "
                                     "read back";
    QTest::newRow("nothing") << false << false << false << false << "nothing";
}

void TestUpdateCommissioning::loadedText()
{
    QFETCH(bool, firmware);
    QFETCH(bool, readBackFirmware);
    QFETCH(bool, project);
    QFETCH(bool, readBackProject);
    QFETCH(QString, text);

    UpdateSummary s;
    // The order is firmware, firmware read-back, project, project read-back.
    s.choice = {firmware, readBackFirmware, project, readBackProject};
    if (firmware)
        s.firmware = {{"Sim7240.sim", "/m/Sim7240.sim", false, -1}, {"Sim7240_K64.sim", "/m/Sim7240_K64.sim", true, 9}};
    if (project)
        s.banks = {{"bank.bin", "/b/bank.bin", true, 2144},
                   {"bank1.bin", "/b/bank1.bin", true, 2048},
                   {"bank2.bin", "/b/bank2.bin", false, -1}};
    QCOMPARE(::loadedText(s), text);
}

void TestUpdateCommissioning::resultLogText_data()
{
    QTest::addColumn<UpdaterResult::Kind>("kind");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("waitedMs");
    QTest::addColumn<QString>("text");

    using Kind = UpdaterResult::Kind;
    // waitedMs only matters for StillRunning.
    QTest::newRow("finished") << Kind::Finished << 0 << 0 << "finished";
    QTest::newRow("exit 3") << Kind::Failed << 3 << 0 << "failed with exit code 3";
    QTest::newRow("exit 255") << Kind::Failed << 255 << 0 << "failed with exit code 255";
    QTest::newRow("crashed") << Kind::Crashed << 0 << 0 << "ended abnormally";
    // The wait is printed in seconds: 150000 ms becomes "150 s" and 300 ms becomes "0.3 s",
    // without trailing zeros.
    QTest::newRow("full wait") << Kind::StillRunning << 0 << 150000
                               << "still running after 150 s: its result is unknown";
    QTest::newRow("shortened wait") << Kind::StillRunning << 0 << 300
                                    << "still running after 0.3 s: its result is unknown";
    QTest::newRow("not started") << Kind::NotStarted << 0 << 0 << "not started";
}

void TestUpdateCommissioning::resultLogText()
{
    QFETCH(UpdaterResult::Kind, kind);
    QFETCH(int, exitCode);
    QFETCH(int, waitedMs);
    QFETCH(QString, text);
    QCOMPARE(updaterResultLogText({kind, exitCode, std::chrono::milliseconds(waitedMs)}), text);
}

void TestUpdateCommissioning::updaterResult_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<UpdaterResult::Kind>("kind");
    QTest::addColumn<int>("exitCode");

    using Kind = UpdaterResult::Kind;
    QTest::newRow("exit 0") << QByteArray("exit 0") << Kind::Finished << 0;
    // The script's exit status becomes the exit code, and a non-zero one makes the result Failed.
    QTest::newRow("exit 3") << QByteArray("exit 3") << Kind::Failed << 3;
    // The shell kills itself with SIGKILL, so it sets no exit code, and the result is Crashed with
    // 0.
    QTest::newRow("killed") << QByteArray("kill -KILL $$") << Kind::Crashed << 0;
}

void TestUpdateCommissioning::updaterResult()
{
    QFETCH(QByteArray, body);
    QFETCH(UpdaterResult::Kind, kind);
    QFETCH(int, exitCode);

    // The 60 s wait is far longer than these scripts run, so ended reports how they ended rather
    // than StillRunning.
    UpdaterRun run(std::chrono::seconds(60));
    QSignalSpy ended(&run, &UpdaterRun::ended);
    QVERIFY(run.start(writeUpdater(m_dir->path(), body)));
    // waiting is already true right after a successful start, before ended arrives.
    QVERIFY(run.waiting());
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 30000);
    const auto result = ended.first().first().value<UpdaterResult>();
    QCOMPARE(result.kind, kind);
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY(!run.waiting());
    QVERIFY(!run.running());
    // By the time ended arrives, the child has been collected rather than left as a zombie.
    QVERIFY(processGone(run.processId()));
}

void TestUpdateCommissioning::updaterThatCannotStart_data()
{
    QTest::addColumn<QString>("what");
    // For "missing" none of the branches below runs, so no file exists at the path.
    QTest::newRow("missing") << "missing";
    QTest::newRow("without run bit") << "plain";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("no interpreter") << "bad interpreter";
}

void TestUpdateCommissioning::updaterThatCannotStart()
{
    QFETCH(QString, what);
    const QString path = m_dir->filePath(QStringLiteral("Ethernet_Update.exe"));
    if (what == QLatin1String("plain"))
        QVERIFY(writeBytes(path, "#!/bin/sh\nexit 0\n"));
    else if (what == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(path));
    else if (what == QLatin1String("bad interpreter")) {
        // The file is executable, but its interpreter line names a program that does not exist, so
        // the start fails.
        QVERIFY(writeBytes(path, "#!/nonexistent/interpreter\n"));
        QVERIFY(QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner));
    }
    UpdaterRun run(std::chrono::seconds(60));
    QSignalSpy ended(&run, &UpdaterRun::ended);
    // A failed start returns false at once and emits no ended signal, and the run is left neither
    // waiting nor running.
    QVERIFY(!run.start(path));
    QVERIFY(!run.waiting());
    QVERIFY(!run.running());
    QCOMPARE(ended.size(), 0);
}

void TestUpdateCommissioning::updaterRunsInItsOwnFolder()
{
    // The folder name contains a space.
    const QString folder = m_dir->filePath(QStringLiteral("updater folder"));
    QVERIFY(QDir().mkpath(folder));
    UpdaterRun run(std::chrono::seconds(60));
    QSignalSpy ended(&run, &UpdaterRun::ended);
    // The script records its working folder and the number of arguments it got.
    QVERIFY(run.start(writeUpdater(folder, "pwd > seen.txt; echo \"$#\" >> seen.txt")));
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 30000);
    // Expected: the updater's own folder and zero arguments; encodeName turns the path into the
    // bytes that pwd prints.
    QCOMPARE(readBytes(folder + QStringLiteral("/seen.txt")), QFile::encodeName(folder) + "\n0\n");
}

void TestUpdateCommissioning::updaterOutlivingTheWaitIsCollectedLater()
{
    const QString gate = m_dir->filePath(QStringLiteral("gate"));
    // A 100 ms wait, far shorter than the script runs, so the wait ends first.
    UpdaterRun run(std::chrono::milliseconds(100));
    QSignalSpy ended(&run, &UpdaterRun::ended);
    QSignalSpy endedLate(&run, &UpdaterRun::endedLate);
    // Runs until the test opens the gate (at most about 20 s), then fails.
    QVERIFY(run.start(writeUpdater(
        m_dir->path(), "i=0; while [ ! -e gate ] && [ $i -lt 200 ]; do sleep 0.1; i=$((i+1)); done; exit 4")));
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 30000);
    const auto result = ended.first().first().value<UpdaterResult>();
    // ended reports StillRunning with the full wait it gave up after, while the process keeps
    // running.
    QCOMPARE(result.kind, UpdaterResult::Kind::StillRunning);
    QCOMPARE(result.waited, std::chrono::milliseconds(100));
    QVERIFY(run.running());
    QCOMPARE(endedLate.size(), 0);

    // Creating the gate lets the script leave its loop and exit with 4.
    QVERIFY(writeBytes(gate, ""));
    QTRY_COMPARE_WITH_TIMEOUT(endedLate.size(), 1, 30000);
    const auto late = endedLate.first().first().value<UpdaterResult>();
    // The real outcome arrives once, on endedLate, and ended is not emitted again.
    QCOMPARE(late.kind, UpdaterResult::Kind::Failed);
    QCOMPARE(late.exitCode, 4);
    QCOMPARE(ended.size(), 1);  // the wait ended once
    QVERIFY(processGone(run.processId()));  // no zombie left
}

void TestUpdateCommissioning::updaterLeftRunningWhenTheRunGoesAway()
{
    const QString gate = m_dir->filePath(QStringLiteral("gate"));
    const QString done = m_dir->filePath(QStringLiteral("done"));
    // Held by pointer so the run can be destroyed while its updater still runs.
    auto run = std::make_unique<UpdaterRun>(std::chrono::milliseconds(50));
    QSignalSpy ended(run.get(), &UpdaterRun::ended);
    // The limit of 200 steps of 0.1 s ends the script after about 20 s even if the gate never
    // opens; the "done" file shows it ran to its end.
    QVERIFY(run->start(writeUpdater(
        m_dir->path(), "i=0; while [ ! -e gate ] && [ $i -lt 200 ]; do sleep 0.1; i=$((i+1)); done; touch done")));
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 30000);
    const qint64 pid = run->processId();
    run.reset();  // e.g. the configurator's window closed
    // Destroying the run does not end the process.
    QVERIFY(!processGone(pid));
    QVERIFY(writeBytes(gate, ""));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(done), 30000);  // it was not ended early
    // The process must still be collected once it ends, so it does not stay behind as a zombie
    // although its run is gone.
    QTRY_VERIFY_WITH_TIMEOUT(processGone(pid), 30000);
}

QTEST_GUILESS_MAIN(TestUpdateCommissioning)
#include "tst_updatecommissioning.moc"
