#pragma once

#include <QtGlobal>

// Little-endian values at an offset of a block held as its memory image.
namespace LittleEndian {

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
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | block[offset + i];
    return value;
}

}  // namespace LittleEndian
