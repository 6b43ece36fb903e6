#include "access/ui/AccessTableDialog.h"

#include "access/AccessCheck.h"
#include "access/AccessFile.h"
#include "access/AccessTexts.h"
#include "access/PositionList.h"
#include "access/ui/AccessGridModel.h"
#include "foundation/AtomicFile.h"
#include "widgets/Controls.h"
#include "widgets/FlatButton.h"
#include "widgets/CheckBoxDelegate.h"
#include "widgets/ListDelegate.h"
#include "widgets/GridRows.h"
#include "widgets/MessageService.h"
#include "widgets/Pictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

constexpr int RowHeight = 22;
constexpr int PictureSize = 20;
constexpr int WarningMargin = 8;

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

}  // namespace

AccessTableDialog::AccessTableDialog(const WindowContext &context, QWidget *parent)
    : FramedDialog(parent, QStringLiteral("TFSetAccess"), QSize(1020, 337), false)
    , m_context(context)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowSystemMenuHint, true);

    m_listTabs = new QTabWidget(this);
    m_listTabs->setObjectName(QStringLiteral("PageControl1"));
    m_readPage = new QWidget;
    m_readPage->setObjectName(QStringLiteral("TS_Modbus_Read"));
    m_writePage = new QWidget;
    m_writePage->setObjectName(QStringLiteral("TS_Modbus_Write"));
    m_listTabs->addTab(m_readPage, QString());
    m_listTabs->addTab(m_writePage, QString());

    m_readModel = new AccessGridModel(AccessList::Read, this);
    m_writeModel = new AccessGridModel(AccessList::Write, this);
    m_readGrid = createGrid(m_readModel, m_readPage);
    m_readGrid->setObjectName(QStringLiteral("ACG_Modbus_Read"));
    m_writeGrid = createGrid(m_writeModel, m_writePage);
    m_writeGrid->setObjectName(QStringLiteral("ACG_Modbus_Write"));

    createButtons();
    m_loadWarning = Controls::label(this, QStringLiteral("L_Load_Warning"), {WarningMargin, 0});
    m_loadWarning->setWordWrap(true);
    QPalette palette = m_loadWarning->palette();
    palette.setColor(QPalette::WindowText, QColor(176, 0, 0));
    m_loadWarning->setPalette(palette);
    m_loadWarning->hide();
    layoutBody();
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
    (read ? m_readPositionDelegate : m_writePositionDelegate) = position;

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
        void (AccessTableDialog::*onClicked)();
    };
    const ButtonDef buttons[] = {
        {&m_okButton, "Btn_OK", 18, Pictures::Kind::Ok, &AccessTableDialog::onOkClicked},
        {&m_cancelButton, "Btn_Cancel", 134, Pictures::Kind::Cancel, &AccessTableDialog::reject},
        {&m_deleteRowButton, "Btn_DelRow", 250, Pictures::Kind::Delete,
         &AccessTableDialog::onDeleteRowClicked},
        {&m_insertRowButton, "Btn_InsRow", 366, Pictures::Kind::Insert,
         &AccessTableDialog::onInsertRowClicked},
        {&m_copyRowButton, "Btn_CopyRow", 482, Pictures::Kind::Copy, &AccessTableDialog::onCopyRowClicked},
        {&m_pasteRowButton, "Btn_PasteRow", 598, Pictures::Kind::Paste,
         &AccessTableDialog::onPasteRowClicked},
        {&m_exportCsvButton, "Btn_Export_CSV", 714, Pictures::Kind::Export,
         &AccessTableDialog::onExportCsvClicked},
    };
    for (const ButtonDef &def : buttons) {
        FlatButton *button = addPanelButton(QString::fromLatin1(def.name), def.left);
        button->setPicture(m_context.pictures().picture(def.picture, PictureSize));
        connect(button, &FlatButton::clicked, this, def.onClicked);
        *def.button = button;
    }
    m_exportCsvButton->setText(QStringLiteral("Export CSV"));
}

