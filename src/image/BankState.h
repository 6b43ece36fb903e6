#pragma once

#include "image/USaveBincc.h"

#include <QString>

#include <array>

// The compiler's process-wide state, shared by the units of the image
// compiler only. Fixed sizes: the largest configuration fits.
namespace USaveBincc::Detail {

struct State {
    Bank_Par Bank_Par_Block;
    std::array<quint8, Par_Block_Size> Bank1_Par_Block{};
    std::array<Modbus_Request, Max_Requests> Request_Table{};
    int Num_Requests = 0;
    std::array<quint8, Buf_Bank_Size> Buf_Bank{};
    std::array<quint8, Buf_Bank1_Size> Buf_Bank1{};
    std::array<quint8, Buf_Bank2_Size> Buf_Bank2{};
    int Len_Bank = 0;
    int Len_Bank1 = 0;
    int Len_Bank2 = 0;
    bool Compiled = false;  // the buffers hold a complete compile
};

State &state();

// Stores text in *error when one is asked for; false for the caller to return.
bool Fail(QString *error, const QString &text);

}  // namespace USaveBincc::Detail
