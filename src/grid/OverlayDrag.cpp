#include "grid/OverlayDrag.h"

#include "grid/ScreenGrid.h"

#include <cmath>

namespace vm {

namespace {

// A drag starts once the pointer is this many view points from where it went down.
constexpr double kMinimumDistance = 1.0;

} // namespace

void OverlayDrag::press(QPointF at)
{
    m_start = at;
    m_moving = false;
    m_grabbed.reset();
    m_deltas = {};
}

bool OverlayDrag::move(const OverlaySpec &spec, const OverlayCallbacks &callbacks, QPointF at)
{
    if (!m_start)
        return false;
    const QPointF translation = at - *m_start;
    if (!m_moving) {
        if (std::hypot(translation.x(), translation.y()) * usableScale(spec.scale) < kMinimumDistance)
            return false;
        m_moving = true;
    }
    if (!m_grabbed)
        m_grabbed = overlayHitTest(spec, callbacks, *m_start);
    if (!m_grabbed)
        return false;
    m_deltas[*m_grabbed] = translation;
    return true;
}

bool OverlayDrag::release(const OverlaySpec &spec, const OverlayCallbacks &callbacks, QPointF at)
{
    const std::optional<QPointF> start = m_start;
    const bool moving = m_moving;
    const std::optional<OverlayKind> grabbed = m_grabbed;
    m_start.reset();
    m_moving = false;
    m_grabbed.reset();
    if (!start || !moving || !grabbed)
        return false;
    m_deltas[*grabbed] = {};
    const QPointF translation = at - *start;
    const QPointF fraction = spec.content.offset(*grabbed);
    if (const OverlayOffsetChange &change = callbacks[*grabbed])
        change(QPointF(fraction.x() + translation.x() / spec.frame.width(),
                       fraction.y() + translation.y() / spec.frame.height()));
    return true;
}

bool OverlayDrag::doubleClick(const OverlaySpec &spec, const OverlayCallbacks &callbacks, QPointF at)
{
    // The second press of a double-click: a drag may still start from it.
    press(at);
    const std::optional<OverlayKind> hit = overlayHitTest(spec, callbacks, at);
    if (!hit)
        return false;
    callbacks[*hit](QPointF(0, 0));
    return true;
}

} // namespace vm
