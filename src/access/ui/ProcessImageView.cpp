/*
 * Draws a ProcessImageMap and maps points back to bytes. setImage copies the map, gives each user
 * a fill colour and calls layoutBlocks, which stores the vertical place of the input and output
 * blocks in m_blocks and the total height in m_height. Painting and hit testing read those blocks,
 * so byteRect and spotAt turn bytes into cells and back with the same Columns, CellWidth and
 * CellHeight arithmetic. paintArea fills cells through paintByte or paintBeyond, draws the grid,
 * then paintLabels writes labels on top. Tooltips, cursor shape and clicks all go through spotAt
 * and usersAt, and laid-out label texts stay in m_textCache until the font changes.
 */
#include "access/ui/ProcessImageView.h"

#include "access/AccessTexts.h"
#include "access/ProcessImageExport.h"
#include "access/ProcessImageTexts.h"
#include "foundation/TextTable.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStaticText>
#include <QToolTip>

#include <algorithm>

namespace {

using namespace ProcessImageTexts;

constexpr int Margin = 8;
constexpr int OffsetWidth = 44;  // the hexadecimal offset left of each row
// paintByte and paintLabels take a bit's slice as CellWidth / 8 in integer pixels, so a width not
// divisible by 8 leaves a strip at the right of split cells.
constexpr int CellWidth = 40;    // five pixels a bit
constexpr int CellHeight = 22;
constexpr int Columns = 16;
constexpr int LineHeight = 18;
// Two legend lines, the swatches and the bit order, plus 8 pixels of spacing.
constexpr int LegendHeight = 2 * LineHeight + 8;
constexpr int AreaGap = 14;
// Bytes past an area's end are shown up to this many.
constexpr qint64 MaxBeyondBytes = 256;

const QColor FreeFill(255, 255, 255);
const QColor GridLine(200, 198, 186);
const QColor ConflictFill(214, 40, 40);
const QColor BeyondFill(255, 214, 214);
const QColor DiagnosticFill(176, 214, 176);
const QColor PollFieldFill(170, 196, 226);
const QColor TextColour(51, 51, 51);

int gridWidth()
{
    // 44 + 16 * 40 = 684 pixels; pictureSize adds a margin on each side for 700.
    return OffsetWidth + Columns * CellWidth;
}

int rowsFor(qint64 bytes)
{
    // Rounds up to whole rows: 17 bytes give (17 + 15) / 16 = 2 rows, 0 bytes give 0.
    return int((bytes + Columns - 1) / Columns);
}

QString hexOffset(qint64 byte)
{
    // At least three upper-case hex digits, zero padded: 32 gives "020", 4096 gives "1000".
    return QStringLiteral("%1").arg(byte, 3, 16, QLatin1Char('0')).toUpper();
}

void hatch(QPainter &painter, const QRect &rect, const QColor &colour)
{
    // A pattern brush paints only its diagonal lines, so the fill already in the rectangle shows
    // between them.
    painter.fillRect(rect, QBrush(colour, Qt::BDiagPattern));
}

}  // namespace

ProcessImageView::ProcessImageView(const TextTable &texts, QWidget *parent)
    : QWidget(parent), m_texts(texts)
{
    setObjectName(QStringLiteral("W_Map"));
    // Without tracking, mouseMoveEvent arrives only while a button is held, and the cursor could
    // not follow requests.
    setMouseTracking(true);
    // The widget promises to paint every pixel itself; paintPicture keeps this by filling the
    // whole clip first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Lays out the empty map so pictureSize and hit testing have valid blocks before the first
    // setImage.
    layoutBlocks();
}

