/*
 * Turns the list of screens into display units, the shared input of the templates.
 * buildDisplayUnits walks the screens once and sends a lone screen to screenUnit and a group to
 * groupUnit. Both fill the unit's regions through nativeRegion, where design size equals native
 * size; layOutMixedStrip then stretches the regions of a mixed group, so there the artboard and
 * the raster are different pictures. The label functions read a finished unit and rebuild names
 * from its regions.
 */
#include "exports/DisplayUnits.h"

#include "exports/DesignExportHelpers.h"
#include "model/CanvasLayout.h"
#include "model/CanvasSplit.h"
#include "model/GroupMembership.h"
#include "model/Numeric.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"

#include <algorithm>
#include <set>

namespace vm {

namespace {

bool isVanish(const ScreenWall &wall)
{
    return wall.product == ProductType::roeVanishV8SMKII;
}

// Design size starts as the native size and scale keeps its default of 1. Only the offsets may
// differ between the two pictures, until a mixed strip changes the rest.
Region nativeRegion(const ScreenWall &wall, int64_t width, int64_t height, int64_t nativeX, int64_t nativeY,
                    int64_t designX, int64_t designY)
{
    Region region;
    region.wall = wall;
    region.nativeW = region.designW = width;
    region.nativeH = region.designH = height;
    region.nativeOffX = nativeX;
    region.nativeOffY = nativeY;
    region.designOffX = designX;
    region.designOffY = designY;
    return region;
}

// The members side by side on one height, each scaled to it. A member without pixel rows
// cannot be scaled: it keeps its native size at scale 1.
void layOutMixedStrip(DisplayUnit &unit, const std::vector<ScreenWall> &members)
{
    // The tallest member sets the strip's height, so members are enlarged or kept, and scale never
    // exceeds 1.
    int64_t stripHeight = 0;
    for (const ScreenWall &member : members)
        stripHeight = std::max(stripHeight, pixelHeight(member));

    int64_t x = 0;
    for (const ScreenWall &member : wallsSortedByGroupPanelCol(members)) {
        const int64_t width = pixelWidth(member);
        const int64_t height = pixelHeight(member);
        Region region = nativeRegion(member, width, height, member.groupPanelCol, member.groupPanelRow, x, 0);
        // Beyond guarding the division by height, this makes stripHeight positive too, since it is
        // at least this height.
        if (height > 0) {
            // With a strip of 1080, a member of 1000 x 540 becomes 2000 x 1080 at scale 0.5. The
            // next member starts at the rounded width, so neighbours touch without a gap.
            region.designW = roundOr(static_cast<double>(width) * static_cast<double>(stripHeight)
                                     / static_cast<double>(height));
            region.designH = stripHeight;
            region.scale = static_cast<double>(height) / static_cast<double>(stripHeight);
        }
        x += region.designW;
        unit.regions.push_back(std::move(region));
    }
    unit.artboardW = x;
    unit.artboardH = stripHeight;
}

DisplayUnit groupUnit(const QUuid &groupID, const std::vector<ScreenWall> &members)
{
    DisplayUnit unit;
    unit.groupID = groupID;
    // The canvas the group is designed at, each member (or part of one) at its place; a member's
    // window holds its margins round its panels.
    const GroupCanvasLayout canvas = groupDesignLayout(GroupMembers(addressesOf(members)));
    unit.rasterW = canvas.width;
    unit.rasterH = canvas.height;
    unit.isMixed = isMixedGroup(members);

    // The raster keeps the canvas size in both cases; only the artboard follows the strip.
    if (unit.isMixed) {
        layOutMixedStrip(unit, members);
    } else {
        unit.artboardW = canvas.width;
        unit.artboardH = canvas.height;
        // A member cut into parts has several places and so gives several regions, each with its
        // own copy of the wall.
        for (const GroupMemberPlace &place : canvas.places) {
            const PixelRect &r = place.shown;
            Region region = nativeRegion(*place.member, r.width, r.height, r.x, r.y, r.x, r.y);
            region.memberPartSuffix = place.nameSuffix();
            region.partNumber = std::max<int64_t>(place.part, 0);
            unit.regions.push_back(std::move(region));
        }
    }

    // The group name of the first grouped wall wins, then the first named wall's own name, then
    // the fixed word.
    if (const ScreenWall *grouped = firstGroupedWall(members))
        unit.serifName = grouped->groupName;
    else if (const ScreenWall *named = firstNamedWall(members))
        unit.serifName = named->name;
    else
        unit.serifName = QStringLiteral("Group");
    return unit;
}

DisplayUnit screenUnit(const ScreenWall &wall)
{
    DisplayUnit unit;
    unit.serifName = wall.name.isEmpty() ? productDisplayName(wall) : wall.name;
    // The canvas the processor receives, as every page and file reads it.
    unit.artboardW = canvasWidth(wall);
    unit.artboardH = canvasHeight(wall);

    // A split count of 0 or 1 means no cut in that direction.
    if (wall.canvasSplitCols >= 2 || wall.canvasSplitRows >= 2) {
        // Each band or section: what the window shows of it, in the screen's picture (the
        // window's, over bands), and where the processor takes it on the canvas.
        const PixelRect window = screenPictureRect(wall);
        unit.rasterW = window.width;
        unit.rasterH = window.height;
        for (const CanvasPart &part : canvasParts(wall)) {
            Region region = nativeRegion(wall, part.source.width, part.source.height, part.source.x - window.x,
                                         part.source.y - window.y, part.target.x, part.target.y);
            region.partNumber = part.number;
            unit.regions.push_back(std::move(region));
        }
    } else {
        unit.rasterW = unit.artboardW;
        unit.rasterH = unit.artboardH;
    }

    // Also covers a split screen whose canvasParts list is empty, so a screen's unit has at least
    // one region.
    if (unit.regions.empty())
        unit.regions.push_back(nativeRegion(wall, unit.rasterW, unit.rasterH, 0, 0, 0, 0));
    return unit;
}

} // namespace

// An empty list or a single member is never mixed.
bool isMixedGroup(const std::vector<ScreenWall> &members)
{
    return std::any_of(members.begin(), members.end(), isVanish) && !std::all_of(members.begin(), members.end(), isVanish);
}

std::vector<DisplayUnit> buildDisplayUnits(const std::vector<ScreenWall> &given)
{
    // The loop and wallsInGroup both read this adjusted list, not the given one, so they agree on
    // who is in a group.
    const std::vector<ScreenWall> walls = withGroupsOfOneAlone(given);
    std::vector<DisplayUnit> units;
    std::set<QUuid> handledGroups;
    for (const ScreenWall &wall : walls) {
        if (!wall.processorGroupID) {
            units.push_back(screenUnit(wall));
            continue;
        }
        const QUuid group = *wall.processorGroupID;
        // Later members of a group are skipped: screens A (group G), B (alone), C (group G) give
        // the units G, B.
        if (!handledGroups.insert(group).second)
            continue;
        units.push_back(groupUnit(group, wallsInGroup(walls, group)));
    }
    return units;
}

std::vector<ScreenWall> wallsSortedByGroupPanelCol(std::vector<ScreenWall> walls)
{
    std::stable_sort(walls.begin(), walls.end(),
                     [](const ScreenWall &a, const ScreenWall &b) { return a.groupPanelCol < b.groupPanelCol; });
    return walls;
}

QString regionLabel(const Region &region)
{
    return region.wall.name.isEmpty() ? productDisplayName(region.wall) : region.wall.name;
}

// An index out of range throws, because of at().
QString regionLabelInUnit(const DisplayUnit &unit, std::size_t regionIndex)
{
    const Region &region = unit.regions.at(regionIndex);
    QString label = regionLabel(region);
    // A member part's suffix takes precedence. Otherwise a part of a split screen is numbered from
    // 1, so partNumber 1 reads " Band 2". A lone region with partNumber 0 keeps the plain label,
    // while a lone later part is still numbered.
    if (!region.memberPartSuffix.isEmpty())
        label += region.memberPartSuffix;
    else if (!unit.groupID && (unit.regions.size() > 1 || region.partNumber > 0)) {
        const bool bands = region.wall.canvasSplitCols >= 2;
        label += (bands ? QStringLiteral(" Band ") : QStringLiteral(" Section ")) + QString::number(region.partNumber + 1);
    }
    return label;
}

QString regionTitle(const DisplayUnit &unit, std::size_t regionIndex)
{
    return unit.serifName + QLatin1Char('_') + regionLabelInUnit(unit, regionIndex);
}

} // namespace vm
