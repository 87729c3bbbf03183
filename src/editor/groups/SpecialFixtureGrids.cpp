/*
 * Builds the rows of corner toggles, paints them and turns clicks into a signal for the host. The
 * helpers fill the cell table and return the column titles, which the constructor keeps for
 * recolouring and wires up. Data runs one way: refresh() reads a screen and pushes the on and
 * enabled states into the cells, while a click goes out as tileTapped and changes nothing here.
 * The host has to alter the screen and call refresh() again before the cell looks different.
 */
#include "editor/groups/SpecialFixtureGrids.h"

#include "app/AppColors.h"
#include "app/UiText.h"
#include "grid/AnchoredText.h"
#include "model/EnumCases.h"
#include "app/widgets/KeyboardFocus.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace vm {

namespace {

// One kind's 2 × 2 grid: TL and TR above BL and BR, 3 apart.
QWidget *tileToggleButtonRow(std::array<TileToggleCell *, 4> &cells, FixtureKind kind, const TileCellLook &look,
                             QWidget *parent)
{
    auto *grid = new QWidget(parent);
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    // The row and column come from isTop() and isLeft(), so the order of the cases does not affect
    // the layout. The table slot comes from caseIndex(), the same index cell() uses for its
    // lookup.
    for (const CornerPosition position : allCases<CornerPosition>()) {
        auto *cell = new TileToggleCell(kind, position, look, grid);
        cells[caseIndex(position)] = cell;
        layout->addWidget(cell, isTop(position) ? 0 : 1, isLeft(position) ? 0 : 1, Qt::AlignCenter);
    }
    return grid;
}

// The kinds' columns side by side, each its title above its grid.
std::array<QLabel *, 3> fixtureKindHeader(std::array<std::array<TileToggleCell *, 4>, 3> &cells,
                                          const TileCellLook &look, QWidget *row)
{
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(look.columnSpacing);
    std::array<QLabel *, 3> titles{};
    for (const FixtureKind kind : kFixtureKinds) {
        auto *column = new QWidget(row);
        auto *stack = new QVBoxLayout(column);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(3);
        QLabel *title = plainLabel(fixtureKindTitle(kind), column);
        title->setFont(uiFont(9));
        // The kind's enum value is the index into both arrays, so the values must stay within 0 to
        // 2. A further kind needs larger arrays here, in the header and in cell().
        titles[size_t(kind)] = title;
        stack->addWidget(title);
        stack->addWidget(tileToggleButtonRow(cells[size_t(kind)], kind, look, column), 0, Qt::AlignHCenter);
        layout->addWidget(column, 0, Qt::AlignTop);
    }
    // The stretch takes the spare width, so the columns stay together at the left.
    layout->addStretch(1);
    return titles;
}

} // namespace

TileToggleCell::TileToggleCell(FixtureKind kind, CornerPosition position, const TileCellLook &look, QWidget *parent)
    : QAbstractButton(parent), m_kind(kind), m_position(position), m_look(look)
{
    setObjectName(QStringLiteral("tileCell"));
    setText(positionLabel(position));
    setToolTip(fixtureTileName(kind, position));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(look.size);
    activateOnReturn(this);
}

// Changes only the painted state and emits nothing, so refresh() can call it without causing a
// tap. An unchanged value skips the repaint.
void TileToggleCell::setOn(bool on)
{
    if (m_on == on)
        return;
    m_on = on;
    update();
}

QSize TileToggleCell::sizeHint() const
{
    return m_look.size;
}

void TileToggleCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.4);
    // The half-point inset keeps the 1-wide outline inside the widget: in a 36 wide cell the path
    // runs from 0.5 to 35.5, so the stroke covers 0 to 1 and 35 to 36 instead of being cut in half
    // at the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, m_look.radius, m_look.radius);
    painter.fillPath(shape, m_on ? accentColor() : controlBackgroundColor(this));
    painter.setPen(QPen(m_on ? accentColor() : separatorColor(this), 1));
    painter.drawPath(shape);
    QFont font = monospacedFont(QFont::DemiBold);
    font.setPixelSize(qRound(m_look.fontSize));
    painter.setFont(font);
    painter.setPen(m_on ? QColor(Qt::white) : primaryTextColor(this));
    painter.drawText(rect(), Qt::AlignCenter, text());
    drawFocusRing(painter, this, focusRingRect(this), m_look.radius);
}

SpecialFixtureGrids::SpecialFixtureGrids(const TileCellLook &look, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("specialFixtureGrids"));
    // This has to run first: it fills m_cells as well as returning the titles, and both
    // applyColours() and the loop below dereference those pointers.
    m_titles = fixtureKindHeader(m_cells, look, this);
    applyColours();
    for (const auto &kindCells : m_cells) {
        for (TileToggleCell *cell : kindCells) {
            // The state sent is the one from before the tap, so the host can tell placing from
            // removing. Capturing the raw pointer works because the cells are descendants of this
            // widget, which owns them.
            connect(cell, &QAbstractButton::clicked, this,
                    [this, cell] { emit tileTapped(cell->kind(), cell->position(), cell->isOn()); });
        }
    }
}

void SpecialFixtureGrids::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Only the titles need a push, since the cells look up their colours each time they paint.
    if (event->type() == QEvent::PaletteChange)
        applyColours();
}

void SpecialFixtureGrids::applyColours()
{
    for (QLabel *title : m_titles) {
        setTextColour(title, secondaryTextColor(this));
    }
}

void SpecialFixtureGrids::refresh(const ScreenWall &wall)
{
    for (const auto &kindCells : m_cells) {
        for (TileToggleCell *cell : kindCells) {
            cell->setOn(holdsTile(wall, cell->kind(), cell->position()));
            // Locked is asked separately from placed, so a cell that is both keeps its accent fill
            // and is drawn at 0.4 opacity. A disabled button sends no clicks, which keeps locked
            // corners from reaching the host.
            cell->setEnabled(!tileCellDisabled(wall, cell->kind(), cell->position()));
        }
    }
}

TileToggleCell *SpecialFixtureGrids::cell(FixtureKind kind, CornerPosition position) const
{
    return m_cells[size_t(kind)][caseIndex(position)];
}

} // namespace vm
