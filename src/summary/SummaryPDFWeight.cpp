#include "summary/SummaryPDFWeight.h"

#include "grid/RenderColors.h"
#include "model/Numeric.h"
#include "model/PanelSpecs.h"
#include "model/ScreenPowerWeight.h"
#include "model/Text.h"
#include "summary/PDFCanvas.h"
#include "summary/SummaryPDFGrids.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vm {

namespace {

// The card's vertical layout: title block, header band, rows, PROJECT row, space below.
constexpr double kTitleBlock = 48;
constexpr double kBand = 13;
constexpr double kRow = 11;
constexpr double kBottomSpace = 27;
// A continued part's band and its last row stand this far from its frame.
constexpr double kContinuedInset = 4;
// Below the cards: 9 points, the 22-point strip with its 4 points, 6 points, then the rule.
constexpr double kBelowCards = 9 + 26 + 6;

constexpr int kNameLimit = 16;
constexpr int kNameKept = 15;

double cardHead(bool isFirst)
{
    return isFirst ? kTitleBlock : kContinuedInset;
}

} // namespace

QString weightText(double lbs, bool useMetric)
{
    return wholeWeightText(lbs, useMetric);
}

QString weightRowName(const QString &name)
{
    if (graphemeCount(name) <= kNameLimit)
        return name;
    return firstGraphemes(name, kNameKept) + QStringLiteral(u"…");
}

WeightTableTexts weightTableTexts(const std::vector<ScreenWtRow> &rows, double totalLbs, bool useMetric)
{
    const double factor = useMetric ? kKilogramsPerPound : 1.0;
    const QString suffix = useMetric ? QStringLiteral("kg") : QStringLiteral("lbs");
    WeightTableTexts texts;
    texts.total = weightText(totalLbs, useMetric);

    // One running sum down the whole table, cut to whole units at the end of every part: a
    // cell is the cut sum at its end less the cut sum at its start, so the parts add up to
    // their row's TOTAL and the TOTALs to the PROJECT line. The last row ends on the project
    // total itself. Each row's TOTAL rounds its parts up to the hundredth, so it never falls
    // short of them.
    const double project = std::max(totalLbs * factor, 0.0);
    std::vector<std::array<double, 4>> ends(rows.size());
    double at = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const ScreenWtRow &row = rows[r];
        const double start = at;
        const double rowEnd =
            r + 1 == rows.size() ? project : std::clamp(start + row.total * factor, start, project);
        const double parts[] = {row.tiles, row.rigging, row.cables};
        for (size_t i = 0; i < 3; ++i)
            ends[r][i] = at = std::clamp(at + parts[i] * factor, start, std::max(rowEnd, start));
        ends[r][3] = at = std::max(rowEnd, start);
    }
    bool whole = std::isfinite(project) && checkedTrunc(project).has_value();
    for (const auto &rowEnds : ends) {
        for (const double end : rowEnds)
            whole = whole && checkedTrunc(end).has_value();
    }
    if (!whole) {
        for (const ScreenWtRow &row : rows) {
            texts.rows.push_back({weightText(row.tiles, useMetric), weightText(row.rigging, useMetric),
                                  weightText(row.cables, useMetric), weightText(row.proc, useMetric),
                                  weightText(row.total, useMetric)});
        }
        return texts;
    }
    int64_t before = 0;
    for (const auto &rowEnds : ends) {
        std::array<QString, 5> cells;
        const int64_t rowStart = before;
        for (size_t i = 0; i < 4; ++i) {
            const int64_t cut = *checkedTrunc(rowEnds[i]);
            cells[i] = QString::number(cut - before) + suffix;
            before = cut;
        }
        cells[4] = QString::number(before - rowStart) + suffix;
        texts.rows.push_back(cells);
    }
    return texts;
}

ScreenWtRow screenWeightRow(const GridEntry &screens)
{
    ScreenWtRow row;
    row.name = gridEntryTitle(screens);
    // The group's weight as the totals count it: its distribution units are the group's plan.
    const std::vector<const ScreenWall *> members = addressesOf(screens);
    const GroupWeight weight = groupWeight(GroupMembers(members));
    row.tiles = weight.tiles;
    row.rigging = weight.rigging;
    row.cables = weight.cables;
    row.proc = weight.distributionUnits;
    row.total = weight.total;
    return row;
}

std::vector<ScreenWtRow> screenWeightRows(const std::vector<ScreenWall> &activeWalls)
{
    std::vector<ScreenWtRow> rows;
    for (const GridEntry &entry : gridEntries(activeWalls)) {
        GridEntry sized;
        std::copy_if(entry.begin(), entry.end(), std::back_inserter(sized), hasPanels);
        if (!sized.empty())
            rows.push_back(screenWeightRow(sized));
    }
    return rows;
}

