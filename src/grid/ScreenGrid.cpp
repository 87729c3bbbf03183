#include "grid/ScreenGrid.h"

#include "grid/AnchoredText.h"
#include "grid/CombinedPillOverlay.h"
#include "grid/FramedPainting.h"
#include "grid/LabelPlacement.h"
#include "grid/LabelSpacing.h"
#include "grid/LedDotCells.h"
#include "grid/LogoImage.h"
#include "grid/ProcessorZones.h"
#include "grid/ProjectorLayers.h"
#include "grid/RenderColors.h"
#include "grid/ScreenGridGeometry.h"
#include "grid/ScreenGridOverlay.h"
#include "grid/SmpteColors.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ScreenPalette.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <vector>

namespace vm {

namespace {

// In view points: outline width and the inset that keeps each outline inside its cell,
// the guide figure's line width, the processor zones' dashes and label offset.
constexpr double kOutlineWidth = 2.0;
constexpr double kOutlineInset = 1.0;
constexpr double kGuideWidth = 0.9;
constexpr double kTileLineWidth = 2.0;
constexpr double kDashLength = 6.0;
constexpr double kDashPeriod = 10.0;
constexpr double kZoneLabelOffset = 4.0;
// The least room between two zone labels side by side, in view points.
constexpr double kZoneLabelGap = 6.0;
constexpr double kMinMarkedCellPixels = 4.0;
constexpr double kMaxBatchHeight = 64.0;
// Projector layers, in view points: seam width and dashes, fine grid, hatch and outline
// widths, bracket width.
constexpr double kSeamWidth = 2.0;
constexpr double kSeamDash = 4.0;
constexpr double kSeamPeriod = 8.0;
constexpr double kFineGridWidth = 0.5;
constexpr double kHatchWidth = 0.8;
constexpr double kImageOutlineWidth = 1.5;
constexpr double kBracketWidth = 1.8;
// The dots of the white-LED product: radius as a share of the pixel pitch.
constexpr double kDotRadius = 0.38;

QPen strokePen(const QColor &color, double width)
{
    QPen pen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setCosmetic(false);
    return pen;
}

// A zone's label wider than the room its zone gives is drawn smaller to fit (sizeFitting), so
// that it stays within its zone and its unit's own file: the whole picture and each file cut
// from it at the zones' edges show the same. Only zones narrower than a third of their labels
// (many units seen whole) have labels reach over their neighbours, which are left bare.

QRectF grown(const QRectF &rect, double by)
{
    return rect.adjusted(-by, -by, by, by);
}

// A panel number's box, placed by its anchor as drawAnchoredText places it.
QRectF cellLabelBox(const CellLabel &label, const QFont &font, double size, double scale)
{
    const QSizeF box = anchoredTextSize(label.text, font, size, scale);
    const double left = label.trailing ? label.anchor.x() - box.width() : label.anchor.x();
    return QRectF(QPointF(left, label.anchor.y() - box.height()), box);
}

class GridPainter
{
public:
    GridPainter(QPainter &painter, const GridSpec &spec)
        : p(painter), wall(spec.wall), s(usableScale(spec.scale)),
          spec(spec), pw(double(gridPanelWidth(wall))), width(double(gridWidth(wall))),
          height(double(gridHeight(wall))), visible(paintableRect(painter, QRectF(0, 0, width, height))),
          devicePixels(devicePixelsPerUnit(painter))
    {
    }

    void paint()
    {
        // Built once for the zones' lines and, after the pill and logo, their labels.
        std::optional<ProcessorZones> zones;
        p.setRenderHint(QPainter::Antialiasing, true);
        p.fillRect(QRectF(0, 0, width, height), kBlackColor);
        if (drawsNoGrid(wall) || visible.isEmpty())
            return;
        if (isProjector(wall)) {
            drawProjectorFills();
            drawProjectorSeams();
            if (spec.showGuideLines)
                drawProjectorGuides();
            if (spec.showPanelLabels)
                drawProjectorLabels();
            if (spec.showSmpte)
                drawSmptePatterns();
        } else {
            drawLedCells();
            drawOutlines();
            if (spec.showGuideLines)
                drawGuideLines();
            drawTiles();
            if (spec.showPanelLabels)
                drawPanelLabels();
            if (spec.showProcessorSplits) {
                zones.emplace(wall, spec.unitMembers);
                drawProcessorZones(*zones, true, false);
            }
        }
        if (spec.showPill)
            drawPill();
        paintLogo();
        // The zones' labels over the pill and logo: they name the units crews cable.
        if (zones && !spec.zoneLabelsApart)
            drawProcessorZones(*zones, false, true);
    }

    void paintZoneLabelsAlone()
    {
        p.setRenderHint(QPainter::Antialiasing, true);
        if (!drawsNoGrid(wall) && !visible.isEmpty() && !isProjector(wall) && spec.showProcessorSplits)
            drawProcessorZones(ProcessorZones(wall, spec.unitMembers), false, true);
    }

    void paintPillAlone()
    {
        p.setRenderHint(QPainter::Antialiasing, true);
        if (spec.showPill && !drawsNoGrid(wall))
            drawPill();
    }

private:
    void paintLogo()
    {
        if (spec.showLogo && spec.logoImage && !spec.logoImage->isNull()) {
            if (const std::optional<QRectF> rect = gridLogoRect(spec))
                drawLogoImage(p, *spec.logoImage, *rect, s);
        }
    }

private:
    // Calls f(column, cell index, cell) for every cell of the columns meeting `area`.
    template <class F>
    void forCellsMeeting(const QRectF &area, F f) const
    {
        const auto [c0, c1] = ledColumnsMeeting(wall, area.left(), area.right());
        for (int64_t c = c0; c < c1; ++c) {
            const auto [i0, i1] = ledCellsMeeting(wall, c, area.top(), area.bottom());
            for (int64_t i = i0; i < i1; ++i) {
                const GridCell cell = ledCell(wall, c, i);
                if (cell.height > 0)
                    f(c, i, cell);
            }
        }
    }

