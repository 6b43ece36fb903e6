/*
 * Wraps tab captions so that the whole bar fits a set width, instead of eliding them or scrolling.
 * setAvailableWidth stores the limit and forces a relayout. QTabBar then asks tabSizeHint for each
 * tab, which reads fittedSizes. That is a cache keyed on width, font, captions and the plain
 * QTabBar sizes, and fitSizes recomputes it only when one of these differs. linesAt and
 * twoLineWidth measure text with the same flags that paintEvent draws with, so the measured and
 * drawn line counts agree.
 */
#include "advanced/ui/FittingTabBar.h"

#include <QPainter>
#include <QStyleOptionTab>
#include <QStylePainter>

#include <algorithm>

namespace {

constexpr int TextFlags = Qt::AlignCenter | Qt::TextWordWrap;

}  // namespace

FittingTabBar::FittingTabBar(QWidget *parent)
    : QTabBar(parent)
{
    // With no eliding, no scroll buttons and no stretching, the fitted sizes alone decide each
    // tab's width.
    setElideMode(Qt::ElideNone);
    setUsesScrollButtons(false);
    setExpanding(false);
}

void FittingTabBar::setAvailableWidth(int width)
{
    // A negative width is clamped to 0, which means no limit.
    width = std::max(0, width);
    if (width == m_availableWidth)
        return;
    m_availableWidth = width;
    // Setting a caption is what makes a tab bar lay its tabs out again.
    if (count() > 0)
        setTabText(0, tabText(0));
}

int FittingTabBar::horizontalPadding(int index) const
{
    // This is the style's room around a caption: the plain hint minus the one-line text advance. A
    // narrowed tab keeps this same margin around its wrapped text.
    return QTabBar::tabSizeHint(index).width() - fontMetrics().horizontalAdvance(tabText(index));
}

int FittingTabBar::linesAt(int textWidth, const QString &text) const
{
    const QFontMetrics metrics = fontMetrics();
    const QRect bounds = metrics.boundingRect(QRect(0, 0, std::max(1, textWidth), 100000), TextFlags, text);
    // Rounds the wrapped height to whole lines. With a line spacing of 16 and a bounding height of
    // 33, (33 + 8) / 16 = 2. The result is at least 1, even for an empty caption.
    return std::max(1, (bounds.height() + metrics.lineSpacing() / 2) / metrics.lineSpacing());
}

int FittingTabBar::twoLineWidth(const QString &text) const
{
    // The narrowest text width that still needs no more than two lines.
    const QFontMetrics metrics = fontMetrics();
    // The lower bound is the widest single word, since words are not broken. The upper bound is
    // the whole caption on one line, which always needs at most two lines.
    int low = 1;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        low = std::max(low, metrics.horizontalAdvance(word));
    int high = std::max(low, metrics.horizontalAdvance(text));
    // Binary search for the least width that needs at most two lines. For example, with low 40 and
    // high 100: middle 70 fits, so high becomes 70; middle 55 needs three lines, so low becomes
    // 56; this repeats until low meets high.
    while (low < high) {
        const int middle = (low + high) / 2;
        if (linesAt(middle, text) <= 2)
            high = middle;
        else
            low = middle + 1;
    }
    return high;
}

QList<QSize> FittingTabBar::fittedSizes() const
{
    QList<QSize> plainSizes;
    QStringList texts;
    for (int i = 0; i < count(); ++i) {
        plainSizes.append(QTabBar::tabSizeHint(i));
        texts.append(tabText(i));
    }
    // The sizes are recomputed only when an input differs from the cached one. Otherwise the
    // stored sizes are returned, because each hint would repeat the whole search.
    if (!m_fitting || m_fitting->availableWidth != m_availableWidth || m_fitting->font != font()
        || m_fitting->texts != texts || m_fitting->plainSizes != plainSizes)
        m_fitting = Fitting{m_availableWidth, font(), texts, plainSizes, fitSizes(plainSizes)};
    return m_fitting->sizes;
}

