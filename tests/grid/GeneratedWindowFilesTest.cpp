// Shows made through the store's own operations from a fixed list of seeds, of screens under a
// manual canvas window over part of their panels (offsets across and down, a window wider or
// narrower than the screen, across only or down only, with an offset on the axis it leaves
// open too), beside a split column, row sections and
// corner or triangle tiles, as lone screens, group members and pools. The processors, frame rates
// and panels are chosen so that a few hundred small pixels fill several units, which keeps the
// pictures small. Each show is routed with Route All, and for every screen:
// - the route drives exactly the panels the screen's picture shows, on the units the pages
//   ordered before routing;
// - every per-processor file is the region of the screen's picture (the PNG the grid export
//   writes) that its unit's panels cover there, worked out here from the wiring's chains: the
//   window moves and cuts them; a unit none of whose panels the picture shows has no file; the
//   files' pixels are the picture's, with the logo over them and the zones' labels over that
//   (a lone screen in row sections: the canvas's, SplitCanvasProcessorFilesTest);
// - every processor zone lies over the driven panels the picture shows, within the panels of the
//   units its title names, and every driven panel lies in a zone naming its unit;
// - the Wiring tab's strip names a lone screen's units over columns the window shows;
// - a group's combined picture draws the cells the route drives and leaves the others black.
// VELMARIND_SWEEP_SHOWS runs more shows.

#include "ExportTestSupport.h"

#include "grid/CompositeGrid.h"
#include "grid/GridPngExport.h"
#include "grid/ProcessorZones.h"
#include "grid/ScreenGrid.h"
#include "grid/ScreenGridGeometry.h"
#include "model/CustomProduct.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "model/UnwiredPanels.h"
#include "model/plan/CanvasZones.h"
#include "model/plan/UnitPlanner.h"
#include "store/ProjectStore.h"
#include "wiring/draw/WiringCanvasPainter.h"
#include "wiring/router/RouteUnits.h"
#include "wiring/router/WiringTabRoutes.h"
#include "support/GeneratedGroup.h"
#include "support/GeneratedSettings.h"
#include "support/PngFileChecks.h"
#include "support/SeededGenerator.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

using namespace vm;

