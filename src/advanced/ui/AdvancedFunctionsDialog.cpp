#include "advanced/ui/AdvancedFunctionsDialog.h"

#include "advanced/AdvancedDatagrams.h"
#include "advanced/DeviceAddress.h"
#include "advanced/PollDescriptions.h"
#include "advanced/ui/PollGridModel.h"
#include "foundation/UComon.h"
#include "widgets/WindowLook.h"
#include "widgets/FlatButton.h"
#include "widgets/GridDelegates.h"
#include "widgets/MessageService.h"
#include "widgets/Pictures.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace AdvancedDatagrams;
using UComon::Text;

namespace {

constexpr QSize ClientSize(635, 465);
constexpr int TitleHeight = 69;
constexpr int AddressHeight = 29;
constexpr int ButtonPanelHeight = 40;
constexpr int PictureSize = 18;

FlatButton *tabButton(const QString &name, int left, int top, Pictures::Kind picture,
                       QWidget *parent)
{
    auto *button = new FlatButton(name, QRect(left, top, 128, 28), parent);
    button->setPicture(Pictures::Draw(picture, PictureSize));
    return button;
}

QLabel *Label(const QString &name, int left, int top, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->move(left, top);
    return label;
}

QLineEdit *Edit(const QString &name, QRect geometry, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    return edit;
}

QComboBox *Combo(const QString &name, int left, int top, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(false);
    combo->setGeometry(left, top, 145, 22);
    return combo;
}

QWidget *tabPage(const QString &name)
{
    auto *page = new QWidget;
    page->setObjectName(name);
    WindowLook::applyBackground(page);
    return page;
}

// A panel 40 pixels high across the top of a tab page, above its grid.
QWidget *commandPanel(const QString &name, QWidget *page)
{
    auto *panel = new QWidget(page);
    panel->setObjectName(name);
    panel->setFixedHeight(40);
    return panel;
}

void setItems(QComboBox *combo, int firstText)
{
    combo->clear();
    combo->addItems({Text(firstText), Text(firstText + 1)});
    combo->setCurrentIndex(0);
}

void setLabel(QLabel *label, int text)
{
    label->setText(Text(text));
    label->adjustSize();
}

}  // namespace

AdvancedFunctionsDialog::AdvancedFunctionsDialog(QWidget *parent)
    : FramedDialog(parent, QStringLiteral("TFAdvanceFunctions"), ClientSize, false)
{
    createAddressPanel();
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    createStatusTab();
    createErrorsTab();
    createTransparentTab();
    createCommandsTab();
    PageControl1->setCurrentWidget(TS_B0B1);

    Btn_Exit = addPanelButton(QStringLiteral("Btn_Exit"), 16);
    Btn_Exit->setPicture(Pictures::Draw(Pictures::Kind::Close, PictureSize));

    connect(Btn_Read_Status, &FlatButton::clicked, this, &AdvancedFunctionsDialog::Btn_Read_StatusClick);
    connect(Btn_Write_Status, &FlatButton::clicked, this, &AdvancedFunctionsDialog::Btn_Write_StatusClick);
    connect(Btn_Copy, &FlatButton::clicked, this, &AdvancedFunctionsDialog::Btn_CopyClick);
    connect(Btn_Read_Errors, &FlatButton::clicked, this, &AdvancedFunctionsDialog::Btn_Read_ErrorsClick);
    connect(Btn_Read_Status_Transparent_Mode, &FlatButton::clicked, this,
            &AdvancedFunctionsDialog::Btn_Read_Status_Transparent_ModeClick);
    connect(Btn_Write_Status_Transparent_Mode, &FlatButton::clicked, this,
            &AdvancedFunctionsDialog::Btn_Write_Status_Transparent_ModeClick);
    connect(Btn_B5_Write, &FlatButton::clicked, this, &AdvancedFunctionsDialog::Btn_B5_WriteClick);
    connect(Btn_B6_Write, &FlatButton::clicked, this, &AdvancedFunctionsDialog::Btn_B6_WriteClick);
    connect(Btn_Exit, &FlatButton::clicked, this, &AdvancedFunctionsDialog::Btn_ExitClick);
    connect(&m_link, &DeviceLink::Received, this, &AdvancedFunctionsDialog::IdUDPS1UDPRead);

    L_SW_Code->setText(UComon::codeSw);
    layoutBody();
    retranslate();
}

