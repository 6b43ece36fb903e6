#include "comm/ui/CommunicationDialog.h"

#include "foundation/UComon.h"
#include "comm/ui/GroupToggleButton.h"
#include "comm/ui/TypedLowerEdit.h"
#include "widgets/FlatButton.h"
#include "widgets/Pictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int ClientWidth = 312;
constexpr int NameStationLength = 31;

// Builders of the controls; the name is the object name used by tests.
QLabel *label(QWidget *parent, const char *name, int left, int top, const QString &text = {})
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->move(left, top);
    l->adjustSize();
    return l;
}

// A line edit; placed now when a place is given, else by the layout.
QLineEdit *edit(QWidget *parent, const char *name, QRect place = {})
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    if (!place.isNull())
        e->setGeometry(place);
    return e;
}

QCheckBox *check(QWidget *parent, const char *name)
{
    auto *c = new QCheckBox(parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

QComboBox *list(QWidget *parent, const char *name, ParGenPar par)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->addItems(parGenEntries(par));
    c->setMaxVisibleItems(c->count());
    return c;
}

// The three dots between the octet edits of one address row.
void dots(QWidget *parent, std::initializer_list<QLabel **> labels, std::initializer_list<const char *> names,
          int top)
{
    const int lefts[] = {77, 143, 209};
    auto name = names.begin();
    int i = 0;
    for (QLabel **l : labels)
        *l = label(parent, *name++, lefts[i++], top, QStringLiteral("."));
}

// Four octet edits at the lefts 16, 82, 148 and 214.
void octets(QWidget *parent, std::initializer_list<QLineEdit **> edits,
            std::initializer_list<const char *> names, int top)
{
    auto name = names.begin();
    int left = 16;
    for (QLineEdit **e : edits) {
        *e = edit(parent, *name++, QRect(left, top, 60, 21));
        left += 66;
    }
}

}  // namespace

CommunicationDialog::CommunicationDialog(QWidget *parent)
    : FramedDialog(parent, QStringLiteral("TFParGen"), QSize(ClientWidth, 872), true)
{
    FormCreate();
}

void CommunicationDialog::FormCreate()
{
    L_SW_Code->setText(UComon::codeSw);
    // The buttons stand on the form right under the groups.
    P_Buttons->hide();
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    createProfinet();
    createModbusMaster();

    Btn_OK = new FlatButton(QStringLiteral("Btn_OK"), QRect(68, 0, 112, 28), this);
    Btn_OK->setPicture(Pictures::Draw(Pictures::Kind::Ok, 16));
    Btn_Cancel = new FlatButton(QStringLiteral("Btn_Cancel"), QRect(192, 0, 112, 28), this);
    Btn_Cancel->setPicture(Pictures::Draw(Pictures::Kind::Cancel, 16));
    connect(Btn_OK, &QAbstractButton::clicked, this, &CommunicationDialog::Btn_OK_Click);
    connect(Btn_Cancel, &QAbstractButton::clicked, this, &CommunicationDialog::Btn_Cancel_Click);
    for (GroupToggleButton *b : {Btn_PROFINET_Collapse, Btn_Modbus_Master_Collapse})
        connect(b, &QAbstractButton::clicked, this, [this, b] { Btn_GB_Collapse(b); });
    for (GroupToggleButton *b : {Btn_PROFINET_Expande, Btn_Modbus_Master_Expande})
        connect(b, &QAbstractButton::clicked, this, [this, b] { Btn_GB_Expande(b); });

    m_controls = {E_IP1, E_IP2, E_IP3, E_IP4, E_SM1, E_SM2, E_SM3, E_SM4, E_GAT1, E_GAT2, E_GAT3, E_GAT4,
                  CB_EN_GAT, E_PORT, E_Profinet_Name_Station, E_NB_IN_PROFINET, E_NB_OUT_PROFINET,
                  CB_PROFINET_En_Diagnostic, E_PROFINET_Diagnostic_Address, CB_PROFINET_En_Modbus_Poll,
                  E_PROFINET_ModPolls_Address, CB_Serial_Modbus_Master, CB_Baud_Modbus_Master,
                  CB_Par_Modbus_Master, CB_Stop_Modbus_Master, E_TO_Modbus_Master, E_CD_Modbus_Master,
                  CB_En_Poll_PROFI_OK_Modbus_Master, CB_Clear_data_PROFI_Fault_Modbus_Master,
                  CB_ModMaster_EnableMode};
    m_octets = {E_IP1, E_IP2, E_IP3, E_IP4, E_SM1, E_SM2, E_SM3, E_SM4, E_GAT1, E_GAT2, E_GAT3, E_GAT4};
    for (QLineEdit *e : m_octets)
        e->installEventFilter(this);
    connectChanges();

    // Both groups start expanded; the layout shows them.
    GB_PROFINET->hide();
    GB_Modbus_Master->hide();
    GB_PROFINET_Visible = true;
    GB_Modbus_Master_Visible = true;
    Btn_PROFINET_Expande->hide();
    Btn_Modbus_Master_Expande->hide();
    layoutGroups();
    retranslate();
}

