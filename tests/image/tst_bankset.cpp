// The three banks as one set: the hostile bin folders writeBanks refuses
// with nothing on the disk changed, the other entries of bin it keeps, what
// an interrupted compile left and the next one cleans up, and compiles
// killed at random moments that never leave a mixed set.

#include "DiskFixtures.h"

#include "image/BankCompiler.h"
#include "image/BankLayout.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <optional>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace DiskFixtures;

namespace {

QString goldenFolder(const QString &name)
{
    return qEnvironmentVariable("QX_TEST_SOURCE_DIR") + QStringLiteral("/image/data/") + name;
}

// The image of a golden project.
std::optional<BankImage> goldenImage(const QString &name)
{
    const QString folder = goldenFolder(name);
    return compileBanks(folder + QStringLiteral("/ParGen.xml"), folder + QStringLiteral("/ModbusM_SetAccess.xml"),
                        nullptr);
}

QList<QByteArray> banksIn(const QString &bin)
{
    QList<QByteArray> banks;
    for (const char *file : BankLayout::FileNames)
        banks.append(readAll(bin + QLatin1Char('/') + QLatin1String(file)));
    return banks;
}

// Entries an interrupted compile may leave beside bin.
QStringList workingEntries(const QString &project)
{
    return QDir(project).entryList({QStringLiteral(".bin.*")},
                                   QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The hostile state a row sets up in a project whose bin holds old banks.
enum class Hostile { BankLinksToFile, BankDanglingLink, BinIsLink, BankIsFolder, WriteProtected, DiskFull };

}  // namespace

Q_DECLARE_METATYPE(Hostile)

class TstBankSet : public QObject {
    Q_OBJECT

private slots:
    void hostileBinRefused_data();
    void hostileBinRefused();
    void otherEntriesOfBinKept();
    void leftoversOfInterruptedCompileRemoved();
    void folderMovedAsideIsPutBack();
    void killedCompilesLeaveOneWholeSet();
};

void TstBankSet::hostileBinRefused_data()
{
    QTest::addColumn<Hostile>("hostile");
    QTest::addColumn<QString>("failing");  // relative to the project folder
    QTest::addColumn<QString>("reason");
    const QString link = QStringLiteral("it is a symbolic link; nothing is written through a link");
    QTest::newRow("bank.bin links to a file outside")
        << Hostile::BankLinksToFile << QStringLiteral("bin/bank.bin") << link;
    QTest::newRow("bank2.bin is a dangling link")
        << Hostile::BankDanglingLink << QStringLiteral("bin/bank2.bin") << link;
    QTest::newRow("bin links to another folder") << Hostile::BinIsLink << QStringLiteral("bin") << link;
    QTest::newRow("folder in place of bank1.bin") << Hostile::BankIsFolder << QStringLiteral("bin/bank1.bin")
                                                  << QStringLiteral("a folder of that name is in the way");
    QTest::newRow("write-protected bank2.bin") << Hostile::WriteProtected << QStringLiteral("bin/bank2.bin")
                                               << QStringLiteral("the file is write-protected");
    // Which bank fails and why is known once the disk is made.
    QTest::newRow("disk full") << Hostile::DiskFull << QString() << QString();
}

// Refused with the failing file or folder and the reason named, and every
// entry of the project and of the folder outside it unchanged.
void TstBankSet::hostileBinRefused()
{
    QFETCH(Hostile, hostile);
    QFETCH(QString, failing);
    QFETCH(QString, reason);
    const std::optional<BankImage> image = goldenImage(QStringLiteral("full"));
    QVERIFY(image);

    QTemporaryDir dir;
    std::optional<SmallDisk> disk;
    std::optional<SizeLimit> limit;
    if (hostile == Hostile::DiskFull)
        disk.emplace(dir.path(), 64);
    const QString project = dir.filePath(QStringLiteral("project"));
    const QString outside = dir.filePath(QStringLiteral("outside"));
    const QString bin = project + QStringLiteral("/bin");
    QVERIFY(QDir().mkpath(bin + QStringLiteral("/notes")));
    QVERIFY(QDir().mkpath(outside));
    QVERIFY(writeRaw(outside + QStringLiteral("/victim.bin"), "not a bank"));
    QVERIFY(writeRaw(bin + QStringLiteral("/notes/readme.txt"), "kept"));
    for (const char *name : BankLayout::FileNames)
        QVERIFY(writeRaw(bin + QLatin1Char('/') + QLatin1String(name), QByteArray("old ") + name));

    switch (hostile) {
    case Hostile::BankLinksToFile:
        QVERIFY(QFile::remove(bin + QStringLiteral("/bank.bin")));
        QVERIFY(QFile::link(outside + QStringLiteral("/victim.bin"), bin + QStringLiteral("/bank.bin")));
        break;
    case Hostile::BankDanglingLink:
        QVERIFY(QFile::remove(bin + QStringLiteral("/bank2.bin")));
        QVERIFY(QFile::link(outside + QStringLiteral("/made-outside.bin"), bin + QStringLiteral("/bank2.bin")));
        break;
    case Hostile::BinIsLink:
        QVERIFY(QDir().rename(bin, outside + QStringLiteral("/bin")));
        QVERIFY(QFile::link(outside + QStringLiteral("/bin"), bin));
        break;
    case Hostile::BankIsFolder:
        QVERIFY(QFile::remove(bin + QStringLiteral("/bank1.bin")));
        QVERIFY(QDir().mkdir(bin + QStringLiteral("/bank1.bin")));
        break;
    case Hostile::WriteProtected:
        QVERIFY(QFile::setPermissions(bin + QStringLiteral("/bank2.bin"), QFile::ReadOwner));
        if (QFileInfo(bin + QStringLiteral("/bank2.bin")).isWritable())
            QSKIP("the user may write a read-only file");
        break;
    case Hostile::DiskFull:
        if (disk->mounted()) {
            // Room for bank.bin and bank1.bin, a page each: bank2.bin fails,
            // the last one, after two new banks are made.
            QVERIFY(fillDisk(dir.path(), 2 * 4096));
            failing = QStringLiteral("bin/bank2.bin");
            reason = qt_error_string(ENOSPC);
        } else {
            qInfo("no tmpfs could be mounted; a file-size limit stands in for the full disk");
            limit.emplace(BankLayout::ParameterBlockSize + 1);
            failing = QStringLiteral("bin/bank.bin");
            reason = qt_error_string(EFBIG);
        }
        break;
    }

    const QMap<QString, QByteArray> before = snapshot(dir.path());
    QString error;
    QVERIFY(!writeBanks(*image, bin, &error));
    limit.reset();
    QCOMPARE(error, project + QLatin1Char('/') + failing + QStringLiteral(": cannot be written: ") + reason);
    QCOMPARE(snapshot(dir.path()), before);
}

// Whatever else bin holds is there after the banks are replaced: files,
// folders, links (as links), their modes.
void TstBankSet::otherEntriesOfBinKept()
{
    const std::optional<BankImage> image = goldenImage(QStringLiteral("full"));
    QVERIFY(image);
    QTemporaryDir dir;
    const QString bin = dir.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin + QStringLiteral("/backup/deeper")));
    QVERIFY(writeRaw(bin + QStringLiteral("/notes.txt"), "notes"));
    QVERIFY(writeRaw(bin + QStringLiteral("/backup/deeper/bank.bin"), "an older bank"));
    QVERIFY(QFile::setPermissions(bin + QStringLiteral("/notes.txt"), QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(QFile::link(QStringLiteral("backup/deeper"), bin + QStringLiteral("/latest")));
    QVERIFY(writeRaw(bin + QStringLiteral("/bank.bin"), "old bank"));
    QVERIFY(QFile::setPermissions(bin + QStringLiteral("/bank.bin"), QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(QFile::setPermissions(bin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QMap<QString, QByteArray> expected = snapshot(dir.path());
    for (qsizetype i = 0; i < image->files().size(); ++i) {
        const QString name = QStringLiteral("bin/") + QLatin1String(BankLayout::FileNames.at(size_t(i)));
        expected.insert(name, (name.endsWith(QLatin1String("/bank.bin")) ? "file:600:" : "file:644:")
                                  + image->files().at(i));
    }
    const mode_t mask = ::umask(0022);  // new banks get 0666 under the umask
    QString error;
    const bool written = writeBanks(*image, bin, &error);
    ::umask(mask);
    QVERIFY2(written, qPrintable(error));
    QCOMPARE(snapshot(dir.path()), expected);
}

// A compile killed while building its set, or after exchanging but before
// removing the old one, leaves a hidden folder beside bin. The next compile
// removes them and touches nothing else, not even files in bin that only
// look like a writer's temporary files.
void TstBankSet::leftoversOfInterruptedCompileRemoved()
{
    const std::optional<BankImage> image = goldenImage(QStringLiteral("full"));
    QVERIFY(image);
    QTemporaryDir dir;
    const QString bin = dir.filePath(QStringLiteral("bin"));
    for (const QString &folder : {QStringLiteral("bin"), QStringLiteral(".bin.new-a1B2c3/sub"),
                                  QStringLiteral(".bin.old-Zz9y8X")})
        QVERIFY(QDir().mkpath(dir.filePath(folder)));
    QVERIFY(writeRaw(dir.filePath(QStringLiteral(".bin.new-a1B2c3/bank.bin")), "half"));
    QVERIFY(writeRaw(bin + QStringLiteral("/bank.bin.Q7xk2P"), "half"));
    QVERIFY(writeRaw(bin + QStringLiteral("/bank.bin.backup"), "not ours"));
    QVERIFY(writeRaw(dir.filePath(QStringLiteral(".binary")), "not ours"));
    QString error;
    QVERIFY2(writeBanks(*image, bin, &error), qPrintable(error));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral(".binary"), QStringLiteral("bin")}));
    QCOMPARE(QDir(bin).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("bank.bin"), QStringLiteral("bank.bin.backup"),
                          QStringLiteral("bank.bin.Q7xk2P"), QStringLiteral("bank1.bin"),
                          QStringLiteral("bank2.bin")}));
    QCOMPARE(banksIn(bin), image->files());
}

// Where the file system cannot exchange two folders, bin is moved aside
// before the new one takes its place; killed between the two, no bin is
// left: the next compile puts the old one back first, keeping its entries.
void TstBankSet::folderMovedAsideIsPutBack()
{
    const std::optional<BankImage> image = goldenImage(QStringLiteral("full"));
    QVERIFY(image);
    QTemporaryDir dir;
    const QString bin = dir.filePath(QStringLiteral("bin"));
    const QString aside = dir.filePath(QStringLiteral(".bin.old-k3Jd9e"));
    QVERIFY(QDir().mkpath(aside));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral(".bin.new-p0Lm4N"))));
    QVERIFY(writeRaw(aside + QStringLiteral("/bank.bin"), "old bank"));
    QVERIFY(writeRaw(aside + QStringLiteral("/notes.txt"), "notes"));
    QString error;
    QVERIFY2(writeBanks(*image, bin, &error), qPrintable(error));
    QCOMPARE(workingEntries(dir.path()), QStringList());
    QCOMPARE(readAll(bin + QStringLiteral("/notes.txt")), QByteArray("notes"));
    QCOMPARE(banksIn(bin), image->files());
}

