#pragma once

#include <QtGlobal>

// One request of the device's Modbus master (32 bytes in a bank).
struct ModbusRequest {
    static constexpr quint8 FlagOnChange = 0x01;
    static constexpr quint8 FlagSwap = 0x04;
    static constexpr quint8 FlagSwapWord = 0x08;

    quint16 position = 0;
    quint16 startBit = 0;  // bit functions only
    quint32 pollTime = 0;
    quint8 slaveId = 0;
    quint8 functionCode = 0;
    quint16 address = 0;
    quint16 pointCount = 0;
    quint32 maxErrors = 0;
    quint8 byteCount = 0;
    quint8 flags = 0;  // FlagOnChange | FlagSwap | FlagSwapWord

    bool operator==(const ModbusRequest &) const = default;
};
