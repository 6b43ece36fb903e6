/*
 * Shows one line per access failure and maps an activated line back to its failure by row number.
 * This works because setFailures stores the list and adds the lines in the same order.
 */
#include "access/ui/AccessFailureList.h"

#include "foundation/TextTable.h"

AccessFailureList::AccessFailureList(QWidget *parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        const int index = row(item);
        if (index >= 0 && index < m_failures.size())
            emit failureChosen(m_failures.at(index));
    });
}

void AccessFailureList::setFailures(const QList<AccessFailure> &failures, const TextTable &texts)
{
    m_failures = failures;
    clear();
    QStringList lines;
    lines.reserve(failures.size());
    for (const AccessFailure &failure : failures)
        lines.append(failureMessage(failure, texts));
    addItems(lines);
}
