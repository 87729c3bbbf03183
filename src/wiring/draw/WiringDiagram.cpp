/*
 * Answers layout questions about a set of screens and paints their wiring, building a fresh canvas
 * geometry from the current fields on each call. Nothing is cached, so a changed field shows in
 * the next call, and sizes, panel centres and the picture agree as long as the fields stay the
 * same between calls.
 */
#include "wiring/draw/WiringDiagram.h"

#include "wiring/draw/WiringCanvasGeometry.h"
#include "wiring/draw/WiringCanvasPainter.h"
#include "wiring/router/WiringAutoRouter.h"

#include <QPainter>

#include <algorithm>

namespace vm {

namespace {

// The pointers go to the elements of `walls` itself, so they hold only until that vector is
// resized or destroyed.
std::vector<const ScreenWall *> pointers(const std::vector<ScreenWall> &walls)
{
    std::vector<const ScreenWall *> out;
    out.reserve(walls.size());
    for (const ScreenWall &wall : walls)
        out.push_back(&wall);
    return out;
}

} // namespace

QHash<QUuid, int64_t> WiringDiagramView::columnOffsets() const
{
    return wiringColumnOffsets(pointers(walls));
}

int64_t WiringDiagramView::totalColumns() const
{
    return WiringCanvasGeometry(pointers(walls), viewFromFront, columnOffsets()).totalColumns();
}

QSizeF WiringDiagramView::size() const
{
    return WiringCanvasGeometry(pointers(walls), viewFromFront, columnOffsets()).canvasSize(panelW);
}

std::optional<QPointF> WiringDiagramView::panelCenter(const PanelCoord &panel) const
{
    return WiringCanvasGeometry(pointers(walls), viewFromFront, columnOffsets()).chainPoint(panel, panelW);
}

void WiringDiagramView::render(QPainter &painter) const
{
    const WiringCanvasGeometry geometry(pointers(walls), viewFromFront, columnOffsets());
    const ScreenWall *first = walls.empty() ? nullptr : &walls.front();
    // The diagram names no units (no strip, no boundaries): none are worked out for it, which
    // for a wiring that does not stand would take a route.
    WiringChains chains(geometry, first, wiringMode, WiringUnits{});
    // Runs before the paint, which reads the chains as they are then.
    if (first)
        chains.markCircuitsOverLimit(geometry, *first, projectStandard);
    // Filled by position: no selected port, circuit or panels, no drag rectangle, and the last
    // `true` is `diagram`. The scene refers to `geometry` and `chains`, so both must outlive the
    // paint.
    WiringCanvasScene scene{geometry, chains, panelW, std::nullopt, std::nullopt, nullptr, std::nullopt, true};
    const QRectF canvas(QPointF(0, 0), geometry.canvasSize(panelW));
    painter.save();
    // Intersecting keeps a clip the caller has already set; save and restore then give it back
    // unchanged.
    painter.setClipRect(canvas, Qt::IntersectClip);
    paintWiringCanvas(painter, scene, canvas);
    painter.restore();
}

} // namespace vm
