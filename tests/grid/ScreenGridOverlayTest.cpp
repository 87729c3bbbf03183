// A single grid's own pill and logo and the boxes that take them: sizes, places and handles
// over small and large pictures, long titles, a resolution override and logo scales; and
// both as the real painter draws them.

#include <gtest/gtest.h>

#include "grid/GridTestWalls.h"
#include "grid/ScreenGridGeometry.h"
#include "grid/ScreenGridOverlay.h"
#include "model/PanelSpecs.h"
#include "model/ScreenPalette.h"

#include <QImage>
#include <QPainter>

#include <optional>
#include <string>
#include <vector>

using namespace vm;
using vm::test::expectRect;
using vm::test::solidImage;

namespace {

// The name matters beyond display: the pill's width is estimated from the longer of the title and
// the resolution text, so a test that picks a name also picks the expected pill rectangle.
ScreenWall onyx(int64_t columns, int64_t rows, const QString &name)
{
    return test::gridWall(ProductType::blackOnyx, columns, rows, [&](ScreenWall &w) { w.name = name; });
}

} // namespace

// Black Onyx panels are 144 × 144 pixels; the logo is 200 × 100 unless said otherwise.
TEST(ScreenGridOverlay, PillLogoAndHandleRectangles)
{
    // Two shapes so that each limit on the logo binds once: the 2:1 image runs out of height
    // first, the 100:1 image out of width.
    const QImage logo = solidImage(200, 100, Qt::red);
    const QImage wideLogo = solidImage(1000, 10, Qt::red);
    struct Case
    {
        // The rows below fill these fields by position, so a field added or moved here shifts the
        // meaning of every row.
        const char *name;
        ScreenWall wall;
        double scale = 1;
        // Points at one of the two local images above, which must outlive the table.
        const QImage *image = nullptr;
        double logoScale = 1;
        // Left empty, the pill shows the wall's own pixel size; a value replaces that text and
        // takes part in the width estimate.
        std::optional<QString> resolution;
        QPointF pillOffset, logoOffset;
        // Live drag distances in picture units, added on top of the stored offsets, which are
        // fractions of the picture's width and height.
        OverlayDeltas deltas;
        // p, title and resolution font sizes, text width estimate
        double p, titleSize, resolutionSize, textWidth;
        // Expected results in picture units. A length fixed in view points is divided by the
        // scale, so at scale 0.5 the 16-point pill is 32 units tall.
        QRectF pill, logo, pillHandle, logoHandle;
    };
    const QString longTitle(40, QLatin1Char('x'));
    // The first row traced: the title font is 0.38 × 57.6 = 21.888 and "Main LED" has 8
    // characters, so the text is 8 × 21.888 × 0.65 = 113.8176 wide. The pill adds 2 × 57.6 and is
    // centred on (576, 288). The logo's band is the 259.2 above the pill less 40, so 219.2, and at
    // logo scale 1 the logo takes half of it. In the second row the pill moves by 0.25 × 1152 + 10
    // = 298 across and -0.1 × 576 + 5 = -52.6 down, while the logo follows its own offset alone.
    const std::vector<Case> cases{
        {"8 × 4 panels", onyx(8, 4, "Main LED"), 1, &logo, 1, {}, {}, {}, {},
         57.6, 21.888, 16.128, 113.8176,
         {461.4912, 259.2, 229.0176, 57.6}, {466.4, 74.8, 219.2, 109.6},
         {499.0912, 243.2, 153.8176, 89.6}, {345.6, 52.88, 460.8, 153.44}},
        {"offsets and a live drag", onyx(8, 4, "Main LED"), 1, &logo, 1, {}, {0.25, -0.1}, {-0.1, 0.2}, {{10, 5}, {}, {}},
         57.6, 21.888, 16.128, 113.8176,
         {759.4912, 206.6, 229.0176, 57.6}, {351.2, 190, 219.2, 109.6},
         {797.0912, 190.6, 153.8176, 89.6}, {230.4, 168.08, 460.8, 153.44}},
        {"logo scale 2: as tall as its band", onyx(8, 4, "Main LED"), 1, &logo, 2, {}, {}, {}, {},
         57.6, 21.888, 16.128, 113.8176,
         {461.4912, 259.2, 229.0176, 57.6}, {356.8, 20, 438.4, 219.2},
         {499.0912, 243.2, 153.8176, 89.6}, {345.6, 52.88, 460.8, 153.44}},
        {"logo scale 2, wide image: as wide as W − 40", onyx(8, 4, "Main LED"), 1, &wideLogo, 2, {}, {}, {}, {},
         57.6, 21.888, 16.128, 113.8176,
         {461.4912, 259.2, 229.0176, 57.6}, {20, 124.04, 1112, 11.12},
         {499.0912, 243.2, 153.8176, 89.6}, {345.6, 52.88, 460.8, 153.44}},
        {"resolution override sets the width", onyx(8, 4, "Main LED"), 1, &logo, 1, QStringLiteral("3840×2160 UHD content"),
         {}, {}, {}, 57.6, 21.888, 16.128, 220.1472,
         {408.3264, 259.2, 335.3472, 57.6}, {466.4, 74.8, 219.2, 109.6},
         {445.9264, 243.2, 260.1472, 89.6}, {345.6, 52.88, 460.8, 153.44}},
        {"small drawing: 16-point pill, fonts 6.08 and 4.48", onyx(1, 1, "Main"), 1, &logo, 1, {}, {}, {}, {},
         16, 6.08, 4.48, 20.384,
         {45.808, 64, 52.384, 16}, {60, 26, 24, 12},
         {32, 48, 80, 48}, {43.2, 15, 57.6, 40}},
        {"long title on a narrow screen: capped at W − p", onyx(1, 4, longTitle), 1, &logo, 1, {}, {}, {}, {},
         16, 6.08, 4.48, 158.08,
         {8, 280, 128, 16}, {46, 127, 52, 26},
         {20, 264, 104, 48}, {43.2, 56, 57.6, 168}},
        {"half scale: point minimums double, the logo band is one point", onyx(1, 1, "Main"), 0.5, &logo, 1, {}, {}, {}, {},
         32, 12.16, 8.96, 40.768,
         {19.616, 56, 104.768, 32}, {71, 40.5, 2, 1},
         {-8, 24, 160, 96}, {43.2, 30, 57.6, 80}},
    };
    for (const Case &c : cases) {
        GridSpec spec{.wall = c.wall, .scale = c.scale, .showPill = true, .pillResolutionOverride = c.resolution,
                      .showLogo = true, .logoImage = c.image, .logoScale = c.logoScale, .pillOffset = c.pillOffset,
                      .logoOffset = c.logoOffset, .deltas = c.deltas};
        // The metrics are checked before the rectangles built on them, so a wrong font size or
        // text width shows up as itself and not only as a shifted box.
        const GridPillMetrics m = gridPillMetrics(spec);
        EXPECT_NEAR(m.height, c.p, 1e-9) << c.name;
        EXPECT_NEAR(m.titleSize, c.titleSize, 1e-9) << c.name;
        EXPECT_NEAR(m.resolutionSize, c.resolutionSize, 1e-9) << c.name;
        EXPECT_NEAR(m.textWidth, c.textWidth, 1e-9) << c.name;
        expectRect(gridPillRect(spec), c.pill, std::string(c.name) + " pill");
        // The rectangle is optional and the next line dereferences it. A failure here ends the
        // whole test, leaving the remaining cases unchecked.
        ASSERT_TRUE(gridLogoRect(spec)) << c.name;
        expectRect(*gridLogoRect(spec), c.logo, std::string(c.name) + " logo");
        expectRect(gridHandleBox(spec, OverlayKind::pill), c.pillHandle, std::string(c.name) + " pill handle");
        expectRect(gridHandleBox(spec, OverlayKind::logo), c.logoHandle, std::string(c.name) + " logo handle");
    }
}

