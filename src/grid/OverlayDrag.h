#pragma once
// The pointer on a picture's movable elements: which element a drag grabs, how far it has
// moved, where it is dropped, and the double-click that sends it home. Plain state fed by
// whatever receives the pointer (a widget), so it is tested without one. Positions are in the
// units of the handles' boxes; each call takes the handles as they stand then, since their
// owner may hand in new fractions between events.

#include "grid/CombinedPillOverlay.h"

#include <QPointF>

#include <optional>

namespace vm {

class OverlayDrag
{
public:
    // A button went down: a drag may start here.
    void press(QPointF at);
    // The pointer moved with the button down. Once it is a view point away from where it
    // went down (`scale` view points per unit), the element under that start point (if any)
    // is grabbed and follows the pointer. Answers whether the picture must be repainted.
    bool move(const DragHandles &handles, double scale, QPointF at);
    // The button came up: a grabbed element is dropped, its handle told the fraction it now
    // sits at (not clamped), its delta back to zero, the grab released.
    bool release(const DragHandles &handles, QPointF at);
    // Sends the element under the point home: its handle is told (0, 0).
    bool doubleClick(const DragHandles &handles, QPointF at);

    // The same on one overlay, in its frame's units.
    bool move(const OverlaySpec &spec, const OverlayCallbacks &callbacks, QPointF at)
    {
        return move(overlayDragHandles(spec, callbacks), spec.scale, at);
    }
    bool release(const OverlaySpec &spec, const OverlayCallbacks &callbacks, QPointF at)
    {
        return release(overlayDragHandles(spec, callbacks), at);
    }
    bool doubleClick(const OverlaySpec &spec, const OverlayCallbacks &callbacks, QPointF at)
    {
        return doubleClick(overlayDragHandles(spec, callbacks), at);
    }

    const OverlayDeltas &deltas() const { return m_deltas; }
    std::optional<OverlayKind> grabbed() const { return m_grabbed; }

private:
    std::optional<QPointF> m_start;
    bool m_moving = false;
    std::optional<OverlayKind> m_grabbed;
    OverlayDeltas m_deltas;
};

} // namespace vm
