#pragma once
// Where things sit in the picture of one screen: the grid's size, the cells of each LED
// column with the colour row that picks their checkerboard colour, projector image steps,
// the squares of the special corner tiles and the anchors of cell labels.
//
// One unit is one LED pixel of the screen, whatever scale the picture is shown at: a panel
// is its pixel width wide and its pixel height tall, so every picture and every PNG drawn
// from it holds exactly the screen's pixel rows and columns. Sizes meant in view points
// (line widths, margins of text, fonts) take the picture's scale s, the view points per
// LED pixel, and come back in units.

#include "model/ScreenWall.h"
#include "model/TilePositions.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace vm {

// An empty screen, or one whose panel has no pixels: its picture is black only.
bool drawsNoGrid(const ScreenWall &wall);

// One panel (one projector image) in units: its pixel width and pixel height.
int64_t gridPanelWidth(const ScreenWall &wall);
int64_t gridPanelHeight(const ScreenWall &wall);

// Distance between the left (top) edges of neighbouring projector images: the image less
// its blend overlap, never below 0. A panel's width (height) on an LED screen; for
// projector screens of one row the vertical step is the image height.
int64_t projectorStepX(const ScreenWall &wall);
int64_t projectorStepY(const ScreenWall &wall);

// The picture's size in units; 0 × 0 when drawsNoGrid. For an LED screen this is
// pixelWidth × pixelHeight.
int64_t gridWidth(const ScreenWall &wall);
int64_t gridHeight(const ScreenWall &wall);

// One cell of an LED column: a panel, a half panel, or the half-height cell that holds a
// corner or triangle tile.
struct GridCell
{
    int64_t top = 0;
    int64_t height = 0;
    // The panel row whose checkerboard colour the cell takes: a tile cell takes the first row
    // at the top of its column and the last row at the bottom.
    int64_t colorRow = 0;
    bool specialTile = false;

    friend bool operator==(const GridCell &, const GridCell &) = default;
};

// Cell `index` of LED column `column`, counted from the top over displayRowCount cells.
GridCell ledCell(const ScreenWall &wall, int64_t column, int64_t index);
std::vector<GridCell> ledColumnCells(const ScreenWall &wall, int64_t column);

// The cell indices [first, last) of the column whose rows meet [y0, y1), found by arithmetic
// so that a view of a corner of the largest screens visits only the cells it shows.
std::pair<int64_t, int64_t> ledCellsMeeting(const ScreenWall &wall, int64_t column, double y0, double y1);
// The columns [first, last) whose span meets [x0, x1).
std::pair<int64_t, int64_t> ledColumnsMeeting(const ScreenWall &wall, double x0, double x1);

// The three tile sets share their four corners; geometry works on CornerPosition.
template <class Position>
constexpr CornerPosition cornerOf(Position position)
{
    switch (position) {
    case Position::tl: return CornerPosition::tl;
    case Position::tr: return CornerPosition::tr;
    case Position::bl: return CornerPosition::bl;
    case Position::br: return CornerPosition::br;
    }
    return CornerPosition::tl;
}

// The column and cell a tile at this corner is drawn in.
struct CornerCellIndex
{
    int64_t column = 0;
    int64_t cell = 0;
};
CornerCellIndex cornerCellIndex(const ScreenWall &wall, CornerPosition corner);

// The whole corner cell: (x, y) its top-left, w the panel width, ch its height.
struct TileCell
{
    double x = 0;
    double y = 0;
    double w = 0;
    double ch = 0;
};
TileCell specialTileCell(const ScreenWall &wall, CornerPosition corner);

// The corner cell with the w × w square at its outer end, whose top is sy.
struct TileSquare
{
    double x = 0;
    double y = 0;
    double ch = 0;
    double w = 0;
    double sy = 0;
};
TileSquare specialTileSquare(const ScreenWall &wall, CornerPosition corner);

// The line that closes the square off from the rest of a taller corner cell; none when the
// cell is no more than one view point taller than the square.
std::optional<QLineF> tileSeparator(const TileSquare &square, CornerPosition corner, double scale);

// The corner whose tile occupies the cell, when the set holds one there.
template <class Position>
std::optional<Position> tilePositionAt(const std::set<Position> &tiles, int64_t column, int64_t cell,
                                       int64_t lastColumn, int64_t lastCell)
{
    if (tiles.count(Position::tl) && column == 0 && cell == 0)
        return Position::tl;
    if (tiles.count(Position::tr) && column == lastColumn && cell == 0)
        return Position::tr;
    if (tiles.count(Position::bl) && column == 0 && cell == lastCell)
        return Position::bl;
    if (tiles.count(Position::br) && column == lastColumn && cell == lastCell)
        return Position::br;
    return std::nullopt;
}

// A cell's number ("3.2": cell 3 of column 2) and the bottom corner it is drawn from: the
// bottom-leading corner at `anchor`, or the bottom-trailing one when `trailing`, which keeps
// the number clear of a tile cut off at the cell's left.
struct CellLabel
{
    QString text;
    QPointF anchor;
    bool trailing = false;
};
CellLabel cellLabel(const ScreenWall &wall, int64_t column, int64_t cell);

// Font size of the cell numbers, in units.
double cellLabelFontSize(const ScreenWall &wall, double scale);

} // namespace vm
