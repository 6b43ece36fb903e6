/*
 * Tests the software options dialog and how the main window responds to it: listing and paging of
 * language files, flag pictures, switching language, the internet and update check boxes with
 * their update timer, the version check against a local HTTP server, and opening the advanced
 * functions dialog. Each test writes language and settings files into a new temporary folder.
 * startProgram then builds a TestContext and a MainWindow on that folder as a normal start does.
 * Results are read from the session's Settings, the settings file on disk, the update timer and
 * the context's message records, where queued answers act as user replies.
 */
#include "FindPart.h"
#include "TestContext.h"
#include "foundation/LocalHttpServer.h"

#include "advanced/ui/AdvancedFunctionsDialog.h"
#include "foundation/LanguageFiles.h"
#include "foundation/SettingsFile.h"
#include "shell/MainWindow.h"
#include "shell/NewProjectDialog.h"
#include "shell/OptionsDialog.h"
#include "widgets/FlatButton.h"
#include "widgets/MessageService.h"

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

using Answer = MessageService::Answer;

namespace {

// Holds only the keys whose Italian text languageChoice checks, in the "key = value" lines of a
// .lng file; no other key is present.
const QString Italian = QStringLiteral(
    "STR17 = Nuova Configurazione\n"
    "STR38 = Crea Nuova Configurazione\n"
    "STR51 = Opzioni Software\n"
    "STR53 = Lingua\n"
    "STR55 = \u00B6Lingua Selezionata : \u00B6\n"
    "STR56 = \u00B6Pagina \u00B6\n");

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Nothing checks the write result; the file is closed when QFile goes out of scope, before the
    // program reads it.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void writeBmp(const QString &path, QColor colour)
{
    // One solid colour fills the whole picture, so a test can tell which file a flag came from by
    // its pixel at (0, 0).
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
    void okKeepsTheCountdown();
    void refusedSaveKeepsDialogOpen();
    void checkUpdate_data();
    void checkUpdate();
    void advanceFunctionsOpensOnTop();
    void optionsButtonOfMainWindow();

private:
    // init creates this folder in every new temporary directory.
    QString languageFolder() const { return m_dir->path() + QStringLiteral("/LANGUAGE"); }
    // Built from the folder path alone rather than the session, so it works before startProgram
    // and after the file is removed.
    QString settingsFile() const { return Workspace(m_dir->path()).settingsFile(); }
    void addLanguages(const QStringList &names);
    void startProgram();
    // Starts with these option flags read from the settings file, then
    // removes the file: what the test sees written is the options' doing.
    void startProgramWithFlags(bool internet, bool update, bool jumpTable);
    Settings &settings() { return m_context->session.settings(); }
    // Null until startProgram has run createDialogs.
    OptionsDialog *options() const { return findWindow<OptionsDialog>(m_main.get()); }
    OptionsDialog *showOptions();
    template <class T>
    T *optionsPart(const char *name) const { return findPart<T>(options(), QLatin1String(name)); }
    template <class T>
    T *mainPart(const char *name) const
    {
        // Only objects whose parent is the main window itself match, so a widget of the same name
        // inside one of its dialogs cannot be picked up.
        return findPart<T>(m_main.get(), QLatin1String(name), Qt::FindDirectChildrenOnly);
    }
    QTimer *updateTimer() const { return mainPart<QTimer>("Timer_Update"); }
    void clickTab(const char *tabName);

    // Recreated in init, so every test function and data row gets an empty folder. cleanup
    // destroys the window, then the context, then the folder, in the reverse order of building.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestContext> m_context;
    std::unique_ptr<MainWindow> m_main;
};

void TstSoftOptions::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // LanguageFiles::list and the options dialog read .lng and .bmp files from this folder.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("LANGUAGE")));
}

void TstSoftOptions::cleanup()
{
    m_main.reset();
    m_context.reset();
    m_dir.reset();
}

void TstSoftOptions::addLanguages(const QStringList &names)
{
    for (const QString &name : names)
        writeFile(languageFolder() + QLatin1Char('/') + name + QStringLiteral(".lng"), "STR999 = x\n");
}

