// The statistics column's figures, computed without widgets.

#include "model/PanelGrid.h"
#include "model/ScreenPowerWeight.h"
#include "model/ScreenStatistics.h"
#include "support/ScreenBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vm {
namespace {

using test::makeScreen;

// Checks the text of the statistics column by building screens in memory and comparing the cells
// that screenStatistics returns, with no window or store. These names are positions in that result
// and hold for LED screens: they must keep the order in which the cells are made. A projector has
// no brightness cell, so its later cells move up by one and its test uses plain numbers. Most
// tests go through single(), which passes the screen as the whole project, while the group test
// passes several screens to see which of them are summed.
enum Cell { resolution, panels, brightness, power, weight, dimensions };

// A small screen whose canvas is set by hand, so the clock sees exactly that many pixels.
test::ScreenBuilder canvasScreen(int64_t w, int64_t h, ProcessorType processor)
{
    // The panel count is only there to give a sized screen; the canvas set by hand replaces the
    // pixels that 2 × 2 panels would give.
    return makeScreen(2, 2).withProcessor(processor).with([&](ScreenWall &s) {
        s.manualCanvasWidth = w;
        s.manualCanvasHeight = h;
    });
}

std::vector<StatCell> single(const ScreenWall &wall, bool metric = false)
{
    // The list holds just this screen, so even one with a group id counts as a group of one.
    return screenStatistics(wall, {wall}, metric);
}

TEST(ScreenStatisticsTest, LinkClassAndCapacityChangeAtTheirBoundaries)
{
    const struct
    {
        // The cases come in pairs on either side of a limit: 165 MHz is still SL and 166 is DL.
        // Link class and capacity do not always change together, as capacity stays 1 across that
        // limit and 4 across 1200.
        int64_t mhz;
        const char *linkClass;
        int64_t capacity;
    } cases[] = {{165, "SL", 1},     {166, "DL", 1},     {330, "DL", 1},     {331, "4K", 2},
                 {600, "4K", 2},     {601, "4K×2", 4},   {1200, "4K×2", 4},  {1201, "4K×3", 4}};
    for (const auto &c : cases) {
        // The expected text holds a multiplication sign outside ASCII, so it is read as UTF-8.
        EXPECT_EQ(e2LinkClassText(c.mhz), QString::fromUtf8(c.linkClass)) << c.mhz;
        EXPECT_EQ(capacityForClock(c.mhz), c.capacity) << c.mhz;
    }
}

TEST(ScreenStatisticsTest, ClockLineAndPaddingNote)
{
    // The start shared by the padding notes; a case adds the padded size. The sign and the dash
    // must match the note exactly, since whole strings are compared.
    const QString padded = QStringLiteral("Processor minimum 720px on each axis — canvas will be padded to ");
    const struct
    {
        const char *name;
        ScreenWall wall;
        // The size as entered, before padding: the 1000 × 500 canvas keeps that value although its
        // note speaks of 1000 × 720.
        const char *value;
        // The clock is that of the padded canvas. The figures fit 66 ticks per pixel each second:
        // 1000 × 720 gives 47.5, shown as 48, where 1000 × 500 would give 33.
        const char *line;
        // Empty means no warning is set at all. A side of exactly 720 needs none, while 719 does.
        std::optional<QString> note;
    } cases[] = {
        {"full HD, one unit", canvasScreen(1920, 1080, ProcessorType::colorlightX16), "1920 × 1080",
         "~137 MHz · E2: SL · AW: Cap 1", std::nullopt},
        {"padded height", canvasScreen(1000, 500, ProcessorType::bromptonSX40), "1000 × 500",
         "~48 MHz · E2: SL · AW: Cap 1", padded + QStringLiteral("1000 × 720.")},
        {"at the minimum", canvasScreen(720, 720, ProcessorType::bromptonS8), "720 × 720",
         "~34 MHz · E2: SL · AW: Cap 1", std::nullopt},
        {"one pixel short", canvasScreen(719, 720, ProcessorType::bromptonM2B), "719 × 720",
         "~34 MHz · E2: SL · AW: Cap 1", padded + QStringLiteral("720 × 720.")},
        {"never padded", canvasScreen(500, 300, ProcessorType::colorlightX16), "500 × 300",
         "~10 MHz · E2: SL · AW: Cap 1", std::nullopt},
        {"UHD, one unit", canvasScreen(3840, 2160, ProcessorType::bromptonSX40), "3840 × 2160",
         "~547 MHz · E2: 4K · AW: Cap 2", std::nullopt},
        // 273.5 per output rounds away from zero.
        {"UHD, an extra unit", canvasScreen(3840, 2160, ProcessorType::bromptonSX40).with([](ScreenWall &s) {
             // One extra unit makes two outputs that share the load: 547 MHz becomes 274 each. The
             // link class is then chosen per output, so 4K turns into two DL links.
             s.extraProcessors = 1;
         }),
         "3840 × 2160", "~274 MHz × 2 outputs · E2: 2× DL · AW: 2× Cap 1", std::nullopt},
        {"backup units carry nothing", canvasScreen(3840, 2160, ProcessorType::bromptonSX40).with([](ScreenWall &s) {
             s.processorRedundancy = true;
         }),
         "3840 × 2160", "~547 MHz · E2: 4K · AW: Cap 2", std::nullopt},
    };
    for (const auto &c : cases) {
        // at() throws when the cell is missing, so a shorter result fails the test and does not
        // read past the end.
        const StatCell cell = single(c.wall).at(resolution);
        EXPECT_EQ(cell.value, QString::fromUtf8(c.value)) << c.name;
        EXPECT_EQ(cell.unit, QString::fromUtf8(c.line)) << c.name;
        EXPECT_EQ(cell.warningNote, c.note) << c.name;
    }
}

TEST(ScreenStatisticsTest, ResolutionLabelNamesTheCanvasWhenItIsNotThePanels)
{
    // Used by one case only; as single() passes no other screen, nobody shares this id.
    const QUuid group = QUuid::createUuid();
    const struct
    {
        const char *name;
        ScreenWall wall;
        const char *label;
    } cases[] = {
        {"plain", makeScreen(4, 2), "Resolution (pixels)"},
        {"manual width", makeScreen(4, 2).with([](ScreenWall &s) { s.manualCanvasWidth = 500; }),
         "Canvas Resolution (pixels)"},
        {"manual height", makeScreen(4, 2).with([](ScreenWall &s) { s.manualCanvasHeight = 500; }),
         "Canvas Resolution (pixels)"},
        {"split rows", makeScreen(4, 2).with([](ScreenWall &s) { s.canvasSplitRows = 2; }),
         "Canvas Resolution (pixels)"},
        {"split columns", makeScreen(4, 2).with([](ScreenWall &s) { s.canvasSplitCols = 2; }),
         "Canvas Resolution (pixels)"},
        // A group of one stands alone, as a plain screen (it used to read as a group's canvas).
        {"group of one", makeScreen(4, 2).inGroup(group), "Resolution (pixels)"},
    };
    for (const auto &c : cases) {
        // Pixels in both unit systems.
        for (const bool metric : {false, true})
            EXPECT_EQ(single(c.wall, metric).at(resolution).label, QString::fromUtf8(c.label)) << c.name << metric;
    }
}

TEST(ScreenStatisticsTest, PanelUnitLineSplitsFullAndHalfPanels)
{
    // In the first case the 10 × 4 screen has one half row, so 10 of its 40 panels are half ones
    // and 30 are full; the total still counts each as one panel. Without half panels the unit line
    // is empty.
    const struct
    {
        ScreenWall wall;
        const char *value;
        const char *unit;
    } cases[] = {
        {makeScreen(10, 4).with([](ScreenWall &s) { s.firstRowHalf = true; }), "40", "30 full + 10 half"},
        {makeScreen(10, 4), "40", ""},
        // Only the products built with half panels have a half line.
        {makeScreen(ProductType::blackOnyx, 10, 4).with([](ScreenWall &s) { s.firstRowHalf = true; }), "30", ""},
    };
    for (const auto &c : cases) {
        const StatCell cell = single(c.wall).at(panels);
        EXPECT_EQ(cell.label, QStringLiteral("Total Panels"));
        EXPECT_EQ(cell.value, QString::fromUtf8(c.value));
        EXPECT_EQ(cell.unit, QString::fromUtf8(c.unit));
    }
}

TEST(ScreenStatisticsTest, BrightnessRoundsHalvesUpAndPercentTruncates)
{
    // Eight panels at 100 W make 800 W, so the numbers are easy to follow: 12.25% of that is 98 W,
    // and 12.25% of 1000 nits is 122.5, shown as 123. The percentage in the text is cut to 12.
    ScreenWall wall = makeScreen(4, 2).withCustomPanels(200, 200).with([](ScreenWall &s) {
        s.customSpec->maxNits = 1000;
        s.customSpec->wattsPerPanel = 100;
        s.brightnessPercent = 12.25; // 122.5 nits, 98 W
    });
    std::vector<StatCell> cells = single(wall);
    EXPECT_EQ(cells.at(brightness).value, QStringLiteral("123"));
    EXPECT_EQ(cells.at(brightness).unit, QStringLiteral("nits @ 12% of 1000 max"));
    EXPECT_EQ(cells.at(power).value, QStringLiteral("98"));
    EXPECT_EQ(cells.at(power).unit, QStringLiteral("@ 12% brightness, max tile wattage"));

    // Tells cutting from rounding: 50.9 reads as 50%, yet the nits are worked out from the full
    // value and give 509.
    wall.brightnessPercent = 50.9;
    cells = single(wall);
    EXPECT_EQ(cells.at(brightness).value, QStringLiteral("509"));
    EXPECT_EQ(cells.at(brightness).unit, QStringLiteral("nits @ 50% of 1000 max"));
    EXPECT_EQ(cells.at(power).value, QStringLiteral("407")); // 407.2 W
}

TEST(ScreenStatisticsTest, WeightIsWholePoundsOrKilograms)
{
    EXPECT_EQ(weightValueText(1000, false), QStringLiteral("1000"));
    // 1000 lb is about 453.59 kg, and the fraction is dropped, not rounded up to 454. The same
    // holds for 99.99 lb, shown as 99.
    EXPECT_EQ(weightValueText(1000, true), QStringLiteral("453"));
    EXPECT_EQ(weightValueText(99.99, false), QStringLiteral("99"));

    const ScreenWall wall = makeScreen(6, 3);
    for (const bool metric : {false, true}) {
        const StatCell cell = single(wall, metric).at(weight);
        EXPECT_EQ(cell.label, metric ? QStringLiteral("Weight (kg)") : QStringLiteral("Weight (lbs)"));
        // A lone screen's weight is worked out by the group function with a single member, so the
        // expected figure takes the same path.
        const ScreenWall *alone[] = {&wall};
        EXPECT_EQ(cell.value, weightValueText(groupWeight(GroupMembers(alone)).total, metric));
        EXPECT_TRUE(cell.showWeightWarning);
        EXPECT_TRUE(cell.unitIsWarning);
    }
    // A screen without width shows a dash, not a zero, for both weight and power.
    EXPECT_EQ(single(makeScreen(0, 3)).at(weight).value, QStringLiteral("—"));
    EXPECT_EQ(single(makeScreen(0, 3)).at(power).value, QStringLiteral("—"));
}

TEST(ScreenStatisticsTest, FirstScreenOfAGroupSumsItsConfiguredMembers)
{
    const QUuid group = QUuid::createUuid();
    const ScreenWall lead = makeScreen(4, 2).inGroup(group).with([](ScreenWall &s) { s.brightnessPercent = 80; });
    const ScreenWall dimmed = makeScreen(ProductType::blackOnyx, 3, 3).inGroup(group).with([](ScreenWall &s) {
        s.brightnessPercent = 25;
    });
    const ScreenWall empty = makeScreen(0, 5).inGroup(group);
    const ScreenWall outsider = makeScreen(9, 9);
    // The members are not side by side and an outsider stands between them, so the sum has to go
    // by group id and not by position.
    const std::vector<ScreenWall> walls{lead, outsider, empty, dimmed};

    const std::vector<StatCell> cells = screenStatistics(lead, walls, true);
    // Asserted because the lines below index the cells without a bounds check.
    ASSERT_EQ(cells.size(), 6u);
    // 4 × 2 and 3 × 3 panels give 8 + 9 = 17. The empty member adds none, and the outsider's 81
    // stay out.
    EXPECT_EQ(cells[panels].value, QStringLiteral("17"));
    EXPECT_EQ(cells[panels].unit, QStringLiteral("all screens combined"));
    // Each member is dimmed by its own brightness before the sum. The line below the figure still
    // names only the first screen's 80%.
    const double watts = *totalWatts(lead) * 0.8 + *totalWatts(dimmed) * 0.25;
    EXPECT_EQ(cells[power].value, QString::number(int64_t(watts)));
    EXPECT_EQ(cells[power].unit, QStringLiteral("@ 80% brightness, max tile wattage"));
    // The members' weight with the group's planned distribution units, the empty member adding nothing.
    const ScreenWall *members[] = {&lead, &dimmed};
    EXPECT_EQ(cells[weight].value, weightValueText(groupWeight(GroupMembers(members)).total, true));
    EXPECT_TRUE(cells[dimensions].value.endsWith(QStringLiteral("h (m)"))) << cells[dimensions].value.toStdString();
    EXPECT_EQ(screenStatistics(lead, walls, false)[dimensions].value.right(6), QStringLiteral("h (ft)"))
        << "imperial";

    // Another member of the group shows its own figures.
    const std::vector<StatCell> own = screenStatistics(dimmed, walls, true);
    // Only the first screen stands for the group: this one counts its own 3 × 3 panels and has no
    // note about combined screens.
    EXPECT_EQ(own[panels].value, QStringLiteral("9"));
    EXPECT_EQ(own[panels].unit, QString());
    EXPECT_EQ(own[resolution].label, QStringLiteral("Resolution (pixels)"));
}

TEST(ScreenStatisticsTest, ProjectorHasNoBrightnessClockOrNote)
{
    // A canvas of 300 × 200 with this processor type would be padded on an LED screen, so a
    // missing note here is due to the product.
    const ScreenWall wall = makeScreen(ProductType::projector, 3, 2).with([](ScreenWall &s) {
        s.manualCanvasWidth = 300;
        s.manualCanvasHeight = 200;
        s.processorType = ProcessorType::bromptonSX40;
    });
    const std::vector<StatCell> cells = single(wall);
    QStringList labels;
    for (const StatCell &cell : cells)
        labels << cell.label;
    // Comparing the whole list of labels pins the order too, and shows that brightness is absent
    // and not merely blank.
    EXPECT_EQ(labels, QStringList({"Canvas Resolution (pixels)", "Projectors", "Power (watts)", "Weight (lbs)",
                                   "Dimensions"}));
    // Plain positions are used from here on, because the named ones no longer fit: weight is at 3
    // here and dimensions at 4.
    EXPECT_EQ(cells[0].unit, QString());
    EXPECT_EQ(cells[0].warningNote, std::nullopt);
    EXPECT_EQ(cells[1].value, QStringLiteral("6"));
    EXPECT_EQ(cells[4].value, QStringLiteral("3 × 2 projectors"));
}

} // namespace
} // namespace vm
