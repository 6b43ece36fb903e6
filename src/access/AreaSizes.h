#pragma once

#include "foundation/Loaded.h"

#include <QString>

class TextTable;

// Sizes in bytes of the two PROFINET areas, taken from ParGen.xml: the input
// area (read requests place their data there) from MODBUS_MASTER_NB_OUT,
// the output area (write requests take their data from there) from
// MODBUS_MASTER_NB_IN.
struct AreaSizes {
    int inputBytes = 512;
    int outputBytes = 512;
};

// The sizes hold the defaults for whatever could not be read.
using AreaSizesLoad = Loaded<AreaSizes>;

// Missing file, missing element or text that is not an integer: 512.
AreaSizesLoad readAreaSizes(const QString &parGenPath);

// The report of a ParGen.xml that is not well-formed: which file, what is
// wrong, and that the defaults are used.
QString areaSizesLoadMessage(const QString &parGenPath, const AreaSizesLoad &load,
                             const TextTable &texts);
