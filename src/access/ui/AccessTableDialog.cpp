/*
 * Edits two lists of access rows, read and write, in grid views, each backed by an
 * AccessGridModel, and saves them to the project's access file on OK. The two models share one
 * undo stack, and every edit they report is passed on as tableEdited, which recounts the
 * process-image findings shown beside the tabs. Each non-spontaneous showing reloads the area
 * sizes from the parameter file and the rows from the access file, using a read-ahead started by
 * beginFirstShowing when one exists. The table as loaded is kept, so that Escape can ask before
 * dropping edits. OK runs in order: the table check, a question about rows past each list's end, a
 * backup of a file that loaded incomplete, and then the save. Block copy, paste, clear and
 * fill-down build a changed copy of the row list and hand it to the model in one changeRows call.
 */
#include "access/ui/AccessTableDialog.h"

#include "access/AccessCheck.h"
#include "access/AccessCsv.h"
#include "access/AccessFile.h"
#include "access/AccessTexts.h"
#include "access/PositionList.h"
#include "access/ProcessImageTexts.h"
#include "access/ui/AccessCellRules.h"
#include "access/ui/AccessFailureList.h"
#include "access/ui/AccessGridModel.h"
#include "access/ui/AccessGridView.h"
#include "access/ui/CsvImportDialog.h"
#include "access/ui/ProcessImageDialog.h"
#include "access/ui/RequestProbeDialog.h"
#include "access/ui/TabSeparatedText.h"
#include "comm/ParGenFile.h"
#include "foundation/AtomicFile.h"
#include "modbus/ProbeTexts.h"
#include "widgets/Controls.h"
#include "widgets/FlatButton.h"
#include "widgets/FocusFrameFilter.h"
#include "widgets/CheckBoxDelegate.h"
#include "widgets/ListDelegate.h"
#include "widgets/GridRows.h"
#include "widgets/MessageService.h"
#include "widgets/Pictures.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

// Height of every grid row, also used in openingHeight for the title row. ShownRows times this
// gives 20 × 22 = 440 pixels of rows at the opening size.
constexpr int RowHeight = 22;
constexpr int PictureSize = 20;
constexpr int WarningMargin = 8;
constexpr int ShownRows = 20;  // rows a grid shows at the opening size
// Fixed height of the failure list at the foot of the body. layoutBody leaves a further 2 pixels
// between it and the tabs.
constexpr int FailureListHeight = 92;

// Texts of the editing keys and the import.
constexpr int TextCellDoesNotFit = 2100;   // %1 row, %2 column title, %3 text
constexpr int TextBlockDoesNotFit = 2101;  // %1 rows, %2 columns, at row %3, column %4
constexpr int TextDeleteRowsQuestion = 2102;  // rows %1 to %2
constexpr int TextImportCsvButton = 2103;
// Asked before the CSV export overwrites an existing file.
constexpr int TextFileExists = 1103;

// Choices of the Type column on the read list. The write list is offered only the two writable
// types in WriteTypes.
const QStringList ReadTypes = {QStringLiteral("Coil Status"), QStringLiteral("Input Status"),
                               QStringLiteral("Holding Register"),
                               QStringLiteral("Input Register")};
const QStringList WriteTypes = {QStringLiteral("Coil Status"), QStringLiteral("Holding Register")};

// Choices of the Bit column, "0" to "7".
QStringList startBits()
{
    QStringList bits;
    for (int b = 0; b < 8; ++b)
        bits.append(QString::number(b));
    return bits;
}

}  // namespace

// The base class gets the object name and an opening size of 1020 × 337; openingHeight later
// replaces the height. The undo stack is owned by the dialog. retranslate runs here before the
// body exists, so it sets only the title and the description.
AccessTableDialog::AccessTableDialog(const WindowContext &context, QWidget *parent)
    : FramedDialog(parent, QStringLiteral("TFSetAccess"), QSize(1020, 337), false)
    , m_context(context)
    , m_undoStack(new QUndoStack(this))
{
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowSystemMenuHint, true);
    retranslate();
}

