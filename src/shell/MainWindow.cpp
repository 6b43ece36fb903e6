/*
 * Builds and runs the main window: a fixed layout of step buttons that lead to the project
 * dialogs, a link shown when a newer version is found, and the maker's address. The constructor
 * creates the controls, prepares the folders and loads the settings, then the language and the
 * project. Their Session signals fill the window's texts, and folder problems are reported last so
 * the message is in the user's language. createDialogs makes each dialog once, and applyLanguage
 * retranslates them only once they exist. A timer drives the version check and is restarted after
 * each check with the longer interval; closing the window saves the settings.
 */
#include "shell/MainWindow.h"

#include "access/ProcessImageTexts.h"
#include "access/ui/AccessTableDialog.h"
#include "access/ui/ProcessImageDialog.h"
#include "advanced/ui/AdvancedFunctionsDialog.h"
#include "comm/ui/CommunicationDialog.h"
#include "foundation/Product.h"
#include "foundation/ProjectFolders.h"
#include "foundation/VersionCheck.h"
#include "gsdml/ui/GsdmlFileNameDialog.h"
#include "gsdml/ui/GsdmlSaving.h"
#include "image/BankCompiler.h"
#include "platform/LinkOpener.h"
#include "shell/AboutDialog.h"
#include "shell/NewProjectDialog.h"
#include "shell/OpenProjectDialog.h"
#include "shell/OptionsDialog.h"
#include "shell/ShellTexts.h"
#include "update/ui/UpdateDeviceDialog.h"
#include "widgets/Controls.h"
#include "widgets/FlatButton.h"
#include "widgets/MessageService.h"
#include "widgets/Pictures.h"
#include "widgets/Shape.h"
#include "widgets/UiFont.h"
#include "widgets/WindowLook.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

namespace {

// The first version check comes a minute after start-up, the next ones
// every two hours.
constexpr int FirstCheckMs = 60000;
// Two hours in milliseconds.
constexpr int LaterCheckMs = 7200000;

// Edits a copy of the palette, so only the text colour turns grey.
QLabel *greyLabel(QWidget *parent, const QString &name, QPoint at, const QFont &font)
{
    QLabel *label = Controls::label(parent, name, at);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, WindowLook::grey());
    label->setPalette(p);
    return label;
}

}  // namespace

MainWindow::MainWindow(const WindowContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("TFVelcaroneFirmWare"));
    Session &session = m_context.session();
    createControls();
    // Folders are prepared before the settings load; the problems are kept and reported once the
    // language is known.
    const QList<Workspace::Problem> folderProblems = session.workspace().prepareFolders();
    session.loadSettings();
    // Runs after loadSettings, so the timer follows the saved internet and update switches.
    setUpdateTimer();
    setProductTexts();
    // Connected before loadLanguage and restoreProject, so the signals they emit reach the window.
    connect(&session, &Session::languageChanged, this, &MainWindow::applyLanguage);
    connect(&session, &Session::projectChanged, this, &MainWindow::showActiveProject);
    // The two signals fill the window's texts and the active project.
    session.loadLanguage();
    session.restoreProject();
    // Each run starts with an empty row clipboard.
    session.rowClipboard().clear();
    reportFolderProblems(folderProblems);  // in the user's language
}

MainWindow::~MainWindow() = default;

// m_newProjectDialog is created first, and applyLanguage takes it as the sign that all dialogs
// exist.
void MainWindow::createDialogs()
{
    // The order is fixed: each dialog is created once and kept for the run.
    m_newProjectDialog = new NewProjectDialog(m_context, this);
    m_openProjectDialog = new OpenProjectDialog(m_context, this);
    m_aboutDialog = new AboutDialog(m_context, this);
    m_communicationDialog = new CommunicationDialog(m_context, this);
    m_updateDeviceDialog = new UpdateDeviceDialog(m_context, this);
    m_gsdmlFileNameDialog = new GsdmlFileNameDialog(m_context, this);
    m_accessTableDialog = new AccessTableDialog(m_context, this);
    m_optionsDialog = new OptionsDialog(m_context, this);
    m_advancedFunctionsDialog = new AdvancedFunctionsDialog(m_context, this);
    m_processImageDialog = new ProcessImageDialog(m_context, this);

    // Changed connection options start or stop the version check.
    connect(m_optionsDialog, &OptionsDialog::connectionOptionsChanged, this, &MainWindow::setUpdateTimer);
    // The options dialog's request opens the advanced functions dialog modally.
    connect(m_optionsDialog, &OptionsDialog::advancedFunctionsRequested, m_advancedFunctionsDialog,
            &QDialog::exec);
}

