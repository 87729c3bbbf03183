// The combined group's PNG: its name and size, and a file whose members are their own PNGs.

#include "grid/GridPngExport.h"
#include "model/EnumCases.h"
#include "model/PanelSpecs.h"
#include "model/TilePositions.h"
#include "model/UnwiredPanels.h"
#include "wiring/router/WiringTabRoutes.h"

#include "ExportTestSupport.h"
#include "GridTestWalls.h"
#include "support/OpenedReproShow.h"
#include "support/PngFileChecks.h"
#include "support/ScreenshotFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>

#include <ostream>
#include <set>
#include <utility>
#include <vector>

namespace vm {
namespace {

using test::makeScreen;

using test::groupMember;
const QUuid kGroup = test::kTestGroup;

TEST(CombinedGridPng, NamesAndSizes)
{
    const auto unified = [](const QString &groupName, bool on) {
        return [=](ScreenWall &w) {
            w.groupName = groupName;
            w.groupUnifiedMode = on;
        };
    };
    struct Case
    {
        const char *name;
        std::vector<ScreenWall> walls;
        QString fileName;
    };
    const std::vector<Case> cases = {
        {"unified group name",
         {groupMember(10, 1, 0, 0, QStringLiteral("Left")).with(unified(QStringLiteral("Stage Left"), true)),
          groupMember(10, 2, 1920, 0)},
         QStringLiteral("Stage_Left_combined_3840x768.png")},
        {"mode off: the first member's name",
         {groupMember(10, 1, 0, 0, QStringLiteral("Main Wall")).with(unified(QStringLiteral("Stage Left"), false)),
          groupMember(10, 2, 1920, 0)},
         QStringLiteral("Main_Wall_combined_3840x768.png")},
        {"unified without a group name", {groupMember(10, 1, 0, 0, QStringLiteral("A")).with(unified(QString(), true))},
         QStringLiteral("A_combined_1920x384.png")},
        {"no names", {groupMember(10, 1, 0, 0), groupMember(10, 2, 1920, 0)}, QStringLiteral("combined_combined_3840x768.png")},
        {"the name is made safe", {groupMember(1, 1, 0, 0, QStringLiteral("../a/b"))},
         QStringLiteral("-a-b_combined_192x384.png")},
        {"members without panels are left out",
         {groupMember(0, 2, 0, 0, QStringLiteral("Ghost")), groupMember(2, 1, 100, 50, QStringLiteral("Real"))},
         QStringLiteral("Real_combined_484x434.png")},
        // The canvas layout: the parts' extent. A split at 0 or past the width gives one part.
        {"split column 0", {groupMember(4, 1, 0, 0).with([](ScreenWall &w) { w.canvasSplitCol = 0; }), groupMember(2, 1, 768, 0)},
         QStringLiteral("combined_combined_1152x384.png")},
        {"split column past the width",
         {groupMember(4, 1, 0, 0).with([](ScreenWall &w) { w.canvasSplitCol = 9; }), groupMember(2, 1, 768, 100)},
         QStringLiteral("combined_combined_1152x484.png")},
        {"split at 4 of 10",
         {groupMember(10, 1, 0, 0).with([](ScreenWall &w) {
             w.canvasSplitCol = 4;
             w.canvasSplitOffsetX = 0;
             w.canvasSplitOffsetY = 384;
         })},
         QStringLiteral("combined_combined_1152x768.png")},
        {"canvas y replaces the row", {groupMember(2, 1, 0, 0).with([](ScreenWall &w) { w.groupCanvasY = 500; })},
         QStringLiteral("combined_combined_384x884.png")},
    };
    for (const Case &c : cases) {
        const std::vector<ScreenWall> members = combinedGridMembers(c.walls);
        EXPECT_EQ(combinedGridFileName(members), c.fileName) << c.name;
        const PngPicture picture = combinedGridPicture(members, nullptr, {});
        EXPECT_EQ(QStringLiteral("%1x%2.png").arg(picture.width).arg(picture.height),
                  c.fileName.section(QLatin1Char('_'), -1))
            << c.name;
    }
}

TEST(CombinedGridPng, AGroupWithoutPanelsAsksNothing)
{
    test::ScriptedPanels panels;
    panels.fileAnswer = QStringLiteral("/nonexistent/x.png");
    const std::vector<ScreenWall> walls = {groupMember(0, 3, 0, 0), groupMember(4, 0, 0, 0)};
    exportCombinedGridPNG(panels, walls, nullptr, {});
    exportCombinedGridPNG(panels, {}, nullptr, {});
    EXPECT_TRUE(panels.askedNothing());
    EXPECT_TRUE(panels.warnedNothing());
}

TEST(CombinedGridPng, PanelTitleCancelAndFailedWrite)
{
    const std::vector<ScreenWall> walls = {groupMember(2, 1, 0, 0, QStringLiteral("A")), groupMember(2, 1, 384, 0)};
    test::ScriptedPanels cancelled;
    exportCombinedGridPNG(cancelled, walls, nullptr, {});
    ASSERT_EQ(cancelled.savePanels.size(), 1u);
    EXPECT_EQ(cancelled.savePanels[0].title, QStringLiteral("Export Combined Grid as PNG"));
    EXPECT_EQ(cancelled.savePanels[0].proposedFileName, QStringLiteral("A_combined_768x384.png"));
    EXPECT_TRUE(cancelled.warnedNothing());

    QTemporaryDir dir;
    test::ScriptedPanels failing;
    failing.fileAnswer = dir.filePath(QStringLiteral("missing/folder/x.png"));
    exportCombinedGridPNG(failing, walls, nullptr, {});
    ASSERT_EQ(failing.warnings.size(), 1u);
    EXPECT_EQ(failing.warnings[0].title, QStringLiteral("PNG Export Failed"));
    EXPECT_FALSE(QFileInfo::exists(*failing.fileAnswer));
}

// The file checked by pngcheck and PIL; each member's region (inside its 2-pixel outline)
// equals that member's own PNG there, and the outline is white.
TEST(CombinedGridPng, EachMemberIsItsOwnPngInsideItsOutline)
{
    const std::vector<ScreenWall> walls = {
        groupMember(3, 2, 0, 0, QStringLiteral("Half rows")).with([](ScreenWall &w) {
            w.firstRowHalf = true;
            w.lastRowHalf = true;
        }),
        // Apart from the first, with panels of another size.
        makeScreen(4, 3).withCustomPanels(96, 80).named(QStringLiteral("Custom")).inGroup(kGroup).with(
            [](ScreenWall &w) {
                w.groupPanelCol = 700;
                w.groupPanelRow = 150;
                w.colorIndex = 2;
            }),
        groupMember(2, 1, 100, 600, QStringLiteral("Below")).withColour(4),
    };
    QTemporaryDir dir;
    test::ScriptedPanels panels;
    panels.fileAnswer = dir.filePath(QStringLiteral("group.png"));
    GridExportFlags flags;
    flags.showPanelLabels = true;
    exportCombinedGridPNG(panels, walls, nullptr, flags);
    ASSERT_TRUE(panels.warnedNothing());
    ASSERT_EQ(panels.savePanels.size(), 1u);
    EXPECT_EQ(panels.savePanels[0].proposedFileName, QStringLiteral("Half_rows_combined_1084x984.png"));

    const test::PngReading reading = test::readPngIndependently(*panels.fileAnswer);
    ASSERT_TRUE(reading.problem.isEmpty()) << reading.problem.toStdString();
    ASSERT_EQ(reading.image.size(), QSize(1084, 984));
    for (const ScreenWall &wall : walls) {
        const QImage own = test::screenRender(wall, gridPngOptions(wall, nullptr, flags));
        const int x = int(wall.groupPanelCol);
        const int y = int(wall.groupPanelRow);
        const QImage inner = own.copy(2, 2, own.width() - 4, own.height() - 4);
        EXPECT_TRUE(test::sameImage(reading.image.copy(x + 2, y + 2, inner.width(), inner.height()), inner,
                                    test::kStripEdgeTolerance))
            << wall.name.toStdString();
        EXPECT_EQ(reading.image.pixel(x, y + own.height() / 2), qRgb(255, 255, 255)) << wall.name.toStdString();
        EXPECT_EQ(reading.image.pixel(x + own.width() - 1, y + own.height() / 2), qRgb(255, 255, 255))
            << wall.name.toStdString();
    }
    // Nothing drawn outside the members.
    EXPECT_EQ(reading.image.pixel(1000, 900), qRgb(0, 0, 0));
}

// The second part of a split shows the member's columns from the split column, as the member's
// own picture shows them: numbered as the member numbers them, each cell in its own colour.
TEST(CombinedGridPng, TheSplitPartIsTheMembersColumnsFromTheSplit)
{
    const std::vector<ScreenWall> walls = {groupMember(5, 1, 0, 0, QStringLiteral("S")).with([](ScreenWall &w) {
        w.canvasSplitCol = 1;
        w.canvasSplitOffsetX = 0;
        w.canvasSplitOffsetY = 400;
    })};
    QTemporaryDir dir;
    test::ScriptedPanels panels;
    panels.fileAnswer = dir.filePath(QStringLiteral("split.png"));
    GridExportFlags flags;
    flags.showPanelLabels = true;
    exportCombinedGridPNG(panels, walls, nullptr, flags);
    const test::PngReading reading = test::readPngIndependently(*panels.fileAnswer);
    ASSERT_TRUE(reading.problem.isEmpty()) << reading.problem.toStdString();
    ASSERT_EQ(reading.image.size(), QSize(768, 784));
    const QImage member = test::screenRender(walls[0], gridPngOptions(walls[0], nullptr, flags));
    EXPECT_TRUE(test::sameImage(reading.image.copy(2, 402, 764, 380), member.copy(192 + 2, 2, 764, 380),
                                test::kStripEdgeTolerance, test::kCutGlyphPixels));
    EXPECT_TRUE(test::sameImage(reading.image.copy(2, 2, 188, 380), member.copy(2, 2, 188, 380),
                                test::kStripEdgeTolerance, test::kCutGlyphPixels));
}

// Split screens with tiles, opened as the crew opens them: the combined picture (the one the
// grid card and the combined PNG draw) shows each tile once, at the corner of the part that holds
// it, after opening, after Route All and after save then open.
struct SplitTileShow
{
    const char *file;
    // The parts' corners that show a tile: (part, corner).
    std::vector<std::pair<int, CornerPosition>> tiles;

