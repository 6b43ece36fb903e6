/*
 * Builds the communication dialog: a PROFINET group and a Modbus Master group of controls, each
 * control bound to one parameter slot in m_parameterControls, so that putValues and values convert
 * between a ParGenSet and the widgets. Every non-spontaneous show reads the project's access
 * table, which gives the poll byte count used by validation, and its parameter file. It then fills
 * the controls, shows any read failures under the groups and in a box, folds groups that do not
 * fit the screen and centres the dialog. layoutGroups recomputes every position and the fixed
 * size, and each expand or collapse runs it again. OK validates, confirms and backs up an
 * incompletely read file, then writes.
 */
#include "comm/ui/CommunicationDialog.h"

#include "comm/ParGenChecks.h"
#include "comm/ParGenFile.h"
#include "comm/ParGenPolls.h"
#include "comm/ui/CommunicationTexts.h"
#include "comm/ui/GroupToggleButton.h"
#include "comm/ui/TypedLowerEdit.h"
#include "foundation/AtomicFile.h"
#include "foundation/XmlReading.h"
#include "widgets/AccessibleNames.h"
#include "widgets/Controls.h"
#include "widgets/FlatButton.h"
#include "widgets/Ipv4OctetEdit.h"
#include "widgets/MessageService.h"
#include "widgets/Pictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QShowEvent>

namespace {

// Geometry of the dialog and its two groups.
constexpr int ClientWidth = 312;
// With both groups expanded and no warning, layoutGroups arrives at exactly this height (see the
// worked example there).
constexpr int DesignHeight = 872;
constexpr int GroupLeft = 8;
constexpr int GroupWidth = 296;
constexpr int FirstGroupTop = 70;
constexpr int GroupGap = 6;
constexpr int CollapsedHeight = 26;
constexpr int GroupBottomMargin = 15;
constexpr int ButtonGap = 13;
constexpr int ClientBottomMargin = 54;

// Characters the user may type into the station name.
constexpr int StationNameLength = 31;

// Rows of the text table not set by retranslate's table.
constexpr int TextPort = 151;
constexpr int TextLeaveWithoutSaving = 187;

// The bottom edge in the parent's coordinates, used to stack groups, the warning and the buttons.
int bottomOf(const QWidget *widget)
{
    return widget->y() + widget->height();
}

// Builders of the controls; the name is the object name used by tests.
QLabel *addLabel(QWidget *parent, const char *name, int left, int top, const QString &text = {})
{
    QLabel *label = Controls::label(parent, QLatin1String(name), {left, top}, text);
    // Sized to its text; labels created empty are sized again in retranslate once they get a
    // caption.
    label->adjustSize();
    return label;
}

// A line edit; its place is set by the layout.
QLineEdit *addEdit(QWidget *parent, const char *name)
{
    return Controls::lineEdit(parent, QLatin1String(name));
}

QCheckBox *addCheck(QWidget *parent, const char *name)
{
    return Controls::checkBox(parent, QLatin1String(name));
}

// A list holding the fixed entries of a parameter.
QComboBox *addList(QWidget *parent, const char *name, ParGenPar par)
{
    QComboBox *list = Controls::comboBox(parent, QLatin1String(name));
    list->addItems(parGenEntries(par));
    // The popup shows every entry without scrolling.
    list->setMaxVisibleItems(list->count());
    return list;
}

// One address row: four octet edits named prefix1 to prefix4 at the lefts
// 16, 82, 148 and 214, then the three dots between them.
std::array<Ipv4OctetEdit *, 4> addAddressRow(QWidget *parent, const char *prefix,
                                             const std::array<const char *, 3> &dotNames, int top)
{
    // Octets are 60 wide with a step of 66, so the lefts run 16, 82, 148, 214; each dot label sits
    // in the 6-pixel gap, for example 16 + 60 = 76, so the dot goes at 77.
    std::array<Ipv4OctetEdit *, 4> edits{};
    int left = 16;
    for (int i = 0; i < 4; ++i) {
        const QString name = QLatin1String(prefix) + QString::number(i + 1);
        edits[i] = new Ipv4OctetEdit(name, QRect(left, top, 60, 21), parent);
        left += 66;
    }
    constexpr int dotLefts[] = {77, 143, 209};
    for (int i = 0; i < 3; ++i)
        addLabel(parent, dotNames[i], dotLefts[i], top + 3, QStringLiteral("."));
    return edits;
}

// The error box of a project file that cannot be read or written.
QString fileFailureText(const QString &path, const QString &error)
{
    // Path on the first line in the platform's separators, the error on the second.
    return QDir::toNativeSeparators(path) + u'\n' + error;
}

// The active project's files; empty without a project.
QString parameterFileOf(const Session &session)
{
    return session.project() ? session.project()->parameterFile() : QString();
}

QString accessFileOf(const Session &session)
{
    return session.project() ? session.project()->accessFile() : QString();
}

}  // namespace

