// The combined group picture: its items, extent, scale, zones and texts, and the pixels it paints.

#include "grid/CombinedGroupGrid.h"
#include "model/EnumCases.h"
#include "model/PanelSpecs.h"
#include "model/TilePositions.h"
#include "wiring/router/WiringAutoRouter.h"

#include "GridTestWalls.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace vm {
namespace {

using test::makeScreen;

using test::groupMember;
const QUuid kGroup = test::kTestGroup;

struct ExtentCase
{
    const char *name;
    std::vector<ScreenWall> walls;
    bool remap;
    bool zones;
    double availableWidth;
    double fixedHeight;
    double widthUnits;
    double heightUnits;
    double k;
};

TEST(CombinedGroupGeometry, ExtentAndScaleFollowTheFirstRuleThatApplies)
{
    const ScreenWall split = groupMember(10, 1, 0, 0).with([](ScreenWall &w) {
        w.canvasSplitCol = 4;
        w.canvasSplitOffsetX = 0;
        w.canvasSplitOffsetY = 384;
    });
    const std::vector<ExtentCase> cases = {
        {"no members", {}, false, false, 600, 210, 1, 1, 20},
        {"members without panels", {groupMember(0, 3, 0, 0), groupMember(4, 0, 0, 0)}, false, false, 600, 210, 1, 1, 20},
        // 10 + 6 panels across, two rows (768 px = 4 panel widths) down: min(600 ÷ 16, 210 ÷ 4).
        {"side by side", {groupMember(10, 2, 0, 0), groupMember(6, 1, 1920, 0)}, false, false, 600, 210, 16, 4, 37.5},
        {"wider than the room stays at k 1", {groupMember(100, 1, 0, 0), groupMember(100, 1, 19200, 0)}, false, false, 60, 210,
         200, 2, 1},
        // The first member's manual canvas is the window of its own panels and its room, its
        // corner at the member's place: a wider or taller one reaches past them with its margins
        // (3840 is 20 panels across, 1920 is 10 down; the canvas used to stop at the members' 12 x
        // 4, then read 192 + 3840, 21 across, with the window 192 px inside the panels).
        {"manual width with offset",
         {groupMember(10, 2, 0, 0).with([](ScreenWall &w) {
              w.manualCanvasWidth = 3840;
              w.manualCanvasOffsetX = 192;
          }),
          groupMember(2, 1, 1920, 0)},
         false, false, 630, 1000, 20, 4, 31.5},
        {"manual height only",
         {groupMember(10, 2, 0, 0).with([](ScreenWall &w) { w.manualCanvasHeight = 1920; }), groupMember(2, 1, 1920, 0)}, false,
         false, 1200, 1000, 12, 10, 100},
        {"window smaller than the first member",
         {groupMember(10, 2, 0, 0).with([](ScreenWall &w) {
              w.manualCanvasWidth = 960;
              w.manualCanvasHeight = 384;
          }),
          groupMember(2, 1, 1920, 0)},
         // The window is the first member's room: it ends 384 px down, as tall as the second.
         false, false, 1200, 1000, 12, 2, 100},
        // The split part sits below the kept 4 columns: 6 panels wide, 768 px down.
        {"remap split", {split, groupMember(2, 1, 3000, 0)}, true, false, 1000, 1000, (3000.0 + 384) / 192, 4, 1000 / 17.625},
        {"remap asked without remap fields", {groupMember(10, 2, 0, 0), groupMember(6, 1, 1920, 0)}, true, false, 600, 210, 16,
         4, 37.5},
    };
    for (const ExtentCase &c : cases) {
        CombinedGroupSpec spec{c.walls, c.availableWidth, c.fixedHeight, {}, std::nullopt};
        spec.options.showCanvasRemap = c.remap;
        spec.options.showProcessorZones = c.zones;
        const CombinedGroupGeometry g = combinedGroupGeometry(spec);
        EXPECT_NEAR(g.widthUnits, c.widthUnits, 1e-9) << c.name;
        EXPECT_NEAR(g.heightUnits, c.heightUnits, 1e-9) << c.name;
        EXPECT_NEAR(g.k, c.k, 1e-9) << c.name;
        EXPECT_GE(g.canvasSize().width(), 1) << c.name;
    }
}

TEST(CombinedGroupGeometry, RemapSplitsAMemberIntoTwoItemsDrawnFromTheirFirstColumn)
{
    const std::vector<ScreenWall> walls = {
        groupMember(10, 1, 192, 0).with([](ScreenWall &w) {
            w.groupCanvasY = 0;
            w.canvasSplitCol = 4;
            w.canvasSplitOffsetX = 50;
            w.canvasSplitOffsetY = 400;
        }),
        // No usable split: one item, at the canvas y, or at the group row when that is 0.
        groupMember(3, 1, 0, 900).with([](ScreenWall &w) { w.canvasSplitCol = 3; }),
        groupMember(3, 1, 0, 900).with([](ScreenWall &w) { w.groupCanvasY = 1200; }),
    };
    const std::vector<CombinedGroupItem> items = combinedGroupItems(walls);
    ASSERT_EQ(items.size(), 4u);
    // Columns, place, and the member's column each item begins at.
    const std::vector<std::tuple<int64_t, int64_t, int64_t, int64_t>> expected = {
        {4, 192, 0, 0}, {6, 50, 400, 4}, {3, 0, 900, 0}, {3, 0, 1200, 0}};
    const std::vector<size_t> memberOf = {0, 0, 1, 2};
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].wall.widthPanels, std::get<0>(expected[i])) << i;
        EXPECT_EQ(items[i].x, std::get<1>(expected[i])) << i;
        EXPECT_EQ(items[i].y, std::get<2>(expected[i])) << i;
        EXPECT_EQ(items[i].firstColumn, std::get<3>(expected[i])) << i;
        EXPECT_EQ(items[i].member, &walls[memberOf[i]]) << i;
    }
    EXPECT_FALSE(combinedRemapActive(walls, false));
}

