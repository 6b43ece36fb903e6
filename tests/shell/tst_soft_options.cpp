#include "foundation/LocalHttpServer.h"

#include "advanced/ui/AdvancedFunctionsDialog.h"
#include "foundation/LanguageFiles.h"
#include "foundation/SettingsFile.h"
#include "foundation/UComon.h"
#include "shell/NewProjectDialog.h"
#include "shell/OptionsDialog.h"
#include "shell/MainWindow.h"
#include "foundation/VersionCheck.h"
#include "widgets/FlatButton.h"
#include "widgets/MessageService.h"
#include "platform/ShellOpen.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using MessageService::Answer;

namespace {

const QString Italian = QStringLiteral(
    "STR17 = Nuova Configurazione\n"
    "STR38 = Crea Nuova Configurazione\n"
    "STR51 = Opzioni Software\n"
    "STR53 = Lingua\n"
    "STR55 = \u00B6Lingua Selezionata : \u00B6\n"
    "STR56 = \u00B6Pagina \u00B6\n");

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void writeBmp(const QString &path, QColor colour)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "BMP"));
}

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

}  // namespace

class TstSoftOptions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listing();
    void listingLeavesOutReadOnly();
    void pages_data();
    void pages();
    void flagPictures_data();
    void flagPictures();
    void languageChoice_data();
    void languageChoice();
    void connectionFlags_data();
    void connectionFlags();
    void refusedSaveKeepsDialogOpen();
    void checkUpdate_data();
    void checkUpdate();
    void advanceFunctionsOpensOnTop();
    void optionsButtonOfMainWindow();

private:
    QString languageFolder() const { return m_dir->path() + QStringLiteral("/LANGUAGE"); }
    QString settingsFile() const { return settingsFilePath(m_dir->path()); }
    void addLanguages(const QStringList &names);
    void startProgram();
    OptionsDialog *showOptions();
    void clickTab(QWidget *tab);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MainWindow> m_main;
    QStringList m_opened;
};

void TstSoftOptions::initTestCase()
{
    MessageService::setTestMode(true);
    ShellOpen::setHandler([this](const QString &target) {
        m_opened.append(target);
        return true;
    });
}

void TstSoftOptions::init()
{
    UComon::resetState();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("LANGUAGE")));
    m_opened.clear();
    MessageService::takeRecords();
}

void TstSoftOptions::cleanup()
{
    m_main.reset();
    VersionCheck::setServerUrl(QUrl());
    MessageService::takeRecords();
    m_dir.reset();
}

void TstSoftOptions::addLanguages(const QStringList &names)
{
    for (const QString &name : names)
        writeFile(languageFolder() + QLatin1Char('/') + name + QStringLiteral(".lng"), "STR999 = x\n");
}

void TstSoftOptions::startProgram()
{
    m_main = std::make_unique<MainWindow>(m_dir->path());
    m_main->createDialogs();
    m_main->FAdvanceFunctions->Link().setLocalPort(0);
}

OptionsDialog *TstSoftOptions::showOptions()
{
    OptionsDialog *dialog = m_main->FSoftOptions;
    dialog->show();
    return dialog;
}

void TstSoftOptions::clickTab(QWidget *tab)
{
    OptionsDialog *dialog = m_main->FSoftOptions;
    QTabBar *bar = dialog->PC_Options->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(dialog->PC_Options->indexOf(tab)).center());
    QCOMPARE(dialog->PC_Options->currentWidget(), tab);
}

