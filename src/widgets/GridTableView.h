#pragma once

#include <QTableView>

// A table view whose one-pixel grid is filled in as rectangles once the
// cells are painted: the same pixels as QTableView's own solid grid, for a
// small part of its cost. The base class draws each grid line pixel by
// pixel, which took a tenth of a 40-row grid's first showing. The grid is
// always solid: the grid style stays Qt::NoPen so that the base class
// draws no line of its own.
// The cells and the titles are not repainted when the window is activated
// or deactivated unless the palette tells the two states apart: an item
// view repaints everything then, and a dialog is activated right after its
// first painting, so its grids were painted twice before the user saw them.
class GridTableView : public QTableView {
    Q_OBJECT
public:
    explicit GridTableView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool looksAlikeActiveOrNot(const QEvent *event) const;
    void fillGrid(QPainter &painter, QRect area, const QColor &color, bool outerLines) const;
};
