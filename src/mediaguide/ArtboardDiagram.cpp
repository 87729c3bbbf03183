#include "mediaguide/ArtboardDiagram.h"

#include "grid/RenderColors.h"
#include "mediaguide/MediaGuideGeometry.h"
#include "mediaguide/MediaGuidePrimitives.h"
#include "model/PanelSpecs.h"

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

ArtItem item(const ScreenWall &wall, int64_t x, int64_t y, int64_t width, int64_t height, bool isGroup)
{
    const QString name = (wall.name.isEmpty() ? QStringLiteral("Screen") : wall.name) + QLatin1Char('_')
        + QString::number(width) + QLatin1Char('x') + QString::number(height);
    return {name, x, y, width, height, isGroup};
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
            board.items.push_back(item(wall, x, 0, size.width, size.height, false));
            x += size.width + kUnitGap;
            continue;
        }
        if (laidOut.contains(*wall.processorGroupID))
            continue;
        laidOut.insert(*wall.processorGroupID);
        int64_t extent = 0;
        for (const ScreenWall *member : groupMembers(walls, wall)) {
            extent = std::max(extent, member->groupPanelCol + pixelWidth(*member));
            board.items.push_back(item(*member, x + member->groupPanelCol, member->groupPanelRow, pixelWidth(*member),
                                       pixelHeight(*member), true));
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
        for (const ArtItem &art : board.items) {
            const QRectF rect(left + double(art.pxX) * scale, top + double(art.pxY) * scale, double(art.pxW) * scale,
                              double(art.pxH) * scale);
            fillRect(canvas.ctx, rect, theme.panelBgCG);
            strokeRect(canvas.ctx, rect, art.isGroup ? kGroupOutline : kLoneOutline, 0.75);
            if (rect.width() > 24 && rect.height() > 12) {
                // Placed by the rectangle's width alone: the label is never measured.
                const double size = std::clamp(rect.width() / 16, 4.5, 7.0);
                canvas.pointText(art.name, {size, QFont::Normal, true}, mediaGuideMutedText,
                                 rect.left() + (rect.width() - std::min(140.0, rect.width() - 4)) / 2,
                                 rect.top() + rect.height() / 2 - size);
            }
        }
    }
    canvas.pen += kBandHeight;
}

} // namespace vm
