/*
 * Moves values between a ParGenSet and the dialog's controls, with m_controls indexed by the
 * ParGenPar number. putValue and takeValue pick the conversion by widget type: edits carry text,
 * check boxes "1" or "0", combo boxes an index. Each show the program starts calls FormShow, which
 * reads the access table's poll count and then the parameter file, fills the controls from the
 * result or the defaults, clears the change flag and lays out the groups. Edits and combo boxes
 * mark a change on any new text or index, check boxes only on a click.
 */
#include "comm/ui/CommunicationDialog.h"

#include "foundation/UComon.h"
#include "foundation/XmlReading.h"
#include "comm/ParGenFile.h"
#include "comm/ParGenPolls.h"
#include "comm/ui/TypedLowerEdit.h"
#include "widgets/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QShowEvent>

namespace {

// The error box of a project file that cannot be read.
QString unreadableFileText(const QString &path, const QString &error)
{
    return QDir::toNativeSeparators(path) + u'\n' + error;
}

}  // namespace

void CommunicationDialog::connectChanges()
{
    // Check boxes use clicked, which Qt emits only for user interaction, so setChecked while
    // loading does not mark a change.
    for (QWidget *control : m_controls) {
        if (auto *e = qobject_cast<QLineEdit *>(control))
            connect(e, &QLineEdit::textChanged, this, &CommunicationDialog::onChange);
        else if (auto *c = qobject_cast<QComboBox *>(control))
            connect(c, &QComboBox::currentIndexChanged, this, &CommunicationDialog::onChange);
        else if (auto *b = qobject_cast<QCheckBox *>(control))
            connect(b, &QCheckBox::clicked, this, &CommunicationDialog::On_Click);
    }
}

void CommunicationDialog::onChange()
{
    m_changed = true;
}

void CommunicationDialog::On_Click()
{
    m_changed = true;
}

void CommunicationDialog::putValue(ParGenPar par, const QString &text)
{
    QWidget *control = m_controls[static_cast<int>(par)];
    // Tested before QLineEdit because TypedLowerEdit derives from it; loadText keeps the file's
    // text as it is instead of lower-casing and cutting it.
    if (auto *name = qobject_cast<TypedLowerEdit *>(control)) {
        name->loadText(text);
    } else if (auto *e = qobject_cast<QLineEdit *>(control)) {
        e->setText(text);
    } else if (auto *b = qobject_cast<QCheckBox *>(control)) {
        b->setChecked(isFlagSet(text));
    } else if (auto *c = qobject_cast<QComboBox *>(control)) {
        c->setCurrentIndex(parGenIndexOf(par, text));
    }
}

QString CommunicationDialog::takeValue(ParGenPar par) const
{
    const QWidget *control = m_controls[static_cast<int>(par)];
    if (auto *e = qobject_cast<const QLineEdit *>(control))
        return e->text();
    if (auto *b = qobject_cast<const QCheckBox *>(control))
        return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto *c = qobject_cast<const QComboBox *>(control))
        return QString::number(c->currentIndex());
    // A control of any other type yields an empty string.
    return {};
}

void CommunicationDialog::putValues(const ParGenSet &set)
{
    for (ParGenPar par : parGenAll())
        putValue(par, set[par]);
}

ParGenSet CommunicationDialog::Values() const
{
    ParGenSet set;
    for (ParGenPar par : parGenAll())
        set[par] = takeValue(par);
    return set;
}

bool CommunicationDialog::readNumberModbusPolls(QString *failure)
{
    // Cleared first, so a failed read leaves no count from an earlier opening.
    numModbusPolls = 0;
    const ModbusPollsRead read = ::readNumberModbusPolls(UComon::fileSetAccess);
    if (read.malformed) {
        *failure = unreadableFileText(UComon::fileSetAccess, read.error);
        return false;
    }
    numModbusPolls = read.polls;
    return true;
}

void CommunicationDialog::FormShow()
{
    // A file that cannot be read stops the loading (the access table is read
    // first); the dialog then opens with the defaults.
    ParGenSet values = ParGenSet::Defaults();
    QString failure;
    // The parameter file is read only when the access table was readable; otherwise the values
    // stay the defaults.
    if (readNumberModbusPolls(&failure)) {
        const ParGenRead read = readParGenFile(UComon::fileParGen);
        if (read.malformed())
            failure = unreadableFileText(UComon::fileParGen, read.error);
        else
            values = read.set;
    }
    putValues(values);
    // Cleared after putValues, whose setText and setCurrentIndex calls have already fired
    // onChange.
    m_changed = false;
    layoutGroups();
    // The dialog is not on screen yet: centre the box on the main window.
    if (!failure.isEmpty())
        MessageService::Error(parentWidget() ? parentWidget() : this, failure);
}

void CommunicationDialog::showEvent(QShowEvent *event)
{
    // Spontaneous shows come from the window system, such as restoring a minimised window, and
    // must not reload the files over the user's edits.
    if (!event->spontaneous()) {
        FormShow();
        if (const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(s->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    FramedDialog::showEvent(event);
}
