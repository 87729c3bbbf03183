// What the grid preview card shows: figures, buttons, header texts and the preview's measures.

#include "grid/GridPreviewCardContent.h"

#include "GridTestWalls.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

using test::makeScreen;

// Keeps just the labels, in order, so a test can check which figures appear and in what sequence
// apart from their values.
QStringList labelsOf(const std::vector<GridStatFigure> &figures)
{
    QStringList labels;
    for (const GridStatFigure &f : figures)
        labels << f.label;
    return labels;
}

QStringList titlesOf(const std::vector<GridCardButton> &buttons)
{
    QStringList titles;
    for (const GridCardButton &b : buttons)
        titles << b.title;
    return titles;
}

// One screen gets plain labels and a tight "1920×1152". A group gets the "Combined" and "Total"
// labels and spaced values, and an empty list is answered in the spaced form too, with zeros.
TEST(GridPreviewCardContent, FiguresByCase)
{
    const ScreenWall one = makeScreen(10, 3).named(QStringLiteral("Main"));
    EXPECT_EQ(gridCardFigures(std::vector<ScreenWall>{one}, true),
              (std::vector<GridStatFigure>{{QStringLiteral("Resolution"), QStringLiteral("1920×1152")},
                                           {QStringLiteral("Size"), QStringLiteral("5w × 3h (m)")},
                                           {QStringLiteral("Panels"), QStringLiteral("30")}}));

    // The second screen is 4 × 192 = 768 pixels wide and stands at the first one's right edge,
    // 1920, so the canvas is 1920 + 768 = 2688 wide. The height is the taller screen's 3 × 384 =
    // 1152, and the panels are 30 + 8 = 38.
    const std::vector<ScreenWall> two = {makeScreen(10, 3),
                                         makeScreen(4, 2).with([](ScreenWall &w) { w.groupPanelCol = 1920; })};
    const std::vector<GridStatFigure> metric = gridCardFigures(two, true);
    EXPECT_EQ(labelsOf(metric), (QStringList{QStringLiteral("Combined Resolution"), QStringLiteral("Combined Size"),
                                             QStringLiteral("Total Panels")}));
    EXPECT_EQ(metric[0].value, QStringLiteral("2688 × 1152"));
    EXPECT_EQ(metric[1].value, QStringLiteral("7w × 3h (m)"));
    EXPECT_EQ(metric[2].value, QStringLiteral("38"));
    // The flag chooses metres or feet. Only the unit's ending is checked here, not the converted
    // numbers.
    EXPECT_TRUE(gridCardFigures(two, false)[1].value.endsWith(QStringLiteral("h (ft)")));
    // A group's projectors are no panels.
    const std::vector<ScreenWall> withProjectors = {
        makeScreen(10, 3), makeScreen(ProductType::projector, 2, 1).with([](ScreenWall &w) { w.groupPanelCol = 1920; })};
    EXPECT_EQ(gridCardFigures(withProjectors, true).back(), (GridStatFigure{QStringLiteral("Total Panels"), QStringLiteral("30")}));

    // The first member's manual canvas is a window of its own panels: one taller than they are
    // reaches past them with its margins, so the group's canvas is 2160 high (it used to stay the
    // members' 1152); the panels and their size stay the members'.
    std::vector<ScreenWall> manual = two;
    manual[0].manualCanvasHeight = 2160;
    const std::vector<GridStatFigure> windowed = gridCardFigures(manual, true);
    // Asserted rather than expected, because the lines below index both lists by position.
    ASSERT_EQ(windowed.size(), metric.size());
    EXPECT_EQ(windowed[0].value, QStringLiteral("2688 × 2160"));
    EXPECT_EQ(windowed[1], metric[1]);
    EXPECT_EQ(windowed[2], metric[2]);

    const std::vector<GridStatFigure> none = gridCardFigures({}, true);
    EXPECT_EQ(none[0].value, QStringLiteral("0 × 0"));
    EXPECT_EQ(none[1].value, QStringLiteral("0w × 0h (m)"));
    EXPECT_EQ(none[2].value, QStringLiteral("0"));
}

