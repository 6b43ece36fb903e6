#include "foundation/SettingsFile.h"
#include "foundation/UComon.h"
#include "foundation/TextTable.h"
#include "shell/MainWindow.h"
#include "widgets/FlatButton.h"
#include "widgets/MessageService.h"
#include "widgets/Shape.h"
#include "platform/ShellOpen.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "InOrder.h"
#include <QTimer>

#include <memory>

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void firstRunInEmptyFolder();
    void stepsNeedAProject();
    void closingWritesSettings();
    void restoresExistingProject();
    void deletedProjectIsNotRestored();
    void pathInStoredNameIsNotRestored();
    void malformedSettingsGiveDefaults();
    void failedSaveDoesNotKeepProgramOpen();
    void dialogsCreatedInOrder();
    void languageSwitchReappliesTexts();
    void timerFollowsFlags_data();
    void timerFollowsFlags();
    void makerLinkOpensHomePage();

private:
    std::unique_ptr<MainWindow> start();
    void writeSettings(const QByteArray &bytes);
    QString m_folder;
    QTemporaryDir m_dir;
    QStringList m_opened;
};

void TestMainWindow::initTestCase()
{
    ShellOpen::setHandler([this](const QString &target) {
        m_opened.append(target);
        return true;
    });
}

void TestMainWindow::init()
{
    UComon::resetState();
    MessageService::setTestMode(true);
    m_folder = m_dir.path() + QStringLiteral("/program");
    QDir(m_folder).removeRecursively();
    QDir().mkpath(m_folder);
    m_opened.clear();
}

void TestMainWindow::cleanup()
{
    MessageService::takeRecords();
}

std::unique_ptr<MainWindow> TestMainWindow::start()
{
    auto window = std::make_unique<MainWindow>(m_folder);
    window->createDialogs();
    window->show();
    return window;
}