// Step buttons hover blue or yellow, as blueHover asks.
FlatButton *MainWindow::addStepButton(const QString &name, const QRect &geometry, bool blueHover,
                                      void (MainWindow::*slot)())
{
    auto *button = new FlatButton(name, geometry, this);
    button->setHoverColor(blueHover ? WindowLook::hoverBlue() : WindowLook::hoverYellow());
    connect(button, &FlatButton::clicked, this, slot);
    return button;
}

// Picture buttons are 50 pixels square on the top row; only left varies.
FlatButton *MainWindow::addIconButton(const QString &name, int left, void (MainWindow::*slot)())
{
    auto *button = new FlatButton(name, QRect(left, 8, 50, 50), this);
    connect(button, &FlatButton::clicked, this, slot);
    return button;
}

void MainWindow::createControls()
{
    using K = Pictures::Kind;
    Pictures &pictures = m_context.pictures();
    setFixedSize(694, 440);
    // A fixed-size window with a title and close button only.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(UiFont::font(11));
    WindowLook::applyBackground(this);

    m_productCodeLabel = greyLabel(this, QStringLiteral("L_SW_Code"), {16, 8}, UiFont::font(32));
    m_productDescriptionLabel = greyLabel(this, QStringLiteral("L_SW_Desc"), {16, 42}, UiFont::font(11, true));

    m_updateLinkLabel = new QLabel(this);
    m_updateLinkLabel->setObjectName(QStringLiteral("LL_Update"));
    m_updateLinkLabel->setGeometry(208, 19, 294, 17);
    m_updateLinkLabel->setTextFormat(Qt::RichText);
    // A link in this rich-text label is passed to onUpdateLinkActivated rather than opened by the
    // label itself.
    m_updateLinkLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Hidden until a check finds a newer version.
    m_updateLinkLabel->hide();
    connect(m_updateLinkLabel, &QLabel::linkActivated, this, &MainWindow::onUpdateLinkActivated);

    m_aboutButton = addIconButton(QStringLiteral("Btn_Info"), 516, &MainWindow::onAboutClicked);
    m_aboutButton->setPicture(pictures.picture(K::Info, 36));
    m_optionsButton = addIconButton(QStringLiteral("Btn_Opz"), 574, &MainWindow::onOptionsClicked);
    m_optionsButton->setPicture(pictures.picture(K::Options, 36));
    m_closeButton = addIconButton(QStringLiteral("Btn_Close"), 632, &MainWindow::onCloseClicked);
    m_closeButton->setPicture(pictures.picture(K::Close, 36));

    m_beginLabel = greyLabel(this, QStringLiteral("L_Begin"), {16, 84}, UiFont::font(11, true));
    m_projectFrame = new Shape(QStringLiteral("Shape2"), {80, 70, 348, 36}, Shape::Kind::Outline,
                               QColor(192, 192, 192), this);
    m_projectTitleLabel = new QLabel(this);
    m_projectTitleLabel->setObjectName(QStringLiteral("L_Name_Conf"));
    m_projectTitleLabel->move(87, 75);
    m_projectNameLabel = new QLabel(this);
    m_projectNameLabel->setObjectName(QStringLiteral("L_Name_Conf_L2"));
    m_projectNameLabel->move(87, 88);

    // Each step label sits 16 pixels below the top of its row of buttons: the buttons at 112 have
    // their label at 128.
    const int stepTops[5] = {128, 172, 216, 260, 304};
    for (int i = 0; i < 5; ++i)
        m_stepLabels[i] = greyLabel(this, QStringLiteral("L_Step_%1").arg(i + 1), {16, stepTops[i]},
                                    UiFont::font(11, true));

    m_newProjectButton = addStepButton(QStringLiteral("Btn_New"), {80, 112, 170, 36}, true,
                                       &MainWindow::onNewProjectClicked);
    m_newProjectButton->setPicture(pictures.picture(K::New, 26));
    m_openProjectButton = addStepButton(QStringLiteral("Btn_Open"), {258, 112, 170, 36}, true,
                                        &MainWindow::onOpenProjectClicked);
    m_openProjectButton->setPicture(pictures.picture(K::Open, 26));
    m_communicationButton = addStepButton(QStringLiteral("Btn_Prm_Gen"), {80, 156, 170, 36}, false,
                                          &MainWindow::onCommunicationClicked);
    m_communicationButton->setPicture(pictures.picture(K::Settings, 26));
    m_accessTableButton = addStepButton(QStringLiteral("Btn_ModM_SetAccess"), {80, 200, 170, 36}, false,
                                        &MainWindow::onAccessTableClicked);
    m_accessTableButton->setPicture(pictures.picture(K::Table, 26));
    // Beside Set Access: where the saved request table puts its data.
    m_processImageButton = addStepButton(QStringLiteral("Btn_Process_Image"), {258, 200, 170, 36}, false,
                                         &MainWindow::onProcessImageClicked);
    m_processImageButton->setPicture(ProcessImageDialog::buttonPicture(26));
    m_gsdmlButton = addStepButton(QStringLiteral("Btn_PROFINET_XML"), {80, 244, 170, 36}, false,
                                  &MainWindow::onGsdmlClicked);
    m_gsdmlButton->setPicture(pictures.picture(K::Xml, 26));
    m_updateDeviceButton = addStepButton(QStringLiteral("Btn_CreateBin"), {80, 288, 170, 36}, true,
                                         &MainWindow::onUpdateDeviceClicked);
    m_updateDeviceButton->setPicture(pictures.picture(K::Update, 26));

    m_makerLabel = greyLabel(this, QStringLiteral("L_Norvane"), {565, 304}, UiFont::font(11, true));
    m_makerLabel->setCursor(Qt::PointingHandCursor);
    m_makerLabel->installEventFilter(this);

    // The line runs 51 pixels below the last step button: 288 + 51 = 339.
    m_bottomLine = new Shape(QStringLiteral("Shape1"), {10, m_updateDeviceButton->y() + 51, 674, 1},
                             Shape::Kind::Filled, QColor(192, 192, 192), this);

    m_updateTimer = new QTimer(this);
    m_updateTimer->setObjectName(QStringLiteral("Timer_Update"));
    // The first wait is one minute; onUpdateTimer switches to two hours.
    m_updateTimer->setInterval(FirstCheckMs);
    connect(m_updateTimer, &QTimer::timeout, this, &MainWindow::onUpdateTimer);
}