TEST(GridPreviewCardContent, ButtonsByCase)
{
    // The column count is the number of projectors, so projector(2) is one screen with two of them
    // and gains the button for separate files.
    const auto projector = [](int64_t columns) { return makeScreen(ProductType::projector, columns, 1); };
    struct Case
    {
        const char *name;
        std::vector<ScreenWall> walls;
        QStringList titles;
    };
    // Titles are compared as ordered lists, so the order of the buttons counts as well. The
    // two-unit case is 22 × 192 = 4224 pixels wide, just past the 4096 one unit covers, while 4
    // columns stay well inside it.
    const std::vector<Case> cases = {
        {"one projector", {projector(1)}, {QStringLiteral("Export Raster PNG")}},
        {"two projectors", {projector(2)}, {QStringLiteral("Export Raster PNG"), QStringLiteral("Export Projector PNGs")}},
        {"no screen", {}, {QStringLiteral("Export PNG")}},
        {"one unit", {makeScreen(4, 2)}, {QStringLiteral("Export PNG")}},
        // A spare unit drives no panels and gets no file.
        {"one unit and a spare", {makeScreen(4, 2).with([](ScreenWall &w) { w.extraProcessors = 1; })},
         {QStringLiteral("Export PNG")}},
        {"two units", {makeScreen(22, 1)}, {QStringLiteral("Export PNG"), QStringLiteral("Per Processor")}},
        // Redundancy alone writes nothing, so no button.
        {"one unit with redundancy", {makeScreen(4, 2).with([](ScreenWall &w) { w.processorRedundancy = true; })},
         {QStringLiteral("Export PNG")}},
        {"an empty screen", {makeScreen(0, 0)}, {QStringLiteral("Export PNG")}},
        {"two screens", {makeScreen(4, 2), projector(1)}, {QStringLiteral("Individual"), QStringLiteral("Combined")}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(titlesOf(gridCardButtons(c.walls)), c.titles) << c.name;
}

// The texts fall back by count: an unnamed screen still gets a chip name, one screen shows its
// product, and two show the shared processor even when their products match.
TEST(GridPreviewCardContent, HeaderTextsAndPreviewMeasures)
{
    EXPECT_EQ(gridCardChipName(makeScreen(1, 1)), QStringLiteral("Unnamed Screen"));
    EXPECT_EQ(gridCardProductText(std::vector<ScreenWall>{makeScreen(1, 1)}), QStringLiteral("ROE Graphite GP2.6"));
    EXPECT_EQ(gridCardProductText(std::vector<ScreenWall>{makeScreen(1, 1), makeScreen(1, 1)}),
              QStringLiteral("Shared Processor"));
    EXPECT_EQ(gridCardProductText({}), QString());

    // A 628-point card: a = 600; a 3840 × 2160 canvas in 210 points is about 373 × 210.
    EXPECT_DOUBLE_EQ(gridCardInnerWidth(628), 600);
    // The inner width is the card's less 28 points, as 628 gives 600. A 10-point card would come
    // out negative, so the result is held at 1.
    EXPECT_DOUBLE_EQ(gridCardInnerWidth(10), 1);
    // The panels alone are 3840 × 384 and would fit as 600 × 60. The canvas of 3840 × 2160 is
    // stopped by the height first, at a scale of 210 / 2160, which leaves the width at about 373
    // of the 600 allowed.
    const ScreenWall uhd = makeScreen(20, 1).with([](ScreenWall &w) {
        w.manualCanvasWidth = 3840;
        w.manualCanvasHeight = 2160;
    });
    const QSizeF size = gridCardSinglePreviewSize(uhd, 600, 210);
    EXPECT_NEAR(size.width(), 3840.0 * 210 / 2160, 1e-9);
    EXPECT_NEAR(size.height(), 210, 1e-9);
    // The manual canvas, not the raster, sets the scale.
    const ScreenWall hd = makeScreen(40, 10).with([](ScreenWall &w) {
        w.manualCanvasWidth = 1920;
        w.manualCanvasHeight = 1080;
    });
    // The raster is 7680 × 3840. A scale taken from it, 210 / 3840, would draw the 1080-pixel
    // canvas only about 59 points high instead of the full 210.
    EXPECT_NEAR(gridCardSinglePreviewSize(hd, 600, 210).height(), 210, 1e-9);
    // A screen without panels has no extent to scale by, and the preview falls to one point each
    // way rather than to nothing.
    EXPECT_EQ(gridCardSinglePreviewSize(makeScreen(0, 0), 600, 210), QSizeF(1, 1));
}

// Lengths are rounded up to whole points, but a trace of floating-point noise above a whole number
// must not add one: 400.00000000000006 stays 400, while 400.4 becomes 401. Negative lengths give
// 0.
TEST(GridPreviewCardContent, WholePointsIgnoreRoundingNoise)
{
    const struct
    {
        double length;
        int points;
    } cases[] = {
        {400.00000000000006, 400}, {200.00000000000003, 200}, {400, 400}, {399.99999999999994, 400},
        {400.4, 401},              {0.5, 1},                  {0, 0},     {-3, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(gridCardWholePoints(c.length), c.points) << c.length;
}

TEST(GridPreviewCardContent, GroupOptionsComeFromTheFirstScreen)
{
    GridExportFlags flags;
    flags.showCoords = true;
    // With no screens the group counts as one and the caller's flags still pass through, here
    // showCoords.
    const CombinedGroupOptions none = gridCardGroupOptions({}, flags);
    EXPECT_TRUE(none.treatAsOne);
    EXPECT_TRUE(none.showCoords);
    EXPECT_FALSE(none.showCanvasRemap);
    // The name and pill offset are set on the first screen and the canvas position on the second,
    // so the checks below tell apart what is read from the first screen and what another member
    // can switch on.
    const std::vector<ScreenWall> walls = {makeScreen(2, 1).with([](ScreenWall &w) {
                                               w.groupName = QStringLiteral("G");
                                               w.pillOffsetFX = 0.25;
                                           }),
                                           makeScreen(2, 1).with([](ScreenWall &w) { w.groupCanvasY = 10; })};
    const CombinedGroupOptions options = gridCardGroupOptions(walls, flags);
    EXPECT_FALSE(options.treatAsOne);
    EXPECT_EQ(options.groupName, QStringLiteral("G"));
    EXPECT_EQ(options.pillOffset, QPointF(0.25, 0));
    // The same flags gave false without screens. The one remap edit here is the second screen's
    // groupCanvasY, so the first screen does not decide this option alone.
    EXPECT_TRUE(options.showCanvasRemap);
    EXPECT_EQ(gridCardCallbackID(walls), walls[0].id);
    // Without screens two calls give different ids, so a caller that needs the same id twice must
    // keep the one it got.
    EXPECT_NE(gridCardCallbackID({}), gridCardCallbackID({}));
}

} // namespace
} // namespace vm
