// Shows made through the store's own operations from a fixed list of seeds: lone screens under a
// manual canvas window (both sizes, one size with an offset on either axis, narrower or wider
// than the panels), some in bands of rows or row sections of a count that divides the screen, with Graphite corner tiles or half
// rows, some sharing a processor pool, beside a processor group. Each show is routed with Route
// All and every design export is written and read back; for each lone screen:
// - the card's canvas, the canvas remap, the After Effects compositions, the SVG artboard, the
//   Arena screen and the media guide read one size; the grid PNG is the window's picture, and
//   without a split it is that canvas too;
// - each band or section stands in the remap where its SVG surface is, inside the artboard, and
//   every panel the route drives that the window shows lies in a band or section of the remap;
// and for the group, its card, its template's artboard, its design composition and the guide
// read one canvas.
// VELMARIND_SWEEP_SHOWS runs more shows.

#include "exports/AfterEffectsScript.h"
#include "exports/ArenaOutput.h"
#include "exports/DesignExportHelpers.h"
#include "exports/DisplayUnits.h"
#include "exports/SvgTemplates.h"
#include "grid/GridPngExport.h"
#include "mediaguide/MediaGuidePDF.h"
#include "mediaguide/MediaGuideTheme.h"
#include "model/CanvasLayout.h"
#include "model/CanvasSplit.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "model/ScreenStatistics.h"
#include "model/Text.h"
#include "model/UnwiredPanels.h"
#include "store/ProjectStore.h"
#include "store/WholeFileWriter.h"
#include "wiring/router/WiringTabRoutes.h"
#include "support/GeneratedGroup.h"
#include "support/PdfFileChecks.h"
#include "support/GeneratedSettings.h"
#include "support/SeededGenerator.h"
#include "support/TestSupport.h"
#include "support/TextFiles.h"
#include "GroupCanvasChecks.h"
#include "SvgFileChecks.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <map>
#include <optional>
#include <utility>
#include <vector>

using namespace vm;

