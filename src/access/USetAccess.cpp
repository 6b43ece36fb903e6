/*
 * A dialog for editing the access table, with a read tab and a write tab, each a grid over its own
 * AccessGridModel. Each non-spontaneous show clears both models and reads the area sizes from
 * ParGen. It then fills the Position choices from those sizes and loads the access file into the
 * models. OK checks the table against the sizes and saves it before closing. The row buttons act
 * on the grid of the visible tab and its current row, counted from 1 here and from 0 in the model.
 */
#include "access/USetAccess.h"

#include "access/AccessCheck.h"
#include "access/AccessFile.h"
#include "access/AccessGridModel.h"
#include "access/PositionList.h"
#include "app/UComon.h"
#include "app/UComonTable.h"
#include "platform/FlatButton.h"
#include "platform/GridDelegates.h"
#include "platform/MessageService.h"
#include "platform/Pictures.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Used both for the fixed height of each grid row and for the header height.
constexpr int RowHeight = 22;
constexpr int PictureSize = 20;

// Type choices for the read grid. WriteTypes below offers the write grid only the two kinds it
// accepts.
const QStringList ReadTypes = {QStringLiteral("Coil Status"), QStringLiteral("Input Status"),
                               QStringLiteral("Holding Register"),
                               QStringLiteral("Input Register")};
const QStringList WriteTypes = {QStringLiteral("Coil Status"), QStringLiteral("Holding Register")};

// The Start Bit choices "0" to "7", one for each bit of a byte.
QStringList startBits()
{
    QStringList bits;
    for (int b = 0; b < 8; ++b)
        bits.append(QString::number(b));
    return bits;
}

// Relies on createGrid having given every grid an AccessGridModel; the cast does no check.
AccessGridModel *modelOf(const QTableView *grid)
{
    return static_cast<AccessGridModel *>(grid->model());
}

}  // namespace

// Tabs and grids come before the buttons, and Set_Lang runs last because it sets texts on the
// tabs, buttons and models made above.
TFSetAccess::TFSetAccess(QWidget *parent)
    : QxDialog(parent, QStringLiteral("TFSetAccess"), QSize(1020, 337), false)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowSystemMenuHint, true);
    L_SW_Code->setText(UComon::Code_SW);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TS_Modbus_Read = new QWidget;
    TS_Modbus_Read->setObjectName(QStringLiteral("TS_Modbus_Read"));
    TS_Modbus_Write = new QWidget;
    TS_Modbus_Write->setObjectName(QStringLiteral("TS_Modbus_Write"));
    PageControl1->addTab(TS_Modbus_Read, QString());
    PageControl1->addTab(TS_Modbus_Write, QString());

    m_readModel = new AccessGridModel(AccessList::Read, this);
    m_writeModel = new AccessGridModel(AccessList::Write, this);
    ACG_Modbus_Read = createGrid(m_readModel, TS_Modbus_Read);
    ACG_Modbus_Read->setObjectName(QStringLiteral("ACG_Modbus_Read"));
    ACG_Modbus_Write = createGrid(m_writeModel, TS_Modbus_Write);
    ACG_Modbus_Write->setObjectName(QStringLiteral("ACG_Modbus_Write"));

    createButtons();
    PageControl1->setGeometry(Body_Rect());
    Set_Lang();
}

// View column 0 is the number column, so model column c is shown in view column c + 1 for widths
// and delegates.
QTableView *TFSetAccess::createGrid(AccessGridModel *model, QWidget *page)
{
    auto *grid = new QTableView(page);
    // Row sizes first: set after the model they would touch all 512 rows.
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(RowHeight);
    grid->setModel(model);
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    grid->setWordWrap(false);
    QHeaderView *header = grid->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setHighlightSections(false);
    header->setFixedHeight(RowHeight);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->setColumnWidth(0, AccessGridModel::Number_Width());

    // One checkbox delegate, owned by the grid, serves every Check column of that grid.
    auto *checkBoxes = new CheckBoxDelegate(grid);
    ListDelegate *position = nullptr;
    const bool read = model->list() == AccessList::Read;
    const QList<AccessGridModel::Column> &columns = model->columns();
    for (int c = 0; c < columns.size(); ++c) {
        const AccessGridModel::Column &column = columns.at(c);
        grid->setColumnWidth(c + 1, column.width);
        if (column.editor == AccessGridModel::Editor::Check) {
            grid->setItemDelegateForColumn(c + 1, checkBoxes);
        } else if (column.field == AccessField::Type) {
            grid->setItemDelegateForColumn(c + 1, new ListDelegate(read ? ReadTypes : WriteTypes, grid));
        } else if (column.field == AccessField::Bit) {
            grid->setItemDelegateForColumn(c + 1, new ListDelegate(startBits(), grid));
        } else if (column.field == AccessField::Position) {
            // Created with no items: FormShow fills them once the area sizes are known.
            position = new ListDelegate({}, grid);
            grid->setItemDelegateForColumn(c + 1, position);
        }
    }
    (read ? m_readPosition : m_writePosition) = position;

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
    return grid;
}