std::vector<CardPairPart> cardPairParts(int64_t rows, double pairHeight, double powerHeight, double top,
                                        double pageH)
{
    const double bottom = pageH - kPDFMargin;
    if (top + pairHeight + kBelowCards <= bottom)
        return {{false, top, pairHeight, 0, rows, true, true}};
    if (kPDFMargin + pairHeight + kBelowCards <= bottom)
        return {{true, kPDFMargin, pairHeight, 0, rows, true, true}};

    const auto lastPartHeight = [&](bool isFirst, int64_t count) {
        const double height = cardHead(isFirst) + kBand + kRow * double(count) + kRow + kBottomSpace;
        return isFirst ? std::max(powerHeight, height) : height;
    };
    // Taller than a page: the rows run on from where the cards stand.
    std::vector<CardPairPart> parts;
    int64_t next = 0;
    double at = top;
    bool onNewPage = false;
    while (true) {
        const bool isFirst = parts.empty();
        const int64_t left = rows - next;
        const double room = bottom - at;
        const bool freshPage = at <= kPDFMargin;
        const double last = lastPartHeight(isFirst, left);
        if (last + kBelowCards <= room || (freshPage && left <= 1)) {
            parts.push_back({onNewPage, at, last, next, left, isFirst, true});
            return parts;
        }
        // The PROJECT row stays under a row of its own part.
        int64_t fit = std::min<int64_t>(left - 1, floorOr((room - cardHead(isFirst) - kBand - kContinuedInset) / kRow));
        // A page too short for one row still takes one, so the rows come to an end.
        if (freshPage)
            fit = std::max<int64_t>(fit, 1);
        double height = cardHead(isFirst) + kBand + kRow * double(fit) + kContinuedInset;
        if (isFirst)
            height = std::max(powerHeight, height);
        if ((fit < 1 || height > room) && !freshPage) {
            at = kPDFMargin;
            onNewPage = true;
            continue;
        }
        parts.push_back({onNewPage, at, height, next, fit, isFirst, false});
        next += fit;
        at = kPDFMargin;
        onNewPage = true;
    }
}

void drawWeightCard(PDFCanvas &canvas, const CardPairPart &part, const std::vector<ScreenWtRow> &rows,
                    const WeightTableTexts &texts)
{
    const double width = (canvas.pageW - 2 * kPDFMargin - 6) / 2;
    const double x0 = kPDFMargin + width + 6;
    const double top = part.top;
    fillAndOutline(canvas.ctx, QRectF(x0, top, width, part.height), 0.97, 0.85);
    const QString &total = texts.total;
    if (part.isFirst) {
        canvas.pointText(QStringLiteral("WEIGHT"), {6, QFont::DemiBold}, pdfGray(), x0 + 6, top + 7);
        canvas.pointText(total, {16, QFont::Bold, true}, kBlackColor, x0 + 6, top + 17);
        canvas.pointText(QStringLiteral(u"tiles · rigging · cables · processing"), {6.5}, pdfDarkGray(), x0 + 6,
                         top + 37);
    }

    const double left = x0 + 4;
    const double tableWidth = width - 8;
    const double nameWidth = 0.3 * tableWidth;
    const double columnWidth = (tableWidth - nameWidth) / 5;
    const auto textX = [&](int column) {
        return (column == 0 ? left : left + nameWidth + double(column - 1) * columnWidth) + 2;
    };

    double at = top + cardHead(part.isFirst);
    canvas.ctx.fillRect(QRectF(left, at, tableWidth, kBand), whiteLevel(0.9));
    const char *titles[] = {"SCREEN", "TILES", "RIG", "CABLE", "PROC", "TOTAL"};
    for (int column = 0; column < 6; ++column) {
        canvas.pointText(QLatin1String(titles[column]), {5.5, QFont::DemiBold}, whiteLevel(0.48), textX(column),
                         at + 3);
    }
    at += kBand;

    const PDFFont figure{6, QFont::Normal, true};
    for (int64_t i = part.firstRow; i < part.firstRow + part.rowCount && i < int64_t(rows.size()); ++i) {
        const ScreenWtRow &row = rows[size_t(i)];
        canvas.ctx.fillRect(QRectF(left, at, tableWidth, kRow), whiteLevel(i % 2 == 0 ? 1.0 : 0.955));
        canvas.pointText(weightRowName(row.name), {6}, kBlackColor, textX(0), at + 2);
        const std::array<QString, 5> &cells = texts.rows[size_t(i)];
        for (int column = 1; column <= 4; ++column)
            canvas.pointText(cells[size_t(column - 1)], figure, kBlackColor, textX(column), at + 2);
        canvas.pointText(cells[4], {6, QFont::DemiBold, true}, kBlackColor, textX(5), at + 2);
        at += kRow;
    }
    if (part.isLast) {
        canvas.ctx.fillRect(QRectF(left, at, tableWidth, kRow), whiteLevel(0.88));
        canvas.pointText(QStringLiteral("PROJECT"), {6, QFont::DemiBold}, kBlackColor, left + 2, at + 2);
        canvas.pointText(total, {6, QFont::Bold, true}, kBlackColor, textX(5), at + 2);
    }
}

} // namespace vm
