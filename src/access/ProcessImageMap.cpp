/*
 * Builds the map of which requests and fields take which bytes and bits of the input and output
 * areas, together with the findings about that layout. build runs its steps in a fixed order.
 * addRequests turns each enabled, valid table row into a MapUser, and addFields adds the
 * diagnostic byte and the poll field. fillArea then lays each area's users out byte by byte, and
 * findOverlaps and findPastEnd append findings; the row findings gathered in addRequests go last.
 * The queries read the per-byte layout without searching, and loadProcessImage ties all this to
 * the project's ParGen.xml and access file.
 */
#include "access/ProcessImageMap.h"

#include "access/AccessFile.h"
#include "comm/ParGenFile.h"
#include "comm/ParGenPolls.h"
#include "comm/ParGenSet.h"
#include "foundation/IntText.h"
#include "foundation/Project.h"

#include <QHash>

#include <algorithm>

namespace {

int listIndex(AccessList list)
{
    return list == AccessList::Read ? 0 : 1;
}

bool isEnabled(const AccessRow &row)
{
    // Only an exact "Y" enables a row.
    return row.enable == QLatin1String("Y");
}

// The bits that a user takes of byte b (one of its bytes).
quint8 bitsOf(const MapUser &user, qint64 b)
{
    // Register users take whole bytes.
    if (user.dataKind == DataKind::Register)
        return 0xFF;
    const qint64 firstBit = user.firstByte * 8 + user.startBit;
    const qint64 lastBit = firstBit + user.bitCount - 1;
    const int low = b * 8 < firstBit ? int(firstBit - b * 8) : 0;
    const int high = b * 8 + 7 > lastBit ? int(lastBit - b * 8) : 7;
    // Example: firstByte 3, startBit 6 and 5 bits cover bits 30 to 34. Byte 3 gets low 6 and high
    // 7, mask 0xC0; byte 4 gets low 0 and high 2, mask 0x07.
    return quint8((0xFF >> (7 - high)) & (0xFF << low));
}

quint64 pairKey(int a, int b)
{
    // Packs both indices into one hash key. findOverlaps always passes the lower user index first,
    // because each byte's uses are filled in user order, so a pair has a single key.
    return (quint64(quint32(a)) << 32) | quint32(b);
}

}  // namespace

ProcessArea areaOfList(AccessList list)
{
    // Read requests place their data in the input area, and write requests take theirs from the
    // output area.
    return list == AccessList::Read ? ProcessArea::Input : ProcessArea::Output;
}

ProcessImageSettings ProcessImageSettings::fromParGen(const ParGenSet &set)
{
    const AreaSizes defaults;
    ProcessImageSettings settings;
    // Uses the same parameters and defaults as readAreaSizes.
    settings.sizes.inputBytes = set.number(ParGenPar::MODBUS_MASTER_NB_OUT, defaults.inputBytes);
    settings.sizes.outputBytes = set.number(ParGenPar::MODBUS_MASTER_NB_IN, defaults.outputBytes);
    // A field is placed only when its enable flag is set; a missing address then means byte 0.
    if (set.flag(ParGenPar::PROFINET_ENABLE_DIAGNOSTIC))
        settings.diagnosticByte = set.number(ParGenPar::PROFINET_DIAGNOSTIC_ADDRESS, 0);
    if (set.flag(ParGenPar::PROFINET_ENABLE_MODBUS_POLLS))
        settings.pollFieldByte = set.number(ParGenPar::PROFINET_MODBUS_POLLS_ADDRESS, 0);
    return settings;
}

ProcessImageMap::ProcessImageMap()
{
    // Each area starts with its single leading offset, so offsets.back() and usesOf also work on a
    // map that was never built.
    for (Area &area : m_areas)
        area.offsets.assign(1, 0);
}

ProcessImageMap ProcessImageMap::build(const AccessTable &table, const ProcessImageSettings &settings)
{
    ProcessImageMap map;
    map.m_settings = settings;
    // A negative pollRequests means the count is taken from the two list lengths.
    if (map.m_settings.pollRequests < 0) {
        map.m_settings.pollRequests = int(accessListLength(table.read) + accessListLength(table.write));
    }
    // Negative sizes count as 0.
    map.areaOf(ProcessArea::Input).size = std::max(0, settings.sizes.inputBytes);
    map.areaOf(ProcessArea::Output).size = std::max(0, settings.sizes.outputBytes);
    map.addRequests(table);
    map.addFields();
    // fillArea must run before findOverlaps, which reads the per-byte runs it builds.
    for (ProcessArea area : {ProcessArea::Input, ProcessArea::Output}) {
        map.fillArea(area);
        map.findOverlaps(area);
    }
    map.findPastEnd();
    // Row findings go after the overlap and past-end ones, so the order is: overlaps (input, then
    // output), past-end, then table rows.
    map.m_findings.append(map.m_rowFindings);
    map.m_rowFindings.clear();
    return map;
}

