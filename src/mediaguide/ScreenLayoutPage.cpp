#include "mediaguide/ScreenLayoutPage.h"

#include "grid/RenderColors.h"
#include "mediaguide/CanvasRemapDiagram.h"
#include "mediaguide/LayoutPreview.h"
#include "mediaguide/MediaGuideGeometry.h"
#include "mediaguide/MediaGuideLabels.h"
#include "mediaguide/MediaGuidePrimitives.h"
#include "model/Numeric.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ScreenPorts.h"
#include "model/plan/CanvasZones.h"

#include <QPainter>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace vm {

namespace {

constexpr double kGroupPieceX = 76;
constexpr double kLonePieceX = 62;
constexpr double kMemberX = 62;
constexpr double kNoteX = 48;
constexpr double kMixedPitchNoteRoom = 120;

constexpr QColor kPieceColor = detail::srgbColor(0.35, 0.2, 0.55);
constexpr QColor kNoteColor = detail::srgbColor(0.5, 0.3, 0.0);

const QString kMixedPitchTitle = QStringLiteral(u"MIXED-PITCH GROUP DETECTED — PHYSICAL MASTER WORKFLOW");
const QString kMixedPitchBody = QStringLiteral(
    "Some combined screen groups in this project mix pixel pitches, for example ROE Vanish V8S MKII panels beside "
    "standard-pitch panels. After Effects and the generated script build a Physical Master canvas for each such "
    "group, in which all content is designed at the unified reference resolution. Each native-resolution screen "
    "composition then scales itself to its own pixel pitch. Do not design content directly in the individual "
    "native-resolution compositions of mixed-pitch groups.");

// One kind of table line: its band's height, the room it needs left above the bottom margin
// before it starts, and how far below the band's top its text starts.
struct LineKind
{
    double height;
    double room;
    double textTop;
};

constexpr LineKind kMainRow{20, 70, 4};
constexpr LineKind kMemberRow{17, 67, 3};
constexpr LineKind kPieceRow{15, 65, 2};
constexpr LineKind kNoteRow{22, 72, 4};

const PDFFont kHeaderFont{7.5, QFont::DemiBold};
const PDFFont kMainNameFont{8, QFont::DemiBold};
const PDFFont kMainNumberFont{8, QFont::Normal, true};
const PDFFont kMainProductFont{7.5};
const PDFFont kMemberFont{7};
const PDFFont kMemberNumberFont{7, QFont::Normal, true};
const PDFFont kPieceLabelFont{6.5};
const PDFFont kPieceNumberFont{6.5, QFont::Normal, true};
const PDFFont kNoteFont{7};
// The least room kept clear between a cell's text and the next column.
constexpr double kCellGap = 6;

QString labelOf(const ScreenWall &wall)
{
    return wall.name.isEmpty() ? productShortLabel(wall) : wall.name;
}

QString originText(const MGRemapTile &tile)
{
    return QStringLiteral("Canvas origin: (") + QString::number(tile.canvasX) + QStringLiteral(", ")
        + QString::number(tile.canvasY) + QStringLiteral(") px");
}

QString pieceSizeText(const MGRemapTile &tile)
{
    return pixelSizeText(tile.width, tile.height);
}

// A group's panels as the Summary counts them: its LED panels, and its projectors named beside
// them ("72 + 1 projector"); a group of projectors alone counts them as a projector screen does.
QString groupPanelsText(std::span<const ScreenWall> members)
{
    int64_t panels = 0;
    int64_t projectors = 0;
    for (const ScreenWall &member : members) {
        panels = addSaturating(panels, ledPanelCount(member));
        projectors = addSaturating(projectors, projectorCount(member));
    }
    if (projectors == 0 || panels == 0)
        return QString::number(projectors == 0 ? panels : projectors);
    return QString::number(panels) + QStringLiteral(" + ") + QString::number(projectors)
           + (projectors == 1 ? QStringLiteral(" projector") : QStringLiteral(" projectors"));
}

bool hasValidSplitColumn(const ScreenWall &wall)
{
    return wall.canvasSplitCol && *wall.canvasSplitCol >= 1 && *wall.canvasSplitCol < wall.widthPanels;
}

// A member the group's canvas stacks in row sections: a split column cuts it in two instead.
bool inRowSections(const ScreenWall &member)
{
    return !hasValidSplitColumn(member) && memberSectionColumns(member) > 0;
}

// The table as it is drawn: the columns, fixed once from the page width, and the count of lines
// below the column header, which shades the main rows and runs on across pages.
class LayoutTable
{
public:
    explicit LayoutTable(PDFCanvas &canvas)
        : m_canvas(canvas)
    {
        const double width = canvas.pageW - 2 * kPDFMargin;
        m_columns = {48, kPDFMargin + 0.27 * width + 4, kPDFMargin + 0.5 * width + 4, kPDFMargin + 0.73 * width + 4};
    }

