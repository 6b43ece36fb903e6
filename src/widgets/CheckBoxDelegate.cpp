/*
 * Draws a grid's Y/N cells as centred check boxes and toggles them without an editor widget. paint
 * draws the cell's usual background with its text cleared, then places a box picture that is drawn
 * once for each state, size and pixel ratio and kept in m_boxPictures. editorEvent turns a
 * left-button release or Space/Select on an editable cell into writing the opposite string back to
 * the model.
 */
#include "widgets/CheckBoxDelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace {

bool isTicked(const QModelIndex &index)
{
    return index.data(Qt::EditRole).toString() == QLatin1String("Y");
}

QStyle *styleOf(const QStyleOptionViewItem &option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

}  // namespace

// The style is asked only for the size of its check indicator; the box is then centred in the
// whole cell.
QRect CheckBoxDelegate::boxRect(const QStyleOptionViewItem &option)
{
    QStyleOptionButton box;
    box.rect = option.rect;
    const QRect indicator = styleOf(option)->subElementRect(QStyle::SE_CheckBoxIndicator, &box,
                                                            option.widget);
    QRect centred(QPoint(0, 0), indicator.size());
    centred.moveCenter(option.rect.center());
    return centred;
}

void CheckBoxDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // Without clearing the text, the item would also print its Y or N behind the box.
    cell.text.clear();
    QStyle *style = styleOf(option);
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, option.widget);

    const QRect rect = boxRect(option);
    painter->drawPixmap(rect.topLeft(), boxPicture(isTicked(index), rect.size(), option, painter));
}

// The style draws a check box with gradients and frames; a grid shows
// hundreds of them, all alike, so each look is drawn once and kept.
QPixmap CheckBoxDelegate::boxPicture(bool ticked, QSize size, const QStyleOptionViewItem &option,
                                     const QPainter *painter) const
{
    // The pixel ratio is part of the key, so a different screen scaling gets a picture of its own;
    // with no paint device, 1.0 is used.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const BoxKey key{ticked, size, ratio};
    if (const auto found = m_boxPictures.constFind(key); found != m_boxPictures.cend())
        return found.value();
    QPixmap picture(size * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter boxPainter(&picture);
    QStyleOptionButton box;
    box.rect = QRect(QPoint(0, 0), size);
    // Only the enabled and on/off states are set, without hover or focus, so all boxes in one
    // state look alike and can share one picture.
    box.state = QStyle::State_Enabled | (ticked ? QStyle::State_On : QStyle::State_Off);
    styleOf(option)->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &boxPainter, option.widget);
    boxPainter.end();
    m_boxPictures.insert(key, picture);
    return picture;
}

QWidget *CheckBoxDelegate::createEditor(QWidget *, const QStyleOptionViewItem &,
                                        const QModelIndex &) const
{
    // No editor widget opens; editorEvent does the toggling.
    return nullptr;
}

bool CheckBoxDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                   const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (!(index.flags() & Qt::ItemIsEditable))
        return false;
    bool toggle = false;
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A release anywhere in the cell counts, not only one on the box.
        toggle = mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint());
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        return true;  // no second toggle, no text editor
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        toggle = key == Qt::Key_Space || key == Qt::Key_Select;
    }
    if (!toggle)
        return false;
    // Any text other than Y becomes Y, so an empty cell is ticked on the first click; the result
    // of the model's setData is returned.
    return model->setData(index, isTicked(index) ? QStringLiteral("N") : QStringLiteral("Y"),
                          Qt::EditRole);
}
