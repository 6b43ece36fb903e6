/*
 * Builds the Advance Functions dialog by hand: an address panel with a red status line, and four
 * tab pages for poll status, poll error counts, transparent mode, and enabling polls by slave or
 * by number. Each read click records its kind in Last_CMD and sends one datagram through m_link to
 * the typed address. Replies arrive in IdUDPS1UDPRead, which decodes them against Last_CMD and
 * fills the grids or the mode label. Showing the dialog opens the link, reads the device address
 * and poll descriptions, and shows any problems; hiding it closes the link.
 */
#include "advanced/UAdvanceFunctions.h"

#include "advanced/AdvancedDatagrams.h"
#include "advanced/DeviceAddress.h"
#include "advanced/PollDescriptions.h"
#include "advanced/PollGridModel.h"
#include "app/UComon.h"
#include "platform/DeviceLook.h"
#include "platform/FlatButton.h"
#include "platform/GridDelegates.h"
#include "platform/MessageService.h"
#include "platform/Pictures.h"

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

// The three heights stack the title band, the address panel and the bottom button panel;
// Layout_Body gives the tab pages what is left between them.
constexpr QSize Client_Size(635, 465);
constexpr int Title_Height = 69;
constexpr int Address_Height = 29;
constexpr int Button_Panel_Height = 40;
constexpr int Picture_Size = 18;

// A 128 by 28 button at a fixed place in its parent, with an 18-pixel picture; its text is set
// later by Set_Lang.
FlatButton *Tab_Button(const QString &name, int left, int top, Pictures::Kind picture,
                       QWidget *parent)
{
    auto *button = new FlatButton(name, QRect(left, top, 128, 28), parent);
    button->setPicture(Pictures::Draw(picture, Picture_Size));
    return button;
}

// Only positioned here: the label gets its size from adjustSize in Set_Label once its text is
// known.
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

// A fixed-size list that cannot be typed into; Set_Items fills its two choices.
QComboBox *Combo(const QString &name, int left, int top, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(false);
    combo->setGeometry(left, top, 145, 22);
    return combo;
}

// Made without a parent; addTab later hands it to the tab widget.
QWidget *Tab_Page(const QString &name)
{
    auto *page = new QWidget;
    page->setObjectName(name);
    DeviceLook::Apply_Background(page);
    return page;
}

// A panel 40 pixels high across the top of a tab page, above its grid.
QWidget *Command_Panel(const QString &name, QWidget *page)
{
    auto *panel = new QWidget(page);
    panel->setObjectName(name);
    panel->setFixedHeight(40);
    return panel;
}

// Fills the two choices from consecutive text rows, so 836 gives rows 836 and 837, and selects the
// first. Clearing first keeps a second Set_Lang call from doubling the items, but it also resets
// the choice to the first item.
void Set_Items(QComboBox *combo, int firstText)
{
    combo->clear();
    combo->addItems({Text(firstText), Text(firstText + 1)});
    combo->setCurrentIndex(0);
}

// Resizes the label to its new text, since Label gave it no size.
void Set_Label(QLabel *label, int text)
{
    label->setText(Text(text));
    label->adjustSize();
}

}  // namespace

// Order matters here: the tab widget must exist before the Create_*_Tab calls add their pages, and
// every button must exist before it is connected. Layout_Body and Set_Lang run last because they
// touch all the widgets.
TFAdvanceFunctions::TFAdvanceFunctions(QWidget *parent)
    : QxDialog(parent, QStringLiteral("TFAdvanceFunctions"), Client_Size, false)
{
    Create_Address_Panel();
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    Create_Status_Tab();
    Create_Errors_Tab();
    Create_Transparent_Tab();
    Create_Commands_Tab();
    PageControl1->setCurrentWidget(TS_B0B1);

    Btn_Exit = Add_Panel_Button(QStringLiteral("Btn_Exit"), 16);
    Btn_Exit->setPicture(Pictures::Draw(Pictures::Kind::Close, Picture_Size));

    connect(Btn_Read_Status, &FlatButton::clicked, this, &TFAdvanceFunctions::Btn_Read_StatusClick);
    connect(Btn_Write_Status, &FlatButton::clicked, this, &TFAdvanceFunctions::Btn_Write_StatusClick);
    connect(Btn_Copy, &FlatButton::clicked, this, &TFAdvanceFunctions::Btn_CopyClick);
    connect(Btn_Read_Errors, &FlatButton::clicked, this, &TFAdvanceFunctions::Btn_Read_ErrorsClick);
    connect(Btn_Read_Status_Transparent_Mode, &FlatButton::clicked, this,
            &TFAdvanceFunctions::Btn_Read_Status_Transparent_ModeClick);
    connect(Btn_Write_Status_Transparent_Mode, &FlatButton::clicked, this,
            &TFAdvanceFunctions::Btn_Write_Status_Transparent_ModeClick);
    connect(Btn_B5_Write, &FlatButton::clicked, this, &TFAdvanceFunctions::Btn_B5_WriteClick);
    connect(Btn_B6_Write, &FlatButton::clicked, this, &TFAdvanceFunctions::Btn_B6_WriteClick);
    connect(Btn_Exit, &FlatButton::clicked, this, &TFAdvanceFunctions::Btn_ExitClick);
    // Every datagram the link receives is handed to IdUDPS1UDPRead.
    connect(&m_link, &DeviceLink::Received, this, &TFAdvanceFunctions::IdUDPS1UDPRead);

    L_SW_Code->setText(UComon::Code_SW);
    Layout_Body();
    Set_Lang();
}

