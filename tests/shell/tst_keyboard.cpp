// Keyboard and accessibility of the windows, and the language of Qt's own
// texts: Enter presses each dialog's default button, Enter or a double-click
// opens the chosen project, every button, edit and list has a name a screen
// reader can say, and the language question speaks from the text table.

#include "TestContext.h"

#include "advanced/ui/AdvancedFunctionsDialog.h"
#include "comm/ui/CommunicationDialog.h"
#include "foundation/ProjectFolders.h"
#include "gsdml/ui/GsdmlFileNameDialog.h"
#include "shell/AboutDialog.h"
#include "shell/MainWindow.h"
#include "shell/NewProjectDialog.h"
#include "shell/OpenProjectDialog.h"
#include "shell/OptionsDialog.h"
#include "update/ui/UpdateDeviceDialog.h"
#include "widgets/AccessibleNames.h"
#include "widgets/FlatButton.h"
#include "widgets/FramedDialog.h"
#include "widgets/LanguageInstaller.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Answer = MessageService::Answer;

namespace {

// Folder of the shipped language files, fixed at build time through QX_LANGUAGES_DIR;
// addShippedLanguages copies every file in it into the test's own language folder.
const QString ShippedLanguages = QStringLiteral(QX_LANGUAGES_DIR);

// The windows under test, by the name a data row gives.
std::unique_ptr<QWidget> makeWindow(const QString &name, const WindowContext &context)
{
    // Names are matched exactly, case included. An unknown name falls through to nullptr:
    // everyControlHasAName catches that with QVERIFY(widget), while enterPressesDefaultButton
    // catches it only through the failed cast to QDialog, which also stops any MainWindow row
    // there.
    if (name == QLatin1String("TFNew_Project"))
        return std::make_unique<NewProjectDialog>(context);
    if (name == QLatin1String("TFOpenConf"))
        return std::make_unique<OpenProjectDialog>(context);
    if (name == QLatin1String("TFSoftOptions"))
        return std::make_unique<OptionsDialog>(context);
    if (name == QLatin1String("TFParGen"))
        return std::make_unique<CommunicationDialog>(context);
    if (name == QLatin1String("TFProfinetFileName"))
        return std::make_unique<GsdmlFileNameDialog>(context);
    if (name == QLatin1String("TFBootTCP"))
        return std::make_unique<UpdateDeviceDialog>(context);
    if (name == QLatin1String("TFAbout"))
        return std::make_unique<AboutDialog>(context);
    if (name == QLatin1String("TFAdvanceFunctions"))
        return std::make_unique<AdvancedFunctionsDialog>(context);  // not shown: it would take UDP port 5000
    if (name == QLatin1String("MainWindow"))
        return std::make_unique<MainWindow>(context);
    return nullptr;
}

// Returns the Name text of the widget's accessibility interface, the one a screen reader speaks; a
// widget with no interface gives an empty string and so counts as unnamed.
QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

void pressEnter(QWidget *target)
{
    // The key press and release are sent to the given widget, not to whichever widget has focus,
    // so each row can pick which control receives Enter.
    QTest::keyClick(target, Qt::Key_Return);
}

}  // namespace

// Each test function gets a fresh temporary program folder with a TestContext on it, holding two
// projects with line3 active; cleanup drops both afterwards.
class TstKeyboard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void enterPressesDefaultButton_data();
    void enterPressesDefaultButton();
    void enterOnFocusedButtonPressesIt();
    void openProjectByKeyOrDoubleClick_data();
    void openProjectByKeyOrDoubleClick();
    void everyControlHasAName_data();
    void everyControlHasAName();
    void namesFollowTheLanguage();
    void namesDropTheMnemonicMark_data();
    void namesDropTheMnemonicMark();

    void qtLanguageCode_data();
    void qtLanguageCode();
    void languageQuestionAndQtTexts();

private:
    QString programFolder() const { return m_folder->path(); }
    void addShippedLanguages();

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<TestContext> m_test;
};

void TstKeyboard::init()
{
    // A new temporary folder per test keeps copied language files and created projects from
    // reaching the next test function.
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_test = std::make_unique<TestContext>(programFolder());
    // The workspace folders must exist before createProject, since projects are made inside
    // projectsFolder.
    QVERIFY(m_test->session.workspace().createFolders());
    const QString projects = m_test->session.workspace().projectsFolder();
    // Two projects give Open Configuration an item besides the active one, and make line2, line3
    // and line4 the names used below: line4 is the one still free.
    QCOMPARE(ProjectFolders::createProject(projects, QStringLiteral("line2")), ProjectFolders::CreateResult::Created);
    QCOMPARE(ProjectFolders::createProject(projects, QStringLiteral("line3")), ProjectFolders::CreateResult::Created);
    // line3 becomes active, so OpenProjectDialog preselects it and enterOnFocusedButtonPressesIt
    // can check that it stays current.
    m_test->session.setProject(m_test->session.projectNamed(QStringLiteral("line3")));
}

