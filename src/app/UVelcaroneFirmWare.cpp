/*
 * Builds the main window: a fixed-size panel of step buttons that leads from creating or opening a
 * project to the tools that work on it. The constructor runs a fixed startup order, from clearing
 * the text table and building controls through reading settings, loading the language and
 * restoring the last project. All step and icon buttons go to one dispatcher that opens the
 * dialogs made by Create_Dialogs, and tools that need a project refuse when none is active. A
 * timer checks for a newer version while internet and update are enabled, and the settings are
 * saved on close.
 */
#include "app/UVelcaroneFirmWare.h"

#include "access/USetAccess.h"
#include "advanced/UAdvanceFunctions.h"
#include "app/Product.h"
#include "app/Projects.h"
#include "app/SettingsFile.h"
#include "app/UAbout.h"
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "app/UNew_Project.h"
#include "app/UOpenConf.h"
#include "app/USoftOptions.h"
#include "comm/UParGen.h"
#include "gsdml/UProfinetFileName.h"
#include "platform/DeviceLook.h"
#include "platform/FlatButton.h"
#include "platform/MessageService.h"
#include "platform/Pictures.h"
#include "platform/Shape.h"
#include "platform/ShellOpen.h"
#include "platform/UiFont.h"
#include "update/UBootTCP.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace {

// Delay before the first version check, 60000 ms or one minute; later checks use the longer
// interval set in Timer_UpdateTimer.
constexpr int FirstCheckMs = 60000;

QLabel *greyLabel(QWidget *parent, const QString &name, QPoint at, const QFont &font)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, DeviceLook::Grey());
    label->setPalette(p);
    label->move(at);
    return label;
}

}  // namespace

TFVelcaroneFirmWare::TFVelcaroneFirmWare(const QString &programFolder, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TFVelcaroneFirmWare"));
    // Emptied before any control exists; the controls get their texts only when Set_Lang runs
    // after the language is loaded.
    UComon::Text_Table.clear();                                             // step 3
    Create_Controls();                                                       // step 4
    // Set before the steps that use UComon paths and the settings file under Path_Program; an
    // empty argument means the folder of the executable.
    UComon::Set_Program_Folder(programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                       : programFolder);     // step 5
    Create_Folders();
    Load_Setting();                                                          // step 6
    // Follows Load_Setting because it reads En_Internet and En_Update.
    Set_Update_Timer();                                                      // step 7
    Set_Product_Texts();                                                     // step 8
    // Comes after the settings are read, since it loads the file of UComon::Language_Name.
    ULanguage::Load_Language();                                              // step 9
    // Checks the Name_Project left by the settings and shows the result with the loaded texts.
    Restore_Project();                                                       // step 10
    Set_Lang();                                                              // step 11
    Set_Files();                                                             // step 12
    UComon::Row_Clipboard.clear();                                           // step 13
}

TFVelcaroneFirmWare::~TFVelcaroneFirmWare() = default;

// Not called by the constructor. Until it runs, the dialog pointers are null, which
// Change_Language and Timer_UpdateTimer check for.
void TFVelcaroneFirmWare::Create_Dialogs()
{
    FNew_Project = new TFNew_Project(this);
    FOpenConf = new TFOpenConf(this);
    FAbout = new TFAbout(this);
    FParGen = new TFParGen(this);
    FBootTCP = new TFBootTCP(this);
    FProfinetFileName = new TFProfinetFileName(this);
    FSetAccess = new TFSetAccess(this);
    FSoftOptions = new TFSoftOptions(this);
    FAdvanceFunctions = new TFAdvanceFunctions(this);
}

FlatButton *TFVelcaroneFirmWare::Add_Step_Button(const QString &name, const QRect &geometry, bool blueHover,
                                                  int picture)
{
    auto *button = new FlatButton(name, geometry, this);
    // Blue or yellow hover marks the button's group. Every step button reports to
    // Btn_SNMP_MIB_Click with itself as sender.
    button->setHoverColor(blueHover ? DeviceLook::HoverBlue() : DeviceLook::HoverYellow());
    button->setPicture(Pictures::Draw(static_cast<Pictures::Kind>(picture), 26));
    connect(button, &FlatButton::clicked, this, [this, button] { Btn_SNMP_MIB_Click(button); });
    return button;
}

