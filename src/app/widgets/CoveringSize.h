#pragma once

#include <QSize>
#include <QSizeF>

#include <cmath>

namespace vm {

// The whole points that hold a drawing of this size. A size fitted to an area comes back from
// its divide and multiply a few ulps above the area; that noise is not rounded up to a point
// more, or the drawing would scroll by one point inside the area it was fitted to.
inline QSize coveringSize(QSizeF size)
{
    constexpr double noise = 1e-6;
    return {static_cast<int>(std::ceil(size.width() - noise)), static_cast<int>(std::ceil(size.height() - noise))};
}

} // namespace vm
