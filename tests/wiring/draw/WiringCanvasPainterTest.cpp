// The wiring canvas drawn into images through the real painter, read back pixel by pixel.

#include "wiring/draw/WiringCanvasPainter.h"

#include "grid/RenderColors.h"
#include "model/PowerDistro.h"
#include "model/ScreenPalette.h"
#include "model/SocapexOutput.h"
#include "support/PixelCounts.h"
#include "support/OpenedReproShow.h"
#include "support/ScreenBuilder.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringScope.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <set>
#include <thread>

namespace vm {
namespace {

constexpr double kW = 100.0; // cell width of every render here

// One row of square panels.
test::ScreenBuilder strip(int64_t width)
{
    return test::makeScreen(width, 1).withCustomPanels(192, 192);
}

PanelCoord at(const ScreenWall &wall, int64_t col, int64_t row = 0)
{
    return PanelCoord{col, row, wall.id};
}

SignalPortAssignment port(int64_t processor, XDSection section, int64_t number, std::vector<PanelCoord> chain)
{
    SignalPortAssignment assignment;
    assignment.portID = XDPortID{processor, section, number};
    assignment.panelChain = std::move(chain);
    return assignment;
}

struct Render
{
    std::vector<ScreenWall> walls;
    WiringMode mode = WiringMode::signal;
    bool front = true;
    std::optional<XDPortID> selectedPort;

