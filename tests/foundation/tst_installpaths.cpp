/*
 * Checks that InstallPaths turns a program folder into the shared data and language folders beside
 * it, and that the packaging files made by the build use the same facts. Those files are found
 * under packaging in the folder named by QX_BINARY_DIR and are named after the application id. The
 * desktop entry is read as an INI file and the metainfo as XML. Their id, icon, name, command,
 * home page and release version are compared with InstallPaths and Product.
 */
#include "foundation/InstallPaths.h"
#include "foundation/Product.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QSettings>
#include <QTest>

// The installed program finds its shipped data from its own folder, and the
// desktop knows it by the id of the installed entry: both must match what
// the build lays out from the product facts.
class TestInstallPaths : public QObject {
    Q_OBJECT
private slots:
    void sharedFolders_data();
    void sharedFolders();
    void entryMatchesTheProgram();
    void metainfoMatchesTheProduct();

private:
    static QString configuredFile(const QString &suffix);
};

// The shared folder is share/qx7240 beside the program folder's parent. The input is cleaned
// first: a trailing slash and . or .. parts are resolved. A relative program folder is taken from
// the current folder, so bin gives <current folder>/share/qx7240.
void TestInstallPaths::sharedFolders_data()
{
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<QString>("shared");
    QTest::newRow("package") << "/usr/bin" << "/usr/share/qx7240";
    QTest::newRow("trailing slash") << "/opt/qx7240/bin/" << "/opt/qx7240/share/qx7240";
    QTest::newRow("not clean") << "/usr/local/./bin/../bin" << "/usr/local/share/qx7240";
    QTest::newRow("relative") << "bin" << QDir::current().absoluteFilePath(QStringLiteral("share/qx7240"));
}

void TestInstallPaths::sharedFolders()
{
    QFETCH(QString, programFolder);
    QFETCH(QString, shared);
    QCOMPARE(InstallPaths::sharedDataFolder(programFolder), shared);
    QCOMPARE(InstallPaths::sharedLanguageFolder(programFolder), shared + QStringLiteral("/LANGUAGE"));
}

QString TestInstallPaths::configuredFile(const QString &suffix)
{
    // Builds packaging/<application id><suffix> under the build folder named by QX_BINARY_DIR.
    return QDir(qEnvironmentVariable("QX_BINARY_DIR"))
        .filePath(QStringLiteral("packaging/") + InstallPaths::applicationId() + suffix);
}

void TestInstallPaths::entryMatchesTheProgram()
{
    // The window's desktop file name is the id, so the entry must carry it.
    const QString entry = configuredFile(QStringLiteral(".desktop"));
    QVERIFY2(QFile::exists(entry), qPrintable(entry));
    // A desktop file reads as INI, with its keys under the Desktop Entry group.
    QSettings desktop(entry, QSettings::IniFormat);
    desktop.beginGroup(QStringLiteral("Desktop Entry"));
    QCOMPARE(desktop.value(QStringLiteral("Icon")).toString(), InstallPaths::applicationId());
    QCOMPARE(desktop.value(QStringLiteral("Name")).toString(), QLatin1String(Product::Code));
    // The entry must start the program by its bare name, with no path or arguments.
    QCOMPARE(desktop.value(QStringLiteral("Exec")).toString(), QStringLiteral("qx7240"));
}

void TestInstallPaths::metainfoMatchesTheProduct()
{
    QFile file(configuredFile(QStringLiteral(".metainfo.xml")));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    QDomDocument document;
    QVERIFY(document.setContent(&file));
    // id and url are direct children of the root component element. The version is taken from the
    // first release inside releases.
    const QDomElement component = document.documentElement();
    QCOMPARE(component.firstChildElement(QStringLiteral("id")).text(), InstallPaths::applicationId());
    QCOMPARE(component.firstChildElement(QStringLiteral("url")).text(), Product::homePageUrl());
    const QDomElement release =
        component.firstChildElement(QStringLiteral("releases")).firstChildElement(QStringLiteral("release"));
    QCOMPARE(release.attribute(QStringLiteral("version")), QLatin1String(Product::Version));
}

QTEST_GUILESS_MAIN(TestInstallPaths)
#include "tst_installpaths.moc"