namespace {

using Generator = test::SeededGenerator;

using test::readText;
using test::writeText;

// Small panels keep the pictures small; a small Graphite screen now and then for its tiles.
void panelsOf(Generator &gen, ScreenWall &wall)
{
    if (gen.chance(30)) {
        wall.product = ProductType::graphite;
        wall.widthPanels = gen.between(2, 7);
        wall.heightRows = gen.between(2, 6);
        if (gen.chance(40))
            wall.cornerTiles.insert(gen.chance(50) ? CornerPosition::tl : CornerPosition::br);
    } else {
        wall.product = ProductType::custom;
        CustomProduct spec;
        spec.pixelsWide = gen.between(8, 40);
        spec.pixelsTall = gen.between(8, 40);
        wall.customSpec = spec;
        wall.widthPanels = gen.between(2, 14);
        wall.heightRows = gen.between(2, 12);
    }
    wall.firstRowHalf = gen.chance(10);
    wall.lastRowHalf = gen.chance(10);
    wall.processorType = gen.chance(50) ? ProcessorType::bromptonSX40 : ProcessorType::novaVX4S;
    wall.frequency = gen.chance(50) ? Frequency::hz60 : Frequency::hz240;
}

using test::windowOverPart;

// A window; then now and then bands of rows or row sections.
void windowAndSplit(Generator &gen, ScreenWall &wall)
{
    windowOverPart(gen, wall);
    // Counts the editor offers: they divide the rows (columns) evenly.
    const int split = int(gen.between(0, 4));
    const int64_t count = gen.between(2, 3);
    if (split == 0 && wall.heightRows % count == 0) {
        wall.canvasSplitCols = count;
        wall.canvasColSpacingX = gen.chance(50) ? 0 : gen.between(1, 60);
    } else if (split == 1 && wall.widthPanels % count == 0) {
        wall.canvasSplitRows = count;
        wall.canvasRowSpacingY = gen.chance(50) ? 0 : gen.between(1, 60);
    }
}

struct Rect
{
    int64_t x = 0, y = 0, w = 0, h = 0;
    bool holds(const Rect &o) const { return x <= o.x && y <= o.y && o.x + o.w <= x + w && o.y + o.h <= y + h; }
    friend bool operator==(const Rect &, const Rect &) = default;
};

Rect rectOf(const PixelRect &r)
{
    return {r.x, r.y, r.width, r.height};
}


// The panels the route drives on the screen, in its pixels, as far as its window shows them.
std::vector<Rect> drivenShown(const ScreenWall &wall, const std::vector<ScreenWall> &walls)
{
    std::vector<Rect> cells;
    const PixelRect window = canvasWindowRect(wall);
    const int64_t pw = panelPixelWidth(wall);
    for (const ScreenWall &owner : walls) {
        if (!owner.signalWiring)
            continue;
        for (const SignalPortAssignment &a : owner.signalWiring->assignments) {
            for (const PanelCoord &panel : a.panelChain) {
                if (panel.wallID != wall.id)
                    continue;
                const int64_t top = panel.row == 0 ? 0 : displayRowBottom(wall, panel.row - 1, panel.col);
                const PixelRect cell{panel.col * pw, top, pw, displayRowBottom(wall, panel.row, panel.col) - top};
                const PixelRect shown = cell.intersected(window);
                if (!shown.isEmpty())
                    cells.push_back(rectOf(shown));
            }
        }
    }
    return cells;
}

void checkLoneScreen(const ScreenWall &wall, const std::vector<ScreenWall> &walls, const QString &folder,
                     const QString &svgFolder, const QString &jsx, const std::map<QString, Rect> &arena,
                     const QString &guide)
{
    SCOPED_TRACE(testing::Message() << wall.name.toStdString() << ": " << wall.widthPanels << " x "
                                    << wall.heightRows << " of " << panelPixelWidth(wall) << " x "
                                    << panelPixelHeight(wall) << " px, window " << wall.manualCanvasWidth.value_or(-1)
                                    << " x " << wall.manualCanvasHeight.value_or(-1) << " at "
                                    << wall.manualCanvasOffsetX << ", " << wall.manualCanvasOffsetY << ", bands "
                                    << wall.canvasSplitCols << ", sections " << wall.canvasSplitRows);
    const int64_t cw = canvasWidth(wall);
    const int64_t ch = canvasHeight(wall);
    const bool split = wall.canvasSplitCols >= 2 || wall.canvasSplitRows >= 2;

    // The editor's band lines and badge: the same canvas, each band where the files place it.
    if (wall.canvasSplitCols >= 2) {
        const CanvasOutput badge = columnSplitCanvasOutput(wall);
        EXPECT_EQ(badge.width, cw);
        EXPECT_EQ(badge.height, ch);
        const QStringList lines = columnBandLines(wall);
        for (const CanvasPart &part : canvasParts(wall)) {
            ASSERT_LT(part.number, lines.size());
            EXPECT_TRUE(lines[part.number].endsWith(QStringLiteral("out (%1, %2)").arg(part.target.x).arg(part.target.y)))
                << lines[part.number].toStdString();
        }
    }

    // The card.
    const std::vector<StatCell> cells = screenStatistics(wall, walls, true);
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells.front().value, QStringLiteral("%1 × %2").arg(cw).arg(ch));

    // The grid PNG: the window's picture; the whole screen under a window over row sections,
    // which stands over their stack (the remap's canvas).
    const bool overStack = !wall.processorGroupID && wall.canvasSplitRows >= 2 && wall.canvasSplitCols < 2;
    const PixelRect window = overStack ? PixelRect{0, 0, pixelWidth(wall), pixelHeight(wall)} : canvasWindowRect(wall);
    const QString png = QDir(folder).filePath(gridPngFileName(wall));
    ASSERT_FALSE(writeGridPngFile(png, gridPngPicture(wall, gridPngOptions(wall, nullptr, GridExportFlags{}))));
    EXPECT_EQ(QImage(png).size(), QSize(int(window.width), int(window.height)));
    if (!split) {
        EXPECT_EQ(QImage(png).size(), QSize(int(cw), int(ch)));
    }

