#pragma once
// The fact sheet's WEIGHT card: one row of weights per lone screen or processor group, the
// weight text, and where the POWER and WEIGHT cards stand when they do not fit where they are.

#include "model/ScreenWall.h"
#include "summary/SummaryFigures.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace vm {

class PDFCanvas;

// One row of the weight table, all in pounds.
struct ScreenWtRow
{
    QString name;
    double tiles = 0;
    double rigging = 0;
    double cables = 0;
    double proc = 0;
    double total = 0;
};

// The weight as every page writes it (wholeWeightText): whole kilograms ("453kg") or pounds
// ("2721lbs"), cut toward zero; "—" for a weight that has no whole number.
QString weightText(double lbs, bool useMetric);

// The table as it prints: per row TILES, RIG, CABLE, PROC and TOTAL, then the PROJECT total,
// the weight every page writes for the project. The table is cut to whole units once, on the
// running sum of all its parts: each cell is the cut sum at its end less the cut sum at its
// start, so the parts add up to their row's TOTAL and the TOTALs to the PROJECT line.
struct WeightTableTexts
{
    std::vector<std::array<QString, 5>> rows;
    QString total;
};
WeightTableTexts weightTableTexts(const std::vector<ScreenWtRow> &rows, double totalLbs, bool useMetric);

// The row of one entry's screens: panels, rigging, processing gear without its distribution
// units, the units, and each screen's whole weight rounded up to the hundredth before adding.
ScreenWtRow screenWeightRow(const GridEntry &screens);
// A row per grid entry that keeps a screen with both a width and rows, in entry order.
std::vector<ScreenWtRow> screenWeightRows(const std::vector<ScreenWall> &activeWalls);
// A name of 17 characters or more cut to 15 and "…".
QString weightRowName(const QString &name);

// One page's part of the card pair. All of it on one page unless it is taller than a page.
struct CardPairPart
{
    bool onNewPage = false;  // a portrait page begins before it
    double top = 0;          // from the page's top edge
    double height = 0;       // of the WEIGHT card (and of the POWER card beside the first part)
    int64_t firstRow = 0;
    int64_t rowCount = 0;
    bool isFirst = false;    // carries the POWER card and the WEIGHT card's title and total
    bool isLast = false;     // carries the PROJECT row; the warning strip and rule follow it
};
// Where the cards, `pairHeight` high, stand: at `top` when they fit there with the strip and
// rule below them, else at the top of a new page; when even a page is too short, the rows run
// on from `top` over further pages, each part with its own header band, the PROJECT row under
// the last row.
std::vector<CardPairPart> cardPairParts(int64_t rows, double pairHeight, double powerHeight, double top,
                                        double pageH);

// The WEIGHT card's part in the right half of the page.
void drawWeightCard(PDFCanvas &canvas, const CardPairPart &part, const std::vector<ScreenWtRow> &rows,
                    const WeightTableTexts &texts);

} // namespace vm