// qx7240-cli compile, killed at random moments while it replaces one
// project's banks with the other's: bin always holds one whole set, never a
// mix, and the next whole compile leaves nothing of the killed ones.
void TstBankSet::killedCompilesLeaveOneWholeSet()
{
    const QString cli = qEnvironmentVariable("QX_BINARY_DIR") + QStringLiteral("/cli/qx7240-cli");
    if (!QFileInfo(cli).isExecutable())
        QSKIP("qx7240-cli is not built");
    // The two projects: the full golden one, and its parameters alone (no
    // requests: a shorter bank.bin, an empty bank2.bin).
    const QString golden = goldenFolder(QStringLiteral("full"));
    const QStringList projectFiles = {QStringLiteral("ParGen.xml"), QStringLiteral("ModbusM_SetAccess.xml")};
    const QStringList filesOf[2] = {projectFiles.mid(0, 1), projectFiles};
    QList<QByteArray> sets[2];
    for (int i = 0; i < 2; ++i) {
        const std::optional<BankImage> image =
            compileBanks(golden + QStringLiteral("/ParGen.xml"),
                         golden + (i == 0 ? QStringLiteral("/none.xml") : QStringLiteral("/ModbusM_SetAccess.xml")),
                         nullptr);
        QVERIFY(image);
        sets[i] = image->files();
    }
    QVERIFY(sets[0] != sets[1]);
    QTemporaryDir dir;
    const QString bin = dir.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    QVERIFY(writeRaw(bin + QStringLiteral("/notes.txt"), "kept throughout"));
    const auto useProject = [&](int which) {
        for (const QString &file : projectFiles) {
            QFile::remove(dir.filePath(file));
            if (filesOf[which].contains(file) && !QFile::copy(golden + QLatin1Char('/') + file, dir.filePath(file)))
                return false;
        }
        return true;
    };
    // A compile run to its end; its duration in microseconds, -1 on failure.
    const auto wholeCompile = [&](int which) -> qint64 {
        if (!useProject(which))
            return -1;
        QElapsedTimer timer;
        timer.start();
        QProcess process;
        process.start(cli, {QStringLiteral("compile"), dir.path()});
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0) {
            qWarning("qx7240-cli compile failed: %s", process.readAllStandardError().constData());
            return -1;
        }
        return timer.nsecsElapsed() / 1000;
    };

    // The span over which the kills are spread: the longest of a few runs.
    qint64 span = 0;
    for (int i = 0; i < 4; ++i) {
        const qint64 took = wholeCompile(i % 2);
        QVERIFY(took >= 0);
        span = std::max(span, took);
    }
    int current = 1;  // the last whole compile was of the second project
    QCOMPARE(banksIn(bin), sets[current]);

    constexpr int Kills = 200;
    int before = 0, after = 0, finished = 0, mixed = 0, leftBehind = 0;
    QElapsedTimer total;
    total.start();
    for (int i = 0; i < Kills; ++i) {
        const int next = 1 - current;
        QVERIFY(useProject(next));
        QProcess process;
        process.start(cli, {QStringLiteral("compile"), dir.path()});
        QVERIFY(process.waitForStarted(30000));
        QThread::usleep(QRandomGenerator::global()->bounded(quint64(span) + 1));
        process.kill();
        QVERIFY(process.waitForFinished(30000));
        if (process.exitStatus() == QProcess::NormalExit)
            ++finished;
        const QList<QByteArray> banks = banksIn(bin);
        if (banks == sets[current]) {
            ++before;
        } else if (banks == sets[next]) {
            ++after;
            current = next;
        } else {
            ++mixed;
        }
        QCOMPARE(readAll(bin + QStringLiteral("/notes.txt")), QByteArray("kept throughout"));
        if (!workingEntries(dir.path()).isEmpty())
            ++leftBehind;
        // Now and then a whole compile: it cleans up what the killed left.
        if (i % 25 == 24) {
            current = 1 - current;
            QVERIFY(wholeCompile(current) >= 0);
            QCOMPARE(banksIn(bin), sets[current]);
            QCOMPARE(workingEntries(dir.path()), QStringList());
        }
    }
    qInfo("%d kills spread over %lld us, in %lld ms: %d before the exchange (old set), %d after it "
          "(new set; in %d the compile had already ended), %d mixed; after %d a working folder was left beside bin",
          Kills, span, total.elapsed(), before, after, finished, mixed, leftBehind);
    QCOMPARE(mixed, 0);
    QVERIFY(wholeCompile(1 - current) >= 0);
    QCOMPARE(banksIn(bin), sets[1 - current]);
    QCOMPARE(workingEntries(dir.path()), QStringList());
    QCOMPARE(readAll(bin + QStringLiteral("/notes.txt")), QByteArray("kept throughout"));
}

QTEST_GUILESS_MAIN(TstBankSet)
#include "tst_bankset.moc"
