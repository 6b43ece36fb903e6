#pragma once

#include <QObject>
#include <QString>
#include <QTranslator>

class Session;

// Makes Qt's own texts (standard dialogs, context menus of edits) follow
// the language of the windows: each time the session loads a language it
// installs Qt's translation for that language, or none for English and for
// a language Qt has no translation of. Made once in main() for the run.
class LanguageInstaller : public QObject {
    Q_OBJECT
public:
    // folder: where Qt's translation files lie; empty for Qt's own folder.
    explicit LanguageInstaller(Session &session, const QString &folder = QString(), QObject *parent = nullptr);

    // The code of Qt's translation of a language file's name ("Deutsch" ->
    // "de"); empty for English and for names not known here.
    static QString qtLanguageCode(const QString &languageName);

    // True while a Qt translation is installed.
    bool hasQtTranslation() const { return m_installed; }

    // Installs the translation of the session's current language.
    void apply();

private:
    Session &m_session;
    QString m_folder;
    QTranslator m_translator;
    bool m_installed = false;
};