void AccessTableDialog::buildBody()
{
    m_listTabs = new QTabWidget(this);
    m_listTabs->setObjectName(QStringLiteral("PageControl1"));
    m_readPage = new QWidget;
    m_readPage->setObjectName(QStringLiteral("TS_Modbus_Read"));
    m_writePage = new QWidget;
    m_writePage->setObjectName(QStringLiteral("TS_Modbus_Write"));
    m_listTabs->addTab(m_readPage, QString());
    m_listTabs->addTab(m_writePage, QString());
    FocusFrameFilter::install(m_listTabs->tabBar());
    createProcessImageCorner();

    // Both models push their edits onto the same stack, so undo walks back through changes in the
    // order they were made, whichever tab they were made on.
    m_readModel = new AccessGridModel(AccessList::Read, this);
    m_writeModel = new AccessGridModel(AccessList::Write, this);
    for (AccessGridModel *model : {m_readModel, m_writeModel}) {
        model->setUndoStack(m_undoStack);
        connect(model, &AccessGridModel::rowsEdited, this, &AccessTableDialog::tableEdited);
    }
    // Any rows edit, and the emit at the end of reloadFromFiles, refreshes the findings label and
    // a visible process-image window.
    connect(this, &AccessTableDialog::tableEdited, this, &AccessTableDialog::updateProcessImage);
    m_readGrid = createGrid(m_readModel, m_readPage);
    m_readGrid->setObjectName(QStringLiteral("ACG_Modbus_Read"));
    // The write grid waits for its tab: most showings never open it, and
    // making a grid is a good part of the first showing.
    connect(m_listTabs, &QTabWidget::currentChanged, this, [this] {
        if (m_listTabs->currentWidget() == m_writePage)
            ensureWriteGrid();
    });

    createButtons();
    m_loadWarning = Controls::label(this, QStringLiteral("L_Load_Warning"), {WarningMargin, 0});
    m_loadWarning->setWordWrap(true);
    QPalette palette = m_loadWarning->palette();
    palette.setColor(QPalette::WindowText, QColor(176, 0, 0));
    m_loadWarning->setPalette(palette);
    m_loadWarning->hide();
    m_failureList = new AccessFailureList(this);
    m_failureList->setObjectName(QStringLiteral("LB_Check_Failures"));
    m_failureList->hide();
    // Failure rows are counted from 1, and grid rows from 0.
    connect(m_failureList, &AccessFailureList::failureChosen, this, [this](const AccessFailure &failure) {
        showCell(failure.list, failure.row - 1, failure.field);
    });
    // Must follow createGrid, because openingHeight reads the read grid's frame and scroll-bar
    // metrics.
    resize(width(), openingHeight());
    layoutBody();
    retranslate();
}

// Builds the height from the parts around the rows plus room for ShownRows rows. For example, with
// panels of 120, tabs of 30 and a grid frame of 2 + 22 + 17, the result is 120 + 30 + 41 + 440 =
// 631.
int AccessTableDialog::openingHeight() const
{
    // The panels, the tab bar and the tab frame, the grid's frame, its title
    // row and a horizontal scroll bar around the rows.
    const int panels = height() - bodyRect().height();
    const int tabs = m_listTabs->tabBar()->sizeHint().height()
                     + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_listTabs) + 2;
    const int grid = 2 * m_readGrid->frameWidth() + RowHeight
                     + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_readGrid);
    return panels + tabs + grid + ShownRows * RowHeight;
}

AccessGridView *AccessTableDialog::createGrid(AccessGridModel *model, QWidget *page)
{
    // View column 0 holds row numbers, so model column c is shown in view column c + 1, both for
    // widths and for delegates.
    auto *grid = new AccessGridView(RowHeight, page);
    grid->setModel(model);
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    grid->setWordWrap(false);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->setColumnWidth(0, AccessGridModel::numberWidth());

    // One check-box delegate serves every check column of this grid.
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
            // Starts with no items. reloadFromFiles and ensureWriteGrid fill it with positions
            // derived from the input or output byte count.
            position = new ListDelegate({}, grid);
            grid->setItemDelegateForColumn(c + 1, position);
        }
    }
    (read ? m_readPositionDelegate : m_writePositionDelegate) = position;

    // The page layout makes the grid fill its tab page.
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
    return grid;
}