FlatButton *TFVelcaroneFirmWare::Add_Icon_Button(const QString &name, int left, int picture)
{
    // Icon buttons sit in one row at y 8, 58 px apart (516, 574, 632), and share the same
    // dispatcher.
    auto *button = new FlatButton(name, QRect(left, 8, 50, 50), this);
    button->setPicture(Pictures::Draw(static_cast<Pictures::Kind>(picture), 36));
    connect(button, &FlatButton::clicked, this, [this, button] { Btn_SNMP_MIB_Click(button); });
    return button;
}

void TFVelcaroneFirmWare::Create_Controls()
{
    using K = Pictures::Kind;
    setFixedSize(694, 440);
    // Fixed size with a title bar, system menu and close button, and no maximise button.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(UiFont::Font(11));
    DeviceLook::Apply_Background(this);

    L_SW_Code = greyLabel(this, QStringLiteral("L_SW_Code"), {16, 8}, UiFont::Font(32));
    L_SW_Desc = greyLabel(this, QStringLiteral("L_SW_Desc"), {16, 42}, UiFont::Font(11, true));

    LL_Update = new QLabel(this);
    LL_Update->setObjectName(QStringLiteral("LL_Update"));
    LL_Update->setGeometry(208, 19, 294, 17);
    LL_Update->setTextFormat(Qt::RichText);
    LL_Update->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    LL_Update->hide();
    connect(LL_Update, &QLabel::linkActivated, this, &TFVelcaroneFirmWare::LL_UpdateLinkClick);

    Btn_Info = Add_Icon_Button(QStringLiteral("Btn_Info"), 516, int(K::Info));
    Btn_Opz = Add_Icon_Button(QStringLiteral("Btn_Opz"), 574, int(K::Options));
    Btn_Close = Add_Icon_Button(QStringLiteral("Btn_Close"), 632, int(K::Close));

    L_Begin = greyLabel(this, QStringLiteral("L_Begin"), {16, 84}, UiFont::Font(11, true));
    Shape2 = new Shape(QStringLiteral("Shape2"), {80, 70, 348, 36}, Shape::Kind::Outline, QColor(192, 192, 192), this);
    L_Name_Conf = new QLabel(this);
    L_Name_Conf->setObjectName(QStringLiteral("L_Name_Conf"));
    L_Name_Conf->move(87, 75);
    L_Name_Conf_L2 = new QLabel(this);
    L_Name_Conf_L2->setObjectName(QStringLiteral("L_Name_Conf_L2"));
    L_Name_Conf_L2->move(87, 88);

    // Step labels are 44 px apart, each 16 px below the top of its button row (112, 156, 200, 244,
    // 288).
    const int stepTops[5] = {128, 172, 216, 260, 304};
    for (int i = 0; i < 5; ++i)
        L_Step[i] = greyLabel(this, QStringLiteral("L_Step_%1").arg(i + 1), {16, stepTops[i]}, UiFont::Font(11, true));

    Btn_New = Add_Step_Button(QStringLiteral("Btn_New"), {80, 112, 170, 36}, true, int(K::New));
    Btn_Open = Add_Step_Button(QStringLiteral("Btn_Open"), {258, 112, 170, 36}, true, int(K::Open));
    Btn_Prm_Gen = Add_Step_Button(QStringLiteral("Btn_Prm_Gen"), {80, 156, 170, 36}, false, int(K::Settings));
    Btn_ModM_SetAccess = Add_Step_Button(QStringLiteral("Btn_ModM_SetAccess"), {80, 200, 170, 36}, false, int(K::Table));
    Btn_PROFINET_XML = Add_Step_Button(QStringLiteral("Btn_PROFINET_XML"), {80, 244, 170, 36}, false, int(K::Xml));
    Btn_CreateBin = Add_Step_Button(QStringLiteral("Btn_CreateBin"), {80, 288, 170, 36}, true, int(K::Update));

    L_Norvane = greyLabel(this, QStringLiteral("L_Norvane"), {565, 304}, UiFont::Font(11, true));
    L_Norvane->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so eventFilter turns a left release on it into L_NorvaneClick.
    L_Norvane->installEventFilter(this);

    // The divider line sits 51 px below the top of the last step button: 288 + 51 = 339.
    Shape1 = new Shape(QStringLiteral("Shape1"), {10, Btn_CreateBin->y() + 51, 674, 1}, Shape::Kind::Filled,
                       QColor(192, 192, 192), this);

    Timer_Update = new QTimer(this);
    Timer_Update->setObjectName(QStringLiteral("Timer_Update"));
    Timer_Update->setInterval(FirstCheckMs);
    connect(Timer_Update, &QTimer::timeout, this, &TFVelcaroneFirmWare::Timer_UpdateTimer);
}

