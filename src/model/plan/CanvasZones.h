#pragma once
// The canvas the planner cuts into processor zones: where a member's panel columns stand, the
// zones of a group's canvas, and the band cuts of a lone screen's rows the planner's search tries.

#include "model/WiringRoutingMode.h"
#include "model/PanelCoord.h"
#include "model/ScreenWall.h"
#include "model/plan/PortRuns.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vm {

// The members that processor units drive: a projector member adds no canvas, port or unit.
std::vector<const ScreenWall *> unitMembers(GroupMembers members);
bool anyUsesProcessorUnits(GroupMembers members);
// A member's split column, where it cuts the member in two on its group's canvas.
std::optional<int64_t> validSplitColumn(const ScreenWall &wall);
// A split column belongs to a group's canvas: it places a member's second part there. A lone
// screen (a group of one too) keeps it stored, but its columns stand in place, its units and
// pictures those of the same screen without it, until it joins a group again. Read from a list
// whose groups of one stand alone (withGroupsOfOneAlone): in force for a screen with a group.
std::optional<int64_t> splitColumnInForce(const ScreenWall &wall);
// Whether such a list reads the screen's split settings at all (a member's split column out of
// range still turns its group's split layout on).
bool readsSplitColumn(const ScreenWall &wall);
// y of a member on a split canvas: its canvas y, or its layout row when that is 0.
int64_t splitY(const ScreenWall &wall);
// A screen in row sections: the columns each section holds (ceil(W / n), the last section the
// rest) and the canvas y from one section's top to the next's; 0 columns for one not in sections.
// On a group's canvas a member's split column takes precedence (validSplitColumn first).
int64_t memberSectionColumns(const ScreenWall &wall);
int64_t memberSectionStep(const ScreenWall &wall);

// The processor zones over a group's canvas, or over a lone screen: a grid cut at panel edges
// so that every zone holds whole panels within one unit's largest canvas, counted row by row
// from the top left. A panel belongs to the zone where its top-left corner lies. Rows are cut
// for every field; columns only for a group whose members are packed each on its own (a field
// routed as one picture is cut across into bands of units that fit the canvas width).
struct CanvasZones
{
    // Canvas x where zone columns 1, 2, … begin, and canvas y where zone rows 1, 2, … begin.
    std::vector<int64_t> columnCuts;
    std::vector<int64_t> rowCuts;
    // A lone screen in bands of columns, each cut down on its own: canvas y where each zone
    // column's rows 1, 2, … begin, in place of rowCuts (down is the most rows of any). Empty
    // where every zone column is cut at rowCuts.
    std::vector<std::vector<int64_t>> columnRowCuts;
    int64_t across = 1;
    int64_t down = 1;
    // Members placed by the split layout rules (canvas y, split column).
    bool splitCanvas = false;
    // Their split columns place their second parts: a group of two or more (a lone screen's
    // places nothing).
    bool splitColumns = false;
    // A lone screen in its own grid, from the origin.
    bool alone = false;
    // A lone screen cut into row sections stacked down its canvas, as its pictures draw them:
    // columns per section (0: none) and the canvas y from one section to the next.
    int64_t sectionColumns = 0;
    int64_t sectionStep = 0;
    // The widest band of lines one unit drives; 0 where the canvas layout (sections, bands,
    // a manual window) is not the panels' own and the canvas size speaks instead.
    int64_t bandWidthLimit = 0;

    int64_t count() const;
    // A member's split column where these zones place its parts.
    std::optional<int64_t> placedSplitColumn(const ScreenWall &wall) const;
    // Left edge of a member's panel column and top of the member's part that holds it.
    int64_t columnLeft(const ScreenWall &wall, int64_t column) const;
    int64_t columnTop(const ScreenWall &wall, int64_t column) const;
    // Zone column of a member's panel column, and zone row of a display row of that column.
    int64_t columnZone(const ScreenWall &wall, int64_t column) const;
    int64_t rowZone(const ScreenWall &wall, int64_t column, int64_t displayRow) const;
    int64_t zoneOf(const ScreenWall &wall, int64_t column, int64_t displayRow) const
    {
        return rowZone(wall, column, displayRow) * across + columnZone(wall, column);
    }
    // Where a zone column or row begins on the canvas (the first at 0); a row of rowCuts.
    int64_t zoneLeft(int64_t zoneColumn) const;
    int64_t zoneTop(int64_t zoneRow) const;
    // Where a zone column's rows are cut (its own cuts where it has them, else rowCuts), and
    // where its zone row begins.
    const std::vector<int64_t> &rowCutsIn(int64_t zoneColumn) const;
    int64_t zoneTop(int64_t zoneRow, int64_t zoneColumn) const;
    bool operator==(const CanvasZones &) const = default;
};