void CommunicationDialog::createProfinet()
{
    GB_PROFINET = new QGroupBox(this);
    GB_PROFINET->setObjectName(QStringLiteral("GB_PROFINET"));
    QWidget *g = GB_PROFINET;

    L_PROFINET_IP_Add = label(g, "L_PROFINET_IP_Add", 16, 24);
    octets(g, {&E_IP1, &E_IP2, &E_IP3, &E_IP4}, {"E_IP1", "E_IP2", "E_IP3", "E_IP4"}, 43);
    dots(g, {&Label2, &Label3, &Label7}, {"Label2", "Label3", "Label7"}, 46);

    L_PROFINET_Subnet_Mask = label(g, "L_PROFINET_Subnet_Mask", 16, 79);
    octets(g, {&E_SM1, &E_SM2, &E_SM3, &E_SM4}, {"E_SM1", "E_SM2", "E_SM3", "E_SM4"}, 98);
    dots(g, {&Label9, &Label10, &Label11}, {"Label9", "Label10", "Label11"}, 101);

    CB_EN_GAT = check(g, "CB_EN_GAT");
    CB_EN_GAT->setGeometry(16, 134, 97, 17);
    octets(g, {&E_GAT1, &E_GAT2, &E_GAT3, &E_GAT4}, {"E_GAT1", "E_GAT2", "E_GAT3", "E_GAT4"}, 154);
    dots(g, {&Label6, &Label12, &Label13}, {"Label6", "Label12", "Label13"}, 157);

    // Rows placed by the layout.
    L_PROFINET_Port = label(g, "L_PROFINET_Port", 0, 0);
    E_PORT = edit(g, "E_PORT");
    L_PROFINET_Name_Station = label(g, "L_PROFINET_Name_Station", 16, 223);
    E_Profinet_Name_Station = new TypedLowerEdit(NameStationLength, g);
    E_Profinet_Name_Station->setObjectName(QStringLiteral("E_Profinet_Name_Station"));
    E_Profinet_Name_Station->setGeometry(16, 242, 258, 21);
    L_PROFINET_Byte_IN = label(g, "L_PROFINET_Byte_IN", 0, 0);
    E_NB_IN_PROFINET = edit(g, "E_NB_IN_PROFINET");
    L_PROFINET_Byte_OUT = label(g, "L_PROFINET_Byte_OUT", 0, 0);
    E_NB_OUT_PROFINET = edit(g, "E_NB_OUT_PROFINET");
    CB_PROFINET_En_Diagnostic = check(g, "CB_PROFINET_En_Diagnostic");
    E_PROFINET_Diagnostic_Address = edit(g, "E_PROFINET_Diagnostic_Address");
    CB_PROFINET_En_Modbus_Poll = check(g, "CB_PROFINET_En_Modbus_Poll");
    E_PROFINET_ModPolls_Address = edit(g, "E_PROFINET_ModPolls_Address");

    Btn_PROFINET_Collapse = new GroupToggleButton(QStringLiteral("Btn_PROFINET_Collapse"),
                                                  GroupToggleButton::Sign::Minus, g);
    Btn_PROFINET_Expande = new GroupToggleButton(QStringLiteral("Btn_PROFINET_Expande"),
                                                 GroupToggleButton::Sign::Plus, g);
}

