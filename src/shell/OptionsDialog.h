#pragma once

#include "widgets/FramedDialog.h"

#include <QStringList>

class QCheckBox;
class QLabel;
class QTabWidget;
class MainWindow;

// The Software Options dialog: language of the user interface, internet
// connection and version check, and the way to the advanced functions.
class OptionsDialog : public FramedDialog {
    Q_OBJECT
public:
    static constexpr int LangSlots = 6;

    explicit OptionsDialog(QWidget *parent = nullptr);

    void retranslate();
    void listLanguages();
    void updateLangPage(int numPage);
    void updateCheckBoxes();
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
    bool checkVersion();
    int versionNumber(const QString &Ver_str) const;

    QStringList SL_Languages;
    int showPage = 1;
    QString languageInUse;

    QTabWidget *PC_Options = nullptr;
    QWidget *TS_Language = nullptr;
    QWidget *TS_Con_Options = nullptr;
    QWidget *TS_AdvanceFunctions = nullptr;
    QWidget *TS_Soft_Settings = nullptr;

    QLabel *L_Sel_Lang = nullptr;
    QLabel *I_L[LangSlots] = {};
    QLabel *L_L[LangSlots] = {};
    QLabel *L_Page_Lang = nullptr;
    FlatButton *Btn_Prev = nullptr;
    FlatButton *Btn_Next = nullptr;

    QCheckBox *CB_En_Con = nullptr;
    QCheckBox *CB_Update = nullptr;
    FlatButton *Btn_Check_Update = nullptr;
    QLabel *LL_Check_Update = nullptr;

    FlatButton *Btn_Advance_Functions = nullptr;

    QCheckBox *CB_Soft_Set_Jump_Table = nullptr;
    QCheckBox *CB_DoubleClick_Auto_Size = nullptr;

    FlatButton *Btn_OK = nullptr;
    FlatButton *Btn_Cancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void createLanguageTab();
    void createConnectionTab();
    void createAdvanceTab();
    void createSettingsTab();
    QWidget *addTab(const QString &name);
    QCheckBox *addCheckBox(QWidget *tab, const QString &name, QPoint at);
    void showLangLabels(int page);
    void showSlot(int slot, const QString &name);
    MainWindow *Main_Window() const;
};
