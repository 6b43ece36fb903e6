/*
 * Draws the table's grid itself. The constructor turns off the base class's grid pen, and
 * paintEvent lets QTableView paint the cells, then has fillGrid fill each dirty rectangle's lines
 * in the style's grid colour. Activation events are cut short while the palette's active and
 * inactive groups are equal: viewportEvent sends them past the item view, and the filter on both
 * header viewports drops them.
 */
#include "widgets/GridTableView.h"

#include "widgets/TextCellDelegate.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionViewItem>

GridTableView::GridTableView(QWidget *parent)
    : QTableView(parent)
{
    setGridStyle(Qt::NoPen);
    setItemDelegate(new TextCellDelegate(this));
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()})
        header->viewport()->installEventFilter(this);
}

bool GridTableView::looksAlikeActiveOrNot(const QEvent *event) const
{
    return (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
           && palette().isEqual(QPalette::Active, QPalette::Inactive);
}

bool GridTableView::viewportEvent(QEvent *event)
{
    // Past the item view, which repaints on every activation; the viewport
    // itself still hears of it and passes it on to an open editor.
    if (looksAlikeActiveOrNot(event))
        return QAbstractScrollArea::viewportEvent(event);
    return QTableView::viewportEvent(event);
}

bool GridTableView::eventFilter(QObject *watched, QEvent *event)
{
    // The titles hold no child widget that would need to hear of it.
    if (looksAlikeActiveOrNot(event)
        && (watched == horizontalHeader()->viewport() || watched == verticalHeader()->viewport()))
        return true;
    return QTableView::eventFilter(watched, event);
}

void GridTableView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    // showGrid() stays true even though the pen is Qt::NoPen, so setShowGrid(false) still turns
    // these lines off.
    if (!showGrid() || !model() || horizontalHeader()->count() == 0 || verticalHeader()->count() == 0)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor color = QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const bool outerLines = style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &option, this);
    QPainter painter(viewport());
    for (const QRect &area : event->region())
        fillGrid(painter, area, color, outerLines);
}

// The lines QTableView draws for one dirty area: under each visible row
// and beside each visible column, within the cells' extent; and, when a
// header is hidden and the style asks for outer lines, the first row's top
// and the first column's outer edge.
void GridTableView::fillGrid(QPainter &painter, QRect area, const QColor &color, bool outerLines) const
{
    const QHeaderView *rows = verticalHeader();
    const QHeaderView *columns = horizontalHeader();
    const bool rightToLeft = isRightToLeft();
    // This is the last cell pixel in viewport coordinates: with columns 300 pixels long scrolled
    // by 50, cellsRight is 249 left to right. Right to left it is 250, and the clip keeps x from
    // the viewport width minus 250.
    const int cellsRight = columns->length() - columns->offset() - (rightToLeft ? 0 : 1);
    const int cellsBottom = rows->length() - rows->offset() - 1;
    area.setBottom(qMin(area.bottom(), cellsBottom));
    if (rightToLeft)
        area.setLeft(qMax(area.left(), viewport()->width() - cellsRight));
    else
        area.setRight(qMin(area.right(), cellsRight));
    // An area wholly below the last row, or beside the last column, is empty after clipping and
    // draws nothing.
    if (!area.isValid())
        return;

    int left = columns->visualIndexAt(area.left());
    int right = columns->visualIndexAt(area.right());
    if (rightToLeft)
        std::swap(left, right);
    // visualIndexAt gives -1 past the sections, so an edge beyond them falls back to the first or
    // last column, and likewise for the bottom row.
    if (left == -1)
        left = 0;
    if (right == -1)
        right = columns->count() - 1;
    int bottom = rows->visualIndexAt(area.bottom());
    if (bottom == -1)
        bottom = rows->count() - 1;
    const int top = rows->visualIndexAt(area.top());
    if (top == -1 || top > bottom)
        return;
    while (bottom > top && rows->isSectionHidden(rows->logicalIndex(bottom)))
        --bottom;

    for (int visual = top; visual <= bottom; ++visual) {
        const int row = rows->logicalIndex(visual);
        if (rows->isSectionHidden(row))
            continue;
        // The line is the row's last pixel row: a row at y 20 that is 24 high gets its line at y
        // 43.
        const int y = rowViewportPosition(row) + rowHeight(row) - 1;
        painter.fillRect(QRect(area.left(), y, area.width(), 1), color);
    }
    for (int visual = left; visual <= right; ++visual) {
        const int column = columns->logicalIndex(visual);
        if (columns->isSectionHidden(column))
            continue;
        // Left to right, the line is the column's last pixel. Right to left,
        // columnViewportPosition gives the left edge, which is then the column's trailing edge.
        int x = columnViewportPosition(column);
        if (!rightToLeft)
            x += columnWidth(column) - 1;
        painter.fillRect(QRect(x, area.top(), 1, area.height()), color);
    }

    if (!outerLines)
        return;
    if (columns->isHidden()) {
        const int row = rows->logicalIndex(top);
        // The top line is drawn only where the first row in the area starts exactly at the area's
        // top, so a repaint lower down adds no stray line.
        if (!rows->isSectionHidden(row) && rowViewportPosition(row) == area.top())
            painter.fillRect(QRect(area.left(), area.top(), area.width(), 1), color);
    }
    if (rows->isHidden()) {
        const int column = columns->logicalIndex(left);
        if (!columns->isSectionHidden(column)) {
            int x = columnViewportPosition(column);
            if (rightToLeft)
                x += columnWidth(left) - 1;
            // Likewise, the outer column line is drawn only when it falls on the area's edge that
            // faces the hidden row titles.
            if (x == (rightToLeft ? area.right() : area.left()))
                painter.fillRect(QRect(x, area.top(), 1, area.height()), color);
        }
    }
}