TEST(ScreenGridOverlay, TextsAndTheSmpteHandle)
{
    // With an empty name the title falls back to the product's short label.
    const ScreenWall unnamed = onyx(8, 4, {});
    EXPECT_EQ(overlayTitle(unnamed), productShortLabel(unnamed));
    EXPECT_EQ(gridPillResolution(GridSpec{.wall = unnamed}), QStringLiteral("1152×576"));
    EXPECT_EQ(gridPillResolution(GridSpec{.wall = unnamed, .pillResolutionOverride = QStringLiteral("4K")}), "4K");

    // Two 1080p projectors (3240 × 1080): the handle round the canvas-wide home (1620, 900),
    // 0.4 × 1920 + 16 points wide, 768 ÷ 7 × 1.25 + 16 tall; at least 60 × 20 points.
    const ScreenWall projectors = test::gridWall(ProductType::projector, 2, 1);
    // About 137.14 units, the part of the handle's height that does not change with the scale;
    // only the 16-point margin does.
    const double pattern = 768.0 / 7 * 1.25;
    expectRect(gridHandleBox(GridSpec{.wall = projectors, .showSmpte = true}, OverlayKind::smpte),
               QRectF(1620 - 392, 900 - (pattern + 16) / 2, 784, pattern + 16), "scale 1");
    // At scale 0.1 the 16 points are 160 units, so the width is 768 + 160 = 928. The offset moves
    // the centre by half of 3240 and minus half of 1080.
    expectRect(gridHandleBox(GridSpec{.wall = projectors, .scale = 0.1, .showSmpte = true, .smpteOffset = {0.5, -0.5}},
                             OverlayKind::smpte),
               QRectF(1620 + 1620 - 464, 900 - 540 - (pattern + 160) / 2, 928, pattern + 160), "scale 0.1, offset");
    // Here the margin is 1600 units, giving 2368 × 1737, still under the minimum of 60 × 20
    // points, which is 6000 × 2000 units.
    expectRect(gridHandleBox(GridSpec{.wall = projectors, .scale = 0.01, .showSmpte = true}, OverlayKind::smpte),
               QRectF(1620 - 3000, 900 - 1000, 6000, 2000), "at the least size");
}

