/*
 * Fuzzes language-file decoding: any bytes, once decoded and applied over a copy of the built-in
 * texts, must leave exactly RowCount rows.
 */
#include "foundation/TextTable.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QStringList defaults = TextTable::builtInTexts();
    QStringList table = defaults;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TextTable::applyContent(table, TextTable::decodeLanguageBytes(bytes));
    if (table.size() != TextTable::RowCount)
        __builtin_trap();
    return 0;
}
