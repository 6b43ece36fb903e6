#pragma once

#include "image/BankCompiler.h"

#include <QString>

#include <array>

// The compiler's process-wide state, shared by the units of the image
// compiler only. Fixed sizes: the largest configuration fits.
namespace BankCompiler::Detail {

struct State {
    BankParameters bankParameters;
    std::array<quint8, ParBlockSize> bank1Parameters{};
    std::array<ModbusRequest, MaxRequests> requestTable{};
    int numRequests = 0;
    std::array<quint8, BufBankSize> bufBank{};
    std::array<quint8, BufBank1Size> bufBank1{};
    std::array<quint8, BufBank2Size> bufBank2{};
    int lenBank = 0;
    int lenBank1 = 0;
    int lenBank2 = 0;
    bool Compiled = false;  // the buffers hold a complete compile
};

State &state();

// Stores text in *error when one is asked for; false for the caller to return.
bool Fail(QString *error, const QString &text);

}  // namespace BankCompiler::Detail
