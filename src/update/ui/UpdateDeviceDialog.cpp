#include "update/ui/UpdateDeviceDialog.h"

#include "foundation/AtomicFile.h"
#include "foundation/Product.h"
#include "foundation/ProgramRunner.h"
#include "foundation/UComon.h"
#include "widgets/FlatButton.h"
#include "platform/IcmpEcho.h"
#include "widgets/MessageService.h"
#include "widgets/Pictures.h"
#include "update/PingCheck.h"
#include "update/UpdateJob.h"
#include "update/ValidIP.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

namespace {

constexpr int PictureSize = 18;

QLabel *label(QWidget *parent, const char *name, QPoint at, const QString &text = QString())
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->move(at);
    return l;
}

QLineEdit *addressBox(QWidget *parent, const char *name, int left)
{
    auto *e = new QLineEdit(QStringLiteral("0"), parent);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(left, 97, 41, 21);
    return e;
}

QCheckBox *checkBox(QWidget *parent, const char *name, QPoint at)
{
    auto *c = new QCheckBox(parent);
    c->setObjectName(QLatin1String(name));
    c->move(at);
    c->setChecked(true);  // all four at program start; kept for the run
    return c;
}

// Swallows a "." and hands the focus to the next box when it can take it.
void dotMovesOn(QChar &key, QLineEdit *next)
{
    if (key != QLatin1Char('.'))
        return;
    key = QChar();
    if (next->isVisible() && next->isEnabled())
        next->setFocus(Qt::TabFocusReason);  // selects its text, ready to be typed over
}

}  // namespace

UpdateDeviceDialog::UpdateDeviceDialog(QWidget *parent)
    : FramedDialog(parent, QStringLiteral("TFBootTCP"), QSize(350, 233), true),
      m_systemEcho(std::make_unique<SystemIcmpEcho>()),
      m_systemClock(std::make_unique<SystemPingClock>()),
      m_echo(m_systemEcho.get()),
      m_clock(m_systemClock.get())
{
    L_SW_Code->setText(UComon::codeSw);

    L_IP_Address = label(this, "L_IP_Address", {16, 75});
    E_IP1 = addressBox(this, "E_IP1", 35);
    E_IP2 = addressBox(this, "E_IP2", 91);
    E_IP3 = addressBox(this, "E_IP3", 147);
    E_IP4 = addressBox(this, "E_IP4", 203);
    Label2 = label(this, "Label2", {83, 105}, QStringLiteral("."));
    Label3 = label(this, "Label3", {139, 105}, QStringLiteral("."));
    Label4 = label(this, "Label4", {195, 105}, QStringLiteral("."));
    for (QLabel *dot : {Label2, Label3, Label4})
        dot->adjustSize();
    for (QLineEdit *box : {E_IP1, E_IP2, E_IP3})
        box->installEventFilter(this);
    L_Ping = label(this, "L_Ping", {16, 136});
    Btn_Ping = new FlatButton(QStringLiteral("Btn_Ping"), QRect(35, 155, 110, 28), this);
    Btn_Ping->setPicture(Pictures::Draw(Pictures::Kind::Ping, PictureSize));
    LPing = label(this, "LPing", {151, 163});

    L_Options = label(this, "L_Options", {16, 75});
    CB_Firmware = checkBox(this, "CB_Firmware", {36, 96});
    CB_Read_Firm = checkBox(this, "CB_Read_Firm", {56, 119});
    CB_Conf = checkBox(this, "CB_Conf", {36, 142});
    CB_Read_Conf = checkBox(this, "CB_Read_Conf", {56, 165});

    Btn_Cancel = addPanelButton(QStringLiteral("Btn_Cancel"), 16);
    Btn_Cancel->setPicture(Pictures::Draw(Pictures::Kind::Cancel, PictureSize));
    Btn_Next = addPanelButton(QStringLiteral("Btn_Next"), 134);
    Btn_Next->setPicture(Pictures::Draw(Pictures::Kind::Next, PictureSize));
    Btn_Update = addPanelButton(QStringLiteral("Btn_Update"), 16);
    Btn_Update->resize(228, 28);
    Btn_Update->setPicture(Pictures::Draw(Pictures::Kind::Execute, PictureSize));

    connect(Btn_Ping, &FlatButton::clicked, this, &UpdateDeviceDialog::LbButton1Click);
    connect(Btn_Cancel, &FlatButton::clicked, this, &QDialog::reject);
    connect(Btn_Next, &FlatButton::clicked, this, &UpdateDeviceDialog::LbButton2Click);
    connect(Btn_Update, &FlatButton::clicked, this, &UpdateDeviceDialog::LbButton4Click);

    showStage(false);
    retranslate();
}

