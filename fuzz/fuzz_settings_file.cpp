#include "FuzzText.h"

#include "foundation/SettingsFile.h"

#include <cstddef>
#include <cstdint>

using FuzzText::Check;

namespace {

// A saved text reads back as it was, without what XML cannot hold.
bool Same_Text(const QString &back, const QString &saved)
{
    return FuzzText::Blank_As_Empty(back) == FuzzText::Blank_As_Empty(xmlSafeText(saved));
}

// Settings saved and read again hold the same values.
void Check_Round_Trip(const Settings &s)
{
    const Settings back = parseSettings(settingsBytes(s));
    Check(back.enableInternet == s.enableInternet && back.enableUpdate == s.enableUpdate
          && back.enableJumpTable == s.enableJumpTable && back.enableAutoSize == s.enableAutoSize);
    Check(Same_Text(back.projectName, s.projectName));
    Check(Same_Text(back.ipAddress, s.ipAddress));
    Check(Same_Text(back.language, s.language));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The input as a file.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    Check_Round_Trip(parseSettings(bytes));

    // The input as the values of the running program, any characters.
    const QStringList fields = FuzzText::Utf16_Fields(data, size, 3);
    Settings typed;
    typed.projectName = fields.at(0);
    typed.ipAddress = fields.at(1);
    typed.language = fields.at(2);
    typed.enableInternet = size % 2;
    typed.enableUpdate = size % 3 == 0;
    typed.enableJumpTable = size % 5 == 0;
    typed.enableAutoSize = size % 7 == 0;
    Check_Round_Trip(typed);
    return 0;
}
