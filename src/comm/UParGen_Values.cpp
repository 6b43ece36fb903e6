/*
 * Moves parameter values between TFParGen's controls and a ParGenSet, and tracks whether the user
 * has changed any of them. m_controls holds one control per ParGenPar, indexed by the parameter's
 * number. Put_Value and Take_Value convert a text to or from that control according to its type,
 * and Put_Values and Values do this for every parameter from ParGen_All. Each non-spontaneous show
 * runs FormShow, which reads the access table and then the parameter file, fills the controls,
 * clears Is_Change and centres the dialog.
 */
#include "comm/UParGen.h"

#include "app/UComon.h"
#include "app/XmlRead.h"
#include "comm/ParGenFile.h"
#include "comm/ParGenPolls.h"
#include "comm/TypedLowerEdit.h"
#include "platform/MessageService.h"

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

void TFParGen::Connect_Changes()
{
    // Line edits use textChanged, which also fires when Put_Value sets text, so FormShow clears
    // Is_Change after filling. Check boxes use clicked, which fires only on user action. Controls
    // of any other type get no connection.
    for (QWidget *control : m_controls) {
        if (auto *e = qobject_cast<QLineEdit *>(control))
            connect(e, &QLineEdit::textChanged, this, &TFParGen::On_Change);
        else if (auto *c = qobject_cast<QComboBox *>(control))
            connect(c, &QComboBox::currentIndexChanged, this, &TFParGen::On_Change);
        else if (auto *b = qobject_cast<QCheckBox *>(control))
            connect(b, &QCheckBox::clicked, this, &TFParGen::On_Click);
    }
}

void TFParGen::On_Change()
{
    Is_Change = true;
}

void TFParGen::On_Click()
{
    Is_Change = true;
}

void TFParGen::Put_Value(ParGenPar par, const QString &text)
{
    // The array is indexed by the enum's number, so its order must follow ParGenPar.
    QWidget *control = m_controls[static_cast<int>(par)];
    // Tested before the generic line edit branch so that the name edit loads its text through
    // Load_Text.
    if (auto *name = qobject_cast<TypedLowerEdit *>(control)) {
        name->Load_Text(text);
    } else if (auto *e = qobject_cast<QLineEdit *>(control)) {
        e->setText(text);
    } else if (auto *b = qobject_cast<QCheckBox *>(control)) {
        b->setChecked(Is_Flag_Set(text));
    } else if (auto *c = qobject_cast<QComboBox *>(control)) {
        c->setCurrentIndex(ParGen_Index_Of(par, text));
    }
}

QString TFParGen::Take_Value(ParGenPar par) const
{
    const QWidget *control = m_controls[static_cast<int>(par)];
    if (auto *e = qobject_cast<const QLineEdit *>(control))
        return e->text();
    if (auto *b = qobject_cast<const QCheckBox *>(control))
        return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // A list reads back as its current index in decimal, so its third entry gives "2".
    if (auto *c = qobject_cast<const QComboBox *>(control))
        return QString::number(c->currentIndex());
    return {};
}

void TFParGen::Put_Values(const ParGenSet &set)
{
    for (ParGenPar par : ParGen_All())
        Put_Value(par, set[par]);
}

ParGenSet TFParGen::Values() const
{
    ParGenSet set;
    for (ParGenPar par : ParGen_All())
        set[par] = Take_Value(par);
    return set;
}

bool TFParGen::Read_Number_Modbus_Polls(QString *failure)
{
    // Reset first so that a failed read leaves 0 and not the count from an earlier showing.
    Num_Modbus_Polls = 0;
    const ModbusPollsRead read = ::Read_Number_Modbus_Polls(UComon::File_SetAccess);
    if (read.malformed) {
        *failure = unreadableFileText(UComon::File_SetAccess, read.error);
        return false;
    }
    Num_Modbus_Polls = read.polls;
    return true;
}

void TFParGen::FormShow()
{
    // A file that cannot be read stops the loading (the access table is read
    // first); the dialog then opens with the defaults.
    ParGenSet values = ParGenSet::Defaults();
    QString failure;
    // The parameter file is read only when the access table was read; otherwise the defaults stay.
    if (Read_Number_Modbus_Polls(&failure)) {
        const ParGenRead read = Read_ParGen_File(UComon::File_ParGen);
        if (read.malformed())
            failure = unreadableFileText(UComon::File_ParGen, read.error);
        else
            values = read.set;
    }
    Put_Values(values);
    // Cleared after Put_Values because filling the edits and lists fires the connected change
    // slots.
    Is_Change = false;
    Move_GroupBoxs();
    // The dialog is not on screen yet: centre the box on the main window.
    if (!failure.isEmpty())
        MessageService::Error(parentWidget() ? parentWidget() : this, failure);
}

void TFParGen::showEvent(QShowEvent *event)
{
    // Only a show requested by the program reloads the files; a show sent by the window system
    // keeps the user's edits.
    if (!event->spontaneous()) {
        FormShow();
        if (const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(s->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QxDialog::showEvent(event);
}
