#include "foundation/TextTable.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QStringList defaults = LanguageText::builtInTexts();
    QStringList table = defaults;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    LanguageText::applyLangText(table, LanguageText::decodeLangBytes(bytes));
    if (table.size() != LanguageText::TextCount)
        __builtin_trap();
    return 0;
}