    // Qt hands a stroke taller than about a hundred device lines to its thread pool, which for
    // a canvas-tall batch of thousands of lines costs far more than the drawing: the lines are
    // cut into pieces at most half this many device pixels tall and drawn band by band, each
    // band's batch no taller than this.
    void drawLinesInBands(const std::vector<QLineF> &lines, bool antialiased)
    {
        const double band = kMaxBatchHeight / 2 / devicePixels;
        std::map<int64_t, std::vector<QLineF>> bands;
        const auto add = [&](const QLineF &piece) {
            bands[int64_t(std::floor(std::min(piece.y1(), piece.y2()) / band))].push_back(piece);
        };
        for (const QLineF &line : lines) {
            const auto n = int64_t(std::ceil(std::abs(line.dy()) / band));
            if (n <= 1) {
                add(line);
                continue;
            }
            for (int64_t i = 0; i < n; ++i)
                add(QLineF(line.pointAt(double(i) / double(n)), line.pointAt(double(i + 1) / double(n))));
        }
        p.save();
        p.setRenderHint(QPainter::Antialiasing, antialiased);
        for (const auto &[index, pieces] : bands)
            p.drawLines(pieces.data(), int(pieces.size()));
        p.restore();
    }

    // How many items of `step` units apart one device pixel holds: every one from a pixel up.
    // Items with no step between them lie on each other: the walk goes from the first to the last.
    int64_t stride(double step) const
    {
        const double pixels = step * devicePixels;
        if (pixels >= 1.0)
            return 1;
        return pixels > 0 ? int64_t(std::ceil(1.0 / pixels)) : std::numeric_limits<int64_t>::max() / 2;
    }

    // The next index a strided walk visits; the last one before `end` always.
    static int64_t nextVisited(int64_t at, int64_t by, int64_t end)
    {
        return at + 1 == end ? end : std::min(at + by, end - 1);
    }

    // As forCellsMeeting, but cells within a device pixel of the last one visited are passed
    // over, as forImagesMeeting does for projector images: a screen of a million panels seen
    // whole would otherwise fill and stroke every one of them into the same few pixels. The
    // last column and cell are always visited, so the outer edges stay drawn.
    template <class F>
    void forCellsShown(const QRectF &area, F f) const
    {
        const int64_t strideX = stride(pw);
        const int64_t strideY = stride(double(gridPanelHeight(wall)));
        const auto [c0, c1] = ledColumnsMeeting(wall, area.left(), area.right());
        for (int64_t c = c0; c < c1; c = nextVisited(c, strideX, c1)) {
            const auto [i0, i1] = ledCellsMeeting(wall, c, area.top(), area.bottom());
            for (int64_t i = i0; i < i1; i = nextVisited(i, strideY, i1)) {
                const GridCell cell = ledCell(wall, c, i);
                if (cell.height > 0)
                    f(c, i, cell);
            }
        }
    }

    QRectF cellRect(int64_t column, const GridCell &cell) const
    {
        return QRectF(double(column) * pw, double(cell.top), pw, double(cell.height));
    }

    void drawProjectorFills()
    {
        // All images are one colour: filled as the one rectangle they cover, not one by one (a
        // million images a pixel apart would each fill most of the picture).
        const QRectF cover = projectorImagesCover(wall, visible);
        if (!cover.isEmpty())
            p.fillRect(cover, paletteForColorIndex(wall.colorIndex).light);
    }

    QSizeF size() const { return QSizeF(width, height); }

    // A label or a corner mark takes a few pixels: on cells narrower than that as shown they
    // only pile on each other (a vast screen seen whole), so none is drawn.
    bool marksFit(double cellWidth) const { return cellWidth * devicePixels >= kMinMarkedCellPixels; }

    // Neighbouring images stand fewer pixels apart than a mark takes (blends all but as wide as
    // the images): an image's outline, brackets and pattern would only pile on its neighbours'.
    // Images with no step between them lie on each other and are visited once.
    bool imagesPile() const
    {
        const auto piles = [this](double step) { return step > 0 && !marksFit(step); };
        return piles(double(projectorStepX(wall))) || piles(double(projectorStepY(wall)));
    }

    // Every image that meets `area`, row by row. Images that lie within a device pixel of the
    // last one visited are passed over: at the size the picture is shown they cover the same
    // pixels (a view of a vast projector screen, or blends all but as wide as the images).
    // The last column and row are always visited, so the outer edges stay drawn.
    template <class F>
    void forImagesMeeting(const QRectF &area, F f) const
    {
        const ImageRange range = projectorImagesMeeting(wall, area);
        const int64_t strideX = stride(double(projectorStepX(wall)));
        const int64_t strideY = stride(double(projectorStepY(wall)));
        for (int64_t r = range.firstRow; r < range.endRow; r = nextVisited(r, strideY, range.endRow)) {
            for (int64_t c = range.firstColumn; c < range.endColumn; c = nextVisited(c, strideX, range.endColumn))
                f(c, r);
        }
    }

    void drawProjectorSeams()
    {
        // A dash reaches a pen's half width past its line.
        const QRectF area = grown(visible, kSeamWidth / s);
        std::vector<QLineF> segments;
        for (const QLineF &line : projectorSeamLines(wall, size(), area)) {
            const std::vector<QLineF> dashes = dashSegments(line, kSeamDash / s, kSeamPeriod / s, area);
            segments.insert(segments.end(), dashes.begin(), dashes.end());
        }
        p.setPen(strokePen(withOpacity(kWhiteColor, 0.65), kSeamWidth / s));
        p.drawLines(segments.data(), int(segments.size()));
    }