    void header()
    {
        band(20, 0.18);
        const double top = m_canvas.pen + 4;
        const char *titles[] = {"NAME", "RESOLUTION", "PRODUCT", "PANELS"};
        for (size_t i = 0; i < 4; ++i)
            m_canvas.pointText(QString::fromLatin1(titles[i]), kHeaderFont, mediaGuideWhite, m_columns[i], top);
        m_canvas.pen += 20;
    }

    void mainRow(const QString &name, const QString &size, const QString &products, const QString &panels)
    {
        line(kMainRow, m_lines % 2 == 0 ? 0.97 : 0.93,
             {{name, kMainNameFont, kBlackColor, m_columns[0]},
              {size, kMainNumberFont, kBlackColor, m_columns[1]},
              {products, kMainProductFont, kBlackColor, m_columns[2]},
              {panels, kMainNumberFont, kBlackColor, m_columns[3]}});
    }

    void memberRow(const ScreenWall &member)
    {
        const QColor color = pdfDarkGray();
        line(kMemberRow, 0.99,
             {{labelOf(member) + QStringLiteral(u"  ↳"), kMemberFont, color, kMemberX},
              {resolutionText(member), kMemberNumberFont, color, m_columns[1]},
              {productShortLabel(member), kMemberFont, color, m_columns[2]},
              {QString::number(panelCount(member)), kMemberNumberFont, color, m_columns[3]}});
    }

    void pieceRow(const QString &label, double x, const MGRemapTile &tile)
    {
        line(kPieceRow, 0.95,
             {{label + QStringLiteral(u"  ↳"), kPieceLabelFont, kPieceColor, x},
              {pieceSizeText(tile), kPieceNumberFont, kPieceColor, m_columns[1]},
              {originText(tile), kPieceNumberFont, kPieceColor, m_columns[2]}});
    }

    void originRow(const MGRemapTile &tile)
    {
        line(kPieceRow, 0.95, {{originText(tile), kPieceNumberFont, kPieceColor, kGroupPieceX}});
    }

    void noteRow(const QString &text)
    {
        line(kNoteRow, 0.89, {{text, kNoteFont, kNoteColor, kNoteX}});
    }

private:
    void band(double height, double gray)
    {
        m_canvas.ctx.save();
        m_canvas.ctx.fillRect(QRectF(kPDFMargin, m_canvas.pen, m_canvas.pageW - 2 * kPDFMargin, height), whiteLevel(gray));
        m_canvas.ctx.restore();
    }

    struct Cell
    {
        QString text;
        PDFFont font;
        QColor color;
        double x;
    };

