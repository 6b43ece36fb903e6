/*
 * Builds the Software Options dialog as a tab widget with language, connection and advanced pages
 * plus a hidden settings page, and fills it from UComon each time it is opened. Language files are
 * listed from UComon::Path_Language and shown Lang_Slots at a time, with flags. Clicking a slot
 * loads that language's texts at once and has the main window relabel the dialogs. OK copies the
 * boxes and the chosen language into UComon, sets the update timer again and saves the settings
 * file, rolling back when the save fails.
 */
#include "app/USoftOptions.h"

#include "advanced/UAdvanceFunctions.h"
#include "app/LanguageFiles.h"
#include "app/Product.h"
#include "app/SettingsFile.h"
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "app/UVelcaroneFirmWare.h"
#include "app/VersionCheck.h"
#include "platform/DeviceLook.h"
#include "platform/FlatButton.h"
#include "platform/MessageService.h"
#include "platform/Pictures.h"
#include "platform/ShellOpen.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QShowEvent>
#include <QTabWidget>

namespace {

// Pixel size passed to Pictures::Draw for every button picture in this dialog.
constexpr int ButtonPicture = 18;

// Picture and label positions of the six language slots, in the tab.
constexpr QPoint SlotPicture[TFSoftOptions::Lang_Slots] = {{24, 40}, {26, 94}, {24, 148},
                                                           {254, 40}, {254, 94}, {254, 148}};
// Names sit right of their pictures: slot 1 has its picture at x 24 and its name at x 80, and the
// second column starts at x 254.
constexpr QPoint SlotLabel[TFSoftOptions::Lang_Slots] = {{80, 56}, {80, 110}, {80, 164},
                                                         {310, 56}, {310, 110}, {310, 164}};

// Creates a flat button on a tab page with its picture already drawn; its text comes later from
// Set_Lang.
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

// adjustSize after each text change lets a label at a fixed position grow or shrink to fit texts
// of any length.
void setLabel(QLabel *label, const QString &text)
{
    label->setText(text);
    label->adjustSize();
}

}  // namespace

TFSoftOptions::TFSoftOptions(QWidget *parent)
    : QxDialog(parent, QStringLiteral("TFSoftOptions"), QSize(509, 373), true)
{
    L_SW_Code->setText(UComon::Code_SW);

    PC_Options = new QTabWidget(this);
    PC_Options->setObjectName(QStringLiteral("PC_Options"));
    PC_Options->setGeometry(0, 69, 509, 264);
    // Tabs are added in this order, so the language page comes first and the hidden settings page
    // last.
    Create_Language_Tab();
    Create_Connection_Tab();
    Create_Advance_Tab();
    Create_Settings_Tab();

    Btn_OK = Add_Panel_Button(QStringLiteral("Btn_OK"), 16);
    Btn_OK->setPicture(Pictures::Draw(Pictures::Kind::Ok, ButtonPicture));
    Btn_Cancel = Add_Panel_Button(QStringLiteral("Btn_Cancel"), 134);
    Btn_Cancel->setPicture(Pictures::Draw(Pictures::Kind::Cancel, ButtonPicture));
    connect(Btn_OK, &FlatButton::clicked, this, &TFSoftOptions::Btn_OKClick);
    connect(Btn_Cancel, &FlatButton::clicked, this, &QDialog::reject);

    // Texts are set once here from the current table; later language changes reach this dialog
    // through Set_Lang again.
    Set_Lang();
}

QWidget *TFSoftOptions::Add_Tab(const QString &name)
{
    // Created without a parent; addTab reparents the page to the tab widget, which then owns it.
    auto *tab = new QWidget;
    tab->setObjectName(name);
    DeviceLook::Apply_Background(tab);  // flat buttons blend in as on the panels
    PC_Options->addTab(tab, QString());
    return tab;
}

QCheckBox *TFSoftOptions::Add_Check_Box(QWidget *tab, const QString &name, QPoint at)
{
    auto *box = new QCheckBox(tab);
    box->setObjectName(name);
    box->move(at);
    // Every box, not only CB_En_Con, is wired to CB_En_ConClick, so any toggle re-evaluates which
    // controls are enabled.
    connect(box, &QCheckBox::toggled, this, &TFSoftOptions::CB_En_ConClick);
    return box;
}