TEST(CombinedGroupGeometry, MemberBoxesKeepTheirTruePixelSize)
{
    // A custom member of 96 × 96 px panels beside 192-px Graphite, and a half first row.
    const std::vector<ScreenWall> walls = {
        groupMember(2, 2, 0, 0).with([](ScreenWall &w) { w.firstRowHalf = true; }),
        makeScreen(4, 3).withCustomPanels(96, 96).inGroup(kGroup).with([](ScreenWall &w) { w.groupPanelCol = 400; }),
    };
    CombinedGroupSpec spec{walls, 1000, 1000, {}, GroupPixels{800, 576}};
    const CombinedGroupGeometry g = combinedGroupGeometry(spec);
    EXPECT_DOUBLE_EQ(g.k, 192);
    ASSERT_EQ(g.items.size(), 2u);
    test::expectRect(combinedItemBox(g, g.items[0]), QRectF(0, 0, 384, 576), "graphite with a half row");
    test::expectRect(combinedItemBox(g, g.items[1]), QRectF(400, 0, 384, 288), "custom");
}

TEST(CombinedGroupZones, AGroupPackedScreenByScreenIsCutAtPanelEdges)
{
    // SX40 (4096 px wide per unit) over 5820 px of 192-px panels, the canvas to 6000 px with the
    // first member's window past its panels (it used to stop at 5820): the first zone ends before
    // the second wall's second column (4092 px), whose right edge would pass 4096; still two zones.
    std::vector<ScreenWall> walls = {
        groupMember(10, 1, 0, 0, QStringLiteral("L")).with([](ScreenWall &w) { w.manualCanvasWidth = 6000; }),
        groupMember(10, 1, 3900, 0, QStringLiteral("R")),
    };
    const std::optional<CombinedZones> zones = combinedGroupZones(walls);
    ASSERT_TRUE(zones);
    EXPECT_EQ(zones->columnEdges, (std::vector<int64_t>{4092, 6000}));
    EXPECT_EQ(zones->bandEdges, (std::vector<int64_t>{384}));
    EXPECT_TRUE(zones->unitCuts.empty());
    ASSERT_EQ(zones->labels.size(), 2u);
    EXPECT_EQ(zones->labels[0].zone, QRectF(0, 0, 4092, 384));
    EXPECT_FALSE(zones->labels[0].origin);
    EXPECT_EQ(zones->labels[1].zone, QRectF(4092, 0, 5820 - 4092, 384));
    EXPECT_EQ(zones->labels[1].origin, QStringLiteral("(4092, 0)"));
    // Numbered as the route numbers them: the walls are routed from the bottom right.
    EXPECT_EQ(zones->labels[0].title.left(5), QStringLiteral("SX40 "));
    EXPECT_NE(zones->labels[0].title, zones->labels[1].title);

    // Both members stacked from x = 3900: a unit's canvas starts at its first panel, so one unit
    // drives both and no zones are drawn.
    walls[0].groupPanelCol = 3900;
    walls[0].groupPanelRow = 384;
    EXPECT_FALSE(combinedGroupZones(walls));
}