void MainWindow::setUpdateTimer()
{
    // A running countdown goes on: only switching the check on starts it.
    const Settings &settings = m_context.session().settings();
    // Both switches must be on for the check to run.
    if (!settings.enableInternet || !settings.enableUpdate)
        m_updateTimer->stop();
    else if (!m_updateTimer->isActive())
        m_updateTimer->start();
}

void MainWindow::setProductTexts()
{
    setWindowTitle(Product::windowTitle());
    m_productCodeLabel->setText(QLatin1String(Product::Code));
    m_productCodeLabel->adjustSize();
    m_productDescriptionLabel->setText(QLatin1String(Product::Description));
    m_productDescriptionLabel->adjustSize();
    m_makerLabel->setText(QLatin1String(Product::MakerDomain));  // fits beside the last step
    m_makerLabel->adjustSize();
}

void MainWindow::showActiveProject()
{
    const std::optional<Project> &project = m_context.session().project();
    // The title and the second line depend on whether a project is open; without one, the second
    // line points to the first step.
    m_projectTitleLabel->setText(m_context.text(project ? ShellTexts::ProjectOpen : ShellTexts::NoProjectOpen));
    m_projectNameLabel->setText(project ? project->name() : m_context.text(ShellTexts::UseFirstStep));
    m_projectTitleLabel->adjustSize();
    m_projectNameLabel->adjustSize();
}

