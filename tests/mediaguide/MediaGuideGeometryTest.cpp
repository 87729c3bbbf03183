#include <gtest/gtest.h>

#include "grid/GridTestWalls.h"
#include "mediaguide/MediaGuideGeometry.h"

#include <QUuid>

#include <optional>
#include <string>
#include <vector>

using namespace vm;

namespace {

// "ROE Diamond 2.6" panels are 192 × 192 pixels: a screen of w × h panels is 192w × 192h.
constexpr int64_t kPanel = 192;

ScreenWall screen(int64_t width, int64_t height, int64_t col = 0, int64_t row = 0,
                  ProductType product = ProductType::roeDiamond26)
{
    return test::gridWall(product, width, height, [&](ScreenWall &wall) {
        wall.groupPanelCol = col;
        wall.groupPanelRow = row;
    });
}

ScreenWall rowBands(ScreenWall wall, int64_t bands, int64_t gap)
{
    wall.canvasSplitRows = bands;
    wall.canvasRowSpacingY = gap;
    return wall;
}

ScreenWall columnGroups(ScreenWall wall, int64_t groups, int64_t gap)
{
    wall.canvasSplitCols = groups;
    wall.canvasColSpacingX = gap;
    return wall;
}

ScreenWall splitAt(ScreenWall wall, int64_t column, int64_t offsetX, int64_t offsetY,
                   CanvasRemapContentMode mode = CanvasRemapContentMode::physicalLayout)
{
    wall.canvasSplitCol = column;
    wall.canvasSplitOffsetX = offsetX;
    wall.canvasSplitOffsetY = offsetY;
    wall.canvasRemapContentMode = mode;
    return wall;
}

ScreenWall withCanvasY(ScreenWall wall, int64_t y)
{
    wall.groupCanvasY = y;
    return wall;
}

ScreenWall inGroup(ScreenWall wall, const QUuid &group, const QString &groupName = {})
{
    wall.processorGroupID = group;
    wall.groupName = groupName;
    return wall;
}

ScreenWall withManualCanvas(ScreenWall wall, int64_t width, int64_t height)
{
    wall.manualCanvasWidth = width;
    wall.manualCanvasHeight = height;
    return wall;
}

ScreenWall projector(int64_t width, int64_t height, ProjectorResolution resolution, int64_t verticalOverlap = 600)
{
    ScreenWall wall = screen(width, height, 0, 0, ProductType::projector);
    wall.projectorSpec = ProjectorSpec{resolution, 600, verticalOverlap};
    return wall;
}

// A custom panel with no pixel rows: its screens have a width but no height.
ScreenWall flatCustom(int64_t width, int64_t height)
{
    ScreenWall wall = screen(width, height, 0, 0, ProductType::custom);
    wall.customSpec = CustomProduct{};
    wall.customSpec->pixelsWide = 100;
    wall.customSpec->pixelsTall = 0;
    return wall;
}

const QUuid kGroupA = QUuid::fromString(QStringLiteral("{6f1b5c3e-1111-4a5e-9d6b-0a0a0a0a0a01}"));
const QUuid kGroupB = QUuid::fromString(QStringLiteral("{6f1b5c3e-2222-4a5e-9d6b-0a0a0a0a0a02}"));

} // namespace

