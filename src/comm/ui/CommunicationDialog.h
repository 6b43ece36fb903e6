#pragma once

#include "comm/ParGenSet.h"
#include "widgets/FramedDialog.h"

#include <array>

class FlatButton;
class GroupToggleButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TypedLowerEdit;

// The Set Communication dialog: edits the communication parameters of the
// active project in two collapsible groups and saves them to ParGen.xml.
// Created once; every showing reloads the values from the files.
class CommunicationDialog : public FramedDialog {
    Q_OBJECT
public:
    explicit CommunicationDialog(QWidget *parent = nullptr);

    void retranslate();
    void layoutGroups();
    // Computes numModbusPolls; false with the error text when the access
    // table cannot be read.
    bool readNumberModbusPolls(QString *failure);
    bool validateValues();

    // The parameter set as the controls hold it.
    ParGenSet Values() const;

    // Group PROFINET
    QGroupBox *GB_PROFINET = nullptr;
    QLabel *L_PROFINET_IP_Add = nullptr;
    QLineEdit *E_IP1 = nullptr, *E_IP2 = nullptr, *E_IP3 = nullptr, *E_IP4 = nullptr;
    QLabel *Label2 = nullptr, *Label3 = nullptr, *Label7 = nullptr;
    QLabel *L_PROFINET_Subnet_Mask = nullptr;
    QLineEdit *E_SM1 = nullptr, *E_SM2 = nullptr, *E_SM3 = nullptr, *E_SM4 = nullptr;
    QLabel *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr;
    QCheckBox *CB_EN_GAT = nullptr;
    QLineEdit *E_GAT1 = nullptr, *E_GAT2 = nullptr, *E_GAT3 = nullptr, *E_GAT4 = nullptr;
    QLabel *Label6 = nullptr, *Label12 = nullptr, *Label13 = nullptr;
    QLabel *L_PROFINET_Port = nullptr;
    QLineEdit *E_PORT = nullptr;
    QLabel *L_PROFINET_Name_Station = nullptr;
    TypedLowerEdit *E_Profinet_Name_Station = nullptr;
    QLabel *L_PROFINET_Byte_IN = nullptr;
    QLineEdit *E_NB_IN_PROFINET = nullptr;
    QLabel *L_PROFINET_Byte_OUT = nullptr;
    QLineEdit *E_NB_OUT_PROFINET = nullptr;
    QCheckBox *CB_PROFINET_En_Diagnostic = nullptr;
    QLineEdit *E_PROFINET_Diagnostic_Address = nullptr;
    QCheckBox *CB_PROFINET_En_Modbus_Poll = nullptr;
    QLineEdit *E_PROFINET_ModPolls_Address = nullptr;
    GroupToggleButton *Btn_PROFINET_Collapse = nullptr;
    GroupToggleButton *Btn_PROFINET_Expande = nullptr;

    // Group Modbus Master
    QGroupBox *GB_Modbus_Master = nullptr;
    QLabel *L_ModMaster_Serial = nullptr;
    QComboBox *CB_Serial_Modbus_Master = nullptr;
    QLabel *L_ModMaster_Baud = nullptr;
    QComboBox *CB_Baud_Modbus_Master = nullptr;
    QLabel *L_ModMaster_Par = nullptr;
    QComboBox *CB_Par_Modbus_Master = nullptr;
    QLabel *L_ModMaster_Stop = nullptr;
    QComboBox *CB_Stop_Modbus_Master = nullptr;
    QLabel *L_ModMaster_EnableMode = nullptr;
    QComboBox *CB_ModMaster_EnableMode = nullptr;
    QLabel *L_ModMaster_TO = nullptr;
    QLineEdit *E_TO_Modbus_Master = nullptr;
    QLabel *L_ModMaster_Idle = nullptr;
    QLineEdit *E_CD_Modbus_Master = nullptr;
    QCheckBox *CB_En_Poll_PROFI_OK_Modbus_Master = nullptr;
    QCheckBox *CB_Clear_data_PROFI_Fault_Modbus_Master = nullptr;
    GroupToggleButton *Btn_Modbus_Master_Collapse = nullptr;
    GroupToggleButton *Btn_Modbus_Master_Expande = nullptr;

    FlatButton *Btn_OK = nullptr;
    FlatButton *Btn_Cancel = nullptr;

    // A value was changed by the user since the dialog was shown.
    bool m_changed = false;
    // Length in bytes of the Modbus poll field, computed at every showing.
    int numModbusPolls = 0;
    // The groups' expanded state, kept for the run.
    bool GB_PROFINET_Visible = true;
    bool GB_Modbus_Master_Visible = true;

    void FormShow();
    void FormActivate();
    void onChange();
    void On_Click();
    void Btn_GB_Collapse(QObject *sender);
    void Btn_GB_Expande(QObject *sender);
    // Handles "." in an address octet edit; true when the key is consumed.
    bool KeyPress(QObject *sender, const QString &key);
    void Btn_OK_Click();
    void Btn_Cancel_Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();
    void createProfinet();
    void createModbusMaster();
    void placeProfinetRows();
    void placeModbusMasterRows();
    void connectChanges();
    void putValues(const ParGenSet &set);
    void putValue(ParGenPar par, const QString &text);
    QString takeValue(ParGenPar par) const;

    // The control of each parameter, in stored order.
    std::array<QWidget *, ParGenCount> m_controls{};
    // The twelve address octet edits in "." order.
    std::array<QLineEdit *, 12> m_octets{};
};
