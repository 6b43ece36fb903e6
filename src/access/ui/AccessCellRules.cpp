/*
 * Derives what each column of a request grid accepts from the delegate it carries, then checks and
 * normalises pasted text against that. fromGrid reads the delegates and their list items once, and
 * accepted is then called for each cell; it always refuses column 0.
 */
#include "access/ui/AccessCellRules.h"

#include "access/ui/AccessGridModel.h"
#include "foundation/IntText.h"
#include "widgets/CheckBoxDelegate.h"
#include "widgets/ListDelegate.h"

#include <QTableView>

namespace {

QString folded(const QString &text)
{
    return text.trimmed().toCaseFolded();
}

bool isNumberField(AccessField field)
{
    switch (field) {
    case AccessField::SlaveId:
    case AccessField::Address:
    case AccessField::NPoint:
    case AccessField::PollTime:
    case AccessField::MaxError:
        return true;
    default:
        return false;
    }
}

}  // namespace

AccessCellRules AccessCellRules::fromGrid(const QTableView *grid)
{
    AccessCellRules rules;
    const auto *model = qobject_cast<const AccessGridModel *>(grid->model());
    const int columns = grid->model()->columnCount();
    rules.m_rules.resize(columns);
    for (int c = 1; c < columns; ++c) {
        ColumnRule &rule = rules.m_rules[c];
        QAbstractItemDelegate *delegate = grid->itemDelegateForColumn(c);
        // The delegates are tested in this order, so a check-box delegate decides the rule
        // whatever field the column holds.
        if (qobject_cast<CheckBoxDelegate *>(delegate)) {
            rule.kind = Kind::Check;
        } else if (const auto *list = qobject_cast<ListDelegate *>(delegate)) {
            rule.kind = Kind::Choice;
            rule.choices.reserve(list->items().size());
            // Items that fold to the same key leave only the later one in the hash.
            for (const QString &item : list->items())
                rule.choices.insert(folded(item), item);
        } else if (model && isNumberField(model->fieldAt(c))) {
            rule.kind = Kind::Integer;
        }
    }
    return rules;
}

std::optional<QString> AccessCellRules::accepted(int column, const QString &text) const
{
    if (column < 1 || column >= m_rules.size())
        return std::nullopt;
    const ColumnRule &rule = m_rules.at(column);
    const bool blank = text.trimmed().isEmpty();
    switch (rule.kind) {
    case Kind::Free:
        return text;
    case Kind::Integer: {
        int value = 0;
        // Accepted text is stored as typed, not rewritten from the parsed value.
        if (blank || tryIntFromText(text, &value))
            return text;
        return std::nullopt;
    }
    case Kind::Check: {
        const QString key = folded(text);
        if (blank || key == QLatin1String("n"))
            return QStringLiteral("N");
        if (key == QLatin1String("y"))
            return QStringLiteral("Y");
        return std::nullopt;
    }
    case Kind::Choice: {
        if (blank)
            return QString();
        // The match is on the folded form, and the item's own spelling is stored: " abc " finds an
        // item "ABC" and gives "ABC".
        const auto item = rule.choices.constFind(folded(text));
        if (item == rule.choices.constEnd())
            return std::nullopt;
        return *item;
    }
    }
    return std::nullopt;
}
