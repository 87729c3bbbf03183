#pragma once
// The media guide's screen layout section: the heading, the layout preview strip, and the table
// of every lone screen and processor group with its members, the pieces of remapped canvases and
// their origins, the workflow note and content guide of each remapped unit, and a closing note
// when a group mixes pixel pitches.

#include "mediaguide/MediaGuideTheme.h"
#include "model/ScreenWall.h"
#include "summary/PDFCanvas.h"

#include <span>

namespace vm {

// Draws the section from the pen on a fresh page, beginning new pages where the next table
// line does not fit; a continued table repeats neither heading nor column header. Draws no
// footer.
void drawScreenLayoutPage(PDFCanvas &canvas, std::span<const ScreenWall> walls, const MediaGuideTheme &theme);

} // namespace vm