// Walls of 10 and 20 Graphite columns (192 × 384 px) side by side, driven as one picture from
// the top left: 5760 px across, two bands of 15 columns.
std::vector<ScreenWall> onePicture(int64_t rows)
{
    std::vector<ScreenWall> walls = {groupMember(10, rows, 0, 0), groupMember(20, rows, 1920, 0)};
    for (ScreenWall &wall : walls) {
        wall.groupUnifiedMode = true;
        wall.wiringRoutingMode = WiringRoutingMode::tlColMajor;
    }
    return walls;
}

TEST(CombinedGroupZones, AZoneOfAGroupDrivenAsOnePictureIsCutIntoItsUnitsBands)
{
    // Six rows (2304 px) pass one unit's 2160: a zone row of five rows and one of the sixth, each
    // in two bands that part at 2880 px, where no grid of 4096 × 2160 cells would cut.
    const std::vector<ScreenWall> walls = onePicture(6);
    const std::optional<CombinedZones> zones = combinedGroupZones(walls);
    ASSERT_TRUE(zones);
    EXPECT_EQ(zones->columnEdges, (std::vector<int64_t>{5760}));
    EXPECT_EQ(zones->bandEdges, (std::vector<int64_t>{1920, 2304}));
    ASSERT_EQ(zones->unitCuts.size(), 2u);
    EXPECT_EQ(zones->unitCuts[0].x, 2880);
    EXPECT_EQ(zones->unitCuts[0].top, 0);
    EXPECT_EQ(zones->unitCuts[0].bottom, 1920);
    EXPECT_EQ(zones->unitCuts[1].x, 2880);
    EXPECT_EQ(zones->unitCuts[1].top, 1920);
    EXPECT_EQ(zones->unitCuts[1].bottom, 2304);
    std::vector<QString> titles;
    for (const CombinedZones::Label &label : zones->labels)
        titles.push_back(label.title);
    EXPECT_EQ(titles, (std::vector<QString>{"SX40 1", "SX40 2", "SX40 3", "SX40 4"}));
    EXPECT_EQ(zones->labels[3].zone, QRectF(2880, 1920, 2880, 384));
    EXPECT_EQ(zones->labels[3].origin, QStringLiteral("(2880, 1920)"));
}

TEST(CombinedGroupZones, AGroupStandingAsOneScreenShowsItsBandsOfColumnsEachCutDownOnItsOwn)
{
    const std::vector<ScreenWall> walls = test::blackPearlPictureOf79Columns();
    const std::optional<CombinedZones> zones = combinedGroupZones(walls);
    ASSERT_TRUE(zones);
    EXPECT_EQ(zones->columnEdges, (std::vector<int64_t>{3344, 6688, 10032, 13376, 13904}));
    // No row cut runs across the canvas: each band's rows part across that band only.
    EXPECT_EQ(zones->bandEdges, (std::vector<int64_t>{1760}));
    std::vector<std::tuple<int64_t, int64_t, int64_t>> bandCuts;
    for (const CombinedZones::BandCut &cut : zones->bandCuts)
        bandCuts.emplace_back(cut.y, cut.left, cut.right);
    std::vector<std::tuple<int64_t, int64_t, int64_t>> expected;
    for (int64_t band = 0; band < 4; ++band) {
        for (const int64_t y : {352, 704, 1056, 1408})
            expected.emplace_back(y, band * 3344, (band + 1) * 3344);
    }
    expected.emplace_back(1056, 13376, 13904);
    EXPECT_EQ(bandCuts, expected);
    EXPECT_TRUE(zones->unitCuts.empty());
    // A label a unit, each over its own rows: the last band's two units from its top and 1,056 px
    // down, numbered after the twenty of the bands before it.
    ASSERT_EQ(zones->labels.size(), 22u);
    std::map<QString, QRectF> byTitle;
    for (const CombinedZones::Label &label : zones->labels)
        byTitle[label.title] = label.zone;
    EXPECT_EQ(byTitle[QStringLiteral("MCTRL660 1")], QRectF(0, 0, 3344, 352));
    EXPECT_EQ(byTitle[QStringLiteral("MCTRL660 5")], QRectF(0, 1408, 3344, 352));
    EXPECT_EQ(byTitle[QStringLiteral("MCTRL660 21")], QRectF(13376, 0, 528, 1056));
    EXPECT_EQ(byTitle[QStringLiteral("MCTRL660 22")], QRectF(13376, 1056, 528, 704));
}

