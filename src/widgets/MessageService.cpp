#include "widgets/MessageService.h"

#include "widgets/UiFont.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QQueue>

namespace MessageService {

namespace {

struct TestState {
    bool on = false;
    QQueue<Answer> answers;
    QQueue<QString> fileNames;
    QList<Record> records;
    std::function<void(const Record &)> observer;
};

TestState &test()
{
    static TestState state;
    return state;
}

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

QString defaultTitle(Icon icon)
{
    switch (icon) {
    case Icon::Error:
        return QStringLiteral("Error");
    case Icon::Warning:
        return QStringLiteral("Warning");
    case Icon::Information:
        return QStringLiteral("Information");
    case Icon::Question:
    case Icon::Confirmation:
        return QStringLiteral("Confirm");
    }
    return QString();
}

}  // namespace

Answer Show(QWidget *parent, Icon icon, Buttons buttons, const QString &text, const QString &title)
{
    const QString caption = title.isEmpty() ? defaultTitle(icon) : title;
    TestState &t = test();
    if (t.on) {
        const Record record{icon, buttons, caption, text};
        t.records.append(record);
        if (t.observer)
            t.observer(record);
        return t.answers.isEmpty() ? defaultAnswer(buttons) : t.answers.dequeue();
    }
    QMessageBox box(boxIcon(icon), caption, text, boxButtons(buttons), parent);
    box.setFont(UiFont::Font(11));
    return fromButton(box.exec(), buttons);
}

void Error(QWidget *parent, const QString &text)
{
    Show(parent, Icon::Error, Buttons::Ok, text);
}

void Information(QWidget *parent, const QString &text)
{
    Show(parent, Icon::Information, Buttons::Ok, text);
}

void Warning(QWidget *parent, const QString &text)
{
    Show(parent, Icon::Warning, Buttons::Ok, text);
}

bool Ask(QWidget *parent, const QString &text)
{
    return Show(parent, Icon::Question, Buttons::YesNo, text) == Answer::Yes;
}

bool Confirm(QWidget *parent, const QString &text)
{
    return Show(parent, Icon::Confirmation, Buttons::YesNo, text) == Answer::Yes;
}

QString saveFileName(QWidget *parent, const QString &caption, const QString &folder,
                       const QString &fileName, const QString &filter)
{
    TestState &t = test();
    if (t.on)
        return t.fileNames.isEmpty() ? QString() : t.fileNames.dequeue();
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

void setTestMode(bool on)
{
    test() = TestState{};
    test().on = on;
}

void queueAnswer(Answer answer)
{
    test().answers.enqueue(answer);
}

void queueSaveFileName(const QString &path)
{
    test().fileNames.enqueue(path);
}

QList<Record> takeRecords()
{
    QList<Record> r;
    r.swap(test().records);
    return r;
}

void setObserver(std::function<void(const Record &)> observer)
{
    test().observer = std::move(observer);
}

}  // namespace MessageService
