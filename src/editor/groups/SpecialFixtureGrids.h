#pragma once
// The three 2 × 2 grids that place special tiles on an ROE Graphite screen, one per kind of
// tile. The screen editor and a group's member block both show them, each with its own cell
// size and column spacing; the grids keep no state beyond the screen they last showed and
// report taps for their host to commit.

#include "model/SpecialFixturePruning.h"

#include <QAbstractButton>
#include <QSize>
#include <QWidget>

#include <array>

class QLabel;

namespace vm {

// The host's look of the cells and the spacing between the kinds' columns.
struct TileCellLook
{
    QSize size;
    qreal fontSize = 11;
    qreal radius = 5;
    int columnSpacing = 16;
};
inline const TileCellLook kEditorTileCells{{36, 26}, 11, 5, 16};
inline const TileCellLook kMemberTileCells{{30, 22}, 10, 4, 12};

// One cell: the corner's label, filled with the accent colour while the tile is placed.
class TileToggleCell : public QAbstractButton
{
    Q_OBJECT

public:
    TileToggleCell(FixtureKind kind, CornerPosition position, const TileCellLook &look, QWidget *parent = nullptr);

    FixtureKind kind() const { return m_kind; }
    CornerPosition position() const { return m_position; }
    // Whether the tile was placed when the grids last read the screen.
    bool isOn() const { return m_on; }
    void setOn(bool on);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FixtureKind m_kind;
    CornerPosition m_position;
    TileCellLook m_look;
    bool m_on = false;
};

// The row of the three kinds' columns ("Round Corner", "Triangle", "BIG Triangle").
class SpecialFixtureGrids : public QWidget
{
    Q_OBJECT

public:
    SpecialFixtureGrids(const TileCellLook &look, QWidget *parent = nullptr);

    // Reads the tiles and the screen's shape: which cells are on, which are locked.
    void refresh(const ScreenWall &wall);

    TileToggleCell *cell(FixtureKind kind, CornerPosition position) const;

signals:
    // A tap on a cell, with whether its tile was placed when it was shown.
    void tileTapped(FixtureKind kind, CornerPosition position, bool isOn);

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyColours();

    std::array<std::array<TileToggleCell *, 4>, 3> m_cells{};
    std::array<QLabel *, 3> m_titles{};
};

} // namespace vm
