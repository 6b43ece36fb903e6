/*
 * A line edit for one IPv4 octet that swallows a typed "." and moves the focus to the next linked
 * edit instead; chain() links a list pairwise in order, leaving the last edit with no successor.
 */
#include "widgets/Ipv4OctetEdit.h"

#include <QKeyEvent>

Ipv4OctetEdit::Ipv4OctetEdit(const QString &objectName, const QRect &geometry, QWidget *parent)
    : QLineEdit(parent)
{
    setObjectName(objectName);
    setGeometry(geometry);
}

void Ipv4OctetEdit::chain(std::initializer_list<Ipv4OctetEdit *> edits)
{
    Ipv4OctetEdit *previous = nullptr;
    for (Ipv4OctetEdit *edit : edits) {
        if (previous)
            previous->setNextOctet(edit);
        previous = edit;
    }
}

void Ipv4OctetEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->text() != QLatin1String(".")) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // The dot is consumed even when there is no next edit, or it is hidden or disabled. The Tab
    // reason makes QLineEdit select its whole text on focus.
    if (m_next && m_next->isVisible() && m_next->isEnabled())
        m_next->setFocus(Qt::TabFocusReason);
    event->accept();
}
