#include "app/ULanguage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QStringList defaults = ULanguage::Built_In_Texts();
    QStringList table = defaults;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    ULanguage::Apply_Lang_Text(table, ULanguage::Decode_Lang_Bytes(bytes));
    if (table.size() != ULanguage::Num_Texts)
        __builtin_trap();
    return 0;
}