CommunicationDialog::CommunicationDialog(const WindowContext &context, QWidget *parent)
    : FramedDialog(parent, QStringLiteral("TFParGen"), QSize(ClientWidth, DesignHeight), true)
    , m_context(context)
{
    // If the body is not built yet, retranslate sets only the title and the description.
    retranslate();
}

void CommunicationDialog::buildBody()
{
    // The buttons stand on the form right under the groups.
    hideButtonPanel();
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // Order matters: mapParameterControls needs every control created, and connectChanges walks
    // that map.
    createProfinetGroup();
    createModbusMasterGroup();
    createButtons();
    mapParameterControls();
    connectChanges();

    // Both groups start expanded; the layout shows them.
    m_profinetGroup->hide();
    m_modbusMasterGroup->hide();
    m_profinetExpandButton->hide();
    m_modbusMasterExpandButton->hide();
    layoutGroups();
    // Run again now that the controls exist, so that every caption is set.
    retranslate();
}

void CommunicationDialog::createProfinetGroup()
{
    m_profinetGroup = new QGroupBox(this);
    m_profinetGroup->setObjectName(QStringLiteral("GB_PROFINET"));
    QWidget *group = m_profinetGroup;

    m_ipAddressLabel = addLabel(group, "L_PROFINET_IP_Add", 16, 24);
    m_ipAddressEdits = addAddressRow(group, "E_IP", {"Label2", "Label3", "Label7"}, 43);

    m_subnetMaskLabel = addLabel(group, "L_PROFINET_Subnet_Mask", 16, 79);
    m_subnetMaskEdits = addAddressRow(group, "E_SM", {"Label9", "Label10", "Label11"}, 98);

    m_gatewayCheck = addCheck(group, "CB_EN_GAT");
    m_gatewayCheck->setGeometry(16, 134, 97, 17);
    m_gatewayEdits = addAddressRow(group, "E_GAT", {"Label6", "Label12", "Label13"}, 154);

    // "." goes on from octet to octet through all three addresses.
    const OctetEdits &ip = m_ipAddressEdits;
    const OctetEdits &mask = m_subnetMaskEdits;
    const OctetEdits &gateway = m_gatewayEdits;
    Ipv4OctetEdit::chain({ip[0], ip[1], ip[2], ip[3], mask[0], mask[1], mask[2], mask[3], gateway[0], gateway[1],
                          gateway[2], gateway[3]});

    // Rows placed by the layout.
    m_portLabel = addLabel(group, "L_PROFINET_Port", 0, 0);
    m_portEdit = addEdit(group, "E_PORT");
    m_stationNameLabel = addLabel(group, "L_PROFINET_Name_Station", 16, 223);
    m_stationNameEdit = new TypedLowerEdit(StationNameLength, group);
    m_stationNameEdit->setObjectName(QStringLiteral("E_Profinet_Name_Station"));
    m_stationNameEdit->setGeometry(16, 242, 258, 21);
    m_inputBytesLabel = addLabel(group, "L_PROFINET_Byte_IN", 0, 0);
    m_inputBytesEdit = addEdit(group, "E_NB_IN_PROFINET");
    m_outputBytesLabel = addLabel(group, "L_PROFINET_Byte_OUT", 0, 0);
    m_outputBytesEdit = addEdit(group, "E_NB_OUT_PROFINET");
    m_diagnosticCheck = addCheck(group, "CB_PROFINET_En_Diagnostic");
    m_diagnosticAddressEdit = addEdit(group, "E_PROFINET_Diagnostic_Address");
    m_modbusPollsCheck = addCheck(group, "CB_PROFINET_En_Modbus_Poll");
    m_modbusPollsAddressEdit = addEdit(group, "E_PROFINET_ModPolls_Address");

    m_profinetCollapseButton = new GroupToggleButton(QStringLiteral("Btn_PROFINET_Collapse"),
                                                     GroupToggleButton::Sign::Minus, group);
    m_profinetExpandButton = new GroupToggleButton(QStringLiteral("Btn_PROFINET_Expande"),
                                                   GroupToggleButton::Sign::Plus, group);
    // Expanding resizes the dialog through layoutGroups first, so fitsScreen then measures the new
    // height and may fold the other group.
    connect(m_profinetCollapseButton, &QAbstractButton::clicked, this, [this] { setProfinetExpanded(false); });
    connect(m_profinetExpandButton, &QAbstractButton::clicked, this, [this] {
        setProfinetExpanded(true);
        if (!fitsScreen())
            setModbusMasterExpanded(false);  // one open group at a time on a small screen
    });
}

