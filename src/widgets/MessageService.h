#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;

// Every message box and file dialog of the program goes through here, so
// that tests can answer them without a window: in test mode nothing is
// shown, each box is recorded and takes the next queued answer.
namespace MessageService {

enum class Icon { Error, Warning, Information, Question, Confirmation };
enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

struct Record {
    Icon icon;
    Buttons buttons;
    QString title;
    QString text;
};

Answer Show(QWidget *parent, Icon icon, Buttons buttons, const QString &text,
            const QString &title = QString());

// Error icon, one OK button.
void Error(QWidget *parent, const QString &text);
// Information icon, one OK button.
void Information(QWidget *parent, const QString &text);
// Warning icon, one OK button.
void Warning(QWidget *parent, const QString &text);
// Question icon with Yes and No; true for Yes.
bool Ask(QWidget *parent, const QString &text);
// Confirmation (warning) icon with Yes and No; true for Yes.
bool Confirm(QWidget *parent, const QString &text);

// Save-file dialog; an empty result when the user cancels.
QString saveFileName(QWidget *parent, const QString &caption, const QString &folder,
                       const QString &fileName, const QString &filter);

// --- test seam ---
// In test mode boxes are recorded, not shown. An answer not queued is OK
// for one-button boxes and No/Cancel for questions.
void setTestMode(bool on);
void queueAnswer(Answer answer);
void queueSaveFileName(const QString &path);  // empty = cancelled
QList<Record> takeRecords();
// Called for every recorded box (e.g. to act on the open dialog meanwhile).
void setObserver(std::function<void(const Record &)> observer);

}  // namespace MessageService