void CommunicationDialog::createModbusMaster()
{
    GB_Modbus_Master = new QGroupBox(this);
    GB_Modbus_Master->setObjectName(QStringLiteral("GB_Modbus_Master"));
    QWidget *g = GB_Modbus_Master;

    L_ModMaster_Serial = label(g, "L_ModMaster_Serial", 16, 24);
    CB_Serial_Modbus_Master = list(g, "CB_Serial_Modbus_Master", ParGenPar::MODBUS_MASTER_SERIAL);
    CB_Serial_Modbus_Master->setGeometry(82, 21, 192, 22);
    L_ModMaster_Baud = label(g, "L_ModMaster_Baud", 16, 58);
    CB_Baud_Modbus_Master = list(g, "CB_Baud_Modbus_Master", ParGenPar::MODBUS_MASTER_BAUDRATE);
    CB_Baud_Modbus_Master->setGeometry(82, 55, 192, 22);
    L_ModMaster_Par = label(g, "L_ModMaster_Par", 16, 92);
    CB_Par_Modbus_Master = list(g, "CB_Par_Modbus_Master", ParGenPar::MODBUS_MASTER_PARITY);
    CB_Par_Modbus_Master->setGeometry(82, 89, 192, 22);

    // Rows placed by the layout.
    L_ModMaster_Stop = label(g, "L_ModMaster_Stop", 0, 0);
    CB_Stop_Modbus_Master = list(g, "CB_Stop_Modbus_Master", ParGenPar::MODBUS_MASTER_STOPBITS);
    L_ModMaster_EnableMode = label(g, "L_ModMaster_EnableMode", 0, 0);
    CB_ModMaster_EnableMode = list(g, "CB_ModMaster_EnableMode", ParGenPar::MODBUS_MASTER_ENABLE_MODE);
    L_ModMaster_TO = label(g, "L_ModMaster_TO", 0, 0);
    E_TO_Modbus_Master = edit(g, "E_TO_Modbus_Master");
    L_ModMaster_Idle = label(g, "L_ModMaster_Idle", 0, 0);
    E_CD_Modbus_Master = edit(g, "E_CD_Modbus_Master");

    CB_En_Poll_PROFI_OK_Modbus_Master = check(g, "CB_En_Poll_PROFI_OK_Modbus_Master");
    CB_En_Poll_PROFI_OK_Modbus_Master->setGeometry(16, 262, 261, 17);
    CB_Clear_data_PROFI_Fault_Modbus_Master = check(g, "CB_Clear_data_PROFI_Fault_Modbus_Master");
    CB_Clear_data_PROFI_Fault_Modbus_Master->setGeometry(16, 296, 261, 17);

    Btn_Modbus_Master_Collapse = new GroupToggleButton(QStringLiteral("Btn_Modbus_Master_Collapse"),
                                                       GroupToggleButton::Sign::Minus, g);
    Btn_Modbus_Master_Expande = new GroupToggleButton(QStringLiteral("Btn_Modbus_Master_Expande"),
                                                      GroupToggleButton::Sign::Plus, g);
}

void CommunicationDialog::retranslate()
{
    using UComon::Text;
    setWindowTitle(Text(86));
    L_SW_Desc->setText(Text(87));
    GB_PROFINET->setTitle(Text(88));
    GB_Modbus_Master->setTitle(Text(114));
    const std::pair<QLabel *, int> labels[] = {
        {L_PROFINET_IP_Add, 89},   {L_PROFINET_Subnet_Mask, 90}, {L_PROFINET_Name_Station, 93},
        {L_PROFINET_Byte_IN, 97},  {L_PROFINET_Byte_OUT, 98},    {L_ModMaster_Serial, 115},
        {L_ModMaster_Baud, 116},   {L_ModMaster_Par, 117},       {L_ModMaster_Stop, 959},
        {L_ModMaster_EnableMode, 1852}, {L_ModMaster_TO, 118},   {L_ModMaster_Idle, 119},
    };
    for (const auto &[l, n] : labels) {
        l->setText(Text(n));
        l->adjustSize();
    }
    CB_EN_GAT->setText(Text(91));
    CB_PROFINET_En_Diagnostic->setText(Text(711));
    CB_PROFINET_En_Modbus_Poll->setText(Text(957));
    CB_En_Poll_PROFI_OK_Modbus_Master->setText(Text(966));
    CB_Clear_data_PROFI_Fault_Modbus_Master->setText(Text(1835));
    for (QWidget *b : {Btn_PROFINET_Collapse, Btn_Modbus_Master_Collapse})
        b->setToolTip(Text(978));
    for (QWidget *b : {Btn_PROFINET_Expande, Btn_Modbus_Master_Expande})
        b->setToolTip(Text(979));
    Btn_OK->setText(Text(149));
    Btn_Cancel->setText(Text(150));
}
