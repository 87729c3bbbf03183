#pragma once
// Pictures nest: a grid inside a canvas, an overlay inside a frame. Each nested picture is
// painted by this one helper, with its origin at its frame's top-left and, when asked, cut
// at the frame's edges (a rectangle clip, never antialiased).

#include <QPainter>
#include <QRectF>

#include <utility>

namespace vm {

template <class Draw>
void paintInFrame(QPainter &painter, const QRectF &frame, bool clip, Draw &&draw)
{
    painter.save();
    painter.translate(frame.topLeft());
    if (clip)
        painter.setClipRect(QRectF(QPointF(0, 0), frame.size()), Qt::IntersectClip);
    std::forward<Draw>(draw)();
    painter.restore();
}

} // namespace vm
