#pragma once

#include "advanced/AdvancedDatagrams.h"
#include "advanced/PollDescriptions.h"
#include "foundation/ReadAhead.h"
#include "widgets/FramedDialog.h"
#include "widgets/Pictures.h"
#include "widgets/WindowContext.h"

#include <QDateTime>

#include <optional>

struct DatagramRecord;
class DatagramLogModel;
class DeviceLink;
class FittingTabWidget;
class FlatButton;
class PollGridModel;
class RefreshClock;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableView;
class QTimer;

// The Advance Functions dialog: reads and switches the poll states of a
// running converter, reads its error counters and transparent mode, and
// enables or disables the polls of one slave or one single poll, one UDP
// datagram a command. Each showing takes the device address from the active
// project's parameter file and the poll descriptions from its access file.
// The local UDP port is bound only while the dialog is shown.
//
// For commissioning it can read the grid on the open tab again every 1 to
// 60 seconds (off at each showing, stopped when hidden), lists every
// datagram sent and received in a pane that can be cleared and saved, and
// writes the grid on the open tab to a CSV file.
class AdvancedFunctionsDialog : public FramedDialog {
    Q_OBJECT
public:
    explicit AdvancedFunctionsDialog(const WindowContext &context, QWidget *parent = nullptr);

    // Re-applies the texts after a language change.
    void retranslate();

    // The UDP ports, both 5000 unless a test moves them; local port 0 takes
    // a free port. The local port counts from the next showing, the device
    // port from the next command.
    void setLocalPort(quint16 port);
    void setDevicePort(quint16 port);

    // Above each grid the dialog shows the clock time its last reply arrived
    // and "no reply" once a read command has waited replyTimeout without a
    // matching reply (the wait counts from the first read left unanswered).
    // The clock gives these times and those of the datagram list, and beats
    // the auto-refresh; null restores the computer's clock. The dialog does
    // not own a clock set here. The wait (2000 ms, counting from the next
    // command) can be replaced.
    void setClock(RefreshClock *clock);
    void setReplyTimeout(int milliseconds);

    // Columns of the two grids.
    enum StatusColumn { StatusPollColumn, ReadStatusColumn, WriteStatusColumn, StatusDescriptionColumn };
    enum ErrorsColumn { ErrorsPollColumn, ReadErrorsColumn, ErrorsDescriptionColumn };

protected:
    void buildBody() override;
    // Starts loading the network and describing the polls while the
    // controls are built.
    void beginFirstShowing() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createAddressPanel();
    void createStatusPage();
    void createErrorsPage();
    void createTransparentPage();
    void createSlaveAndPollPage();
    FlatButton *createPageButton(const QString &name, int left, int top, Pictures::Kind picture,
                                 QWidget *parent);
    QTableView *createGrid(QWidget *page, QWidget *panel, PollGridModel *model,
                           const QList<int> &widths);
    void connectButtons();
    void layoutBody();

    void prepareShowing();
    void showDeviceAddress();
    void showDescriptions();
    void addFileProblem(const QString &problem);
    QString portProblem(const QString &reason) const;
    QString sendProblem(const QByteArray &datagram);
    // True when the datagram went out; else the status line says why.
    bool sendCommand(const QByteArray &datagram);
    void showStatus();

    void onReadStatusClicked();
    void onWriteStatusClicked();
    void onCopyStatusClicked();
    void onReadErrorsClicked();
    void onReadTransparentModeClicked();
    void onWriteTransparentModeClicked();
    void onWriteSlavePollsClicked();
    void onWriteSinglePollClicked();
    void onExitClicked();

    void createCommissioningControls();
    void createDatagramPane();
    void setDatagramPaneShown(bool shown);
    void onDatagramSeen(const DatagramRecord &record);
    void onSaveDatagramsClicked();
    void onExportCsvClicked();
    void onTabChanged();
    void updateRefresh();
    void onRefreshBeat();
    // Asks for a file to write (caption, proposed name) and writes bytes
    // to it; false when cancelled or not written (then said in a box).
    bool saveFile(int caption, const QString &proposedName, const QByteArray &bytes);

