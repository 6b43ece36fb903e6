#include "FuzzText.h"

#include "foundation/SettingsFile.h"

#include <cstddef>
#include <cstdint>

using FuzzText::check;

namespace {

// A saved text reads back as it was, without what XML cannot hold.
bool sameText(const QString &back, const QString &saved)
{
    return FuzzText::blankAsEmpty(back) == FuzzText::blankAsEmpty(xmlSafeText(saved));
}

// Settings saved and read again hold the same values.
void checkRoundTrip(const Settings &s)
{
    const Settings back = parseSettings(settingsBytes(s));
    check(back.enableInternet == s.enableInternet && back.enableUpdate == s.enableUpdate
          && back.enableJumpTable == s.enableJumpTable && back.enableAutoSize == s.enableAutoSize);
    check(sameText(back.projectName, s.projectName));
    check(sameText(back.ipAddress, s.ipAddress));
    check(sameText(back.language, s.language));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The input as a file.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    checkRoundTrip(parseSettings(bytes));

    // The input as the values of the running program, any characters.
    const QStringList fields = FuzzText::utf16Fields(data, size, 3);
    Settings typed;
    typed.projectName = fields.at(0);
    typed.ipAddress = fields.at(1);
    typed.language = fields.at(2);
    typed.enableInternet = size % 2;
    typed.enableUpdate = size % 3 == 0;
    typed.enableJumpTable = size % 5 == 0;
    typed.enableAutoSize = size % 7 == 0;
    checkRoundTrip(typed);
    return 0;
}
