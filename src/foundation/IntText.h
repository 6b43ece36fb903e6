#pragma once

#include <QByteArrayView>
#include <QString>

// The one conversion from text to integer used by every reader and check:
// optional leading blanks, an optional sign, then decimal digits, or hex
// digits after "$", "x", "X", "0x" or "0X". Anything else (empty text,
// trailing characters, a value outside the signed 32-bit range) yields def.
int intFromText(const QString &text, int def);

// Same conversion; false when the text is not an integer.
bool tryIntFromText(const QString &text, int *value);
// Same conversion of a text held as UTF-8 (only ASCII characters can take
// part in a number, so the bytes give the same result as the decoded text).
bool tryIntFromText(QByteArrayView utf8, int *value);
