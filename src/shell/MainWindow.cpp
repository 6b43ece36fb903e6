#include "shell/MainWindow.h"

#include "access/ui/AccessTableDialog.h"
#include "advanced/ui/AdvancedFunctionsDialog.h"
#include "foundation/Product.h"
#include "foundation/ProjectFolders.h"
#include "foundation/SettingsFile.h"
#include "shell/AboutDialog.h"
#include "foundation/UComon.h"
#include "foundation/TextTable.h"
#include "shell/NewProjectDialog.h"
#include "shell/OpenProjectDialog.h"
#include "shell/OptionsDialog.h"
#include "comm/ui/CommunicationDialog.h"
#include "gsdml/ui/GsdmlFileNameDialog.h"
#include "widgets/WindowLook.h"
#include "widgets/FlatButton.h"
#include "widgets/MessageService.h"
#include "widgets/Pictures.h"
#include "widgets/Shape.h"
#include "platform/ShellOpen.h"
#include "widgets/UiFont.h"
#include "update/ui/UpdateDeviceDialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace {

constexpr int FirstCheckMs = 60000;

QLabel *greyLabel(QWidget *parent, const QString &name, QPoint at, const QFont &font)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, WindowLook::Grey());
    label->setPalette(p);
    label->move(at);
    return label;
}

}  // namespace

MainWindow::MainWindow(const QString &programFolder, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TFVelcaroneFirmWare"));
    UComon::textTable.clear();                                             // step 3
    createControls();                                                       // step 4
    UComon::setProgramFolder(programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                       : programFolder);     // step 5
    createFolders();
    loadSettings();                                                          // step 6
    setUpdateTimer();                                                      // step 7
    setProductTexts();                                                     // step 8
    LanguageText::loadLanguage();                                              // step 9
    restoreProject();                                                       // step 10
    retranslate();                                                              // step 11
    setFiles();                                                             // step 12
    UComon::rowClipboard.clear();                                           // step 13
}

MainWindow::~MainWindow() = default;

void MainWindow::createDialogs()
{
    FNew_Project = new NewProjectDialog(this);
    FOpenConf = new OpenProjectDialog(this);
    FAbout = new AboutDialog(this);
    FParGen = new CommunicationDialog(this);
    FBootTCP = new UpdateDeviceDialog(this);
    FProfinetFileName = new GsdmlFileNameDialog(this);
    FSetAccess = new AccessTableDialog(this);
    FSoftOptions = new OptionsDialog(this);
    FAdvanceFunctions = new AdvancedFunctionsDialog(this);
}

FlatButton *MainWindow::addStepButton(const QString &name, const QRect &geometry, bool blueHover,
                                                  int picture)
{
    auto *button = new FlatButton(name, geometry, this);
    button->setHoverColor(blueHover ? WindowLook::HoverBlue() : WindowLook::HoverYellow());
    button->setPicture(Pictures::Draw(static_cast<Pictures::Kind>(picture), 26));
    connect(button, &FlatButton::clicked, this, [this, button] { Btn_SNMP_MIB_Click(button); });
    return button;
}

FlatButton *MainWindow::addIconButton(const QString &name, int left, int picture)
{
    auto *button = new FlatButton(name, QRect(left, 8, 50, 50), this);
    button->setPicture(Pictures::Draw(static_cast<Pictures::Kind>(picture), 36));
    connect(button, &FlatButton::clicked, this, [this, button] { Btn_SNMP_MIB_Click(button); });
    return button;
}

