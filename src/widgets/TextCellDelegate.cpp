/*
 * paint() fills in the cell's style option and checks it with isPlainText(). For a plain cell it
 * draws the item panel, then the text in the palette's text or highlighted-text colour, then the
 * focus frame; any other cell goes to QStyledItemDelegate. shapedLine() returns cached glyph runs,
 * keyed by text, font, width, alignment, direction and elision, and calls shape() when the key is
 * missing. drawText() then only places the line vertically and draws the runs. The cache is
 * mutable so that the const paint path can fill it.
 */
#include "widgets/TextCellDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

namespace {

QPalette::ColorGroup colorGroup(const QStyleOptionViewItem &option)
{
    // Disabled wins over the other states; an enabled cell in an inactive window uses the Inactive
    // group.
    if (!(option.state & QStyle::State_Enabled))
        return QPalette::Disabled;
    return option.state & QStyle::State_Active ? QPalette::Normal : QPalette::Inactive;
}

// Lays text out as one line of the given width at the origin.
void layOutLine(QTextLayout &layout, int width)
{
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // createLine() can return an invalid line; the layout is ended either way.
    if (line.isValid()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
}

}  // namespace

void TextCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    if (!isPlainText(cell)) {
        // The unfilled option is passed on, since QStyledItemDelegate::paint fills it in itself.
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QStyle *style = cell.widget ? cell.widget->style() : QApplication::style();
    painter->save();
    // The clip keeps long glyphs and the focus frame inside the cell. save and restore undo the
    // clip and the pen before the next cell.
    painter->setClipRect(cell.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, cell.widget);
    if (!cell.text.isEmpty()) {
        const QPalette::ColorGroup group = colorGroup(cell);
        painter->setPen(cell.palette.color(group, cell.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                       : QPalette::Text));
        // The text is inset on both sides by the style's focus-frame margin plus one pixel, for
        // example 3 px for a margin of 2.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cell.widget) + 1;
        drawText(painter, cell, cell.rect.adjusted(margin, 0, -margin, 0));
    }
    if (cell.state & QStyle::State_HasFocus)
        drawFocus(painter, cell, style);
    painter->restore();
}

bool TextCellDelegate::isPlainText(const QStyleOptionViewItem &option)
{
    const auto others = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration
                        | QStyleOptionViewItem::WrapText;
    // The cell also needs room for a full line of the font: a 16 px font height in a 14 px cell
    // goes to the style.
    return !(option.features & others) && !(option.state & QStyle::State_Editing)
           && !option.text.contains(QChar::LineSeparator) && !option.text.contains(QChar::ParagraphSeparator)
           && option.fontMetrics.height() <= option.rect.height();
}

// The text placed as the style places it: the line box aligned in the text
// rectangle (only its top is used), the text aligned within the line, and
// a line too long for the cell shortened with the cell's elision mode.
void TextCellDelegate::drawText(QPainter *painter, const QStyleOptionViewItem &option, const QRect &textRect) const
{
    const ShapedLine &line = shapedLine(option, textRect.width());
    if (!line.valid)
        return;
    // Only the top of the aligned line box is used, because the layout has already placed the text
    // horizontally within the width.
    const QRect lineBox = QStyle::alignedRect(Qt::LayoutDirectionAuto, option.displayAlignment,
                                              QSize(textRect.width(), line.height), textRect);
    const QPointF position(textRect.x(), lineBox.top());
    for (const QGlyphRun &glyphs : line.glyphs)
        painter->drawGlyphRun(position, glyphs);
}

// The returned reference points into the hash and is used at once; a later call may clear or grow
// the hash.
const TextCellDelegate::ShapedLine &TextCellDelegate::shapedLine(const QStyleOptionViewItem &option, int width) const
{
    LineKey key{option.text, option.font, width, int(option.displayAlignment), option.direction,
                option.textElideMode};
    const auto found = m_shapedLines.constFind(key);
    if (found != m_shapedLines.cend())
        return *found;
    // When 2048 lines are held, the whole cache is dropped rather than single entries, and it
    // refills as cells are painted.
    if (m_shapedLines.size() >= MaxShapedLines)
        m_shapedLines.clear();
    // insert() returns an iterator to the stored value, which gives the reference without a second
    // lookup.
    return *m_shapedLines.insert(std::move(key), shape(option, width));
}

TextCellDelegate::ShapedLine TextCellDelegate::shape(const QStyleOptionViewItem &option, int width)
{
    QTextOption textOption;
    // Manual wrap keeps the text on one line whatever the width.
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(option.direction);
    // The alignment is made visual, so that leading and trailing resolve to left and right for the
    // text's direction.
    textOption.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));

    QTextLayout layout(option.text, option.font);
    layout.setTextOption(textOption);
    layOutLine(layout, width);
    ShapedLine line;
    // Anything other than exactly one line leaves valid false, and drawText() then draws nothing.
    if (layout.lineCount() != 1)
        return line;
    line.valid = true;
    line.height = layout.boundingRect().size().toSize().height();
    // Text that fits keeps its own glyphs; with width 100 and natural width 80 it is drawn whole.
    if (layout.lineAt(0).naturalTextWidth() <= width) {
        line.glyphs = layout.glyphRuns();
        return line;
    }
    // Otherwise the text shortened by the cell's elide mode is laid out again with the same
    // options, while the height taken from the full text is kept.
    QTextLayout elided(QFontMetrics(option.font).elidedText(option.text, option.textElideMode, width), option.font);
    elided.setTextOption(textOption);
    layOutLine(elided, width);
    line.glyphs = elided.glyphRuns();
    return line;
}

void TextCellDelegate::drawFocus(QPainter *painter, const QStyleOptionViewItem &option, const QStyle *style)
{
    QStyleOptionFocusRect focus;
    // Only the base QStyleOption part is copied; the item-view fields have no place in a
    // focus-rect option.
    focus.QStyleOption::operator=(option);
    focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &option, option.widget);
    // The flags make the frame drawn as for keyboard navigation on an item.
    focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    // The background is the highlight colour for a selected cell and the window colour otherwise,
    // matching what lies under the frame.
    focus.backgroundColor = option.palette.color(
        colorGroup(option), option.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
}
