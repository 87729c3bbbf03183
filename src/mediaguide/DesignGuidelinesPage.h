#pragma once
// The media guide's last section: legibility per pixel pitch, bit depth per processor, rated
// brightness against environments and the safe zone of every screen and group.

#include "mediaguide/MediaGuideTheme.h"
#include "model/ScreenWall.h"
#include "summary/PDFCanvas.h"

#include <span>

namespace vm {

// Draws the section from the pen on, beginning letter pages as it needs them.
void drawDesignGuidelinesPage(PDFCanvas &canvas, std::span<const ScreenWall> walls, const MediaGuideTheme &theme);

} // namespace vm