void TFVelcaroneFirmWare::Create_Folders()
{
    // Also runs when the folders already exist; mkdir then returns false and the result is
    // ignored.
    for (const QString &folder : {UComon::Path_Master, UComon::Path_Projects, UComon::Path_Language})
        QDir().mkdir(folder);  // one level; a failure shows later, where the folder is used
}

void TFVelcaroneFirmWare::Load_Setting()
{
    // Name_Project starts empty here; Restore_Project later checks whatever value the settings
    // leave in it.
    UComon::Name_Project.clear();
    Settings_To_State(Read_Settings(Settings_File_Path(UComon::Path_Program)));
}

void TFVelcaroneFirmWare::Set_Update_Timer()
{
    // Runs only with both flags on. start() begins the count again from the current interval,
    // 60000 ms until the first check has run.
    if (UComon::En_Internet && UComon::En_Update)
        Timer_Update->start();
    else
        Timer_Update->stop();
}

void TFVelcaroneFirmWare::Set_Product_Texts()
{
    UComon::Title_Program = Product::windowTitle();
    UComon::Code_SW = QLatin1String(Product::Code);
    UComon::Desc_SW = QLatin1String(Product::Description);
    setWindowTitle(UComon::Title_Program);
    L_SW_Code->setText(UComon::Code_SW);
    L_SW_Code->adjustSize();
    L_SW_Desc->setText(UComon::Desc_SW);
    L_SW_Desc->adjustSize();
    L_Norvane->setText(QLatin1String(Product::MakerDomain));  // fits beside Step 5
    L_Norvane->adjustSize();
}

void TFVelcaroneFirmWare::Restore_Project()
{
    // A name that is not one folder name (e.g. "../x") is never restored.
    const QString folder = UComon::Project_Folder(UComon::Name_Project);
    // Both checks must pass: the name must be valid and its folder must still exist. Otherwise no
    // project is active.
    if (Projects::Is_Valid_Name(UComon::Name_Project) && QFileInfo(folder).isDir()) {
        UComon::Path_Project = folder;
    } else {
        UComon::Name_Project.clear();
        UComon::Path_Project.clear();
    }
    Show_Active_Configuration();
}

void TFVelcaroneFirmWare::Show_Active_Configuration()
{
    const bool active = !UComon::Name_Project.isEmpty();
    // Text 11 heads the project name; with no project, texts 9 and 10 are shown instead.
    L_Name_Conf->setText(UComon::Text(active ? 11 : 9));
    L_Name_Conf_L2->setText(active ? UComon::Name_Project : UComon::Text(10));
    L_Name_Conf->adjustSize();
    L_Name_Conf_L2->adjustSize();
}

void TFVelcaroneFirmWare::Set_Lang()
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
    // Refreshes the project labels too, since their texts come from the table.
    Show_Active_Configuration();
}

void TFVelcaroneFirmWare::Set_Files()
{
    UComon::Set_Files();
}

