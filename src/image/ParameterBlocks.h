#pragma once

#include "foundation/Loaded.h"
#include "image/BankLayout.h"
#include "image/BankParameters.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <span>

class XmlNode;

// The two parameter blocks: bank.bin's, held as field values and serialised
// with its running checksum, and bank1.bin's, held as its memory image.
// Both start from the values this converter has without a ParGen.xml.
class ParameterBlocks {
public:
    using Image = std::array<quint8, BankLayout::ParameterBlockSize>;

    ParameterBlocks();

    // Takes the values of a ParGen.xml document, each with its default; a
    // null root (the file's first node is not an element) gives every default.
    void applyParameters(const XmlNode &root);
    // The number of requests in the table, stored in both blocks.
    void setRequestCount(int count);

    const BankParameters &bankParameters() const { return m_bank; }
    const Image &bank1Parameters() const { return m_bank1; }

    // The blocks as written: ParameterBlockSize bytes, the byte sum of the
    // rest at ChecksumOffset.
    QByteArray bankBlock() const;
    QByteArray bank1Block() const;

private:
    BankParameters m_bank;
    Image m_bank1{};
};

// Reads ParGen.xml into the blocks. A missing file keeps the initial
// values; Malformed ("not readable as XML: ...") when it is not XML.
Loaded<ParameterBlocks> readParameterBlocks(const QString &parameterFile);

// bank.bin's block of these values: ParameterBlockSize bytes, the byte sum
// of the rest at ChecksumOffset.
QByteArray bankParameterBlock(const BankParameters &parameters);

// Unsigned 32-bit sum of the bytes before ChecksumOffset of a block.
quint32 byteSum(std::span<const quint8, BankLayout::ParameterBlockSize> block);