void TFAdvanceFunctions::Create_Address_Panel()
{
    Panel_IP_Address = new QWidget(this);
    Panel_IP_Address->setObjectName(QStringLiteral("Panel_IP_Address"));
    L_IP_Address = Label(QStringLiteral("L_IP_Address"), 8, 6, Panel_IP_Address);
    E_IP_Address = Edit(QStringLiteral("E_IP_Address"), QRect(88, 3, 153, 21), Panel_IP_Address);
    L_Link_Status = new QLabel(Panel_IP_Address);
    L_Link_Status->setObjectName(QStringLiteral("L_Link_Status"));
    L_Link_Status->setWordWrap(true);  // two lines fit the panel
    L_Link_Status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Link and file problems show in dark red on this label.
    QPalette pal = L_Link_Status->palette();
    pal.setColor(QPalette::WindowText, QColor(192, 0, 0));
    L_Link_Status->setPalette(pal);
}

void TFAdvanceFunctions::Create_Status_Tab()
{
    TS_B0B1 = Tab_Page(QStringLiteral("TS_B0B1"));
    Panel_CMD = Command_Panel(QStringLiteral("Panel_CMD"), TS_B0B1);
    Btn_Read_Status = Tab_Button(QStringLiteral("Btn_Read_Status"), 4, 6, Pictures::Kind::Read, Panel_CMD);
    Btn_Write_Status = Tab_Button(QStringLiteral("Btn_Write_Status"), 140, 6, Pictures::Kind::Send, Panel_CMD);
    Btn_Copy = Tab_Button(QStringLiteral("Btn_Copy"), 276, 6, Pictures::Kind::Copy, Panel_CMD);
    // Four columns; ACG_Write_Status is the column that gets the list editor below.
    ACG_Model = new PollGridModel(4, {ACG_Write_Status}, this);
    ACG = Create_Grid(TS_B0B1, Panel_CMD, ACG_Model, {40, 85, 85, 390});
    ACG->setObjectName(QStringLiteral("ACG"));
    // The write column is edited by picking Enable or Disable from a list, so
    // Btn_Write_StatusClick can compare its cells with Disable_Text exactly.
    m_writeStatusEditor = new ListDelegate({Enable_Text(), Disable_Text()}, ACG);
    ACG->setItemDelegateForColumn(ACG_Write_Status, m_writeStatusEditor);
    PageControl1->addTab(TS_B0B1, QString());
}

void TFAdvanceFunctions::Create_Errors_Tab()
{
    TS_B2 = Tab_Page(QStringLiteral("TS_B2"));
    Panel1 = Command_Panel(QStringLiteral("Panel1"), TS_B2);
    Btn_Read_Errors = Tab_Button(QStringLiteral("Btn_Read_Errors"), 4, 6, Pictures::Kind::Read, Panel1);
    ACG2_Model = new PollGridModel(3, {}, this);
    ACG2 = Create_Grid(TS_B2, Panel1, ACG2_Model, {40, 85, 475});
    ACG2->setObjectName(QStringLiteral("ACG2"));
    PageControl1->addTab(TS_B2, QString());
}

