#pragma once
// The fact sheet's PRODUCT MIX: one cell per product the project uses, with its full name, the
// screens that use it and its panels, tiles or projectors.

#include "model/ScreenWall.h"
#include "summary/SummaryFigures.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace vm {

class PDFCanvas;

struct PDFMixEntry
{
    QString name;
    int64_t screenCount = 0;
    int64_t panelCount = 0;

    bool operator==(const PDFMixEntry &) const = default;
};

// The summary's counts under the names the Summary tab gives them (productMixCardName).
std::vector<PDFMixEntry> pdfMixEntries(const std::vector<ScreenWall> &activeWalls);
// "2sc · 144p".
QString pdfMixCountsLine(const PDFMixEntry &entry);

// The heading, up to six cells a row, each name whole on as many lines as it takes, the rule. Starts a portrait page when the section does
// not fit above the bottom margin; a section taller than a page breaks between rows of cells.
void drawProductMix(PDFCanvas &canvas, const std::vector<PDFMixEntry> &entries);

} // namespace vm