    // The After Effects compositions.
    const QRegularExpression design(QStringLiteral("designName = \"%1_design\";\\s*var designComp = "
                                                   "scriptComp\\(designName, (\\d+), (\\d+),")
                                        .arg(QRegularExpression::escape(wall.name)));
    const QRegularExpression exported(QStringLiteral("var compName = \"%1\";\\s*var comp = scriptComp\\(compName, "
                                                     "(\\d+), (\\d+),")
                                          .arg(QRegularExpression::escape(wall.name)));
    for (const QRegularExpression *comp : {&design, &exported}) {
        const QRegularExpressionMatch m = comp->match(jsx);
        ASSERT_TRUE(m.hasMatch()) << comp->pattern().toStdString();
        EXPECT_EQ(m.captured(1).toLongLong(), cw);
        EXPECT_EQ(m.captured(2).toLongLong(), ch);
    }

    // The Arena screen.
    ASSERT_TRUE(arena.count(wall.name));
    EXPECT_EQ(arena.at(wall.name).w, cw);
    EXPECT_EQ(arena.at(wall.name).h, ch);

    // The media guide names the canvas.
    EXPECT_TRUE(guide.contains(pixelSizeText(cw, ch))) << pixelSizeText(cw, ch).toStdString();

    // The SVG: the artboard is the canvas; a split screen's surfaces where its parts are.
    const test::SvgLayoutOf<Rect> svg =
        test::readSvgLayout<Rect>(QDir(svgFolder).filePath(sanitizeDesignFileName(wall.name) + ".svg"));
    const std::vector<Rect> &surfaces = svg.regions;
    EXPECT_EQ(svg.width, cw);
    EXPECT_EQ(svg.height, ch);
    const Rect canvas{0, 0, cw, ch};
    for (const Rect &surface : surfaces)
        EXPECT_TRUE(canvas.holds(surface)) << "a surface off its artboard";
    if (!split)
        return;
    const std::vector<CanvasPart> parts = canvasParts(wall);
    std::vector<Rect> targets;
    for (const CanvasPart &part : parts)
        targets.push_back(rectOf(part.target));
    if (!parts.empty()) {
        EXPECT_EQ(surfaces, targets);
    }

    // The canvas remap: the canvas, each part at its place.
    const PngBytes remap = renderCanvasRemapImage(wall, nullptr);
    ASSERT_TRUE(remap.failure.isEmpty()) << remap.failure.toStdString();
    if (!remap.bytes.isEmpty()) {
        const QString remapPath = QDir(folder).filePath(canvasRemapFileName(wall));
        QFile file(remapPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(remap.bytes);
        file.close();
        EXPECT_EQ(QImage(remapPath).size(), QSize(int(cw), int(ch)));
    }
    std::vector<Rect> placed;
    for (const RemapPlacement &p : canvasRemapPlacements(wall))
        placed.push_back({int64_t(p.target.x()), int64_t(p.target.y()), int64_t(p.target.width()),
                          int64_t(p.target.height())});
    EXPECT_EQ(placed, targets);

    // Every driven panel the window shows is in a part.
    for (const Rect &cell : drivenShown(wall, walls)) {
        bool inPart = false;
        for (const CanvasPart &part : parts) {
            const PixelRect common = PixelRect{cell.x, cell.y, cell.w, cell.h}.intersected(part.source);
            inPart = inPart || !common.isEmpty();
        }
        EXPECT_TRUE(inPart) << "a driven panel at " << cell.x << ", " << cell.y << " is in no part of the remap";
    }
}

// Every design export of the routed show written into `folder` and read back, each lone screen
// and each group against its canvas.
void checkEveryFile(const ProjectStore &store, const QString &folder)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    std::vector<ScreenWall> walls;
    for (const ScreenWall *wall : store.activeWallRefs())
        walls.push_back(*wall);

