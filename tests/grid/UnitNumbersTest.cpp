// One number for each processor unit: opened shows routed in each of the eight directions name a
// unit's panels alike in the per-processor file "_processor_k_" (written through the export),
// under the zone titled "#k", under the Wiring strip's "#k" label and on the route's unit k,
// before Route All (as the route will number them) and after it. A group's members each write
// their own files and draw their own zones, under the numbers of the group's route.

#include "grid/CompositeGrid.h"
#include "grid/GridPngExport.h"
#include "grid/ProcessorZones.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"
#include "model/ScreenPorts.h"
#include "store/ProjectStore.h"
#include "support/OpenedReproShow.h"
#include "support/TestSupport.h"
#include "wiring/draw/WiringCanvasGeometry.h"
#include "wiring/draw/WiringCanvasPainter.h"
#include "wiring/router/RouteUnits.h"
#include "wiring/router/WiringTabRoutes.h"

#include "ExportTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <map>

namespace vm {
namespace {

using Numbers = std::map<PanelCoord, int64_t>; // panel → unit number from 1

// The unit a page names: "SX40 #3" → 3; 0 for anything else.
int64_t unitNamed(const QString &text, const QString &unitName)
{
    const QRegularExpression pattern(QStringLiteral("^") + QRegularExpression::escape(unitName)
                                     + QStringLiteral(" #(\\d+)(?: & #\\d+)?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

// Pixel box of a panel in the screen's picture.
QRect panelBox(const ScreenWall &wall, const PanelCoord &panel)
{
    const int64_t w = panelPixelWidth(wall);
    const int64_t top = panel.row == 0 ? 0 : displayRowBottom(wall, panel.row - 1, panel.col);
    const int64_t bottom = displayRowBottom(wall, panel.row, panel.col);
    return QRect(int(panel.col * w), int(top), int(w), int(bottom - top));
}

// Where the picture a file is cut from holds a panel: the screen's picture, or, for a file of the
// canvas a split screen hands its processor, the panel's place on that canvas (none where the
// canvas does not hold it whole).
QRect panelPlace(const ScreenWall &wall, const PanelCoord &panel, bool onCanvas)
{
    const QRect box = panelBox(wall, panel);
    if (!onCanvas)
        return box;
    const QPoint grid = compositeGridFrame(wall).topLeft().toPoint();
    for (const RemapPlacement &p : canvasRemapPlacements(wall)) {
        const QRect source = p.source.toRect();
        if (source.contains(box.translated(grid)))
            return box.translated(grid + p.target.toRect().topLeft() - source.topLeft());
    }
    return QRect();
}

std::vector<PanelCoord> panelsOf(const ScreenWall &wall)
{
    std::vector<PanelCoord> panels = displayCells(wall);
    std::erase_if(panels, [&](const PanelCoord &cell) { return isSpecialTileRow(wall, cell.row, cell.col); });
    return panels;
}

// The route's unit of every panel: the stored wiring's main units.
Numbers routedNumbers(GroupMembers members)
{
    Numbers numbers;
    const int64_t mainUnits = routingUnitCount(members);
    for (const SignalPortAssignment &a : members.front()->signalWiring->assignments) {
        if (a.portID.processorIndex < mainUnits) {
            for (const PanelCoord &panel : a.panelChain) {
                // The pages name panels; a tile rides with the panel beside it.
                const auto wall = std::find_if(members.begin(), members.end(),
                                               [&](const ScreenWall *w) { return w->id == panel.wallID; });
                if (wall == members.end() || !isSpecialTileRow(**wall, panel.row, panel.col))
                    numbers[panel] = a.portID.processorIndex + 1;
            }
        }
    }
    return numbers;
}

// The zone titles over a screen's panels; `members` as ProcessorZones takes them.
Numbers zoneNumbers(const ScreenWall &wall, GroupMembers members)
{
    Numbers numbers;
    const ProcessorZones zones(wall, members);
    const QString name = shortName(wall.processorType);
    for (const PanelCoord &panel : panelsOf(wall)) {
        const QRect box = panelBox(wall, panel);
        const auto [row, column] = zones.zoneAt(box.left(), box.top());
        if (box.left() >= zones.zoneLeft(column, row) && box.left() < zones.zoneRight(column, row)
            && box.top() >= zones.zoneTop(row, column) && box.top() < zones.zoneBottom(row, column))
            numbers[panel] = unitNamed(zones.title(row, column), name);
    }
    return numbers;
}

// The files the per-processor export writes for a screen (`members` as the export takes them),
// each read back: the panels wholly inside a file's place on the picture it is cut from, by the
// number in its name.
Numbers fileNumbers(const ScreenWall &wall, GroupMembers members)
{
    Numbers numbers;
    QTemporaryDir folder;
    test::ScriptedPanels panels;
    panels.folderAnswer = folder.path();
    exportPerProcessorPNGsToFolder(panels, wall, nullptr, GridExportFlags{}, members);
    EXPECT_TRUE(panels.warnedNothing());
    const std::vector<ExportTile> tiles = perProcessorTiles(wall, members);
    const QStringList written = QDir(folder.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(qsizetype(tiles.size()), written.size());
    const QRegularExpression numbered(QStringLiteral("_processor_(\\d+)_(\\d+)x(\\d+)\\.png$"));
    for (const QString &file : written) {
        const QRegularExpressionMatch match = numbered.match(file);
        EXPECT_TRUE(match.hasMatch()) << file.toStdString();
        const auto tile = std::find_if(tiles.begin(), tiles.end(), [&](const ExportTile &t) { return t.fileName == file; });
        if (!match.hasMatch() || tile == tiles.end())
            continue;
        const QImage image(folder.filePath(file));
        EXPECT_EQ(image.size(), QSize(int(tile->size.width), int(tile->size.height))) << file.toStdString();
        const QRect place(int(tile->x), int(tile->y), int(tile->size.width), int(tile->size.height));
        for (const PanelCoord &panel : panelsOf(wall)) {
            if (place.contains(panelPlace(wall, panel, tile->onCanvas))) {
                EXPECT_FALSE(numbers.count(panel)) << file.toStdString() << " shares a panel";
                numbers[panel] = match.captured(1).toLongLong();
            }
        }
    }
    return numbers;
}

// The Wiring strip's names over the members' panels: the name over a panel's column, in the
// strip or on the canvas, that begins lowest above the panel's top.
Numbers stripNumbers(const std::vector<const ScreenWall *> &walls)
{
    Numbers numbers;
    const WiringUnits units = wiringUnits(walls, walls.front());
    if (units.count < 2)
        return numbers;
    const WiringCanvasGeometry geometry(walls, true);
    const QString name = shortName(walls.front()->processorType);
    for (int index = 0; index < int(walls.size()); ++index) {
        for (const PanelCoord &panel : panelsOf(*walls[size_t(index)])) {
            const int64_t column = geometry.columnOffset(index) + panel.col;
            const double top = geometry.panelRect(index, panel.col, panel.row, 1.0).top();
            const WiringUnits::UnitLabel *over = nullptr;
            for (const WiringUnits::UnitLabel &label : units.placed) {
                if (column >= label.firstColumn && column < label.endColumn && label.top <= top + 1e-9
                    && (!over || label.top > over->top))
                    over = &label;
            }
            numbers[panel] = over ? unitNamed(over->text, name) : 0;
        }
    }
    return numbers;
}

// The panels a page numbers otherwise than the route, a few of them, for the failure message.
std::string mismatches(const Numbers &page, const Numbers &routed)
{
    std::string text;
    int shown = 0;
    for (const auto &[panel, unit] : routed) {
        const auto found = page.find(panel);
        const int64_t named = found == page.end() ? -1 : found->second;
        if (named != unit && shown++ < 6)
            text += " (" + std::to_string(panel.col) + "," + std::to_string(panel.row) + "): " + std::to_string(named)
                    + " for unit " + std::to_string(unit);
    }
    if (page.size() != routed.size())
        text += " panels " + std::to_string(page.size()) + " of " + std::to_string(routed.size());
    return text;
}

struct Pages
{
    Numbers files, zones, strip;
};

// What every page names, for each entry (lone screens and groups) of the show.
std::map<QString, Pages> pagesOf(const ProjectStore &store)
{
    std::map<QString, Pages> pages;
    for (const ProcessorGroupRef &ref : store.processorGroupRefs()) {
        if (ref.walls.empty() || !usesProcessorUnits(*ref.walls.front()))
            continue;
        Pages &page = pages[ref.walls.front()->name];
        // A lone screen on its own; each member of a group within the group's route.
        const GroupMembers route = ref.walls.size() == 1 ? GroupMembers() : ref.members();
        for (const ScreenWall *wall : ref.walls) {
            page.files.merge(fileNumbers(*wall, route));
            page.zones.merge(zoneNumbers(*wall, route));
        }
        page.strip = stripNumbers(std::vector<const ScreenWall *>(ref.walls.begin(), ref.walls.end()));
    }
    return pages;
}

// Every panel's number on a page is the route's, where the page numbers units at all.
void expectPagesName(const std::map<QString, Pages> &pages, const ProjectStore &store, const char *when)
{
    for (const ProcessorGroupRef &ref : store.processorGroupRefs()) {
        if (ref.walls.empty() || !usesProcessorUnits(*ref.walls.front()))
            continue;
        const QString name = ref.walls.front()->name;
        SCOPED_TRACE(name.toStdString() + " " + when);
        const Numbers routed = routedNumbers(ref.members());
        std::set<int64_t> units;
        for (const auto &[panel, unit] : routed)
            units.insert(unit);
        const Pages &page = pages.at(name);
        if (units.size() < 2) {
            EXPECT_TRUE(page.files.empty());
            continue;
        }
        EXPECT_TRUE(page.files == routed) << "per-processor files" << mismatches(page.files, routed);
        EXPECT_TRUE(page.zones == routed) << "zone titles" << mismatches(page.zones, routed);
        EXPECT_TRUE(page.strip == routed) << "Wiring strip" << mismatches(page.strip, routed);
    }
}

class UnitNumbersTest : public ::testing::TestWithParam<const char *>
{
};

TEST_P(UnitNumbersTest, EveryPageNamesTheRoutesUnitBeforeAndAfterRouteAll)
{
    for (const WiringRoutingMode direction : EnumCases<WiringRoutingMode>::values) {
        SCOPED_TRACE(int(direction));
        test::clearSettings();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("show.ledproject"));
        ASSERT_TRUE(QFile::copy(test::reproPath(QString::fromLatin1(GetParam())), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        ProjectStore store;
        store.newProject();
        ASSERT_TRUE(store.openProject(path));
        // Unwired in this direction: the pages name the units the route will give.
        std::set<QUuid> ids;
        for (const ScreenWall &wall : store.walls())
            ids.insert(wall.id);
        store.updateWalls(ids, [direction](ScreenWall &w) {
            w.wiringRoutingMode = direction;
            w.signalWiring.reset();
        });
        const std::map<QString, Pages> before = pagesOf(store);

        routeAllScreens(store, direction);
        expectPagesName(before, store, "before Route All");
        expectPagesName(pagesOf(store), store, "after Route All");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shows, UnitNumbersTest,
    ::testing::Values(
        // Two SX40 side by side.
        "graphite-30x4-SX40-brColMajor-processor-files-numbered-from-left.ledproject",
        // Two MCTRL4K stacked over the whole width.
        "floor-rd28-20x6-MCTRL4K-stacked-bands-2-units-1-does.ledproject",
        // Three MCTRL4K side by side, and two sides planned member by member.
        "touring-usa-distros-under-largest-phase-sides-share-socapex.ledproject",
        // One picture on a canvas y, packed member by member: the second member's units run on
        // from the first's.
        "canvas-y-group-M2-12-units-8-apart.ledproject",
        // A plain pair, each member on a unit of its own.
        "plain-pair-rd19-6x4-M2-unit-over-capacity.ledproject",
        // Bands of columns, each cut down into units of its own rows: the narrow last band's units
        // hold more rows.
        "graphite-21x13-VX4S-redundant-blRowMajor-33-units-29-do.ledproject",
        "rdo3-500x1000-56x27-VX1000-ULL-efficient-52-units-51-do.ledproject",
        // Lone screens in the two parts of a split column, a unit or two a part: plain, beside a
        // corner tile and beside row sections.
        "split-column-rd39-12x5-part-2-low-M2B-1-unit-2-needed.ledproject",
        "split-tiles-graphite-16x8-split-7-part2-at-27758-12259-SX40-2-units-4-needed.ledproject",
        "split-sections-rd39-14x10-split-10-part2-at-12794-15220-SQ200-1-unit-2-needed.ledproject"));

// Shows saved with a signal wiring that no longer stands (a unit over its canvas or pixels, or
// panels on no port), opened as saved: the pages count such a wiring for nothing, so the Wiring
// strip names the units the route will give over the panels it drives, and as many units as
// every page orders (backups included, spares taking no panels). The same after Route All and
// after saving and opening again. Where no manual window hides panels, the files and zone
// titles are held to the same numbers.
class StoredWiringNotStandingTest : public test::OpenedReproShow<::testing::TestWithParam<const char *>>
{
protected:
    using Strips = std::map<QString, Numbers>;

    static Strips stripsOf(const ProjectStore &shown)
    {
        Strips strips;
        for (const ProcessorGroupRef &ref : shown.processorGroupRefs()) {
            if (!ref.walls.empty() && usesProcessorUnits(*ref.walls.front()))
                strips[ref.walls.front()->name] =
                    stripNumbers(std::vector<const ScreenWall *>(ref.walls.begin(), ref.walls.end()));
        }
        return strips;
    }

    // The strip over the panels the stored route drives names their units, and counts as many
    // units as the pages order.
    static void expectStripsName(const Strips &strips, const ProjectStore &routed, const char *when)
    {
        for (const ProcessorGroupRef &ref : routed.processorGroupRefs()) {
            if (ref.walls.empty() || !usesProcessorUnits(*ref.walls.front()))
                continue;
            SCOPED_TRACE(ref.walls.front()->name.toStdString() + " " + when);
            const Numbers numbers = routedNumbers(ref.members());
            Numbers named;
            for (const auto &[panel, unit] : strips.at(ref.walls.front()->name)) {
                if (numbers.count(panel))
                    named[panel] = unit;
            }
            EXPECT_TRUE(named == numbers) << "Wiring strip" << mismatches(named, numbers);
            const UnitPlan plan = unitPlan(ref.members());
            const WiringUnits strip =
                wiringUnits(std::vector<const ScreenWall *>(ref.walls.begin(), ref.walls.end()), ref.walls.front());
            EXPECT_EQ(strip.count, plan.total() - plan.spareUnits);
        }
    }

    static bool windowed(const ProjectStore &shown)
    {
        return std::ranges::any_of(shown.walls(), [](const ScreenWall &w) {
            return w.manualCanvasWidth.has_value() || w.manualCanvasHeight.has_value();
        });
    }
};

TEST_P(StoredWiringNotStandingTest, TheStripNamesTheUnitsEveryPageNames)
{
    open(QString::fromLatin1(GetParam()));
    bool flagged = false;
    for (const ProcessorGroupRef &ref : store.processorGroupRefs())
        flagged = flagged || (!ref.walls.empty() && ref.walls.front()->signalWiring && !unitWiringStands(ref.members()));
    ASSERT_TRUE(flagged) << "the show was saved with a wiring that does not stand";
    const Strips saved = stripsOf(store);
    const bool whole = !windowed(store);
    const std::map<QString, Pages> pages = whole ? pagesOf(store) : std::map<QString, Pages>();

    routeAllScreens(store, store.walls().front().wiringRoutingMode);
    expectStripsName(saved, store, "as saved");
    expectStripsName(stripsOf(store), store, "after Route All");
    if (whole)
        expectPagesName(pages, store, "as saved");

    const QString again = dir.filePath(QStringLiteral("again.ledproject"));
    ASSERT_TRUE(store.saveProject(again));
    ProjectStore reopened;
    reopened.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    reopened.newProject();
    ASSERT_TRUE(reopened.openProject(again));
    expectStripsName(stripsOf(reopened), reopened, "after save then open");
}

INSTANTIATE_TEST_SUITE_P(
    Shows, StoredWiringNotStandingTest,
    ::testing::Values(
        // (The lone split-column shows once listed here stood in two parts; a lone screen's split
        // column places nothing now, and their saved wiring stands.)
        // Custom panels above a port in bands of rows under a window: units over their pixels.
        "custom-487x3580-X4-window-column-sections-10-units-30-needed.ledproject"));

} // namespace
} // namespace vm
