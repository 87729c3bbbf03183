/*
 * Places and removes the corner tiles in a screen's three tile sets and works out which corners
 * its shape rules out. There are two ways in: the functions returning bool erase from the
 * ScreenWall they are given at once, while those returning WallEdit lists change nothing
 * themselves and leave the work to whoever runs the edits. toggleTile reads the screen's shape
 * when the list is built, so its edits suit a screen of that same shape. CornerPosition is the
 * common key, converted where a triangle set is touched.
 */
#include "model/SpecialFixturePruning.h"

#include "model/EnumCases.h"

namespace vm {

namespace {

// The three kinds share their four corners in the same order.
template <class Position>
Position sameCorner(CornerPosition position)
{
    // The case index carries the corner across: bl has index 2 in CornerPosition and index 2 in
    // TrianglePosition's list is bl again. Reordering one list alone would still compile and give
    // a wrong corner.
    return allCases<Position>()[caseIndex(position)];
}

// Puts the corner into the kind's set or takes it out, on the screen as it stands when run.
template <class Position>
void placeTile(std::set<Position> &tiles, CornerPosition position, bool placed)
{
    if (placed)
        tiles.insert(sameCorner<Position>(position));
    else
        tiles.erase(sameCorner<Position>(position));
}

WallEdit setTile(FixtureKind kind, CornerPosition position, bool placed)
{
    // The captures are copies, so the edit can outlive this call. Inserting a corner already held,
    // or erasing one that is absent, leaves the set as it was.
    return [kind, position, placed](ScreenWall &w) {
        switch (kind) {
        case FixtureKind::roundCorner: placeTile(w.cornerTiles, position, placed); return;
        case FixtureKind::triangle: placeTile(w.triangleTiles, position, placed); return;
        case FixtureKind::bigTriangle: placeTile(w.bigTriangleTiles, position, placed); return;
        }
    };
}

WallEdit removeTile(FixtureKind kind, CornerPosition position)
{
    return setTile(kind, position, false);
}

} // namespace

bool pruneSpecialFixtures(ScreenWall &wall, CornerPosition position)
{
    // Adding the counts makes all three erases run. Joining them with || would stop at the first
    // set that held the corner and leave it in the others.
    const size_t removed = wall.cornerTiles.erase(position)
                           + wall.triangleTiles.erase(sameCorner<TrianglePosition>(position))
                           + wall.bigTriangleTiles.erase(sameCorner<BigTrianglePosition>(position));
    return removed > 0;
}

bool specialFixturePositionsAllowed(ScreenWall &wall)
{
    if (wall.heightRows != 1)
        return false;
    bool pruned = false;
    const auto holds = [&wall](CornerPosition position) {
        return holdsTile(wall, FixtureKind::roundCorner, position) || holdsTile(wall, FixtureKind::triangle, position)
               || holdsTile(wall, FixtureKind::bigTriangle, position);
    };
    // With tiles at tl, bl and tr, this step erases bl and gives true; the next finds nothing at
    // br, and |= keeps the earlier true. The two sides are independent, since pruning bl cannot
    // change what tr holds.
    if (holds(CornerPosition::tl))
        pruned |= pruneSpecialFixtures(wall, CornerPosition::bl);
    if (holds(CornerPosition::tr))
        pruned |= pruneSpecialFixtures(wall, CornerPosition::br);
    return pruned;
}

QString fixtureKindTitle(FixtureKind kind)
{
    switch (kind) {
    case FixtureKind::roundCorner: return QStringLiteral("Round Corner");
    case FixtureKind::triangle: return QStringLiteral("Triangle");
    case FixtureKind::bigTriangle: break;
    }
    return QStringLiteral("BIG Triangle");
}

QString fixtureTileName(FixtureKind kind, CornerPosition position)
{
    return QStringLiteral("ROE GP 2.6mm LED %1 Tile (%2)").arg(fixtureKindTitle(kind), positionLabel(position));
}

QString positionLabel(CornerPosition position)
{
    return storedText(position).toUpper();
}

CornerPosition verticalPartner(CornerPosition position)
{
    // The mapping is its own inverse: tl gives bl and bl gives tl. tileCellDisabled needs that,
    // because it looks from the empty cell back to the tile, while toggleTile goes from the tile
    // to the corner it excludes.
    switch (position) {
    case CornerPosition::tl: return CornerPosition::bl;
    case CornerPosition::tr: return CornerPosition::br;
    case CornerPosition::bl: return CornerPosition::tl;
    case CornerPosition::br: break;
    }
    return CornerPosition::tr;
}

CornerPosition horizontalPartner(CornerPosition position)
{
    switch (position) {
    case CornerPosition::tl: return CornerPosition::tr;
    case CornerPosition::tr: return CornerPosition::tl;
    case CornerPosition::bl: return CornerPosition::br;
    case CornerPosition::br: break;
    }
    return CornerPosition::bl;
}

bool singleHalfRow(const ScreenWall &wall)
{
    // Either flag is enough, because with one row the first row and the last row are the same.
    return wall.heightRows == 1
           && (wall.firstRowHalf || wall.lastRowHalf || wall.product == ProductType::graphiteHalf);
}

bool singleColumn(const ScreenWall &wall)
{
    return wall.widthPanels == 1;
}

bool holdsTile(const ScreenWall &wall, FixtureKind kind, CornerPosition position)
{
    switch (kind) {
    case FixtureKind::roundCorner: return wall.cornerTiles.count(position) > 0;
    case FixtureKind::triangle: return wall.triangleTiles.count(sameCorner<TrianglePosition>(position)) > 0;
    case FixtureKind::bigTriangle: break;
    }
    return wall.bigTriangleTiles.count(sameCorner<BigTrianglePosition>(position)) > 0;
}

bool tileCellDisabled(const ScreenWall &wall, FixtureKind kind, CornerPosition position)
{
    // Tested first so that a tile already placed can still be tapped off, even when its partner
    // corner is held too.
    if (holdsTile(wall, kind, position))
        return false;
    // On a single half row with a triangle at tl, the triangle cell at bl is locked but the
    // round-corner cell at bl is not.
    return (singleHalfRow(wall) && holdsTile(wall, kind, verticalPartner(position)))
           || (singleColumn(wall) && holdsTile(wall, kind, horizontalPartner(position)));
}

std::vector<WallEdit> pruneSpecialFixtures(CornerPosition position)
{
    std::vector<WallEdit> edits;
    for (const FixtureKind kind : kFixtureKinds)
        edits.push_back(removeTile(kind, position));
    return edits;
}

std::vector<WallEdit> toggleTile(const ScreenWall &wall, FixtureKind kind, CornerPosition position, bool isOn)
{
    if (isOn)
        return {removeTile(kind, position)};
    std::vector<WallEdit> edits{setTile(kind, position, true)};
    // One corner carries one kind of tile.
    for (const FixtureKind other : kFixtureKinds) {
        if (other != kind)
            edits.push_back(removeTile(other, position));
    }
    // Inserting changes neither the rows nor the width: the shape read now holds after it.
    const auto addPrune = [&edits](CornerPosition partner) {
        for (WallEdit &edit : pruneSpecialFixtures(partner))
            edits.push_back(std::move(edit));
    };
    // Both shape tests can hold. On a screen of one half-height panel, a tap at tl gives one
    // insertion, two removals of the other kinds, three removals at bl and three at tr: nine
    // edits. The diagonal corner br gets none.
    if (singleHalfRow(wall))
        addPrune(verticalPartner(position));
    if (singleColumn(wall))
        addPrune(horizontalPartner(position));
    return edits;
}

std::vector<WallEdit> clearSpecialFixtureTiles(bool enabled)
{
    if (enabled)
        return {};
    return {[](ScreenWall &w) { w.cornerTiles.clear(); }, [](ScreenWall &w) { w.triangleTiles.clear(); },
            [](ScreenWall &w) { w.bigTriangleTiles.clear(); }};
}

} // namespace vm
