/*
 * Paints each picture kind with QPainter on a square, transparent pixmap and caches the result by
 * kind and size. Every coordinate is a fraction of the side s, so one recipe serves any size.
 * picture() looks up the (kind, size) pair in m_drawn and paints through drawKind() only when the
 * pair is missing. drawKind() composes two shared helpers: a page with a folded corner, and an
 * arrow with a head of two strokes. Entries are never removed, so each kind and size drawn stays
 * held for the object's life.
 */
#include "widgets/Pictures.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace {

using Kind = Pictures::Kind;

const QColor Orange(255, 128, 0);
const QColor Blue(31, 95, 168);
const QColor Green(46, 139, 87);
const QColor Red(200, 40, 40);
const QColor Grey(110, 110, 110);

// Outlines a white page with its top-right corner cut off diagonally. The cut is 30% of the width
// along both edges, for example 6 px on a rectangle 20 px wide.
void document(QPainter &p, const QRectF &r, const QColor &edge)
{
    QPainterPath page;
    const qreal fold = r.width() * 0.3;
    page.moveTo(r.topLeft());
    page.lineTo(r.right() - fold, r.top());
    page.lineTo(r.right(), r.top() + fold);
    page.lineTo(r.bottomRight());
    page.lineTo(r.bottomLeft());
    page.closeSubpath();
    // The pen and brush stay set after return; callers that draw more set their own.
    p.setPen(QPen(edge, 1.5));
    p.setBrush(Qt::white);
    p.drawPath(page);
}

// Draws a shaft ending at to, then a head of two strokes. Each stroke is 2.2 times the pen width
// long and turned 35 degrees to either side; with width 2, each stroke is 4.4 px.
void arrow(QPainter &p, QPointF from, QPointF to, const QColor &c, qreal width)
{
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
    // The reversed line starts at the tip, so both head strokes start there and point back along
    // the shaft.
    const QLineF line(to, from);
    QLineF a = line;
    // The length is set before the angle; both keep the first point at the tip and only swing the
    // second.
    a.setLength(width * 2.2);
    a.setAngle(line.angle() + 35);
    QLineF b = line;
    b.setLength(width * 2.2);
    b.setAngle(line.angle() - 35);
    p.drawLine(a);
    p.drawLine(b);
}

