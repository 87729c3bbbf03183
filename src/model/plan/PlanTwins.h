#pragma once
// Screens alike in everything the unit planner reads share one worked-out plan: a show of like
// screens, or of like groups, plans each shape once on a thread instead of once per screen.

#include "model/plan/PortRuns.h"

#include <functional>

namespace vm {

// The plan `work` gives for the members in `mode`, or the plan worked out on this thread for
// members alike in every field a plan reads (all but their identity, names, memberships, wiring,
// power and overlay places), while something still holds that plan.
RunPlanRef twinPlan(GroupMembers members, WiringRoutingMode mode, const std::function<RunPlan()> &work);

} // namespace vm
