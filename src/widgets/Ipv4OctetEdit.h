#pragma once

#include <QLineEdit>
#include <QPointer>

// The edit of one octet of a dotted IPv4 address. Typing "." never enters
// the character: it hands the focus to the next octet's edit (when there is
// one that can take it), which selects its text, ready to be typed over.
class Ipv4OctetEdit : public QLineEdit {
    Q_OBJECT
public:
    Ipv4OctetEdit(const QString &objectName, const QRect &geometry, QWidget *parent);

    // The edit "." moves to; none for the last octet of a chain.
    void setNextOctet(QWidget *next) { m_next = next; }

    // Links the edits in order, each one's "." moving to the one after it.
    static void chain(std::initializer_list<Ipv4OctetEdit *> edits);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<QWidget> m_next;
};