void ProcessImageMap::addRequests(const AccessTable &table)
{
    const qsizetype readLength = accessListLength(table.read);
    const qsizetype writeLength = accessListLength(table.write);

    // Enabled rows after each position of the poll numbering, for the shift
    // that a disabled row causes.
    int enabledAfter = 0;
    // Counted over both lists here, then reduced at each enabled row, so at a disabled row it
    // holds the number of enabled rows after it. Example: Read rows enabled, disabled, enabled and
    // one enabled Write row give a total of 3; at the disabled row it is 2, so a NumberingShift
    // with shifted 2 is recorded.
    for (AccessList list : {AccessList::Read, AccessList::Write}) {
        const QList<AccessRow> &rows = table.rows(list);
        const qsizetype length = list == AccessList::Read ? readLength : writeLength;
        for (qsizetype i = 0; i < length; ++i)
            enabledAfter += isEnabled(rows.at(i)) ? 1 : 0;
    }

    // devicePoll numbers enabled rows from 1, Read list first.
    int devicePoll = 0;
    for (AccessList list : {AccessList::Read, AccessList::Write}) {
        const QList<AccessRow> &rows = table.rows(list);
        const qsizetype length = list == AccessList::Read ? readLength : writeLength;
        QList<int> &rowUsers = m_rowUsers[listIndex(list)];
        // Every row starts with no user; disabled and unplaceable rows stay at -1.
        rowUsers.fill(-1, length);
        for (qsizetype i = 0; i < length; ++i) {
            const AccessRow &row = rows.at(i);
            const int poll = pollNumber(readLength, list, i);
            if (!isEnabled(row)) {
                // A disabled row with no enabled row after it shifts nothing and gives no finding.
                if (enabledAfter > 0) {
                    MapFinding finding;
                    finding.kind = FindingKind::NumberingShift;
                    finding.area = areaOfList(list);
                    finding.list = list;
                    finding.row = int(i);
                    finding.pollNumber = poll;
                    finding.shifted = enabledAfter;
                    m_rowFindings.append(finding);
                }
                continue;
            }
            --enabledAfter;
            ++devicePoll;

            MapUser user;
            user.area = areaOfList(list);
            user.dataKind = typeKind(list, row.type);
            user.list = list;
            user.row = int(i);
            user.pollNumber = poll;
            user.devicePollNumber = devicePoll;
            user.slaveId = row.slaveId;
            user.type = row.type;
            user.address = row.address;
            user.count = row.nPoint;
            user.mnemonic = row.mnemonic;

            int position = -1;
            int nPoint = 0;
            int startBit = 0;
            // Position must be a non-negative integer and NPoint at least 1, and a bit request
            // also needs a start bit from 0 to 7. Otherwise the row gets a NotPlaced finding and
            // no user.
            bool valid = tryIntFromText(row.position, &position) && position >= 0
                         && tryIntFromText(row.nPoint, &nPoint) && nPoint >= 1;
            if (valid && user.dataKind == DataKind::Bit)
                valid = tryIntFromText(row.bit, &startBit) && startBit >= 0 && startBit <= 7;
            if (!valid) {
                MapFinding finding;
                finding.kind = FindingKind::NotPlaced;
                finding.area = user.area;
                finding.list = list;
                finding.row = int(i);
                m_rowFindings.append(finding);
                continue;
            }
            // Only bit requests set a start bit and bit count; register requests leave them as
            // MapUser sets them.
            if (user.dataKind == DataKind::Bit) {
                user.startBit = startBit;
                user.bitCount = nPoint;
            }
            user.firstByte = position;
            user.lastByte = lastByte(user.dataKind, position, startBit, nPoint);
            // Maps the row to the user's index, which userOf returns.
            rowUsers[i] = int(m_users.size());
            m_users.append(user);
        }
    }
}

void ProcessImageMap::addFields()
{
    // The diagnostic byte is a single input byte, added only when its address is set and not
    // negative.
    if (m_settings.diagnosticByte && *m_settings.diagnosticByte >= 0) {
        MapUser field;
        field.kind = MapUserKind::DiagnosticByte;
        field.area = ProcessArea::Input;
        field.firstByte = field.lastByte = *m_settings.diagnosticByte;
        m_users.append(field);
    }
    // The poll field's length comes from numModbusPollsFor on the poll count. The field joins the
    // output area only when that length is positive and its address is set and not negative.
    const int pollBytes = numModbusPollsFor(std::max(0, m_settings.pollRequests));
    if (m_settings.pollFieldByte && *m_settings.pollFieldByte >= 0 && pollBytes > 0) {
        MapUser field;
        field.kind = MapUserKind::PollField;
        field.area = ProcessArea::Output;
        field.polls = m_settings.pollRequests;
        field.firstByte = *m_settings.pollFieldByte;
        field.lastByte = field.firstByte + pollBytes - 1;
        m_users.append(field);
    }
}

