#pragma once

#include <QString>

// Splits a dotted address text into its four parts, each without the
// blanks around it. True when there are four parts and each is an integer
// from 0 to 255 (one integer text conversion for all: a part that is not
// an integer counts as 1000). The parts are set as far as the text goes,
// also when the result is false.
bool isValidIp(const QString &IP, QString &ip1, QString &ip2, QString &ip3, QString &ip4);
