#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QStyledItemDelegate>

// Paints a cell holding one line of text as the style's own item painting
// does, with one text layout instead of the four the style makes (three to
// place the check box, the icon and the text, one to draw): painting the
// cells was the largest part of a forty-row grid's first showing.
// The laid-out glyphs of each text are kept, by font, width, alignment and
// elision, so a value repeated down a column ("Holding Register", "1000")
// is shaped once; the cache is bounded and cleared when full.
// Cells with a check box, an icon, wrapped or several lines of text, or an
// open editor are left to the style.
class TextCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    struct LineKey {
        QString text;
        QFont font;
        int width = 0;
        int alignment = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        Qt::TextElideMode elideMode = Qt::ElideRight;
        friend bool operator==(const LineKey &a, const LineKey &b) = default;
        friend size_t qHash(const LineKey &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.text, key.font, key.width, key.alignment, int(key.direction),
                              int(key.elideMode));
        }
    };
    // One cell's text laid out at the origin: its glyphs and its line's height.
    struct ShapedLine {
        QList<QGlyphRun> glyphs;
        int height = 0;
        bool valid = false;
    };
    static constexpr qsizetype MaxShapedLines = 2048;

    static bool isPlainText(const QStyleOptionViewItem &option);
    void drawText(QPainter *painter, const QStyleOptionViewItem &option, const QRect &textRect) const;
    const ShapedLine &shapedLine(const QStyleOptionViewItem &option, int width) const;
    static ShapedLine shape(const QStyleOptionViewItem &option, int width);
    static void drawFocus(QPainter *painter, const QStyleOptionViewItem &option, const QStyle *style);

    mutable QHash<LineKey, ShapedLine> m_shapedLines;
};
