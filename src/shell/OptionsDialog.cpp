#include "shell/OptionsDialog.h"

#include "advanced/ui/AdvancedFunctionsDialog.h"
#include "foundation/LanguageFiles.h"
#include "foundation/Product.h"
#include "foundation/SettingsFile.h"
#include "foundation/UComon.h"
#include "foundation/TextTable.h"
#include "shell/MainWindow.h"
#include "foundation/VersionCheck.h"
#include "widgets/WindowLook.h"
#include "widgets/FlatButton.h"
#include "widgets/MessageService.h"
#include "widgets/Pictures.h"
#include "platform/ShellOpen.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QShowEvent>
#include <QTabWidget>

namespace {

constexpr int ButtonPicture = 18;

// Picture and label positions of the six language slots, in the tab.
constexpr QPoint SlotPicture[OptionsDialog::LangSlots] = {{24, 40}, {26, 94}, {24, 148},
                                                           {254, 40}, {254, 94}, {254, 148}};
constexpr QPoint SlotLabel[OptionsDialog::LangSlots] = {{80, 56}, {80, 110}, {80, 164},
                                                         {310, 56}, {310, 110}, {310, 164}};

FlatButton *tabButton(QWidget *tab, const QString &name, const QRect &geometry, Pictures::Kind picture)
{
    auto *button = new FlatButton(name, geometry, tab);
    button->setPicture(Pictures::Draw(picture, ButtonPicture));
    return button;
}

QLabel *tabLabel(QWidget *tab, const QString &name, QPoint at)
{
    auto *label = new QLabel(tab);
    label->setObjectName(name);
    label->move(at);
    return label;
}

void setLabel(QLabel *label, const QString &text)
{
    label->setText(text);
    label->adjustSize();
}

}  // namespace

OptionsDialog::OptionsDialog(QWidget *parent)
    : FramedDialog(parent, QStringLiteral("TFSoftOptions"), QSize(509, 373), true)
{
    L_SW_Code->setText(UComon::codeSw);

    PC_Options = new QTabWidget(this);
    PC_Options->setObjectName(QStringLiteral("PC_Options"));
    PC_Options->setGeometry(0, 69, 509, 264);
    createLanguageTab();
    createConnectionTab();
    createAdvanceTab();
    createSettingsTab();

    Btn_OK = addPanelButton(QStringLiteral("Btn_OK"), 16);
    Btn_OK->setPicture(Pictures::Draw(Pictures::Kind::Ok, ButtonPicture));
    Btn_Cancel = addPanelButton(QStringLiteral("Btn_Cancel"), 134);
    Btn_Cancel->setPicture(Pictures::Draw(Pictures::Kind::Cancel, ButtonPicture));
    connect(Btn_OK, &FlatButton::clicked, this, &OptionsDialog::Btn_OKClick);
    connect(Btn_Cancel, &FlatButton::clicked, this, &QDialog::reject);

    retranslate();
}

QWidget *OptionsDialog::addTab(const QString &name)
{
    auto *tab = new QWidget;
    tab->setObjectName(name);
    WindowLook::applyBackground(tab);  // flat buttons blend in as on the panels
    PC_Options->addTab(tab, QString());
    return tab;
}

QCheckBox *OptionsDialog::addCheckBox(QWidget *tab, const QString &name, QPoint at)
{
    auto *box = new QCheckBox(tab);
    box->setObjectName(name);
    box->move(at);
    connect(box, &QCheckBox::toggled, this, &OptionsDialog::CB_En_ConClick);
    return box;
}

void OptionsDialog::createLanguageTab()
{
    TS_Language = addTab(QStringLiteral("TS_Language"));
    L_Sel_Lang = tabLabel(TS_Language, QStringLiteral("L_Sel_Lang"), {12, 11});
    for (int k = 0; k < LangSlots; ++k) {
        I_L[k] = tabLabel(TS_Language, QStringLiteral("I_L%1").arg(k + 1), SlotPicture[k]);
        I_L[k]->resize(48, 48);
        I_L[k]->setScaledContents(true);
        L_L[k] = tabLabel(TS_Language, QStringLiteral("L_L%1").arg(k + 1), SlotLabel[k]);
        for (QLabel *clickable : {I_L[k], L_L[k]}) {
            clickable->setCursor(Qt::PointingHandCursor);
            clickable->installEventFilter(this);
        }
    }
    L_Page_Lang = tabLabel(TS_Language, QStringLiteral("L_Page_Lang"), {220, 212});
    Btn_Prev = tabButton(TS_Language, QStringLiteral("Btn_Prev"), {12, 204, 110, 28}, Pictures::Kind::Previous);
    Btn_Next = tabButton(TS_Language, QStringLiteral("Btn_Next"), {379, 205, 110, 28}, Pictures::Kind::Next);
    Btn_Next->setPictureRight(true);
    connect(Btn_Prev, &FlatButton::clicked, this, [this] { Btn_NextClick(Btn_Prev); });
    connect(Btn_Next, &FlatButton::clicked, this, [this] { Btn_NextClick(Btn_Next); });
}