void CommunicationDialog::createModbusMasterGroup()
{
    m_modbusMasterGroup = new QGroupBox(this);
    m_modbusMasterGroup->setObjectName(QStringLiteral("GB_Modbus_Master"));
    QWidget *group = m_modbusMasterGroup;

    m_serialLabel = addLabel(group, "L_ModMaster_Serial", 16, 24);
    // Entries come from parGenEntries for this parameter; the chosen index is what takeValue
    // stores.
    m_serialCombo = addList(group, "CB_Serial_Modbus_Master", ParGenPar::MODBUS_MASTER_SERIAL);
    m_serialCombo->setGeometry(82, 21, 192, 22);
    m_baudRateLabel = addLabel(group, "L_ModMaster_Baud", 16, 58);
    m_baudRateCombo = addList(group, "CB_Baud_Modbus_Master", ParGenPar::MODBUS_MASTER_BAUDRATE);
    m_baudRateCombo->setGeometry(82, 55, 192, 22);
    m_parityLabel = addLabel(group, "L_ModMaster_Par", 16, 92);
    m_parityCombo = addList(group, "CB_Par_Modbus_Master", ParGenPar::MODBUS_MASTER_PARITY);
    m_parityCombo->setGeometry(82, 89, 192, 22);

    // Rows placed by the layout.
    m_stopBitsLabel = addLabel(group, "L_ModMaster_Stop", 0, 0);
    m_stopBitsCombo = addList(group, "CB_Stop_Modbus_Master", ParGenPar::MODBUS_MASTER_STOPBITS);
    m_enableModeLabel = addLabel(group, "L_ModMaster_EnableMode", 0, 0);
    m_enableModeCombo = addList(group, "CB_ModMaster_EnableMode", ParGenPar::MODBUS_MASTER_ENABLE_MODE);
    m_timeoutLabel = addLabel(group, "L_ModMaster_TO", 0, 0);
    m_timeoutEdit = addEdit(group, "E_TO_Modbus_Master");
    m_cyclicDelayLabel = addLabel(group, "L_ModMaster_Idle", 0, 0);
    m_cyclicDelayEdit = addEdit(group, "E_CD_Modbus_Master");

    m_pollWhenProfinetOkCheck = addCheck(group, "CB_En_Poll_PROFI_OK_Modbus_Master");
    m_pollWhenProfinetOkCheck->setGeometry(16, 262, 261, 17);
    m_clearOnProfinetFaultCheck = addCheck(group, "CB_Clear_data_PROFI_Fault_Modbus_Master");
    m_clearOnProfinetFaultCheck->setGeometry(16, 296, 261, 17);

    m_modbusMasterCollapseButton = new GroupToggleButton(QStringLiteral("Btn_Modbus_Master_Collapse"),
                                                         GroupToggleButton::Sign::Minus, group);
    m_modbusMasterExpandButton = new GroupToggleButton(QStringLiteral("Btn_Modbus_Master_Expande"),
                                                       GroupToggleButton::Sign::Plus, group);
    connect(m_modbusMasterCollapseButton, &QAbstractButton::clicked, this,
            [this] { setModbusMasterExpanded(false); });
    connect(m_modbusMasterExpandButton, &QAbstractButton::clicked, this,
            [this] {
                setModbusMasterExpanded(true);
                if (!fitsScreen())
                    setProfinetExpanded(false);
            });
}

