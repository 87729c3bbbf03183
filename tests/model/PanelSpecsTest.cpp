/*
 * Checks the figures and texts worked out for a screen: panel pixels and millimetres, brightness,
 * projector blending, pixel totals, watts, weight and the labels shown for them. Each test builds
 * a ScreenWall with makeScreen or projectorWall, sets the few fields it is about, then compares
 * what the model functions return with literal values or with a sum written out by hand. The tests
 * share no state and can run in any order. Table tests name the row in a trace, so a failure says
 * which product or size broke.
 */
#include <gtest/gtest.h>

#include "support/ScreenBuilder.h"

#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ScreenPowerWeight.h"

#include <cmath>

using namespace vm;
using test::makeScreen;

namespace {

// With no resolution the wall stays as makeScreen builds it, which is how the tests reach the
// fallback figures. With one, a fresh ProjectorSpec is set first, because the resolution is
// written through it; its other fields keep their defaults.
ScreenWall projectorWall(int64_t width, int64_t height, std::optional<ProjectorResolution> resolution)
{
    ScreenWall wall = makeScreen(ProductType::projector, width, height);
    if (resolution) {
        wall.projectorSpec = ProjectorSpec{};
        wall.projectorSpec->resolution = *resolution;
    }
    return wall;
}

// The pixel size, height in mm and nits differ from what a custom screen without a spec reports
// (192×192, 500 mm, 0 nits), so a function that overlooked the spec would fail. The 500 mm width
// equals the fallback and proves nothing by itself.
CustomProduct tallCustom(const QString &manufacturer)
{
    CustomProduct spec;
    spec.name = QStringLiteral("Tile 3");
    spec.manufacturer = manufacturer;
    spec.pixelsWide = 168;
    spec.pixelsTall = 336;
    spec.panelWidthMM = 500;
    spec.panelHeightMM = 1000;
    spec.maxNits = 2500;
    return spec;
}

// Expected texts hold characters outside ASCII, such as ×, so they are decoded explicitly as
// UTF-8. The parentheses matter at each call: u8 set directly against a quote would be read as a
// string literal prefix instead.
QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(PanelSpecs, PerPanelFiguresAndTheirFallbacks)
{
    struct Row
    {
        const char *name;
        ScreenWall wall;
        int64_t pw, ph;
        // The aspect is height over width: 384 / 192 gives 2.0 for graphite, and 1080 / 1920 gives
        // 0.5625 for an HD projector.
        double aspect, widthMM, heightMM;
        int64_t nits;
    };
    ScreenWall custom = makeScreen(ProductType::custom, 2, 2);
    ScreenWall customTall = custom;
    customTall.customSpec = tallCustom(QString());
    ScreenWall customNoMM = custom;
    customNoMM.customSpec = CustomProduct{};
    // The width alone is zeroed. A spec's zero is returned as it is, not replaced by the 500 mm
    // used when there is no spec, while the untouched height still reads 500.
    customNoMM.customSpec->panelWidthMM = 0;
    // A custom spec carried by a catalogue screen is ignored.
    ScreenWall carbonWithSpec = makeScreen(ProductType::carbon3, 2, 2);
    carbonWithSpec.customSpec = tallCustom(QString());

    const Row rows[] = {
        {"graphite", makeScreen(ProductType::graphite, 2, 2), 192, 384, 2.0, 500, 1000, 1500},
        {"carbon 3 with a stray spec", carbonWithSpec, 160, 320, 2.0, 600, 1200, 1500},
        {"black onyx", makeScreen(ProductType::blackOnyx, 2, 2), 144, 144, 1.0, 500, 500, 1500},
        {"custom without spec", custom, 192, 192, 1.0, 500, 500, 0},
        {"custom 168x336", customTall, 168, 336, 2.0, 500, 1000, 2500},
        {"custom without mm", customNoMM, 192, 192, 1.0, 0, 500, 0},
        {"projector without spec", projectorWall(2, 2, std::nullopt), 1920, 1080, 0.5625, 0, 0, 0},
        {"projector wuxga", projectorWall(2, 2, ProjectorResolution::wuxga), 1920, 1200, 0.625, 0, 0, 0},
        {"projector wxga", projectorWall(2, 2, ProjectorResolution::wxga), 1280, 800, 0.625, 0, 0, 0},
        {"projector 4K", projectorWall(2, 2, ProjectorResolution::fourK), 3840, 2160, 0.5625, 0, 0, 0},
        {"projector DCI 4K", projectorWall(2, 2, ProjectorResolution::dci4K), 4096, 2160, 0.52734375, 0, 0, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(panelPixelWidth(r.wall), r.pw);
        EXPECT_EQ(panelPixelHeight(r.wall), r.ph);
        EXPECT_DOUBLE_EQ(panelAspectRatio(r.wall), r.aspect);
        EXPECT_DOUBLE_EQ(panelWidthMM(r.wall), r.widthMM);
        EXPECT_DOUBLE_EQ(panelHeightMM(r.wall), r.heightMM);
        EXPECT_EQ(maxNits(r.wall), r.nits);
    }
}

TEST(PanelSpecs, CustomScreenTexts)
{
    const ScreenWall bare = makeScreen(ProductType::custom, 2, 2);
    EXPECT_EQ(productShortLabel(bare), u8("Custom"));
    EXPECT_EQ(productDisplayName(bare), u8("Custom Product"));
    // The text is empty even though panelPixelWidth falls back to 192 for this screen, so the
    // fallback size is never shown as if it were the panel's own. A null QString equals an empty
    // one, so either passes.
    EXPECT_EQ(pixelsPerUnitText(bare), QString());
    EXPECT_EQ(panelSpecText(bare, true), u8("Custom"));
    EXPECT_EQ(panelSpecText(bare, false), u8("Custom"));

    ScreenWall named = bare;
    named.customSpec = tallCustom(u8("Acme"));
    EXPECT_EQ(productShortLabel(named), u8("Acme Tile 3"));
    EXPECT_EQ(productDisplayName(named), u8("Acme Tile 3"));
    EXPECT_EQ(pixelsPerUnitText(named), u8("168×336px/panel"));
    EXPECT_EQ(panelSpecText(named, true), u8("500mm × 1000mm"));

    // Without a maker the name stands alone, with no leading space left from joining the two.
    named.customSpec->manufacturer.clear();
    EXPECT_EQ(productShortLabel(named), u8("Tile 3"));
    EXPECT_EQ(productDisplayName(named), u8("Tile 3"));
}

TEST(PanelSpecs, ProjectorScreenWithoutSpec)
{
    const ScreenWall wall = projectorWall(3, 2, std::nullopt);
    // Three projectors across have two seams and two down have one. The fallback overlap of 600 px
    // is taken off per seam: 3 × 1920 - 2 × 600 = 4560 and 2 × 1080 - 600 = 1560.
    EXPECT_EQ(pixelWidth(wall), 4560);
    EXPECT_EQ(pixelHeight(wall), 1560);
    EXPECT_EQ(totalPixels(wall), 7113600);
    // A blend factor is the blended size over the size without any overlap, here 4560 over 3 ×
    // 1920.
    EXPECT_DOUBLE_EQ(projectorBlendWidthFactor(wall), 4560.0 / 5760.0);
    EXPECT_DOUBLE_EQ(projectorBlendHeightFactor(wall), 1560.0 / 2160.0);
    EXPECT_EQ(resolutionText(wall), u8("4560×1560"));
    // A projector has no panel size in mm, so its physical size is told as a count of projectors
    // and the unit flag changes nothing. The metric text asked for directly gives zeros.
    EXPECT_EQ(physicalSizeText(wall, true), u8("3 × 2 projectors"));
    EXPECT_EQ(physicalSizeText(wall, false), u8("3 × 2 projectors"));
    EXPECT_EQ(productShortLabel(wall), u8("HD Proj"));
    EXPECT_EQ(productDisplayName(wall), u8("Projector (HD (1920×1080))"));
    EXPECT_EQ(panelSpecText(wall, true), u8("HD (1920×1080)"));
    EXPECT_EQ(panelSpecText(wall, false), u8("HD (1920×1080)"));
    EXPECT_EQ(pixelsPerUnitText(wall), u8("1920×1080px/projector"));
    EXPECT_EQ(metricSizeText(wall), u8("0w × 0h (m)"));
}

TEST(PanelSpecs, ProjectorScreenWithSpec)
{
    ScreenWall wall = projectorWall(2, 3, ProjectorResolution::wuxga);
    // The two overlaps differ so that swapping them would show: one seam across loses 300 px, two
    // seams down lose 100 px each.
    wall.projectorSpec->blendOverlapPx = 300;
    wall.projectorSpec->blendOverlapVerticalPx = 100;
    EXPECT_EQ(pixelWidth(wall), 2 * 1920 - 300);
    EXPECT_EQ(pixelHeight(wall), 3 * 1200 - 2 * 100);
    EXPECT_EQ(totalPixels(wall), int64_t{3540} * 3400);
    EXPECT_DOUBLE_EQ(projectorBlendWidthFactor(wall), 3540.0 / 3840.0);
    EXPECT_DOUBLE_EQ(projectorBlendHeightFactor(wall), 3400.0 / 3600.0);
    EXPECT_EQ(productShortLabel(wall), u8("WUXGA Proj"));
    EXPECT_EQ(productDisplayName(wall), u8("Projector (WUXGA (1920×1200))"));
    EXPECT_EQ(panelSpecText(wall, false), u8("WUXGA (1920×1200)"));
    EXPECT_EQ(pixelsPerUnitText(wall), u8("1920×1200px/projector"));
}

TEST(PanelSpecs, ProjectorShortLabels)
{
    const std::pair<ProjectorResolution, const char *> rows[] = {
        {ProjectorResolution::hd720p, "720p Proj"}, {ProjectorResolution::wxga, "WXGA Proj"},
        {ProjectorResolution::hd1080p, "HD Proj"},  {ProjectorResolution::wuxga, "WUXGA Proj"},
        {ProjectorResolution::wqhd, "WQHD Proj"},   {ProjectorResolution::fourK, "4K Proj"},
        {ProjectorResolution::dci4K, "DCI 4K Proj"},
    };
    for (const auto &[resolution, label] : rows)
        EXPECT_EQ(productShortLabel(projectorWall(1, 1, resolution)), u8(label));
}

TEST(PanelSpecs, SingleProjectorKeepsItsFullResolution)
{
    // One projector has no seam, so no overlap is taken off whatever the spec holds.
    const ScreenWall wall = projectorWall(1, 1, ProjectorResolution::dci4K);
    EXPECT_DOUBLE_EQ(projectorBlendWidthFactor(wall), 1.0);
    EXPECT_DOUBLE_EQ(projectorBlendHeightFactor(wall), 1.0);
    EXPECT_EQ(pixelWidth(wall), 4096);
    EXPECT_EQ(pixelHeight(wall), 2160);
}

TEST(PanelSpecs, ProjectorScreenWithoutColumnsHasFiniteFactors)
{
    // With no columns the factor would be 0 / 0, so 1 is expected instead. The width must be 0
    // too: counting seams as columns minus one would give -1 and add an overlap to the width.
    const ScreenWall wall = projectorWall(0, 2, std::nullopt);
    EXPECT_DOUBLE_EQ(projectorBlendWidthFactor(wall), 1.0);
    EXPECT_EQ(pixelWidth(wall), 0);
    EXPECT_EQ(totalPixels(wall), 0);
    EXPECT_EQ(resolutionText(wall), QString());
}

TEST(PanelSpecs, NonProjectorBlendFactorsAreOne)
{
    const ScreenWall wall = makeScreen(ProductType::graphite, 4, 4);
    EXPECT_DOUBLE_EQ(projectorBlendWidthFactor(wall), 1.0);
    EXPECT_DOUBLE_EQ(projectorBlendHeightFactor(wall), 1.0);
}

TEST(PanelSpecs, HalfRowFlagShapesPixelHeightOfEveryProduct)
{
    ScreenWall onyx = makeScreen(ProductType::blackOnyx, 10, 5);
    onyx.firstRowHalf = true;
    // Five rows with the first halved make four full rows of 144 and one of 72, 648 px in all.
    EXPECT_EQ(pixelHeight(onyx), 4 * 144 + 72);
    EXPECT_EQ(pixelWidth(onyx), 1440);

    // Width is not looked at for the height.
    const ScreenWall noColumns = makeScreen(ProductType::graphite, 0, 5);
    EXPECT_EQ(pixelHeight(noColumns), 5 * 384);
    EXPECT_EQ(pixelWidth(noColumns), 0);
    EXPECT_EQ(totalPixels(noColumns), 0);
    EXPECT_EQ(resolutionText(noColumns), QString());
    EXPECT_EQ(physicalSizeText(noColumns, true), QString());
    EXPECT_EQ(physicalSizeText(noColumns, false), QString());
}

TEST(PanelSpecs, HalfRowLightkingScreen)
{
    ScreenWall wall = makeScreen(ProductType::lightkingRD28L, 4, 3);
    wall.lastRowHalf = true;
    EXPECT_EQ(pixelWidth(wall), 4 * 176);
    EXPECT_EQ(pixelHeight(wall), 2 * 352 + 176);
    // The last row's four panels are half height and the other eight full, which adds up to 619520
    // px, the same as 704 × 880.
    EXPECT_EQ(totalPixels(wall), 8 * 176 * 352 + 4 * 176 * 176);
    EXPECT_EQ(resolutionText(wall), u8("704×880"));
    EXPECT_EQ(productShortLabel(wall), u8("RD2.8L"));
    EXPECT_EQ(productDisplayName(wall), u8("Lightking RD2.8 (500×1000)"));
    EXPECT_EQ(pixelsPerUnitText(wall), u8("176×352px/panel"));
    EXPECT_EQ(metricSizeText(wall), u8("2w × 2.5h (m)"));
    EXPECT_EQ(fullPanelCount(wall), 8);
    EXPECT_EQ(halfPanelCount(wall), 4);
    // The watts are optional, so the test must stop here if there are none, before the value is
    // read.
    ASSERT_TRUE(totalWatts(wall));
    EXPECT_DOUBLE_EQ(*totalWatts(wall), 8 * 100.0 + 4 * 50.0);
    // A half panel has a weight of its own: 18.95956 is more than half of 35.2736, whereas its
    // watts are exactly half.
    EXPECT_DOUBLE_EQ(totalWeightLbs(wall), 8 * 35.2736 + 4 * 18.95956);
}

TEST(PanelSpecs, PixelTotalCountsHalfCellsUnderTiles)
{
    ScreenWall wall = makeScreen(ProductType::graphite, 6, 4);
    wall.cornerTiles = {CornerPosition::tl};
    // The tile spans two columns and takes half a panel, 192 × 192, from each, so 24 full panels
    // lose two halves.
    EXPECT_EQ(totalPixels(wall), int64_t{24} * 192 * 384 - 2 * 192 * 192);
}

TEST(PanelSpecs, PixelTotalInsideACanvasWindowAcross)
{
    ScreenWall wall = makeScreen(ProductType::graphite, 6, 4);
    // The window runs from x 192 to 576 and so shows columns 1 and 2 of six. No height is set, so
    // all four rows count.
    wall.manualCanvasOffsetX = 192;
    wall.manualCanvasWidth = 384;
    EXPECT_EQ(totalPixels(wall), int64_t{2} * 4 * 192 * 384);
}

TEST(PanelSpecs, PixelTotalOfANegativeSizeIsZero)
{
    // A hand-edited file may hold a negative size: there are no panel positions to count,
    // even where a corner tile would make the first row half.
    struct Row { int64_t width; int64_t height; bool tile; };
    // The last row has two negative sides, whose product would be a positive 6, so testing the
    // product alone would not be enough.
    const Row rows[] = {{2, -3, false}, {2, -3, true}, {-2, 3, false}, {-2, -3, true}};
    for (const Row &row : rows) {
        ScreenWall wall = makeScreen(ProductType::graphite, row.width, row.height);
        if (row.tile)
            wall.cornerTiles = {CornerPosition::tl};
        EXPECT_EQ(totalPixels(wall), 0) << row.width << " x " << row.height;
        wall.manualCanvasHeight = 384;
        EXPECT_EQ(totalPixels(wall), 0) << row.width << " x " << row.height << " with a window";
    }
}

TEST(PanelSpecs, PixelTotalTestsPanelRowsAgainstTheWindowAsDisplayRows)
{
    // Columns 0 and 1 carry the tile: panel row 1 is tested at the position of display row 1
    // (the tile row, y 192) and so still falls inside a window 384 high.
    ScreenWall wall = makeScreen(ProductType::graphite, 4, 4);
    wall.cornerTiles = {CornerPosition::tl};
    wall.manualCanvasHeight = 384;
    const int64_t half = 192 * 192;
    const int64_t full = 192 * 384;
    // Each tiled column counts its half panel and the whole of the next one, though 192 + 384
    // reaches past the window. The other two columns count one full panel each, giving 368640 px.
    EXPECT_EQ(totalPixels(wall), 2 * (half + full) + 2 * full);
}

TEST(PanelSpecs, PhysicalSizeTexts)
{
    struct Row
    {
        ProductType product;
        int64_t width, height;
        // Each flag takes half a row off the height. The black onyx row sets both: five rows of
        // 0.5 m become four rows' worth, 2 m.
        bool first, last;
        const char *metric;
        const char *imperial;
    };
    const Row rows[] = {
        {ProductType::graphite, 10, 4, false, true, "5w × 3.5h (m)", "16.4w × 11.5h (ft)"},
        {ProductType::carbon3, 3, 2, false, false, "1.8w × 2.4h (m)", "5.9w × 7.9h (ft)"},
        {ProductType::blackOnyx, 4, 5, true, true, "2w × 2h (m)", "6.6w × 6.6h (ft)"},
        {ProductType::roeVanishV8SMKII, 1, 1, true, false, "1w × 0.5h (m)", "3.3w × 1.6h (ft)"},
    };
    for (const Row &r : rows) {
        ScreenWall wall = makeScreen(r.product, r.width, r.height);
        wall.firstRowHalf = r.first;
        wall.lastRowHalf = r.last;
        SCOPED_TRACE(storedText(r.product).toStdString());
        EXPECT_EQ(metricSizeText(wall), u8(r.metric));
        EXPECT_EQ(imperialSizeText(wall), u8(r.imperial));
        EXPECT_EQ(physicalSizeText(wall, true), u8(r.metric));
        EXPECT_EQ(physicalSizeText(wall, false), u8(r.imperial));
    }
}

TEST(PanelSpecs, CatalogueTexts)
{
    const ScreenWall carbon = makeScreen(ProductType::carbon3, 2, 2);
    EXPECT_EQ(panelSpecText(carbon, true), u8("600mm × 1200mm"));
    // Inches are the mm over 25.4, rounded to one decimal: 600 gives 23.6 and 1200 gives 47.2.
    EXPECT_EQ(panelSpecText(carbon, false), u8("23.6\" × 47.2\""));
    EXPECT_EQ(productShortLabel(carbon), u8("CB3"));
    EXPECT_EQ(productDisplayName(carbon), u8("ROE Carbon 3"));
    EXPECT_EQ(pixelsPerUnitText(makeScreen(ProductType::roeCarbon8, 1, 1)), u8("72×144px/panel"));
}
