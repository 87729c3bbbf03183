#pragma once
// The media guide's stills section: the SVG templates the bundle holds for the chosen layout,
// the artboards and their sizes, and the steps from opening a template to exporting a still.

#include "mediaguide/MediaGuideTheme.h"
#include "model/ContentLayoutExportMode.h"
#include "model/ScreenWall.h"
#include "summary/PDFCanvas.h"

#include <QString>

#include <span>

namespace vm {

// Draws the section from the pen on, beginning letter pages as it needs them.
void drawStillsPage(PDFCanvas &canvas, std::span<const ScreenWall> walls, const QString &projectName,
                    bool showGapNote, ContentLayoutExportMode contentLayout, const MediaGuideTheme &theme);

} // namespace vm
