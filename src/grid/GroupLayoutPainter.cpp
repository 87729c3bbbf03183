/*
 * Draws a finished GroupLayout with a QPainter, in points, from back to front. The entry function
 * at the bottom clips to the frame, works out the visible rectangle and the device scale once, and
 * hands both to the helpers, which only read the layout. The background grid, the members and the
 * zone lines skip what lies outside the visible rectangle; labels are all placed first and only
 * their drawing is skipped. The helpers set their own pens, so their order decides what covers
 * what, not how each looks.
 */
#include "grid/GroupLayoutPainter.h"

#include "grid/AnchoredText.h"
#include "grid/LabelPlacement.h"
#include "grid/PaintStrokes.h"
#include "grid/RenderColors.h"
#include "grid/ScreenGrid.h"
#include "grid/ScreenGridGeometry.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace vm {

namespace {

// In points: zone labels stand this far inside their zone's top-left corner, and every label at
// least a gap from the others.
constexpr double kLabelInset = 4;
constexpr double kLabelGap = 3;

// The visible part of the frame, in points.
QRectF visibleRect(const QPainter &painter, const QRectF &frame)
{
    // Without a clip Qt reports an empty clip rectangle, which would make everything count as
    // hidden, so the whole frame is taken instead.
    if (!painter.hasClipping())
        return frame;
    return painter.clipBoundingRect().intersected(frame);
}

void drawBackgroundGrid(QPainter &painter, const GroupLayout &layout, const QRectF &visible)
{
    const double pw = layout.pw;
    // Lines this close would merge into a grey haze. The test also keeps a zero or negative panel
    // width out of the divisions below.
    if (pw <= 4 || visible.isEmpty())
        return;
    const double W = layout.frame.width();
    const double H = layout.frame.height();
    QPen pen = strokePen(withOpacity(kWhiteColor, 0.06), 0.5);
    setDashInPoints(pen, 3, 3);
    painter.setPen(pen);
    const int64_t lastI = static_cast<int64_t>(std::ceil(W / pw));
    const int64_t lastJ = static_cast<int64_t>(std::ceil(H / pw));
    const int64_t firstVisibleI = std::max<int64_t>(static_cast<int64_t>(std::floor(visible.left() / pw)), 0);
    const int64_t lastVisibleI = std::min<int64_t>(static_cast<int64_t>(std::ceil(visible.right() / pw)), lastI);
    const int64_t firstVisibleJ = std::max<int64_t>(static_cast<int64_t>(std::floor(visible.top() / pw)), 0);
    const int64_t lastVisibleJ = std::min<int64_t>(static_cast<int64_t>(std::ceil(visible.bottom() / pw)), lastJ);
    QPainterPath path;
    for (int64_t i = firstVisibleI; i <= lastVisibleI; ++i) {
        const double x = static_cast<double>(i) * pw;
        // Each line starts at the frame's edge, not at the visible one, because dashes count from
        // a line's start and would otherwise crawl as the view scrolls.
        path.moveTo(x, 0);
        path.lineTo(x, H);
    }
    for (int64_t j = firstVisibleJ; j <= lastVisibleJ; ++j) {
        const double y = static_cast<double>(j) * pw;
        path.moveTo(0, y);
        path.lineTo(W, y);
    }
    painter.drawPath(path);
}

// The title in the member's bottom-left corner: on a dark rounded plate, 4 points in.
void drawMemberTitle(QPainter &painter, const LayoutMember &member, double pw, double scale)
{
    if (member.title.isEmpty())
        return;
    const double size = memberTitleFontSize(pw);
    QFont font = systemFont(QFont::DemiBold);
    // A pixel size is a whole number, so the text is measured at 100 and scaled down: an advance
    // of 640 at size 12 gives 76.8 points. Fractional sizes keep their exact width this way.
    font.setPixelSize(100);
    const QFontMetricsF metrics(font);
    const double textWidth = metrics.horizontalAdvance(member.title) * size / 100;
    const double textHeight = (metrics.ascent() + metrics.descent()) * size / 100;
    // The plate is the text plus 5 points on either side and 3 above and below. Text 12 points
    // high gives a plate of 18, whose top lies 22 points above the member's bottom edge.
    const QRectF plate(member.rect.left() + 4, member.rect.bottom() - 4 - (textHeight + 6), textWidth + 10,
                       textHeight + 6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(kBlackColor, 0.55));
    painter.drawRoundedRect(plate, 3, 3);
    painter.setPen(withOpacity(kWhiteColor, 0.75));
    drawAnchoredText(painter, member.title, systemFont(QFont::DemiBold), size, scale,
                     QPointF(plate.left() + 5, plate.top() + 3), TextAnchor::topLeading);
}

void drawMember(QPainter &painter, const GroupLayout &layout, const LayoutMember &member, const QRectF &visible,
                double scale)
{
    if (member.rect.isEmpty() || !member.rect.intersects(visible))
        return;
    painter.save();
    // The whole source wall is painted below, even for a tile, so this clip is what hides the
    // columns that belong to another tile.
    painter.setClipRect(member.rect, Qt::IntersectClip);
    {
        // The tile shows its columns of the source wall: the second part of a split from the
        // split column on, each tile of the wall drawn once, where it stands.
        const ScreenWall *wall = member.wall;
        // A second part of 4 panels on a wall of 10 starts at column 6. The lower bound keeps a
        // tile wider than its wall at column 0.
        const int64_t firstColumn =
            member.isTile && member.isPart2 ? std::max<int64_t>(wall->widthPanels - member.panels, 0) : 0;
        painter.save();
        // Qt applies the last transform to the coordinates first: the column shift is in the
        // picture's own pixels, then comes the scale, then the move to the member's corner. In
        // another order the shift would be measured in points.
        painter.translate(member.rect.topLeft());
        painter.scale(member.scale, member.scale);
        painter.translate(-double(firstColumn * projectorStepX(*wall)), 0);
        GridSpec spec{*wall};
        spec.scale = member.scale;
        spec.showPanelLabels = layout.options.showPanelLabels;
        spec.showLogo = true;
        paintScreenGrid(painter, spec);
        painter.restore();
    }
    // The picture's transform is already undone here, so the title is laid out in points, but the
    // member's clip still holds and cuts a title that is too long.
    if (layout.options.showTitles)
        drawMemberTitle(painter, member, layout.pw, scale);
    // Lifts the member's clip before the outline, whose outer half it would cut away.
    painter.restore();

    // The outline lies on the member's edge, half of it outside.
    std::optional<QColor> outline;
    // A second part keeps its cyan outline even when it is dragged; the glow below depends on the
    // drag alone.
    if (member.isTile && member.isPart2)
        outline = withOpacity(kCyanColor, 0.55);
    else if (member.isDragged)
        outline = withOpacity(kWhiteColor, 0.8);
    if (!outline)
        return;
    painter.setBrush(Qt::NoBrush);
    if (member.isDragged) {
        // A soft white glow around the wall in the hand.
        for (int ring = 1; ring <= 3; ++ring) {
            // The strokes are 4.5, 7.5 and 10.5 points wide on the same edge. All three overlap
            // near it and only the widest reaches 5.25 points out, so the faint opacities add up
            // inwards to a soft falloff.
            painter.setPen(strokePen(withOpacity(kWhiteColor, 0.2 / 3), 1.5 + 3.0 * ring));
            painter.drawRect(member.rect);
        }
    }
    painter.setPen(strokePen(*outline, 1.5));
    painter.drawRect(member.rect);
}

void drawManualCanvasFrame(QPainter &painter, const GroupLayout &layout)
{
    QPen pen = strokePen(withOpacity(kWhiteColor, 0.3), 1.5);
    setDashInPoints(pen, 6, 4);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Framed by the content size, since the canvas frame has a minimum height and can be taller
    // than the canvas itself.
    painter.drawRect(QRectF(QPointF(0, 0), layout.content));
}

void drawSubgroupFrames(QPainter &painter, const GroupLayout &layout)
{
    QPen pen = strokePen(withOpacity(kAccentColor, 0.75), 2, Qt::RoundCap, Qt::RoundJoin);
    setDashInPoints(pen, 5, 3);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const SubgroupFrame &frame : layout.subgroupFrames)
        painter.drawRoundedRect(frame.box.adjusted(-4, -4, 4, 4), 6, 6);
}

