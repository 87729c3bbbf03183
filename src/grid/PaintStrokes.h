#pragma once
// Small pieces the grid painters share: the painter's device pixels per unit, a stroke pen,
// dash patterns given in points and a box centred on a point.

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QTransform>

#include <cmath>

namespace vm {

// Device pixels per unit, for crisp text.
inline double deviceScale(const QPainter &painter)
{
    const QTransform t = painter.deviceTransform();
    const double scale = std::hypot(t.m11(), t.m12());
    return scale > 0 ? scale : 1.0;
}

inline QRectF centredBox(QPointF centre, double width, double height)
{
    return QRectF(centre.x() - width / 2, centre.y() - height / 2, width, height);
}

inline QPen strokePen(const QColor &color, double width, Qt::PenCapStyle cap = Qt::FlatCap,
                      Qt::PenJoinStyle join = Qt::MiterJoin)
{
    QPen pen(color, width, Qt::SolidLine, cap, join);
    pen.setMiterLimit(10);
    return pen;
}

// A dash pattern given in points, as Qt counts it: in pen widths.
inline void setDashInPoints(QPen &pen, double on, double off)
{
    pen.setDashPattern({on / pen.widthF(), off / pen.widthF()});
}

} // namespace vm
