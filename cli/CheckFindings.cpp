/*
 * Gathers what the CLI check reports for a project. Failures are the parameter file's
 * communication checks and the access file's request-table checks. Warnings, once the access file
 * parses, are rows a save would drop and the overlaps and numbering shifts of the process-image
 * map. checkProject drives the reads and their order. Each helper turns one source's results into
 * Finding records carrying file, list, row from 1, field and message. findingLine and findingJson
 * render one Finding as text or as JSON.
 */
#include "CheckFindings.h"

#include "access/AccessCheck.h"
#include "access/AccessFile.h"
#include "access/AreaSizes.h"
#include "access/ProcessImageMap.h"
#include "comm/ParGenChecks.h"
#include "comm/ParGenFile.h"
#include "comm/ParGenPolls.h"
#include "foundation/Project.h"
#include "foundation/TextTable.h"

#include <QJsonValue>

namespace Cli {

namespace {

FindingList findingListOf(AccessList list)
{
    // Every list other than Read maps to Write.
    return list == AccessList::Read ? FindingList::Read : FindingList::Write;
}

// "[Modbus Read] row 3": a request as the dialogs' messages name it.
QString requestName(AccessList list, int row)
{
    return QStringLiteral("[%1] row %2")
        .arg(list == AccessList::Read ? QStringLiteral("Modbus Read") : QStringLiteral("Modbus Write"))
        .arg(row);
}

QString bytesText(qint64 first, qint64 last)
{
    // (4, 4) gives "byte 4"; (4, 7) gives "bytes 4 to 7".
    return first == last ? QStringLiteral("byte %1").arg(first) : QStringLiteral("bytes %1 to %2").arg(first).arg(last);
}

QString areaName(ProcessArea area)
{
    return area == ProcessArea::Input ? QStringLiteral("input area") : QStringLiteral("output area");
}

// The failures of the communication checks, every failing check in order.
QList<Finding> parameterFailures(const Project &project, const ParGenRead &read, const TextTable &texts)
{
    const QString path = project.parameterFile();
    // A parameter file that is not XML gives one finding with no row and no field, and none of the
    // checks run.
    if (read.malformed())
        return {{path, FindingList::Parameters, 0, QString(), QStringLiteral("not readable as XML: ") + read.error}};
    // Only the poll count of this read is used here.
    const ModbusPollsRead polls = readNumberModbusPolls(project.accessFile());
    QList<Finding> findings;
    // Mode All runs every check, so each failing one becomes its own finding, in check order.
    for (const ParGenFailure &f : checkParGen(read.value, polls.value.polls, ParGenCheckMode::All))
        findings.append({path, FindingList::Parameters, 0, parGenElement(f.field), f.message(texts)});
    return findings;
}

// The failures of the request-table checks, the first of each failing row.
QList<Finding> accessFailures(const Project &project, const AccessLoad &load)
{
    const QString path = project.accessFile();
    if (load.malformed())
        return {{path, FindingList::None, 0, QString(), load.error}};
    QList<Finding> findings;
    if (load.value.truncated()) {
        // If the read list is over the limit, it is the one named; otherwise the write list is.
        // Only one truncation finding is added, even when both lists are over.
        const bool read = load.value.readRowsInFile > AccessMaxRows;
        findings.append({path, read ? FindingList::Read : FindingList::Write, 0, QString(),
                         QStringLiteral("%1 holds %2 rows, more than the %3 a list may hold")
                             .arg(accessListElement(read ? AccessList::Read : AccessList::Write))
                             .arg(read ? load.value.readRowsInFile : load.value.writeRowsInFile)
                             .arg(AccessMaxRows)});
    }
    // Only the value of this read is used; the limits it gives feed the row checks below.
    const AreaSizesLoad sizes = readAreaSizes(project.parameterFile());
    for (const AccessFailure &f : listAccessFailures(load.value.table, sizes.value))
        findings.append({path, findingListOf(f.list), f.row, accessAttribute(f.field), failureEnglishMessage(f)});
    return findings;
}

// The first field of a row that holds text, flags aside (a blank row of
// the dialog has Enable ticked); empty when there is none.
QString firstFieldWithData(AccessList list, const AccessRow &row)
{
    for (AccessField field : accessFields(list)) {
        switch (field) {
        case AccessField::Enable:
        case AccessField::OnChange:
        case AccessField::Swap:
        case AccessField::SwapWord:
        case AccessField::ForceF16:
            continue;
        default:
            // Trimmed, so a field holding only spaces counts as blank.
            if (!row.field(field).trimmed().isEmpty())
                return accessAttribute(field);
        }
    }
    return QString();
}

// Rows from a list's first blank Slave ID on that still hold data: a save
// writes each list only up to that row, so they would be lost.
QList<Finding> droppedRows(const QString &path, const AccessTable &table)
{
    QList<Finding> findings;
    for (AccessList list : {AccessList::Read, AccessList::Write}) {
        const QList<AccessRow> &rows = table.rows(list);
        // accessListLength gives the index of the list's first row with a blank Slave ID; rows
        // from there on are checked for data.
        const qsizetype end = accessListLength(rows);
        for (qsizetype i = end; i < rows.size(); ++i) {
            const QString field = firstFieldWithData(list, rows.at(i));
            if (field.isEmpty())
                continue;
            // The first lost row explains the cut, and later ones point back to it. With end = 4,
            // row 5 says the list ends there, and row 7 says "the list ends at row 5".
            const QString message =
                i == end ? QStringLiteral("its Slave ID is blank, so the list ends here: saving the table drops "
                                          "this row and every row after it")
                         : QStringLiteral("the list ends at row %1 (its Slave ID is blank): saving the table "
                                          "drops this row")
                               .arg(end + 1);
            // i counts from 0; Finding rows count from 1.
            findings.append({path, findingListOf(list), int(i) + 1, field, message});
        }
    }
    return findings;
}

QString userName(const ProcessImageMap &map, int index)
{
    const MapUser &user = map.users().at(index);
    switch (user.kind) {
    case MapUserKind::Request:
        return requestName(user.list, user.row + 1);
    case MapUserKind::DiagnosticByte:
        return QStringLiteral("the diagnostic byte");
    case MapUserKind::PollField:
        return QStringLiteral("the Modbus poll field");
    }
    // Reached only for a kind value outside the three listed.
    return QString();
}

// Requests that share bytes with another request or a field of the
// converter, and disabled rows that shift the device's numbering.
QList<Finding> mapWarnings(const Project &project, const ProcessImageMap &map)
{
    const QString path = project.accessFile();
    QList<Finding> findings;
    for (const MapFinding &f : map.findings()) {
        if (f.kind == FindingKind::Overlap) {
            // Requests come before the fields in users(), so user is a request.
            const MapUser &user = map.users().at(f.user);
            // An overlap whose first user is not a request adds no warning.
            if (user.kind != MapUserKind::Request)
                continue;
            findings.append({path, findingListOf(user.list), user.row + 1, QStringLiteral("Position"),
                             QStringLiteral("shares %1 of the %2 with %3")
                                 .arg(bytesText(f.firstByte, f.lastByte), areaName(f.area), userName(map, f.other))});
        } else if (f.kind == FindingKind::NumberingShift) {
            // One shifted request takes the singular; 3 gives "the 3 enabled requests after it one
            // lower than their poll numbers".
            const QString after = f.shifted == 1
                                      ? QStringLiteral("the enabled request after it one lower than its poll number")
                                      : QStringLiteral("the %1 enabled requests after it one lower than their poll "
                                                       "numbers")
                                            .arg(f.shifted);
            // f.row counts from 0 like user.row above; other finding kinds are not reported.
            findings.append({path, findingListOf(f.list), f.row + 1, QStringLiteral("Enable"),
                             QStringLiteral("poll %1 is disabled: the device leaves it out and numbers %2")
                                 .arg(f.pollNumber)
                                 .arg(after)});
        }
    }
    return findings;
}

QString listElementOf(FindingList list)
{
    return accessListElement(list == FindingList::Read ? AccessList::Read : AccessList::Write);
}

}  // namespace

CheckReport checkProject(const Project &project)
{
    const TextTable texts;  // the built-in English texts
    const ParGenRead parGen = readParGenFile(project.parameterFile());
    const AccessLoad access = loadAccessFile(project.accessFile());
    CheckReport report;
    // Parameter failures come first, then access failures, matching the order CheckReport
    // documents.
    report.failures = parameterFailures(project, parGen, texts) + accessFailures(project, access);
    // A malformed access file gives failures only: no dropped rows and no map.
    if (access.malformed())
        return report;
    report.warnings = droppedRows(project.accessFile(), access.value.table);
    // The map needs the parameter settings too, so it is built only when the parameter file parses
    // and its process-image settings read.
    if (!parGen.malformed()) {
        // The access file read above, not read again for the map.
        const Loaded<ProcessImageSettings> settings = readProcessImageSettings(project.parameterFile());
        if (!settings.malformed())
            report.warnings += mapWarnings(project, savedTableMap(access, settings.value));
    }
    return report;
}

QString findingLine(const Finding &finding, bool warning)
{
    QString where;
    // A Read or Write finding names its list, its row when above 0 and its field after a comma.
    // Any other finding uses the field alone, so a whole-file finding prints "FILE: MESSAGE".
    if (finding.list == FindingList::Read || finding.list == FindingList::Write) {
        where = listElementOf(finding.list);
        if (finding.row > 0)
            where += QStringLiteral(" row %1").arg(finding.row);
        if (!finding.field.isEmpty())
            where += QStringLiteral(", ") + finding.field;
    } else {
        where = finding.field;
    }
    QString line = finding.file + QStringLiteral(": ");
    if (!where.isEmpty())
        line += where + QStringLiteral(": ");
    if (warning)
        line += QStringLiteral("warning: ");
    return line + finding.message;
}

QJsonObject findingJson(const Finding &finding)
{
    QJsonValue list;
    switch (finding.list) {
    case FindingList::None:
        break;
    case FindingList::Parameters:
        list = QStringLiteral("parameters");
        break;
    case FindingList::Read:
        list = QStringLiteral("read");
        break;
    case FindingList::Write:
        list = QStringLiteral("write");
        break;
    }
    // list is null for FindingList::None, row is null for 0 and field is null when empty.
    return {{QStringLiteral("file"), finding.file},
            {QStringLiteral("list"), list},
            {QStringLiteral("row"), finding.row > 0 ? QJsonValue(finding.row) : QJsonValue()},
            {QStringLiteral("field"), finding.field.isEmpty() ? QJsonValue() : QJsonValue(finding.field)},
            {QStringLiteral("message"), finding.message}};
}

}  // namespace Cli
