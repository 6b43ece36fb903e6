/*
 * Turns a built ProcessImageMap into words and files. The naming helpers (userName, userPlace,
 * findingText and the like) take their sentences from a text table and fill in its placeholders,
 * and the three exporters reuse them. ioListCsv and mapText list each area's users in byte order
 * from usersInByteOrder, then the findings, while mapJson writes the same areas and findings as
 * keyed objects. Keys such as "input", "read" and the finding kinds are fixed ASCII, independent
 * of the text table, so other programs can match them.
 */
#include "access/ProcessImageExport.h"

#include "access/AccessTexts.h"
#include "access/ProcessImageTexts.h"
#include "foundation/CsvField.h"
#include "foundation/TextTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

using namespace ProcessImageTexts;

// Input is listed before Output in every export.
const ProcessArea Areas[] = {ProcessArea::Input, ProcessArea::Output};

QString listName(AccessList list, const TextTable &texts)
{
    return texts.text(list == AccessList::Read ? AccessTexts::ReadTab : AccessTexts::WriteTab);
}

QString rowName(AccessList list, int row, const TextTable &texts)
{
    // Rows are stored counting from 0 and shown counting from 1: stored row 2 becomes "... row 3".
    return texts.text(RequestName).arg(listName(list, texts)).arg(row + 1);
}

QString bytesText(qint64 first, qint64 last, const TextTable &texts)
{
    // A one-byte range uses the singular text.
    if (first == last)
        return texts.text(ByteSingle).arg(first);
    return texts.text(BytesRange).arg(first).arg(last);
}

QString areaKey(ProcessArea area)
{
    return area == ProcessArea::Input ? QStringLiteral("input") : QStringLiteral("output");
}

QString listKey(AccessList list)
{
    return list == AccessList::Read ? QStringLiteral("read") : QStringLiteral("write");
}

QString findingKey(FindingKind kind)
{
    switch (kind) {
    case FindingKind::Overlap: return QStringLiteral("overlap");
    case FindingKind::PastEnd: return QStringLiteral("past-end");
    case FindingKind::NotPlaced: return QStringLiteral("not-placed");
    case FindingKind::NumberingShift: return QStringLiteral("numbering");
    }
    // A kind outside the switch gives an empty key.
    return QString();
}

// The eleven fields of the I/O list for a user.
QStringList csvLine(const ProcessImageMap &map, int u, const TextTable &texts)
{
    const MapUser &user = map.users().at(u);
    const bool request = user.kind == MapUserKind::Request;
    const bool bit = request && user.dataKind == DataKind::Bit;
    // count is the row's NPoint text for a request, the number of polls for the poll field, and
    // empty for the diagnostic byte.
    QString count;
    if (request)
        count = user.count;
    else if (user.kind == MapUserKind::PollField)
        count = QString::number(user.polls);
    // The order matches ioListCsv's header. Non-requests leave bit, list and row empty and put
    // their name in the type column.
    return {areaKey(user.area),
            QString::number(user.firstByte),
            bit ? QString::number(user.startBit) : QString(),
            request ? listKey(user.list) : QString(),
            request ? QString::number(user.row + 1) : QString(),
            user.slaveId,
            request ? user.type : userName(user, texts),
            user.address,
            count,
            user.mnemonic,
            userFindings(map, u, texts)};
}

QJsonObject jsonEntry(const ProcessImageMap &map, int u, const TextTable &texts)
{
    const MapUser &user = map.users().at(u);
    QJsonObject entry;
    entry.insert(QStringLiteral("firstByte"), user.firstByte);
    entry.insert(QStringLiteral("lastByte"), user.lastByte);
    // Fields carry only their kind (plus the poll count for the poll field), while requests carry
    // their table data; the start bit and bit count appear only for bit requests.
    if (user.kind != MapUserKind::Request) {
        entry.insert(QStringLiteral("kind"), user.kind == MapUserKind::PollField ? QStringLiteral("poll-field")
                                                                                  : QStringLiteral("diagnostic-byte"));
        if (user.kind == MapUserKind::PollField)
            entry.insert(QStringLiteral("polls"), user.polls);
    } else {
        entry.insert(QStringLiteral("kind"), QStringLiteral("request"));
        if (user.dataKind == DataKind::Bit) {
            entry.insert(QStringLiteral("startBit"), user.startBit);
            entry.insert(QStringLiteral("bits"), user.bitCount);
        }
        entry.insert(QStringLiteral("list"), listKey(user.list));
        entry.insert(QStringLiteral("row"), user.row + 1);
        // poll is the number pollNumber gives the row's position, and devicePoll is the count of
        // enabled rows up to and including this one, as set in addRequests.
        entry.insert(QStringLiteral("poll"), user.pollNumber);
        entry.insert(QStringLiteral("devicePoll"), user.devicePollNumber);
        entry.insert(QStringLiteral("slave"), user.slaveId);
        entry.insert(QStringLiteral("type"), user.type);
        entry.insert(QStringLiteral("address"), user.address);
        entry.insert(QStringLiteral("count"), user.count);
        entry.insert(QStringLiteral("mnemonic"), user.mnemonic);
    }
    const QString findings = userFindings(map, u, texts);
    // The finding key is left out when the user has no findings.
    if (!findings.isEmpty())
        entry.insert(QStringLiteral("finding"), findings);
    return entry;
}

}  // namespace

