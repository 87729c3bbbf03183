/*
 * Turns gear templates and a project's screens into the lines of a gear list. calculateGearItems
 * measures the screens once, bundles the figures with the groups and power data, and asks quantity
 * for each template's count; no count, or one below 1, gives no line. Custom panels then get lines
 * of their own, one per spec. Integer sums saturate and floating results go through checked
 * conversions, so an absurd project loses a line instead of overflowing. The remaining functions
 * count processor units, with pools counted once, and filter screens and groups.
 */
#include "model/GearEngine.h"

#include "model/CustomProduct.h"
#include "model/Numeric.h"
#include "model/PanelGrid.h"
#include "model/ProcessorPool.h"
#include "model/ProductType.h"
#include "model/ProjectorCircuits.h"
#include "model/ScreenPorts.h"
#include "model/plan/UnitPlanner.h"
#include "model/ScreenPowerWeight.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace vm {

namespace {


bool isCarbon(ProductType product)
{
    return product == ProductType::carbon3 || product == ProductType::roeCarbon5 || product == ProductType::roeCarbon8;
}

// A hanging projector fails this test and the floor one too. chainMotorQuantity tests the rigging
// itself, so it still counts that projector.
bool isHangingNonProjector(const ScreenWall &wall) { return wall.rigging == RiggingMethod::hanging && !isProjector(wall); }
bool isFloorNonProjector(const ScreenWall &wall) { return wall.rigging == RiggingMethod::floor && !isProjector(wall); }

// Takes a plain function pointer, so a lambda passed here must capture nothing. The kept screens
// are copies in their original order.
std::vector<ScreenWall> wallsWhere(const std::vector<ScreenWall> &walls, bool (*keep)(const ScreenWall &))
{
    std::vector<ScreenWall> kept;
    std::copy_if(walls.begin(), walls.end(), std::back_inserter(kept), keep);
    return kept;
}

// Whether a group is more than projectors: it holds an LED screen, wherever it stands among the
// members (a group without screens counts as one).
bool holdsLedScreen(std::span<const ScreenWall *const> members)
{
    return members.empty()
           || std::any_of(members.begin(), members.end(), [](const ScreenWall *wall) { return !isProjector(*wall); });
}

// The per-processor filters: groups with screens that run on `type`, as their lead has it.
std::vector<ProcessorGroup> groupsWithFirstProcessor(ProcessorType type, const std::vector<ProcessorGroup> &groups)
{
    // The emptiness test comes first because the lead is looked up only for a group that has
    // members. An empty group is therefore dropped here, although holdsLedScreen accepts it.
    std::vector<ProcessorGroup> kept;
    for (const ProcessorGroup &group : groups) {
        if (!group.walls.empty() && groupLead(refOf(group).members()).processorType == type)
            kept.push_back(group);
    }
    return kept;
}

// nonProjectorProcessorGroups by address: the rules only read the groups.
std::vector<const ProcessorGroupRef *> nonProjectorGroupsOf(std::span<const ProcessorGroupRef> groups)
{
    // The pointers refer to the caller's groups, so the result must not outlive them.
    std::vector<const ProcessorGroupRef *> kept;
    kept.reserve(groups.size());
    for (const ProcessorGroupRef &group : groups) {
        if (holdsLedScreen(group.walls))
            kept.push_back(&group);
    }
    return kept;
}

// "<manufacturer> <name>" or the name alone; "Custom LED Tile" without a spec.
QString customLineLabel(const ScreenWall &wall)
{
    return wall.customSpec ? fullName(*wall.customSpec) : QStringLiteral("Custom LED Tile");
}

// Labels compare by code points of their canonically composed forms.
std::vector<char32_t> sortKey(const std::vector<ScreenWall> &groupWalls)
{
    // The first screen speaks for its group, since screens are grouped by spec ID. Without a spec
    // the key is empty and sorts before any named product.
    if (groupWalls.empty() || !groupWalls.front().customSpec)
        return {};
    const QList<uint> ucs4 = fullName(*groupWalls.front().customSpec).normalized(QString::NormalizationForm_C).toUcs4();
    return std::vector<char32_t>(ucs4.begin(), ucs4.end());
}

// Figures of the screens that every rule reads, computed once per call.
struct ProjectFigures
{
    int64_t screenCount = 0;
    // Grid cells of all screens, projector screens included; nonCarbonPanels and productPanelCount
    // are the counts that tell panels apart.
    int64_t panelPositions = 0;
    int64_t totalRows = 0;
    int64_t totalColumns = 0;
    int64_t hangingColumns = 0;
    int64_t floorColumns = 0;
    double totalScreenWatts = 0;
    // A projector screen's grid cells count as projectors. This sum covers both resolutions, which
    // are also kept apart below.
    double projectorUnits = 0;
    // The projectors split by resolution, so that each is ordered once as HD or as 4K.
    double hdProjectorUnits = 0;
    double fourKProjectorUnits = 0;
    // Taken from panelCount and not from the grid, and only for screens that are neither
    // projectors nor of a carbon product.
    double nonCarbonPanels = 0;
    bool hasGraphite = false;
};

ProjectFigures measure(WallRefs walls)
{
    ProjectFigures f;
    f.screenCount = static_cast<int64_t>(walls.size());
    for (const ScreenWall *screen : walls) {
        const ScreenWall &wall = *screen;
        // A product too large for 64 bits stays at the limit. If it wrapped to a negative number,
        // the lines built on it would vanish as counts below 1.
        const int64_t positions = multiplySaturating(wall.widthPanels, wall.heightRows);
        f.panelPositions = addSaturating(f.panelPositions, positions);
        f.totalRows = addSaturating(f.totalRows, wall.heightRows);
        f.totalColumns = addSaturating(f.totalColumns, wall.widthPanels);
        if (isHangingNonProjector(wall))
            f.hangingColumns = addSaturating(f.hangingColumns, wall.widthPanels);
        if (isFloorNonProjector(wall))
            f.floorColumns = addSaturating(f.floorColumns, wall.widthPanels);
        // A screen whose wattage is unknown adds nothing, so the total still covers the others.
        if (hasPanels(wall))
            f.totalScreenWatts += totalWatts(wall).value_or(0.0);
        if (isProjector(wall)) {
            f.projectorUnits += static_cast<double>(positions);
            // A screen without projector settings shows 1080p projectors.
            const bool fourK = wall.projectorSpec && isFourK(wall.projectorSpec->resolution);
            (fourK ? f.fourKProjectorUnits : f.hdProjectorUnits) += static_cast<double>(positions);
        } else if (!isCarbon(wall.product))
            f.nonCarbonPanels += static_cast<double>(panelCount(wall));
        // Tested apart from the branches above, because a graphite screen also counts among the
        // non-carbon panels.
        if (wall.product == ProductType::graphite || wall.product == ProductType::graphiteHalf)
            f.hasGraphite = true;
    }
    return f;
}

// Distros loaded to 80 % of their rating: as many 400 A as fit, then 200 A, then 100 A
// rounded up for what is left.
struct DistroCounts
{
    int64_t of400 = 0;
    int64_t of200 = 0;
    int64_t of100 = 0;
};

// For 900 A, two 400 A units carry 640 A and leave 260 A. One 200 A unit carries 160 A of that,
// and the last 100 A need two 100 A units at 80 A each, so the result is 2, 1 and 2.
DistroCounts splitIntoDistros(double totalAmps)
{
    DistroCounts counts;
    // Written as a negation so that NaN, which fails every comparison, also returns the empty
    // counts.
    if (!(totalAmps > 0))
        return counts;
    const auto n400 = checkedTrunc(totalAmps / 320.0);
    if (!n400)
        return counts; // no finite split: no distro lines
    const double r = totalAmps - 320.0 * static_cast<double>(*n400);
    const auto n200 = checkedTrunc(r / 160.0);
    if (!n200)
        return counts;
    const double s = r - 160.0 * static_cast<double>(*n200);
    // Rounding in the subtractions can leave zero or slightly less than zero; such a rest needs no
    // 100 A unit.
    const auto n100 = s > 0 ? checkedCeil(s / 80.0) : std::optional<int64_t>(0);
    if (!n100)
        return counts;
    // Stored only after all three conversions succeeded, so a failure leaves all counts at zero
    // and not a partial split.
    counts.of400 = *n400;
    counts.of200 = *n200;
    counts.of100 = *n100;
    return counts;
}

// For this rule the template's rate is the distro size in amps, not a factor. A rate that
// truncates to anything but 400, 200 or 100 gives no line.
std::optional<int64_t> distroQuantity(double rate, const DistroCounts &counts)
{
    const auto size = checkedTrunc(rate);
    if (!size)
        return std::nullopt;
    switch (*size) {
    case 400: return counts.of400;
    case 200: return counts.of200;
    case 100: return counts.of100;
    default: return std::nullopt;
    }
}

// Each hanging screen takes the largest of three figures: motors by width, motors by weight, and
// two. At 4 panels per motor, a screen 12 panels wide and weighing 5200 lbs needs 3 by width and 4
// by weight, as 5200 / 1500 is 3.47, so it adds 4.
std::optional<int64_t> chainMotorQuantity(double rate, WallRefs walls)
{
    const auto truncated = checkedTrunc(rate);
    if (!truncated)
        return std::nullopt;
    // Here the rate means panels of width per motor. Anything below 2 becomes 1, which also keeps
    // zero and negative rates out of the division.
    const int64_t perMotor = *truncated < 2 ? 1 : *truncated;

    bool anyHanging = false;
    int64_t total = 0;
    // A screen's cables are weighed from its plan as a lone screen: screens alike share it while
    // it is held.
    std::vector<RunPlanRef> held;
    for (const ScreenWall *screen : walls) {
        const ScreenWall &wall = *screen;
        if (wall.rigging != RiggingMethod::hanging)
            continue; // projector screens count here too
        anyHanging = true;
        // Done before the weight is worked out below, and kept in the vector until the function
        // returns, so that later screens can find the plan still held.
        if (usesProcessorUnits(wall))
            held.push_back(planUnits(wall, wall.wiringRoutingMode));
        int64_t widthMotors = 0;
        if (wall.widthPanels != 0) {
            const auto motors = checkedCeil(static_cast<double>(wall.widthPanels) / static_cast<double>(perMotor));
            if (!motors)
                return std::nullopt;
            widthMotors = *motors;
        }
        const double rawWeight = totalWeightLbs(wall) + riggingWeightLbs(wall) + processingGearWeightLbs(wall);
        // 1500.001 lbs becomes 1500.01 and takes a second motor, while a weight of exactly 1500
        // stays on one.
        const double weight = std::ceil(rawWeight * 100.0) / 100.0; // up to the next hundredth of a pound
        int64_t weightMotors = 0;
        // A screen without panels skips the weight and is hung by its width alone, with two motors
        // at least.
        if (hasPanels(wall) && weight > 0) {
            const auto motors = checkedCeil(weight / 1500.0); // one one-ton motor per 1500 lbs
            if (!motors)
                return std::nullopt;
            weightMotors = *motors;
        }
        // Each screen is rounded by itself, since a motor is not shared between screens. Two small
        // hanging screens therefore give 4.
        total = addSaturating(total, std::max({widthMotors, weightMotors, int64_t{2}}));
    }
    if (!anyHanging)
        return std::nullopt;
    return total;
}

// The rate is the length of one section in metres. In feet, 1.0 m becomes 3 ft or 0.9144 m, so a
// screen 5 m wide takes 6 sections, where metric takes 5. The category chooses the screens that
// are measured.
std::optional<int64_t> screenWidthQuantity(double rate, bool useMetric, GearCategory category,
                                           WallRefs walls)
{
    // A zero, negative or NaN rate falls back to one metre, so the division below has a positive
    // divisor.
    double section = rate > 0 ? rate : 1.0;
    if (!useMetric) {
        // Whole feet; a section that rounds to no foot at all is one foot long.
        const auto feet = checkedRound(section * 3.28084);
        if (!feet)
            return std::nullopt;
        section = static_cast<double>(std::max<int64_t>(*feet, 1)) / 3.28084;
    }

    // Rigging hardware follows the hanging screens, floor rigging the floor screens, and any other
    // category all screens but projectors.
    bool (*keep)(const ScreenWall &) = nullptr;
    if (category == GearCategory::riggingHanging || category == GearCategory::riggingHardware)
        keep = isHangingNonProjector;
    else if (category == GearCategory::riggingFloor)
        keep = isFloorNonProjector;
    else
        keep = [](const ScreenWall &wall) { return !isProjector(wall); };

    bool anyScreen = false;
    int64_t total = 0;
    for (const ScreenWall *screen : walls) {
        const ScreenWall &wall = *screen;
        if (!keep(wall))
            continue;
        anyScreen = true;
        // The catalogue's panel width, for custom screens too.
        const double widthMeters = static_cast<double>(wall.widthPanels) * panelWidthMM(wall.product) / 1000.0;
        // Rounded up per screen, because a section does not run on into the next screen: two 5 m
        // screens in 3 ft sections take 12, not the 11 their joint width would give.
        const auto sections = checkedCeil(widthMeters / section);
        if (!sections)
            return std::nullopt;
        total = addSaturating(total, *sections);
    }
    if (!anyScreen)
        return std::nullopt;
    return total;
}

// A screen can serve two products. Its full rows count for its own product, and its half panels
// count when the asked product is the half version of it. The lines for the full and the half
// panel thus share the screen without counting a panel twice.
int64_t productPanelCount(ProductType product, WallRefs walls)
{
    int64_t count = 0;
    for (const ScreenWall *screen : walls) {
        const ScreenWall &wall = *screen;
        if (wall.product == product)
            count = addSaturating(count, multiplySaturating(fullRowCount(wall), wall.widthPanels));
        else if (halfProduct(wall.product) == product)
            count = addSaturating(count, halfPanelCount(wall));
    }
    return count;
}

// Works in two passes. The first collects the screens and groups that are wired from another
// screen; the second adds the real column changes of stored wiring and estimates the screens
// nobody has wired. An unwired screen 10 panels wide is taken to need 9 jumps, one between each
// pair of neighbouring columns.
int64_t interColumnJumpCount(WallRefs walls, const PlannedPowerJumps &planned)
{
    // A group's power wiring is stored on one member and names the panels of the others; those
    // are wired by it, not unwired.
    QSet<QUuid> wiredElsewhere;
    // A member with no panel on the group's circuits (all outside its canvas window) is wired by
    // them too: it needs no jumps.
    QSet<QUuid> wiredGroups;
    // This pass must finish before any screen is judged, since the member that holds a group's
    // wiring may come later in the list than the screens it feeds.
    for (const ScreenWall *screen : walls) {
        if (!screen->powerWiring)
            continue;
        // Only a holder with panels marks its whole group as wired. When the holder has none, just
        // the screens named by its circuits count as wired.
        if (screen->processorGroupID && hasPanels(*screen))
            wiredGroups.insert(*screen->processorGroupID);
        // A chain's panels stand on one screen as a rule: each run of them is looked up once.
        const QUuid *run = nullptr;
        for (const PowerDistro &distro : screen->powerWiring->distros) {
            for (const SocapexOutput &output : distro.socapexOutputs) {
                for (const True1Circuit &circuit : output.circuits) {
                    for (const PanelCoord &panel : circuit.panelChain) {
                        // Skips repeated set insertions while the chain stays on one screen; a
                        // chain that comes back to a screen merely inserts the same ID again.
                        if (run && *run == panel.wallID)
                            continue;
                        run = &panel.wallID;
                        if (panel.wallID != screen->id)
                            wiredElsewhere.insert(panel.wallID);
                    }
                }
            }
        }
    }

    // Jumps already worked out by the caller are the starting value, and the screens they belong
    // to are left out of the estimate below.
    int64_t jumps = planned.jumps;
    const QSet<QUuid> ledGroups = groupsWithLedPanels(walls, [](const ScreenWall *w) -> const ScreenWall & { return *w; });
    for (const ScreenWall *screen : walls) {
        const ScreenWall &wall = *screen;
        // A projector that leads a group holds the power wiring of the group's LED screens; one
        // alone keeps no circuit.
        if (wall.powerWiring && powerWiringFeedsPanels(wall, ledGroups)) {
            // Continues at once, so a screen with wiring of its own never gets the estimate on
            // top.
            jumps = addSaturating(jumps, powerWiringJumps(wall.powerWiring->distros));
            continue;
        }
        const bool inWiredGroup = wall.processorGroupID && wiredGroups.contains(*wall.processorGroupID);
        // The estimate applies only when nothing else wires the screen. A width of 0 would give
        // -1, hence the lower bound of 0.
        if (!isProjector(wall) && !wiredElsewhere.contains(wall.id) && !inWiredGroup && !planned.screens.contains(wall.id))
            jumps = addSaturating(jumps, std::max<int64_t>(wall.widthPanels - 1, 0));
    }
    return jumps;
}

// Counts screens, not units: three screens sharing one processor give 3. Projector screens carry a
// processor type as well but are left out.
int64_t screensOnProcessor(ProcessorType type, WallRefs walls)
{
    return std::count_if(walls.begin(), walls.end(),
                         [type](const ScreenWall *wall) { return !isProjector(*wall) && wall->processorType == type; });
}

// quantity dereferences this result without a test, so a new unit rule needs a row here as well as
// a case label there. calculateGearItems uses the same table to choose the warnings for a line.
std::optional<ProcessorType> unitRuleProcessor(QuantityMode mode)
{
    switch (mode) {
    case QuantityMode::perMCTRL4KUnit: return ProcessorType::novaMCTRL4K;
    case QuantityMode::perVX1000Unit: return ProcessorType::novaVX1000;
    case QuantityMode::perVX4SUnit: return ProcessorType::novaVX4S;
    case QuantityMode::perMCTRL660Unit: return ProcessorType::novaMCTRL660Pro;
    case QuantityMode::perCLX4Unit: return ProcessorType::colorlightX4;
    case QuantityMode::perCLX16Unit: return ProcessorType::colorlightX16;
    case QuantityMode::perCLX20Unit: return ProcessorType::colorlightX20;
    case QuantityMode::perCLX26Unit: return ProcessorType::colorlightX26;
    case QuantityMode::perCLX40Unit: return ProcessorType::colorlightX40;
    case QuantityMode::perHeliosUnit: return ProcessorType::megapixelHelios;
    case QuantityMode::perSX40Unit: return ProcessorType::bromptonSX40;
    case QuantityMode::perSQ200Unit: return ProcessorType::bromptonSQ200;
    case QuantityMode::perM2BUnit: return ProcessorType::bromptonM2B;
    default: return std::nullopt;
    }
}

// Rules whose count is read from the circuits of the power wiring.
bool countsFromPowerWiring(QuantityMode mode)
{
    return mode == QuantityMode::socapexDistro || mode == QuantityMode::socapexCable
        || mode == QuantityMode::interColumnJumps;
}

// The processor whose distribution units a rule counts.
std::optional<ProcessorType> distributionRuleProcessor(QuantityMode mode)
{
    // The rows must match the three case labels in quantity that dereference this result.
    switch (mode) {
    case QuantityMode::perXDBox: return ProcessorType::bromptonSX40;
    case QuantityMode::perQDSUnit: return ProcessorType::bromptonSQ200;
    case QuantityMode::perHeliosSwitch: return ProcessorType::megapixelHelios;
    default: return std::nullopt;
    }
}

// ⌈rate × count⌉; no value for a NaN, infinite or out-of-range product.
std::optional<int64_t> ceilTimes(double rate, double count) { return checkedCeil(rate * count); }

// Borrows everything it refers to from calculateGearItems and is valid only during that call.
struct EngineInput
{
    int64_t socapexOutputCount;
    bool useMetric;
    WallRefs walls;
    std::span<const ProcessorGroupRef> processorGroups;
    const std::vector<const ProcessorGroupRef *> &nonProjectorGroups;
    const ProjectFigures &figures;
    // All zero when no template asks for distros, because the split is then not computed.
    const DistroCounts &distros;
    const PlannedPowerJumps &plannedJumps;
};

// What the rate means depends on the mode: mostly a factor on a count, but for some rules a distro
// size, the panels per motor, a section length or the quantity itself. No value means the rule
// does not apply or its result does not fit; the caller treats that like a count below 1.
std::optional<int64_t> quantity(const GearTemplate &t, const EngineInput &in)
{
    const double rate = t.rate;
    const ProjectFigures &f = in.figures;
    const auto d = [](int64_t value) { return static_cast<double>(value); };

    switch (t.quantityMode) {
    case QuantityMode::perPanel: return ceilTimes(rate, d(f.panelPositions));
    case QuantityMode::perRow: return ceilTimes(rate, d(f.totalRows));
    case QuantityMode::perColumn: {
        int64_t columns = f.totalColumns;
        // Hanging and floor rigging count only the columns of LED screens rigged that way. Other
        // categories count the columns of all screens, projectors included.
        if (t.category == GearCategory::riggingHanging)
            columns = f.hangingColumns;
        else if (t.category == GearCategory::riggingFloor)
            columns = f.floorColumns;
        return ceilTimes(rate, d(columns));
    }
    case QuantityMode::perScreen: return ceilTimes(rate, d(f.screenCount));
    case QuantityMode::perKilowatt:
        // Also stops a NaN total. With 12.5 kW and a rate of 0.2, the line below gives 2.5,
        // rounded up to 3.
        if (!(f.totalScreenWatts > 0))
            return std::nullopt;
        return ceilTimes(rate, f.totalScreenWatts / 1000.0);
    // Truncated rather than rounded up: a rate of 2.9 gives 2, and one below 1 gives no line.
    case QuantityMode::fixed: return checkedTrunc(rate);
    case QuantityMode::chainMotor: return chainMotorQuantity(rate, in.walls);
    case QuantityMode::socapexDistro: return distroQuantity(rate, in.distros);
    // The caller's count is used as it is, and the rate is ignored.
    case QuantityMode::socapexCable: return in.socapexOutputCount;
    case QuantityMode::perScreenWidth: return screenWidthQuantity(rate, in.useMetric, t.category, in.walls);
    case QuantityMode::perProjectorScreen: return ceilTimes(rate, f.projectorUnits);
    case QuantityMode::perHDProjector: return ceilTimes(rate, f.hdProjectorUnits);
    case QuantityMode::per4KProjector: return ceilTimes(rate, f.fourKProjectorUnits);
    case QuantityMode::perNonCarbonPanel: return ceilTimes(rate, f.nonCarbonPanels);
    case QuantityMode::perSX40Screen: return ceilTimes(rate, d(screensOnProcessor(ProcessorType::bromptonSX40, in.walls)));
    case QuantityMode::perSQ200Screen: return ceilTimes(rate, d(screensOnProcessor(ProcessorType::bromptonSQ200, in.walls)));
    case QuantityMode::perXDBox:
    case QuantityMode::perQDSUnit:
    case QuantityMode::perHeliosSwitch:
        return ceilTimes(rate, d(distributionUnitsOfType(*distributionRuleProcessor(t.quantityMode), in.processorGroups)));
    case QuantityMode::perM2BScreen: return ceilTimes(rate, d(screensOnProcessor(ProcessorType::bromptonM2B, in.walls)));
    case QuantityMode::perS8Screen:
        return ceilTimes(rate, d(processorUnitsOfType(ProcessorType::bromptonS8, in.processorGroups)));
    case QuantityMode::perMCTRL4KScreen:
        return ceilTimes(rate, d(screensOnProcessor(ProcessorType::novaMCTRL4K, in.walls)));
    case QuantityMode::perSX40Unit:
    case QuantityMode::perSQ200Unit:
    case QuantityMode::perM2BUnit:
    case QuantityMode::perMCTRL4KUnit:
    case QuantityMode::perVX1000Unit:
    case QuantityMode::perVX4SUnit:
    case QuantityMode::perMCTRL660Unit:
    case QuantityMode::perCLX4Unit:
    case QuantityMode::perCLX16Unit:
    case QuantityMode::perCLX20Unit:
    case QuantityMode::perCLX26Unit:
    case QuantityMode::perCLX40Unit:
    case QuantityMode::perHeliosUnit: {
        // Counted as the project's processor total counts them: a pool once, each group's
        // units as its plan has them.
        return ceilTimes(rate, d(processorUnitsOfType(*unitRuleProcessor(t.quantityMode), in.processorGroups)));
    }
    case QuantityMode::perProcessorUnit: return ceilTimes(rate, d(processorUnitsOfAnyType(in.processorGroups)));
    case QuantityMode::perXDOrQDSUnit: {
        // Each XD box and each QD-S unit has its own link from the processor.
        const int64_t boxes = addSaturating(distributionUnitsOfType(ProcessorType::bromptonSX40, in.processorGroups),
                                            distributionUnitsOfType(ProcessorType::bromptonSQ200, in.processorGroups));
        return ceilTimes(rate, d(boxes));
    }
    case QuantityMode::perSignalPort: {
        double signalPorts = 0.0;
        // Summed over all groups before the rate is applied, so the rounding up happens once and
        // not per group. Groups of projectors only were left out beforehand.
        for (const ProcessorGroupRef *group : in.nonProjectorGroups)
            signalPorts = accumulateSignalPorts(signalPorts, *group);
        return ceilTimes(rate, signalPorts);
    }
    case QuantityMode::perProductPanel: {
        // The template's name doubles as the lookup key and must equal the product's stored text
        // exactly. A renamed template gives no line.
        const auto product = fromStoredText<ProductType>(t.name);
        if (!product)
            return std::nullopt;
        return ceilTimes(rate, d(productPanelCount(*product, in.walls)));
    }
    case QuantityMode::interColumnJumps: return ceilTimes(rate, d(interColumnJumpCount(in.walls, in.plannedJumps)));
    case QuantityMode::ifGraphiteExists:
        // Either graphite product is enough. The rate is then the whole quantity, however many
        // such screens there are.
        if (!f.hasGraphite)
            return std::nullopt;
        return checkedTrunc(rate);
    }
    return std::nullopt;
}

} // namespace

