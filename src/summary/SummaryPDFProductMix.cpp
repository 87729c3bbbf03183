#include "summary/SummaryPDFProductMix.h"

#include "grid/RenderColors.h"
#include "model/CustomProduct.h"
#include "model/Numeric.h"
#include "model/ProductType.h"
#include "summary/PDFCanvas.h"

#include <algorithm>

namespace vm {

namespace {

constexpr int kMaxColumns = 6;
constexpr double kGap = 6;
constexpr double kCellHeight = 36;
constexpr double kRowPitch = 41;
// After the last row of cells: 41 down to the next row's place, then 10 to the rule.
constexpr double kAfterCells = 10;

} // namespace

QString pdfMixName(const ProductMixCount &count)
{
    switch (count.kind) {
    case ProductMixKind::graphite:
        return fullName(ProductType::graphite);
    case ProductMixKind::graphiteHalf:
        return fullName(ProductType::graphiteHalf);
    case ProductMixKind::roundCorner:
        return QStringLiteral("GP Corner (%1)").arg(storedText(count.corner).toUpper());
    case ProductMixKind::product:
        return fullName(count.product);
    case ProductMixKind::custom:
        return count.customName.isEmpty() ? QStringLiteral("Custom") : count.customName;
    case ProductMixKind::projector:
        return QStringLiteral("Projector");
    }
    return {};
}

std::vector<PDFMixEntry> pdfMixEntries(const std::vector<ScreenWall> &activeWalls)
{
    std::vector<PDFMixEntry> entries;
    for (const ProductMixCount &count : productMixCounts(activeWalls))
        entries.push_back({pdfMixName(count), count.screenCount, count.panelCount});
    return entries;
}

QString pdfMixCountsLine(const PDFMixEntry &entry)
{
    return QString::number(entry.screenCount) + QStringLiteral(u"sc · ") + QString::number(entry.panelCount) +
           QLatin1Char('p');
}

void drawProductMix(PDFCanvas &canvas, const std::vector<PDFMixEntry> &entries)
{
    const QString heading = QStringLiteral("PRODUCT MIX");
    const double headingHeight = canvas.textHeight(heading, 6.5, QFont::DemiBold) + 6;
    const int64_t n = int64_t(entries.size());
    const int64_t columns = std::min<int64_t>(n, kMaxColumns);
    const int64_t rows = ceilDivide(n, columns);
    const double whole = headingHeight + double(rows) * kRowPitch + kAfterCells;
    // A mix taller than a page starts where it is, with at least its first row under the heading.
    if (whole <= kPortraitPage.height() - 2 * kPDFMargin)
        canvas.newPageUnlessRoom(whole);
    else
        canvas.newPageUnlessRoom(headingHeight + kCellHeight);

    canvas.text(heading, 6.5, QFont::DemiBold, pdfGray());
    canvas.pen += 6;
    if (n == 0) {
        canvas.pen += kAfterCells;
    } else {
        const double width = (canvas.pageW - 2 * kPDFMargin - kGap * double(columns - 1)) / double(columns);
        for (int64_t row = 0; row < rows; ++row) {
            const bool lastRow = row + 1 == rows;
            canvas.newPageUnlessRoom(lastRow ? kRowPitch + kAfterCells : kCellHeight);
            const double top = canvas.pen;
            for (int64_t column = 0; column < columns && row * columns + column < n; ++column) {
                const PDFMixEntry &entry = entries[size_t(row * columns + column)];
                const double x = kPDFMargin + double(column) * (width + kGap);
                fillAndOutline(canvas.ctx, QRectF(x, top, width, kCellHeight), 0.97, 0.85);
                canvas.pointText(entry.name, {8, QFont::DemiBold}, kBlackColor, x + 6, top + 5);
                canvas.pointText(pdfMixCountsLine(entry), {7}, pdfGray(), x + 6, top + 20);
            }
            canvas.pen = top + kRowPitch;
        }
        canvas.pen += kAfterCells;
    }
    canvas.rule(0.82);
    canvas.pen += 10;
}

} // namespace vm
