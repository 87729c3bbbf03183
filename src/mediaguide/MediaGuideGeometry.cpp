#include "mediaguide/MediaGuideGeometry.h"

#include "model/CanvasLayout.h"
#include "model/CanvasSplit.h"
#include "model/Numeric.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "model/plan/CanvasZones.h"

#include <algorithm>
#include <utility>

namespace vm {

namespace {

bool isRemapped(const ScreenWall &wall)
{
    return wall.groupCanvasY != 0 || readsSplitColumn(wall) || wall.canvasSplitCols >= 2 || wall.canvasSplitRows >= 2;
}

// A screen without panels takes no room across, wherever it stands.
int64_t widthInLayout(const ScreenWall &wall) { return hasPanels(wall) ? pixelWidth(wall) : 0; }

// Grows a running extent to take in a member at its place on the group canvas, as far as its
// canvas reaches (a window's margins past its panels included).
void growExtent(std::optional<PixelExtent> &extent, const ScreenWall &wall)
{
    const PixelExtent edge = hasPanels(wall) ? PixelExtent{memberCanvasRight(wall), memberCanvasBottom(wall)}
                                             : PixelExtent{wall.groupPanelCol, wall.groupPanelRow + pixelHeight(wall)};
    extent = extent ? PixelExtent{std::max(extent->width, edge.width), std::max(extent->height, edge.height)} : edge;
}

// The screens with panels where they are two or more members of one processor group, which the
// group's canvas lays out; none else.
std::vector<const ScreenWall *> groupedWithPanels(GroupMembers walls)
{
    std::vector<const ScreenWall *> kept;
    for (const ScreenWall *wall : walls) {
        if (!hasPanels(*wall))
            continue;
        if (!wall->processorGroupID || (!kept.empty() && kept.front()->processorGroupID != wall->processorGroupID))
            return {};
        kept.push_back(wall);
    }
    return kept.size() >= 2 ? kept : std::vector<const ScreenWall *>{};
}

bool isGroupOfMembers(std::span<const ScreenWall> walls) { return !groupedWithPanels(addressesOf(walls)).empty(); }

// The members' parts where the group's canvas holds them (groupCanvasLayout), each a piece of
// just its columns.
std::vector<MGRemapTile> groupPlaceTiles(std::span<const ScreenWall> walls)
{
    std::vector<MGRemapTile> tiles;
    for (const GroupMemberPlace &place : groupCanvasLayout(GroupMembers(addressesOf(walls))).places) {
        ScreenWall piece = *place.member;
        if (!place.isWhole())
            piece.widthPanels = place.columns;
        tiles.push_back({piece, place.rect.x, place.rect.y, place.rect.width, place.rect.height,
                         std::max<int64_t>(place.part, 0)});
    }
    return tiles;
}

// The group's canvas (groupCanvasLayout) where its members use processor units; none else.
std::optional<PixelExtent> groupLayoutCanvas(GroupMembers members)
{
    if (!anyUsesProcessorUnits(members))
        return std::nullopt;
    const GroupCanvasLayout canvas = groupCanvasLayout(members);
    return PixelExtent{canvas.width, canvas.height};
}

// The canvas a group of two or more members with panels is designed at (groupDesignLayout), when
// they use processor units and share one pitch; none else.
std::optional<PixelExtent> groupDesignCanvas(GroupMembers members)
{
    const std::vector<const ScreenWall *> kept = groupedWithPanels(members);
    if (kept.empty() || !anyUsesProcessorUnits(GroupMembers(kept)) || isMixedPitchGroup(kept))
        return std::nullopt;
    const GroupCanvasLayout canvas = groupDesignLayout(GroupMembers(kept));
    return PixelExtent{canvas.width, canvas.height};
}

// A list of tiles is never empty.
PixelExtent tileExtent(const std::vector<MGRemapTile> &tiles)
{
    std::optional<PixelExtent> extent;
    for (const MGRemapTile &tile : tiles) {
        const PixelExtent edge{tile.canvasX + tile.width, tile.canvasY + tile.height};
        extent = extent ? PixelExtent{std::max(extent->width, edge.width), std::max(extent->height, edge.height)}
                        : edge;
    }
    return *extent;
}

// A piece at its place, as large as it is.
MGRemapTile pieceAt(const ScreenWall &piece, int64_t x, int64_t y, int64_t number = 0)
{
    return {piece, x, y, widthInLayout(piece), pixelHeight(piece), number};
}

// `count` copies of a piece from the canvas origin on, one step apart.
void appendRepeats(const ScreenWall &piece, int64_t count, int64_t stepX, int64_t stepY, std::vector<MGRemapTile> &tiles)
{
    for (int64_t k = 0; k < count; ++k)
        tiles.push_back(pieceAt(piece, k * stepX, k * stepY, k));
}

void appendTiles(const ScreenWall &wall, std::vector<MGRemapTile> &tiles)
{
    // A lone screen's bands or sections stand where its processor takes them, as far as its
    // canvas window shows them (CanvasLayout.h).
    if (!wall.processorGroupID && (wall.canvasSplitCols >= 2 || wall.canvasSplitRows >= 2)) {
        ScreenWall piece = wall;
        if (wall.canvasSplitCols >= 2)
            piece.heightRows = std::max(columnBandRows(wall), columnBandSpan(wall, wall.canvasSplitCols - 1).count());
        else
            piece.widthPanels = rowSectionColumns(wall);
        for (const CanvasPart &part : canvasParts(wall))
            tiles.push_back({piece, part.target.x, part.target.y, part.source.width, part.source.height, part.number});
        return;
    }
    // Column groups before row bands; bands and split pieces sit where their settings put
    // them, not at the screen's layout position. Remainder rows or columns get no piece.
    if (wall.canvasSplitCols >= 2) {
        ScreenWall piece = wall;
        piece.heightRows = columnBandRows(wall);
        appendRepeats(piece, wall.canvasSplitCols, pixelWidth(wall) + wall.canvasColSpacingX, 0, tiles);
        return;
    }
    if (wall.canvasSplitRows >= 2) {
        ScreenWall piece = wall;
        piece.widthPanels = rowSectionColumns(wall);
        appendRepeats(piece, rowSectionsWithPanels(wall), 0, pixelHeight(wall) + wall.canvasRowSpacingY, tiles);
        return;
    }
    // A lone screen's split column places nothing: it stands whole, as without it.
    if (const std::optional<int64_t> split = splitColumnInForce(wall)) {
        ScreenWall first = wall;
        first.widthPanels = *split;
        ScreenWall second = wall;
        second.widthPanels = wall.widthPanels - *split;
        tiles.push_back(pieceAt(first, wall.groupPanelCol, wall.groupCanvasY, 0));
        tiles.push_back(pieceAt(second, wall.canvasSplitOffsetX, wall.canvasSplitOffsetY, 1));
        return;
    }
    tiles.push_back(pieceAt(wall, wall.groupPanelCol, wall.groupCanvasY != 0 ? wall.groupCanvasY : wall.groupPanelRow));
}

// A lone screen's own canvas in the full raster: the canvas its processor receives.
PixelExtent loneScreenCanvas(const ScreenWall &wall)
{
    return {canvasWidth(wall), canvasHeight(wall)};
}

PixelExtent groupCanvas(const std::vector<const ScreenWall *> &members)
{
    if (isMixedPitchGroup(members)) {
        const PhysicalMaster master = physicalMaster(members);
        return {master.width, master.height};
    }

    if (const std::optional<PixelExtent> design = groupDesignCanvas(GroupMembers(members)))
        return *design;
    // Each member at its place; a member's manual canvas is a window of its own panels that
    // reaches past them with its margins.
    std::optional<PixelExtent> extent;
    for (const ScreenWall *member : members)
        growExtent(extent, *member);
    return *extent;
}

} // namespace

std::optional<std::vector<MGRemapTile>> remapTiles(std::span<const ScreenWall> walls)
{
    // A remapped group: its parts where the group's canvas holds them, as every page and file
    // reads it.
    if (isGroupOfMembers(walls)
        && std::any_of(walls.begin(), walls.end(), [](const ScreenWall &w) { return hasPanels(w) && isRemapped(w); }))
        return groupPlaceTiles(walls);
    std::vector<const ScreenWall *> kept;
    for (const ScreenWall &wall : walls) {
        if (hasPanels(wall))
            kept.push_back(&wall);
    }
    if (std::none_of(kept.begin(), kept.end(), [](const ScreenWall *w) { return isRemapped(*w); }))
        return std::nullopt;

    std::vector<MGRemapTile> tiles;
    for (const ScreenWall *wall : kept)
        appendTiles(*wall, tiles);
    return tiles;
}

PixelExtent canvasPixelExtent(std::span<const ScreenWall> walls)
{
    // A group is designed at one canvas in every file.
    if (const std::optional<PixelExtent> design = groupDesignCanvas(GroupMembers(addressesOf(walls))))
        return *design;
    const ScreenWall *splitWall = firstSplitColumnWall(walls);
    if (splitWall && splitWall->canvasRemapContentMode == CanvasRemapContentMode::remappedCanvas) {
        if (const auto tiles = remapTiles(walls))
            return tileExtent(*tiles);
    }
    std::optional<PixelExtent> layout;
    for (const ScreenWall &wall : walls)
        growExtent(layout, wall);
    return layout.value_or(PixelExtent{1, 1});
}

PixelExtent groupTableCanvas(std::span<const ScreenWall> members)
{
    return canvasPixelExtent(members);
}

std::optional<PixelExtent> remapCanvasExtent(std::span<const ScreenWall> walls)
{
    const auto tiles = remapTiles(walls);
    if (!tiles)
        return std::nullopt;
    // A group's processor canvas: the one layout every page and file reads.
    if (const std::vector<const ScreenWall *> members = groupedWithPanels(addressesOf(walls)); !members.empty()) {
        if (const std::optional<PixelExtent> canvas = groupLayoutCanvas(GroupMembers(members)))
            return *canvas;
    }
    return tileExtent(*tiles);
}

PixelExtent loneCanvasSize(const ScreenWall &wall)
{
    return loneScreenCanvas(wall);
}

PixelExtent groupCanvasSize(const std::vector<const ScreenWall *> &members)
{
    std::vector<ScreenWall> copies;
    copies.reserve(members.size());
    for (const ScreenWall *member : members)
        copies.push_back(*member);
    return canvasPixelExtent(copies);
}

PixelExtent fullRasterCanvasSize(std::span<const ScreenWall> walls)
{
    PixelExtent total;
    for (size_t i = 0; i < walls.size(); ++i) {
        const ScreenWall &wall = walls[i];
        PixelExtent canvas;
        if (!wall.processorGroupID) {
            canvas = loneScreenCanvas(wall);
        } else {
            // A group counts once, where its first member stands.
            const bool seenBefore = std::any_of(walls.begin(), walls.begin() + static_cast<std::ptrdiff_t>(i),
                                                [&](const ScreenWall &w) { return w.processorGroupID == wall.processorGroupID; });
            if (seenBefore)
                continue;
            canvas = groupCanvas(wallsGroupedWith(walls, wall));
        }
        total.width += canvas.width;
        total.height = std::max(total.height, canvas.height);
    }
    return {std::max<int64_t>(1, total.width), std::max<int64_t>(1, total.height)};
}

bool hasCanvasSplitOrOffset(std::span<const ScreenWall> walls)
{
    return std::any_of(walls.begin(), walls.end(),
                       [](const ScreenWall &w) { return readsSplitColumn(w) || w.groupCanvasY != 0; });
}

bool hasProcessorGroups(std::span<const ScreenWall> walls)
{
    return std::any_of(walls.begin(), walls.end(), [](const ScreenWall &w) { return w.processorGroupID.has_value(); });
}

std::vector<GuideUnit> guideUnits(std::span<const ScreenWall> walls)
{
    std::vector<GuideUnit> units;
    QSet<QUuid> listed;
    for (const ScreenWall &wall : walls) {
        if (!wall.processorGroupID) {
            units.push_back({{wall}, false});
            continue;
        }
        if (listed.contains(*wall.processorGroupID))
            continue;
        listed.insert(*wall.processorGroupID);
        units.push_back({wallsInGroup(walls, *wall.processorGroupID), true});
    }
    return units;
}

bool isMixedPitchGroup(const std::vector<const ScreenWall *> &members)
{
    const auto isVanish = [](const ScreenWall *w) { return w->product == ProductType::roeVanishV8SMKII; };
    return std::any_of(members.begin(), members.end(), isVanish)
        && !std::all_of(members.begin(), members.end(), isVanish);
}

PhysicalMaster physicalMaster(const std::vector<const ScreenWall *> &members)
{
    PhysicalMaster master;
    if (members.empty())
        return master;
    master.height = pixelHeight(*members.front());
    for (const ScreenWall *member : members)
        master.height = std::max(master.height, pixelHeight(*member));
    const double height = static_cast<double>(master.height);
    for (const ScreenWall *member : members) {
        MasterMember scaled{pixelWidth(*member), pixelHeight(*member), pixelWidth(*member), 100.0};
        if (scaled.nativeH > 0) {
            // Multiplied before dividing, so a width that lands on exactly one half rounds up.
            scaled.scaledW = roundOr(static_cast<double>(scaled.nativeW) * height / static_cast<double>(scaled.nativeH));
            scaled.scalePct = height / static_cast<double>(scaled.nativeH) * 100.0;
        }
        master.width += scaled.scaledW;
        master.members.push_back(scaled);
    }
    return master;
}

bool hasMixedPitchGroup(std::span<const ScreenWall> walls)
{
    QSet<QUuid> seen;
    for (const ScreenWall &wall : walls) {
        if (!wall.processorGroupID || seen.contains(*wall.processorGroupID))
            continue;
        seen.insert(*wall.processorGroupID);
        if (isMixedPitchGroup(wallsGroupedWith(walls, wall)))
            return true;
    }
    return false;
}

std::vector<ScreenWall> canvasSplitScreens(std::span<const ScreenWall> walls, QSet<QUuid> &seen)
{
    std::vector<ScreenWall> result;
    for (const ScreenWall &wall : walls) {
        if (!readsSplitColumn(wall))
            continue;
        const QUuid key = wall.processorGroupID.value_or(wall.id);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        result.push_back(wall);
    }
    return result;
}

const ScreenWall *firstSplitColumnWall(std::span<const ScreenWall> walls)
{
    const auto it = std::find_if(walls.begin(), walls.end(), [](const ScreenWall &w) { return readsSplitColumn(w); });
    return it == walls.end() ? nullptr : &*it;
}

} // namespace vm
