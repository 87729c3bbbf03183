#pragma once
// The program's fixed colours, our own values listed once: the brand accent, the named
// colours of marks and warnings, and the levels of white the pictures draw with. Pictures
// and widgets take them from here, never from the platform's live accent or system colours,
// so a PNG looks the same on every machine.

#include <QColor>

namespace vm {

namespace detail {
// sRGB components 0…1 at the 16-bit precision QColor keeps.
constexpr QColor srgbColor(double red, double green, double blue, double opacity = 1.0)
{
    return QColor(QColor::Rgb, static_cast<ushort>(opacity * 0xffff + 0.5), static_cast<ushort>(red * 0xffff + 0.5),
                  static_cast<ushort>(green * 0xffff + 0.5), static_cast<ushort>(blue * 0xffff + 0.5));
}
} // namespace detail

inline constexpr QColor kAccentColor = detail::srgbColor(0.498, 0.278, 0.867);
inline constexpr QColor kOrangeColor{255, 149, 0};
inline constexpr QColor kGreenColor{52, 199, 89};
inline constexpr QColor kBlueColor{0, 122, 255};
inline constexpr QColor kRedColor{255, 59, 48};
inline constexpr QColor kYellowColor{255, 204, 0};
inline constexpr QColor kCyanColor{50, 173, 230};
inline constexpr QColor kPurpleColor{175, 82, 222};
inline constexpr QColor kBlackColor{0, 0, 0};
inline constexpr QColor kWhiteColor{255, 255, 255};

// Media guide: text on accent bars, step circles and dark backgrounds.
inline constexpr QColor mediaGuideWhite = kWhiteColor;
// Media guide: secondary text on the dark cover and in diagrams.
inline constexpr QColor mediaGuideMutedText = detail::srgbColor(0.75, 0.75, 0.78);
// Media guide: fill of settings boxes and of the playback page's panels.
inline constexpr QColor mediaGuidePanelFill = detail::srgbColor(0.96, 0.96, 0.97);

// Power phases X, Y and Z: their circuits, badges and loads.
inline constexpr QColor kPhaseColors[3] = {detail::srgbColor(0.9, 0.25, 0.25), detail::srgbColor(0.9, 0.75, 0.1),
                                           detail::srgbColor(0.2, 0.45, 0.9)};

// The title pill's dark capsule over a screen picture.
inline constexpr QColor kPillFillColor = detail::srgbColor(0.07, 0.07, 0.07, 0.92);

// A test colour given as Rec.709 components 0…1 (SmpteColors.h turns it into sRGB).
struct Rec709Components
{
    double red;
    double green;
    double blue;
};

// The SMPTE strip's seven 75 % bars, left to right: white, yellow, cyan, green, magenta, red, blue.
inline constexpr Rec709Components kSmpteBarComponents[7] = {
    {0.75, 0.75, 0.75}, {0.75, 0.75, 0}, {0, 0.75, 0.75}, {0, 0.75, 0}, {0.75, 0, 0.75}, {0.75, 0, 0}, {0, 0, 0.75},
};

// The colour with its opacity multiplied by `opacity`.
inline QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

// A grey of the given white level (0 black … 1 white) at an opacity.
inline QColor whiteLevel(double level, double opacity = 1.0)
{
    return QColor::fromRgbF(static_cast<float>(level), static_cast<float>(level), static_cast<float>(level),
                            static_cast<float>(opacity));
}

} // namespace vm