void AccessTableDialog::retranslate()
{
    using namespace AccessTexts;
    setWindowTitle(m_context.text(DialogTitle));
    setDescription(m_context.text(DialogDescription));
    m_okButton->setText(m_context.text(OkButton));
    m_cancelButton->setText(m_context.text(CancelButton));
    m_deleteRowButton->setText(m_context.text(DeleteRowButton));
    m_insertRowButton->setText(m_context.text(InsertRowButton));
    m_copyRowButton->setText(m_context.text(CopyRowButton));
    m_pasteRowButton->setText(m_context.text(PasteRowButton));
    m_listTabs->setTabText(0, m_context.text(ReadTab));
    m_listTabs->setTabText(1, m_context.text(WriteTab));
    m_readModel->retranslate(m_context.session().texts());
    m_writeModel->retranslate(m_context.session().texts());
}

void AccessTableDialog::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        centreOnScreen();
        reloadFromFiles();
    }
    FramedDialog::showEvent(event);
}

void AccessTableDialog::resizeEvent(QResizeEvent *event)
{
    FramedDialog::resizeEvent(event);
    layoutBody();
}

void AccessTableDialog::layoutBody()
{
    QRect body = bodyRect();
    if (!m_loadWarning->text().isEmpty()) {
        const int width = body.width() - 2 * WarningMargin;
        const int height = m_loadWarning->heightForWidth(width);
        m_loadWarning->setGeometry(WarningMargin, body.top() + 2, width, height);
        m_loadWarning->show();
        body.setTop(body.top() + height + 4);
    } else {
        m_loadWarning->hide();
    }
    m_listTabs->setGeometry(body);
}

void AccessTableDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape leaves like Cancel but asks first when the grids were changed;
    // Cancel and the close box leave at once.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        leaveAskingAboutChanges();
        return;
    }
    FramedDialog::keyPressEvent(event);
}