QString areaName(ProcessArea area, const TextTable &texts)
{
    return texts.text(area == ProcessArea::Input ? InputArea : OutputArea);
}

QString userName(const MapUser &user, const TextTable &texts)
{
    switch (user.kind) {
    case MapUserKind::DiagnosticByte: return texts.text(DiagnosticByte);
    case MapUserKind::PollField: return texts.text(PollField);
    case MapUserKind::Request: break;
    }
    // Request breaks out of the switch and is named by its list and row.
    return rowName(user.list, user.row, texts);
}

QString userPlace(const MapUser &user, const TextTable &texts)
{
    if (user.kind == MapUserKind::Request && user.dataKind == DataKind::Bit) {
        // A bit request's range ends at its last bit. Example: firstByte 3, startBit 6 and 5 bits
        // give lastBit 24 + 6 + 4 = 34, shown as bits 3.6 to 4.2.
        const qint64 lastBit = user.firstByte * 8 + user.startBit + user.bitCount - 1;
        return texts.text(BitsRange)
            .arg(user.firstByte)
            .arg(user.startBit)
            .arg(lastBit / 8)
            .arg(lastBit % 8);
    }
    // Register requests and fields show their byte range.
    return bytesText(user.firstByte, user.lastByte, texts);
}

QString userDetails(const MapUser &user, const TextTable &texts)
{
    QStringList lines = {userName(user, texts), userPlace(user, texts)};
    if (user.kind == MapUserKind::Request) {
        // The type is trimmed of surrounding spaces; the mnemonic gets its own line only when it
        // is set.
        lines.append(texts.text(RequestDetails).arg(user.slaveId, user.type.trimmed(), user.address, user.count));
        if (!user.mnemonic.isEmpty())
            lines.append(user.mnemonic);
    } else if (user.kind == MapUserKind::PollField) {
        lines.append(texts.text(PollFieldPolls).arg(user.polls));
    }
    return lines.join(QLatin1Char('\n'));
}

QString findingText(const ProcessImageMap &map, const MapFinding &finding, const TextTable &texts)
{
    const QList<MapUser> &users = map.users();
    switch (finding.kind) {
    case FindingKind::Overlap:
        // finding.user and finding.other index map.users(), and the byte range is the part the two
        // users share.
        return texts.text(OverlapFinding)
            .arg(userName(users.at(finding.user), texts), userName(users.at(finding.other), texts),
                 bytesText(finding.firstByte, finding.lastByte, texts), areaName(finding.area, texts));
    case FindingKind::PastEnd: {
        const MapUser &user = users.at(finding.user);
        // Quotes the user's last byte and the area's size, e.g. last byte 67 in a 64-byte area.
        return texts.text(PastEndFinding)
            .arg(userName(user, texts))
            .arg(user.lastByte)
            .arg(areaName(finding.area, texts))
            .arg(map.areaSize(finding.area));
    }
    case FindingKind::NotPlaced:
        // NotPlaced and NumberingShift findings name a table row, since such rows have no user.
        return texts.text(NotPlacedFinding).arg(rowName(finding.list, finding.row, texts));
    case FindingKind::NumberingShift:
        return texts.text(ShiftFinding)
            .arg(rowName(finding.list, finding.row, texts))
            .arg(finding.pollNumber)
            .arg(finding.shifted);
    }
    return QString();
}

QString userFindings(const ProcessImageMap &map, int user, const TextTable &texts)
{
    QStringList parts;
    // findingsOf matches both user and other, so an overlap is listed for each of its two users.
    for (int index : map.findingsOf(user))
        parts.append(findingText(map, map.findings().at(index), texts));
    const MapUser &mapUser = map.users().at(user);
    // Adds the device's numbering when numberingShifted says it differs from the table's:
    // devicePollNumber first, then pollNumber.
    if (map.numberingShifted(mapUser))
        parts.append(texts.text(ShiftedRequest).arg(mapUser.devicePollNumber).arg(mapUser.pollNumber));
    return parts.join(QStringLiteral("; "));
}

QString areaTotals(const ProcessImageMap &map, ProcessArea area, const TextTable &texts)
{
    QString name = areaName(area, texts);
    // areaName is also used mid-sentence, so only this heading capitalises it.
    if (!name.isEmpty())
        name[0] = name.at(0).toUpper();
    return texts.text(AreaTotals)
        .arg(name)
        .arg(map.usedBytes(area))
        .arg(map.freeBytes(area))
        .arg(map.areaSize(area));
}