// The zones cut where the packing cut: its rows of units, or its bands of columns each cut down
// on its own.
void takeCuts(CanvasZones &zones, const RunPlan &plan);

// A member as the packing takes it on units of its own: a lone screen, out of the group and its
// canvas, with the group's processor, signal settings and direction (those of `first`).
ScreenWall memberAlone(const ScreenWall &member, const ScreenWall &first);
// The lone screens a member packed on units of its own stands as: the member alone, or, cut at a
// split column, its columns before the split and its columns from it, or, in row sections, each
// section's columns; each a lone screen of just those columns (`firstColumn`: the member's column
// that the piece's column 0 is), a manual canvas window kept over the same panels (a banded
// member stands whole under one), the tiles over its columns kept. A piece cut one column from a
// tiled end also holds that end column outside a window over its own columns, so that the tile
// stands over the column beside the cut as on the member (`firstDriven`: the member's first
// column the piece drives).
struct MemberPiece
{
    ScreenWall screen;
    int64_t firstColumn = 0;
    int64_t firstDriven = 0;
    // The member's row that the piece's row 0 is: a lone screen's piece cut down to the panels
    // its window drives (lonePieces) starts lower.
    int64_t firstRow = 0;

    // The member's cells that a cell of the piece is: the same panel or tile.
    void placeCell(const ScreenWall &member, PanelCoord cell, std::vector<PanelCoord> &out) const;
};
std::vector<MemberPiece> memberPiecesAlone(const ScreenWall &member, const ScreenWall &first);
// The same of a lone screen, its own settings its processor's: its row sections' columns, or the
// screen whole (a lone screen's split column places nothing).
std::vector<MemberPiece> screenPiecesAlone(const ScreenWall &wall);

// A group driven as one picture whose members' panels stand on its canvas as one screen's would:
// one product, whole rows and no tiles that shape the grid, on one panel grid, filling a
// rectangle together without a gap or an overlap (side by side, stacked, or both). That screen,
// with the group's settings, where it stands, and where each member stands in it; none where the
// members stand otherwise. A group so laid out never needs more units than that screen.
struct MembersAsOneScreen
{
    ScreenWall screen;
    int64_t left = 0;
    int64_t top = 0;
    // Each member and the screen's column and row that its column 0, row 0 are.
    struct Place
    {
        const ScreenWall *member = nullptr;
        int64_t column = 0;
        int64_t row = 0;
    };
    std::vector<Place> places;

    // The member's cell that a cell of the screen is; `hint` is the place found last (cells of a
    // chain mostly stand on one member), and the one found is left there.
    std::optional<PanelCoord> memberCell(PanelCoord cell, size_t &hint) const;
};
std::optional<MembersAsOneScreen> membersAsOneScreen(GroupMembers members, const CanvasZones &zones);

// A lone screen whose rows are cut into bands placed side by side across its canvas: each band
// as the lone screen of just its rows (`firstRow`: the screen's row that the band's row 0 is), in
// band order, empty bands left out. Band j starts at canvas x j × (pixel width + gap), from the
// top; each band holds the rows per band (the rows over the band count, at least 1), the last
// the rest. A half first row and the top tiles stay with the band that holds the first row, a
// half last row and the bottom tiles with the one that holds the last. Row sections and a split
// column give way to the bands, as the pictures draw them; a manual window stays over the same
// panels of each band. None where the screen is not so cut.
struct BandPiece
{
    ScreenWall screen;
    int64_t firstRow = 0;
    int64_t band = 0;

    // The screen's display row that a display row of the band's column is: a band below the
    // first stands under the column's top tile row as well.
    int64_t screenRow(const ScreenWall &wall, int64_t column, int64_t displayRow) const;
};
std::vector<BandPiece> columnBandPieces(const ScreenWall &wall);
// Those bands as the members of one picture on the canvas the bands make, so that a unit may
// take panels of several bands within its limits: each band's piece where its part lands on the
// canvas (band k from k × (band width + gap), from the top; what a manual window shows of it
// from the band's shown corner), with an identity of its own derived from the screen's. A band
// without tiles under a window stands as the panels the window touches, the window dropped (its
// units drive those panels whole), so that panels no unit drives take no room on the canvas.
// `firstColumn` and `firstRow`: the band piece's column and row that the member's 0, 0 are.
struct BandMember
{
    ScreenWall screen;
    int64_t firstColumn = 0;
    int64_t firstRow = 0;
};
std::vector<BandMember> columnBandMembers(const ScreenWall &wall, const std::vector<BandPiece> &pieces);
// Whether a lone screen stands in such bands, and where a panel of it stands on the canvas then:
// its band's left edge plus its column, and its row within the band.
bool standsInColumnBands(const ScreenWall &wall);
int64_t columnBandOfRow(const ScreenWall &wall, int64_t row);
// The band of a display row of a column (a tile row goes with the panel row beside it), and
// where that cell stands on the canvas: its band's left edge plus the column's, and its height
// from the top of the band's first row in that column.
int64_t columnBandOfCell(const ScreenWall &wall, int64_t column, int64_t displayRow);
struct BandCell
{
    int64_t left = 0;
    int64_t top = 0;
    int64_t bottom = 0;
};
BandCell columnBandCell(const ScreenWall &wall, int64_t column, int64_t displayRow);