    friend void PrintTo(const SplitTileShow &show, std::ostream *out) { *out << show.file; }
};

class SplitTileFilesTest : public test::OpenedReproShow<::testing::TestWithParam<SplitTileShow>>
{
protected:
    void expectEachTileOnce(const char *stage)
    {
        SCOPED_TRACE(stage);
        const std::vector<ScreenWall> walls = store.walls();
        const CombinedGroupSpec spec = combinedGridSpec(walls, nullptr, GridExportFlags{});
        const std::vector<CombinedGroupItem> items = combinedGroupItems(walls);
        ASSERT_EQ(items.size(), 2u);
        std::vector<std::pair<int, CornerPosition>> drawn;
        for (size_t i = 0; i < items.size(); ++i) {
            const CombinedGroupItem &part = items[i];
            const QSize size(int(pixelWidth(part.wall)), int(pixelHeight(part.wall)));
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::black);
            {
                QPainter painter(&image);
                painter.translate(-double(part.x), -double(part.y));
                paintCombinedGroupGrid(painter, spec);
            }
            for (const CornerPosition corner : allCases<CornerPosition>()) {
                if (test::showsTileAt(image, QRect(QPoint(0, 0), size), corner, double(panelPixelWidth(part.wall))))
                    drawn.emplace_back(int(i) + 1, corner);
            }
        }
        EXPECT_EQ(drawn, GetParam().tiles);
    }
};

TEST_P(SplitTileFilesTest, EachTileIsDrawnOnceWhereItStands)
{
    open(QString::fromLatin1(GetParam().file));
    expectEachTileOnce("opened");
    routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
    expectEachTileOnce("routed");
    const QString saved = dir.filePath(QStringLiteral("saved.ledproject"));
    ASSERT_TRUE(store.saveProject(saved));
    ASSERT_TRUE(store.openProject(saved));
    expectEachTileOnce("reopened");
}

INSTANTIATE_TEST_SUITE_P(
    Shows, SplitTileFilesTest,
    ::testing::Values(
        // Graphite 16 x 8 with a round-corner tile at bl, split at column 7: the tile is the first
        // part's; the second part's columns 7-8 have none.
        SplitTileShow{"split-tiles-graphite-16x8-split-7-part2-at-27758-12259-SX40-2-units-4-needed.ledproject",
                      {{1, CornerPosition::bl}}},
        // Graphite 12 x 5 with triangle tiles at bl and br, split at column 6: one a part.
        SplitTileShow{"split-graphite-triangle-tiles-bl-br-4-drawn-phases-over-total.ledproject",
                      {{1, CornerPosition::bl}, {2, CornerPosition::br}}}));

// A member's panels outside its manual canvas window are on no port: the combined picture (the one
// the grid card, the combined PNG and the summary draw) shows what the units drive, as the
// member's own picture does. In the written file every panel the route chains shows its colour
// and every other panel is black; inside its outline each member is its own PNG. As opened,
// after Route All and after save then open.
class WindowedMemberPictureTest : public test::OpenedReproShow<>
{
protected:
    void expectOnlyDrivenPanelsDrawn(const char *stage)
    {
        SCOPED_TRACE(stage);
        const std::vector<ScreenWall> walls = store.walls();
        ASSERT_EQ(walls.size(), 2u);
        // The panels the route chains; before any route, those it will take.
        std::set<PanelCoord> driven;
        if (walls.front().signalWiring) {
            for (const SignalPortAssignment &a : walls.front().signalWiring->assignments)
                driven.insert(a.panelChain.begin(), a.panelChain.end());
        } else {
            for (const ScreenWall &wall : walls)
                for (const PanelCoord &panel : routablePanels(wall))
                    driven.insert(panel);
        }

        test::ScriptedPanels panels;
        panels.fileAnswer = dir.filePath(QStringLiteral("%1.png").arg(QLatin1String(stage)));
        exportCombinedGridPNG(panels, walls, nullptr, GridExportFlags{});
        ASSERT_TRUE(panels.warnedNothing());
        const test::PngReading reading = test::readPngIndependently(*panels.fileAnswer);
        ASSERT_TRUE(reading.problem.isEmpty()) << reading.problem.toStdString();
        // The second member's room is its window, its corner at the member's place: 1,920 + 1,152
        // (it read 1,920 + 384 + 1,152 with the panels at the place and the window inside them).
        ASSERT_EQ(reading.image.size(), QSize(3072, 1920));

        int64_t dark = 0;
        for (const ScreenWall &wall : walls) {
            const int pw = int(panelPixelWidth(wall));
            const int ph = int(panelPixelHeight(wall));
            // A window's corner stands at its member's place, the panels before it by its offsets;
            // the member's room is the window.
            const bool hasWindow = wall.manualCanvasWidth || wall.manualCanvasHeight;
            const int x0 = int(wall.groupPanelCol - (hasWindow ? wall.manualCanvasOffsetX : 0));
            const int y0 = int(wall.groupPanelRow - (hasWindow ? wall.manualCanvasOffsetY : 0));
            const QRect room = hasWindow ? QRect(int(wall.groupPanelCol), int(wall.groupPanelRow),
                                                 int(*wall.manualCanvasWidth), int(*wall.manualCanvasHeight))
                                         : QRect(x0, y0, int(wall.widthPanels) * pw, int(wall.heightRows) * ph);
            for (int c = 0; c < wall.widthPanels; ++c) {
                for (int r = 0; r < wall.heightRows; ++r) {
                    // Inside the cell, clear of the outlines drawn on its edges, within the room: a
                    // cell its window leaves out stands past it, over another's pixels or off the
                    // picture.
                    const QRect cell = QRect(x0 + c * pw + 4, y0 + r * ph + 4, pw - 8, ph - 8) & room;
                    if (cell.isEmpty()) {
                        EXPECT_FALSE(driven.count(PanelCoord{c, r, wall.id}))
                            << wall.name.toStdString() << " (" << c << ", " << r << ") driven past its window";
                        ++dark;
                        continue;
                    }
                    const QImage inside = reading.image.copy(cell);
                    int lit = 0;
                    for (int y = 0; y < inside.height(); ++y)
                        for (int x = 0; x < inside.width(); ++x)
                            lit += qGray(inside.pixel(x, y)) > 0 ? 1 : 0;
                    if (driven.count(PanelCoord{c, r, wall.id})) {
                        EXPECT_GT(lit, inside.width() * inside.height() / 2)
                            << wall.name.toStdString() << " (" << c << ", " << r << ") driven but not drawn";
                    } else {
                        ++dark;
                        EXPECT_EQ(lit, 0) << wall.name.toStdString() << " (" << c << ", " << r
                                          << ") on no port but drawn";
                    }
                }
            }
        }
        EXPECT_EQ(dark, 20);

        // The windowed member inside its outline is its own PNG, at its window's place.
        const ScreenWall &windowed = walls[1];
        const QImage own = test::screenRender(windowed, gridPngOptions(windowed, nullptr, GridExportFlags{}));
        ASSERT_EQ(own.size(), QSize(1152, 1920));
        const QImage inner = own.copy(2, 2, own.width() - 4, own.height() - 4);
        const int x = int(windowed.groupPanelCol);
        EXPECT_TRUE(test::sameImage(reading.image.copy(x + 2, 2, inner.width(), inner.height()), inner,
                                    test::kStripEdgeTolerance));
        EXPECT_EQ(reading.image.pixel(x, 960), qRgb(255, 255, 255));
        EXPECT_EQ(reading.image.pixel(x + own.width() - 1, 960), qRgb(255, 255, 255));
    }
};

TEST_F(WindowedMemberPictureTest, PanelsOutsideAMembersWindowAreNotDrawn)
{
    open(QStringLiteral("window-group-member-20-panels-no-signal-drawn-with-content.ledproject"));
    expectOnlyDrivenPanelsDrawn("opened");
    routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
    expectOnlyDrivenPanelsDrawn("routed");
    const QString saved = dir.filePath(QStringLiteral("saved.ledproject"));
    ASSERT_TRUE(store.saveProject(saved));
    ASSERT_TRUE(store.openProject(saved));
    expectOnlyDrivenPanelsDrawn("reopened");
}

// Every layer on, zones over two processor units: a valid file of exactly the named size whose
// zones sit at their pixel positions. Set VM_SCREENSHOT_DIR to keep the file.
TEST(CombinedGridPng, EveryLayerInAFileOfTheNamedSize)
{
    const std::vector<ScreenWall> walls = {
        groupMember(12, 3, 0, 0, QStringLiteral("Stage Left")).withProcessor(ProcessorType::bromptonM2B).with(
            [](ScreenWall &w) {
                w.groupName = QStringLiteral("Main Stage");
                w.groupUnifiedMode = true;
            }),
        groupMember(8, 2, 2500, 384, QStringLiteral("Stage Right")).withColour(3),
    };
    const test::ScreenshotFolder folder;
    test::ScriptedPanels panels;
    panels.fileAnswer = folder.file(QStringLiteral("Main_Stage_combined.png"));
    GridExportFlags flags;
    flags.showPill = flags.showProcessorZones = flags.showCoords = flags.showGuideLines = flags.showPanelLabels = true;
    exportCombinedGridPNG(panels, walls, nullptr, flags);
    ASSERT_EQ(panels.savePanels.size(), 1u);
    EXPECT_EQ(panels.savePanels[0].proposedFileName, QStringLiteral("Main_Stage_combined_4036x1152.png"));
    const test::PngReading reading = test::readPngIndependently(*panels.fileAnswer);
    ASSERT_TRUE(reading.problem.isEmpty()) << reading.problem.toStdString();
    EXPECT_EQ(reading.image.size(), QSize(4036, 1152));
    // M2 canvases are 1920 × 1080: the third rows (from 768 px down) begin a zone row of their
    // own, and each zone row's members are cut into bands of whole columns, one per unit, drawn
    // in yellow dashes where they part.
    const std::optional<CombinedZones> zones =
        combinedGroupZones(walls);
    ASSERT_TRUE(zones);
    EXPECT_EQ(zones->columnEdges, (std::vector<int64_t>{4036}));
    EXPECT_EQ(zones->bandEdges, (std::vector<int64_t>{768, 1152}));
    const auto yellow = [&](int x, int y) {
        const QColor dash = reading.image.pixelColor(x, y);
        return dash.red() > 200 && dash.green() > 150 && dash.blue() < 80;
    };
    EXPECT_TRUE(yellow(4, 768));
    // Bands of four columns (768 px) in the first zone row, each unit taking as many as it
    // drives, numbered from the right where the route starts; the half-height row below fewer.
    std::vector<std::pair<int64_t, int64_t>> cuts;
    for (const CombinedZones::Cut &cut : zones->unitCuts)
        cuts.emplace_back(cut.x, cut.top);
    EXPECT_EQ(cuts, (std::vector<std::pair<int64_t, int64_t>>{
                        {768, 0}, {1536, 0}, {2304, 0}, {384, 768}, {2304, 768}}));
    for (const CombinedZones::Cut &cut : zones->unitCuts)
        EXPECT_TRUE(yellow(int(cut.x), int(cut.top) + 4)) << cut.x << ", " << cut.top;
}

} // namespace
} // namespace vm