TEST(MediaGuideGeometry, RemapTiles)
{
    // A tile expected from the screen at index `source`, cut to widthPanels × heightRows.
    struct Tile
    {
        size_t source;
        int64_t widthPanels, heightRows, x, y;
    };
    struct Case
    {
        std::string name;
        std::vector<ScreenWall> walls;
        std::optional<std::vector<Tile>> tiles;
    };
    const int64_t h = 2 * kPanel;
    const std::vector<Case> cases{
        // Ten columns in three bands of four, the last holding two: the tenth column stands in
        // it, and bands start at the canvas origin whatever the layout position.
        {"row bands", {rowBands(screen(10, 2, 500, 300), 3, 20)},
         {{{0, 4, 2, 0, 0}, {0, 4, 2, 0, h + 20}, {0, 4, 2, 0, 2 * (h + 20)}}}},
        // A band past the last column holds no panel: left out, as the remap leaves it.
        {"fewer columns than bands keep one column each", {rowBands(screen(2, 2), 3, 0)},
         {{{0, 1, 2, 0, 0}, {0, 1, 2, 0, h}}}},
        // Five rows in two groups: two and three, the canvas as tall as the taller.
        {"column groups", {columnGroups(screen(4, 5, 70, 80), 2, 30)},
         {{{0, 4, 3, 0, 0}, {0, 4, 3, 4 * kPanel + 30, 0}}}},
        {"column groups win over row bands", {rowBands(columnGroups(screen(4, 5), 2, 0), 3, 0)},
         {{{0, 4, 3, 0, 0}, {0, 4, 3, 4 * kPanel, 0}}}},
        // A member's first piece keeps its layout column and takes the canvas y even when it is 0.
        // These are members: a lone screen's split parts stand on its own canvas instead (below).
        {"split column inside the width", {inGroup(splitAt(screen(10, 2, 100, 50), 4, 2000, 300), kGroupA)},
         {{{0, 4, 2, 100, 0}, {0, 6, 2, 2000, 300}}}},
        {"split column 0 gives one piece", {inGroup(splitAt(screen(10, 2, 100, 50), 0, 2000, 300), kGroupA)},
         {{{0, 10, 2, 100, 50}}}},
        {"split column at the width gives one piece", {inGroup(splitAt(screen(10, 2, 100, 50), 10, 2000, 300), kGroupA)},
         {{{0, 10, 2, 100, 50}}}},
        // A split column belongs to a group's canvas: a lone screen's places nothing, and the
        // screen is not remapped (it once stood in two parts side by side).
        {"a lone screen's split column places nothing", {splitAt(screen(10, 2, 100, 50), 4, 2000, 300)},
         std::nullopt},
        // Only one member is remapped, yet every member gets its tile.
        {"canvas y on one group member",
         {inGroup(withCanvasY(screen(10, 5), 540), kGroupA), inGroup(screen(5, 5, 1920, 100), kGroupA)},
         {{{0, 10, 5, 0, 540}, {1, 5, 5, 1920, 100}}}},
        {"screens without panels are dropped first",
         {screen(3, 2), splitAt(screen(0, 2), 1, 0, 0), rowBands(screen(4, 1, 0, 900), 2, 0)},
         {{{0, 3, 2, 0, 0}, {2, 2, 1, 0, 0}, {2, 2, 1, 0, kPanel}}}},
        {"only a screen without panels is remapped", {screen(3, 2), rowBands(screen(6, 0), 3, 0)}, std::nullopt},
        {"nothing remapped", {screen(3, 2), screen(2, 2, 576, 0)}, std::nullopt},
        {"no screens", {}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto tiles = remapTiles(c.walls);
        ASSERT_EQ(tiles.has_value(), c.tiles.has_value());
        if (!tiles)
            continue;
        ASSERT_EQ(tiles->size(), c.tiles->size());
        for (size_t i = 0; i < tiles->size(); ++i) {
            const MGRemapTile &tile = (*tiles)[i];
            const Tile &expected = (*c.tiles)[i];
            EXPECT_EQ(tile.wall.widthPanels, expected.widthPanels) << "tile " << i;
            EXPECT_EQ(tile.wall.heightRows, expected.heightRows) << "tile " << i;
            EXPECT_EQ(tile.canvasX, expected.x) << "tile " << i;
            EXPECT_EQ(tile.canvasY, expected.y) << "tile " << i;
            // Apart from its size the piece is the screen itself.
            ScreenWall restored = tile.wall;
            restored.widthPanels = c.walls[expected.source].widthPanels;
            restored.heightRows = c.walls[expected.source].heightRows;
            EXPECT_EQ(restored, c.walls[expected.source]) << "tile " << i;
        }
    }
}

TEST(MediaGuideGeometry, CanvasPixelExtentAndRemapCanvasExtent)
{
    using Mode = CanvasRemapContentMode;
    struct Case
    {
        std::string name;
        std::vector<ScreenWall> walls;
        PixelExtent pixelExtent;
        std::optional<PixelExtent> remapExtent;
    };
    // The split member: 10 × 2 at (100, 50), cut after 4 columns, the rest at (2000, 300).
    const PixelExtent splitLayout{100 + 10 * kPanel, 50 + 2 * kPanel};
    const PixelExtent splitPieces{2000 + 6 * kPanel, 300 + 2 * kPanel};
    const std::vector<Case> cases{
        {"no screens", {}, {1, 1}, std::nullopt},
        {"layout of plain screens", {screen(4, 2), screen(2, 3, 1000, 100)},
         {1000 + 2 * kPanel, 100 + 3 * kPanel}, std::nullopt},
        // Five columns without rows have no pixel width; the screen's rows still count down.
        {"a screen without rows takes no width", {screen(4, 2), screen(5, 0, 100, 0), screen(0, 3, 0, 10)},
         {4 * kPanel, 10 + 3 * kPanel}, std::nullopt},
        {"split member in its layout", {inGroup(splitAt(screen(10, 2, 100, 50), 4, 2000, 300), kGroupA)}, splitLayout,
         splitPieces},
        {"split member on the remapped canvas",
         {inGroup(splitAt(screen(10, 2, 100, 50), 4, 2000, 300, Mode::remappedCanvas), kGroupA)}, splitPieces,
         splitPieces},
        // Without a split column the content mode is never asked: bands are measured in the layout.
        {"bands only, remapped canvas mode", {[] {
             ScreenWall wall = rowBands(screen(10, 2), 3, 20);
             wall.canvasRemapContentMode = Mode::remappedCanvas;
             return wall;
         }()},
         {10 * kPanel, 2 * kPanel}, PixelExtent{4 * kPanel, 3 * 2 * kPanel + 2 * 20}},
        // The first split-column screen decides, even when a later one asks for the remapped canvas.
        {"first split member decides",
         {inGroup(splitAt(screen(2, 1), 1, 0, 100), kGroupA),
          inGroup(splitAt(screen(10, 2, 100, 50), 4, 2000, 300, Mode::remappedCanvas), kGroupA)},
         splitLayout, splitPieces},
        {"split member without panels ahead of a remapped one",
         {inGroup(splitAt(screen(0, 0), 1, 0, 0, Mode::remappedCanvas), kGroupA),
          inGroup(splitAt(screen(10, 2, 100, 50), 4, 2000, 300), kGroupA)},
         splitPieces, splitPieces},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(canvasPixelExtent(c.walls), c.pixelExtent);
        EXPECT_EQ(remapCanvasExtent(c.walls), c.remapExtent);
    }
}

TEST(MediaGuideGeometry, FullRasterCanvasSize)
{
    const ScreenWall vanish = screen(10, 5, 0, 0, ProductType::roeVanishV8SMKII); // 1120 × 560
    const ScreenWall onyx = screen(4, 2, 1120, 0, ProductType::roeBO2);          // 704 × 352
    struct Case
    {
        std::string name;
        std::vector<ScreenWall> walls;
        PixelExtent size;
    };
    const std::vector<Case> cases{
        {"no screens", {}, {1, 1}},
        {"two lone screens side by side",
         {projector(1, 1, ProjectorResolution::hd1080p), projector(1, 1, ProjectorResolution::hd720p)}, {3200, 1080}},
        {"manual canvas", {withManualCanvas(screen(10, 2), 1500, 700), screen(1, 1)}, {1500 + kPanel, 700}},
        {"row bands", {rowBands(screen(10, 2), 3, 20)}, {4 * kPanel, 3 * 2 * kPanel + 2 * 20}},
        {"column groups", {columnGroups(screen(4, 5), 2, 30)}, {2 * 4 * kPanel + 30, 3 * kPanel}},
        // Column groups win over row bands, as in the remap and the templates.
        {"column groups before row bands", {columnGroups(rowBands(screen(10, 2), 3, 20), 2, 30)},
         {2 * 10 * kPanel + 30, kPanel}},
        // Two 1920-wide projectors in two groups: each group is the screen's canvas, blend
        // overlap taken off, as the card and the script give it.
        {"projector column groups take the overlap off", {columnGroups(projector(2, 1, ProjectorResolution::hd1080p), 2, 0)},
         {2 * (2 * 1920 - 600), 1080}},
        {"screens without panels", {screen(0, 3), screen(4, 0)}, {1, 3 * kPanel}},
        {"plain group by its layout",
         {inGroup(screen(10, 5, 0, 0), kGroupA), inGroup(screen(5, 2, 1920, 400), kGroupA)},
         {1920 + 5 * kPanel, 5 * kPanel}},
        // A member's manual canvas is the window of its own panels: the group counts its members'
        // canvases, whichever member is named, each window past its panels with its margins (it
        // used to count the panels alone, 1680 × 560).
        {"plain group with windowed members",
         {inGroup(withManualCanvas(vanish, 9000, 9000), kGroupA),
          inGroup(withManualCanvas(screen(5, 5, 1120, 0, ProductType::roeVanishV8SMKII), 3000, 600), kGroupA,
                  QStringLiteral("Stage"))},
         {9000, 9000}},
        // A group counts once, at its first member, wherever the others stand in the list.
        {"group counted at its first member",
         {inGroup(screen(2, 2), kGroupA), screen(3, 1), inGroup(screen(2, 4, 2 * kPanel, 0), kGroupA)},
         {4 * kPanel + 3 * kPanel, 4 * kPanel}},
        // 704 × 352 scaled to 560 high is 1120 wide; overrides do not apply to a mixed group.
        {"mixed group", {inGroup(vanish, kGroupA), inGroup(withManualCanvas(onyx, 1, 1), kGroupA, QStringLiteral("Mix"))},
         {1120 + 1120, 560}},
        // 336 × 3584 scaled to 3696 high is 346.5 wide: halves go up.
        {"mixed group rounds halves away from zero",
         {inGroup(screen(3, 32, 0, 0, ProductType::roeVanishV8SMKII), kGroupA),
          inGroup(screen(3, 21, 0, 0, ProductType::roeBO2), kGroupA)},
         {347 + 528, 3696}},
        // Members without pixel rows cannot be scaled: they keep their own width.
        {"mixed member without rows: projector overlap",
         {inGroup(vanish, kGroupA), inGroup(projector(2, 2, ProjectorResolution::hd1080p, 2160), kGroupA)},
         {1120 + (2 * 1920 - 600), 560}},
        {"mixed member without rows: custom panel",
         {inGroup(vanish, kGroupA), inGroup(flatCustom(3, 2), kGroupA)}, {1120 + 300, 560}},
        {"mixed group with no rows at all",
         {inGroup(screen(4, 0, 0, 0, ProductType::roeVanishV8SMKII), kGroupA), inGroup(flatCustom(3, 2), kGroupA)},
         {300, 1}},
        {"lone screen, mixed group and plain group",
         {screen(2, 1), inGroup(vanish, kGroupA), inGroup(onyx, kGroupA), inGroup(screen(1, 4), kGroupB)},
         {2 * kPanel + 2240 + kPanel, 4 * kPanel}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fullRasterCanvasSize(c.walls), c.size);
    }
}

TEST(MediaGuideGeometry, ListPredicates)
{
    struct Case
    {
        std::string name;
        std::vector<ScreenWall> walls;
        bool splitOrOffset, groups;
        std::optional<size_t> firstSplit;
    };
    const std::vector<Case> cases{
        {"no screens", {}, false, false, std::nullopt},
        {"bands and column groups only", {rowBands(screen(4, 2), 2, 0), columnGroups(screen(4, 2), 2, 0)},
         false, false, std::nullopt},
        {"split column 0 still counts", {screen(2, 2), inGroup(splitAt(screen(4, 2), 0, 0, 0), kGroupA),
                                         inGroup(splitAt(screen(4, 2), 2, 0, 0), kGroupA)},
         true, true, 1},
        // A lone screen's split column places nothing.
        {"a lone screen's split column", {screen(2, 2), splitAt(screen(4, 2), 2, 0, 0)}, false, false, std::nullopt},
        {"canvas y only", {inGroup(screen(2, 2), kGroupA), inGroup(withCanvasY(screen(2, 2), 540), kGroupA)},
         true, true, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hasCanvasSplitOrOffset(c.walls), c.splitOrOffset);
        EXPECT_EQ(hasProcessorGroups(c.walls), c.groups);
        const ScreenWall *first = firstSplitColumnWall(c.walls);
        EXPECT_EQ(first, c.firstSplit ? &c.walls[*c.firstSplit] : nullptr);
    }
}