void CommunicationDialog::createButtons()
{
    Pictures &pictures = m_context.pictures();
    m_okButton = new FlatButton(QStringLiteral("Btn_OK"), QRect(68, 0, 112, 28), this);
    m_okButton->setPicture(pictures.picture(Pictures::Kind::Ok, 16));
    m_cancelButton = new FlatButton(QStringLiteral("Btn_Cancel"), QRect(192, 0, 112, 28), this);
    m_cancelButton->setPicture(pictures.picture(Pictures::Kind::Cancel, 16));
    // Enter in the dialog triggers OK.
    m_okButton->setDefault(true);
    connect(m_okButton, &QAbstractButton::clicked, this, &CommunicationDialog::onOkClicked);
    connect(m_cancelButton, &QAbstractButton::clicked, this, &CommunicationDialog::onCancelClicked);

    // Placed and shown by layoutGroups only when setLoadWarning gave it text.
    m_loadWarning = Controls::label(this, QStringLiteral("L_Load_Warning"), {GroupLeft, 0});
    m_loadWarning->setWordWrap(true);
    QPalette palette = m_loadWarning->palette();
    palette.setColor(QPalette::WindowText, QColor(176, 0, 0));
    m_loadWarning->setPalette(palette);
    m_loadWarning->hide();
}

void CommunicationDialog::mapParameterControls()
{
    const OctetEdits &ip = m_ipAddressEdits;
    const OctetEdits &mask = m_subnetMaskEdits;
    const OctetEdits &gateway = m_gatewayEdits;
    // This is the stored parameter order, not the screen order: putValue and takeValue index this
    // array by the enum's number, which is why the enable mode list comes last although its row is
    // above the timeout.
    m_parameterControls = {ip[0], ip[1], ip[2], ip[3], mask[0], mask[1], mask[2], mask[3],
                           gateway[0], gateway[1], gateway[2], gateway[3],
                           m_gatewayCheck, m_portEdit, m_stationNameEdit, m_inputBytesEdit, m_outputBytesEdit,
                           m_diagnosticCheck, m_diagnosticAddressEdit, m_modbusPollsCheck,
                           m_modbusPollsAddressEdit, m_serialCombo, m_baudRateCombo, m_parityCombo,
                           m_stopBitsCombo, m_timeoutEdit, m_cyclicDelayEdit, m_pollWhenProfinetOkCheck,
                           m_clearOnProfinetFaultCheck, m_enableModeCombo};
}

void CommunicationDialog::connectChanges()
{
    // textChanged and currentIndexChanged also fire when putValues fills the controls, so
    // loadFromFiles clears m_changed afterwards; clicked fires only on user action.
    for (QWidget *control : m_parameterControls) {
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            connect(edit, &QLineEdit::textChanged, this, &CommunicationDialog::onValueChanged);
        else if (auto *list = qobject_cast<QComboBox *>(control))
            connect(list, &QComboBox::currentIndexChanged, this, &CommunicationDialog::onValueChanged);
        else if (auto *check = qobject_cast<QCheckBox *>(control))
            connect(check, &QCheckBox::clicked, this, &CommunicationDialog::onValueChanged);
    }
}