TEST(CombinedGroupZones, BeforeWiringTheUnitsTheRouteWillGiveAfterItTheWirings)
{
    // A freshly routed group draws the units it drew before: one picture, mirrored and plain.
    const auto same = [](const CombinedZones &a, const CombinedZones &b) {
        EXPECT_EQ(a.columnEdges, b.columnEdges);
        EXPECT_EQ(a.bandEdges, b.bandEdges);
        ASSERT_EQ(a.unitCuts.size(), b.unitCuts.size());
        for (size_t i = 0; i < a.unitCuts.size(); ++i)
            EXPECT_EQ(std::tie(a.unitCuts[i].x, a.unitCuts[i].top, a.unitCuts[i].bottom),
                      std::tie(b.unitCuts[i].x, b.unitCuts[i].top, b.unitCuts[i].bottom));
        ASSERT_EQ(a.labels.size(), b.labels.size());
        for (size_t i = 0; i < a.labels.size(); ++i) {
            EXPECT_EQ(a.labels[i].title, b.labels[i].title);
            EXPECT_EQ(a.labels[i].zone, b.labels[i].zone);
            EXPECT_EQ(a.labels[i].origin, b.labels[i].origin);
        }
    };
    for (const int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        std::vector<ScreenWall> walls = onePicture(6);
        for (ScreenWall &wall : walls) {
            wall.groupUnifiedMode = mode == 0;
            wall.groupMirrorMode = mode == 1;
            wall.wiringRoutingMode = WiringRoutingMode::brColMajor;
        }
        const std::optional<CombinedZones> before = combinedGroupZones(walls);
        ASSERT_TRUE(before);
        walls.front().signalWiring = SignalWiringData{WiringAutoRouter::autoRouteSignal(walls, WiringRoutingMode::brColMajor, false)};
        const std::optional<CombinedZones> after = combinedGroupZones(walls);
        ASSERT_TRUE(after);
        same(*before, *after);
    }
}

TEST(CombinedGroupZones, NoZonesWithoutTwoMembersAGroupOrTwoUnits)
{
    const std::vector<std::pair<const char *, std::vector<ScreenWall>>> cases = {
        {"one member", {groupMember(30, 1, 0, 0)}},
        {"no group id", {makeScreen(20, 1), makeScreen(20, 1).with([](ScreenWall &w) { w.groupPanelCol = 3840; })}},
        {"one unit", {groupMember(2, 1, 0, 0), groupMember(2, 1, 384, 0)}},
    };
    for (const auto &[name, walls] : cases)
        EXPECT_FALSE(combinedGroupZones(walls)) << name;
}

TEST(CombinedGroupZones, DivisorsAreGuarded)
{
    // A manual canvas narrower than a panel: no whole panel in a column, the budget bounds the rows.
    std::vector<ScreenWall> narrow = {groupMember(10, 1, 0, 0).with([](ScreenWall &w) {
                                          w.manualCanvasWidth = 100;
                                          w.manualCanvasHeight = 100000;
                                      }),
                                      groupMember(10, 1, 1920, 0)};
    const std::optional<CombinedZones> zones = combinedGroupZones(narrow);
    if (zones) {
        EXPECT_EQ(zones->columnEdges, (std::vector<int64_t>{100}));
    }

    // Panels without pixels as the first member: nothing divides by them, and what is drawn
    // lies on the canvas.
    std::vector<ScreenWall> noPixels = {
        makeScreen(40, 20).withCustomPanels(0, 0).inGroup(kGroup),
        groupMember(40, 20, 0, 0),
    };
    if (const std::optional<CombinedZones> zones =
            combinedGroupZones(noPixels)) {
        const QRectF canvas(0, 0, double(zones->canvasWidth), double(zones->canvasHeight));
        for (const CombinedZones::Label &label : zones->labels)
            EXPECT_TRUE(canvas.contains(label.zone)) << label.title.toStdString();
        for (const CombinedZones::Cut &cut : zones->unitCuts)
            EXPECT_TRUE(cut.x > 0 && cut.x < zones->canvasWidth && cut.top < cut.bottom);
    }
    CombinedGroupSpec spec{noPixels, 600, 210, {}, std::nullopt};
    spec.options.showProcessorZones = true;
    const CombinedGroupGeometry g = combinedGroupGeometry(spec);
    EXPECT_EQ(g.rp, 1);
    EXPECT_GE(g.k, 1);
    EXPECT_TRUE(combinedItemBox(g, g.items[0]).isEmpty());
}

