#pragma once

#include <QtGlobal>

// Little-endian byte helpers of the bank layouts.
namespace BankCompiler::Detail {

inline void setU8(quint8 *block, int offset, quint32 value)
{
    block[offset] = quint8(value);
}

inline void setU16(quint8 *block, int offset, quint32 value)
{
    block[offset] = quint8(value);
    block[offset + 1] = quint8(value >> 8);
}

inline void setU32(quint8 *block, int offset, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        block[offset + i] = quint8(value >> (8 * i));
}

inline quint32 getU32(const quint8 *block, int offset)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | block[offset + i];
    return v;
}

// Emits a block field by field from a start position, zero-filling the
// reserved gaps, and keeps the running byte sum of what it emitted.
class BlockWriter {
public:
    BlockWriter(quint8 *buffer, int pos) : m_out(buffer + pos) {}

    // Zero-fills up to offset (relative to the start); fields come in order.
    void At(int offset)
    {
        Q_ASSERT(offset >= m_written);
        while (m_written < offset)
            Put(0);
    }
    void U8(quint32 v) { Put(quint8(v)); }
    void U16(quint32 v)
    {
        Put(quint8(v));
        Put(quint8(v >> 8));
    }
    void U32(quint32 v)
    {
        for (int i = 0; i < 4; ++i)
            Put(quint8(v >> (8 * i)));
    }
    template <typename Bytes>
    void Raw(const Bytes &bytes)
    {
        for (quint8 b : bytes)
            Put(b);
    }
    int Written() const { return m_written; }
    quint32 Sum() const { return m_sum; }

private:
    void Put(quint8 b)
    {
        m_out[m_written++] = b;
        m_sum += b;
    }
    quint8 *m_out;
    int m_written = 0;
    quint32 m_sum = 0;
};

}  // namespace BankCompiler::Detail