void TFSoftOptions::Create_Language_Tab()
{
    TS_Language = Add_Tab(QStringLiteral("TS_Language"));
    L_Sel_Lang = tabLabel(TS_Language, QStringLiteral("L_Sel_Lang"), {12, 11});
    for (int k = 0; k < Lang_Slots; ++k) {
        I_L[k] = tabLabel(TS_Language, QStringLiteral("I_L%1").arg(k + 1), SlotPicture[k]);
        I_L[k]->resize(48, 48);
        I_L[k]->setScaledContents(true);
        L_L[k] = tabLabel(TS_Language, QStringLiteral("L_L%1").arg(k + 1), SlotLabel[k]);
        // The picture and the name of a slot both get the hand cursor and this dialog as event
        // filter, so a click on either one selects the slot in eventFilter.
        for (QLabel *clickable : {I_L[k], L_L[k]}) {
            clickable->setCursor(Qt::PointingHandCursor);
            clickable->installEventFilter(this);
        }
    }
    L_Page_Lang = tabLabel(TS_Language, QStringLiteral("L_Page_Lang"), {220, 212});
    Btn_Prev = tabButton(TS_Language, QStringLiteral("Btn_Prev"), {12, 204, 110, 28}, Pictures::Kind::Previous);
    Btn_Next = tabButton(TS_Language, QStringLiteral("Btn_Next"), {379, 205, 110, 28}, Pictures::Kind::Next);
    Btn_Next->setPictureRight(true);
    // Both buttons share Btn_NextClick, which tells them apart by the pointer passed in.
    connect(Btn_Prev, &FlatButton::clicked, this, [this] { Btn_NextClick(Btn_Prev); });
    connect(Btn_Next, &FlatButton::clicked, this, [this] { Btn_NextClick(Btn_Next); });
}

void TFSoftOptions::Create_Connection_Tab()
{
    TS_Con_Options = Add_Tab(QStringLiteral("TS_Con_Options"));
    CB_En_Con = Add_Check_Box(TS_Con_Options, QStringLiteral("CB_En_Con"), {12, 16});
    CB_Update = Add_Check_Box(TS_Con_Options, QStringLiteral("CB_Update"), {36, 47});
    Btn_Check_Update = tabButton(TS_Con_Options, QStringLiteral("Btn_Check_Update"), {36, 78, 204, 28},
                                 Pictures::Kind::Update);
    connect(Btn_Check_Update, &FlatButton::clicked, this, &TFSoftOptions::Btn_Check_UpdateClick);
    LL_Check_Update = tabLabel(TS_Con_Options, QStringLiteral("LL_Check_Update"), {40, 120});
    LL_Check_Update->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Hidden until a version check has been made from this dialog.
    LL_Check_Update->hide();
    connect(LL_Check_Update, &QLabel::linkActivated, this, &TFSoftOptions::LL_Check_UpdateLinkClick);
}

void TFSoftOptions::Create_Advance_Tab()
{
    TS_AdvanceFunctions = Add_Tab(QStringLiteral("TS_AdvanceFunctions"));
    Btn_Advance_Functions = tabButton(TS_AdvanceFunctions, QStringLiteral("Btn_Advance_Functions"),
                                      {12, 14, 228, 28}, Pictures::Kind::Settings);
    connect(Btn_Advance_Functions, &FlatButton::clicked, this, &TFSoftOptions::Btn_Advance_FunctionsClick);
}

// Never shown: its two boxes carry flags that no window changes.
void TFSoftOptions::Create_Settings_Tab()
{
    TS_Soft_Settings = Add_Tab(QStringLiteral("TS_Soft_Settings"));
    CB_Soft_Set_Jump_Table = Add_Check_Box(TS_Soft_Settings, QStringLiteral("CB_Soft_Set_Jump_Table"), {12, 16});
    CB_DoubleClick_Auto_Size = Add_Check_Box(TS_Soft_Settings, QStringLiteral("CB_DoubleClick_Auto_Size"), {12, 47});
    PC_Options->setTabVisible(PC_Options->indexOf(TS_Soft_Settings), false);
}

TFVelcaroneFirmWare *TFSoftOptions::Main_Window() const
{
    // Null when the dialog's parent is not the main window; callers then skip the main-window
    // steps.
    return qobject_cast<TFVelcaroneFirmWare *>(parentWidget());
}

