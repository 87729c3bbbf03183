// A group's members under manual windows of their own, larger than the raster: a unit drives
// panels, never a window's margins, so the group takes exactly what the group of the same shown
// panels takes without the windows (each member cut down to the panels its window shows, standing
// on the group's canvas where those panels stood), and a pool that holds it likewise. One count
// before and after "Route All", on a fresh thread and saved then opened.

#include <gtest/gtest.h>

#include "support/CombinedGroup.h"
#include "support/LoneScreenRuns.h"
#include "support/RouteHoldsItsPanels.h"
#include "support/SeededGenerator.h"
#include "support/ShowFigures.h"
#include "support/TestSupport.h"
#include "support/UnitRaster.h"

#include "model/GearItem.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"
#include "model/ScreenPorts.h"
#include "model/SignalSectionTexts.h"
#include "model/UnwiredPanels.h"
#include "model/WiringRoutingMode.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringTabRoutes.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vm {
namespace {

using test::entryOf;

// The whole panels a member's window shows, as the rectangle of its columns and rows.
struct Shown
{
    int64_t firstColumn = 0, columns = 0, firstRow = 0, rows = 0;
};

std::optional<Shown> shownPanels(const ScreenWall &wall)
{
    std::optional<int64_t> c0, c1, r0, r1;
    test::forEachDrivenCell(wall, [&](int64_t c, int64_t r) {
        c0 = std::min(c0.value_or(c), c);
        c1 = std::max(c1.value_or(c), c);
        r0 = std::min(r0.value_or(r), r);
        r1 = std::max(r1.value_or(r), r);
    });
    if (!c0)
        return std::nullopt;
    return Shown{*c0, *c1 - *c0 + 1, *r0, *r1 - *r0 + 1};
}

// The member without its window: just the panels the window shows, moved on the group's canvas
// so that they stand where they stood. The window's corner stands at the member's place: one
// reaching left of or above the panels holds its margins before them there, so the panels stand
// that much further in, and one starting inside them puts them that much before the place.
void cutToShownPanels(ScreenWall &wall, const Shown &shown)
{
    wall.groupPanelCol += -wall.manualCanvasOffsetX + shown.firstColumn * panelPixelWidth(wall);
    wall.groupPanelRow += -wall.manualCanvasOffsetY + shown.firstRow * panelPixelHeight(wall);
    wall.widthPanels = int(shown.columns);
    wall.heightRows = int(shown.rows);
    wall.manualCanvasWidth.reset();
    wall.manualCanvasHeight.reset();
    wall.manualCanvasOffsetX = wall.manualCanvasOffsetY = 0;
}

// The figures a crew orders and cables from that hang on the units and ports: an entry's, the
// project's processor and port totals, and the gear lines of processors, distribution units and
// their cables. (Panels, weight and power are the whole screen's, window or not.)
struct UnitFigures
{
    std::vector<test::EntryFigures> entries;
    int64_t pooled = 0, setups = 0, ports = 0;
    std::vector<std::pair<QString, int64_t>> gear;
    bool operator==(const UnitFigures &) const = default;
};

bool ordersUnitsOrTheirCables(const QString &line)
{
    for (const char *word : {"Processor", "Controller", "Distribution Unit", "Switch", "HDMI", "Opticon"}) {
        if (line.contains(QLatin1String(word)))
            return true;
    }
    return false;
}

UnitFigures unitFigures(const ProjectStore &store)
{
    UnitFigures f;
    for (const ProcessorGroupRef &ref : store.processorGroupRefs()) {
        test::EntryFigures e = test::entryFigures(ref.members());
        e.name.clear();
        e.zones = {}; // zones are cut on each canvas as it stands
        f.entries.push_back(std::move(e));
    }
    f.pooled = store.pooledProcessorCount();
    f.setups = store.totalProcessorCount();
    f.ports = store.totalSignalPorts();
    for (const GearItem &item : store.gearListItems()) {
        if (ordersUnitsOrTheirCables(item.name))
            f.gear.emplace_back(item.name, item.calculated);
    }
    return f;
}

std::string describe(const UnitFigures &f)
{
    std::ostringstream out;
    out << test::describe(f.entries) << f.pooled << " pooled, " << f.setups << " setups, " << f.ports << " ports\n";
    for (const auto &[name, qty] : f.gear)
        out << "  " << qty << " x " << name.toStdString() << '\n';
    return out.str();
}

const ProductType kProducts[] = {ProductType::graphite,  ProductType::roeBO2,       ProductType::carbon3,
                                 ProductType::absenPL25, ProductType::lightkingRD19, ProductType::lightkingRDO4L,
                                 ProductType::roeCarbon8};
const ProcessorType kProcessors[] = {ProcessorType::bromptonSX40,  ProcessorType::bromptonM2B,  ProcessorType::bromptonS8,
                                     ProcessorType::novaMCTRL4K,   ProcessorType::novaVX4S,     ProcessorType::novaMCTRL660Pro,
                                     ProcessorType::colorlightX4,  ProcessorType::colorlightX20, ProcessorType::megapixelHelios};

// A manual window over a member larger than the raster across, down or both: from the member's
// corner, centred, anywhere, or ending at its far edge; on the other axis sometimes cutting into
// its panels.
void windowPastTheRaster(ScreenWall &wall, test::SeededGenerator &random)
{
    const int axes = int(random.between(0, 2)); // across, down, both
    const int64_t kind = random.between(0, 3);
    const auto place = [&](bool past, int64_t panels, int64_t raster, std::optional<int64_t> &size, int64_t &offset) {
        if (!past) {
            if (panels > 1 && random.chance(50)) {
                offset = random.between(0, panels / 2);
                size = random.between(1, panels - offset);
            }
            return;
        }
        size = random.between(std::max(panels, raster + 1), std::max(panels, raster) * 5 / 2);
        const int64_t room = *size - panels;
        offset = -(kind == 0 ? 0 : kind == 1 ? room / 2 : kind == 2 ? random.between(0, room) : room);
    };
    place(axes != 1, pixelWidth(wall), maxCanvasWidth(wall.processorType), wall.manualCanvasWidth, wall.manualCanvasOffsetX);
    place(axes != 0, pixelHeight(wall), maxCanvasHeight(wall.processorType), wall.manualCanvasHeight,
          wall.manualCanvasOffsetY);
}

struct DrawnMember
{
    ScreenWall screen;
    int64_t x = 0, y = 0;
    bool windowed = false;
};

// Screens combined into a group led by the first, in `mode`, each at its place, its own settings
// put back after combining; their ids.
std::vector<QUuid> addGroup(ProjectStore &store, const std::vector<DrawnMember> &drawn, test::GroupMode mode)
{
    std::vector<QUuid> ids;
    const auto setUp = [&](size_t i, ScreenWall &wall) {
        const QUuid id = wall.id;
        const std::optional<QUuid> group = wall.processorGroupID;
        const bool mirror = wall.groupMirrorMode, unified = wall.groupUnifiedMode;
        wall = drawn[i].screen;
        wall.id = id;
        wall.processorGroupID = group;
        wall.groupMirrorMode = mirror;
        wall.groupUnifiedMode = unified;
        wall.groupPanelCol = drawn[i].x;
        wall.groupPanelRow = drawn[i].y;
    };
    for (size_t i = 0; i < drawn.size(); ++i) {
        ids.push_back(store.addWall());
        store.updateWall(ids.back(), [&](ScreenWall &wall) { setUp(i, wall); });
    }
    if (ids.size() < 2)
        return ids;
    store.combineScreens(ids.front(), std::set<QUuid>(ids.begin() + 1, ids.end()));
    const std::optional<QUuid> group = store.wall(ids.front())->processorGroupID;
    EXPECT_TRUE(group);
    if (group)
        store.setGroupModes(*group, mode == test::GroupMode::mirrored, mode == test::GroupMode::onePicture);
    for (size_t i = 0; i < ids.size(); ++i)
        store.updateWall(ids[i], [&](ScreenWall &wall) { setUp(i, wall); });
    return ids;
}

// "Route All" keeps the count; every unit drives panels within its raster and every shown panel
// is on one port, and no cell the members lack on any.
void expectRouted(ProjectStore &store, const QUuid &first)
{
    const int64_t units = unitPlan(entryOf(store, first).members()).mainUnits;
    routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
    const ProcessorGroupRef entry = entryOf(store, first);
    const GroupMembers members = entry.members();
    EXPECT_EQ(unitPlan(members).mainUnits, units);
    EXPECT_EQ(wiredProcessorCount(members), unitPlan(members).mainUnits + unitPlan(members).backupUnits);
    EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(members));
    EXPECT_FALSE(signalWiringOverrunsUnits(members));
    test::expectRouteHoldsEachPanelOnce(members, units);
    const std::map<int64_t, test::UnitReach> reach = test::reachByUnit(members, units);
    EXPECT_EQ(int64_t(reach.size()), units) << "a unit drives no panel";
    for (const auto &[unit, held] : reach)
        EXPECT_TRUE(held.withinRaster(members.front()->processorType)) << "unit " << unit;
}