namespace {

using Generator = test::SeededGenerator;

using test::showCount;

// Signal settings whose units hold few pixels: small processors at high frame rates and deep or
// low-latency bit depths, with or without redundancy; now and then a plain 60 Hz.
void smallUnits(Generator &gen, ScreenWall &wall)
{
    const ProcessorType processors[] = {ProcessorType::bromptonM2B, ProcessorType::bromptonS8,
                                        ProcessorType::novaVX4S, ProcessorType::novaMCTRL660Pro,
                                        ProcessorType::novaVX1000, ProcessorType::bromptonSX40};
    wall.processorType = processors[gen.between(0, 5)];
    test::fewPixelsPerUnit(gen, wall);
}

// Panels of few pixels, or a small Graphite screen, which shows corner and triangle tiles.
void smallPanels(Generator &gen, ScreenWall &wall, bool graphite)
{
    if (graphite) {
        wall.product = ProductType::graphite;
        // Two rows at least: a one-row column under a top and a bottom tile holds one tile row
        // for both, a case of its own.
        wall.widthPanels = gen.between(2, 8);
        wall.heightRows = gen.between(2, 5);
        if (gen.chance(50))
            wall.cornerTiles.insert(gen.anyCase<CornerPosition>());
        if (gen.chance(35))
            wall.triangleTiles.insert(gen.anyCase<TrianglePosition>());
        return;
    }
    wall.product = ProductType::custom;
    CustomProduct spec;
    spec.pixelsWide = gen.between(8, 40);
    spec.pixelsTall = gen.between(8, 40);
    wall.customSpec = spec;
    wall.widthPanels = gen.between(3, 30);
    wall.heightRows = gen.between(2, 16);
    wall.firstRowHalf = gen.chance(10);
    wall.lastRowHalf = gen.chance(10);
}

// A manual window over part of the screen: across, down or both, narrower or wider than the
// panels, from an offset on each axis. A window of one size keeps the offset on the other axis,
// which the editor leaves set: its picture starts there.
void windowOver(Generator &gen, ScreenWall &wall)
{
    const int kind = int(gen.between(0, 4)); // both (0-2), across only, down only
    if (kind != 4)
        wall.manualCanvasWidth = pixelWidth(wall) * gen.between(30, 130) / 100 + 1;
    if (kind != 3)
        wall.manualCanvasHeight = pixelHeight(wall) * gen.between(30, 130) / 100 + 1;
    wall.manualCanvasOffsetX = gen.chance(25) ? 0 : gen.between(0, pixelWidth(wall) / 2);
    wall.manualCanvasOffsetY = gen.chance(25) ? 0 : gen.between(0, pixelHeight(wall) / 2);
}

// One lone screen or a group of two or three, its first screen under a window; now and then a
// split column or row sections beside it. Returns the first screen.
QUuid addEntry(Generator &gen, ProjectStore &store)
{
    ScreenWall settings;
    smallUnits(gen, settings);
    // Graphite panels take more pixels than a port carries at the faster rates: a column of them
    // may need more ports than a unit has, and stands in rows of units.
    const bool graphite = gen.chance(30);
    const int64_t members = gen.chance(50) ? 1 : gen.between(2, 3);
    std::vector<QUuid> ids;
    for (int64_t i = 0; i < members; ++i) {
        const QUuid id = store.addWall();
        store.updateWall(id, [&](ScreenWall &wall) {
            wall.processorType = settings.processorType;
            wall.portFormula = settings.portFormula;
            wall.redundancy = settings.redundancy;
            wall.processorRedundancy = settings.processorRedundancy;
            wall.frequency = settings.frequency;
            wall.bitDepth = settings.bitDepth;
            // Now and then a member of the other kind beside the first.
            smallPanels(gen, wall, i > 0 && gen.chance(25) ? !graphite : graphite);
        });
        ids.push_back(id);
    }
    if (members > 1) {
        const std::optional<QUuid> group = test::combineIntoGroup(store, ids, gen);
        EXPECT_TRUE(group);
        // The first screen's signal settings are the group's.
        const ScreenWall first = *store.wall(ids.front());
        if (group) {
            store.updateGroupWalls(*group, [&](ScreenWall &wall) {
                wall.processorType = first.processorType;
                wall.frequency = first.frequency;
                wall.bitDepth = first.bitDepth;
            });
        }
    }
    store.updateWall(ids.front(), [&](ScreenWall &wall) {
        windowOver(gen, wall);
        if (wall.widthPanels > 1 && gen.chance(30))
            test::cutAtSplitColumn(wall, gen);
        if (gen.chance(20)) {
            wall.canvasSplitRows = gen.between(2, 3);
            wall.canvasRowSpacingY = gen.between(0, 100);
        }
    });
    return ids.front();
}

// A rectangle of pixels, [left, right) × [top, bottom).
struct Box
{
    int64_t left = 0, top = 0, right = 0, bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    Box operator&(const Box &o) const
    {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
    void widen(const Box &o)
    {
        if (o.empty())
            return;
        if (empty()) {
            *this = o;
            return;
        }
        left = std::min(left, o.left);
        top = std::min(top, o.top);
        right = std::max(right, o.right);
        bottom = std::max(bottom, o.bottom);
    }
    bool holds(const Box &o) const
    {
        return left <= o.left && top <= o.top && o.right <= right && o.bottom <= bottom;
    }
};

// Where the screen's grid lies in its picture and the part of the picture a PNG holds, as the
// canvas settings say: a manual canvas is the picture, its top-left pixel at the window's
// offsets; without one the picture is the screen.
struct Picture
{
    int64_t shiftX = 0, shiftY = 0;
    Box frame;
};

Picture pictureOf(const ScreenWall &wall)
{
    const bool manual = wall.manualCanvasWidth || wall.manualCanvasHeight;
    Picture p;
    // A window over a lone screen's row sections stands over their stack: the screen's picture
    // is the whole screen.
    if (manual && !hasManualCanvas(wall)) {
        p.frame = {0, 0, pixelWidth(wall), pixelHeight(wall)};
        return p;
    }
    p.shiftX = manual ? -wall.manualCanvasOffsetX : 0;
    p.shiftY = manual ? -wall.manualCanvasOffsetY : 0;
    p.frame = {0, 0, wall.manualCanvasWidth.value_or(pixelWidth(wall)),
               wall.manualCanvasHeight.value_or(pixelHeight(wall) - (manual ? wall.manualCanvasOffsetY : 0))};
    return p;
}

// The screen's cells in its picture, each cut at the picture's edges: empty for a cell the
// picture does not show.
Box cellInPicture(const ScreenWall &wall, const Picture &picture, int64_t column, int64_t row)
{
    const int64_t pw = panelPixelWidth(wall);
    const int64_t top = row == 0 ? 0 : displayRowBottom(wall, row - 1, column);
    const Box cell{column * pw + picture.shiftX, top + picture.shiftY, (column + 1) * pw + picture.shiftX,
                   displayRowBottom(wall, row, column) + picture.shiftY};
    return cell & picture.frame;
}

// Whether the route drives exactly the cells of the screen its picture shows, each on a port.
void expectRouteDrivesThePicture(GroupMembers members, const ScreenWall &wall)
{
    std::set<PanelCoord> routed;
    for (const SignalPortAssignment &a : members.front()->signalWiring->assignments) {
        for (const PanelCoord &panel : a.panelChain) {
            if (panel.wallID == wall.id)
                routed.insert(panel);
        }
    }
    const Picture picture = pictureOf(wall);
    // Row sections stack down the canvas, alone or in a group, and the window stands over the
    // stack: a cell is shown where its place there meets the window. A member cut at its split
    // column stands in two parts instead.
    const bool stacked = wall.canvasSplitRows >= 2 && wall.canvasSplitCols < 2
                         && !(wall.processorGroupID && validSplitColumn(wall));
    const int64_t per = stacked ? (wall.widthPanels + wall.canvasSplitRows - 1) / wall.canvasSplitRows : 0;
    const int64_t step = pixelHeight(wall) + wall.canvasRowSpacingY;
    const int64_t stackWidth = per * panelPixelWidth(wall);
    const int64_t stackHeight = wall.canvasSplitRows * step - wall.canvasRowSpacingY;
    const Box window{wall.manualCanvasOffsetX, wall.manualCanvasOffsetY,
                     wall.manualCanvasOffsetX + wall.manualCanvasWidth.value_or(stackWidth - wall.manualCanvasOffsetX),
                     wall.manualCanvasOffsetY + wall.manualCanvasHeight.value_or(stackHeight - wall.manualCanvasOffsetY)};
    const auto inStackWindow = [&](int64_t c, int64_t r) {
        const int64_t section = c / per;
        const int64_t pw = panelPixelWidth(wall);
        const int64_t top = section * step + (r == 0 ? 0 : displayRowBottom(wall, r - 1, c));
        const Box cell{(c - section * per) * pw, top, (c - section * per + 1) * pw,
                       section * step + displayRowBottom(wall, r, c)};
        return !(cell & window).empty();
    };
    int64_t shown = 0;
    for (int64_t c = 0; c < wall.widthPanels; ++c) {
        for (int64_t r = 0; r < displayRowCount(wall, c); ++r) {
            const bool inPicture = stacked && (wall.manualCanvasWidth || wall.manualCanvasHeight)
                                       ? inStackWindow(c, r)
                                       : !cellInPicture(wall, picture, c, r).empty();
            shown += inPicture ? 1 : 0;
            EXPECT_EQ(routed.count(PanelCoord{c, r, wall.id}) == 1, inPicture)
                << "cell (" << c << ", " << r << ") " << (inPicture ? "shown but not driven" : "driven but hidden");
        }
    }
    EXPECT_EQ(int64_t(routed.size()), shown) << "the route drives cells the screen does not have";
}

// Each main unit's panels of the screen in its picture, each cut at the picture's edges, as the
// first member's wiring gives them.
std::map<int64_t, std::vector<Box>> unitPanelsInPicture(GroupMembers members, const ScreenWall &wall)
{
    const ScreenWall &first = *members.front();
    const int64_t mainUnits = routingUnitCount(members);
    const Picture picture = pictureOf(wall);
    std::map<int64_t, std::vector<Box>> units;
    for (const SignalPortAssignment &a : first.signalWiring->assignments) {
        if (first.processorRedundancy && a.portID.processorIndex >= mainUnits)
            continue;
        for (const PanelCoord &panel : a.panelChain) {
            if (panel.wallID != wall.id)
                continue;
            units[a.portID.processorIndex].push_back(cellInPicture(wall, picture, panel.col, panel.row));
        }
    }
    return units;
}

std::set<int64_t> unitNumbersIn(const QString &title)
{
    std::set<int64_t> numbers;
    static const QRegularExpression number(QStringLiteral("#(\\d+)"));
    for (const QRegularExpressionMatch &m : number.globalMatch(title))
        numbers.insert(m.captured(1).toLongLong());
    return numbers;
}

// Nothing is drawn over the zones' titles and output labels: where the screen's grid draws a
// label's solid pixels (the label's yellow at its opacity over what lies under it), the picture
// (its PNG, which the files are cut from) shows that yellow too, whatever lies under it there.
void expectZoneLabelsUncovered(const ScreenWall &wall, const CompositeOptions &options, const QImage &picture)
{
    const auto gridImage = [&](bool labels) {
        QImage image(int(gridWidth(wall)), int(gridHeight(wall)), QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        GridSpec spec{wall, 1.0, options.showPanelLabels, true, false, options.processorOverlayScale};
        spec.unitMembers = options.unitMembers;
        spec.zoneLabelsApart = !labels;
        paintScreenGrid(painter, spec);
        return image;
    };
    const QImage labelled = gridImage(true);
    const QImage bare = gridImage(false);
    // Titles are drawn at 0.95 opacity, output labels at 0.8.
    const auto near = [](QRgb a, double r, double g, double b, double by) {
        return std::abs(qRed(a) - r) <= by && std::abs(qGreen(a) - g) <= by && std::abs(qBlue(a) - b) <= by;
    };
    const auto solidOpacity = [&](int x, int y) -> std::optional<double> {
        if (!labelled.rect().contains(x, y) || labelled.pixel(x, y) == bare.pixel(x, y))
            return std::nullopt;
        const QRgb under = bare.pixel(x, y);
        // Over the zones' own yellow lines a label's edge cannot be told from the line.
        if (near(under, 255, 204, 0, 40))
            return std::nullopt;
        for (const double alpha : {0.95, 0.8}) {
            if (near(labelled.pixel(x, y), alpha * 255 + (1 - alpha) * qRed(under),
                     alpha * 204 + (1 - alpha) * qGreen(under), (1 - alpha) * qBlue(under), 6))
                return alpha;
        }
        return std::nullopt;
    };
    // A picture pixel's place in the grid: moved by the window's offsets (a window over the
    // screen's own picture), its rows from the PNG's.
    const bool manual = hasManualCanvas(wall);
    const int shiftX = manual ? int(wall.manualCanvasOffsetX) : 0;
    const int shiftY = (manual ? int(wall.manualCanvasOffsetY) : 0) + int(gridPngRegion(wall).y);
    int64_t covered = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const std::optional<double> alpha = solidOpacity(x + shiftX, y + shiftY);
            if (alpha && !near(picture.pixel(x, y), 255, 204, 0, (1 - *alpha) * 255 + 24))
                ++covered;
        }
    }
    EXPECT_EQ(covered, 0) << "zone labels' pixels drawn over in the picture";
}

// The group's combined PNG shows what the units drive: each member's cell on no port of the
// route is black, and each one it chains shows something where the picture has it. Members sit at
// their group positions (groups laid out as the processor canvas are left to the remap's tests).
void expectCombinedPictureShowsDrivenCells(GroupMembers members, const QString &folder)
{
    std::vector<ScreenWall> walls;
    for (const ScreenWall *member : members)
        walls.push_back(*member);
    walls = combinedGridMembers(walls);
    if (walls.size() < 2 || combinedGridUsesCanvasLayout(walls))
        return;
    std::set<PanelCoord> driven;
    for (const SignalPortAssignment &a : members.front()->signalWiring->assignments)
        driven.insert(a.panelChain.begin(), a.panelChain.end());
    const QString path = QDir(folder).filePath(QStringLiteral("combined.png"));
    ASSERT_FALSE(writeGridPngFile(path, combinedGridPicture(walls, nullptr, GridExportFlags{})));
    const QImage picture(path);
    ASSERT_FALSE(picture.isNull());
    for (const ScreenWall &wall : walls) {
        const int64_t pw = panelPixelWidth(wall);
        // The window's corner stands at the member's place, its panels before it by its offsets.
        const bool windowed = wall.manualCanvasWidth || wall.manualCanvasHeight;
        const int64_t x = wall.groupPanelCol - (windowed ? wall.manualCanvasOffsetX : 0);
        const int64_t y = wall.groupPanelRow - (windowed ? wall.manualCanvasOffsetY : 0);
        for (int64_t c = 0; c < wall.widthPanels; ++c) {
            for (int64_t r = 0; r < displayRowCount(wall, c); ++r) {
                const int64_t top = r == 0 ? 0 : displayRowBottom(wall, r - 1, c);
                // Inside the cell, clear of the outlines on its edges and of a neighbour's.
                const QRect cell = QRect(int(x + c * pw + 3), int(y + top + 3),
                                         int(pw - 6), int(displayRowBottom(wall, r, c) - top - 6))
                                   & picture.rect();
                int64_t lit = 0;
                for (int y = cell.top(); y <= cell.bottom(); ++y) {
                    for (int x = cell.left(); x <= cell.right(); ++x)
                        lit += qGray(picture.pixel(x, y)) > 0 ? 1 : 0;
                }
                if (!driven.count(PanelCoord{c, r, wall.id})) {
                    EXPECT_EQ(lit, 0) << "cell (" << c << ", " << r << ") on no port drawn in the combined picture";
                } else if (cell.width() > 0 && cell.height() > 0 && !wall.manualCanvasWidth && !wall.manualCanvasHeight) {
                    EXPECT_GT(lit, 0) << "cell (" << c << ", " << r << ") driven but black in the combined picture";
                }
            }
        }
    }
}

void checkScreen(GroupMembers members, const ScreenWall &wall, const QString &folder)
{
    SCOPED_TRACE(testing::Message() << wall.widthPanels << " x " << wall.heightRows << " of "
                                    << panelPixelWidth(wall) << " x " << panelPixelHeight(wall) << " px, window "
                                    << wall.manualCanvasWidth.value_or(-1) << " x "
                                    << wall.manualCanvasHeight.value_or(-1) << " at " << wall.manualCanvasOffsetX
                                    << ", " << wall.manualCanvasOffsetY << ", split "
                                    << wall.canvasSplitCol.value_or(0) << ", sections " << wall.canvasSplitRows);
    expectRouteDrivesThePicture(members, wall);
    const std::map<int64_t, std::vector<Box>> units = unitPanelsInPicture(members, wall);
    // The route's main units over all the members: a file each where there are two or more.
    std::set<int64_t> mainUnits;
    for (const SignalPortAssignment &a : members.front()->signalWiring->assignments) {
        if (!members.front()->processorRedundancy || a.portID.processorIndex < routingUnitCount(members))
            mainUnits.insert(a.portID.processorIndex);
    }

    // The files: one per unit of several with panels in the picture, over the box of those panels.
    std::map<int64_t, Box> expected;
    Box driven;
    for (const auto &[unit, cells] : units) {
        Box box;
        for (const Box &cell : cells)
            box.widen(cell);
        driven.widen(box);
        if (!box.empty())
            expected[unit + 1] = box;
    }
    const bool cut = mainUnits.size() >= 2;
    const std::vector<ExportTile> tiles = perProcessorTiles(wall, members);
    // A lone screen in row sections hands its processor the sections stacked, whatever its split
    // column says (a lone screen's places nothing): its files are regions of that canvas, not of
    // this picture (SplitCanvasProcessorFilesTest checks them). A member its group's canvas cuts
    // into parts (a split column, row sections) takes its units' regions of the group's canvas,
    // where the parts stand apart (it took the box of their panels on this picture, rows of other
    // units and past the raster between them): the group files' checks (GroupCanvasChecks.h)
    // read them.
    const bool filesOnCanvas = members.size() == 1 && !wall.processorGroupID && wall.canvasSplitRows >= 2;
    const bool filesOnGroupCanvas =
        members.size() > 1 && (validSplitColumn(wall) || memberSectionColumns(wall) > 0);
    std::map<int64_t, Box> files;
    for (const ExportTile &tile : tiles)
        files[tile.number] = {tile.x, tile.y, tile.x + tile.size.width, tile.y + tile.size.height};
    if (!cut) {
        EXPECT_TRUE(tiles.empty());
    } else if (filesOnCanvas) {
        EXPECT_TRUE(std::ranges::all_of(tiles, &ExportTile::onCanvas));
    } else if (filesOnGroupCanvas) {
        const Box canvas{0, 0, canvasWidth(members), canvasHeight(members)};
        for (const ExportTile &tile : tiles) {
            EXPECT_FALSE(tile.groupParts.empty()) << tile.fileName.toStdString();
            EXPECT_TRUE(canvas.holds(files[tile.number])) << tile.fileName.toStdString() << " off the group's canvas";
        }
    } else {
        EXPECT_EQ(files.size(), expected.size());
        for (const auto &[number, box] : expected) {
            const auto found = files.find(number);
            ASSERT_NE(found, files.end()) << "no file for unit " << number;
            const Box &file = found->second;
            EXPECT_TRUE(file.left == box.left && file.top == box.top && file.right == box.right
                        && file.bottom == box.bottom)
                << "unit " << number << ": file (" << file.left << ", " << file.top << ")-(" << file.right << ", "
                << file.bottom << "), its panels (" << box.left << ", " << box.top << ")-(" << box.right << ", "
                << box.bottom << ")";
        }
    }

    // The written files hold the written picture's pixels, the logo at its place over them.
    if (!tiles.empty()) {
        GridExportFlags flags;
        flags.showPill = true;
        flags.showPanelLabels = true;
        flags.showLogo = true;
        QImage logo(64, 32, QImage::Format_RGB32);
        logo.fill(QColor(200, 40, 200));
        const CompositeOptions options = perProcessorOptions(wall, &logo, flags, members);
        const QString picturePath = QDir(folder).filePath(QStringLiteral("picture.png"));
        ASSERT_FALSE(writeGridPngFile(picturePath, gridPngPicture(wall, options)));
        const QImage picture(picturePath);
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(exportPerProcessorPNGs(wall, &logo, flags, folder, members).empty());
        const PngRegion region = gridPngRegion(wall);
        for (const ExportTile &tile : tiles) {
            if (filesOnCanvas || filesOnGroupCanvas) {
                EXPECT_EQ(QImage(QDir(folder).filePath(tile.fileName)).size(),
                          QSize(int(tile.size.width), int(tile.size.height)));
                continue;
            }
            const QImage file(QDir(folder).filePath(tile.fileName));
            // The zone's title, three times its view size in these files, and the screen's name
            // on its pill may each be cut at both sides of a file one panel wide.
            EXPECT_TRUE(test::sameImage(file,
                                        test::regionOf(picture, int(tile.x - region.x), int(tile.y - region.y),
                                                       int(tile.size.width), int(tile.size.height)),
                                        test::kStripEdgeTolerance, 4 * test::kCutGlyphPixels))
                << tile.fileName.toStdString();
        }
        expectZoneLabelsUncovered(wall, options, picture);
    }

    // The Wiring tab's strip names each unit over columns the window shows.
    if (members.size() == 1) {
        const WiringUnits strip = wiringUnits({&wall}, &wall);
        for (const WiringUnits::UnitLabel &label : strip.placed) {
            for (int64_t c = label.firstColumn; c < label.endColumn; ++c)
                EXPECT_TRUE(columnInCanvasWindow(wall, c)) << label.text.toStdString() << " over column " << c;
        }
    }

    // The zones, in the screen's own pixels: over the driven panels the picture shows, each
    // within the panels of the units it names; each such panel in a zone that names its unit.
    // A member's split column goes before its row sections; a lone screen's places nothing.
    const bool unitZones =
        wall.canvasSplitCols < 2 && (wall.canvasSplitRows < 2 || (members.size() > 1 && validSplitColumn(wall)));
    const ProcessorZones zones(wall, members.size() > 1 ? members : GroupMembers{});
    if (!unitZones || zones.isEmpty() || driven.empty())
        return;
    const Picture picture = pictureOf(wall);
    const auto onScreen = [&](const Box &b) {
        return Box{b.left - picture.shiftX, b.top - picture.shiftY, b.right - picture.shiftX, b.bottom - picture.shiftY};
    };
    std::map<int64_t, Box> unitBoxes;
    for (const auto &[unit, cells] : units) {
        for (const Box &cell : cells)
            unitBoxes[unit + 1].widen(onScreen(cell));
    }
    const Box area = onScreen(driven);
    for (int64_t row = 0; row < zones.rowZoneCount(); ++row) {
        for (int64_t column = 0; column < zones.columnZoneCount(row); ++column) {
            const Box zone{zones.zoneLeft(column, row), zones.zoneTop(row, column), zones.zoneRight(column, row),
                           zones.zoneBottom(row, column)};
            if (zone.empty())
                continue;
            EXPECT_TRUE(area.holds(zone)) << "zone " << row << ", " << column << " outside the driven panels";
            Box named;
            for (const int64_t unit : unitNumbersIn(zones.title(row, column))) {
                if (unitBoxes.count(unit))
                    named.widen(unitBoxes[unit]);
            }
            EXPECT_TRUE(named.holds(zone)) << "zone " << row << ", " << column << " "
                                           << zones.title(row, column).toStdString()
                                           << " beyond the panels of its units";
        }
    }
    for (const auto &[unit, cells] : units) {
        for (const Box &cell : cells) {
            if (cell.empty())
                continue;
            const Box at = onScreen(cell);
            const auto [row, column] = zones.zoneAt((at.left + at.right) / 2, (at.top + at.bottom) / 2);
            EXPECT_TRUE(unitNumbersIn(zones.title(row, column)).count(unit + 1))
                << "a panel of unit " << unit + 1 << " under " << zones.title(row, column).toStdString();
        }
    }
}

} // namespace

