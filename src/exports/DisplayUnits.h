#pragma once
// The pictures the design templates are made of: one unit per processor group and one per
// screen outside any group, each holding the regions content designers fill, with their place
// in the processor's native raster and on the design artboard.

#include "model/ScreenWall.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>
#include <vector>

namespace vm {

// One screen, or one band or section of a split screen.
struct Region
{
    ScreenWall wall;
    int64_t nativeW = 0;
    int64_t nativeH = 0;
    int64_t nativeOffX = 0;
    int64_t nativeOffY = 0;
    int64_t designOffX = 0;
    int64_t designOffY = 0;
    int64_t designW = 0;
    int64_t designH = 0;
    // Native height ÷ design height in a mixed unit; exactly 1 otherwise.
    double scale = 1.0;
    // The band or section of a split screen, from 0, counted among all the split cuts.
    int64_t partNumber = 0;
    // A part of a group member the group's canvas cuts it into: what its name adds to the
    // member's (GroupMemberPlace::nameSuffix); empty otherwise.
    QString memberPartSuffix;
};

struct DisplayUnit
{
    // The group's or the screen's name: titles, identifiers and file names come from it.
    QString serifName;
    std::optional<QUuid> groupID;
    std::vector<Region> regions;
    int64_t artboardW = 0;
    int64_t artboardH = 0;
    int64_t rasterW = 0;
    int64_t rasterH = 0;
    // A group mixing Vanish screens with other products: drawn as a strip of one height.
    bool isMixed = false;
};

// One unit per processor group (where its first screen stands) and per lone screen, in the
// order of the screens (the active screens, in store order).
std::vector<DisplayUnit> buildDisplayUnits(const std::vector<ScreenWall> &walls);

// Sorted by groupPanelCol; screens in the same column keep their order.
std::vector<ScreenWall> wallsSortedByGroupPanelCol(std::vector<ScreenWall> walls);

// A group holding Vanish screens together with screens of another product: its members are laid
// out as a strip of one height, each scaled to it.
bool isMixedGroup(const std::vector<ScreenWall> &members);

// What the templates call a region: its screen's name, else the screen's product.
QString regionLabel(const Region &region);

// A region's name within its unit: its label; a band or section of a split screen adds
// " Band k" or " Section k", a group member's row section " Section k" and the parts of its split
// column " Part k", so the parts of one screen are told apart.
QString regionLabelInUnit(const DisplayUnit &unit, std::size_t regionIndex);

// The file title of a region: the unit's name and the region's label in its unit.
QString regionTitle(const DisplayUnit &unit, std::size_t regionIndex);

} // namespace vm
