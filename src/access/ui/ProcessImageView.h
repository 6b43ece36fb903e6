#pragma once

#include "access/ProcessImageMap.h"

#include <QHash>
#include <QStaticText>
#include <QWidget>

#include <optional>

class TextTable;

// The picture of a process-image map: a legend, then each area as rows of
// 16 byte cells under hexadecimal offsets. A cell takes the colour of the
// request that uses it and its row number; bit requests take slices of the
// cell (bit 0 on the left); the diagnostic byte and the poll field are
// hatched; bits used twice are red, and bytes that requests use beyond the
// area's end follow it in red. Hovering names the users of a cell, a click
// on a request emits its row.
class ProcessImageView : public QWidget {
    Q_OBJECT
public:
    explicit ProcessImageView(const TextTable &texts, QWidget *parent = nullptr);

    void setImage(const ProcessImageMap &map);
    const ProcessImageMap &image() const { return m_map; }

    // The whole picture's size; paintPicture draws the part within clip.
    QSize pictureSize() const;
    void paintPicture(QPainter &painter, const QRect &clip) const;

    // Where a byte's cell lies (bytes past the end included, when shown);
    // an empty rectangle for a byte not drawn.
    QRect byteRect(ProcessArea area, qint64 byte) const;
    // The hover text at a point: its byte or bit and whoever uses it.
    QString hoverText(QPoint point) const;
    // The request under a point, as an index in users(); -1 when none.
    int requestAt(QPoint point) const;

    QSize sizeHint() const override { return pictureSize(); }

signals:
    void requestActivated(AccessList list, int row);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct AreaBlock {
        int top = 0;       // heading
        int gridTop = 0;   // first row of cells
        int rows = 0;      // rows of the area
        qint64 beyond = 0; // bytes shown past the end
        int bottom = 0;
    };
    struct Spot {
        ProcessArea area = ProcessArea::Input;
        qint64 byte = 0;
        int bit = 0;
    };

    void layoutBlocks();
    const AreaBlock &blockOf(ProcessArea area) const { return m_blocks[area == ProcessArea::Input ? 0 : 1]; }
    std::optional<Spot> spotAt(QPoint point) const;
    QList<int> usersAt(const Spot &spot) const;

    void paintLegend(QPainter &painter) const;
    void paintArea(QPainter &painter, ProcessArea area, const QRect &clip) const;
    void paintByte(QPainter &painter, ProcessArea area, int byte, const QRect &cell) const;
    void paintBeyond(QPainter &painter, ProcessArea area, qint64 byte, const QRect &cell) const;
    void paintLabels(QPainter &painter, ProcessArea area, int firstRow, int lastRow) const;
    // The first user that reaches a byte past the end; -1 when none.
    int reachingUser(ProcessArea area, qint64 byte) const;
    // Texts drawn often are laid out once.
    const QStaticText &cachedText(const QString &text) const;
    QString labelOf(int user) const;

    const TextTable &m_texts;
    ProcessImageMap m_map;
    QList<QColor> m_colours;  // per user
    AreaBlock m_blocks[2];
    int m_height = 0;
    mutable QHash<QString, QStaticText> m_textCache;
};
