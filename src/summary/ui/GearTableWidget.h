#pragma once
// The summary's read-only gear table: the printable gear lines under their category bands,
// with quantity, spare and total. Painted; its height follows its rows.

#include "summary/SummaryFigures.h"

#include <QWidget>

namespace vm {

class GearTableWidget : public QWidget
{
    Q_OBJECT

public:
    explicit GearTableWidget(QWidget *parent = nullptr);

    // Takes the whole gear list; the table keeps the printable lines.
    void setGearList(const std::vector<GearItem> &gearList);
    const std::vector<GearCategoryBlock> &blocks() const { return m_blocks; }

    // What a row of the table shows, top to bottom, for tests and painting alike.
    enum class RowKind { header, band, item };
    struct Row
    {
        RowKind kind = RowKind::item;
        QRectF box;
        size_t block = 0;
        size_t item = 0;
    };
    std::vector<Row> rows() const;
    // The rows of the table at that width.
    std::vector<Row> rowsFor(qreal width) const;
    // The widths of the Qty, Spare and Total columns: their usual widths, widened where a
    // figure needs more to read whole.
    struct FigureWidths
    {
        qreal qty = 0;
        qreal spare = 0;
        qreal total = 0;
    };
    const FigureWidths &figureWidths() const { return m_figures; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal tableWidth() const;

    std::vector<GearCategoryBlock> m_blocks;
    FigureWidths m_figures;
};

// "Gear List" over the table.
class GearTableSection : public QWidget
{
    Q_OBJECT

public:
    explicit GearTableSection(QWidget *parent = nullptr);

    void setGearList(const std::vector<GearItem> &gearList);
    GearTableWidget *table() const { return m_table; }

private:
    GearTableWidget *m_table;
};

} // namespace vm