// Lays the users' bytes out as one run of uses per byte (counted first,
// then filled), so that a byte's users are found without a search.
void ProcessImageMap::fillArea(ProcessArea which)
{
    Area &area = areaOf(which);
    // Clips a user's bytes to 0..size-1 and skips users of the other area or with no byte inside.
    // Bytes past the end are left to findPastEnd, so they count neither as used nor as
    // overlapping.
    auto inArea = [&](const MapUser &user, qint64 *first, qint64 *last) {
        *first = std::max<qint64>(user.firstByte, 0);
        *last = std::min<qint64>(user.lastByte, area.size - 1);
        return user.area == which && *first <= *last;
    };
    qint64 first = 0;
    qint64 last = 0;
    // stored is one past the highest byte any user takes, so the per-byte arrays stop there rather
    // than at the area's size.
    area.stored = 0;
    for (const MapUser &user : std::as_const(m_users)) {
        if (inArea(user, &first, &last))
            area.stored = std::max(area.stored, int(last) + 1);
    }
    area.offsets.assign(size_t(area.stored) + 1, 0);
    area.shared.assign(size_t(area.stored), 0);
    // The first pass counts each byte's uses into offsets[b + 1].
    for (const MapUser &user : std::as_const(m_users)) {
        if (inArea(user, &first, &last)) {
            for (qint64 b = first; b <= last; ++b)
                ++area.offsets[size_t(b) + 1];
        }
    }
    area.used = 0;
    // Prefix sums turn the counts into run starts, and used counts the bytes with at least one
    // use. Example: users on bytes 0-1 and 1-2 give counts 1, 2, 1, offsets 0, 1, 3, 4 and used 3;
    // byte 1's run is uses[1] and uses[2].
    for (int b = 0; b < area.stored; ++b) {
        area.used += area.offsets[size_t(b) + 1] > 0 ? 1 : 0;
        area.offsets[size_t(b) + 1] += area.offsets[size_t(b)];
    }
    area.uses.resize(size_t(area.offsets.back()));
    // next is each byte's write cursor; filling in user order keeps each run sorted by user index.
    std::vector<int> next(area.offsets.begin(), area.offsets.end() - 1);
    for (int u = 0; u < m_users.size(); ++u) {
        const MapUser &user = m_users.at(u);
        if (!inArea(user, &first, &last))
            continue;
        for (qint64 b = first; b <= last; ++b)
            area.uses[size_t(next[size_t(b)]++)] = ByteUse{u, bitsOf(user, b)};
    }
}

void ProcessImageMap::findOverlaps(ProcessArea which)
{
    Area &area = areaOf(which);
    QHash<quint64, qsizetype> pairs;  // user pair -> index in m_findings
    // Compares every pair of uses of a byte. Only uses that share at least one bit overlap, so two
    // bit requests in different bits of one byte do not.
    for (int b = 0; b < area.stored; ++b) {
        const int begin = area.offsets[size_t(b)];
        const int end = area.offsets[size_t(b) + 1];
        for (int i = begin; i + 1 < end; ++i) {
            for (int j = i + 1; j < end; ++j) {
                const ByteUse &a = area.uses[size_t(i)];
                const ByteUse &c = area.uses[size_t(j)];
                const quint8 common = a.bits & c.bits;
                if (!common)
                    continue;
                // Collects every bit that at least two users take, for sharedBits.
                area.shared[size_t(b)] |= common;
                const quint64 key = pairKey(a.user, c.user);
                const auto found = pairs.constFind(key);
                // A pair already found only extends its range; bytes are scanned upward, so
                // lastByte ends at the last shared byte.
                if (found != pairs.constEnd()) {
                    m_findings[*found].lastByte = b;
                    continue;
                }
                MapFinding finding;
                finding.kind = FindingKind::Overlap;
                finding.area = which;
                finding.user = a.user;
                finding.other = c.user;
                finding.firstByte = finding.lastByte = b;
                // pairs is local to one area, while the stored index points into m_findings, which
                // also holds the other area's overlaps.
                pairs.insert(key, m_findings.size());
                m_findings.append(finding);
                m_users[a.user].overlaps = true;
                m_users[c.user].overlaps = true;
            }
        }
    }
}

