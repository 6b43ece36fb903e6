#include "app/SettingsFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const Settings s = Parse_Settings(bytes);
    // The flags read must survive a save and a new read.
    const Settings back = Parse_Settings(Settings_Bytes(s));
    if (back.enableInternet != s.enableInternet || back.enableUpdate != s.enableUpdate
        || back.enableJumpTable != s.enableJumpTable || back.enableAutoSize != s.enableAutoSize)
        __builtin_trap();
    return 0;
}