void AdvancedFunctionsDialog::createAddressPanel()
{
    Panel_IP_Address = new QWidget(this);
    Panel_IP_Address->setObjectName(QStringLiteral("Panel_IP_Address"));
    L_IP_Address = Label(QStringLiteral("L_IP_Address"), 8, 6, Panel_IP_Address);
    E_IP_Address = Edit(QStringLiteral("E_IP_Address"), QRect(88, 3, 153, 21), Panel_IP_Address);
    L_Link_Status = new QLabel(Panel_IP_Address);
    L_Link_Status->setObjectName(QStringLiteral("L_Link_Status"));
    L_Link_Status->setWordWrap(true);  // two lines fit the panel
    L_Link_Status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette pal = L_Link_Status->palette();
    pal.setColor(QPalette::WindowText, QColor(192, 0, 0));
    L_Link_Status->setPalette(pal);
}

void AdvancedFunctionsDialog::createStatusTab()
{
    TS_B0B1 = tabPage(QStringLiteral("TS_B0B1"));
    Panel_CMD = commandPanel(QStringLiteral("Panel_CMD"), TS_B0B1);
    Btn_Read_Status = tabButton(QStringLiteral("Btn_Read_Status"), 4, 6, Pictures::Kind::Read, Panel_CMD);
    Btn_Write_Status = tabButton(QStringLiteral("Btn_Write_Status"), 140, 6, Pictures::Kind::Send, Panel_CMD);
    Btn_Copy = tabButton(QStringLiteral("Btn_Copy"), 276, 6, Pictures::Kind::Copy, Panel_CMD);
    ACG_Model = new PollGridModel(4, {ACG_Write_Status}, this);
    ACG = createGrid(TS_B0B1, Panel_CMD, ACG_Model, {40, 85, 85, 390});
    ACG->setObjectName(QStringLiteral("ACG"));
    m_writeStatusEditor = new ListDelegate({enableText(), disableText()}, ACG);
    ACG->setItemDelegateForColumn(ACG_Write_Status, m_writeStatusEditor);
    PageControl1->addTab(TS_B0B1, QString());
}

void AdvancedFunctionsDialog::createErrorsTab()
{
    TS_B2 = tabPage(QStringLiteral("TS_B2"));
    Panel1 = commandPanel(QStringLiteral("Panel1"), TS_B2);
    Btn_Read_Errors = tabButton(QStringLiteral("Btn_Read_Errors"), 4, 6, Pictures::Kind::Read, Panel1);
    ACG2_Model = new PollGridModel(3, {}, this);
    ACG2 = createGrid(TS_B2, Panel1, ACG2_Model, {40, 85, 475});
    ACG2->setObjectName(QStringLiteral("ACG2"));
    PageControl1->addTab(TS_B2, QString());
}

void AdvancedFunctionsDialog::createTransparentTab()
{
    TS_B3B4 = tabPage(QStringLiteral("TS_B3B4"));
    L_RS_TransparentMode = Label(QStringLiteral("L_RS_TransparentMode"), 4, 8, TS_B3B4);
    Btn_Read_Status_Transparent_Mode = tabButton(QStringLiteral("Btn_Read_Status_Transparent_Mode"),
                                                  4, 27, Pictures::Kind::Read, TS_B3B4);
    L_Status_TransparenMode = Label(QStringLiteral("L_Status_TransparenMode"), 4, 61, TS_B3B4);
    L_Status_TransparenMode->setText(QStringLiteral("--"));
    L_Status_TransparenMode->resize(400, 16);
    L_WS_TransparentMode = Label(QStringLiteral("L_WS_TransparentMode"), 4, 96, TS_B3B4);
    CB_WS_TransparentMode = Combo(QStringLiteral("CB_WS_TransparentMode"), 4, 115, TS_B3B4);
    Btn_Write_Status_Transparent_Mode = tabButton(QStringLiteral("Btn_Write_Status_Transparent_Mode"),
                                                   4, 143, Pictures::Kind::Send, TS_B3B4);
    PageControl1->addTab(TS_B3B4, QString());
}

void AdvancedFunctionsDialog::createCommandsTab()
{
    TS_B5B6 = tabPage(QStringLiteral("TS_B5B6"));
    L_Title_B5 = Label(QStringLiteral("L_Title_B5"), 4, 8, TS_B5B6);
    L_B5_IDDlave = Label(QStringLiteral("L_B5_IDDlave"), 4, 30, TS_B5B6);
    E_B5_IDSlave = Edit(QStringLiteral("E_B5_IDSlave"), QRect(79, 27, 121, 21), TS_B5B6);
    E_B5_IDSlave->setText(QStringLiteral("1"));
    CB_B5_EnableDisable = Combo(QStringLiteral("CB_B5_EnableDisable"), 4, 54, TS_B5B6);
    Btn_B5_Write = tabButton(QStringLiteral("Btn_B5_Write"), 4, 82, Pictures::Kind::Send, TS_B5B6);
    L_Title_B6 = Label(QStringLiteral("L_Title_B6"), 4, 134, TS_B5B6);
    L_B6_NumPoll = Label(QStringLiteral("L_B6_NumPoll"), 4, 156, TS_B5B6);
    E_B6_NumPoll = Edit(QStringLiteral("E_B6_NumPoll"), QRect(79, 153, 121, 21), TS_B5B6);
    E_B6_NumPoll->setText(QStringLiteral("1"));
    CB_B6_EnableDisable = Combo(QStringLiteral("CB_B6_EnableDisable"), 4, 180, TS_B5B6);
    Btn_B6_Write = tabButton(QStringLiteral("Btn_B6_Write"), 4, 208, Pictures::Kind::Send, TS_B5B6);
    PageControl1->addTab(TS_B5B6, QString());
}