    const QString svgFolder = QDir(folder).filePath(QStringLiteral("svg"));
    ASSERT_TRUE(QDir().mkpath(svgFolder));
    ASSERT_TRUE(writeTextFiles(buildSVGTemplates(walls, QStringLiteral("Show"), ContentLayoutExportMode::perScreenAndParts),
                               svgFolder)
                    .empty());
    const QString jsxPath = QDir(folder).filePath(QStringLiteral("Show_AE.jsx"));
    writeText(jsxPath, buildAfterEffectsScript(walls, QStringLiteral("Show")));
    const QString arenaPath = QDir(folder).filePath(QStringLiteral("Show_ArenaOutput.xml"));
    writeText(arenaPath, buildArenaOutputXML(walls, QStringLiteral("Show"), 1000));
    std::map<QString, Rect> arena;
    QXmlStreamReader reader(readText(arenaPath));
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("OutputDeviceVirtual"))
            arena[reader.attributes().value(QStringLiteral("name")).toString()] = {
                0, 0, reader.attributes().value(QStringLiteral("width")).toLongLong(),
                reader.attributes().value(QStringLiteral("height")).toLongLong()};
    }
    const QString guidePath = QDir(folder).filePath(QStringLiteral("guide.pdf"));
    const MediaGuideInput input{walls, QStringLiteral("Show"), true, ContentLayoutExportMode::perScreen, 1,
                                std::nullopt};
    const MediaGuideTheme theme(kMediaGuideFallbackAccent);
    ASSERT_TRUE(writeWholeFile(guidePath, [&](QIODevice &device) { return writeMediaGuidePDF(device, input, theme); }));
    const QString guide = test::pdfDocumentText(guidePath, int(test::pdfPageSizes(guidePath).size()))
                              .normalized(QString::NormalizationForm_KC);

    const QString jsx = readText(jsxPath);
    for (const ScreenWall &wall : walls) {
        if (!wall.processorGroupID && hasPanels(wall))
            checkLoneScreen(wall, walls, folder, svgFolder, jsx, arena, guide);
    }
    // A group's canvas: the card's, the template's artboard, the design composition and the
    // guide's.
    for (const DisplayUnit &unit : buildDisplayUnits(walls)) {
        if (!unit.groupID || unit.isMixed)
            continue;
        SCOPED_TRACE(unit.serifName.toStdString());
        std::vector<const ScreenWall *> members;
        for (const ScreenWall &wall : walls) {
            if (wall.processorGroupID == unit.groupID)
                members.push_back(&wall);
        }
        const int64_t cw = canvasWidth(GroupMembers(members));
        const int64_t ch = canvasHeight(GroupMembers(members));
        const test::SvgLayoutOf<Rect> svg =
            test::readSvgLayout<Rect>(QDir(svgFolder).filePath(sanitizeDesignFileName(unit.serifName) + ".svg"));
        EXPECT_EQ(svg.width, cw);
        EXPECT_EQ(svg.height, ch);
        const QRegularExpression design(QStringLiteral("designName = \"%1_design\";\\s*var designComp = "
                                                       "scriptComp\\(designName, (\\d+), (\\d+),")
                                            .arg(QRegularExpression::escape(unit.serifName)));
        const QRegularExpressionMatch m = design.match(jsx);
        ASSERT_TRUE(m.hasMatch());
        EXPECT_EQ(m.captured(1).toLongLong(), cw);
        EXPECT_EQ(m.captured(2).toLongLong(), ch);
        EXPECT_TRUE(guide.contains(pixelSizeText(cw, ch))) << pixelSizeText(cw, ch).toStdString();
    }
}

// `count` screens of drawn panels added to `store`, named `prefix` and their number, each then
// given what `more` draws for it; their ids.
template <class More>
std::vector<QUuid> addDrawnScreens(ProjectStore &store, Generator &gen, int64_t count, const char *prefix, More &&more)
{
    std::vector<QUuid> ids;
    for (int64_t i = 0; i < count; ++i) {
        const QUuid id = store.addWall();
        store.updateWall(id, [&](ScreenWall &wall) {
            panelsOf(gen, wall);
            wall.name = QLatin1String(prefix) + QString::number(i + 1);
            more(wall);
        });
        ids.push_back(id);
    }
    return ids;
}

