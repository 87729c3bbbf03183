#include "mediaguide/ArtboardDiagram.h"

#include "exports/DisplayUnits.h"
#include "grid/RenderColors.h"
#include "mediaguide/MediaGuideGeometry.h"
#include "mediaguide/MediaGuidePrimitives.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"

#include <QSet>
#include <QUuid>

#include <algorithm>

namespace vm {

namespace {

constexpr QColor kBand = detail::srgbColor(0.051, 0.051, 0.067);
constexpr QColor kGroupOutline = detail::srgbColor(0.227, 0.482, 0.835, 0.9);
constexpr QColor kLoneOutline = detail::srgbColor(1, 1, 1, 0.7);

constexpr double kBandHeight = 110;
constexpr int64_t kUnitGap = 80;
constexpr double kLabelEndInset = 4;

// "Main_1920x1080": the screen's name and the pixel size given.
QString artName(const ScreenWall &wall, int64_t width, int64_t height)
{
    return (wall.name.isEmpty() ? QStringLiteral("Screen") : wall.name) + QLatin1Char('_') + QString::number(width)
        + QLatin1Char('x') + QString::number(height);
}

} // namespace

Artboard artboardItems(std::span<const ScreenWall> walls)
{
    Artboard board;
    QSet<QUuid> laidOut;
    int64_t x = 0;
    for (const ScreenWall &wall : walls) {
        if (!wall.processorGroupID) {
            const PixelExtent size = loneCanvasSize(wall);
            board.items.push_back({artName(wall, size.width, size.height), x, 0, size.width, size.height, false});
            x += size.width + kUnitGap;
            continue;
        }
        if (laidOut.contains(*wall.processorGroupID))
            continue;
        laidOut.insert(*wall.processorGroupID);
        const std::vector<ScreenWall> members = wallsInGroup(walls, *wall.processorGroupID);
        int64_t extent = 0;
        if (isMixedGroup(members)) {
            // The canvas file sets such a group out as a strip of one height, each member scaled
            // to it; its native places would overlap or leave holes the file does not have. The
            // labels keep the native sizes the screens are exported at.
            const DisplayUnit unit = buildDisplayUnits(members).front();
            for (const Region &region : unit.regions) {
                board.items.push_back({artName(region.wall, pixelWidth(region.wall), pixelHeight(region.wall)),
                                       x + region.designOffX, region.designOffY, region.designW, region.designH, true});
            }
            extent = unit.artboardW;
        } else {
            // Where the design files place each member (or part of one) on the group's canvas, as
            // far as its room reaches.
            for (const GroupMemberPlace &place : groupDesignLayout(GroupMembers(addressesOf(members))).places) {
                const PixelRect &r = place.shown;
                extent = std::max(extent, r.right());
                board.items.push_back({artName(*place.member, r.width, r.height), x + r.x, r.y, r.width, r.height, true});
            }
        }
        x += extent + kUnitGap;
    }
    board.width = x - kUnitGap;
    return board;
}

void drawArtboardDiagram(PDFCanvas &canvas, std::span<const ScreenWall> walls, const MediaGuideTheme &theme)
{
    const double bandWidth = canvas.pageW - 2 * kPDFMargin;
    fillRect(canvas.ctx, QRectF(kPDFMargin, canvas.pen, bandWidth, kBandHeight), kBand);

    const Artboard board = artboardItems(walls);
    if (board.width > 0) {
        int64_t tallest = 1;
        for (const ArtItem &art : board.items)
            tallest = std::max(tallest, art.pxY + art.pxH);
        const double scale = std::min(86.0 / double(tallest), (bandWidth - 24) / double(board.width));
        const double left = kPDFMargin + (bandWidth - double(board.width) * scale) / 2;
        const double top = canvas.pen + (kBandHeight - double(tallest) * scale) / 2;
        const double bandRight = kPDFMargin + bandWidth - kLabelEndInset;
        for (const ArtItem &art : board.items) {
            const QRectF rect(left + double(art.pxX) * scale, top + double(art.pxY) * scale, double(art.pxW) * scale,
                              double(art.pxH) * scale);
            fillRect(canvas.ctx, rect, theme.panelBgCG);
            strokeRect(canvas.ctx, rect, art.isGroup ? kGroupOutline : kLoneOutline, 0.75);
            if (rect.width() > 24 && rect.height() > 12) {
                // Placed by the rectangle's width alone: the label is never measured.
                const PDFFont font{std::clamp(rect.width() / 16, 4.5, 7.0), QFont::Normal, true};
                const double x = rect.left() + (rect.width() - std::min(140.0, rect.width() - 4)) / 2;
                // It may run on over the next rectangles, not off the band and past the page's margin.
                canvas.pointText(fittedLine(canvas, art.name, font, bandRight - x), font, mediaGuideMutedText, x,
                                 rect.top() + rect.height() / 2 - font.size);
            }
        }
    }
    canvas.pen += kBandHeight;
}

} // namespace vm
