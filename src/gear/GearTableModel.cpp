/*
 * Serves gear rows to a table view as cell text, notes tooltips and column titles. Rows come in
 * through setRows, which keeps the view informed as their number changes; data then formats a cell
 * on request from the stored row, so no cell text is kept here.
 */
#include "gear/GearTableModel.h"

namespace vm {

void GearTableModel::setRows(std::vector<GearTableRow> rows)
{
    // Going from 5 rows to 3 announces the removal of rows 3 to 4; going from 3 to 5 announces the
    // insertion of the same two. The vector is resized inside the begin/end pair so that rowCount
    // agrees with what the view was told.
    const int oldCount = static_cast<int>(m_rows.size());
    const int newCount = static_cast<int>(rows.size());
    if (newCount < oldCount) {
        beginRemoveRows({}, newCount, oldCount - 1);
        m_rows.resize(rows.size());
        endRemoveRows();
    } else if (newCount > oldCount) {
        beginInsertRows({}, oldCount, newCount - 1);
        m_rows.resize(rows.size());
        endInsertRows();
    }
    m_rows = std::move(rows);
    // Surviving rows may hold other contents now, so the whole table is announced; an empty table
    // has no valid corner index to announce.
    if (newCount > 0)
        emit dataChanged(index(0, 0), index(newCount - 1, kGearTableColumnCount - 1));
}

int GearTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int GearTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kGearTableColumnCount;
}

QVariant GearTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const GearTableRow &r = row(index.row());
    const auto column = static_cast<GearTableColumn>(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return gearTableCellText(r.item, column, r.stock);
    case Qt::ToolTipRole:
        return column == GearTableColumn::item && !r.item.notes.isEmpty() ? QVariant(r.item.notes) : QVariant();
    default:
        return {};
    }
}

QVariant GearTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kGearTableColumnCount)
        return {};
    const auto column = static_cast<GearTableColumn>(section);
    if (role == Qt::DisplayRole)
        return gearTableColumnTitle(column);
    if (role == Qt::TextAlignmentRole) {
        const bool figure = column != GearTableColumn::item && column != GearTableColumn::category;
        return QVariant::fromValue(Qt::AlignVCenter | (figure ? Qt::AlignRight : Qt::AlignLeft));
    }
    return {};
}

} // namespace vm
