#include "FuzzText.h"

#include "app/IntText.h"
#include "app/ULanguage.h"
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
    for (ParGenPar par : ParGen_All()) {
        if (ParGen_Kind(par) == ParGenKind::Flag)
            saved.setFlag(par, set.flag(par));
        else if (ParGen_Kind(par) == ParGenKind::Index)
            saved.setIndex(par, set.index(par));
        else
            saved[par] = Xml_Safe_Text(set[par]);
    }
    return saved;
}

void Check_Failures(const ParGenSet &set, int polls)
{
    const QList<ParGenFailure> all = Check_ParGen(set, polls, ParGenCheckMode::All);
    const QList<ParGenFailure> first = Check_ParGen(set, polls, ParGenCheckMode::FirstOnly);
    Check(first.size() == (all.isEmpty() ? 0 : 1));
    Check(first.isEmpty() || first.first() == all.first());
    Check(First_ParGen_Failure(set, polls) == (all.isEmpty() ? std::nullopt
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
    const QByteArray bytes = ParGen_Xml_Bytes(set);
    const ParGenRead back = Read_ParGen_Bytes(bytes);
    Check(back.status == XmlLoad::Status::Loaded);
    const ParGenSet expected = Saved_Form(set);
    for (ParGenPar par : ParGen_All()) {
        Check(FuzzText::Blank_As_Empty(back.set[par]) == FuzzText::Blank_As_Empty(expected[par]));
        // A number that was valid keeps its value.
        int value = 0;
        if (ParGen_Kind(par) == ParGenKind::Number && Try_Int_Text(set[par], &value))
            Check(back.set.number(par, -1) == value);
    }
    Check(Check_ParGen(back.set, polls, ParGenCheckMode::All)
          == Check_ParGen(expected, polls, ParGenCheckMode::All));
    const QByteArray again = ParGen_Xml_Bytes(back.set);
    const ParGenRead second = Read_ParGen_Bytes(again);
    Check(second.status == XmlLoad::Status::Loaded && second.set == back.set);
    Check(ParGen_Xml_Bytes(second.set) == again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool texts = (ULanguage::Load_Default_Texts(), true);
    (void)texts;
    const int polls = int(size % 131);  // 0 to 130 bytes of poll field

    // The input as a file.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ParGenRead read = Read_ParGen_Bytes(bytes);
    if (read.status != XmlLoad::Status::Loaded) {
        Check(read.malformed() && !read.error.isEmpty() && read.set == ParGenSet::Defaults());
    } else {
        Check_Failures(read.set, polls);
        Check_Round_Trip(read.set, polls);
    }

    // The input as typed values, any characters.
    const QStringList fields = FuzzText::Utf16_Fields(data, size, ParGen_Count);
    ParGenSet typed;
    for (ParGenPar par : ParGen_All())
        typed[par] = fields.at(int(par));
    Check_Failures(typed, polls);
    Check_Round_Trip(typed, polls);
    return 0;
}
