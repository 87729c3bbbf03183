#include "model/plan/PlanTwins.h"

#include "model/KeptFigures.h"
#include "model/plan/CanvasZones.h"

#include <algorithm>
#include <array>
#include <deque>
#include <vector>

namespace vm {

namespace {

struct Twin
{
    WiringRoutingMode mode{};
    PlanKind kind{};
    std::vector<ScreenWall> layouts;
    std::weak_ptr<const RunPlan> plan;
    size_t bytes = 0;
    // Held while the edit cycle that worked it out or read it lasts.
    RunPlanRef cycle;
};

// About the memory a plan takes.
size_t planBytes(const RunPlan &plan)
{
    const auto bytes = [](const auto &values) { return values.capacity() * sizeof(values[0]); };
    size_t total = sizeof(RunPlan) + bytes(plan.zoneBands) + bytes(plan.lineCuts) + bytes(plan.cutEdges)
                   + bytes(plan.rowCuts) + bytes(plan.columnCuts) + bytes(plan.columnRowCuts) + bytes(plan.unitRuns)
                   + bytes(plan.memberUnits) + bytes(plan.bandUnits);
    for (const ZoneBands &zone : plan.zoneBands)
        total += bytes(zone.cuts) + bytes(zone.edges) + bytes(zone.chainCuts);
    for (const std::vector<int64_t> &cuts : plan.columnRowCuts)
        total += bytes(cuts);
    return total;
}

// The last plans worked out on this thread: a show's few shapes of screen and group. Plans are
// only referred to, so a plan goes with its last holder, or with the edit cycle that read it.
// A few of the plans read last also outlive their cycle, as long as they are small: the plan
// the router just worked out is read again by the pages after the route's own write, and a
// group taken away and brought back by an undo has the plan it had.
struct Twins
{
    static constexpr size_t kHeld = 16;
    static constexpr size_t kRecentPlans = 8;
    static constexpr size_t kRecentBytes = size_t(16) << 20;
    std::array<Twin, kHeld> twins;
    size_t next = 0;
    // Whether this thread's edit cycles hold their plans.
    bool cycling = false;
    // The plans read last, the latest first, with their sizes.
    std::deque<std::pair<RunPlanRef, size_t>> recent;

    void read(const RunPlanRef &plan, size_t bytes)
    {
        if (!cycling || bytes > kRecentBytes)
            return;
        const auto held = std::find_if(recent.begin(), recent.end(),
                                       [&](const auto &item) { return item.first == plan; });
        if (held != recent.end())
            recent.erase(held);
        recent.emplace_front(plan, bytes);
        size_t total = 0;
        size_t kept = 0;
        while (kept < recent.size() && kept < kRecentPlans && total + recent[kept].second <= kRecentBytes)
            total += recent[kept++].second;
        recent.resize(kept);
    }
};

Twins &twins()
{
    thread_local Twins held;
    return held;
}

} // namespace

ScreenWall planInputs(const ScreenWall &wall, bool alone)
{
    ScreenWall layout = wall;
    layout.id = QUuid();
    layout.name = QString();
    layout.groupName = QString();
    // Which group a screen stands in is read by no plan, but whether it holds one is: a member's
    // row sections stand on its group's canvas where a lone screen's stack down its own, and its
    // split column places its second part there.
    if (layout.processorGroupID)
        layout.processorGroupID = QUuid();
    layout.subgroupID.reset();
    layout.processorPoolID.reset();
    layout.powerWattFormula = PowerWattFormula::fullWhite;
    layout.brightnessPercent = 0;
    layout.extraProcessors = 0;
    layout.screenPowerStandard.reset();
    layout.rigging = RiggingMethod::hanging;
    layout.colorIndex = 0;
    layout.signalWiring = std::nullopt;
    layout.powerWiring = std::nullopt;
    layout.pillOffsetFX = layout.pillOffsetFY = 0;
    layout.logoOffsetFX = layout.logoOffsetFY = 0;
    layout.smpteOffsetFX = layout.smpteOffsetFY = 0;
    if (alone) {
        // A lone screen stands in its own canvas from the origin; its split column places nothing.
        layout.groupPanelCol = layout.groupPanelRow = layout.groupCanvasY = 0;
        layout.groupMirrorMode = layout.groupUnifiedMode = false;
        // A screen holding a group keeps its row sections beside a split column instead of
        // stacking them: only whether the column cuts it is read.
        const bool cutsSections = wall.processorGroupID && wall.canvasSplitRows >= 2 && wall.canvasSplitCol
                                  && *wall.canvasSplitCol > 0 && *wall.canvasSplitCol < wall.widthPanels;
        layout.canvasSplitCol = cutsSections ? std::optional<int64_t>(1) : std::nullopt;
        layout.canvasSplitOffsetX = layout.canvasSplitOffsetY = 0;
    }
    if (alone) {
        // Alone, a screen's panel is read only as the product it is, and a custom panel only for
        // its pixels and size (members of a group are compared whole, so they keep it all).
        if (wall.product != ProductType::custom) {
            layout.customSpec.reset();
        } else if (layout.customSpec) {
            CustomProduct &panel = *layout.customSpec;
            panel.id = QUuid();
            panel.name = panel.manufacturer = panel.targetInventoryID = QString();
            panel.wattsPerPanel = panel.weightLbs = 0;
            panel.maxNits = 0;
            panel.addToInventory = false;
        }
        if (!isProjector(wall))
            layout.projectorSpec.reset();
    }
    return layout;
}

RunPlanRef twinPlan(GroupMembers members, WiringRoutingMode mode, PlanKind kind, const std::function<RunPlan()> &work)
{
    std::vector<ScreenWall> layouts;
    layouts.reserve(members.size());
    for (const ScreenWall *wall : members)
        layouts.push_back(planInputs(*wall, members.size() == 1));
    Twins &held = twins();
    for (Twin &twin : held.twins) {
        if (twin.mode == mode && twin.kind == kind && twin.layouts == layouts) {
            if (RunPlanRef plan = twin.plan.lock()) {
                if (held.cycling)
                    twin.cycle = plan;
                held.read(plan, twin.bytes);
                return plan;
            }
        }
    }
    RunPlanRef plan = heldPlan(work());
    Twin &slot = held.twins[held.next];
    held.next = (held.next + 1) % Twins::kHeld;
    slot = Twin{mode, kind, std::move(layouts), plan, planBytes(*plan), held.cycling ? plan : nullptr};
    held.read(plan, slot.bytes);
    return plan;
}

void startPlanCycle()
{
    Twins &held = twins();
    held.cycling = true;
    for (Twin &twin : held.twins)
        twin.cycle.reset();
}

void letGoOfPlans()
{
    Twins &held = twins();
    for (Twin &twin : held.twins)
        twin.cycle.reset();
    held.recent.clear();
}

} // namespace vm
