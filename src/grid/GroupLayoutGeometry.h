#pragma once
// Where things sit on the group layout canvas: the picture of one processor group with every
// member at its pixel position on the shared canvas, or, in remap mode, the split parts and
// row sections of the members at their canvas places, with the processor zones over it.
//
// Positions on the canvas are pixels; the drawing is in points, one reference panel being
// `pw` points wide, so a pixel measure m is m × pw ÷ R points. Everything is computed afresh
// from the walls on each pass; the painter and the widget's hit test use the same figures.

#include "grid/GroupUnitCells.h"
#include "model/plan/PortRuns.h"
#include "model/ScreenWall.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vm {

// The switches the embedder gives the canvas.
struct GroupLayoutOptions
{
    bool showTitles = false;
    bool showProcessorZones = false;
    bool showCoords = false;
    bool showPanelLabels = false;
    bool showGuideLines = false;
    bool showCanvasRemap = false;
};

// A drag in progress: the live translation in points of the dragged wall and of every wall of
// the subgroup moving with it.
struct GroupLayoutDrag
{
    QPointF offset{};
    std::optional<QUuid> draggingID;
    std::optional<QUuid> draggingSubgroupID;
};

// What one pass of the canvas is computed from. The walls and the store's list outlive it.
struct GroupLayoutInput
{
    // The group's members as the embedder hands them, in their order.
    WallRefs walls;
    // The project's screens, where the members' groups are looked up.
    std::span<const ScreenWall> storeWalls;
    double containerWidth = 0;
    // 0 or less fits to the width only.
    double containerHeight = 0;
    double zoomLevel = 1;
    GroupLayoutOptions options{};
    GroupLayoutDrag drag{};
    // The panel width frozen for a drag, and the lower bound of width-only fitting.
    std::optional<double> lockedPW;
    double panelWFloor = 0;
};

// One drawn piece of remap mode: a whole wall, the part right of its split column, or one of
// its row sections.
struct CanvasTile
{
    QUuid id;
    const ScreenWall *sourceWall = nullptr;
    int64_t canvasX = 0;
    int64_t canvasY = 0;
    int64_t displayPanels = 0;
    QString label;
    bool isPart2 = false;
};

// The id of a split wall's second part: the first byte of the wall's id inverted.
QUuid splitPartTileID(const QUuid &wallID);
// The id of row section `section` (1, 2, …): the first byte XOR-ed with section + 1.
QUuid rowSectionTileID(const QUuid &wallID, int64_t section);

bool isCanvasRemapActive(WallRefs walls, bool showCanvasRemap);
std::vector<CanvasTile> canvasTiles(WallRefs walls);

// The screen whose manual canvas frames the canvas: a lone screen's own; none for a group, whose
// canvas is its members' layout (a member's window, the first's too, is the member's own), and
// none without members.
const ScreenWall *canvasFrameWall(WallRefs walls);
bool hasManualCanvasSize(const ScreenWall *framing);

// R: the panel pixel width of the first wall with panels, 1 without one.
int64_t referencePanelPixelWidth(WallRefs walls);

// The farthest right and bottom edges in canvas pixels of the tiles (remap mode) or of the
// walls with panels; none without any.
struct LayoutExtent
{
    int64_t right = 0;
    int64_t bottom = 0;
};
std::optional<LayoutExtent> layoutExtent(WallRefs walls, bool remap);

// Points per reference panel when no drag holds the scale; at least 2.
double fittedPanelWidth(const GroupLayoutInput &input);
// The drawing's panel width: the locked one during a drag.
double panelWidthForPass(const GroupLayoutInput &input);

double contentWidth(const GroupLayoutInput &input, double pw);
double contentHeight(const GroupLayoutInput &input, double pw);
// The canvas frame: never shorter than 240 points.
QSizeF canvasFrameSize(const GroupLayoutInput &input, double pw);

