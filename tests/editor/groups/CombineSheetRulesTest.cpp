// The combine sheet's rules without widgets: the entries, the selection, the totals against one
// processor unit, the gauges' colours and the verdict with its texts.

#include "editor/groups/CombineSheetRules.h"

#include "model/PanelSpecs.h"
#include "model/ScreenPalette.h"
#include "model/ScreenPorts.h"
#include "support/ScreenBuilder.h"

#include <gtest/gtest.h>

#include <functional>

namespace vm {
namespace {

using test::makeScreen;

// Checks the rules behind the combine sheet as plain functions over hand-built screens, so no
// window or store is involved. The same list of walls feeds both main paths: one turns it into the
// rows to pick from, the other adds up the edited screen and the picked ids. Those totals then go
// on to the gauges and to the state of the label and main button. The later tests fill totals or a
// row by hand instead, so that a text can be checked without the arithmetic behind it. Unless a
// test says otherwise, its screens run on the default processor, a Brompton SX40.
std::vector<QString> names(const std::vector<CombineCandidate> &candidates)
{
    std::vector<QString> out;
    for (const CombineCandidate &c : candidates)
        out.push_back(c.displayName);
    return out;
}

// Gives the first entry of that name, or nullptr when there is none; callers stop with ASSERT_NE
// before they read through the result.
const CombineCandidate *find(const std::vector<CombineCandidate> &candidates, const QString &name)
{
    for (const CombineCandidate &c : candidates) {
        if (c.displayName == name)
            return &c;
    }
    return nullptr;
}

// A one-panel custom screen: its pixels and width are exactly the panel's.
test::ScreenBuilder customScreen(int64_t pixelsWide, int64_t pixelsTall)
{
    return makeScreen(1, 1).withCustomPanels(pixelsWide, pixelsTall).withRedundancy(false);
}

TEST(CombineSheetRulesTest, CandidatesAreOtherSizedScreensOfTheSameProcessorType)
{
    const ScreenWall edited = makeScreen(4, 2).named("Edited");
    const QUuid group = QUuid::createUuid();
    // Besides the edited screen, one wall fails on its processor, two have a zero dimension, and
    // the group mixes a member of another type with one that fits. Only "Same" and "Member" are
    // left.
    const std::vector<ScreenWall> walls{
        edited,
        makeScreen(4, 2).named("Same"),
        makeScreen(4, 2).named("Other type").withProcessor(ProcessorType::bromptonSQ200),
        makeScreen(0, 3).named("No width"),
        makeScreen(3, 0).named("No height"),
        makeScreen(2, 2).named("Member of other type").inGroup(group).withProcessor(ProcessorType::novaVX4S),
        makeScreen(2, 2).named("Member").inGroup(group),
    };
    const std::vector<CombineCandidate> candidates = buildCombineCandidates(edited, walls);
    // "Member" comes first although it is last in the walls: the list is ordered by name, not by
    // position.
    EXPECT_EQ(names(candidates), (std::vector<QString>{"Member", "Same"}));
    // The group keeps only its candidate member, and counts it alone.
    const CombineCandidate *member = find(candidates, "Member");
    ASSERT_NE(member, nullptr);
    // A group's entry carries the group's id; the ids of its screens are in wallIDs.
    EXPECT_EQ(member->id, group);
    EXPECT_EQ(member->wallIDs, std::vector<QUuid>{walls[6].id});
    EXPECT_EQ(member->memberCount, 1);

    // Nothing else on the processor type: an empty list.
    EXPECT_TRUE(buildCombineCandidates(walls[2], {walls[2], walls[0], walls[3]}).empty());
}

TEST(CombineSheetRulesTest, EntriesCarryNamesProductsFiguresAndColours)
{
    const ScreenWall edited = makeScreen(4, 2).named("Edited");
    const QUuid named = QUuid::createUuid();
    const QUuid unnamed = QUuid::createUuid();
    const QUuid mixed = QUuid::createUuid();
    // The later lines address these by index: 1 is the lone screen, 2 and 3 the named group, 4 and
    // 5 the group without a name, 6 to 8 the one with three products. Only the first member of the
    // named group carries its name.
    const std::vector<ScreenWall> walls{
        edited,
        makeScreen(12, 6).named("").withColour(3),
        makeScreen(3, 2).named("Left").inGroup(named).withColour(2).with([](ScreenWall &w) { w.groupName = "Stage"; }),
        makeScreen(5, 2).named("Right").inGroup(named).withColour(5),
        makeScreen(2, 2).named("Up").inGroup(unnamed).withColour(4),
        makeScreen(2, 2).named("").inGroup(unnamed),
        makeScreen(ProductType::blackOnyx, 2, 2).named("M1").inGroup(mixed),
        makeScreen(ProductType::roeCarbon5, 2, 2).named("M2").inGroup(mixed),
        makeScreen(2, 2).named("M3").inGroup(mixed),
    };
    const std::vector<CombineCandidate> candidates = buildCombineCandidates(edited, walls);

    const CombineCandidate *lone = find(candidates, "Unnamed Screen");
    ASSERT_NE(lone, nullptr);
    EXPECT_EQ(lone->productInfo, productDisplayName(walls[1]) + " 12×6");
    EXPECT_EQ(lone->totalPixels, totalPixels(walls[1]));
    EXPECT_EQ(lone->pixelWidth, 12 * 192);
    // portsNeeded returns an optional, and an entry holds a plain number, so a missing value is
    // taken as 0.
    EXPECT_EQ(lone->portsNeeded, portsNeeded(walls[1]).value_or(0));
    EXPECT_EQ(lone->lightColor, paletteForColorIndex(3).light);

    const CombineCandidate *stage = find(candidates, "Stage");
    ASSERT_NE(stage, nullptr);
    // Members of one product show its name and the number of screens in place of the panel counts;
    // as soon as the products differ, the name gives way to "Mixed".
    EXPECT_EQ(stage->productInfo, productDisplayName(walls[2]) + " · 2 screens");
    // The members' widths add up: 3 + 5 panels of 192 px are 1536 px.
    EXPECT_EQ(stage->pixelWidth, 8 * 192);
    EXPECT_EQ(stage->totalPixels, totalPixels(walls[2]) + totalPixels(walls[3]));
    // The ports are added as fractions, without rounding each member; the cut to whole ports comes
    // only when the text is made.
    EXPECT_DOUBLE_EQ(stage->portsNeeded, *portsNeeded(walls[2]) + *portsNeeded(walls[3]));
    // The first member in wall order gives the colour: 2 from "Left", not 5 from "Right".
    EXPECT_EQ(stage->lightColor, paletteForColorIndex(2).light);
    EXPECT_EQ(stage->wallIDs, (std::vector<QUuid>{walls[2].id, walls[3].id}));

    const CombineCandidate *joined = find(candidates, "Up + Unnamed");
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->lightColor, paletteForColorIndex(4).light);

