#pragma once
// Paints the gear-list table's cells (two-line item, coloured figures, stock mark, cases
// capsule, row buttons) and answers clicks and tooltips on the row buttons.

#include "model/GearListRows.h"

#include <QStringList>
#include <QStyledItemDelegate>

#include <vector>

namespace vm {

struct GearTableRow;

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
    // The notes of an item cell `cellWidth` wide as its lines show them: broken at spaces where
    // they can be, inside a word where one is wider than the cell, so a warning reads whole.
    static QStringList notesLines(const QString &notes, int cellWidth);
    // The height of a row whose item cell is `cellWidth` wide and shows those notes: a row of
    // one line of notes, or none, is the table's usual row.
    static int rowHeight(const QString &notes, int cellWidth);
    // The width a figure cell (Qty, Spare, Total, In Stock, Cases) takes to show the row's
    // number whole in the font it is painted in, padding and symbol included; 0 for the other
    // columns. A column is never narrower than the widest of its cells.
    static int figureCellWidth(const GearTableRow &row, GearTableColumn column);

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
