/*
 * Turns pointer events into a drag of one overlay element. press records the start point, move
 * decides when the drag begins and what it grabs, and release hands the new fraction to the
 * handle's callback. Without a press, move and release return false.
 */
#include "grid/OverlayDrag.h"

#include "grid/ScreenGrid.h"

#include <algorithm>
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

bool OverlayDrag::move(const DragHandles &handles, double scale, QPointF at)
{
    if (!m_start)
        return false;
    const QPointF translation = at - *m_start;
    if (!m_moving) {
        // The distance is measured in view points: where usableScale gives 0.5, a translation of 1
        // unit counts as 0.5 and starts nothing.
        if (std::hypot(translation.x(), translation.y()) * usableScale(scale) < kMinimumDistance)
            return false;
        m_moving = true;
    }
    if (!m_grabbed) {
        if (const DragHandle *handle = handleAt(handles, *m_start))
            m_grabbed = handle->kind;
    }
    if (!m_grabbed)
        return false;
    m_deltas[*m_grabbed] = translation;
    return true;
}

bool OverlayDrag::release(const DragHandles &handles, QPointF at)
{
    // Copied first, so the state is already clear on every return and when onChange runs.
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
    const auto handle = std::find_if(handles.begin(), handles.end(), [&](const DragHandle &h) { return h.kind == *grabbed; });
    // With a frame 200 wide, a fraction of 0.1 and a translation of 50 give 0.1 + 50 / 200 = 0.35.
    if (handle != handles.end() && handle->onChange)
        handle->onChange(QPointF(handle->fraction.x() + translation.x() / handle->frame.width(),
                                 handle->fraction.y() + translation.y() / handle->frame.height()));
    return true;
}

bool OverlayDrag::doubleClick(const DragHandles &handles, QPointF at)
{
    // The second press of a double-click: a drag may still start from it.
    press(at);
    const DragHandle *hit = handleAt(handles, at);
    if (!hit || !hit->onChange)
        return false;
    hit->onChange(QPointF(0, 0));
    return true;
}

} // namespace vm