// Where a wall is drawn, in points, its drag offset included.
QPointF displayOrigin(const ScreenWall &wall, double pw, int64_t referenceWidth, const GroupLayoutDrag &drag);

// One member on the canvas: a wall in layout mode, a tile in remap mode.
struct LayoutMember
{
    QUuid id;
    const ScreenWall *wall = nullptr;
    // Panel columns drawn: the wall's own, or the tile's.
    int64_t panels = 0;
    // The rectangle the member covers, in points: its pixel rectangle at pw ÷ R.
    QRectF rect;
    // Points per LED pixel of the member's picture.
    double scale = 0;
    // No title when empty.
    QString title;
    bool isPart2 = false;
    bool isTile = false;
    bool isDragged = false;
};

// The subgroup frame around its members with panels, before the 4-point margin.
struct SubgroupFrame
{
    QUuid subgroupID;
    QRectF box;
};

// The processor zones over the group canvas: its zones, cut at panel edges so that each holds
// whole panels within one unit's canvas, and in each zone the cells of the units the route
// gives it, drawn at the members' scale over the canvas's W × H points.
struct ZoneGrid
{
    int64_t canvasWidth = 0;
    int64_t canvasHeight = 0;
    QString shortName;
    QSizeF drawing;
    GroupUnitCells units;

    // Points of a canvas pixel position across and down.
    double xAt(int64_t x) const;
    double yAt(int64_t y) const;
    // The zones' column and row edges inside the canvas, in points, in order.
    std::vector<double> verticalDividers() const;
    std::vector<double> horizontalDividers() const;
    // A group standing as one screen in bands of columns: where each band's rows part, across
    // that band only, in points.
    struct BandDivider
    {
        double y = 0;
        double left = 0;
        double right = 0;
    };
    std::vector<BandDivider> bandDividers() const;
    // A cut between units side by side in one zone row, in points.
    struct Cut
    {
        double x = 0;
        double top = 0;
        double bottom = 0;
    };
    std::vector<Cut> unitCuts() const;
    // One label per unit cell: "SX40 3" (several units: "SX40 1 / 2") over the cell's columns at
    // the top of its zone row, and where the cell starts on the canvas, "(4048, 0)", except at
    // the origin.
    struct Label
    {
        QString title;
        std::optional<QString> origin;
        double left = 0;
        double right = 0;
        double top = 0;
        // The bottom of the cell's zone row.
        double bottom = 0;
    };
    std::vector<Label> labels() const;
};

// Everything one pass draws, computed once.
struct GroupLayout
{
    double pw = 20;
    int64_t referenceWidth = 1;
    bool remap = false;
    QSizeF frame;
    QSizeF content;
    bool manualCanvasFrame = false;
    // Back to front: the dragged wall last.
    std::vector<LayoutMember> members;
    std::vector<SubgroupFrame> subgroupFrames;
    std::optional<ZoneGrid> zones;
    // "(x, y)" at its top-left corner, for each wall with panels when there are two or more.
    struct Coordinate
    {
        QString text;
        QPointF at;
        // The member's bottom edge, which the label stays above.
        double bottom = 0;
    };
    std::vector<Coordinate> coordinates;
    GroupLayoutOptions options;
};

// The zone grid when the group has at least two main processors and a canvas; none otherwise.
// `pointsPerPixel`: the scale the members are drawn at (pw ÷ R).
std::optional<ZoneGrid> processorZoneGrid(const GroupLayoutInput &input, bool remap, double pointsPerPixel);

GroupLayout groupLayout(const GroupLayoutInput &input);

// The topmost draggable member under a point of the frame; none in remap mode.
std::optional<QUuid> draggableMemberAt(const GroupLayout &layout, QPointF point);

// Font sizes in points.
double memberTitleFontSize(double pw);
double coordinateFontSize(double pw);
double zoneTitleFontSize(double pw);
double zoneOriginFontSize(double pw);

} // namespace vm
