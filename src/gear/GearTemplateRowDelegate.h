#pragma once
// Paints a row of the project's template list (name, category · rule · spare, notes, the pencil
// and the minus button) and answers clicks and tooltips on its two buttons.

#include <QStyledItemDelegate>

namespace vm {

class GearTemplateRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    enum class RowAction { edit, remove };
    static constexpr int kButtonSize = 16;

    using QStyledItemDelegate::QStyledItemDelegate;

    // Where a row's buttons stand: what the paint draws and the click hits.
    static QRect buttonRect(const QRect &row, RowAction action);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

signals:
    void actionClicked(int row, GearTemplateRowDelegate::RowAction action);
};

} // namespace vm