void TstKeyboard::cleanup()
{
    // The context goes first, so nothing still holds the temporary folder when its reset removes
    // it.
    m_test.reset();
    m_folder.reset();
}

void TstKeyboard::addShippedLanguages()
{
    const QString folder = m_test->session.workspace().languageFolder();
    for (const QString &file : QDir(ShippedLanguages).entryList(QDir::Files)) {
        // QFile::copy fails when the destination already exists, so this helper can run only once
        // per test function.
        QVERIFY(QFile::copy(ShippedLanguages + QLatin1Char('/') + file, folder + QLatin1Char('/') + file));
        // QFile::copy carries the source's permissions across; each copy is given owner read and
        // write, whatever the installed files allow.
        QVERIFY(QFile::setPermissions(folder + QLatin1Char('/') + file,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser));
    }
}

void TstKeyboard::enterPressesDefaultButton_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("target");  // the control that has the key; empty: the dialog
    QTest::addColumn<QString>("effect");  // "accepted", or the box the default button raises

    QTest::newRow("Create New Configuration, in the name") << "TFNew_Project" << "E_New_Proj" << "accepted";
    QTest::newRow("Open Configuration, in the list") << "TFOpenConf" << "ListBox1" << "accepted";
    // An empty target sends Enter to the dialog itself, with no particular control chosen.
    QTest::newRow("Software Options") << "TFSoftOptions" << "" << "accepted";
    QTest::newRow("Set Communication, in an edit") << "TFParGen" << "E_PORT" << "accepted";
    QTest::newRow("PROFINET XML file name, in the user part") << "TFProfinetFileName" << "E_XML_User" << "accepted";
    // Next in the address edit tries the device; with none answering, one box with this exact text
    // is expected and the dialog stays open.
    QTest::newRow("Update Device: Next without a ping")
        << "TFBootTCP" << "E_IP4" << "Device not found in network";
    QTest::newRow("About") << "TFAbout" << "" << "accepted";
}

void TstKeyboard::enterPressesDefaultButton()
{
    QFETCH(QString, window);
    QFETCH(QString, target);
    QFETCH(QString, effect);

    // MainWindow is not a QDialog, so it can't be a row here; the cast would give null and
    // QVERIFY(dialog) would stop the test.
    std::unique_ptr<QWidget> widget = makeWindow(window, m_test->context());
    auto *dialog = qobject_cast<QDialog *>(widget.get());
    QVERIFY(dialog);
    dialog->show();
    // line2 and line3 already exist from init, so a new name is typed for the New Project row to
    // be accepted.
    if (window == QLatin1String("TFNew_Project"))
        dialog->findChild<QLineEdit *>(QStringLiteral("E_New_Proj"))->setText(QStringLiteral("line4"));
    // findChild searches the whole tree by object name; a missing control gives null and QVERIFY
    // stops the test.
    QWidget *keyTarget = target.isEmpty() ? dialog : dialog->findChild<QWidget *>(target);
    QVERIFY(keyTarget);

    pressEnter(keyTarget);

    // takeRecords empties the record list, so each check sees only the boxes raised since the
    // previous take.
    const QList<MessageService::Record> boxes = m_test->messages.takeRecords();
    if (effect == QLatin1String("accepted")) {
        // The message shows the first unexpected box's text; the conditional keeps first() from
        // being called on an empty list, since qPrintable is evaluated on every call.
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.isEmpty() ? QString() : boxes.first().text));
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    } else {
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().text, effect);
        QVERIFY(dialog->isVisible());
    }
    // The side effects of acceptance: New Project makes line4 the session's project, and Set
    // Communication writes ParGen.xml into the folder of the active project, line3.
    if (window == QLatin1String("TFNew_Project"))
        QCOMPARE(m_test->session.project()->name(), QStringLiteral("line4"));
    if (window == QLatin1String("TFParGen"))
        QVERIFY(QFileInfo::exists(m_test->session.project()->folder() + QStringLiteral("/ParGen.xml")));
}

// As with push buttons: Enter on a focused button presses that one.
void TstKeyboard::enterOnFocusedButtonPressesIt()
{
    NewProjectDialog dialog(m_test->context());
    dialog.show();
    dialog.findChild<QLineEdit *>(QStringLiteral("E_New_Proj"))->setText(QStringLiteral("line4"));
    // Enter goes to Cancel even though a valid name was typed, so the dialog is rejected, line3
    // stays current and no line4 folder is created.
    pressEnter(dialog.findChild<FlatButton *>(QStringLiteral("Btn_Cancel")));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(m_test->session.project()->name(), QStringLiteral("line3"));
    QVERIFY(!QFileInfo::exists(m_test->session.workspace().projectFolder(QStringLiteral("line4"))));
}