void MainWindow::retranslate()
{
    m_beginLabel->setText(m_context.text(ShellTexts::Begin));
    m_beginLabel->adjustSize();
    for (int i = 0; i < 5; ++i) {
        // Step texts are consecutive entries from FirstStep: the third label gets FirstStep + 2.
        m_stepLabels[i]->setText(m_context.text(ShellTexts::FirstStep + i));
        m_stepLabels[i]->adjustSize();
    }
    m_aboutButton->setToolTip(m_context.text(ShellTexts::AboutHint));
    m_optionsButton->setToolTip(m_context.text(ShellTexts::OptionsHint));
    m_closeButton->setToolTip(m_context.text(ShellTexts::CloseHint));
    // The three picture buttons say their hint to a screen reader.
    for (FlatButton *button : {m_aboutButton, m_optionsButton, m_closeButton})
        button->setAccessibleName(button->toolTip());
    m_newProjectButton->setText(m_context.text(ShellTexts::NewProject));
    m_openProjectButton->setText(m_context.text(ShellTexts::OpenProject));
    m_communicationButton->setText(m_context.text(ShellTexts::Communication));
    m_updateDeviceButton->setText(m_context.text(ShellTexts::UpdateDevice));
    m_gsdmlButton->setText(m_context.text(ShellTexts::GsdmlFile));
    m_accessTableButton->setText(m_context.text(ShellTexts::AccessTable));
    m_processImageButton->setText(m_context.text(ProcessImageTexts::Title));
    // The project lines are in the language too, so they are refilled.
    showActiveProject();
}

void MainWindow::applyLanguage()
{
    retranslate();
    if (!m_newProjectDialog)
        return;  // the language of start-up comes before the dialogs
    m_gsdmlFileNameDialog->retranslate();
    m_updateDeviceDialog->retranslate();
    m_newProjectDialog->retranslate();
    m_openProjectDialog->retranslate();
    m_communicationDialog->retranslate();
    m_optionsDialog->retranslate();
    m_accessTableDialog->retranslate();
    m_processImageDialog->retranslate();
    m_advancedFunctionsDialog->retranslate();
}

bool MainWindow::saveSettings()
{
    QString error;
    if (m_context.session().saveSettings(&error))
        return true;
    // The message gives the text, the settings file and the error on a new line.
    m_context.messages().error(this, m_context.text(ShellTexts::SettingsNotSaved) + QLatin1Char(' ')
                                         + m_context.session().workspace().settingsFile()
                                         + QStringLiteral(":\n") + error);
    return false;
}

void MainWindow::reportFolderProblems(const QList<Workspace::Problem> &problems)
{
    if (problems.isEmpty())
        return;
    QStringList lines{m_context.text(ShellTexts::FoldersUnusable)};
    for (const Workspace::Problem &problem : problems) {
        // Each problem becomes one line, with its folder written in native separators.
        const int row = problem.kind == Workspace::Problem::Kind::CannotCreate ? ShellTexts::FolderNotCreated
                                                                               : ShellTexts::FolderNotWritable;
        lines.append(m_context.text(row).arg(QDir::toNativeSeparators(problem.folder)));
    }
    m_context.messages().error(this, lines.join(QLatin1Char('\n')));
}