void TFAdvanceFunctions::Create_Transparent_Tab()
{
    TS_B3B4 = Tab_Page(QStringLiteral("TS_B3B4"));
    L_RS_TransparentMode = Label(QStringLiteral("L_RS_TransparentMode"), 4, 8, TS_B3B4);
    Btn_Read_Status_Transparent_Mode = Tab_Button(QStringLiteral("Btn_Read_Status_Transparent_Mode"),
                                                  4, 27, Pictures::Kind::Read, TS_B3B4);
    L_Status_TransparenMode = Label(QStringLiteral("L_Status_TransparenMode"), 4, 61, TS_B3B4);
    // '--' means no mode has been read yet. Btn_Read_Status_Transparent_ModeClick puts it back
    // before each read, so an earlier answer does not stay on screen.
    L_Status_TransparenMode->setText(QStringLiteral("--"));
    // Given a fixed width because reply texts replace this label's text without adjustSize.
    L_Status_TransparenMode->resize(400, 16);
    L_WS_TransparentMode = Label(QStringLiteral("L_WS_TransparentMode"), 4, 96, TS_B3B4);
    CB_WS_TransparentMode = Combo(QStringLiteral("CB_WS_TransparentMode"), 4, 115, TS_B3B4);
    Btn_Write_Status_Transparent_Mode = Tab_Button(QStringLiteral("Btn_Write_Status_Transparent_Mode"),
                                                   4, 143, Pictures::Kind::Send, TS_B3B4);
    PageControl1->addTab(TS_B3B4, QString());
}

void TFAdvanceFunctions::Create_Commands_Tab()
{
    TS_B5B6 = Tab_Page(QStringLiteral("TS_B5B6"));
    L_Title_B5 = Label(QStringLiteral("L_Title_B5"), 4, 8, TS_B5B6);
    L_B5_IDDlave = Label(QStringLiteral("L_B5_IDDlave"), 4, 30, TS_B5B6);
    E_B5_IDSlave = Edit(QStringLiteral("E_B5_IDSlave"), QRect(79, 27, 121, 21), TS_B5B6);
    // Both number edits start at 1, so a first write has a value that can be checked.
    E_B5_IDSlave->setText(QStringLiteral("1"));
    CB_B5_EnableDisable = Combo(QStringLiteral("CB_B5_EnableDisable"), 4, 54, TS_B5B6);
    Btn_B5_Write = Tab_Button(QStringLiteral("Btn_B5_Write"), 4, 82, Pictures::Kind::Send, TS_B5B6);
    L_Title_B6 = Label(QStringLiteral("L_Title_B6"), 4, 134, TS_B5B6);
    L_B6_NumPoll = Label(QStringLiteral("L_B6_NumPoll"), 4, 156, TS_B5B6);
    E_B6_NumPoll = Edit(QStringLiteral("E_B6_NumPoll"), QRect(79, 153, 121, 21), TS_B5B6);
    E_B6_NumPoll->setText(QStringLiteral("1"));
    CB_B6_EnableDisable = Combo(QStringLiteral("CB_B6_EnableDisable"), 4, 180, TS_B5B6);
    Btn_B6_Write = Tab_Button(QStringLiteral("Btn_B6_Write"), 4, 208, Pictures::Kind::Send, TS_B5B6);
    PageControl1->addTab(TS_B5B6, QString());
}

