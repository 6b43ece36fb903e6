// Replacing one file atomically: the content and mode it gets, the hidden
// working files it never leaves behind, and the hostile targets it refuses
// with everything on the disk unchanged.

#include "DiskFixtures.h"

#include "foundation/AtomicFile.h"

#include <QTemporaryDir>
#include <QtTest>

#include <optional>

#include <sys/stat.h>

using namespace DiskFixtures;

class TstAtomicFile : public QObject {
    Q_OBJECT

private slots:
    void replacesContentAndKeepsMode();
    void newFileIsMadeWhole();
    void leftoverOfInterruptedWriteIsRemoved();
    void hostileTargetRefused_data();
    void hostileTargetRefused();
    void fullDiskGivesTheSystemReason();
};

void TstAtomicFile::replacesContentAndKeepsMode()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Velcaro.xml"));
    QVERIFY(writeRaw(path, "old content that is longer than the new"));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    QString error;
    QVERIFY2(writeFileAtomically(path, "new", &error), qPrintable(error));
    QCOMPARE(readAll(path), QByteArray("new"));
    struct stat st {};
    QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
    QCOMPARE(st.st_mode & 0777, mode_t(0640));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Velcaro.xml")});
}

void TstAtomicFile::newFileIsMadeWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ethernet_Update.xml"));
    const QByteArray bytes(100000, 'x');
    QString error;
    QVERIFY2(writeFileAtomically(path, bytes, &error), qPrintable(error));
    QCOMPARE(readAll(path), bytes);
    QVERIFY(writeFileAtomically(path, QByteArray(), &error));
    QCOMPARE(QFileInfo(path).size(), 0);
}

// A write killed before its rename leaves its hidden working file; the next
// write of that name removes it, and leaves others' files alone.
void TstAtomicFile::leftoverOfInterruptedWriteIsRemoved()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ParGen.xml"));
    QVERIFY(writeRaw(dir.filePath(QStringLiteral(".ParGen.xml.new-Ab12Cd")), "half"));
    QVERIFY(writeRaw(dir.filePath(QStringLiteral(".Other.xml.new-Ab12Cd")), "someone else's"));
    QString error;
    QVERIFY2(writeFileAtomically(path, "whole", &error), qPrintable(error));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral(".Other.xml.new-Ab12Cd"), QStringLiteral("ParGen.xml")}));
}

// Each target sits in dir/project; dir/outside holds what a link points to.
// Refused: a link (to a file, dangling, to a folder), a folder, a missing
// folder, a write-protected file. Nothing anywhere changes.
void TstAtomicFile::hostileTargetRefused_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("linkTo");  // relative to dir; empty: no link
    QTest::addColumn<QString>("folderAt");
    QTest::addColumn<bool>("writeProtected");
    QTest::addColumn<QString>("reason");
    const QString link = QStringLiteral("is a symbolic link; nothing is written through a link");
    QTest::newRow("Velcaro.xml links to a file")
        << QStringLiteral("project/Velcaro.xml") << QStringLiteral("outside/victim.txt") << QString() << false
        << link;
    QTest::newRow("Ethernet_Update.xml links to a file")
        << QStringLiteral("project/Ethernet_Update.xml") << QStringLiteral("outside/victim.txt") << QString()
        << false << link;
    QTest::newRow("dangling link") << QStringLiteral("project/Ethernet_Update.xml")
                                   << QStringLiteral("outside/not-yet.xml") << QString() << false << link;
    QTest::newRow("link to a folder") << QStringLiteral("project/Velcaro.xml") << QStringLiteral("outside")
                                      << QString() << false << link;
    QTest::newRow("folder in the way") << QStringLiteral("project/Velcaro.xml") << QString()
                                       << QStringLiteral("project/Velcaro.xml") << false
                                       << QStringLiteral("a folder of that name is in the way");
    QTest::newRow("missing folder") << QStringLiteral("project/gone/Velcaro.xml") << QString() << QString()
                                    << false << qt_error_string(ENOENT);
    QTest::newRow("write-protected") << QStringLiteral("project/ParGen.xml") << QString() << QString() << true
                                     << QStringLiteral("the file is write-protected");
}

void TstAtomicFile::hostileTargetRefused()
{
    QFETCH(QString, target);
    QFETCH(QString, linkTo);
    QFETCH(QString, folderAt);
    QFETCH(bool, writeProtected);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("project")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("outside")));
    QVERIFY(writeRaw(dir.filePath(QStringLiteral("outside/victim.txt")), "must stay"));
    QVERIFY(writeRaw(dir.filePath(QStringLiteral("project/ParGen.xml")), "old parameters"));
    const QString path = dir.filePath(target);
    if (!linkTo.isEmpty())
        QVERIFY(QFile::link(dir.filePath(linkTo), path));
    if (!folderAt.isEmpty())
        QVERIFY(QDir().mkpath(dir.filePath(folderAt)));
    if (writeProtected) {
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        if (QFileInfo(path).isWritable())
            QSKIP("the user may write a read-only file");
    }
    const QMap<QString, QByteArray> before = snapshot(dir.path());
    QString error;
    QVERIFY(!writeFileAtomically(path, "hostile", &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    if (!linkTo.isEmpty())
        QVERIFY2(error.contains(path), qPrintable(error));  // names the link
    QCOMPARE(snapshot(dir.path()), before);
}

// The disk filling up midway: the system's reason, the old file whole and
// no working file left. On a small tmpfs where one can be mounted, else
// under a file-size limit.
void TstAtomicFile::fullDiskGivesTheSystemReason()
{
    QTemporaryDir dir;
    const SmallDisk disk(dir.path(), 64);
    std::optional<SizeLimit> limit;
    QString reason = qt_error_string(ENOSPC);
    const QByteArray bytes(16 * 4096, 'n');
    const QString path = dir.filePath(QStringLiteral("Velcaro.xml"));
    QVERIFY(writeRaw(path, "old settings"));
    if (disk.mounted()) {
        QVERIFY(fillDisk(dir.path(), 4 * 4096));
    } else {
        qInfo("no tmpfs could be mounted; a file-size limit stands in for the full disk");
        limit.emplace(4096);
        reason = qt_error_string(EFBIG);
    }
    const QMap<QString, QByteArray> before = snapshot(dir.path());
    QString error;
    QVERIFY(!writeFileAtomically(path, bytes, &error));
    QCOMPARE(error, reason);
    QCOMPARE(snapshot(dir.path()), before);
}

QTEST_GUILESS_MAIN(TstAtomicFile)
#include "tst_atomicfile.moc"
