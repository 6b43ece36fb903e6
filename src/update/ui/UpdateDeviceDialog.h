#pragma once

#include "update/PingCheck.h"
#include "update/UpdateSummary.h"
#include "update/UpdaterResult.h"
#include "widgets/FramedDialog.h"
#include "widgets/WindowContext.h"

#include <array>
#include <memory>

class FlatButton;
class IcmpEcho;
class Ipv4OctetEdit;
class PingClock;
class QCheckBox;
class QLabel;
class QProgressBar;
class QTimer;
class UpdateLogDialog;
class UpdateSummaryPanel;
class UpdaterRun;

// The Update Device dialog. First stage: the device address and a ping
// check; second stage: what to update with a summary of what that loads
// where, and the start of the updater with its job file. The updater is
// watched without blocking the window (elapsed time, then its result in
// words), and every Execute adds a row to the project's update log.
class UpdateDeviceDialog : public FramedDialog {
    Q_OBJECT
public:
    explicit UpdateDeviceDialog(const WindowContext &context, QWidget *parent = nullptr);
    ~UpdateDeviceDialog() override;

    // Re-applies the texts after a change of language.
    void retranslate();

    // Test seam: the echo client and clock of the ping check; null puts
    // the system's back. Not owned.
    void setPingServices(IcmpEcho *echo, PingClock *clock);

    // The updater of the last Execute is still being waited for.
    bool updaterBusy() const;

public slots:
    // Refused while the updater is waited for: the window stays until the
    // result is known or the wait is over.
    void reject() override;

protected:
    void buildBody() override;
    void showEvent(QShowEvent *event) override;

private:
    friend class TestUpdateDeviceDialog;  // reads the state of the last check

    enum class Stage { Address, Choice };

    void createAddressStage();
    void createChoiceStage();
    void createButtons();
    void prepareFirstStage();
    void showStage(Stage stage);
    QString addressText() const;
    void setPingText(const QString &text, const QColor &color);
    bool saveJobFile();
    UpdateChoice currentChoice() const;
    void refreshSummary();
    bool confirmMissingFiles(const UpdateSummary &summary);
    void startUpdater(const UpdateSummary &summary);
    void showRunning();
    void setChoiceEnabled(bool enabled);
    QString resultText(const UpdaterResult &result) const;
    void onUpdaterEnded(UpdaterRun *run, const UpdateSummary &summary, const UpdaterResult &result);
    void onUpdaterEndedLate(UpdaterRun *run, const UpdateSummary &summary, const UpdaterResult &result);
    void appendLog(const UpdateSummary &summary, const QString &resultText);
    void onProjectAddressChosen(const QString &address);
    void onLogClicked();

    void onPingClicked();
    void onPingReply(int bytesReceived);
    void onNextClicked();
    void onExecuteClicked();

    WindowContext m_context;

    QLabel *m_addressLabel = nullptr;
    std::array<Ipv4OctetEdit *, 4> m_octetEdits{};
    std::array<QLabel *, 3> m_dotLabels{};
    QLabel *m_pingCaptionLabel = nullptr;
    FlatButton *m_pingButton = nullptr;
    QLabel *m_pingResultLabel = nullptr;
    QLabel *m_optionsLabel = nullptr;
    QCheckBox *m_firmwareCheckBox = nullptr;
    QCheckBox *m_readBackFirmwareCheckBox = nullptr;
    QCheckBox *m_projectCheckBox = nullptr;
    QCheckBox *m_readBackProjectCheckBox = nullptr;
    FlatButton *m_cancelButton = nullptr;
    FlatButton *m_nextButton = nullptr;
    FlatButton *m_executeButton = nullptr;
    FlatButton *m_logButton = nullptr;
    UpdateSummaryPanel *m_summaryPanel = nullptr;
    QProgressBar *m_busyBar = nullptr;
    QLabel *m_updaterStatusLabel = nullptr;
    QTimer *m_elapsedTimer = nullptr;
    UpdateLogDialog *m_logDialog = nullptr;  // made when first opened

    std::unique_ptr<IcmpEcho> m_systemEcho;
    std::unique_ptr<PingClock> m_systemClock;
    IcmpEcho *m_echo = nullptr;
    PingClock *m_clock = nullptr;

    PingCheck::Reply m_lastReply = PingCheck::Reply::None;
    bool m_deviceFound = false;  // the last check found the device
    bool m_pinging = false;      // a check is running

    UpdaterRun *m_run = nullptr;  // the run being waited for; owned by the dialog
};
