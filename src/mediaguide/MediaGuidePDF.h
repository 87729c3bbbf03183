#pragma once
// The media-guide PDF of one bundle: the theme it is drawn in, and the cover and five sections,
// each section on pages of its own and closed by the running footer.

#include "mediaguide/MediaGuideTheme.h"
#include "model/ContentLayoutExportMode.h"
#include "model/ScreenWall.h"
#include "summary/PDFCanvas.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class QIODevice;

namespace vm {

// What the guide shows: the project's active screens, its name, the two sheet choices, the
// bundle's version and the application icon for the cover and footers.
struct MediaGuideInput
{
    std::vector<ScreenWall> walls;
    QString projectName;
    bool showGapNote = true;
    ContentLayoutExportMode contentLayout = ContentLayoutExportMode::perScreen;
    int64_t version = 1;
    std::optional<QImage> appIcon;
};

// The accent found in the logo when there is one, else the guide's own purple; the logo
// itself when it decodes.
MediaGuideTheme mediaGuideTheme(const std::optional<QByteArray> &logoData);

// One part of the guide, drawn from the canvas's pen on.
using MediaGuidePart = std::function<void(PDFCanvas &canvas)>;

// The cover on the current page, then each section from the top of a new portrait page; the
// footer after the cover and after each section, on the page where that part ended (a section
// that runs over several pages has it on its last one only).
void drawMediaGuideParts(PDFCanvas &canvas, const MediaGuidePart &cover, std::span<const MediaGuidePart> sections,
                         const MediaGuidePart &footer);

// The whole guide: cover, screen layout, After Effects, stills, playback, design guidelines.
void drawMediaGuide(PDFCanvas &canvas, const MediaGuideInput &input, const MediaGuideTheme &theme);

// The guide as a PDF document on the device; false when the writer could not be started or
// finished.
bool writeMediaGuidePDF(QIODevice &device, const MediaGuideInput &input, const MediaGuideTheme &theme);

} // namespace vm
