#include "access/AccessCheck.h"

#include "foundation/IntText.h"
#include "foundation/UComon.h"
#include "foundation/TextTable.h"

namespace {

// Offsets of the messages from the first one of each list.
enum Message { SlaveId, Type, Address, NPoint, PollTime, MaxError, Position, StartBit, LastByte };

constexpr int FirstReadMessage = 277;
constexpr int FirstWriteMessage = 286;
constexpr int ErrorRowText = 276;
constexpr int MaxCount = 100000000;

struct Limits {
    int firstMessage;
    int minSlave;
    int minPollTime;
    int areaSize;
};

Limits limitsOf(AccessList list, const AreaSizes &sizes)
{
    if (list == AccessList::Read)
        return {FirstReadMessage, 1, 1, sizes.inputBytes};
    return {FirstWriteMessage, 0, 0, sizes.outputBytes};
}

bool inRange(const QString &text, qint64 low, qint64 high)
{
    const int value = intFromText(text, -1);
    return value >= low && value <= high;
}

// Offset of the first failing field and its appended limit, or -1.
int firstFailingField(AccessList list, const AccessRow &row, const Limits &limits,
                      QString *appended)
{
    if (!inRange(row.SlaveId, limits.minSlave, 247))
        return SlaveId;
    if (row.Type.isEmpty())
        return Type;
    const DataKind kind = typeKind(list, row.Type);
    if (!inRange(row.Address, 0, 65535))
        return Address;
    const int limit = nPointLimit(list, kind);
    if (!inRange(row.NPoint, 1, limit)) {
        *appended = QString::number(limit);
        return NPoint;
    }
    if (!inRange(row.PollTime, limits.minPollTime, MaxCount))
        return PollTime;
    if (!inRange(row.MaxError, 0, MaxCount))
        return MaxError;
    if (!inRange(row.Position, 0, qint64(limits.areaSize) - 1)) {
        *appended = QString::number(qint64(limits.areaSize) - 1);
        return Position;
    }
    int startBit = 0;
    if (kind == DataKind::Bit) {
        // A bit index outside 0..7 would address another byte than Position.
        startBit = intFromText(row.Bit, 0);
        if (row.Bit.trimmed().isEmpty() || startBit < 0 || startBit > 7)
            return StartBit;
    }
    const qint64 last = lastByte(kind, intFromText(row.Position, -1), startBit, intFromText(row.NPoint, -1));
    if (last >= limits.areaSize)
        return LastByte;
    return -1;
}

const QStringList &builtInTexts()
{
    static const QStringList texts = LanguageText::builtInTexts();
    return texts;
}

}  // namespace

std::optional<AccessFailure> checkAccessRow(AccessList list, const AccessRow &row, int rowNumber,
                                              const AreaSizes &sizes)
{
    if (row.Enable != QLatin1String("Y"))
        return std::nullopt;
    const Limits limits = limitsOf(list, sizes);
    QString appended;
    const int field = firstFailingField(list, row, limits, &appended);
    if (field < 0)
        return std::nullopt;
    return AccessFailure{list, rowNumber, limits.firstMessage + field, appended};
}

QList<AccessFailure> listAccessFailures(const AccessTable &table, const AreaSizes &sizes)
{
    QList<AccessFailure> failures;
    for (AccessList list : {AccessList::Read, AccessList::Write}) {
        const QList<AccessRow> &rows = table.rows(list);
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
    return failures.constFirst();
}

QString failureMessage(const AccessFailure &failure, const QStringList &texts)
{
    return texts.value(ErrorRowText) + QString::number(failure.row)
           + texts.value(failure.textIndex) + failure.appended;
}

QString failureMessage(const AccessFailure &failure)
{
    return failureMessage(failure, UComon::textTable);
}

QString failureEnglishMessage(const AccessFailure &failure)
{
    return failureMessage(failure, builtInTexts());
}
