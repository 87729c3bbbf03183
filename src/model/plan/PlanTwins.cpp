#include "model/plan/PlanTwins.h"

#include "model/KeptFigures.h"
#include "model/plan/CanvasZones.h"

#include <array>
#include <vector>

namespace vm {

namespace {

struct Twin
{
    WiringRoutingMode mode{};
    PlanKind kind{};
    std::vector<ScreenWall> layouts;
    std::weak_ptr<const RunPlan> plan;
    // Held while the edit cycle that worked it out or read it lasts.
    RunPlanRef cycle;
};

// The last plans worked out on this thread: a show's few shapes of screen and group. Plans are
// only referred to, so a plan goes with its last holder, or with the edit cycle that read it.
struct Twins
{
    static constexpr size_t kHeld = 16;
    std::array<Twin, kHeld> twins;
    size_t next = 0;
    // Whether this thread's edit cycles hold their plans.
    bool cycling = false;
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
    layout.processorGroupID.reset();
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
    if (alone && !validSplitColumn(wall)) {
        layout.groupPanelCol = layout.groupPanelRow = layout.groupCanvasY = 0;
        layout.groupMirrorMode = layout.groupUnifiedMode = false;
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
                return plan;
            }
        }
    }
    RunPlanRef plan = heldPlan(work());
    Twin &slot = held.twins[held.next];
    held.next = (held.next + 1) % Twins::kHeld;
    slot = Twin{mode, kind, std::move(layouts), plan, held.cycling ? plan : nullptr};
    return plan;
}

void startPlanCycle()
{
    Twins &held = twins();
    held.cycling = true;
    for (Twin &twin : held.twins)
        twin.cycle.reset();
}

} // namespace vm