// The fewest units of a block of whole panels cut into a grid of like blocks, each within one
// unit (its raster both ways, its pixels, its chains): a count a member on units of its own
// reaches at least. None where no block fits.
std::optional<int64_t> gridCut(const test::LoneScreenRuns &unit, int64_t columns, int64_t rows)
{
    std::optional<int64_t> fewest;
    for (int64_t w = 1; w <= columns; ++w) {
        for (int64_t h = rows; h >= 1; --h) {
            if (w * unit.pxW > unit.maxW || h * unit.pxH > unit.maxH || w * h * unit.weight > unit.capacity
                || unit.runsOf(w, h) > unit.chainsPerUnit)
                continue;
            const int64_t blocks = ((columns + w - 1) / w) * ((rows + h - 1) / h);
            fewest = std::min(fewest.value_or(blocks), blocks);
            break; // the tallest block of this width cuts the fewest
        }
    }
    return fewest;
}

std::string describe(const ProjectStore &store, const std::vector<QUuid> &ids)
{
    std::ostringstream out;
    for (const QUuid &id : ids) {
        const ScreenWall &w = *store.findWall(id);
        out << "  " << w.widthPanels << "x" << w.heightRows << " " << shortCode(w.product).toStdString() << " on "
            << shortName(w.processorType).toStdString() << (w.groupUnifiedMode ? " one picture" : "")
            << (w.groupMirrorMode ? " mirrored" : "") << (w.processorRedundancy ? " backed up" : "")
            << (w.redundancy ? " redundant" : "") << " at " << w.groupPanelCol << "," << w.groupPanelRow;
        if (w.manualCanvasWidth || w.manualCanvasHeight)
            out << " window " << w.manualCanvasWidth.value_or(0) << "x" << w.manualCanvasHeight.value_or(0) << " at "
                << w.manualCanvasOffsetX << "," << w.manualCanvasOffsetY;
        out << (w.processorPoolID ? " pooled" : "") << "\n";
    }
    return out.str();
}