void AccessTableDialog::leaveAskingAboutChanges()
{
    if (table() != m_loadedTable
        && !m_context.messages().ask(this, m_context.text(AccessTexts::LeaveWithoutSaving)))
        return;
    reject();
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

void AccessTableDialog::reloadFromFiles()
{
    const std::optional<Project> &project = m_context.session().project();
    m_parameterFile = project ? project->parameterFile() : QString();
    m_accessFile = project ? project->accessFile() : QString();
    m_readModel->clearRows();
    m_writeModel->clearRows();
    m_listTabs->setCurrentWidget(m_readPage);
    m_loadWarning->clear();
    loadAreaSizes();
    m_readPositionDelegate->setItems(positionList(m_areaSizes.inputBytes));
    m_writePositionDelegate->setItems(positionList(m_areaSizes.outputBytes));
    loadRequests();
    m_loadedTable = table();
    layoutBody();
    m_copiedList.reset();
    for (QTableView *grid : {m_readGrid, m_writeGrid}) {
        grid->setCurrentIndex(grid->model()->index(0, 1));
        grid->scrollToTop();
    }
}

void AccessTableDialog::loadAreaSizes()
{
    const AreaSizesLoad load = readAreaSizes(m_parameterFile);
    m_areaSizes = load.value;
    if (load.malformed()) {
        const QString message = areaSizesLoadMessage(m_parameterFile, load, m_context.session().texts());
        m_context.messages().error(this, message);
        m_loadWarning->setText(message);
    }
}

void AccessTableDialog::loadRequests()
{
    const AccessLoad load = loadAccessFile(m_accessFile);
    m_readModel->setRows(load.value.table.read);
    m_writeModel->setRows(load.value.table.write);
    const TextTable &texts = m_context.session().texts();
    // Rows left out (after a fault or past the rows a list holds) would be
    // lost by saving: the window says so for as long as it is open, and OK
    // asks before replacing the file.
    m_accessFileIncomplete = load.malformed() || load.value.truncated();
    QStringList lines;
    if (!m_loadWarning->text().isEmpty())
        lines.append(m_loadWarning->text());
    if (load.malformed()) {
        const QString message = accessLoadMessage(m_accessFile, load, texts);
        m_context.messages().error(this, message);
        lines.append(message);
    }
    if (load.value.truncated()) {
        const QString message = accessTruncatedMessage(m_accessFile, load, texts);
        m_context.messages().warning(this, message);
        lines.append(message);
    }
    m_loadWarning->setText(lines.join(u'\n'));
}

AccessTable AccessTableDialog::table() const
{
    return AccessTable{m_readModel->rows(), m_writeModel->rows()};
}

bool AccessTableDialog::validateTable()
{
    const std::optional<AccessFailure> failure = checkAccessTable(table(), m_areaSizes);
    if (!failure)
        return true;
    m_context.messages().error(this, failureMessage(*failure, m_context.session().texts()));
    return false;
}

bool AccessTableDialog::mayDropRowsAfterEnd()
{
    for (AccessList list : {AccessList::Read, AccessList::Write}) {
        const AccessGridModel *model = list == AccessList::Read ? m_readModel : m_writeModel;
        const int end = model->listLength();
        const int dropped = model->firstRowWithData(end);
        if (dropped < 0)
            continue;
        const int tabName = list == AccessList::Read ? AccessTexts::ReadTab : AccessTexts::WriteTab;
        const QString question = m_context.text(AccessTexts::DropRowsAfterEnd)
                                     .arg(m_context.text(tabName), QString::number(end + 1),
                                          QString::number(dropped + 1));
        if (!m_context.messages().confirm(this, question))
            return false;
    }
    return true;
}

bool AccessTableDialog::mayReplaceIncompleteFile()
{
    if (!m_accessFileIncomplete || !QFileInfo::exists(m_accessFile))
        return true;
    const QString native = QDir::toNativeSeparators(m_accessFile);
    const QString backup = QDir::toNativeSeparators(backupPathOf(m_accessFile));
    if (!m_context.messages().confirm(this,
                                      m_context.text(AccessTexts::ReplaceIncompleteFile).arg(native, backup)))
        return false;
    QString error;
    if (!keepBackupCopy(m_accessFile, &error)) {
        m_context.messages().error(this, m_context.text(AccessTexts::BackupFailed).arg(native, backup, error));
        return false;
    }
    return true;
}

void AccessTableDialog::onOkClicked()
{
    // Each refusal or No leaves the dialog open with the user's rows.
    if (!validateTable() || !mayDropRowsAfterEnd() || !mayReplaceIncompleteFile())
        return;
    QString error;
    if (!saveAccessFile(m_accessFile, table(), &error)) {
        m_context.messages().error(this, m_accessFile + QStringLiteral(": ") + error);
        return;
    }
    accept();
}

AccessList AccessTableDialog::shownList() const
{
    return m_listTabs->currentWidget() == m_readPage ? AccessList::Read : AccessList::Write;
}

QTableView *AccessTableDialog::shownGrid() const
{
    return shownList() == AccessList::Read ? m_readGrid : m_writeGrid;
}

AccessGridModel *AccessTableDialog::shownModel() const
{
    return shownList() == AccessList::Read ? m_readModel : m_writeModel;
}

int AccessTableDialog::currentRow() const
{
    const QModelIndex current = shownGrid()->currentIndex();
    return current.isValid() ? current.row() : 0;
}

void AccessTableDialog::onDeleteRowClicked()
{
    const int row = currentRow();
    const QString question = m_context.text(AccessTexts::DeleteRowQuestion) + QString::number(row + 1);
    if (m_context.messages().ask(this, question))
        shownModel()->deleteAccessRow(row);
}

void AccessTableDialog::onInsertRowClicked()
{
    shownModel()->insertAccessRow(currentRow(), true);
}

void AccessTableDialog::onCopyRowClicked()
{
    GridRows(m_context).copyRow(shownGrid(), currentRow());
    m_copiedList = shownList();
}

void AccessTableDialog::onPasteRowClicked()
{
    GridRows(m_context).pasteRow(shownGrid(), currentRow(), m_copiedList == shownList());
}

void AccessTableDialog::onExportCsvClicked()
{
    GridRows(m_context).exportCsv(shownGrid());
}
