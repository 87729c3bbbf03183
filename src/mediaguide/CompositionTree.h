#pragma once
// The After Effects page's folder tree: the two folders the script creates, one composition row
// per lone screen and per processor group in "Content Layout for Export" and the matching
// "_design" rows in "Design Content Here", each with its pixel size.

#include "model/ScreenWall.h"
#include "summary/PDFCanvas.h"

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace vm {

// One composition row of the tree.
struct TreeEntry
{
    QString label;
    int64_t width = 0;
    int64_t height = 0;

    friend bool operator==(const TreeEntry &, const TreeEntry &) = default;
};

struct CompositionTreeRows
{
    std::vector<TreeEntry> exports;
    std::vector<TreeEntry> designs;
};

// The rows of both folders, a group's where its first member stands. A mixed-pitch group is
// designed on its physical master; every other design row repeats its export row's size.
CompositionTreeRows compositionTreeRows(std::span<const ScreenWall> walls);

// A row's size as printed after its label: two spaces, then "1920×1080 px".
QString treeSizeText(int64_t width, int64_t height);

// Draws the tree from the pen on; the pen moves by 42 + 16 a row. A row, or the second folder
// with its first row, that would cross the bottom margin goes to a new letter page, where the
// trunk goes on from the top.
void drawCompositionTree(PDFCanvas &canvas, std::span<const ScreenWall> walls);

} // namespace vm