// Compares each panel with the next one on its circuit. Columns 1, 1, 2, 2, 3 give 2 jumps, and a
// circuit of one panel or none gives 0.
int64_t powerWiringJumps(const std::vector<PowerDistro> &distros)
{
    int64_t jumps = 0;
    for (const PowerDistro &distro : distros) {
        for (const SocapexOutput &output : distro.socapexOutputs) {
            for (const True1Circuit &circuit : output.circuits) {
                const auto &chain = circuit.panelChain;
                // Adding on the left avoids size() - 1, which would wrap to a huge number for an
                // empty chain.
                for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
                    if (chain[k].col != chain[k + 1].col)
                        ++jumps;
                }
            }
        }
    }
    return jumps;
}

// Wraps the owned screens and groups in references and hands them on, leaving planned jumps and
// power warnings at their defaults. The references point into the arguments, which outlive the
// inner call.
std::vector<GearItem> calculateGearItems(const std::vector<GearTemplate> &templates, int64_t socapexOutputCount,
                                         bool useMetric, const std::vector<ScreenWall> &walls,
                                         const std::vector<ProcessorGroup> &processorGroups, double totalAmps)
{
    std::vector<const ScreenWall *> wallRefs;
    wallRefs.reserve(walls.size());
    for (const ScreenWall &wall : walls)
        wallRefs.push_back(&wall);
    std::vector<ProcessorGroupRef> groupRefs;
    groupRefs.reserve(processorGroups.size());
    for (const ProcessorGroup &group : processorGroups)
        groupRefs.push_back(refOf(group));
    return calculateGearItems(templates, socapexOutputCount, useMetric, wallRefs, groupRefs, totalAmps);
}

