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
// Between a row of cells and the next.
constexpr double kRowGap = 5;
// After the last row of cells: 5 down to the next row's place, then 10 to the rule.
constexpr double kAfterCells = 10;
constexpr double kTextInset = 6;
constexpr double kNameTop = 5;
// The counts line's top below a name of one line.
constexpr double kCountsTop = 20;
// Below the counts line to the cell's bottom edge.
constexpr double kBelowCounts = 16;
constexpr double kNameSize = 8;
constexpr double kSmallestNameSize = 4;

// A name as its cell prints it: wrapped at its spaces onto as many lines as it needs, the font
// made smaller only when one word is wider than the cell.
struct CellName
{
    PDFFont font{kNameSize, QFont::DemiBold};
    double height = 0;
    double extra = 0; // beyond one line at the full size
};

CellName cellName(const PDFCanvas &canvas, const QString &name, double width)
{
    CellName cell;
    double widest = 0;
    for (const QString &word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = std::max(widest, canvas.pointTextSize(word, cell.font).width());
    if (widest > width && width > 0)
        cell.font.size = std::max(kSmallestNameSize, kNameSize * width / widest);
    cell.height = canvas.wrappedTextHeight(name, cell.font, width);
    const double oneLine = canvas.pointTextSize(QStringLiteral("X"), {kNameSize, QFont::DemiBold}).height();
    cell.extra = std::max(0.0, cell.height - oneLine);
    return cell;
}

double countsTop(const CellName &name)
{
    return kCountsTop + name.extra;
}

} // namespace

std::vector<PDFMixEntry> pdfMixEntries(const std::vector<ScreenWall> &activeWalls)
{
    std::vector<PDFMixEntry> entries;
    for (const ProductMixCount &count : productMixCounts(activeWalls))
        entries.push_back({productMixCardName(count), count.screenCount, count.panelCount});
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
    const double width = columns > 0
                             ? (canvas.pageW - 2 * kPDFMargin - kGap * double(columns - 1)) / double(columns)
                             : 0.0;
    // Each row as tall as its tallest cell: a long name takes more lines, never a cut.
    std::vector<CellName> names;
    for (const PDFMixEntry &entry : entries)
        names.push_back(cellName(canvas, entry.name, width - 2 * kTextInset));
    std::vector<double> rowHeights(size_t(std::max<int64_t>(rows, 0)), kCellHeight);
    for (int64_t i = 0; i < n; ++i) {
        double &height = rowHeights[size_t(i / columns)];
        height = std::max(height, countsTop(names[size_t(i)]) + kBelowCounts);
    }
    double whole = headingHeight + kAfterCells;
    for (double height : rowHeights)
        whole += height + kRowGap;
    // A mix taller than a page starts where it is, with at least its first row under the heading.
    if (whole <= kPortraitPage.height() - 2 * kPDFMargin)
        canvas.newPageUnlessRoom(whole);
    else
        canvas.newPageUnlessRoom(headingHeight + (rowHeights.empty() ? kCellHeight : rowHeights.front()));

    canvas.text(heading, 6.5, QFont::DemiBold, pdfGray());
    canvas.pen += 6;
    for (int64_t row = 0; row < rows; ++row) {
        const double height = rowHeights[size_t(row)];
        const bool lastRow = row + 1 == rows;
        canvas.newPageUnlessRoom(lastRow ? height + kRowGap + kAfterCells : height);
        const double top = canvas.pen;
        for (int64_t column = 0; column < columns && row * columns + column < n; ++column) {
            const size_t i = size_t(row * columns + column);
            const PDFMixEntry &entry = entries[i];
            const double x = kPDFMargin + double(column) * (width + kGap);
            fillAndOutline(canvas.ctx, QRectF(x, top, width, height), 0.97, 0.85);
            canvas.drawWrappedText(entry.name, names[i].font, kBlackColor,
                                   QRectF(x + kTextInset, top + kNameTop, width - 2 * kTextInset, names[i].height));
            canvas.pointText(pdfMixCountsLine(entry), {7}, pdfGray(), x + kTextInset, top + countsTop(names[i]));
        }
        canvas.pen = top + height + kRowGap;
    }
    canvas.pen += kAfterCells;
    canvas.rule(0.82);
    canvas.pen += 10;
}

} // namespace vm