void AccessTableDialog::createButtons()
{
    // One row per panel button: where to store the pointer, its object name, its x position, its
    // picture and the member function its click calls.
    struct ButtonDef {
        FlatButton **button;
        const char *name;
        int left;
        Pictures::Kind picture;
        void (AccessTableDialog::*onClicked)();
    };
    // The left edges are 116 pixels apart, from 18 to 946.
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
        {&m_importCsvButton, "Btn_Import_CSV", 830, Pictures::Kind::Open,
         &AccessTableDialog::onImportCsvClicked},
        {&m_testButton, "Btn_Test", 946, Pictures::Kind::Send, &AccessTableDialog::onTestClicked},
    };
    for (const ButtonDef &def : buttons) {
        FlatButton *button = addPanelButton(QString::fromLatin1(def.name), def.left);
        button->setPicture(m_context.pictures().picture(def.picture, PictureSize));
        // Cancel is connected straight to reject, so it leaves without the changed-rows question
        // that Escape asks.
        connect(button, &FlatButton::clicked, this, def.onClicked);
        *def.button = button;
    }
    // This text is fixed and is not set again by retranslate.
    m_exportCsvButton->setText(QStringLiteral("Export CSV"));
    // 946 + 66 = 1012 keeps the button inside the 1020-pixel opening width.
    m_testButton->resize(66, m_testButton->height());  // the room left at the right
}

// Before the body is built, only the title and description can be set. After that it sets every
// control's text, then the models' and child windows' texts, and finally the findings label
// through updateProcessImage.
void AccessTableDialog::retranslate()
{
    using namespace AccessTexts;
    setWindowTitle(m_context.text(DialogTitle));
    setDescription(m_context.text(DialogDescription));
    if (!isBuilt())
        return;
    m_okButton->setText(m_context.text(OkButton));
    m_cancelButton->setText(m_context.text(CancelButton));
    m_deleteRowButton->setText(m_context.text(DeleteRowButton));
    m_insertRowButton->setText(m_context.text(InsertRowButton));
    m_copyRowButton->setText(m_context.text(CopyRowButton));
    m_pasteRowButton->setText(m_context.text(PasteRowButton));
    m_importCsvButton->setText(m_context.text(TextImportCsvButton));
    m_testButton->setText(m_context.text(ProbeTexts::TestButton));
    m_processImageButton->setText(m_context.text(ProcessImageTexts::Title));
    // Accessible names copy the button texts, so this loop has to run after those texts are set.
    for (FlatButton *button : {m_okButton, m_cancelButton, m_deleteRowButton, m_insertRowButton, m_copyRowButton,
                               m_pasteRowButton, m_exportCsvButton, m_importCsvButton, m_testButton, m_processImageButton})
        button->setAccessibleName(button->text());
    m_listTabs->setTabText(0, m_context.text(ReadTab));
    m_listTabs->setTabText(1, m_context.text(WriteTab));
    m_readModel->retranslate(m_context.session().texts());
    m_writeModel->retranslate(m_context.session().texts());
    if (m_processImageDialog)
        m_processImageDialog->retranslate();
    if (m_probeDialog)
        m_probeDialog->retranslate();
    updateProcessImage();
}

// Without a project, nothing is started, and loadRequests loads the file itself through the
// fallback it passes to take. The file path is given to start as well as captured by the loader.
void AccessTableDialog::beginFirstShowing()
{
    if (const std::optional<Project> &project = m_context.session().project()) {
        const QString file = project->accessFile();
        m_readAhead.start(file, [file] { return loadAccessFile(file); });
    }
}

// Only shows caused by the application recentre and reload. A spontaneous show, such as a restore
// by the window system, keeps the rows being edited.
void AccessTableDialog::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        centreOnScreen();
        reloadFromFiles();
    }
    FramedDialog::showEvent(event);
}

// Before buildBody, the widgets that layoutBody places do not exist yet.
void AccessTableDialog::resizeEvent(QResizeEvent *event)
{
    FramedDialog::resizeEvent(event);
    if (isBuilt())
        layoutBody();
}

// Places the load warning at the top, at the height its wrapped text needs plus a 4-pixel gap. The
// failure list goes at the bottom when it has entries, and the tabs take what is left.
// QRect::bottom is top + height − 1, hence the + 1: for a body bottom of 500 the list spans 409 to
// 500, and the tabs end at 406.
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
    if (!m_failureList->failures().isEmpty()) {
        m_failureList->setGeometry(0, body.bottom() - FailureListHeight + 1, body.width(), FailureListHeight);
        m_failureList->show();
        body.setBottom(body.bottom() - FailureListHeight - 2);
    } else {
        m_failureList->hide();
    }
    m_listTabs->setGeometry(body);
}

// Escape counts only without modifiers. Editing keys are looked at only once the grids exist.
void AccessTableDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape leaves like Cancel but asks first when the grids were changed;
    // Cancel and the close box leave at once.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        leaveAskingAboutChanges();
        return;
    }
    if (isBuilt() && handleEditingKey(event))
        return;
    FramedDialog::keyPressEvent(event);
}

