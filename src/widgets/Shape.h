#pragma once

#include <QColor>
#include <QWidget>

// A plain frame or line: an outline without fill, or a filled bar.
class Shape : public QWidget {
public:
    enum class Kind { Outline, Filled };
    Shape(const QString &name, const QRect &geometry, Kind kind, QColor color, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    QColor m_color;
};
