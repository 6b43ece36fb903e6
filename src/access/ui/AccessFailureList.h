#pragma once

#include "access/AccessCheck.h"

#include <QListWidget>

class TextTable;

// The panel under the grids after a refused OK: one line for every failing
// row of both lists, with the message of its first failing field. A double
// click (or Enter) on a line asks to show that cell.
class AccessFailureList : public QListWidget {
    Q_OBJECT
public:
    explicit AccessFailureList(QWidget *parent = nullptr);

    void setFailures(const QList<AccessFailure> &failures, const TextTable &texts);
    const QList<AccessFailure> &failures() const { return m_failures; }

signals:
    void failureChosen(const AccessFailure &failure);

private:
    QList<AccessFailure> m_failures;
};
