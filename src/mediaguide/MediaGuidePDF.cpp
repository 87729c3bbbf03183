/*
 * Assembles the guide from its page functions and writes it as one PDF. The theme is made first
 * from the logo; the drawing then binds the screens, name and options into one callable per
 * section and runs them in order through a shared page loop. That loop alone decides where
 * sections begin and footers go, so a section just draws from the canvas's pen.
 */
#include "mediaguide/MediaGuidePDF.h"

#include "grid/LogoImage.h"
#include "mediaguide/AfterEffectsPage.h"
#include "mediaguide/DesignGuidelinesPage.h"
#include "mediaguide/LogoAccentColor.h"
#include "mediaguide/MediaGuideCover.h"
#include "mediaguide/PlaybackPage.h"
#include "mediaguide/ScreenLayoutPage.h"
#include "mediaguide/StillsPage.h"
#include "model/GroupMembership.h"

#include <algorithm>
#include <climits>

namespace vm {

MediaGuideTheme mediaGuideTheme(const std::optional<QByteArray> &logoData)
{
    if (!logoData)
        return MediaGuideTheme(kMediaGuideFallbackAccent);
    // Accent and image are obtained separately, so a logo without a usable accent can still be
    // shown, with the fallback colour around it.
    return MediaGuideTheme(logoAccentColor(*logoData).value_or(kMediaGuideFallbackAccent), decodeLogoImage(*logoData));
}

void drawMediaGuideParts(PDFCanvas &canvas, const MediaGuidePart &cover, std::span<const MediaGuidePart> sections,
                         const MediaGuidePart &footer)
{
    // No page is begun here: the caller must hand over a canvas whose current page is ready for
    // the cover.
    cover(canvas);
    footer(canvas);
    for (const MediaGuidePart &section : sections) {
        canvas.newPage(kPortraitPage.width(), kPortraitPage.height());
        section(canvas);
        footer(canvas);
    }
}

void drawMediaGuide(PDFCanvas &canvas, const MediaGuideInput &input, const MediaGuideTheme &theme)
{
    // This local vector owns the screens that the span and the callables below refer to, so it
    // must outlive the drawing call at the end.
    const std::vector<ScreenWall> standing = withGroupsOfOneAlone(input.walls);
    const std::span<const ScreenWall> walls = standing;
    const QString &name = input.projectName;
    // The cover prints the version as a plain number; a counter past that range stays at its top.
    const int version = static_cast<int>(std::clamp<int64_t>(input.version, 0, INT_MAX));
    // The array order is the page order of the finished guide.
    const MediaGuidePart sections[] = {
        [&](PDFCanvas &c) { drawScreenLayoutPage(c, walls, theme); },
        [&](PDFCanvas &c) { drawAfterEffectsPage(c, walls, name, input.showGapNote, input.contentLayout, theme); },
        [&](PDFCanvas &c) { drawStillsPage(c, walls, name, input.showGapNote, input.contentLayout, theme); },
        [&](PDFCanvas &c) { drawPlaybackPage(c, walls, theme); },
        [&](PDFCanvas &c) { drawDesignGuidelinesPage(c, walls, theme); },
    };
    drawMediaGuideParts(
        canvas, [&](PDFCanvas &c) { drawMediaGuideCover(c, walls, name, input.appIcon, theme, version); }, sections,
        [&](PDFCanvas &c) { drawMediaGuideFooter(c, name, input.appIcon, theme); });
}

bool writeMediaGuidePDF(QIODevice &device, const MediaGuideInput &input, const MediaGuideTheme &theme)
{
    return writePDFDocument(device, [&](PDFCanvas &canvas) { drawMediaGuide(canvas, input, theme); });
}

} // namespace vm
