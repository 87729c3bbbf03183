#pragma once
// The light and dark colour pair a screen's grid is drawn in, chosen by its colorIndex:
// eight built-in palettes, then the user's custom palettes.

#include <QColor>
#include <QString>

#include <cstdint>
#include <vector>

namespace vm {

class CustomPaletteStore;

struct ScreenPalette
{
    QColor light;
    QColor dark;
    QString label;

    friend bool operator==(const ScreenPalette &, const ScreenPalette &) = default;

    // "Blue", "Green", "Purple", "Red", "Amber", "Cyan", "Gold", "Pink"; index = colorIndex.
    static const std::vector<ScreenPalette> &builtInPalettes();
};

// 0…7: built-in; 8 and up: the custom palette at index − 8; anything else: "Blue".
ScreenPalette paletteForColorIndex(int64_t index);
ScreenPalette paletteForColorIndex(int64_t index, const CustomPaletteStore &store);

// The colour's sRGB components times factor, opaque; a colour with no sRGB form unchanged.
QColor darkenedColor(const QColor &color, double factor);

} // namespace vm
