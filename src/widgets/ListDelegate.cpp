/*
 * Supplies a non-editable combo box of the stored strings as the cell editor. The editor selects
 * the cell's current text when it opens and writes the chosen text back on commit; painting comes
 * from TextCellDelegate.
 */
#include "widgets/ListDelegate.h"

#include <QComboBox>

ListDelegate::ListDelegate(const QStringList &items, QObject *parent)
    : TextCellDelegate(parent), m_items(items)
{
}

void ListDelegate::setItems(const QStringList &items)
{
    // The combo copies the list when it is made, so only editors created after this call show the
    // new items.
    m_items = items;
}

QWidget *ListDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                    const QModelIndex &) const
{
    auto *combo = new QComboBox(parent);
    combo->setEditable(false);
    combo->addItems(m_items);
    combo->setMaxVisibleItems(16);
    return combo;
}

void ListDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    // indexOf gives -1 for text not in the list, which leaves the combo with no current item.
    combo->setCurrentIndex(m_items.indexOf(index.data(Qt::EditRole).toString()));
}

void ListDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                const QModelIndex &index) const
{
    const auto *combo = static_cast<QComboBox *>(editor);
    // With no current item nothing is written, so the cell keeps its old text.
    if (combo->currentIndex() >= 0)
        model->setData(index, combo->currentText(), Qt::EditRole);
}
