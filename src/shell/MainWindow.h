#pragma once

#include <QWidget>

class FlatButton;
class QLabel;
class Shape;
class QTimer;
class NewProjectDialog;
class OpenProjectDialog;
class AboutDialog;
class CommunicationDialog;
class UpdateDeviceDialog;
class GsdmlFileNameDialog;
class AccessTableDialog;
class OptionsDialog;
class AdvancedFunctionsDialog;

// The main window: a column of numbered steps, three icon buttons, the
// active configuration, and the dispatcher behind every button.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // programFolder: where the program's folders and settings live; empty
    // means the folder of the running program file.
    explicit MainWindow(const QString &programFolder = QString(), QWidget *parent = nullptr);
    ~MainWindow() override;

    // Creates every dialog once, in the fixed order; after the window is complete.
    void createDialogs();

    void retranslate();
    void setFiles();
    // Writes the settings file; false (after telling the user) when it failed.
    bool saveSettings();
    void applyLanguage();
    // Runs the periodic version check only while both flags are set.
    void setUpdateTimer();

    // The one click handler of every button of the window.
    void Btn_SNMP_MIB_Click(QObject *sender);
    void createNewProject();
    void openProject();
    void PROFINET_XML();
    void updateDevice();
    void checkForNewVersion();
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
    QTimer *timerUpdate = nullptr;

    // The dialogs, created once and kept for the run.
    NewProjectDialog *FNew_Project = nullptr;
    OpenProjectDialog *FOpenConf = nullptr;
    AboutDialog *FAbout = nullptr;
    CommunicationDialog *FParGen = nullptr;
    UpdateDeviceDialog *FBootTCP = nullptr;
    GsdmlFileNameDialog *FProfinetFileName = nullptr;
    AccessTableDialog *FSetAccess = nullptr;
    OptionsDialog *FSoftOptions = nullptr;
    AdvancedFunctionsDialog *FAdvanceFunctions = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void createFolders();
    void loadSettings();
    void setProductTexts();
    void restoreProject();
    void showActiveConfiguration();
    FlatButton *addStepButton(const QString &name, const QRect &geometry, bool blueHover, int picture);
    FlatButton *addIconButton(const QString &name, int left, int picture);
};