// The store's shown screens, and those of them in the group of the screen `first`, as copies.
std::pair<std::vector<ScreenWall>, std::vector<ScreenWall>> wallsAndGroupOf(const ProjectStore &store, const QUuid &first)
{
    std::vector<ScreenWall> walls;
    for (const ScreenWall *wall : store.activeWallRefs())
        walls.push_back(*wall);
    std::vector<ScreenWall> members;
    for (const ScreenWall &wall : walls) {
        if (wall.processorGroupID && wall.processorGroupID == store.wall(first)->processorGroupID)
            members.push_back(wall);
    }
    return {std::move(walls), std::move(members)};
}

// Shows drawn from `usual` seeds (or as many as the sweep asks), `step` apart: each a new store
// and its generator, given to `body` with a folder of its own to write into; the run stops at the
// first show that fails.
template <class Body>
void forEachSeededShow(uint64_t usual, uint64_t step, Body &&body)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (uint64_t n = 1, shows = test::showCount(usual); n <= shows && !::testing::Test::HasFailure(); ++n) {
        const uint64_t seed = n * step;
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Generator gen(seed);
        ProjectStore store;
        body(gen, store, dir.filePath(QString::number(seed)));
    }
}

} // namespace

TEST(GeneratedWindowDesignExports, EveryFileReadsOneCanvasAndEachPartItsPlace)
{
    forEachSeededShow(8, 7919, [](Generator &gen, ProjectStore &store, const QString &folder) {
        const std::vector<QUuid> lone =
            addDrawnScreens(store, gen, gen.between(1, 3), "S", [&](ScreenWall &wall) { windowAndSplit(gen, wall); });
        if (lone.size() > 1 && gen.chance(40))
            store.linkProcessorPool(lone[0], lone[1]);
        // Now and then a group beside them, its first member under a window too.
        if (gen.chance(40)) {
            const std::vector<QUuid> members = addDrawnScreens(store, gen, 2, "G", [](ScreenWall &) {});
            test::combineIntoGroup(store, members, gen);
            store.updateWall(members.front(), [&](ScreenWall &wall) {
                wall.manualCanvasWidth = pixelWidth(wall) + gen.between(0, 100);
                wall.manualCanvasOffsetX = gen.between(0, 50);
            });
        }
        routeAllScreens(store, gen.anyCase<WiringRoutingMode>());

        checkEveryFile(store, folder);
    });
}

// Groups of two to four members, plain, mirrored or one picture, a window of both sizes or one
// size on one member or several, first or not; now and then a lone screen before the group, so
// its files do not start at the composition's origin. Routed with Route All, every file reads
// the members' layout as the group's canvas, each member at its place, and every panel a unit
// drives lies on it.
TEST(GeneratedWindowDesignExports, EveryGroupFileReadsOneCanvasWithEveryMemberOnIt)
{
    forEachSeededShow(8, 104729, [](Generator &gen, ProjectStore &store, const QString &folder) {
        if (gen.chance(40)) {
            const QUuid lone = store.addWall();
            store.updateWall(lone, [&](ScreenWall &wall) {
                panelsOf(gen, wall);
                wall.name = QStringLiteral("L");
            });
        }
        const int64_t count = gen.between(2, 4);
        const std::vector<QUuid> ids = addDrawnScreens(store, gen, count, "G", [](ScreenWall &) {});
        if (!test::combineIntoGroup(store, ids, gen))
            return;
        const int64_t windowed = gen.between(0, count - 1);
        for (int64_t k = 0; k < count; ++k) {
            if (k == windowed || gen.chance(30))
                store.updateWall(ids[size_t(k)], [&](ScreenWall &wall) { windowOverPart(gen, wall); });
        }
        routeAllScreens(store, gen.anyCase<WiringRoutingMode>());

        const auto [walls, members] = wallsAndGroupOf(store, ids.front());
        SCOPED_TRACE(testing::Message() << members.size() << " members, mirror " << members.front().groupMirrorMode
                                        << ", one picture " << members.front().groupUnifiedMode << ", window on G"
                                        << windowed + 1);
        // The members' layout, as the crew sees it on the group layout canvas: each member's
        // window is its room on every side, its corner at the member's place, its panels past its
        // margins or before the place where it starts inside them; the canvas reaches as far as
        // each member's window does, past its panels (it used to stop at the panels) or cutting
        // them (it used to reach past the window to the panels' edge, and from the panels' corner);
        // the design files read what each member's window shows of its panels.
        test::CanvasBox canvas;
        std::vector<test::CanvasBox> places;
        std::vector<test::CanvasBox> shown;
        for (const ScreenWall &member : members) {
            const PixelRect window = canvasWindowRect(member);
            places.push_back({member.groupPanelCol - window.x, member.groupPanelRow - window.y, pixelWidth(member),
                              pixelHeight(member)});
            const test::CanvasBox room{member.groupPanelCol, member.groupPanelRow, window.width, window.height};
            canvas.w = std::max(canvas.w, room.x + room.w);
            canvas.h = std::max(canvas.h, room.y + room.h);
            shown.push_back(test::commonBox(places.back(), room));
        }
        ASSERT_TRUE(QDir().mkpath(folder));
        const test::ShowDesignFiles files = test::writeShowDesignFiles(walls, folder);
        test::expectGroupReadsOneCanvas(walls, members, files, folder, canvas, test::wholeMembersAt(members, places),
                                        QString(), test::DesignCanvas{canvas, test::wholeMembersAt(members, shown)});
        test::expectDrivenPanelsOnCanvas(members, canvas);
    });
}

