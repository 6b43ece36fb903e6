#pragma once

#include "comm/ParGenSet.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

class TextTable;

// The checks run before a parameter set is saved, in their fixed order.
// Numbers are converted with default -1, so an empty or malformed text
// fails every check whose lower bound is 0 or more.

struct ParGenFailure {
    int check = 0;                // 1 to 21, position in the order
    ParGenPar field{};            // the parameter judged
    int text = 0;                 // row of the text table
    std::optional<qint64> bound;  // appended to the text (rows 712 and 958)

    // The text of its row with the bound appended, as shown in the error box.
    QString message(const TextTable &texts) const;

    bool operator==(const ParGenFailure &other) const = default;
};

enum class ParGenCheckMode { FirstOnly, All };

// The failing checks in order: at most one with FirstOnly, every one with
// All. numModbusPolls is the byte length of the Modbus poll field.
QList<ParGenFailure> checkParGen(const ParGenSet &set, int numModbusPolls,
                                  ParGenCheckMode mode = ParGenCheckMode::FirstOnly);

// The first failing check, or nullopt when the set may be saved.
std::optional<ParGenFailure> firstParGenFailure(const ParGenSet &set, int numModbusPolls);