TEST(CombinedGroupZones, TheCanvasKeepsItsHeightWithZonesShown)
{
    // 40 columns of 192 × 384 px, 30 rows: several zone rows, cut at panel edges, the last
    // ending with the canvas; the picture is no taller with the zones shown.
    const std::vector<ScreenWall> walls = {groupMember(20, 30, 0, 0), groupMember(20, 30, 3840, 0)};
    const std::optional<CombinedZones> zones = combinedGroupZones(walls);
    ASSERT_TRUE(zones);
    EXPECT_GE(zones->bandEdges.size(), 2u);
    EXPECT_EQ(zones->bandEdges.back(), 30 * 384);
    for (const int64_t edge : zones->bandEdges)
        EXPECT_EQ(edge % 384, 0);

    CombinedGroupSpec spec{walls, 600, 600, {}, std::nullopt};
    spec.options.showProcessorZones = true;
    EXPECT_DOUBLE_EQ(combinedGroupGeometry(spec).heightUnits, 30.0 * 384 / 192);
}

TEST(CombinedGroupTexts, TitleAndLabel)
{
    const std::vector<ScreenWall> walls = {groupMember(0, 0, 0, 0, QStringLiteral("Empty")),
                                           groupMember(10, 1, 0, 0, QStringLiteral("Left")), groupMember(10, 2, 1920, 0)};
    const std::vector<ScreenWall> unnamed = {groupMember(10, 1, 0, 0)};
    struct Case
    {
        const char *name;
        std::vector<ScreenWall> walls;
        bool treatAsOne;
        QString groupName;
        QString title;
    };
    const std::vector<Case> cases = {
        {"group name", walls, true, QStringLiteral("Stage"), QStringLiteral("Stage")},
        {"first placed name", walls, true, QString(), QStringLiteral("Left")},
        {"short product label", unnamed, true, QString(), productShortLabel(unnamed[0])},
        {"not as one", walls, false, QStringLiteral("Stage"), QString()},
        {"no members", {}, true, QStringLiteral("Stage"), QString()},
    };
    for (const Case &c : cases) {
        CombinedGroupOptions options;
        options.treatAsOne = c.treatAsOne;
        options.groupName = c.groupName;
        EXPECT_EQ(combinedGroupTitle(c.walls, options), c.title) << c.name;
    }
    EXPECT_EQ(combinedGroupLabel(walls), QStringLiteral("3840 × 768"));
    // The label names the group's canvas, as the card and every file read it: a member moved
    // down the canvas stands there (it used to keep the members' unmoved size, 3840 × 768).
    std::vector<ScreenWall> remapped = walls;
    remapped[1].groupCanvasY = 5000;
    EXPECT_EQ(combinedGroupLabel(remapped), QStringLiteral("3840 × 5384"));
}

QImage paintAt(const CombinedGroupSpec &spec, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGray);
    QPainter painter(&image);
    paintCombinedGroupGrid(painter, spec);
    return image;
}

TEST(CombinedGroupPaint, OutlinesAreWhiteAndAnEmptyGroupIsATwentyPointBlackSquare)
{
    const QImage empty = paintAt(CombinedGroupSpec{{}, 600, 210, {}, std::nullopt}, QSize(40, 40));
    EXPECT_EQ(empty.pixel(19, 19), qRgb(0, 0, 0));
    EXPECT_EQ(empty.pixel(21, 21), QColor(Qt::darkGray).rgb());

    const std::vector<ScreenWall> walls = {groupMember(2, 1, 0, 0), groupMember(2, 1, 576, 0)};
    const QImage image = paintAt(CombinedGroupSpec{walls, 960, 384, {}, std::nullopt}, QSize(960, 384));
    // k = 192: one point per pixel. The outline's 2-point band lies inside each member.
    EXPECT_EQ(image.pixel(0, 100), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(1, 100), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(576, 100), qRgb(255, 255, 255));
    // Between the members the canvas is black.
    EXPECT_EQ(image.pixel(480, 100), qRgb(0, 0, 0));
}