void ProcessImageView::setImage(const ProcessImageMap &map)
{
    m_map = map;
    // m_colours is index-aligned with m_map.users(); paintByte looks colours up by user index.
    m_colours.clear();
    m_colours.reserve(m_map.users().size());
    for (const MapUser &user : m_map.users()) {
        switch (user.kind) {
        case MapUserKind::DiagnosticByte: m_colours.append(DiagnosticFill); break;
        case MapUserKind::PollField: m_colours.append(PollFieldFill); break;
        case MapUserKind::Request: {
            // Neighbouring rows get distant hues; reds are kept for findings.
            const int hue = 30 + (user.row * 67 + (user.list == AccessList::Write ? 31 : 0)) % 290;
            // Saturation cycles through 70, 95 and 120 with the row, so rows whose hues come close
            // still differ.
            m_colours.append(QColor::fromHsv(hue, 70 + (user.row % 3) * 25, 245));
            break;
        }
        }
    }
    // Layout goes first because pictureSize reads the m_height it sets; updateGeometry lets a
    // parent layout read the new sizeHint.
    layoutBlocks();
    resize(pictureSize());
    updateGeometry();
    update();
}

void ProcessImageView::layoutBlocks()
{
    int y = Margin + LegendHeight;
    for (ProcessArea area : {ProcessArea::Input, ProcessArea::Output}) {
        AreaBlock &block = m_blocks[area == ProcessArea::Input ? 0 : 1];
        const int size = m_map.areaSize(area);
        // Starts at the area's last byte, so a user ending inside the area adds nothing; an empty
        // area starts at -1.
        qint64 last = size - 1;
        for (const MapUser &user : m_map.users()) {
            if (user.area == area)
                last = std::max(last, user.lastByte);
        }
        block.top = y;
        block.gridTop = y + 2 * LineHeight + LineHeight;  // heading, totals, column numbers
        block.rows = rowsFor(size);
        // last never falls below size - 1, so beyond is at least 0: area of 32 bytes, a user
        // ending at byte 40 gives 9 bytes beyond.
        block.beyond = std::min<qint64>(last - size + 1, MaxBeyondBytes);
        // Only rows the extra bytes add: size 32 and beyond 9 give rowsFor(41) - 2 = 1 row; size
        // 30 and beyond 1 share the last partial row and add none.
        const int beyondRows = block.beyond > 0 ? rowsFor(size + block.beyond) - block.rows : 0;
        block.bottom = block.gridTop + (block.rows + beyondRows) * CellHeight;
        y = block.bottom + AreaGap;
    }
    // Drops the gap after the output block and adds the bottom margin.
    m_height = y - AreaGap + Margin;
}

QSize ProcessImageView::pictureSize() const
{
    return QSize(2 * Margin + gridWidth(), m_height);
}

QRect ProcessImageView::byteRect(ProcessArea area, qint64 byte) const
{
    const AreaBlock &block = blockOf(area);
    if (byte < 0 || byte >= m_map.areaSize(area) + block.beyond)
        return QRect();
    // Byte 35 lies in column 3, row 2: x = 8 + 44 + 120 = 172, y = gridTop + 44.
    return QRect(Margin + OffsetWidth + int(byte % Columns) * CellWidth,
                 block.gridTop + int(byte / Columns) * CellHeight, CellWidth, CellHeight);
}

std::optional<ProcessImageView::Spot> ProcessImageView::spotAt(QPoint point) const
{
    // x is measured from the left edge of the first cell column; the offset column gives no spot.
    const int x = point.x() - Margin - OffsetWidth;
    if (x < 0 || x >= Columns * CellWidth)
        return std::nullopt;
    for (ProcessArea area : {ProcessArea::Input, ProcessArea::Output}) {
        const AreaBlock &block = blockOf(area);
        // A block's range includes its beyond rows, so those cells are found too.
        if (point.y() < block.gridTop || point.y() >= block.bottom)
            continue;
        const qint64 byte = qint64((point.y() - block.gridTop) / CellHeight) * Columns + x / CellWidth;
        // Empty cells at the end of the last row give no spot; the other block is not tried since
        // the blocks do not overlap vertically.
        if (byte >= m_map.areaSize(area) + block.beyond)
            return std::nullopt;
        // Bit within the cell, left to right: x = 85 is column 2, and (85 % 40) * 8 / 40 = 1.
        return Spot{area, byte, (x % CellWidth) * 8 / CellWidth};
    }
    return std::nullopt;
}

