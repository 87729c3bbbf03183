#pragma once
// Placing special tiles through the editor's 2 × 2 grids and removing those a screen no longer
// allows. A write replaces one tile set of the screen; a tap commits each set it writes,
// changed or not.

#include "model/ScreenWall.h"
#include "model/TilePositions.h"
#include "model/WallEdit.h"

#include <QString>

#include <array>
#include <vector>

namespace vm {

// Removes the corner from the round-corner, triangle and BIG triangle sets. True when a set
// held it.
bool pruneSpecialFixtures(ScreenWall &wall, CornerPosition position);

// On a screen of one row, a top corner held by any kind wins over the corner below it: with a
// tile at tl, bl is pruned; then with one at tr, br is. Any other height is left alone. True
// when a tile was removed. Callers run it when a one-row screen may have become half height.
bool specialFixturePositionsAllowed(ScreenWall &wall);


// The three kinds of tile, in the order the grids show them and the writes visit them.
enum class FixtureKind { roundCorner, triangle, bigTriangle };
inline constexpr std::array<FixtureKind, 3> kFixtureKinds{FixtureKind::roundCorner, FixtureKind::triangle,
                                                          FixtureKind::bigTriangle};

// "Round Corner", "Triangle", "BIG Triangle".
QString fixtureKindTitle(FixtureKind kind);
// The tile's name, the cell's hover help: "ROE GP 2.6mm LED Triangle Tile (BL)".
QString fixtureTileName(FixtureKind kind, CornerPosition position);
// "TL", "TR", "BL", "BR".
QString positionLabel(CornerPosition position);

// Same side, other edge (tl ↔ bl, tr ↔ br); same edge, other side (tl ↔ tr, bl ↔ br).
CornerPosition verticalPartner(CornerPosition position);
CornerPosition horizontalPartner(CornerPosition position);

// One row that is half height, by a half-row flag or by the half-height product.
bool singleHalfRow(const ScreenWall &wall);
bool singleColumn(const ScreenWall &wall);

// Whether the kind's set holds the corner.
bool holdsTile(const ScreenWall &wall, FixtureKind kind, CornerPosition position);
// A cell that is off is locked when its own kind already sits at the corner the screen's
// shape excludes; the other kinds play no part. A cell that is on never is.
bool tileCellDisabled(const ScreenWall &wall, FixtureKind kind, CornerPosition position);

// The writes of removing the corner from the three sets: three, one per set, in kind order.
std::vector<WallEdit> pruneSpecialFixtures(CornerPosition position);
// The writes of a tap on a cell. On: the cell's set alone. Off: the cell's set, the other two,
// then the prune of the vertical partner on a single half row and of the horizontal partner
// on a single column.
std::vector<WallEdit> toggleTile(const ScreenWall &wall, FixtureKind kind, CornerPosition position, bool isOn);
// The writes of the "Enable Special Fixtures" box's new value: unchecked, the three sets
// emptied; checked, none.
std::vector<WallEdit> clearSpecialFixtureTiles(bool enabled);

} // namespace vm