// A screen cut at a split column draws each part as its columns of the whole screen: a corner
// or triangle tile once, at the corner where the screen has it, and none at a part's corner that
// is the cut. Every split column of Graphite screens 2 to 5 panels wide, with tiles at one corner
// or two, the second part beside the first.
TEST(CombinedGroupPaint, SplitPartsDrawEachTileOnceWhereItStands)
{
    struct Tiles
    {
        std::set<CornerPosition> corners;
        std::set<TrianglePosition> triangles;
    };
    const std::vector<Tiles> tileSets = {
        {{CornerPosition::tl}, {}},
        {{CornerPosition::tr}, {}},
        {{CornerPosition::bl}, {}},
        {{CornerPosition::br}, {}},
        {{CornerPosition::tl, CornerPosition::br}, {}},
        {{}, {TrianglePosition::bl, TrianglePosition::br}},
        {{}, {TrianglePosition::tl, TrianglePosition::tr}},
    };
    const auto hasTile = [](const Tiles &tiles, CornerPosition corner) {
        return tiles.corners.count(corner) > 0 || tiles.triangles.count(TrianglePosition(int(corner))) > 0;
    };
    const int pw = 192;
    for (int64_t width = 2; width <= 5; ++width) {
        for (int64_t split = 1; split < width; ++split) {
            for (const Tiles &tiles : tileSets) {
                const std::vector<ScreenWall> walls = {makeScreen(width, 2).with([&](ScreenWall &w) {
                    w.cornerTiles = tiles.corners;
                    w.triangleTiles = tiles.triangles;
                    w.canvasSplitCol = split;
                    w.canvasSplitOffsetX = split * pw + 96;
                    w.canvasSplitOffsetY = 0;
                })};
                CombinedGroupOptions options;
                options.showCanvasRemap = true;
                const std::vector<CombinedGroupItem> items = combinedGroupItems(walls);
                ASSERT_EQ(items.size(), 2u);
                const GroupPixels extent = itemsExtent(items);
                const QImage image = paintAt(CombinedGroupSpec{walls, 0, 0, options, extent},
                                             QSize(int(extent.width), int(extent.height)));
                for (const CombinedGroupItem &part : items) {
                    const QRect box(int(part.x), int(part.y), int(pixelWidth(part.wall)), int(pixelHeight(part.wall)));
                    const bool holdsLeft = part.firstColumn == 0;
                    const bool holdsRight = part.firstColumn + part.wall.widthPanels == width;
                    for (const CornerPosition corner : allCases<CornerPosition>()) {
                        const bool leftCorner = corner == CornerPosition::tl || corner == CornerPosition::bl;
                        const bool expected = hasTile(tiles, corner) && (leftCorner ? holdsLeft : holdsRight);
                        EXPECT_EQ(test::showsTileAt(image, box, corner, pw), expected)
                            << width << " columns split at " << split << ", part from column " << part.firstColumn
                            << ", corner " << storedText(corner).toStdString();
                    }
                }
            }
        }
    }
}

// The zones as painted: a band's row cut is drawn across that band and not past it.
TEST(CombinedGroupPaint, ABandOfColumnsIsCutAcrossItselfOnly)
{
    const std::vector<ScreenWall> walls = test::blackPearlPictureOf79Columns();
    // One point for ten canvas pixels: 13,904 × 1,760 px on 1,390.4 × 176 points.
    const QSize size(1391, 176);
    CombinedGroupOptions options;
    const QImage bare = paintAt(CombinedGroupSpec{walls, 1390.4, 176, options, std::nullopt}, size);
    options.showProcessorZones = true;
    const QImage zoned = paintAt(CombinedGroupSpec{walls, 1390.4, 176, options, std::nullopt}, size);
    // Points of a row that the zones changed, between two x.
    const auto changed = [&](int y, int from, int to) {
        int count = 0;
        for (int x = from; x < to; ++x)
            count += zoned.pixel(x, y) != bare.pixel(x, y) ? 1 : 0;
        return count;
    };
    // 352 px down (35.2 points): dashes over the first band, none over the last band's 3 columns
    // (1,337.6 to 1,390.4 points), clear of their labels.
    EXPECT_GT(changed(35, 20, 320), 100);
    EXPECT_EQ(changed(35, 1342, 1386), 0);
    // 1,056 px down (105.6 points): the last band's own cut.
    EXPECT_GT(changed(105, 1342, 1386), 15);
}

} // namespace
} // namespace vm
