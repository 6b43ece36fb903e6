#pragma once

#include <QString>

#include <chrono>

// How to open a serial line for Modbus RTU: 8 data bits always.
struct SerialLine {
    QString device;                   // e.g. /dev/ttyUSB0
    int baudRate = 19200;
    char parity = 'N';                // 'N', 'E' or 'O'
    int stopBits = 1;                 // 1 or 2
    std::chrono::milliseconds responseTimeout{1000};
};