// The zones of a lone screen: its rows cut into the bands its packing chose for a route in
// its own direction or in `mode` (at most its processor's canvas height each).
CanvasZones screenZones(const ScreenWall &wall);
CanvasZones screenZones(const ScreenWall &wall, WiringRoutingMode mode);
// A lone screen's rows cut from the top into bands as tall as one unit's canvas.
CanvasZones screenZonesOfUnitHeight(const ScreenWall &wall);
// The zonings a lone screen's packing chooses from: its rows cut to bands of every height up to
// its processor's canvas height, tallest first. None where the canvas is laid out its own way
// (sections, bands, a manual window).
std::vector<CanvasZones> screenZoneChoices(const ScreenWall &wall);
// The same zonings handed to visit(zones) one by one, each worked out only when the visit before
// it returned true. None stands in fewer rows of bands than one before it. With `lowRows`, a
// screen of more row counts than are tried one by one also takes lower ones spread down to one
// row (for a column no taller band carries).
void forEachScreenZoneChoice(const ScreenWall &wall, const std::function<bool(const CanvasZones &)> &visit,
                             bool lowRows = false);
// Every cut of a lone screen's rows into bands of up to its processor's canvas height, from the
// top and, where its columns have the same rows, from the bottom, tallest bands first; until
// visit(zones) returns false.
void forEachScreenBandChoice(const ScreenWall &wall, const std::function<bool(const CanvasZones &)> &visit);

// A lone screen in row sections, its stacked canvas cut from the top into zone rows each the
// tallest one unit drives as `mode` routes it, so that a unit may take the tail of one section and
// the head of the next. None where a zone row of one panel row takes more than one unit, or where
// the screen is not in sections.
std::optional<CanvasZones> sectionRowsOfOneUnit(const ScreenWall &wall, WiringRoutingMode mode);
// A lone screen in row sections (under a window, the stack it shows) cut across at panel edges
// into zone columns, each holding the same columns of every section: as wide as one unit's
// raster, and narrower (every width for a stack of a few dozen columns, else the fewest bands
// and a few more cut evenly), then the cut of bands of mixed widths that takes the fewest units
// where it takes fewer than those. Each such cut handed to visit(zones), each zone column cut
// down on its own into the tallest rows one unit drives (at the raster's height where a row of
// it takes more), until visit returns false. None where the stack shows fewer than two columns.
// Returns the fewest units of every cut of the stack into bands no wider than the raster (the
// whole stack one band among them), each band's rows cut so: where every band was weighed and
// visit never returned false; else none. Not the fewest of every cut of the stack: rows of units
// each cut across at columns of their own may take fewer.
std::optional<int64_t> forEachSectionColumnsCut(const ScreenWall &wall, WiringRoutingMode mode,
                                                const std::function<bool(const CanvasZones &)> &visit);

// The zonings a group driven as one picture (or mirrored) chooses from where a column of it takes
// more chains than one unit's ports: its canvas's rows cut as togetherCanvasZones cuts them, then
// into rows of units no taller than whole rows of each of its panel heights, tallest first, each
// worked out only when the visit before it returned true.
void forEachPictureRowChoice(GroupMembers members, WiringRoutingMode mode,
                             const std::function<bool(const CanvasZones &)> &visit);

// The zones of the members' processor canvas, with the first member's processor limits, for a
// route in the first member's direction or in `mode`. Members packed each on its own are cut
// across where the canvas width ends and where one unit's port list is full.
CanvasZones canvasZones(GroupMembers members);
CanvasZones canvasZones(GroupMembers members, WiringRoutingMode mode);
// The zones of the members packed together, before the planner weighs packing them apart.
CanvasZones togetherCanvasZones(GroupMembers members, WiringRoutingMode mode);

} // namespace vm