QList<int> ProcessImageView::usersAt(const Spot &spot) const
{
    // Inside the area the map answers per bit; past the end the bit is ignored and each user whose
    // byte range covers the byte is listed, in users() order.
    if (spot.byte < m_map.areaSize(spot.area))
        return m_map.usersOfBit(spot.area, int(spot.byte), spot.bit);
    QList<int> users;  // past the end: whoever reaches that far
    for (int u = 0; u < m_map.users().size(); ++u) {
        const MapUser &user = m_map.users().at(u);
        if (user.area == spot.area && user.firstByte <= spot.byte && user.lastByte >= spot.byte)
            users.append(u);
    }
    return users;
}

int ProcessImageView::requestAt(QPoint point) const
{
    const std::optional<Spot> spot = spotAt(point);
    if (!spot)
        return -1;
    // The diagnostic byte and the poll field are skipped, so the first Request user at the spot
    // decides.
    for (int u : usersAt(*spot)) {
        if (m_map.users().at(u).kind == MapUserKind::Request)
            return u;
    }
    return -1;
}

QString ProcessImageView::hoverText(QPoint point) const
{
    const std::optional<Spot> spot = spotAt(point);
    if (!spot)
        return QString();
    QStringList parts;
    // The byte number is inserted as a number, and appears only when nobody uses the spot.
    QString place = m_texts.text(ByteSingle).arg(spot->byte);
    const QList<int> users = usersAt(*spot);
    if (users.isEmpty()) {
        parts.append(place + QStringLiteral(": ") + m_texts.text(LegendFree));
        return parts.join(QLatin1Char('\n'));
    }
    for (int u : users) {
        QString details = userDetails(m_map.users().at(u), m_texts);
        const QString findings = userFindings(m_map, u, m_texts);
        if (!findings.isEmpty())
            details += QLatin1Char('\n') + findings;
        parts.append(details);
    }
    // Users are separated by blank lines, each with its findings under its details.
    return parts.join(QStringLiteral("\n\n"));
}

bool ProcessImageView::event(QEvent *event)
{
    // The text is built for the hovered point; an empty one hides any tooltip still shown, and
    // returning true keeps QWidget from showing its own.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QString text = hoverText(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return QWidget::event(event);
}