// A fresh run of the program on the test's folder, as main() starts it.
void TstSoftOptions::startProgram()
{
    // The old window was built from the old context, so it is destroyed before that context is
    // replaced.
    m_main.reset();
    m_context = std::make_unique<TestContext>(m_dir->path());
    m_main = std::make_unique<MainWindow>(m_context->context());
    // The dialogs that findWindow and options() look up exist only after this call.
    m_main->createDialogs();
    findWindow<AdvancedFunctionsDialog>(m_main.get())->setLocalPort(0);
}

void TstSoftOptions::startProgramWithFlags(bool internet, bool update, bool jumpTable)
{
    // Fields other than the three flags keep their defaults; connectionFlags relies on
    // enableAutoSize staying false.
    Settings flags;
    flags.enableInternet = internet;
    flags.enableUpdate = update;
    flags.enableJumpTable = jumpTable;
    QString error;
    // On failure writeSettings fills error, which QVERIFY2 prints as the failure message.
    QVERIFY2(writeSettings(settingsFile(), flags, &error), qPrintable(error));
    startProgram();
    QVERIFY(QFile::remove(settingsFile()));
}

OptionsDialog *TstSoftOptions::showOptions()
{
    OptionsDialog *dialog = options();
    // show() does not block, so tests can click in the dialog right away; tests that go through a
    // modal exec use a zero-delay timer instead.
    dialog->show();
    return dialog;
}

void TstSoftOptions::clickTab(const char *tabName)
{
    auto *tabs = optionsPart<QTabWidget>("PC_Options");
    QWidget *tab = optionsPart<QWidget>(tabName);
    QTabBar *bar = tabs->tabBar();
    // Clicks the centre of the tab's rectangle in the tab bar, as a user would; the comparison
    // confirms that the page changed.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(tab)).center());
    QCOMPARE(tabs->currentWidget(), tab);
}

void TstSoftOptions::listing()
{
    addLanguages({QStringLiteral("italiano"), QStringLiteral("English"), QStringLiteral("Deutsch"),
                   QStringLiteral("aragonese"), QStringLiteral(".Hidden")});
    const QString folder = languageFolder();
    // A folder, a link, an upper-case extension, another extension and a bare ".lng" are all
    // written; none of them may be listed.
    QVERIFY(QDir(folder).mkdir(QStringLiteral("Folder.lng")));
    QVERIFY(QFile::link(folder + QStringLiteral("/English.lng"), folder + QStringLiteral("/Link.lng")));
    writeFile(folder + QStringLiteral("/Upper.LNG"), "");
    writeFile(folder + QStringLiteral("/notes.txt"), "");
    writeFile(folder + QStringLiteral("/.lng"), "");

    // The expected order ignores case: "aragonese" comes before "Deutsch", and ".Hidden" comes
    // first. A folder that does not exist gives an empty list.
    QCOMPARE(LanguageFiles::list(folder),
             QStringList({QStringLiteral(".Hidden.lng"), QStringLiteral("aragonese.lng"), QStringLiteral("Deutsch.lng"),
                          QStringLiteral("English.lng"), QStringLiteral("italiano.lng")}));
    QCOMPARE(LanguageFiles::list(folder + QStringLiteral("/missing")), QStringList());
}

void TstSoftOptions::listingLeavesOutReadOnly()
{
    addLanguages({QStringLiteral("English"), QStringLiteral("Locked")});
    const QString locked = languageFolder() + QStringLiteral("/Locked.lng");
    QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // If the process can still write the file, it would not be left out, so the check cannot be
    // made.
    if (QFileInfo(locked).isWritable())
        QSKIP("running with rights that write read-only files");
    QCOMPARE(LanguageFiles::list(languageFolder()), QStringList(QStringLiteral("English.lng")));
}

