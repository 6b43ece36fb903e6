#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

// Cell editors of the table grids. Both read and write the cell's text
// (Qt::EditRole), so a model keeps plain strings.

// A centred check box: ticked when the text is "Y", any other text shows
// cleared. A click or the space key stores "Y" or "N".
class CheckBoxDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    static QRect boxRect(const QStyleOptionViewItem &option);
};

// A drop-down list from which only its items can be chosen. A cell whose
// text is not an item keeps it until the user picks one.
class ListDelegate : public QStyledItemDelegate {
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
