#pragma once

#include "CliOutput.h"

#include "access/AccessTable.h"

#include <QString>

// qx7240-cli probe: one request of the saved table sent once on a serial
// port, and the slave's answer.
namespace Cli {

struct ProbeArguments {
    QString projectDir;
    QString device;
    AccessList list = AccessList::Read;
    int row = 1;     // from 1 in its list
    QString values;  // a write's values as typed
};

// Exit 0 when the slave answered; 1 on an exception, a time-out, a broken
// answer or a row that cannot be sent; 2 for values that do not fit the
// row; 3 when the project cannot be read or the device cannot be opened.
int probe(const ProbeArguments &arguments, const Output &output);

}  // namespace Cli