QTableView *AdvancedFunctionsDialog::createGrid(QWidget *page, QWidget *panel, PollGridModel *model,
                                            const QList<int> &widths)
{
    auto *grid = new QTableView(page);
    // Row sizes first: set after the model they would touch all 1024 rows.
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->setModel(model);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setStretchLastSection(false);
    for (int c = 0; c < widths.size(); ++c)
        grid->horizontalHeader()->resizeSection(c, widths[c]);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                          | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid->setWordWrap(false);

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel);
    layout->addWidget(grid, 1);
    return grid;
}

void AdvancedFunctionsDialog::resizeEvent(QResizeEvent *event)
{
    FramedDialog::resizeEvent(event);
    layoutBody();
}

void AdvancedFunctionsDialog::layoutBody()
{
    Panel_IP_Address->setGeometry(0, TitleHeight, width(), AddressHeight);
    L_Link_Status->setGeometry(252, 0, qMax(0, width() - 260), AddressHeight);
    const int top = TitleHeight + AddressHeight;
    PageControl1->setGeometry(0, top, width(), qMax(0, height() - top - ButtonPanelHeight));
}

void AdvancedFunctionsDialog::retranslate()
{
    setWindowTitle(Text(814));
    L_SW_Desc->setText(Text(815));
    setLabel(L_IP_Address, 816);
    PageControl1->setTabText(0, Text(817));
    PageControl1->setTabText(1, Text(818));
    PageControl1->setTabText(2, Text(819));
    PageControl1->setTabText(3, Text(820));
    Btn_Read_Status->setText(Text(821));
    Btn_Write_Status->setText(Text(822));
    Btn_Copy->setText(Text(823));
    ACG_Model->setTitles({Text(824), Text(825), Text(826), Text(827)});
    Btn_Read_Errors->setText(Text(828));
    ACG2_Model->setTitles({Text(829), Text(830), Text(831)});
    setLabel(L_RS_TransparentMode, 832);
    Btn_Read_Status_Transparent_Mode->setText(Text(833));
    setLabel(L_WS_TransparentMode, 834);
    Btn_Write_Status_Transparent_Mode->setText(Text(835));
    setItems(CB_WS_TransparentMode, 836);
    setLabel(L_Title_B5, 838);
    setLabel(L_B5_IDDlave, 839);
    setItems(CB_B5_EnableDisable, 840);
    Btn_B5_Write->setText(Text(842));
    setLabel(L_Title_B6, 843);
    setLabel(L_B6_NumPoll, 844);
    setItems(CB_B6_EnableDisable, 845);
    Btn_B6_Write->setText(Text(847));
    Btn_Exit->setText(Text(848));
}

void AdvancedFunctionsDialog::showEvent(QShowEvent *event)
{
    FramedDialog::showEvent(event);
    if (event->spontaneous())
        return;
    if (const QScreen *display = screen())
        move(display->availableGeometry().center() - rect().center());
    FormShow();
}

void AdvancedFunctionsDialog::hideEvent(QHideEvent *event)
{
    FramedDialog::hideEvent(event);
    if (!event->spontaneous())
        FormClose();
}

void AdvancedFunctionsDialog::FormShow()
{
    m_fileProblem.clear();
    m_linkProblem.clear();
    QString error;
    if (!m_link.Open(&error))
        m_linkProblem = error;
    lastCommand = Last::None;
    QString problem;
    E_IP_Address->setText(readDeviceAddress(UComon::fileParGen, &problem));
    m_fileProblem = problem;
    ACG_Model->fillColumn(ACG_Write_Status, enableText());
    showDescriptions();
    showStatus();
}

