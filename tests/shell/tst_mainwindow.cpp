/*
 * Starts the main window on a fresh program folder for each test and checks several things: what a
 * first run shows and creates, how the settings file is read at start-up and written on close, and
 * the order in which the window makes its dialogs. It also checks how a language change reaches
 * the window and its dialogs, whether they have been shown, never shown, or not yet built.
 * RunningProgram holds a TestContext and a MainWindow made from it, with dialogs created and the
 * window shown. Tests drive it through the context's message records and queued answers. Any
 * settings or language file is written into the folder before start(), so the started program
 * reads it.
 */
#include "TestSteps.h"
#include "FindPart.h"
#include "InOrder.h"
#include "TestContext.h"

#include "foundation/SettingsFile.h"
#include "shell/MainWindow.h"
#include "widgets/FlatButton.h"
#include "widgets/FramedDialog.h"
#include "widgets/MessageService.h"

#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The configurator as main() starts it, on a program folder of the test's own.
struct RunningProgram {
    // Members are built in declaration order, t before window, so window(t.context()) gets a
    // context that already exists; swapping the two fields would hand the window an unbuilt
    // context.
    explicit RunningProgram(const QString &programFolder)
        : t(programFolder)
        , window(t.context())
    {
        window.createDialogs();
        window.show();
    }

    // A control of the main window itself, not of one of its dialogs.
    template <class T>
    T *part(const char *name) const
    {
        // Direct children only, because dialogs carry controls with the same object names (every
        // L_SW_Code in the tree is checked in dialogsCreatedInOrder), and a recursive search could
        // return a dialog's control instead of the window's.
        return findPart<T>(&window, QLatin1String(name), Qt::FindDirectChildrenOnly);
    }

    TestContext t;
    MainWindow window;
};

// Counts the times a window is shown.
class ShowCounter : public QObject {
public:
    // The filter is installed on construction and counts every Show event the watched object
    // receives from then on.
    explicit ShowCounter(QObject *watched) { watched->installEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            ++shown;
        // Returning false lets each event go on to the watched object unchanged, so counting never
        // alters what the window does.
        return false;
    }
};

void writeFile(const QString &path, const QByteArray &bytes)
{
    // WriteOnly truncates an existing file; the bytes are written as given, so CRLF line ends in
    // language files stay as written, and the file is closed when f leaves scope.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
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
    void languageChoiceReachesDialogsNeverShown_data();
    void languageChoiceReachesDialogsNeverShown();
    void languageChoiceReachesDialogsNotYetBuilt_data();
    void languageChoiceReachesDialogsNotYetBuilt();
    void timerFollowsFlags_data();
    void timerFollowsFlags();
    void makerLinkOpensHomePage();

private:
    // Each call builds a new program on the same folder, which init empties before every test, so
    // settings or language files written earlier in the same test are what it reads.
    std::unique_ptr<RunningProgram> start() { return std::make_unique<RunningProgram>(m_folder); }
    void writeSettings(const QByteArray &bytes) { writeFile(m_folder + QStringLiteral("/Velcaro.xml"), bytes); }
    QString writeItalianText(int row);
    static void chooseItalian(RunningProgram &p);

    // m_dir lives as long as the test object and is shared by all tests; m_folder is its "program"
    // subfolder, rebuilt for each test.
    QString m_folder;
    QTemporaryDir m_dir;
};

void TestMainWindow::init()
{
    m_folder = m_dir.path() + QStringLiteral("/program");
    // Removing the subfolder drops settings, projects and language files left by the previous test
    // function, so each starts as a first run unless it writes files itself.
    QDir(m_folder).removeRecursively();
    QDir().mkpath(m_folder);
}