void drawKind(QPainter &p, Kind kind, qreal s)
{
    // box is the picture inset by a tenth on each side, for example 2 to 18 on a 20 px picture.
    const QRectF box(s * 0.1, s * 0.1, s * 0.8, s * 0.8);
    switch (kind) {
    case Kind::New:
        // A page with a thick orange plus over its lower-right corner.
        document(p, QRectF(s * 0.2, s * 0.1, s * 0.55, s * 0.75), Blue);
        p.setPen(QPen(Orange, s * 0.12, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.72, s * 0.55), QPointF(s * 0.72, s * 0.9));
        p.drawLine(QPointF(s * 0.55, s * 0.72), QPointF(s * 0.9, s * 0.72));
        break;
    case Kind::Open:
        p.setPen(QPen(QColor(160, 110, 20), 1.5));
        p.setBrush(QColor(250, 200, 80));
        // The folder's back is drawn first, then a lighter front flap slanted forward over it.
        p.drawRect(QRectF(s * 0.1, s * 0.3, s * 0.8, s * 0.55));
        p.setBrush(QColor(255, 220, 120));
        p.drawPolygon(QPolygonF({QPointF(s * 0.1, s * 0.85), QPointF(s * 0.25, s * 0.45),
                                 QPointF(s * 0.95, s * 0.45), QPointF(s * 0.8, s * 0.85)}));
        break;
    case Kind::Settings:
    // Eight teeth at 45-degree steps around the centre, then a disc and a white hole. Options
    // differs from Settings only in being grey.
    case Kind::Options: {
        p.setPen(Qt::NoPen);
        p.setBrush(kind == Kind::Options ? Grey : Blue);
        const QPointF c(s / 2, s / 2);
        for (int i = 0; i < 8; ++i) {
            // save and restore undo each tooth's translation and rotation, so the next tooth
            // starts from the unrotated picture.
            p.save();
            p.translate(c);
            p.rotate(i * 45);
            // Each tooth spans from 0.42 s to 0.22 s above the centre, so it overlaps the disc of
            // radius 0.28 s and joins it.
            p.drawRect(QRectF(-s * 0.07, -s * 0.42, s * 0.14, s * 0.2));
            p.restore();
        }
        p.drawEllipse(c, s * 0.28, s * 0.28);
        p.setBrush(Qt::white);
        p.drawEllipse(c, s * 0.11, s * 0.11);
        break;
    }
    case Kind::Table:
        p.setPen(QPen(Blue, 1.2));
        p.setBrush(Qt::white);
        p.drawRect(box);
        // Three lines at quarter heights make four rows, and one line at a third of the width
        // makes two columns. The top row is then tinted half-transparent as a header.
        for (int i = 1; i < 4; ++i)
            p.drawLine(QPointF(box.left(), box.top() + box.height() * i / 4),
                       QPointF(box.right(), box.top() + box.height() * i / 4));
        p.drawLine(QPointF(box.left() + box.width() / 3, box.top()),
                   QPointF(box.left() + box.width() / 3, box.bottom()));
        p.fillRect(QRectF(box.left(), box.top(), box.width(), box.height() / 4), QColor(31, 95, 168, 120));
        break;
    case Kind::Xml: {
        document(p, QRectF(s * 0.15, s * 0.05, s * 0.7, s * 0.9), Green);
        QFont f;
        // The pixel size is 26% of the side but never under 6: 16 on a 64 px picture, and 6 rather
        // than 4 on a 16 px one.
        f.setPixelSize(qMax(6, int(s * 0.26)));
        f.setBold(true);
        p.setFont(f);
        p.setPen(Green);
        p.drawText(QRectF(s * 0.15, s * 0.3, s * 0.7, s * 0.5), Qt::AlignCenter, QStringLiteral("XML"));
        break;
    }
    case Kind::Update:
    // Update and Execute share a grey tray with an orange arrow coming down into it; the arrow
    // ends at 0.55 s, just above the tray's top at 0.6 s.
    case Kind::Execute:
        p.setPen(QPen(Grey, 1.5));
        p.setBrush(QColor(220, 220, 220));
        p.drawRect(QRectF(s * 0.15, s * 0.6, s * 0.7, s * 0.28));
        arrow(p, QPointF(s / 2, s * 0.08), QPointF(s / 2, s * 0.55), Orange, s * 0.1);
        break;
    case Kind::Info: {
        p.setPen(Qt::NoPen);
        p.setBrush(Blue);
        p.drawEllipse(box);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(s / 2, s * 0.3), s * 0.06, s * 0.06);
        p.drawRoundedRect(QRectF(s * 0.44, s * 0.42, s * 0.12, s * 0.34), 2, 2);
        break;
    }
    case Kind::Close:
    case Kind::Cancel:
    // Close, Cancel and Delete share one red cross.
    case Kind::Delete:
        p.setPen(QPen(Red, s * 0.13, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.22, s * 0.22), QPointF(s * 0.78, s * 0.78));
        p.drawLine(QPointF(s * 0.78, s * 0.22), QPointF(s * 0.22, s * 0.78));
        break;
    case Kind::Ok:
        p.setPen(QPen(Green, s * 0.14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(s * 0.15, s * 0.55), QPointF(s * 0.4, s * 0.8), QPointF(s * 0.85, s * 0.22)}));
        break;
    case Kind::Next:
        arrow(p, QPointF(s * 0.15, s / 2), QPointF(s * 0.85, s / 2), Blue, s * 0.12);
        break;
    case Kind::Previous:
        arrow(p, QPointF(s * 0.85, s / 2), QPointF(s * 0.15, s / 2), Blue, s * 0.12);
        break;
    case Kind::Ping:
    // Ping and Send share a green arrow rising to the upper right. Read uses the same diagonal
    // reversed, in blue.
    case Kind::Send:
        arrow(p, QPointF(s * 0.1, s * 0.8), QPointF(s * 0.85, s * 0.2), Green, s * 0.1);
        break;
    case Kind::Read:
        arrow(p, QPointF(s * 0.85, s * 0.2), QPointF(s * 0.15, s * 0.8), Blue, s * 0.1);
        break;
    case Kind::Insert:
        p.setPen(QPen(Green, s * 0.14, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s / 2, s * 0.18), QPointF(s / 2, s * 0.82));
        p.drawLine(QPointF(s * 0.18, s / 2), QPointF(s * 0.82, s / 2));
        break;
    case Kind::Copy:
        // Two overlapping pages; the blue one is drawn second, so it covers the grey one.
        document(p, QRectF(s * 0.1, s * 0.05, s * 0.5, s * 0.65), Grey);
        document(p, QRectF(s * 0.38, s * 0.3, s * 0.5, s * 0.65), Blue);
        break;
    case Kind::Paste:
        p.setPen(QPen(QColor(140, 90, 30), 1.5));
        p.setBrush(QColor(220, 170, 100));
        p.drawRect(QRectF(s * 0.15, s * 0.15, s * 0.55, s * 0.75));
        // The page overlaps the lower right of the brown board behind it.
        document(p, QRectF(s * 0.4, s * 0.35, s * 0.5, s * 0.6), Blue);
        break;
    case Kind::Export:
        document(p, QRectF(s * 0.1, s * 0.1, s * 0.55, s * 0.8), Green);
        // The arrow starts inside the page, whose right edge is at 0.65 s, and ends beyond it at
        // 0.95 s.
        arrow(p, QPointF(s * 0.4, s * 0.55), QPointF(s * 0.95, s * 0.55), Orange, s * 0.09);
        break;
    case Kind::Logo: {
        p.setPen(Qt::NoPen);
        p.setBrush(Orange);
        // Unlike the other kinds, the logo fills the whole square with rounded corners. A white
        // closed path of ten points is then drawn over it.
        p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.12, s * 0.12);
        p.setBrush(Qt::white);
        QPainterPath n;
        n.moveTo(s * 0.22, s * 0.78);
        n.lineTo(s * 0.22, s * 0.22);
        n.lineTo(s * 0.36, s * 0.22);
        n.lineTo(s * 0.64, s * 0.6);
        n.lineTo(s * 0.64, s * 0.22);
        n.lineTo(s * 0.78, s * 0.22);
        n.lineTo(s * 0.78, s * 0.78);
        n.lineTo(s * 0.64, s * 0.78);
        n.lineTo(s * 0.36, s * 0.4);
        n.lineTo(s * 0.36, s * 0.78);
        n.closeSubpath();
        p.drawPath(n);
        break;
    }
    }
}

}  // namespace

QPixmap Pictures::picture(Kind kind, int size)
{
    // Kind and size together form the key, so New at 16 px and New at 32 px are two separate
    // entries.
    const QPair<int, int> key(static_cast<int>(kind), size);
    const auto found = m_drawn.constFind(key);
    if (found != m_drawn.constEnd())
        return found.value();
    QPixmap pixmap(size, size);
    // The transparent fill leaves every part the drawing does not touch see-through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawKind(p, kind, size);
    // The painter is ended before the pixmap is stored and copied out.
    p.end();
    m_drawn.insert(key, pixmap);
    return pixmap;
}