    const CombineCandidate *mix = find(candidates, "M1 + M2 + M3");
    ASSERT_NE(mix, nullptr);
    EXPECT_EQ(mix->productInfo, "Mixed · 3 screens");
    EXPECT_EQ(mix->memberCount, 3);
}

TEST(CombineSheetRulesTest, EntriesAreSortedByCodePointsKeepingLoneScreensBeforeGroupsOfTheSameName)
{
    const ScreenWall edited = makeScreen(4, 2).named("Edited");
    const QUuid group = QUuid::createUuid();
    const std::vector<ScreenWall> walls{
        makeScreen(2, 2).named("alpha"),
        makeScreen(2, 2).named("Twin").inGroup(group).with([](ScreenWall &w) { w.groupName = "Beta"; }),
        makeScreen(2, 2).named("Beta"),
        edited,
        makeScreen(2, 2).named("Zeta"),
    };
    const std::vector<CombineCandidate> candidates = buildCombineCandidates(edited, walls);
    // Code points put capitals before small letters, so "Zeta" (Z is 90) stands before "alpha" (a
    // is 97). A locale-aware sort would put "alpha" first.
    EXPECT_EQ(names(candidates), (std::vector<QString>{"Beta", "Beta", "Zeta", "alpha"}));
    EXPECT_EQ(candidates[0].memberCount, 1);
    // Both entries called "Beta" have one member, so the id is what tells them apart. The group
    // comes second even though its screen precedes the lone one in the walls.
    EXPECT_EQ(candidates[1].id, group);
}

TEST(CombineSheetRulesTest, RowsTextHalvesEachHalfRowWhateverTheProduct)
{
    struct Case
    {
        int64_t rows;
        bool first, last;
        ProductType product;
        const char *text;
    };
    // Each half row takes 0.5 off the row count: 6 becomes 5.5 with one and 5 with both, and a
    // single row becomes 0.5. With no rows the text stays "0" and does not go below it.
    for (const Case &c : std::vector<Case>{{6, false, false, ProductType::graphite, "6"},
                                           {6, true, false, ProductType::graphite, "5.5"},
                                           {6, true, true, ProductType::graphite, "5"},
                                           {1, false, true, ProductType::blackOnyx, "0.5"},
                                           {0, true, false, ProductType::graphite, "0"}}) {
        SCOPED_TRACE(c.text);
        const ScreenWall wall = makeScreen(c.product, 12, c.rows).with([&](ScreenWall &w) {
            w.firstRowHalf = c.first;
            w.lastRowHalf = c.last;
        });
        EXPECT_EQ(candidateRowsText(wall), c.text);
    }
}

TEST(CombineSheetRulesTest, PreselectionTakesTheFellowMembersWhateverTheirProcessor)
{
    const QUuid group = QUuid::createUuid();
    const std::vector<ScreenWall> walls{
        makeScreen(4, 2).named("Edited").inGroup(group),
        makeScreen(4, 2).named("Fellow").inGroup(group),
        makeScreen(4, 2).named("Switched").inGroup(group).withProcessor(ProcessorType::novaVX1000),
        makeScreen(4, 2).named("Stranger"),
    };
    // "Switched" is picked although its processor type keeps it out of the candidate list. Such an
    // id has no row of its own, and combineTotals leaves it out of the sums, so the selection may
    // hold more than the list shows.
    EXPECT_EQ(preselectedCombineIDs(walls[0], walls), (std::set<QUuid>{walls[1].id, walls[2].id}));
    EXPECT_TRUE(preselectedCombineIDs(walls[3], walls).empty());
}

TEST(CombineSheetRulesTest, AClickSelectsAPartlySelectedGroupWholeAndTheNextDeselectsIt)
{
    const QUuid a = QUuid::createUuid(), b = QUuid::createUuid(), c = QUuid::createUuid();
    // Only wallIDs is filled in, because selecting and toggling work on the member ids alone.
    CombineCandidate group;
    group.wallIDs = {a, b};
    std::set<QUuid> selected{a, c};
    // One of two members is not enough: a candidate counts as selected only when all its screens
    // are in the set.
    EXPECT_FALSE(isCandidateSelected(group, selected));
    toggleCandidate(group, selected);
    EXPECT_EQ(selected, (std::set<QUuid>{a, b, c}));
    EXPECT_TRUE(isCandidateSelected(group, selected));
    toggleCandidate(group, selected);
    // Deselecting takes out a as well, which was selected before the first click, while c, which
    // belongs to no member of this candidate, stays.
    EXPECT_EQ(selected, std::set<QUuid>{c});
}

TEST(CombineSheetRulesTest, TotalsCountTheEditedScreenAndChosenCandidatesOnly)
{
    const QUuid gone = QUuid::createUuid();
    const std::vector<ScreenWall> walls{
        customScreen(1000, 500),
        customScreen(2000, 1000),
        customScreen(3000, 1000).withProcessor(ProcessorType::bromptonSQ200),
        customScreen(500, 500),
    };
    const ScreenWall &edited = walls[0];
    // The other type and an unknown id are chosen too, and count nowhere.
    const CombineTotals t = combineTotals(edited, walls, {walls[1].id, walls[2].id, gone});
    EXPECT_EQ(t.pixels, 500'000 + 2'000'000);
    EXPECT_EQ(t.width, 3000);
    EXPECT_DOUBLE_EQ(t.ports, portsNeeded(walls[0]).value_or(0) + portsNeeded(walls[1]).value_or(0));
    // The limits are those of one unit of the edited screen's processor type.
    EXPECT_EQ(t.portLimit, 40);
    EXPECT_EQ(t.pixelLimit, 9'000'000);
    EXPECT_EQ(t.widthLimit, 4096);

    // The edited screen alone, even when it is not sized.
    const ScreenWall unsized = makeScreen(0, 0);
    // The unsized screen is not among the walls, so the edited screen has to be taken from the
    // argument and not looked up in the list.
    const CombineTotals alone = combineTotals(unsized, walls, {});
    EXPECT_EQ(alone.pixels, 0);
    EXPECT_EQ(alone.width, 0);
    EXPECT_EQ(alone.ports, 0);
}

TEST(CombineSheetRulesTest, LimitsAreExceededOnlyPastThemAndTheWidthOnlySplits)
{
    // SX40: 9000000 pixels, 4096 px wide per unit.
    struct Case
    {
        const char *name;
        int64_t editedWide, editedTall, wide, tall;
        bool pixelsOver, widthOver;
        int64_t split;
    };
    // The first case sums to 2096×1000 + 2000×3452 = 9,000,000 pixels and 4096 px of width, both
    // exactly on the limit; one more row adds 2000 pixels and goes over. For the width, 4097 px
    // needs two units, 8192 is still two, and 8193 needs a third: the division rounds up.
    for (const Case &c : std::vector<Case>{
             {"exactly at both limits", 2096, 1000, 2000, 3452, false, false, 1},
             {"pixels over", 2096, 1000, 2000, 3453, true, false, 1},
             {"width one over", 1000, 1000, 3097, 100, false, true, 2},
             {"twice the width", 1000, 1000, 7192, 100, false, true, 2},
             {"just over twice", 1000, 1000, 7193, 100, false, true, 3},
         }) {
        SCOPED_TRACE(c.name);
        const std::vector<ScreenWall> walls{customScreen(c.editedWide, c.editedTall), customScreen(c.wide, c.tall)};
        const CombineTotals t = combineTotals(walls[0], walls, {walls[1].id});
        // The ports have to stay under their limit in each case, so that the pixels alone decide
        // withinLimits below.
        EXPECT_FALSE(t.portsOver) << t.ports;
        EXPECT_EQ(t.pixelsOver, c.pixelsOver) << t.pixels;
        EXPECT_EQ(t.widthOver, c.widthOver) << t.width;
        // A width past the limit leaves withinLimits true, since more processors can share the
        // width; it shows only in widthOver and the split count.
        EXPECT_EQ(t.withinLimits, !c.pixelsOver);
        EXPECT_EQ(t.widthSplitCount, c.split);
    }
}

// The width a screen adds is the room Combine gives it in the row: a stack of row sections is as
// wide as one section, a window's margins count; so the sheet foresees the processors the group
// will take (Black Onyx 3 panels are 144 px wide; an MCTRL4K takes 7,680 px across).
TEST(CombineSheetRulesTest, TheWidthIsTheRowCombineLaysOut)
{
    struct Case
    {
        const char *name;
        std::function<void(ScreenWall &)> edit;
        int64_t width;
        int64_t split;
    };
    // The second screen adds 4 × 144 = 576 px in each case. Side by side, 60 × 144 = 8640 makes
    // 9216 px, past 7680, so two processors. Stacked in two sections, the first screen is only 30
    // panels or 4320 px wide, and 4896 px fits one.
    for (const Case &c : std::vector<Case>{
             {"panels side by side", [](ScreenWall &) {}, 8640 + 576, 2},
             {"two row sections stacked", [](ScreenWall &w) { w.canvasSplitRows = 2; }, 4320 + 576, 1},
             {"a window with a margin before the panels",
              [](ScreenWall &w) {
                  // The set window width does not cap the result: the 100 px margin and the 8640
                  // px of panels give 8740, more than 7000.
                  w.manualCanvasWidth = 7000;
                  w.manualCanvasOffsetX = -100;
              },
              8740 + 576, 2},
         }) {
        SCOPED_TRACE(c.name);
        ScreenWall wide = makeScreen(ProductType::blackOnyx, 60, 2).named(QStringLiteral("A")).withProcessor(ProcessorType::novaMCTRL4K);
        c.edit(wide);
        const std::vector<ScreenWall> walls{wide, makeScreen(ProductType::blackOnyx, 4, 2).withProcessor(ProcessorType::novaMCTRL4K)};
        const CombineTotals t = combineTotals(walls[0], walls, {walls[1].id});
        EXPECT_EQ(t.width, c.width);
        EXPECT_EQ(t.widthSplitCount, c.split);
        // The totals go straight on into the sheet's state, with one candidate chosen and expert
        // mode off, so the warning has to appear exactly when more than one processor is needed.
        EXPECT_EQ(combineSheetState(t, 1, false).verdict == CombineVerdict::widthSplit, c.split > 1);
        const CombineCandidate *candidate = find(buildCombineCandidates(walls[1], walls), QStringLiteral("A"));
        ASSERT_NE(candidate, nullptr);
        EXPECT_EQ(candidate->pixelWidth, c.width - 576);
    }
}

TEST(CombineSheetRulesTest, GaugeColoursFollowTheShareAndRedOnlyTheOverFlag)
{
    struct Case
    {
        int64_t used, max;
        bool over;
        GaugeLevel level;
        double fill;
    };
    // The pairs sit on either side of the colour changes: 28/40 is 0.7 and still green, 29/40 is
    // yellow, 36/40 is 0.9 and still yellow, 37/40 is orange. A full gauge is orange as well, and
    // a low share turns red once the flag is set.
    for (const Case &c : std::vector<Case>{
             {36, 40, false, GaugeLevel::yellow, 0.9},
             {37, 40, false, GaugeLevel::orange, 0.925},
             {28, 40, false, GaugeLevel::green, 0.7},
             {29, 40, false, GaugeLevel::yellow, 0.725},
             {40, 40, false, GaugeLevel::orange, 1},
             {0, 40, false, GaugeLevel::green, 0},
             {50, 40, true, GaugeLevel::red, 1},
             {10, 40, true, GaugeLevel::red, 0.25},
             {0, 0, false, GaugeLevel::orange, 1},
             {5, 0, false, GaugeLevel::orange, 1},
             {5, 0, true, GaugeLevel::red, 1},
         }) {
        SCOPED_TRACE(testing::Message() << c.used << "/" << c.max << (c.over ? " over" : ""));
        EXPECT_EQ(gaugeLevel(c.used, c.max, c.over), c.level);
        // The fill stops at 1, so 50 of 40 does not draw past the end. A limit of 0 gives a full
        // bar without dividing by it, even when nothing is used.
        EXPECT_DOUBLE_EQ(gaugeFillFraction(c.used, c.max), c.fill);
    }
}

TEST(CombineSheetRulesTest, GaugeTextsHaveNoGroupingSeparators)
{
    CombineTotals t;
    // Ports are cut down, not rounded: 24.9 shows as 24, where rounding would give 25.
    t.ports = 24.9;
    t.pixels = 12'345'678;
    t.width = 7680;
    t.portLimit = 40;
    t.pixelLimit = 9'000'000;
    t.widthLimit = 4096;
    t.pixelsOver = true;
    t.widthOver = true;
    const std::vector<GaugeTexts> gauges = combineGauges(t);
    // The order is fixed as ports, pixels, width, and the lines below index into it, so a wrong
    // count has to end the test here.
    ASSERT_EQ(gauges.size(), 3u);
    EXPECT_EQ(gauges[0].label, "Ports");
    EXPECT_EQ(gauges[0].value, "24/40");
    EXPECT_EQ(gauges[0].used, 24);
    EXPECT_FALSE(gauges[0].over);
    EXPECT_EQ(gauges[1].label, "Pixels");
    EXPECT_EQ(gauges[1].value, "12345678/9000000");
    EXPECT_TRUE(gauges[1].over);
    EXPECT_EQ(gauges[2].label, "Total Width");
    EXPECT_EQ(gauges[2].value, "7680px/4096px");
    EXPECT_EQ(gauges[2].max, 4096);
}

TEST(CombineSheetRulesTest, VerdictLabelAndMainButtonFollowSelectionLimitsAndExpertMode)
{
    CombineTotals within;
    within.widthSplitCount = 1;
    // This one is too wide as well, so its cases also show that the limits verdict takes
    // precedence over the width split.
    CombineTotals over = within;
    over.withinLimits = false;
    over.pixelsOver = true;
    over.widthOver = true;
    over.widthSplitCount = 3;
    CombineTotals wide = within;
    wide.widthOver = true;
    wide.widthSplitCount = 2;

    struct Case
    {
        const char *name;
        CombineTotals totals;
        // Counts the chosen screens without the edited one, so the text shows one more: 2 chosen
        // read "3 screens".
        size_t chosen;
        bool expert;
        const char *count;
        CombineVerdict verdict;
        const char *label;
        const char *title;
        bool enabled;
        CombineTint tint;
    };
    // With nothing chosen there is no group to judge, so even an overload gives no verdict and the
    // button stays usable. With a group, only the port and pixel limits disable the button, and
    // expert mode enables it again in orange; a width split leaves it as it is.
    for (const Case &c : std::vector<Case>{
             {"alone and overloaded", over, 0, false, "1 screen", CombineVerdict::none, "", "Set Standalone", true,
              CombineTint::grey},
             {"alone and overloaded, expert", over, 0, true, "1 screen", CombineVerdict::none, "", "Set Standalone",
              true, CombineTint::grey},
             {"within", within, 2, false, "3 screens", CombineVerdict::none, "", "Apply Group", true,
              CombineTint::accent},
             {"too wide", wide, 1, false, "2 screens", CombineVerdict::widthSplit,
              "Width split — will use 2 processors", "Apply Group", true, CombineTint::accent},
             {"over", over, 1, false, "2 screens", CombineVerdict::exceedsLimits, "Exceeds port/pixel limits",
              "Apply Group", false, CombineTint::accent},
             {"over, expert", over, 1, true, "2 screens", CombineVerdict::exceedsLimitsExpert,
              "Exceeds limits — expert override", "Apply Group", true, CombineTint::orange},
         }) {
        SCOPED_TRACE(c.name);
        const CombineSheetState s = combineSheetState(c.totals, c.chosen, c.expert);
        EXPECT_EQ(s.countText, c.count);
        EXPECT_EQ(s.verdict, c.verdict);
        EXPECT_EQ(s.verdictText, c.label);
        // The symbol goes with the text: it is there exactly when there is a verdict to show.
        EXPECT_EQ(s.verdictSymbol.isEmpty(), c.verdict == CombineVerdict::none);
        EXPECT_EQ(s.mainButtonTitle, c.title);
        EXPECT_EQ(s.mainButtonEnabled, c.enabled);
        EXPECT_EQ(s.mainButtonTint, c.tint);
    }
}

TEST(CombineSheetRulesTest, TextsOfTheHeaderListAndRows)
{
    // The name goes in as it is, its own quotation marks neither escaped nor removed.
    EXPECT_EQ(combineSheetSubtitle(makeScreen(2, 2).named("IMAG \"L\"")),
              "Check screens to share a Brompton SX40 with \"IMAG \"L\"\". Uncheck to remove from the group.");
    // An unnamed edited screen reads "this screen" here, not the "Unnamed Screen" of the list.
    EXPECT_EQ(combineSheetSubtitle(makeScreen(2, 2).withProcessor(ProcessorType::novaVX4S)),
              "Check screens to share a Novastar VX4S with \"this screen\". Uncheck to remove from the group.");
    EXPECT_EQ(candidateListHeading(3), "SCREENS (3)");

    CombineCandidate c;
    c.portsNeeded = 8.75;
    c.totalPixels = 9'000'000;
    c.pixelWidth = 3840;
    c.memberCount = 3;
    // The row cuts ports the way the gauge does: 8.75 reads 8.
    EXPECT_EQ(candidatePortsText(c), "8 ports");
    EXPECT_EQ(candidatePixelsText(c), "9000000 px");
    EXPECT_EQ(candidateWidthText(c), "3840px wide");
    EXPECT_EQ(candidateGroupHelp(c), "Combined screen group — selects all 3 screens");
}

} // namespace
} // namespace vm