void MainWindow::centreOnScreen()
{
    // Uses the window's screen, else the primary screen; with neither, the window stays where it
    // is.
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Before the first showing the frame is not known yet: the window's
    // own rectangle is centred, which the frame then surrounds.
    QRect frame = isVisible() ? frameGeometry() : geometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void MainWindow::showEvent(QShowEvent *event)
{
    // Only the first non-spontaneous show centres the window; later shows keep the position the
    // user chose.
    if (!m_placed && !event->spontaneous()) {
        m_placed = true;
        centreOnScreen();
    }
    QWidget::showEvent(event);
}

bool MainWindow::requireProject()
{
    if (m_context.session().hasProject())
        return true;
    m_context.messages().error(this, m_context.text(ShellTexts::ProjectNotValid));
    return false;
}

void MainWindow::onNewProjectClicked()
{
    m_newProjectDialog->exec();  // it makes the new project the active one
}

void MainWindow::onOpenProjectClicked()
{
    if (m_openProjectDialog->exec() != QDialog::Accepted)
        return;
    const QString name = m_openProjectDialog->chosenName();
    Session &session = m_context.session();
    // A name that is not valid clears the active project instead of opening one.
    if (ProjectFolders::isValidName(name))
        session.setProject(session.projectNamed(name));
    else
        session.setProject(std::nullopt);
}

void MainWindow::onCommunicationClicked()
{
    if (requireProject())
        m_communicationDialog->exec();
}

void MainWindow::onAccessTableClicked()
{
    if (requireProject())
        m_accessTableDialog->exec();
}

void MainWindow::onProcessImageClicked()
{
    if (!requireProject())
        return;
    // The dialog is given the active project before each opening, so it shows the current one.
    m_processImageDialog->showProject(*m_context.session().project());
    m_processImageDialog->exec();
}

void MainWindow::onGsdmlClicked()
{
    // The file is saved only when its name is accepted.
    if (requireProject() && m_gsdmlFileNameDialog->exec() == QDialog::Accepted)
        saveGsdmlFile(m_context, this, m_gsdmlFileNameDialog->fileName());
}

// Compiles the project into the banks, then opens the update dialog. A
// project that does not compile, or a bank that cannot be written, ends the
// step: the device must never be loaded with banks older than the project.
void MainWindow::onUpdateDeviceClicked()
{
    if (!requireProject())
        return;
    const Project project = *m_context.session().project();
    QString error;
    const std::optional<BankImage> image = compileBanks(project, &error);
    // writeBanks runs only if compiling succeeded; error holds the text from whichever step
    // failed.
    if (!image || !writeBanks(*image, project.binFolder(), &error)) {
        m_context.messages().error(this, m_context.text(ShellTexts::ImageNotBuilt) + QLatin1Char('\n') + error);
        return;
    }
    m_updateDeviceDialog->exec();
}

void MainWindow::onCloseClicked()
{
    close();
}

void MainWindow::onAboutClicked()
{
    m_aboutDialog->exec();
}

void MainWindow::onOptionsClicked()
{
    m_optionsDialog->exec();  // its OK sets the timer and saves the settings
}

void MainWindow::onUpdateTimer()
{
    // The timer is stopped while the check runs and restarted after it, so the next wait counts
    // from the end of this check.
    m_updateTimer->stop();
    if (VersionCheck::checkVersion(m_context.network(), m_context.session().versionServer())) {
        // The address and the link text are escaped, so neither can break the anchor markup.
        m_updateLinkLabel->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                                       .arg(Product::downloadPageUrl().toHtmlEscaped(),
                                            m_context.text(ShellTexts::NewVersionLink).toHtmlEscaped()));
        m_updateLinkLabel->show();
    } else {
        // Hides a link shown by an earlier check once no newer version is found.
        m_updateLinkLabel->hide();
    }
    // After the first check, the checks come every two hours.
    m_updateTimer->setInterval(LaterCheckMs);
    m_updateTimer->start();
}

void MainWindow::onMakerLinkClicked()
{
    m_context.links().open(Product::homePageUrl());
}

void MainWindow::onUpdateLinkActivated(const QString &link)
{
    m_context.links().open(link);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A left-button release on the maker's label opens the home page and is consumed.
    if (watched == m_makerLabel && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        onMakerLinkClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    saveSettings();  // a failed write is told; the program still ends
    // The window closes whether or not the settings were saved.
    event->accept();
}
