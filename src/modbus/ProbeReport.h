#pragma once

#include "modbus/RequestProbe.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

class TextTable;

// The sentences and lines that show a probe, for the window and the
// command line alike.

// "Slave 7, function 3 (Holding Register), address 10, count 3".
QString probeRequestText(const ProbeRequest &request, const TextTable &texts);
// "115200 baud, parity EVEN, 1 Stop Bit, time-out 1000 ms".
QString probeLineText(const SerialLine &line, const TextTable &texts);
// The answer in one sentence: answered, the exception and its meaning, the
// time-out, or what failed.
QString probeOutcomeText(const ProbeOutcome &outcome, const SerialLine &line, const TextTable &texts);
// One line a value read: the point's address, then for a register its value
// in hex and in decimal ("10  0x1234  4660"), for a bit 0 or 1 ("5  1").
QStringList probeValueLines(const ModbusCall &call, const ModbusReply &reply);
// The meaning of an exception code (1 to 11); "?" for a code without one.
QString exceptionMeaning(int code, const TextTable &texts);
// The values as the confirmation and the request show them: "1, 2, 0x3".
QString probeValuesText(const QVector<quint16> &values);

// For --json: {"status", "values", "exceptionCode", "exceptionMeaning",
// "error", "message"} of an outcome.
QJsonObject probeOutcomeJson(const ProbeOutcome &outcome, const SerialLine &line, const TextTable &texts);
