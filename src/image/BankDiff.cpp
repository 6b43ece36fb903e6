// What loading one set of banks over another changes, field by field.

#include "image/BankDiff.h"

#include "image/BankFields.h"

#include <QHash>

#include <algorithm>

namespace {

// Built once as a function-local static, so the removeIf below compares against the same string
// every time instead of making a new one per field.
const QString &checksumPath()
{
    static const QString path = QStringLiteral("checksum");
    return path;
}

// The fields of a block that may be missing (a file too short to hold it).
QList<BankField> optionalBlockFields(const std::optional<DecodedBlock> &block)
{
    // A block missing on one side gives an empty list, so fieldChanges reports every field of the
    // other side against absentField.
    if (!block)
        return {};
    QList<BankField> fields = blockFields(*block);
    // The stored checksum is dropped because it changes with any other byte; checksumValid stays,
    // so a checksum that turns wrong or right still shows.
    fields.removeIf([](const BankField &f) { return f.path == checksumPath(); });
    return fields;
}

BankField absentField(const QString &path)
{
    // The "(no block)" text makes this differ from any real field, even one whose value is also
    // null, such as an offset shown as "off".
    return {path, QJsonValue(), QStringLiteral("(no block)")};
}

// Changes between two field lists, paths prefixed; a field one side lacks
// counts as null there.
QList<BankChange> fieldChanges(const QList<BankField> &before, const QList<BankField> &after, const QString &prefix)
{
    // Paths are walked in before's order, or in after's when before is empty (a block that
    // appears), so a new block still lists every field.
    const QList<BankField> &order = before.isEmpty() ? after : before;
    QHash<QString, BankField> afterByPath;
    for (const BankField &f : after)
        afterByPath.insert(f.path, f);
    QHash<QString, BankField> beforeByPath;
    for (const BankField &f : before)
        beforeByPath.insert(f.path, f);
    QList<BankChange> changes;
    for (const BankField &f : order) {
        const BankField a = beforeByPath.value(f.path, absentField(f.path));
        const BankField b = afterByPath.value(f.path, absentField(f.path));
        // Text is compared as well as value: with checksumValid false on both sides but a
        // different computed sum, only the text differs, and it is still reported.
        if (a.value != b.value || a.text != b.text)
            changes.append({BankChange::Kind::Changed, prefix + f.path, a.value, b.value, a.text, b.text});
    }
    return changes;
}

bool sameChange(const BankChange &a, const BankChange &b)
{
    return a.before == b.before && a.after == b.after && a.beforeText == b.beforeText && a.afterText == b.afterText;
}

// bank.bin's and bank1.bin's changes; a field that changes alike in both
// is named once, under "parameters.".
QList<BankChange> blockChanges(const BankSet &before, const BankSet &after)
{
    const QString bankPrefix = QStringLiteral("bank.");
    const QString bank1Prefix = QStringLiteral("bank1.");
    const QList<BankChange> bank =
        fieldChanges(optionalBlockFields(before.bank), optionalBlockFields(after.bank), bankPrefix);
    QList<BankChange> bank1 =
        fieldChanges(optionalBlockFields(before.bank1), optionalBlockFields(after.bank1), bank1Prefix);
    QList<BankChange> changes;
    // Taken by value so its path can be rewritten when a twin is found.
    for (BankChange change : bank) {
        const QString field = change.path.mid(bankPrefix.size());
        // A twin is the same field with equal values and texts: baudRate 9600→19200 in both files
        // becomes one "parameters.serial.baudRate"; if bank1 went to 38400 instead, both entries
        // stay.
        const auto twin = std::find_if(bank1.begin(), bank1.end(), [&](const BankChange &c) {
            return c.path.mid(bank1Prefix.size()) == field && sameChange(c, change);
        });
        if (twin != bank1.end()) {
            // Erasing the twin leaves in bank1 only the changes without a match, which are
            // appended after bank.bin's.
            bank1.erase(twin);
            change.path = QStringLiteral("parameters.") + field;
        }
        changes.append(change);
    }
    changes.append(bank1);
    return changes;
}

QJsonValue requestObject(const DecodedRequest &request)
{
    return fieldsObject(requestFields(request));
}

QList<BankChange> requestChanges(const QList<DecodedRequest> &before, const QList<DecodedRequest> &after)
{
    QList<BankChange> changes;
    // Records are paired by position, and paths count from 1: with 3 records before and 5 after,
    // request[4] and request[5] are Added.
    for (qsizetype i = 0; i < qMax(before.size(), after.size()); ++i) {
        const QString path = QStringLiteral("request[%1]").arg(i + 1);
        if (i >= after.size()) {
            changes.append({BankChange::Kind::Removed, path, requestObject(before.at(i)), QJsonValue(),
                            requestSummary(before.at(i)), QString()});
        } else if (i >= before.size()) {
            changes.append({BankChange::Kind::Added, path, QJsonValue(), requestObject(after.at(i)), QString(),
                            requestSummary(after.at(i))});
        } else if (!(before.at(i) == after.at(i))) {
            changes.append(fieldChanges(requestFields(before.at(i)), requestFields(after.at(i)),
                                        path + QLatin1Char('.')));
        }
    }
    return changes;
}

}  // namespace

QList<BankChange> diffBanks(const BankSet &before, const BankSet &after)
{
    QList<BankChange> changes = blockChanges(before, after);
    changes.append(requestChanges(before.requests, after.requests));
    return changes;
}

QString changeKindName(BankChange::Kind kind)
{
    switch (kind) {
    case BankChange::Kind::Changed:
        return QStringLiteral("changed");
    case BankChange::Kind::Added:
        return QStringLiteral("added");
    case BankChange::Kind::Removed:
        return QStringLiteral("removed");
    }
    // Reached only for a value outside the three enumerators.
    return QString();
}
