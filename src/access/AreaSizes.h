#pragma once

#include <QString>

// Sizes in bytes of the two PROFINET areas, taken from ParGen.xml: the input
// area (read requests place their data there) from MODBUS_MASTER_NB_OUT,
// the output area (write requests take their data from there) from
// MODBUS_MASTER_NB_IN.
struct AreaSizes {
    int inputBytes = 512;
    int outputBytes = 512;
};

struct AreaSizesLoad {
    AreaSizes sizes;  // defaults for whatever could not be read
    bool malformed = false;
    QString error;  // parser message when malformed
};

// Missing file, missing element or text that is not an integer: 512.
AreaSizesLoad readAreaSizes(const QString &parGenPath);
