/*
 * Builds message boxes and file dialogs from a few enums. show() turns an icon and a button set
 * into a title, an ordered list of answers and their captions. In test mode it records these and
 * takes a queued answer; otherwise it runs a modal QMessageBox and maps the clicked button back to
 * an answer. Titles and captions come from text-table rows that are not blank, and otherwise from
 * built-in English. In test mode the file-name methods likewise take queued paths. setTestMode()
 * clears every queue, the records and the observer, so answers must be queued after it is called.
 */
#include "widgets/MessageService.h"

#include "foundation/TextTable.h"
#include "widgets/UiFont.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QQueue>

namespace {

using Answer = MessageService::Answer;
using Buttons = MessageService::Buttons;
using Icon = MessageService::Icon;

// Row numbers of the text table, passed to tableText() for the default titles and the button
// captions.
constexpr int TitleError = 2020;
constexpr int TitleWarning = 2021;
constexpr int TitleInformation = 2022;
constexpr int TitleConfirm = 2023;
constexpr int ButtonYes = 2226;
constexpr int ButtonNo = 2227;
constexpr int ButtonOk = 2228;
constexpr int ButtonCancel = 2229;

// The answer used when none is queued, or when the box returns no known button: the last button of
// each set, for example No for YesNo.
Answer defaultAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::YesNoCancel:
        return Answer::Cancel;
    }
    // Reached only by a value outside the enumerators, for example one cast from an int; the other
    // switches here end in the same kind of fallback.
    return Answer::Ok;
}

QMessageBox::Icon boxIcon(Icon icon)
{
    switch (icon) {
    case Icon::Error:
        return QMessageBox::Critical;
    case Icon::Warning:
    // Confirmation has no icon of its own and is shown with the warning icon; only Record keeps
    // the two apart.
    case Icon::Confirmation:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// The answers a box offers, in the order of its buttons.
QList<Answer> boxAnswers(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return {Answer::Ok};
    case Buttons::YesNo:
        return {Answer::Yes, Answer::No};
    case Buttons::YesNoCancel:
        return {Answer::Yes, Answer::No, Answer::Cancel};
    }
    return {Answer::Ok};
}

QMessageBox::StandardButton standardButton(Answer answer)
{
    switch (answer) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

}  // namespace

MessageService::MessageService(const TextTable *texts)
    : m_texts(texts)
{
}

QString MessageService::defaultTitle(Icon icon) const
{
    // Rows of the text table, with their built-in English texts.
    struct Title {
        int row;
        const char *english;
    };
    // Starts with the Error row, so the Error case needs no assignment.
    Title title{TitleError, "Error"};
    switch (icon) {
    case Icon::Error:
        break;
    case Icon::Warning:
        title = {TitleWarning, "Warning"};
        break;
    case Icon::Information:
        title = {TitleInformation, "Information"};
        break;
    case Icon::Question:
    // Question and Confirmation share the Confirm title.
    case Icon::Confirmation:
        title = {TitleConfirm, "Confirm"};
        break;
    }
    return tableText(title.row, title.english);
}

QString MessageService::buttonText(Answer answer) const
{
    switch (answer) {
    case Answer::Ok:
        return tableText(ButtonOk, "OK");
    case Answer::Yes:
        // The & marks the button's mnemonic letter in Qt button text.
        return tableText(ButtonYes, "&Yes");
    case Answer::No:
        return tableText(ButtonNo, "&No");
    case Answer::Cancel:
        return tableText(ButtonCancel, "Cancel");
    }
    return QString();
}

// A row of the text table; its English text when the row is blank.
QString MessageService::tableText(int row, const char *english) const
{
    // A null table, or a row holding only whitespace, falls back to English. A row with text is
    // used in its trimmed form.
    const QString text = m_texts ? m_texts->text(row).trimmed() : QString();
    return text.isEmpty() ? QString::fromLatin1(english) : text;
}

MessageService::Answer MessageService::show(QWidget *parent, Icon icon, Buttons buttons, const QString &text, const QString &title)
{
    const QString caption = title.isEmpty() ? defaultTitle(icon) : title;
    const QList<Answer> answers = boxAnswers(buttons);
    QStringList captions;
    // The captions are built before the branch, so test records carry the same texts the real box
    // would show.
    for (Answer answer : answers)
        captions.append(buttonText(answer));
    if (m_testMode) {
        const Record record{icon, buttons, caption, text, captions};
        m_records.append(record);
        // The observer runs before the answer is taken, so it can still queue an answer for this
        // same box.
        if (m_observer)
            m_observer(record);
        // Example: a YesNo box with an empty queue returns No.
        return m_answers.isEmpty() ? defaultAnswer(buttons) : m_answers.dequeue();
    }
    // The buttons carry the table's captions, so a box speaks the language
    // of the windows even where Qt has no translation of its own.
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::NoButton, parent);
    box.setFont(UiFont::font(11));
    // Standard buttons are added so that exec() returns a value that standardButton() can match;
    // only their text is replaced.
    for (qsizetype i = 0; i < answers.size(); ++i)
        box.addButton(standardButton(answers.at(i)))->setText(captions.at(i));
    // The first button, Ok or Yes, becomes the default for Enter.
    box.setDefaultButton(standardButton(answers.constFirst()));
    const int clicked = box.exec();
    for (Answer answer : answers) {
        if (clicked == standardButton(answer))
            return answer;
    }
    // A return value that matches none of the offered buttons falls back to the set's default
    // answer.
    return defaultAnswer(buttons);
}

