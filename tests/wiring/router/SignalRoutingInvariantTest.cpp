// Generated screens and groups, routed in all eight directions: every routable panel sits in
// exactly one primary chain or in the unrouted list, no port is used twice, the unrouted list is
// what the stored-wiring check derives from the result, panels are left over only where one
// column alone needs more ports than a unit has, and the port and processor figures shown
// before routing are the ones the route then uses.

#include <gtest/gtest.h>

#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "model/UnwiredPanels.h"
#include "wiring/router/WiringAutoRouter.h"
#include "support/SeededGenerator.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

using namespace vm;
namespace R = vm::WiringAutoRouter;

namespace {

using Generator = test::SeededGenerator;

// Corner and triangle tiles, half rows and now and then a manual canvas window.
void addShapes(Generator &gen, ScreenWall &wall)
{
    wall.firstRowHalf = gen.chance(20);
    wall.lastRowHalf = gen.chance(20);
    for (const CornerPosition corner : allCases<CornerPosition>()) {
        if (gen.chance(15))
            wall.cornerTiles.insert(corner);
    }
    for (const TrianglePosition triangle : allCases<TrianglePosition>()) {
        if (gen.chance(10))
            wall.triangleTiles.insert(triangle);
    }
    if (gen.chance(10) && wall.widthPanels > 2) {
        // A manual canvas window that leaves some columns and rows out.
        wall.manualCanvasWidth = gen.between(1, 4000);
        wall.manualCanvasHeight = gen.between(1, 3000);
        wall.manualCanvasOffsetX = gen.between(0, 400);
        wall.manualCanvasOffsetY = gen.between(0, 400);
    }
}

void addCustomSpec(Generator &gen, ScreenWall &wall)
{
    if (wall.product != ProductType::custom || !gen.chance(70))
        return;
    CustomProduct spec;
    spec.pixelsWide = gen.between(16, 1200);
    spec.pixelsTall = gen.between(16, 1200);
    wall.customSpec = spec;
}

ScreenWall randomWall(Generator &gen, int64_t groupCol)
{
    ScreenWall wall;
    wall.widthPanels = gen.chance(5) ? 0 : gen.between(1, 24);
    wall.heightRows = gen.chance(5) ? 0 : gen.between(1, 12);
    wall.product = gen.chance(40) ? ProductType::graphite : gen.anyCase<ProductType>();
    addCustomSpec(gen, wall);
    addShapes(gen, wall);
    wall.groupPanelCol = groupCol;
    wall.groupPanelRow = gen.between(0, 3);
    return wall;
}

// The settings the first screen speaks with, written into every member as the editor does.
void applyGroupSettings(Generator &gen, std::vector<ScreenWall> &walls)
{
    const ProcessorType processor = gen.anyCase<ProcessorType>();
    const bool redundancy = gen.chance(50);
    const bool processorRedundancy = gen.chance(25);
    const HeliosRedundancyMode heliosMode = gen.anyCase<HeliosRedundancyMode>();
    const PortFormula formula = gen.anyCase<PortFormula>();
    const Frequency frequency = gen.chance(50) ? Frequency::hz60 : gen.anyCase<Frequency>();
    const BitDepth depth = gen.chance(50) ? BitDepth::bit10 : gen.anyCase<BitDepth>();
    const int layout = int(gen.between(0, 2)); // plain, mirrored, unified
    const QUuid group = QUuid::createUuid();
    for (ScreenWall &wall : walls) {
        wall.processorType = processor;
        wall.redundancy = redundancy;
        wall.processorRedundancy = processorRedundancy;
        wall.heliosRedundancyMode = heliosMode;
        wall.portFormula = formula;
        wall.frequency = frequency;
        wall.bitDepth = depth;
        wall.extraProcessors = gen.between(0, 2);
        if (walls.size() > 1) {
            wall.processorGroupID = group;
            wall.groupMirrorMode = layout == 1;
            wall.groupUnifiedMode = layout == 2;
        }
    }
}

std::vector<ScreenWall> randomScreens(Generator &gen)
{
    const int64_t count = gen.chance(60) ? 1 : gen.between(2, 4);
    std::vector<ScreenWall> walls;
    int64_t col = 0;
    for (int64_t i = 0; i < count; ++i) {
        walls.push_back(randomWall(gen, col));
        col += walls.back().widthPanels + gen.between(0, 2);
    }
    applyGroupSettings(gen, walls);
    return walls;
}

// The screens with the direction the store routes them in: the first screen's.
std::vector<ScreenWall> inMode(std::vector<ScreenWall> walls, WiringRoutingMode mode)
{
    for (ScreenWall &wall : walls)
        wall.wiringRoutingMode = mode;
    return walls;
}

bool heliosWithoutBackupPorts(const ScreenWall &first)
{
    return first.processorType == ProcessorType::megapixelHelios && first.redundancy
           && (first.heliosRedundancyMode == HeliosRedundancyMode::none
               || first.heliosRedundancyMode == HeliosRedundancyMode::dualHelios);
}

// The primary assignments: processor-redundancy copies (the second half) and the backup that
// follows each primary are checked and set aside.
std::vector<SignalPortAssignment> primaries(const std::vector<ScreenWall> &walls,
                                            const std::vector<SignalPortAssignment> &assignments)
{
    const ScreenWall &first = walls.front();
    const int64_t units = R::processorUnitsNeeded(walls);
    std::vector<SignalPortAssignment> main = assignments;
    if (first.processorRedundancy) {
        EXPECT_EQ(assignments.size() % 2, 0u);
        const size_t half = assignments.size() / 2;
        main.assign(assignments.begin(), assignments.begin() + ptrdiff_t(half));
        for (size_t i = 0; i < half; ++i) {
            SignalPortAssignment copy = main[i];
            copy.portID.processorIndex += units;
            EXPECT_EQ(assignments[half + i], copy) << "copy " << i;
        }
    }
    for (const SignalPortAssignment &a : main) {
        EXPECT_GE(a.portID.processorIndex, 0);
        EXPECT_LT(a.portID.processorIndex, units);
    }

    const bool backups = first.redundancy && !heliosWithoutBackupPorts(first);
    if (!backups)
        return main;
    EXPECT_EQ(main.size() % 2, 0u);
    std::vector<SignalPortAssignment> out;
    for (size_t i = 0; i + 1 < main.size(); i += 2) {
        EXPECT_EQ(main[i + 1].panelChain, R::reverseChain(main[i].panelChain)) << "backup " << i + 1;
        out.push_back(main[i]);
    }
    return out;
}

// Routes the screens (already in `mode`) and checks that every routable panel is in exactly one
// primary chain or in the unrouted list. Returns the routing and its primary assignments.
struct Checked
{
    R::SignalRouting routing;
    std::vector<SignalPortAssignment> primaries;
};

Checked routeAndCheck(const std::vector<ScreenWall> &walls, WiringRoutingMode mode)
{
    Checked out;
    out.routing = R::autoRouteSignalDetailed(walls, mode, false);
    const R::SignalRouting &routing = out.routing;
    EXPECT_EQ(R::autoRouteSignal(walls, mode, false), routing.assignments);

    std::unordered_set<XDPortID> ports;
    for (const SignalPortAssignment &a : routing.assignments) {
        EXPECT_TRUE(ports.insert(a.portID).second) << "port used twice: " << a.portID.label().toStdString();
        EXPECT_FALSE(a.panelChain.empty());
    }

    out.primaries = primaries(walls, routing.assignments);
    std::unordered_map<PanelCoord, int> seen;
    for (const SignalPortAssignment &a : out.primaries) {
        for (const PanelCoord &panel : a.panelChain)
            ++seen[panel];
    }
    for (const PanelCoord &panel : routing.unroutedPanels)
        ++seen[panel];
    size_t routable = 0;
    for (const ScreenWall &wall : walls) {
        for (const PanelCoord &panel : routablePanels(wall)) {
            ++routable;
            const auto found = seen.find(panel);
            EXPECT_TRUE(found != seen.end() && found->second == 1)
                << "panel " << panel.col << "," << panel.row << " held " << (found == seen.end() ? 0 : found->second)
                << " times";
        }
    }
    EXPECT_EQ(seen.size(), routable) << "panels that are not routable were routed";

    std::vector<PanelCoord> unrouted = routing.unroutedPanels;
    std::vector<PanelCoord> derived = unwiredPanels(walls, SignalWiringData{routing.assignments});
    std::sort(unrouted.begin(), unrouted.end());
    std::sort(derived.begin(), derived.end());
    EXPECT_EQ(unrouted, derived);
    return out;
}

// Whether the figures say in advance that panels will be left over.
std::optional<QString> leftOverWarning(const std::vector<ScreenWall> &walls)
{
    if (walls.size() == 1)
        return columnPortWarning(walls.front());
    return columnPortWarning(ProcessorGroup::fromMembers(walls));
}

// Routes the screens that take part in a route, as the router sees them.
int64_t lineCount(const std::vector<ScreenWall> &walls, WiringRoutingMode mode)
{
    std::vector<ScreenWall> panels;
    for (const ScreenWall &wall : walls) {
        if (!isProjector(wall))
            panels.push_back(wall);
    }
    return int64_t(R::orderedPanelLines(panels, mode).size());
}

std::set<int64_t> unitsOf(const std::vector<SignalPortAssignment> &assignments)
{
    std::set<int64_t> units;
    for (const SignalPortAssignment &a : assignments)
        units.insert(a.portID.processorIndex);
    return units;
}

// The figures the screen or group shows before routing against what the route used.
void checkFigures(const std::vector<ScreenWall> &walls, WiringRoutingMode mode, const Checked &checked)
{
    const ScreenWall &first = walls.front();
    std::vector<ScreenWall> wired = walls;
    wired.front().signalWiring = SignalWiringData{checked.routing.assignments};
    const int64_t usedUnits = int64_t(unitsOf(checked.primaries).size());
    const int64_t lines = lineCount(walls, mode);
    const bool banded = walls.size() == 1 || first.groupMirrorMode || first.groupUnifiedMode;

    // The distribution units counted before routing are those the route's ports reach.
    int64_t units = 0;
    if (walls.size() == 1) {
        units = processorsNeeded(first).value_or(0);
        EXPECT_EQ(wiredPortDemand(wired.front()), portsNeeded(first));
        EXPECT_EQ(wiredDistributionUnitCount(wired.front()), distributionBoxCount(first));
    } else {
        const ProcessorGroup group = ProcessorGroup::fromMembers(walls);
        units = routingUnitCount(refOf(group).members());
        // A group of projector screens only takes no processor unit and routes no panel.
        const bool driven = std::any_of(walls.begin(), walls.end(), [](const ScreenWall &w) { return usesProcessorUnits(w); });
        EXPECT_EQ(unitPlan(refOf(group).members()).total(), !driven ? 0 : first.processorRedundancy ? 2 * units : units);
        const ProcessorGroup wiredGroup = ProcessorGroup::fromMembers(wired);
        EXPECT_EQ(wiredPortDemand(wiredGroup).value_or(0.0), portsNeeded(group));
        EXPECT_EQ(distributionBoxCount(wiredGroup).value_or(0), distributionUnitsNeeded(group));
    }
    EXPECT_EQ(R::processorUnitsNeeded(walls), units);
    std::vector<const ScreenWall *> members;
    for (const ScreenWall &wall : walls)
        members.push_back(&wall);
    const RunPlan plan = *planUnits(GroupMembers(members), mode);
    if (!plan.memberUnits.empty()) {
        // Members on units of their own: the route uses every unit, each for one member.
        EXPECT_EQ(usedUnits, units);
        std::map<int64_t, std::set<QUuid>> membersOfUnit;
        for (const SignalPortAssignment &a : checked.primaries) {
            for (const PanelCoord &panel : a.panelChain)
                membersOfUnit[a.portID.processorIndex].insert(panel.wallID);
        }
        for (const auto &[unit, held] : membersOfUnit)
            EXPECT_EQ(held.size(), 1u) << "unit " << unit << " drives panels of several members";
        return;
    }
    if (banded && plan.zoneBands.empty()) {
        // Every band holds a line and so a chain: the route uses every unit it is given.
        EXPECT_EQ(usedUnits, std::min(units, lines));
        return;
    }

    // Zone by zone of the group canvas (a lone screen's rows of units): every unit drives
    // panels of one zone only.
    const CanvasZones zones = walls.size() == 1 ? screenZones(first, mode) : canvasZones(GroupMembers(members));
    const auto zoneOf = [&](const PanelCoord &panel) {
        const auto member = std::find_if(walls.begin(), walls.end(), [&](const ScreenWall &w) { return w.id == panel.wallID; });
        EXPECT_NE(member, walls.end());
        return member == walls.end() ? int64_t(-1) : zones.zoneOf(*member, panel.col, panel.row);
    };
    std::map<int64_t, std::set<int64_t>> zonesOfUnit;
    std::map<int64_t, int64_t> chainsOfZone;
    for (const SignalPortAssignment &a : checked.primaries) {
        std::optional<int64_t> zone;
        for (const PanelCoord &panel : a.panelChain) {
            zone = zoneOf(panel);
            zonesOfUnit[a.portID.processorIndex].insert(*zone);
        }
        if (zone)
            ++chainsOfZone[*zone];
    }
    // The leftovers of two zones may share the last unit of the first, where the plan says so.
    std::set<std::pair<int64_t, int64_t>> sharing;
    for (size_t i = 0; i + 1 < plan.zoneBands.size(); ++i) {
        if (plan.zoneBands[i].takesNextLeftover)
            sharing.emplace(plan.zoneBands[i].zone, plan.zoneBands[i + 1].zone);
    }
    for (const auto &[unit, held] : zonesOfUnit) {
        const bool shared = held.size() == 2 && sharing.count({*held.begin(), *held.rbegin()}) > 0;
        EXPECT_TRUE(held.size() == 1 || shared) << "unit " << unit << " drives panels of several zones";
    }
    EXPECT_LE(usedUnits, units);

    if (banded) {
        // One picture: each zone's lines are cut into bands of its own, and every band holds a
        // line and so a chain.
        std::vector<ScreenWall> signalled;
        std::copy_if(walls.begin(), walls.end(), std::back_inserter(signalled), [](const ScreenWall &w) { return !isProjector(w); });
        std::map<int64_t, int64_t> linesOfZone;
        for (const R::PanelLine &line : R::orderedPanelLines(signalled, mode)) {
            std::set<int64_t> reached;
            for (const PanelCoord &panel : line)
                reached.insert(zoneOf(panel));
            for (const int64_t zone : reached)
                ++linesOfZone[zone];
        }
        int64_t bands = 0;
        for (const ZoneBands &zone : plan.zoneBands) {
            EXPECT_GT(linesOfZone[zone.zone], 0) << "zone " << zone.zone;
            bands += std::min(zone.units, linesOfZone[zone.zone]);
        }
        EXPECT_EQ(usedUnits, bands);
        return;
    }
    // Screen by screen, each zone's chains fill one unit after the other.
    const int64_t perUnit = unitRunCapacity(first, true, 1);
    int64_t blocks = 0;
    for (const auto &[zone, chains] : chainsOfZone)
        blocks += (chains + perUnit - 1) / perUnit;
    EXPECT_EQ(usedUnits, blocks);
}

// The signal settings an editor writes: on a Helios, signal redundancy only with "Tile Link" or
// "Switch", processor redundancy only with "Dual Helios".
void applySignalSettings(Generator &gen, ScreenWall &wall, ProcessorType processor, PortFormula formula,
                         bool redundancy)
{
    wall.processorType = processor;
    wall.portFormula = formula;
    wall.redundancy = redundancy;
    wall.frequency = gen.chance(60) ? Frequency::hz60 : gen.anyCase<Frequency>();
    wall.bitDepth = gen.chance(60) ? BitDepth::bit10 : gen.anyCase<BitDepth>();
    if (processor == ProcessorType::megapixelHelios) {
        wall.heliosSwitchMode = gen.anyCase<HeliosSwitchMode>();
        wall.heliosRedundancyMode = redundancy ? (gen.chance(50) ? HeliosRedundancyMode::tileLink
                                                                 : HeliosRedundancyMode::seamlessSwitch)
                                               : (gen.chance(50) ? HeliosRedundancyMode::none
                                                                 : HeliosRedundancyMode::dualHelios);
        wall.processorRedundancy = wall.heliosRedundancyMode == HeliosRedundancyMode::dualHelios;
    } else {
        wall.processorRedundancy = gen.chance(25);
    }
}

struct Tally
{
    int checked = 0; // routes whose figures were compared
    int warned = 0;  // routes with a column no unit carries
};

// Routes the screens in every direction. Where the figures warn of a column no unit carries,
// panels are left over; elsewhere none is, and the figures are those the route uses.
void checkEveryDirection(const std::vector<ScreenWall> &screens, Tally &tally)
{
    for (const WiringRoutingMode mode : allCases<WiringRoutingMode>()) {
        SCOPED_TRACE(caseName(mode).toStdString());
        const std::vector<ScreenWall> walls = inMode(screens, mode);
        const Checked checked = routeAndCheck(walls, mode);
        if (leftOverWarning(walls)) {
            ++tally.warned;
            EXPECT_FALSE(checked.routing.unroutedPanels.empty());
            continue;
        }
        EXPECT_TRUE(checked.routing.unroutedPanels.empty());
        checkFigures(walls, mode, checked);
        ++tally.checked;
        if (::testing::Test::HasFailure())
            return;
    }
}

} // namespace