void TstKeyboard::openProjectByKeyOrDoubleClick_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("Enter") << false;
    QTest::newRow("double-click") << true;
}

void TstKeyboard::openProjectByKeyOrDoubleClick()
{
    QFETCH(bool, doubleClick);
    OpenProjectDialog dialog(m_test->context());
    dialog.show();
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("ListBox1"));
    // init made line3 active, and the dialog opens with that item selected.
    QCOMPARE(list->currentItem()->text(), QStringLiteral("line3"));  // the active one preselected

    const QList<QListWidgetItem *> found = list->findItems(QStringLiteral("line2"), Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    QListWidgetItem *other = found.first();
    if (doubleClick) {
        const QPoint at = list->visualItemRect(other).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);  // the press a double-click follows
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    } else {
        // The direction comes from the two rows: with line2 at row 0 and line3 at row 1, below is
        // false and one Up press reaches line2.
        const bool below = list->row(other) > list->currentRow();
        // The loop is bounded by the item count, so it can't run forever if keys never move the
        // selection; the QCOMPARE after it reports that case.
        for (int step = 0; step < list->count() && list->currentItem() != other; ++step)
            QTest::keyClick(list, below ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(list->currentItem(), other);
        pressEnter(list);
    }
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // chosenName gives the accepted project, which must be the one moved to or double-clicked, not
    // the preselected one.
    QCOMPARE(dialog.chosenName(), QStringLiteral("line2"));
}