void TestMainWindow::firstRunInEmptyFolder()
{
    auto p = start();
    // A first start in an empty folder creates these three subfolders itself.
    for (const char *sub : {"MASTER", "PROJECTS", "LANGUAGE"})
        QVERIFY(QFileInfo(m_folder + QLatin1Char('/') + QLatin1String(sub)).isDir());
    QCOMPARE(p->part<QLabel>("L_Name_Conf")->text(), QStringLiteral("None Configuration Opened "));
    QCOMPARE(p->part<QLabel>("L_Name_Conf_L2")->text(),
             QStringLiteral("Use Step1 to open or create new configuration"));
    QVERIFY(p->window.windowTitle().endsWith(QStringLiteral("Modbus m ")));
    QCOMPARE(p->part<QLabel>("L_SW_Code")->text(), QStringLiteral("QX7240"));
    QCOMPARE(p->part<FlatButton>("Btn_New")->text(), QStringLiteral("New Configuration"));
    QCOMPARE(p->part<FlatButton>("Btn_Opz")->toolTip(), QStringLiteral("Options"));
    QCOMPARE(p->window.size(), QSize(694, 440));
    // The shape sits 51 pixels below the top of the last step button, a layout rule that holds
    // independently of the fixed window size checked above.
    QCOMPARE(p->part<QWidget>("Shape1")->y(), p->part<FlatButton>("Btn_CreateBin")->y() + 51);
    QCOMPARE(p->t.session.settings().language, QStringLiteral("English"));
    QCOMPARE(p->t.session.settings().ipAddress, QStringLiteral("192.168.2.205"));
}

void TestMainWindow::stepsNeedAProject()
{
    auto p = start();
    // Each of the four steps, clicked with no project open, raises exactly one error box with the
    // same text, and takeRecords empties the list so the next step's count starts from zero.
    for (const char *step : {"Btn_Prm_Gen", "Btn_ModM_SetAccess", "Btn_PROFINET_XML", "Btn_CreateBin"}) {
        QTest::mouseClick(p->part<FlatButton>(step), Qt::LeftButton);
        const QList<MessageService::Record> records = p->t.messages.takeRecords();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.at(0).text, QStringLiteral("Error! Project not Valid"));
        QCOMPARE(records.at(0).icon, MessageService::Icon::Error);
    }
    // No step may create output under PROJECTS while no project is open.
    QVERIFY(!QFileInfo::exists(m_folder + QStringLiteral("/PROJECTS/bin")));
}