// Which elements offer a handle: only those shown and given a callback, a logo only with an
// image, SMPTE patterns only on projector screens; the topmost (logo) first.
TEST(ScreenGridOverlay, HandlesOnlyForShownElementsWithCallbacks)
{
    const QImage logo = solidImage(200, 100, Qt::red);
    // Only the presence of a callback counts here; none is expected to run.
    const auto ignore = [](QPointF) {};
    const OverlayCallbacks all{ignore, ignore, ignore};
    // Keeps the order of the handles, so the comparisons below check the stacking order as well as
    // which handles exist.
    const auto kinds = [](const DragHandles &handles) {
        std::vector<OverlayKind> list;
        for (const DragHandle &h : handles)
            list.push_back(h.kind);
        return list;
    };
    using K = std::vector<OverlayKind>;
    const ScreenWall led = onyx(8, 4, "Main");
    const ScreenWall projector = test::gridWall(ProductType::projector, 2, 1);
    // SMPTE is switched on for an LED wall on purpose: the switch and the callback together still
    // give no handle there.
    const GridSpec everything{.wall = led, .showPill = true, .showLogo = true, .logoImage = &logo, .showSmpte = true};
    EXPECT_EQ(kinds(gridDragHandles(everything, all)), (K{OverlayKind::logo, OverlayKind::pill}));
    GridSpec projectorSpec{.wall = projector, .showPill = true, .showLogo = true, .logoImage = &logo, .showSmpte = true};
    EXPECT_EQ(kinds(gridDragHandles(projectorSpec, all)), (K{OverlayKind::logo, OverlayKind::smpte, OverlayKind::pill}));
    // The third callback is the SMPTE one; left empty, it drops that handle though the pattern is
    // still shown.
    EXPECT_EQ(kinds(gridDragHandles(projectorSpec, OverlayCallbacks{ignore, ignore, {}})),
              (K{OverlayKind::logo, OverlayKind::pill}));
    // The logo switch stays on, so it is the missing image alone that removes the logo's handle.
    projectorSpec.logoImage = nullptr;
    projectorSpec.showPill = false;
    EXPECT_EQ(kinds(gridDragHandles(projectorSpec, all)), (K{OverlayKind::smpte}));
    // A wall with no columns has no picture to drag over, so even a shown pill with a callback
    // gives nothing.
    EXPECT_TRUE(gridDragHandles(GridSpec{.wall = onyx(0, 4, "Empty"), .showPill = true}, all).empty());

    // A handle reports against the picture's size and the element's fraction.
    const DragHandles handles = gridDragHandles(GridSpec{.wall = led, .showPill = true, .pillOffset = {0.1, 0.2}}, all);
    // Stops the test before the indexing below could read an empty list.
    ASSERT_EQ(handles.size(), 1u);
    EXPECT_EQ(handles[0].frame, QSizeF(1152, 576));
    EXPECT_EQ(handles[0].fraction, QPointF(0.1, 0.2));
}