std::vector<GearItem> calculateGearItems(const std::vector<GearTemplate> &templates, int64_t socapexOutputCount,
                                         bool useMetric, WallRefs walls, std::span<const ProcessorGroupRef> processorGroups,
                                         double totalAmps, const PlannedPowerJumps &planned,
                                         std::span<const QString> powerWarnings)
{
    std::vector<GearItem> items;
    // Without screens even fixed quantities give no line.
    if (walls.empty())
        return items;

    const ProjectFigures figures = measure(walls);
    // The split is needed by one rule only, so it is made just when a template uses that rule.
    const bool wantsDistros = std::any_of(templates.begin(), templates.end(), [](const GearTemplate &t) {
        return t.quantityMode == QuantityMode::socapexDistro;
    });
    const DistroCounts distros = wantsDistros ? splitIntoDistros(totalAmps) : DistroCounts{};
    const std::vector<const ProcessorGroupRef *> nonProjectorGroups = nonProjectorGroupsOf(processorGroups);
    const EngineInput input{socapexOutputCount, useMetric, walls, processorGroups, nonProjectorGroups, figures, distros, planned};

    for (std::size_t i = 0; i < templates.size(); ++i) {
        const GearTemplate &t = templates[i];
        const auto qty = quantity(t, input);
        // Zero and negative counts are dropped together with rules that gave no value, so each
        // line that remains orders at least one piece.
        if (!qty || *qty < 1)
            continue;
        GearItem item;
        item.name = t.name;
        item.category = t.category;
        item.calculated = *qty;
        // The spare count is copied from the template whatever the quantity; only the custom lines
        // further down derive theirs from the panel count.
        item.spare = t.spare;
        item.casesNeeded = 0;
        item.notes = t.notes;
        // A processor line orders units that no count makes enough for a panel larger than one,
        // a processor or port line ports a panel larger than one overruns, and a power line
        // cables circuits a hand-made wiring overloads or leaves panels off: each says so, as
        // the editor and the Wiring tab do.
        std::vector<QString> warnings;
        // The S8 line's rule, named for screens, counts the S8 units as the others count theirs.
        const std::optional<ProcessorType> processor = t.quantityMode == QuantityMode::perS8Screen
                                                           ? std::optional(ProcessorType::bromptonS8)
                                                           : unitRuleProcessor(t.quantityMode);
        if (processor) {
            // Unit warnings come first, then the port warnings for the same processor, and that
            // order is kept in the notes.
            warnings = processorUnitWarnings(processorGroups, *processor);
            for (QString &warning : signalPortWarnings(processorGroups, *processor))
                warnings.push_back(std::move(warning));
        } else if (t.quantityMode == QuantityMode::perSignalPort)
            warnings = signalPortWarnings(processorGroups);
        else if (countsFromPowerWiring(t.quantityMode))
            warnings.assign(powerWarnings.begin(), powerWarnings.end());
        if (!warnings.empty()) {
            // The template's own note leads and each warning follows with its sign, joined as
            // "note · ⚠ first · ⚠ second". An empty note is left out so the text does not start
            // with a separator.
            QStringList notes;
            if (!t.notes.isEmpty())
                notes << t.notes;
            for (const QString &warning : warnings)
                notes << QStringLiteral(u"⚠ ") + warning;
            item.notes = notes.join(QStringLiteral(u" · "));
        }
        item.insertionOrder = static_cast<int64_t>(i); // counts the templates that produced nothing
        items.push_back(std::move(item));
    }

    // Only the custom screens are copied, for their labels' grouping.
    std::vector<ScreenWall> customWalls;
    for (const ScreenWall *wall : walls) {
        if (wall->product == ProductType::custom)
            customWalls.push_back(*wall);
    }
    for (const CustomProductGroup &group : sortedCustomProductGroups(groupWallsByCustomProduct(customWalls))) {
        if (group.second.empty())
            continue;
        int64_t panels = 0;
        for (const ScreenWall &wall : group.second)
            panels = addSaturating(panels, multiplySaturating(wall.widthPanels, wall.heightRows));
        // A group whose screens have no panels gets no line. Otherwise 41 panels get 3 spares,
        // since 5 % is 2.05 rounded up, and a single panel gets the minimum of 2.
        if (panels <= 0)
            continue;
        // 5 % spares, never fewer than 2.
        const int64_t spare = std::max<int64_t>(ceilOr(static_cast<double>(panels) * 0.05, 2), 2);
        GearItem item;
        item.name = customLineLabel(group.second.front());
        item.category = GearCategory::fixtures;
        item.calculated = panels;
        item.spare = spare;
        item.casesNeeded = 0;
        item.notes = QStringLiteral("Custom product");
        // The offset places custom lines after the template lines, whose order is their index, for
        // as long as there are fewer than 10000 templates. The growing list size keeps the custom
        // lines in the order just sorted.
        item.insertionOrder = 10000 + static_cast<int64_t>(items.size());
        items.push_back(std::move(item));
    }
    return items;
}