bool TFVelcaroneFirmWare::Save_Setting()
{
    QString error;
    const QString path = Settings_File_Path(UComon::Path_Program);
    // Settings_From_State collects the current UComon values. On failure the path and error are
    // shown and false is returned, which the options dialog uses to roll back.
    if (Write_Settings(path, Settings_From_State(), &error))
        return true;
    MessageService::Error(this, QStringLiteral("The settings could not be saved to %1:\n%2").arg(path, error));
    return false;
}

void TFVelcaroneFirmWare::Change_Language()
{
    Set_Lang();
    if (!FProfinetFileName)
        return;  // dialogs not created yet
    FProfinetFileName->Set_Lang();
    FBootTCP->Set_Lang();
    FNew_Project->Set_Lang();
    FOpenConf->Set_Lang();
    FParGen->Set_Lang();
    FSoftOptions->Set_Lang();
    FSetAccess->Set_Lang();
    FAdvanceFunctions->Set_Lang();
}

// Buttons that need no project are handled first. The branch on an empty Path_Project then stops
// every later tool button when no project is active.
void TFVelcaroneFirmWare::Btn_SNMP_MIB_Click(QObject *sender)
{
    if (sender == Btn_New) {
        Create_New_Project();
    } else if (sender == Btn_Open) {
        Open_Project();
    } else if (sender == Btn_Close) {
        close();
    } else if (sender == Btn_Info) {
        FAbout->exec();
    } else if (sender == Btn_Opz) {
        FSoftOptions->exec();  // its OK sets the timer and saves the settings
    } else if (UComon::Path_Project.isEmpty()) {
        MessageService::Error(this, QStringLiteral("Error! Project not Valid"));
    } else if (sender == Btn_Prm_Gen) {
        FParGen->exec();
    } else if (sender == Btn_ModM_SetAccess) {
        FSetAccess->exec();
    } else if (sender == Btn_PROFINET_XML) {
        PROFINET_XML();
    } else if (sender == Btn_CreateBin) {
        Update_Device();
    }
}

void TFVelcaroneFirmWare::Create_New_Project()
{
    // The dialog itself sets the active project on success, so only the labels need refreshing.
    if (FNew_Project->exec() == QDialog::Accepted)
        Show_Active_Configuration();
}

void TFVelcaroneFirmWare::Open_Project()
{
    if (FOpenConf->exec() != QDialog::Accepted)
        return;
    const QString name = FOpenConf->Name_Conf;
    // An accepted dialog with no choice or with an invalid name leaves no active project.
    if (!name.isEmpty() && Projects::Is_Valid_Name(name)) {
        UComon::Name_Project = name;
        UComon::Path_Project = UComon::Project_Folder(name);
    } else {
        UComon::Name_Project.clear();
        UComon::Path_Project.clear();
    }
    Show_Active_Configuration();
    // Set_Files runs after the path is set, whatever the outcome.
    Set_Files();
}

void TFVelcaroneFirmWare::Timer_UpdateTimer()
{
    // Stopped, then started again after the check with the longer interval of 7200000 ms, two
    // hours, so later checks follow every two hours.
    Timer_Update->stop();
    // The check goes through the options dialog; before the dialogs exist, the link is hidden.
    if (FSoftOptions && FSoftOptions->Check_Version()) {
        LL_Update->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                               .arg(Product::downloadPageUrl().toHtmlEscaped(), UComon::Text(16).toHtmlEscaped()));
        LL_Update->show();
    } else {
        LL_Update->hide();
    }
    Timer_Update->setInterval(7200000);
    Timer_Update->start();
}

void TFVelcaroneFirmWare::L_NorvaneClick()
{
    ShellOpen::Open(Product::homePageUrl());
}

void TFVelcaroneFirmWare::LL_UpdateLinkClick(const QString &link)
{
    ShellOpen::Open(link);
}

bool TFVelcaroneFirmWare::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release on L_Norvane is consumed; every other event passes on.
    if (watched == L_Norvane && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        L_NorvaneClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFVelcaroneFirmWare::closeEvent(QCloseEvent *event)
{
    Save_Setting();  // FormClose: a failed write is told, the program still ends
    // The close always goes ahead, whether or not the settings were written.
    event->accept();
}
