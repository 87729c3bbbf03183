#pragma once
// The canvas a lone screen's processor receives, answered once for every page and file: the
// picture its manual canvas window shows, and, for a screen split into bands of rows or row
// sections, where each part of that picture lands on the canvas.

#include "model/ScreenWall.h"

#include <cstdint>
#include <vector>

namespace vm {

// A rectangle of whole pixels; the right and bottom edges are excluded.
struct PixelRect
{
    int64_t x = 0;
    int64_t y = 0;
    int64_t width = 0;
    int64_t height = 0;

    int64_t right() const { return x + width; }
    int64_t bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // The common part; an empty rectangle when there is none.
    PixelRect intersected(const PixelRect &other) const;
    // The smallest rectangle holding both; an empty one adds nothing.
    PixelRect united(const PixelRect &other) const;
    PixelRect translated(int64_t dx, int64_t dy) const { return {x + dx, y + dy, width, height}; }

    friend bool operator==(const PixelRect &, const PixelRect &) = default;
};

// The screen's canvas window in its own pixels (x to the right and y down from its top-left
// pixel): from the manual offsets, as wide and as high as set. A window of one size starts at
// its offset on the other axis too and runs to the screen's edge there, as the route and the
// planner take it. Without a manual size, the whole screen. Over row sections (that no split
// column goes before) the window is in the pixels of their stack, and runs to its edge.
PixelRect canvasWindowRect(const ScreenWall &wall);

// Whether a manual window stands over the stack of row sections (the canvas) rather than over
// the screen's own picture.
bool windowOverSectionStack(const ScreenWall &wall);
// The screen's own pixels its picture shows (the grid picture the remap and the design files cut
// the parts from): what a manual window shows, margins and all; the whole screen where the
// window stands over row sections' stack, or where there is none.
PixelRect screenPictureRect(const ScreenWall &wall);

// One band of rows or one row section of a split canvas: the part of the screen it shows (in
// the screen's pixels, within the canvas window) and where that lands on the canvas, the same
// size. `number` counts the bands (sections) the split cuts, from 0, shown or not.
struct CanvasPart
{
    int64_t number = 0;
    PixelRect source;
    PixelRect target;

    friend bool operator==(const CanvasPart &, const CanvasPart &) = default;
};

// Bands of rows (a column split, which wins when both are set): the rows over the band count
// (at least 1) each, the last band also the rows left over, side by side from the canvas's top,
// band k from x = k × (band width + gap). Row sections: the columns over the section count
// rounded up each, the last section what is left, one below the other, section k from
// y = k × (pixel height + gap). Every panel stands in a band or section, whether the count
// divides the screen or not. A manual window picks the panels of each part that are driven and
// nothing else. The bands go before the window: each band is what the window shows of it, as
// wide as the window shows the screen, its shown rows from the band's top. Row sections go
// before the window: it stands over their stack (the picture the processor takes), its offsets
// moving the stack as they move a plain screen's picture, and each section shows what falls
// inside it, at its place in the stack less the offsets. A part the window does not show at all
// is left out. Empty for a screen without a split.
std::vector<CanvasPart> canvasParts(const ScreenWall &wall);

// Bands of rows side by side: the width of each band on the canvas (the screen's pixel width, or
// what a manual window shows of it across), and the height each band that holds rows shows, in
// band order (the pixels of its rows, a half row half as tall; what a window shows of them).
int64_t columnBandWidth(const ScreenWall &wall);
std::vector<int64_t> columnBandShownHeights(const ScreenWall &wall);

// The canvas of a split screen: every part at its place. Bands lay the canvas out whatever a
// manual size says, as tall as the tallest band shows; a window that shows none of the panels
// is the canvas itself. A manual window over row sections is the canvas.
struct CanvasExtent
{
    int64_t width = 0;
    int64_t height = 0;
};
CanvasExtent splitCanvasExtent(const ScreenWall &wall);

// A group member's canvas as its processor receives it: the member's panels (its row sections'
// stack under a window), or under a manual window the window itself, on every side: past the
// panels with its margins or cutting them (a window of panels a projector shows sizes nothing), as
// the same screen's canvas alone is its window. In the member's own pixels (its stack's); the
// rectangle's corner stands at the member's place on the group's canvas, so that a window reaching
// left of or above the panels puts its margins before them, and one starting inside them puts the
// panels it leaves out before the place, off the canvas.
PixelRect memberCanvasRect(const ScreenWall &member);

// A member's own panels as far as its room reaches (memberCanvasRect), in its own pixels: cut on
// every side where its window ends inside them, never its margins; the whole panels without a
// window, for a projector, and where the window stands over row sections' stack (each section is
// cut to the window on its own there).
PixelRect memberPanelsInRoom(const ScreenWall &member);

} // namespace vm
