// A screen keeps the split column it had in a group when it stands alone again (the sidebar's
// Duplicate of a member, a member taken out of its group, a group cut down to one, a file). A
// split column belongs to a group's canvas: a lone screen's places nothing. Its units, reasons,
// zones, route and every file it hands the crew are those of the same screen without the split,
// on every page, after Route All and reopened; the stored column stays in the file and places
// the second part again once the screen is back in a group.
// VELMARIND_SWEEP_SHOWS runs more shows.

#include "GroupCanvasChecks.h"

#include "support/OpenedReproShow.h"
#include "support/SeededGenerator.h"
#include "support/GeneratedSettings.h"
#include "support/ShowFigures.h"
#include "support/TestSupport.h"

#include "model/CanvasSplit.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "model/UnwiredPanels.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <optional>
#include <vector>

namespace vm {
namespace {

using Generator = test::SeededGenerator;

// Black Onyx 2 4 x 2 on an M2B (176 px panels): split at column 2, the second part below the
// first at (0, 352). One M2 drives the 704 x 352 screen.
const QString kLoneFile = QStringLiteral("m2-bo2-4x2-lone-split-column-part-2-below-2-units-1-does.ledproject");
// The same screen as member A of a group, member B beside it at x 1,056; and the show after the
// sidebar's Duplicate of member A.
const QString kGroupFile =
    QStringLiteral("m2-bo2-4x2-group-member-split-at-2-part-2-below-before-duplicate.ledproject");
const QString kDuplicatedFile = QStringLiteral("m2-bo2-4x2-after-duplicate-lone-copy-2-units-1-does.ledproject");

const ScreenWall *wallNamed(const ProjectStore &store, const QString &name)
{
    for (const ScreenWall &wall : store.walls()) {
        if (wall.name == name)
            return &wall;
    }
    return nullptr;
}

// The entry (a lone screen or a group) whose first screen is named so.
std::optional<test::EntryFigures> entryNamed(const test::ShowFigures &figures, const QString &name)
{
    for (const test::EntryFigures &entry : figures.entries) {
        if (entry.name == name)
            return entry;
    }
    return std::nullopt;
}

std::vector<ScreenWall> withoutSplitColumns(std::vector<ScreenWall> walls)
{
    for (ScreenWall &wall : walls) {
        if (!wall.processorGroupID) {
            wall.canvasSplitCol.reset();
            wall.canvasSplitOffsetX = 0;
            wall.canvasSplitOffsetY = 0;
        }
    }
    return walls;
}

// The figures of the show saved to `path` and opened again, its lone screens' split columns
// cleared.
test::ShowFigures figuresWithoutLoneSplits(ProjectStore &store, const QString &path)
{
    EXPECT_TRUE(store.saveProject(path));
    ProjectStore plain;
    plain.setPowerStandard(store.powerStandard());
    EXPECT_TRUE(plain.openProject(path));
    plain.setWalls(withoutSplitColumns(plain.walls()));
    return test::showFigures(plain);
}

class LoneSplitColumnShows : public test::OpenedReproShow<>
{
protected:
    // The lone screen named `name` orders `units` main units; the show `total` processors on
    // every page; and every figure reads as the same show without the lone split columns, and as
    // it reads saved and opened on a fresh thread.
    void expectLone(const char *step, const QString &name, int64_t units, int64_t total)
    {
        SCOPED_TRACE(step);
        const test::ShowFigures figures = test::showFigures(store);
        const std::optional<test::EntryFigures> entry = entryNamed(figures, name);
        ASSERT_TRUE(entry) << name.toStdString();
        EXPECT_EQ(entry->mainUnits, units) << test::describe(figures);
        EXPECT_EQ(entry->routingUnits, units);
        EXPECT_FALSE(entry->unitWarnings && entry->unitWarnings->contains(QStringLiteral("split parts")))
            << entry->unitWarnings->toStdString();
        EXPECT_EQ(store.pooledProcessorCount(), total);
        const test::ShowFigures plain =
            figuresWithoutLoneSplits(store, dir.filePath(QStringLiteral("%1-plain.ledproject").arg(QLatin1String(step))));
        EXPECT_TRUE(plain == figures) << "with the split:\n" << test::describe(figures) << "without:\n"
                                      << test::describe(plain);
        test::expectOneReading(store, dir.filePath(QStringLiteral("%1-read.ledproject").arg(QLatin1String(step))),
                               test::Opened::onAFreshThread);
        // The split column itself is kept.
        const ScreenWall *wall = wallNamed(store, name);
        ASSERT_TRUE(wall);
        EXPECT_EQ(wall->canvasSplitCol, std::optional<int64_t>(2));
        EXPECT_EQ(wall->canvasSplitOffsetY, 352);
    }
};

TEST_F(LoneSplitColumnShows, TheLoneSplitScreenTakesOneUnit)
{
    checkOpenedRoutedAndReopened(kLoneFile, [&](const char *step) {
        expectLone(step, QStringLiteral("BO2 4x2 split at column 2, part 2 below"), 1, 1);
        // The route wires it on one unit, every panel on a port.
        const std::vector<ProcessorGroupRef> groups = store.processorGroupRefs();
        ASSERT_EQ(groups.size(), 1u);
        if (groups.front().walls.front()->signalWiring) {
            EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(groups.front().members()));
            EXPECT_FALSE(signalWiringOverrunsUnits(groups.front().members()));
        }
    });
}

TEST_F(LoneSplitColumnShows, ADuplicatedMembersCopyTakesOneUnitAndItsGroupStillItsSplit)
{
    const QString copy = QStringLiteral("Member A (split at column 2) Copy");
    int64_t groupUnits = 0;
    const auto duplicate = [&] {
        const ScreenWall *member = wallNamed(store, QStringLiteral("Member A (split at column 2)"));
        ASSERT_TRUE(member);
        const std::optional<test::EntryFigures> group = entryNamed(test::showFigures(store), member->name);
        ASSERT_TRUE(group);
        groupUnits = group->mainUnits;
        store.duplicateWall(*member);
    };
    checkEditedRoutedAndReopened(kGroupFile, duplicate, "duplicated", [&](const char *step) {
        expectLone(step, copy, 1, groupUnits + 1);
        // The member keeps its split column in force: its group's canvas holds both parts.
        const ScreenWall *member = wallNamed(store, QStringLiteral("Member A (split at column 2)"));
        ASSERT_TRUE(member && member->processorGroupID);
        std::vector<const ScreenWall *> members;
        for (const ScreenWall &wall : store.walls()) {
            if (wall.processorGroupID == member->processorGroupID)
                members.push_back(&wall);
        }
        ASSERT_EQ(members.size(), 2u);
        EXPECT_TRUE(usesSplitCanvas(GroupMembers(members)));
        EXPECT_EQ(canvasHeight(GroupMembers(members)), 704);
    });
}

TEST_F(LoneSplitColumnShows, TheDuplicatedFileOrdersTwo)
{
    checkOpenedRoutedAndReopened(kDuplicatedFile, [&](const char *step) {
        expectLone(step, QStringLiteral("Member A (split at column 2) Copy"), 1, 2);
    });
}

TEST_F(LoneSplitColumnShows, AMemberTakenOutOfItsGroupAndBackAgain)
{
    const QString name = QStringLiteral("Member A (split at column 2)");
    const auto leave = [&] {
        const ScreenWall *member = wallNamed(store, name);
        ASSERT_TRUE(member);
        store.removeFromProcessorGroup(member->id);
    };
    checkEditedRoutedAndReopened(kGroupFile, leave, "out of its group", [&](const char *step) {
        // The group cut down to one: both screens alone, one unit each.
        expectLone(step, name, 1, 2);
    });
    // Back in a group, the stored column places its second part again: the canvas holds it below.
    const ScreenWall *a = wallNamed(store, name);
    const ScreenWall *b = wallNamed(store, QStringLiteral("Member B"));
    ASSERT_TRUE(a && b);
    store.combineScreens(a->id, {b->id});
    a = wallNamed(store, name);
    ASSERT_TRUE(a && a->processorGroupID);
    std::vector<const ScreenWall *> members;
    for (const ScreenWall &wall : store.walls()) {
        if (wall.processorGroupID == a->processorGroupID)
            members.push_back(&wall);
    }
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(canvasHeight(GroupMembers(members)), 704);
}

// ---- Generated lone screens: split column anywhere, over every canvas setting ----

// A lone screen of small panels (tiles and custom panels now and then) on any processor, routed in
// any direction, alone or under a window, in bands of rows or row sections (or both a window and
// sections), at a layout place of its own now and then, with a split column anywhere on it and
// its second part in place, below, or anywhere.
ScreenWall generatedSplitScreen(Generator &gen)
{
    ScreenWall wall;
    wall.name = QStringLiteral("S");
    if (gen.chance(30)) {
        wall.product = ProductType::graphite;
        wall.widthPanels = gen.between(2, 14);
        wall.heightRows = gen.between(1, 8);
        if (gen.chance(40))
            wall.cornerTiles.insert(gen.chance(50) ? CornerPosition::tl : CornerPosition::br);
        wall.firstRowHalf = gen.chance(15);
    } else if (gen.chance(40)) {
        test::customPanels(gen, wall, 40, 900);
        wall.widthPanels = gen.between(2, 16);
        wall.heightRows = gen.between(1, 10);
    } else {
        wall.product = gen.chance(50) ? ProductType::roeBO2 : ProductType::lightkingRD39;
        wall.widthPanels = gen.between(2, 30);
        wall.heightRows = gen.between(1, 12);
    }
    wall.processorType = gen.anyCase<ProcessorType>();
    wall.wiringRoutingMode = gen.anyCase<WiringRoutingMode>();
    if (gen.chance(50))
        test::fewPixelsPerUnit(gen, wall);
    const int canvas = int(gen.between(0, 4));
    if (canvas == 1 || canvas == 4)
        test::windowOverPart(gen, wall);
    if (canvas == 2) {
        wall.canvasSplitCols = gen.between(2, 3);
        wall.canvasColSpacingX = gen.chance(50) ? 0 : gen.between(1, 60);
    }
    if (canvas == 3 || canvas == 4) {
        wall.canvasSplitRows = gen.between(2, 3);
        wall.canvasRowSpacingY = gen.chance(50) ? 0 : gen.between(1, 60);
    }
    if (gen.chance(20)) {
        wall.groupPanelCol = gen.between(0, 3000);
        wall.groupPanelRow = gen.between(0, 2000);
    }
    const int64_t split = gen.between(1, wall.widthPanels - 1);
    wall.canvasSplitCol = split;
    const int place = int(gen.between(0, 2));
    const int64_t pxW = panelPixelWidth(wall);
    wall.canvasSplitOffsetX = place == 0 ? wall.groupPanelCol + split * pxW : place == 1 ? 0 : gen.between(0, 9000);
    wall.canvasSplitOffsetY = place == 0 ? 0 : place == 1 ? pixelHeight(wall) : gen.between(0, 9000);
    return wall;
}

// The show as the crew has it: a store routing as the program does.
void openShow(ProjectStore &store, const ScreenWall &wall)
{
    store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    store.newProject();
    store.setWalls({wall});
}

std::vector<SignalPortAssignment> signalAssignments(const ProjectStore &store)
{
    const ScreenWall &wall = store.walls().front();
    return wall.signalWiring ? wall.signalWiring->assignments : std::vector<SignalPortAssignment>{};
}

// Every file the crew is handed for the show's one screen, read back: the per-processor files
// (each written and read as pixels), the canvas remap, the SVG templates, the After Effects
// script, the Arena preset and the media guide's text.
struct ScreenFiles
{
    std::vector<ExportTile> tiles;
    std::vector<QImage> tileImages;
    QByteArray remap;
    TextFileSet svg;
    QString jsx;
    QString arena;
    QString guide;
};

ScreenFiles filesOf(const ProjectStore &store, const QString &folder)
{
    ScreenFiles files;
    EXPECT_TRUE(QDir().mkpath(folder));
    const std::vector<ScreenWall> walls = store.walls();
    const ScreenWall &wall = walls.front();
    const std::vector<const ScreenWall *> alone{&store.walls().front()};
    files.tiles = perProcessorTiles(wall, GroupMembers(alone));
    const CompositeOptions options = perProcessorOptions(wall, nullptr, GridExportFlags{}, GroupMembers(alone));
    for (size_t i = 0; i < files.tiles.size() && i < 4; ++i) {
        const PlannedPng file = tileFile(wall, options, files.tiles[i]);
        const QString path = QDir(folder).filePath(file.fileName);
        EXPECT_FALSE(writeGridPngFile(path, file.picture));
        files.tileImages.push_back(QImage(path));
    }
    files.remap = renderCanvasRemapImage(wall, nullptr).bytes;
    files.svg = buildSVGTemplates(walls, QStringLiteral("Show"), ContentLayoutExportMode::perScreenAndParts);
    files.jsx = buildAfterEffectsScript(walls, QStringLiteral("Show"));
    files.arena = buildArenaOutputXML(walls, QStringLiteral("Show"), 1000);
    const QString guidePath = QDir(folder).filePath(QStringLiteral("guide.pdf"));
    const MediaGuideInput input{walls, QStringLiteral("Show"), true, ContentLayoutExportMode::perScreen, 1, std::nullopt};
    const MediaGuideTheme theme(kMediaGuideFallbackAccent);
    EXPECT_TRUE(writeWholeFile(guidePath, [&](QIODevice &device) { return writeMediaGuidePDF(device, input, theme); }));
    files.guide = test::pdfDocumentText(guidePath, int(test::pdfPageSizes(guidePath).size()));
    return files;
}

void expectSameFiles(const ScreenFiles &split, const ScreenFiles &plain)
{
    ASSERT_EQ(split.tiles.size(), plain.tiles.size());
    for (size_t i = 0; i < split.tiles.size(); ++i) {
        const ExportTile &a = split.tiles[i];
        const ExportTile &b = plain.tiles[i];
        EXPECT_TRUE(a.number == b.number && a.x == b.x && a.y == b.y && a.size.width == b.size.width
                    && a.size.height == b.size.height && a.fileName == b.fileName && a.onCanvas == b.onCanvas)
            << "unit file " << i << ": " << a.size.width << " x " << a.size.height << " at " << a.x << ", " << a.y
            << " where " << b.size.width << " x " << b.size.height << " at " << b.x << ", " << b.y;
    }
    ASSERT_EQ(split.tileImages.size(), plain.tileImages.size());
    for (size_t i = 0; i < split.tileImages.size(); ++i)
        EXPECT_TRUE(split.tileImages[i] == plain.tileImages[i]) << "unit file " << i << " differs in its pixels";
    EXPECT_TRUE(split.remap == plain.remap) << "the canvas remap differs";
    EXPECT_TRUE(split.svg == plain.svg) << "the SVG templates differ";
    EXPECT_EQ(split.jsx, plain.jsx);
    EXPECT_EQ(split.arena, plain.arena);
    EXPECT_EQ(split.guide, plain.guide);
}

TEST(GeneratedLoneSplitColumns, ASplitColumnAddsNoUnitAndChangesNoFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const uint64_t shows = test::showCount(100);
    for (uint64_t n = 1; n <= shows; ++n) {
        const uint64_t seed = n * 104729;
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Generator gen(seed);
        const ScreenWall made = generatedSplitScreen(gen);
        ScreenWall plainScreen = made;
        plainScreen.canvasSplitCol.reset();
        plainScreen.canvasSplitOffsetX = 0;
        plainScreen.canvasSplitOffsetY = 0;

        ProjectStore split;
        ProjectStore plain;
        openShow(split, made);
        openShow(plain, plainScreen);
        const test::ShowFigures before = test::showFigures(split);
        ASSERT_TRUE(before == test::showFigures(plain)) << "with the split:\n" << test::describe(before) << "without:\n"
                                                        << test::describe(test::showFigures(plain));

        routeAllScreens(split, made.wiringRoutingMode);
        routeAllScreens(plain, made.wiringRoutingMode);
        // The route is the unsplit screen's: every panel routed, no unit over its raster.
        EXPECT_TRUE(signalAssignments(split) == signalAssignments(plain)) << "the routes differ";
        const test::ShowFigures routed = test::showFigures(split);
        EXPECT_TRUE(routed == test::showFigures(plain)) << "with the split:\n" << test::describe(routed) << "without:\n"
                                                        << test::describe(test::showFigures(plain));
        EXPECT_EQ(routed.entries.front().mainUnits, before.entries.front().mainUnits);
        const std::vector<const ScreenWall *> alone{&split.walls().front()};
        EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(GroupMembers(alone)));
        EXPECT_FALSE(signalWiringOverrunsUnits(GroupMembers(alone)));

        // The files, for a share of the shows (pictures take longer).
        if (n % 10 == 1) {
            const QString folder = dir.filePath(QString::number(seed));
            expectSameFiles(filesOf(split, folder + QStringLiteral("/split")),
                            filesOf(plain, folder + QStringLiteral("/plain")));
        }
        // Saved and opened again on a fresh thread, the split column kept.
        if (n % 25 == 1) {
            test::expectOneReading(split, dir.filePath(QStringLiteral("%1.ledproject").arg(seed)),
                                   test::Opened::onAFreshThread);
            ProjectStore reopened;
            ASSERT_TRUE(reopened.openProject(dir.filePath(QStringLiteral("%1.ledproject").arg(seed))));
            EXPECT_EQ(reopened.walls().front().canvasSplitCol, made.canvasSplitCol);
            EXPECT_EQ(reopened.walls().front().canvasSplitOffsetX, made.canvasSplitOffsetX);
            EXPECT_EQ(reopened.walls().front().canvasSplitOffsetY, made.canvasSplitOffsetY);
        }
    }
}

} // namespace
} // namespace vm