void TstSoftOptions::pages_data()
{
    QTest::addColumn<int>("files");
    // Number of Next clicks; a negative value means that many Next clicks followed by one Prev
    // click.
    QTest::addColumn<int>("nextClicks");
    QTest::addColumn<QString>("counter");
    QTest::addColumn<QStringList>("shown");  // slot labels, in order
    QTest::addColumn<bool>("prev");
    QTest::addColumn<bool>("next");

    const QStringList firstSix = {"L01", "L02", "L03", "L04", "L05", "L06"};
    // With six slots per page, 7 files make 2 pages: page 1 shows L01 to L06 with only Next
    // visible, page 2 shows L07 with only Prev.
    QTest::newRow("7 files, page 1") << 7 << 0 << "Page 1 / 2" << firstSix << false << true;
    QTest::newRow("7 files, page 2") << 7 << 1 << "Page 2 / 2" << QStringList{"L07"} << true << false;
    QTest::newRow("7 files, next then previous") << 7 << -1 << "Page 1 / 2" << firstSix << false << true;
    QTest::newRow("6 files") << 6 << 0 << "Page 1 / 1" << firstSix << false << false;
    // 13 files need three pages (6 + 6 + 1), and two Next clicks reach the last page, which shows
    // L13.
    QTest::newRow("13 files, page 3") << 13 << 2 << "Page 3 / 3" << QStringList{"L13"} << true << false;
    // With no files the counter still reads page 1, of 0 pages, and both arrow buttons are hidden.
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
    // Zero padding to two digits (7 gives "L07", 13 gives "L13") makes the sorted order equal the
    // numeric order.
    for (int i = files; i >= 1; --i)  // written in reverse: the list sorts them
        names.append(QStringLiteral("L%1").arg(i, 2, 10, QLatin1Char('0')));
    addLanguages(names);
    startProgram();
    showOptions();
    // Reads English although no English.lng was written, so the selected language comes from the
    // settings, not from the listing.
    QCOMPARE(optionsPart<QLabel>("L_Sel_Lang")->text(), QStringLiteral("Selected Language : English"));

    for (int i = 0; i < qAbs(nextClicks); ++i)
        click(optionsPart<FlatButton>("Btn_Next"));
    if (nextClicks < 0)
        click(optionsPart<FlatButton>("Btn_Prev"));

    QCOMPARE(optionsPart<QLabel>("L_Page_Lang")->text(), counter);
    QCOMPARE(optionsPart<FlatButton>("Btn_Prev")->isVisible(), prev);
    QCOMPARE(optionsPart<FlatButton>("Btn_Next")->isVisible(), next);
    // Slot labels L_L1 onward are visible only up to the number of names on the current page, and
    // each shows the name without ".lng".
    for (int k = 0; k < OptionsDialog::LanguageSlots; ++k) {
        const QLabel *slot = findPart<QLabel>(options(), QStringLiteral("L_L%1").arg(k + 1));
        QCOMPARE(slot->isVisible(), k < shown.size());
        if (k < shown.size())
            QCOMPARE(slot->text(), shown.at(k));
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
    showOptions();
    const auto flag = [this](int slot) { return findPart<QLabel>(options(), QStringLiteral("I_L%1").arg(slot)); };

    // The Alpha slot shows its blue picture. Beta falls back to the red default when one exists
    // and is hidden otherwise. Gamma's unreadable file leaves its flag hidden in both rows, while
    // all three name labels remain visible.
    QVERIFY(flag(1)->isVisible());
    QCOMPARE(flag(1)->pixmap().toImage().pixelColor(0, 0), QColor(Qt::blue));
    QCOMPARE(flag(2)->isVisible(), defaultFlag);
    if (defaultFlag)
        QCOMPARE(flag(2)->pixmap().toImage().pixelColor(0, 0), QColor(Qt::red));
    QVERIFY(!flag(3)->isVisible());
    for (int k = 1; k <= 3; ++k)
        QVERIFY(findPart<QLabel>(options(), QStringLiteral("L_L%1").arg(k))->isVisible());
}

void TstSoftOptions::languageChoice_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("italianNow");
    // setting is the expected language both in the session after OK or Cancel and in the settings
    // file after the window closes.
    QTest::addColumn<QString>("setting");  // languageName and the file after the dialog

    QTest::newRow("declined, then OK") << false << true << false << "English";
    // Confirming switches every window to Italian at once, but Cancel still leaves English as the
    // setting and writes no file.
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
    // Sorted after English, Italiano fills the second slot, which is the label clicked below.
    writeFile(languageFolder() + QStringLiteral("/Italiano.lng"), Italian.toUtf8());
    startProgram();
    OptionsDialog *dialog = showOptions();

    // Queued before the click, because the confirmation is asked while the click is handled; the
    // "declined" row queues nothing and expects English to remain.
    if (confirm)
        m_context->messages.queueAnswer(Answer::Yes);
    click(optionsPart<QLabel>("L_L2"));  // Italiano
    const QList<MessageService::Record> asked = m_context->messages.takeRecords();
    // Exactly one Yes/No confirmation naming both the current and the chosen language.
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().icon, MessageService::Icon::Confirmation);
    QCOMPARE(asked.first().buttons, MessageService::Buttons::YesNo);
    QCOMPARE(asked.first().text, QStringLiteral("Do you want to change the Language from English to Italiano?"));

    // Every window at once, this dialog included; the setting not yet.
    const auto title = [italianNow](const char *english, const char *italian) {
        return QString::fromUtf8(italianNow ? italian : english);
    };
    QCOMPARE(dialog->windowTitle(), title("Software Options", "Opzioni Software"));
    QCOMPARE(optionsPart<QTabWidget>("PC_Options")->tabText(0), title("Language", "Lingua"));
    QCOMPARE(optionsPart<QLabel>("L_Sel_Lang")->text(),
             title("Selected Language : English", "Lingua Selezionata : Italiano"));
    QCOMPARE(optionsPart<QLabel>("L_Page_Lang")->text(), title("Page 1 / 1", "Pagina 1 / 1"));
    QCOMPARE(mainPart<FlatButton>("Btn_New")->text(), title("New Configuration", "Nuova Configurazione"));
    QCOMPARE(findWindow<NewProjectDialog>(m_main.get())->windowTitle(),
             title("Create New Configuration", "Crea Nuova Configurazione"));
    // The choice changes the texts shown, but the session setting stays English until OK.
    QCOMPARE(settings().language, QStringLiteral("English"));

    click(optionsPart<FlatButton>(ok ? "Btn_OK" : "Btn_Cancel"));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(settings().language, setting);
    // After Cancel the windows keep whichever texts they had; only the setting and the file
    // reflect OK or Cancel.
    QCOMPARE(mainPart<FlatButton>("Btn_New")->text(), title("New Configuration", "Nuova Configurazione"));
    // No settings file existed before, so one exists now only if OK saved.
    QCOMPARE(QFileInfo::exists(settingsFile()), ok);
    if (ok)
        QCOMPARE(readSettings(settingsFile()).language, setting);

    m_main->close();  // writes the settings as every close does
    QCOMPARE(readSettings(settingsFile()).language, setting);

    // The next start shows the language of the settings file.
    startProgram();
    QCOMPARE(mainPart<FlatButton>("Btn_New")->text(),
             setting == QLatin1String("Italiano") ? QStringLiteral("Nuova Configurazione")
                                                  : QStringLiteral("New Configuration"));
}

