#include "model/SpecialFixturePruning.h"

#include "model/EnumCases.h"

namespace vm {

namespace {

// The three kinds share their four corners in the same order.
template <class Position>
Position sameCorner(CornerPosition position)
{
    return allCases<Position>()[caseIndex(position)];
}

bool holds(const ScreenWall &wall, CornerPosition position)
{
    return wall.cornerTiles.count(position) || wall.triangleTiles.count(sameCorner<TrianglePosition>(position))
           || wall.bigTriangleTiles.count(sameCorner<BigTrianglePosition>(position));
}

} // namespace

bool pruneSpecialFixtures(ScreenWall &wall, CornerPosition position)
{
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
    if (holds(wall, CornerPosition::tl))
        pruned |= pruneSpecialFixtures(wall, CornerPosition::bl);
    if (holds(wall, CornerPosition::tr))
        pruned |= pruneSpecialFixtures(wall, CornerPosition::br);
    return pruned;
}

} // namespace vm
