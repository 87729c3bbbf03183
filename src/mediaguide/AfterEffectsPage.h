#pragma once
// The media guide's After Effects section: the folders the script builds, seven steps from
// running the script to the render queue (steps 3 and 4 following the chosen content layout),
// the export settings and a reference row for every lone screen and processor group.

#include "mediaguide/MediaGuideTheme.h"
#include "model/ContentLayoutExportMode.h"
#include "model/ScreenWall.h"
#include "summary/PDFCanvas.h"

#include <QString>

#include <span>

namespace vm {

// Draws the section from the pen on, beginning letter pages as it needs them; the file names
// it prints are those the media bundle writes (its own base of the project name).
void drawAfterEffectsPage(PDFCanvas &canvas, std::span<const ScreenWall> walls, const QString &projectName,
                          bool showGapNote, ContentLayoutExportMode contentLayout, const MediaGuideTheme &theme);

} // namespace vm