void CommunicationDialog::retranslate()
{
    setWindowTitle(m_context.text(86));
    setDescription(m_context.text(87));
    if (!isBuilt())
        return;
    m_profinetGroup->setTitle(m_context.text(88));
    m_modbusMasterGroup->setTitle(m_context.text(114));
    // Each label is resized after its text changes so that its width follows the language.
    const std::pair<QLabel *, int> labels[] = {
        {m_ipAddressLabel, 89},   {m_subnetMaskLabel, 90},     {m_stationNameLabel, 93},
        {m_inputBytesLabel, 97},  {m_outputBytesLabel, 98},    {m_serialLabel, 115},
        {m_baudRateLabel, 116},   {m_parityLabel, 117},        {m_stopBitsLabel, 959},
        {m_enableModeLabel, 1852}, {m_timeoutLabel, 118},      {m_cyclicDelayLabel, 119},
    };
    for (const auto &[label, row] : labels) {
        label->setText(m_context.text(row));
        label->adjustSize();
    }
    m_gatewayCheck->setText(m_context.text(91));
    m_diagnosticCheck->setText(m_context.text(711));
    m_modbusPollsCheck->setText(m_context.text(957));
    m_pollWhenProfinetOkCheck->setText(m_context.text(966));
    m_clearOnProfinetFaultCheck->setText(m_context.text(1835));
    // The tooltip and the accessible name come from the same text row.
    for (QWidget *button : {m_profinetCollapseButton, m_modbusMasterCollapseButton}) {
        button->setToolTip(m_context.text(978));
        button->setAccessibleName(AccessibleNames::fromCaption(m_context.text(978)));
    }
    for (QWidget *button : {m_profinetExpandButton, m_modbusMasterExpandButton}) {
        button->setToolTip(m_context.text(979));
        button->setAccessibleName(AccessibleNames::fromCaption(m_context.text(979)));
    }
    // Runs after the captions are set, so names taken from the labels follow the current language.
    nameControls();
    m_okButton->setText(m_context.text(149));
    m_cancelButton->setText(m_context.text(150));
}

// The edits and lists say the caption of their row.
void CommunicationDialog::nameControls()
{
    // Converts a row of four octet edits into the list that nameRow takes.
    const auto row = [](const OctetEdits &edits) { return QList<QWidget *>(edits.begin(), edits.end()); };
    AccessibleNames::nameRow(m_context.text(89), row(m_ipAddressEdits));
    AccessibleNames::nameRow(m_context.text(90), row(m_subnetMaskEdits));
    AccessibleNames::nameRow(m_context.text(91), row(m_gatewayEdits));
    const std::pair<QLabel *, QWidget *> named[] = {
        {m_stationNameLabel, m_stationNameEdit},
        {m_inputBytesLabel, m_inputBytesEdit}, {m_outputBytesLabel, m_outputBytesEdit},
        {m_serialLabel, m_serialCombo},    {m_baudRateLabel, m_baudRateCombo},
        {m_parityLabel, m_parityCombo},    {m_stopBitsLabel, m_stopBitsCombo},
        {m_enableModeLabel, m_enableModeCombo}, {m_timeoutLabel, m_timeoutEdit},
        {m_cyclicDelayLabel, m_cyclicDelayEdit},
    };
    for (const auto &[label, control] : named)
        AccessibleNames::nameByLabel(label, control);
    // The port label takes its text when the dialog is shown.
    m_portLabel->setBuddy(m_portEdit);
    // The port label gets its text only in layoutGroups, so the edit's name is taken from the text
    // table directly and not from the label.
    m_portEdit->setAccessibleName(AccessibleNames::fromCaption(m_context.text(TextPort)));
    // These edits have no label of their own and are named after the check box on their row.
    m_diagnosticAddressEdit->setAccessibleName(AccessibleNames::fromCaption(m_context.text(711)));
    m_modbusPollsAddressEdit->setAccessibleName(AccessibleNames::fromCaption(m_context.text(957)));
}