void ProcessImageView::mouseMoveEvent(QMouseEvent *event)
{
    // Pointing hand only over a cell or bit a request uses, as a hint that a click acts.
    setCursor(requestAt(event->position().toPoint()) >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

void ProcessImageView::mouseReleaseEvent(QMouseEvent *event)
{
    // Only a left-button release over a request emits, with the list and row copied from its map
    // user.
    if (event->button() == Qt::LeftButton) {
        const int u = requestAt(event->position().toPoint());
        if (u >= 0) {
            const MapUser &user = m_map.users().at(u);
            emit requestActivated(user.list, user.row);
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void ProcessImageView::changeEvent(QEvent *event)
{
    // Cached texts were prepared with the old font; clearing makes cachedText prepare them again.
    if (event->type() == QEvent::FontChange)
        m_textCache.clear();
    QWidget::changeEvent(event);
}

void ProcessImageView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    paintPicture(painter, event->rect());
}

void ProcessImageView::paintPicture(QPainter &painter, const QRect &clip) const
{
    // Fills the clip with the window colour first, so cells painted nobody covers and margins stay
    // clean.
    painter.fillRect(clip, palette().color(QPalette::Window));
    painter.setFont(font());
    // The legend is skipped when the clip lies wholly below it.
    if (clip.top() < Margin + LegendHeight)
        paintLegend(painter);
    for (ProcessArea area : {ProcessArea::Input, ProcessArea::Output})
        paintArea(painter, area, clip);
}

void ProcessImageView::paintLegend(QPainter &painter) const
{
    struct Item {
        QColor fill;
        bool hatched;
        QString mark;
        QString text;
    };
    // The first swatch uses hue 30 and saturation 70, which setImage gives read row 0, labelled
    // "1" like labelOf gives it.
    const QString sampleRow = m_texts.text(RequestName).arg(m_texts.text(AccessTexts::ReadTab)).arg(1);
    const Item items[] = {
        {QColor::fromHsv(30, 70, 245), false, QStringLiteral("1"), sampleRow},
        {DiagnosticFill, true, QStringLiteral("D"), m_texts.text(DiagnosticByte)},
        {PollFieldFill, true, QStringLiteral("P"), m_texts.text(PollField)},
        {ConflictFill, false, QString(), m_texts.text(LegendConflict)},
        {BeyondFill, true, QString(), m_texts.text(LegendBeyond)},
        {FreeFill, false, QString(), m_texts.text(LegendFree)},
    };
    const QFontMetrics metrics(painter.font());
    int x = Margin;
    const int y = Margin;
    for (const Item &item : items) {
        const QRect swatch(x, y + 1, 22, LineHeight - 2);
        painter.fillRect(swatch, item.fill);
        if (item.hatched)
            hatch(painter, swatch, item.fill == BeyondFill ? ConflictFill : TextColour);
        painter.setPen(GridLine);
        // The outline is inset by one pixel so it stays inside the swatch.
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
        painter.setPen(TextColour);
        if (!item.mark.isEmpty())
            painter.drawText(swatch, Qt::AlignCenter, item.mark);
        x = swatch.right() + 5;
        painter.drawText(QRect(x, y, 400, LineHeight), Qt::AlignLeft | Qt::AlignVCenter, item.text);
        // Items run on one line with a 14 pixel gap after each text; nothing wraps.
        x += metrics.horizontalAdvance(item.text) + 14;
    }
    painter.drawText(QRect(Margin, y + LineHeight + 2, gridWidth(), LineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     m_texts.text(LegendBits));
}

void ProcessImageView::paintArea(QPainter &painter, ProcessArea area, const QRect &clip) const
{
    const AreaBlock &block = blockOf(area);
    // Blocks wholly outside the clip are skipped.
    if (clip.bottom() < block.top || clip.top() >= block.bottom)
        return;
    const int size = m_map.areaSize(area);
    painter.setPen(TextColour);
    QFont bold = painter.font();
    bold.setBold(true);
    const QFont normal = painter.font();
    painter.setFont(bold);
    const int headingRow = area == ProcessArea::Input ? InputHeading : OutputHeading;
    painter.drawText(QRect(Margin, block.top, gridWidth(), LineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     m_texts.text(headingRow).arg(size));
    painter.setFont(normal);
    painter.drawText(QRect(Margin, block.top + LineHeight, gridWidth(), LineHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, areaTotals(m_map, area, m_texts));
    const int numbersTop = block.top + 2 * LineHeight;
    for (int c = 0; c < Columns; ++c) {
        painter.drawText(QRect(Margin + OffsetWidth + c * CellWidth, numbersTop, CellWidth, LineHeight),
                         Qt::AlignCenter, QString::number(c, 16).toUpper());
    }

    const qint64 shown = size + block.beyond;
    // Only rows meeting the clip are drawn: gridTop 100 and a clip from 150 to 200 give rows 2 to
    // 4; a clip above the grid clamps to 0 or leaves lastRow below firstRow, and the loop then
    // does nothing.
    const int firstRow = std::max(0, (clip.top() - block.gridTop) / CellHeight);
    const int lastRow = std::min(rowsFor(shown) - 1, (clip.bottom() - block.gridTop) / CellHeight);
    const int left = Margin + OffsetWidth;
    QList<QLine> gridLines;
    for (int r = firstRow; r <= lastRow; ++r) {
        const int top = block.gridTop + r * CellHeight;
        const qint64 rowStart = qint64(r) * Columns;
        // Offsets of rows wholly past the area's end are red.
        painter.setPen(rowStart >= size ? ConflictFill : TextColour);
        const QStaticText &offset = cachedText(hexOffset(rowStart));
        painter.drawStaticText(QPoint(left - 6 - int(offset.size().width()),
                                      top + (CellHeight - int(offset.size().height())) / 2),
                               offset);
        // Area cells in this row: size 20 gives 4 for row 1, and zero or less for rows past the
        // end, which then get no grid.
        const int cells = int(std::min<qint64>(Columns, size - rowStart));
        for (int c = 0; c < Columns; ++c) {
            const qint64 byte = rowStart + c;
            if (byte >= shown)
                break;
            const QRect cell(left + c * CellWidth, top, CellWidth, CellHeight);
            if (byte < size)
                paintByte(painter, area, int(byte), cell);
            else
                paintBeyond(painter, area, byte, cell);
        }
        // The grid of the area's own cells, drawn in one go below.
        if (cells > 0) {
            // Grid lines are collected and drawn after all cells so fills do not paint over them;
            // beyond cells draw their own outline.
            gridLines.append(QLine(left, top, left + cells * CellWidth, top));
            gridLines.append(QLine(left, top + CellHeight, left + cells * CellWidth, top + CellHeight));
            for (int c = 0; c <= cells; ++c)
                gridLines.append(QLine(left + c * CellWidth, top, left + c * CellWidth, top + CellHeight));
        }
    }
    painter.setPen(GridLine);
    painter.drawLines(gridLines);
    // Labels go after the grid so its lines do not cross them.
    paintLabels(painter, area, firstRow, lastRow);
}

// The row numbers go on last, over the grid: where a request starts, at
// the start of each line and on shared bytes.
void ProcessImageView::paintLabels(QPainter &painter, ProcessArea area, int firstRow, int lastRow) const
{
    const AreaBlock &block = blockOf(area);
    const int size = m_map.areaSize(area);
    const qint64 shown = size + block.beyond;
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = 0; c < Columns; ++c) {
            const qint64 byte = qint64(r) * Columns + c;
            if (byte >= shown)
                break;
            int user = -1;
            // A byte past the end has no bit mask, so its label centres over the whole cell.
            quint8 bits = 0xFF;
            bool onRed = false;
            if (byte < size) {
                const std::span<const ByteUse> uses = m_map.usesOf(area, int(byte));
                if (uses.empty())
                    continue;
                user = uses.front().user;
                bits = uses.front().bits;
                onRed = m_map.sharedBits(area, int(byte)) != 0;
                // Inside the area a label goes on a user's first byte, on column 0 of each row and
                // on bytes with more than one use: a request on bytes 3 to 6 is labelled at 3
                // only.
                if (m_map.users().at(user).firstByte != byte && c != 0 && uses.size() == 1)
                    continue;
            } else {
                user = reachingUser(area, byte);
                // Past the end, labels go on a user's first byte, on column 0 and on the first
                // byte after the area.
                if (user < 0 || (m_map.users().at(user).firstByte != byte && c != 0 && byte != size))
                    continue;
            }
            // Centred on the bits the user takes.
            int low = 0;
            // Lowest and highest bit taken: bits 0x0C give low 2 and high 3, centring over slices
            // 2 and 3 at cellLeft + (2 + 3 + 1) * 5 / 2 = cellLeft + 15.
            while (low < 7 && !(bits & (1u << low)))
                ++low;
            int high = 7;
            while (high > 0 && !(bits & (1u << high)))
                --high;
            const int slice = CellWidth / 8;
            QString text = labelOf(user);
            if (byte < size) {
                // A shared byte names every user, "1+P".
                const std::span<const ByteUse> uses = m_map.usesOf(area, int(byte));
                // At most two further users are named, so a label holds three names at most.
                for (size_t i = 1; i < uses.size() && i < 3; ++i)
                    text += QLatin1Char('+') + labelOf(uses[i].user);
                // A shared byte's label centres over the whole cell.
                if (uses.size() > 1) {
                    low = 0;
                    high = 7;
                }
            }
            const QStaticText &label = cachedText(text);
            const int cellLeft = Margin + OffsetWidth + c * CellWidth;
            const int half = int(label.size().width()) / 2;
            // Keeps the label inside the cell where it fits; the max keeps the bounds in order
            // when the label is wider than the cell, which then starts at the cell's left edge.
            const int centre = std::clamp(cellLeft + (low + high + 1) * slice / 2, cellLeft + half,
                                          std::max(cellLeft + half, cellLeft + CellWidth - half));
            const int top = block.gridTop + r * CellHeight;
            // White text where the byte has shared bits, which paintByte fills red.
            painter.setPen(onRed ? QColor(255, 255, 255) : TextColour);
            painter.drawStaticText(QPoint(centre - int(label.size().width()) / 2,
                                          top + (CellHeight - int(label.size().height())) / 2),
                                   label);
        }
    }
}

int ProcessImageView::reachingUser(ProcessArea area, qint64 byte) const
{
    // The first user in users() order wins when several reach the byte.
    for (int u = 0; u < m_map.users().size(); ++u) {
        const MapUser &user = m_map.users().at(u);
        if (user.area == area && user.firstByte <= byte && user.lastByte >= byte)
            return u;
    }
    return -1;
}

const QStaticText &ProcessImageView::cachedText(const QString &text) const
{
    auto found = m_textCache.find(text);
    if (found == m_textCache.end()) {
        QStaticText staticText(text);
        // Plain text, so characters in the text are drawn as they are and never read as markup.
        staticText.setTextFormat(Qt::PlainText);
        // Laid out once with the widget's font; changeEvent drops the cache when that font
        // changes.
        staticText.prepare(QTransform(), font());
        found = m_textCache.insert(text, staticText);
    }
    return *found;
}

void ProcessImageView::paintByte(QPainter &painter, ProcessArea area, int byte, const QRect &cell) const
{
    const std::span<const ByteUse> uses = m_map.usesOf(area, byte);
    const quint8 shared = m_map.sharedBits(area, byte);
    if (uses.empty()) {
        painter.fillRect(cell, FreeFill);
    } else if (uses.size() == 1 && uses.front().bits == 0xFF) {
        painter.fillRect(cell, m_colours.at(uses.front().user));
    } else {
        // Slices of equal bits: the first user of each bit decides its colour.
        const int sliceWidth = CellWidth / 8;
        // Example: user 2 takes bits 0x0F and user 5 bits 0x30 with nothing shared, giving one 20
        // pixel slice for user 2, one of 10 for user 5 and 10 free pixels.
        int bit = 0;
        while (bit < 8) {
            int owner = -1;
            for (const ByteUse &use : uses) {
                if (use.bits & (1u << bit)) {
                    owner = use.user;
                    break;
                }
            }
            const bool conflict = shared & (1u << bit);
            int end = bit + 1;
            // A run grows while the bits keep the same shared state and the same first owner.
            while (end < 8 && bool(shared & (1u << end)) == conflict) {
                int next = -1;
                for (const ByteUse &use : uses) {
                    if (use.bits & (1u << end)) {
                        next = use.user;
                        break;
                    }
                }
                if (next != owner)
                    break;
                ++end;
            }
            // A shared bit is red whoever owns it; a bit nobody takes is white.
            const QColor fill = conflict ? ConflictFill : owner >= 0 ? m_colours.at(owner) : FreeFill;
            painter.fillRect(QRect(cell.left() + bit * sliceWidth, cell.top(), (end - bit) * sliceWidth,
                                   cell.height()),
                             fill);
            bit = end;
        }
    }
    // A byte shared in every bit is repainted red over the slices.
    if (shared == 0xFF)
        painter.fillRect(cell, ConflictFill);
    // Hatching comes after the fills so it lies over colour and red alike; each non-request use
    // draws it again.
    for (const ByteUse &use : uses) {
        if (m_map.users().at(use.user).kind != MapUserKind::Request)
            hatch(painter, cell, TextColour);
    }
}

void ProcessImageView::paintBeyond(QPainter &painter, ProcessArea area, qint64 byte, const QRect &cell) const
{
    // A byte past the end that no user reaches keeps the background and gets no outline.
    if (reachingUser(area, byte) < 0)
        return;
    painter.fillRect(cell, BeyondFill);
    hatch(painter, cell, ConflictFill);
    painter.setPen(ConflictFill);
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
}

QString ProcessImageView::labelOf(int user) const
{
    const MapUser &mapUser = m_map.users().at(user);
    switch (mapUser.kind) {
    case MapUserKind::DiagnosticByte: return QStringLiteral("D");
    case MapUserKind::PollField: return QStringLiteral("P");
    case MapUserKind::Request: break;
    }
    // Request labels count rows from one: row 0 shows "1".
    return QString::number(mapUser.row + 1);
}
