/*
 * Measures, plans and draws the grid pictures in that order. drawGridLayouts drops entries without
 * sized screens, works out the cell width, takes each picture's height from its extent without
 * painting it, and lets planGridLayouts fix page breaks and row positions by arithmetic alone.
 * Only then is each picture painted into an image and placed with its captions. The measured
 * height and the painted frame both come from gridEntryExtent and gridPointsPerPanel, so a change
 * to either function moves plan and picture together.
 */
#include "summary/SummaryPDFGrids.h"

#include "grid/CombinedGroupGrid.h"
#include "grid/CompositeGrid.h"
#include "grid/RenderColors.h"
#include "model/GroupExtents.h"
#include "model/Numeric.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/plan/CanvasZones.h"
#include "model/ScreenLabels.h"
#include "model/Text.h"
#include "summary/PDFCanvas.h"
#include "wiring/router/WiringAutoRouter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vm {

namespace {

constexpr double kColumnGap = 8;
// Added after the last row too, so the planned end already lies this far below the captions.
constexpr double kRowGap = 10;
// Between the heading and the first row.
constexpr double kHeadingGap = 8;
// Captions below a picture: title, resolution and size.
constexpr double kCaptions = 28;
// Pictures to a row at most: columns of about 80 points, which hold a caption of some sixteen
// letters of the title or twenty of the figures whole.
constexpr int kMaxGridColumns = 6;

// One such screen is enough to switch the whole entry to the remapped layout, since its screens
// share one frame.
bool asksForRemap(const GridEntry &walls)
{
    return std::any_of(walls.begin(), walls.end(),
                       [](const ScreenWall &wall) { return readsSplitColumn(wall) || wall.groupCanvasY != 0; });
}

// The picture painted at `scale` pixels per point into an image of the frame's size, white
// where the painter leaves it: the page's own colour.
template <class Paint>
std::optional<QImage> paintedImage(QSizeF frame, std::optional<double> placedWidth, Paint &&paint)
{
    const double scale = gridPictureRenderScale(frame, placedWidth);
    // Rounding could give zero for a very thin frame, and an image without pixels is null, so each
    // side keeps at least one pixel.
    const QSize pixels(std::max(1, int(std::lround(frame.width() * scale))),
                       std::max(1, int(std::lround(frame.height() * scale))));
    QImage image(pixels, QImage::Format_RGB32);
    // An image that could not be allocated gives no picture; drawGridLayouts then fills the place
    // with grey.
    if (image.isNull())
        return std::nullopt;
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // From here on the painter works in layout points, so the callbacks need not know the image's
    // resolution.
    painter.scale(scale, scale);
    paint(painter);
    return image;
}

} // namespace

// Callers take the first screen left as the reference for panel width, group name and unified
// mode, so both the filter and the order decide more than which screens are shown.
GridEntry sizedScreens(const GridEntry &entry)
{
    GridEntry sized;
    for (const ScreenWall &wall : entry) {
        if (wall.widthPanels != 0 && wall.heightRows != 0)
            sized.push_back(wall);
    }
    return sized;
}

QString gridEntryTitle(const GridEntry &entry)
{
    return pageEntryTitle(addressesOf(entry));
}

QString gridEntryResolution(const GridEntry &entry)
{
    // A group with a single sized screen left also takes this branch when drawGridLayouts passes
    // its filtered entry, and so reads like a lone screen.
    if (entry.size() == 1)
        return resolutionText(entry.front()) + QStringLiteral(" px");
    // The group's canvas as every page and file reads it.
    const GroupCanvasLayout canvas = groupCanvasLayout(GroupMembers(addressesOf(entry)));
    return QString::number(canvas.width) + QStringLiteral(u" × ") + QString::number(canvas.height) + QStringLiteral(" px");
}

QString gridEntrySize(const GridEntry &entry, bool useMetric)
{
    if (entry.size() == 1)
        return physicalSizeText(entry.front(), useMetric);
    return combinedSizeText(entry, useMetric);
}

