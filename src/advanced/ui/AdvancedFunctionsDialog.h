#pragma once

#include "advanced/DeviceLink.h"
#include "widgets/FramedDialog.h"

class FlatButton;
class ListDelegate;
class PollGridModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;

// The Advance Functions dialog: reads and switches the poll states of a
// running converter, reads its error counters and transparent mode, and
// enables or disables the polls of one slave or one single poll, one UDP
// datagram a command. Port 5000 is bound only while the dialog is shown.
class AdvancedFunctionsDialog : public FramedDialog {
    Q_OBJECT
public:
    explicit AdvancedFunctionsDialog(QWidget *parent = nullptr);

    void retranslate();
    void FormShow();
    void FormClose();

    void Btn_Read_StatusClick();
    void Btn_Write_StatusClick();
    void Btn_CopyClick();
    void Btn_Read_ErrorsClick();
    void Btn_Read_Status_Transparent_ModeClick();
    void Btn_Write_Status_Transparent_ModeClick();
    void Btn_B5_WriteClick();
    void Btn_B6_WriteClick();
    void Btn_ExitClick();

    // One datagram received from the device, in the user-interface thread.
    void IdUDPS1UDPRead(const QByteArray &data);

    // Ports and the socket, for tests.
    DeviceLink &Link() { return m_link; }
    // The text of the status line (empty when all is well).
    QString statusLine() const;

    // Columns of the two grids.
    enum StatusColumn { ACG_N, ACG_Read_Status, ACG_Write_Status, ACG_Description };
    enum ErrorColumn { ACG2_N, ACG2_Read_Errors, ACG2_Description };

    int lastCommand = -1;

    QWidget *Panel_IP_Address = nullptr;
    QLabel *L_IP_Address = nullptr;
    QLineEdit *E_IP_Address = nullptr;
    QLabel *L_Link_Status = nullptr;

    QTabWidget *PageControl1 = nullptr;
    QWidget *TS_B0B1 = nullptr;
    QWidget *TS_B2 = nullptr;
    QWidget *TS_B3B4 = nullptr;
    QWidget *TS_B5B6 = nullptr;

    QWidget *Panel_CMD = nullptr;
    FlatButton *Btn_Read_Status = nullptr;
    FlatButton *Btn_Write_Status = nullptr;
    FlatButton *Btn_Copy = nullptr;
    QTableView *ACG = nullptr;
    PollGridModel *ACG_Model = nullptr;

    QWidget *Panel1 = nullptr;
    FlatButton *Btn_Read_Errors = nullptr;
    QTableView *ACG2 = nullptr;
    PollGridModel *ACG2_Model = nullptr;

    QLabel *L_RS_TransparentMode = nullptr;
    FlatButton *Btn_Read_Status_Transparent_Mode = nullptr;
    QLabel *L_Status_TransparenMode = nullptr;
    QLabel *L_WS_TransparentMode = nullptr;
    QComboBox *CB_WS_TransparentMode = nullptr;
    FlatButton *Btn_Write_Status_Transparent_Mode = nullptr;

    QLabel *L_Title_B5 = nullptr;
    QLabel *L_B5_IDDlave = nullptr;
    QLineEdit *E_B5_IDSlave = nullptr;
    QComboBox *CB_B5_EnableDisable = nullptr;
    FlatButton *Btn_B5_Write = nullptr;
    QLabel *L_Title_B6 = nullptr;
    QLabel *L_B6_NumPoll = nullptr;
    QLineEdit *E_B6_NumPoll = nullptr;
    QComboBox *CB_B6_EnableDisable = nullptr;
    FlatButton *Btn_B6_Write = nullptr;

    FlatButton *Btn_Exit = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createAddressPanel();
    void createStatusTab();
    void createErrorsTab();
    void createTransparentTab();
    void createCommandsTab();
    QTableView *createGrid(QWidget *page, QWidget *panel, PollGridModel *model,
                            const QList<int> &widths);
    void layoutBody();

    void showDescriptions();
    void sendCommand(const QByteArray &datagram);
    void showStatus();

    DeviceLink m_link;
    ListDelegate *m_writeStatusEditor = nullptr;
    QString m_fileProblem;  // ParGen.xml or the access file read in part
    QString m_linkProblem;  // port not bound or last send failed
};
