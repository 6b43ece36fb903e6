#pragma once

#include <QString>

// The converter's address as the Advance Functions dialog first shows it:
// the texts of PROFINET_IP1 to PROFINET_IP4 of ParGen.xml joined by ".",
// each unreadable octet replaced by its default (192, 168, 0, 5), and
// "192.168.0.5" when the file does not exist. A file that is not XML gives
// the default address and its parser message in *problem.
QString readDeviceAddress(const QString &parGenFile, QString *problem);
