#pragma once
// How the picture of an LED screen divides into the zones its processor units, canvas
// sections or bands feed, and the title and output label of each zone.
//
// The zones of processor units are where the route puts the units (RouteUnits.h), each named
// by the route's number for it. Column zones are counted from the left; their boundaries are
// panel columns, ascending. Row zones are bands from the top; their boundaries are in units (LED
// pixels, see ScreenGridGeometry.h): they part units stacked over the same columns. Together
// they cover the panels the units drive, cut at a manual canvas's window: not the panels outside
// it, which no unit drives.
//
// A screen cut into bands of whole columns, each cut down into units of its own rows, stands in
// columns instead: a zone's column is its band, counted from the left, and its row the unit down
// that band, from the top; its top and bottom are the band's own (zoneTop(row, column)).

#include "model/ProcessorGroup.h"
#include "model/ScreenWall.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace vm {

class ProcessorZones
{
public:
    // `members`: the processor group whose route numbers the units, the screen among them; the
    // screen shows its own part of that route. Empty: the screen alone.
    explicit ProcessorZones(const ScreenWall &wall, GroupMembers members = {});

    // No boundary at all, and no group unit to name: nothing of the layer is drawn.
    bool isEmpty() const
    {
        return columnBoundaryCount() == 0 && m_rowBoundaries.empty() && !m_namesGroupUnit && !standsInColumns();
    }
    // Canvas sections or bands instead of processor units.
    bool isSplitMode() const { return m_sections || m_bands; }

    // Column boundaries of a row zone: a screen taller than a unit's canvas stands in rows of
    // units, each row cut across on its own.
    int64_t columnBoundaryCount(int64_t rowZone = 0) const;
    // Boundary `index` (0 … count − 1) as a panel column.
    int64_t columnBoundary(int64_t index, int64_t rowZone = 0) const;
    const std::vector<int64_t> &rowBoundaries() const { return m_rowBoundaries; }

    int64_t columnZoneCount(int64_t rowZone = 0) const { return columnBoundaryCount(rowZone) + 1; }
    int64_t rowZoneCount() const { return int64_t(m_rowBoundaries.size()) + 1; }

    // The outer edges of the zones together, in units: the whole picture, or for processor units
    // the box of the panels they drive within the canvas window.
    int64_t areaLeft() const { return m_areaLeft; }
    int64_t areaRight() const { return m_areaRight; }
    int64_t areaTop() const { return m_areaTop; }
    int64_t areaBottom() const { return m_areaBottom; }

    // Edges of a zone in units.
    int64_t zoneLeft(int64_t columnZone, int64_t rowZone = 0) const;
    int64_t zoneRight(int64_t columnZone, int64_t rowZone = 0) const;
    int64_t zoneTop(int64_t rowZone) const;
    int64_t zoneBottom(int64_t rowZone) const;
    // The same in either layout: a band of columns has rows of its own.
    int64_t zoneTop(int64_t rowZone, int64_t columnZone) const;
    int64_t zoneBottom(int64_t rowZone, int64_t columnZone) const;

    // Units standing in bands of columns, each band cut down on its own.
    bool standsInColumns() const { return !m_bandRowCuts.empty(); }
    int64_t bandCount() const { return int64_t(m_bandRowCuts.size()); }
    int64_t unitsDown(int64_t band) const;
    // The zone holding the point (x, y) in units: its row and its column.
    std::pair<int64_t, int64_t> zoneAt(int64_t x, int64_t y) const;

    // The column zones with width that meet [x0, x1), left to right: one per stretch of
    // columns however many units share its boundary, so a screen asking for more units than
    // columns costs no more than its columns.
    std::vector<int64_t> columnZonesMeeting(double x0, double x1, int64_t rowZone = 0) const;
    // The distinct column boundaries (panel columns) at x in [x0, x1], ascending.
    std::vector<int64_t> columnBoundariesWithin(double x0, double x1, int64_t rowZone = 0) const;