// Compares the rows now with the rows captured right after the last load. If they are equal, the
// dialog leaves without asking.
void AccessTableDialog::leaveAskingAboutChanges()
{
    if (table() != m_loadedTable
        && !m_context.messages().ask(this, m_context.text(AccessTexts::LeaveWithoutSaving)))
        return;
    reject();
}

// Uses the parent's screen, or the primary screen when there is no parent. With no screen at all,
// the position is left as it is.
void AccessTableDialog::centreOnScreen()
{
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

// The order matters. The paths are taken first, and the warning is emptied before loadAreaSizes
// and loadRequests write to it. Area sizes are loaded before the position lists are built from
// them. The loaded table is captured before any edit, the undo history is cleared, and tableEdited
// refreshes the findings.
void AccessTableDialog::reloadFromFiles()
{
    const std::optional<Project> &project = m_context.session().project();
    m_parameterFile = project ? project->parameterFile() : QString();
    m_accessFile = project ? project->accessFile() : QString();
    m_readModel->clearRows();
    m_writeModel->clearRows();
    m_listTabs->setCurrentWidget(m_readPage);
    m_loadWarning->clear();
    m_failureList->setFailures({}, m_context.session().texts());
    loadAreaSizes();
    m_readPositionDelegate->setItems(positionList(m_areaSizes.inputBytes));
    // The write grid may not exist yet. ensureWriteGrid fills its position list when the grid is
    // made.
    if (m_writeGrid)
        m_writePositionDelegate->setItems(positionList(m_areaSizes.outputBytes));
    loadRequests();
    m_loadedTable = table();
    layoutBody();
    // After a reload, a row copied earlier can no longer be pasted as a row, because m_copiedList
    // no longer matches any list.
    m_copiedList.reset();
    for (AccessGridView *grid : {m_readGrid, m_writeGrid}) {
        if (grid)
            showFirstCell(grid);
    }
    // Cleared after the rows are set, so that no step from before the reload stays on the stack.
    m_undoStack->clear();
    emit tableEdited();
}

// Called when the write tab becomes current. Only the first call makes the grid.
void AccessTableDialog::ensureWriteGrid()
{
    if (m_writeGrid)
        return;
    m_writeGrid = createGrid(m_writeModel, m_writePage);
    m_writeGrid->setObjectName(QStringLiteral("ACG_Modbus_Write"));
    // Shown and sized now rather than at the next pass of the event loop,
    // so that a cell chosen at once is scrolled to in the grid's real size.
    m_writeGrid->show();
    // Activating the layout gives the grid its real size now.
    m_writePage->layout()->activate();
    m_writePositionDelegate->setItems(positionList(m_areaSizes.outputBytes));
    showFirstCell(m_writeGrid);
}

// Column 1 is the first data column after the row numbers.
void AccessTableDialog::showFirstCell(AccessGridView *grid)
{
    grid->setCurrentIndex(grid->model()->index(0, 1));
    grid->scrollToTop();
    grid->horizontalScrollBar()->setValue(0);
}

// The corner widget sits at the top right of the tab widget and holds the findings count and the
// process-image button.
void AccessTableDialog::createProcessImageCorner()
{
    // Beside the tabs: how many findings the process image has, and the
    // window that shows it, following the grids before they are saved.
    auto *corner = new QWidget(m_listTabs);
    auto *layout = new QHBoxLayout(corner);
    layout->setContentsMargins(0, 0, 4, 2);
    layout->setSpacing(8);
    m_findingsLabel = Controls::label(corner, QStringLiteral("L_Image_Findings"), {0, 0});
    m_processImageButton = new FlatButton(corner);
    m_processImageButton->setObjectName(QStringLiteral("Btn_Process_Image"));
    m_processImageButton->setFixedSize(130, 22);
    m_processImageButton->setPicture(ProcessImageDialog::buttonPicture(16));
    connect(m_processImageButton, &FlatButton::clicked, this, &AccessTableDialog::onProcessImageClicked);
    layout->addWidget(m_findingsLabel);
    layout->addWidget(m_processImageButton);
    m_listTabs->setCornerWidget(corner, Qt::TopRightCorner);
}

// The window is made once and kept. Each click gives it the table as it stands, and a request
// chosen in it is selected in the grids through selectRequest.
void AccessTableDialog::onProcessImageClicked()
{
    if (!m_processImageDialog) {
        m_processImageDialog = new ProcessImageDialog(m_context, this);
        connect(m_processImageDialog, &ProcessImageDialog::requestActivated, this,
                &AccessTableDialog::selectRequest);
    }
    m_processImageDialog->setTable(currentTable(), m_imageSettings);
    m_processImageDialog->show();
    m_processImageDialog->raise();
    m_processImageDialog->activateWindow();
}

// Builds a process-image map from the current rows and shows the number of findings, in red when
// there are any. A hidden process-image window is not updated here; it gets the table when its
// button is clicked.
void AccessTableDialog::updateProcessImage()
{
    const AccessTable edited = currentTable();
    const qsizetype findings = ProcessImageMap::build(edited, m_imageSettings).findings().size();
    QPalette palette = m_findingsLabel->palette();
    palette.setColor(QPalette::WindowText, findings ? QColor(176, 0, 0) : QColor(0, 0, 0));
    m_findingsLabel->setPalette(palette);
    m_findingsLabel->setText(findings ? m_context.text(ProcessImageTexts::FindingCount).arg(findings)
                                      : m_context.text(ProcessImageTexts::NoFindings));
    m_findingsLabel->adjustSize();
    if (m_processImageDialog && m_processImageDialog->isVisible())
        m_processImageDialog->setTable(edited, m_imageSettings);
}

// The settings and area sizes keep the values the read returned even when the file is malformed;
// the message is then shown at once and kept as the load warning.
void AccessTableDialog::loadAreaSizes()
{
    // A ParGen.xml that cannot be read is reported below; the map then
    // takes the defaults as the checks do.
    m_imageSettings = readProcessImageSettings(m_parameterFile).value;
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
    // take receives the current path and a loader to run when no read-ahead result is used.
    const AccessLoad load = m_readAhead.take(m_accessFile, [this] { return loadAccessFile(m_accessFile); });
    m_readModel->setRows(load.value.table.read);
    m_writeModel->setRows(load.value.table.write);
    const TextTable &texts = m_context.session().texts();
    // Rows left out (after a fault or past the rows a list holds) would be
    // lost by saving: the window says so for as long as it is open, and OK
    // asks before replacing the file.
    m_accessFileIncomplete = load.malformed() || load.value.truncated();
    QStringList lines;
    // Keeps a warning that loadAreaSizes already wrote, so both reports stay visible.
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
    // With no messages, the joined text is empty, and layoutBody then hides the label.
    m_loadWarning->setText(lines.join(u'\n'));
}

AccessTable AccessTableDialog::table() const
{
    return AccessTable{m_readModel->rows(), m_writeModel->rows()};
}

// Before the body is built there are no models with rows, so the table as last loaded stands in.
AccessTable AccessTableDialog::currentTable() const
{
    return isBuilt() ? table() : m_loadedTable;
}

// checkAccessTable returns the first failure, which is the cell that gets the focus and the
// message. listAccessFailures gives all of them for the marks and the failure list.
bool AccessTableDialog::validateTable()
{
    const std::optional<AccessFailure> failure = checkAccessTable(table(), m_areaSizes);
    if (!failure)
        return true;
    showFailures(listAccessFailures(table(), m_areaSizes));
    showCell(failure->list, failure->row - 1, failure->field);
    m_context.messages().error(this, failureMessage(*failure, m_context.session().texts()));
    return false;
}

// Clears old marks on both lists before marking, so that fixed cells lose their marks. layoutBody
// then shows or hides the list according to whether it is empty.
void AccessTableDialog::showFailures(const QList<AccessFailure> &failures)
{
    m_readModel->clearMarks();
    m_writeModel->clearMarks();
    for (const AccessFailure &failure : failures)
        modelOf(failure.list)->markCell(failure.row - 1, failure.field);
    m_failureList->setFailures(failures, m_context.session().texts());
    layoutBody();
}

// Does nothing for a row outside the list, or for a field with no column, where columnOf gives a
// negative value.
void AccessTableDialog::showCell(AccessList list, int row, AccessField field)
{
    const int column = modelOf(list)->columnOf(field);
    if (row < 0 || row >= AccessMaxRows || column < 0)
        return;
    // Switching to the write page fires currentChanged, which makes the write grid before gridOf
    // asks for it.
    m_listTabs->setCurrentWidget(list == AccessList::Read ? m_readPage : m_writePage);
    AccessGridView *grid = gridOf(list);
    grid->selectBlock(QRect(column, row, 1, 1));
    grid->setFocus();
}

// Selects the whole request row, from column 1 through the last column, leaving out the row-number
// column.
void AccessTableDialog::selectRequest(AccessList list, int row)
{
    if (row < 0 || row >= AccessMaxRows)
        return;
    ensureBuilt();
    m_listTabs->setCurrentWidget(list == AccessList::Read ? m_readPage : m_writePage);
    AccessGridView *grid = gridOf(list);
    grid->selectBlock(QRect(1, row, modelOf(list)->columnCount() - 1, 1));
    grid->setFocus();
}

// For each list, rows holding data at or after listLength would be dropped on save. For example,
// with a length of 10 and data at index 12, the question names rows 11 and 13. A No on the read
// list returns before the write list is asked about.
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

// Asks only when the loaded file left rows out and the file is still there. Saving goes ahead only
// after a backup copy succeeds, and a failed backup stops the save with a message.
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
    // The dialog closes only after a successful save.
    accept();
}

