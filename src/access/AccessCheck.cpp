/*
 * Validates the enabled rows of the read and write lists against the device's limits before the
 * table is saved. checkAccessRow picks the list's limits and asks firstFailingField for the first
 * field out of range. It adds that field's position in the check order to the list's first message
 * row to get the message. listAccessFailures runs this over both lists, read first, and
 * checkAccessTable keeps only the first failure. failureMessage builds the text shown for one
 * failure.
 */
#include "access/AccessCheck.h"

#include "access/AccessTexts.h"
#include "foundation/IntText.h"
#include "foundation/TextTable.h"

namespace {

// The checked fields in check order; each has one message a list, at this
// offset from the list's first message.
enum class CheckedField { SlaveId, Type, Address, NPoint, PollTime, MaxError, Position, StartBit, LastByte };

// Upper bound for Poll Time and Max Error in both lists.
constexpr int MaxCount = 100000000;

// Per-list limits: read rows need a Slave ID and Poll Time of at least 1, while write rows accept
// 0. Each list's Position lives in its own area: input bytes for read, output bytes for write.
struct Limits {
    int firstMessage;
    int minSlave;
    int minPollTime;
    int areaSize;
};

Limits limitsOf(AccessList list, const AreaSizes &sizes)
{
    if (list == AccessList::Read)
        return {AccessTexts::FirstReadFailure, 1, 1, sizes.inputBytes};
    return {AccessTexts::FirstWriteFailure, 0, 0, sizes.outputBytes};
}

// Inclusive range test on the integer read from the text; -1 lies below every low bound passed
// here, so a text read as -1 always fails.
bool inRange(const QString &text, qint64 low, qint64 high)
{
    const int value = intFromText(text, -1);
    return value >= low && value <= high;
}

// The first failing field and its appended limit; nullopt when the row passes.
std::optional<CheckedField> firstFailingField(AccessList list, const AccessRow &row,
                                              const Limits &limits, QString *appended)
{
    // The tests run in the order of CheckedField, so a row with several faults reports only the
    // earliest.
    if (!inRange(row.slaveId, limits.minSlave, 247))
        return CheckedField::SlaveId;
    if (row.type.isEmpty())
        return CheckedField::Type;
    // Only an empty Type fails on its own; typeKind decides whether the row counts bits or
    // registers, which sets both the point limit and how many bytes the run spans.
    const DataKind kind = typeKind(list, row.type);
    if (!inRange(row.address, 0, 65535))
        return CheckedField::Address;
    const int limit = nPointLimit(list, kind);
    // The limit is appended to the message, so a limit of L appends the text of L.
    if (!inRange(row.nPoint, 1, limit)) {
        *appended = QString::number(limit);
        return CheckedField::NPoint;
    }
    if (!inRange(row.pollTime, limits.minPollTime, MaxCount))
        return CheckedField::PollTime;
    if (!inRange(row.maxError, 0, MaxCount))
        return CheckedField::MaxError;
    // Example: an area of 256 bytes allows Position 0 to 255, and a failure appends "255".
    if (!inRange(row.position, 0, qint64(limits.areaSize) - 1)) {
        *appended = QString::number(qint64(limits.areaSize) - 1);
        return CheckedField::Position;
    }
    int startBit = 0;
    if (kind == DataKind::Bit) {
        // A bit index outside 0..7 would address another byte than Position.
        startBit = intFromText(row.bit, 0);
        // A blank Bit fails here explicitly, since reading it with a default of 0 would otherwise
        // let it pass.
        if (row.bit.trimmed().isEmpty() || startBit < 0 || startBit > 7)
            return CheckedField::StartBit;
    }
    // Position, start bit and count have each passed their own tests; this catches a run that
    // starts inside the area but whose last byte, as lastByte computes it, lies at or past
    // areaSize.
    const qint64 last = lastByte(kind, intFromText(row.position, -1), startBit,
                                 intFromText(row.nPoint, -1));
    if (last >= limits.areaSize)
        return CheckedField::LastByte;
    return std::nullopt;
}

// The cell to show for a failing check; a run of bytes past the end of the
// area is laid at the count, which is what usually makes it too long.
AccessField cellOf(CheckedField field)
{
    switch (field) {
    case CheckedField::SlaveId: return AccessField::SlaveId;
    case CheckedField::Type: return AccessField::Type;
    case CheckedField::Address: return AccessField::Address;
    case CheckedField::NPoint: return AccessField::NPoint;
    case CheckedField::PollTime: return AccessField::PollTime;
    case CheckedField::MaxError: return AccessField::MaxError;
    case CheckedField::Position: return AccessField::Position;
    case CheckedField::StartBit: return AccessField::Bit;
    case CheckedField::LastByte: return AccessField::NPoint;
    }
    // Reached only for a value outside the enum.
    return AccessField::SlaveId;
}

// Built once on first use and shared by every English message.
const QStringList &builtInTexts()
{
    static const QStringList texts = TextTable::builtInTexts();
    return texts;
}

}  // namespace

std::optional<AccessFailure> checkAccessRow(AccessList list, const AccessRow &row, int rowNumber,
                                            const AreaSizes &sizes)
{
    // Only exactly "Y" enables checking; "y" or " Y" passes unchecked.
    if (row.enable != QLatin1String("Y"))
        return std::nullopt;
    const Limits limits = limitsOf(list, sizes);
    QString appended;
    const std::optional<CheckedField> field = firstFailingField(list, row, limits, &appended);
    if (!field)
        return std::nullopt;
    // Example: a write row failing Position gets FirstWriteFailure + 6 as its message row, with
    // the area's last index appended.
    return AccessFailure{list, rowNumber, limits.firstMessage + static_cast<int>(*field), appended,
                         cellOf(*field)};
}

QList<AccessFailure> listAccessFailures(const AccessTable &table, const AreaSizes &sizes)
{
    QList<AccessFailure> failures;
    for (AccessList list : {AccessList::Read, AccessList::Write}) {
        const QList<AccessRow> &rows = table.rows(list);
        // Rows past the list's length are not checked; row numbers count from 1 within each list.
        const qsizetype length = accessListLength(rows);
        for (qsizetype i = 0; i < length; ++i) {
            if (auto failure = checkAccessRow(list, rows.at(i), int(i + 1), sizes))
                failures.append(*failure);
        }
    }
    return failures;
}

std::optional<AccessFailure> checkAccessTable(const AccessTable &table, const AreaSizes &sizes)
{
    const QList<AccessFailure> failures = listAccessFailures(table, sizes);
    if (failures.isEmpty())
        return std::nullopt;
    // Read failures are listed first, so a failing read row wins over any write row.
    return failures.constFirst();
}

QString failureMessage(const AccessFailure &failure, const QStringList &texts)
{
    // QList::value gives an empty string for an index out of range, so a short text table leaves
    // gaps in the message. Example: a failure on row 3 reads as the FailureRow text, "3", the
    // message row, then the appended limit.
    return texts.value(AccessTexts::FailureRow) + QString::number(failure.row)
           + texts.value(failure.textIndex) + failure.appended;
}

QString failureMessage(const AccessFailure &failure, const TextTable &texts)
{
    return failureMessage(failure, texts.rows());
}

QString failureEnglishMessage(const AccessFailure &failure)
{
    return failureMessage(failure, builtInTexts());
}