// A screen without a spec gets a new ID as its key, so it forms a group alone instead of joining
// the other screens without one. Within a group the screens keep their order.
CustomProductGroups groupWallsByCustomProduct(const std::vector<ScreenWall> &walls)
{
    CustomProductGroups groups;
    for (const ScreenWall &wall : walls) {
        const QUuid key = wall.customSpec ? wall.customSpec->id : newUuid();
        groups[key].push_back(wall);
    }
    return groups;
}

// Groups with equal labels keep the order in which the container yields them. The iterators stay
// valid because the container is not changed, and each group is copied only once, after sorting.
std::vector<CustomProductGroup> sortedCustomProductGroups(const CustomProductGroups &groups)
{
    // Keys are computed once; the order is that of customProductGroupPrecedes.
    std::vector<std::pair<std::vector<char32_t>, CustomProductGroups::const_iterator>> keyed;
    keyed.reserve(groups.size());
    for (auto it = groups.begin(); it != groups.end(); ++it)
        keyed.emplace_back(sortKey(it->second), it);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });

    std::vector<CustomProductGroup> sorted;
    sorted.reserve(keyed.size());
    for (const auto &entry : keyed)
        sorted.emplace_back(entry.second->first, entry.second->second);
    return sorted;
}

// Builds both keys at every call; the sort above keeps them ready instead.
bool customProductGroupPrecedes(const CustomProductGroup &a, const CustomProductGroup &b)
{
    return sortKey(a.second) < sortKey(b.second);
}

