#pragma once
// The cover's preview of what the content designer delivers: a card per processor group and per
// lone screen, each with its canvas scaled to fit, the screens (or a remapped group's pieces)
// drawn with their panel grids, and under it the name, the canvas size and the products.

#include "mediaguide/MediaGuideTheme.h"
#include "model/ScreenWall.h"
#include "summary/PDFCanvas.h"

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace vm {

// One card: its three labels, the pixel extent scaled into it and its screens in project order.
struct CardInfo
{
    QString name;
    QString resolution;
    QString product;
    int64_t pxBoundsW = 0;
    int64_t pxBoundsH = 0;
    bool isGroup = false;
    std::vector<ScreenWall> subWalls;
};

// One rectangle of a card: the screen whose pixels size it and whose panels grid it, and its
// top-left corner in the card's canvas, in pixels.
struct DrawTile
{
    ScreenWall w;
    int64_t offX = 0;
    int64_t offY = 0;
};

// A group's card stands where its first member stands in the project order.
std::vector<CardInfo> coverCards(std::span<const ScreenWall> walls);

// A group remapped onto the processor canvas shows its pieces at their canvas places, any other
// group its members at their layout places; a lone screen is moved back by its manual offsets.
std::vector<DrawTile> cardTiles(const CardInfo &card);

// Where the cards go: 1 to 4 columns, rows filling the box with 10 points between them and 8
// between columns; each card's dark panel leaves 38 points under it for the labels but is at
// least 40 high.
struct CardGrid
{
    int64_t columns = 0;
    int64_t rows = 0;
    double cardW = 0;
    double cardH = 0;
    double panelH = 0;
    double labelSize = 0;
};
CardGrid coverCardGrid(size_t cards, double pageW, double boxHeight);

// Draws the cards from the pen across the text column; the pen moves by the box's height, or
// stays when there is nothing to show.
void drawCoverCanvasPreview(PDFCanvas &canvas, std::span<const ScreenWall> walls, const MediaGuideTheme &theme,
                            double boxHeight);

} // namespace vm