void CommunicationDialog::placeProfinetRows()
{
    m_portLabel->move(16, 191);
    m_portEdit->setGeometry(148, 188, 128, 21);
    m_inputBytesLabel->move(16, 279);
    m_inputBytesEdit->setGeometry(147, 276, 126, 21);
    m_outputBytesLabel->move(16, 313);
    m_outputBytesEdit->setGeometry(147, 310, 126, 21);
    m_diagnosticCheck->setGeometry(16, 347, 97, 17);
    m_diagnosticAddressEdit->setGeometry(147, 344, 126, 21);
    m_modbusPollsCheck->setGeometry(16, 381, 131, 17);
    m_modbusPollsAddressEdit->setGeometry(147, 378, 126, 21);
    // Collapse and expand buttons share one spot; setProfinetExpanded shows only one of them.
    m_profinetCollapseButton->move(280, 10);
    m_profinetExpandButton->move(280, 10);
}

void CommunicationDialog::placeModbusMasterRows()
{
    m_stopBitsLabel->move(16, 126);
    m_stopBitsCombo->setGeometry(82, 123, 192, 22);
    m_enableModeLabel->move(16, 160);
    m_enableModeCombo->setGeometry(82, 157, 192, 22);
    m_timeoutLabel->move(16, 194);
    m_timeoutEdit->setGeometry(148, 191, 126, 21);
    m_cyclicDelayLabel->move(16, 228);
    m_cyclicDelayEdit->setGeometry(200, 225, 74, 21);
    m_modbusMasterCollapseButton->move(280, 10);
    m_modbusMasterExpandButton->move(280, 10);
}

void CommunicationDialog::layoutGroups()
{
    placeProfinetRows();
    // The port label follows the language from the next opening on.
    m_portLabel->setText(m_context.text(TextPort));
    m_portLabel->adjustSize();
    m_portEdit->setEnabled(true);
    // Expanded, the group ends below its last row: 378 + 21 + 15 = 414; collapsed, it is 26 high,
    // enough for the caption line only.
    const int profinetHeight = m_profinetExpanded ? bottomOf(m_modbusPollsAddressEdit) + GroupBottomMargin
                                                  : CollapsedHeight;
    m_profinetGroup->setGeometry(GroupLeft, FirstGroupTop, GroupWidth, profinetHeight);
    m_profinetGroup->show();

    placeModbusMasterRows();
    const int modbusHeight = m_modbusMasterExpanded ? bottomOf(m_clearOnProfinetFaultCheck) + GroupBottomMargin
                                                    : CollapsedHeight;
    // Stacked 6 pixels below the PROFINET group: with it expanded, 70 + 414 + 6 = 490.
    m_modbusMasterGroup->setGeometry(GroupLeft, bottomOf(m_profinetGroup) + GroupGap, GroupWidth, modbusHeight);
    m_modbusMasterGroup->show();

    // The load warning, when there is one, stands between the groups and
    // the buttons.
    int bottom = bottomOf(m_modbusMasterGroup);
    if (!m_loadWarning->text().isEmpty()) {
        // The label wraps, so its height is asked for at the group width.
        m_loadWarning->setGeometry(GroupLeft, bottom + GroupGap, GroupWidth,
                                   m_loadWarning->heightForWidth(GroupWidth));
        m_loadWarning->show();
        bottom = bottomOf(m_loadWarning);
    } else {
        m_loadWarning->hide();
    }

    const int buttonsTop = bottom + ButtonGap;
    m_okButton->move(m_okButton->x(), buttonsTop);
    m_cancelButton->move(m_cancelButton->x(), buttonsTop);
    // Both groups open, no warning: Modbus height 296 + 17 + 15 = 328, bottom 490 + 328 = 818,
    // buttons at 831, size 312 by 872. Both folded: bottoms 96 and 128, size 312 by 182.
    setFixedSize(ClientWidth, bottom + ClientBottomMargin);
}

// A collapsed group keeps only its caption line; the controls below it are
// cut off by its height.
void CommunicationDialog::setProfinetExpanded(bool expanded)
{
    m_ipAddressLabel->setVisible(expanded);
    m_profinetCollapseButton->setVisible(expanded);
    m_profinetExpandButton->setVisible(!expanded);
    // Stored before layoutGroups, which reads it to pick the group's height.
    m_profinetExpanded = expanded;
    layoutGroups();
}