// Puts the grid under its page's command panel in a vertical layout that gives the grid all the
// spare height. Widths are applied to columns in order; columns beyond the list keep the default
// width.
QTableView *TFAdvanceFunctions::Create_Grid(QWidget *page, QWidget *panel, PollGridModel *model,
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
    // Editing starts on a double-click, on a click in a selected cell, on the edit key or on
    // typing; a cell is edited only where the model's flags allow it.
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

// Child positions are set by hand, so every resize must place them again.
void TFAdvanceFunctions::resizeEvent(QResizeEvent *event)
{
    QxDialog::resizeEvent(event);
    Layout_Body();
}

// Stacks the address panel under the title band and fills the rest, above the button panel, with
// the tabs. For a height of 465 the tabs start at y 98 and are 327 high (465 - 98 - 40). qMax
// keeps sizes from going negative when the dialog is smaller than the bands.
void TFAdvanceFunctions::Layout_Body()
{
    Panel_IP_Address->setGeometry(0, Title_Height, width(), Address_Height);
    L_Link_Status->setGeometry(252, 0, qMax(0, width() - 260), Address_Height);
    const int top = Title_Height + Address_Height;
    PageControl1->setGeometry(0, top, width(), qMax(0, height() - top - Button_Panel_Height));
}

// Texts are numbered rows of the shared text table. Calling this again after a language change
// relabels every widget, and it resets each combo to its first item.
void TFAdvanceFunctions::Set_Lang()
{
    setWindowTitle(Text(814));
    L_SW_Desc->setText(Text(815));
    Set_Label(L_IP_Address, 816);
    PageControl1->setTabText(0, Text(817));
    PageControl1->setTabText(1, Text(818));
    PageControl1->setTabText(2, Text(819));
    PageControl1->setTabText(3, Text(820));
    Btn_Read_Status->setText(Text(821));
    Btn_Write_Status->setText(Text(822));
    Btn_Copy->setText(Text(823));
    ACG_Model->Set_Titles({Text(824), Text(825), Text(826), Text(827)});
    Btn_Read_Errors->setText(Text(828));
    ACG2_Model->Set_Titles({Text(829), Text(830), Text(831)});
    Set_Label(L_RS_TransparentMode, 832);
    Btn_Read_Status_Transparent_Mode->setText(Text(833));
    Set_Label(L_WS_TransparentMode, 834);
    Btn_Write_Status_Transparent_Mode->setText(Text(835));
    Set_Items(CB_WS_TransparentMode, 836);
    Set_Label(L_Title_B5, 838);
    Set_Label(L_B5_IDDlave, 839);
    Set_Items(CB_B5_EnableDisable, 840);
    Btn_B5_Write->setText(Text(842));
    Set_Label(L_Title_B6, 843);
    Set_Label(L_B6_NumPoll, 844);
    Set_Items(CB_B6_EnableDisable, 845);
    Btn_B6_Write->setText(Text(847));
    Btn_Exit->setText(Text(848));
}

// Spontaneous show events come from the window system, for example restoring from minimized. Only
// a show the program asks for centres the dialog and reloads its data.
void TFAdvanceFunctions::showEvent(QShowEvent *event)
{
    QxDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // Centred on the usable area of its screen, which excludes task bars.
    if (const QScreen *display = screen())
        move(display->availableGeometry().center() - rect().center());
    FormShow();
}

// A spontaneous hide, such as minimizing, keeps the link open.
void TFAdvanceFunctions::hideEvent(QHideEvent *event)
{
    QxDialog::hideEvent(event);
    if (!event->spontaneous())
        FormClose();
}

// Each showing starts fresh: problems are cleared and the link is opened. Last_CMD is reset so no
// reply is decoded against a read from an earlier showing. The device address is read from the
// parameter file and every write-status cell goes back to Enable.
void TFAdvanceFunctions::FormShow()
{
    m_fileProblem.clear();
    m_linkProblem.clear();
    QString error;
    if (!m_link.Open(&error))
        m_linkProblem = error;
    Last_CMD = Last::None;
    QString problem;
    // The edit gets whatever Read_Device_Address returned, and any file problem is kept for the
    // status line.
    E_IP_Address->setText(Read_Device_Address(UComon::File_ParGen, &problem));
    m_fileProblem = problem;
    ACG_Model->Fill_Column(ACG_Write_Status, Enable_Text());
    // Show_Descriptions must follow the reset of m_fileProblem because it appends its own problem
    // to it; Show_Status comes last so it shows both problems.
    Show_Descriptions();
    Show_Status();
}

// Clears both description columns first, so a missing access file leaves them empty rather than
// holding text from an earlier showing.
void TFAdvanceFunctions::Show_Descriptions()
{
    ACG_Model->Fill_Column(ACG_Description, QString());
    ACG2_Model->Fill_Column(ACG2_Description, QString());
    const QString file = UComon::File_SetAccess;
    // With no access file, descriptions stay empty and no problem is reported.
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    const PollDescriptionsLoad load = Load_Poll_Descriptions(file);
    // The same list goes to both grids; element i describes poll i + 1, which is row i.
    ACG_Model->Set_Column(ACG_Description, load.descriptions);
    ACG2_Model->Set_Column(ACG2_Description, load.descriptions);
    if (!load.problem.isEmpty())
        m_fileProblem += (m_fileProblem.isEmpty() ? QString() : QStringLiteral("; ")) + load.problem;
}

void TFAdvanceFunctions::FormClose()
{
    m_link.Close();
}

QString TFAdvanceFunctions::Status_Line() const
{
    return L_Link_Status->text();
}

// Shows the link problem first, then the file problem, joined with '; '. With neither, the label
// and tooltip are cleared. The tooltip repeats the text because the two-line label may cut it off.
void TFAdvanceFunctions::Show_Status()
{
    QStringList parts;
    for (const QString &p : {m_linkProblem, m_fileProblem})
        if (!p.isEmpty())
            parts.append(p);
    const QString text = parts.join(QStringLiteral("; "));
    L_Link_Status->setText(text);
    L_Link_Status->setToolTip(text);
}

// Sends to whatever address is typed at that moment. Success clears an earlier link problem;
// failure replaces it with the send error.
void TFAdvanceFunctions::Send_Command(const QByteArray &datagram)
{
    QString error;
    m_linkProblem = m_link.Send(E_IP_Address->text(), datagram, &error) ? QString() : error;
    Show_Status();
}

// Last_CMD is set before sending because the reply is decoded against it.
void TFAdvanceFunctions::Btn_Read_StatusClick()
{
    Last_CMD = Last::Status;
    Send_Command(Read_Command(Read_Status));
}

// One flag per row, in grid order: true where the write cell reads Disable, so any other text
// counts as enabled. Writes leave Last_CMD as it was.
void TFAdvanceFunctions::Btn_Write_StatusClick()
{
    QList<bool> disabled;
    disabled.reserve(Num_Polls);
    for (const QString &status : ACG_Model->Column(ACG_Write_Status))
        disabled.append(status == Disable_Text());
    Send_Command(Write_Status_Command(disabled));
}

// Copies only cells whose read status is exactly Enable or Disable. Rows never read, or read with
// other text, keep their written value.
void TFAdvanceFunctions::Btn_CopyClick()
{
    QStringList written = ACG_Model->Column(ACG_Write_Status);
    const QStringList &read = ACG_Model->Column(ACG_Read_Status);
    for (qsizetype r = 0; r < read.size(); ++r) {
        if (read[r] == Enable_Text() || read[r] == Disable_Text())
            written[r] = read[r];
    }
    ACG_Model->Set_Column(ACG_Write_Status, written);
}

void TFAdvanceFunctions::Btn_Read_ErrorsClick()
{
    Last_CMD = Last::Errors;
    Send_Command(Read_Command(Read_Errors));
}

void TFAdvanceFunctions::Btn_Read_Status_Transparent_ModeClick()
{
    L_Status_TransparenMode->setText(QStringLiteral("--"));
    Last_CMD = Last::Transparent;
    Send_Command(Read_Command(Read_Transparent_Mode));
}

// Combo index 0 is sent as true and index 1 as false.
void TFAdvanceFunctions::Btn_Write_Status_Transparent_ModeClick()
{
    Send_Command(Write_Transparent_Mode_Command(CB_WS_TransparentMode->currentIndex() == 0));
}

// A refused slave ID shows error text 853 and sends nothing, leaving Last_CMD as it was.
void TFAdvanceFunctions::Btn_B5_WriteClick()
{
    const std::optional<quint8> slave = Slave_ID_Of(E_B5_IDSlave->text());
    if (!slave) {
        MessageService::Error(this, Text(853));
        return;
    }
    Last_CMD = Last::Slave;
    // The combo index is passed as it is: 0 for the first item, 1 for the second.
    Send_Command(Slave_Polls_Command(*slave, CB_B5_EnableDisable->currentIndex()));
}

void TFAdvanceFunctions::Btn_B6_WriteClick()
{
    // A refused poll number shows error text 854 and sends nothing.
    const std::optional<quint8> poll = Poll_Number_Of(E_B6_NumPoll->text());
    if (!poll) {
        MessageService::Error(this, Text(854));
        return;
    }
    Last_CMD = Last::Poll;
    Send_Command(Single_Poll_Command(*poll, CB_B6_EnableDisable->currentIndex()));
}

void TFAdvanceFunctions::Btn_ExitClick()
{
    accept();
}

// Decodes each received datagram against the last read asked for. A status reply becomes one
// Enable or Disable text per poll in the read column, and an error reply becomes one count per
// poll. A transparent-mode reply shows text 852 when enabled and 851 otherwise. Last_CMD stays set
// after a reply, so a repeated reply of the same kind updates the display again.
void TFAdvanceFunctions::IdUDPS1UDPRead(const QByteArray &data)
{
    const Reply reply = Decode_Reply(Last_CMD, data);
    switch (reply.kind) {
    case Reply::Kind::Status: {
        QStringList texts;
        texts.reserve(reply.disabled.size());
        for (const bool disabled : reply.disabled)
            texts.append(Status_Text(disabled));
        ACG_Model->Set_Column(ACG_Read_Status, texts);
        break;
    }
    case Reply::Kind::Errors: {
        QStringList counts;
        counts.reserve(reply.errors.size());
        for (const quint32 count : reply.errors)
            counts.append(QString::number(count));
        ACG2_Model->Set_Column(ACG2_Read_Errors, counts);
        break;
    }
    case Reply::Kind::Transparent:
        L_Status_TransparenMode->setText(Text(reply.transparentEnabled ? 852 : 851));
        break;
    case Reply::Kind::Ignored:
        break;
    }
}