TEST(SignalRoutingInvariant, GeneratedScreensInEveryDirection)
{
    Generator gen(20240611);
    int withUnrouted = 0;
    for (int round = 0; round < 400; ++round) {
        const std::vector<ScreenWall> generated = randomScreens(gen);
        SCOPED_TRACE(testing::Message() << "round " << round << ", " << generated.size() << " screens, "
                                        << storedText(generated.front().processorType).toStdString());
        for (const WiringRoutingMode mode : allCases<WiringRoutingMode>()) {
            SCOPED_TRACE(caseName(mode).toStdString());
            const std::vector<ScreenWall> walls = inMode(generated, mode);
            EXPECT_EQ(R::processorUnitsNeeded(walls), routingUnitCount(addressesOf(walls)));
            const Checked checked = routeAndCheck(walls, mode);
            // Panels are left over only where the figures warn of a column no unit carries (or on
            // a Helios in a redundancy mode without ports, or behind a first screen without panels).
            const ScreenWall &first = walls.front();
            const bool firstEmpty = first.widthPanels == 0 || first.heightRows == 0;
            if (!heliosWithoutBackupPorts(first) && !firstEmpty) {
                EXPECT_EQ(!checked.routing.unroutedPanels.empty(), leftOverWarning(walls).has_value());
            }
            if (!checked.routing.unroutedPanels.empty())
                ++withUnrouted;
            if (::testing::Test::HasFailure())
                return;
        }
    }
    // The generator must reach the left-over paths too, or the test proves little.
    EXPECT_GT(withUnrouted, 20);
}

