#pragma once

#include "access/AccessTable.h"
#include "access/AreaSizes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TextTable;

// The checks run before the access table is saved. Each list is visited
// from its first row up to the first row with a blank Slave ID; rows whose
// Enable is not exactly "Y" pass unchecked. An enabled row is tested field
// by field and its first failing field is its failure.
struct AccessFailure {
    AccessList list = AccessList::Read;
    int row = 0;        // row number in its list, from 1
    int textIndex = 0;  // row of the text table with the message
    QString appended;   // limit appended to the message, or empty
    AccessField field = AccessField::SlaveId;  // the cell that fails

    bool operator==(const AccessFailure &) const = default;
};

// The first failure of the table, read list first; nullopt when it passes.
std::optional<AccessFailure> checkAccessTable(const AccessTable &table, const AreaSizes &sizes);

// The first failure of every enabled row that fails, in table order.
QList<AccessFailure> listAccessFailures(const AccessTable &table, const AreaSizes &sizes);

// The first failing field of one row; nullopt when it passes or is disabled.
std::optional<AccessFailure> checkAccessRow(AccessList list, const AccessRow &row, int rowNumber,
                                            const AreaSizes &sizes);

// "Error row " + row number + message + appended limit, from a text table.
QString failureMessage(const AccessFailure &failure, const QStringList &texts);
// The same from the session's text table.
QString failureMessage(const AccessFailure &failure, const TextTable &texts);
// The same from the built-in English texts.
QString failureEnglishMessage(const AccessFailure &failure);
