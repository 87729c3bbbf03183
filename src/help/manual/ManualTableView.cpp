/*
 * Lays a table out as a grid of text labels and paints the fills and lines behind them. The
 * constructor fixes the column count from the header, fits each data row to it and fills the grid,
 * with the header in grid row 0. Painting asks rowRect for the place of each row, which in turn
 * reads the labels' present geometry through cell, so the tints follow the rows when texts rewrap.
 * Row numbers given to cell and rowRect are one less than the grid's.
 */
#include "help/manual/ManualTableView.h"

#include "app/AppColors.h"
#include "app/UiText.h"
#include "help/HelpWidgets.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace vm {

namespace {

constexpr qreal kCornerRadius = 8;

} // namespace

// With three columns, {a, b} becomes {a, b, ""} and {a, b, c, d} becomes {a, b, c}. The
// constructor counts on the exact length when it reads cells by column.
QStringList manualTableRowCells(const QStringList &row, qsizetype headerCount)
{
    QStringList cells = row.mid(0, headerCount);
    while (cells.size() < headerCount)
        cells.append(QString());
    return cells;
}

ManualTableView::ManualTableView(const QStringList &headers, const std::vector<QStringList> &rows,
                                 std::function<void(const QUrl &)> onLink, QWidget *parent)
    : QWidget(parent), m_columns(int(headers.size())), m_rows(int(rows.size()))
{
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(0);

    const QColor link = accentInk(palette().color(QPalette::Base));
    const auto addCell = [&](int gridRow, int column, const QString &text, const ManualTextStyle &style, int vertical) {
        QLabel *label = manualInlineText(text, style, onLink, this);
        label->setContentsMargins(10, vertical, 10, vertical);
        // The cells share the row's width equally, whatever their texts.
        QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // A newly made policy has height-for-width off. It is switched on so that a row grows when
        // its text wraps in a narrow column.
        policy.setHeightForWidth(true);
        label->setSizePolicy(policy);
        m_grid->addWidget(label, gridRow, column);
    };

    const ManualTextStyle headerStyle{uiFont(12, QFont::DemiBold), 0, primaryTextColor(this), link};
    for (int c = 0; c < m_columns; ++c) {
        addCell(0, c, headers.at(c), headerStyle, 7);
        // Equal stretch on each column, together with the ignored width hints, makes the columns
        // equally wide.
        m_grid->setColumnStretch(c, 1);
    }
    const ManualTextStyle cellStyle{uiFont(12), 0, primaryTextColor(this), link};
    for (int r = 0; r < m_rows; ++r) {
        const QStringList cells = manualTableRowCells(rows[size_t(r)], m_columns);
        for (int c = 0; c < m_columns; ++c)
            addCell(r + 1, c, cells.at(c), cellStyle, 6);
    }
}

QLabel *ManualTableView::cell(int row, int column) const
{
    // A position outside the grid has no item, so the result is null instead of an error.
    QLayoutItem *item = m_grid->itemAtPosition(row + 1, column);
    return item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
}

QRect ManualTableView::rowRect(int row) const
{
    // Every cell fills its grid cell, so the cells span the row.
    QRect cells;
    // The union starts from a null rectangle, which simply takes on the first cell's geometry.
    // Without columns it stays null and the row has height 0.
    for (int c = 0; c < m_columns; ++c) {
        if (const QLabel *label = cell(row, c))
            cells |= label->geometry();
    }
    return QRect(0, cells.top(), width(), cells.height());
}

void ManualTableView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, so that the one-pixel outline lies wholly inside the widget.
    const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(outline, kCornerRadius, kCornerRadius);
    p.save();
    // Cuts the row fills off at the rounded corners.
    p.setClipPath(shape);

    const auto lineUnder = [&](const QRect &row, const QColor &color) {
        // bottom() is the row's own last pixel line, so the line lies inside the row and has to be
        // painted after the row's fill.
        p.fillRect(QRect(0, row.bottom(), width(), 1), color);
    };
    const QRect header = rowRect(-1);
    p.fillRect(header, controlAccentColor(0.1));
    lineUnder(header, separatorColor(this));
    // The platform's control background is the text background here; the palette's
    // alternate base is what tells a row apart on either appearance.
    const QColor zebra = palette().color(QPalette::AlternateBase);
    for (int r = 0; r < m_rows; ++r) {
        const QRect row = rowRect(r);
        // Counting starts at 0, so the first data row, directly below the header, is tinted.
        if (r % 2 == 0)
            p.fillRect(row, zebra);
        lineUnder(row, separatorColor(this, 0.5));
    }
    // The clip runs along the middle of the outline and would cut away its outer half, so it is
    // lifted first.
    p.restore();

    p.setPen(QPen(separatorColor(this), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

} // namespace vm
