#pragma once

#include <QtGlobal>

#include <array>

// Field values of the bank.bin parameter block; each member is named after
// what it holds and serialised at the offset in its comment.
struct BankParameters {
    static constexpr quint16 OptionPollEnable = 0x0008;
    static constexpr quint16 OptionClearData = 0x0400;
    static constexpr quint8 ModeEnable = 0x40;

    quint32 fixed0 = 0;          // 0: constant 125000
    quint32 baudRate = 0;        // 12
    quint16 fixed16 = 0;         // 16: constant 8
    quint16 parity = 0;          // 18
    quint32 stopBits = 0;        // 20
    quint32 timeout = 0;         // 32
    quint32 cyclicDelay = 0;     // 36
    std::array<quint8, 4> ipAddress{};   // 40
    std::array<quint8, 4> subnetMask{};  // 44
    std::array<quint8, 4> gateway{};     // 48
    quint16 fixed52 = 0;         // 52: 5000 for this converter
    quint16 fixed54 = 0;         // 54: constant 10001
    quint16 fixed56 = 0;         // 56: constant 10001
    quint16 options = 0;         // 58: OptionPollEnable | OptionClearData
    quint32 baudRate2 = 0;       // 60
    quint16 fixed64 = 0;         // 64: constant 8
    quint16 parity2 = 0;         // 66
    quint32 stopBits2 = 0;       // 68
    quint32 requestCount = 0;    // 72
    quint8 fixed96 = 0;          // 96: constant 2
    quint8 serialFlag = 0;       // 97: 0x10 without ParGen.xml
    quint8 mode = 0;             // 98: ModeEnable
    quint8 byte99 = 0;           // 99
    quint16 tunnelPort = 0;      // 104
    quint32 bytesIn = 0;         // 116
    quint32 bytesOut = 0;        // 120
    quint8 fixed131 = 0;         // 131: constant 255
    quint32 diagnosticAddress = 0;  // 300: offset plus one, 0 when off
    quint32 pollsAddress = 0;       // 436: offset plus one, 0 when off
    std::array<quint8, 32> stationName{};  // 680
};