UpdateDeviceDialog::~UpdateDeviceDialog() = default;

void UpdateDeviceDialog::retranslate()
{
    setWindowTitle(UComon::Text(70));
    L_SW_Desc->setText(UComon::Text(70));
    L_Ping->setText(UComon::Text(72));
    Btn_Ping->setText(UComon::Text(73));
    Btn_Cancel->setText(UComon::Text(74));
    Btn_Next->setText(UComon::Text(75));
    L_Options->setText(UComon::Text(76));
    CB_Firmware->setText(UComon::Text(77));
    CB_Read_Firm->setText(UComon::Text(78));
    CB_Conf->setText(UComon::Text(79));
    CB_Read_Conf->setText(UComon::Text(80));
    Btn_Update->setText(UComon::Text(81));
    for (QWidget *w : std::initializer_list<QWidget *>{L_Ping, L_Options, CB_Firmware, CB_Read_Firm,
                                                        CB_Conf, CB_Read_Conf})
        w->adjustSize();
}

void UpdateDeviceDialog::showEvent(QShowEvent *event)
{
    FramedDialog::showEvent(event);
    if (event->spontaneous())
        return;  // the window system showing it again, not a new showing
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    FormShow();
}

void UpdateDeviceDialog::FormShow()
{
    showStage(false);
    LPing->clear();
    QString ip1, ip2, ip3, ip4;
    if (!UComon::lastIpAddress.isEmpty() && isValidIp(UComon::lastIpAddress, ip1, ip2, ip3, ip4)) {
        E_IP1->setText(ip1);
        E_IP2->setText(ip2);
        E_IP3->setText(ip3);
        E_IP4->setText(ip4);
    }
    L_IP_Address->setText(UComon::Text(71) + QLatin1String(Product::DeviceCode));
    L_IP_Address->adjustSize();
    startPing = false;
}

void UpdateDeviceDialog::showStage(bool second)
{
    for (QWidget *w : std::initializer_list<QWidget *>{L_IP_Address, E_IP1, E_IP2, E_IP3, E_IP4, Label2,
                                                        Label3, Label4, L_Ping, Btn_Ping, LPing,
                                                        Btn_Cancel, Btn_Next})
        w->setVisible(!second);
    for (QWidget *w : std::initializer_list<QWidget *>{L_Options, CB_Firmware, CB_Read_Firm, CB_Conf,
                                                        CB_Read_Conf, Btn_Update})
        w->setVisible(second);
}

bool UpdateDeviceDialog::inSecondStage() const
{
    return !Btn_Update->isHidden() && Btn_Next->isHidden();
}

bool UpdateDeviceDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        if (text.size() == 1) {
            QChar key = text.at(0);
            if (watched == E_IP1)
                E_IP1KeyPress(key);
            else if (watched == E_IP2)
                E_IP2KeyPress(key);
            else if (watched == E_IP3)
                E_IP3KeyPress(key);
            if (key.isNull())
                return true;
        }
    }
    return FramedDialog::eventFilter(watched, event);
}

void UpdateDeviceDialog::E_IP1KeyPress(QChar &Key)
{
    dotMovesOn(Key, E_IP2);
}

void UpdateDeviceDialog::E_IP2KeyPress(QChar &Key)
{
    dotMovesOn(Key, E_IP3);
}

