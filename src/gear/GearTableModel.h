#pragma once
// The gear-list table's rows as a Qt table model: each row a gear line with its stock cell and
// whether its name carries an override. Rows are known by position, never by the line's id,
// which is new at every computation of the gear list.

#include "model/GearListRows.h"

#include <QAbstractTableModel>

#include <vector>

namespace vm {

struct GearTableRow
{
    GearItem item;
    StockCell stock;
    bool hasOverride = false;
    bool qtyOverridden = false;
    bool spareOverridden = false;
};

class GearTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // Replaces the rows in place: rows added or removed at the end, every cell announced as
    // changed, so the view keeps its selection and scroll position by position.
    void setRows(std::vector<GearTableRow> rows);
    const std::vector<GearTableRow> &rows() const { return m_rows; }
    const GearTableRow &row(int index) const { return m_rows.at(static_cast<size_t>(index)); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<GearTableRow> m_rows;
};

} // namespace vm