void TestMainWindow::closingWritesSettings()
{
    auto p = start();
    // No settings file exists before closing; the file is created only by the close.
    QVERIFY(!QFileInfo::exists(m_folder + QStringLiteral("/Velcaro.xml")));
    QTest::mouseClick(p->part<FlatButton>("Btn_Close"), Qt::LeftButton);
    QVERIFY(!p->window.isVisible());
    QFile f(m_folder + QStringLiteral("/Velcaro.xml"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The check passes only when firstOutOfOrder returns an empty array; a non-empty result is
    // printed as the failure message. The list covers the stored project name first, then the
    // default address, language and three zero flags.
    const QList<QByteArray> order = {"<projectname", "<ipaddress>192.168.2.205</ipaddress>",
                                     "<language>English</language>", "<enable_internet>0</enable_internet>",
                                     "<enable_update>0</enable_update>",
                                     "<enable_jump_field_tables>0</enable_jump_field_tables>",
                                     "<Double_Click_Auto_Size>0</Double_Click_Auto_Size>"};
    const QByteArray missing = firstOutOfOrder(bytes, order);
    QVERIFY2(missing.isEmpty(), missing.constData());
}

void TestMainWindow::restoresExistingProject()
{
    // The project needs its bin subfolder here; settings then name it, and the started program
    // opens it with folder and access file derived from PROJECTS/<name>.
    QDir().mkpath(m_folder + QStringLiteral("/PROJECTS/line3/bin"));
    writeSettings("<Conf_Settings><lastproj><projectname>line3</projectname></lastproj></Conf_Settings>");
    auto p = start();
    QCOMPARE(p->part<QLabel>("L_Name_Conf")->text(), QStringLiteral("Opened Configuration of the Converter : "));
    QCOMPARE(p->part<QLabel>("L_Name_Conf_L2")->text(), QStringLiteral("line3"));
    const std::optional<Project> &project = p->t.session.project();
    QVERIFY(project.has_value());
    QCOMPARE(project->folder(), m_folder + QStringLiteral("/PROJECTS/line3"));
    QCOMPARE(project->accessFile(), m_folder + QStringLiteral("/PROJECTS/line3/ModbusM_SetAccess.xml"));
}

void TestMainWindow::deletedProjectIsNotRestored()
{
    writeSettings("<Conf_Settings><lastproj><projectname>gone</projectname></lastproj></Conf_Settings>");
    auto p = start();
    // Row 9 of the text table is the label shown with no configuration, the same row that
    // languageSwitchReappliesTexts overrides; on close, the stored project name is written back
    // empty.
    QCOMPARE(p->part<QLabel>("L_Name_Conf")->text(), p->t.session.text(9));
    QVERIFY(!p->t.session.hasProject());
    p->window.close();
    QCOMPARE(readSettings(m_folder + QStringLiteral("/Velcaro.xml")).projectName, QString());
}

void TestMainWindow::pathInStoredNameIsNotRestored()
{
    // A folder outside PROJECTS must not become the project through "..".
    QDir().mkpath(m_folder + QStringLiteral("/outside"));
    // Resolved against PROJECTS, "../outside" would point at the folder created above, which
    // exists; the program must still refuse it.
    writeSettings("<Conf_Settings><lastproj><projectname>../outside</projectname></lastproj></Conf_Settings>");
    auto p = start();
    QVERIFY(!p->t.session.hasProject());
    QCOMPARE(p->part<QLabel>("L_Name_Conf_L2")->text(), p->t.session.text(10));
}

void TestMainWindow::malformedSettingsGiveDefaults()
{
    // The tags are mismatched and never closed, so parsing fails; every setting falls back to its
    // default and no box is raised.
    writeSettings("<Conf_Settings><lastlang><language>Nl</lastlang>");
    auto p = start();
    QCOMPARE(p->t.session.settings().language, QStringLiteral("English"));
    QVERIFY(p->window.isVisible());
    QVERIFY(p->t.messages.takeRecords().isEmpty());  // start-up goes on silently
}

void TestMainWindow::failedSaveDoesNotKeepProgramOpen()
{
    // A directory at the settings file's path makes opening it for writing fail; the window must
    // still close, with one error box that names the file.
    QDir().mkpath(m_folder + QStringLiteral("/Velcaro.xml"));  // a folder where the file belongs
    auto p = start();
    p->window.close();
    QVERIFY(!p->window.isVisible());
    const QList<MessageService::Record> records = p->t.messages.takeRecords();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.at(0).icon, MessageService::Icon::Error);
    QVERIFY(records.at(0).text.startsWith(QStringLiteral("The settings could not be saved to ")));
    QVERIFY(records.at(0).text.contains(QStringLiteral("Velcaro.xml")));
}

void TestMainWindow::dialogsCreatedInOrder()
{
    auto p = start();
    QStringList names;
    // QObject::children lists children in the order they were added, so names records the order in
    // which the dialogs were created.
    for (QObject *child : p->window.children()) {
        if (qobject_cast<QDialog *>(child))
            names.append(QString::fromLatin1(child->metaObject()->className()));
    }
    const QStringList expected = {"NewProjectDialog",    "OpenProjectDialog",   "AboutDialog",
                                  "CommunicationDialog", "UpdateDeviceDialog",  "GsdmlFileNameDialog",
                                  "AccessTableDialog",   "OptionsDialog",       "AdvancedFunctionsDialog",
                                  "ProcessImageDialog"};
    QCOMPARE(names, expected);
    for (QLabel *code : p->window.findChildren<QLabel *>(QStringLiteral("L_SW_Code")))
        QCOMPARE(code->text(), QStringLiteral("QX7240"));
}

// The session's language change alone re-applies the main window's texts.
void TestMainWindow::languageSwitchReappliesTexts()
{
    QDir().mkpath(m_folder + QStringLiteral("/LANGUAGE"));
    // Rows are given as "STRn = text" lines ending in CRLF; the blank after "Nessuna" does not
    // appear in the label's text, as checked below.
    writeFile(m_folder + QStringLiteral("/LANGUAGE/Italiano.lng"),
              "STR0 = Inizio\r\nSTR17 = Nuova Configurazione\r\nSTR9 = Nessuna \r\n");
    auto p = start();
    QCOMPARE(p->part<QLabel>("L_Begin")->text(), QStringLiteral("Begin"));
    p->t.session.settings().language = QStringLiteral("Italiano");
    // Only the session changes language here; no Options dialog is involved, so the window must
    // react to the session alone.
    p->t.session.loadLanguage();
    QCOMPARE(p->part<QLabel>("L_Begin")->text(), QStringLiteral("Inizio"));
    QCOMPARE(p->part<FlatButton>("Btn_New")->text(), QStringLiteral("Nuova Configurazione"));
    QCOMPARE(p->part<QLabel>("L_Name_Conf")->text(), QStringLiteral("Nessuna"));
    // A row missing from the file keeps its built-in English text instead of going empty.
    QCOMPARE(p->part<FlatButton>("Btn_Open")->text(), QStringLiteral("Open Configuration"));  // not in the file
}

void TestMainWindow::languageChoiceReachesDialogsNeverShown_data()
{
    QTest::addColumn<QString>("dialog");   // object name of the dialog
    QTest::addColumn<QString>("control");  // object name of a control; empty: the window title
    QTest::addColumn<int>("row");          // its row of the language file

    QTest::newRow("Set Communication, title") << "TFParGen" << "" << 86;
    QTest::newRow("Set Communication, IP label") << "TFParGen" << "L_PROFINET_IP_Add" << 89;
    QTest::newRow("New Configuration") << "TFNew_Project" << "" << 38;
    QTest::newRow("Open Configuration") << "TFOpenConf" << "" << 46;
    QTest::newRow("Update Device") << "TFBootTCP" << "" << 70;
    QTest::newRow("GSDML file name") << "TFProfinetFileName" << "" << 188;
    QTest::newRow("Set Access") << "TFSetAccess" << "" << 247;
    QTest::newRow("Advance Functions") << "TFAdvanceFunctions" << "" << 814;
}

// A language chosen in the Options dialog reaches at once a dialog that was
// made at start-up and has never been shown since.
void TestMainWindow::languageChoiceReachesDialogsNeverShown()
{
    QFETCH(QString, dialog);
    QFETCH(QString, control);
    QFETCH(int, row);

    const QString translated = writeItalianText(row);
    auto p = start();
    auto *target = findPart<QDialog>(&p->window, dialog);
    // The counter is installed before ensureBuilt, so a Show caused by building would also be
    // counted and fail the check for zero below.
    ShowCounter counter(target);
    // Makes the controls, as a caller filling the dialog before showing it does.
    if (auto *framed = qobject_cast<FramedDialog *>(target))
        framed->ensureBuilt();
    const auto shownText = [&] {
        return control.isEmpty() ? target->windowTitle()
                                 : findPart<QWidget>(target, control)->property("text").toString();
    };
    // Before the choice, the control shows the session's built-in text for the same row.
    QCOMPARE(shownText(), p->t.session.text(row));  // the built-in text, not yet the file's
    QVERIFY(shownText() != translated);

    STEP(chooseItalian(*p));

    // The text changes while the dialog stays hidden, with no Show event counted.
    QCOMPARE(shownText(), translated);
    QCOMPARE(counter.shown, 0);
    QVERIFY(!target->isVisible());
}

// An Italiano.lng in the user's language folder giving row the text
// "Testo <row>"; returns that text.
QString TestMainWindow::writeItalianText(int row)
{
    // For row 86 this writes the single line "STR86 = Testo 86\r\n" and returns "Testo 86"; each
    // call replaces the whole file, so it holds only that row.
    const QString translated = QStringLiteral("Testo %1").arg(row);
    QDir().mkpath(m_folder + QStringLiteral("/LANGUAGE"));
    writeFile(m_folder + QStringLiteral("/LANGUAGE/Italiano.lng"),
              QStringLiteral("STR%1 = %2\r\n").arg(row).arg(translated).toUtf8());
    return translated;
}

// Chooses Italiano in the Options dialog and says Yes to changing.
void TestMainWindow::chooseItalian(RunningProgram &p)
{
    // The Yes answer is queued before the click so the change question is answered at once;
    // exactly one record must result, and reject closes Options again.
    auto *options = p.part<QDialog>("TFSoftOptions");
    options->show();
    p.t.messages.queueAnswer(MessageService::Answer::Yes);
    QTest::mouseClick(findPart<QLabel>(options, QStringLiteral("L_L1")), Qt::LeftButton);  // Italiano
    QCOMPARE(p.t.messages.takeRecords().size(), 1);  // the question to change
    options->reject();
}

void TestMainWindow::languageChoiceReachesDialogsNotYetBuilt_data()
{
    // The same rows are reused, so every listed dialog must also be a FramedDialog not yet built
    // at start-up.
    languageChoiceReachesDialogsNeverShown_data();
}

// The dialogs make their controls at their first showing: a language chosen
// before then is the one those controls show.
void TestMainWindow::languageChoiceReachesDialogsNotYetBuilt()
{
    QFETCH(QString, dialog);
    QFETCH(QString, control);
    QFETCH(int, row);

    const QString translated = writeItalianText(row);
    auto p = start();
    auto *target = findPart<QDialog>(&p->window, dialog);
    auto *framed = qobject_cast<FramedDialog *>(target);
    // Start-up makes these dialogs without their controls; choosing a language must not build
    // them, and the first show does.
    QVERIFY(framed && !framed->isBuilt());

    STEP(chooseItalian(*p));
    QVERIFY(!framed->isBuilt());

    target->show();
    QVERIFY(framed->isBuilt());
    const QString shown = control.isEmpty() ? target->windowTitle()
                                            : findPart<QWidget>(target, control)->property("text").toString();
    QCOMPARE(shown, translated);
    target->reject();
}

void TestMainWindow::timerFollowsFlags_data()
{
    QTest::addColumn<QByteArray>("flags");
    QTest::addColumn<bool>("active");
    // The timer runs only when both flags are 1; either flag alone leaves it stopped.
    QTest::newRow("both set") << QByteArray("<enable_internet>1</enable_internet><enable_update>1</enable_update>")
                              << true;
    QTest::newRow("internet only") << QByteArray("<enable_internet>1</enable_internet>") << false;
    QTest::newRow("update only") << QByteArray("<enable_update>1</enable_update>") << false;
}

void TestMainWindow::timerFollowsFlags()
{
    QFETCH(QByteArray, flags);
    QFETCH(bool, active);
    // The flags are wrapped in the lastinternet element, the element the timer settings are read
    // from.
    writeSettings("<Conf_Settings><lastinternet>" + flags + "</lastinternet></Conf_Settings>");
    auto p = start();
    auto *timer = p->part<QTimer>("Timer_Update");
    QCOMPARE(timer->isActive(), active);
    // The interval is 60000 ms whether or not the timer runs.
    QCOMPARE(timer->interval(), 60000);
}

void TestMainWindow::makerLinkOpensHomePage()
{
    auto p = start();
    // The click adds one entry to the context's openedLinks: an http address ending with the home
    // page path and its query.
    QTest::mouseClick(p->part<QLabel>("L_Norvane"), Qt::LeftButton);
    const QStringList &opened = p->t.openedLinks;
    QCOMPARE(opened.size(), 1);
    QVERIFY(opened.at(0).startsWith(QStringLiteral("http://")));
    QVERIFY(opened.at(0).endsWith(QStringLiteral("/HOME/default.asp?frompg=QX7240")));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
