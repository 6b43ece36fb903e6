#pragma once

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class TextTable;

// Every message box and file dialog of the program goes through one
// instance of this, made in main() and handed to the windows. In test mode
// nothing is shown: each box is recorded and takes the next queued answer.
class MessageService {
public:
    enum class Icon { Error, Warning, Information, Question, Confirmation };
    enum class Buttons { Ok, YesNo, YesNoCancel };
    enum class Answer { Ok, Yes, No, Cancel };

    struct Record {
        Icon icon;
        Buttons buttons;
        QString title;
        QString text;
        QStringList buttonTexts;  // captions, in the order the box shows them
    };

    // texts gives the boxes' default titles and button captions; without it
    // they are English.
    explicit MessageService(const TextTable *texts = nullptr);

    Answer show(QWidget *parent, Icon icon, Buttons buttons, const QString &text,
                const QString &title = QString());

    // Error icon, one OK button.
    void error(QWidget *parent, const QString &text);
    // Information icon, one OK button.
    void information(QWidget *parent, const QString &text);
    // Warning icon, one OK button.
    void warning(QWidget *parent, const QString &text);
    // Question icon with Yes and No; true for Yes.
    bool ask(QWidget *parent, const QString &text);
    // Confirmation (warning) icon with Yes and No; true for Yes.
    bool confirm(QWidget *parent, const QString &text);

    // Save-file dialog; an empty result when the user cancels.
    QString saveFileName(QWidget *parent, const QString &caption, const QString &folder,
                         const QString &fileName, const QString &filter);
    // Open-file dialog for an existing file; an empty result when the user cancels.
    QString openFileName(QWidget *parent, const QString &caption, const QString &folder,
                         const QString &filter);

    // --- test seam ---
    // In test mode boxes are recorded, not shown. An answer not queued is OK
    // for one-button boxes and No/Cancel for questions.
    void setTestMode(bool on);
    void queueAnswer(Answer answer);
    void queueSaveFileName(const QString &path);  // empty = cancelled
    void queueOpenFileName(const QString &path);  // empty = cancelled
    QList<Record> takeRecords();
    // Called for every recorded box (e.g. to act on the open dialog meanwhile).
    void setObserver(std::function<void(const Record &)> observer);

private:
    QString defaultTitle(Icon icon) const;
    QString buttonText(Answer answer) const;
    QString tableText(int row, const char *english) const;

    const TextTable *m_texts = nullptr;
    bool m_testMode = false;
    QQueue<Answer> m_answers;
    QQueue<QString> m_fileNames;
    QQueue<QString> m_openFileNames;
    QList<Record> m_records;
    std::function<void(const Record &)> m_observer;
};