void TstSoftOptions::listing()
{
    addLanguages({QStringLiteral("italiano"), QStringLiteral("English"), QStringLiteral("Deutsch"),
                   QStringLiteral("aragonese"), QStringLiteral(".Hidden")});
    const QString folder = languageFolder();
    QVERIFY(QDir(folder).mkdir(QStringLiteral("Folder.lng")));
    QVERIFY(QFile::link(folder + QStringLiteral("/English.lng"), folder + QStringLiteral("/Link.lng")));
    writeFile(folder + QStringLiteral("/Upper.LNG"), "");
    writeFile(folder + QStringLiteral("/notes.txt"), "");
    writeFile(folder + QStringLiteral("/.lng"), "");

    QCOMPARE(LanguageFiles::List(folder),
             QStringList({QStringLiteral(".Hidden.lng"), QStringLiteral("aragonese.lng"), QStringLiteral("Deutsch.lng"),
                          QStringLiteral("English.lng"), QStringLiteral("italiano.lng")}));
    QCOMPARE(LanguageFiles::List(folder + QStringLiteral("/missing")), QStringList());
}

void TstSoftOptions::listingLeavesOutReadOnly()
{
    addLanguages({QStringLiteral("English"), QStringLiteral("Locked")});
    const QString locked = languageFolder() + QStringLiteral("/Locked.lng");
    QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    if (QFileInfo(locked).isWritable())
        QSKIP("running with rights that write read-only files");
    QCOMPARE(LanguageFiles::List(languageFolder()), QStringList(QStringLiteral("English.lng")));
}

void TstSoftOptions::pages_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("nextClicks");
    QTest::addColumn<QString>("counter");
    QTest::addColumn<QStringList>("shown");  // slot labels, in order
    QTest::addColumn<bool>("prev");
    QTest::addColumn<bool>("next");

    const QStringList firstSix = {"L01", "L02", "L03", "L04", "L05", "L06"};
    QTest::newRow("7 files, page 1") << 7 << 0 << "Page 1 / 2" << firstSix << false << true;
    QTest::newRow("7 files, page 2") << 7 << 1 << "Page 2 / 2" << QStringList{"L07"} << true << false;
    QTest::newRow("7 files, next then previous") << 7 << -1 << "Page 1 / 2" << firstSix << false << true;
    QTest::newRow("6 files") << 6 << 0 << "Page 1 / 1" << firstSix << false << false;
    QTest::newRow("13 files, page 3") << 13 << 2 << "Page 3 / 3" << QStringList{"L13"} << true << false;
    QTest::newRow("no files") << 0 << 0 << "Page 1 / 0" << QStringList() << false << false;
}

void TstSoftOptions::pages()
{
    QFETCH(int, files);
    QFETCH(int, nextClicks);
    QFETCH(QString, counter);
    QFETCH(QStringList, shown);
    QFETCH(bool, prev);
    QFETCH(bool, next);

    QStringList names;
    for (int i = files; i >= 1; --i)  // written in reverse: the list sorts them
        names.append(QStringLiteral("L%1").arg(i, 2, 10, QLatin1Char('0')));
    addLanguages(names);
    startProgram();
    OptionsDialog *dialog = showOptions();
    QCOMPARE(dialog->L_Sel_Lang->text(), QStringLiteral("Selected Language : English"));

    for (int i = 0; i < qAbs(nextClicks); ++i)
        click(dialog->Btn_Next);
    if (nextClicks < 0)
        click(dialog->Btn_Prev);

    QCOMPARE(dialog->L_Page_Lang->text(), counter);
    QCOMPARE(dialog->Btn_Prev->isVisible(), prev);
    QCOMPARE(dialog->Btn_Next->isVisible(), next);
    for (int k = 0; k < OptionsDialog::LangSlots; ++k) {
        QCOMPARE(dialog->L_L[k]->isVisible(), k < shown.size());
        if (k < shown.size())
            QCOMPARE(dialog->L_L[k]->text(), shown.at(k));
    }
}

void TstSoftOptions::flagPictures_data()
{
    QTest::addColumn<bool>("defaultFlag");
    QTest::newRow("with DefaultFlag.bmp") << true;
    QTest::newRow("without DefaultFlag.bmp") << false;
}