    QImage image() const
    {
        std::vector<const ScreenWall *> pointers;
        for (const ScreenWall &wall : walls)
            pointers.push_back(&wall);
        const WiringCanvasGeometry geometry(pointers, front);
        const WiringChains chains(geometry, pointers.front(), mode);
        QImage image(geometry.canvasSize(kW).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        const WiringCanvasScene scene{geometry, chains, kW, selectedPort, std::nullopt, nullptr, std::nullopt};
        paintWiringCanvas(painter, scene, QRectF(QPointF(), geometry.canvasSize(kW)));
        return image;
    }
};

// The scene's whole canvas painted over white, in one piece.
QImage wholeCanvas(const WiringCanvasScene &scene)
{
    const QSizeF size = scene.geometry.canvasSize(scene.panelW);
    QImage image(size.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintWiringCanvas(painter, scene, QRectF(QPointF(), size));
    return image;
}

using test::over;

void expectNear(const QColor &actual, const QColor &expected)
{
    EXPECT_NEAR(actual.red(), expected.red(), 3) << actual.name().toStdString() << " vs " << expected.name().toStdString();
    EXPECT_NEAR(actual.green(), expected.green(), 3);
    EXPECT_NEAR(actual.blue(), expected.blue(), 3);
}

TEST(WiringCanvasPainterTest, EmptyColumnsAreBlack)
{
    Render render;
    render.walls = {strip(2).with([](ScreenWall &w) { w.groupPanelCol = 3 * 192; })};
    const QImage image = render.image();
    ASSERT_EQ(image.width(), 500);
    for (const QPoint p : {QPoint(5, 5), QPoint(150, 50), QPoint(290, 90)})
        EXPECT_EQ(image.pixelColor(p).rgb(), qRgb(0, 0, 0));
}

// A cell's tint: the palette at 0.55 over black, the port at 0.28, or 0.55 while highlighted.
TEST(WiringCanvasPainterTest, PortTintRisesWhenHighlighted)
{
    Render render;
    render.walls = {strip(3)};
    ScreenWall &wall = render.walls[0];
    wall.signalWiring = SignalWiringData{{port(0, XDSection::a, 1, {at(wall, 0), at(wall, 1)}),
                                          port(0, XDSection::a, 2, {at(wall, 2)})}};
    const ScreenPalette palette = paletteForColorIndex(wall.colorIndex);
    const QColor a1 = WiringAutoRouter::xdPortColor(XDSection::a, 1);
    const QColor a2 = WiringAutoRouter::xdPortColor(XDSection::a, 2);
    // Corners of cells 1 (odd: dark) and 2 (even: light), clear of lines, dots and badges.
    const QPoint cell1(115, 15), cell2(215, 15);
    const QColor base1 = over(Qt::black, withOpacity(palette.dark, 0.55));
    const QColor base2 = over(Qt::black, withOpacity(palette.light, 0.55));

    QImage image = render.image();
    expectNear(image.pixelColor(cell1), over(base1, withOpacity(a1, 0.28)));
    expectNear(image.pixelColor(cell2), over(base2, withOpacity(a2, 0.28)));

    render.selectedPort = XDPortID{0, XDSection::a, 1};
    image = render.image();
    expectNear(image.pixelColor(cell1), over(base1, withOpacity(a1, 0.55)));
    expectNear(image.pixelColor(cell2), over(base2, withOpacity(a2, 0.28)));
}

// With processor redundancy the backup unit's badge sits on its chain's last panel; in the rear
// view it moves with the cells but its text reads the same.
TEST(WiringCanvasPainterTest, BackupBadgeOnLastPanelAndRearViewMovesWithoutMirroring)
{
    Render render;
    render.walls = {strip(4).with([](ScreenWall &w) { w.processorRedundancy = true; })};
    ScreenWall &wall = render.walls[0];
    ASSERT_EQ(WiringAutoRouter::processorUnitsNeeded({wall}), 1);
    wall.signalWiring = SignalWiringData{{port(1, XDSection::b, 3, {at(wall, 0), at(wall, 1), at(wall, 2)})}};
    const QColor b3 = WiringAutoRouter::xdPortColor(XDSection::b, 3);
    // Inside the badge circle (radius 28), below the dark plate (half height 24).
    const QPoint belowPlate(0, 26);

    const QImage front = render.image();
    expectNear(front.pixelColor(QPoint(250, 50) + belowPlate), b3);
    EXPECT_NE(front.pixelColor(QPoint(50, 50) + belowPlate), b3);

    render.front = false;
    const QImage rear = render.image();
    expectNear(rear.pixelColor(QPoint(150, 50) + belowPlate), b3);
    const QRect frontText(250 - 15, 50 - 15, 30, 30), rearText(150 - 15, 50 - 15, 30, 30);
    EXPECT_EQ(rear.copy(rearText), front.copy(frontText));
    EXPECT_NE(rear.copy(rearText), front.copy(frontText).mirrored(true, false));
}

// Ports that all start on one panel share one badge whose plate holds every port's lines: from a
// few dozen to thousands of ports, the plate runs over the panel's whole height above and below
// the disc, where one port's plate does not reach.
TEST(WiringCanvasPainterTest, ABadgeOfManyPortsIsDrawnWhateverItsPlatesHeight)
{
    const auto render = [](int64_t ports) {
        Render r;
        r.walls = {strip(4)};
        ScreenWall &wall = r.walls[0];
        SignalWiringData wiring;
        for (int64_t unit = 0; unit < ports; ++unit)
            wiring.assignments.push_back(port(unit, XDSection::a, 1, {at(wall, 0)}));
        wall.signalWiring = wiring;
        return r.image();
    };
    const QImage one = render(1);
    for (const int64_t ports : {int64_t(60), int64_t(20000)}) {
        SCOPED_TRACE(ports);
        const QImage many = render(ports);
        // Above the disc (radius 28) and within the plate's width (44): the plate darkens most of
        // it, between its white lines.
        int darker = 0, seen = 0;
        for (int y = 2; y < 18; ++y) {
            for (int x = 38; x <= 62; ++x, ++seen) {
                const QColor a = one.pixelColor(x, y), b = many.pixelColor(x, y);
                darker += (a.red() + a.green() + a.blue()) - (b.red() + b.green() + b.blue()) > 9;
            }
        }
        EXPECT_GT(darker, seen / 2) << darker << " of " << seen;
    }
}

TEST(WiringCanvasPainterTest, CircuitsAreNumberedAcrossTheWiringEmptyOnesIncluded)
{
    Render render;
    render.mode = WiringMode::power;
    render.walls = {strip(7)};
    ScreenWall &wall = render.walls[0];
    SocapexOutput output;
    output.circuits = {True1Circuit{QUuid::createUuid(), PowerPhase::x, {}},
                       True1Circuit{QUuid::createUuid(), PowerPhase::y, {at(wall, 0), at(wall, 1), at(wall, 2), at(wall, 3)}},
                       True1Circuit{QUuid::createUuid(), PowerPhase::z, {at(wall, 4), at(wall, 5), at(wall, 6)}}};
    PowerDistro distro;
    distro.socapexOutputs = {output};
    wall.powerWiring = PowerWiringData{{distro}};

    std::vector<const ScreenWall *> pointers{&wall};
    const WiringCanvasGeometry geometry(pointers, true);
    const WiringChains chains(geometry, &wall, WiringMode::power);
    ASSERT_EQ(chains.chains().size(), 3u);
    EXPECT_FALSE(chains.chains()[0].badgeCell);
    EXPECT_EQ(chains.chains()[1].badgeText, QStringLiteral("Y2"));
    EXPECT_EQ(chains.chains()[2].badgeText, QStringLiteral("Z3"));

    // Badges on each circuit's first panel, in its phase colour; none of phase X anywhere.
    const QImage image = render.image();
    const QPoint belowText(0, 24);
    expectNear(image.pixelColor(QPoint(50, 50) + belowText), powerPhaseColor(PowerPhase::y));
    expectNear(image.pixelColor(QPoint(450, 50) + belowText), powerPhaseColor(PowerPhase::z));
    const QColor x = powerPhaseColor(PowerPhase::x);
    for (int px = 0; px < image.width(); px += 2) {
        for (int py = 0; py < image.height(); py += 2)
            ASSERT_NE(image.pixelColor(px, py), x) << px << "," << py;
    }
}

// A chain skips the panels of screens not shown and keeps its order through the others.
TEST(WiringCanvasPainterTest, ChainsSkipPanelsOfScreensNotShown)
{
    ScreenWall wall = strip(3);
    const PanelCoord elsewhere{0, 0, QUuid::createUuid()};
    wall.signalWiring = SignalWiringData{{port(0, XDSection::a, 1, {elsewhere, at(wall, 2), at(wall, 0)})}};
    std::vector<const ScreenWall *> pointers{&wall};
    const WiringCanvasGeometry geometry(pointers, true);
    const WiringChains chains(geometry, &wall, WiringMode::signal);
    const WiringChains::Chain &chain = chains.chains().front();
    ASSERT_EQ(chain.cells.size(), 2u);
    EXPECT_EQ(chain.cells[0].col, 2);
    EXPECT_EQ(chain.cells[1].col, 0);
    EXPECT_FALSE(chain.badgeCell); // its first panel is not shown
    EXPECT_EQ(chains.chainsAt(0, 2, 0), std::vector<int>{0});
    EXPECT_TRUE(chains.chainsAt(0, 1, 0).empty());
}

// A pass over part of the canvas draws there what the whole pass draws: chains crossing it
// without a cell in it (one over many tiles, one over few) and a badge reaching in from outside.
TEST(WiringCanvasPainterTest, PartialPassMatchesTheWholeCanvas)
{
    constexpr double w = 10.0;
    const ScreenWall bare = test::makeScreen(80, 80).withCustomPanels(192, 192);
    ScreenWall wall = bare;
    wall.signalWiring = SignalWiringData{{port(0, XDSection::a, 1, {at(wall, 0, 0), at(wall, 79, 79)}),
                                          port(0, XDSection::a, 2, {at(wall, 0, 40), at(wall, 79, 40)}),
                                          port(0, XDSection::a, 3, {at(wall, 50, 45)})}};
    const QRect part(300, 300, 200, 200);
    const auto render = [&](const ScreenWall &shown, const QRectF &exposed) {
        const WiringCanvasGeometry geometry({&shown}, true);
        const WiringChains chains(geometry, &shown, WiringMode::signal);
        const WiringCanvasScene scene{geometry, chains, w, std::nullopt, std::nullopt, nullptr, std::nullopt};
        QImage image(geometry.canvasSize(w).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setClipRect(exposed);
        paintWiringCanvas(painter, scene, exposed);
        painter.end();
        return image.copy(part);
    };
    const QRectF everything(0, 0, 80 * w, 80 * w);
    const QImage whole = render(wall, everything);
    EXPECT_EQ(render(wall, part), whole);
    // What the comparison rests on: the diagonal, the row line and the badge's edge are there.
    const QImage unwired = render(bare, everything);
    for (const QRect &mark : {QRect(95, 95, 10, 10), QRect(45, 100, 10, 10), QRect(195, 150, 5, 10)})
        EXPECT_NE(whole.copy(mark), unwired.copy(mark)) << mark.x() << "," << mark.y();
}

TEST(WiringCanvasPainterTest, UnitBoundariesShowAsTheDashedPenDrawsThem)
{
    // Unwired, so nothing but the boundaries parts the signal canvas from the power one.
    constexpr double w = 20.0;
    const ScreenWall wall = test::makeScreen(64, 24).withCustomPanels(512, 512);
    const WiringCanvasGeometry geometry({&wall}, true);
    const WiringUnits units = wiringUnits({&wall}, &wall);
    ASSERT_GE(units.boundaryColumns.size(), 2u);
    const auto render = [&](WiringMode mode, const QPointF &offset) {
        const WiringChains chains(geometry, &wall, mode);
        const WiringCanvasScene scene{geometry, chains, w, std::nullopt, std::nullopt, nullptr, std::nullopt};
        QImage image((geometry.canvasSize(w) + QSizeF(8, 8)).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(offset);
        paintWiringCanvas(painter, scene, QRectF(QPointF(), geometry.canvasSize(w)));
        return image;
    };
    // Whole-pixel offsets only: elsewhere the lines are stroked as they always were.
    for (const QPointF offset : {QPointF(0, 0), QPointF(3, 5)}) {
        QImage expected = render(WiringMode::power, offset);
        {
            QPainter painter(&expected);
            painter.translate(offset);
            painter.setRenderHint(QPainter::Antialiasing, true);
            QPen pen(withOpacity(kYellowColor, 0.75), 2.0, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
            pen.setDashPattern({5.0, 2.5});
            painter.setPen(pen);
            const double height = geometry.canvasSize(w).height();
            // Units stacked in a column share its boundary, drawn once.
            for (int64_t c : std::set<int64_t>(units.boundaryColumns.begin(), units.boundaryColumns.end()))
                painter.drawLine(QPointF(double(c) * w, 0), QPointF(double(c) * w, height));
            // Units stacked one above the other are cut apart across their columns.
            for (const WiringUnits::RowCut &cut : units.rowCuts)
                painter.drawLine(QPointF(double(cut.firstColumn) * w, cut.y * w), QPointF(double(cut.endColumn) * w, cut.y * w));
            // And the units below others named where their panels begin.
            painter.setRenderHint(QPainter::Antialiasing, false);
            paintStackedUnitLabels(painter, geometry, units, w, QRectF(QPointF(), geometry.canvasSize(w)));
        }
        const QImage shown = render(WiringMode::signal, offset);
        EXPECT_EQ(shown, expected) << offset.x() << "," << offset.y();
        EXPECT_NE(shown, render(WiringMode::power, offset));
    }
}

// What one repaint draws and keeps for the next (the marks, the badge lines, the plain cells'
// pictures) follows every change of the scene: each picture, painted after all the others, is
// the one a thread that painted nothing before draws.
TEST(WiringCanvasPainterTest, PicturesKeptAcrossRepaintsFollowTheScene)
{
    const auto routed = [](ScreenWall wall) {
        wall.signalWiring = SignalWiringData{WiringAutoRouter::autoRouteSignal({wall}, wall.wiringRoutingMode, false)};
        wall.powerWiring = PowerWiringData{WiringAutoRouter::autoRoutePower({wall}, false, 1.0, 1920)};
        return wall;
    };
    // Square cells and cells half as tall: the selection's marks are stamped in blocks of a
    // column's run of cells, a few columns wide, so blocks of one size may hold other cells.
    const ScreenWall square = routed(test::makeScreen(24, 12).withCustomPanels(192, 192));
    const ScreenWall flat = routed(test::makeScreen(24, 24).withCustomPanels(192, 96).with([](ScreenWall &w) {
        w.customSpec->panelWidthMM = 500;
        w.customSpec->panelHeightMM = 250;
    }));
    struct Scene
    {
        const ScreenWall *wall;
        WiringMode mode;
        bool front;
        double panelW;
        int64_t selectedColumns;
        bool highlight;
    };
    constexpr int64_t all = 1000;
    const std::vector<Scene> scenes{
        {&square, WiringMode::signal, true, 20, 0, false},   {&square, WiringMode::signal, true, 20, all, false},
        {&square, WiringMode::signal, false, 20, 0, true},   {&square, WiringMode::signal, true, 31, all, true},
        {&square, WiringMode::power, true, 31, 0, false},    {&square, WiringMode::power, false, 20, all, true},
        {&flat, WiringMode::signal, true, 20, all, false},   {&square, WiringMode::power, true, 20, 2, false},
        {&flat, WiringMode::power, true, 40, 1, true},       {&square, WiringMode::signal, true, 20, 0, false},
    };
    const auto paint = [](const Scene &shown) {
        const WiringCanvasGeometry geometry({shown.wall}, shown.front);
        WiringChains chains(geometry, shown.wall, shown.mode);
        chains.markCircuitsOverLimit(geometry, *shown.wall, PowerStandard::usa);
        std::set<PanelCoord> selected;
        for (const PanelCoord &panel : allDisplayCells({shown.wall})) {
            if (panel.col < shown.selectedColumns)
                selected.insert(panel);
        }
        std::optional<XDPortID> port;
        std::optional<PowerCircuitAddress> circuit;
        if (shown.highlight && shown.mode == WiringMode::signal)
            port = shown.wall->signalWiring->assignments.front().portID;
        if (shown.highlight && shown.mode == WiringMode::power)
            circuit = PowerCircuitAddress{0, 0, 0};
        const WiringCanvasScene scene{geometry, chains, shown.panelW, port, circuit,
                                      &selected, std::nullopt};
        return wholeCanvas(scene);
    };
    for (size_t i = 0; i < scenes.size(); ++i) {
        SCOPED_TRACE(i);
        const QImage kept = paint(scenes[i]);
        QImage fresh;
        std::thread([&] { fresh = paint(scenes[i]); }).join();
        EXPECT_EQ(kept, fresh);
    }
}

// Cells off whole pixels (a cell width the view works out to fit, a canvas centred at half a
// point) are drawn antialiased, large ones band by band of device rows: the panel fills, the grid,
// the chains' tints and the highlight's outlines come out as a plain QPainter draws them in one
// go, clipped as the view clips. Each port and circuit holds one panel, so no chain line crosses
// a cell; the badges about the cells' middles are left out of the comparison.
TEST(WiringCanvasPainterTest, CellsOffWholePixelsShowAsAPlainPainterDrawsThem)
{
    struct Case
    {
        int64_t width, height;
        double panelW;
        QPointF offset;
    };
    // Graphite cells are twice as tall as wide; no grid line falls on a pixel edge.
    const std::vector<Case> cases{{8, 4, 95, {0.5, 0.5}}, {16, 9, 47.5, {0.25, 0.75}},
                                  {20, 10, 38, {0.5, 0.25}}, {40, 20, 21.5, {0.25, 0.25}}};
    for (const Case &c : cases) {
        ScreenWall wall = test::makeScreen(ProductType::graphite, c.width, c.height);
        std::vector<SignalPortAssignment> ports;
        PowerDistro distro;
        for (int64_t col = 0; col < c.width; ++col) {
            for (int64_t row = 0; row < c.height; ++row) {
                ports.push_back(port(0, XDSection::a, int64_t(ports.size()) + 1, {at(wall, col, row)}));
                const auto n = int64_t(ports.size()) - 1;
                if (n % 6 == 0)
                    distro.socapexOutputs.push_back(SocapexOutput::create(n / 6));
                distro.socapexOutputs.back().circuits[size_t(n % 6)].panelChain = {at(wall, col, row)};
            }
        }
        wall.signalWiring = SignalWiringData{ports};
        wall.powerWiring = PowerWiringData{{distro}};
        for (const WiringMode mode : {WiringMode::signal, WiringMode::power}) {
            for (const bool front : {true, false}) {
                for (const bool highlight : {false, true}) {
                    SCOPED_TRACE(QStringLiteral("%1 x %2, %3, front %4, highlight %5")
                                     .arg(c.width).arg(c.height).arg(storedText(mode)).arg(front).arg(highlight)
                                     .toStdString());
                    const WiringCanvasGeometry geometry({&wall}, front);
                    // Every port on one unit: no unit boundaries (a wiring of a port a panel does
                    // not stand, so the units would otherwise be the route's).
                    const WiringChains chains(geometry, &wall, mode, WiringUnits{});
                    const std::optional<XDPortID> selectedPort =
                        highlight && mode == WiringMode::signal ? std::optional(ports[3].portID) : std::nullopt;
                    const std::optional<PowerCircuitAddress> selectedCircuit =
                        highlight && mode == WiringMode::power ? std::optional(PowerCircuitAddress{0, 0, 3}) : std::nullopt;
                    const QSizeF size = geometry.canvasSize(c.panelW);
                    const QRectF canvas(QPointF(), size);
                    const auto blank = [&] {
                        QImage image((size + QSizeF(2, 2)).toSize(), QImage::Format_RGB32);
                        image.fill(Qt::black);
                        return image;
                    };
                    QImage drawn = blank();
                    {
                        QPainter painter(&drawn);
                        painter.translate(c.offset);
                        painter.setClipRect(canvas); // as the canvas's view does
                        const WiringCanvasScene scene{geometry, chains, c.panelW, selectedPort, selectedCircuit, nullptr,
                                                      std::nullopt};
                        paintWiringCanvas(painter, scene, canvas);
                    }
                    // The layers in their order: fills, grid lines, tints.
                    QImage plain = blank();
                    std::vector<QRectF> middles;
                    {
                        QPainter painter(&plain);
                        painter.translate(c.offset);
                        painter.setClipRect(canvas);
                        painter.setRenderHint(QPainter::Antialiasing, true);
                        const ScreenPalette palette = paletteForColorIndex(wall.colorIndex);
                        std::vector<WiringCell> cells;
                        geometry.forEachCellIn(canvas, c.panelW, [&](const WiringCell &cell) { cells.push_back(cell); });
                        for (const WiringCell &cell : cells) {
                            const bool even = (cell.col + cell.row) % 2 == 0;
                            painter.fillRect(cell.rect, withOpacity(even ? palette.light : palette.dark, 0.55));
                        }
                        std::vector<QLineF> lines;
                        for (int64_t j = 0; j <= c.width; ++j)
                            lines.emplace_back(double(j) * c.panelW, 0, double(j) * c.panelW, size.height());
                        for (const double y : geometry.wallRowLines(0, c.panelW))
                            lines.emplace_back(0, y, size.width(), y);
                        painter.setPen(QPen(withOpacity(kWhiteColor, 0.12), 0.5));
                        painter.drawLines(lines.data(), int(lines.size()));
                        const std::optional<int> lit = mode == WiringMode::signal ? chains.chainOf(selectedPort)
                                                                                  : chains.chainOf(selectedCircuit);
                        for (const WiringCell &cell : cells) {
                            for (const int k : chains.chainsAt(0, cell.col, cell.row)) {
                                const QColor color = chains.chains()[size_t(k)].color;
                                if (mode == WiringMode::signal) {
                                    painter.fillRect(cell.rect, withOpacity(color, k == lit ? 0.55 : 0.28));
                                } else {
                                    painter.fillRect(cell.rect, withOpacity(color, 0.3));
                                    if (k == lit)
                                        painter.fillRect(cell.rect, withOpacity(color, 0.55));
                                }
                            }
                            // The badge's disc and plate, a few pixels more.
                            const WiringMarkSizes marks(c.panelW);
                            const double halfH = std::max(marks.badgeRadius, 2.5 * marks.portFontSize) + 4;
                            const double halfW = marks.badgeRadius + 4;
                            middles.push_back(QRectF(cell.rect.center() - QPointF(halfW, halfH), QSizeF(2 * halfW, 2 * halfH))
                                                  .translated(c.offset));
                        }
                        // The highlighted chain's cells outlined just inside their edges.
                        if (lit) {
                            painter.setPen(QPen(withOpacity(kWhiteColor, 0.9), std::max(0.07 * c.panelW, 1.5)));
                            painter.setBrush(Qt::NoBrush);
                            const double inset = 0.06 * c.panelW;
                            for (const WiringChains::Cell &cell : chains.chains()[size_t(*lit)].cells)
                                painter.drawRect(geometry.panelRect(cell.wallIndex, cell.col, cell.row, c.panelW)
                                                     .adjusted(inset, inset, -inset, -inset));
                        }
                    }
                    QImage skipped(drawn.size(), QImage::Format_Grayscale8);
                    skipped.fill(0);
                    {
                        QPainter painter(&skipped);
                        for (const QRectF &middle : middles)
                            painter.fillRect(middle.toAlignedRect(), Qt::white);
                    }
                    int64_t compared = 0, differing = 0;
                    for (int y = 0; y < drawn.height(); ++y) {
                        for (int x = 0; x < drawn.width(); ++x) {
                            if (skipped.constScanLine(y)[x] != 0)
                                continue;
                            ++compared;
                            differing += drawn.pixel(x, y) != plain.pixel(x, y) ? 1 : 0;
                        }
                    }
                    EXPECT_EQ(differing, 0);
                    // A good part of the canvas is compared, every cell's edges.
                    EXPECT_GT(compared, int64_t(size.width() * size.height() / 5));
                }
            }
        }
    }
}

} // namespace
} // namespace vm

namespace vm {
namespace {

// Graphite 12 x 2 wired by hand on USA: two circuits above 1,920 W, each marked under its badge in
// the top row by a red plate over the bottom row. Highlighting a circuit or selecting cells draws
// nothing over a plate or its ring: their pixels read the same as with nothing highlighted.
class OverLimitMarksTest : public test::OpenedReproShow<>
{
protected:
    QImage render(bool marks, std::optional<PowerCircuitAddress> circuit, bool selectAll) const
    {
        const ScreenWall wall = store.walls().front();
        const WiringCanvasGeometry geometry({&wall}, true);
        WiringChains chains(geometry, &wall, WiringMode::power);
        if (marks)
            chains.markCircuitsOverLimit(geometry, wall, PowerStandard::usa);
        std::set<PanelCoord> selected;
        if (selectAll) {
            for (const PanelCoord &panel : allDisplayCells({&wall}))
                selected.insert(panel);
        }
        const double panelW = 60;
        const WiringCanvasScene scene{geometry, chains, panelW, std::nullopt, circuit, &selected, std::nullopt};
        return wholeCanvas(scene);
    }
};

TEST_F(OverLimitMarksTest, NothingIsDrawnOverACircuitsOverLimitPlate)
{
    open(QStringLiteral("hand-made-graphite-12x2-over-limit-on-USA-gear-list-silent.ledproject"));
    const QImage plain = render(true, std::nullopt, false);
    const QImage unmarked = render(false, std::nullopt, false);
    ASSERT_EQ(plain.size(), unmarked.size());
    // The marks' red pixels, but for their antialiased edges, which take some of what lies beside.
    const auto marked = [&](int x, int y) {
        if (!plain.rect().contains(x, y) || plain.pixel(x, y) == unmarked.pixel(x, y))
            return false;
        const QRgb pixel = plain.pixel(x, y);
        return qRed(pixel) > 200 && qGreen(pixel) < 110 && qBlue(pixel) < 110;
    };
    std::vector<QPoint> markPixels;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            if (marked(x, y) && marked(x - 1, y) && marked(x + 1, y) && marked(x, y - 1) && marked(x, y + 1))
                markPixels.emplace_back(x, y);
        }
    }
    ASSERT_GT(markPixels.size(), 1000u) << "no plate drawn";
    const struct
    {
        std::optional<PowerCircuitAddress> circuit;
        bool selectAll;
    } cases[] = {
        {PowerCircuitAddress{0, 0, 0}, false},
        {PowerCircuitAddress{0, 0, 1}, false},
        {PowerCircuitAddress{0, 0, 2}, false},
        {std::nullopt, true},
        {PowerCircuitAddress{0, 0, 1}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.circuit ? c.circuit->circuitIndex : -1) << (c.selectAll ? " selected" : ""));
        const QImage shown = render(true, c.circuit, c.selectAll);
        // The plate lets a tenth of the cell's tint through, which the highlight raises.
        int64_t covered = 0;
        for (const QPoint &p : markPixels) {
            const QRgb a = shown.pixel(p);
            const QRgb b = plain.pixel(p);
            covered += std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                 std::abs(qBlue(a) - qBlue(b))}) > 40 ? 1 : 0;
        }
        EXPECT_EQ(covered, 0) << "pixels of the plates or rings drawn over";
    }
}

// One row of 600 W panels routed at a quarter of their watts: the first circuit carries 7,200 W on
// a 1,920 W limit. Its badge stands in the only row, so the canvas ends below it: the plate stands
// over the badge instead, wholly inside the canvas.
TEST(OverLimitMarks, APlateWhereTheCanvasEndsBelowItsBadgeStandsOverIt)
{
    ScreenWall wall = test::makeScreen(12, 1).withCustomPanels(192, 192);
    wall.customSpec->wattsPerPanel = 600;
    wall.powerWiring = PowerWiringData{WiringAutoRouter::autoRoutePower({wall}, false, 0.25, 1920)};
    const WiringCanvasGeometry geometry({&wall}, true);
    const auto render = [&](bool marks) {
        WiringChains chains(geometry, &wall, WiringMode::power);
        if (marks)
            chains.markCircuitsOverLimit(geometry, wall, PowerStandard::usa);
        const double panelW = 60;
        const WiringCanvasScene scene{geometry, chains, panelW, std::nullopt, std::nullopt, nullptr, std::nullopt};
        return wholeCanvas(scene);
    };
    const QImage marked = render(true);
    const QImage unmarked = render(false);
    // The plate's red and the ring's: far more than a ring alone.
    int64_t red = 0;
    for (int y = 0; y < marked.height(); ++y) {
        for (int x = 0; x < marked.width(); ++x) {
            const QRgb pixel = marked.pixel(x, y);
            red += pixel != unmarked.pixel(x, y) && qRed(pixel) > 200 && qGreen(pixel) < 110 && qBlue(pixel) < 110;
        }
    }
    EXPECT_GT(red, 1200) << "the plate is not in the canvas";
}

} // namespace
} // namespace vm
