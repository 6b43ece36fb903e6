/*
 * Keeps one Qt translator in step with the session's language. The constructor connects
 * Session::languageChanged to apply(). apply() removes any translator this object installed, maps
 * the session's language name to a Qt code, and loads and installs Qt's base translation for that
 * code from the chosen folder. m_installed records whether the translator is currently installed,
 * so only one this object added is ever removed.
 */
#include "widgets/LanguageInstaller.h"

#include "foundation/Session.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include <iterator>

namespace {

// Language file names (the languages' own names) and Qt's codes for them.
struct LanguageCode {
    const char16_t *name;
    const char *code;
};

constexpr LanguageCode LanguageCodes[] = {
    {u"Deutsch", "de"},   {u"Italiano", "it"},   {u"Français", "fr"},  {u"Español", "es"},
    {u"Português", "pt"}, {u"Nederlands", "nl"}, {u"Polski", "pl"},    {u"Čeština", "cs"},
    {u"Dansk", "da"},     {u"Svenska", "sv"},    {u"Suomi", "fi"},     {u"Magyar", "hu"},
    {u"Slovenčina", "sk"}, {u"Türkçe", "tr"},    {u"Русский", "ru"},   {u"Українська", "uk"},
    {u"日本語", "ja"},     {u"한국어", "ko"},      {u"中文", "zh_CN"},
};

}  // namespace

LanguageInstaller::LanguageInstaller(Session &session, const QString &folder, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_folder(folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder)
{
    connect(&m_session, &Session::languageChanged, this, &LanguageInstaller::apply);
}

QString LanguageInstaller::qtLanguageCode(const QString &languageName)
{
    for (const LanguageCode &entry : LanguageCodes) {
        // The match ignores case, so "deutsch" also gives "de". A name not in the table, English
        // included, falls through to an empty code.
        if (languageName.compare(QString::fromUtf16(entry.name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(entry.code);
    }
    return QString();
}

void LanguageInstaller::apply()
{
    // Removing first means that switching to English or to an unknown language leaves no earlier
    // translation behind.
    if (m_installed) {
        QCoreApplication::removeTranslator(&m_translator);
        m_installed = false;
    }
    // The session's language name is the one just loaded (English when the
    // chosen file was missing).
    const QString code = qtLanguageCode(m_session.settings().language);
    if (code.isEmpty())
        return;
    // For "de" this loads qtbase_de from m_folder. A failed load leaves nothing installed and
    // m_installed false.
    if (m_translator.load(QStringLiteral("qtbase_") + code, m_folder))
        m_installed = QCoreApplication::installTranslator(&m_translator);
}