// An 8 × 4 wall at scale 1: the dark pill at the middle and the red logo above it, each where
// its rectangle says, over the checkerboard; without the switches, the plain grid.
TEST(ScreenGridOverlay, PillAndLogoPaintedOverTheGrid)
{
    const QImage logo = solidImage(200, 100, Qt::red);
    const ScreenWall wall = onyx(8, 4, "Main LED");
    // The offset shifts the logo by 230.4 pixels, which clears its home position so that the grid
    // there can be checked.
    const GridSpec spec{.wall = wall, .showPill = true, .showLogo = true, .logoImage = &logo, .logoOffset = {0.2, 0}};
    QImage image(1152, 576, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    paintScreenGrid(painter, spec);
    // Drawing is finished before any pixel is read back.
    painter.end();

    const QRectF pill = gridPillRect(spec);
    // Inside the capsule's rounded left end, clear of the text (column 3, row 2 of the grid):
    // the pill's dark fill.
    const QPoint inPill = QPointF(pill.left() + pill.height() / 2, pill.center().y() + 2).toPoint();
    EXPECT_LT(image.pixelColor(inPill).lightness(), 40);
    const QRectF logoRect = *gridLogoRect(spec);
    const QColor inLogo = image.pixelColor(logoRect.center().toPoint());
    EXPECT_GT(inLogo.red(), 240);
    EXPECT_LT(inLogo.green(), 15);
    // The logo's home, moved right by 0.2 × 1152, shows the grid.
    const QRectF home = logoRect.translated(-0.2 * 1152, 0);
    // The home's centre, x = 576, is the edge between columns 3 and 4. Twenty pixels to the right
    // is clear of the outlines, in column 4 of the top row, where the even sum means the light
    // colour.
    EXPECT_EQ(image.pixelColor(home.center().toPoint() + QPoint(20, 0)).rgb(),
              paletteForColorIndex(wall.colorIndex).light.rgb());

    QImage plain(1152, 576, QImage::Format_ARGB32_Premultiplied);
    QPainter plainPainter(&plain);
    // The image is given but its switch is not set, so supplying a logo must not be enough to
    // paint it.
    paintScreenGrid(plainPainter, GridSpec{.wall = wall, .logoImage = &logo});
    plainPainter.end();
    EXPECT_EQ(plain.pixelColor(inPill).rgb(), paletteForColorIndex(wall.colorIndex).dark.rgb());
    // A point in the first cell, past its outline and far from both overlays, must be the same in
    // both pictures.
    EXPECT_EQ(image.pixelColor(5, 5), plain.pixelColor(5, 5));
}
