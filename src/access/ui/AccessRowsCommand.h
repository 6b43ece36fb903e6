#pragma once

#include "access/AccessTable.h"

#include <QUndoCommand>

class AccessGridModel;

// One undoable change of a request grid: the rows from `first` on as they
// were before and after it. Every edit of the dialog (a cell, a paste, a
// fill, an insert or delete, an import) is one of these, so undo restores
// the rows exactly.
class AccessRowsCommand : public QUndoCommand {
public:
    AccessRowsCommand(AccessGridModel *model, int first, const QList<AccessRow> &before,
                      const QList<AccessRow> &after);

    void undo() override;
    void redo() override;

private:
    AccessGridModel *m_model;
    int m_first;
    QList<AccessRow> m_before;
    QList<AccessRow> m_after;
};
