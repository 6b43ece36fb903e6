/*
 * Declares the Software Options dialog with its widgets and the language paging state that
 * Create_Lang_List, Update_Lang_Page, Btn_NextClick and LangClick share.
 */
#pragma once

#include "platform/QxDialog.h"

#include <QStringList>

class QCheckBox;
class QLabel;
class QTabWidget;
class TFVelcaroneFirmWare;

// The Software Options dialog: language of the user interface, internet
// connection and version check, and the way to the advanced functions.
class TFSoftOptions : public QxDialog {
    Q_OBJECT
public:
    // Number of language slots on one page; sizes I_L and L_L and the slot position tables in the
    // source file.
    static constexpr int Lang_Slots = 6;

    explicit TFSoftOptions(QWidget *parent = nullptr);

    void Set_Lang();
    void Create_Lang_List();
    void Update_Lang_Page(int Num_Page);
    void Update_CheckBox();
    // Slot 1 to 6 of the page shown was clicked.
    void LangClick(int slot);
    // Shared by Btn_Prev and Btn_Next.
    void Btn_NextClick(QObject *sender);
    void CB_En_ConClick();
    void Btn_OKClick();
    void Btn_Advance_FunctionsClick();
    void Btn_Check_UpdateClick();
    void LL_Check_UpdateLinkClick(const QString &link);

    // True when the maker offers a newer version.
    bool Check_Version();
    int Conv_Version(const QString &Ver_str) const;

    // Language file entries from LanguageFiles::List in display order; slot positions index into
    // it page by page.
    QStringList SL_Languages;
    // Page now shown, counted from 1.
    int Show_Page = 1;
    // Language picked during this opening and shown in L_Sel_Lang; only OK copies it to
    // UComon::Language_Name.
    QString Language_In_Use;

    QTabWidget *PC_Options = nullptr;
    QWidget *TS_Language = nullptr;
    QWidget *TS_Con_Options = nullptr;
    QWidget *TS_AdvanceFunctions = nullptr;
    QWidget *TS_Soft_Settings = nullptr;

    QLabel *L_Sel_Lang = nullptr;
    // Flag picture of each slot; L_L holds the matching name labels.
    QLabel *I_L[Lang_Slots] = {};
    QLabel *L_L[Lang_Slots] = {};
    QLabel *L_Page_Lang = nullptr;
    FlatButton *Btn_Prev = nullptr;
    FlatButton *Btn_Next = nullptr;

    QCheckBox *CB_En_Con = nullptr;
    QCheckBox *CB_Update = nullptr;
    FlatButton *Btn_Check_Update = nullptr;
    QLabel *LL_Check_Update = nullptr;

    FlatButton *Btn_Advance_Functions = nullptr;

    // These two sit on the hidden settings tab and carry UComon::En_Jump_Table and En_Auto_Size
    // through OK unchanged.
    QCheckBox *CB_Soft_Set_Jump_Table = nullptr;
    QCheckBox *CB_DoubleClick_Auto_Size = nullptr;

    FlatButton *Btn_OK = nullptr;
    FlatButton *Btn_Cancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void Create_Language_Tab();
    void Create_Connection_Tab();
    void Create_Advance_Tab();
    void Create_Settings_Tab();
    QWidget *Add_Tab(const QString &name);
    QCheckBox *Add_Check_Box(QWidget *tab, const QString &name, QPoint at);
    void Show_Lang_Labels(int page);
    void Show_Slot(int slot, const QString &name);
    // The parent as the main window, or null.
    TFVelcaroneFirmWare *Main_Window() const;
};
