#include "FuzzText.h"

#include "foundation/IntText.h"
#include "foundation/TextTable.h"
#include "comm/ParGenChecks.h"
#include "comm/ParGenFile.h"

#include <cstddef>
#include <cstdint>

using FuzzText::check;

namespace {

// What a set must read back as after a save: flags as "1"/"0", lists as
// their shown position, other texts without what XML cannot hold.
ParGenSet savedForm(const ParGenSet &set)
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

// The built-in English texts the failure messages are made from.
const TextTable &texts()
{
    static const TextTable table;
    return table;
}

void checkFailures(const ParGenSet &set, int polls)
{
    const QList<ParGenFailure> all = checkParGen(set, polls, ParGenCheckMode::All);
    const QList<ParGenFailure> first = checkParGen(set, polls, ParGenCheckMode::FirstOnly);
    check(first.size() == (all.isEmpty() ? 0 : 1));
    check(first.isEmpty() || first.first() == all.first());
    check(firstParGenFailure(set, polls) == (all.isEmpty() ? std::nullopt
                                                             : std::optional(all.first())));
    int previous = 0;
    for (const ParGenFailure &f : all) {
        check(f.check > previous && f.check <= 21);
        previous = f.check;
        check(!f.message(texts()).isEmpty());
    }
}

// A set saved and read again holds the same values and passes or fails the
// same checks; saving and reading that again changes nothing.
void checkRoundTrip(const ParGenSet &set, int polls)
{
    const QByteArray bytes = parGenXmlBytes(set);
    const ParGenRead back = readParGenBytes(bytes);
    check(back.status == LoadStatus::Loaded);
    const ParGenSet expected = savedForm(set);
    for (ParGenPar par : parGenAll()) {
        check(FuzzText::blankAsEmpty(back.value[par]) == FuzzText::blankAsEmpty(expected[par]));
        // A number that was valid keeps its value.
        int value = 0;
        if (parGenKind(par) == ParGenKind::Number && tryIntFromText(set[par], &value))
            check(back.value.number(par, -1) == value);
    }
    check(checkParGen(back.value, polls, ParGenCheckMode::All)
          == checkParGen(expected, polls, ParGenCheckMode::All));
    const QByteArray again = parGenXmlBytes(back.value);
    const ParGenRead second = readParGenBytes(again);
    check(second.status == LoadStatus::Loaded && second.value == back.value);
    check(parGenXmlBytes(second.value) == again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const int polls = int(size % 131);  // 0 to 130 bytes of poll field

    // The input as a file.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ParGenRead read = readParGenBytes(bytes);
    if (read.status != LoadStatus::Loaded) {
        check(read.malformed() && !read.error.isEmpty() && read.value == ParGenSet::defaults());
    } else {
        checkFailures(read.value, polls);
        checkRoundTrip(read.value, polls);
    }

    // The input as typed values, any characters.
    const QStringList fields = FuzzText::utf16Fields(data, size, ParGenCount);
    ParGenSet typed;
    for (ParGenPar par : parGenAll())
        typed[par] = fields.at(int(par));
    checkFailures(typed, polls);
    checkRoundTrip(typed, polls);
    return 0;
}