QList<QSize> FittingTabBar::fitSizes(const QList<QSize> &plainSizes) const
{
    QList<QSize> sizes = plainSizes;
    int total = 0;
    for (const QSize &size : sizes)
        total += size.width();
    // Nothing is fitted when there is no limit, no tab, or when the plain widths already fit.
    if (m_availableWidth <= 0 || total <= m_availableWidth || count() == 0)
        return sizes;

    // Wrap the widest captions onto two lines, one after the other, until
    // the tabs fit; each wrapped tab as narrow as its two lines allow.
    QList<int> widths;
    QList<int> order;
    for (int i = 0; i < count(); ++i) {
        widths.append(sizes[i].width());
        order.append(i);
    }
    // Widest first; stable_sort keeps tabs of equal width in tab order.
    std::stable_sort(order.begin(), order.end(), [&widths](int a, int b) { return widths[a] > widths[b]; });
    for (const int i : order) {
        if (total <= m_availableWidth)
            break;
        const int narrowed = horizontalPadding(i) + twoLineWidth(tabText(i));
        // std::min stops a tab from growing when its two-line width plus padding is more than its
        // plain width.
        total -= widths[i] - std::min(narrowed, widths[i]);
        widths[i] = std::min(narrowed, widths[i]);
    }
    // Two lines each are not enough: the widest tabs share what is left at
    // a common width and take as many lines as they need.
    if (total > m_availableWidth) {
        QList<int> sorted = widths;
        std::sort(sorted.begin(), sorted.end());
        int narrowerSum = 0;
        // Finds a cap where tabs narrower than the cap keep their width and the rest share the
        // remainder equally. For example, with width 300 and widths 50, 120 and 200: 300/3 = 100
        // is not below 50; 250/2 = 125 is not below 120; 130/1 = 130 is below 200, so the cap is
        // 130, and 50 + 120 + 130 = 300.
        int cap = m_availableWidth / int(sorted.size());
        for (qsizetype k = 0; k < sorted.size(); ++k) {
            const int share = (m_availableWidth - narrowerSum) / int(sorted.size() - k);
            if (sorted[k] > share) {
                cap = share;
                break;
            }
            narrowerSum += sorted[k];
        }
        for (int &width : widths)
            width = std::min(width, cap);
    }

    const int lineHeight = fontMetrics().lineSpacing();
    int height = 0;
    for (int i = 0; i < count(); ++i) {
        if (widths[i] < sizes[i].width()) {
            // Only narrowed tabs grow, by one line spacing for each line past the first.
            const int lines = linesAt(widths[i] - horizontalPadding(i), tabText(i));
            sizes[i] = QSize(widths[i], sizes[i].height() + (lines - 1) * lineHeight);
        }
        height = std::max(height, sizes[i].height());
    }
    // Every tab takes the tallest height, so the bar has an even bottom edge.
    for (QSize &size : sizes)
        size.setHeight(height);
    return sizes;
}

bool FittingTabBar::wraps() const
{
    const QList<QSize> sizes = fittedSizes();
    for (int i = 0; i < count(); ++i) {
        // The bar counts as wrapping when any tab ends up narrower than its plain hint.
        if (sizes[i].width() < QTabBar::tabSizeHint(i).width())
            return true;
    }
    return false;
}

QSize FittingTabBar::tabSizeHint(int index) const
{
    const QList<QSize> sizes = fittedSizes();
    // An index outside the fitted list falls back to the plain hint.
    return index >= 0 && index < sizes.size() ? sizes[index] : QTabBar::tabSizeHint(index);
}

QSize FittingTabBar::minimumTabSizeHint(int index) const
{
    // The minimum equals the fitted size, so QTabBar is not given a smaller size to shrink a tab
    // to.
    return tabSizeHint(index);
}

void FittingTabBar::paintEvent(QPaintEvent *event)
{
    if (!wraps()) {
        QTabBar::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    const auto drawTab = [this, &painter](int index) {
        QStyleOptionTab option;
        initStyleOption(&option, index);
        const QString caption = option.text;
        // The caption is cleared so that the style draws only the tab shape; the caption is then
        // drawn with the wrapping flags.
        option.text.clear();
        painter.drawControl(QStyle::CE_TabBarTab, option);
        // The style's own place for the caption, with its shift of the current tab.
        const QRect textRect = style()->subElementRect(QStyle::SE_TabBarTabText, &option, this);
        // The pen follows the tab's enabled state, so a disabled tab's wrapped caption is drawn in
        // the disabled text colour.
        painter.setPen(option.palette.color(isTabEnabled(index) ? QPalette::Active : QPalette::Disabled,
                                            QPalette::WindowText));
        painter.drawText(textRect, TextFlags, caption);
    };
    // The current tab last: its shape overlaps its neighbours.
    for (int i = 0; i < count(); ++i) {
        if (i != currentIndex())
            drawTab(i);
    }
    if (currentIndex() >= 0)
        drawTab(currentIndex());
}