GridExtent gridEntryExtent(const GridEntry &entry)
{
    const GridEntry walls = sizedScreens(entry);
    GridExtent extent;
    if (walls.empty())
        return extent;
    // The unit of both extents, height included, is this panel's width in pixels. At least 1, so
    // that a panel without a pixel width does not divide by zero.
    const double d = double(std::max<int64_t>(panelPixelWidth(walls.front()), 1));
    extent.remap = asksForRemap(walls);
    if (!extent.remap) {
        // Columns are pixel offsets here: two screens 1920 wide at 0 and 1920, with panels 192
        // wide, reach 3840 and give 20 units.
        int64_t width = 0;
        for (const ScreenWall &wall : walls)
            width = std::max(width, wall.groupPanelCol + pixelWidth(wall));
        extent.widthUnits = double(width) / d;
        extent.heightUnits = WiringAutoRouter::wiringMaxWallExtent(walls);
        return extent;
    }
    int64_t right = 0;
    int64_t bottom = 0;
    for (const ScreenWall &wall : walls) {
        // A canvas y of 0 means none is set, and the screen's row in the group stands in for it.
        const int64_t y = wall.groupCanvasY != 0 ? wall.groupCanvasY : wall.groupPanelRow;
        const int64_t height = pixelHeight(wall);
        // A split screen lies in two pieces, and both must fit the frame. Ten panels 192 wide and
        // 1080 pixels high in all, split at 6, with the rest at x 0 and y 1080, reach max(1152,
        // 768) = 1152 across and 2160 down: 6 by 11.25 units.
        if (const int64_t split = splitColumnInForce(wall).value_or(0); split > 0) {
            const int64_t panel = panelPixelWidth(wall);
            right = std::max({right, wall.groupPanelCol + split * panel,
                              wall.canvasSplitOffsetX + (wall.widthPanels - split) * panel});
            bottom = std::max({bottom, y + height, wall.canvasSplitOffsetY + height});
        } else {
            right = std::max(right, wall.groupPanelCol + pixelWidth(wall));
            bottom = std::max(bottom, y + height);
        }
    }
    extent.widthUnits = double(right) / d;
    extent.heightUnits = double(bottom) / d;
    return extent;
}

double gridPointsPerPanel(const GridExtent &extent)
{
    // The larger of the two scales meets both minimums. An extent of 20 by 5 units gives max(42,
    // 30) = 42 points per panel, a frame of 840 by 210. The width must be above zero, which
    // gridPictureFrame checks first.
    return std::max(210 / std::max(extent.heightUnits, 1.0), 600 / extent.widthUnits);
}

double gridPictureRenderScale(QSizeF layout, std::optional<double> placedWidth)
{
    double scale = 2;
    // A frame 840 points wide placed at 180 needs only 360 pixels, so the scale falls from 2 to
    // about 0.43.
    if (placedWidth && *placedWidth > 0 && layout.width() > 0)
        scale = std::min(scale, 2 * *placedWidth / layout.width());
    const double pixels = scale * scale * layout.width() * layout.height();
    // Pixels grow with the square of the scale, hence the root: a 6000 by 1000 frame at scale 2
    // would take 24 million, so the scale drops to about 0.82.
    if (pixels > double(kGridPictureMaxPixels))
        scale *= std::sqrt(double(kGridPictureMaxPixels) / pixels);
    return scale;
}

namespace {

// The layout frame of an entry's picture, in points; none without an extent.
std::optional<QSizeF> gridPictureFrame(const GridExtent &extent)
{
    if (!(extent.widthUnits > 0))
        return std::nullopt;
    const double p = gridPointsPerPanel(extent);
    return QSizeF(p * extent.widthUnits, p * extent.heightUnits);
}

// Keeps the frame's proportions: 840 by 210 in a cell 180 wide is 45 high. An entry without a
// frame gets 80, the same as GridPicture's default.
double naturalHeight(const std::optional<QSizeF> &frame, double cellWidth)
{
    return frame ? frame->height() * cellWidth / std::max(frame->width(), 1.0) : 80;
}

} // namespace

double gridPictureNaturalHeight(const GridEntry &entry, double cellWidth)
{
    return naturalHeight(gridPictureFrame(gridEntryExtent(entry)), cellWidth);
}

