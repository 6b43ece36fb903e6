/*
 * Handles the ways out of the dialog and the dot key of the address fields. OK checks the values
 * and writes the parameter file, and closes only when both succeed; Cancel and Escape close,
 * asking first when a control was changed. Key presses seen by the event filter go to KeyPress,
 * which moves the focus between address octets.
 */
#include "comm/ui/CommunicationDialog.h"

#include "foundation/UComon.h"
#include "comm/ParGenChecks.h"
#include "comm/ParGenFile.h"
#include "widgets/MessageService.h"

#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

bool CommunicationDialog::validateValues()
{
    // numModbusPolls is the count read from the access file when the dialog was shown.
    const std::optional<ParGenFailure> failure = firstParGenFailure(Values(), numModbusPolls);
    if (!failure)
        return true;
    MessageService::Error(this, failure->message());
    return false;
}

void CommunicationDialog::Btn_OK_Click()
{
    if (!validateValues())
        return;
    QString error;
    if (!writeParGenFile(UComon::fileParGen, Values(), &error)) {
        // The dialog stays open with the user's values; the old file is intact.
        MessageService::Error(this, QDir::toNativeSeparators(UComon::fileParGen) + u'\n' + error);
        return;
    }
    accept();
}

void CommunicationDialog::Btn_Cancel_Click()
{
    if (m_changed && !MessageService::Ask(this, UComon::Text(187)))
        return;
    reject();
}

bool CommunicationDialog::KeyPress(QObject *sender, const QString &key)
{
    if (key != QLatin1String("."))
        return false;
    // The dot is consumed even when the sender is no octet or is the last one, so it never appears
    // in the text.
    const auto *it = std::find(m_octets.begin(), m_octets.end(), sender);
    if (it != m_octets.end() && it + 1 != m_octets.end()) {
        QLineEdit *next = *(it + 1);
        // A hidden or disabled next octet leaves the focus where it is.
        if (next->isVisible() && next->isEnabled())
            next->setFocus(Qt::TabFocusReason);
    }
    return true;
}

bool CommunicationDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (KeyPress(watched, key->text()))
            return true;
    }
    return FramedDialog::eventFilter(watched, event);
}

void CommunicationDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape leaves like the Cancel button, asking first when needed; the
    // close box leaves at once (reject).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Btn_Cancel_Click();
        return;
    }
    FramedDialog::keyPressEvent(event);
}