void MessageService::error(QWidget *parent, const QString &text)
{
    show(parent, Icon::Error, Buttons::Ok, text);
}

void MessageService::information(QWidget *parent, const QString &text)
{
    show(parent, Icon::Information, Buttons::Ok, text);
}

void MessageService::warning(QWidget *parent, const QString &text)
{
    show(parent, Icon::Warning, Buttons::Ok, text);
}

bool MessageService::ask(QWidget *parent, const QString &text)
{
    // Any answer other than Yes gives false, including the default No when nothing is queued in
    // test mode.
    return show(parent, Icon::Question, Buttons::YesNo, text) == Answer::Yes;
}

bool MessageService::confirm(QWidget *parent, const QString &text)
{
    return show(parent, Icon::Confirmation, Buttons::YesNo, text) == Answer::Yes;
}

QString MessageService::saveFileName(QWidget *parent, const QString &caption, const QString &folder,
                                     const QString &fileName, const QString &filter)
{
    // Test mode takes the next queued path, and an empty queue acts as a cancel. The open-file
    // dialog below does the same with its own queue.
    if (m_testMode)
        return m_fileNames.isEmpty() ? QString() : m_fileNames.dequeue();
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // No prompt is shown for an existing file; the chosen path is returned as it is.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString MessageService::openFileName(QWidget *parent, const QString &caption, const QString &folder,
                                     const QString &filter)
{
    if (m_testMode)
        return m_openFileNames.isEmpty() ? QString() : m_openFileNames.dequeue();
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void MessageService::setTestMode(bool on)
{
    // The queues and records are cleared on both switching on and switching off, so nothing left
    // over from one test reaches the next.
    m_answers.clear();
    m_fileNames.clear();
    m_openFileNames.clear();
    m_records.clear();
    m_observer = nullptr;
    m_testMode = on;
}

void MessageService::queueAnswer(Answer answer)
{
    m_answers.enqueue(answer);
}

void MessageService::queueSaveFileName(const QString &path)
{
    m_fileNames.enqueue(path);
}

void MessageService::queueOpenFileName(const QString &path)
{
    m_openFileNames.enqueue(path);
}

QList<MessageService::Record> MessageService::takeRecords()
{
    QList<Record> r;
    // The swap hands the records to the caller and leaves the stored list empty in one step.
    r.swap(m_records);
    return r;
}

void MessageService::setObserver(std::function<void(const Record &)> observer)
{
    m_observer = std::move(observer);
}

