#pragma once

#include "image/BankSet.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

// The decoded values of a set as named fields: what dump shows and what
// diff compares. Paths are stable: "network.ipAddress" within a parameter
// block, "address" within a request record.
struct BankField {
    QString path;
    QJsonValue value;  // number, text, true/false or null
    QString text;      // as a person reads it: "19200", "2 (EVEN)", "off"

    bool operator==(const BankField &) const = default;
};

// Fields of a parameter block, in layout order, ending with checksum,
// checksumValid and unexpectedBytes (empty text when there are none).
QList<BankField> blockFields(const DecodedBlock &block);

// Fields of a request record: kind ("read", "write", "unknown"), slave,
// functionCode, address, count, byteCount, position, bit, onChange, swap,
// swapWords, otherFlags, pollTime, maxErrors, unexpectedBytes.
QList<BankField> requestFields(const DecodedRequest &request);

// One line naming a record: "read, slave 1, function 3, address 0, count 10, ...".
QString requestSummary(const DecodedRequest &request);

// The fields as one JSON object nested at the dots of their paths.
QJsonObject fieldsObject(const QList<BankField> &fields);

// The name of the station as text: the bytes up to the last non-zero one,
// each as its Latin-1 character; control characters, bytes past 126,
// zero bytes within the name and '\' written as \xNN, so that two fields
// with the same text hold the same bytes.
QString stationNameText(const std::array<quint8, 32> &bytes);

// What a function code the converter knows does, e.g. "read holding registers";
// empty for any other code.
QString functionName(quint8 functionCode);
// Read (1 to 4), write (5, 6, 15, 16) or unknown.
QString requestKind(quint8 functionCode);
bool isBitFunctionCode(quint8 functionCode);
