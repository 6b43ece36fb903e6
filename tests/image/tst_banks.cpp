// The bank files as written: golden projects byte for byte, and the
// refusals of a bin folder that cannot take them.

#include "image/ProjectFixture.h"

#include "foundation/UComon.h"
#include "image/BankCompiler.h"

#include <QDir>
#include <QtTest>

class TstBanks : public QObject {
    Q_OBJECT

private slots:
    void goldenProjects_data();
    void goldenProjects();
    void missingBinFolder();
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
    const QString data = qEnvironmentVariable("QX_TEST_SOURCE_DIR") + QStringLiteral("/image/data/") + folder;
    ProjectFixture project;
    for (const QString &name : {QStringLiteral("ParGen.xml"), QStringLiteral("ModbusM_SetAccess.xml")}) {
        if (QFile::exists(data + QLatin1Char('/') + name))
            QVERIFY(QFile::copy(data + QLatin1Char('/') + name, project.path() + QLatin1Char('/') + name));
    }
    QString error;
    QVERIFY2(BankCompiler::compileProject(&error), qPrintable(error));
    QVERIFY2(BankCompiler::writeBanks(&error), qPrintable(error));
    for (const char *name : BankCompiler::bankFileNames) {
        const QByteArray expected = Read_File(data + QStringLiteral("/expected/") + QLatin1String(name));
        const QByteArray actual = project.binFile(QLatin1String(name));
        QCOMPARE(actual.size(), expected.size());
        for (qsizetype i = 0; i < actual.size(); ++i) {
            if (actual.at(i) != expected.at(i))
                QFAIL(qPrintable(QStringLiteral("%1 differs at byte %2").arg(QLatin1String(name)).arg(i)));
        }
    }
}

void TstBanks::missingBinFolder()
{
    ProjectFixture project;
    QVERIFY(QDir(project.binPath()).removeRecursively());
    QString error;
    QVERIFY(BankCompiler::compileProject(&error));
    QVERIFY(!BankCompiler::writeBanks(&error));
    QCOMPARE(error, project.binPath() + QStringLiteral(": the folder does not exist"));
    QVERIFY(!QFileInfo::exists(project.binPath()));
}

// A folder where bank1.bin should be: found before any file is replaced.
void TstBanks::bankThatCannotBeReplaced()
{
    ProjectFixture project;
    project.seedBanks();
    const QString bank1 = project.binPath() + QStringLiteral("/bank1.bin");
    QVERIFY(QFile::remove(bank1));
    QVERIFY(QDir().mkdir(bank1));
    QString error;
    QVERIFY(BankCompiler::compileProject(&error));
    QVERIFY(!BankCompiler::writeBanks(&error));
    QVERIFY2(error.startsWith(bank1 + QStringLiteral(": cannot be written")), qPrintable(error));
    QCOMPARE(project.binFile(QStringLiteral("bank.bin")), ProjectFixture::seedContent(QStringLiteral("bank.bin")));
    QCOMPARE(project.binFile(QStringLiteral("bank2.bin")), ProjectFixture::seedContent(QStringLiteral("bank2.bin")));
}

void TstBanks::nothingCompiledNothingWritten()
{
    ProjectFixture project;
    project.writeAccess(QStringLiteral("<broken"));
    QString error;
    QVERIFY(!BankCompiler::compileProject(&error));
    QVERIFY(!BankCompiler::writeBanks(&error));
    QVERIFY(QDir(project.binPath()).isEmpty());
}

QTEST_GUILESS_MAIN(TstBanks)
#include "tst_banks.moc"