void CommunicationDialog::setModbusMasterExpanded(bool expanded)
{
    m_serialLabel->setVisible(expanded);
    m_serialCombo->setVisible(expanded);
    m_modbusMasterCollapseButton->setVisible(expanded);
    m_modbusMasterExpandButton->setVisible(!expanded);
    m_modbusMasterExpanded = expanded;
    layoutGroups();
}

bool CommunicationDialog::fitsScreen() const
{
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    // With no screen known, the dialog counts as fitting and nothing is folded.
    if (!s)
        return true;
    // Before the first showing the frame is not known: allow for a title bar.
    constexpr int TitleBarAllowance = 40;
    // Visible, the frame's extra height is measured; otherwise 40 is assumed, so at 872 high the
    // dialog needs 912 free pixels.
    const int frame = isVisible() ? frameGeometry().height() - height() : TitleBarAllowance;
    return height() + frame <= s->availableGeometry().height();
}

void CommunicationDialog::foldToFitScreen()
{
    // Both groups open take 872 pixels: on a smaller screen (or a larger
    // scale) the dialog opens folded, Modbus Master first, so that OK stays
    // on the screen.
    if (m_modbusMasterExpanded && !fitsScreen())
        setModbusMasterExpanded(false);
    // Measured again after the first fold: on an 800-pixel free area, folding Modbus Master leaves
    // 570 + 40 = 610, so PROFINET stays open.
    if (m_profinetExpanded && !fitsScreen())
        setProfinetExpanded(false);
}

void CommunicationDialog::keepTitleOnScreen()
{
    // If the frame's top went above the screen, the title bar is brought back to y = 0.
    if (y() < 0)
        move(x(), 0);
}