QList<int> usersInByteOrder(const ProcessImageMap &map, ProcessArea area)
{
    QList<int> order;
    const QList<MapUser> &users = map.users();
    for (int u = 0; u < users.size(); ++u) {
        if (users.at(u).area == area)
            order.append(u);
    }
    // stable_sort keeps table order among users with the same byte and start bit, e.g. two
    // register requests that both begin at byte 0.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const MapUser &x = users.at(a);
        const MapUser &y = users.at(b);
        if (x.firstByte != y.firstByte)
            return x.firstByte < y.firstByte;
        return x.startBit < y.startBit;
    });
    return order;
}

QByteArray ioListCsv(const ProcessImageMap &map, const TextTable &texts)
{
    QStringList lines = {QStringLiteral("area;byte;bit;list;row;slave;type;address;count;mnemonic;finding")};
    // Each field goes through csvField with ';' as the separator, which quotes the field when it
    // needs quoting.
    auto addLine = [&](const QStringList &fields) {
        QStringList quoted;
        for (const QString &field : fields)
            quoted.append(csvField(field, u';'));
        lines.append(quoted.join(QLatin1Char(';')));
    };
    // usersInByteOrder takes every user of the area, so a user that lies wholly past the area's
    // end is still listed.
    for (ProcessArea area : Areas) {
        for (int u : usersInByteOrder(map, area))
            addLine(csvLine(map, u, texts));
    }
    // Rows that could not be placed have no byte, so their lines carry only the area, list, row
    // and finding text.
    for (const MapFinding &finding : map.findings()) {
        if (finding.kind == FindingKind::NotPlaced) {
            addLine({areaKey(finding.area), QString(), QString(), listKey(finding.list),
                     QString::number(finding.row + 1), QString(), QString(), QString(), QString(),
                     QString(), findingText(map, finding, texts)});
        }
    }
    // The text ends with a newline after the last line.
    return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

QString mapText(const ProcessImageMap &map, const TextTable &texts)
{
    QStringList lines;
    for (ProcessArea area : Areas) {
        lines.append(areaTotals(map, area, texts));
        for (int u : usersInByteOrder(map, area)) {
            const MapUser &user = map.users().at(u);
            // A negative field width pads the place on the right to 24 characters, so the names
            // line up.
            QString line = QStringLiteral("  %1  %2").arg(userPlace(user, texts), -24).arg(userName(user, texts));
            if (user.kind == MapUserKind::Request) {
                line += QStringLiteral(": ")
                        + texts.text(RequestDetails).arg(user.slaveId, user.type.trimmed(), user.address, user.count);
                if (!user.mnemonic.isEmpty())
                    line += QStringLiteral(", \"%1\"").arg(user.mnemonic);
            } else if (user.kind == MapUserKind::PollField) {
                line += QStringLiteral(": ") + texts.text(PollFieldPolls).arg(user.polls);
            }
            if (user.overlaps || user.pastEnd || map.numberingShifted(user))
                line.replace(0, 1, QLatin1Char('!'));
            lines.append(line);
        }
    }
    // With no findings, one NoFindings line follows the areas; otherwise a count line, then each
    // finding prefixed with "! ".
    if (map.findings().isEmpty()) {
        lines.append(texts.text(NoFindings));
    } else {
        lines.append(texts.text(FindingCount).arg(map.findings().size()));
        for (const MapFinding &finding : map.findings())
            lines.append(QStringLiteral("! ") + findingText(map, finding, texts));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QByteArray mapJson(const ProcessImageMap &map, const TextTable &texts)
{
    QJsonArray areas;
    for (ProcessArea area : Areas) {
        QJsonArray entries;
        for (int u : usersInByteOrder(map, area))
            entries.append(jsonEntry(map, u, texts));
        // Each area object carries its size and totals next to its entries, which are in byte
        // order.
        QJsonObject object;
        object.insert(QStringLiteral("area"), areaKey(area));
        object.insert(QStringLiteral("size"), map.areaSize(area));
        object.insert(QStringLiteral("used"), map.usedBytes(area));
        object.insert(QStringLiteral("free"), map.freeBytes(area));
        object.insert(QStringLiteral("entries"), entries);
        areas.append(object);
    }
    QJsonArray findings;
    for (const MapFinding &finding : map.findings()) {
        QJsonObject object;
        object.insert(QStringLiteral("kind"), findingKey(finding.kind));
        object.insert(QStringLiteral("area"), areaKey(finding.area));
        // Byte-based findings carry a byte range, and row-based ones (NotPlaced, NumberingShift)
        // carry the list and a row counted from 1 instead.
        if (finding.kind == FindingKind::Overlap || finding.kind == FindingKind::PastEnd) {
            object.insert(QStringLiteral("firstByte"), finding.firstByte);
            object.insert(QStringLiteral("lastByte"), finding.lastByte);
        } else {
            object.insert(QStringLiteral("list"), listKey(finding.list));
            object.insert(QStringLiteral("row"), finding.row + 1);
        }
        object.insert(QStringLiteral("text"), findingText(map, finding, texts));
        findings.append(object);
    }
    QJsonObject root;
    root.insert(QStringLiteral("areas"), areas);
    root.insert(QStringLiteral("findings"), findings);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}