void UpdateDeviceDialog::E_IP3KeyPress(QChar &Key)
{
    dotMovesOn(Key, E_IP4);
}

bool UpdateDeviceDialog::isValidIp(const QString &IP, QString &ip1, QString &ip2, QString &ip3, QString &ip4)
{
    return ::isValidIp(IP, ip1, ip2, ip3, ip4);
}

QString UpdateDeviceDialog::addressText() const
{
    const QChar dot = QLatin1Char('.');
    return E_IP1->text() + dot + E_IP2->text() + dot + E_IP3->text() + dot + E_IP4->text();
}

void UpdateDeviceDialog::setPingServices(IcmpEcho *echo, PingClock *clock)
{
    m_echo = echo ? echo : m_systemEcho.get();
    m_clock = clock ? clock : m_systemClock.get();
}

void UpdateDeviceDialog::setPingText(const QString &text, const QColor &color)
{
    QPalette pal = LPing->palette();
    pal.setColor(QPalette::WindowText, color);
    LPing->setPalette(pal);
    LPing->setText(text);
    LPing->adjustSize();
}

void UpdateDeviceDialog::LbButton1Click()
{
    // The check lets the window handle events; a second click meanwhile
    // must not start a check inside the running one.
    if (m_pinging)
        return;
    m_pinging = true;
    startPing = false;
    ping_ = 0;
    const PingOutcome outcome = runPingCheck(*m_echo, *m_clock, [this] { return addressText(); },
                                               [this](int bytes) { PingReply(bytes); });
    m_pinging = false;
    startPing = outcome == PingOutcome::Found;
    switch (outcome) {
    case PingOutcome::Found:
        setPingText(UComon::Text(82), QColor(0, 128, 0));
        break;
    case PingOutcome::NotFound:
        setPingText(UComon::Text(83), QColor(255, 0, 0));
        break;
    case PingOutcome::BadHost:
        setPingText(UComon::Text(84), QColor(255, 0, 0));
        break;
    case PingOutcome::NoEcho:
        // Not the address's fault: say what is missing instead of text 84.
        setPingText(QStringLiteral("Error! This computer cannot send a ping"), QColor(255, 0, 0));
        MessageService::Error(this, QStringLiteral("Error! This computer cannot send a ping: no ICMP socket may be "
                                                   "opened and no ping program was found. Allow ICMP for your "
                                                   "group (net.ipv4.ping_group_range) or install a ping program."));
        break;
    }
}

void UpdateDeviceDialog::PingReply(int bytesReceived)
{
    ping_ = pingReplyState(bytesReceived);
}

void UpdateDeviceDialog::LbButton2Click()
{
    if (!startPing) {
        MessageService::Error(this, UComon::Text(85));
        return;
    }
    showStage(true);
    UComon::lastIpAddress = addressText();
}

bool UpdateDeviceDialog::writeJobFile()
{
    UpdateChoice choice;
    choice.Firmware = CB_Firmware->isChecked();
    choice.readFirm = CB_Read_Firm->isChecked();
    choice.Conf = CB_Conf->isChecked();
    choice.readConf = CB_Read_Conf->isChecked();
    XML1 = buildUpdateJob(addressText(), choice, UComon::pathMaster, UComon::pathProject);
    const QString path = updateJobFile(UComon::pathProgram);
    QString error;
    if (!writeXmlDocument(path, XML1, &error)) {
        MessageService::Error(this, QStringLiteral("Error! The file \"%1\" cannot be written: %2").arg(path, error));
        return false;
    }
    return true;
}

void UpdateDeviceDialog::LbButton4Click()
{
    if (!writeJobFile())
        return;  // without its job the updater must not run
    const QString program = updaterProgram(UComon::pathProgram);
    if (!UComon::startProgram(program, QStringList(), false))
        MessageService::Error(this, QStringLiteral("Error! The updater \"%1\" cannot be started; "
                                                   "no update was done.").arg(program));
}
