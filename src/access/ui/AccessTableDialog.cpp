#include "access/ui/AccessTableDialog.h"

#include "access/AccessCheck.h"
#include "access/AccessFile.h"
#include "access/ui/AccessGridModel.h"
#include "access/PositionList.h"
#include "foundation/UComon.h"
#include "widgets/GridRows.h"
#include "widgets/FlatButton.h"
#include "widgets/GridDelegates.h"
#include "widgets/MessageService.h"
#include "widgets/Pictures.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int RowHeight = 22;
constexpr int PictureSize = 20;

const QStringList ReadTypes = {QStringLiteral("Coil Status"), QStringLiteral("Input Status"),
                               QStringLiteral("Holding Register"),
                               QStringLiteral("Input Register")};
const QStringList WriteTypes = {QStringLiteral("Coil Status"), QStringLiteral("Holding Register")};

QStringList startBits()
{
    QStringList bits;
    for (int b = 0; b < 8; ++b)
        bits.append(QString::number(b));
    return bits;
}

AccessGridModel *modelOf(const QTableView *grid)
{
    return static_cast<AccessGridModel *>(grid->model());
}

}  // namespace

AccessTableDialog::AccessTableDialog(QWidget *parent)
    : FramedDialog(parent, QStringLiteral("TFSetAccess"), QSize(1020, 337), false)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowSystemMenuHint, true);
    L_SW_Code->setText(UComon::codeSw);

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
    PageControl1->setGeometry(bodyRect());
    retranslate();
}

QTableView *AccessTableDialog::createGrid(AccessGridModel *model, QWidget *page)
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
    grid->setColumnWidth(0, AccessGridModel::numberWidth());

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

void AccessTableDialog::createButtons()
{
    struct ButtonDef {
        FlatButton **button;
        const char *name;
        int left;
        Pictures::Kind picture;
        void (AccessTableDialog::*click)();
    };
    const ButtonDef buttons[] = {
        {&Btn_OK, "Btn_OK", 18, Pictures::Kind::Ok, &AccessTableDialog::bitbtn1Click},
        {&Btn_Cancel, "Btn_Cancel", 134, Pictures::Kind::Cancel, &AccessTableDialog::reject},
        {&Btn_DelRow, "Btn_DelRow", 250, Pictures::Kind::Delete, &AccessTableDialog::Btn_DelRowClick},
        {&Btn_InsRow, "Btn_InsRow", 366, Pictures::Kind::Insert, &AccessTableDialog::Btn_InsertRowClick},
        {&Btn_CopyRow, "Btn_CopyRow", 482, Pictures::Kind::Copy, &AccessTableDialog::Btn_CopyRowClick},
        {&Btn_PasteRow, "Btn_PasteRow", 598, Pictures::Kind::Paste, &AccessTableDialog::Btn_PasteRowClick},
        {&Btn_Export_CSV, "Btn_Export_CSV", 714, Pictures::Kind::Export,
         &AccessTableDialog::Btn_Export_CSVClick},
    };
    for (const ButtonDef &s : buttons) {
        FlatButton *button = addPanelButton(QString::fromLatin1(s.name), s.left);
        button->setPicture(Pictures::Draw(s.picture, PictureSize));
        connect(button, &FlatButton::clicked, this, s.click);
        *s.button = button;
    }
    Btn_Export_CSV->setText(QStringLiteral("Export CSV"));
}

void AccessTableDialog::retranslate()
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
    m_readModel->retranslate();
    m_writeModel->retranslate();
}

void AccessTableDialog::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        centreOnScreen();
        FormShow();
    }
    FramedDialog::showEvent(event);
}

void AccessTableDialog::resizeEvent(QResizeEvent *event)
{
    FramedDialog::resizeEvent(event);
    PageControl1->setGeometry(bodyRect());
}