    void drawProjectorGuides()
    {
        // On images a few pixels wide the lines stand about a pixel apart: antialiasing would
        // only blur one into the next.
        const bool imagesShown = marksFit(pw);
        const std::vector<QLineF> grid =
            fineGridLines(wall, size(), grown(visible, kFineGridWidth / s), 1.0 / devicePixels);
        p.setPen(strokePen(withOpacity(kWhiteColor, 0.18), kFineGridWidth / s));
        drawLinesInBands(grid, imagesShown);

        const double spacing = hatchSpacing(wall, s);
        p.setPen(strokePen(withOpacity(kWhiteColor, 0.12), kHatchWidth / s));
        const QRectF hatchArea = grown(visible, kHatchWidth / s);
        for (const QRectF &blend : blendRects(wall, size(), hatchArea)) {
            const std::vector<QLineF> hatch = hatchLines(blend, spacing, hatchArea);
            p.save();
            p.setClipRect(blend, Qt::IntersectClip);
            p.drawLines(hatch.data(), int(hatch.size()));
            p.restore();
        }

        const QRectF outlineArea = grown(visible, kBracketWidth / s);
        p.setPen(strokePen(withOpacity(kWhiteColor, 0.7), kImageOutlineWidth / s));
        p.setBrush(Qt::NoBrush);
        // Images a few pixels wide or apart: their shared edges, and no corner brackets, which
        // would only pile on each other.
        if (!imagesShown || imagesPile()) {
            drawImageEdges(outlineArea);
            return;
        }
        forImagesMeeting(outlineArea, [&](int64_t c, int64_t r) { p.drawRect(projectorImageRect(wall, c, r)); });

        const double arm = bracketArmLength(wall, s);
        p.setPen(strokePen(withOpacity(kCyanColor, 0.9), kBracketWidth / s));
        forImagesMeeting(outlineArea, [&](int64_t c, int64_t r) {
            for (const QLineF &line : cornerBrackets(projectorImageRect(wall, c, r), arm))
                p.drawLine(line);
        });
    }

    // The outlines of images a few pixels wide, seen whole: the images of a column share their
    // sides and those of a row their top and bottom, so each side is one line along the images
    // in view instead of a rectangle per image.
    void drawImageEdges(const QRectF &area)
    {
        const ImageRange range = projectorImagesMeeting(wall, area);
        if (range.firstColumn >= range.endColumn || range.firstRow >= range.endRow)
            return;
        const QRectF first = projectorImageRect(wall, range.firstColumn, range.firstRow);
        const QRectF last = projectorImageRect(wall, range.endColumn - 1, range.endRow - 1);
        std::vector<QLineF> edges;
        const int64_t strideX = stride(double(projectorStepX(wall)));
        for (int64_t c = range.firstColumn; c < range.endColumn; c = nextVisited(c, strideX, range.endColumn)) {
            const QRectF image = projectorImageRect(wall, c, range.firstRow);
            edges.emplace_back(image.left(), first.top(), image.left(), last.bottom());
            edges.emplace_back(image.right(), first.top(), image.right(), last.bottom());
        }
        const int64_t strideY = stride(double(projectorStepY(wall)));
        for (int64_t r = range.firstRow; r < range.endRow; r = nextVisited(r, strideY, range.endRow)) {
            const QRectF image = projectorImageRect(wall, range.firstColumn, r);
            edges.emplace_back(first.left(), image.top(), last.right(), image.top());
            edges.emplace_back(first.left(), image.bottom(), last.right(), image.bottom());
        }
        drawLinesInBands(edges, false);
    }

    void drawProjectorLabels()
    {
        if (!marksFit(double(projectorStepX(wall))))
            return;
        const double fontSize = projectorLabelFontSize(wall, s);
        const QFont font = monospacedFont(QFont::Bold);
        p.setPen(withOpacity(kWhiteColor, 0.85));
        // A number is centred on its image and may be wider than it.
        forImagesMeeting(grown(visible, 12 * fontSize), [&](int64_t c, int64_t r) {
            drawAnchoredText(p, projectorLabel(wall, c, r), font, fontSize, s, projectorImageRect(wall, c, r).center(),
                             TextAnchor::center);
        });
    }

    void drawSmptePatterns()
    {
        // Bars narrower than a device pixel only smear into their image's fill; patterns a few
        // pixels apart hide each other but for a sliver.
        if (kSmptePatternWidthShare * pw * devicePixels < kSmpteBarCount || imagesPile())
            return;
        const QPointF offset(spec.smpteOffset.x() * width + spec.deltas.smpte.x(),
                             spec.smpteOffset.y() * height + spec.deltas.smpte.y());
        // Each image's pattern lies inside it, moved by the offset.
        forImagesMeeting(grown(visible.translated(-offset), kFineGridWidth / s), [&](int64_t c, int64_t r) {
            drawSmptePattern(p, projectorSmpteRect(wall, c, r, offset), s);
        });
    }

    void drawPill()
    {
        const GridPillMetrics m = gridPillMetrics(spec);
        const double centreX = width / 2 + spec.pillOffset.x() * width + spec.deltas.pill.x();
        drawTitlePill(p, gridPillRect(spec), centreX, overlayTitle(wall), m.titleSize, gridPillResolution(spec),
                      m.resolutionSize, s);
    }

    void drawLedCells()
    {
        const ScreenPalette palette = paletteForColorIndex(wall.colorIndex);
        // One dot per LED pixel: the pitch is a unit each way.
        const double pitchX = pw / double(panelPixelWidth(wall));
        const double pitchY = double(gridPanelHeight(wall)) / double(panelPixelHeight(wall));
        std::optional<LedDotCells> dots;
        if (wall.product == ProductType::roeVanishV8SMKII)
            dots.emplace(p, pitchX, pitchY, kDotRadius * pitchX);
        forCellsShown(visible, [&](int64_t c, int64_t, const GridCell &cell) {
            const QColor &color = ((cell.colorRow + c) % 2 == 0) ? palette.light : palette.dark;
            // The canvas is black already; dots leave it showing between them.
            if (dots)
                dots->fill(cellRect(c, cell), color, visible);
            else
                p.fillRect(cellRect(c, cell), color);
        });
    }

    void drawOutlines()
    {
        const double inset = kOutlineInset / s;
        p.setPen(strokePen(kWhiteColor, kOutlineWidth / s));
        p.setBrush(Qt::NoBrush);
        forCellsShown(visible, [&](int64_t c, int64_t, const GridCell &cell) {
            p.drawRect(cellRect(c, cell).adjusted(inset, inset, -inset, -inset));
        });
    }

    void drawGuideLines() { drawCanvasGuides(p, QRectF(0, 0, width, height), s); }

