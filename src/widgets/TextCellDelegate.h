#pragma once

#include <QStyledItemDelegate>

// Paints a cell holding one line of text as the style's own item painting
// does, with one text layout instead of the four the style makes (three to
// place the check box, the icon and the text, one to draw): painting the
// cells was the largest part of a forty-row grid's first showing.
// Cells with a check box, an icon, wrapped or several lines of text, or an
// open editor are left to the style.
class TextCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    static bool isPlainText(const QStyleOptionViewItem &option);
    static void drawText(QPainter *painter, const QStyleOptionViewItem &option, const QRect &textRect);
    static void drawFocus(QPainter *painter, const QStyleOptionViewItem &option, const QStyle *style);
};
