#pragma once
// The pointer on an overlay: which element a drag grabs, how far it has moved, where it is
// dropped, and the double-click that sends it home. Plain state fed by whatever receives the
// pointer (a widget), so it is tested without one. Positions are in the overlay frame's
// units; each call takes the overlay as it stands then, since its owner may hand in new
// fractions between events.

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
    // went down, the element under that start point (if any) is grabbed and follows the
    // pointer. Answers whether the overlay must be repainted.
    bool move(const OverlaySpec &spec, const OverlayCallbacks &callbacks, QPointF at);
    // The button came up: a grabbed element is dropped, its callback receiving the fraction
    // it now sits at (not clamped), its delta back to zero, the grab released.
    bool release(const OverlaySpec &spec, const OverlayCallbacks &callbacks, QPointF at);
    // Sends the element under the point home: its callback receives (0, 0).
    bool doubleClick(const OverlaySpec &spec, const OverlayCallbacks &callbacks, QPointF at);

    const OverlayDeltas &deltas() const { return m_deltas; }
    std::optional<OverlayKind> grabbed() const { return m_grabbed; }

private:
    std::optional<QPointF> m_start;
    bool m_moving = false;
    std::optional<OverlayKind> m_grabbed;
    OverlayDeltas m_deltas;
};

} // namespace vm