// Alpha has its own flag, Beta none, Gamma a broken one.
void TstSoftOptions::flagPictures()
{
    QFETCH(bool, defaultFlag);
    addLanguages({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
    writeBmp(languageFolder() + QStringLiteral("/Alpha.bmp"), Qt::blue);
    writeFile(languageFolder() + QStringLiteral("/Gamma.bmp"), "not a picture");
    if (defaultFlag)
        writeBmp(languageFolder() + QStringLiteral("/DefaultFlag.bmp"), Qt::red);
    startProgram();
    OptionsDialog *dialog = showOptions();

    QVERIFY(dialog->I_L[0]->isVisible());
    QCOMPARE(dialog->I_L[0]->pixmap().toImage().pixelColor(0, 0), QColor(Qt::blue));
    QCOMPARE(dialog->I_L[1]->isVisible(), defaultFlag);
    if (defaultFlag)
        QCOMPARE(dialog->I_L[1]->pixmap().toImage().pixelColor(0, 0), QColor(Qt::red));
    QVERIFY(!dialog->I_L[2]->isVisible());
    for (int k = 0; k < 3; ++k)
        QVERIFY(dialog->L_L[k]->isVisible());
}

void TstSoftOptions::languageChoice_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("italianNow");
    QTest::addColumn<QString>("setting");  // languageName and the file after the dialog

    QTest::newRow("declined, then OK") << false << true << false << "English";
    QTest::newRow("confirmed, then Cancel") << true << false << true << "English";
    QTest::newRow("confirmed, then OK") << true << true << true << "Italiano";
}

void TstSoftOptions::languageChoice()
{
    QFETCH(bool, confirm);
    QFETCH(bool, ok);
    QFETCH(bool, italianNow);
    QFETCH(QString, setting);

    addLanguages({QStringLiteral("English")});
    writeFile(languageFolder() + QStringLiteral("/Italiano.lng"), Italian.toUtf8());
    startProgram();
    OptionsDialog *dialog = showOptions();

    if (confirm)
        MessageService::queueAnswer(Answer::Yes);
    click(dialog->L_L[1]);  // Italiano
    const QList<MessageService::Record> asked = MessageService::takeRecords();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().icon, MessageService::Icon::Confirmation);
    QCOMPARE(asked.first().buttons, MessageService::Buttons::YesNo);
    QCOMPARE(asked.first().text, QStringLiteral("Do you want to change the Language from English to Italiano?"));

    // Every window at once, this dialog included; the setting not yet.
    const auto title = [italianNow](const char *english, const char *italian) {
        return QString::fromUtf8(italianNow ? italian : english);
    };
    QCOMPARE(dialog->windowTitle(), title("Software Options", "Opzioni Software"));
    QCOMPARE(dialog->PC_Options->tabText(0), title("Language", "Lingua"));
    QCOMPARE(dialog->L_Sel_Lang->text(),
             title("Selected Language : English", "Lingua Selezionata : Italiano"));
    QCOMPARE(dialog->L_Page_Lang->text(), title("Page 1 / 1", "Pagina 1 / 1"));
    QCOMPARE(m_main->Btn_New->text(), title("New Configuration", "Nuova Configurazione"));
    QCOMPARE(m_main->FNew_Project->windowTitle(), title("Create New Configuration", "Crea Nuova Configurazione"));
    QCOMPARE(UComon::languageName, QStringLiteral("English"));

    click(ok ? dialog->Btn_OK : dialog->Btn_Cancel);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(UComon::languageName, setting);
    QCOMPARE(m_main->Btn_New->text(), title("New Configuration", "Nuova Configurazione"));
    QCOMPARE(QFileInfo::exists(settingsFile()), ok);
    if (ok)
        QCOMPARE(readSettings(settingsFile()).language, setting);

    m_main->close();  // writes the settings as every close does
    QCOMPARE(readSettings(settingsFile()).language, setting);

    // The next start shows the language of the settings file.
    m_main.reset();
    UComon::resetState();
    startProgram();
    QCOMPARE(m_main->Btn_New->text(),
             setting == QLatin1String("Italiano") ? QStringLiteral("Nuova Configurazione") : QStringLiteral("New Configuration"));
}