    void drawTiles()
    {
        for (const CornerPosition corner : activeCornerTiles(wall))
            drawCornerTile(corner);
        for (const TrianglePosition triangle : activeTriangleTiles(wall))
            drawTriangleTile(cornerOf(triangle));
        for (const BigTrianglePosition bigTriangle : activeBigTriangleTiles(wall))
            drawBigTriangleTile(cornerOf(bigTriangle));
    }

    void drawSeparator(const TileSquare &square, CornerPosition corner)
    {
        if (const std::optional<QLineF> line = tileSeparator(square, corner, s)) {
            p.setPen(strokePen(kWhiteColor, kTileLineWidth / s));
            p.drawLine(*line);
        }
    }

    // The quarter circle of radius w bulges towards the wall's outer corner; outside it the
    // corner is cut off. Angles in degrees, counter-clockwise from 3 o'clock.
    void drawCornerTile(CornerPosition corner)
    {
        const TileSquare q = specialTileSquare(wall, corner);
        const double x = q.x;
        const double y = q.y;
        const double w = q.w;
        QPainterPath cut;
        QRectF circle;
        double start = 0;
        double sweep = 0;
        switch (corner) {
        case CornerPosition::tl:
            circle = QRectF(x, y, 2 * w, 2 * w);
            start = 90;
            sweep = 90;
            cut.moveTo(x, y);
            cut.lineTo(x + w, y);
            break;
        case CornerPosition::tr:
            circle = QRectF(x - w, y, 2 * w, 2 * w);
            start = 90;
            sweep = -90;
            cut.moveTo(x + w, y);
            cut.lineTo(x, y);
            break;
        case CornerPosition::bl:
            circle = QRectF(x, q.sy - w, 2 * w, 2 * w);
            start = 180;
            sweep = 90;
            cut.moveTo(x, y + q.ch);
            cut.lineTo(x, q.sy);
            break;
        case CornerPosition::br:
            circle = QRectF(x - w, q.sy - w, 2 * w, 2 * w);
            start = 0;
            sweep = -90;
            cut.moveTo(x + w, y + q.ch);
            cut.lineTo(x + w, q.sy);
            break;
        }
        cut.arcTo(circle, start, sweep);
        cut.closeSubpath();
        p.fillPath(cut, kBlackColor);

        QPainterPath arc;
        arc.arcMoveTo(circle, start);
        arc.arcTo(circle, start, sweep);
        p.strokePath(arc, strokePen(kWhiteColor, kTileLineWidth / s));
        drawSeparator(q, corner);
    }

    // The half of the w × w square on the outer corner's side of its diagonal is cut off.
    void drawTriangleTile(CornerPosition corner)
    {
        const TileSquare q = specialTileSquare(wall, corner);
        drawCornerTriangle(corner, QRectF(q.x, isTop(corner) ? q.y : q.sy, q.w, q.w));
        drawSeparator(q, corner);
    }

    // Half of the whole corner cell, cut along the cell's diagonal; no separator.
    void drawBigTriangleTile(CornerPosition corner)
    {
        const TileCell c = specialTileCell(wall, corner);
        drawCornerTriangle(corner, QRectF(c.x, c.y, c.w, c.ch));
    }

    // Blacks out the half of `box` on the corner's side of its diagonal and strokes the diagonal.
    void drawCornerTriangle(CornerPosition corner, const QRectF &box)
    {
        const QPointF topLeft = box.topLeft();
        const QPointF topRight = box.topRight();
        const QPointF bottomLeft = box.bottomLeft();
        const QPointF bottomRight = box.bottomRight();
        QPolygonF cut;
        QLineF diagonal;
        switch (corner) {
        case CornerPosition::tl:
            cut << topLeft << topRight << bottomLeft;
            diagonal = QLineF(topRight, bottomLeft);
            break;
        case CornerPosition::tr:
            cut << topLeft << topRight << bottomRight;
            diagonal = QLineF(topLeft, bottomRight);
            break;
        case CornerPosition::bl:
            cut << topLeft << bottomLeft << bottomRight;
            diagonal = QLineF(topLeft, bottomRight);
            break;
        case CornerPosition::br:
            cut << topRight << bottomLeft << bottomRight;
            diagonal = QLineF(topRight, bottomLeft);
            break;
        }
        fillPolygon(cut);
        p.setPen(strokePen(kWhiteColor, kTileLineWidth / s));
        p.drawLine(diagonal);
    }

    void fillPolygon(const QPolygonF &polygon)
    {
        QPainterPath path;
        path.addPolygon(polygon);
        path.closeSubpath();
        p.fillPath(path, kBlackColor);
    }

    void drawPanelLabels()
    {
        // Cells too short to show are too short to name: a column of thousands of low panels
        // would otherwise draw a label for each onto the same few pixels.
        if (!marksFit(pw) || !marksFit(double(gridPanelHeight(wall))))
            return;
        const double size = cellLabelFontSize(wall, s);
        const QFont font = monospacedFont(QFont::DemiBold);
        p.setPen(withOpacity(kWhiteColor, 0.9));
        // A number can reach past its cell (small cells, or lifted above a big triangle).
        const QRectF area = grown(visible, pw + 12 * size);
        forCellsMeeting(area, [&](int64_t c, int64_t i, const GridCell &) {
            const CellLabel label = cellLabel(wall, c, i);
            drawAnchoredText(p, label.text, font, size, s, label.anchor,
                             label.trailing ? TextAnchor::bottomTrailing : TextAnchor::bottomLeading);
        });
    }

    // 0 … count − 1: a row whose labels are all kept.
    static std::vector<size_t> everyIndex(size_t count)
    {
        std::vector<size_t> indexes(count);
        std::iota(indexes.begin(), indexes.end(), size_t(0));
        return indexes;
    }