void TstSoftOptions::connectionFlags_data()
{
    // Options states written to the settings file before the start; the jump-table flag is always
    // set true.
    QTest::addColumn<bool>("internet");  // flags at the start
    QTest::addColumn<bool>("update");
    QTest::addColumn<QList<int>>("clicks");  // 0: CB_En_Con, 1: CB_Update
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("updateEnabled");
    QTest::addColumn<bool>("checkEnabled");
    QTest::addColumn<bool>("internetAfter");
    QTest::addColumn<bool>("updateAfter");

    // Unchecking internet disables both the update box and the check button, and the update flag
    // stays true although its box is disabled.
    QTest::newRow("uncheck internet, OK") << true << true << QList<int>{0} << true << false << false << false << true;
    QTest::newRow("uncheck update, OK") << true << true << QList<int>{1} << true << true << false << true << false;
    QTest::newRow("check both, OK") << false << false << QList<int>{0, 1} << true << true << true << true << true;
    // With Cancel the boxes change on screen, but the settings keep both flags true and no file is
    // written.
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

    startProgramWithFlags(internet, update, true);  // the jump-table flag is carried through unchanged
    // The update timer runs only while both internet and update are enabled.
    QCOMPARE(updateTimer()->isActive(), internet && update);
    OptionsDialog *dialog = showOptions();
    clickTab("TS_Con_Options");
    auto *connection = optionsPart<QCheckBox>("CB_En_Con");
    auto *updates = optionsPart<QCheckBox>("CB_Update");
    QCOMPARE(connection->isChecked(), internet);
    QCOMPARE(updates->isChecked(), update);

    for (int box : clicks)
        click(box == 0 ? connection : updates);
    QCOMPARE(updates->isEnabled(), updateEnabled);
    QCOMPARE(optionsPart<FlatButton>("Btn_Check_Update")->isEnabled(), checkEnabled);

    click(optionsPart<FlatButton>(ok ? "Btn_OK" : "Btn_Cancel"));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(settings().enableInternet, internetAfter);
    QCOMPARE(settings().enableUpdate, updateAfter);
    // The jump-table flag comes from the file read at start, and enableAutoSize keeps its default;
    // neither has a box in this test, and both must survive the save.
    QVERIFY(settings().enableJumpTable);
    QVERIFY(!settings().enableAutoSize);
    QCOMPARE(updateTimer()->isActive(), internetAfter && updateAfter);
    // startProgramWithFlags removed the file, so only an OK can have written it again.
    QCOMPARE(QFileInfo::exists(settingsFile()), ok);
    if (ok) {
        const Settings saved = readSettings(settingsFile());
        QCOMPARE(saved.enableInternet, internetAfter);
        QCOMPARE(saved.enableUpdate, updateAfter);
        QVERIFY(saved.enableJumpTable);
        QVERIFY(!saved.enableAutoSize);
    }
}

