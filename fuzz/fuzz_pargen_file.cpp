#include "FuzzText.h"

#include "foundation/IntText.h"
#include "foundation/TextTable.h"
#include "comm/ParGenChecks.h"
#include "comm/ParGenFile.h"

#include <cstddef>
#include <cstdint>

using FuzzText::Check;

namespace {

// What a set must read back as after a save: flags as "1"/"0", lists as
// their shown position, other texts without what XML cannot hold.
ParGenSet Saved_Form(const ParGenSet &set)
{
    ParGenSet saved = set;
    for (ParGenPar par : parGenAll()) {
        if (parGenKind(par) == ParGenKind::Flag)
            saved.setFlag(par, set.flag(par));
        else if (parGenKind(par) == ParGenKind::Index)
            saved.setIndex(par, set.index(par));
        else
            saved[par] = xmlSafeText(set[par]);
    }
    return saved;
}

void Check_Failures(const ParGenSet &set, int polls)
{
    const QList<ParGenFailure> all = checkParGen(set, polls, ParGenCheckMode::All);
    const QList<ParGenFailure> first = checkParGen(set, polls, ParGenCheckMode::FirstOnly);
    Check(first.size() == (all.isEmpty() ? 0 : 1));
    Check(first.isEmpty() || first.first() == all.first());
    Check(firstParGenFailure(set, polls) == (all.isEmpty() ? std::nullopt
                                                             : std::optional(all.first())));
    int previous = 0;
    for (const ParGenFailure &f : all) {
        Check(f.check > previous && f.check <= 21);
        previous = f.check;
        Check(!f.message().isEmpty());
    }
}

// A set saved and read again holds the same values and passes or fails the
// same checks; saving and reading that again changes nothing.
void Check_Round_Trip(const ParGenSet &set, int polls)
{
    const QByteArray bytes = parGenXmlBytes(set);
    const ParGenRead back = readParGenBytes(bytes);
    Check(back.status == XmlLoad::Status::Loaded);
    const ParGenSet expected = Saved_Form(set);
    for (ParGenPar par : parGenAll()) {
        Check(FuzzText::Blank_As_Empty(back.set[par]) == FuzzText::Blank_As_Empty(expected[par]));
        // A number that was valid keeps its value.
        int value = 0;
        if (parGenKind(par) == ParGenKind::Number && tryIntFromText(set[par], &value))
            Check(back.set.number(par, -1) == value);
    }
    Check(checkParGen(back.set, polls, ParGenCheckMode::All)
          == checkParGen(expected, polls, ParGenCheckMode::All));
    const QByteArray again = parGenXmlBytes(back.set);
    const ParGenRead second = readParGenBytes(again);
    Check(second.status == XmlLoad::Status::Loaded && second.set == back.set);
    Check(parGenXmlBytes(second.set) == again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool texts = (LanguageText::loadDefaultTexts(), true);
    (void)texts;
    const int polls = int(size % 131);  // 0 to 130 bytes of poll field

    // The input as a file.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ParGenRead read = readParGenBytes(bytes);
    if (read.status != XmlLoad::Status::Loaded) {
        Check(read.malformed() && !read.error.isEmpty() && read.set == ParGenSet::Defaults());
    } else {
        Check_Failures(read.set, polls);
        Check_Round_Trip(read.set, polls);
    }

    // The input as typed values, any characters.
    const QStringList fields = FuzzText::Utf16_Fields(data, size, ParGenCount);
    ParGenSet typed;
    for (ParGenPar par : parGenAll())
        typed[par] = fields.at(int(par));
    Check_Failures(typed, polls);
    Check_Round_Trip(typed, polls);
    return 0;
}