void OptionsDialog::createConnectionTab()
{
    TS_Con_Options = addTab(QStringLiteral("TS_Con_Options"));
    CB_En_Con = addCheckBox(TS_Con_Options, QStringLiteral("CB_En_Con"), {12, 16});
    CB_Update = addCheckBox(TS_Con_Options, QStringLiteral("CB_Update"), {36, 47});
    Btn_Check_Update = tabButton(TS_Con_Options, QStringLiteral("Btn_Check_Update"), {36, 78, 204, 28},
                                 Pictures::Kind::Update);
    connect(Btn_Check_Update, &FlatButton::clicked, this, &OptionsDialog::Btn_Check_UpdateClick);
    LL_Check_Update = tabLabel(TS_Con_Options, QStringLiteral("LL_Check_Update"), {40, 120});
    LL_Check_Update->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    LL_Check_Update->hide();
    connect(LL_Check_Update, &QLabel::linkActivated, this, &OptionsDialog::LL_Check_UpdateLinkClick);
}

void OptionsDialog::createAdvanceTab()
{
    TS_AdvanceFunctions = addTab(QStringLiteral("TS_AdvanceFunctions"));
    Btn_Advance_Functions = tabButton(TS_AdvanceFunctions, QStringLiteral("Btn_Advance_Functions"),
                                      {12, 14, 228, 28}, Pictures::Kind::Settings);
    connect(Btn_Advance_Functions, &FlatButton::clicked, this, &OptionsDialog::Btn_Advance_FunctionsClick);
}

// Never shown: its two boxes carry flags that no window changes.
void OptionsDialog::createSettingsTab()
{
    TS_Soft_Settings = addTab(QStringLiteral("TS_Soft_Settings"));
    CB_Soft_Set_Jump_Table = addCheckBox(TS_Soft_Settings, QStringLiteral("CB_Soft_Set_Jump_Table"), {12, 16});
    CB_DoubleClick_Auto_Size = addCheckBox(TS_Soft_Settings, QStringLiteral("CB_DoubleClick_Auto_Size"), {12, 47});
    PC_Options->setTabVisible(PC_Options->indexOf(TS_Soft_Settings), false);
}

MainWindow *OptionsDialog::Main_Window() const
{
    return qobject_cast<MainWindow *>(parentWidget());
}

void OptionsDialog::retranslate()
{
    setWindowTitle(UComon::Text(51));
    L_SW_Desc->setText(UComon::Text(52));
    PC_Options->setTabText(PC_Options->indexOf(TS_Language), UComon::Text(53));
    PC_Options->setTabText(PC_Options->indexOf(TS_Con_Options), UComon::Text(54));
    PC_Options->setTabText(PC_Options->indexOf(TS_AdvanceFunctions), UComon::Text(855));
    setLabel(L_Sel_Lang, UComon::Text(55));
    setLabel(L_Page_Lang, UComon::Text(56) + QLatin1Char('1') + UComon::Text(57) + QLatin1Char('1'));
    Btn_Prev->setText(UComon::Text(58));
    Btn_Next->setText(UComon::Text(59));
    CB_En_Con->setText(UComon::Text(60));
    CB_En_Con->adjustSize();
    CB_Update->setText(UComon::Text(61));
    CB_Update->adjustSize();
    Btn_Check_Update->setText(UComon::Text(62));
    Btn_OK->setText(UComon::Text(63));
    Btn_Cancel->setText(UComon::Text(64));
    Btn_Advance_Functions->setText(UComon::Text(856));
}

