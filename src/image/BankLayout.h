#pragma once

#include <QtGlobal>

#include <array>

// Sizes and addresses of the device's three banks: bank.bin (the parameter
// block followed by the request table), bank1.bin (the second parameter
// block) and bank2.bin (the request table alone).
namespace BankLayout {

inline constexpr int ParameterBlockSize = 2048;
// The block's byte sum stands in its last four bytes.
inline constexpr int ChecksumOffset = 2044;
inline constexpr int MaxRequests = 1024;
inline constexpr int RequestSize = 32;
// Device address at which bank2.bin is loaded; stored in bank1.bin.
inline constexpr quint32 TableAddress = 0x80000;

// Names of the three files in the bin folder, in writing order.
inline constexpr std::array<const char *, 3> FileNames = {"bank.bin", "bank1.bin", "bank2.bin"};

}  // namespace BankLayout
