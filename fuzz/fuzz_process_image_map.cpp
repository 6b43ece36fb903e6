/*
 * Fuzzes ProcessImageMap::build. The input gives area sizes, optional diagnostic and poll-field
 * bytes and a poll-request count, then rows until the bytes run out. Each row is kept with a
 * RowPlan of the numbers behind its texts. The test then works out the users, findings and
 * per-byte uses on its own and compares them field by field. Expected users come in this order:
 * placed read rows, placed write rows, the diagnostic byte, then the poll field.
 */
#include "FuzzText.h"

#include "access/ProcessImageMap.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>

using FuzzText::check;

// The map of a table made from the input, checked against a second, plain
// reading of the placement rule: every user is a run of bits of its area
// (a register takes 16 bits a point, a bit request one), two users overlap
// where their runs meet inside the area, and a user is past the end when its
// last byte is.

namespace {

// Once a list holds MaxRows rows, later rows for it are still read from the input but dropped.
constexpr int MaxRows = 160;  // a list; keeps the pairwise checks small

// Yields 0 past the end of the input; word is little-endian, low byte first.
class Input {
public:
    Input(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}
    int byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    int word() { return byte() | byte() << 8; }
    bool atEnd() const { return m_pos >= m_size; }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// A row as the generator made it, with the numbers behind its texts.
struct RowPlan {
    AccessList list = AccessList::Read;
    bool enabled = false;
    bool endsList = false;
    bool valid = false;  // Position, NPoint and (bit types) Start Bit are valid
    bool bitType = false;
    qint64 position = 0;
    qint64 nPoint = 0;
    qint64 startBit = 0;
};

// Type texts picked by three flag bits. makeRow matches them only after trimming and upper-casing,
// so the spaced and mixed-case forms count as their type, while the double inner blank and the
// empty text match none.
const char *const Types[] = {"Coil Status",  "Input Status", "Holding Register", "Input Register",
                             " coil status ", "INPUT STATUS\t", "Coil  Status",   ""};
// Only exactly "Y" counts as enabled; "y", "Y " and "" leave the row disabled.
const char *const Enables[] = {"Y", "Y", "Y", "N", "", "y", "Y ", "Y"};

// A number as text; some bytes give texts that are no number.
QString numberText(int code, qint64 *value, bool *valid)
{
    // The two codes that give no number clear valid and leave *value as it was. The two before
    // default give large values in decimal and in '$' form.
    switch (code) {
    case 0xFFFF:
        *valid = false;
        return QStringLiteral("x");
    case 0xFFFE:
        *valid = false;
        return QString();
    case 0xFFFD:
        *value = 2147483647;
        return QStringLiteral("2147483647");
    case 0xFFFC:
        *value = 0x7FFF0000;
        return QStringLiteral("$7FFF0000");
    default:
        *value = qint16(code);  // negative values too
        return code & 0x4000 ? QStringLiteral(" %1").arg(*value) : QString::number(*value);
    }
}

AccessRow makeRow(Input &in, RowPlan *plan)
{
    // Bit 0 picks the list, bits 1 to 3 the enable text, bits 4 to 6 the type, and bits 3 and 7
    // together end the list. Bit 3 is shared with the enable choice.
    const int flags = in.byte();
    plan->list = flags & 1 ? AccessList::Write : AccessList::Read;
    AccessRow row;
    row.enable = QString::fromLatin1(Enables[(flags >> 1) & 7]);
    plan->enabled = row.enable == QLatin1String("Y");
    row.type = QString::fromLatin1(Types[(flags >> 4) & 7]);
    const QString canonical = row.type.trimmed().toUpper();
    // Input Status counts as bits only on the read list; on the write list it is placed as a
    // register.
    plan->bitType = canonical == QLatin1String("COIL STATUS")
                    || (plan->list == AccessList::Read && canonical == QLatin1String("INPUT STATUS"));
    plan->endsList = (flags & 0x80) && (flags & 0x08);
    // A row that ends the list gets a blank slave id; the plain reading stops each list before the
    // first such row.
    row.slaveId = plan->endsList ? QStringLiteral(" ") : QStringLiteral("1");

    bool valid = true;
    row.position = numberText(in.word(), &plan->position, &valid);
    row.nPoint = numberText(in.word(), &plan->nPoint, &valid);
    const int bit = in.byte();
    // 0xFF gives "-", which is valid only for register types. Any other byte gives byte % 10, so 8
    // and 9 occur and make a bit type invalid.
    if (bit == 0xFF) {
        row.bit = QStringLiteral("-");
        valid = valid && !plan->bitType;
    } else {
        plan->startBit = bit % 10;
        row.bit = QString::number(plan->startBit);
        if (plan->bitType && plan->startBit > 7)
            valid = false;
    }
    // Register rows start on a byte boundary whatever their bit text says.
    if (!plan->bitType)
        plan->startBit = 0;
    // Both numbers must have parsed, the position must be at least 0 and there must be at least
    // one point.
    plan->valid = valid && plan->position >= 0 && plan->nPoint >= 1;
    return row;
}

// A user as a run of bits of its area: [firstBit, lastBit].
struct Run {
    MapUserKind kind = MapUserKind::Request;
    ProcessArea area = ProcessArea::Input;
    AccessList list = AccessList::Read;
    int row = -1;
    qint64 firstBit = 0;
    qint64 lastBit = 0;
    qint64 firstByte() const { return firstBit / 8; }
    qint64 lastByte() const { return lastBit / 8; }
};

using FindingKey = std::tuple<int, int, int, int, qint64, qint64, int, int, int, int>;

// Packs every compared field into one tuple, so a whole finding is compared in a single equality.
FindingKey keyOf(const MapFinding &f)
{
    return {int(f.kind), int(f.area), f.user, f.other, f.firstByte, f.lastByte,
            int(f.list), f.row, f.pollNumber, f.shifted};
}

MapFinding finding(FindingKind kind, ProcessArea area)
{
    MapFinding f;
    f.kind = kind;
    f.area = area;
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input in(data, size);
    ProcessImageSettings settings;
    // Sizes run from -8 to 1091, so negative sizes are tried; the plain reading treats them as 0.
    settings.sizes.inputBytes = in.word() % 1100 - 8;
    settings.sizes.outputBytes = in.word() % 1100 - 8;
    const int fieldFlags = in.byte();
    // Both positions are signed 16-bit and are set only when flag bit 0 or bit 1 is set, so
    // negative positions and absent ones both occur.
    const int diagnostic = qint16(in.word());
    const int pollField = qint16(in.word());
    if (fieldFlags & 1)
        settings.diagnosticByte = diagnostic;
    if (fieldFlags & 2)
        settings.pollFieldByte = pollField;
    if (fieldFlags & 4)
        settings.pollRequests = in.byte() * 4 - 4;

    AccessTable table;
    std::vector<RowPlan> plans[2];
    while (!in.atEnd()) {
        RowPlan plan;
        AccessRow row = makeRow(in, &plan);
        const int l = plan.list == AccessList::Read ? 0 : 1;
        if (plans[l].size() == size_t(MaxRows))
            continue;
        plans[l].push_back(plan);
        table.rows(plan.list).append(row);
    }
    const ProcessImageMap map = ProcessImageMap::build(table, settings);

    // The plain reading.
    const int areaSize[2] = {std::max(0, settings.sizes.inputBytes), std::max(0, settings.sizes.outputBytes)};
    int length[2] = {0, 0};
    for (int l = 0; l < 2; ++l) {
        // A list's length is the number of its rows before the first row that ends it.
        while (length[l] < int(plans[l].size()) && !plans[l][size_t(length[l])].endsList)
            ++length[l];
    }
    int enabledTotal = 0;
    for (int l = 0; l < 2; ++l) {
        for (int i = 0; i < length[l]; ++i)
            enabledTotal += plans[l][size_t(i)].enabled ? 1 : 0;
    }

    std::vector<Run> runs;
    std::vector<MapFinding> rowFindings;
    int enabledSeen = 0;
    for (int l = 0; l < 2; ++l) {
        const AccessList list = l == 0 ? AccessList::Read : AccessList::Write;
        const ProcessArea area = l == 0 ? ProcessArea::Input : ProcessArea::Output;
        for (int i = 0; i < length[l]; ++i) {
            const RowPlan &p = plans[l][size_t(i)];
            // Poll numbers count every row, read list first, so write row i is poll length[0] + i
            // + 1.
            const int poll = (l == 0 ? 0 : length[0]) + i + 1;
            if (!p.enabled) {
                // A disabled row is reported only when enabled rows follow it; with 3 enabled rows
                // in all and 1 seen so far, shifted is 2.
                if (enabledTotal > enabledSeen) {
                    MapFinding f = finding(FindingKind::NumberingShift, area);
                    f.list = list;
                    f.row = i;
                    f.pollNumber = poll;
                    f.shifted = enabledTotal - enabledSeen;
                    rowFindings.push_back(f);
                }
                continue;
            }
            ++enabledSeen;
            // Only valid enabled rows become users, numbered in the order they are met; an invalid
            // enabled row has none and is reported as not placed.
            const int userIndex = p.valid ? int(runs.size()) : -1;
            check(map.userOf(list, i) == userIndex);
            if (!p.valid) {
                MapFinding f = finding(FindingKind::NotPlaced, area);
                f.list = list;
                f.row = i;
                rowFindings.push_back(f);
                continue;
            }
            Run run;
            run.area = area;
            run.list = list;
            run.row = i;
            run.firstBit = p.position * 8 + p.startBit;
            // A bit row at position 2, start bit 3 and 5 points takes bits 19 to 23; a register
            // row at position 2 with 2 points takes bits 16 to 47.
            run.lastBit = p.bitType ? run.firstBit + p.nPoint - 1 : run.firstBit + 16 * p.nPoint - 1;
            runs.push_back(run);

            const MapUser &user = map.users().at(userIndex);
            // devicePollNumber counts only enabled rows, so it falls behind the poll number after
            // any disabled row.
            check(user.pollNumber == poll && user.devicePollNumber == enabledSeen);
            check(map.numberingShifted(user) == (poll != enabledSeen));
        }
        check(map.userOf(list, length[l]) == -1);
    }
    // The diagnostic byte takes 8 bits of the input area, which is Run's default area; a negative
    // position places nothing.
    if (settings.diagnosticByte && *settings.diagnosticByte >= 0) {
        Run run;
        run.kind = MapUserKind::DiagnosticByte;
        run.firstBit = qint64(*settings.diagnosticByte) * 8;
        run.lastBit = run.firstBit + 7;
        runs.push_back(run);
    }
    const int polls = settings.pollRequests >= 0 ? settings.pollRequests : length[0] + length[1];
    if (settings.pollFieldByte && *settings.pollFieldByte >= 0 && polls > 0) {
        Run run;
        run.kind = MapUserKind::PollField;
        run.area = ProcessArea::Output;
        run.firstBit = qint64(*settings.pollFieldByte) * 8;
        // One bit per poll, rounded up to whole bytes: 10 polls take 2 bytes, so 16 bits.
        run.lastBit = run.firstBit + 8 * ((polls + 7) / 8) - 1;
        runs.push_back(run);
    }

    // The users, in the same order.
    check(map.users().size() == qsizetype(runs.size()));
    for (size_t u = 0; u < runs.size(); ++u) {
        const Run &r = runs[u];
        const MapUser &user = map.users().at(qsizetype(u));
        check(user.kind == r.kind && user.area == r.area);
        check(user.firstByte == r.firstByte() && user.lastByte == r.lastByte());
        if (r.kind == MapUserKind::Request) {
            check(user.list == r.list && user.row == r.row);
            if (user.dataKind == DataKind::Bit)
                check(user.startBit == r.firstBit % 8 && user.bitCount == r.lastBit - r.firstBit + 1);
        }
    }

    // Findings: overlaps by area and first byte shared, then bytes past the
    // end by user, then the rows in table order.
    std::vector<MapFinding> expected;
    for (int a = 0; a < 2; ++a) {
        const ProcessArea area = a == 0 ? ProcessArea::Input : ProcessArea::Output;
        // Overlaps are clipped to bit 0 and to this last bit, so shared bits outside the area are
        // not reported; in an empty area, endBit is -1 and nothing overlaps.
        const qint64 endBit = qint64(areaSize[a]) * 8 - 1;
        std::vector<MapFinding> overlaps;
        for (size_t u = 0; u < runs.size(); ++u) {
            for (size_t v = u + 1; v < runs.size(); ++v) {
                if (runs[u].area != area || runs[v].area != area)
                    continue;
                const qint64 low = std::max({runs[u].firstBit, runs[v].firstBit, qint64(0)});
                const qint64 high = std::min({runs[u].lastBit, runs[v].lastBit, endBit});
                if (low > high)
                    continue;
                MapFinding f = finding(FindingKind::Overlap, area);
                f.user = int(u);
                f.other = int(v);
                f.firstByte = low / 8;
                f.lastByte = high / 8;
                overlaps.push_back(f);
            }
        }
        // The stable sort keeps the pair order for equal keys, matching the order the map must
        // report.
        std::stable_sort(overlaps.begin(), overlaps.end(), [](const MapFinding &x, const MapFinding &y) {
            return std::tie(x.firstByte, x.user, x.other) < std::tie(y.firstByte, y.user, y.other);
        });
        expected.insert(expected.end(), overlaps.begin(), overlaps.end());
    }
    for (size_t u = 0; u < runs.size(); ++u) {
        const int a = runs[u].area == ProcessArea::Input ? 0 : 1;
        // A user is past the end when its last byte lies at or beyond the area size. The finding
        // starts at the later of the user's first byte and the first byte past the end; for
        // example, bytes 6 to 9 in a 8-byte area give 8 to 9.
        const bool pastEnd = runs[u].lastByte() >= areaSize[a];
        check(map.users().at(qsizetype(u)).pastEnd == pastEnd);
        if (!pastEnd)
            continue;
        MapFinding f = finding(FindingKind::PastEnd, runs[u].area);
        f.user = int(u);
        f.firstByte = std::max<qint64>(runs[u].firstByte(), areaSize[a]);
        f.lastByte = runs[u].lastByte();
        expected.push_back(f);
    }
    expected.insert(expected.end(), rowFindings.begin(), rowFindings.end());
    check(map.findings().size() == qsizetype(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        check(keyOf(map.findings().at(qsizetype(i))) == keyOf(expected[i]));
    // A user is marked overlapping when it is either side of any overlap finding.
    for (size_t u = 0; u < runs.size(); ++u) {
        bool overlaps = false;
        for (const MapFinding &f : expected)
            overlaps = overlaps || (f.kind == FindingKind::Overlap && (f.user == int(u) || f.other == int(u)));
        check(map.users().at(qsizetype(u)).overlaps == overlaps);
    }

    // Byte by byte: who takes which bits, what is shared, how much is used.
    for (int a = 0; a < 2; ++a) {
        const ProcessArea area = a == 0 ? ProcessArea::Input : ProcessArea::Output;
        check(map.areaSize(area) == areaSize[a]);
        // For each byte of the area, the bits each user takes there, in user order, clipped to the
        // bytes inside the area.
        std::vector<std::vector<ByteUse>> uses(static_cast<size_t>(areaSize[a]));
        for (size_t u = 0; u < runs.size(); ++u) {
            if (runs[u].area != area)
                continue;
            const qint64 first = std::max<qint64>(runs[u].firstByte(), 0);
            const qint64 last = std::min<qint64>(runs[u].lastByte(), areaSize[a] - 1);
            for (qint64 b = first; b <= last; ++b) {
                const qint64 low = std::max(runs[u].firstBit, b * 8) - b * 8;
                const qint64 high = std::min(runs[u].lastBit, b * 8 + 7) - b * 8;
                // Bits low to high set; for example, low 3 and high 5 give 0b00111000.
                const auto bits = quint8(((1u << (high + 1)) - 1) & ~((1u << low) - 1));
                uses[size_t(b)].push_back(ByteUse{int(u), bits});
            }
        }
        int used = 0;
        for (int b = 0; b < areaSize[a]; ++b) {
            quint8 taken = 0;
            quint8 shared = 0;
            for (const ByteUse &use : uses[size_t(b)]) {
                // Shared bits are the ones some earlier user in this byte already took.
                shared |= taken & use.bits;
                taken |= use.bits;
            }
            const std::span<const ByteUse> got = map.usesOf(area, b);
            check(got.size() == uses[size_t(b)].size());
            for (size_t i = 0; i < got.size(); ++i)
                check(got[i].user == uses[size_t(b)][i].user && got[i].bits == uses[size_t(b)][i].bits);
            check(map.sharedBits(area, b) == shared);
            used += uses[size_t(b)].empty() ? 0 : 1;
        }
        check(map.usedBytes(area) == used);
        // Byte indexes outside the area must give no uses.
        check(map.usesOf(area, -1).empty() && map.usesOf(area, areaSize[a]).empty());
    }
    return 0;
}