    void drawProcessorZones(const ProcessorZones &zones, bool lines, bool labels)
    {
        if (zones.isEmpty())
            return;
        if (zones.standsInColumns()) {
            drawColumnBandZones(zones, lines, labels);
            return;
        }
        if (lines)
            drawZoneLines(zones);
        if (!labels)
            return;

        const double titleSize = zoneTitleFontSize(wall, s, spec.processorOverlayScale);
        const double outputSize = zoneOutputFontSize(wall, s, spec.processorOverlayScale);
        const QFont titleFont = monospacedFont(QFont::Bold);
        const QFont outputFont = monospacedFont(QFont::Medium);
        const QColor titleColor = withOpacity(kYellowColor, 0.95);
        const QColor outputColor = withOpacity(kYellowColor, 0.8);
        const double offset = kZoneLabelOffset / s;
        const double gap = kZoneLabelGap / s;
        // A title is centred on its zone and can be wider than the zone.
        const QRectF area = grown(visible, 12 * titleSize);

        // Labels that would cover one another are left out: the choice walks the whole screen from
        // its top-left zone, so the same labels show however the view is scrolled. Only a label
        // whose middle lies clear of the last one kept is measured.
        const double titleHeight = anchoredTextSize(QStringLiteral("0"), titleFont, titleSize, s).height();
        const auto rowMiddle = [&](size_t j) {
            return (double(zones.zoneTop(int64_t(j))) + double(zones.zoneBottom(int64_t(j)))) / 2;
        };
        const std::vector<size_t> rows = labelsKeptApart(
            size_t(zones.rowZoneCount()), rowMiddle,
            [&](size_t j) { return LabelSpan{rowMiddle(j) - titleHeight / 2, rowMiddle(j) + titleHeight / 2}; }, gap);
        // Each row of units is cut across on its own.
        const auto columnsOf = [&](int64_t j) {
            return zones.columnZonesMeeting(-std::numeric_limits<double>::infinity(),
                                            std::numeric_limits<double>::infinity(), j);
        };
        const auto meetsArea = [&](int64_t j, int64_t k) {
            return double(zones.zoneTop(j)) < area.bottom() && double(zones.zoneBottom(j)) > area.top() &&
                   double(zones.zoneLeft(k, j)) < area.right() && double(zones.zoneRight(k, j)) > area.left();
        };
        for (const size_t row : rows) {
            const int64_t j = int64_t(row);
            if (double(zones.zoneTop(j)) >= area.bottom() || double(zones.zoneBottom(j)) <= area.top())
                continue;
            const std::vector<int64_t> columns = columnsOf(j);
            const auto columnMiddle = [&](size_t i) {
                return (double(zones.zoneLeft(columns[i], j)) + double(zones.zoneRight(columns[i], j))) / 2;
            };
            const auto halfWidth = [&](size_t i) {
                return anchoredTextSize(zones.title(j, columns[i]), titleFont, titleSize, s).width() / 2;
            };
            const auto zoneWidth = [&](size_t i) {
                return double(zones.zoneRight(columns[i], j) - zones.zoneLeft(columns[i], j));
            };
            // The title's size within its zone.
            const auto titleFitting = [&](size_t i) { return sizeFitting(2 * halfWidth(i), zoneWidth(i) - gap, titleSize); };
            const auto titleSpan = [&](size_t i) -> std::optional<LabelSpan> {
                const double half = halfWidth(i) * titleFitting(i) / titleSize;
                return LabelSpan{columnMiddle(i) - half, columnMiddle(i) + half};
            };
            // Unit numbers run one way along a row and digits are as wide as each other: the
            // narrowest and the widest title stand at the ends of the row. No label within the
            // narrowest half width of the last one kept can fit; zones each wider than the widest
            // title and the room between two hold every title clear of its neighbours, all kept.
            const double first = columns.empty() ? 0.0 : halfWidth(0);
            const double last = columns.empty() ? 0.0 : halfWidth(columns.size() - 1);
            const bool allFit = std::ranges::all_of(columns, [&](int64_t k) {
                return double(zones.zoneRight(k, j) - zones.zoneLeft(k, j)) >= 2 * std::max(first, last) + gap;
            });
            p.setPen(titleColor);
            // A title drawn smaller keeps at least a third of its half width.
            for (const size_t i : allFit ? everyIndex(columns.size())
                                         : labelsKeptApartInOrder(columns.size(), columnMiddle, titleSpan, gap,
                                                                  std::min(first, last) / 3)) {
                const int64_t k = columns[i];
                if (meetsArea(j, k))
                    drawAnchoredText(p, zones.title(j, k), titleFont, allFit ? titleSize : titleFitting(i), s,
                                     QPointF(columnMiddle(i), rowMiddle(row)), TextAnchor::center);
            }
        }
        const double outputHeight = anchoredTextSize(QStringLiteral("0"), outputFont, outputSize, s).height();
        const auto outputTop = [&](size_t j) { return double(zones.zoneTop(int64_t(j))) + offset; };
        const std::vector<size_t> outputRows = labelsKeptApart(
            size_t(zones.rowZoneCount()), outputTop,
            [&](size_t j) { return LabelSpan{outputTop(j), outputTop(j) + outputHeight}; }, gap);
        for (const size_t row : outputRows) {
            const int64_t j = int64_t(row);
            if (double(zones.zoneTop(j)) >= area.bottom() || double(zones.zoneBottom(j)) <= area.top())
                continue;
            const std::vector<int64_t> columns = columnsOf(j);
            const auto outputLeft = [&](size_t i) { return double(zones.zoneLeft(columns[i], j)) + offset; };
            // The label's size within its zone, an offset clear of either edge.
            const auto outputFitting = [&](size_t i, const QString &text) {
                const double room = double(zones.zoneRight(columns[i], j) - zones.zoneLeft(columns[i], j)) - 2 * offset;
                return sizeFitting(anchoredTextSize(text, outputFont, outputSize, s).width(), room, outputSize);
            };
            // The top-left zone of processor units has no output label.
            const auto outputSpan = [&](size_t i) -> std::optional<LabelSpan> {
                const std::optional<QString> text = zones.outputLabel(j, columns[i]);
                if (!text)
                    return std::nullopt;
                return LabelSpan{outputLeft(i),
                                 outputLeft(i) + anchoredTextSize(*text, outputFont, outputFitting(i, *text), s).width()};
            };
            // Positions grow to the right: the widest label is the last zone's. Zones each wider
            // than it and the room after it keep every label.
            const std::optional<QString> widest = columns.empty() ? std::nullopt : zones.outputLabel(j, columns.back());
            const double most = widest ? anchoredTextSize(*widest, outputFont, outputSize, s).width() : 0.0;
            const bool allFit = std::all_of(columns.begin(), columns.end() - (columns.empty() ? 0 : 1), [&](int64_t k) {
                return double(zones.zoneRight(k, j) - zones.zoneLeft(k, j)) >= most + gap;
            });
            p.setPen(outputColor);
            for (const size_t i : allFit ? everyIndex(columns.size())
                                         : labelsKeptApartInOrder(columns.size(), outputLeft, outputSpan, gap)) {
                const int64_t k = columns[i];
                if (!meetsArea(j, k))
                    continue;
                if (const std::optional<QString> output = zones.outputLabel(j, k))
                    drawAnchoredText(p, *output, outputFont, outputFitting(i, *output), s,
                                     QPointF(double(zones.zoneLeft(k, j)) + offset, double(zones.zoneTop(j)) + offset),
                                     TextAnchor::topLeading);
            }
        }
    }

