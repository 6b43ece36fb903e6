#pragma once

#include "widgets/TextCellDelegate.h"

#include <QStringList>

// The cell editor of a grid's fixed-choice columns: a drop-down list from
// which only its items can be chosen. It reads and writes the cell's text
// (Qt::EditRole); a cell whose text is not an item keeps it until the user
// picks one. Its cells are painted as text cells.
class ListDelegate : public TextCellDelegate {
    Q_OBJECT
public:
    explicit ListDelegate(const QStringList &items, QObject *parent = nullptr);

    void setItems(const QStringList &items);
    const QStringList &items() const { return m_items; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    QStringList m_items;
};
