/*
 * Draws the cover's grid of cards, each a small picture of one lone screen or one processor group
 * with its name, size and product below. coverCards makes the cards, coverCardGrid divides the
 * given box among them, and drawCard scales a card's canvas into its panel. cardTiles says where
 * each wall stands in canvas pixels and drawCard turns these into points, so both have to count
 * from the canvas's top-left corner. The pen is read once at the start and set at the end to the
 * foot of the last row.
 */
#include "mediaguide/CoverCanvasPreview.h"

#include "grid/RenderColors.h"
#include "mediaguide/MediaGuideGeometry.h"
#include "mediaguide/MediaGuideLabels.h"
#include "mediaguide/MediaGuidePrimitives.h"
#include "model/Numeric.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"

#include <QPainter>
#include <QPen>
#include <QSet>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace vm {

namespace {

constexpr double kColumnGap = 8;
constexpr double kRowGap = 10;
// Room under a card's panel for its three labels.
constexpr double kLabelRoom = 38;
constexpr double kMinPanelHeight = 40;
// Taken off the panel's width and height in all, so at least 6 points stay free on each side of
// the canvas.
constexpr double kPanelInset = 12;
// Tiles narrower or lower than this show no panel grid: the lines would fill them.
constexpr double kMinGridSide = 4;

constexpr QColor kTileFill = detail::srgbColor(0.04, 0.04, 0.07);
constexpr QColor kGridColor = detail::srgbColor(0.227, 0.482, 0.835, 0.45);
constexpr QColor kGroupTileOutline = detail::srgbColor(0.227, 0.482, 0.835, 0.85);
constexpr QColor kLoneTileOutline = detail::srgbColor(1, 1, 1, 0.6);
constexpr QColor kDiagonalColor = detail::srgbColor(1, 1, 1, 0.18);
constexpr QColor kLonePanelOutline = detail::srgbColor(1, 1, 1, 0.4);
constexpr QColor kLoneProductColor = detail::srgbColor(0.55, 0.45, 0.78, 0.9);

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

CardInfo groupCard(std::span<const ScreenWall> walls, const QUuid &group)
{
    CardInfo card;
    card.subWalls = wallsInGroup(walls, group);
    card.name = groupTableName(card.subWalls);
    // The picture's proportions come from canvasPixelExtent and the printed size from
    // groupTableCanvas, so a change to one does not carry over to the other.
    const PixelExtent bounds = canvasPixelExtent(card.subWalls);
    card.pxBoundsW = bounds.width;
    card.pxBoundsH = bounds.height;
    const PixelExtent canvas = groupTableCanvas(card.subWalls);
    card.resolution = pixelSizeText(canvas.width, canvas.height);
    card.product = productsText(card.subWalls);
    card.isGroup = true;
    return card;
}

CardInfo loneCard(const ScreenWall &wall)
{
    const PixelExtent size = loneCanvasSize(wall);
    return {screenDisplayLabel(wall), pixelSizeText(size.width, size.height), productShortLabel(wall), size.width,
            size.height, false, {wall}};
}

void drawTile(QPainter &painter, const ScreenWall &wall, const QRectF &rect, bool isGroup)
{
    fillRect(painter, rect, kTileFill);
    if (rect.width() > kMinGridSide && rect.height() > kMinGridSide) {
        painter.save();
        painter.setPen(QPen(kGridColor, 0.3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        // At least 1, since the spacing divides by it. Both edges get a line too: 8 panels in a
        // tile 100 points wide give 9 lines, 12.5 apart.
        const int64_t columns = std::max<int64_t>(wall.widthPanels, 1);
        for (int64_t j = 0; j <= columns; ++j) {
            const double x = rect.left() + double(j) * rect.width() / double(columns);
            painter.drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
        }
        const int64_t rows = std::max<int64_t>(wall.heightRows, 1);
        for (int64_t j = 0; j <= rows; ++j) {
            const double y = rect.top() + double(j) * rect.height() / double(rows);
            painter.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
        }
        painter.restore();
    }
    strokeRect(painter, rect, isGroup ? kGroupTileOutline : kLoneTileOutline, 0.6);
}

void drawDiagonals(QPainter &painter, const QRectF &extent)
{
    painter.save();
    constexpr double kWidth = 0.5;
    QPen dashed(kDiagonalColor, kWidth, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    // 4 points on, 3 off: a dash pattern counts in pen widths.
    dashed.setDashPattern({4 / kWidth, 3 / kWidth});
    dashed.setDashOffset(0);
    painter.setPen(dashed);
    painter.drawLine(extent.topLeft(), extent.bottomRight());
    painter.drawLine(extent.topRight(), extent.bottomLeft());
    painter.restore();
}

void drawCenteredLine(PDFCanvas &canvas, const QString &text, const PDFFont &font, const QColor &color,
                      double centre, double top)
{
    const double width = canvas.pointTextSize(text, font).width();
    canvas.pointText(text, font, color, centre - width / 2, top);
}

void drawCard(PDFCanvas &canvas, const CardInfo &card, const CardGrid &grid, double x, double top,
              const MediaGuideTheme &theme)
{
    QPainter &painter = canvas.ctx;
    const QRectF panel(x, top, grid.cardW, grid.panelH);
    fillRect(painter, panel, theme.panelBgCG);

    // Canvas pixels to points, the tighter side deciding. For a 1920 × 1080 canvas in a panel of
    // 212 by 112 points the width allows 200 / 1920 = 0.104 and the height 100 / 1080 = 0.0926, so
    // the picture is about 178 by 100 and centred. Bounds below 1 count as 1 to keep the division
    // valid.
    const double k = std::min((grid.cardW - kPanelInset) / double(std::max<int64_t>(card.pxBoundsW, 1)),
                              (grid.panelH - kPanelInset) / double(std::max<int64_t>(card.pxBoundsH, 1)));
    const double dw = k * double(card.pxBoundsW);
    const double dh = k * double(card.pxBoundsH);
    const QRectF extent(x + (grid.cardW - dw) / 2, top + (grid.panelH - dh) / 2, dw, dh);

    painter.save();
    // Tiles can reach past the canvas, such as a lone wall moved by its manual offset; the clip
    // cuts them at its edge. It is lifted before the diagonals and the panel outline, which are
    // drawn over the tiles.
    painter.setClipRect(extent);
    for (const DrawTile &tile : cardTiles(card)) {
        const QRectF rect(extent.left() + k * double(tile.offX), extent.top() + k * double(tile.offY),
                          k * double(pixelWidth(tile.w)), k * double(pixelHeight(tile.w)));
        drawTile(painter, tile.w, rect, card.isGroup);
    }
    painter.restore();

    drawDiagonals(painter, extent);
    strokeRect(painter, panel, card.isGroup ? withAlpha(theme.accentCG, 0.85) : kLonePanelOutline, 0.75);

    const double s = grid.labelSize;
    const double centre = x + grid.cardW / 2;
    // With s at 8.5 the labels start 5, 15.5 and 27 points below the panel, inside the 38 that
    // kLabelRoom keeps. The two lower fonts are smaller than the name's but never under 5.5 and 5.
    const double lt = top + grid.panelH + 5;
    drawCenteredLine(canvas, card.name, {s, QFont::DemiBold}, card.isGroup ? theme.accent : mediaGuideWhite, centre,
                     lt);
    drawCenteredLine(canvas, card.resolution, {std::max(s - 1.5, 5.5), QFont::Normal, true}, mediaGuideMutedText,
                     centre, lt + s + 2);
    drawCenteredLine(canvas, card.product, {std::max(s - 2, 5.0)},
                     card.isGroup ? withAlpha(theme.accentCG, 0.75) : kLoneProductColor, centre, lt + 2 * s + 5);
}

} // namespace

std::vector<CardInfo> coverCards(std::span<const ScreenWall> walls)
{
    std::vector<CardInfo> cards;
    QSet<QUuid> handled;
    for (const ScreenWall &wall : walls) {
        if (!wall.processorGroupID) {
            cards.push_back(loneCard(wall));
            continue;
        }
        const QUuid group = *wall.processorGroupID;
        if (handled.contains(group))
            continue;
        handled.insert(group);
        cards.push_back(groupCard(walls, group));
    }
    return cards;
}

// Places a card's walls in one of four ways, tried in this order: a lone wall, the remapped
// pieces, the design layout, and the members' own group places. The order matters, as the last is
// taken for whatever the earlier tests leave over.
std::vector<DrawTile> cardTiles(const CardInfo &card)
{
    std::vector<DrawTile> tiles;
    if (!card.isGroup) {
        // The offset is negated: a manual offset of 200 puts the wall's left edge 200 pixels left
        // of the canvas, where drawCard clips it.
        for (const ScreenWall &wall : card.subWalls)
            tiles.push_back({wall, -wall.manualCanvasOffsetX, -wall.manualCanvasOffsetY});
        return tiles;
    }
    const ScreenWall *split = firstSplitColumnWall(card.subWalls);
    // Without tiles from remapTiles nothing is returned here, and the group goes on to the layouts
    // below.
    if (split && split->canvasRemapContentMode == CanvasRemapContentMode::remappedCanvas) {
        if (const std::optional<std::vector<MGRemapTile>> pieces = remapTiles(card.subWalls)) {
            for (const MGRemapTile &piece : *pieces)
                tiles.push_back({piece.wall, piece.canvasX, piece.canvasY});
            return tiles;
        }
    }
    // Designed as the members stand in the room: where the design files place each one.
    if (const std::vector<const ScreenWall *> members = addressesOf(card.subWalls); split && !isMixedPitchGroup(members)) {
        for (const GroupMemberPlace &place : groupDesignLayout(GroupMembers(members)).places)
            tiles.push_back({*place.member, place.rect.x, place.rect.y});
        return tiles;
    }
    // Unsplit groups and split mixed-pitch ones without remapped pieces end up here. groupPanelCol
    // and groupPanelRow are used as pixel offsets like the others, since drawCard scales them by
    // the same k.
    for (const ScreenWall &member : card.subWalls)
        tiles.push_back({member, member.groupPanelCol, member.groupPanelRow});
    return tiles;
}

CardGrid coverCardGrid(size_t cards, double pageW, double boxHeight)
{
    CardGrid grid;
    if (cards == 0)
        return grid;
    // Five cards make 3 columns and 2 rows; in a box 300 high each card is then (300 - 10) / 2 =
    // 145 high and its panel 107. Below a cardH of 78 the panel stays at 40. Labels reach their
    // largest size at a cardW of 187 and their smallest at 132.
    grid.columns = cards == 1 ? 1 : cards <= 4 ? 2 : cards <= 6 ? 3 : 4;
    grid.rows = ceilDivide(int64_t(cards), grid.columns);
    grid.cardW = (pageW - 2 * kPDFMargin - kColumnGap * double(grid.columns - 1)) / double(grid.columns);
    grid.cardH = (boxHeight - kRowGap * double(grid.rows - 1)) / double(grid.rows);
    grid.panelH = std::max(kMinPanelHeight, grid.cardH - kLabelRoom);
    grid.labelSize = std::clamp(grid.cardW / 22, 6.0, 8.5);
    return grid;
}

void drawCoverCanvasPreview(PDFCanvas &canvas, std::span<const ScreenWall> walls, const MediaGuideTheme &theme,
                            double boxHeight)
{
    const std::vector<CardInfo> cards = coverCards(walls);
    if (cards.empty())
        return;
    // An empty list has returned by now, so columns is at least 1 and the divisions in the loop
    // are valid.
    const CardGrid grid = coverCardGrid(cards.size(), canvas.pageW, boxHeight);
    const double top = canvas.pen;
    for (size_t i = 0; i < cards.size(); ++i) {
        const auto column = int64_t(i) % grid.columns;
        const auto row = int64_t(i) / grid.columns;
        drawCard(canvas, cards[i], grid, kPDFMargin + double(column) * (grid.cardW + kColumnGap),
                 top + double(row) * (grid.cardH + kRowGap), theme);
    }
    canvas.pen = top + double(grid.rows) * grid.cardH + kRowGap * double(grid.rows - 1);
}

} // namespace vm