// The crew's banded files under a window: the editor's band lines, the card and every file read
// one canvas, each band where the lines place it, before and after Route All and reopened, and
// the units are counted from that canvas.
TEST(GeneratedWindowDesignExports, BandsUnderAWindowReadOneCanvasInEveryFile)
{
    struct Case
    {
        const char *file;
        int64_t width, height, units;
    };
    // Graphite 10 x 6 in two bands under a window 1,536 wide from x 192: two bands of 1,536 x
    // 1,152 side by side, one SX40. Diamond 3.9 40 x 8 under a window 3,840 wide from x 640: two
    // bands of 3,840 x 512, one MCTRL4K (7,680 px raster).
    const Case cases[] = {
        {"bands-window-1536x2304-at-192-graphite-10x6-SX40-editor-3840x1152-files-3840x2304.ledproject", 3072, 1152, 1},
        {"bands-under-window-dm39-MCTRL4K-canvas-10240-wide-2-units-1-does.ledproject", 7680, 512, 1},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        ASSERT_TRUE(QFile::copy(test::reproPath(QString::fromLatin1(c.file)), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        for (const char *step : {"opened", "routed", "reopened"}) {
            SCOPED_TRACE(step);
            ProjectStore store;
            ASSERT_TRUE(store.openProject(path));
            if (QByteArray(step) == "routed") {
                routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
                ASSERT_TRUE(store.saveProject(path));
            }
            const ScreenWall &wall = *store.activeWallRefs().front();
            EXPECT_EQ(canvasWidth(wall), c.width);
            EXPECT_EQ(canvasHeight(wall), c.height);
            EXPECT_EQ(processorsNeeded(wall), c.units);
            EXPECT_EQ(store.pooledProcessorCount(), c.units);
            checkEveryFile(store, dir.filePath(QStringLiteral("%1-%2").arg(QString::fromLatin1(c.file).left(12)).arg(step)));
        }
    }
}

// Groups of two to four members, any of them in bands of rows, in row sections, cut at a split
// column or under a window of any size with margins on any side (left of and above the panels
// too), first member or not. Routed with Route All, the card, the combined PNG, the per-processor
// files, the SVG template, the After Effects script, the Arena preset and the media guide read the
// canvas of the one layout (groupCanvasLayout) and each part of each member at its place there;
// every panel stays routed, within its unit's raster, pixels and ports.
TEST(GeneratedWindowDesignExports, GroupsInBandsSectionsAndWindowsReadTheOneLayoutInEveryFile)
{
    forEachSeededShow(10, 15485863, [](Generator &gen, ProjectStore &store, const QString &folder) {
        const int64_t count = gen.between(2, 4);
        const std::vector<QUuid> ids = addDrawnScreens(store, gen, count, "G", [](ScreenWall &) {});
        if (!test::combineIntoGroup(store, ids, gen))
            return;
        std::string made;
        for (int64_t k = 0; k < count; ++k) {
            store.updateWall(ids[size_t(k)], [&](ScreenWall &wall) {
                switch (gen.between(0, 4)) {
                case 0:
                    if (wall.heightRows >= 2) {
                        wall.canvasSplitCols = std::min<int64_t>(gen.between(2, 3), wall.heightRows);
                        made += " bands";
                    }
                    break;
                case 1:
                    if (wall.widthPanels >= 2) {
                        wall.canvasSplitRows = std::min<int64_t>(gen.between(2, 3), wall.widthPanels);
                        wall.canvasRowSpacingY = gen.chance(50) ? 0 : gen.between(1, 60);
                        made += " sections";
                    }
                    break;
                case 2:
                    if (wall.widthPanels >= 2) {
                        test::cutAtSplitColumn(wall, gen);
                        wall.canvasRemapContentMode =
                            gen.chance(50) ? CanvasRemapContentMode::remappedCanvas : CanvasRemapContentMode::physicalLayout;
                        made += wall.canvasRemapContentMode == CanvasRemapContentMode::remappedCanvas ? " split, remapped"
                                                                                                      : " split";
                    }
                    break;
                default:
                    break;
                }
                if (gen.chance(60)) {
                    // Margins on any side: an offset left of or above the panels, a size past them.
                    const int kind = int(gen.between(0, 2));
                    if (kind != 2)
                        wall.manualCanvasWidth = pixelWidth(wall) * gen.between(40, 160) / 100 + 1;
                    if (kind != 1)
                        wall.manualCanvasHeight = pixelHeight(wall) * gen.between(40, 160) / 100 + 1;
                    wall.manualCanvasOffsetX = gen.between(-pixelWidth(wall) / 2, pixelWidth(wall) / 2);
                    wall.manualCanvasOffsetY = gen.between(-pixelHeight(wall) / 2, pixelHeight(wall) / 2);
                    made += " window";
                }
                made += " |";
            });
        }
        routeAllScreens(store, gen.anyCase<WiringRoutingMode>());

        const auto [walls, members] = wallsAndGroupOf(store, ids.front());
        SCOPED_TRACE(testing::Message() << members.size() << " members:" << made);

        // The one layout's figures, which every file must read.
        const std::vector<const ScreenWall *> refs = addressesOf(members);
        const GroupCanvasLayout layout = groupCanvasLayout(GroupMembers(refs));
        const test::CanvasBox canvas{0, 0, layout.width, layout.height};
        EXPECT_EQ(layout.width, canvasWidth(GroupMembers(refs)));
        EXPECT_EQ(layout.height, canvasHeight(GroupMembers(refs)));
        const auto partsOf = [&](const GroupCanvasLayout &on, const test::CanvasBox &box) {
            std::vector<test::PartPlace> parts;
            for (const GroupMemberPlace &place : on.places) {
                const size_t member = size_t(place.member - members.data());
                EXPECT_LT(member, members.size());
                const test::CanvasBox rect{place.rect.x, place.rect.y, place.rect.width, place.rect.height};
                // What its window shows of it: a window that cuts the panels ends the member's
                // room, the panels past it standing past the canvas.
                const test::CanvasBox shown{place.shown.x, place.shown.y, place.shown.width, place.shown.height};
                parts.push_back({member, place.firstColumn, place.columns, rect, place.nameSuffix()});
                // On the canvas, within the part's panels and within the member's window there, on
                // every side (a window that starts inside the panels puts them before the canvas).
                EXPECT_TRUE(box.holds(shown) && rect.holds(shown)) << members[member].name.toStdString() << " off the canvas";
                if (shown.w > 0 && shown.h > 0) {
                    EXPECT_TRUE(test::windowOnCanvas(members[member], parts.back(), place.firstColumn).holds(shown))
                        << members[member].name.toStdString() << place.nameSuffix().toStdString() << " past its window";
                }
            }
            return parts;
        };
        const std::vector<test::PartPlace> parts = partsOf(layout, canvas);
        // The canvas reaches the farthest room: a windowed member's window from its place (but
        // where a split column cuts it, whose parts keep their own places), else what each part
        // shows.
        int64_t farRight = 0;
        int64_t farBottom = 0;
        for (const GroupMemberPlace &place : layout.places) {
            farRight = std::max(farRight, place.shown.isEmpty() ? 0 : place.shown.right());
            farBottom = std::max(farBottom, place.shown.isEmpty() ? 0 : place.shown.bottom());
        }
        for (const ScreenWall &m : members) {
            if ((m.manualCanvasWidth || m.manualCanvasHeight) && !m.canvasSplitCol) {
                const PixelRect window = canvasWindowRect(m);
                farRight = std::max(farRight, m.groupPanelCol + window.width);
                farBottom = std::max(farBottom, m.groupPanelRow + window.height);
            }
        }
        EXPECT_EQ(layout.width, farRight);
        EXPECT_EQ(layout.height, farBottom);
        // The design files are made to what of each part the member's window shows: all of it but
        // under a window over row sections, which shows of each section only what it holds.
        std::vector<test::PartPlace> shownParts = parts;
        for (size_t i = 0; i < shownParts.size(); ++i) {
            const PixelRect &shown = layout.places[i].shown;
            shownParts[i].box = test::CanvasBox{shown.x, shown.y, shown.width, shown.height};
        }
        // A member cut at a split column and designed at the physical layout: the design files
        // read the members whole at their places, the media server remapping them.
        // The first such member says how the group is designed.
        const auto splitMember = std::find_if(members.begin(), members.end(),
                                              [](const ScreenWall &w) { return w.canvasSplitCol.has_value(); });
        const bool physical = splitMember != members.end()
                              && splitMember->canvasRemapContentMode == CanvasRemapContentMode::physicalLayout;
        std::optional<test::DesignCanvas> design = test::DesignCanvas{canvas, shownParts};
        if (physical) {
            const GroupCanvasLayout room = groupDesignLayout(GroupMembers(refs));
            const test::CanvasBox roomCanvas{0, 0, room.width, room.height};
            design = test::DesignCanvas{roomCanvas, partsOf(room, roomCanvas)};
            for (const test::PartPlace &part : design->parts) {
                const ScreenWall &m = members[part.member];
                // Whole, its window's corner at its place (its panels past the margins its window
                // holds before them, or before the place where it starts inside them); right of it
                // where it stands beside a member the group's canvas folds, which unfolds there. Row
                // sections under a window over their stack stand unstacked where their panels are,
                // each one the window shows a part of its own.
                const bool window = m.manualCanvasWidth || m.manualCanvasHeight;
                const bool overStack = window && m.canvasSplitRows >= 2 && m.canvasSplitCols < 2 && !m.canvasSplitCol;
                if (!overStack) {
                    EXPECT_EQ(part.columns, m.widthPanels) << "a part of " << m.name.toStdString() << " in the physical layout";
                }
                const PixelRect w = window ? canvasWindowRect(m) : PixelRect{};
                EXPECT_GE(part.box.x, m.groupPanelCol - w.x + part.firstColumn * panelPixelWidth(m));
                if (overStack) {
                    // Lower where the window shows a later section's higher rows, never above.
                    EXPECT_GE(part.box.y, m.groupPanelRow - w.y);
                } else {
                    EXPECT_EQ(part.box.y, m.groupPanelRow - w.y);
                }
            }
            // Each read as far as its room reaches.
            for (size_t i = 0; i < design->parts.size(); ++i) {
                const PixelRect &shown = room.places[i].shown;
                design->parts[i].box = test::CanvasBox{shown.x, shown.y, shown.width, shown.height};
            }
        }

        ASSERT_TRUE(QDir().mkpath(folder));
        const test::ShowDesignFiles files = test::writeShowDesignFiles(walls, folder);
        test::expectGroupReadsOneCanvas(walls, members, files, folder, canvas, parts, QString(), design);
        test::expectDrivenPanelsOnCanvas(members, canvas, parts);

        // The units still drive every panel, each within its raster, pixels and ports.
        EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(members));
        EXPECT_FALSE(signalWiringOverrunsUnits(GroupMembers(refs)));
    });
}
