// Colours of signal ports and their chains on the wiring canvas: a hue per section, spread a
// little and brightened towards the higher port numbers.

#include "wiring/router/WiringAutoRouter.h"

#include <algorithm>
#include <cmath>

namespace vm::WiringAutoRouter {

namespace {

// Base hue of each section A-H (also of Helios switches 1-8).
constexpr std::array<double, 8> kSectionHues{0.02, 0.38, 0.62, 0.8, 0.12, 0.5, 0.7, 0.92};

QColor portColor(double baseHue, int64_t port)
{
    // Ports 1-10 (a section's, a Helios switch's) spread over the whole range; higher numbers
    // (a processor's own outputs, Helios ports 11 and 12 of older files) on a slightly finer scale.
    const double t = (double(port) - 1.0) / (port <= 10 ? 9.0 : 11.0);
    const double x = baseHue + 0.1 * t;
    double hue = x - std::trunc(x);
    // Port numbers outside 1-12 (hand-edited files, outputs past 12) would leave the colour
    // range, which QColor rejects: keep the hue on the wheel and the brightness at most full.
    if (hue < 0.0)
        hue += 1.0;
    const double brightness = std::clamp(0.7 + 0.3 * t, 0.0, 1.0);
    return QColor::fromHsvF(float(hue), 0.95f, float(brightness), 1.0f);
}

} // namespace

QColor xdPortColor(XDSection section, int64_t port)
{
    return portColor(kSectionHues[caseIndex(section)], port);
}

QColor heliosPortColor(int64_t switchNum, int64_t port)
{
    const int64_t section = std::clamp<int64_t>(switchNum - 1, 0, int64_t(kSectionHues.size()) - 1);
    return portColor(kSectionHues[size_t(section)], port);
}

} // namespace vm::WiringAutoRouter