    // Units in bands of columns, each band cut down on its own: a line down each band's edge and
    // across the band where its units part; each unit titled in its middle, its output at its
    // top left. Labels are made smaller to fit their band, and down a band they are kept apart as
    // along a row.
    void drawColumnBandZones(const ProcessorZones &zones, bool lines, bool labels)
    {
        if (lines)
            drawColumnBandLines(zones);
        if (labels)
            drawColumnBandLabels(zones);
    }

    void drawColumnBandLines(const ProcessorZones &zones)
    {
        const double lineWidth = zoneLineWidth(s, spec.processorOverlayScale);
        const double dash = kDashLength / s;
        const double period = kDashPeriod / s;
        const QRectF area = grown(visible, lineWidth);
        std::vector<QLineF> segments;
        // The dashes of a line over [from, to): one a period from 0, as along rows of units.
        const auto dashes = [&](double from, double to, auto add) {
            for (double at = std::floor(from / period) * period; at < to; at += period) {
                if (at + dash > from)
                    add(std::max(at, from), std::min(at + dash, to));
            }
        };
        // Down the panels the units drive only.
        const double top = std::max({0.0, double(zones.areaTop()), area.top()});
        const double bottom = std::min({height, double(zones.areaBottom()), area.bottom()});
        for (int64_t band = 0; band < zones.bandCount(); ++band) {
            const double left = double(zones.zoneLeft(band));
            const double right = std::min(double(zones.zoneRight(band)), width);
            if (band > 0 && left >= area.left() && left <= area.right())
                dashes(top, bottom, [&](double y0, double y1) { segments.emplace_back(left, y0, left, y1); });
            if (right <= area.left() || left >= area.right())
                continue;
            for (int64_t unit = 1; unit < zones.unitsDown(band); ++unit) {
                const double y = double(zones.zoneTop(unit, band));
                if (y < area.top() || y > area.bottom())
                    continue;
                dashes(left, right, [&](double x0, double x1) { segments.emplace_back(x0, y, x1, y); });
            }
        }
        const QColor color = withOpacity(kYellowColor, 0.9);
        p.setPen(strokePen(color, lineWidth));
        p.drawLines(segments.data(), int(segments.size()));
    }

    void drawColumnBandLabels(const ProcessorZones &zones)
    {
        const double titleSize = zoneTitleFontSize(wall, s, spec.processorOverlayScale);
        const double outputSize = zoneOutputFontSize(wall, s, spec.processorOverlayScale);
        const QFont titleFont = monospacedFont(QFont::Bold);
        const QFont outputFont = monospacedFont(QFont::Medium);
        const double offset = kZoneLabelOffset / s;
        const double gap = kZoneLabelGap / s;
        const double titleHeight = anchoredTextSize(QStringLiteral("0"), titleFont, titleSize, s).height();
        const double outputHeight = anchoredTextSize(QStringLiteral("0"), outputFont, outputSize, s).height();
        const QRectF labels = grown(visible, 12 * titleSize);
        for (int64_t band = 0; band < zones.bandCount(); ++band) {
            const double left = double(zones.zoneLeft(band));
            const double right = std::min(double(zones.zoneRight(band)), width);
            if (right <= labels.left() || left >= labels.right())
                continue;
            const auto middle = [&](size_t unit) {
                return (double(zones.zoneTop(int64_t(unit), band)) + double(zones.zoneBottom(int64_t(unit), band))) / 2;
            };
            const std::vector<size_t> kept = labelsKeptApart(
                size_t(zones.unitsDown(band)), middle,
                [&](size_t unit) { return LabelSpan{middle(unit) - titleHeight / 2, middle(unit) + titleHeight / 2}; },
                gap);
            p.setPen(withOpacity(kYellowColor, 0.95));
            for (const size_t unit : kept) {
                const QString title = zones.title(int64_t(unit), band);
                if (middle(unit) < labels.top() || middle(unit) > labels.bottom())
                    continue;
                // A band narrower than its title (the narrow last band) takes it smaller, so that
                // it stays within the band and its unit's own file.
                const double size =
                    sizeFitting(anchoredTextSize(title, titleFont, titleSize, s).width(), right - left - gap, titleSize);
                drawAnchoredText(p, title, titleFont, size, s, QPointF((left + right) / 2, middle(unit)),
                                 TextAnchor::center);
            }
            p.setPen(withOpacity(kYellowColor, 0.8));
            for (int64_t unit = 0; unit < zones.unitsDown(band); ++unit) {
                const std::optional<QString> output = zones.outputLabel(unit, band);
                const double top = double(zones.zoneTop(unit, band));
                const double bottom = double(zones.zoneBottom(unit, band));
                // Clear of the title in the middle of the unit.
                if (!output || top + offset + outputHeight > (top + bottom) / 2 - titleHeight / 2
                    || top >= labels.bottom() || bottom <= labels.top())
                    continue;
                // Made smaller to fit the band; one that does not fit even so is left out.
                const double wide = anchoredTextSize(*output, outputFont, outputSize, s).width();
                const double room = right - left - 2 * offset;
                const double size = sizeFitting(wide, room, outputSize);
                if (wide * size / outputSize <= room)
                    drawAnchoredText(p, *output, outputFont, size, s, QPointF(left + offset, top + offset),
                                     TextAnchor::topLeading);
            }
        }
    }