// Groups in every mode the editor offers, with and without processor redundancy, whose members
// stand under windows past the raster, some pooled with a lone windowed screen: the units, ports
// and every figure that hangs on them are those of the same shown panels without the windows,
// at least what the panels' pixels and their places on the canvas ask, and no more than the
// members each on units of their own; as built, after "Route All", on a fresh thread and saved
// then opened there.
TEST(WindowedMembersUnitsTest, GroupsAndPoolsTakeTheUnitsOfTheSameShownPanelsWithoutTheWindows)
{
    test::clearSettings();
    test::SeededGenerator random(0x9e0a57);
    const uint64_t shows = test::showCount(200);
    QTemporaryDir dir;
    for (uint64_t show = 0; show < shows; ++show) {
        const auto mode = test::GroupMode(random.between(0, 2));
        const ProcessorType processor = kProcessors[random.between(0, std::size(kProcessors) - 1)];
        const WiringRoutingMode direction = random.anyCase<WiringRoutingMode>();
        bool processorRedundancy = random.chance(40);
        bool redundancy = random.chance(50);
        // A Helios's redundancy is its mode's, as its picker sets it.
        const auto heliosMode = random.anyCase<HeliosRedundancyMode>();
        if (processor == ProcessorType::megapixelHelios) {
            const RedundancyFlags flags = heliosRedundancyFlags(heliosMode);
            processorRedundancy = flags.processorRedundancy;
            redundancy = flags.redundancy;
        }
        const bool oneProduct = random.chance(50);
        const ProductType shared = kProducts[random.between(0, std::size(kProducts) - 1)];
        const auto drawScreen = [&](DrawnMember &m) {
            ScreenWall &wall = m.screen;
            wall.product = oneProduct ? shared : kProducts[random.between(0, std::size(kProducts) - 1)];
            wall.processorType = processor;
            wall.processorRedundancy = processorRedundancy;
            wall.redundancy = redundancy;
            wall.heliosRedundancyMode = heliosMode;
            wall.wiringRoutingMode = direction;
            const int64_t across = std::max<int64_t>(maxCanvasWidth(processor) / panelPixelWidth(wall), 1);
            const int64_t down = std::max<int64_t>(maxCanvasHeight(processor) / panelPixelHeight(wall), 1);
            wall.widthPanels = int(random.between(1, std::min<int64_t>(2 * across + 2, 24)));
            wall.heightRows = int(random.between(1, std::min<int64_t>(2 * down + 2, 16)));
            m.windowed = random.chance(70);
            if (m.windowed)
                windowPastTheRaster(wall, random);
        };
        std::vector<DrawnMember> drawn(size_t(random.between(2, 3)));
        int64_t x = 0;
        for (DrawnMember &m : drawn) {
            drawScreen(m);
            m.x = x;
            m.y = random.chance(30) ? random.between(0, 2) * panelPixelHeight(m.screen) : 0;
            x += pixelWidth(m.screen) + (random.chance(50) ? 0 : random.between(0, 6) * panelPixelWidth(m.screen));
        }
        if (!drawn.back().windowed)
            windowPastTheRaster(drawn.back().screen, random);
        std::optional<DrawnMember> partner;
        if (random.chance(35)) {
            partner.emplace();
            drawScreen(*partner);
        }

        ProjectStore store;
        store.newProject();
        const std::vector<QUuid> ids = addGroup(store, drawn, mode);
        std::optional<QUuid> partnerID;
        if (partner) {
            partnerID = addGroup(store, {*partner}, mode).front();
            store.linkProcessorPool(ids.front(), *partnerID);
        }
        SCOPED_TRACE("show " + std::to_string(show) + "\n" + describe(store, ids)
                     + (partnerID ? describe(store, {*partnerID}) : std::string()));

        // The same shown panels without the windows; a member whose window shows none is left
        // out of the table.
        std::vector<DrawnMember> bare = drawn;
        std::optional<DrawnMember> barePartner = partner;
        bool allShow = true;
        int64_t apart = 0;
        bool apartCut = true;
        const auto cutDown = [&](const QUuid &id, DrawnMember &m) {
            const ScreenWall &member = *store.findWall(id);
            const std::optional<Shown> shown = shownPanels(member);
            allShow = allShow && shown;
            if (!shown)
                return;
            m.screen = member;
            cutToShownPanels(m.screen, *shown);
            m.x = m.screen.groupPanelCol;
            m.y = m.screen.groupPanelRow;
        };
        for (size_t i = 0; i < ids.size(); ++i) {
            cutDown(ids[i], bare[i]);
            if (const std::optional<int64_t> own = gridCut(test::LoneScreenRuns(bare[i].screen), bare[i].screen.widthPanels,
                                                          bare[i].screen.heightRows))
                apart += *own;
            else
                apartCut = false;
        }
        if (partner)
            cutDown(*partnerID, *barePartner);
        if (!allShow)
            continue;
        ProjectStore plain;
        plain.newProject();
        const std::vector<QUuid> bareIDs = addGroup(plain, bare, mode);
        if (barePartner)
            plain.linkProcessorPool(bareIDs.front(), addGroup(plain, {*barePartner}, mode).front());

        const UnitFigures built = unitFigures(store);
        EXPECT_TRUE(built == unitFigures(plain)) << "windowed:\n"
                                                 << describe(built) << "without:\n"
                                                 << describe(unitFigures(plain));
        const ProcessorGroupRef entry = entryOf(store, ids.front());
        const GroupMembers members = entry.members();
        const int64_t units = unitPlan(members).mainUnits;
        const int64_t capacity = pixelCapacityPerUnit(processor);
        int64_t groupPixels = 0;
        for (const ScreenWall *member : members)
            groupPixels += totalPixels(*member);
        EXPECT_GE(units, std::max((groupPixels + capacity - 1) / capacity, test::unitsTheCanvasNeeds(members)));
        if (apartCut) {
            EXPECT_LE(units, apart);
        }

        expectRouted(store, ids.front());
        expectRouted(plain, bareIDs.front());
        const UnitFigures routed = unitFigures(store);
        EXPECT_TRUE(routed == built) << "built:\n" << describe(built) << "routed:\n" << describe(routed);
        EXPECT_TRUE(routed == unitFigures(plain)) << "windowed:\n"
                                                  << describe(routed) << "without:\n"
                                                  << describe(unitFigures(plain));
        test::expectOneReading(store, dir.filePath(QStringLiteral("group.ledproject")),
                               show % 4 == 0 ? test::Opened::onAFreshThread : test::Opened::none);
    }
}