AccessList AccessTableDialog::shownList() const
{
    return m_listTabs->currentWidget() == m_readPage ? AccessList::Read : AccessList::Write;
}

AccessGridView *AccessTableDialog::shownGrid() const
{
    return gridOf(shownList());
}

AccessGridModel *AccessTableDialog::shownModel() const
{
    return modelOf(shownList());
}

AccessGridView *AccessTableDialog::gridOf(AccessList list) const
{
    // Only a shown list's grid is asked for, and showing the write list
    // makes its grid.
    Q_ASSERT(list == AccessList::Read || m_writeGrid);
    return list == AccessList::Read ? m_readGrid : m_writeGrid;
}

AccessGridModel *AccessTableDialog::modelOf(AccessList list) const
{
    return list == AccessList::Read ? m_readModel : m_writeModel;
}

// With no current cell, row 0 is used.
int AccessTableDialog::currentRow() const
{
    const QModelIndex current = shownGrid()->currentIndex();
    return current.isValid() ? current.row() : 0;
}

// Returns the first and last rows of the selected block, or the current row twice when nothing is
// selected.
std::pair<int, int> AccessTableDialog::selectedRows() const
{
    const QRect block = shownGrid()->selectedBlock();
    if (block.isNull())
        return {currentRow(), currentRow()};
    return {block.top(), block.bottom()};
}