    // The first index in [from, end) for which `before` is false; `before` holds for a leading
    // stretch of the indexes only.
    template <class Before>
    static int64_t firstNotBefore(int64_t from, int64_t end, Before before)
    {
        while (from < end) {
            const int64_t middle = from + (end - from) / 2;
            if (before(middle))
                from = middle + 1;
            else
                end = middle;
        }
        return from;
    }

    // Zone lines next to each other along one axis: a line alone (first == last), or neighbours
    // whose strokes overlap. Between `second` and `penultimate`, the second and last-but-one
    // distinct lines, every point lies under at least two strokes.
    struct LineRun
    {
        double first = 0;
        double second = 0;
        double penultimate = 0;
        double last = 0;
        bool alone() const { return last <= first; }
    };

    // Calls f(run) for the lines at(k), k in [begin, end), ascending, gathered into runs of lines
    // at most `joined` apart. Lines within a device pixel of the last one visited are passed
    // over, as forCellsShown passes over cells: a thousand units cut into a few pixels cost a step
    // per pixel. A run's first and last lines are always found.
    template <class At, class F>
    void forLineRuns(int64_t begin, int64_t end, At at, double joined, F f) const
    {
        const double pixel = 1.0 / devicePixels;
        for (int64_t k = begin; k < end;) {
            const int64_t runBegin = k;
            double last = at(k);
            int64_t next = k + 1;
            for (;;) {
                next = firstNotBefore(k + 1, end, [&](int64_t i) { return at(i) < last + pixel; });
                last = at(next - 1);
                if (next == end || at(next) - last > joined)
                    break;
                k = next;
                last = at(k);
            }
            LineRun run{at(runBegin), 0, 0, last};
            if (!run.alone()) {
                run.second = at(firstNotBefore(runBegin, next, [&](int64_t i) { return at(i) <= run.first; }));
                run.penultimate = at(firstNotBefore(runBegin, next, [&](int64_t i) { return at(i) < run.last; }) - 1);
            }
            f(run);
            k = next;
        }
    }

    // Dashes are separate segments: a pen's dash pattern counts in pen widths, and these are
    // meant in view points whatever the line width. Lines whose strokes overlap (a screen of
    // many units seen whole) are drawn as one band per dash instead of a stroke per line, and a
    // row of units within a device pixel of the last one drawn takes that row's column lines.
    void drawZoneLines(const ProcessorZones &zones)
    {
        const double lineWidth = zoneLineWidth(s, spec.processorOverlayScale);
        const double half = lineWidth / 2;
        const double dash = kDashLength / s;
        const double period = kDashPeriod / s;
        const double pixel = 1.0 / devicePixels;
        // Closer than half a line width, every point between two lines lies under both strokes.
        const double joined = std::max(half, pixel);
        const QRectF area = grown(visible, lineWidth);
        std::vector<QLineF> segments;
        // A band is filled once over the strokes' whole extent and once more where they overlap,
        // as overlapping strokes of the translucent pen add up.
        std::vector<QRectF> bands;
        // Pieces of the bands down the picture by their left and right edges: a piece that meets
        // the one above it extends it, so a band down a thousand rows of units is one rectangle
        // per dash, with no seam where rows of units meet.
        std::map<std::pair<double, double>, std::vector<std::pair<double, double>>> columnBandPieces,
            columnOverlapPieces;
        const auto addPiece = [](auto &pieces, double left, double right, double from, double to) {
            // A dash that ends above its row stands as its stroke does, from its end to the row's top.
            if (to < from)
                std::swap(from, to);
            std::vector<std::pair<double, double>> &band = pieces[{left, right}];
            if (!band.empty() && from >= band.back().first && from <= band.back().second)
                band.back().second = std::max(band.back().second, to);
            else
                band.emplace_back(from, to);
        };

        // Dash starts at 0, period, 2 × period … below `end`, from the first that reaches `from`.
        const auto dashStarts = [&](double from, double end, auto add) {
            const int64_t first = std::max<int64_t>(int64_t(std::floor((from - dash) / period)), 0);
            for (int64_t m = first; double(m) * period < end; ++m)
                add(double(m) * period);
        };

        // Column boundaries run down their row zone only: rows of units are cut on their own.
        const int64_t rowCount = height > 0 ? zones.rowZoneCount() : 0;
        const auto rowTop = [&](int64_t j) { return std::max(double(zones.zoneTop(j)), 0.0); };
        const auto rowBottom = [&](int64_t j) { return std::min(double(zones.zoneBottom(j)), height); };
        // Row boundaries out of order (bands added after rows of units) are looked at one by one.
        const bool rowsAscend = std::ranges::is_sorted(zones.rowBoundaries());
        const int64_t firstRow =
            rowsAscend ? firstNotBefore(0, rowCount, [&](int64_t j) { return rowBottom(j) <= area.top(); }) : 0;
        const int64_t endRow =
            rowsAscend ? firstNotBefore(firstRow, rowCount, [&](int64_t j) { return rowTop(j) < area.bottom(); })
                       : rowCount;
        // The pieces of each dash down the rows drawn as one, from where the stroke starts to where
        // it ends: a dash that ends above a row's top runs up to it from its end.
        std::vector<std::pair<double, double>> pieces;
        for (int64_t j = firstRow; j < endRow;) {
            const int64_t nextRow =
                rowsAscend ? firstNotBefore(j + 1, endRow, [&](int64_t i) { return rowTop(i) < rowTop(j) + pixel; })
                           : j + 1;
            pieces.clear();
            for (int64_t i = j; i < nextRow; ++i) {
                const double top = rowTop(i);
                const double bottom = rowBottom(i);
                if (top >= area.bottom() || bottom <= area.top())
                    continue;
                // Nothing above the panels the units drive (a canvas window's top).
                dashStarts(std::max(area.top(), top), std::min(bottom, area.bottom()), [&](double y) {
                    if (y + dash > double(zones.areaTop()))
                        pieces.emplace_back(std::max(y, top), std::min(y + dash, bottom));
                });
            }
            if (nextRow - j > 1) {
                // Rows within a device pixel of each other: their pieces of each dash joined.
                for (auto &[from, to] : pieces) {
                    if (to < from)
                        std::swap(from, to);
                }
                std::ranges::sort(pieces);
                size_t kept = 0;
                for (const auto &piece : pieces) {
                    if (kept > 0 && piece.first <= pieces[kept - 1].second)
                        pieces[kept - 1].second = std::max(pieces[kept - 1].second, piece.second);
                    else
                        pieces[kept++] = piece;
                }
                pieces.resize(kept);
            }
            const auto columnAt = [&](int64_t k) { return double(zones.columnBoundary(k, j)) * pw; };
            const int64_t count = zones.columnBoundaryCount(j);
            const int64_t first = firstNotBefore(0, count, [&](int64_t k) { return columnAt(k) < area.left(); });
            const int64_t end = firstNotBefore(first, count, [&](int64_t k) { return columnAt(k) <= area.right(); });
            forLineRuns(first, end, columnAt, joined, [&](const LineRun &run) {
                for (const auto &[y0, y1] : pieces) {
                    if (run.alone()) {
                        segments.emplace_back(run.first, y0, run.first, y1);
                        continue;
                    }
                    addPiece(columnBandPieces, run.first - half, run.last + half, y0, y1);
                    if (run.second - half < run.penultimate + half)
                        addPiece(columnOverlapPieces, run.second - half, run.penultimate + half, y0, y1);
                }
            });
            j = nextRow;
        }
        if (width > 0) {
            std::vector<int64_t> boundaries = zones.rowBoundaries();
            if (!rowsAscend)
                std::ranges::sort(boundaries);
            const auto rowAt = [&](int64_t k) { return double(boundaries[size_t(k)]); };
            const auto count = int64_t(boundaries.size());
            const int64_t first = firstNotBefore(0, count, [&](int64_t k) { return rowAt(k) < area.top(); });
            const int64_t end = firstNotBefore(first, count, [&](int64_t k) { return rowAt(k) <= area.bottom(); });
            // Across the panels the units drive only.
            const double left = std::max(area.left(), double(zones.areaLeft()));
            const double right = std::min({width, double(zones.areaRight()), area.right()});
            forLineRuns(first, end, rowAt, joined, [&](const LineRun &run) {
                dashStarts(left, right, [&](double x) {
                    const double x0 = std::max(x, left);
                    const double x1 = std::min(x + dash, right);
                    if (x1 <= x0)
                        return;
                    if (run.alone()) {
                        segments.emplace_back(x0, run.first, x1, run.first);
                        return;
                    }
                    bands.emplace_back(QPointF(x0, run.first - half), QPointF(x1, run.last + half));
                    if (run.second - half < run.penultimate + half)
                        bands.emplace_back(QPointF(x0, run.second - half), QPointF(x1, run.penultimate + half));
                });
            });
        }
        const QColor color = withOpacity(kYellowColor, 0.9);
        p.setPen(strokePen(color, lineWidth));
        p.drawLines(segments.data(), int(segments.size()));
        for (const auto *bandPieces : {&columnBandPieces, &columnOverlapPieces}) {
            for (const auto &[edges, stretches] : *bandPieces) {
                for (const auto &[top, bottom] : stretches)
                    bands.emplace_back(QPointF(edges.first, top), QPointF(edges.second, bottom));
            }
        }
        for (const QRectF &band : bands)
            p.fillRect(band, color);
    }

