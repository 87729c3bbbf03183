#pragma once
// Counting the pixels of a rendered image that show a colour, for screenshot tests.

#include <QColor>
#include <QImage>
#include <QRect>

#include <cstdlib>

namespace vm::test {

// A translucent colour laid over an opaque one, as the painter blends them.
inline QColor over(const QColor &below, const QColor &top)
{
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + below.redF() * (1 - a)),
                            float(top.greenF() * a + below.greenF() * (1 - a)),
                            float(top.blueF() * a + below.blueF() * (1 - a)));
}

// Pixels inside the rectangle whose red, green and blue together differ from the colour by
// less than 60.
inline int pixelsNear(const QImage &image, const QRect &area, const QColor &colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                         + std::abs(c.blue() - colour.blue())
                     < 60;
        }
    }
    return count;
}

} // namespace vm::test