QString AccessTableDialog::columnTitle(int column) const
{
    return shownModel()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

// Runs change with the undo stack detached, so that none of its own edits reach the stack. It then
// puts the earlier rows back and applies the result through changeRows. If change altered nothing,
// nothing is applied.
void AccessTableDialog::recordAsOneChange(AccessGridModel *model, const std::function<void()> &change)
{
    const QList<AccessRow> before = model->rows();
    model->setUndoStack(nullptr);
    change();
    model->setUndoStack(m_undoStack);
    const QList<AccessRow> after = model->rows();
    if (after == before)
        return;
    model->replaceRows(0, before);
    model->changeRows(after);
}

// Rows are shown counted from 1. For example, first 2 and last 4 ask about rows 3 to 5, then
// delete 3 rows from index 2.
void AccessTableDialog::onDeleteRowClicked()
{
    const auto [first, last] = selectedRows();
    const QString question = first == last
                                 ? m_context.text(AccessTexts::DeleteRowQuestion) + QString::number(first + 1)
                                 : m_context.text(TextDeleteRowsQuestion)
                                       .arg(QString::number(first + 1), QString::number(last + 1));
    if (m_context.messages().ask(this, question))
        shownModel()->deleteAccessRow(first, last - first + 1);
}

void AccessTableDialog::onInsertRowClicked()
{
    const auto [first, last] = selectedRows();
    // Inserts as many rows as are selected, before the first selected row.
    shownModel()->insertAccessRow(first, true, last - first + 1);
}

void AccessTableDialog::onCopyRowClicked()
{
    GridRows(m_context).copyRow(shownGrid(), currentRow());
    // Remembers which list the row came from. pasteRow is told whether the shown list is the same
    // one, and an empty optional never matches.
    m_copiedList = shownList();
}

void AccessTableDialog::onPasteRowClicked()
{
    QTableView *grid = shownGrid();
    const int row = currentRow();
    const bool allowed = m_copiedList == shownList();
    recordAsOneChange(shownModel(), [&] { GridRows(m_context).pasteRow(grid, row, allowed); });
}

// An empty path means the save-file dialog was cancelled. Only the shown list's rows are exported.
void AccessTableDialog::onExportCsvClicked()
{
    const std::optional<Project> &project = m_context.session().project();
    MessageService &messages = m_context.messages();
    QString path = messages.saveFileName(this, QString(), project ? project->folder() : QString(), QString(),
                                         QStringLiteral("CSV File (*.csv)"));
    if (path.isEmpty())
        return;
    // Adds ".csv" only when the chosen name has no suffix at all.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".csv");
    // Only Yes overwrites; No and Cancel both end the export.
    if (QFileInfo::exists(path)
        && messages.show(this, MessageService::Icon::Question, MessageService::Buttons::YesNoCancel,
                         m_context.text(TextFileExists))
               != MessageService::Answer::Yes)
        return;
    const QByteArray bytes = accessCsvBytes(shownModel()->rows(), shownList(), m_context.session().texts());
    QString error;
    if (!writeFileAtomically(path, bytes, &error))
        messages.error(this, path + QStringLiteral(": ") + error);
}

// The preview dialog returns the rows and a mode. They are applied to a copy of the rows, so a
// failure leaves the grid unchanged, and a success changes it in one changeRows call.
void AccessTableDialog::onImportCsvClicked()
{
    AccessGridModel *model = shownModel();
    const std::optional<CsvImportChoice> choice =
        CsvImportDialog::askAndPreview(m_context, shownList(), m_areaSizes, model->listLength(), this);
    if (!choice)
        return;
    QList<AccessRow> rows = model->rows();
    QString error;
    if (!applyAccessCsv(rows, choice->rows, choice->mode, m_context.session().texts(), &error)) {
        m_context.messages().error(this, error);
        return;
    }
    model->changeRows(rows);
}

// Builds one request from the current row and the serial line from the parameter file as it is on
// disk at the time of the click. Any refusal shows its message and opens nothing.
void AccessTableDialog::onTestClicked()
{
    const TextTable &texts = m_context.session().texts();
    const AccessList list = shownList();
    const int row = currentRow();
    if (row < 0 || row >= AccessMaxRows)
        return;
    ProbeRequest request;
    QString refusal;
    // probeRequestForRow is given the row number counted from 1.
    if (!probeRequestForRow(list, row + 1, table().rows(list).at(row), texts, &request, &refusal)) {
        m_context.messages().error(this, refusal);
        return;
    }
    // The serial settings as saved: the line the converter would use.
    const ParGenRead parameters = readParGenFile(m_parameterFile);
    if (parameters.malformed()) {
        m_context.messages().error(this, QDir::toNativeSeparators(m_parameterFile) + QStringLiteral(": ")
                                             + parameters.error);
        return;
    }
    SerialLine line;
    if (!probeSerialLine(parameters.value, m_parameterFile, QString(), texts, &line, &refusal)) {
        m_context.messages().error(this, refusal);
        return;
    }
    // The probe window is made once and reused. open shows it window-modal.
    if (!m_probeDialog)
        m_probeDialog = new RequestProbeDialog(m_context, this);
    m_probeDialog->setRequest(request, line);
    m_probeDialog->open();
}

// Returns false for keys that are not editing keys, so the base class handles them. Undo and Redo
// also work while the failure list has the focus.
bool AccessTableDialog::handleEditingKey(const QKeyEvent *event)
{
    if (!AccessGridView::isEditingKey(event))
        return false;
    const int key = event->key();
    // The failure list passes on the keys it does not use; they are not
    // meant for the grid's cells there.
    if (focusWidget() == m_failureList && !event->matches(QKeySequence::Undo) && !event->matches(QKeySequence::Redo))
        return false;
    if (event->matches(QKeySequence::Copy))
        copyBlock();
    else if (event->matches(QKeySequence::Paste))
        pasteBlock();
    else if (event->matches(QKeySequence::Undo))
        m_undoStack->undo();
    else if (key == Qt::Key_Delete)
        clearBlock();
    else if (key == Qt::Key_D)
        fillDown();
    else
        m_undoStack->redo();  // Ctrl+Y, Ctrl+Shift+Z
    return true;
}

// Copies the selected block as tab-separated text. Check cells are written as Y or N, so any other
// stored text in a check cell is copied as N.
void AccessTableDialog::copyBlock()
{
    const QRect block = shownGrid()->selectedBlock();
    if (block.isNull())
        return;
    const AccessGridModel *model = shownModel();
    QList<QStringList> cells;
    for (int r = block.top(); r <= block.bottom(); ++r) {
        const AccessRow &row = model->rows().at(r);
        QStringList line;
        for (int c = block.left(); c <= block.right(); ++c) {
            const QString &text = row.field(model->fieldAt(c));
            // View column c is model column c − 1, because view column 0 holds the row numbers.
            if (model->columns().at(c - 1).editor == AccessGridModel::Editor::Check)
                line.append(text == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N"));
            else
                line.append(text);
        }
        cells.append(line);
    }
    QGuiApplication::clipboard()->setText(TabSeparatedText::format(cells));
}

// Without a selection, or with an empty clipboard, nothing happens. Otherwise the block is placed
// with its top-left at the selection's top-left, and is as wide as the clipboard's longest line.
void AccessTableDialog::pasteBlock()
{
    const QList<QStringList> cells = TabSeparatedText::parse(QGuiApplication::clipboard()->text());
    AccessGridView *grid = shownGrid();
    const QRect selection = grid->selectedBlock();
    if (cells.isEmpty() || selection.isNull())
        return;
    int width = 0;
    for (const QStringList &line : cells)
        width = qMax(width, int(line.size()));
    // One cell pasted over a larger selection fills it.
    const bool fill = cells.size() == 1 && width == 1;
    // For example, three lines of two cells pasted at row 5, column 2 give a target of rows 5 to 7
    // and columns 2 to 3.
    const QRect target = fill ? selection : QRect(selection.left(), selection.top(), width, int(cells.size()));
    AccessGridModel *model = shownModel();
    // A block that runs past the last row or column is refused whole. The message gives its row
    // counted from 1 and the title of its first column.
    if (target.bottom() >= AccessMaxRows || target.right() >= model->columnCount()) {
        m_context.messages().error(this, m_context.text(TextBlockDoesNotFit)
                                             .arg(cells.size())
                                             .arg(width)
                                             .arg(target.top() + 1)
                                             .arg(columnTitle(target.left())));
        return;
    }
    // Each text is passed through the grid's cell rules. The first refusal returns before
    // changeRows, so a partly pasted block never reaches the model.
    const AccessCellRules rules = AccessCellRules::fromGrid(grid);
    QList<AccessRow> rows = model->rows();
    for (int r = target.top(); r <= target.bottom(); ++r) {
        const QStringList &line = cells.at(fill ? 0 : r - target.top());
        // A line shorter than the block leaves the cells to its right unchanged.
        for (int c = target.left(); c <= target.right() && c - target.left() < line.size(); ++c) {
            const QString &text = line.at(fill ? 0 : c - target.left());
            const std::optional<QString> accepted = rules.accepted(c, text);
            if (!accepted) {
                m_context.messages().error(
                    this, m_context.text(TextCellDoesNotFit).arg(QString::number(r + 1), columnTitle(c), text));
                return;
            }
            rows[r].field(model->fieldAt(c)) = *accepted;
        }
    }
    model->changeRows(rows);
    // Selects the pasted area, which in the fill case is the whole selection.
    grid->selectBlock(target);
}

// Sets each selected cell to the value a blank row holds in that field, as one change.
void AccessTableDialog::clearBlock()
{
    const QRect block = shownGrid()->selectedBlock();
    if (block.isNull())
        return;
    AccessGridModel *model = shownModel();
    const AccessRow blank = blankAccessRow();
    QList<AccessRow> rows = model->rows();
    for (int r = block.top(); r <= block.bottom(); ++r) {
        for (int c = block.left(); c <= block.right(); ++c) {
            const AccessField field = model->fieldAt(c);
            rows[r].field(field) = blank.field(field);
        }
    }
    model->changeRows(rows);
}

// A block of several rows copies its top row into the rows below it. For example, rows 3 to 6 take
// row 3's values, while a lone row 3 takes row 2's. A lone row 0 has no source, so nothing
// changes. Only the selected columns are copied.
void AccessTableDialog::fillDown()
{
    const QRect block = shownGrid()->selectedBlock();
    if (block.isNull())
        return;
    // A single row takes the row above it, as in a spreadsheet.
    const int source = block.height() == 1 ? block.top() - 1 : block.top();
    if (source < 0)
        return;
    AccessGridModel *model = shownModel();
    QList<AccessRow> rows = model->rows();
    for (int r = source + 1; r <= block.bottom(); ++r) {
        for (int c = block.left(); c <= block.right(); ++c) {
            const AccessField field = model->fieldAt(c);
            rows[r].field(field) = rows.at(source).field(field);
        }
    }
    model->changeRows(rows);
}