void TFSoftOptions::Set_Lang()
{
    setWindowTitle(UComon::Text(51));
    L_SW_Desc->setText(UComon::Text(52));
    PC_Options->setTabText(PC_Options->indexOf(TS_Language), UComon::Text(53));
    PC_Options->setTabText(PC_Options->indexOf(TS_Con_Options), UComon::Text(54));
    PC_Options->setTabText(PC_Options->indexOf(TS_AdvanceFunctions), UComon::Text(855));
    setLabel(L_Sel_Lang, UComon::Text(55));
    // Placeholder page counter built with 1 and 1; Show_Lang_Labels replaces it with real numbers
    // once the list is built.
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

void TFSoftOptions::showEvent(QShowEvent *event)
{
    QxDialog::showEvent(event);
    // Only shows the program triggers reload the state. A spontaneous show, such as the window
    // system restoring the window, keeps what the user has changed.
    if (!event->spontaneous())
        FormShow();
}

void TFSoftOptions::FormShow()
{
    // Each opening starts again from the values stored in UComon, so choices from a cancelled
    // earlier opening are dropped.
    Language_In_Use = UComon::Language_Name;
    Create_Lang_List();
    LL_Check_Update->hide();
    PC_Options->setCurrentWidget(TS_Language);
    CB_En_Con->setChecked(UComon::En_Internet);
    CB_Update->setChecked(UComon::En_Update);
    CB_Soft_Set_Jump_Table->setChecked(UComon::En_Jump_Table);
    CB_DoubleClick_Auto_Size->setChecked(UComon::En_Auto_Size);
    // Runs after the boxes are set, since the enabled state follows their checked state.
    Update_CheckBox();
}

void TFSoftOptions::Create_Lang_List()
{
    SL_Languages = LanguageFiles::List(UComon::Path_Language);
    Show_Page = 1;
    // A freshly read list always starts on page 1.
    Update_Lang_Page(1);
}

// The selected language and the page counter, composed from the current texts.
void TFSoftOptions::Show_Lang_Labels(int page)
{
    const int pages = LanguageFiles::Pages(int(SL_Languages.size()));
    setLabel(L_Sel_Lang, UComon::Text(55) + Language_In_Use);
    setLabel(L_Page_Lang, UComon::Text(56) + QString::number(page) + UComon::Text(57) + QString::number(pages));
}

void TFSoftOptions::Update_Lang_Page(int Num_Page)
{
    const int count = int(SL_Languages.size());
    Show_Lang_Labels(Num_Page);
    // Prev is hidden on page 1, and Next is hidden from the last page on; e.g. with 3 pages, Next
    // shows on pages 1 and 2.
    Btn_Prev->setVisible(Num_Page != 1);
    Btn_Next->setVisible(Num_Page < LanguageFiles::Pages(count));  // also hidden with no files
    const int shown = LanguageFiles::On_Page(count, Num_Page);
    for (int k = 0; k < Lang_Slots; ++k) {
        if (k < shown) {
            // Entries of page Num_Page start at Per_Page * (Num_Page - 1). Slots past the count on
            // that page are hidden.
            Show_Slot(k, LanguageFiles::Name_Of(SL_Languages.at(LanguageFiles::Per_Page * (Num_Page - 1) + k)));
        } else {
            I_L[k]->hide();
            L_L[k]->hide();
        }
    }
}

void TFSoftOptions::Show_Slot(int slot, const QString &name)
{
    setLabel(L_L[slot], name);
    L_L[slot]->show();
    const QString picture = LanguageFiles::Flag_Picture(UComon::Path_Language, name);
    // No flag file name gives a null pixmap, and so does a file that cannot be loaded. Either way
    // the picture label is hidden and only the name shows.
    const QPixmap flag = picture.isEmpty() ? QPixmap() : QPixmap(picture);
    I_L[slot]->setPixmap(flag);
    I_L[slot]->setVisible(!flag.isNull());
}

void TFSoftOptions::Btn_NextClick(QObject *sender)
{
    const int pages = LanguageFiles::Pages(int(SL_Languages.size()));
    // Moves at most one page and never outside 1 to pages. The page is redrawn even when it did
    // not change.
    if (sender == Btn_Next && pages >= Show_Page + 1)
        ++Show_Page;
    else if (sender == Btn_Prev && Show_Page - 1 > 0)
        --Show_Page;
    Update_Lang_Page(Show_Page);
}

bool TFSoftOptions::eventFilter(QObject *watched, QEvent *event)
{
    // A left-button release on a slot's picture or name counts as its click and is consumed; every
    // other event goes to the base filter.
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        for (int k = 0; k < Lang_Slots; ++k) {
            if (watched == I_L[k] || watched == L_L[k]) {
                LangClick(k + 1);
                return true;
            }
        }
    }
    return QxDialog::eventFilter(watched, event);
}

