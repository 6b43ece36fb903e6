#pragma once

#include "image/BankSet.h"

#include "foundation/Loaded.h"

#include <QByteArray>
#include <QString>

#include <array>

class BankImage;

// Reads a set of banks back into values: the inverse of the compiler.
// Any bytes are accepted; whatever the compiler would not have written
// (a wrong checksum, a count that does not match the records, a size that
// is not what the count gives, bank.bin's table different from bank2.bin,
// the two parameter blocks disagreeing, a constant or reserved byte
// changed, a record no row can give) is reported in BankSet::issues. The
// work is bounded: at most BankLayout::MaxRequests records a file are read.
BankSet decodeBanks(const QByteArray &bank, const QByteArray &bank1, const QByteArray &bank2);

// The banks of a compiled image.
BankSet decodeImage(const BankImage &image);

// Reads bank.bin, bank1.bin and bank2.bin of a bin folder within bounds
// and decodes them. Malformed, with *error naming the file and the reason,
// when one cannot be read; Missing when none of them exists.
Loaded<BankSet> readBankSet(const QString &binFolder);

// The files a decoded set stands for: each block laid out from its values
// with its unexpected bytes and stored checksum put back, the records
// likewise. For files whose sizes are whole blocks and records (at most
// BankLayout::MaxRequests), encodeBanks(decodeBanks(files)) is the files.
std::array<QByteArray, 3> encodeBanks(const BankSet &set);

// Bytes as two-digit hexadecimal numbers, separated by blanks: "00 4b 00 00".
QString hexBytes(const QByteArray &bytes);
