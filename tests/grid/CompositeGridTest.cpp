/*
 * Checks how a screen wall is composed into its output picture: the content height, the resolution
 * labels, where the overlay sits, and the pixels painted. Two pictures are covered. The composite
 * shifts the grid into a manual canvas window, and the canvas-aware one shows the whole grid
 * dimmed around that window. Expected values rest on grids of 1920 × 2688 and 576 × 432 pixels.
 * Painting tests start from a sentinel colour, so a pixel nobody painted can be told from one
 * painted black.
 */
#include <gtest/gtest.h>

#include "grid/CompositeGrid.h"
#include "grid/GridTestWalls.h"
#include "grid/ScreenGrid.h"
#include "grid/ScreenGridGeometry.h"
#include "model/PanelSpecs.h"
#include "model/ScreenPalette.h"
#include "model/ScreenPorts.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <string>
#include <vector>

using namespace vm;

namespace {

// Magenta, to stand out from the black that a manual canvas paints behind the grid.
const QColor kSentinel(255, 0, 255);

QImage blankImage(int width, int height)
{
    // At least one pixel each way: a QImage with a zero side is null, and a QPainter cannot begin
    // on it.
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(kSentinel);
    return image;
}

QImage paintCompositeAt1(const ScreenWall &wall, const CompositeOptions &options)
{
    // The height depends on whether processor zones are shown, so the same option that drives the
    // painting also sizes the image; otherwise the band padding would be cut off.
    QImage image = blankImage(int(compositeWidth(wall)), int(compositeContentHeight(wall, options.showProcessorZones)));
    QPainter painter(&image);
    paintComposite(painter, CompositeSpec{wall, 1.0, options, {}});
    return image;
}

// Compares channel by channel and leaves alpha out; every channel has to be within the tolerance.
bool near(const QColor &a, const QColor &b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

// 10 × 7 Graphite panels on a Novastar MCTRL660 Pro: three processor bands of three rows.
// Seven rows on a unit that drives three rows of them (1,152 px high): at 30 Hz without
// redundancy three rows of ten columns take four of its six ports, so bands of three rows take
// the fewest units.
ScreenWall threeBandWall()
{
    return test::gridWall(ProductType::graphite, 10, 7, [](ScreenWall &w) {
        w.processorType = ProcessorType::novaMCTRL660Pro;
        w.frequency = Frequency::hz30;
        w.redundancy = false;
    });
}

// Two columns wide; the spec may be absent, which is how the default projector is tested.
ScreenWall projectorWall(int64_t rows, std::optional<ProjectorSpec> spec)
{
    return test::gridWall(ProductType::projector, 2, rows, [&](ScreenWall &w) { w.projectorSpec = spec; });
}

} // namespace

TEST(CompositeGrid, ContentHeightTakesTheFirstRuleThatApplies)
{
    // Guards the premise of the band cases below: if the wall no longer needed three bands, their
    // heights would mean nothing.
    ASSERT_EQ(verticalProcessorZones(threeBandWall()), 3);
    using test::edited;
    struct Case
    {
        const char *name;
        ScreenWall wall;
        bool zones;
        int64_t height;
    };
    // The order of precedence shows in the first cases: a manual height wins over the bands, then
    // a manual width leaves what lies below the offset (2688 − 400 = 2288, and 0 rather than −312
    // past the end), and only then do bands count, 9 × 384 = 3456. Half rows give 0.5 + 1 + 0.5 =
    // 2 rows, 768. Each further projector row adds its height less the overlap, 1080 − 600 = 480,
    // and nothing once the overlap exceeds the image.
    const std::vector<Case> cases{
        {"manual height, over the band rule", edited(threeBandWall(), [](ScreenWall &w) { w.manualCanvasHeight = 500; }),
         true, 500},
        {"manual width only: the raster below the offset",
         edited(threeBandWall(),
                [](ScreenWall &w) {
                    w.manualCanvasWidth = 1000;
                    w.manualCanvasOffsetY = 400;
                }),
         true, 2688 - 400},
        {"manual width only, offset past the raster",
         edited(threeBandWall(),
                [](ScreenWall &w) {
                    w.manualCanvasWidth = 1000;
                    w.manualCanvasOffsetY = 3000;
                }),
         false, 0},
        {"three bands with zones shown: 3 × ceil(7 ÷ 3) rows", threeBandWall(), true, 9 * 384},
        {"three bands with zones hidden", threeBandWall(), false, 7 * 384},
        {"half first and last rows", test::gridWall(ProductType::graphite, 4, 3, [](ScreenWall &w) {
             w.firstRowHalf = true;
             w.lastRowHalf = true;
         }), false, 768},
        {"no rows", test::gridWall(ProductType::graphite, 4, 0), true, 0},
        {"one projector row", projectorWall(1, ProjectorSpec{ProjectorResolution::wuxga, 300, 300}), false, 1200},
        {"two rows of HD 1080p, 600 overlap", projectorWall(2, ProjectorSpec{}), false, 1080 + 480},
        {"two projector rows without a projectorSpec", projectorWall(2, std::nullopt), false, 1560},
        {"overlap past the image", projectorWall(3, ProjectorSpec{ProjectorResolution::hd720p, 0, 900}), false, 720},
        {"no projector rows", projectorWall(0, ProjectorSpec{}), true, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(compositeContentHeight(c.wall, c.zones), c.height) << c.name;
}

TEST(CompositeGrid, LabelsAndOverlaysOfBothForms)
{
    struct Case
    {
        const char *name;
        // Each side may be set alone; an empty one falls back to the raster, less the offset on
        // that axis: 2688 − 400 = 2288.
        std::optional<int64_t> width, height;
        int64_t offsetY;
        const char *compositeLabel;
        const char *canvasAwareLabel;
    };
    // A 1920 × 2688 raster.
    const std::vector<Case> cases{
        {"no manual canvas", {}, {}, 0, "1920×2688", "1920×2688"},
        // A window of one size runs from its offset to the screen's edge on the other axis, in
        // both pictures.
        {"manual width only", 1000, {}, 400, "1000×2288", "1000×2288"},
        {"manual height only", {}, 700, 400, "1920×700", "1920×700"},
        {"manual canvas", 1920, 1080, 40, "1920×1080", "1920×1080"},
    };
    for (const Case &c : cases) {
        ScreenWall wall = threeBandWall();
        wall.manualCanvasWidth = c.width;
        wall.manualCanvasHeight = c.height;
        wall.manualCanvasOffsetY = c.offsetY;
        EXPECT_EQ(compositeResolutionLabel(wall), QString::fromUtf8(c.compositeLabel)) << c.name;
        EXPECT_EQ(canvasAwareResolutionLabel(wall), QString::fromUtf8(c.canvasAwareLabel)) << c.name;
    }

    // Its pixels are left unset, since only the pointer is compared.
    const QImage logo(20, 10, QImage::Format_ARGB32_Premultiplied);
    CompositeOptions options;
    options.showTitles = options.showSmpte = true;
    options.logoImage = &logo;
    options.smpteOffset = {0.1, 0.2};
    ScreenWall led = threeBandWall();
    led.name = "Main LED";
    const PlacedOverlay ledOverlay = compositeOverlay(CompositeSpec{led, 1.0, options, {}});
    // Zones are not shown in these options, so the frame ends with the raster at 2688 and not with
    // the bands at 3456.
    EXPECT_EQ(ledOverlay.frame, QRectF(0, 0, 1920, 2688));
    EXPECT_EQ(ledOverlay.content.firstName, "Main LED");
    EXPECT_EQ(ledOverlay.content.resText, QStringLiteral("1920×2688"));
    EXPECT_TRUE(ledOverlay.content.showSmpte);
    // The logo only when shown.
    EXPECT_EQ(ledOverlay.content.logoImage, nullptr);
    options.showLogo = true;
    EXPECT_EQ(compositeOverlay(CompositeSpec{led, 1.0, options, {}}).content.logoImage, &logo);

    // A projector's strip comes from its grid; an unnamed screen is titled by its product.
    const PlacedOverlay projector = compositeOverlay(CompositeSpec{projectorWall(1, ProjectorSpec{}), 1.0, options, {}});
    EXPECT_FALSE(projector.content.showSmpte);
    EXPECT_EQ(projector.content.firstName, productShortLabel(projectorWall(1, ProjectorSpec{})));

    // Canvas-aware: without a manual canvas, the strip alone over the whole grid.
    const std::optional<PlacedOverlay> stripOnly = canvasAwareOverlay(CompositeSpec{led, 1.0, options, {}});
    ASSERT_TRUE(stripOnly);
    EXPECT_EQ(stripOnly->frame, QRectF(0, 0, 1920, 2688));
    EXPECT_FALSE(stripOnly->content.showTitles);
    // Dropped although the options now ask for titles and a logo: without a canvas there is no
    // window to place them in.
    EXPECT_FALSE(stripOnly->content.hasLogo());
    EXPECT_TRUE(stripOnly->content.showSmpte);
    EXPECT_EQ(stripOnly->content.smpteOffset, QPointF(0.1, 0.2));
    options.showSmpte = false;
    // With the strip off nothing remains to place, so there is no overlay at all, even though
    // titles and logo are still switched on.
    EXPECT_FALSE(canvasAwareOverlay(CompositeSpec{led, 1.0, options, {}}));

    // With one: framed to the canvas, at least a view point each way.
    led.manualCanvasWidth = 0;
    led.manualCanvasHeight = 0;
    led.manualCanvasOffsetX = 30;
    led.manualCanvasOffsetY = 40;
    const std::optional<PlacedOverlay> tiny = canvasAwareOverlay(CompositeSpec{led, 0.25, options, {}});
    ASSERT_TRUE(tiny);
    // One view point at scale 0.25 is 1 ÷ 0.25 = 4 units. Only the frame is widened; the label
    // goes on showing the real size.
    EXPECT_EQ(tiny->frame, QRectF(30, 40, 4, 4));
    EXPECT_EQ(tiny->content.resText, QStringLiteral("0×0"));
    EXPECT_TRUE(tiny->content.showTitles);
}

TEST(CompositeGrid, DimmingBandsLieAroundTheCanvasWhereTheyHaveSize)
{
    const QSizeF area(600, 400);
    struct Case
    {
        const char *name;
        QRectF canvas;
        std::vector<QRectF> bands;
    };
    // Bands come in the order top, bottom, left, right, and those without size are left out. Top
    // and bottom take the full width and the sides only the canvas's height, so no corner is
    // dimmed twice. The side height is the canvas's own, not cut to the area: in the third case
    // the left band runs from 300 to 600 in an area 400 high.
    const std::vector<Case> cases{
        {"inside", {100, 50, 300, 200},
         {{0, 0, 600, 50}, {0, 250, 600, 150}, {0, 50, 100, 200}, {400, 50, 200, 200}}},
        {"at the top-left corner", {0, 0, 300, 200}, {{0, 200, 600, 200}, {300, 0, 300, 200}}},
        {"past the right and bottom edges", {500, 300, 300, 300}, {{0, 0, 600, 300}, {0, 300, 500, 300}}},
        {"the whole area", {0, 0, 600, 400}, {}},
        {"larger than the area", {-10, -10, 700, 500}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dimmingBands(area, c.canvas), c.bands) << c.name;
}

// At scale 1 every composite pixel is the plain grid's pixel at (x + offsetX, y + offsetY),
// and black where the grid is not.
TEST(CompositeGrid, CompositeIsTheGridShiftedIntoItsCanvas)
{
    struct Case
    {
        const char *name;
        std::optional<int64_t> width, height;
        int64_t offsetX, offsetY;
    };
    // Offsets may be negative or leave the canvas only partly on the grid. At (−70, −45) the first
    // 70 columns and 45 rows are black; at (350, 250) only 576 − 350 = 226 by 432 − 250 = 182
    // pixels come from the grid.
    const std::vector<Case> cases{
        {"inside the grid", 300, 200, 100, 50},
        {"larger than the grid", 800, 600, 0, 0},
        {"moved up and left of the grid", 500, 400, -70, -45},
        {"past the bottom-right corner", 400, 300, 350, 250},
        {"width only", 400, {}, 30, 100},
        {"height only", {}, 250, 0, 120},
    };
    const ScreenWall base = test::gridWall(ProductType::blackOnyx, 4, 3, [](ScreenWall &w) {
        w.colorIndex = 4;
        w.extraProcessors = 1;
    });
    CompositeOptions options;
    options.showPanelLabels = true;
    options.showProcessorZones = true;
    QImage grid = blankImage(int(gridWidth(base)), int(gridHeight(base)));
    {
        QPainter painter(&grid);
        // Labels and zones are on as in the options above; the two have to agree, or the pictures
        // would differ for reasons other than the shift.
        paintScreenGrid(painter, GridSpec{base, 1.0, true, true, false, 1.0});
    }
    for (const Case &c : cases) {
        ScreenWall wall = base;
        wall.manualCanvasWidth = c.width;
        wall.manualCanvasHeight = c.height;
        wall.manualCanvasOffsetX = c.offsetX;
        wall.manualCanvasOffsetY = c.offsetY;
        const QImage composite = paintCompositeAt1(wall, options);
        // The loops below take their bounds from the image, so its width is checked on its own.
        ASSERT_EQ(composite.width(), compositeWidth(wall)) << c.name;
        int differing = 0;
        for (int y = 0; y < composite.height(); ++y) {
            for (int x = 0; x < composite.width(); ++x) {
                const QPoint source(x + int(c.offsetX), y + int(c.offsetY));
                // The grid's rectangle is tested first, because reading a pixel outside the image
                // is invalid.
                const QColor expected = grid.rect().contains(source) ? grid.pixelColor(source) : QColor(Qt::black);
                // Counted and checked once per case, which keeps a wrong offset from printing a
                // failure for each of thousands of pixels.
                differing += composite.pixelColor(x, y) != expected;
            }
        }
        EXPECT_EQ(differing, 0) << c.name;
    }
}

// Without a manual canvas: no black background (a band-padded composite leaves its padding
// untouched) and the grid's own guides; with one: black, and the guides over the canvas.
TEST(CompositeGrid, AManualCanvasBringsTheBlackBackgroundAndTheCanvasGuides)
{
    CompositeOptions options;
    options.showProcessorZones = true;
    const ScreenWall padded = threeBandWall();
    const QImage plain = paintCompositeAt1(padded, options);
    ASSERT_EQ(plain.height(), 9 * 384);
    // The raster ends at 7 × 384 = 2688, so row 3000 lies in the padding that fills the picture up
    // to 3456.
    EXPECT_EQ(plain.pixelColor(500, 3000), kSentinel);
    ScreenWall canvas = padded;
    canvas.manualCanvasHeight = 3000;
    // Row 2900 is again below the raster, but inside the 3000 high canvas, whose background is
    // painted.
    EXPECT_EQ(paintCompositeAt1(canvas, options).pixelColor(500, 2900), QColor(Qt::black));

    // Starts afresh, so that zones do not colour the pixels the guides are looked for in.
    options = {};
    options.showGuideLines = true;
    ScreenWall onyx = test::gridWall(ProductType::blackOnyx, 4, 3);
    // The grid's own diagonal runs through (100, 75).
    const QColor fill = paletteForColorIndex(0).light;
    EXPECT_FALSE(near(paintCompositeAt1(onyx, options).pixelColor(100, 75), fill, 30));
    onyx.manualCanvasWidth = 400;
    onyx.manualCanvasHeight = 300;
    onyx.manualCanvasOffsetX = 50;
    onyx.manualCanvasOffsetY = 50;
    const QImage guided = paintCompositeAt1(onyx, options);
    // With the canvas at (50, 50) this is the grid's pixel (100, 75), where its own diagonal ran.
    // It now shows plain fill, so the grid's guides are gone; the canvas's diagonal passes x = 50
    // at y = 37.5, clear of the sample.
    EXPECT_TRUE(near(guided.pixelColor(50, 25), fill, 1));
    // The canvas's diagonals cross at its centre.
    EXPECT_FALSE(near(guided.pixelColor(200, 150), paletteForColorIndex(0).dark, 30));
    EXPECT_GT(guided.pixelColor(200, 150).lightness(), 200);
}

TEST(CompositeGrid, CanvasAwarePictureDimsAroundTheCanvasAndPutsThePillInside)
{
    ScreenWall wall = test::gridWall(ProductType::blackOnyx, 4, 3, [](ScreenWall &w) {
        w.manualCanvasWidth = 300;
        w.manualCanvasHeight = 200;
        w.manualCanvasOffsetX = 100;
        w.manualCanvasOffsetY = 100;
    });
    CompositeOptions options;
    options.showTitles = true;
    const CompositeSpec spec{wall, 1.0, options, {}};
    QImage image = blankImage(576, 432);
    {
        QPainter painter(&image);
        paintCanvasAwareGrid(painter, spec);
    }
    // Black at 0.65 over a colour leaves 0.35 of each channel.
    const auto dimmed = [](const QColor &c) {
        return QColor(qRound(c.red() * 0.35), qRound(c.green() * 0.35), qRound(c.blue() * 0.35));
    };
    const QColor light = paletteForColorIndex(0).light;
    // The three samples are outside the canvas on a light panel, inside it on that same panel, and
    // outside on a dark one. The first two share a panel, so only the dimming can tell them apart.
    EXPECT_TRUE(near(image.pixelColor(50, 50), dimmed(light), 2));
    EXPECT_TRUE(near(image.pixelColor(120, 120), light, 1));
    EXPECT_TRUE(near(image.pixelColor(450, 120), dimmed(paletteForColorIndex(0).dark), 2));
    // The outline, white at 0.55 over the canvas edge.
    EXPECT_GT(image.pixelColor(100, 120).lightness(), light.lightness() + 20);

    const std::optional<PlacedOverlay> overlay = canvasAwareOverlay(spec);
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->frame, QRectF(100, 100, 300, 200));
    // Overlay rectangles are relative to their frame, so the canvas's corner has to be added to
    // get picture coordinates.
    const QRectF pill = overlayPillRect(overlaySpec(*overlay, spec)).translated(overlay->frame.topLeft());
    // The middle of the canvas, 100 + 150 and 100 + 100, and not that of the whole grid, which is
    // (288, 216).
    EXPECT_EQ(pill.center(), QPointF(250, 200));
    // Half the pill's height in from its left end, on the dark fill ahead of the text.
    EXPECT_LT(image.pixelColor(QPointF(pill.left() + pill.height() / 2, pill.center().y()).toPoint()).lightness(), 40);
}
