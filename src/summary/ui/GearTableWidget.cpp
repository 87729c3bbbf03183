/*
 * Lays out and paints a table of gear items as a header, one band per category and one row per
 * item. A new list is first grouped into blocks, then the three figure columns are sized from it,
 * and only then is the layout asked for a new height. The height queries and the painting both
 * take their rows from rowsFor, so what is measured is what gets drawn. Rows are computed afresh
 * on each call from the blocks, the column widths and the table width; nothing else is kept
 * between paints. The section class puts a heading above the table and passes the list on.
 */
#include "summary/ui/GearTableWidget.h"

#include "app/AppColors.h"
#include "app/UiText.h"
#include "grid/AnchoredText.h"
#include "grid/RenderColors.h"
#include "summary/ui/SummaryPainting.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vm {

namespace {

constexpr qreal kMaxTableWidth = 1220;
constexpr qreal kRadius = 10;
constexpr qreal kSideInset = 12;
// The three figure widths are minimums: setGearList starts from them and only widens.
constexpr qreal kQtyWidth = 70;
constexpr qreal kSpareWidth = 70;
constexpr qreal kTotalWidth = 80;
// Between a figure and the column to its left, where a column is as wide as its widest figure.
constexpr qreal kFigureGap = 12;
constexpr qreal kHeaderPadding = 7;
constexpr qreal kRowPadding = 6;
constexpr qreal kRowTextSize = 12;
constexpr qreal kBandTextSize = 10;
constexpr qreal kDivider = 1;

// Monospaced digits line up under each other in the right-aligned columns. The weight matters for
// measuring too: setGearList must use the weight that paintEvent draws with.
QFont rowFigureFont(QFont::Weight weight)
{
    QFont font = monospacedFont(weight);
    font.setPixelSize(static_cast<int>(kRowTextSize));
    return font;
}

QFont bandFont()
{
    QFont font = uiFont(kBandTextSize, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    return font;
}

// The width the item's name and notes take in a table that wide.
qreal nameWidth(qreal tableWidth, const GearTableWidget::FigureWidths &figures)
{
    // Must equal the content width paintEvent uses, or notes would wrap to another number of lines
    // than the row has room for. At 1220 with columns of 70, 70 and 80 this is 1220 - 24 - 220 - 4
    // = 972. The 4 is the gap kept before the quantity column; a table too narrow for its figures
    // gives 0.
    return std::max(0.0, tableWidth - 2 * kSideInset - figures.qty - figures.spare - figures.total - 4);
}

// The notes' height wrapped to the width as paintWrappedText wraps them: a warning reads whole.
qreal notesHeight(const QString &notes, qreal width)
{
    QTextLayout layout(notes, caption2Font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A line width of at least 1 keeps the wrapping going when the name column has shrunk to
        // nothing.
        line.setLineWidth(std::max(width, 1.0));
        height += line.height();
    }
    layout.endLayout();
    // Never less than one caption line, even if the layout yields no line or a lower one.
    return std::max(height, lineHeight(kCaption2Size));
}

qreal itemRowHeight(const GearItem &item, qreal tableWidth, const GearTableWidget::FigureWidths &figures)
{
    // The name takes one line however long it is, since it is elided; only the notes make a row
    // taller. The extra 1 added for them is the gap paintEvent leaves between name and notes.
    qreal height = kRowPadding * 2 + lineHeight(kRowTextSize);
    if (!item.notes.isEmpty())
        height += 1 + notesHeight(oneLineText(item.notes), nameWidth(tableWidth, figures));
    return height;
}

// The figure cells right to left: total, spare, quantity.
struct FigureCells
{
    QRectF name, qty, spare, total;
};

// Works inwards from the right edge, so the name gets whatever the figures leave. In a row 1220
// wide with the usual columns, total starts at 1208 - 80 = 1128, spare at 1058 and quantity at
// 988, which leaves the name 12 to 988.
FigureCells figureCells(const QRectF &row, const GearTableWidget::FigureWidths &figures)
{
    const QRectF inner = row.adjusted(kSideInset, 0, -kSideInset, 0);
    const QRectF total(inner.right() - figures.total, row.top(), figures.total, row.height());
    const QRectF spare(total.left() - figures.spare, row.top(), figures.spare, row.height());
    const QRectF qty(spare.left() - figures.qty, row.top(), figures.qty, row.height());
    return {QRectF(inner.left(), row.top(), std::max(0.0, qty.left() - inner.left()), row.height()), qty, spare,
            total};
}

} // namespace

// The columns start at their usual widths so that the table can be measured before it has a list.
// The vertical policy is fixed with height for width: the table takes the width it is offered and
// exactly the height its rows need there.
GearTableWidget::GearTableWidget(QWidget *parent)
    : QWidget(parent), m_figures{kQtyWidth, kSpareWidth, kTotalWidth}
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void GearTableWidget::setGearList(const std::vector<GearItem> &gearList)
{
    m_blocks = gearCategoryBlocks(printableGearItems(gearList));
    // Each figure column as wide as its widest figure needs, so that every one reads whole.
    m_figures = FigureWidths{kQtyWidth, kSpareWidth, kTotalWidth};
    // Rounds the text width up before adding the gap: a figure 64.3 wide asks for 65 + 12 = 77 and
    // widens a column of 70, while one 40 wide changes nothing.
    const auto widen = [](qreal &column, const QString &text, const QFont &font) {
        column = std::max(column, std::ceil(textWidth(text, font)) + kFigureGap);
    };
    // Measured with the fonts paintEvent draws with, the total in its heavier weight. A figure
    // drawn in another font than measured could be cut off.
    for (const GearCategoryBlock &block : m_blocks) {
        for (const GearItem &item : block.items) {
            widen(m_figures.qty, QString::number(item.calculated), rowFigureFont(QFont::Normal));
            widen(m_figures.spare, gearSpareText(item.spare), rowFigureFont(QFont::Normal));
            widen(m_figures.total, QString::number(item.total()), rowFigureFont(QFont::DemiBold));
        }
    }
    // Both calls are needed: new rows or wider figure columns can change the height, and a list
    // that leaves the height alone still has to be repainted.
    updateGeometry();
    update();
}

// On a widget wider than the limit the table stays at the left edge and the rest is left
// unpainted.
qreal GearTableWidget::tableWidth() const { return std::min<qreal>(width(), kMaxTableWidth); }

std::vector<GearTableWidget::Row> GearTableWidget::rows() const
{
    return rowsFor(tableWidth());
}

// Stacks the rows from y = 0. A divider's 1 pixel lies between boxes and belongs to none, so
// paintEvent draws it just below one box or just above the next. The header is there even without
// blocks, so the result is never empty.
std::vector<GearTableWidget::Row> GearTableWidget::rowsFor(qreal width) const
{
    std::vector<Row> rows;
    qreal y = 0;
    const qreal headerHeight = kHeaderPadding * 2 + lineHeight(kCaptionSize);
    rows.push_back({RowKind::header, QRectF(0, y, width, headerHeight), 0, 0});
    y += headerHeight + kDivider;
    for (size_t b = 0; b < m_blocks.size(); ++b) {
        const qreal bandHeight = kRowPadding * 2 + lineHeight(kBandTextSize);
        rows.push_back({RowKind::band, QRectF(0, y, width, bandHeight), b, 0});
        y += bandHeight;
        const auto &items = m_blocks[b].items;
        for (size_t i = 0; i < items.size(); ++i) {
            const qreal height = itemRowHeight(items[i], width, m_figures);
            rows.push_back({RowKind::item, QRectF(0, y, width, height), b, i});
            // The last item adds no divider, because the gap before the next band is added once
            // per block below. After the last block there is none, so the last box ends where the
            // table ends.
            y += height + (i + 1 < items.size() ? kDivider : 0);
        }
        if (b + 1 < m_blocks.size())
            y += kDivider;
    }
    return rows;
}

QSize GearTableWidget::sizeHint() const
{
    return {static_cast<int>(kMaxTableWidth), heightForWidth(static_cast<int>(kMaxTableWidth))};
}

bool GearTableWidget::hasHeightForWidth() const
{
    return true;
}

int GearTableWidget::heightForWidth(int width) const
{
    // Notes wrap: a narrower table takes taller rows.
    const auto all = rowsFor(std::min<qreal>(width, kMaxTableWidth));
    // back() relies on the header row being present. Rounding up keeps a fractional last row from
    // losing its bottom edge.
    return static_cast<int>(std::ceil(all.back().box.bottom()));
}

// The height is the one at full table width, where notes wrap least; a narrower table gets its
// taller height from heightForWidth.
QSize GearTableWidget::minimumSizeHint() const { return {200, sizeHint().height()}; }

void GearTableWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF table(0, 0, tableWidth(), height());
    QPainterPath shape;
    shape.addRoundedRect(table, kRadius, kRadius);
    painter.save();
    // Clips the square fills of header and bands to the rounded corners. The clip is undone before
    // the outline, which would otherwise be trimmed along its own edge.
    painter.setClipPath(shape);
    painter.fillRect(table, controlBackgroundColor(this));

