/*
 * Works in two stages: layoutPreviewItems sets every unit side by side in whole canvas pixels, and
 * drawLayoutPreview scales that layout into the strip. The layout's cursor is the shared state of
 * the first stage: each unit is placed at it and then moves it on by its own width and a gap.
 * Rectangles and group frames are collected separately, because the frames are drawn last, over
 * the screens. Page points come in only in the second stage, so positions and sizes before it are
 * all pixels.
 */
#include "mediaguide/LayoutPreview.h"

#include "grid/RenderColors.h"
#include "mediaguide/MediaGuideGeometry.h"
#include "mediaguide/MediaGuidePrimitives.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"

#include <QPainter>
#include <QPen>
#include <QSet>

#include <algorithm>

namespace vm {

namespace {

constexpr double kStripHeight = 160;
// In canvas pixels, not points, so the gap shrinks with the screens when the strip is scaled.
constexpr int64_t kUnitGap = 80;
constexpr QColor kStripFill = detail::srgbColor(0.051, 0.051, 0.067);
constexpr QColor kSeamColor = detail::srgbColor(0.227, 0.482, 0.835, 0.45);
constexpr QColor kGroupOutline = detail::srgbColor(0.227, 0.482, 0.835, 0.9);
constexpr QColor kLoneOutline = detail::srgbColor(1, 1, 1, 0.7);
constexpr QColor kFrameColor = detail::srgbColor(1, 1, 1, 0.3);
constexpr QColor kGroupNameColor = detail::srgbColor(0.7, 0.55, 1.0);
// Beyond eight seams a screen's panels are too narrow to tell apart in the strip.
constexpr int64_t kMaxSeamDivisions = 9;

// Shifts the tiles sideways only; their heights on the canvas stay as they are. The cursor is a
// copy, so moving layout.cursor on is left to the caller.
void addTiles(PreviewLayout &layout, const std::vector<MGRemapTile> &tiles, int64_t cursor, bool isGroup,
              const std::optional<QUuid> &group)
{
    for (const MGRemapTile &tile : tiles) {
        layout.items.push_back({tile.wall, cursor + tile.canvasX, tile.canvasY, tile.width, tile.height, isGroup,
                                group});
    }
}

// The screen is handed to remapTiles as a span of one, and without tiles it becomes a single
// rectangle of its canvas size. Either way the cursor moves by the canvas width and the gap: a
// screen 1920 wide placed at 0 puts the next unit at 2000.
void placeLoneScreen(PreviewLayout &layout, const ScreenWall &wall)
{
    const int64_t width = canvasWidth(wall);
    const std::optional<std::vector<MGRemapTile>> tiles = remapTiles(std::span<const ScreenWall>(&wall, 1));
    if (tiles)
        addTiles(layout, *tiles, layout.cursor, false, std::nullopt);
    else
        layout.items.push_back({wall, layout.cursor, 0, width, canvasHeight(wall), false, std::nullopt});
    layout.cursor += width + kUnitGap;
}

// The name is the first group name that any member carries, else the first member's name that is
// not empty, else "Group".
void placeGroup(PreviewLayout &layout, const std::vector<ScreenWall> &members, const QUuid &group)
{
    const auto named = std::find_if(members.begin(), members.end(),
                                    [](const ScreenWall &w) { return !w.groupName.isEmpty(); });
    QString name = QStringLiteral("Group");
    if (named != members.end()) {
        name = named->groupName;
    } else if (const auto titled = std::find_if(members.begin(), members.end(),
                                                [](const ScreenWall &w) { return !w.name.isEmpty(); });
               titled != members.end()) {
        name = titled->name;
    }

    // These point into members, which has to stay alive and unchanged until the places have been
    // read. The layout itself stores copies of the screens, so nothing in it refers to members
    // after the return.
    std::vector<const ScreenWall *> pointers;
    for (const ScreenWall &member : members)
        pointers.push_back(&member);

    // Drawn on the canvas the group is designed at (a group of mixed pitches as its members stand
    // in the room), each member past the margins its window holds before its panels.
    const GroupMembers refs(pointers);
    const GroupCanvasLayout drawn = isMixedPitchGroup(pointers) ? groupPhysicalLayout(refs) : groupDesignLayout(refs);
    int64_t frameW = drawn.width;
    int64_t frameH = drawn.height;
    // The first split screen's mode decides for the whole group. Without a split screen, or in
    // another mode, the members are shown at their layout places.
    const ScreenWall *split = firstSplitColumnWall(members);
    const std::optional<std::vector<MGRemapTile>> tiles =
        split && split->canvasRemapContentMode == CanvasRemapContentMode::remappedCanvas
            ? remapTiles(members)
            : std::nullopt;
    if (!isMixedPitchGroup(pointers) && tiles) {
        // When no extent is known, the frame keeps the size of the layout computed above.
        if (const std::optional<PixelExtent> extent = remapCanvasExtent(members)) {
            frameW = extent->width;
            frameH = extent->height;
        }
        addTiles(layout, *tiles, layout.cursor, true, group);
    } else {
        for (const GroupMemberPlace &place : drawn.places) {
            // A part cut on the canvas shows just its own columns.
            ScreenWall piece = *place.member;
            // The change is made on a copy. Seams are drawn from widthPanels, so a screen of 12
            // columns cut into 8 and 4 shows 7 seams on one piece and 3 on the other.
            if (!place.isWhole())
                piece.widthPanels = place.columns;
            // As far as its room reaches, as the design files region it; a group of mixed pitches
            // is designed whole, as its members stand.
            const PixelRect &r = isMixedPitchGroup(pointers) ? place.rect : place.shown;
            layout.items.push_back({piece, layout.cursor + r.x, r.y, r.width, r.height, true, group});
        }
    }
    // Must come before the cursor moves, since the frame starts at the same x as the group's
    // items.
    layout.groups.push_back({group, layout.cursor, 0, frameW, frameH, name});
    layout.cursor += frameW + kUnitGap;
}

void drawItem(PDFCanvas &canvas, const PreviewItem &item, const QRectF &rect, const MediaGuideTheme &theme,
              double bandRight)
{
    QPainter &painter = canvas.ctx;
    painter.save();
    painter.fillRect(rect, theme.panelBgCG);

    painter.setPen(QPen(kSeamColor, 0.4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    const int64_t columns = item.wall.widthPanels;
    if (rect.width() > 6 && columns >= 2) {
        // Seams lie between columns, so the count starts at 1: five columns across 100 points give
        // lines at 20, 40, 60 and 80. The outer edges belong to the outline, drawn afterwards.
        for (int64_t j = 1; j < std::min(columns, kMaxSeamDivisions); ++j) {
            const double x = rect.left() + double(j) * rect.width() / double(columns);
            painter.drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
        }
    }
    const int64_t rows = item.wall.heightRows;
    if (rect.height() > 6 && rows >= 2) {
        for (int64_t j = 1; j < std::min(rows, kMaxSeamDivisions); ++j) {
            const double y = rect.top() + double(j) * rect.height() / double(rows);
            painter.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
        }
    }
    painter.restore();
    strokeRect(painter, rect, item.isGroup ? kGroupOutline : kLoneOutline, 0.75);

    // A rectangle this small has no room for two lines of text and shows only its fill, seams and
    // outline.
    if (rect.width() <= 30 || rect.height() <= 14)
        return;
    // A twelfth of the width, kept between 5 and 8 points: 72 points wide gives 6, and from 96
    // points on it stays at 8.
    const double size = std::clamp(rect.width() / 12, 5.0, 8.0);
    // Centres a text block of at most 120 points and starts both lines at its left edge. A
    // rectangle 200 points wide starts its text 40 points in, one 60 points wide 2 points in.
    const double left = rect.left() + (rect.width() - std::min(120.0, rect.width() - 4)) / 2;
    // Puts the name's line just above the middle and the pixel size just below it, with 2 points
    // between the two.
    const double nameTop = rect.top() + rect.height() / 2 - size - 1;
    const QString name = item.wall.name.isEmpty() ? productShortLabel(item.wall) : item.wall.name;
    const PDFFont nameFont{size, QFont::DemiBold};
    // A long name stops at the band's edge, which is also the page margin.
    canvas.pointText(fittedLine(canvas, name, nameFont, bandRight - left), nameFont, mediaGuideWhite, left, nameTop);
    canvas.pointText(pixelSizeText(item.pxW, item.pxH),
                     {std::max(size - 1, 5.0), QFont::Normal, true}, mediaGuideMutedText, left, nameTop + size + 2);
}

} // namespace

// A group is placed whole where its first member stands, and the set makes later members pass
// without effect. A lone screen 1920 wide followed by a group 3840 wide start at 0 and 2000 and
// leave the cursor at 5920.
PreviewLayout layoutPreviewItems(std::span<const ScreenWall> walls)
{
    PreviewLayout layout;
    QSet<QUuid> placed;
    for (const ScreenWall &wall : walls) {
        if (!wall.processorGroupID) {
            placeLoneScreen(layout, wall);
            continue;
        }
        const QUuid group = *wall.processorGroupID;
        if (placed.contains(group))
            continue;
        placed.insert(group);
        placeGroup(layout, wallsInGroup(walls, group), group);
    }
    return layout;
}

void drawLayoutPreview(PDFCanvas &canvas, std::span<const ScreenWall> walls, const MediaGuideTheme &theme)
{
    const double top = canvas.pen;
    const double stripW = canvas.pageW - 2 * kPDFMargin;
    fillRect(canvas.ctx, QRectF(kPDFMargin, top, stripW, kStripHeight), kStripFill);

    const PreviewLayout layout = layoutPreviewItems(walls);
    // The cursor is 0 with no units and exactly one gap after a single unit of no width. Both are
    // skipped, which also keeps contentW above zero for the division below.
    if (layout.cursor > kUnitGap) {
        const double contentW = double(layout.cursor - kUnitGap);
        // Starts at 1 so that content without height cannot cause a division by zero.
        int64_t contentH = 1;
        for (const PreviewItem &item : layout.items)
            contentH = std::max(contentH, item.pxY + item.pxH);
        // A group's frame may reach below its members' panels (a window's margins).
        for (const GroupBounds &group : layout.groups)
            contentH = std::max(contentH, group.pxY + group.pxH);
        // The tighter side decides, which keeps the proportions. On a page 612 points wide,
        // content of 5840 by 1080 gets 500 / 5840, about 0.086, rather than 128 / 1080, about
        // 0.119. The 128 leaves at least 16 of the strip's 160 points above and below.
        const double scale = std::min((canvas.pageW - 112) / contentW, 128 / double(contentH));
        const double x0 = kPDFMargin + (stripW - contentW * scale) / 2;
        const double y0 = top + (kStripHeight - double(contentH) * scale) / 2;
        const auto place = [&](int64_t x, int64_t y, int64_t w, int64_t h) {
            return QRectF(x0 + double(x) * scale, y0 + double(y) * scale, double(w) * scale, double(h) * scale);
        };

        for (const PreviewItem &item : layout.items)
            drawItem(canvas, item, place(item.pxX, item.pxY, item.pxW, item.pxH), theme, kPDFMargin + stripW);

        for (const GroupBounds &group : layout.groups) {
            const QRectF frame = place(group.pxX, group.pxY, group.pxW, group.pxH);
            canvas.ctx.save();
            QPen dashed(kFrameColor, 1, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
            // Dash lengths count in pen widths; the pen is 1 pt wide, so these are points.
            dashed.setDashPattern({4, 3});
            dashed.setDashOffset(0);
            canvas.ctx.setPen(dashed);
            canvas.ctx.setBrush(Qt::NoBrush);
            canvas.ctx.drawRect(frame);
            canvas.ctx.restore();
            if (frame.width() > 20) {
                const PDFFont font{6.5, QFont::DemiBold};
                // The name may run on under the gap, but not under the next unit nor past the band.
                const double nextUnit = x0 + double(group.pxX + group.pxW + kUnitGap) * scale;
                // For the last unit the next start can lie beyond the strip, so the strip's right
                // edge is the limit there.
                const double end = std::min(nextUnit, kPDFMargin + stripW);
                canvas.pointText(fittedLine(canvas, group.name, font, end - frame.left()), font, kGroupNameColor,
                                 frame.left(), frame.bottom() + 2);
            }
        }
    }
    // Set from the saved top, so the pen ends in the same place whether or not anything was drawn
    // in the strip.
    canvas.pen = top + kStripHeight;
}

} // namespace vm
