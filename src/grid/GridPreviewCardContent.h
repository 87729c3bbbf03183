#pragma once
// What the grid preview card shows for one screen or a combined group: the chip names, the
// product text, the figures, the buttons and the preview's measures. Pure rules; the card
// widget (grid/ui/GridPreviewCard.h) only places them.

#include "grid/CombinedGroupGrid.h"
#include "grid/GridPngExport.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenWall.h"

#include <QSizeF>
#include <QString>
#include <QUuid>

#include <span>
#include <vector>

namespace vm {

// "Unnamed Screen" for a screen without a name.
QString gridCardChipName(const ScreenWall &wall);
// One screen: its product's display name; two or more: "Shared Processor"; none: empty.
QString gridCardProductText(std::span<const ScreenWall> walls);
// One screen is previewed on its own; none or several as a combined group.
inline bool gridCardShowsGroup(std::span<const ScreenWall> walls) { return walls.size() != 1; }

struct GridStatFigure
{
    QString label;
    QString value;

    friend bool operator==(const GridStatFigure &, const GridStatFigure &) = default;
};
// "Resolution", "Size", "Panels" for one screen; "Combined Resolution", "Canvas Override"
// (only with the first screen's manual canvas), "Combined Size", "Total Panels" otherwise.
std::vector<GridStatFigure> gridCardFigures(std::span<const ScreenWall> walls, bool useMetric);
// "12.5w × 3h (m)" or "41w × 9.8h (ft)", as a lone screen's size reads.
QString gridCardCombinedSizeText(std::span<const ScreenWall> walls, bool useMetric);

enum class GridCardAction { exportRaster, exportProjectors, exportPng, perProcessor, individual, combined };
struct GridCardButton
{
    GridCardAction action;
    QString title;
    QString symbol;

    friend bool operator==(const GridCardButton &, const GridCardButton &) = default;
};
// The export buttons by case. "Per Processor" only when its export would write a file;
// `unitMembers`: the group whose route numbers a lone card's screen's units (perProcessorTiles).
std::vector<GridCardButton> gridCardButtons(std::span<const ScreenWall> walls, GroupMembers unitMembers = {});

// The preview area's inner width: the card less its padding, at least 1.
double gridCardInnerWidth(double cardWidth);
// One screen's preview frame: its canvas (the manual size, else its raster) scaled to fit the
// inner width and the grid height, each side at least 1 point; 1 × 1 without pixels.
QSizeF gridCardSinglePreviewSize(const ScreenWall &wall, double innerWidth, double gridHeight);
// Whole points covering a length: a part of a point counts as one, but rounding noise just
// past a whole number (400.00000000000006) does not.
int gridCardWholePoints(double length);
// The group canvas options of the card: the first screen's offsets and group mode (unified
// when there is none), the remap display when a screen has a split column or a canvas y.
CombinedGroupOptions gridCardGroupOptions(std::span<const ScreenWall> walls, const GridExportFlags &flags);
// The id the card's callbacks carry for a group: the first screen's, or a fresh one.
QUuid gridCardCallbackID(std::span<const ScreenWall> walls);

} // namespace vm