void OptionsDialog::showEvent(QShowEvent *event)
{
    FramedDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void OptionsDialog::FormShow()
{
    languageInUse = UComon::languageName;
    listLanguages();
    LL_Check_Update->hide();
    PC_Options->setCurrentWidget(TS_Language);
    CB_En_Con->setChecked(UComon::enInternet);
    CB_Update->setChecked(UComon::enUpdate);
    CB_Soft_Set_Jump_Table->setChecked(UComon::enJumpTable);
    CB_DoubleClick_Auto_Size->setChecked(UComon::enAutoSize);
    updateCheckBoxes();
}

void OptionsDialog::listLanguages()
{
    SL_Languages = LanguageFiles::List(UComon::pathLanguage);
    showPage = 1;
    updateLangPage(1);
}

// The selected language and the page counter, composed from the current texts.
void OptionsDialog::showLangLabels(int page)
{
    const int pages = LanguageFiles::Pages(int(SL_Languages.size()));
    setLabel(L_Sel_Lang, UComon::Text(55) + languageInUse);
    setLabel(L_Page_Lang, UComon::Text(56) + QString::number(page) + UComon::Text(57) + QString::number(pages));
}

void OptionsDialog::updateLangPage(int numPage)
{
    const int count = int(SL_Languages.size());
    showLangLabels(numPage);
    Btn_Prev->setVisible(numPage != 1);
    Btn_Next->setVisible(numPage < LanguageFiles::Pages(count));  // also hidden with no files
    const int shown = LanguageFiles::onPage(count, numPage);
    for (int k = 0; k < LangSlots; ++k) {
        if (k < shown) {
            showSlot(k, LanguageFiles::nameOf(SL_Languages.at(LanguageFiles::PerPage * (numPage - 1) + k)));
        } else {
            I_L[k]->hide();
            L_L[k]->hide();
        }
    }
}

void OptionsDialog::showSlot(int slot, const QString &name)
{
    setLabel(L_L[slot], name);
    L_L[slot]->show();
    const QString picture = LanguageFiles::flagPicture(UComon::pathLanguage, name);
    const QPixmap flag = picture.isEmpty() ? QPixmap() : QPixmap(picture);
    I_L[slot]->setPixmap(flag);
    I_L[slot]->setVisible(!flag.isNull());
}

void OptionsDialog::Btn_NextClick(QObject *sender)
{
    const int pages = LanguageFiles::Pages(int(SL_Languages.size()));
    if (sender == Btn_Next && pages >= showPage + 1)
        ++showPage;
    else if (sender == Btn_Prev && showPage - 1 > 0)
        --showPage;
    updateLangPage(showPage);
}

bool OptionsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        for (int k = 0; k < LangSlots; ++k) {
            if (watched == I_L[k] || watched == L_L[k]) {
                LangClick(k + 1);
                return true;
            }
        }
    }
    return FramedDialog::eventFilter(watched, event);
}

void OptionsDialog::LangClick(int slot)
{
    const qsizetype entry = qsizetype(LanguageFiles::PerPage) * showPage + slot - 7;
    if (slot < 1 || slot > LangSlots || entry < 0 || entry >= SL_Languages.size())
        return;
    const QString name = LanguageFiles::nameOf(SL_Languages.at(entry));
    if (!MessageService::Confirm(this, UComon::Text(67) + languageInUse + UComon::Text(68) + name + UComon::Text(69)))
        return;
    languageInUse = name;

    // The texts change now; the setting only with OK.
    const QString remembered = UComon::languageName;
    UComon::languageName = name;
    LanguageText::loadLanguage();
    UComon::languageName = remembered;

    if (MainWindow *main = Main_Window())
        main->applyLanguage();
    else
        retranslate();
    showLangLabels(showPage);
}

void OptionsDialog::CB_En_ConClick()
{
    updateCheckBoxes();
}

void OptionsDialog::updateCheckBoxes()
{
    CB_Update->setEnabled(CB_En_Con->isChecked());
    Btn_Check_Update->setEnabled(CB_En_Con->isChecked() && CB_Update->isChecked());
}

void OptionsDialog::Btn_OKClick()
{
    const Settings before = settingsFromState();
    MainWindow *main = Main_Window();
    UComon::languageName = languageInUse;
    UComon::enInternet = CB_En_Con->isChecked();
    UComon::enUpdate = CB_Update->isChecked();
    if (main)
        main->setUpdateTimer();
    UComon::enJumpTable = CB_Soft_Set_Jump_Table->isChecked();
    UComon::enAutoSize = CB_DoubleClick_Auto_Size->isChecked();

    // A settings file that cannot be written (the user was told) keeps the
    // dialog open with the user's choices and the state as it was.
    if (main && !main->saveSettings()) {
        settingsToState(before);
        main->setUpdateTimer();
        return;
    }
    accept();
}

void OptionsDialog::Btn_Advance_FunctionsClick()
{
    if (MainWindow *main = Main_Window(); main && main->FAdvanceFunctions)
        main->FAdvanceFunctions->exec();
}

void OptionsDialog::Btn_Check_UpdateClick()
{
    if (checkVersion()) {
        LL_Check_Update->setTextFormat(Qt::RichText);
        LL_Check_Update->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                                     .arg(Product::downloadPageUrl().toHtmlEscaped(), UComon::Text(65).toHtmlEscaped()));
    } else {
        LL_Check_Update->setTextFormat(Qt::PlainText);
        LL_Check_Update->setText(UComon::Text(66));
    }
    LL_Check_Update->adjustSize();
    LL_Check_Update->show();
}

void OptionsDialog::LL_Check_UpdateLinkClick(const QString &link)
{
    ShellOpen::Open(link);
}

bool OptionsDialog::checkVersion()
{
    return VersionCheck::checkVersion();
}

int OptionsDialog::versionNumber(const QString &Ver_str) const
{
    return VersionCheck::versionNumber(Ver_str);
}