GridPicture drawGridImages(const GridEntry &entry, const QImage *logo, double cellWidth,
                           std::optional<double> placedWidth)
{
    const GridEntry walls = sizedScreens(entry);
    const GridExtent extent = gridEntryExtent(walls);
    const std::optional<QSizeF> framed = gridPictureFrame(extent);
    if (walls.empty() || !framed)
        return {};
    const QSizeF frame = *framed;
    const double p = gridPointsPerPanel(extent);
    GridPicture picture;
    // Set before painting, so the height holds even when the image cannot be made.
    picture.natH = naturalHeight(framed, cellWidth);

    if (walls.size() == 1) {
        const ScreenWall &wall = walls.front();
        CompositeOptions options;
        options.logoImage = logo;
        options.showTitles = options.showLogo = options.showProcessorZones = true;
        options.showPanelLabels = options.showGuideLines = true;
        // Points per pixel of the screen, because the canvas-aware grid is laid out in pixels
        // while the frame is in points.
        const double scale = p / double(std::max<int64_t>(panelPixelWidth(wall), 1));
        const QSizeF size = canvasAwareSize(wall) * scale;
        picture.img = paintedImage(frame, placedWidth, [&](QPainter &painter) {
            // Centres the grid in the frame. The offset is in points, so it has to come before the
            // scaling.
            painter.translate((frame.width() - size.width()) / 2, (frame.height() - size.height()) / 2);
            painter.scale(scale, scale);
            paintCanvasAwareGrid(painter, CompositeSpec{wall, scale, options, {}});
        });
        return picture;
    }

    CombinedGroupSpec spec{walls, frame.width(), frame.height(), {}, std::nullopt};
    // A reference into the spec: the options must be complete before combinedGroupGeometry reads
    // the spec below, or the centring would be worked out for another layout than the one painted.
    CombinedGroupOptions &options = spec.options;
    options.logoImage = logo;
    options.showTitles = options.showLogo = options.showProcessorZones = true;
    options.showCoords = options.showPanelLabels = options.showGuideLines = true;
    options.treatAsOne = walls.front().groupUnifiedMode;
    options.groupName = walls.front().groupName;
    // The same decision the frame was measured by; a different one here would paint a layout the
    // frame was not sized for.
    options.showCanvasRemap = extent.remap;
    const QSizeF size = combinedGroupGeometry(spec).canvasSize();
    picture.img = paintedImage(frame, placedWidth, [&](QPainter &painter) {
        painter.translate((frame.width() - size.width()) / 2, (frame.height() - size.height()) / 2);
        paintCombinedGroupGrid(painter, spec);
    });
    return picture;
}

int gridColumns(size_t entries)
{
    // Five entries give 3 columns, none gives 1, and fourteen would give 7 but stop at 6.
    return int(std::clamp<size_t>((entries + 1) / 2, 1, kMaxGridColumns));
}

namespace {

// A caption line kept inside its column: cut with an ellipsis to the column's width, and drawn
// from the picture's left edge, or further left where it would pass the column's right edge.
void drawCaption(PDFCanvas &canvas, const QString &text, const PDFFont &font, const QColor &color, double pictureX,
                 double columnX, double columnW, double top)
{
    const QString line = fittedLine(canvas, text, font, columnW);
    const double width = canvas.pointTextSize(line, font).width();
    canvas.pointText(line, font, color, std::max(columnX, std::min(pictureX, columnX + columnW - width)), top);
}

} // namespace

GridLayoutsPlan planGridLayouts(double pen, double pageH, double headingHeight, const std::vector<double> &naturalHeights,
                                int cols)
{
    GridLayoutsPlan plan;
    const double bottom = pageH - kPDFMargin;
    const size_t n = naturalHeights.size();
    cols = std::max(cols, 1);
    const int rows = int(ceilDivide(int64_t(n), cols));
    // The rows share the room with their captions and the gaps between them, so that the last
    // one still ends above the bottom margin.
    const auto maxHeight = [&](double top, int rowsLeft) {
        // With 400 points left for two rows, captions and gaps take 66 and another 20 are held
        // back, leaving 157 per picture. Below the floor of 60 the rows may no longer fit
        // together, which is why later rows are checked again.
        const double captionsAndGaps = (kCaptions + kRowGap) * rowsLeft - kRowGap;
        return std::max(60.0, (bottom - top - captionsAndGaps - 20) / rowsLeft);
    };
    const auto rowHeight = [&](int row, double maxH) {
        double height = 0;
        for (size_t i = size_t(row) * size_t(cols); i < std::min(n, size_t(row + 1) * size_t(cols)); ++i)
            height = std::max(height, std::min(maxH, naturalHeights[i]) + kCaptions);
        return height;
    };
    const auto afterHeading = [&](double top) { return top + headingHeight + kHeadingGap; };

    // The heading stays with the first row of pictures (or alone, without any, above the
    // margin); when they do not fit together they start a page.
    plan.headingTop = pen;
    // Measured from the pen: heading, gap and first row, with that row's limit worked out as if
    // all rows shared this page.
    const double needed = rows > 0 ? afterHeading(pen) + rowHeight(0, maxHeight(afterHeading(pen), rows)) - pen
                                   : headingHeight;
    // At the top of a page a new one would give no more room, so the heading stays even when the
    // row is too tall.
    if (pen + needed > bottom && pen > kPDFMargin) {
        plan.headingOnNewPage = true;
        plan.headingTop = kPDFMargin;
    }
    // Worked out again from the final heading position, since a new page changes the room the rows
    // share.
    double top = afterHeading(plan.headingTop);
    double maxH = maxHeight(top, rows);
    for (int row = 0; row < rows; ++row) {
        GridRowPlace place;
        // A later row that does not fit starts a page, where the rows left share the new room.
        if (row > 0 && top + rowHeight(row, maxH) > bottom) {
            place.newPage = true;
            top = kPDFMargin;
            // The count includes the row being placed, so it and the ones after it divide the
            // fresh page.
            maxH = maxHeight(top, rows - row);
        }
        place.top = top;
        place.maxH = maxH;
        place.height = rowHeight(row, maxH);
        plan.rows.push_back(place);
        top += place.height + kRowGap;
    }
    plan.end = top;
    return plan;
}

