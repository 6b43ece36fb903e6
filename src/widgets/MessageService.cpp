#include "widgets/MessageService.h"

#include "foundation/TextTable.h"
#include "widgets/UiFont.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QQueue>

namespace {

using Answer = MessageService::Answer;
using Buttons = MessageService::Buttons;
using Icon = MessageService::Icon;

constexpr int TitleError = 2020;
constexpr int TitleWarning = 2021;
constexpr int TitleInformation = 2022;
constexpr int TitleConfirm = 2023;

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
    return Answer::Ok;
}

QMessageBox::Icon boxIcon(Icon icon)
{
    switch (icon) {
    case Icon::Error:
        return QMessageBox::Critical;
    case Icon::Warning:
    case Icon::Confirmation:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return QMessageBox::Ok;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

Answer fromButton(int button, Buttons buttons)
{
    switch (button) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return defaultAnswer(buttons);
    }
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
    case Icon::Confirmation:
        title = {TitleConfirm, "Confirm"};
        break;
    }
    const QString text = m_texts ? m_texts->text(title.row).trimmed() : QString();
    return text.isEmpty() ? QString::fromLatin1(title.english) : text;
}

MessageService::Answer MessageService::show(QWidget *parent, Icon icon, Buttons buttons, const QString &text, const QString &title)
{
    const QString caption = title.isEmpty() ? defaultTitle(icon) : title;
    if (m_testMode) {
        const Record record{icon, buttons, caption, text};
        m_records.append(record);
        if (m_observer)
            m_observer(record);
        return m_answers.isEmpty() ? defaultAnswer(buttons) : m_answers.dequeue();
    }
    QMessageBox box(boxIcon(icon), caption, text, boxButtons(buttons), parent);
    box.setFont(UiFont::font(11));
    return fromButton(box.exec(), buttons);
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
    return show(parent, Icon::Question, Buttons::YesNo, text) == Answer::Yes;
}

bool MessageService::confirm(QWidget *parent, const QString &text)
{
    return show(parent, Icon::Confirmation, Buttons::YesNo, text) == Answer::Yes;
}

QString MessageService::saveFileName(QWidget *parent, const QString &caption, const QString &folder,
                                     const QString &fileName, const QString &filter)
{
    if (m_testMode)
        return m_fileNames.isEmpty() ? QString() : m_fileNames.dequeue();
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void MessageService::setTestMode(bool on)
{
    m_answers.clear();
    m_fileNames.clear();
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

QList<MessageService::Record> MessageService::takeRecords()
{
    QList<Record> r;
    r.swap(m_records);
    return r;
}

void MessageService::setObserver(std::function<void(const Record &)> observer)
{
    m_observer = std::move(observer);
}