    // One table line: a new page when it lacks its room, then its band, as much taller as its
    // tallest cell needs, then the cells. A cell runs on to the right as far as the next cell
    // (the text column's end for the last) and wraps there when it is longer: nothing is cut.
    void line(const LineKind &kind, double gray, const std::vector<Cell> &cells)
    {
        struct Placed
        {
            double width = 0;
            double lineHeight = 0;
            std::optional<double> wrappedHeight;
        };
        std::vector<Placed> placed;
        double grow = 0;
        for (size_t i = 0; i < cells.size(); ++i) {
            const Cell &cell = cells[i];
            const double end = i + 1 < cells.size() ? cells[i + 1].x - kCellGap : m_canvas.pageW - kPDFMargin;
            Placed p;
            p.width = std::max(end - cell.x, 1.0);
            const QSizeF single = m_canvas.pointTextSize(cell.text, cell.font);
            p.lineHeight = single.height();
            if (single.width() > p.width) {
                p.wrappedHeight = m_canvas.wrappedTextHeight(cell.text, cell.font, p.width);
                grow = std::max(grow, std::ceil(*p.wrappedHeight - single.height()));
            }
            placed.push_back(p);
        }
        keepRoomFor(m_canvas, kind.room + grow);
        band(kind.height + grow, gray);
        const double top = m_canvas.pen + kind.textTop;
        for (size_t i = 0; i < cells.size(); ++i) {
            const Cell &cell = cells[i];
            const Placed &p = placed[i];
            if (!p.wrappedHeight) {
                m_canvas.pointText(cell.text, cell.font, cell.color, cell.x, top);
                continue;
            }
            // The first line where a one-line cell would stand: at the bottom of its rounded-up box.
            const double first = top + std::ceil(p.lineHeight) - p.lineHeight;
            m_canvas.drawWrappedText(cell.text, cell.font, cell.color, QRectF(cell.x, first, p.width, *p.wrappedHeight));
        }
        m_canvas.pen += kind.height + grow;
        ++m_lines;
    }