void TestMainWindow::writeSettings(const QByteArray &bytes)
{
    QFile f(m_folder + QStringLiteral("/Velcaro.xml"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void TestMainWindow::firstRunInEmptyFolder()
{
    auto w = start();
    for (const char *sub : {"MASTER", "PROJECTS", "LANGUAGE"})
        QVERIFY(QFileInfo(m_folder + QLatin1Char('/') + QLatin1String(sub)).isDir());
    QCOMPARE(w->L_Name_Conf->text(), QStringLiteral("None Configuration Opened "));
    QCOMPARE(w->L_Name_Conf_L2->text(), QStringLiteral("Use Step1 to open or create new configuration"));
    QVERIFY(w->windowTitle().endsWith(QStringLiteral("Modbus m ")));
    QCOMPARE(w->L_SW_Code->text(), QStringLiteral("QX7240"));
    QCOMPARE(w->Btn_New->text(), QStringLiteral("New Configuration"));
    QCOMPARE(w->Btn_Opz->toolTip(), QStringLiteral("Options"));
    QCOMPARE(w->size(), QSize(694, 440));
    QCOMPARE(w->Shape1->y(), w->Btn_CreateBin->y() + 51);
    QCOMPARE(UComon::languageName, QStringLiteral("English"));
    QCOMPARE(UComon::lastIpAddress, QStringLiteral("192.168.2.205"));
}

void TestMainWindow::stepsNeedAProject()
{
    auto w = start();
    for (FlatButton *b : {w->Btn_Prm_Gen, w->Btn_ModM_SetAccess, w->Btn_PROFINET_XML, w->Btn_CreateBin}) {
        QTest::mouseClick(b, Qt::LeftButton);
        const QList<MessageService::Record> records = MessageService::takeRecords();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.at(0).text, QStringLiteral("Error! Project not Valid"));
        QCOMPARE(records.at(0).icon, MessageService::Icon::Error);
    }
    QVERIFY(!QFileInfo::exists(m_folder + QStringLiteral("/PROJECTS/bin")));
}

void TestMainWindow::closingWritesSettings()
{
    auto w = start();
    QVERIFY(!QFileInfo::exists(m_folder + QStringLiteral("/Velcaro.xml")));
    QTest::mouseClick(w->Btn_Close, Qt::LeftButton);
    QVERIFY(!w->isVisible());
    QFile f(m_folder + QStringLiteral("/Velcaro.xml"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QList<QByteArray> order = {"<projectname", "<ipaddress>192.168.2.205</ipaddress>",
                                     "<language>English</language>", "<enable_internet>0</enable_internet>",
                                     "<enable_update>0</enable_update>",
                                     "<enable_jump_field_tables>0</enable_jump_field_tables>",
                                     "<Double_Click_Auto_Size>0</Double_Click_Auto_Size>"};
    const QByteArray missing = First_Out_Of_Order(bytes, order);
    QVERIFY2(missing.isEmpty(), missing.constData());
}

void TestMainWindow::restoresExistingProject()
{
    QDir().mkpath(m_folder + QStringLiteral("/PROJECTS/line3/bin"));
    writeSettings("<Conf_Settings><lastproj><projectname>line3</projectname></lastproj></Conf_Settings>");
    auto w = start();
    QCOMPARE(w->L_Name_Conf->text(), QStringLiteral("Opened Configuration of the Converter : "));
    QCOMPARE(w->L_Name_Conf_L2->text(), QStringLiteral("line3"));
    QCOMPARE(UComon::pathProject, m_folder + QStringLiteral("/PROJECTS/line3"));
    QCOMPARE(UComon::fileSetAccess, m_folder + QStringLiteral("/PROJECTS/line3/ModbusM_SetAccess.xml"));
}

void TestMainWindow::deletedProjectIsNotRestored()
{
    writeSettings("<Conf_Settings><lastproj><projectname>gone</projectname></lastproj></Conf_Settings>");
    auto w = start();
    QCOMPARE(w->L_Name_Conf->text(), UComon::Text(9));
    QVERIFY(UComon::nameProject.isEmpty());
    QVERIFY(UComon::pathProject.isEmpty());
    w->close();
    QCOMPARE(readSettings(m_folder + QStringLiteral("/Velcaro.xml")).projectName, QString());
}

void TestMainWindow::pathInStoredNameIsNotRestored()
{
    // A folder outside PROJECTS must not become the project through "..".
    QDir().mkpath(m_folder + QStringLiteral("/outside"));
    writeSettings("<Conf_Settings><lastproj><projectname>../outside</projectname></lastproj></Conf_Settings>");
    auto w = start();
    QVERIFY(UComon::pathProject.isEmpty());
    QCOMPARE(w->L_Name_Conf_L2->text(), UComon::Text(10));
}

void TestMainWindow::malformedSettingsGiveDefaults()
{
    writeSettings("<Conf_Settings><lastlang><language>Nl</lastlang>");
    auto w = start();
    QCOMPARE(UComon::languageName, QStringLiteral("English"));
    QVERIFY(w->isVisible());
    QVERIFY(MessageService::takeRecords().isEmpty());  // start-up goes on silently
}

void TestMainWindow::failedSaveDoesNotKeepProgramOpen()
{
    QDir().mkpath(m_folder + QStringLiteral("/Velcaro.xml"));  // a folder where the file belongs
    auto w = start();
    w->close();
    QVERIFY(!w->isVisible());
    const QList<MessageService::Record> records = MessageService::takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.at(0).icon, MessageService::Icon::Error);
    QVERIFY(records.at(0).text.contains(QStringLiteral("Velcaro.xml")));
}

void TestMainWindow::dialogsCreatedInOrder()
{
    auto w = start();
    QStringList names;
    for (QObject *child : w->children()) {
        if (qobject_cast<QDialog *>(child))
            names.append(QString::fromLatin1(child->metaObject()->className()));
    }
    const QStringList expected = {"NewProjectDialog",    "OpenProjectDialog",   "AboutDialog",
                                  "CommunicationDialog", "UpdateDeviceDialog",  "GsdmlFileNameDialog",
                                  "AccessTableDialog",   "OptionsDialog",       "AdvancedFunctionsDialog"};
    QCOMPARE(names, expected);
    for (QLabel *code : w->findChildren<QLabel *>(QStringLiteral("L_SW_Code")))
        QCOMPARE(code->text(), QStringLiteral("QX7240"));
}

void TestMainWindow::languageSwitchReappliesTexts()
{
    QDir().mkpath(m_folder + QStringLiteral("/LANGUAGE"));
    QFile f(m_folder + QStringLiteral("/LANGUAGE/Italiano.lng"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("STR0 = Inizio\r\nSTR17 = Nuova Configurazione\r\nSTR9 = Nessuna \r\n");
    f.close();
    auto w = start();
    QCOMPARE(w->L_Begin->text(), QStringLiteral("Begin"));
    UComon::languageName = QStringLiteral("Italiano");
    LanguageText::loadLanguage();
    w->applyLanguage();
    QCOMPARE(w->L_Begin->text(), QStringLiteral("Inizio"));
    QCOMPARE(w->Btn_New->text(), QStringLiteral("Nuova Configurazione"));
    QCOMPARE(w->L_Name_Conf->text(), QStringLiteral("Nessuna"));
    QCOMPARE(w->Btn_Open->text(), QStringLiteral("Open Configuration"));  // not in the file
}

void TestMainWindow::timerFollowsFlags_data()
{
    QTest::addColumn<QByteArray>("flags");
    QTest::addColumn<bool>("active");
    QTest::newRow("both set") << QByteArray("<enable_internet>1</enable_internet><enable_update>1</enable_update>")
                              << true;
    QTest::newRow("internet only") << QByteArray("<enable_internet>1</enable_internet>") << false;
    QTest::newRow("update only") << QByteArray("<enable_update>1</enable_update>") << false;
}

void TestMainWindow::timerFollowsFlags()
{
    QFETCH(QByteArray, flags);
    QFETCH(bool, active);
    writeSettings("<Conf_Settings><lastinternet>" + flags + "</lastinternet></Conf_Settings>");
    auto w = start();
    QCOMPARE(w->timerUpdate->isActive(), active);
    QCOMPARE(w->timerUpdate->interval(), 60000);
}

void TestMainWindow::makerLinkOpensHomePage()
{
    auto w = start();
    QTest::mouseClick(w->L_Norvane, Qt::LeftButton);
    QCOMPARE(m_opened.size(), 1);
    QVERIFY(m_opened.at(0).startsWith(QStringLiteral("http://")));
    QVERIFY(m_opened.at(0).endsWith(QStringLiteral("/HOME/default.asp?frompg=QX7240")));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
