#pragma once
// Where a processor group's units lie on its canvas, for every picture that draws them: the
// zones of the group canvas (canvasZones), and in each zone the cells of the units whose
// panels it holds. The units are the standing wiring's, or else those of the route the members
// would take now, which packs by the same plan as the figures: a zone of a group driven as one
// picture holds a band of whole columns per unit, side by side.

#include "model/plan/PortRuns.h"
#include "model/ProcessorGroup.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vm {

struct UnitCell
{
    // The zone, row by row from the top left, and its row.
    int64_t zone = 0;
    int64_t zoneRow = 0;
    // Canvas x from the cell's first panel column to its last one's right edge.
    int64_t left = 0;
    int64_t right = 0;
    // The units (from 0, ascending) whose panels the cell holds: several where their columns
    // overlap, as a zone's blocks of chains of a group packed screen by screen do.
    std::vector<int64_t> units;
};

// A cut between two cells side by side in one zone row: on the edge of the later unit's first
// column on the side the route comes from.
struct UnitCut
{
    int64_t x = 0;
    int64_t zoneRow = 0;
    int64_t zoneColumn = 0;
};

struct GroupUnitCells
{
    CanvasZones zones;
    // Zone by zone, left to right within a zone.
    std::vector<UnitCell> cells;
    std::vector<UnitCut> cuts;

    // Where a zone row of a zone column begins and ends on a canvas `canvasHeight` pixels tall:
    // a group standing as one screen in bands of columns has each band's rows cut on their own.
    int64_t rowTop(int64_t zoneRow, int64_t zoneColumn = 0) const { return zones.zoneTop(zoneRow, zoneColumn); }
    int64_t rowBottom(int64_t zoneRow, int64_t canvasHeight, int64_t zoneColumn = 0) const;
    // The zone column of a zone.
    int64_t zoneColumn(int64_t zone) const { return zones.across > 0 ? zone % zones.across : 0; }
};

// The cells of the members (the group's screens with panels, first member first), with the
// first member's stored wiring where it stands, else the route in the first member's direction.
// Processor-redundancy copies on the backup units take no cell. No cells without panels on a
// port.
GroupUnitCells groupUnitCells(GroupMembers members);

// "SX40 3", or "SX40 1 / 2" for a cell of several units, numbered from 1.
QString unitCellTitle(const QString &unitName, const UnitCell &cell);

} // namespace vm