    PDFCanvas &m_canvas;
    std::array<double, 4> m_columns{};
    int64_t m_lines = 0;
};

void tableGroup(PDFCanvas &canvas, LayoutTable &table, std::span<const ScreenWall> walls, const ScreenWall &first)
{
    std::vector<ScreenWall> members;
    for (const ScreenWall *member : wallsGroupedWith(walls, first))
        members.push_back(*member);
    const QString name = groupTableName(members);
    const PixelExtent size = groupTableCanvas(members);
    table.mainRow(name, pixelSizeText(size.width, size.height), productsText(members), groupPanelsText(members));

    // A member in row sections is remapped as a lone screen in them is: its sections stand where
    // the group's canvas stacks them.
    const bool inSections = std::any_of(members.begin(), members.end(), [](const ScreenWall &member) {
        return hasPanels(member) && inRowSections(member);
    });
    const std::optional<std::vector<MGRemapTile>> tiles =
        hasCanvasSplitOrOffset(members) || inSections ? remapTiles(members) : std::nullopt;
    for (const ScreenWall &member : members) {
        table.memberRow(member);
        if (!tiles)
            continue;
        if (hasValidSplitColumn(member)) {
            // Each part is the member's own, known by its number: another member's tile may
            // start where a part does.
            for (const int64_t part : {0, 1}) {
                const auto piece = std::find_if(tiles->begin(), tiles->end(), [&](const MGRemapTile &t) {
                    return t.wall.id == member.id && t.number == part;
                });
                if (piece != tiles->end())
                    table.pieceRow(labelOf(member) + (part == 0 ? QStringLiteral(" Pt.1") : QStringLiteral(" Pt.2")),
                                   kGroupPieceX, *piece);
            }
            continue;
        }
        if (inRowSections(member)) {
            // Each section the canvas places, by its number, as a lone screen's sections are listed.
            for (const MGRemapTile &tile : *tiles) {
                if (tile.wall.id == member.id)
                    table.pieceRow(labelOf(member) + QStringLiteral(" Sect.") + QString::number(tile.number + 1),
                                   kGroupPieceX, tile);
            }
            continue;
        }
        const auto own = std::find_if(tiles->begin(), tiles->end(),
                                      [&](const MGRemapTile &t) { return t.wall.id == member.id; });
        if (own != tiles->end())
            table.originRow(*own);
    }

    const ScreenWall *split = firstSplitColumnWall(members);
    const std::optional<PixelExtent> processor = remapCanvasExtent(members);
    if (!split || !processor)
        return;
    const QString processorSize = pixelSizeText(processor->width, processor->height);
    if (split->canvasRemapContentMode == CanvasRemapContentMode::remappedCanvas) {
        table.noteRow(QStringLiteral(u"→  Canvas Remap Active — Design directly to remapped canvas output (")
                      + processorSize
                      + QStringLiteral("). Segments are inline; processor mapping matches canvas layout."));
    } else {
        table.noteRow(QStringLiteral(u"⇄  Canvas Remap Active — Design at physical layout (")
                      + pixelSizeText(size.width, size.height)
                      + QStringLiteral("). Media server handles remap to processor canvas (") + processorSize
                      + QStringLiteral(")."));
    }
    drawCanvasRemapDiagram(canvas, members, name, size, *processor, split->canvasRemapContentMode);
}

void tableLoneScreen(PDFCanvas &canvas, LayoutTable &table, const ScreenWall &wall)
{
    const QString label = labelOf(wall);
    table.mainRow(label, pixelSizeText(canvasWidth(wall), canvasHeight(wall)), productShortLabel(wall),
                  QString::number(panelCount(wall)));

    const std::span<const ScreenWall> unit(&wall, 1);
    const std::optional<std::vector<MGRemapTile>> tiles = remapTiles(unit);
    if (!tiles)
        return;
    const bool bands = wall.canvasSplitCols >= 2;
    const QString piece = bands ? QStringLiteral(" Band ") : QStringLiteral(" Sect.");
    for (const MGRemapTile &tile : *tiles)
        table.pieceRow(label + piece + QString::number(tile.number + 1), kLonePieceX, tile);

    // The canvas the processor receives, as every page and file gives it.
    const std::optional<PixelExtent> processor = PixelExtent{canvasWidth(wall), canvasHeight(wall)};
    table.noteRow(QStringLiteral(u"→  Canvas Remap Active — ")
                  + (bands ? QStringLiteral("row bands side by side") : QStringLiteral("column groups stacked"))
                  + QStringLiteral(u" → processor canvas ") + pixelSizeText(processor->width, processor->height)
                  + QStringLiteral(" px. Design directly to this canvas output."));
    drawCanvasRemapDiagram(canvas, unit, label, {pixelWidth(wall), pixelHeight(wall)}, *processor,
                         CanvasRemapContentMode::remappedCanvas);
}

} // namespace

void drawScreenLayoutPage(PDFCanvas &canvas, std::span<const ScreenWall> walls, const MediaGuideTheme &theme)
{
    canvas.text(QStringLiteral("SCREEN LAYOUT"), 7, QFont::DemiBold, theme.accent);
    canvas.pen += 4;
    canvas.text(QStringLiteral("Screens"), 22, QFont::Bold, kBlackColor);
    canvas.pen += 4;

    canvas.rule(0.82);
    canvas.pen += 14;
    drawLayoutPreview(canvas, walls, theme);
    canvas.pen += 18;

    LayoutTable table(canvas);
    table.header();
    QSet<QUuid> tabledGroups;
    for (const ScreenWall &wall : walls) {
        if (!wall.processorGroupID) {
            tableLoneScreen(canvas, table, wall);
            continue;
        }
        if (tabledGroups.contains(*wall.processorGroupID))
            continue;
        tabledGroups.insert(*wall.processorGroupID);
        tableGroup(canvas, table, walls, wall);
    }

    canvas.pen += 18;
    if (hasMixedPitchGroup(walls)) {
        keepRoomFor(canvas, kMixedPitchNoteRoom);
        drawNoteBox(canvas, kMixedPitchTitle, kMixedPitchBody, theme);
    }
}

} // namespace vm
