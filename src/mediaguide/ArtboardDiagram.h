#pragma once
// The stills page's map of the all-screens artboard: every screen as a labelled rectangle in a
// dark band, lone screens side by side, a processor group's members at their places in its canvas.

#include "mediaguide/MediaGuideTheme.h"
#include "model/ScreenWall.h"
#include "summary/PDFCanvas.h"

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace vm {

// One rectangle of the map, in artboard pixels.
struct ArtItem
{
    QString name; // "Main_1920x1080"
    int64_t pxX = 0;
    int64_t pxY = 0;
    int64_t pxW = 0;
    int64_t pxH = 0;
    bool isGroup = false;

    friend bool operator==(const ArtItem &, const ArtItem &) = default;
};

struct Artboard
{
    std::vector<ArtItem> items;
    // Every unit's width with 80 pixels between units.
    int64_t width = 0;
};

// Lone screens at their manual canvas size when set, group members at their pixel size and
// place in the group's canvas; a group mixing Vanish panels with another product as the
// all-screens canvas file has it, a strip of one height; 80 pixels between units.
Artboard artboardItems(std::span<const ScreenWall> walls);

// Draws the 110-point band from the pen on with the artboard scaled to fit in it, at least
// 12 points in from every edge; a label that would run off the band's right end is cut there
// with an ellipsis. The pen moves by 110.
void drawArtboardDiagram(PDFCanvas &canvas, std::span<const ScreenWall> walls, const MediaGuideTheme &theme);

} // namespace vm
