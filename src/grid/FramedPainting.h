#pragma once
// Pictures nest: a grid inside a canvas, an overlay inside a frame. Each nested picture is
// painted by this one helper, with its origin at its frame's top-left and, when asked, cut
// at the frame's edges (a rectangle clip, never antialiased). Pictures skip what the painter
// cannot show: a widget repaints a corner, a PNG is painted strip by strip.

#include <QPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QTransform>

#include <cmath>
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

// The part of `area` (painter units) that lies on the painter's device and inside its clip.
inline QRectF paintableRect(const QPainter &painter, const QRectF &area)
{
    QRectF visible = area;
    if (const QPaintDevice *device = painter.device(); device && device->width() > 0 && device->height() > 0) {
        bool invertible = false;
        const QTransform toUnits = painter.combinedTransform().inverted(&invertible);
        if (invertible)
            visible &= toUnits.mapRect(QRectF(0, 0, device->width(), device->height()));
    }
    if (painter.hasClipping())
        visible &= painter.clipBoundingRect();
    return visible;
}

// Device pixels per painter unit (the mean of the two axes); 1 when the transform has none.
inline double devicePixelsPerUnit(const QPainter &painter)
{
    const double d = std::sqrt(std::abs(painter.combinedTransform().determinant()));
    return d > 0 && std::isfinite(d) ? d : 1.0;
}

} // namespace vm
