#pragma once

#include "widgets/WindowContext.h"

#include <QWidget>

#include <array>

class AboutDialog;
class AccessTableDialog;
class AdvancedFunctionsDialog;
class CommunicationDialog;
class FlatButton;
class GsdmlFileNameDialog;
class NewProjectDialog;
class OpenProjectDialog;
class OptionsDialog;
class ProcessImageDialog;
class QLabel;
class QTimer;
class Shape;
class UpdateDeviceDialog;

// The main window: the numbered steps of a configuration (new or open a
// project, communication, request table, GSDML file, update of the device),
// the information, options and close buttons, and the active project.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // Reads the settings and the language of the session and restores the
    // last project; the dialogs come with createDialogs().
    explicit MainWindow(const WindowContext &context, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Creates every dialog once, in a fixed order, after the window is complete.
    void createDialogs();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    FlatButton *addStepButton(const QString &name, const QRect &geometry, bool blueHover,
                              void (MainWindow::*slot)());
    FlatButton *addIconButton(const QString &name, int left, void (MainWindow::*slot)());
    void setProductTexts();
    void showActiveProject();
    void retranslate();
    void applyLanguage();
    // Runs the periodic version check only while both connection options are set.
    void setUpdateTimer();
    // Writes the settings file; false (after telling the user) when it failed.
    bool saveSettings();
    // Tells the user which folders start-up could not create or write.
    void reportFolderProblems(const QList<Workspace::Problem> &problems);
    // Puts the window in the middle of its screen's available area.
    void centreOnScreen();
    // Tells the user when no project is open; true when one is.
    bool requireProject();

    void onNewProjectClicked();
    void onOpenProjectClicked();
    void onCommunicationClicked();
    void onAccessTableClicked();
    void onProcessImageClicked();
    void onGsdmlClicked();
    void onUpdateDeviceClicked();
    void onCloseClicked();
    void onAboutClicked();
    void onOptionsClicked();
    void onUpdateTimer();
    void onMakerLinkClicked();
    void onUpdateLinkActivated(const QString &link);

    WindowContext m_context;

    QLabel *m_productCodeLabel = nullptr;
    QLabel *m_productDescriptionLabel = nullptr;
    QLabel *m_updateLinkLabel = nullptr;
    FlatButton *m_aboutButton = nullptr;
    FlatButton *m_optionsButton = nullptr;
    FlatButton *m_closeButton = nullptr;
    QLabel *m_beginLabel = nullptr;
    Shape *m_projectFrame = nullptr;
    QLabel *m_projectTitleLabel = nullptr;
    QLabel *m_projectNameLabel = nullptr;
    std::array<QLabel *, 5> m_stepLabels{};
    FlatButton *m_newProjectButton = nullptr;
    FlatButton *m_openProjectButton = nullptr;
    FlatButton *m_communicationButton = nullptr;
    FlatButton *m_accessTableButton = nullptr;
    FlatButton *m_processImageButton = nullptr;
    FlatButton *m_gsdmlButton = nullptr;
    FlatButton *m_updateDeviceButton = nullptr;
    QLabel *m_makerLabel = nullptr;
    Shape *m_bottomLine = nullptr;
    QTimer *m_updateTimer = nullptr;
    bool m_placed = false;  // centred on its first showing

    NewProjectDialog *m_newProjectDialog = nullptr;
    OpenProjectDialog *m_openProjectDialog = nullptr;
    AboutDialog *m_aboutDialog = nullptr;
    CommunicationDialog *m_communicationDialog = nullptr;
    UpdateDeviceDialog *m_updateDeviceDialog = nullptr;
    GsdmlFileNameDialog *m_gsdmlFileNameDialog = nullptr;
    AccessTableDialog *m_accessTableDialog = nullptr;
    ProcessImageDialog *m_processImageDialog = nullptr;
    OptionsDialog *m_optionsDialog = nullptr;
    AdvancedFunctionsDialog *m_advancedFunctionsDialog = nullptr;
};
