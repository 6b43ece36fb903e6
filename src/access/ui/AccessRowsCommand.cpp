/*
 * Holds a grid edit's rows before and after it; undo and redo write them back through replaceRows,
 * which never pushes onto the undo stack.
 */
#include "access/ui/AccessRowsCommand.h"

#include "access/ui/AccessGridModel.h"

AccessRowsCommand::AccessRowsCommand(AccessGridModel *model, int first, const QList<AccessRow> &before,
                                     const QList<AccessRow> &after)
    : m_model(model), m_first(first), m_before(before), m_after(after)
{
}

void AccessRowsCommand::undo()
{
    m_model->replaceRows(m_first, m_before);
}

void AccessRowsCommand::redo()
{
    m_model->replaceRows(m_first, m_after);
}