void TstSoftOptions::connectionFlags_data()
{
    QTest::addColumn<bool>("internet");  // flags at the start
    QTest::addColumn<bool>("update");
    QTest::addColumn<QList<int>>("clicks");  // 0: CB_En_Con, 1: CB_Update
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("updateEnabled");
    QTest::addColumn<bool>("checkEnabled");
    QTest::addColumn<bool>("internetAfter");
    QTest::addColumn<bool>("updateAfter");

    QTest::newRow("uncheck internet, OK") << true << true << QList<int>{0} << true << false << false << false << true;
    QTest::newRow("uncheck update, OK") << true << true << QList<int>{1} << true << true << false << true << false;
    QTest::newRow("check both, OK") << false << false << QList<int>{0, 1} << true << true << true << true << true;
    QTest::newRow("uncheck internet, Cancel") << true << true << QList<int>{0} << false << false << false << true
                                              << true;
}

void TstSoftOptions::connectionFlags()
{
    QFETCH(bool, internet);
    QFETCH(bool, update);
    QFETCH(QList<int>, clicks);
    QFETCH(bool, ok);
    QFETCH(bool, updateEnabled);
    QFETCH(bool, checkEnabled);
    QFETCH(bool, internetAfter);
    QFETCH(bool, updateAfter);

    startProgram();
    UComon::enInternet = internet;
    UComon::enUpdate = update;
    UComon::enJumpTable = true;  // carried through unchanged
    m_main->setUpdateTimer();
    OptionsDialog *dialog = showOptions();
    clickTab(dialog->TS_Con_Options);
    QCOMPARE(dialog->CB_En_Con->isChecked(), internet);
    QCOMPARE(dialog->CB_Update->isChecked(), update);

    for (int box : clicks)
        click(box == 0 ? dialog->CB_En_Con : dialog->CB_Update);
    QCOMPARE(dialog->CB_Update->isEnabled(), updateEnabled);
    QCOMPARE(dialog->Btn_Check_Update->isEnabled(), checkEnabled);

    click(ok ? dialog->Btn_OK : dialog->Btn_Cancel);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(UComon::enInternet, internetAfter);
    QCOMPARE(UComon::enUpdate, updateAfter);
    QVERIFY(UComon::enJumpTable);
    QVERIFY(!UComon::enAutoSize);
    QCOMPARE(m_main->timerUpdate->isActive(), internetAfter && updateAfter);
    QCOMPARE(QFileInfo::exists(settingsFile()), ok);
    if (ok) {
        const Settings saved = readSettings(settingsFile());
        QCOMPARE(saved.enableInternet, internetAfter);
        QCOMPARE(saved.enableUpdate, updateAfter);
        QVERIFY(saved.enableJumpTable);
        QVERIFY(!saved.enableAutoSize);
    }
}

// A settings file that cannot be replaced: the user is told, the dialog
// stays open with the choices, and the program's state is as before.
void TstSoftOptions::refusedSaveKeepsDialogOpen()
{
    startProgram();
    QVERIFY(QDir().mkdir(settingsFile()));  // a folder where the file should go
    UComon::enInternet = UComon::enUpdate = true;
    m_main->setUpdateTimer();
    OptionsDialog *dialog = showOptions();
    clickTab(dialog->TS_Con_Options);
    click(dialog->CB_En_Con);

    click(dialog->Btn_OK);
    const QList<MessageService::Record> told = MessageService::takeRecords();
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.first().icon, MessageService::Icon::Error);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->CB_En_Con->isChecked());
    QVERIFY(UComon::enInternet);
    QVERIFY(m_main->timerUpdate->isActive());

    QVERIFY(QDir().rmdir(settingsFile()));
    click(dialog->Btn_OK);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!UComon::enInternet);
    QVERIFY(!m_main->timerUpdate->isActive());
    QVERIFY(!readSettings(settingsFile()).enableInternet);
}

