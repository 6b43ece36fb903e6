#include "app/IntText.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    int value = 0;
    const bool ok = Try_Int_Text(text, &value);
    // The defaulting form must agree with the checking form.
    if (ok != (Int_Text(text, 7) == value || value == 7))
        __builtin_trap();
    if (!ok && Int_Text(text, 7) != 7)
        __builtin_trap();
    return 0;
}