void TstKeyboard::everyControlHasAName_data()
{
    QTest::addColumn<QString>("window");
    for (const char *name : {"MainWindow", "TFNew_Project", "TFOpenConf", "TFSoftOptions", "TFParGen",
                             "TFProfinetFileName", "TFBootTCP", "TFAbout", "TFAdvanceFunctions"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TstKeyboard::everyControlHasAName()
{
    QFETCH(QString, window);
    std::unique_ptr<QWidget> widget = makeWindow(window, m_test->context());
    QVERIFY(widget);
    if (window != QLatin1String("TFAdvanceFunctions"))
        widget->show();
    else  // showing it would take UDP port 5000: its controls, unshown
        qobject_cast<FramedDialog *>(widget.get())->ensureBuilt();

    // Only buttons, edits, spin boxes, combo boxes and list widgets are checked; labels and other
    // widgets may stay without names.
    QList<QWidget *> controls;
    for (FlatButton *button : widget->findChildren<FlatButton *>())
        controls.append(button);
    // A spin box is named as a whole; its inner edit is part of it.
    for (QLineEdit *edit : widget->findChildren<QLineEdit *>()) {
        if (!qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
            controls.append(edit);
    }
    for (QAbstractSpinBox *spin : widget->findChildren<QAbstractSpinBox *>())
        controls.append(spin);
    for (QComboBox *list : widget->findChildren<QComboBox *>())
        controls.append(list);
    for (QListWidget *list : widget->findChildren<QListWidget *>())
        controls.append(list);
    // An empty collection fails the row, so a window with none of these controls can't pass
    // without any check.
    QVERIFY(!controls.isEmpty());
    QStringList unnamed;
    for (QWidget *control : controls) {
        // Trimming makes a name of only blanks count as missing; the object names of such controls
        // make up the failure message.
        if (accessibleName(control).trimmed().isEmpty())
            unnamed.append(control->objectName());
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("without a name: ") + unnamed.join(QStringLiteral(", "))));
}

void TstKeyboard::namesFollowTheLanguage()
{
    // The shipped files include the German table that the names below come from.
    addShippedLanguages();
    MainWindow window(m_test->context());
    // Dialogs are made before the language switch, so their names must follow the change, not just
    // be set when they are created.
    window.createDialogs();
    m_test->session.settings().language = QStringLiteral("Deutsch");
    m_test->session.loadLanguage();

    QCOMPARE(accessibleName(window.findChild<FlatButton *>(QStringLiteral("Btn_Opz"))), QStringLiteral("Optionen"));
    // findChild by type alone returns the first CommunicationDialog found under the window.
    auto *dialog = window.findChild<CommunicationDialog *>();
    QVERIFY(dialog);
    // ensureBuilt makes the controls after the switch; their names must come out in German.
    dialog->ensureBuilt();
    QCOMPARE(accessibleName(dialog->findChild<QLineEdit *>(QStringLiteral("E_IP2"))), QStringLiteral("IP-ADRESSE 2"));
    QCOMPARE(accessibleName(dialog->findChild<QWidget *>(QStringLiteral("Btn_PROFINET_Collapse"))),
             QStringLiteral("Einklappen"));
    QCOMPARE(accessibleName(dialog->findChild<QLineEdit *>(QStringLiteral("E_TO_Modbus_Master"))),
             QStringLiteral("Timeout (ms)"));
}

void TstKeyboard::namesDropTheMnemonicMark_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    // Rules shown by the rows: a single & is dropped and && becomes &. For "a&&&b", "&&" gives "&"
    // and "&b" gives "b", so "a&b"; "&&&&" gives "&&"; a lone trailing & stays; outer blanks and a
    // trailing colon are cut.
    QTest::newRow("mnemonic") << QStringLiteral("&Open") << QStringLiteral("Open");
    QTest::newRow("inside") << QStringLiteral("Sa&ve as") << QStringLiteral("Save as");
    QTest::newRow("escaped") << QStringLiteral("R&&D") << QStringLiteral("R&D");
    QTest::newRow("escaped, then mnemonic") << QStringLiteral("a&&&b") << QStringLiteral("a&b");
    QTest::newRow("four") << QStringLiteral("&&&&") << QStringLiteral("&&");
    QTest::newRow("last") << QStringLiteral("x &") << QStringLiteral("x &");
    QTest::newRow("colons and blanks") << QStringLiteral(" &Time-out (ms) : ") << QStringLiteral("Time-out (ms)");
}

void TstKeyboard::namesDropTheMnemonicMark()
{
    QFETCH(QString, caption);
    QFETCH(QString, name);
    QCOMPARE(AccessibleNames::fromCaption(caption), name);
}

void TstKeyboard::qtLanguageCode_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("code");
    // Language names are matched case-insensitively; English, an unknown language and the empty
    // name all give an empty code, which leaves Qt's own texts in English.
    QTest::newRow("Deutsch") << "Deutsch" << "de";
    QTest::newRow("Italiano") << "Italiano" << "it";
    QTest::newRow("any letter case") << "ITALIANO" << "it";
    QTest::newRow("English: Qt's own texts") << "English" << "";
    QTest::newRow("a language of the user's own") << "Furlan" << "";
    QTest::newRow("empty") << "" << "";
}

void TstKeyboard::qtLanguageCode()
{
    QFETCH(QString, language);
    QFETCH(QString, code);
    QCOMPARE(LanguageInstaller::qtLanguageCode(language), code);
}

// The question asks in the language in use, with the table's title and
// buttons; once confirmed, Qt's own texts follow the new language.
void TstKeyboard::languageQuestionAndQtTexts()
{
    // Qt's German catalogue for its base module; without it the test skips, since the Abbrechen
    // check depends on that file.
    const QString qtGerman = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm");
    if (!QFileInfo::exists(qtGerman))
        QSKIP("Qt's German translation is not installed (qt6-translations-l10n)");
    addShippedLanguages();
    LanguageInstaller installer(m_test->session);
    m_test->session.loadLanguage();
    // With the default English, no Qt translation is loaded and Qt's Cancel stays untranslated,
    // which is the baseline for the switch.
    QVERIFY(!installer.hasQtTranslation());
    const QString qtCancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    QCOMPARE(qtCancel, QStringLiteral("Cancel"));

    OptionsDialog dialog(m_test->context());
    dialog.show();
    // Checks that the slot's label shows the expected language, queues Yes so the change question
    // is answered at once, then clicks the label to choose it.
    const auto choose = [&](const char *slotLabel, const QString &name) {
        auto *label = dialog.findChild<QLabel *>(QLatin1String(slotLabel));
        QCOMPARE(label->text(), name);
        m_test->messages.queueAnswer(Answer::Yes);
        QTest::mouseClick(label, Qt::LeftButton);
    };

    // The question is asked in the language still in use, English, with English buttons;
    // confirming loads Qt's German texts, so Qt's Cancel becomes Abbrechen.
    choose("L_L1", QStringLiteral("Deutsch"));
    QList<MessageService::Record> asked = m_test->messages.takeRecords();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().title, QStringLiteral("Change Language"));
    QCOMPARE(asked.first().buttonTexts, QStringList({QStringLiteral("&Yes"), QStringLiteral("&No")}));
    QVERIFY(installer.hasQtTranslation());
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));

    // Now the question comes in German, from the loaded table; going back to English removes Qt's
    // translation, and Cancel reads in English again.
    choose("L_L2", QStringLiteral("English"));
    asked = m_test->messages.takeRecords();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().title, QStringLiteral("Sprache wechseln"));
    QCOMPARE(asked.first().text, QStringLiteral("Soll die Sprache von Deutsch auf English umgestellt werden?"));
    QCOMPARE(asked.first().buttonTexts, QStringList({QStringLiteral("&Ja"), QStringLiteral("&Nein")}));
    QVERIFY(!installer.hasQtTranslation());
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

QTEST_MAIN(TstKeyboard)
#include "tst_keyboard.moc"
