#include "exports/DisplayUnits.h"

#include "exports/DesignExportHelpers.h"
#include "model/CanvasSplit.h"
#include "model/GroupMembership.h"
#include "model/Numeric.h"
#include "model/PanelSpecs.h"
#include "model/ScreenPorts.h"

#include <algorithm>
#include <set>

namespace vm {

namespace {

bool isVanish(const ScreenWall &wall)
{
    return wall.product == ProductType::roeVanishV8SMKII;
}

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
    int64_t stripHeight = 0;
    for (const ScreenWall &member : members)
        stripHeight = std::max(stripHeight, pixelHeight(member));

    int64_t x = 0;
    for (const ScreenWall &member : wallsSortedByGroupPanelCol(members)) {
        const int64_t width = pixelWidth(member);
        const int64_t height = pixelHeight(member);
        Region region = nativeRegion(member, width, height, member.groupPanelCol, member.groupPanelRow, x, 0);
        if (height > 0) {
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
    for (const ScreenWall &member : members) {
        unit.rasterW = std::max(unit.rasterW, pixelWidth(member) + member.groupPanelCol);
        unit.rasterH = std::max(unit.rasterH, pixelHeight(member) + member.groupPanelRow);
    }
    unit.isMixed = isMixedGroup(members);

    if (unit.isMixed) {
        layOutMixedStrip(unit, members);
    } else {
        const ScreenWall *grouped = firstGroupedWall(members);
        const ScreenWall &anchor = grouped ? *grouped : members.front();
        unit.artboardW = anchor.manualCanvasWidth.value_or(unit.rasterW);
        unit.artboardH = anchor.manualCanvasHeight.value_or(unit.rasterH);
        for (const ScreenWall &member : members)
            unit.regions.push_back(nativeRegion(member, pixelWidth(member), pixelHeight(member), member.groupPanelCol,
                                                member.groupPanelRow, member.groupPanelCol + anchor.manualCanvasOffsetX,
                                                member.groupPanelRow + anchor.manualCanvasOffsetY));
    }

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
    unit.rasterW = wall.manualCanvasWidth.value_or(pixelWidth(wall));
    unit.rasterH = wall.manualCanvasHeight.value_or(pixelHeight(wall));

    const int64_t width = pixelWidth(wall);
    const int64_t height = pixelHeight(wall);
    if (wall.canvasSplitCols >= 2) {
        // Horizontal bands, side by side.
        const int64_t bandHeight = columnBandRows(wall) * panelPixelHeight(wall);
        for (int64_t k = 0; k < wall.canvasSplitCols; ++k)
            unit.regions.push_back(
                nativeRegion(wall, width, bandHeight, 0, k * bandHeight, k * (width + wall.canvasColSpacingX), 0));
    } else if (wall.canvasSplitRows >= 2) {
        // Vertical sections, stacked.
        const int64_t sectionWidth = std::max<int64_t>(1, wall.widthPanels / wall.canvasSplitRows) * panelPixelWidth(wall);
        for (int64_t k = 0; k < wall.canvasSplitRows; ++k)
            unit.regions.push_back(
                nativeRegion(wall, sectionWidth, height, k * sectionWidth, 0, 0, k * (height + wall.canvasRowSpacingY)));
    }

    if (unit.regions.empty()) {
        unit.regions.push_back(nativeRegion(wall, unit.rasterW, unit.rasterH, 0, 0, 0, 0));
        unit.artboardW = unit.rasterW;
        unit.artboardH = unit.rasterH;
    } else {
        unit.artboardW = canvasWidth(wall);
        unit.artboardH = canvasHeight(wall);
    }
    return unit;
}

} // namespace

bool isMixedGroup(const std::vector<ScreenWall> &members)
{
    return std::any_of(members.begin(), members.end(), isVanish) && !std::all_of(members.begin(), members.end(), isVanish);
}

std::vector<DisplayUnit> buildDisplayUnits(const std::vector<ScreenWall> &walls)
{
    std::vector<DisplayUnit> units;
    std::set<QUuid> handledGroups;
    for (const ScreenWall &wall : walls) {
        if (!wall.processorGroupID) {
            units.push_back(screenUnit(wall));
            continue;
        }
        const QUuid group = *wall.processorGroupID;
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

QString regionLabelInUnit(const DisplayUnit &unit, std::size_t regionIndex)
{
    const Region &region = unit.regions.at(regionIndex);
    QString label = regionLabel(region);
    if (!unit.groupID && unit.regions.size() > 1) {
        const bool bands = region.wall.canvasSplitCols >= 2;
        label += (bands ? QStringLiteral(" Band ") : QStringLiteral(" Section ")) + QString::number(regionIndex + 1);
    }
    return label;
}

QString regionTitle(const DisplayUnit &unit, std::size_t regionIndex)
{
    return unit.serifName + QLatin1Char('_') + regionLabelInUnit(unit, regionIndex);
}

} // namespace vm
