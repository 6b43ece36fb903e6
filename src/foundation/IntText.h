#pragma once

#include <QString>

// The one conversion from text to integer used by every reader and check:
// optional leading blanks, an optional sign, then decimal digits, or hex
// digits after "$", "x", "X", "0x" or "0X". Anything else (empty text,
// trailing characters, a value outside the signed 32-bit range) yields def.
int intFromText(const QString &text, int def);

// Same conversion; false when the text is not an integer.
bool tryIntFromText(const QString &text, int *value);
