// The canvas a lone screen's processor receives: the window's picture on both axes by one rule,
// the size every page reads, and where each band of rows or row section lands under a window.

#include "model/CanvasLayout.h"
#include "model/PanelSpecs.h"
#include "model/ScreenPorts.h"
#include "support/ScreenBuilder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace vm {
namespace {

using test::makeScreen;

struct WindowCase
{
    const char *name;
    int64_t widthPanels;
    int64_t heightRows;
    std::optional<int64_t> width;
    std::optional<int64_t> height;
    int64_t offsetX;
    int64_t offsetY;
    PixelRect window;

    friend void PrintTo(const WindowCase &c, std::ostream *out) { *out << c.name; }
};

class CanvasWindowTest : public ::testing::TestWithParam<WindowCase>
{};

// Graphite panels are 192 x 384 pixels.
TEST_P(CanvasWindowTest, OneRuleOnBothAxesAndTheCanvasReadsIt)
{
    const WindowCase &c = GetParam();
    const ScreenWall wall = makeScreen(ProductType::graphite, c.widthPanels, c.heightRows).with([&](ScreenWall &w) {
        w.manualCanvasWidth = c.width;
        w.manualCanvasHeight = c.height;
        w.manualCanvasOffsetX = c.offsetX;
        w.manualCanvasOffsetY = c.offsetY;
    });
    EXPECT_EQ(canvasWindowRect(wall), c.window);
    EXPECT_EQ(canvasWidth(wall), c.window.width);
    EXPECT_EQ(canvasHeight(wall), c.window.height);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, CanvasWindowTest,
    ::testing::Values(
        WindowCase{"none", 20, 8, std::nullopt, std::nullopt, 0, 0, {0, 0, 3840, 3072}},
        WindowCase{"both", 20, 8, 2688, 1536, 384, 768, {384, 768, 2688, 1536}},
        // The width-only window of the crew's Graphite 20 x 8: from y 768 to the screen's bottom.
        WindowCase{"width only", 20, 8, 2688, std::nullopt, 384, 768, {384, 768, 2688, 2304}},
        // A height-only window from x 384 runs to the screen's right edge, not 384 px past it.
        WindowCase{"height only", 20, 8, std::nullopt, 1536, 384, 768, {384, 768, 3456, 1536}},
        WindowCase{"height only, no offset across", 20, 8, std::nullopt, 1536, 0, 768, {0, 768, 3840, 1536}},
        // A window wider than the screen keeps its size: its margin is canvas too.
        WindowCase{"wider than the screen", 4, 2, 1000, std::nullopt, 0, 0, {0, 0, 1000, 768}},
        // An offset past the screen's edge leaves nothing on an axis without a size.
        WindowCase{"offset past the edge", 4, 2, std::nullopt, 400, 900, 0, {900, 0, 0, 400}}),
    [](const ::testing::TestParamInfo<WindowCase> &info) {
        std::string name = info.param.name;
        for (char &ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

struct PartsCase
{
    const char *name;
    ScreenWall wall;
    int64_t canvasWidth;
    int64_t canvasHeight;
    std::vector<CanvasPart> parts;

    friend void PrintTo(const PartsCase &c, std::ostream *out) { *out << c.name; }
};

class CanvasPartsTest : public ::testing::TestWithParam<PartsCase>
{};

TEST_P(CanvasPartsTest, EachPartStandsWhereItsUnitTakesItWithinTheCanvas)
{
    const PartsCase &c = GetParam();
    EXPECT_EQ(canvasWidth(c.wall), c.canvasWidth);
    EXPECT_EQ(canvasHeight(c.wall), c.canvasHeight);
    const std::vector<CanvasPart> parts = canvasParts(c.wall);
    EXPECT_EQ(parts, c.parts);
    const PixelRect canvas{0, 0, c.canvasWidth, c.canvasHeight};
    // The screen's picture the parts are cut from: a window's over bands, the whole screen under
    // one over row sections (it stands over their stack).
    const PixelRect picture = screenPictureRect(c.wall).intersected({0, 0, pixelWidth(c.wall), pixelHeight(c.wall)});
    for (const CanvasPart &part : parts) {
        EXPECT_EQ(part.target.intersected(canvas), part.target) << "part " << part.number << " off the canvas";
        EXPECT_EQ(part.source.intersected(picture), part.source) << "part " << part.number << " outside the picture";
        EXPECT_EQ(part.source.width, part.target.width);
        EXPECT_EQ(part.source.height, part.target.height);
    }
}

ScreenWall graphite(int64_t w, int64_t h, int64_t bands, int64_t sections)
{
    return makeScreen(ProductType::graphite, w, h).with([&](ScreenWall &wall) {
        wall.canvasSplitCols = bands;
        wall.canvasSplitRows = sections;
    });
}

ScreenWall windowed(ScreenWall wall, std::optional<int64_t> width, std::optional<int64_t> height, int64_t x, int64_t y)
{
    wall.manualCanvasWidth = width;
    wall.manualCanvasHeight = height;
    wall.manualCanvasOffsetX = x;
    wall.manualCanvasOffsetY = y;
    return wall;
}

INSTANTIATE_TEST_SUITE_P(
    Splits, CanvasPartsTest,
    ::testing::Values(
        // Graphite 20 x 6 in two bands of three rows: side by side, as the screen lays them.
        PartsCase{"two bands",
                  graphite(20, 6, 2, 1),
                  7680,
                  1152,
                  {{0, {0, 0, 3840, 1152}, {0, 0, 3840, 1152}}, {1, {0, 1152, 3840, 1152}, {3840, 0, 3840, 1152}}}},
        // The crew's file: a window 3,072 x 2,304 from x 384 picks columns 2-17 of each band.
        // The bands go before the window: each band is what the window shows of it, 3,072 wide,
        // side by side from the canvas's top, the canvas as tall as a band.
        PartsCase{"two bands under a narrower window",
                  windowed(graphite(20, 6, 2, 1), 3072, 2304, 384, 0),
                  6144,
                  1152,
                  {{0, {384, 0, 3072, 1152}, {0, 0, 3072, 1152}},
                   {1, {384, 1152, 3072, 1152}, {3072, 0, 3072, 1152}}}},
        // A window over the lower half of the second band's rows only: band 1 is not shown, band
        // 2 keeps its place and shows its two lower rows from the canvas's top.
        PartsCase{"a window over the lower band",
                  windowed(graphite(20, 6, 2, 1), std::nullopt, 768, 0, 1536),
                  7680,
                  768,
                  {{1, {0, 1536, 3840, 768}, {3840, 0, 3840, 768}}}},
        // Graphite 16 x 4 in two sections of eight columns, stacked.
        PartsCase{"two row sections",
                  graphite(16, 4, 1, 2),
                  1536,
                  3072,
                  {{0, {0, 0, 1536, 1536}, {0, 0, 1536, 1536}}, {1, {1536, 0, 1536, 1536}, {0, 1536, 1536, 1536}}}},
        // The crew's file: a window 2,304 x 1,536 from x 384. It stands over the sections'
        // stack (1,536 x 3,072), the processor's canvas, not over the screen (this case read
        // columns 2-13 of the screen before): it holds the top section from its third column,
        // at the window's corner, and the window is the canvas.
        PartsCase{"two row sections under a window",
                  windowed(graphite(16, 4, 1, 2), 2304, 1536, 384, 0),
                  2304,
                  1536,
                  {{0, {384, 0, 1152, 1536}, {0, 0, 1152, 1536}}}},
        // A window taller than the stack, with left and top margins: both sections whole, the
        // stack moved right and down by the margins.
        PartsCase{"two row sections inside a window with margins",
                  windowed(graphite(16, 4, 1, 2), 2000, 3500, -100, -200),
                  2000,
                  3500,
                  {{0, {0, 0, 1536, 1536}, {100, 200, 1536, 1536}}, {1, {1536, 0, 1536, 1536}, {100, 1736, 1536, 1536}}}},
        // Sections with a gap, and a fourth section past the last column left out, of the
        // canvas's height too.
        PartsCase{"three columns in four sections",
                  [] {
                      ScreenWall w = graphite(3, 1, 1, 4);
                      w.canvasRowSpacingY = 10;
                      return w;
                  }(),
                  192,
                  3 * 384 + 2 * 10,
                  {{0, {0, 0, 192, 384}, {0, 0, 192, 384}},
                   {1, {192, 0, 192, 384}, {0, 394, 192, 384}},
                   {2, {384, 0, 192, 384}, {0, 788, 192, 384}}}},
        // A half first row: the first band is half a panel shorter, its top in line with the
        // second's.
        PartsCase{"bands over a half first row",
                  [] {
                      ScreenWall w = graphite(2, 4, 2, 1);
                      w.firstRowHalf = true;
                      return w;
                  }(),
                  768,
                  768,
                  {{0, {0, 0, 384, 576}, {0, 0, 384, 576}}, {1, {0, 576, 384, 768}, {384, 0, 384, 768}}}}),
    [](const ::testing::TestParamInfo<PartsCase> &info) {
        std::string name = info.param.name;
        for (char &ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

} // namespace
} // namespace vm
