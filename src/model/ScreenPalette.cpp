/*
 * Maps a stored colour index to a palette, built-in ones first and the custom store's after them,
 * and darkens colours. An index that fits neither range still gets a palette, so callers need no
 * check of their own.
 */
#include "model/ScreenPalette.h"

#include "model/CustomPaletteStore.h"

#include <algorithm>
#include <cmath>

namespace vm {

namespace {

QColor srgb(double red, double green, double blue)
{
    return QColor::fromRgbF(static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue), 1.0f);
}

// Keeps a scaled component inside the sRGB range; NaN becomes 0.
float unitComponent(double value)
{
    // Written as a negated comparison because NaN fails every comparison and so lands here too,
    // along with zero and negatives.
    if (!(value > 0.0))
        return 0.0f;
    return static_cast<float>(std::min(value, 1.0));
}

// Has to equal the number of entries in builtInPalettes(): it bounds the lookup there and is the
// index of the first custom palette.
constexpr int64_t kBuiltInCount = 8;

} // namespace

const std::vector<ScreenPalette> &ScreenPalette::builtInPalettes()
{
    static const std::vector<ScreenPalette> palettes{
        {srgb(0.34, 0.46, 0.64), srgb(0.17, 0.26, 0.44), QStringLiteral("Blue")},
        {srgb(0.31, 0.56, 0.40), srgb(0.14, 0.34, 0.22), QStringLiteral("Green")},
        {srgb(0.50, 0.36, 0.64), srgb(0.28, 0.17, 0.42), QStringLiteral("Purple")},
        {srgb(0.62, 0.34, 0.34), srgb(0.40, 0.16, 0.16), QStringLiteral("Red")},
        {srgb(0.66, 0.48, 0.28), srgb(0.42, 0.28, 0.10), QStringLiteral("Amber")},
        {srgb(0.28, 0.55, 0.58), srgb(0.12, 0.34, 0.39), QStringLiteral("Cyan")},
        {srgb(0.64, 0.58, 0.28), srgb(0.40, 0.36, 0.10), QStringLiteral("Gold")},
        {srgb(0.66, 0.40, 0.55), srgb(0.42, 0.20, 0.34), QStringLiteral("Pink")},
    };
    return palettes;
}

ScreenPalette paletteForColorIndex(int64_t index)
{
    return paletteForColorIndex(index, CustomPaletteStore::shared());
}

ScreenPalette paletteForColorIndex(int64_t index, const CustomPaletteStore &store)
{
    const auto &builtIn = ScreenPalette::builtInPalettes();
    if (index >= 0 && index < kBuiltInCount)
        return builtIn[static_cast<size_t>(index)];
    const auto &custom = store.palettes();
    // With three custom palettes, indexes 8 to 10 give custom[0] to custom[2], and 11 falls
    // through to Blue.
    if (index >= kBuiltInCount && index - kBuiltInCount < static_cast<int64_t>(custom.size()))
        return custom[static_cast<size_t>(index - kBuiltInCount)];
    // A custom index past the end (a palette was removed), or a negative one.
    return builtIn.front();
}

QColor darkenedColor(const QColor &color, double factor)
{
    if (!color.isValid())
        return color;
    const QColor rgb = color.toRgb();
    // A component of 0.8 at factor 0.5 becomes 0.4; 0.6 at factor 2 would be 1.2 and is held at 1.
    // The result is opaque whatever alpha came in.
    return QColor::fromRgbF(unitComponent(rgb.redF() * factor), unitComponent(rgb.greenF() * factor),
                            unitComponent(rgb.blueF() * factor), 1.0f);
}

} // namespace vm
