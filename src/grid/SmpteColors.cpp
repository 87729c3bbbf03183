#include "grid/SmpteColors.h"

#include <algorithm>
#include <cmath>

namespace vm {

namespace {

// Rec.709: code value to linear light (the inverse of its camera curve).
double rec709ToLinear(double v)
{
    return v < 0.081 ? v / 4.5 : std::pow((v + 0.099) / 1.099, 1.0 / 0.45);
}

// sRGB: linear light to code value.
double linearToSrgb(double light)
{
    return light <= 0.0031308 ? 12.92 * light : 1.055 * std::pow(light, 1.0 / 2.4) - 0.055;
}

} // namespace

double rec709ToSrgb(double component)
{
    return std::clamp(linearToSrgb(rec709ToLinear(std::clamp(component, 0.0, 1.0))), 0.0, 1.0);
}

QColor rec709Color(const Rec709Components &c)
{
    return QColor::fromRgbF(float(rec709ToSrgb(c.red)), float(rec709ToSrgb(c.green)), float(rec709ToSrgb(c.blue)));
}

double smpteRampLevel(int step)
{
    return double(step) * (1023.0 / 13.0) / 1023.0;
}

} // namespace vm