// The first version check comes a minute after start-up; an OK that leaves
// the two connection options as they were must not start it over.
void TstSoftOptions::okKeepsTheCountdown()
{
    startProgramWithFlags(true, true, false);
    QTimer *timer = updateTimer();
    // A positive id means the countdown is running; the test takes an unchanged id after OK to
    // mean the countdown was not restarted.
    const int running = timer->timerId();
    QVERIFY(running > 0);
    showOptions();
    click(optionsPart<FlatButton>("Btn_OK"));
    QCOMPARE(timer->timerId(), running);

    // Switching the check off and on again does start a new countdown.
    showOptions();
    clickTab("TS_Con_Options");
    // Unchecking the update box and pressing OK stops the timer; checking it again and pressing OK
    // starts it once more.
    click(optionsPart<QCheckBox>("CB_Update"));
    click(optionsPart<FlatButton>("Btn_OK"));
    QVERIFY(!timer->isActive());
    showOptions();
    clickTab("TS_Con_Options");
    click(optionsPart<QCheckBox>("CB_Update"));
    click(optionsPart<FlatButton>("Btn_OK"));
    QVERIFY(timer->isActive());
}

// A settings file that cannot be replaced: the user is told, the dialog
// stays open with the choices, and the program's state is as before.
void TstSoftOptions::refusedSaveKeepsDialogOpen()
{
    startProgramWithFlags(true, true, false);
    QVERIFY(QDir().mkdir(settingsFile()));  // a folder where the file should go
    QVERIFY(updateTimer()->isActive());
    OptionsDialog *dialog = showOptions();
    clickTab("TS_Con_Options");
    auto *connection = optionsPart<QCheckBox>("CB_En_Con");
    // Unchecks internet, so OK has a change to save.
    click(connection);

    click(optionsPart<FlatButton>("Btn_OK"));
    const QList<MessageService::Record> told = m_context->messages.takeRecords();
    // One error message, the dialog still open with the box unchecked, and the session and timer
    // unchanged.
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.first().icon, MessageService::Icon::Error);
    QVERIFY(dialog->isVisible());
    QVERIFY(!connection->isChecked());
    QVERIFY(settings().enableInternet);
    QVERIFY(updateTimer()->isActive());

    // Once the folder blocking the path is gone, the same OK saves, closes the dialog and stops
    // the timer.
    QVERIFY(QDir().rmdir(settingsFile()));
    click(optionsPart<FlatButton>("Btn_OK"));
    QVERIFY(!dialog->isVisible());
    QVERIFY(!settings().enableInternet);
    QVERIFY(!updateTimer()->isActive());
    QVERIFY(!readSettings(settingsFile()).enableInternet);
}

void TstSoftOptions::checkUpdate_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("newer");
    QTest::newRow("VER. 1.820") << QByteArray("VER. 1.820") << true;
    QTest::newRow("VER. 1.817") << QByteArray("VER. 1.817") << false;
    // The empty reply marks the row whose URL points at a closed port, so the check finds no
    // server.
    QTest::newRow("no server") << QByteArray() << false;
}

