#pragma once
// Which processor unit drives which panel, as every page numbers the units: the standing wiring
// while it stands (every panel on a port, no unit or port over its limits), else the assignment
// the route makes now for the members in the first member's direction. Files, zone titles, the
// Wiring strip, the sidebar and the PDF all read the units from here, so a unit has one number.

#include "model/CanvasLayout.h"
#include "model/ProcessorGroup.h"
#include "model/SignalPortAssignment.h"

#include <QUuid>

#include <cstdint>
#include <memory>
#include <vector>

namespace vm {

// Whether the first member's stored wiring stands for the units.
bool unitWiringStands(GroupMembers members);

// The assignments the units are read from (see above), worked out on each call: keep what is
// read from them. A standing wiring is handed out in place: read it before the members change.
std::shared_ptr<const std::vector<SignalPortAssignment>> routedUnitAssignments(GroupMembers members);

// Where one main unit's panels lie on one member: the span of its panel columns and display rows,
// and the member's pixel rows its cells cover (display rows of one index stand at other heights
// in a column under a tile). A unit need not fill that box (it may hold chains of several bands).
struct UnitExtent
{
    int64_t unit = 0; // from 0, the route's order
    QUuid wallID;
    int64_t firstColumn = 0;
    int64_t lastColumn = 0;
    int64_t firstRow = 0;
    int64_t lastRow = 0;
    int64_t top = 0;
    int64_t bottom = 0;

    bool operator==(const UnitExtent &) const = default;
};

// The extents of the main units (processor-redundancy backups left out) by unit, then by member
// in the members' order. Nothing without members that use processor units.
std::shared_ptr<const std::vector<UnitExtent>> routedUnitExtents(GroupMembers members);

// A lone screen's main units cut by the parts its canvas is split into (bands of rows or row
// sections, CanvasLayout.h): the extent of each unit's panels in each part, `part` the part's
// number, by unit, then part. A cell no part shows (outside a manual window) is left out;
// nothing without a split.
struct UnitPartExtent
{
    UnitExtent extent;
    int64_t part = 0;

    bool operator==(const UnitPartExtent &) const = default;
};
std::shared_ptr<const std::vector<UnitPartExtent>> routedUnitPartExtents(const ScreenWall &wall);

// Where a group's main units' panels stand on the group's canvas (groupCanvasLayout): for each
// unit and each member it drives, the box of its cells in each of the member's parts, placed where
// the canvas holds that part, as far as the member's window shows them, boxed together (a unit
// that takes the tail of one section and the head of the next holds one region of the canvas,
// not the columns between them on the member). By unit, then member in the members' order.
struct UnitCanvasRegion
{
    int64_t unit = 0;
    QUuid wallID;
    PixelRect region;

    bool operator==(const UnitCanvasRegion &) const = default;
};
std::shared_ptr<const std::vector<UnitCanvasRegion>> routedUnitCanvasRegions(GroupMembers members);

} // namespace vm
