#pragma once
// The SMPTE test pattern's colours as pictures show them. Its bars and ramp are given as
// Rec.709 components; pictures are sRGB, so each component goes through Rec.709's transfer
// curve to light and back through sRGB's (the primaries are the same). Qt 6.4's QColorSpace
// has no Rec.709 curve, hence this small function of our own.

#include "grid/RenderColors.h"

#include <QColor>
#include <QRectF>

#include <iterator>

class QPainter;

namespace vm {

// One component 0…1 (clamped): Rec.709 code value to sRGB code value.
double rec709ToSrgb(double component);

// The colour with Rec.709 components, opaque, in sRGB.
QColor rec709Color(const Rec709Components &components);

inline constexpr int kSmpteBarCount = int(std::size(kSmpteBarComponents));
inline constexpr int kSmpteRampSteps = 14;

// Grey level of ramp step 0 … 13: ten-bit code values 1023 ÷ 13 apart, black to white.
double smpteRampLevel(int step);

// The pattern in `rect`: seven bars, each a square a seventh of the width, over the 14-step
// ramp a quarter bar tall, each band framed by a faint white line half a view point wide.
// `scale` is view points per unit.
void drawSmptePattern(QPainter &painter, const QRectF &rect, double scale);

} // namespace vm