    QPainter &p;
    const ScreenWall &wall;
    const double s;
    const GridSpec &spec;
    const double pw;
    const double width;
    const double height;
    const QRectF visible;
    const double devicePixels;
};

} // namespace

double usableScale(double scale)
{
    return std::isfinite(scale) && scale > 0 ? scale : 1.0;
}

void drawCanvasGuides(QPainter &painter, const QRectF &rect, double scale)
{
    const double s = usableScale(scale);
    const double d = std::min(rect.width(), rect.height());
    QPainterPath path;
    path.moveTo(rect.topLeft());
    path.lineTo(rect.bottomRight());
    path.moveTo(rect.bottomLeft());
    path.lineTo(rect.topRight());
    path.addEllipse(QRectF(rect.center().x() - d / 2, rect.center().y() - d / 2, d, d));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.strokePath(path, strokePen(kWhiteColor, kGuideWidth / s));
    painter.restore();
}

void paintScreenGrid(QPainter &painter, const GridSpec &spec)
{
    painter.save();
    GridPainter(painter, spec).paint();
    painter.restore();
}

void paintScreenGridZoneLabels(QPainter &painter, const GridSpec &spec)
{
    painter.save();
    GridPainter(painter, spec).paintZoneLabelsAlone();
    painter.restore();
}

std::vector<QRectF> panelLabelBoxes(const ScreenWall &wall, double scale, const QRectF &area)
{
    std::vector<QRectF> boxes;
    const double s = usableScale(scale);
    const double pw = double(gridPanelWidth(wall));
    // As drawPanelLabels: cells too small to be marked are not numbered.
    if (drawsNoGrid(wall) || isProjector(wall) || pw * s < kMinMarkedCellPixels
        || double(gridPanelHeight(wall)) * s < kMinMarkedCellPixels)
        return boxes;
    const double size = cellLabelFontSize(wall, s);
    const QFont font = monospacedFont(QFont::DemiBold);
    // A number can reach past its cell, as drawPanelLabels allows for.
    const QRectF reach = grown(area, pw + 12 * size);
    const auto [c0, c1] = ledColumnsMeeting(wall, reach.left(), reach.right());
    for (int64_t c = c0; c < c1; ++c) {
        const auto [i0, i1] = ledCellsMeeting(wall, c, reach.top(), reach.bottom());
        for (int64_t i = i0; i < i1; ++i) {
            if (ledCell(wall, c, i).height <= 0)
                continue;
            const QRectF box = cellLabelBox(cellLabel(wall, c, i), font, size, s);
            if (box.intersects(area))
                boxes.push_back(box);
        }
    }
    return boxes;
}

void paintScreenGridPill(QPainter &painter, const GridSpec &spec)
{
    painter.save();
    GridPainter(painter, spec).paintPillAlone();
    painter.restore();
}

} // namespace vm
