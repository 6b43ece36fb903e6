#pragma once

#include <QtGlobal>

#include <span>

// Emits a block field by field, little-endian, into a span of exactly the
// block's size, zero-filling the reserved gaps, and keeps the running byte
// sum of what it emitted.
class BlockWriter {
public:
    explicit BlockWriter(std::span<quint8> out) : m_out(out) {}

    // Zero-fills up to offset (from the block's start); fields come in order.
    void skipTo(int offset)
    {
        Q_ASSERT(offset >= m_written);
        while (m_written < offset)
            put(0);
    }
    void putU8(quint32 value) { put(quint8(value)); }
    void putU16(quint32 value)
    {
        put(quint8(value));
        put(quint8(value >> 8));
    }
    void putU32(quint32 value)
    {
        for (int i = 0; i < 4; ++i)
            put(quint8(value >> (8 * i)));
    }
    template <typename Bytes>
    void putBytes(const Bytes &bytes)
    {
        for (const quint8 b : bytes)
            put(b);
    }

    int written() const { return m_written; }
    quint32 sum() const { return m_sum; }
    bool complete() const { return size_t(m_written) == m_out.size(); }

private:
    void put(quint8 b)
    {
        Q_ASSERT(size_t(m_written) < m_out.size());
        m_out[size_t(m_written++)] = b;
        m_sum += b;
    }

    std::span<quint8> m_out;
    int m_written = 0;
    quint32 m_sum = 0;
};