void TstSoftOptions::checkUpdate_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("newer");
    QTest::newRow("VER. 1.820") << QByteArray("VER. 1.820") << true;
    QTest::newRow("VER. 1.817") << QByteArray("VER. 1.817") << false;
    QTest::newRow("no server") << QByteArray() << false;
}

// The manual check of the dialog and the periodic one of the main window.
void TstSoftOptions::checkUpdate()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, newer);

    LocalHttpServer server;
    QVERIFY(server.Start());
    QUrl url = server.Url();
    if (reply.isEmpty())
        url.setPort(LocalHttpServer::Closed_Port());
    server.Set_Reply(200, reply);
    VersionCheck::setServerUrl(url);

    startProgram();
    UComon::enInternet = UComon::enUpdate = true;
    OptionsDialog *dialog = showOptions();
    QVERIFY(!dialog->LL_Check_Update->isVisible());
    clickTab(dialog->TS_Con_Options);
    click(dialog->Btn_Check_Update);

    QVERIFY(dialog->LL_Check_Update->isVisible());
    if (newer) {
        QVERIFY(dialog->LL_Check_Update->text().contains(QStringLiteral("New Version Available. Click Here for more Details")));
        QTest::mouseClick(dialog->LL_Check_Update, Qt::LeftButton, {}, QPoint(10, dialog->LL_Check_Update->height() / 2));
        QCOMPARE(m_opened, QStringList(QStringLiteral("http://www.norvane.example/Home/download/download.asp#QD7240")));
    } else {
        QCOMPARE(dialog->LL_Check_Update->text(), QStringLiteral("No Update Available"));
        QCOMPARE(dialog->LL_Check_Update->textFormat(), Qt::PlainText);
    }
    dialog->reject();
    dialog->show();
    QVERIFY(!dialog->LL_Check_Update->isVisible());
    dialog->reject();

    m_main->show();
    m_main->checkForNewVersion();
    QCOMPARE(m_main->LL_Update->isVisible(), newer);
    QCOMPARE(m_main->timerUpdate->interval(), 7200000);
    QVERIFY(m_main->timerUpdate->isActive());
    QVERIFY(MessageService::takeRecords().isEmpty());  // a failed check says nothing
}

void TstSoftOptions::advanceFunctionsOpensOnTop()
{
    startProgram();
    OptionsDialog *dialog = showOptions();
    clickTab(dialog->TS_AdvanceFunctions);
    QWidget *onTop = nullptr;
    QTimer::singleShot(0, this, [&onTop, this] {
        onTop = QApplication::activeModalWidget();
        m_main->FAdvanceFunctions->reject();
    });
    click(dialog->Btn_Advance_Functions);
    QCOMPARE(onTop, static_cast<QWidget *>(m_main->FAdvanceFunctions));
    QVERIFY(dialog->isVisible());
}

// Btn_Opz shows the dialog modally; its OK saves the settings at once.
void TstSoftOptions::optionsButtonOfMainWindow()
{
    addLanguages({QStringLiteral("English")});
    startProgram();
    m_main->show();
    UComon::enAutoSize = true;
    QString shownLanguage;
    QTimer::singleShot(0, this, [&shownLanguage, this] {
        OptionsDialog *dialog = m_main->FSoftOptions;
        shownLanguage = dialog->L_Sel_Lang->text();
        clickTab(dialog->TS_Con_Options);
        click(dialog->CB_En_Con);
        click(dialog->Btn_OK);
    });
    click(m_main->Btn_Opz);
    QCOMPARE(shownLanguage, QStringLiteral("Selected Language : English"));
    QVERIFY(!m_main->FSoftOptions->isVisible());
    const Settings saved = readSettings(settingsFile());
    QVERIFY(saved.enableInternet);
    QVERIFY(!saved.enableUpdate);
    QVERIFY(saved.enableAutoSize);
    QVERIFY(!m_main->timerUpdate->isActive());
}

QTEST_MAIN(TstSoftOptions)
#include "tst_soft_options.moc"