TEST(GeneratedWindowFiles, EachUnitsFileAndZoneIsWhereThePictureShowsItsPanels)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (uint64_t n = 1, shows = showCount(40); n <= shows; ++n) {
        const uint64_t seed = n * 1299709;
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Generator gen(seed);
        ProjectStore store;
        const int64_t entries = gen.between(1, 3);
        std::vector<QUuid> firsts;
        for (int64_t i = 0; i < entries; ++i)
            firsts.push_back(addEntry(gen, store));
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        if (firsts.size() > 1 && gen.chance(40)) {
            for (size_t i = 1; i < firsts.size(); ++i)
                store.linkProcessorPool(firsts[0], firsts[i]);
        }
        const WiringRoutingMode direction = gen.anyCase<WiringRoutingMode>();
        store.updateAllWalls([&](ScreenWall &wall) { wall.wiringRoutingMode = direction; });
        std::map<QUuid, int64_t> ordered;
        for (const ProcessorGroupRef &ref : store.processorGroupRefs()) {
            if (!ref.walls.empty())
                ordered[ref.walls.front()->id] = unitPlan(ref.members()).mainUnits;
        }
        routeAllScreens(store, direction);

        int screen = 0;
        for (const ProcessorGroupRef &ref : store.processorGroupRefs()) {
            if (ref.walls.empty() || !usesProcessorUnits(*ref.walls.front()))
                continue;
            const GroupMembers members = ref.members();
            // A window over a lone screen's row sections stands over their stack and may hold
            // none of their panels: one idle unit, nothing to wire.
            if (members.size() == 1 && !hasRoutablePanels(*members.front()))
                continue;
            ASSERT_TRUE(unitWiringStands(members)) << "Route All left a wiring that does not stand";
            // The pages' count, before routing and after, is the units the route wires.
            const int64_t mainUnits = unitPlan(members).mainUnits;
            EXPECT_EQ(mainUnits, ordered[members.front()->id]) << "the units ordered before routing are not those after";
            if (!columnPortWarning(members)) {
                EXPECT_EQ(routingUnitCount(members), mainUnits);
                std::set<int64_t> wired;
                for (const SignalPortAssignment &a : members.front()->signalWiring->assignments)
                    wired.insert(a.portID.processorIndex);
                EXPECT_EQ(int64_t(wired.size()), mainUnits * (members.front()->processorRedundancy ? 2 : 1))
                    << "the route wires other units than the pages order";
            }
            for (const ScreenWall *wall : members) {
                if (!usesProcessorUnits(*wall))
                    continue;
                const QString folder = dir.filePath(QStringLiteral("%1-%2").arg(seed).arg(++screen));
                ASSERT_TRUE(QDir().mkpath(folder));
                checkScreen(members, *wall, folder);
            }
            expectCombinedPictureShowsDrivenCells(members, dir.path());
        }
        if (::testing::Test::HasFailure())
            return;
    }
}
