#pragma once

#include "image/ModbusRequest.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// A set of banks read back: the values of both parameter blocks, the
// request records and every inconsistency found on the way. A value made
// by decodeBanks (BankDecoder.h).

// The values a parameter block carries, whichever of the two layouts holds
// them. Parity and stop bits are 16 and 32 bits wide in bank.bin and one
// byte in bank1.bin.
struct ParameterValues {
    std::array<quint8, 4> ipAddress{};
    std::array<quint8, 4> subnetMask{};
    std::array<quint8, 4> gateway{};
    quint16 tunnelPort = 0;
    std::array<quint8, 32> stationName{};
    // 1 RS232, 0 RS485; bank.bin holds 0x10 when it was made without ParGen.xml.
    quint32 serialFlag = 0;
    quint32 baudRate = 0;
    quint32 parity = 0;
    quint32 stopBits = 0;
    quint32 timeout = 0;
    quint32 cyclicDelay = 0;
    quint32 bytesIn = 0;
    quint32 bytesOut = 0;
    quint32 diagnosticAddress = 0;  // byte offset plus one; 0 when off
    quint32 pollsAddress = 0;       // byte offset plus one; 0 when off
    bool pollEnable = false;
    bool clearData = false;
    bool modeEnable = false;
    quint32 requestCount = 0;

    bool operator==(const ParameterValues &) const = default;
};

// Bytes that differ from what the layout puts there for the decoded
// values: a constant, a copy of a value, stray bits or a reserved byte.
struct ByteRun {
    int offset = 0;      // from the start of the block or record
    QByteArray actual;   // the bytes found
    QByteArray expected; // the bytes the layout gives
    QString what;        // what the layout keeps there, e.g. "constant 8"

    bool operator==(const ByteRun &) const = default;
};

// One parameter block as found in its file.
struct DecodedBlock {
    ParameterValues values;
    quint32 storedChecksum = 0;
    quint32 computedChecksum = 0;
    QList<ByteRun> unexpected;

    bool checksumValid() const { return storedChecksum == computedChecksum; }
    bool operator==(const DecodedBlock &) const = default;
};

// One 32-byte request record.
struct DecodedRequest {
    ModbusRequest request;
    QList<ByteRun> unexpected;  // reserved bytes that are not zero

    bool operator==(const DecodedRequest &) const = default;
};

// Something in a set that the compiler never writes.
struct BankIssue {
    QString file;     // "bank.bin", "bank1.bin" or "bank2.bin"
    QString field;    // the field's path, e.g. "checksum" or "request[3].byteCount"; empty for the file
    QString message;

    bool operator==(const BankIssue &) const = default;
};

struct BankSet {
    // The sizes of bank.bin, bank1.bin and bank2.bin in bytes.
    std::array<qint64, 3> fileSizes{};
    // Nothing when the file is shorter than a parameter block.
    std::optional<DecodedBlock> bank;
    std::optional<DecodedBlock> bank1;
    // The records of bank2.bin, which the device loads with bank1.bin.
    QList<DecodedRequest> requests;
    // The records after bank.bin's parameter block.
    QList<DecodedRequest> bankRequests;
    QList<BankIssue> issues;

    bool consistent() const { return issues.isEmpty(); }
};