double accumulateSignalPorts(double total, const ProcessorGroup &group)
{
    return accumulateSignalPorts(total, refOf(group));
}

// Takes and returns the running total, so callers can fold it over a list of groups starting from
// 0.
double accumulateSignalPorts(double total, const ProcessorGroupRef &group)
{
    // The ports the project's total counts, backup ports included.
    return total + plannedSignalPorts(group.members());
}

// The references look into the given groups and are used only until the inner call returns.
int64_t processorUnitsOfType(ProcessorType type, const std::vector<ProcessorGroup> &groups)
{
    std::vector<ProcessorGroupRef> refs;
    refs.reserve(groups.size());
    for (const ProcessorGroup &group : groups)
        refs.push_back(refOf(group));
    return processorUnitsOfType(type, refs);
}

namespace {

// Without a type, groups of every processor count. Groups outside a pool add the units of their
// own plan at once. Pooled groups are first gathered by pool ID and then counted together, because
// they share units and adding up their separate plans would count a shared unit more than once.
int64_t processorUnits(std::optional<ProcessorType> type, std::span<const ProcessorGroupRef> groups)
{
    int64_t sum = 0;
    std::map<QUuid, std::vector<ProcessorGroupRef>> pools;
    // The groups whose lead runs on the type, looked at in place. A group of projector
    // screens only plans no unit.
    for (const ProcessorGroupRef &group : groups) {
        if (group.walls.empty())
            continue;
        const ScreenWall &first = groupLead(group.members());
        // The lead decides for the whole group. A group whose lead runs on another type is skipped
        // before pooling, so it does not enter a pool's count for the asked type.
        if (type && first.processorType != *type)
            continue;
        if (first.processorPoolID) {
            pools[*first.processorPoolID].push_back(group);
            continue;
        }
        sum = addSaturating(sum, unitPlan(group.members()).total());
    }
    // Runs after all groups have been seen, since a pool's members may be scattered over the list.
    // The gathered groups are moved out, as the map is not used again.
    for (auto &[poolID, pooled] : pools)
        sum = addSaturating(sum, processorCount(ProcessorPoolRef{poolID, std::move(pooled)}));
    return sum;
}

} // namespace

