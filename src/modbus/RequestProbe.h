#pragma once

#include "access/AccessTable.h"
#include "comm/ParGenSet.h"
#include "modbus/ModbusTransaction.h"
#include "modbus/SerialLine.h"

#include <QString>
#include <QVector>

class TextTable;

// Trying one request of the access table on the bus, as the converter would
// send it, before the converter is installed: the row becomes a Modbus call,
// the project's serial settings a serial line, and the call is sent once.
// Refusals are whole sentences from the text table, naming the field.

struct ProbeRequest {
    AccessList list = AccessList::Read;
    int rowNumber = 1;  // in its list, from 1
    QString type;       // the row's Type as typed
    ModbusCall call;    // values empty; a write's values are the user's
};

// The call of a row as typed (its Enable does not matter: a disabled row may
// be tried too). The function code is the one the image compiler gives the
// row. For a bit type the Start Bit says where the bits lie in the process
// image and plays no part in the request. Refused when Slave ID, Address or
// NPoint is blank, not a number or out of its range.
bool probeRequestForRow(AccessList list, int rowNumber, const AccessRow &row, const TextTable &texts,
                        ProbeRequest *request, QString *refusal);

// The serial line of the project's settings on device: baud rate, parity and
// stop bits from their lists, the request time-out as the response time-out.
// Refused, naming the element, when an index lies outside its list or the
// baud rate cannot be set on this computer's ports, or the time-out is not a
// number from 0 to 100000 ms.
bool probeSerialLine(const ParGenSet &parameters, const QString &parameterFile, const QString &device,
                     const TextTable &texts, SerialLine *line, QString *refusal);

// The values typed for a write, separated by commas (decimal, or hex after
// 0x or $): exactly the request's count of them, 0 or 1 for coils, 0 to
// 65535 for registers.
bool parseProbeValues(const QString &text, const ModbusCall &call, const TextTable &texts,
                      QVector<quint16> *values, QString *error);

// What one exchange gave.
struct ProbeOutcome {
    bool opened = false;  // false: the device could not be opened (error in reply.error)
    ModbusReply reply;
};

// Opens the line, sends the call once and waits for its answer or the
// time-out. Blocks: run it away from a window's thread.
ProbeOutcome sendProbe(const SerialLine &line, const ModbusCall &call);