TEST(SignalRoutingInvariant, ShownFiguresAreWhatTheRouteUses)
{
    Generator gen(7);
    Tally tally;
    int index = 0;

    // Lone screens: every processor with every product; formula and redundancy take turns.
    for (const ProcessorType processor : allCases<ProcessorType>()) {
        for (const ProductType product : allCases<ProductType>()) {
            if (product == ProductType::projector)
                continue;
            ScreenWall wall;
            wall.product = product;
            wall.widthPanels = gen.between(1, 40);
            wall.heightRows = gen.between(1, 20);
            addCustomSpec(gen, wall);
            if (gen.chance(40))
                addShapes(gen, wall);
            const PortFormula formula = index % 2 == 0 ? PortFormula::simplest : PortFormula::mostEfficient;
            applySignalSettings(gen, wall, processor, formula, (index / 2) % 2 == 0);
            ++index;
            SCOPED_TRACE(testing::Message() << storedText(processor).toStdString() << ", "
                                            << storedText(product).toStdString() << " " << wall.widthPanels << " x "
                                            << wall.heightRows << ", " << storedText(formula).toStdString()
                                            << ", redundancy " << wall.redundancy);
            checkEveryDirection({wall}, tally);
            if (::testing::Test::HasFailure())
                return;
        }
    }

    // Groups of two to four screens of any products, projectors among them, placed side by
    // side: every processor, formula, redundancy and signal mode.
    for (const ProcessorType processor : allCases<ProcessorType>()) {
        for (const PortFormula formula : allCases<PortFormula>()) {
            for (const bool redundancy : {false, true}) {
                for (int layout = 0; layout < 3; ++layout) { // plain, mirrored, unified
                    std::vector<ScreenWall> members(size_t(gen.between(2, 4)));
                    const QUuid group = QUuid::createUuid();
                    int64_t x = 0;
                    for (size_t i = 0; i < members.size(); ++i) {
                        ScreenWall &wall = members[i];
                        wall.product = gen.chance(10) ? ProductType::projector : gen.anyCase<ProductType>();
                        wall.widthPanels = gen.between(1, 24);
                        wall.heightRows = gen.between(1, 12);
                        addCustomSpec(gen, wall);
                        wall.processorGroupID = group;
                        wall.groupMirrorMode = layout == 1;
                        wall.groupUnifiedMode = layout == 2;
                        wall.groupPanelCol = x;
                        wall.groupPanelRow = gen.between(0, 200);
                        x += pixelWidth(wall) + gen.between(0, 400);
                    }
                    // The first screen's settings, written into every member.
                    applySignalSettings(gen, members.front(), processor, formula, redundancy);
                    for (ScreenWall &wall : members) {
                        const ScreenWall &first = members.front();
                        std::tie(wall.processorType, wall.portFormula, wall.redundancy, wall.processorRedundancy,
                                 wall.frequency, wall.bitDepth, wall.heliosSwitchMode, wall.heliosRedundancyMode) =
                            std::tie(first.processorType, first.portFormula, first.redundancy,
                                     first.processorRedundancy, first.frequency, first.bitDepth,
                                     first.heliosSwitchMode, first.heliosRedundancyMode);
                    }
                    SCOPED_TRACE(testing::Message() << "group of " << members.size() << " on "
                                                    << storedText(processor).toStdString() << ", layout " << layout
                                                    << ", " << storedText(formula).toStdString() << ", redundancy "
                                                    << redundancy);
                    checkEveryDirection(members, tally);
                    if (::testing::Test::HasFailure())
                        return;
                }
            }
        }
    }
    // Most generated sizes fit; the few with a column no unit carries are the exception.
    EXPECT_GT(tally.checked, 10 * tally.warned);
}
