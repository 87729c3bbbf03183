#pragma once
// A combined group (the screens that share processors) as one picture: every member's grid at
// its place on the group canvas (or, in the remap display, its canvas parts), a white outline
// around each, the group's processor zones labelled over the members, the members' position
// labels, the guides, and one title pill, logo and SMPTE strip over the whole canvas.
//
// Positions on the group canvas are pixels. The picture is in points, k points per reference
// panel width rp (the first member's panel pixel width), so a pixel is k ÷ rp points and every
// member keeps its true pixel size beside the others. A PNG is painted at k = rp: one point
// per pixel. The group layout canvas of the editor (GroupLayoutGeometry.h) follows its own
// rules and is not drawn with this.

#include "grid/CombinedPillOverlay.h"
#include "model/CanvasLayout.h"
#include "model/ScreenWall.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class QPainter;

namespace vm {

struct CombinedGroupOptions
{
    // Decoded once by the owner (LogoImage.h); not owned.
    const QImage *logoImage = nullptr;
    bool showTitles = false;
    bool showLogo = false;
    bool showProcessorZones = false;
    bool showCoords = false;
    bool showPanelLabels = false;
    bool showGuideLines = false;
    bool showSmpte = false;
    double logoScale = 1.0;
    double processorOverlayScale = 1.0;
    QPointF pillOffset;
    QPointF logoOffset;
    QPointF smpteOffset;
    // The group shown as one screen: one pill for the group instead of one per member.
    bool treatAsOne = false;
    QString groupName;
    // Lay the members out as the processor canvas holds them.
    bool showCanvasRemap = false;
};

// The options with the group's pill, logo and SMPTE offsets, group mode and name, which the
// first member keeps for the group.
CombinedGroupOptions withGroupOverlayFrom(CombinedGroupOptions options, const ScreenWall &first);

// A size in group-canvas pixels.
struct GroupPixels
{
    int64_t width = 0;
    int64_t height = 0;

    friend bool operator==(const GroupPixels &, const GroupPixels &) = default;
};

struct CombinedGroupSpec
{
    // The members in group order; they outlive the spec.
    std::span<const ScreenWall> walls;
    // The room the picture may take, in points.
    double availableWidth = 0;
    double fixedHeight = 0;
    CombinedGroupOptions options;
    // A file: exactly this many pixels at one point per pixel.
    std::optional<GroupPixels> exportPixels;
};

// One drawn piece: a member, or one part of a member split on the canvas (a copy of the member
// with its width reduced), at its top-left in canvas pixels. A part's grid shows its columns of
// the whole member, from `firstColumn`, so each tile is drawn once, where it stands.
struct CombinedGroupItem
{
    ScreenWall wall;
    int64_t x = 0;
    int64_t y = 0;
    // The member in the walls the items were made from, and its column the piece begins at.
    const ScreenWall *member = nullptr;
    int64_t firstColumn = 0;
    // What a window over the member's row sections shows of the part, in canvas pixels; none
    // for a part shown whole or under a window over the member's own picture.
    std::optional<PixelRect> shown;
};

// The members with panels, in order: only these are drawn and measured.
std::vector<const ScreenWall *> combinedPlacedWalls(std::span<const ScreenWall> walls);
// The remap display is asked for and some member has a canvas y or a split column.
bool combinedRemapActive(std::span<const ScreenWall> walls, bool showCanvasRemap);
// The members at their places on the group's canvas, in the parts it cuts them into.
std::vector<CombinedGroupItem> combinedGroupItems(std::span<const ScreenWall> walls);
// The farthest right and bottom edges of the items, in pixels; 0 × 0 without items.
GroupPixels itemsExtent(const std::vector<CombinedGroupItem> &items);

// The picture's measures, computed once per pass.
struct CombinedGroupGeometry
{
    std::vector<const ScreenWall *> placed;
    int64_t rp = 1;
    bool remap = false;
    std::vector<CombinedGroupItem> items;
    // The extent in reference panel widths.
    double widthUnits = 1;
    double heightUnits = 1;
    // Points per reference panel width.
    double k = 20;

    double pointsPerPixel() const { return k / double(rp); }
    QSizeF canvasSize() const;
};
CombinedGroupGeometry combinedGroupGeometry(const CombinedGroupSpec &spec);

// The extent in reference panel widths: 1 × 1 without members; the group's canvas; a group of
// projectors alone as large as its items.
QSizeF combinedExtentUnits(std::span<const ScreenWall> walls, const std::vector<CombinedGroupItem> &items, int64_t rp);

// An item's box in points: its pixel rectangle at k ÷ rp.
QRectF combinedItemBox(const CombinedGroupGeometry &geometry, const CombinedGroupItem &item);
// The part of that box the picture draws and outlines: the panels the units drive, cut by the
// member's manual canvas window as its own picture cuts them (CompositeGrid.h); empty when the
// window shows none of the item's panels.
QRectF combinedItemShownBox(const CombinedGroupGeometry &geometry, const CombinedGroupItem &item);

// The group's pill texts.
QString combinedGroupTitle(std::span<const ScreenWall> walls, const CombinedGroupOptions &options);
// "3840 × 1080": the members' combined canvas, in any display.
QString combinedGroupLabel(std::span<const ScreenWall> walls);

// The processor zones over the group canvas and the units in them (GroupUnitCells.h), in pixels.
struct CombinedZones
{
    int64_t canvasWidth = 0;
    int64_t canvasHeight = 0;
    // Right edges of the zone columns (the last is the canvas width), bottoms of the zone rows.
    std::vector<int64_t> columnEdges;
    std::vector<int64_t> bandEdges;
    // Where a zone column's rows part, across that column only: a group standing as one screen
    // in bands of columns, each cut down into units of its own rows.
    struct BandCut
    {
        int64_t y = 0;
        int64_t left = 0;
        int64_t right = 0;
    };
    std::vector<BandCut> bandCuts;
    // Where units side by side in one zone row part, down that row.
    struct Cut
    {
        int64_t x = 0;
        int64_t top = 0;
        int64_t bottom = 0;
    };
    std::vector<Cut> unitCuts;
    struct Label
    {
        QRectF zone; // the unit cell's columns over its zone row, pixels
        QString title;
        std::optional<QString> origin;
    };
    // One per unit cell, zone by zone, numbered as the route numbers the units.
    std::vector<Label> labels;
};
std::optional<CombinedZones> combinedGroupZones(std::span<const ScreenWall> walls);

// The overlay over the canvas, in points.
OverlaySpec combinedOverlaySpec(const CombinedGroupSpec &spec, const CombinedGroupGeometry &geometry,
                                const OverlayDeltas &deltas = {});

// Paints the canvas with its top-left at the origin, canvasSize points.
void paintCombinedGroupGrid(QPainter &painter, const CombinedGroupSpec &spec, const OverlayDeltas &deltas = {});

} // namespace vm
