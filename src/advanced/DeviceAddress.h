#pragma once

#include "foundation/Loaded.h"

#include <QString>

// The converter's address as the Advance Functions dialog first shows it:
// the texts of PROFINET_IP1 to PROFINET_IP4 of the parameter file
// (ParGen.xml) joined by ".", each unreadable octet replaced by its default
// (192, 168, 0, 5). No file gives "192.168.0.5" (Missing); a file that is
// not XML gives the default address and the parser's message (Malformed).
Loaded<QString> loadDeviceAddress(const QString &parameterFile);
