#pragma once
// The media guide's playback section: the codecs, the Millumin set-up steps, the performance
// tips and the table of the project's canvases with the frame rate each composition needs.

#include "mediaguide/MediaGuideTheme.h"
#include "model/ScreenWall.h"
#include "summary/PDFCanvas.h"

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace vm {

// One line of the canvases table: a lone screen or a processor group.
struct PlaybackCanvasRow
{
    QString label;
    int64_t width = 0;
    int64_t height = 0;
    QString frameRate;

    friend bool operator==(const PlaybackCanvasRow &, const PlaybackCanvasRow &) = default;
};

// One row per lone screen and per processor group (where its first member stands), in list
// order. A manual canvas width or height stands in for the measured one, each on its own.
std::vector<PlaybackCanvasRow> playbackCanvasRows(std::span<const ScreenWall> walls);

// Draws the section from the pen on, beginning new pages where the next block would not fit;
// draws no footer.
void drawPlaybackPage(PDFCanvas &canvas, std::span<const ScreenWall> walls, const MediaGuideTheme &theme);

} // namespace vm