// Collects the dashes of every kind of divider in one list and strokes them with a single pen in
// one call. Dividers outside the view are passed over, and long ones add only the dashes near it.
void drawProcessorZoneLines(QPainter &painter, const ZoneGrid &zones, const QRectF &visible)
{
    const double W = zones.drawing.width();
    const double H = zones.drawing.height();
    if (visible.isEmpty())
        return;
    const QColor lineColor = withOpacity(kYellowColor, 0.9);
    painter.setPen(strokePen(lineColor, 2.5));
    // Dashes of 6 points every 10, each its own stroke, over the visible stretch only.
    std::vector<QLineF> dashes;
    // Steps back to a multiple of 10, never below 0, so dashes keep their places while the view
    // scrolls. Callers pass a point 10 before the view to catch a dash that reaches into it: a top
    // of 57 starts at 40.
    const auto firstStep = [](double from) { return std::max(0.0, std::floor(from / 10) * 10); };
    // The stroke is 2.5 points wide, so a divider whose centre is just outside the view can still
    // show its edge.
    const double margin = 2.5;
    if (H > 0)
        for (double x : zones.verticalDividers()) {
            if (x < visible.left() - margin || x > visible.right() + margin)
                continue;
            // The last dash is cut at the drawing's edge: with a height of 104 it runs from 100 to
            // 104.
            for (double y = firstStep(visible.top() - 10); y < H && y <= visible.bottom(); y += 10)
                dashes.emplace_back(x, y, x, std::min(y + 6, H));
        }
    if (W > 0)
        for (double y : zones.horizontalDividers()) {
            if (y < visible.top() - margin || y > visible.bottom() + margin)
                continue;
            for (double x = firstStep(visible.left() - 10); x < W && x <= visible.right(); x += 10)
                dashes.emplace_back(x, y, std::min(x + 6, W), y);
        }
    for (const ZoneGrid::BandDivider &divider : zones.bandDividers()) {
        if (divider.y < visible.top() - margin || divider.y > visible.bottom() + margin)
            continue;
        // A band may reach beyond the drawing, so its dashes end at whichever edge comes first.
        const double right = std::min(divider.right, W);
        for (double x = std::max(firstStep(visible.left() - 10), divider.left); x < right && x <= visible.right(); x += 10)
            dashes.emplace_back(x, divider.y, std::min(x + 6, right), divider.y);
    }
    // Units side by side in a zone row: dashes down that row only.
    for (const ZoneGrid::Cut &cut : zones.unitCuts()) {
        if (cut.x < visible.left() - margin || cut.x > visible.right() + margin)
            continue;
        for (double y = std::max(firstStep(visible.top() - 10), cut.top); y < cut.bottom && y <= visible.bottom(); y += 10)
            dashes.emplace_back(cut.x, y, cut.x, std::min(y + 6, cut.bottom));
    }
    painter.drawLines(dashes.data(), static_cast<int>(dashes.size()));
}