void CommunicationDialog::putValue(ParGenPar par, const QString &text)
{
    // Indexed by the enum's number, as in takeValue; the name edit is tested before the generic
    // line edit branch so that loadText handles it.
    QWidget *control = m_parameterControls[static_cast<int>(par)];
    if (auto *name = qobject_cast<TypedLowerEdit *>(control))
        name->loadText(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->setText(text);
    else if (auto *check = qobject_cast<QCheckBox *>(control))
        check->setChecked(isFlagSet(text));
    else if (auto *list = qobject_cast<QComboBox *>(control))
        list->setCurrentIndex(parGenIndexOf(par, text));
}

QString CommunicationDialog::takeValue(ParGenPar par) const
{
    const QWidget *control = m_parameterControls[static_cast<int>(par)];
    if (auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (auto *check = qobject_cast<const QCheckBox *>(control))
        return check->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto *list = qobject_cast<const QComboBox *>(control))
        return QString::number(list->currentIndex());
    return {};
}

void CommunicationDialog::putValues(const ParGenSet &set)
{
    for (ParGenPar par : parGenAll())
        putValue(par, set[par]);
}

ParGenSet CommunicationDialog::values() const
{
    ParGenSet set;
    for (ParGenPar par : parGenAll())
        set[par] = takeValue(par);
    return set;
}

void CommunicationDialog::readModbusPollBytes(QStringList *boxTexts, QStringList *windowLines)
{
    // Reset first so that a failed read leaves 0 and not the count from an earlier showing.
    m_modbusPollBytes = 0;
    const QString accessFile = accessFileOf(m_context.session());
    const ModbusPollsRead read = readNumberModbusPolls(accessFile);
    if (read.malformed()) {
        // The poll field then counts as no requests, and the check of its
        // address says so in the window.
        boxTexts->append(fileFailureText(accessFile, read.error));
        // The box gets the full path and the error; the line under the groups gets only the file
        // name and the error, filled into the translated text.
        windowLines->append(m_context.text(CommunicationTexts::AccessFileUnusable)
                                .arg(QFileInfo(accessFile).fileName(), read.error));
        return;
    }
    m_modbusPollBytes = read.value.polls;
}

void CommunicationDialog::setLoadWarning(const QStringList &lines)
{
    m_loadWarning->setText(lines.join(u'\n'));
}

void CommunicationDialog::loadFromFiles()
{
    // Each file is read on its own: an unreadable access table leaves
    // ParGen.xml to be shown all the same.
    QStringList boxTexts;
    QStringList windowLines;
    readModbusPollBytes(&boxTexts, &windowLines);
    const QString parameterFile = parameterFileOf(m_context.session());
    const ParGenRead read = readParGenFile(parameterFile);
    // Kept for OK, which must not overwrite a partly read file without asking.
    m_parameterFileIncomplete = read.malformed();
    if (read.malformed()) {
        boxTexts.append(fileFailureText(parameterFile, read.error));
        // Prepended so that the parameter file's line comes before the access table's line,
        // although the access table was read first.
        windowLines.prepend(m_context.text(CommunicationTexts::ParameterFileIncomplete)
                                .arg(QFileInfo(parameterFile).fileName(), read.error));
    }
    // Filled even when the read was incomplete; the set then holds partly defaults.
    putValues(read.value);
    // Cleared after filling because putValues fires the change slots.
    m_changed = false;
    // Set before layoutGroups, which shows and sizes the warning from its text.
    setLoadWarning(windowLines);
    layoutGroups();
    // The dialog is not on screen yet: centre the box on the main window.
    if (!boxTexts.isEmpty())
        m_context.messages().error(parentWidget() ? parentWidget() : this, boxTexts.join(QStringLiteral("\n\n")));
}

bool CommunicationDialog::mayReplaceIncompleteFile(const QString &parameterFile)
{
    // No question when the file was read fully or does not exist yet.
    if (!m_parameterFileIncomplete || !QFileInfo::exists(parameterFile))
        return true;
    const QString native = QDir::toNativeSeparators(parameterFile);
    const QString backup = QDir::toNativeSeparators(backupPathOf(parameterFile));
    if (!m_context.messages().confirm(
            this, m_context.text(CommunicationTexts::ReplaceIncompleteFile).arg(native, backup)))
        return false;
    QString error;
    // If the backup cannot be made, the error is shown and the file is left unreplaced.
    if (!keepBackupCopy(parameterFile, &error)) {
        m_context.messages().error(this,
                                   m_context.text(CommunicationTexts::BackupFailed).arg(native, backup, error));
        return false;
    }
    return true;
}

bool CommunicationDialog::validateValues()
{
    // Only the first failing check is reported; the checks use the poll byte count read at this
    // showing.
    const std::optional<ParGenFailure> failure = firstParGenFailure(values(), m_modbusPollBytes);
    if (!failure)
        return true;
    m_context.messages().error(this, failure->message(m_context.session().texts()));
    return false;
}

void CommunicationDialog::onValueChanged()
{
    m_changed = true;
}

void CommunicationDialog::onOkClicked()
{
    // Validation, then confirmation and backup, then the write; the dialog closes only after a
    // successful write.
    if (!validateValues())
        return;
    const QString parameterFile = parameterFileOf(m_context.session());
    if (!mayReplaceIncompleteFile(parameterFile))
        return;  // the dialog stays open with the user's values
    QString error;
    if (!writeParGenFile(parameterFile, values(), &error)) {
        // The dialog stays open with the user's values; the old file is intact.
        m_context.messages().error(this, fileFailureText(parameterFile, error));
        return;
    }
    accept();
}

void CommunicationDialog::onCancelClicked()
{
    // Asks only when something changed; declining keeps the dialog open.
    if (m_changed && !m_context.messages().ask(this, m_context.text(TextLeaveWithoutSaving)))
        return;
    reject();
}

void CommunicationDialog::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        // Folding changes the height, so centring comes after loadFromFiles and foldToFitScreen;
        // only a show requested by the program reloads the files.
        loadFromFiles();
        foldToFitScreen();
        if (const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(s->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    FramedDialog::showEvent(event);
}

bool CommunicationDialog::event(QEvent *event)
{
    // Each activation of the built dialog pulls its title bar back onto the screen.
    if (event->type() == QEvent::WindowActivate && isBuilt())
        keepTitleOnScreen();
    return FramedDialog::event(event);
}

void CommunicationDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape leaves like the Cancel button, asking first when needed; the
    // close box leaves at once (reject).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        onCancelClicked();
        return;
    }
    FramedDialog::keyPressEvent(event);
}
