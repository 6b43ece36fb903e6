/*
 * Holds the colours shared by the windows and installs the application's look. install() sets the
 * Fusion style and then the palette from applicationPalette(). That palette fills every role in
 * the Active, Inactive and Disabled groups, then overrides some Disabled roles. applyBackground()
 * gives one widget the window colour.
 */
#include "widgets/WindowLook.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace WindowLook {

QColor background() { return QColor(248, 247, 237); }
QColor pressed() { return QColor(255, 128, 0); }
QColor hoverBlue() { return QColor(135, 206, 235); }
QColor hoverYellow() { return QColor(255, 236, 139); }
QColor grey() { return QColor(128, 128, 128); }
QColor darkText() { return QColor(51, 51, 51); }

void applyBackground(QWidget *widget)
{
    // Starts from the widget's own palette, so only the Window role changes and every other role
    // it holds stays.
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, background());
    widget->setPalette(p);
    // Without this a child widget does not fill its background, and the Window colour set above
    // would not be painted.
    widget->setAutoFillBackground(true);
}

QPalette applicationPalette()
{
    // The light grey of Fusion for controls, the window colour for windows.
    const QColor control(239, 239, 239);
    const QColor disabledText(190, 190, 190);
    QPalette p;
    // Sets one role to the same colour in all three colour groups.
    const auto all = [&p](QPalette::ColorRole role, const QColor &color) {
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            p.setColor(group, role, color);
    };
    all(QPalette::Window, background());
    all(QPalette::WindowText, Qt::black);
    all(QPalette::Base, Qt::white);
    all(QPalette::AlternateBase, QColor(247, 247, 247));
    all(QPalette::Text, Qt::black);
    all(QPalette::BrightText, Qt::white);
    all(QPalette::Button, control);
    all(QPalette::ButtonText, Qt::black);
    all(QPalette::Light, Qt::white);
    all(QPalette::Midlight, QColor(202, 202, 202));
    all(QPalette::Mid, QColor(184, 184, 184));
    all(QPalette::Dark, QColor(159, 159, 159));
    all(QPalette::Shadow, QColor(118, 118, 118));
    all(QPalette::Highlight, QColor(48, 140, 198));
    all(QPalette::HighlightedText, Qt::white);
    all(QPalette::ToolTipBase, QColor(255, 255, 220));
    all(QPalette::ToolTipText, Qt::black);
    all(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    all(QPalette::Link, QColor(0, 0, 255));
    all(QPalette::LinkVisited, QColor(255, 0, 255));
    all(QPalette::NoRole, Qt::black);

    // These Disabled overrides must come after the all() calls, which also set the Disabled group.
    p.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Base, control);
    p.setColor(QPalette::Disabled, QPalette::Dark, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Shadow, QColor(177, 177, 177));
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    return p;
}

void install()
{
    // The style first: setting one may reset the palette.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    // If Fusion cannot be created, the current style stays and only the palette is applied.
    QApplication::setPalette(applicationPalette());
}

}  // namespace WindowLook
