/*
 * Draws the gear table straight onto the canvas from top to bottom, with canvas.pen as the only
 * position carried from step to step. drawGearList puts down the title and the warnings, then
 * hands over to drawGearListPage, which starts wherever the pen was left. There each strip first
 * asks for room, which may begin a new page, and only then reads the pen, draws itself and moves
 * the pen down by its own height.
 */
#include "summary/SummaryPDFGearList.h"

#include "grid/RenderColors.h"
#include "summary/PDFCanvas.h"
#include "summary/SummaryPDF.h"
#include "summary/SummaryFigures.h"

namespace vm {

namespace {

constexpr double kHeaderHeight = 18;
constexpr double kBandHeight = 17;
constexpr double kRowHeight = 16;
constexpr double kRoomForHeader = 100;
constexpr double kRoomForBand = 83;
// Well above the 16 points a row takes, so at least 52 stay free under the row just drawn. The
// closing rule relies on that and asks for no room of its own.
constexpr double kRoomForRow = 68;
constexpr double kItemX = 48;

// Where the QTY, SPARE and TOTAL columns start; their texts stand 4 points further right.
double quantityColumn(const PDFCanvas &canvas) { return canvas.pageW - 200; }
double spareColumn(const PDFCanvas &canvas) { return canvas.pageW - 150; }
double totalColumn(const PDFCanvas &canvas) { return canvas.pageW - 100; }

} // namespace

void drawGearList(PDFCanvas &canvas, const QString &projectName, const std::vector<GearItem> &items,
                  const std::vector<QString> &warnings)
{
    canvas.pointText(projectName, {14, QFont::Bold}, kBlackColor, kPDFMargin, canvas.pen);
    canvas.pen += 18;
    canvas.text(QStringLiteral("GEAR LIST"), 7, QFont::DemiBold, pdfGray());
    canvas.pen += 10;
    canvas.rule(0.82);
    canvas.pen += 10;
    drawWarnings(canvas, warnings);
    drawGearListPage(canvas, items);
}

void drawGearListPage(PDFCanvas &canvas, const std::vector<GearItem> &items)
{
    canvas.newPageUnlessRoom(kRoomForHeader);
    // Read after the room check, because a page begun there may have another width than the one
    // before it.
    const double width = canvas.pageW - 2 * kPDFMargin;
    fillAndOutline(canvas.ctx, QRectF(kPDFMargin, canvas.pen, width, kHeaderHeight), 0.9, 0.75);
    const PDFFont headerFont{7, QFont::DemiBold};
    canvas.pointText(QStringLiteral("ITEM"), headerFont, pdfGray(), kItemX, canvas.pen + 5);
    canvas.pointText(QStringLiteral("QTY"), headerFont, pdfGray(), quantityColumn(canvas) + 4, canvas.pen + 5);
    canvas.pointText(QStringLiteral("SPARE"), headerFont, pdfGray(), spareColumn(canvas) + 4, canvas.pen + 5);
    canvas.pointText(QStringLiteral("TOTAL"), headerFont, pdfGray(), totalColumn(canvas) + 4, canvas.pen + 5);
    canvas.pen += kHeaderHeight;

    const PDFFont figure{8, QFont::Normal, true};
    for (const GearCategoryBlock &block : gearCategoryBlocks(items)) {
        canvas.newPageUnlessRoom(kRoomForBand);
        fillAndOutline(canvas.ctx, QRectF(kPDFMargin, canvas.pen, width, kBandHeight), 0.93, 0.8);
        canvas.pointText(storedText(block.category).toUpper(), {7.5, QFont::DemiBold}, whiteLevel(0.25), kItemX,
                         canvas.pen + 4);
        canvas.pointText(gearItemCountText(int64_t(block.items.size())), {7}, whiteLevel(0.45), totalColumn(canvas),
                         canvas.pen + 4);
        canvas.pen += kBandHeight;

        // The index restarts with each category, so the first row under a band is white. A row
        // that moves to a new page takes neither the band nor the column header with it.
        for (size_t i = 0; i < block.items.size(); ++i) {
            const GearItem &item = block.items[i];
            canvas.newPageUnlessRoom(kRoomForRow);
            fillAndOutline(canvas.ctx, QRectF(kPDFMargin, canvas.pen, width, kRowHeight), i % 2 == 0 ? 1.0 : 0.974,
                           0.88, 0.25);
            const double top = canvas.pen + 3;
            canvas.pointText(item.name, {8}, kBlackColor, kItemX, top);
            canvas.pointText(QString::number(item.calculated), figure, whiteLevel(0.35), quantityColumn(canvas) + 4,
                             top);
            canvas.pointText(gearSpareText(item.spare), figure, whiteLevel(item.spare < 1 ? 0.65 : 0.35),
                             spareColumn(canvas) + 4, top);
            canvas.pointText(QString::number(item.total()), {8, QFont::DemiBold, true}, kBlackColor,
                             totalColumn(canvas) + 4, top);
            canvas.pen += kRowHeight;
        }
    }
    canvas.rule(0.75);
}

} // namespace vm