void MainWindow::createControls()
{
    using K = Pictures::Kind;
    setFixedSize(694, 440);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(UiFont::Font(11));
    WindowLook::applyBackground(this);

    L_SW_Code = greyLabel(this, QStringLiteral("L_SW_Code"), {16, 8}, UiFont::Font(32));
    L_SW_Desc = greyLabel(this, QStringLiteral("L_SW_Desc"), {16, 42}, UiFont::Font(11, true));

    LL_Update = new QLabel(this);
    LL_Update->setObjectName(QStringLiteral("LL_Update"));
    LL_Update->setGeometry(208, 19, 294, 17);
    LL_Update->setTextFormat(Qt::RichText);
    LL_Update->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    LL_Update->hide();
    connect(LL_Update, &QLabel::linkActivated, this, &MainWindow::LL_UpdateLinkClick);

    Btn_Info = addIconButton(QStringLiteral("Btn_Info"), 516, int(K::Info));
    Btn_Opz = addIconButton(QStringLiteral("Btn_Opz"), 574, int(K::Options));
    Btn_Close = addIconButton(QStringLiteral("Btn_Close"), 632, int(K::Close));

    L_Begin = greyLabel(this, QStringLiteral("L_Begin"), {16, 84}, UiFont::Font(11, true));
    Shape2 = new Shape(QStringLiteral("Shape2"), {80, 70, 348, 36}, Shape::Kind::Outline, QColor(192, 192, 192), this);
    L_Name_Conf = new QLabel(this);
    L_Name_Conf->setObjectName(QStringLiteral("L_Name_Conf"));
    L_Name_Conf->move(87, 75);
    L_Name_Conf_L2 = new QLabel(this);
    L_Name_Conf_L2->setObjectName(QStringLiteral("L_Name_Conf_L2"));
    L_Name_Conf_L2->move(87, 88);

    const int stepTops[5] = {128, 172, 216, 260, 304};
    for (int i = 0; i < 5; ++i)
        L_Step[i] = greyLabel(this, QStringLiteral("L_Step_%1").arg(i + 1), {16, stepTops[i]}, UiFont::Font(11, true));

    Btn_New = addStepButton(QStringLiteral("Btn_New"), {80, 112, 170, 36}, true, int(K::New));
    Btn_Open = addStepButton(QStringLiteral("Btn_Open"), {258, 112, 170, 36}, true, int(K::Open));
    Btn_Prm_Gen = addStepButton(QStringLiteral("Btn_Prm_Gen"), {80, 156, 170, 36}, false, int(K::Settings));
    Btn_ModM_SetAccess = addStepButton(QStringLiteral("Btn_ModM_SetAccess"), {80, 200, 170, 36}, false, int(K::Table));
    Btn_PROFINET_XML = addStepButton(QStringLiteral("Btn_PROFINET_XML"), {80, 244, 170, 36}, false, int(K::Xml));
    Btn_CreateBin = addStepButton(QStringLiteral("Btn_CreateBin"), {80, 288, 170, 36}, true, int(K::Update));

    L_Norvane = greyLabel(this, QStringLiteral("L_Norvane"), {565, 304}, UiFont::Font(11, true));
    L_Norvane->setCursor(Qt::PointingHandCursor);
    L_Norvane->installEventFilter(this);

    Shape1 = new Shape(QStringLiteral("Shape1"), {10, Btn_CreateBin->y() + 51, 674, 1}, Shape::Kind::Filled,
                       QColor(192, 192, 192), this);

    timerUpdate = new QTimer(this);
    timerUpdate->setObjectName(QStringLiteral("Timer_Update"));
    timerUpdate->setInterval(FirstCheckMs);
    connect(timerUpdate, &QTimer::timeout, this, &MainWindow::checkForNewVersion);
}

void MainWindow::createFolders()
{
    for (const QString &folder : {UComon::pathMaster, UComon::pathProjects, UComon::pathLanguage})
        QDir().mkdir(folder);  // one level; a failure shows later, where the folder is used
}

void MainWindow::loadSettings()
{
    UComon::nameProject.clear();
    settingsToState(readSettings(settingsFilePath(UComon::pathProgram)));
}

void MainWindow::setUpdateTimer()
{
    if (UComon::enInternet && UComon::enUpdate)
        timerUpdate->start();
    else
        timerUpdate->stop();
}

void MainWindow::setProductTexts()
{
    UComon::titleProgram = Product::windowTitle();
    UComon::codeSw = QLatin1String(Product::Code);
    UComon::descSw = QLatin1String(Product::Description);
    setWindowTitle(UComon::titleProgram);
    L_SW_Code->setText(UComon::codeSw);
    L_SW_Code->adjustSize();
    L_SW_Desc->setText(UComon::descSw);
    L_SW_Desc->adjustSize();
    L_Norvane->setText(QLatin1String(Product::MakerDomain));  // fits beside Step 5
    L_Norvane->adjustSize();
}

void MainWindow::restoreProject()
{
    // A name that is not one folder name (e.g. "../x") is never restored.
    const QString folder = UComon::projectFolder(UComon::nameProject);
    if (ProjectFolders::isValidName(UComon::nameProject) && QFileInfo(folder).isDir()) {
        UComon::pathProject = folder;
    } else {
        UComon::nameProject.clear();
        UComon::pathProject.clear();
    }
    showActiveConfiguration();
}