int64_t processorUnitsOfType(ProcessorType type, std::span<const ProcessorGroupRef> groups)
{
    return processorUnits(type, groups);
}

int64_t processorUnitsOfAnyType(std::span<const ProcessorGroupRef> groups)
{
    return processorUnits(std::nullopt, groups);
}

// The lead's processor decides, as in processorUnits, but there is no gathering by pool: the
// planned units of each matching group are simply added.
int64_t distributionUnitsOfType(ProcessorType type, std::span<const ProcessorGroupRef> groups)
{
    // Every group feeds its own ports, pooled or not.
    int64_t sum = 0;
    for (const ProcessorGroupRef &group : groups) {
        if (!group.walls.empty() && groupLead(group.members()).processorType == type)
            sum = addSaturating(sum, plannedDistributionUnits(group.members()));
    }
    return sum;
}

// Gives copies, so changing the result leaves the project's screens untouched.
std::vector<ScreenWall> hangingNonProjectorWalls(const std::vector<ScreenWall> &walls)
{
    return wallsWhere(walls, isHangingNonProjector);
}

std::vector<ScreenWall> floorNonProjectorWalls(const std::vector<ScreenWall> &walls)
{
    return wallsWhere(walls, isFloorNonProjector);
}

std::vector<ScreenWall> nonProjectorWalls(const std::vector<ScreenWall> &walls)
{
    return wallsWhere(walls, [](const ScreenWall &wall) { return !isProjector(wall); });
}

