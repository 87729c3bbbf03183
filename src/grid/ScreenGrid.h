#pragma once
// The picture of one screen: an LED wall as its panel cells with their outlines, guide
// figure, special tiles, cell numbers and processor zones; a projector screen as its
// overlapping images with their blend seams, alignment guides, numbers and SMPTE patterns;
// over either, the screen's own title pill and logo. Widgets, PNG files and PDF pages all
// draw a screen with this one function.

#include "grid/CombinedPillOverlay.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenWall.h"

#include <QImage>
#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

class QPainter;
class QRectF;

namespace vm {

// What to draw. The picture's coordinates are the screen's LED pixels (ScreenGridGeometry.h):
// a PNG export paints at scale 1, a widget under QPainter::scale(s, s) with `scale` s.
struct GridSpec
{
    const ScreenWall &wall;
    // View points per LED pixel: line widths, fonts and margins are meant in view points.
    double scale = 1.0;
    bool showPanelLabels = false;
    bool showProcessorSplits = false;
    bool showGuideLines = false;
    // Factor on the processor zones' line width and fonts (3 for PNG exports).
    double processorOverlayScale = 1.0;
    // The title pill: the screen's title over its resolution, or over this text when given.
    bool showPill = false;
    std::optional<QString> pillResolutionOverride{};
    // Decoded once by the owner (LogoImage.h); not owned. Drawn when shown and given.
    bool showLogo = false;
    const QImage *logoImage = nullptr;
    double logoScale = 1.0;
    // A projector screen's SMPTE patterns, one per image; never on an LED screen.
    bool showSmpte = false;
    // Offsets of the pill, logo and SMPTE patterns from their home places, as fractions of
    // the picture's width and height, and the live drag of whichever is being moved.
    QPointF pillOffset{};
    QPointF logoOffset{};
    QPointF smpteOffset{};
    OverlayDeltas deltas{};
    // The group whose route numbers the processor zones (ProcessorZones); empty: the screen alone.
    GroupMembers unitMembers{};
    // The zones' lines only: their titles and output labels are drawn by
    // paintScreenGridZoneLabels, after whatever the owner lays over the grid (pill, logo, strip),
    // so that nothing covers them.
    bool zoneLabelsApart = false;
};

// A picture's scale as given, or 1 when it is not a positive number.
double usableScale(double scale);

// Paints the picture with its top-left corner at the origin, gridWidth × gridHeight units.
// Only what meets the painter's clip and device is visited. Holds no state between calls.
void paintScreenGrid(QPainter &painter, const GridSpec &spec);
// The processor zones' titles and output labels alone, where paintScreenGrid draws them when the
// spec shows the zones and does not keep their labels apart.
void paintScreenGridZoneLabels(QPainter &painter, const GridSpec &spec);
// The title pill alone, where paintScreenGrid draws it when the spec shows it: over a piece of a
// screen whose grid is drawn from the whole screen.
void paintScreenGridPill(QPainter &painter, const GridSpec &spec);

// The boxes of the panel numbers paintScreenGrid draws over `area` (grid units) at `scale`
// (view points per unit, one device pixel each), measured as it draws them; none where the
// cells are too small to be numbered. What an element laid over the picture keeps clear of.
std::vector<QRectF> panelLabelBoxes(const ScreenWall &wall, double scale, const QRectF &area);

// The guide figure over a rectangle: its two diagonals and the circle of its shorter side,
// centred, in white 0.9 view points wide. `scale` is view points per unit.
void drawCanvasGuides(QPainter &painter, const QRectF &rect, double scale);

} // namespace vm
