// Display units and regions: what each unit holds, for the documented layouts and the cases
// around them.

#include "DesignFixtures.h"

#include "exports/DisplayUnits.h"
#include "model/Text.h"

#include <gtest/gtest.h>

#include <QUuid>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace vm {
namespace {

using test::makeScreen;

// "unit <name> artboard WxH raster WxH [mixed]", then per region
// "  <label> native WxH@x,y design WxH@x,y scale S" (S to three decimals).
std::vector<std::string> describe(const std::vector<DisplayUnit> &units)
{
    // Flattens the units into text, each unit line followed by its region lines, so one vector
    // comparison checks values, counts and order together, and a failure prints as readable lines.
    std::vector<std::string> lines;
    const auto size = [](int64_t w, int64_t h) { return std::to_string(w) + "x" + std::to_string(h); };
    const auto at = [](int64_t x, int64_t y) { return "@" + std::to_string(x) + "," + std::to_string(y); };
    for (const DisplayUnit &unit : units) {
        // " mixed" and " group" are independent marks, in that order: two products in one group
        // give "mixed group", a group of one product only "group", a lone screen neither.
        lines.push_back("unit " + unit.serifName.toStdString() + " artboard " + size(unit.artboardW, unit.artboardH)
                        + " raster " + size(unit.rasterW, unit.rasterH) + (unit.isMixed ? " mixed" : "")
                        + (unit.groupID ? " group" : ""));
        for (const Region &r : unit.regions) {
            // Rounding to three decimals keeps the expected lines short: 560 / 880 reads 0.636.
            // The exact quotient is checked in MixedStripScalesStayFinite.
            const std::string scale = formatFixed(r.scale, 3).toStdString();
            // The native box is the region's place in the unit's raster, the design box its place
            // on the artboard. They part ways when a screen is split or a strip is scaled.
            lines.push_back("  " + regionLabel(r).toStdString() + " native " + size(r.nativeW, r.nativeH)
                            + at(r.nativeOffX, r.nativeOffY) + " design " + size(r.designW, r.designH)
                            + at(r.designOffX, r.designOffY) + " scale " + scale);
        }
    }
    return lines;
}

// A 1920 × 1080 group member: 10 panels of 192 px by 10 of 108 px. The builder itself is returned
// so that a case can chain another change, such as clearing the group name.
test::ScreenBuilder hd(const QString &name, const QUuid &group, int64_t col)
{
    return makeScreen(10, 10).withCustomPanels(192, 108).named(name).inGroup(group).with([&](ScreenWall &w) {
        // Every member made here carries the group name. The case that clears it on L still
        // expects "Main Wall", so the name may come from a later member.
        w.groupName = QStringLiteral("Main Wall");
        w.groupPanelCol = col;
    });
}

TEST(DisplayUnits, UnitsAndRegionsFollowGroupsSplitsAndCanvases)
{
    // The ids are shared between cases without mixing them, because each case's walls go through
    // buildDisplayUnits on their own.
    const QUuid g = QUuid::createUuid();
    const QUuid h = QUuid::createUuid();
    // Works on a copy of the wall and sets only its canvas. The 4096 counts from the member's own
    // column: at column 0 it outreaches R's end at 3840, so the artboard is 4096 wide; at column
    // 1920 it gives 1920 + 4096 = 6016.
    const auto withCanvas = [](ScreenWall w) {
        w.manualCanvasWidth = 4096;
        w.manualCanvasHeight = 2160;
        w.manualCanvasOffsetX = 128;
        w.manualCanvasOffsetY = 540;
        return w;
    };
    struct Case
    {
        const char *name;
        std::vector<ScreenWall> walls;
        std::vector<std::string> expected;
    };
    // In the mixed case the tallest member sets the strip's height, 880. Vanish grows from 1120 ×
    // 560 to 1120 × 880 / 560 = 1760 wide, so Pearl's design place moves from 1120 to 1760. The
    // artboard is then 1760 + 1760 = 3520 wide, while the raster keeps the native 1120 + 1760 =
    // 2880.
    const std::vector<Case> cases = {
        {"two screens of a group side by side",
         {hd(QStringLiteral("L"), g, 0), hd(QStringLiteral("R"), g, 1920)},
         {"unit Main Wall artboard 3840x1080 raster 3840x1080 group",
          "  L native 1920x1080@0,0 design 1920x1080@0,0 scale 1.000",
          "  R native 1920x1080@1920,0 design 1920x1080@1920,0 scale 1.000"}},
        // A member's manual canvas, the anchor's too, is the window of its own panels and its
        // room on every side, the window's corner at the member's place: the window from (128,
        // 540) puts the panels it leaves out before the place, its surface is what it shows of
        // them (1,792 x 540), and its margins past the panels grow the artboard to 4,096 x 2,160
        // from the place. (The panels stood at the place, the window inside them: the artboard
        // read 128 + 4,096 by 540 + 2,160 and the surface the whole 1,920 x 1,080.)
        {"a window on the first member starting inside its panels grows the artboard from its place",
         {withCanvas(hd(QStringLiteral("L"), g, 0)), hd(QStringLiteral("R"), g, 1920)},
         {"unit Main Wall artboard 4096x2160 raster 4096x2160 group",
          "  L native 1792x540@0,0 design 1792x540@0,0 scale 1.000",
          "  R native 1920x1080@1920,0 design 1920x1080@1920,0 scale 1.000"}},
        {"a window on the member with the group name starting inside its panels grows the artboard from its place",
         {hd(QStringLiteral("L"), g, 0).with([](ScreenWall &w) { w.groupName.clear(); }),
          withCanvas(hd(QStringLiteral("R"), g, 1920))},
         {"unit Main Wall artboard 6016x2160 raster 6016x2160 group",
          "  L native 1920x1080@0,0 design 1920x1080@0,0 scale 1.000",
          "  R native 1792x540@1920,0 design 1792x540@1920,0 scale 1.000"}},
        {"Vanish with another product: one strip of one height, in column order",
         test::mixedGroup(),
         {"unit Mixed Stage artboard 3520x880 raster 2880x880 mixed group",
          "  Vanish native 1120x560@0,0 design 1760x880@0,0 scale 0.636",
          "  Pearl native 1760x880@1120,0 design 1760x880@1760,0 scale 1.000",
          "unit Floor artboard 1600x640 raster 1600x640", "  Floor native 1600x640@0,0 design 1600x640@0,0 scale 1.000"}},
        {"only Vanish screens: laid out natively",
         {makeScreen(ProductType::roeVanishV8SMKII, 10, 5).named(QStringLiteral("A")).inGroup(g),
          makeScreen(ProductType::roeVanishV8SMKII, 5, 2).named(QStringLiteral("B")).inGroup(g).with([](ScreenWall &w) {
              // B starts where A ends, so the artboard is 1120 + 560 = 1680 wide. The heights
              // differ, 560 and 224, yet nothing is scaled, since both are the same product. With
              // no group name, the unit takes the first member's name.
              w.groupPanelCol = 1120;
          })},
         {"unit A artboard 1680x560 raster 1680x560 group", "  A native 1120x560@0,0 design 1120x560@0,0 scale 1.000",
          "  B native 560x224@1120,0 design 560x224@1120,0 scale 1.000"}},
        {"a member without pixel rows keeps its native size",
         {makeScreen(ProductType::roeVanishV8SMKII, 10, 5).named(QStringLiteral("V")).inGroup(g),
          makeScreen(3, 1).withCustomPanels(100, 1).named(QStringLiteral("Flat")).inGroup(g).with([](ScreenWall &w) {
              // Halving the only row, 1 px tall, leaves no whole pixel, hence 300x0. Such a height
              // cannot be scaled up to the strip's 560, so the expected scale is 1.
              w.firstRowHalf = true;
              w.groupPanelCol = 1120;
          })},
         {"unit V artboard 1420x560 raster 1420x560 mixed group", "  V native 1120x560@0,0 design 1120x560@0,0 scale 1.000",
          "  Flat native 300x0@1120,0 design 300x0@1120,0 scale 1.000"}},
        {"no group names and no names: \"Group\"; a later member of a handled group adds nothing",
         {makeScreen(ProductType::roeBlackPearl2V2, 2, 2).inGroup(h),
          makeScreen(ProductType::roeBlackPearl2V2, 2, 2).named(QStringLiteral("Lone")),
          makeScreen(ProductType::roeBlackPearl2V2, 2, 2).inGroup(h).with([](ScreenWall &w) { w.groupPanelRow = 352; })},
         {"unit Group artboard 352x704 raster 352x704 group",
          "  ROE Black Pearl 2 V2 native 352x352@0,0 design 352x352@0,0 scale 1.000",
          "  ROE Black Pearl 2 V2 native 352x352@0,352 design 352x352@0,352 scale 1.000",
          "unit Lone artboard 352x352 raster 352x352", "  Lone native 352x352@0,0 design 352x352@0,0 scale 1.000"}},
        {"an unnamed projector is named by its product",
         {makeScreen(ProductType::projector, 1, 1)},
         {"unit Projector (HD (1920×1080)) artboard 1920x1080 raster 1920x1080",
          "  Projector (HD (1920×1080)) native 1920x1080@0,0 design 1920x1080@0,0 scale 1.000"}},
        {"a lone screen's manual canvas is its raster; its offsets are not used",
         {makeScreen(ProductType::roeBlackPearl2V2, 2, 2).named(QStringLiteral("M")).with([](ScreenWall &w) {
             // The panels alone would be 352 × 352. The canvas replaces that size in the artboard,
             // the raster and the region alike.
             w.manualCanvasWidth = 500;
             w.manualCanvasHeight = 400;
             // Set so that an offset wrongly applied would show: the region must still start at
             // 0,0.
             w.manualCanvasOffsetX = 10;
         })},
         {"unit M artboard 500x400 raster 500x400", "  M native 500x400@0,0 design 500x400@0,0 scale 1.000"}},
        {"nine columns in two sections: five and four, the ninth in the second",
         {makeScreen(ProductType::roeBlackPearl2V2, 9, 2).named(QStringLiteral("S")).with([](ScreenWall &w) {
             // canvasSplitRows cuts the columns and stacks the sections. Nine columns of 176 px
             // give 5 × 176 = 880 and 4 × 176 = 704, the second section 352 px down, so the
             // artboard is 880 × 704.
             w.canvasSplitRows = 2;
         })},
         {"unit S artboard 880x704 raster 1584x352", "  S native 880x352@0,0 design 880x352@0,0 scale 1.000",
          "  S native 704x352@880,0 design 704x352@0,352 scale 1.000"}},
        {"both splits: bands win, and the artboard is their canvas, which holds them",
         {makeScreen(ProductType::roeBlackPearl2V2, 4, 4).named(QStringLiteral("B")).with([](ScreenWall &w) {
             // canvasSplitCols cuts the rows into bands set side by side. With both splits given,
             // the four rows become two bands of 704 × 352 and canvasSplitRows has no effect.
             w.canvasSplitCols = 2;
             w.canvasSplitRows = 2;
             // The gap stands between the bands only: the second starts at 704 + 8 = 712, and the
             // artboard ends at 712 + 704 = 1416.
             w.canvasColSpacingX = 8;
         })},
         {"unit B artboard 1416x352 raster 704x704", "  B native 704x352@0,0 design 704x352@0,0 scale 1.000",
          "  B native 704x352@0,352 design 704x352@712,0 scale 1.000"}},
    };
    for (const Case &c : cases) {
        // Names the case in a failure message; the expectation below does not stop the loop, so
        // the remaining cases still run.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describe(buildDisplayUnits(c.walls)), c.expected);
    }
}

TEST(DisplayUnits, MixedStripScalesStayFinite)
{
    // A scale is native size over design size. Members are only enlarged to the tallest one's
    // height, so it stays above 0 and reaches 1 at most.
    for (const DisplayUnit &unit : buildDisplayUnits(test::mixedGroup()))
        for (const Region &region : unit.regions)
            EXPECT_TRUE(std::isfinite(region.scale) && region.scale > 0 && region.scale <= 1.0);
    // The first region is Vanish although the fixture lists Pearl first, because regions follow
    // the group's columns. The comparison is exact, which the rounded text in describe cannot
    // offer.
    EXPECT_EQ(buildDisplayUnits(test::mixedGroup()).front().regions.front().scale, 560.0 / 880.0);
}

TEST(DisplayUnits, RegionTitlesTellTheBandsAndSectionsApart)
{
    const std::vector<DisplayUnit> units = buildDisplayUnits(test::splitScreens());
    // Stops the test here if a unit is absent, since the lines below index into the vector.
    ASSERT_EQ(units.size(), 2u);
    // The region index counts from 0 and the title from 1, so index 1 is Band 2. The parts of a
    // split share one plain label, as the two "S" lines in the table above show; the number is
    // what separates them.
    EXPECT_EQ(regionTitle(units[0], 1), QStringLiteral("Band Wall_Band Wall Band 2"));
    EXPECT_EQ(regionTitle(units[1], 2), QStringLiteral("Section Wall_Section Wall Section 3"));
    const std::vector<DisplayUnit> group = buildDisplayUnits(test::groupWithManualCanvas());
    // An unsplit group member gets no band or section number: the unit's name and its own name are
    // enough.
    EXPECT_EQ(regionTitle(group[0], 1), QStringLiteral("Main Wall_Right"));
}

} // namespace
} // namespace vm