void AdvancedFunctionsDialog::showDescriptions()
{
    ACG_Model->fillColumn(ACG_Description, QString());
    ACG2_Model->fillColumn(ACG2_Description, QString());
    const QString file = UComon::fileSetAccess;
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    const PollDescriptionsLoad load = loadPollDescriptions(file);
    ACG_Model->setColumn(ACG_Description, load.descriptions);
    ACG2_Model->setColumn(ACG2_Description, load.descriptions);
    if (!load.problem.isEmpty())
        m_fileProblem += (m_fileProblem.isEmpty() ? QString() : QStringLiteral("; ")) + load.problem;
}

void AdvancedFunctionsDialog::FormClose()
{
    m_link.Close();
}

QString AdvancedFunctionsDialog::statusLine() const
{
    return L_Link_Status->text();
}

void AdvancedFunctionsDialog::showStatus()
{
    QStringList parts;
    for (const QString &p : {m_linkProblem, m_fileProblem})
        if (!p.isEmpty())
            parts.append(p);
    const QString text = parts.join(QStringLiteral("; "));
    L_Link_Status->setText(text);
    L_Link_Status->setToolTip(text);
}

void AdvancedFunctionsDialog::sendCommand(const QByteArray &datagram)
{
    QString error;
    m_linkProblem = m_link.Send(E_IP_Address->text(), datagram, &error) ? QString() : error;
    showStatus();
}

void AdvancedFunctionsDialog::Btn_Read_StatusClick()
{
    lastCommand = Last::Status;
    sendCommand(readCommand(ReadStatus));
}

void AdvancedFunctionsDialog::Btn_Write_StatusClick()
{
    QList<bool> disabled;
    disabled.reserve(NumPolls);
    for (const QString &status : ACG_Model->Column(ACG_Write_Status))
        disabled.append(status == disableText());
    sendCommand(writeStatusCommand(disabled));
}

void AdvancedFunctionsDialog::Btn_CopyClick()
{
    QStringList written = ACG_Model->Column(ACG_Write_Status);
    const QStringList &read = ACG_Model->Column(ACG_Read_Status);
    for (qsizetype r = 0; r < read.size(); ++r) {
        if (read[r] == enableText() || read[r] == disableText())
            written[r] = read[r];
    }
    ACG_Model->setColumn(ACG_Write_Status, written);
}

void AdvancedFunctionsDialog::Btn_Read_ErrorsClick()
{
    lastCommand = Last::Errors;
    sendCommand(readCommand(ReadErrors));
}

void AdvancedFunctionsDialog::Btn_Read_Status_Transparent_ModeClick()
{
    L_Status_TransparenMode->setText(QStringLiteral("--"));
    lastCommand = Last::Transparent;
    sendCommand(readCommand(ReadTransparentMode));
}

void AdvancedFunctionsDialog::Btn_Write_Status_Transparent_ModeClick()
{
    sendCommand(writeTransparentModeCommand(CB_WS_TransparentMode->currentIndex() == 0));
}

void AdvancedFunctionsDialog::Btn_B5_WriteClick()
{
    const std::optional<quint8> slave = slaveIdOf(E_B5_IDSlave->text());
    if (!slave) {
        MessageService::Error(this, Text(853));
        return;
    }
    lastCommand = Last::Slave;
    sendCommand(slavePollsCommand(*slave, CB_B5_EnableDisable->currentIndex()));
}

void AdvancedFunctionsDialog::Btn_B6_WriteClick()
{
    const std::optional<quint8> poll = pollNumberOf(E_B6_NumPoll->text());
    if (!poll) {
        MessageService::Error(this, Text(854));
        return;
    }
    lastCommand = Last::Poll;
    sendCommand(singlePollCommand(*poll, CB_B6_EnableDisable->currentIndex()));
}

void AdvancedFunctionsDialog::Btn_ExitClick()
{
    accept();
}

void AdvancedFunctionsDialog::IdUDPS1UDPRead(const QByteArray &data)
{
    const Reply reply = decodeReply(lastCommand, data);
    switch (reply.kind) {
    case Reply::Kind::Status: {
        QStringList texts;
        texts.reserve(reply.disabled.size());
        for (const bool disabled : reply.disabled)
            texts.append(statusText(disabled));
        ACG_Model->setColumn(ACG_Read_Status, texts);
        break;
    }
    case Reply::Kind::Errors: {
        QStringList counts;
        counts.reserve(reply.errors.size());
        for (const quint32 count : reply.errors)
            counts.append(QString::number(count));
        ACG2_Model->setColumn(ACG2_Read_Errors, counts);
        break;
    }
    case Reply::Kind::Transparent:
        L_Status_TransparenMode->setText(Text(reply.transparentEnabled ? 852 : 851));
        break;
    case Reply::Kind::Ignored:
        break;
    }
}
