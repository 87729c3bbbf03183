#pragma once
// A processor group's canvas read back from every file a show's crew is handed: the design
// files written once for the whole show (SVG templates, After Effects script, Arena preset,
// media guide), and the group's own combined PNG, per-processor files, statistics card and
// grid card. Each must read the one canvas and put each member at its one place.

#include "exports/AfterEffectsScript.h"
#include "exports/ArenaOutput.h"
#include "exports/DesignExportHelpers.h"
#include "exports/DisplayUnits.h"
#include "exports/SvgTemplates.h"
#include "grid/GridPngExport.h"
#include "grid/GridPreviewCardContent.h"
#include "mediaguide/MediaGuidePDF.h"
#include "mediaguide/MediaGuideTheme.h"
#include "model/PanelGrid.h"
#include "model/ProcessorType.h"
#include "model/PanelSpecs.h"
#include "model/ScreenStatistics.h"
#include "model/Text.h"
#include "store/WholeFileWriter.h"
#include "support/PdfFileChecks.h"
#include "support/TextFiles.h"
#include "wiring/router/RouteUnits.h"
#include "SvgFileChecks.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <ostream>
#include <vector>

namespace vm::test {

struct CanvasBox
{
    int64_t x = 0, y = 0, w = 0, h = 0;
    bool holds(const CanvasBox &o) const { return x <= o.x && y <= o.y && o.x + o.w <= x + w && o.y + o.h <= y + h; }
    friend bool operator==(const CanvasBox &, const CanvasBox &) = default;
    friend void PrintTo(const CanvasBox &b, std::ostream *out) { *out << b.w << "x" << b.h << "@(" << b.x << "," << b.y << ")"; }
};

// Where a member, or one part of it the canvas cuts it into, stands on the group's canvas: the
// member (its index among the members), the member's panel columns it holds, its box, and what
// its name adds to the member's in the files (" Section 2"; empty for a whole member).
struct PartPlace
{
    size_t member = 0;
    int64_t firstColumn = 0;
    int64_t columns = 0;
    CanvasBox box;
    QString suffix;
};

// Each member whole at its box, in member order.
inline std::vector<PartPlace> wholeMembersAt(const std::vector<ScreenWall> &members, const std::vector<CanvasBox> &boxes)
{
    std::vector<PartPlace> places;
    for (size_t i = 0; i < boxes.size() && i < members.size(); ++i)
        places.push_back({i, 0, members[i].widthPanels, boxes[i], QString()});
    return places;
}

// The show's design files, written and read back by independent readers.
struct ShowDesignFiles
{
    QString svgFolder;
    QString jsx;
    // Arena screens by name: the slice's input rectangle on the composition, and the output size.
    std::map<QString, CanvasBox> arena;
    // The composition's texture the slices are cut from.
    CanvasBox arenaTexture;
    QString guide;
};

inline ShowDesignFiles writeShowDesignFiles(const std::vector<ScreenWall> &walls, const QString &folder)
{
    ShowDesignFiles files;
    files.svgFolder = QDir(folder).filePath(QStringLiteral("svg"));
    EXPECT_TRUE(QDir().mkpath(files.svgFolder));
    EXPECT_TRUE(writeTextFiles(buildSVGTemplates(walls, QStringLiteral("Show"), ContentLayoutExportMode::perScreenAndParts),
                               files.svgFolder)
                    .empty());
    const QString jsxPath = QDir(folder).filePath(QStringLiteral("Show_AE.jsx"));
    writeText(jsxPath, buildAfterEffectsScript(walls, QStringLiteral("Show")));
    files.jsx = readText(jsxPath);

    const QString arenaPath = QDir(folder).filePath(QStringLiteral("Show_ArenaOutput.xml"));
    writeText(arenaPath, buildArenaOutputXML(walls, QStringLiteral("Show"), 1000));
    EXPECT_TRUE(checkWellFormed(arenaPath).ok);
    QXmlStreamReader reader(readText(arenaPath));
    QString screen;
    int vertex = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = reader.attributes();
        if (reader.name() == QLatin1String("Screen")) {
            screen = a.value(QStringLiteral("name")).toString();
        } else if (reader.name() == QLatin1String("InputRect")) {
            vertex = 0;
        } else if (reader.name() == QLatin1String("v") && vertex >= 0 && vertex < 4) {
            // The input rectangle's corners, clockwise from the top left.
            CanvasBox &box = files.arena[screen];
            if (vertex == 0) {
                box.x = a.value(QStringLiteral("x")).toLongLong();
                box.y = a.value(QStringLiteral("y")).toLongLong();
            } else if (vertex == 2) {
                box.w = a.value(QStringLiteral("x")).toLongLong() - box.x;
                box.h = a.value(QStringLiteral("y")).toLongLong() - box.y;
            }
            ++vertex;
        } else if (reader.name() == QLatin1String("OutputRect")) {
            vertex = -1;
        } else if (reader.name() == QLatin1String("CurrentCompositionTextureSize")) {
            files.arenaTexture = {0, 0, a.value(QStringLiteral("width")).toLongLong(),
                                  a.value(QStringLiteral("height")).toLongLong()};
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();

    const QString guidePath = QDir(folder).filePath(QStringLiteral("guide.pdf"));
    const MediaGuideInput input{walls, QStringLiteral("Show"), true, ContentLayoutExportMode::perScreen, 1, std::nullopt};
    const MediaGuideTheme theme(kMediaGuideFallbackAccent);
    EXPECT_TRUE(writeWholeFile(guidePath, [&](QIODevice &device) { return writeMediaGuidePDF(device, input, theme); }));
    files.guide = pdfDocumentText(guidePath, int(pdfPageSizes(guidePath).size())).normalized(QString::NormalizationForm_KC);
    return files;
}

inline CanvasBox commonBox(const CanvasBox &a, const CanvasBox &b);

// Where a member's window stands on the group's canvas for its column `col`, read from the part
// that holds the column: over row sections (not cut at a split column) over their stack, each
// section a step below the one before; else over the member's own pixels, from the part's first
// column. The whole part without a window.
inline CanvasBox windowOnCanvas(const ScreenWall &member, const PartPlace &part, int64_t col)
{
    const int64_t pw = panelPixelWidth(member);
    if (!member.manualCanvasWidth && !member.manualCanvasHeight)
        return part.box;
    if (member.canvasSplitRows >= 2 && member.canvasSplitCols < 2 && !member.canvasSplitCol) {
        const int64_t per = (member.widthPanels + member.canvasSplitRows - 1) / member.canvasSplitRows;
        const int64_t section = col / per;
        const int64_t step = pixelHeight(member) + member.canvasRowSpacingY;
        const int64_t sections = (member.widthPanels + per - 1) / per;
        const int64_t stackW = per * pw;
        const int64_t stackH = sections * step - member.canvasRowSpacingY;
        const int64_t x = part.box.x - (part.firstColumn - section * per) * pw;
        const int64_t y = part.box.y - section * step;
        return CanvasBox{x + member.manualCanvasOffsetX, y + member.manualCanvasOffsetY,
                         member.manualCanvasWidth.value_or(stackW - member.manualCanvasOffsetX),
                         member.manualCanvasHeight.value_or(stackH - member.manualCanvasOffsetY)};
    }
    return CanvasBox{part.box.x - part.firstColumn * pw + member.manualCanvasOffsetX, part.box.y + member.manualCanvasOffsetY,
                     member.manualCanvasWidth.value_or(pixelWidth(member) - member.manualCanvasOffsetX),
                     member.manualCanvasHeight.value_or(pixelHeight(member) - member.manualCanvasOffsetY)};
}

// The members' panels each unit drives, from the group's stored wiring, at their place on the
// group canvas (in the part that holds their column): every one lies in its part, and what the
// member's window shows of it on the canvas (a panel a window cuts is driven whole, past the
// member's room where the window ends, on any side and in any part).
inline void expectDrivenPanelsOnCanvas(const std::vector<ScreenWall> &members, const CanvasBox &canvas,
                                       const std::vector<PartPlace> &places)
{
    std::map<QUuid, size_t> byID;
    for (size_t i = 0; i < members.size(); ++i)
        byID[members[i].id] = i;
    int64_t driven = 0;
    for (const ScreenWall &owner : members) {
        if (!owner.signalWiring)
            continue;
        for (const SignalPortAssignment &a : owner.signalWiring->assignments) {
            for (const PanelCoord &panel : a.panelChain) {
                const auto found = byID.find(panel.wallID);
                if (found == byID.end())
                    continue;
                const ScreenWall &wall = members[found->second];
                const auto part = std::find_if(places.begin(), places.end(), [&](const PartPlace &p) {
                    return p.member == found->second && p.firstColumn <= panel.col
                           && panel.col < p.firstColumn + p.columns;
                });
                ASSERT_NE(part, places.end()) << wall.name.toStdString() << " column " << panel.col << " in no part";
                const int64_t pw = panelPixelWidth(wall);
                const int64_t top = panel.row == 0 ? 0 : displayRowBottom(wall, panel.row - 1, panel.col);
                const CanvasBox cell{part->box.x + (panel.col - part->firstColumn) * pw, part->box.y + top, pw,
                                     displayRowBottom(wall, panel.row, panel.col) - top};
                ++driven;
                const CanvasBox shown = commonBox(cell, windowOnCanvas(wall, *part, panel.col));
                EXPECT_TRUE(shown.w > 0 && shown.h > 0 && canvas.holds(shown) && part->box.holds(cell))
                    << wall.name.toStdString() << " panel " << panel.col << "," << panel.row << " off the group's canvas";
            }
        }
    }
    EXPECT_GT(driven, 0) << "no panel on a port";
}

inline void expectDrivenPanelsOnCanvas(const std::vector<ScreenWall> &members, const CanvasBox &canvas)
{
    // Each member whole, its window's corner at its place: its panels past the window's margins,
    // or before the place where the window starts inside them.
    std::vector<CanvasBox> boxes;
    for (const ScreenWall &member : members) {
        const bool windowed = member.manualCanvasWidth || member.manualCanvasHeight;
        boxes.push_back({member.groupPanelCol - (windowed ? member.manualCanvasOffsetX : 0),
                         member.groupPanelRow - (windowed ? member.manualCanvasOffsetY : 0), pixelWidth(member),
                         pixelHeight(member)});
    }
    expectDrivenPanelsOnCanvas(members, canvas, wholeMembersAt(members, boxes));
}

inline void expectDesignFilesRead(const std::vector<ScreenWall> &walls, const std::vector<ScreenWall> &members,
                                  const ShowDesignFiles &files, const CanvasBox &canvas,
                                  const std::vector<PartPlace> &parts, const std::vector<CanvasBox> &places,
                                  const QString &oldSize);

// The box of both; an empty one adds nothing.
inline CanvasBox boxOfBoth(const CanvasBox &a, const CanvasBox &b)
{
    if (a.w <= 0 || a.h <= 0)
        return b;
    const int64_t x = std::min(a.x, b.x);
    const int64_t y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

inline CanvasBox commonBox(const CanvasBox &a, const CanvasBox &b)
{
    const int64_t x = std::max(a.x, b.x);
    const int64_t y = std::max(a.y, b.y);
    const int64_t r = std::min(a.x + a.w, b.x + b.w);
    const int64_t bottom = std::min(a.y + a.h, b.y + b.h);
    return r <= x || bottom <= y ? CanvasBox{} : CanvasBox{x, y, r - x, bottom - y};
}

// Each member's per-processor files, written by the export into `folder` and read back: one file
// for each unit that drives its panels (none when one unit drives the group), each the box of that
// unit's panels where the group's canvas holds them (`parts`), as far as the member's window shows
// them, within the unit's raster, and a panel wherever one of those panels stands in it. The units
// are the plan's: the standing wiring, else the route made now; a panel a backup unit repeats goes
// with its main unit.
inline void expectProcessorFilesAreUnitRegions(const std::vector<ScreenWall> &members,
                                               const std::vector<PartPlace> &parts, const QString &folder)
{
    const std::vector<const ScreenWall *> refs = addressesOf(members);
    std::map<QUuid, size_t> byID;
    for (size_t i = 0; i < members.size(); ++i)
        byID[members[i].id] = i;
    // Each driven panel's unit: the lowest that carries it.
    std::map<std::tuple<size_t, int64_t, int64_t>, int64_t> unitOf;
    const std::shared_ptr<const std::vector<SignalPortAssignment>> assignments =
        routedUnitAssignments(GroupMembers(refs));
    for (const SignalPortAssignment &a : *assignments) {
        for (const PanelCoord &panel : a.panelChain) {
            const auto found = byID.find(panel.wallID);
            if (found == byID.end())
                continue;
            const auto key = std::tuple(found->second, panel.col, panel.row);
            const auto [at, added] = unitOf.emplace(key, a.portID.processorIndex);
            if (!added)
                at->second = std::min(at->second, a.portID.processorIndex);
        }
    }
    std::set<int64_t> units;
    for (const auto &[panel, unit] : unitOf)
        units.insert(unit);
    const int64_t maxW = maxCanvasWidth(members.front().processorType);
    const int64_t maxH = maxCanvasHeight(members.front().processorType);

    for (size_t m = 0; m < members.size(); ++m) {
        const ScreenWall &member = members[m];
        SCOPED_TRACE(member.name.toStdString());
        const int64_t pw = panelPixelWidth(member);
        // Each unit's cells on the canvas, as far as the window shows them, and their box.
        std::map<int64_t, std::vector<CanvasBox>> cells;
        std::map<int64_t, CanvasBox> expected;
        int64_t tallest = 0;
        for (const auto &[panel, unit] : unitOf) {
            if (std::get<0>(panel) != m)
                continue;
            const int64_t col = std::get<1>(panel);
            const int64_t row = std::get<2>(panel);
            const auto part = std::find_if(parts.begin(), parts.end(), [&](const PartPlace &p) {
                return p.member == m && p.firstColumn <= col && col < p.firstColumn + p.columns;
            });
            ASSERT_NE(part, parts.end()) << "column " << col << " in no part";
            const int64_t top = row == 0 ? 0 : displayRowBottom(member, row - 1, col);
            const int64_t height = displayRowBottom(member, row, col) - top;
            tallest = std::max(tallest, height);
            const CanvasBox cell{part->box.x + (col - part->firstColumn) * pw, part->box.y + top, pw, height};
            const CanvasBox shown = commonBox(commonBox(cell, part->box), windowOnCanvas(member, *part, col));
            if (shown.w <= 0 || shown.h <= 0)
                continue;
            cells[unit].push_back(shown);
            expected[unit] = boxOfBoth(expected[unit], shown);
        }
        if (units.size() < 2)
            expected.clear();

        // The files as written, by the number their name gives.
        const QString dir = QDir(folder).filePath(QString::number(m));
        ASSERT_TRUE(QDir().mkpath(dir));
        EXPECT_TRUE(exportPerProcessorPNGs(member, nullptr, GridExportFlags{}, dir, GroupMembers(refs)).empty());
        static const QRegularExpression named(QStringLiteral("_processor_(\\d+)_(\\d+)x(\\d+)\\.png$"));
        std::map<int64_t, QImage> files;
        for (const QString &name : QDir(dir).entryList(QDir::Files)) {
            const QRegularExpressionMatch match = named.match(name);
            ASSERT_TRUE(match.hasMatch()) << name.toStdString();
            QImage image(QDir(dir).filePath(name));
            EXPECT_EQ(image.size(), QSize(match.captured(2).toInt(), match.captured(3).toInt())) << name.toStdString();
            files[match.captured(1).toLongLong() - 1] = std::move(image);
        }
        std::map<int64_t, CanvasBox> read;
        for (const auto &[unit, image] : files)
            read[unit] = {0, 0, image.width(), image.height()};
        std::map<int64_t, CanvasBox> sizes;
        for (const auto &[unit, box] : expected)
            sizes[unit] = {0, 0, box.w, box.h};
        EXPECT_EQ(read, sizes) << "the files' sizes by unit";
        for (const auto &[unit, image] : files) {
            SCOPED_TRACE(testing::Message() << "unit " << unit + 1);
            EXPECT_LE(image.width(), std::max(maxW, pw));
            EXPECT_LE(image.height(), std::max(maxH, tallest));
            const auto box = expected.find(unit);
            if (box == expected.end() || image.size() != QSize(int(box->second.w), int(box->second.h)))
                continue;
            for (const CanvasBox &cell : cells[unit]) {
                const QPoint middle(int(cell.x + cell.w / 2 - box->second.x), int(cell.y + cell.h / 2 - box->second.y));
                EXPECT_NE(image.pixelColor(middle), QColor(Qt::black))
                    << "no panel at " << middle.x() << ", " << middle.y();
            }
        }
    }
}

// The canvas a group's design files are made to, where it is not the processor's: the physical
// layout a member's split column is designed at.
struct DesignCanvas
{
    CanvasBox canvas;
    std::vector<PartPlace> parts;
};

// Every file reads the group's canvas as `canvas` (from the origin) and each member with panels
// at `places` (in member order); `oldSize` is a size no file may name for it any more. The design
// files (SVG, After Effects, Arena, the guide) read `design` where it is given.
inline void expectGroupReadsOneCanvas(const std::vector<ScreenWall> &walls, const std::vector<ScreenWall> &members,
                                      const ShowDesignFiles &files, const QString &folder, const CanvasBox &processorCanvas,
                                      const std::vector<PartPlace> &processorParts, const QString &oldSize = QString(),
                                      const std::optional<DesignCanvas> &design = std::nullopt)
{
    const CanvasBox &canvas = processorCanvas;
    const std::vector<PartPlace> &parts = processorParts;
    std::vector<CanvasBox> places;
    for (const PartPlace &part : parts)
        places.push_back(part.box);
    ASSERT_FALSE(members.empty());
    const QString sizeText = QStringLiteral("%1 × %2").arg(canvas.w).arg(canvas.h);

    // The statistics card of the lead and the grid card of the group.
    const std::vector<StatCell> cells = screenStatistics(members.front(), walls, true);
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells.front().value, sizeText);
    const std::vector<GridStatFigure> figures = gridCardFigures(members, true);
    ASSERT_FALSE(figures.empty());
    EXPECT_EQ(figures.front().value, sizeText);
    for (const GridStatFigure &figure : figures)
        EXPECT_NE(figure.label, QStringLiteral("Canvas Override"));

    // The combined PNG: the canvas.
    const std::vector<ScreenWall> drawn = combinedGridMembers(members);
    const QString pngPath = QDir(folder).filePath(combinedGridFileName(drawn));
    ASSERT_FALSE(writeGridPngFile(pngPath, combinedGridPicture(drawn, nullptr, GridExportFlags{})));
    const QImage png(pngPath);
    EXPECT_EQ(png.size(), QSize(int(canvas.w), int(canvas.h)));
    // Each part of a member without a window (whose panels are all driven) drawn at its place:
    // its middle is a panel, not the canvas's black, where no other part stands over it.
    for (size_t i = 0; i < parts.size(); ++i) {
        const ScreenWall &member = members[parts[i].member];
        if (member.manualCanvasWidth || member.manualCanvasHeight)
            continue;
        const CanvasBox &place = places[i];
        const CanvasBox middle{place.x + place.w / 2, place.y + place.h / 2, 1, 1};
        const bool covered = std::any_of(places.begin(), places.end(), [&](const CanvasBox &other) {
            return &other != &place && other.holds(middle);
        });
        if (!covered && png.rect().contains(QPoint(int(middle.x), int(middle.y)))) {
            EXPECT_NE(png.pixelColor(int(middle.x), int(middle.y)), QColor(Qt::black))
                << "nothing drawn at " << middle.x << ", " << middle.y;
        }
    }

    expectProcessorFilesAreUnitRegions(members, parts, QDir(folder).filePath(QStringLiteral("processors")));

    const CanvasBox &designCanvas = design ? design->canvas : processorCanvas;
    const std::vector<PartPlace> &designParts = design ? design->parts : processorParts;
    std::vector<CanvasBox> designPlaces;
    for (const PartPlace &part : designParts)
        designPlaces.push_back(part.box);
    expectDesignFilesRead(walls, members, files, designCanvas, designParts, designPlaces, oldSize);
}

// The design files read `canvas` and each part at its place.
inline void expectDesignFilesRead(const std::vector<ScreenWall> &walls, const std::vector<ScreenWall> &members,
                                  const ShowDesignFiles &files, const CanvasBox &canvas,
                                  const std::vector<PartPlace> &parts, const std::vector<CanvasBox> &places,
                                  const QString &oldSize)
{
    // The SVG template: the artboard is the canvas, each surface the member's place within it.
    const std::vector<DisplayUnit> units = buildDisplayUnits(walls);
    const auto unit = std::find_if(units.begin(), units.end(),
                                   [&](const DisplayUnit &u) { return u.groupID == members.front().processorGroupID; });
    ASSERT_NE(unit, units.end());
    const QString svgPath = QDir(files.svgFolder).filePath(sanitizeDesignFileName(unit->serifName) + QStringLiteral(".svg"));
    EXPECT_TRUE(checkWellFormed(svgPath).ok);
    const SvgLayoutOf<CanvasBox> svg = readSvgLayout<CanvasBox>(svgPath);
    EXPECT_EQ(svg.width, canvas.w);
    EXPECT_EQ(svg.height, canvas.h);
    EXPECT_EQ(svg.regions, places);
    for (const CanvasBox &surface : svg.regions)
        EXPECT_TRUE(canvas.holds(surface)) << "a surface off its artboard";

    // The After Effects compositions: design and combined at the canvas; each member's layer in
    // the combined composition centred on its place, and the design composition in each
    // member's composition moved so that the member's place fills it.
    const QString group = QRegularExpression::escape(escapeScriptText(unit->serifName));
    for (const char *suffix : {"_design", "_combined"}) {
        const QRegularExpression comp(QStringLiteral("Name = \"%1%2\";\\s*var \\w+ = scriptComp\\(\\w+, (\\d+), (\\d+),")
                                          .arg(group, QLatin1String(suffix)));
        const QRegularExpressionMatch m = comp.match(files.jsx);
        ASSERT_TRUE(m.hasMatch()) << comp.pattern().toStdString();
        EXPECT_EQ(m.captured(1).toLongLong(), canvas.w) << suffix;
        EXPECT_EQ(m.captured(2).toLongLong(), canvas.h) << suffix;
    }
    const qsizetype block = files.jsx.indexOf(QStringLiteral("// -- Combined Group: ") + escapeScriptText(unit->serifName));
    ASSERT_GE(block, 0);
    const QString groupScript = files.jsx.mid(block);
    static const QRegularExpression masterLayer(
        QStringLiteral("master\\.layers\\.add\\(wallComp(\\d+)\\);[^\\n]*\\n[^\\n]*\\n[^\\n]*Position\"\\)\\.setValue\\(\\[(-?\\d+), (-?\\d+)\\]\\)"));
    static const QRegularExpression designLayer(
        QStringLiteral("wallComp(\\d+)\\.layers\\.add\\(designComp\\);(?:[^\\n]*\\n){4}[^\\n]*Position\"\\)\\.setValue\\(\\[(-?[\\d.]+), (-?[\\d.]+)\\]\\)"));
    const std::vector<CanvasBox> &memberPlaces = places;
    int masters = 0;
    for (const QRegularExpressionMatch &m : masterLayer.globalMatch(groupScript)) {
        const size_t i = size_t(m.captured(1).toInt());
        ASSERT_LT(i, memberPlaces.size());
        const CanvasBox &place = memberPlaces[i];
        EXPECT_EQ(m.captured(2).toLongLong(), place.x + place.w / 2) << i;
        EXPECT_EQ(m.captured(3).toLongLong(), place.y + place.h / 2) << i;
        ++masters;
    }
    EXPECT_EQ(masters, int(places.size()));
    int links = 0;
    for (const QRegularExpressionMatch &m : designLayer.globalMatch(groupScript)) {
        const size_t i = size_t(m.captured(1).toInt());
        ASSERT_LT(i, memberPlaces.size());
        EXPECT_DOUBLE_EQ(m.captured(2).toDouble(), double(canvas.w) / 2 - double(memberPlaces[i].x));
        EXPECT_DOUBLE_EQ(m.captured(3).toDouble(), double(canvas.h) / 2 - double(memberPlaces[i].y));
        ++links;
    }
    EXPECT_EQ(links, int(places.size()));

    // The Arena slices: each part at its place, the group's canvas starting where the first is.
    std::optional<int64_t> originX;
    for (const PartPlace &part : parts) {
        const QString name = members[part.member].name + part.suffix;
        const auto screen = files.arena.find(name);
        ASSERT_NE(screen, files.arena.end()) << name.toStdString();
        if (!originX)
            originX = screen->second.x - part.box.x;
        EXPECT_EQ(screen->second, (CanvasBox{*originX + part.box.x, part.box.y, part.box.w, part.box.h})) << name.toStdString();
        EXPECT_TRUE(files.arenaTexture.holds(screen->second)) << name.toStdString() << "'s slice off the texture";
    }
    // A show of this group alone: the texture is the canvas, as the SVG's and the compositions'.
    if (walls.size() == members.size()) {
        EXPECT_EQ(files.arenaTexture, (CanvasBox{0, 0, canvas.w, canvas.h})) << "the Arena texture";
    }

    // The media guide names the canvas, and not the size it read before.
    EXPECT_TRUE(files.guide.contains(pixelSizeText(canvas.w, canvas.h))) << pixelSizeText(canvas.w, canvas.h).toStdString();
    // A member's surface of that size is named for the member, not the group.
    const bool surfaceOfOldSize = std::any_of(places.begin(), places.end(), [&](const CanvasBox &place) {
        return pixelSizeText(place.w, place.h) == oldSize;
    });
    if (!oldSize.isEmpty()) {
        if (!surfaceOfOldSize) {
            EXPECT_FALSE(files.guide.contains(oldSize)) << "the guide still names " << oldSize.toStdString();
        }
        EXPECT_FALSE(files.jsx.contains(QStringLiteral("(%1px canvas)").arg(QString(oldSize).replace(QChar(0x00D7), QLatin1Char('x')))));
    }
}

} // namespace vm::test
