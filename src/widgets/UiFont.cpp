/*
 * Picks the application's font family once and builds fonts from it. family() asks
 * firstInstalled() for Verdana and falls back to the system's general font, and font() and
 * install() build on family(). Both the chosen family and the list of installed families are kept
 * in function statics from the first call, so fonts installed later are not seen.
 */
#include "widgets/UiFont.h"

#include <QApplication>
#include <QFontDatabase>

namespace UiFont {

QString family()
{
    static const QString family = [] {
        const QString verdana = firstInstalled({QStringLiteral("Verdana")});
        return verdana.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont).family() : verdana;
    }();
    return family;
}

QString firstInstalled(const QStringList &families)
{
    // Qt names a family found at several foundries "Family [Foundry]".
    static const QStringList installed = [] {
        QStringList names = QFontDatabase::families();
        for (QString &name : names) {
            // A match at position 0 is left alone. "Verdana [Foundry]" becomes "Verdana", so the
            // exact, case-sensitive match below finds it.
            const qsizetype foundry = name.indexOf(QStringLiteral(" ["));
            if (foundry > 0)
                name.truncate(foundry);
        }
        return names;
    }();
    for (const QString &family : families) {
        if (installed.contains(family))
            return family;
    }
    return QString();
}

QFont font(int pixelSize, bool bold)
{
    QFont f(family());
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

void install()
{
    QApplication::setFont(font(11));
}

}  // namespace UiFont