    // "SX40 #2", "Helios #2 & #4", "SX40 #1 / #2" (units whose panels share columns), "Canvas
    // Row 3" or "Band 2". Units take the route's numbers.
    QString title(int64_t rowZone, int64_t columnZone) const;
    // Where the zone's content starts on the processor's canvas: "(960, 0)", "out (0, 2160)",
    // "out (3840, 0)"; none for the top-left zone of processor units, which starts at (0, 0). A
    // manual canvas is the processor's canvas: units' positions are counted from its corner.
    std::optional<QString> outputLabel(int64_t rowZone, int64_t columnZone) const;

private:
    void placeRouteUnits(const ScreenWall &wall, GroupMembers members);
    template <class Box>
    bool placeColumnBands(const std::vector<Box> &boxes, bool fromRight);
    // "#3", or "#3 & #7" naming a Helios's backup too.
    QString unitNumber(int64_t unit) const;
    int64_t unitsAcross(int64_t rowZone) const;
    const std::vector<int64_t> &rowCuts(int64_t rowZone) const;
    // Under a manual window, the bands or sections cover only the panels it shows.
    void windowSplitZones(const ScreenWall &wall);

    int64_t m_widthPanels = 0;
    int64_t m_panelWidth = 0;
    int64_t m_panelHeight = 0;
    int64_t m_gridWidth = 0;
    int64_t m_gridHeight = 0;
    int64_t m_areaLeft = 0;
    int64_t m_areaRight = 0;
    int64_t m_areaTop = 0;
    int64_t m_areaBottom = 0;
    // Where the processor's canvas begins in the picture: a manual canvas's offsets.
    int64_t m_canvasLeft = 0;
    int64_t m_canvasTop = 0;
    // Whether a manual window is that canvas: its first zones need not start at its corner.
    bool m_windowed = false;
    // Row sections under a window over their stack: a section it does not show has no output.
    bool m_sectionsWindowed = false;
    bool m_sections = false;
    bool m_bands = false;
    int64_t m_sectionColumns = 0;
    int64_t m_sectionBoundaries = 0;
    // The first band or section the zones show: a manual window may leave the first ones out.
    int64_t m_firstPart = 0;
    // Where each band's or section's content lands on the processor's canvas, by its number.
    std::vector<std::pair<int64_t, std::pair<int64_t, int64_t>>> m_partTargets;
    // Zones across each row of zones; empty without units to part.
    std::vector<int64_t> m_rowUnits;
    // Panel columns where the zones of each row part, ascending.
    std::vector<std::vector<int64_t>> m_rowColumnCuts;
    // The units of each zone, row by row, left to right, each row's in one list: where each
    // zone's units start in its row's list. Titles are made from them when asked for.
    std::vector<std::vector<int64_t>> m_rowZoneUnits;
    std::vector<std::vector<int64_t>> m_rowZoneStarts;
    // Helios backups are named beside their main units, numbered after the routing units.
    bool m_namesBackup = false;
    int64_t m_backupsFrom = 0;
    std::vector<int64_t> m_rowBoundaries;
    // Bands of columns: the tops (units) where each band's units 2, 3, … begin, and its units
    // down the band. m_rowColumnCuts.front() holds the bands' column cuts.
    std::vector<std::vector<int64_t>> m_bandRowCuts;
    std::vector<std::vector<int64_t>> m_bandUnits;
    QString m_unitName;
    // A group member driven by one of the group's several units still names it.
    bool m_namesGroupUnit = false;
    int64_t m_sectionStepX = 0;
    int64_t m_sectionStepY = 0;
};

// Sizes of the layer in units, from view points at the picture's scale times the overlay factor.
double zoneLineWidth(double scale, double overlayScale);
double zoneTitleFontSize(const ScreenWall &wall, double scale, double overlayScale);
double zoneOutputFontSize(const ScreenWall &wall, double scale, double overlayScale);

} // namespace vm