// Each entry gives the member to store the button in, its object name, its left edge, its picture
// and its click slot; lefts step by 116.
void TFSetAccess::createButtons()
{
    struct ButtonDef {
        FlatButton **button;
        const char *name;
        int left;
        Pictures::Kind picture;
        void (TFSetAccess::*click)();
    };
    const ButtonDef buttons[] = {
        {&Btn_OK, "Btn_OK", 18, Pictures::Kind::Ok, &TFSetAccess::bitbtn1Click},
        {&Btn_Cancel, "Btn_Cancel", 134, Pictures::Kind::Cancel, &TFSetAccess::reject},
        {&Btn_DelRow, "Btn_DelRow", 250, Pictures::Kind::Delete, &TFSetAccess::Btn_DelRowClick},
        {&Btn_InsRow, "Btn_InsRow", 366, Pictures::Kind::Insert, &TFSetAccess::Btn_InsertRowClick},
        {&Btn_CopyRow, "Btn_CopyRow", 482, Pictures::Kind::Copy, &TFSetAccess::Btn_CopyRowClick},
        {&Btn_PasteRow, "Btn_PasteRow", 598, Pictures::Kind::Paste, &TFSetAccess::Btn_PasteRowClick},
        {&Btn_Export_CSV, "Btn_Export_CSV", 714, Pictures::Kind::Export,
         &TFSetAccess::Btn_Export_CSVClick},
    };
    for (const ButtonDef &s : buttons) {
        FlatButton *button = Add_Panel_Button(QString::fromLatin1(s.name), s.left);
        button->setPicture(Pictures::Draw(s.picture, PictureSize));
        connect(button, &FlatButton::clicked, this, s.click);
        *s.button = button;
    }
    // This text is fixed here, and Set_Lang does not change it.
    Btn_Export_CSV->setText(QStringLiteral("Export CSV"));
}

// Texts come from rows of the text table; tab 0 is the read list and tab 1 the write list.
void TFSetAccess::Set_Lang()
{
    setWindowTitle(UComon::Text(247));
    L_SW_Desc->setText(UComon::Text(248));
    Btn_OK->setText(UComon::Text(249));
    Btn_Cancel->setText(UComon::Text(250));
    Btn_DelRow->setText(UComon::Text(251));
    Btn_InsRow->setText(UComon::Text(252));
    Btn_CopyRow->setText(UComon::Text(1825));
    Btn_PasteRow->setText(UComon::Text(1826));
    PageControl1->setTabText(0, UComon::Text(253));
    PageControl1->setTabText(1, UComon::Text(254));
    m_readModel->Set_Lang();
    m_writeModel->Set_Lang();
}

void TFSetAccess::showEvent(QShowEvent *event)
{
    // Only a show asked for by the program reloads. A spontaneous show from the window system
    // keeps the rows as they are being edited.
    if (!event->spontaneous()) {
        centreOnScreen();
        FormShow();
    }
    QxDialog::showEvent(event);
}

void TFSetAccess::resizeEvent(QResizeEvent *event)
{
    QxDialog::resizeEvent(event);
    PageControl1->setGeometry(Body_Rect());
}