void AccessTableDialog::centreOnScreen()
{
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void AccessTableDialog::FormShow()
{
    m_readModel->clearRows();
    m_writeModel->clearRows();
    PageControl1->setCurrentWidget(TS_Modbus_Read);
    readAreaSizes();
    m_readPosition->setItems(positionList(m_sizes.inputBytes));
    m_writePosition->setItems(positionList(m_sizes.outputBytes));
    loadAccessFile();
    doCopyRead = false;
    doCopyWrite = false;
    for (QTableView *grid : {ACG_Modbus_Read, ACG_Modbus_Write}) {
        grid->setCurrentIndex(grid->model()->index(0, 1));
        grid->scrollToTop();
    }
}

void AccessTableDialog::readAreaSizes()
{
    const AreaSizesLoad load = ::readAreaSizes(UComon::fileParGen);
    m_sizes = load.sizes;
    if (load.malformed)
        MessageService::Error(this, QStringLiteral("Error reading %1: it is not well-formed XML: %2. "
                                                   "Both area sizes are taken as 512.")
                                        .arg(UComon::fileParGen, load.error));
}

void AccessTableDialog::loadAccessFile()
{
    const QString &path = UComon::fileSetAccess;
    const AccessLoad load = ::loadAccessFile(path);
    m_readModel->setRows(load.table.read);
    m_writeModel->setRows(load.table.write);
    if (load.malformed())
        MessageService::Error(this, accessLoadMessage(path, load));
    if (load.truncated())
        MessageService::Warning(this, accessTruncatedMessage(path, load));
}

AccessTable AccessTableDialog::Table() const
{
    return AccessTable{m_readModel->Rows(), m_writeModel->Rows()};
}

bool AccessTableDialog::validateValues()
{
    const std::optional<AccessFailure> failure = checkAccessTable(Table(), m_sizes);
    if (!failure)
        return true;
    MessageService::Error(this, failureMessage(*failure));
    return false;
}

void AccessTableDialog::bitbtn1Click()
{
    if (!validateValues())
        return;
    QString error;
    if (!saveAccessFile(UComon::fileSetAccess, Table(), &error)) {
        MessageService::Error(this, UComon::fileSetAccess + QStringLiteral(": ") + error);
        return;
    }
    accept();
}

void AccessTableDialog::insertRow(int numRow, QTableView *app_SGA, bool firstEnable)
{
    modelOf(app_SGA)->insertRow(numRow - 1, firstEnable);
}

void AccessTableDialog::deleteRow(int numRow, QTableView *SGA)
{
    modelOf(SGA)->deleteRow(numRow - 1);
}

bool AccessTableDialog::readTabShown() const
{
    return PageControl1->currentWidget() == TS_Modbus_Read;
}

QTableView *AccessTableDialog::activeGrid() const
{
    return readTabShown() ? ACG_Modbus_Read : ACG_Modbus_Write;
}

int AccessTableDialog::currentRow() const
{
    const QModelIndex current = activeGrid()->currentIndex();
    return current.isValid() ? current.row() + 1 : 1;
}

void AccessTableDialog::Btn_DelRowClick()
{
    const int row = currentRow();
    if (MessageService::Ask(this, UComon::Text(295) + QString::number(row)))
        deleteRow(row, activeGrid());
}

void AccessTableDialog::Btn_InsertRowClick()
{
    insertRow(currentRow(), activeGrid(), true);
}

void AccessTableDialog::Btn_CopyRowClick()
{
    UComon::copyGridRow(activeGrid(), currentRow() - 1);
    doCopyRead = readTabShown();
    doCopyWrite = !readTabShown();
}

void AccessTableDialog::Btn_PasteRowClick()
{
    const bool allowed = readTabShown() ? doCopyRead : doCopyWrite;
    UComon::pasteGridRow(activeGrid(), currentRow() - 1, allowed);
}

void AccessTableDialog::Btn_Export_CSVClick()
{
    UComon::exportGridCsv(activeGrid());
}
