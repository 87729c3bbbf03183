/*
 * Lists the compositions for a set of screens and draws them as two folders of labelled rows.
 * compositionTreeRows fills both lists side by side, one export row and one design row per lone
 * screen or processor group, so they have equal length and order. drawCompositionTree then draws
 * each folder heading and hands the trunk's start to drawRows, which breaks pages and lets drawRow
 * paint one row. Headings and rows are drawn at the pen and move it down, so the order of calls
 * sets the order on the page.
 */
#include "mediaguide/CompositionTree.h"

#include "grid/RenderColors.h"
#include "mediaguide/MediaGuideGeometry.h"
#include "mediaguide/MediaGuideLabels.h"
#include "mediaguide/MediaGuidePrimitives.h"

#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QUuid>

namespace vm {

namespace {

constexpr QColor kTreeLine = detail::srgbColor(0.6, 0.6, 0.65);
constexpr QColor kFolderIcon = detail::srgbColor(0.85, 0.68, 0.22);
constexpr QColor kCompositionIcon = detail::srgbColor(0.227, 0.482, 0.835);
constexpr QColor kDesignHeading = detail::srgbColor(0.9, 0.7, 1.0);
constexpr QColor kDesignLabel = detail::srgbColor(0.8, 0.6, 1.0);

// The trunk runs under the middle of the folder icon, which spans x 52 to 62.
constexpr double kTrunkX = 57;
constexpr double kRowHeight = 16;
constexpr double kLabelX = 87;

// Text and colours of one folder; sizeX is both where the size column starts and where labels are
// cut, which gives export labels 120 points and design labels 130.
struct Folder
{
    QString title;
    QColor titleColor;
    QColor labelColor;
    double sizeX;
};

// Draws the folder icon and title with their top at the pen; answers where its trunk starts.
double drawFolderHeading(PDFCanvas &canvas, const Folder &folder)
{
    const double top = canvas.pen;
    fillRect(canvas.ctx, QRectF(52, top + 1, 10, 8), kFolderIcon);
    canvas.pointText(folder.title, {9.5, QFont::DemiBold}, folder.titleColor, 67, top);
    canvas.pen = top + kRowHeight;
    // One point above the icon's lower edge, so the trunk joins the icon without a gap.
    return top + 8;
}

void drawRow(PDFCanvas &canvas, const TreeEntry &entry, const Folder &folder, double trunkTop)
{
    const double top = canvas.pen;
    // Each row draws the trunk anew from its start down to its own branch. The lines lie over one
    // another, and the trunk ends at the last row without that row having to be known.
    QPainterPath branch;
    branch.moveTo(kTrunkX, trunkTop);
    branch.lineTo(kTrunkX, top + 4);
    branch.lineTo(72, top + 4);
    canvas.ctx.save();
    canvas.ctx.setPen(QPen(kTreeLine, 0.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    canvas.ctx.setBrush(Qt::NoBrush);
    canvas.ctx.drawPath(branch);
    canvas.ctx.restore();
    fillRect(canvas.ctx, QRectF(72, top + 2, 9, 6), kCompositionIcon);
    // A long name is cut before the size column rather than printed over it; the size text
    // starts with two spaces of its own.
    const PDFFont labelFont{9, QFont::DemiBold};
    canvas.pointText(fittedLine(canvas, entry.label, labelFont, folder.sizeX - kLabelX), labelFont, folder.labelColor,
                     kLabelX, top);
    canvas.pointText(treeSizeText(entry.width, entry.height), {8.5, QFont::Normal, true}, pdfDarkGray(), folder.sizeX,
                     top);
    canvas.pen = top + kRowHeight;
}

// The rows under a heading already drawn; a row that does not fit starts a page, and the trunk
// goes on from its top.
void drawRows(PDFCanvas &canvas, const std::vector<TreeEntry> &rows, const Folder &folder, double trunkTop)
{
    for (const TreeEntry &row : rows) {
        if (!hasRoomFor(canvas, kRowHeight)) {
            canvas.newPage(kPortraitPage.width(), kPortraitPage.height());
            // The old start is a height on the previous page, so keeping it would draw the trunk
            // from the wrong place.
            trunkTop = canvas.pen;
        }
        drawRow(canvas, row, folder, trunkTop);
    }
}

} // namespace

CompositionTreeRows compositionTreeRows(std::span<const ScreenWall> walls)
{
    CompositionTreeRows rows;
    QSet<QUuid> handled;
    for (const ScreenWall &wall : walls) {
        if (!wall.processorGroupID) {
            const PixelExtent size = loneCanvasSize(wall);
            rows.exports.push_back({screenDisplayLabel(wall), size.width, size.height});
            rows.designs.push_back({screenDisplayLabel(wall) + QStringLiteral("_design"), size.width, size.height});
            continue;
        }
        if (handled.contains(*wall.processorGroupID))
            continue;
        // Marks the group at its first member; wallsGroupedWith collects the others from the whole
        // list, so they are skipped when the loop reaches them.
        handled.insert(*wall.processorGroupID);
        const std::vector<const ScreenWall *> members = wallsGroupedWith(walls, wall);
        const QString label = groupDisplayLabel(members, QStringLiteral("Combined"));
        const PixelExtent size = groupCanvasSize(members);
        rows.exports.push_back({label, size.width, size.height});
        PixelExtent design = size;
        if (isMixedPitchGroup(members)) {
            const PhysicalMaster master = physicalMaster(members);
            design = {master.width, master.height};
        }
        rows.designs.push_back({label + QStringLiteral("_design"), design.width, design.height});
    }
    return rows;
}

QString treeSizeText(int64_t width, int64_t height)
{
    return QStringLiteral("  ") + pixelSizeText(width, height) + QStringLiteral(" px");
}

void drawCompositionTree(PDFCanvas &canvas, std::span<const ScreenWall> walls)
{
    const CompositionTreeRows rows = compositionTreeRows(walls);
    const Folder exports{QStringLiteral("Content Layout for Export"), kBlackColor, kBlackColor, 207};
    const Folder designs{QStringLiteral("Design Content Here"), kDesignHeading, kDesignLabel, 217};

    // The heading is an argument, so it is drawn and has moved the pen before drawRows starts.
    drawRows(canvas, rows.exports, exports, drawFolderHeading(canvas, exports));
    canvas.pen += 6;
    // The second heading never stands alone at the foot of a page.
    keepRoomFor(canvas, kRowHeight + (rows.designs.empty() ? 0 : kRowHeight));
    drawRows(canvas, rows.designs, designs, drawFolderHeading(canvas, designs));
    canvas.pen += 4;
}

} // namespace vm