void MainWindow::showActiveConfiguration()
{
    const bool active = !UComon::nameProject.isEmpty();
    L_Name_Conf->setText(UComon::Text(active ? 11 : 9));
    L_Name_Conf_L2->setText(active ? UComon::nameProject : UComon::Text(10));
    L_Name_Conf->adjustSize();
    L_Name_Conf_L2->adjustSize();
}

void MainWindow::retranslate()
{
    L_Begin->setText(UComon::Text(0));
    L_Begin->adjustSize();
    for (int i = 0; i < 5; ++i) {
        L_Step[i]->setText(UComon::Text(i + 1));
        L_Step[i]->adjustSize();
    }
    Btn_Info->setToolTip(UComon::Text(12));
    Btn_Opz->setToolTip(UComon::Text(13));
    Btn_Close->setToolTip(UComon::Text(14));
    Btn_New->setText(UComon::Text(17));
    Btn_Open->setText(UComon::Text(18));
    Btn_Prm_Gen->setText(UComon::Text(19));
    Btn_CreateBin->setText(UComon::Text(20));
    Btn_PROFINET_XML->setText(UComon::Text(21));
    Btn_ModM_SetAccess->setText(UComon::Text(28));
    showActiveConfiguration();
}

void MainWindow::setFiles()
{
    UComon::setFiles();
}

bool MainWindow::saveSettings()
{
    QString error;
    const QString path = settingsFilePath(UComon::pathProgram);
    if (writeSettings(path, settingsFromState(), &error))
        return true;
    MessageService::Error(this, QStringLiteral("The settings could not be saved to %1:\n%2").arg(path, error));
    return false;
}

void MainWindow::applyLanguage()
{
    retranslate();
    if (!FProfinetFileName)
        return;  // dialogs not created yet
    FProfinetFileName->retranslate();
    FBootTCP->retranslate();
    FNew_Project->retranslate();
    FOpenConf->retranslate();
    FParGen->retranslate();
    FSoftOptions->retranslate();
    FSetAccess->retranslate();
    FAdvanceFunctions->retranslate();
}

void MainWindow::Btn_SNMP_MIB_Click(QObject *sender)
{
    if (sender == Btn_New) {
        createNewProject();
    } else if (sender == Btn_Open) {
        openProject();
    } else if (sender == Btn_Close) {
        close();
    } else if (sender == Btn_Info) {
        FAbout->exec();
    } else if (sender == Btn_Opz) {
        FSoftOptions->exec();  // its OK sets the timer and saves the settings
    } else if (UComon::pathProject.isEmpty()) {
        MessageService::Error(this, QStringLiteral("Error! Project not Valid"));
    } else if (sender == Btn_Prm_Gen) {
        FParGen->exec();
    } else if (sender == Btn_ModM_SetAccess) {
        FSetAccess->exec();
    } else if (sender == Btn_PROFINET_XML) {
        PROFINET_XML();
    } else if (sender == Btn_CreateBin) {
        updateDevice();
    }
}

void MainWindow::createNewProject()
{
    if (FNew_Project->exec() == QDialog::Accepted)
        showActiveConfiguration();
}

void MainWindow::openProject()
{
    if (FOpenConf->exec() != QDialog::Accepted)
        return;
    const QString name = FOpenConf->nameConf;
    if (!name.isEmpty() && ProjectFolders::isValidName(name)) {
        UComon::nameProject = name;
        UComon::pathProject = UComon::projectFolder(name);
    } else {
        UComon::nameProject.clear();
        UComon::pathProject.clear();
    }
    showActiveConfiguration();
    setFiles();
}

void MainWindow::checkForNewVersion()
{
    timerUpdate->stop();
    if (FSoftOptions && FSoftOptions->checkVersion()) {
        LL_Update->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                               .arg(Product::downloadPageUrl().toHtmlEscaped(), UComon::Text(16).toHtmlEscaped()));
        LL_Update->show();
    } else {
        LL_Update->hide();
    }
    timerUpdate->setInterval(7200000);
    timerUpdate->start();
}

void MainWindow::L_NorvaneClick()
{
    ShellOpen::Open(Product::homePageUrl());
}

void MainWindow::LL_UpdateLinkClick(const QString &link)
{
    ShellOpen::Open(link);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == L_Norvane && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        L_NorvaneClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    saveSettings();  // FormClose: a failed write is told, the program still ends
    event->accept();
}
