/*
 * Derives the guide's palette from one accent by scaling its red, green and blue separately, which
 * keeps a trace of its hue in the dark and light tones.
 */
#include "mediaguide/MediaGuideTheme.h"

#include <algorithm>

namespace vm {

MediaGuideTheme::MediaGuideTheme(const QColor &accentColor, std::optional<QImage> logo)
    : accent(accentColor), clientLogo(std::move(logo))
{
    // An accent that cannot be read as RGB is taken as it is.
    const QColor rgb = accentColor.toRgb().isValid() ? accentColor.toRgb() : accentColor;
    const double r = rgb.redF();
    const double g = rgb.greenF();
    const double b = rgb.blueF();
    accentCG = detail::srgbColor(r, g, b);
    accentDimCG = detail::srgbColor(r, g, b, 0.6);
    darkBgCG = detail::srgbColor(0.12 * r, 0.12 * g, 0.14 * b);
    coverIntroBgCG = detail::srgbColor(0.19 * r, 0.18 * g, 0.22 * b);
    coverNoteBgCG = detail::srgbColor(0.28 * r, 0.26 * g, 0.31 * b);
    // A component of 0 gives the base value and 1 reaches full white: red 0.42 becomes 0.93 +
    // 0.0294 = 0.9594.
    noteLightCG = detail::srgbColor(std::min(1.0, 0.93 + 0.07 * r), std::min(1.0, 0.90 + 0.10 * g),
                                    std::min(1.0, 0.97 + 0.03 * b));
    panelBgCG = detail::srgbColor(0.055, 0.055, 0.07);
}

} // namespace vm