    // How old the values of one grid are.
    struct ReplyAge {
        QLabel *label = nullptr;
        QTimer *timer = nullptr;        // runs while a read command waits
        std::optional<QDateTime> lastReply;  // none until a reply arrived
        bool unanswered = false;         // the last read timed out
    };
    void createReplyAge(ReplyAge &age, const QString &name, int left, QWidget *panel);
    void awaitReply(ReplyAge &age);
    void replyArrived(ReplyAge &age);
    void showReplyAge(const ReplyAge &age);
    // One datagram received from the device, in the user-interface thread.
    void onDatagramReceived(const QByteArray &datagram);

    WindowContext m_context;
    // The first showing's descriptions of the polls, read from the access file.
    ReadAhead<PollDescriptionsLoad> m_descriptionsAhead;
    DeviceLink *m_link = nullptr;
    // The read command whose reply is shown; none until one is sent.
    std::optional<AdvancedDatagrams::Command> m_lastCommand;
    QString m_fileProblem;  // the parameter or access file read in part
    QString m_linkProblem;  // port not bound or last send failed
    RefreshClock *m_systemClock = nullptr;
    RefreshClock *m_clock = nullptr;
    int m_replyTimeout = 2000;
    ReplyAge m_statusAge;
    ReplyAge m_errorsAge;

    QWidget *m_addressPanel = nullptr;
    QLabel *m_addressLabel = nullptr;
    QLineEdit *m_addressEdit = nullptr;
    QLabel *m_linkStatusLabel = nullptr;

    FittingTabWidget *m_tabs = nullptr;
    QWidget *m_statusPage = nullptr;
    QWidget *m_errorsPage = nullptr;
    QWidget *m_transparentPage = nullptr;
    QWidget *m_slaveAndPollPage = nullptr;

    QWidget *m_statusCommandPanel = nullptr;
    FlatButton *m_readStatusButton = nullptr;
    FlatButton *m_writeStatusButton = nullptr;
    FlatButton *m_copyStatusButton = nullptr;
    QTableView *m_statusGrid = nullptr;
    PollGridModel *m_statusModel = nullptr;

    QWidget *m_errorsCommandPanel = nullptr;
    FlatButton *m_readErrorsButton = nullptr;
    QTableView *m_errorsGrid = nullptr;
    PollGridModel *m_errorsModel = nullptr;

    QLabel *m_readTransparentLabel = nullptr;
    FlatButton *m_readTransparentButton = nullptr;
    QLabel *m_transparentStateLabel = nullptr;
    QLabel *m_writeTransparentLabel = nullptr;
    QComboBox *m_transparentModeCombo = nullptr;
    FlatButton *m_writeTransparentButton = nullptr;

    QLabel *m_slaveTitleLabel = nullptr;
    QLabel *m_slaveIdLabel = nullptr;
    QLineEdit *m_slaveIdEdit = nullptr;
    QComboBox *m_slaveEnableCombo = nullptr;
    FlatButton *m_slaveWriteButton = nullptr;
    QLabel *m_pollTitleLabel = nullptr;
    QLabel *m_pollNumberLabel = nullptr;
    QLineEdit *m_pollNumberEdit = nullptr;
    QComboBox *m_pollEnableCombo = nullptr;
    FlatButton *m_pollWriteButton = nullptr;

    FlatButton *m_exitButton = nullptr;
    QCheckBox *m_autoRefreshBox = nullptr;
    QSpinBox *m_refreshSpin = nullptr;
    FlatButton *m_exportButton = nullptr;
    FlatButton *m_datagramsButton = nullptr;

    DatagramLogModel *m_datagramModel = nullptr;
    QWidget *m_datagramPane = nullptr;  // made at the first showing of the pane
    QTableView *m_datagramGrid = nullptr;
    FlatButton *m_clearDatagramsButton = nullptr;
    FlatButton *m_saveDatagramsButton = nullptr;
    int m_paneGrowth = 0;  // height the dialog grew by to show the pane
};
