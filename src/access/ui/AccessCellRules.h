#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class QTableView;

// What each column of a request grid accepts from a pasted block, taken
// from the grid's own editors: a check-box column "Y" or "N" (any case; a
// blank cell is "N"); a drop-down column one of its items (blanks around
// it and letter case aside; stored as the list spells it) or a blank cell;
// Slave ID, Address, NPoint, Poll Time and Max Error an integer as the
// checks read it, or a blank cell; Mnemonic any text.
class AccessCellRules {
public:
    // The rules of the grid's columns (an AccessGridModel's grid) as its
    // delegates stand now.
    static AccessCellRules fromGrid(const QTableView *grid);

    // The text a cell of column (1 to the last) takes for text; nullopt
    // when text does not fit the column.
    std::optional<QString> accepted(int column, const QString &text) const;

private:
    enum class Kind { Free, Integer, Check, Choice };
    struct ColumnRule {
        Kind kind = Kind::Free;
        QHash<QString, QString> choices;  // folded text -> item
    };

    QList<ColumnRule> m_rules;  // index = grid column
};
