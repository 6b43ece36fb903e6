#pragma once

#include <QWidget>

class FlatButton;
class QLabel;
class Shape;
class QTimer;
class TFNew_Project;
class TFOpenConf;
class TFAbout;
class TFParGen;
class TFBootTCP;
class TFProfinetFileName;
class TFSetAccess;
class TFSoftOptions;
class TFAdvanceFunctions;

// The main window: a column of numbered steps, three icon buttons, the
// active configuration, and the dispatcher behind every button.
class TFVelcaroneFirmWare : public QWidget {
    Q_OBJECT
public:
    // programFolder: where the program's folders and settings live; empty
    // means the folder of the running program file.
    explicit TFVelcaroneFirmWare(const QString &programFolder = QString(), QWidget *parent = nullptr);
    ~TFVelcaroneFirmWare() override;

    // Creates every dialog once, in the fixed order; after the window is complete.
    void Create_Dialogs();

    void Set_Lang();
    void Set_Files();
    // Writes the settings file; false (after telling the user) when it failed.
    bool Save_Setting();
    void Change_Language();
    // Runs the periodic version check only while both flags are set.
    void Set_Update_Timer();

    // The one click handler of every button of the window.
    void Btn_SNMP_MIB_Click(QObject *sender);
    void Create_New_Project();
    void Open_Project();
    void PROFINET_XML();
    void Update_Device();
    void Timer_UpdateTimer();
    void L_NorvaneClick();
    void LL_UpdateLinkClick(const QString &link);

    // Controls, named as the user sees them.
    QLabel *L_SW_Code = nullptr;
    QLabel *L_SW_Desc = nullptr;
    QLabel *LL_Update = nullptr;
    FlatButton *Btn_Info = nullptr;
    FlatButton *Btn_Opz = nullptr;
    FlatButton *Btn_Close = nullptr;
    QLabel *L_Begin = nullptr;
    Shape *Shape2 = nullptr;
    QLabel *L_Name_Conf = nullptr;
    QLabel *L_Name_Conf_L2 = nullptr;
    QLabel *L_Step[5] = {};
    FlatButton *Btn_New = nullptr;
    FlatButton *Btn_Open = nullptr;
    FlatButton *Btn_Prm_Gen = nullptr;
    FlatButton *Btn_ModM_SetAccess = nullptr;
    FlatButton *Btn_PROFINET_XML = nullptr;
    FlatButton *Btn_CreateBin = nullptr;
    QLabel *L_Norvane = nullptr;
    Shape *Shape1 = nullptr;
    QTimer *Timer_Update = nullptr;

    // The dialogs, created once and kept for the run.
    TFNew_Project *FNew_Project = nullptr;
    TFOpenConf *FOpenConf = nullptr;
    TFAbout *FAbout = nullptr;
    TFParGen *FParGen = nullptr;
    TFBootTCP *FBootTCP = nullptr;
    TFProfinetFileName *FProfinetFileName = nullptr;
    TFSetAccess *FSetAccess = nullptr;
    TFSoftOptions *FSoftOptions = nullptr;
    TFAdvanceFunctions *FAdvanceFunctions = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Create_Controls();
    void Create_Folders();
    void Load_Setting();
    void Set_Product_Texts();
    void Restore_Project();
    void Show_Active_Configuration();
    FlatButton *Add_Step_Button(const QString &name, const QRect &geometry, bool blueHover, int picture);
    FlatButton *Add_Icon_Button(const QString &name, int left, int picture);
};