// A member under a window that hides its top rows stands, cut down to the rows it shows, whole
// rows lower than its neighbour: the picture's rows of units are cut on the grid the members
// share all the same. Black Onyx 2 (176 px) on VX4S (3,840 x 1,920): a 4 x 11 member reaches
// 1,936 px down, past the raster, so 2 units at least; cut at 1,056 px, unit 1 takes its rows 0-5
// with the other member's first 5 shown rows (880 x 1,056 px), unit 2 the rest (880 x 880 px).
TEST(WindowedMembersUnitsTest, MembersWholeRowsApartShareRowsOfUnits)
{
    struct Case
    {
        test::GroupMode mode;
        bool window; // the second member 1 x 8 from y = 0 under a window showing rows 1-6, or 1 x 6 from y = 176
    };
    for (const Case c : {Case{test::GroupMode::onePicture, true}, Case{test::GroupMode::onePicture, false},
                         Case{test::GroupMode::mirrored, true}, Case{test::GroupMode::mirrored, false}}) {
        SCOPED_TRACE(std::string(c.mode == test::GroupMode::mirrored ? "mirrored" : "one picture")
                     + (c.window ? ", under a window" : ""));
        std::vector<DrawnMember> drawn(2);
        for (DrawnMember &m : drawn) {
            m.screen.product = ProductType::roeBO2;
            m.screen.processorType = ProcessorType::novaVX4S;
            m.screen.redundancy = false;
        }
        drawn[0].screen.widthPanels = 4;
        drawn[0].screen.heightRows = 11;
        drawn[1].screen.widthPanels = 1;
        drawn[1].x = 704;
        if (c.window) {
            drawn[1].screen.heightRows = 8;
            drawn[1].screen.manualCanvasWidth = 3900;
            drawn[1].screen.manualCanvasOffsetX = -1000;
            drawn[1].screen.manualCanvasHeight = 1056;
            drawn[1].screen.manualCanvasOffsetY = 176;
        } else {
            drawn[1].screen.heightRows = 6;
            drawn[1].y = 176;
        }
        ProjectStore store;
        const std::vector<QUuid> ids = addGroup(store, drawn, c.mode);
        EXPECT_EQ(unitPlan(entryOf(store, ids.front()).members()).mainUnits, 2);
        expectRouted(store, ids.front());
    }
}

} // namespace
} // namespace vm
