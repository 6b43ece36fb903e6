/*
 * Handles leaving the Set Communication dialog: OK validates the values and writes ParGen.xml,
 * while Cancel and Escape ask before discarding changes. A typed dot also jumps to the next
 * address octet.
 */
#include "comm/UParGen.h"

#include "app/UComon.h"
#include "comm/ParGenChecks.h"
#include "comm/ParGenFile.h"
#include "platform/MessageService.h"

#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

bool TFParGen::Controllo_Dati()
{
    // Only the first failing check is shown, so the user corrects one field at a time.
    const std::optional<ParGenFailure> failure = First_ParGen_Failure(Values(), Num_Modbus_Polls);
    if (!failure)
        return true;
    MessageService::Error(this, failure->message());
    return false;
}

void TFParGen::Btn_OK_Click()
{
    if (!Controllo_Dati())
        return;
    QString error;
    if (!Write_ParGen_File(UComon::File_ParGen, Values(), &error)) {
        // The dialog stays open with the user's values; the old file is intact.
        MessageService::Error(this, QDir::toNativeSeparators(UComon::File_ParGen) + u'\n' + error);
        return;
    }
    // Closes only after both the checks and the write have succeeded.
    accept();
}

void TFParGen::Btn_Cancel_Click()
{
    // Declining the question keeps the dialog open with its edits.
    if (Is_Change && !MessageService::Ask(this, UComon::Text(187)))
        return;
    reject();
}

bool TFParGen::KeyPress(QObject *sender, const QString &key)
{
    // Returns true for every dot, so a dot is never typed into a watched edit, even in the last
    // octet or outside the octets.
    if (key != QLatin1String("."))
        return false;
    const auto *it = std::find(m_octets.begin(), m_octets.end(), sender);
    // The last octet has no next edit, and a hidden or disabled next edit leaves the focus where
    // it is.
    if (it != m_octets.end() && it + 1 != m_octets.end()) {
        QLineEdit *next = *(it + 1);
        if (next->isVisible() && next->isEnabled())
            next->setFocus(Qt::TabFocusReason);
    }
    return true;
}

bool TFParGen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (KeyPress(watched, key->text()))
            return true;
    }
    return QxDialog::eventFilter(watched, event);
}

void TFParGen::keyPressEvent(QKeyEvent *event)
{
    // Escape leaves like the Cancel button, asking first when needed; the
    // close box leaves at once (reject).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Btn_Cancel_Click();
        return;
    }
    QxDialog::keyPressEvent(event);
}
