#pragma once

#include <QHash>
#include <QPixmap>
#include <QStyledItemDelegate>

// The cell editor of a grid's Y/N columns: a centred check box, ticked when
// the cell's text (Qt::EditRole) is "Y"; any other text shows cleared. A
// click or the space key stores "Y" or "N", so a model keeps plain strings.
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

private:
    QPixmap boxPicture(bool ticked, QSize size, const QStyleOptionViewItem &option, const QPainter *painter) const;

    struct BoxKey {
        bool ticked = false;
        QSize size;
        qreal ratio = 1.0;
        friend bool operator==(const BoxKey &a, const BoxKey &b) = default;
        friend size_t qHash(const BoxKey &key, size_t seed = 0)
        {
            return qHashMulti(seed, key.ticked, key.size.width(), key.size.height(), key.ratio);
        }
    };
    mutable QHash<BoxKey, QPixmap> m_boxPictures;  // drawn check boxes by state, size and pixel ratio
};