// Full graphite only; the half version has its own filter, while hasGraphite in the figures covers
// both.
std::vector<ScreenWall> graphiteWalls(const std::vector<ScreenWall> &walls)
{
    return wallsWhere(walls, [](const ScreenWall &wall) { return wall.product == ProductType::graphite; });
}

std::vector<ScreenWall> graphiteHalfWalls(const std::vector<ScreenWall> &walls)
{
    return wallsWhere(walls, [](const ScreenWall &wall) { return wall.product == ProductType::graphiteHalf; });
}

// The copying counterpart of nonProjectorGroupsOf. Both use holdsLedScreen, so they keep the same
// groups, an empty one included.
std::vector<ProcessorGroup> nonProjectorProcessorGroups(const std::vector<ProcessorGroup> &groups)
{
    std::vector<ProcessorGroup> kept;
    for (const ProcessorGroup &group : groups) {
        if (holdsLedScreen(refOf(group).walls))
            kept.push_back(group);
    }
    return kept;
}

// Two filters in turn: the first drops groups of projectors only, the second groups whose lead
// runs on another processor. An empty group passes the first but not the second.
std::vector<ProcessorGroup> processorGroupsOfType(ProcessorType type, const std::vector<ProcessorGroup> &groups)
{
    return groupsWithFirstProcessor(type, nonProjectorProcessorGroups(groups));
}

