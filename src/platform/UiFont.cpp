/*
 * Resolves the application's font family once and builds fonts of it by pixel size. Family's
 * static initialiser runs only on the first call and prefers one family, falling back to the
 * system's general font. Font and Install both go through Family, so every font shares that
 * family.
 */
#include "platform/UiFont.h"

#include <QApplication>
#include <QFontDatabase>

namespace UiFont {

QString Family()
{
    static const QString family = [] {
        const QString wanted = QStringLiteral("Verdana");
        if (QFontDatabase::families().contains(wanted))
            return wanted;
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

QFont Font(int pixelSize, bool bold)
{
    QFont f(Family());
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

void Install()
{
    QApplication::setFont(Font(11));
}

}  // namespace UiFont
