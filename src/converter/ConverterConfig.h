#pragma once

#include "image/BankSet.h"
#include "image/ModbusRequest.h"
#include "modbus/SerialLine.h"

#include <QList>
#include <QString>

#include <chrono>
#include <optional>

// What the banks tell the converter's Modbus side: the serial line, the
// time-out of a request, the idle time between polls, the sizes of the two
// process images with the places of the diagnostic byte and the poll field,
// and the request table in the device's order (poll n is requests[n - 1]).
struct ConverterConfig {
    SerialLine line;  // device left empty: the command line names it
    std::chrono::milliseconds timeout{1000};
    std::chrono::milliseconds cyclicDelay{100};
    int inputBytes = 0;   // what read requests fill (the controller's input data)
    int outputBytes = 0;  // what write requests send (the controller's output data)
    std::optional<int> diagnosticByte;  // offset in the input image
    std::optional<int> pollFieldByte;   // offset in the output image
    // The sense of the poll field's bits: false "0=Enable, 1=Disable",
    // true "0=Disable, 1=Enable".
    bool enableBitsSetMeanEnable = false;
    bool clearDataOnError = false;
    QList<ModbusRequest> requests;
};

// The configuration of a decoded set. Nothing, with *error giving the
// decoder's first reason (and how many more there are), when the set is
// not consistent; also when its serial settings cannot be opened.
std::optional<ConverterConfig> converterConfig(const BankSet &set, QString *error);

// Reads bank.bin, bank1.bin and bank2.bin of a bin folder and takes their
// configuration; nothing with *error when a file cannot be read, none
// exists or the set is refused as above.
std::optional<ConverterConfig> readConverterConfig(const QString &binFolder, QString *error);