void TFSoftOptions::LangClick(int slot)
{
    // Entry counts from 0 over the whole list. With Per_Page at 6, page 2 slot 3 gives 6*2+3-7 =
    // 8, the third name of the second page as drawn by Update_Lang_Page.
    const qsizetype entry = qsizetype(LanguageFiles::Per_Page) * Show_Page + slot - 7;
    // A slot index out of range, or an entry past the end of the list, is ignored.
    if (slot < 1 || slot > Lang_Slots || entry < 0 || entry >= SL_Languages.size())
        return;
    const QString name = LanguageFiles::Name_Of(SL_Languages.at(entry));
    // Declining the confirmation leaves both the texts and the chosen language unchanged.
    if (!MessageService::Confirm(this, UComon::Text(67) + Language_In_Use + UComon::Text(68) + name + UComon::Text(69)))
        return;
    Language_In_Use = name;

    // The texts change now; the setting only with OK.
    const QString remembered = UComon::Language_Name;
    // Load_Language reads Language_Name, so the name is swapped in for the load and put back right
    // after, leaving the stored setting unchanged until OK.
    UComon::Language_Name = name;
    ULanguage::Load_Language();
    UComon::Language_Name = remembered;

    // The main window relabels itself and each of its dialogs, this one included; without it, only
    // this dialog is relabelled.
    if (TFVelcaroneFirmWare *main = Main_Window())
        main->Change_Language();
    else
        Set_Lang();
    // Set_Lang put back the placeholder labels, so the chosen language and the real page numbers
    // are shown again.
    Show_Lang_Labels(Show_Page);
}

void TFSoftOptions::CB_En_ConClick()
{
    Update_CheckBox();
}

void TFSoftOptions::Update_CheckBox()
{
    CB_Update->setEnabled(CB_En_Con->isChecked());
    // Update can be ticked only while the connection is enabled, and Check Update works only when
    // both are ticked.
    Btn_Check_Update->setEnabled(CB_En_Con->isChecked() && CB_Update->isChecked());
}

void TFSoftOptions::Btn_OKClick()
{
    // Snapshot of the state before any change, restored if the save fails.
    const Settings before = Settings_From_State();
    TFVelcaroneFirmWare *main = Main_Window();
    // Holds the language confirmed in LangClick or, without one, the language read at opening.
    UComon::Language_Name = Language_In_Use;
    UComon::En_Internet = CB_En_Con->isChecked();
    UComon::En_Update = CB_Update->isChecked();
    // The timer follows the new internet and update flags straight away.
    if (main)
        main->Set_Update_Timer();
    UComon::En_Jump_Table = CB_Soft_Set_Jump_Table->isChecked();
    UComon::En_Auto_Size = CB_DoubleClick_Auto_Size->isChecked();

    // A settings file that cannot be written (the user was told) keeps the
    // dialog open with the user's choices and the state as it was.
    if (main && !main->Save_Setting()) {
        Settings_To_State(before);
        // The timer was set from the new flags above, so it is set again from the restored ones.
        main->Set_Update_Timer();
        return;
    }
    accept();
}

void TFSoftOptions::Btn_Advance_FunctionsClick()
{
    // Does nothing when there is no main window or its advanced dialog has not been created.
    if (TFVelcaroneFirmWare *main = Main_Window(); main && main->FAdvanceFunctions)
        main->FAdvanceFunctions->exec();
}

void TFSoftOptions::Btn_Check_UpdateClick()
{
    // On a newer version the label becomes a link to the download page, with URL and text
    // HTML-escaped so they cannot break the markup; otherwise it shows the plain no-update text.
    if (Check_Version()) {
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

void TFSoftOptions::LL_Check_UpdateLinkClick(const QString &link)
{
    // The link is the download page URL that Btn_Check_UpdateClick put into the label.
    ShellOpen::Open(link);
}

bool TFSoftOptions::Check_Version()
{
    // Kept as a member so the main window's update timer can run the check through FSoftOptions.
    return VersionCheck::Check_Version();
}

int TFSoftOptions::Conv_Version(const QString &Ver_str) const
{
    return VersionCheck::Conv_Version(Ver_str);
}
