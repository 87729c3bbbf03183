/*
 * Draws each mixed-pitch group as a box whose members stand side by side at their widths on the
 * physical master. mixedPitchGroups gathers the figures and drawCompositionLayoutDiagram shares
 * the page width among the groups. drawGroup then paints the background and header bar, drawMember
 * each member over it, and the outline comes last so that nothing in the box covers it. The pen
 * marks the top of the whole band and stays there until every box is drawn, since each box and
 * checker strip takes its top from it.
 */
#include "mediaguide/CompositionLayoutDiagram.h"

#include "grid/RenderColors.h"
#include "mediaguide/MediaGuideGeometry.h"
#include "mediaguide/MediaGuideLabels.h"
#include "mediaguide/MediaGuidePrimitives.h"
#include "model/Text.h"

#include <QPainter>
#include <QSet>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace vm {

namespace {

constexpr QColor kPanel = detail::srgbColor(0.031, 0.039, 0.086);
constexpr QColor kHeaderBar = detail::srgbColor(0.38, 0.22, 0.72);
constexpr QColor kDiagonal = detail::srgbColor(0.28, 0.48, 0.8, 0.45);
constexpr QColor kDivider = detail::srgbColor(0.3, 0.55, 0.95, 0.75);
constexpr QColor kOutline = detail::srgbColor(0.55, 0.32, 0.82, 0.85);
constexpr QColor kSizeLine = detail::srgbColor(0.55, 0.7, 0.88);
constexpr QColor kScaleLine = detail::srgbColor(0.38, 0.8, 0.82);

constexpr double kSideRoom = 44;
constexpr double kGroupGap = 8;
constexpr double kHeaderHeight = 11;
constexpr double kPanelHeight = 100;
constexpr double kBoxHeight = kHeaderHeight + kPanelHeight;
// Two cells span kGroupGap, so the checker strip fills the gap between boxes; a change to either
// needs the column count in drawChecker to match.
constexpr double kCheckerCell = 4;

// A line of text placed by the lower edge of its line, cut with an ellipsis where it would pass
// `right` (the member's box, so it neither runs into the next member nor past the margin).
void textAbove(PDFCanvas &canvas, const QString &text, const PDFFont &font, const QColor &color, double x,
               double lowerEdge, double right)
{
    const double height = std::ceil(canvas.pointTextSize(text, font).height());
    canvas.pointText(fittedLine(canvas, text, font, right - x), font, color, x, lowerEdge - height);
}

// A dashed line with flat ends; on and off are in points (Qt counts dashes in pen widths).
void dashedLine(QPainter &painter, const QLineF &line, const QColor &color, double width, double on, double off)
{
    QPen pen(color, width, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    // A diagonal with 4 points on and 4 off at width 0.4 becomes a pattern of 10 and 10 pen
    // widths, so width must not be zero.
    pen.setDashPattern({on / width, off / width});
    pen.setDashOffset(0);
    painter.save();
    painter.setPen(pen);
    painter.drawLine(line);
    painter.restore();
}

void drawMember(PDFCanvas &canvas, const ScreenInfo &screen, const GroupInfo &group, const QRectF &box, bool first)
{
    QPainter &painter = canvas.ctx;
    painter.save();
    // The clip keeps the diagonals inside this member, and restoring the painter lifts it again
    // before the divider, which straddles the left edge.
    painter.setClipRect(box, Qt::IntersectClip);
    dashedLine(painter, QLineF(box.topLeft(), box.bottomRight()), kDiagonal, 0.4, 4, 4);
    dashedLine(painter, QLineF(box.topRight(), box.bottomLeft()), kDiagonal, 0.4, 4, 4);
    painter.restore();
    if (!first)
        dashedLine(painter, QLineF(box.left(), box.top(), box.left(), box.bottom()), kDivider, 0.7, 5, 3);

    const double x = box.left() + 4;
    // The box passed in lies below the header bar, so this goes back to the top of the group's
    // box, from which the label edges are measured. The last edge, 105, is 6 points above the
    // bottom at 111.
    const double top = box.top() - kHeaderHeight;
    const double right = box.right() - 2;
    textAbove(canvas, screen.name, {6.5, QFont::DemiBold}, mediaGuideWhite, x, top + 91, right);
    textAbove(canvas,
              pixelSizeText(screen.nativeW, screen.nativeH) + QStringLiteral(u"px native  →  ")
                  + pixelSizeText(screen.scaledW, group.masterH) + QStringLiteral("px master"),
              {5.5, QFont::Normal, true}, kSizeLine, x, top + 97.5, right);
    textAbove(canvas, aeScaleText(screen.aeScalePct), {5.5, QFont::Normal, true}, kScaleLine, x, top + 105, right);
}

// The 8-point gap between two boxes, in 4-point cells counted from the bottom edge, so the top
// row is what is left over.
void drawChecker(QPainter &painter, double left, double top)
{
    const double bottom = top + kBoxHeight;
    // The box is 111 points high, which makes 27 full rows and a top row of 3 points; max cuts
    // that last cell at the top of the box.
    for (int row = 0; bottom - row * kCheckerCell > top; ++row) {
        const double cellBottom = bottom - row * kCheckerCell;
        const double cellTop = std::max(top, cellBottom - kCheckerCell);
        for (int column = 0; column < 2; ++column)
            fillRect(painter, QRectF(left + column * kCheckerCell, cellTop, kCheckerCell, cellBottom - cellTop),
                     whiteLevel((row + column) % 2 == 0 ? 0.82 : 0.62));
    }
}

void drawGroup(PDFCanvas &canvas, const GroupInfo &group, double left, double width)
{
    const double top = canvas.pen;
    // Points per master pixel. As widths are shared out by masterW, this comes to the same value
    // in every box with a master width, so groups can be compared by eye. A master width of zero
    // would divide by zero and gets 1.
    const double scale = group.masterW > 0 ? width / double(group.masterW) : 1;
    fillRect(canvas.ctx, QRectF(left, top + kHeaderHeight, width, kPanelHeight), kPanel);
    fillRect(canvas.ctx, QRectF(left, top, width, kHeaderHeight), kHeaderBar);

    const QString header = group.gname + QStringLiteral(u" — Physical Master ") + pixelSizeText(group.masterW, group.masterH)
        + QStringLiteral("  (design content here)");
    const PDFFont headerFont{5.5};
    // In a bar of 200 points a header of 120 starts 40 in; one of 300 starts 4 in and is cut to
    // 192.
    const QSizeF headerSize = canvas.pointTextSize(header, headerFont);
    // Centred in the bar, starting at least 4 points in.
    textAbove(canvas, header, headerFont, mediaGuideWhite, left + std::max(4.0, (width - headerSize.width()) / 2),
              top + (kHeaderHeight + headerSize.height()) / 2, left + width - 4);

    double x = left;
    for (size_t i = 0; i < group.screens.size(); ++i) {
        const double w = double(group.screens[i].scaledW) * scale;
        drawMember(canvas, group.screens[i], group, QRectF(x, top + kHeaderHeight, w, kPanelHeight), i == 0);
        x += w;
    }
    strokeRect(canvas.ctx, QRectF(left, top, width, kBoxHeight), kOutline, 0.6);
}

} // namespace

std::vector<GroupInfo> mixedPitchGroups(std::span<const ScreenWall> walls)
{
    std::vector<GroupInfo> groups;
    QSet<QUuid> seen;
    for (const ScreenWall &wall : walls) {
        if (!wall.processorGroupID || seen.contains(*wall.processorGroupID))
            continue;
        // The group is marked before the test below, so its later members are passed over whether
        // or not it is mixed-pitch.
        seen.insert(*wall.processorGroupID);
        const std::vector<const ScreenWall *> members = wallsGroupedWith(walls, wall);
        if (!isMixedPitchGroup(members))
            continue;
        const PhysicalMaster master = physicalMaster(members);
        // GroupInfo takes its height before its width. The loop then pairs members[i] with
        // master.members[i], which relies on physicalMaster keeping one entry per member in the
        // same order.
        GroupInfo group{groupDisplayLabel(members, QStringLiteral("Group")), master.height, master.width, {}};
        for (size_t i = 0; i < members.size(); ++i) {
            const MasterMember &m = master.members[i];
            group.screens.push_back({screenDisplayLabel(*members[i]), m.nativeW, m.nativeH, m.scaledW, m.scalePct});
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

QString aeScaleText(double percent)
{
    return QStringLiteral("scale ") + formatFixedTrimmed(percent, 3) + QStringLiteral("%");
}

void drawCompositionLayoutDiagram(PDFCanvas &canvas, std::span<const ScreenWall> walls)
{
    const std::vector<GroupInfo> groups = mixedPitchGroups(walls);
    if (groups.empty())
        return;
    // The size is at least 1 here, as an empty list has returned; the unsigned subtraction would
    // wrap otherwise. On a page 612 wide, two groups with masters of 3000 and 1000 pixels share
    // 612 - 88 - 8 = 516 points as 387 and 129.
    const double available = canvas.pageW - 2 * kSideRoom - kGroupGap * double(groups.size() - 1);
    double total = 0;
    for (const GroupInfo &group : groups)
        total += double(group.masterW);
    if (total < 2)
        total = 1;
    keepRoomFor(canvas, 177);

    double left = kSideRoom;
    for (size_t i = 0; i < groups.size(); ++i) {
        const double width = available * double(groups[i].masterW) / total;
        drawGroup(canvas, groups[i], left, width);
        if (i + 1 < groups.size())
            drawChecker(canvas.ctx, left + width, canvas.pen);
        left += width + kGroupGap;
    }
    canvas.pen += 117;
}

} // namespace vm
