// The wiring diagram drawn into images and onto a PDF page through the real painter, read back
// pixel by pixel (the page through poppler's pdftoppm).

#include "wiring/draw/WiringDiagram.h"

#include "grid/RenderColors.h"
#include "model/ScreenPalette.h"
#include "model/WallOrder.h"
#include "support/PdfFileChecks.h"
#include "support/PixelCounts.h"
#include "support/ScreenBuilder.h"
#include "wiring/draw/WiringCanvasPainter.h"
#include "wiring/router/WiringAutoRouter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace vm {
namespace {

// Rows of square 192-pixel panels.
test::ScreenBuilder block(int64_t width, int64_t height = 1)
{
    return test::makeScreen(width, height).withCustomPanels(192, 192);
}

PanelCoord at(const ScreenWall &wall, int64_t col, int64_t row = 0)
{
    return PanelCoord{col, row, wall.id};
}

SignalPortAssignment port(XDSection section, int64_t number, std::vector<PanelCoord> chain)
{
    SignalPortAssignment assignment;
    assignment.portID = XDPortID{0, section, number};
    assignment.panelChain = std::move(chain);
    return assignment;
}

QImage draw(const WiringDiagramView &diagram)
{
    QImage image(diagram.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    diagram.render(painter);
    return image;
}

using test::over;

// Kept for looking at when $VM_SCREENSHOT_DIR is set.
void keep(const QImage &image, const QString &name)
{
    const QString dir = qEnvironmentVariable("VM_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        image.save(dir + QLatin1Char('/') + name);
}

bool near(const QColor &a, const QColor &b, int tolerance = 12)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

TEST(WiringDiagramTest, SortByGroupColumnIsStable)
{
    std::vector<ScreenWall> walls{block(1).named("b").with([](ScreenWall &w) { w.groupPanelCol = 384; }),
                                  block(1).named("a1").with([](ScreenWall &w) { w.groupPanelCol = 0; }),
                                  block(1).named("c").with([](ScreenWall &w) { w.groupPanelCol = 385; }),
                                  block(1).named("a2").with([](ScreenWall &w) { w.groupPanelCol = 0; })};
    sortWallsByGroupPanelCol(walls);
    QStringList names;
    for (const ScreenWall &w : walls)
        names << w.name;
    EXPECT_EQ(names, (QStringList{"a1", "a2", "b", "c"}));
}

TEST(WiringDiagramTest, NoScreensGiveOneBlackCell)
{
    const WiringDiagramView diagram{{}, WiringMode::signal, 10.0, false};
    EXPECT_EQ(diagram.totalColumns(), 1);
    const QImage image = draw(diagram);
    ASSERT_EQ(image.size(), QSize(10, 10));
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(image.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;
    }
}

// Two screens, the later one listed first: at their group columns with the gap black, as the
// wiring canvas places them; the rear view mirrors the columns.
TEST(WiringDiagramTest, PlacementsAndViews)
{
    ScreenWall right = block(2).with([](ScreenWall &w) { w.groupPanelCol = 1920; });
    ScreenWall left = block(4).with([](ScreenWall &w) { w.groupPanelCol = 0; });
    const struct
    {
        bool front;
        int64_t total;
        double rightX; // centre of the right screen's column 0
        double leftX;
    } cases[] = {
        {true, 12, 105, 5},
        {false, 12, 15, 115},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "front " << c.front);
        const WiringDiagramView diagram{{right, left}, WiringMode::signal, 10.0, c.front};
        EXPECT_EQ(diagram.totalColumns(), c.total);
        EXPECT_EQ(diagram.size(), QSizeF(10.0 * double(c.total), 10.0));
        EXPECT_EQ(diagram.panelCenter(at(right, 0)), QPointF(c.rightX, 5));
        EXPECT_EQ(diagram.panelCenter(at(left, 0)), QPointF(c.leftX, 5));
        EXPECT_FALSE(diagram.panelCenter(PanelCoord{0, 0, QUuid::createUuid()}));
        const QImage image = draw(diagram);
        EXPECT_NE(image.pixel(int(c.rightX) + 2, 3), qRgb(0, 0, 0));
        // Columns 4 to 9 hold no screen.
        const int gapStart = c.front ? 40 : 20;
        for (int x = gapStart + 1; x < gapStart + 59; x += 3)
            EXPECT_EQ(image.pixel(x, 5), qRgb(0, 0, 0)) << x;
    }
}

// At a cell width of 10: chain dots of radius 2 over lines 1.5 wide, badge discs of radius 8,
// and no more than that: the wiring on the second screen is not drawn.
TEST(WiringDiagramTest, MarkSizesAtCellWidthTen)
{
    ScreenWall wall = block(8, 3);
    ScreenWall other = block(2).with([](ScreenWall &w) { w.groupPanelCol = 8 * 192; });
    wall.signalWiring = SignalWiringData{{port(XDSection::a, 1, {at(wall, 0), at(wall, 1), at(wall, 2), at(wall, 3),
                                                                 at(wall, 4), at(wall, 5)}),
                                          port(XDSection::b, 2, {at(wall, 6, 1)})}};
    other.signalWiring = SignalWiringData{{port(XDSection::c, 4, {at(other, 0), at(other, 1)})}};
    const WiringDiagramView diagram{{wall, other}, WiringMode::signal, 10.0, true};
    const QImage image = draw(diagram);
    keep(draw(WiringDiagramView{{wall, other}, WiringMode::signal, 40.0, true}),
         QStringLiteral("velmarind-wiring-diagram-signal.png"));
    const QColor a1 = WiringAutoRouter::xdPortColor(XDSection::a, 1);
    const QColor b2 = WiringAutoRouter::xdPortColor(XDSection::b, 2);
    const WiringMarkSizes sizes(10.0);
    EXPECT_EQ(sizes.portFontSize, 5.0);
    EXPECT_EQ(sizes.circuitFontSize, 7.0);

    // Down through the dot at (45, 5): rows 3 to 6 (radius 2); beside the dot, only the line's rows 4 and 5.
    for (int y = 3; y <= 6; ++y)
        EXPECT_TRUE(near(image.pixelColor(44, y), a1, 30)) << y;
    for (int y : {2, 7})
        EXPECT_FALSE(near(image.pixelColor(44, y), a1, 30)) << y;
    for (int y : {4, 5})
        EXPECT_TRUE(near(image.pixelColor(48, y), a1, 30)) << y;
    for (int y : {3, 6})
        EXPECT_FALSE(near(image.pixelColor(48, y), a1, 30)) << y;

    // The one-panel port at (65, 15): its disc reaches 8 either side beyond the plate, and no line.
    EXPECT_TRUE(near(image.pixelColor(72, 15), b2, 30));
    EXPECT_TRUE(near(image.pixelColor(57, 15), b2, 30));
    EXPECT_FALSE(near(image.pixelColor(74, 15), b2, 30));
    EXPECT_FALSE(near(image.pixelColor(55, 15), b2, 30));

    const QColor c4 = WiringAutoRouter::xdPortColor(XDSection::c, 4);
    for (int x = 80; x < 100; ++x) {
        for (int y = 0; y < 10; ++y)
            ASSERT_FALSE(near(image.pixelColor(x, y), c4, 8)) << x << "," << y;
    }
}

// One distro, one output: X empty, Y over four panels, Z over three, three more empty. The seven
// panels tinted at 0.38 of their phase, badges Y2 and Z3 only; nothing ringed or outlined.
TEST(WiringDiagramTest, CircuitsTintedAtThirtyEightPercentWithTheirBadges)
{
    ScreenWall wall = block(8);
    SocapexOutput output = SocapexOutput::create(0);
    output.circuits[1].panelChain = {at(wall, 0), at(wall, 1), at(wall, 2), at(wall, 3)};
    output.circuits[2].panelChain = {at(wall, 4), at(wall, 5), at(wall, 6)};
    PowerDistro distro = PowerDistro::create(0);
    distro.socapexOutputs = {output};
    wall.powerWiring = PowerWiringData{{distro}};
    const WiringDiagramView diagram{{wall}, WiringMode::power, 80.0, true};
    const QImage image = draw(diagram);
    const ScreenPalette palette = paletteForColorIndex(wall.colorIndex);
    for (int col = 0; col < 8; ++col) {
        SCOPED_TRACE(col);
        const QColor base = over(Qt::black, withOpacity(col % 2 == 0 ? palette.light : palette.dark, 0.55));
        const QColor expected = col < 4   ? over(base, withOpacity(powerPhaseColor(PowerPhase::y), 0.38))
                                : col < 7 ? over(base, withOpacity(powerPhaseColor(PowerPhase::z), 0.38))
                                          : base;
        EXPECT_TRUE(near(image.pixelColor(col * 80 + 6, 6), expected, 3))
            << image.pixelColor(col * 80 + 6, 6).name().toStdString() << " vs " << expected.name().toStdString();
    }
    // Badge discs (radius 22.4) at the first panels of Y and Z, below their text.
    EXPECT_TRUE(near(image.pixelColor(40, 40 + 20), powerPhaseColor(PowerPhase::y), 3));
    EXPECT_TRUE(near(image.pixelColor(4 * 80 + 40, 40 + 20), powerPhaseColor(PowerPhase::z), 3));
    EXPECT_FALSE(near(image.pixelColor(80 + 40, 40 + 20), powerPhaseColor(PowerPhase::y), 3));
    const QColor x = powerPhaseColor(PowerPhase::x);
    for (int px = 0; px < image.width(); px += 2) {
        for (int py = 0; py < image.height(); py += 2)
            ASSERT_FALSE(near(image.pixelColor(px, py), x, 2)) << px << "," << py;
    }
}

// One page written through QPdfWriter at the diagram's size, read back by pdfinfo and pdftoppm.
TEST(WiringDiagramTest, OnePdfPage)
{
    ScreenWall wall = block(6, 2);
    wall.powerWiring = PowerWiringData{WiringAutoRouter::autoRoutePower({wall}, false, 1.0, 1920)};
    const WiringDiagramView diagram{{wall}, WiringMode::power, 40.0, false};
    const QSizeF size = diagram.size();
    ASSERT_EQ(size, QSizeF(240, 80));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("diagram.pdf"));
    {
        QPdfWriter writer(path);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(size, QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        diagram.render(painter);
    }
    const std::vector<QSizeF> pages = test::pdfPageSizes(path);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].width(), 240, 0.5);
    EXPECT_NEAR(pages[0].height(), 80, 0.5);

    const QString dump = qEnvironmentVariable("VM_SCREENSHOT_DIR");
    const QImage page = test::pdfPageImage(path, 1, 144, (dump.isEmpty() ? dir.path() : dump)
                                                            + QStringLiteral("/velmarind-wiring-diagram-pdf"));
    ASSERT_EQ(page.size(), QSize(480, 160));
    const QImage raster = draw(diagram);
    // The page agrees with the image drawn directly, away from edges and text.
    for (const QPoint p : {QPoint(6, 6), QPoint(126, 46), QPoint(206, 66)}) {
        EXPECT_TRUE(near(page.pixelColor(p * 2), raster.pixelColor(p), 6))
            << p.x() << "," << p.y() << " " << page.pixelColor(p * 2).name().toStdString() << " vs "
            << raster.pixelColor(p).name().toStdString();
    }
}

} // namespace
} // namespace vm
