#pragma once

#include "foundation/AtomicFile.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdio>
#include <cstdint>

// Helpers shared by the fuzz targets.
namespace FuzzText {

// Stops the run: an invariant failed. Names the check that failed, so a
// finding tells at once which rule broke.
inline void check(bool ok, const char *file = __builtin_FILE(), int line = __builtin_LINE())
{
    if (ok)
        return;
    std::fprintf(stderr, "check failed at %s:%d\n", file, line);
    __builtin_trap();
}

// The input as UTF-16 code units (any value, lone surrogates included),
// split at '|' into at least count parts; missing parts are empty.
inline QStringList utf16Fields(const uint8_t *data, size_t size, int count)
{
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    for (size_t i = 0; i + 1 < size; i += 2)
        text[qsizetype(i / 2)] = QChar(char16_t(data[i] | data[i + 1] << 8));
    QStringList parts = text.split(QLatin1Char('|'));
    while (parts.size() < count)
        parts.append(QString());
    return parts;
}

// Only white space (in Unicode's sense), or empty.
inline bool xmlBlank(const QString &text)
{
    for (QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

// Blank texts as the empty text: the DOM reader drops an element's content
// when it is only white space, so these read back alike.
inline QString blankAsEmpty(const QString &text)
{
    return xmlBlank(text) ? QString() : text;
}

}  // namespace FuzzText
