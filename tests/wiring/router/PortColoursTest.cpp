#include <gtest/gtest.h>

#include "RouterTestSupport.h"

#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringMode.h"

#include <cmath>

using namespace vm;
using namespace vm::test;
namespace R = vm::WiringAutoRouter;

namespace {

// QColor keeps hue in hundredths of a degree and the other channels in 16 bits.
constexpr double kTolerance = 1e-4;

void expectHsb(const QColor &color, double hue, double saturation, double brightness)
{
    ASSERT_TRUE(color.isValid());
    EXPECT_NEAR(color.hsvHueF(), hue, kTolerance);
    EXPECT_NEAR(color.hsvSaturationF(), saturation, kTolerance);
    EXPECT_NEAR(color.valueF(), brightness, kTolerance);
    EXPECT_NEAR(color.alphaF(), 1.0, kTolerance);
}

} // namespace

TEST(PortColours, XDPorts)
{
    struct Case
    {
        XDSection section;
        int64_t port;
        double hue;
        double brightness;
    };
    const Case cases[] = {
        {XDSection::a, 1, 0.02, 0.7},
        {XDSection::a, 10, 0.12, 1.0},
        {XDSection::b, 11, 0.38 + 0.1 * 10.0 / 11.0, 0.7 + 0.3 * 10.0 / 11.0},
        {XDSection::b, 12, 0.48, 1.0},
        {XDSection::d, 4, 0.8 + 0.1 / 3.0, 0.8},
        {XDSection::h, 10, 0.02, 1.0}, // 1.02 wraps to its fractional part
        {XDSection::h, 1, 0.92, 0.7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << storedText(c.section).toStdString() << c.port);
        expectHsb(R::xdPortColor(c.section, c.port), c.hue, 0.95, c.brightness);
    }
}

TEST(PortColours, HeliosPortsFollowTheSectionHues)
{
    EXPECT_EQ(R::heliosPortColor(3, 12), R::xdPortColor(XDSection::c, 12));
    EXPECT_EQ(R::heliosPortColor(1, 5), R::xdPortColor(XDSection::a, 5));
    EXPECT_EQ(R::heliosPortColor(8, 7), R::xdPortColor(XDSection::h, 7));
    for (int64_t port = 1; port <= 12; ++port) {
        SCOPED_TRACE(port);
        EXPECT_EQ(R::heliosPortColor(0, port), R::heliosPortColor(1, port));
        EXPECT_EQ(R::heliosPortColor(-4, port), R::heliosPortColor(1, port));
        EXPECT_EQ(R::heliosPortColor(9, port), R::heliosPortColor(8, port));
    }
}

TEST(PortColours, PortsOutsideTheUsualRangeStillGiveAColour)
{
    // Port 0 falls just below section A's base hue; port 24 would be brighter than full.
    expectHsb(R::xdPortColor(XDSection::a, 0), 0.02 - 0.1 / 9.0, 0.95, 0.7 - 0.3 / 9.0);
    expectHsb(R::xdPortColor(XDSection::a, -20), 1.0 + 0.02 - 0.1 * 21.0 / 9.0, 0.95, 0.0);
    expectHsb(R::xdPortColor(XDSection::a, 24), 0.02 + 0.1 * 23.0 / 11.0, 0.95, 1.0);
}

TEST(WiringModeText, StoredTextsAndPowerView)
{
    EXPECT_EQ(storedText(WiringMode::signal), "Signal");
    EXPECT_EQ(storedText(WiringMode::power), "Power");
    EXPECT_EQ(fromStoredText<WiringMode>("Power"), WiringMode::power);
    EXPECT_EQ(fromStoredText<WiringMode>("signal"), std::nullopt);

    struct Case
    {
        const char *text;
        bool power;
    };
    const Case cases[] = {{"Power", true}, {"power", false}, {"", false}, {"Signal", false}, {"Power ", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isPowerMode(QString::fromUtf8(c.text)), c.power);
    }
}

TEST(CanvasMeasures, LargestScreenExtent)
{
    EXPECT_DOUBLE_EQ(R::wiringMaxWallExtent({}), 1.0);

    ScreenWall wall = makeScreen(3, 5); // ROE Graphite: aspect 2, 384 px tall
    wall.lastRowHalf = true;
    EXPECT_DOUBLE_EQ(R::wiringMaxWallExtent({wall}), 9.0);
    wall.groupPanelRow = 768;
    EXPECT_DOUBLE_EQ(R::wiringMaxWallExtent({wall}), 13.0);

    // The largest over the screens; half-row flags count on every product.
    ScreenWall square = makeScreen(ProductType::custom, 2, 20); // aspect 1
    square.firstRowHalf = true;
    EXPECT_DOUBLE_EQ(R::wiringMaxWallExtent({wall, square}), 19.5);
    // A screen without rows still stands at its offset; a negative extent can be the largest.
    ScreenWall above = makeScreen(2, 0);
    above.groupPanelRow = -384;
    EXPECT_DOUBLE_EQ(R::wiringMaxWallExtent({above}), -2.0);

    // A custom product zero pixels tall does not divide by zero.
    ScreenWall flat = makeScreen(ProductType::custom, 1, 2);
    CustomProduct spec;
    spec.pixelsTall = 0;
    flat.customSpec = spec;
    flat.groupPanelRow = 100;
    EXPECT_TRUE(std::isfinite(R::wiringMaxWallExtent({flat})));
}

TEST(CanvasMeasures, RowHeights)
{
    // Column 0 under a top-left corner tile: half cell, tile row, then full rows.
    ScreenWall wall = makeScreen(4, 3);
    wall.cornerTiles = {CornerPosition::tl};
    const double unit = 10.0; // a full Graphite row is 2 × 10 high
    double top = 0.0;
    const double expectedTops[] = {10.0, 20.0, 40.0, 60.0};
    for (int64_t r = 0; r < 4; ++r) {
        top = R::accumulateRowHeight(top, r, 0, wall, unit);
        EXPECT_DOUBLE_EQ(top, expectedTops[r]) << "row " << r;
    }
    // Column 2 has no tile: full rows throughout.
    EXPECT_DOUBLE_EQ(R::accumulateRowHeight(5.0, 0, 2, wall, unit), 25.0);

    // A half last row.
    ScreenWall halves = makeScreen(2, 3);
    halves.lastRowHalf = true;
    EXPECT_DOUBLE_EQ(R::accumulateRowHeight(0.0, 2, 1, halves, unit), 10.0);
    EXPECT_DOUBLE_EQ(R::accumulateRowHeight(0.0, 1, 1, halves, unit), 20.0);
}
