/*
 * Lays a second table view, showing only the row-number column, over the left edge of the main
 * grid and keeps the two in step. They share the model and the selection model, their vertical
 * scroll bars drive each other, and the width of column 0 is copied across whenever it is resized.
 * An event filter catches presses on the overlay's viewport and turns them into whole-row
 * selections. Cursor moves and scrolling are adjusted so that column 0 of the main view is never
 * the current cell and never left covering a cell.
 */
#include "access/ui/AccessGridView.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

void setUpHeaders(QTableView *view, int rowHeight)
{
    // Row sizes before the model: set after it they would touch every row.
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(rowHeight);
    QHeaderView *header = view->horizontalHeader();
    header->setHighlightSections(false);
    header->setFixedHeight(rowHeight);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace

AccessGridView::AccessGridView(int rowHeight, QWidget *parent)
    : GridTableView(parent)
{
    setUpHeaders(this, rowHeight);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    // As a child of the grid, the overlay moves, hides and is destroyed with it.
    m_numbers = new GridTableView(this);
    m_numbers->setObjectName(QStringLiteral("NumberColumn"));
    setUpHeaders(m_numbers, rowHeight);
    m_numbers->setFocusPolicy(Qt::NoFocus);
    m_numbers->setSelectionMode(QAbstractItemView::NoSelection);
    m_numbers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_numbers->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_numbers->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_numbers->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_numbers->setFrameShape(QFrame::NoFrame);
    m_numbers->setWordWrap(false);
    // Keeps the main viewport below the overlay, so the numbers stay on top while the cells scroll
    // under them.
    viewport()->stackUnder(m_numbers);

    // The bars are linked both ways; a slider emits valueChanged only when its value changes, so
    // the pair settle without looping.
    connect(m_numbers->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
            &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, m_numbers->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int width) {
        if (section == 0) {
            m_numbers->setColumnWidth(0, width);
            placeNumberColumn();
        }
    });
    // The overlay's mouse events reach eventFilter before the overlay handles them.
    m_numbers->viewport()->installEventFilter(this);
}

void AccessGridView::setModel(QAbstractItemModel *model)
{
    QTableView::setModel(model);
    m_numbers->setModel(model);
    // Sharing the selection model makes rows selected through the numbers show in both views.
    m_numbers->setSelectionModel(selectionModel());
    for (int c = 1; c < model->columnCount(); ++c)
        m_numbers->setColumnHidden(c, true);
    m_numbers->setColumnWidth(0, columnWidth(0));
    placeNumberColumn();
}

void AccessGridView::placeNumberColumn()
{
    if (!m_numbers)
        return;  // the base class lays out before the number column exists
    // The height includes the header, so the overlay's own header covers the main header's first
    // section.
    m_numbers->setGeometry(frameWidth(), frameWidth(), columnWidth(0),
                           viewport()->height() + horizontalHeader()->height());
}

void AccessGridView::updateGeometries()
{
    QTableView::updateGeometries();
    placeNumberColumn();
}

void AccessGridView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
    if (!index.isValid() || index.column() == 0)
        return;
    // A cell under the row numbers is brought out from under them.
    const int covered = columnWidth(0) - visualRect(index).left();
    // For example, with column 0 at 40 px and a cell starting at x 10, covered is 30, so the view
    // scrolls 30 px left.
    if (covered > 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - covered);
}

QModelIndex AccessGridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex index = QTableView::moveCursor(cursorAction, modifiers);
    // Keys such as Home, or Left from column 1, would land on the row number; the cursor goes to
    // column 1 of that row instead.
    if (index.isValid() && index.column() == 0 && model()->columnCount() > 1)
        return model()->index(index.row(), 1);
    return index;
}

bool AccessGridView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_numbers->viewport() || !model())
        return GridTableView::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonDblClick)
        return GridTableView::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    // With no left button, presses and double clicks are swallowed while plain moves pass on.
    if (!(mouse->buttons() & Qt::LeftButton))
        return type != QEvent::MouseMove;
    const int row = m_numbers->rowAt(mouse->position().toPoint().y());
    if (row < 0)
        return true;
    // A press fixes the anchor: the current row with Shift held, else the pressed row. Drag moves
    // keep that anchor and extend the selection to the row under the mouse.
    if (type != QEvent::MouseMove) {
        const QModelIndex current = currentIndex();
        const bool extend = (mouse->modifiers() & Qt::ShiftModifier) && current.isValid();
        m_rowAnchor = extend ? current.row() : row;
        setFocus();
    }
    // m_rowAnchor is -1 before the first press, so a drag then selects nothing.
    if (m_rowAnchor >= 0)
        selectRows(m_rowAnchor, row);
    return true;
}

void AccessGridView::selectRows(int anchor, int row)
{
    const QModelIndex current = currentIndex();
    const int column = current.isValid() ? qMax(current.column(), 1) : 1;
    // NoUpdate moves the current cell to the anchor row without touching the selection, so a later
    // Shift press reuses the same anchor.
    selectionModel()->setCurrentIndex(model()->index(anchor, column), QItemSelectionModel::NoUpdate);
    // Only columns 1 to the last are selected, so the row-number column is never part of the
    // selection.
    const QItemSelection rows(model()->index(qMin(anchor, row), 1),
                              model()->index(qMax(anchor, row), model()->columnCount() - 1));
    selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    scrollTo(model()->index(row, column));
}

QRect AccessGridView::selectedBlock() const
{
    const QItemSelection selection = selectionModel()->selection();
    QRect block;
    for (const QItemSelectionRange &range : selection) {
        // Each range is clipped to column 1; one lying only in column 0 becomes invalid and is
        // skipped.
        const QRect part(QPoint(qMax(range.left(), 1), range.top()), QPoint(range.right(), range.bottom()));
        if (part.isValid())
            block = block.isNull() ? part : block.united(part);
    }
    if (!block.isNull())
        return block;
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return {};
    // x is the column and y the row, the same layout selectBlock reads.
    return QRect(qMax(current.column(), 1), current.row(), 1, 1);
}

void AccessGridView::selectBlock(const QRect &block)
{
    const QModelIndex topLeft = model()->index(block.top(), block.left());
    selectionModel()->setCurrentIndex(topLeft, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(topLeft, model()->index(block.bottom(), block.right())),
                             QItemSelectionModel::ClearAndSelect);
    scrollTo(topLeft);
}

bool AccessGridView::isEditingKey(const QKeyEvent *event)
{
    // The keypad flag is masked, so the keypad's Delete key counts too.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    return event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste)
           || event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)
           || (key == Qt::Key_Delete && mods == Qt::NoModifier)
           || (mods == Qt::ControlModifier && (key == Qt::Key_D || key == Qt::Key_Y))
           || (mods == (Qt::ControlModifier | Qt::ShiftModifier) && key == Qt::Key_Z);
}

void AccessGridView::keyPressEvent(QKeyEvent *event)
{
    if (isEditingKey(event)) {
        event->ignore();  // handled by the window
        return;
    }
    QTableView::keyPressEvent(event);
}
