#pragma once
// The summary PDF's last pages: the project's gear as a table of ITEM, QTY, SPARE and TOTAL,
// grouped by category in the categories' own order, on as many portrait pages as it needs.

#include "model/GearItem.h"

#include <QString>

#include <vector>

namespace vm {

class PDFCanvas;

// The title block (project name, "GEAR LIST", rule) from the pen, then what the lines are ordered
// in spite of (one red line each, as the fact sheet names them), then the table.
void drawGearList(PDFCanvas &canvas, const QString &projectName, const std::vector<GearItem> &items,
                  const std::vector<QString> &warnings = {});

// The table from the pen on: the column header once, then per category a band and its rows.
// A portrait page begins when less than 100 points are left above the bottom margin before the
// header, 83 before a band, 68 before a row.
void drawGearListPage(PDFCanvas &canvas, const std::vector<GearItem> &items);

} // namespace vm
