#pragma once

#include <QString>

#include <array>

// The four parts of a dotted address text.
using IpOctetTexts = std::array<QString, 4>;

// Splits a dotted address text into its four parts, each without the
// blanks around it. True when there are four parts and each is an integer
// from 0 to 255 (the one integer text conversion of the program: a part
// that is not an integer counts as 1000). The parts are set as far as the
// text goes, also when the result is false.
bool isValidIp(const QString &text, IpOctetTexts *octets = nullptr);
