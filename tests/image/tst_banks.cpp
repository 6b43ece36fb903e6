// The bank files as written: golden projects byte for byte, compiles of
// different projects side by side, and the refusals of a bin folder that
// cannot take them.

#include "image/ProjectFixture.h"

#include "image/BankCompiler.h"
#include "image/BankLayout.h"

#include <QDir>
#include <QtTest>

#include <optional>

namespace {

QString goldenFolder(const QString &name)
{
    return qEnvironmentVariable("QX_TEST_SOURCE_DIR") + QStringLiteral("/image/data/") + name;
}

QByteArray goldenBank(const QString &name, const char *file)
{
    return fileBytes(goldenFolder(name) + QStringLiteral("/expected/") + QLatin1String(file));
}

// Empty when equal, else the first differing byte.
QString firstDifference(const QByteArray &actual, const QByteArray &expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("%1 bytes instead of %2").arg(actual.size()).arg(expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        if (actual.at(i) != expected.at(i))
            return QStringLiteral("differs at byte %1").arg(i);
    }
    return QString();
}

}  // namespace

class TstBanks : public QObject {
    Q_OBJECT

private slots:
    void goldenProjects_data();
    void goldenProjects();
    void interleavedProjectsKeepTheirOwnBanks();
    void imageWrittenTwiceGivesSameFiles();
    void missingBinFolder();
    void bankThatCannotBeReplaced_data();
    void bankThatCannotBeReplaced();
    void nothingCompiledNothingWritten();
};

void TstBanks::goldenProjects_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("default project") << QStringLiteral("default");
    QTest::newRow("full project") << QStringLiteral("full");
}

void TstBanks::goldenProjects()
{
    QFETCH(QString, folder);
    ProjectFixture project;
    QVERIFY(project.copyProjectFiles(goldenFolder(folder)));
    QString error;
    const std::optional<BankImage> image = compileBanks(project.project(), &error);
    QVERIFY2(image, qPrintable(error));
    QVERIFY2(writeBanks(*image, project.project().binFolder(), &error), qPrintable(error));
    for (const char *name : BankLayout::FileNames) {
        const QString difference = firstDifference(project.binFile(QLatin1String(name)), goldenBank(folder, name));
        QVERIFY2(difference.isEmpty(), qPrintable(QLatin1String(name) + QLatin1Char(' ') + difference));
    }
}

// Two projects compiled in one process in interleaved order, each image
// kept while the other is compiled: neither takes anything from the other.
void TstBanks::interleavedProjectsKeepTheirOwnBanks()
{
    const QStringList names = {QStringLiteral("default"), QStringLiteral("full")};
    ProjectFixture projects[2];
    for (int i = 0; i < 2; ++i)
        QVERIFY(projects[i].copyProjectFiles(goldenFolder(names.at(i))));

    QString error;
    std::optional<BankImage> images[2];
    for (const int i : {0, 1, 0, 1, 1, 0}) {
        std::optional<BankImage> image = compileBanks(projects[i].project(), &error);
        QVERIFY2(image, qPrintable(error));
        if (images[i])
            QCOMPARE(image->files(), images[i]->files());
        images[i] = std::move(image);
    }
    QVERIFY(images[0]->files() != images[1]->files());
    // Written in the other order than compiled.
    for (const int i : {1, 0})
        QVERIFY2(writeBanks(*images[i], projects[i].binPath(), &error), qPrintable(error));
    for (int i = 0; i < 2; ++i) {
        for (const char *name : BankLayout::FileNames) {
            const QString difference =
                firstDifference(projects[i].binFile(QLatin1String(name)), goldenBank(names.at(i), name));
            QVERIFY2(difference.isEmpty(),
                     qPrintable(names.at(i) + QLatin1Char(' ') + QLatin1String(name) + QLatin1Char(' ') + difference));
        }
    }
}

// An image is a value: writing it again, elsewhere, gives the same files.
void TstBanks::imageWrittenTwiceGivesSameFiles()
{
    ProjectFixture project;
    ProjectFixture other;
    QVERIFY(project.copyProjectFiles(goldenFolder(QStringLiteral("full"))));
    QString error;
    const std::optional<BankImage> image = compileBanks(project.project(), &error);
    QVERIFY2(image, qPrintable(error));
    QVERIFY2(writeBanks(*image, other.binPath(), &error), qPrintable(error));
    QVERIFY2(writeBanks(*image, project.binPath(), &error), qPrintable(error));
    for (const char *name : BankLayout::FileNames) {
        QCOMPARE(other.binFile(QLatin1String(name)), goldenBank(QStringLiteral("full"), name));
        QCOMPARE(project.binFile(QLatin1String(name)), goldenBank(QStringLiteral("full"), name));
    }
}

void TstBanks::missingBinFolder()
{
    ProjectFixture project;
    QVERIFY(QDir(project.binPath()).removeRecursively());
    QString error;
    const std::optional<BankImage> image = compileBanks(project.project(), &error);
    QVERIFY2(image, qPrintable(error));
    QVERIFY(!writeBanks(*image, project.project().binFolder(), &error));
    QCOMPARE(error, project.binPath() + QStringLiteral(": the folder does not exist"));
    QVERIFY(!QFileInfo::exists(project.binPath()));
}

// A bank file that cannot be replaced is found before any file is.
void TstBanks::bankThatCannotBeReplaced_data()
{
    QTest::addColumn<QString>("blocked");
    QTest::addColumn<bool>("asFolder");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder in the way") << QStringLiteral("bank1.bin") << true
                                       << QStringLiteral("a folder of that name is in the way");
    QTest::newRow("write-protected") << QStringLiteral("bank2.bin") << false
                                     << QStringLiteral("the file is write-protected");
}

void TstBanks::bankThatCannotBeReplaced()
{
    QFETCH(QString, blocked);
    QFETCH(bool, asFolder);
    QFETCH(QString, reason);
    ProjectFixture project;
    project.seedBanks();
    const QString path = project.binPath() + QLatin1Char('/') + blocked;
    if (asFolder) {
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
    } else {
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        if (QFileInfo(path).isWritable())
            QSKIP("the user may write a read-only file");
    }
    QString error;
    const std::optional<BankImage> image = compileBanks(project.project(), &error);
    QVERIFY2(image, qPrintable(error));
    QVERIFY(!writeBanks(*image, project.binPath(), &error));
    QCOMPARE(error, path + QStringLiteral(": cannot be written: ") + reason);
    for (const char *name : BankLayout::FileNames) {
        if (QLatin1String(name) != blocked)
            QCOMPARE(project.binFile(QLatin1String(name)), ProjectFixture::seedContent(QLatin1String(name)));
    }
}

void TstBanks::nothingCompiledNothingWritten()
{
    ProjectFixture project;
    project.writeAccess(QStringLiteral("<broken"));
    QString error;
    QVERIFY(!compileBanks(project.project(), &error));
    QVERIFY2(error.startsWith(project.project().accessFile() + QStringLiteral(": ")), qPrintable(error));
    QVERIFY(QDir(project.binPath()).isEmpty());
}

QTEST_GUILESS_MAIN(TstBanks)
#include "tst_banks.moc"
