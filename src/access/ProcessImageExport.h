#pragma once

#include "access/ProcessImageMap.h"

#include <QByteArray>
#include <QList>
#include <QString>

class TextTable;

// The process-image map for people and for other programs: names, hover
// details and findings in the words of a text table, the PLC programmer's
// I/O list as CSV, and the whole map as text or JSON.

// "input area" / "output area".
QString areaName(ProcessArea area, const TextTable &texts);
// "Modbus Read row 3", "Diagnostic byte", "Modbus poll field".
QString userName(const MapUser &user, const TextTable &texts);
// Where the user lies: "byte 5", "bytes 0 to 7", "bits 3.6 to 6.1".
QString userPlace(const MapUser &user, const TextTable &texts);
// Name, place, slave, type, address, count and mnemonic, one per line.
QString userDetails(const MapUser &user, const TextTable &texts);
// One finding in a sentence.
QString findingText(const ProcessImageMap &map, const MapFinding &finding, const TextTable &texts);
// Every finding that names the user, and its numbering by the device when
// that differs, joined with "; ".
QString userFindings(const ProcessImageMap &map, int user, const TextTable &texts);
// "Input area: 8 bytes used, 56 free of 64".
QString areaTotals(const ProcessImageMap &map, ProcessArea area, const TextTable &texts);

// The users of an area in byte order (then bit, then table order).
QList<int> usersInByteOrder(const ProcessImageMap &map, ProcessArea area);

// The I/O list: a header line "area;byte;bit;list;row;slave;type;address;
// count;mnemonic;finding", then one line per request and field, input area
// first, in byte order; rows counted from 1, bit only for bit requests.
// Enabled rows that could not be placed follow with no byte. UTF-8, ';'
// between fields, a field with ';', '"' or a line break in double quotes.
QByteArray ioListCsv(const ProcessImageMap &map, const TextTable &texts);
// Both areas with their users and totals, then the findings, each marked
// with "!".
QString mapText(const ProcessImageMap &map, const TextTable &texts);
// {"areas": [{"area", "size", "used", "free", "entries": [...]}],
//  "findings": [{"kind", "area", "text", ...}]}, rows counted from 1.
QByteArray mapJson(const ProcessImageMap &map, const TextTable &texts);