// The manual check of the dialog and the periodic one of the main window.
void TstSoftOptions::checkUpdate()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, newer);

    LocalHttpServer server;
    QVERIFY(server.start());
    QUrl url = server.url();
    if (reply.isEmpty())
        url.setPort(LocalHttpServer::closedPort());
    // A reply is set for every row; in the "no server" row it is never fetched.
    server.setReply(200, reply);

    startProgram();
    // Set after startProgram because that call creates the session. Both flags are set only in
    // memory, so no settings file is involved.
    m_context->session.setVersionServer(url);
    settings().enableInternet = settings().enableUpdate = true;
    OptionsDialog *dialog = showOptions();
    auto *result = optionsPart<QLabel>("LL_Check_Update");
    // The result label stays hidden until a check has run.
    QVERIFY(!result->isVisible());
    clickTab("TS_Con_Options");
    click(optionsPart<FlatButton>("Btn_Check_Update"));

    QVERIFY(result->isVisible());
    if (newer) {
        QVERIFY(result->text().contains(QStringLiteral("New Version Available. Click Here for more Details")));
        // Clicks near the left edge at half height, on the link text; the test's context records
        // the opened link instead of opening it.
        QTest::mouseClick(result, Qt::LeftButton, {}, QPoint(10, result->height() / 2));
        QCOMPARE(m_context->openedLinks,
                 QStringList(QStringLiteral("http://www.norvane.example/Home/download/download.asp#QD7240")));
    } else {
        QCOMPARE(result->text(), QStringLiteral("No Update Available"));
        // Plain text, so the label cannot contain a link.
        QCOMPARE(result->textFormat(), Qt::PlainText);
    }
    dialog->reject();
    // Every new showing hides the previous result again.
    dialog->show();
    QVERIFY(!result->isVisible());
    dialog->reject();

    // The periodic check, as when the timer runs out.
    m_main->show();
    QTimer *timer = updateTimer();
    // Emits the timer's timeout signal directly, so the periodic check runs without waiting.
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    QCOMPARE(mainPart<QLabel>("LL_Update")->isVisible(), newer);
    // 7200000 ms is two hours; after the first check the timer keeps running at this interval.
    QCOMPARE(timer->interval(), 7200000);
    QVERIFY(timer->isActive());
    QVERIFY(m_context->messages.takeRecords().isEmpty());  // a failed check says nothing
}

void TstSoftOptions::advanceFunctionsOpensOnTop()
{
    startProgram();
    OptionsDialog *dialog = showOptions();
    clickTab("TS_AdvanceFunctions");
    auto *advanced = findWindow<AdvancedFunctionsDialog>(m_main.get());
    QWidget *onTop = nullptr;
    // The click below enters the advanced dialog's modal loop and does not return until that
    // dialog closes. This zero-delay call runs inside that loop, records which window is modal,
    // and rejects the dialog so the click can return.
    QTimer::singleShot(0, this, [&onTop, advanced] {
        onTop = QApplication::activeModalWidget();
        advanced->reject();
    });
    click(optionsPart<FlatButton>("Btn_Advance_Functions"));
    QCOMPARE(onTop, static_cast<QWidget *>(advanced));
    // The options dialog stays open under the advanced dialog.
    QVERIFY(dialog->isVisible());
}

// Btn_Opz shows the dialog modally; its OK saves the settings at once.
void TstSoftOptions::optionsButtonOfMainWindow()
{
    addLanguages({QStringLiteral("English")});
    startProgram();
    m_main->show();
    // Set only in memory, so the saved file shows that OK writes the whole settings, not just the
    // boxes of the dialog.
    settings().enableAutoSize = true;
    QString shownLanguage;
    // Runs inside the modal loop that the Btn_Opz click starts. With no settings file the internet
    // box starts unchecked, so one click turns it on while update stays off.
    QTimer::singleShot(0, this, [&shownLanguage, this] {
        shownLanguage = optionsPart<QLabel>("L_Sel_Lang")->text();
        clickTab("TS_Con_Options");
        click(optionsPart<QCheckBox>("CB_En_Con"));
        click(optionsPart<FlatButton>("Btn_OK"));
    });
    click(mainPart<FlatButton>("Btn_Opz"));
    QCOMPARE(shownLanguage, QStringLiteral("Selected Language : English"));
    QVERIFY(!options()->isVisible());
    const Settings saved = readSettings(settingsFile());
    QVERIFY(saved.enableInternet);
    QVERIFY(!saved.enableUpdate);
    QVERIFY(saved.enableAutoSize);
    // Update is still disabled, so saving with internet on does not start the timer.
    QVERIFY(!updateTimer()->isActive());
}

QTEST_MAIN(TstSoftOptions)
#include "tst_soft_options.moc"
