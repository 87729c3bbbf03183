#pragma once
// Paints the gear-list table's cells (two-line item, coloured figures, stock mark, cases
// capsule, row buttons) and answers clicks and tooltips on the row buttons.

#include <QStyledItemDelegate>

#include <vector>

namespace vm {

class GearTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    enum class RowAction { resetOverride, removeAddition };
    struct ActionPlace
    {
        RowAction action;
        QRect rect;
    };
    static constexpr int kActionIconSize = 16;
    static constexpr int kActionSpacing = 4;

    using QStyledItemDelegate::QStyledItemDelegate;

    // The buttons a row shows, centred in the cell: what the paint draws and the click hits.
    static std::vector<ActionPlace> actionPlaces(const QRect &cell, bool reset, bool remove);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

signals:
    void actionClicked(int row, GearTableDelegate::RowAction action);
};

} // namespace vm