    const QColor divider = separatorColor(this);
    const auto rule = [&](qreal y, qreal indent) {
        painter.fillRect(QRectF(indent, y, table.width() - indent, kDivider), divider);
    };
    const auto figure = [&](const QRectF &cell, const QString &text, const QFont &font, const QColor &color) {
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(cell, Qt::AlignRight | Qt::AlignVCenter, text);
    };

    for (const Row &row : rows()) {
        switch (row.kind) {
        case RowKind::header: {
            painter.fillRect(row.box, separatorColor(this, 0.05));
            const FigureCells cells = figureCells(row.box, m_figures);
            const QColor color = tertiaryTextColor(this);
            painter.setFont(captionFont());
            painter.setPen(color);
            painter.drawText(cells.name, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ITEM"));
            figure(cells.qty, QStringLiteral("QTY"), captionFont(), color);
            figure(cells.spare, QStringLiteral("SPARE"), captionFont(), color);
            figure(cells.total, QStringLiteral("TOTAL"), captionFont(), color);
            // Fills the 1 pixel that rowsFor leaves under the header.
            rule(row.box.bottom(), 0);
            break;
        }
        case RowKind::band: {
            const GearCategoryBlock &block = m_blocks[row.block];
            painter.fillRect(row.box, withOpacity(kAccentColor, 0.08));
            const QRectF inner = row.box.adjusted(kSideInset, 0, -kSideInset, 0);
            painter.setFont(caption2Font());
            painter.setPen(tertiaryTextColor(this));
            const QString count = gearItemCountText(static_cast<int64_t>(block.items.size()));
            painter.drawText(inner, Qt::AlignRight | Qt::AlignVCenter, count);
            const qreal countWidth = textWidth(count, caption2Font());
            // The count is measured first and the category name gets the rest less a gap of 8, so
            // a long name is elided instead of running into the count. With 1196 inside and a
            // count 40 wide, the name has 1148.
            const QRectF nameBox(inner.left(), inner.top(), std::max(0.0, inner.width() - countWidth - 8),
                                 inner.height());
            paintElidedLine(painter, displayText(block.category).toUpper(), bandFont(), secondaryTextColor(this),
                            nameBox);
            // The first band already has the header's rule above it.
            if (row.block > 0)
                rule(row.box.top() - kDivider, 0);
            break;
        }
        case RowKind::item: {
            const GearItem &item = m_blocks[row.block].items[row.item];
            const FigureCells cells = figureCells(row.box, m_figures);
            // Taking 4 off the name cell gives the same width as nameWidth, which the row height
            // was computed from.
            const QRectF content = cells.name.adjusted(0, kRowPadding, -4, -kRowPadding);
            const QRectF nameLine(content.left(), content.top(), content.width(), lineHeight(kRowTextSize));
            paintElidedLine(painter, oneLineText(item.name), uiFont(kRowTextSize, QFont::Medium),
                            primaryTextColor(this), nameLine);
            if (!item.notes.isEmpty()) {
                const QString notes = oneLineText(item.notes);
                const QRectF notesBox(content.left(), nameLine.bottom() + 1, content.width(),
                                      notesHeight(notes, content.width()));
                paintWrappedText(painter, notes, caption2Font(), tertiaryTextColor(this), notesBox);
            }
            figure(cells.qty, QString::number(item.calculated), rowFigureFont(QFont::Normal),
                   secondaryTextColor(this));
            figure(cells.spare, gearSpareText(item.spare), rowFigureFont(QFont::Normal), tertiaryTextColor(this));
            figure(cells.total, QString::number(item.total()), rowFigureFont(QFont::DemiBold),
                   primaryTextColor(this));
            // Below a block's last item there is no gap for a rule; the next band draws the one
            // between blocks.
            if (row.item + 1 < m_blocks[row.block].items.size())
                rule(row.box.bottom(), kSideInset);
            break;
        }
        }
    }
    painter.restore();
    painter.setPen(QPen(separatorColor(this), 0.5));
    painter.setBrush(Qt::NoBrush);
    // Half of the 0.5 pen falls on either side of the path, so an inset of 0.25 keeps the whole
    // stroke inside the widget.
    painter.drawRoundedRect(table.adjusted(0.25, 0.25, -0.25, -0.25), kRadius, kRadius);
}

GearTableSection::GearTableSection(QWidget *parent) : QWidget(parent)
{
    // Vertically the section may not grow past its hint, so spare room on the page does not pull
    // the heading and the table apart.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(headlineLabel(QStringLiteral("Gear List"), this));
    m_table = new GearTableWidget(this);
    column->addWidget(m_table);
}

void GearTableSection::setGearList(const std::vector<GearItem> &gearList) { m_table->setGearList(gearList); }

} // namespace vm
