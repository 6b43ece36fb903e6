#pragma once

#include "widgets/FramedDialog.h"

#include <QDomDocument>

#include <memory>

class FlatButton;
class IcmpEcho;
class PingClock;
class QCheckBox;
class QLabel;
class QLineEdit;

// The Update Device dialog. First stage: the device address and a ping
// check; second stage: what to update, and the start of the updater.
class UpdateDeviceDialog : public FramedDialog {
    Q_OBJECT
public:
    explicit UpdateDeviceDialog(QWidget *parent = nullptr);
    ~UpdateDeviceDialog() override;

    void retranslate();
    void FormShow();

    // Key filters of E_IP1..E_IP3: a "." moves on to the next box and is
    // swallowed (Key becomes null).
    void E_IP1KeyPress(QChar &Key);
    void E_IP2KeyPress(QChar &Key);
    void E_IP3KeyPress(QChar &Key);

    void LbButton1Click();  // Ping
    void PingReply(int bytesReceived);
    void LbButton2Click();  // Next
    void LbButton4Click();  // Execute

    // Writes the updater's job file; false (and a message shown) when it
    // cannot be written.
    bool writeJobFile();

    static bool isValidIp(const QString &IP, QString &ip1, QString &ip2, QString &ip3, QString &ip4);

    bool inSecondStage() const;

    // Test seam: the echo client and clock of the ping check; null puts
    // the system's back. Not owned.
    void setPingServices(IcmpEcho *echo, PingClock *clock);

    QLabel *L_IP_Address = nullptr;
    QLineEdit *E_IP1 = nullptr;
    QLineEdit *E_IP2 = nullptr;
    QLineEdit *E_IP3 = nullptr;
    QLineEdit *E_IP4 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *L_Ping = nullptr;
    FlatButton *Btn_Ping = nullptr;
    QLabel *LPing = nullptr;
    QLabel *L_Options = nullptr;
    QCheckBox *CB_Firmware = nullptr;
    QCheckBox *CB_Read_Firm = nullptr;
    QCheckBox *CB_Conf = nullptr;
    QCheckBox *CB_Read_Conf = nullptr;
    FlatButton *Btn_Cancel = nullptr;
    FlatButton *Btn_Next = nullptr;
    FlatButton *Btn_Update = nullptr;

    int ping_ = 0;             // last reply: 0 none, 1 with data, 2 without
    bool startPing = false;  // the last check found the device
    QDomDocument XML1;         // the last job written

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString addressText() const;
    void setPingText(const QString &text, const QColor &color);
    void showStage(bool second);

    std::unique_ptr<IcmpEcho> m_systemEcho;
    std::unique_ptr<PingClock> m_systemClock;
    IcmpEcho *m_echo = nullptr;
    PingClock *m_clock = nullptr;
    bool m_pinging = false;
};