void TFSetAccess::centreOnScreen()
{
    // Uses the parent's screen, or else the primary screen; with neither, the dialog stays where
    // it is.
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

// Every show reloads both tables from the files, so edits not saved with OK are dropped.
void TFSetAccess::FormShow()
{
    m_readModel->Clear_Rows();
    m_writeModel->Clear_Rows();
    PageControl1->setCurrentWidget(TS_Modbus_Read);
    // The sizes must be read before the Position lists are built from them: NByte_IN for read
    // requests, NByte_OUT for write requests.
    readAreaSizes();
    m_readPosition->setItems(Position_List(m_sizes.NByte_IN));
    m_writePosition->setItems(Position_List(m_sizes.NByte_OUT));
    loadAccessFile();
    // Reset so that a row copied while the dialog was shown before cannot be pasted now.
    Do_Copy_Read = false;
    Do_Copy_Write = false;
    for (QTableView *grid : {ACG_Modbus_Read, ACG_Modbus_Write}) {
        // Column 1 is the first model column, after the number column.
        grid->setCurrentIndex(grid->model()->index(0, 1));
        grid->scrollToTop();
    }
}

void TFSetAccess::readAreaSizes()
{
    const AreaSizesLoad load = Read_Area_Sizes(UComon::File_ParGen);
    // The sizes are taken even when the file is malformed, and the message tells the user that
    // both are then 512.
    m_sizes = load.sizes;
    if (load.malformed)
        MessageService::Error(this, QStringLiteral("Error reading %1: it is not well-formed XML: %2. "
                                                   "Both area sizes are taken as 512.")
                                        .arg(UComon::File_ParGen, load.error));
}

void TFSetAccess::loadAccessFile()
{
    const QString &path = UComon::File_SetAccess;
    const AccessLoad load = Load_Access_File(path);
    // The models get whatever was read, even from a malformed or truncated file, and the messages
    // follow.
    m_readModel->Set_Rows(load.table.read);
    m_writeModel->Set_Rows(load.table.write);
    if (load.malformed())
        MessageService::Error(this, Access_Load_Message(path, load));
    if (load.truncated())
        MessageService::Warning(this, Access_Truncated_Message(path, load));
}

AccessTable TFSetAccess::Table() const
{
    return AccessTable{m_readModel->Rows(), m_writeModel->Rows()};
}

// True when Check_Access_Table finds no failure against the area sizes; otherwise it shows the
// failure message and returns false.
bool TFSetAccess::Controllo_dati()
{
    const std::optional<AccessFailure> failure = Check_Access_Table(Table(), m_sizes);
    if (!failure)
        return true;
    MessageService::Error(this, Failure_Message(*failure));
    return false;
}

// The dialog stays open with its edits if the check or the save fails; only a successful save
// accepts it.
void TFSetAccess::bitbtn1Click()
{
    if (!Controllo_dati())
        return;
    QString error;
    if (!Save_Access_File(UComon::File_SetAccess, Table(), &error)) {
        MessageService::Error(this, UComon::File_SetAccess + QStringLiteral(": ") + error);
        return;
    }
    accept();
}

// Num_Row counts from 1, as currentRow gives it; the model counts from 0.
void TFSetAccess::Insert_Row(int Num_Row, QTableView *app_SGA, bool First_Enable)
{
    modelOf(app_SGA)->Insert_Row(Num_Row - 1, First_Enable);
}

void TFSetAccess::Delete_Row(int Num_Row, QTableView *SGA)
{
    modelOf(SGA)->Delete_Row(Num_Row - 1);
}

bool TFSetAccess::readTabShown() const
{
    return PageControl1->currentWidget() == TS_Modbus_Read;
}

QTableView *TFSetAccess::activeGrid() const
{
    return readTabShown() ? ACG_Modbus_Read : ACG_Modbus_Write;
}

int TFSetAccess::currentRow() const
{
    const QModelIndex current = activeGrid()->currentIndex();
    // With no current cell, row 1 is used.
    return current.isValid() ? current.row() + 1 : 1;
}

void TFSetAccess::Btn_DelRowClick()
{
    const int row = currentRow();
    // Asks first, naming the row from 1, and deletes only on a yes.
    if (MessageService::Ask(this, UComon::Text(295) + QString::number(row)))
        Delete_Row(row, activeGrid());
}

void TFSetAccess::Btn_InsertRowClick()
{
    Insert_Row(currentRow(), activeGrid(), true);
}

void TFSetAccess::Btn_CopyRowClick()
{
    UComon::Copy_Grid_Row(activeGrid(), currentRow() - 1);
    // Exactly one flag is set: the one for the list the row was copied from.
    Do_Copy_Read = readTabShown();
    Do_Copy_Write = !readTabShown();
}

void TFSetAccess::Btn_PasteRowClick()
{
    // Paste_Grid_Row gets the flag for the visible tab, so a row copied from the other list is
    // refused.
    const bool allowed = readTabShown() ? Do_Copy_Read : Do_Copy_Write;
    UComon::Paste_Grid_Row(activeGrid(), currentRow() - 1, allowed);
}

void TFSetAccess::Btn_Export_CSVClick()
{
    UComon::Export_Grid_CSV(activeGrid());
}
