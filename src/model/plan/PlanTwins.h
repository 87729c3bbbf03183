#pragma once
// Screens alike in everything the unit planner reads share one worked-out plan: a show of like
// screens, or of like groups, plans each shape once on a thread instead of once per screen.

#include "model/plan/PortRuns.h"

#include <functional>

namespace vm {

// What a plan is worked out as: a lone screen's own packing, or the packing of a list of members
// as a group (a list of one too). The two may differ for the same screen, so neither stands in
// for the other.
enum class PlanKind { ownScreen, group };

// The screen as a plan reads it: without what no plan reads (its identity, names, which group,
// subgroup and pool it is in, wiring, power and overlay places); whether it holds a group is
// kept. What is left in is everything else, so a field added later counts as a plan's input
// until it is set aside here. A screen planned `alone` stands from its own origin: its place in
// a group is read only for the second part of a split column, which keeps its place on the
// group's canvas. So the members of a group alike but for their places share one plan as lone
// screens (their cabling and standalone figures).
ScreenWall planInputs(const ScreenWall &wall, bool alone);

// The plan `work` gives for the members in `mode`, or the plan of the same kind worked out on
// this thread for members alike in every field a plan reads (planInputs), while something still
// holds that plan.
RunPlanRef twinPlan(GroupMembers members, WiringRoutingMode mode, PlanKind kind, const std::function<RunPlan()> &work);

// A new edit cycle of the screens on this thread: from one write of them to the next, every plan
// worked out on this thread stays held, so that the route, the figures and the pages of one edit
// share the plans it worked out instead of working each out again once the last reader let go.
// The plans of the cycle before are let go, but for a few small ones read last. A thread that
// never starts a cycle holds nothing.
void startPlanCycle();

// Another project: every plan held on this thread is let go.
void letGoOfPlans();

} // namespace vm