// Unlike processorGroupsOfType, this filter and the ones after it look only at the lead's
// processor, so a group made up of projectors stays in when its lead has the type.
std::vector<ProcessorGroup> mctrl4KProcessorGroups(const std::vector<ProcessorGroup> &groups)
{
    return groupsWithFirstProcessor(ProcessorType::novaMCTRL4K, groups);
}
std::vector<ProcessorGroup> vx1000ProcessorGroups(const std::vector<ProcessorGroup> &groups)
{
    return groupsWithFirstProcessor(ProcessorType::novaVX1000, groups);
}
std::vector<ProcessorGroup> vx4SProcessorGroups(const std::vector<ProcessorGroup> &groups)
{
    return groupsWithFirstProcessor(ProcessorType::novaVX4S, groups);
}
std::vector<ProcessorGroup> mctrl660ProcessorGroups(const std::vector<ProcessorGroup> &groups)
{
    return groupsWithFirstProcessor(ProcessorType::novaMCTRL660Pro, groups);
}
std::vector<ProcessorGroup> clx4ProcessorGroups(const std::vector<ProcessorGroup> &groups)
{
    return groupsWithFirstProcessor(ProcessorType::colorlightX4, groups);
}
std::vector<ProcessorGroup> clx16ProcessorGroups(const std::vector<ProcessorGroup> &groups)
{
    return groupsWithFirstProcessor(ProcessorType::colorlightX16, groups);
}
std::vector<ProcessorGroup> clx20ProcessorGroups(const std::vector<ProcessorGroup> &groups)
{
    return groupsWithFirstProcessor(ProcessorType::colorlightX20, groups);
}
std::vector<ProcessorGroup> clx26ProcessorGroups(const std::vector<ProcessorGroup> &groups)
{
    return groupsWithFirstProcessor(ProcessorType::colorlightX26, groups);
}
std::vector<ProcessorGroup> clx40ProcessorGroups(const std::vector<ProcessorGroup> &groups)
{
    return groupsWithFirstProcessor(ProcessorType::colorlightX40, groups);
}
// As with its neighbours, the groups are copied in their order and empty ones are left out, having
// no lead to judge by.
std::vector<ProcessorGroup> heliosProcessorGroups(const std::vector<ProcessorGroup> &groups)
{
    return groupsWithFirstProcessor(ProcessorType::megapixelHelios, groups);
}

} // namespace vm
