#pragma once

#include <QFont>
#include <QTabBar>

#include <optional>

// A tab bar that shows every caption whole within a given width: when the
// captions on one line are wider than the bar may be, the widest captions
// are wrapped onto two lines, one tab after the other until they fit (if
// even that is not enough, the widest tabs share the rest and wrap further);
// every tab then takes the height of the tallest. Otherwise it is a plain
// tab bar. No caption is elided and no scroll buttons are needed.
class FittingTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit FittingTabBar(QWidget *parent = nullptr);

    // The width all tabs together may take; 0 (the start) for no limit.
    void setAvailableWidth(int width);
    int availableWidth() const { return m_availableWidth; }

    // True when some caption is wrapped.
    bool wraps() const;

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    // What the fitted sizes follow from: they are worked out again only
    // when one of these changes. The tab bar asks for every tab's size
    // several times a layout, and wrapping lays each caption out many times.
    struct Fitting {
        int availableWidth = 0;
        QFont font;
        QStringList texts;
        QList<QSize> plainSizes;
        QList<QSize> sizes;
    };

    // The size of every tab for the available width.
    QList<QSize> fittedSizes() const;
    QList<QSize> fitSizes(const QList<QSize> &plainSizes) const;
    int horizontalPadding(int index) const;
    // Lines a caption takes when wrapped at textWidth pixels.
    int linesAt(int textWidth, const QString &text) const;
    int twoLineWidth(const QString &text) const;

    int m_availableWidth = 0;
    mutable std::optional<Fitting> m_fitting;
};