void ProcessImageMap::findPastEnd()
{
    for (int u = 0; u < m_users.size(); ++u) {
        MapUser &user = m_users[u];
        const int size = areaSize(user.area);
        // A user runs past the area when its last byte is at or beyond the size.
        if (user.lastByte < size)
            continue;
        user.pastEnd = true;
        MapFinding finding;
        finding.kind = FindingKind::PastEnd;
        finding.area = user.area;
        finding.user = u;
        // The finding covers only the bytes outside the area. A user on bytes 60 to 67 in a
        // 64-byte area gives 64 to 67, and with size 0 every user is past the end from its first
        // byte.
        finding.firstByte = std::max<qint64>(user.firstByte, size);
        finding.lastByte = user.lastByte;
        m_findings.append(finding);
    }
}

int ProcessImageMap::areaSize(ProcessArea area) const
{
    return areaOf(area).size;
}

int ProcessImageMap::userOf(AccessList list, int row) const
{
    const QList<int> &rowUsers = m_rowUsers[listIndex(list)];
    // Rows out of range give -1, as do disabled or unplaced rows.
    return row >= 0 && row < rowUsers.size() ? rowUsers.at(row) : -1;
}

std::span<const ByteUse> ProcessImageMap::usesOf(ProcessArea which, int byte) const
{
    const Area &area = areaOf(which);
    // Bytes beyond the highest stored one have no uses. The span points into the map and is valid
    // only while the map is unchanged.
    if (byte < 0 || byte >= area.stored)
        return {};
    const int begin = area.offsets[size_t(byte)];
    const int end = area.offsets[size_t(byte) + 1];
    return std::span<const ByteUse>(area.uses.data() + begin, size_t(end - begin));
}

QList<int> ProcessImageMap::usersOfBit(ProcessArea area, int byte, int bit) const
{
    QList<int> result;
    for (const ByteUse &use : usesOf(area, byte)) {
        if (use.bits & (1u << bit))
            result.append(use.user);
    }
    return result;
}

quint8 ProcessImageMap::sharedBits(ProcessArea which, int byte) const
{
    const Area &area = areaOf(which);
    // Bytes with no stored uses share no bits.
    return byte >= 0 && byte < area.stored ? area.shared[size_t(byte)] : 0;
}

int ProcessImageMap::usedBytes(ProcessArea area) const
{
    return areaOf(area).used;
}

QList<int> ProcessImageMap::findingsOf(int user) const
{
    QList<int> result;
    for (int i = 0; i < m_findings.size(); ++i) {
        const MapFinding &finding = m_findings.at(i);
        if (finding.user == user || finding.other == user)
            result.append(i);
    }
    return result;
}

Loaded<ProcessImageSettings> readProcessImageSettings(const QString &parGenPath)
{
    // Without the file, or with one that cannot be read, the parameters are
    // the defaults: 512 bytes each way and neither field.
    const ParGenRead parGen = readParGenFile(parGenPath);
    // The ParGen read's status and error are passed on, and the value is built from whatever that
    // read returned.
    Loaded<ProcessImageSettings> result;
    result.status = parGen.status;
    result.error = parGen.error;
    result.value = ProcessImageSettings::fromParGen(parGen.value);
    return result;
}

ProcessImageMap savedTableMap(const AccessLoad &access, ProcessImageSettings settings)
{
    // A table read from its file takes the poll count from every node of both lists, including
    // rows not kept. Otherwise the caller's pollRequests stays, and a negative value lets build
    // count the lists.
    if (access.loaded())
        settings.pollRequests = int(access.value.readRowsInFile + access.value.writeRowsInFile);
    return ProcessImageMap::build(access.value.table, settings);
}

Loaded<ProcessImageMap> loadProcessImage(const Project &project)
{
    Loaded<ProcessImageMap> result;
    const Loaded<ProcessImageSettings> settings = readProcessImageSettings(project.parameterFile());
    const AccessLoad access = loadAccessFile(project.accessFile());
    // Both files' faults are collected, each prefixed with its path, one per line, and the map is
    // still built from what was read.
    QStringList errors;
    if (settings.malformed())
        errors.append(project.parameterFile() + QStringLiteral(": ") + settings.error);
    if (access.malformed())
        errors.append(project.accessFile() + QStringLiteral(": ") + access.error);
    result.value = savedTableMap(access, settings.value);
    if (!errors.isEmpty()) {
        result.status = LoadStatus::Malformed;
        result.error = errors.join(QLatin1Char('\n'));
    } else if (settings.missing() && access.missing()) {
        result.status = LoadStatus::Missing;
    } else {
        result.status = LoadStatus::Loaded;
    }
    return result;
}
