#pragma once
// The colours of one media-guide export, derived once from the accent colour of the client's
// logo, and the logo itself; every page of the guide reads them and none changes them.

#include "grid/RenderColors.h"

#include <QColor>
#include <QImage>

#include <optional>

namespace vm {

// The accent the guide uses when there is no logo or no accent could be found in it.
inline constexpr QColor kMediaGuideFallbackAccent = detail::srgbColor(0.42, 0.129, 0.659);

struct MediaGuideTheme
{
    // The colours below are built from the accent's sRGB components, each with opacity 1
    // unless said otherwise; the accent itself is kept exactly as passed.
    MediaGuideTheme(const QColor &accent, std::optional<QImage> clientLogo = std::nullopt);

    QColor accent;          // small coloured headings, note-box titles
    QColor accentCG;        // section bars, step circles, note-box outlines
    QColor accentDimCG;     // the accent at opacity 0.6: the running footer's line
    QColor darkBgCG;        // the cover's background
    QColor coverIntroBgCG;  // cover panels
    QColor coverNoteBgCG;
    QColor noteLightCG;     // note-box fill: the accent washed towards white
    QColor panelBgCG;       // the diagrams' dark panels, the same for every accent
    std::optional<QImage> clientLogo;
};

} // namespace vm
