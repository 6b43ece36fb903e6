#pragma once

#include <QString>

// Removes blanks and control characters (U+0000 to U+0020) from both ends
// of a text; other white space (e.g. U+00A0) is kept.
QString trimBlanks(const QString &text);

// Upper-cases the letters a to z only; every other character stays.
QString upperAsciiLetters(const QString &text);