void drawGridLayouts(PDFCanvas &canvas, const std::vector<ScreenWall> &activeWalls, bool useMetric)
{
    const QString heading = QStringLiteral("SCREEN GRID LAYOUTS");
    std::vector<GridEntry> entries;
    for (const GridEntry &entry : gridEntries(activeWalls)) {
        if (GridEntry sized = sizedScreens(entry); !sized.empty())
            entries.push_back(std::move(sized));
    }
    const int cols = gridColumns(entries.size());
    const double cellW = (canvas.pageW - 2 * kPDFMargin - kColumnGap * (cols - 1)) / cols;
    std::vector<double> natH;
    // Must stay in step with entries: the plan and the drawing loop look up heights by the entry's
    // index.
    for (const GridEntry &entry : entries)
        natH.push_back(gridPictureNaturalHeight(entry, cellW));
    // The heading is measured with the same text, size and weight as it is drawn with below, or
    // the first row would not clear it.
    const GridLayoutsPlan plan =
        planGridLayouts(canvas.pen, canvas.pageH, canvas.textHeight(heading, 6.5, QFont::DemiBold), natH, cols);

    if (plan.headingOnNewPage)
        canvas.newPage(kPortraitPage.width(), kPortraitPage.height());
    canvas.text(heading, 6.5, QFont::DemiBold, pdfGray());
    canvas.pen += kHeadingGap;
    if (entries.empty())
        return;
    const PDFFont nameFont{7.5, QFont::DemiBold};
    const PDFFont figureFont{6.5, QFont::Normal, true};
    for (size_t row = 0; row < plan.rows.size(); ++row) {
        const GridRowPlace &place = plan.rows[row];
        if (place.newPage)
            canvas.newPage(kPortraitPage.width(), kPortraitPage.height());
        const double rowTop = place.top;
        const size_t first = row * size_t(cols);
        const size_t last = std::min(entries.size(), first + size_t(cols));
        for (size_t i = first; i < last; ++i) {
            const GridEntry &entry = entries[i];
            const size_t c = i - first;
            const double imgH = std::min(place.maxH, natH[i]);
            // A picture cut in height narrows in proportion: 180 wide and 300 high, limited to
            // 150, becomes 90 wide and stands 45 points in from the column's edge.
            const double imgW = natH[i] > 0 ? std::min(cellW * imgH / natH[i], cellW) : cellW;
            const double columnX = kPDFMargin + double(c) * (cellW + kColumnGap);
            const double x = columnX + (cellW - imgW) / 2;
            const QRectF at(x, rowTop, imgW, imgH);
            // Painted one at a time and let go after placing, so the full set of images is not
            // held at once.
            const GridPicture picture = drawGridImages(entry, nullptr, cellW, imgW);
            if (picture.img)
                canvas.ctx.drawImage(at, *picture.img);
            else
                canvas.ctx.fillRect(at, QColor::fromRgbF(0.92f, 0.92f, 0.92f));
            // Captions hang from this picture's own bottom edge, not the row's, so they stand
            // higher under a shorter neighbour.
            drawCaption(canvas, gridEntryTitle(entry), nameFont, kBlackColor, x, columnX, cellW, rowTop + imgH + 3);
            drawCaption(canvas, gridEntryResolution(entry), figureFont, pdfGray(), x, columnX, cellW, rowTop + imgH + 13);
            drawCaption(canvas, gridEntrySize(entry, useMetric), figureFont, pdfGray(), x, columnX, cellW,
                        rowTop + imgH + 21);
        }
    }
    // The rows were placed from the plan without moving the pen, so it is set here for whatever is
    // drawn next.
    canvas.pen = plan.end;
}

} // namespace vm