// The zones' titles, then their origins, then the members' positions: each measured with the
// font it is drawn in and placed clear of those before it, a title within its cell's width at
// the top of its zone row, an origin or position moved down below a label it would cover. The
// whole canvas is laid out, so a scrolled view shows the same labels.
void drawLabels(QPainter &painter, const GroupLayout &layout, const QRectF &visible, double scale)
{
    LabelPlacer placer(kLabelGap);
    // A label may reach past its cell, so look a little wider.
    const QRectF around = visible.adjusted(-200, -40, 200, 40);
    // Places a label, then draws it in the pen the caller has set. Placing comes before the
    // visibility test so that a label out of view still takes its room; otherwise the others would
    // jump while scrolling. A label that gets no place is left out.
    const auto draw = [&](const QString &text, const QFont &font, double size, const QPointF &at, double floor) {
        const std::optional<QRectF> box = placer.place(QRectF(at, anchoredTextSize(text, font, size, scale)), floor);
        if (box && box->intersects(around))
            drawAnchoredText(painter, text, font, size, scale, box->topLeft(), TextAnchor::topLeading);
    };
    if (layout.zones) {
        const double titleSize = zoneTitleFontSize(layout.pw);
        const double originSize = zoneOriginFontSize(layout.pw);
        const QFont titleFont = monospacedFont(QFont::Bold);
        const QFont originFont = monospacedFont(QFont::Medium);
        const std::vector<ZoneGrid::Label> labels = layout.zones->labels();
        painter.setPen(withOpacity(kYellowColor, 0.95));
        for (const ZoneGrid::Label &label : labels) {
            // The gap is taken off the cell's width so that titles of neighbouring cells stay
            // apart: a cell of 100 points leaves 97 for the text.
            const double size = fittedTextSize(label.title, titleFont, titleSize, scale, label.right - label.left - kLabelGap);
            const QSizeF box = anchoredTextSize(label.title, titleFont, size, scale);
            const QPointF at((label.left + label.right - box.width()) / 2, label.top + kLabelInset);
            // The lower limit is the title's own bottom edge, which leaves it no room to move
            // down.
            draw(label.title, titleFont, size, at, at.y() + box.height());
        }
        painter.setPen(withOpacity(kYellowColor, 0.8));
        for (const ZoneGrid::Label &label : labels) {
            if (!label.origin)
                continue;
            const double size = fittedTextSize(*label.origin, originFont, originSize, scale,
                                               label.right - label.left - kLabelInset - kLabelGap);
            // Starts level with the title, at the cell's left. Where the two would meet it may
            // move down, as far as the bottom of the zone row.
            draw(*label.origin, originFont, size, QPointF(label.left + kLabelInset, label.top + kLabelInset),
                 label.bottom);
        }
    }
    // Positions come last, so they give way to the zone labels and never push one aside.
    painter.setPen(withOpacity(kWhiteColor, 0.9));
    const QFont font = monospacedFont(QFont::Bold);
    const double size = coordinateFontSize(layout.pw);
    for (const GroupLayout::Coordinate &coordinate : layout.coordinates)
        draw(coordinate.text, font, size, coordinate.at, coordinate.bottom);
}

} // namespace

void paintGroupLayout(QPainter &painter, const GroupLayout &layout)
{
    const QRectF frame(QPointF(0, 0), layout.frame);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Set before the visible rectangle is read, and intersected so that a clip set by the caller
    // still counts.
    painter.setClipRect(frame, Qt::IntersectClip);
    const QRectF visible = visibleRect(painter, frame);
    // Read before any member's own scaling, so text in every helper is sized for the same device
    // scale.
    const double scale = deviceScale(painter);

    painter.fillRect(frame, kBlackColor);
    drawBackgroundGrid(painter, layout, visible);
    // The list's order is the stacking order, so a later member covers an earlier one.
    for (const LayoutMember &member : layout.members)
        drawMember(painter, layout, member, visible, scale);
    if (layout.manualCanvasFrame)
        drawManualCanvasFrame(painter, layout);
    drawSubgroupFrames(painter, layout);
    if (layout.zones)
        drawProcessorZoneLines(painter, *layout.zones, visible);
    drawLabels(painter, layout, visible, scale);
    if (layout.options.showGuideLines)
        drawCanvasGuides(painter, frame, 1.0);
    painter.restore();
}

} // namespace vm
