/*
 * Checks the summary's figure functions on small screens built in code, against texts and numbers
 * written out by hand. Screens are first gathered into grid entries; the product mix, overview
 * totals, overview cards, amperage rows and gear table are then tested in turn. The larger tests
 * run a table of cases, and small helpers flatten results into string lists so that order,
 * grouping and counts are compared at once. Where a figure also comes from ProjectStore, the tests
 * hold the two together, so a change to a counting rule has to keep both in step.
 */
#include "summary/SummaryFigures.h"

#include "summary/SummaryPDFProductMix.h"

#include "model/PanelGrid.h"
#include "store/ProjectStore.h"
#include "support/ScreenBuilder.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace vm;
using vm::test::makeScreen;

namespace {

// Members are joined with "+" inside an entry and entries stay apart in the list, so one
// comparison catches a wrong order, a split group and a wrongly merged one.
QStringList names(const std::vector<GridEntry> &entries)
{
    QStringList out;
    for (const GridEntry &entry : entries) {
        QStringList members;
        for (const ScreenWall &wall : entry)
            members << wall.name;
        out << members.join(QLatin1Char('+'));
    }
    return out;
}

// "name: screens/panels" per card.
QStringList mixLines(const std::vector<ScreenWall> &walls)
{
    QStringList out;
    for (const ProductMixCount &count : productMixCounts(walls))
        out << QStringLiteral("%1: %2/%3").arg(productMixCardName(count)).arg(count.screenCount).arg(count.panelCount);
    return out;
}

// The pixel size is a fixed 100 × 100, as the mix cases count panels and read names; only maker
// and name differ between them.
CustomProduct customProduct(const QString &manufacturer, const QString &name)
{
    CustomProduct product;
    product.manufacturer = manufacturer;
    product.name = name;
    product.pixelsWide = 100;
    product.pixelsTall = 100;
    return product;
}

// The same counts as the summary PDF prints them: "name: 2sc · 144p" per cell.
QStringList pdfMixLines(const std::vector<ScreenWall> &walls)
{
    QStringList out;
    for (const PDFMixEntry &entry : pdfMixEntries(walls))
        out << entry.name + QStringLiteral(": ") + pdfMixCountsLine(entry);
    return out;
}

// Sets just the kind and the panel count, the two values the panel text is tested on. The screen
// count keeps its default.
ProductMixCount mix(ProductMixKind kind, int64_t panels)
{
    ProductMixCount count;
    count.kind = kind;
    count.panelCount = panels;
    return count;
}

} // namespace

TEST(GridEntries, LoneScreensAndWholeGroupsInOrderOfFirstAppearance)
{
    const QUuid g1 = QUuid::createUuid();
    const QUuid g2 = QUuid::createUuid();
    // The two groups are interleaved on purpose: B2 comes after C and D1 but must be read in B1's
    // place, and D2 in D1's. B1 and B2 also sit in different subgroups, which must not split their
    // group.
    const std::vector<ScreenWall> walls = {
        makeScreen(2, 2).named("A"),
        makeScreen(2, 2).named("B1").inGroup(g1).inSubgroup(QUuid::createUuid()),
        makeScreen(2, 2).named("C"),
        makeScreen(2, 2).named("D1").inGroup(g2),
        makeScreen(2, 2).named("B2").inGroup(g1).inSubgroup(QUuid::createUuid()),
        makeScreen(2, 2).named("D2").inGroup(g2),
    };
    EXPECT_EQ(names(gridEntries(walls)), (QStringList{"A", "B1+B2", "C", "D1+D2"}));
    // No screens give no entries, not one empty entry.
    EXPECT_TRUE(gridEntries({}).empty());
}

TEST(GridEntries, TakeOnlyTheActiveScreensOfAGroup)
{
    const QUuid group = QUuid::createUuid();
    ProjectStore store;
    // G2 has no columns and "Empty" no rows, so the store counts neither as active. The group must
    // close up to G1+G3, and the lone empty screen must leave no entry behind.
    store.setWalls({makeScreen(2, 2).named("G1").inGroup(group), makeScreen(0, 2).named("G2").inGroup(group),
                    makeScreen(2, 2).named("G3").inGroup(group), makeScreen(3, 0).named("Empty")});
    EXPECT_EQ(names(gridEntries(store.activeWalls())), (QStringList{"G1+G3"}));
}

TEST(ProductMix, CountsEachProductAsTheCardsAndTheSummaryPDFShowIt)
{
    // Calling makeScreen without a product type gives a Graphite screen, which the expected names
    // below rely on.
    const auto graphite = [](int64_t w, int64_t h, std::set<CornerPosition> corners, bool firstHalf, bool lastHalf) {
        return makeScreen(w, h).with([&](ScreenWall &s) {
            s.cornerTiles = corners;
            s.firstRowHalf = firstHalf;
            s.lastRowHalf = lastHalf;
        });
    };
    // Passing std::nullopt builds a custom screen with no product chosen, which is counted under
    // "Custom Product".
    const auto custom = [](std::optional<CustomProduct> product, int64_t w, int64_t h) {
        return makeScreen(ProductType::custom, w, h).with([&](ScreenWall &s) { s.customSpec = product; });
    };
    // Used by two screens in the custom case, so that their 2 × 2 and 1 × 3 panels must add up to
    // one line of 2 screens and 7 panels.
    const CustomProduct shared = customProduct("Acme", "Tile 3");
    // With no maker the name must read "Brick" alone, without a leading space.
    const CustomProduct nameOnly = customProduct("", "Brick");
    using C = CornerPosition;
    // `cards` holds the on-screen form "name: screens/panels" and `pdf` the printed form of the
    // same counts, so both lists change together when a counting rule does.
    struct Case
    {
        const char *what;
        std::vector<ScreenWall> walls;
        QStringList cards;
        QStringList pdf;
    };
    // A corner on a full Graphite row replaces one full panel by a half panel plus a corner piece;
    // on a half row it only adds the corner piece. So 10 × 5 with a half last row, TL and BL
    // starts at 40 full and 10 half, and TL makes it 39 and 11. A half row on a product without
    // half panels is dropped: Lightking 3 × 4 gives 12 - 3 = 9. A catalogue product with no panels
    // keeps its line (Carbon, 1/0), but a custom one with none is left out (Strip).
    const Case cases[] = {
        {"plain Graphite",
         {graphite(10, 6, {}, false, false)},
         {"ROE Graphite GP2.6: 1/60"},
         {u"ROE Graphite GP2.6: 1sc · 60p"_qs}},
        {"a half last row",
         {graphite(10, 6, {}, false, true)},
         {"ROE Graphite GP2.6: 1/50", "ROE Graphite Half: 1/10"},
         {u"ROE Graphite GP2.6: 1sc · 50p"_qs, u"ROE Graphite Half: 1sc · 10p"_qs}},
        {"bl corner on the half row, tl on a full row",
         {graphite(10, 5, {C::tl, C::bl}, false, true)},
         {"ROE Graphite GP2.6: 1/39", "ROE Graphite Half: 1/11", "GP Round Corner (TL): 1/1", "GP Round Corner (BL): 1/1"},
         {u"ROE Graphite GP2.6: 1sc · 39p"_qs, u"ROE Graphite Half: 1sc · 11p"_qs, u"GP Round Corner (TL): 1sc · 1p"_qs,
          u"GP Round Corner (BL): 1sc · 1p"_qs}},
        {"corners on full rows only",
         {graphite(4, 3, {C::tr, C::br}, false, false)},
         {"ROE Graphite GP2.6: 1/10", "ROE Graphite Half: 1/2", "GP Round Corner (TR): 1/1", "GP Round Corner (BR): 1/1"},
         {u"ROE Graphite GP2.6: 1sc · 10p"_qs, u"ROE Graphite Half: 1sc · 2p"_qs, u"GP Round Corner (TR): 1sc · 1p"_qs,
          u"GP Round Corner (BR): 1sc · 1p"_qs}},
        {"one panel with a corner",
         {graphite(1, 1, {C::tl}, false, false)},
         {"ROE Graphite Half: 1/1", "GP Round Corner (TL): 1/1"},
         {u"ROE Graphite Half: 1sc · 1p"_qs, u"GP Round Corner (TL): 1sc · 1p"_qs}},
        {"a Graphite Half screen with corners takes nothing from Graphite",
         {graphite(3, 2, {}, false, false),
          makeScreen(ProductType::graphiteHalf, 2, 2).with([](ScreenWall &s) { s.cornerTiles = {C::tl, C::tr}; })},
         {"ROE Graphite GP2.6: 1/6", "ROE Graphite Half: 1/4", "GP Round Corner (TL): 1/1", "GP Round Corner (TR): 1/1"},
         {u"ROE Graphite GP2.6: 1sc · 6p"_qs, u"ROE Graphite Half: 1sc · 4p"_qs, u"GP Round Corner (TL): 1sc · 1p"_qs,
          u"GP Round Corner (TR): 1sc · 1p"_qs}},
        {"half rows only on a half-panel product; other products in catalogue order",
         {makeScreen(ProductType::lightkingRD28, 3, 4).with([](ScreenWall &s) { s.firstRowHalf = true; }),
          makeScreen(ProductType::blackOnyx, 2, 2), makeScreen(ProductType::blackOnyx, 1, 3)},
         {"ROE Black Onyx 3: 2/7", "Lightking RD2.8: 1/9"},
         {u"ROE Black Onyx 3: 2sc · 7p"_qs, u"Lightking RD2.8: 1sc · 9p"_qs}},
        {"a product's cell stands without panels; both name it by its full catalogue name",
         {makeScreen(ProductType::carbon3, 0, 3)},
         {"ROE Carbon Black 3: 1/0"},
         {u"ROE Carbon Black 3: 1sc · 0p"_qs}},
        {"custom groups in order of first appearance, a screen without a custom product on its own, empty ones left out",
         {custom(nameOnly, 2, 1), custom(shared, 2, 2), custom(std::nullopt, 1, 1), custom(shared, 1, 3),
          custom(customProduct("Acme", "Strip"), 1, 1).with([](ScreenWall &s) { s.firstRowHalf = true; })},
         {"Brick: 1/2", "Acme Tile 3: 2/7", "Custom Product: 1/1"},
         {u"Brick: 1sc · 2p"_qs, u"Acme Tile 3: 2sc · 7p"_qs, u"Custom Product: 1sc · 1p"_qs}},
        {"projectors",
         {makeScreen(ProductType::projector, 2, 1), makeScreen(ProductType::projector, 2, 1),
          makeScreen(ProductType::projector, 2, 1)},
         {"Projector: 3/6"},
         {u"Projector: 3sc · 6p"_qs}},
        {"projectors of 2 × 1 and 1 × 1",
         {makeScreen(ProductType::projector, 2, 1), makeScreen(ProductType::projector, 1, 1)},
         {"Projector: 2/3"},
         {u"Projector: 2sc · 3p"_qs}},
    };
    for (const Case &c : cases) {
        // Joined into one string, a missing, extra or misplaced line fails the comparison, and the
        // message shows the whole list.
        EXPECT_EQ(mixLines(c.walls).join(" | ").toStdString(), c.cards.join(" | ").toStdString()) << c.what;
        EXPECT_EQ(pdfMixLines(c.walls).join(" | ").toStdString(), c.pdf.join(" | ").toStdString()) << c.what;
    }
}

TEST(ProductMix, CountTexts)
{
    // The singular is for exactly one, so zero reads as a plural.
    EXPECT_EQ(screenCountText(1), "1 screen");
    EXPECT_EQ(screenCountText(0), "0 screens");
    EXPECT_EQ(screenCountText(4), "4 screens");
    EXPECT_EQ(panelCountText(mix(ProductMixKind::graphite, 12)), "12 panels");
    EXPECT_EQ(panelCountText(mix(ProductMixKind::graphite, 1)), "1 panel");
    // The noun follows the kind: a projector mix counts its units as projectors, not panels.
    EXPECT_EQ(panelCountText(mix(ProductMixKind::projector, 1)), "1 projector");
    EXPECT_EQ(panelCountText(mix(ProductMixKind::projector, 6)), "6 projectors");
}

TEST(OverviewFigures, PanelsProjectorsAndBrightness)
{
    // Takes the wall by value, so the built screen can be passed straight in and handed back with
    // its brightness changed.
    const auto bright = [](ScreenWall wall, double percent) {
        wall.brightnessPercent = percent;
        return wall;
    };
    struct Case
    {
        const char *what;
        std::vector<ScreenWall> walls;
        int64_t ledPanels;
        int64_t projectors;
        QString powerLabel;
        // -1 stands for screens that share no single brightness; the label then says "adjusted"
        // instead of a percentage.
        int brightness;
    };
    // Brightness is cut to a whole percent before screens are compared: 79.9 and 79.2 both become
    // 79 and count as one, where rounding would give 80 and 79 and turn the label to "adjusted".
    // In the last case Black Onyx loses its half row, 12 - 4 = 8, while Graphite has half panels
    // and keeps all 12.
    const Case cases[] = {
        {"one brightness", {bright(makeScreen(3, 2), 80), bright(makeScreen(ProductType::projector, 2, 1), 80)}, 6, 2,
         "Power @ 80%", 80},
        {"79.9 counts as 79", {bright(makeScreen(3, 2), 79.9), bright(makeScreen(1, 1), 79.2)}, 7, 0, "Power @ 79%", 79},
        {"two brightnesses", {bright(makeScreen(3, 2), 80), bright(makeScreen(1, 1), 100)}, 7, 0, "Power (adjusted)",
         -1},
        {"half rows without half panels drop out",
         {makeScreen(ProductType::blackOnyx, 4, 3).with([](ScreenWall &s) { s.firstRowHalf = true; }),
          makeScreen(4, 3).with([](ScreenWall &s) { s.firstRowHalf = true; })},
         8 + 12, 0, "Power @ 100%", 100},
    };
    for (const Case &c : cases) {
        const OverviewFigures figures = overviewFigures(c.walls);
        EXPECT_EQ(figures.ledPanelCount, c.ledPanels) << c.what;
        EXPECT_EQ(figures.projectorCount, c.projectors) << c.what;
        EXPECT_EQ(figures.powerLabel, c.powerLabel) << c.what;
        EXPECT_EQ(figures.amperageBrightness, c.brightness) << c.what;

        // The store's own panel total, the sidebar's, is the same figure.
        ProjectStore store;
        // Set without opening a project, as the panel total needs only the walls.
        store.setWalls(c.walls);
        EXPECT_EQ(store.totalPanelCount(), c.ledPanels) << c.what;
    }
}

TEST(OverviewCards, CardSetsFollowTheKindsOfScreen)
{
    // Builds a fresh store for each call, so that no screens carry over from one set to the next.
    const auto labels = [](std::vector<ScreenWall> walls) {
        ProjectStore store;
        store.setWalls(std::move(walls));
        QStringList out;
        for (const OverviewCardContent &card : overviewCards(store))
            out << card.label;
        return out;
    };
    EXPECT_EQ(labels({makeScreen(2, 2)}), (QStringList{"Screens", "Processors", "Total Panels", "Power @ 100%",
                                                       "Amperage @ 100%", "Signal Ports", "Total Weight"}));
    // Projectors alone drop the panel and signal port cards, and "Projectors" takes the place of
    // "Processors". With both kinds present that second card becomes "Processing", which carries
    // both counts.
    EXPECT_EQ(labels({makeScreen(ProductType::projector, 2, 1)}),
              (QStringList{"Screens", "Projectors", "Power @ 100%", "Amperage @ 100%", "Total Weight"}));
    EXPECT_EQ(labels({makeScreen(2, 2), makeScreen(ProductType::projector, 2, 1)}),
              (QStringList{"Screens", "Processing", "Total Panels", "Power @ 100%", "Amperage @ 100%", "Signal Ports",
                           "Total Weight"}));
}

TEST(OverviewCards, FiguresComeFromTheStore)
{
    const QUuid group = QUuid::createUuid();
    ProjectStore store;
    store.setWalls({makeScreen(2, 2).inGroup(group), makeScreen(2, 2).inGroup(group), makeScreen(3, 1),
                    makeScreen(ProductType::projector, 2, 1)});
    const auto cards = overviewCards(store);
    // An assertion that stops the test, because the lines below index up to cards[6].
    ASSERT_EQ(cards.size(), 7u);
    // Compared with the store first and then with a literal: the first ties the card to its
    // source, the second pins the number itself.
    EXPECT_EQ(cards[0].value, QString::number(store.totalProcessorCount()));
    EXPECT_EQ(cards[0].value, "3"); // the group counts once, the projector screen too
    EXPECT_EQ(cards[1].kind, OverviewCardKind::combined);
    EXPECT_EQ(cards[1].processorCount, store.pooledProcessorCount());
    EXPECT_EQ(cards[1].projectorCount, 2);
    // LED panels only: 4 + 4 from the group and 3 from the lone screen. The projector screen's 2
    // units are on the combined card instead.
    EXPECT_EQ(cards[2].value, "11");
    // Watts are cut to a whole number here, unlike amperes, which are rounded up.
    EXPECT_EQ(cards[3].value, QString::number(static_cast<int64_t>(store.totalWattsAtBrightness())));
    EXPECT_EQ(cards[4].kind, OverviewCardKind::amperage);
    EXPECT_EQ(cards[4].unit, "amps total 208V 3φ");
    EXPECT_EQ(cards[5].value, QString::number(store.totalSignalPorts()));
    EXPECT_EQ(cards[6].value, store.totalWeightText());
    // The weight card, last in this set, is the one that may carry the weight warning.
    for (size_t i = 0; i < cards.size(); ++i)
        EXPECT_EQ(cards[i].showWeightWarning, i == 6) << i;

    // The project's standard decides the voltage, not a screen's own.
    std::vector<ScreenWall> walls = store.walls();
    // Every screen is given a standard that differs from the project's, so a voltage read from a
    // screen would show up in the line checked below.
    for (ScreenWall &wall : walls)
        wall.screenPowerStandard = PowerStandard::euroHeavy;
    store.setWalls(walls);
    store.setPowerStandard(PowerStandard::usa1P);
    EXPECT_EQ(overviewCards(store)[4].unit, "amps total 120V 1φ");
}

TEST(AmperageFigures, TextsAndBarsPerStandard)
{
    using P = PowerPhase;
    // `phases` is the draw at the set brightness and `fullWhite` the draw at full white;
    // `fractions` are the bar lengths, one for each expected row.
    struct Case
    {
        PowerStandard standard;
        int brightness;
        double total;
        std::map<PowerPhase, double> phases;
        std::map<PowerPhase, double> fullWhite;
        QString label;
        QString line;
        QStringList amps;
        std::vector<double> fractions;
        QStringList fullWhiteAmps;
    };
    // Amperes are rounded up: 72.01 reads 73 and 36.2 reads 37A. Bars are measured against the
    // largest phase, so 18.1 beside 36.2 gives 0.5, and with no load they are 0 rather than a
    // division by zero. A single-phase standard yields one row even when three phases are passed
    // in, and a phase absent from a map reads 0A.
    const Case cases[] = {
        {PowerStandard::usa, 80, 72.01, {{P::x, 36.2}, {P::y, 18.1}, {P::z, 0}}, {{P::x, 45.2}, {P::y, 22.7}, {P::z, 0}},
         "Amperage @ 80%", "amps total 208V 3φ", {"37A", "19A", "0A"}, {1.0, 0.5, 0.0},
         {"46A full white", "23A full white", "0A full white"}},
        {PowerStandard::euroLight, -1, 0, {{P::x, 0}, {P::y, 0}, {P::z, 0}}, {}, "Amperage (adjusted)",
         "amps total 400V 3φ", {"0A", "0A", "0A"}, {0, 0, 0}, {"0A full white", "0A full white", "0A full white"}},
        {PowerStandard::euroHeavy1P, 100, 5.5, {{P::x, 5.5}, {P::y, 0}, {P::z, 0}}, {{P::x, 5.5}}, "Amperage @ 100%",
         "amps total 230V 1φ", {"6A"}, {1.0}, {"6A full white"}},
        {PowerStandard::usa1P, 100, 3, {}, {}, "Amperage @ 100%", "amps total 120V 1φ", {"0A"}, {0.0}, {"0A full white"}},
    };
    for (const Case &c : cases) {
        const AmperageFigures figures = amperageFigures(c.brightness, c.total, c.phases, c.fullWhite, c.standard);
        EXPECT_EQ(figures.valueText, QString::number(static_cast<int64_t>(std::ceil(c.total))));
        EXPECT_EQ(figures.brightnessLabel, c.label);
        EXPECT_EQ(figures.voltageLine, c.line);
        QStringList amps;
        QStringList labels;
        std::vector<double> fractions;
        QStringList fullWhiteAmps;
        for (const PhaseRow &row : figures.phaseRows) {
            amps << row.ampsText;
            fullWhiteAmps << row.fullWhiteText;
            labels << row.label;
            fractions.push_back(row.fraction);
        }
        EXPECT_EQ(amps, c.amps) << c.line.toStdString();
        // The expected labels are cut to the number of rows found; the row count itself is pinned
        // by the ampere texts above.
        EXPECT_EQ(labels, (QStringList{"L1", "L2", "L3"}.mid(0, amps.size())));
        // Compared exactly, without a tolerance, which works because 18.1 is precisely half of
        // 36.2 in floating point too.
        EXPECT_EQ(fractions, c.fractions) << c.line.toStdString();
        EXPECT_EQ(fullWhiteAmps, c.fullWhiteAmps) << c.line.toStdString();
    }
}

TEST(GearTable, SelectionBlocksAndTexts)
{
    const auto item = [](const char *name, GearCategory category, int64_t calculated, int64_t spare) {
        GearItem line;
        line.name = QString::fromUtf8(name);
        line.category = category;
        line.calculated = calculated;
        line.spare = spare;
        return line;
    };
    // Each line tests one reason to keep or drop. "Stock only" goes for its category despite a
    // count of 4, "Pipe" stays on its spare alone, and "Negative spare" goes because 2 - 2 leaves
    // nothing. "Huge" must stay although its count plus its spare exceeds what int64_t can hold,
    // so a plain sum would not do as the test.
    const std::vector<GearItem> list = {
        item("Cable", GearCategory::signal, 3, 0),
        item("Stock only", GearCategory::inventoryOnly, 4, 0),
        item("Pipe", GearCategory::riggingHanging, 0, 2),
        item("Nothing", GearCategory::power, 0, 0),
        item("Negative spare", GearCategory::power, 2, -2),
        item("Fiber", GearCategory::signal, 1, 1),
        item("Huge", GearCategory::additions, std::numeric_limits<int64_t>::max(), 5),
    };
    const auto printable = printableGearItems(list);
    QStringList shown;
    for (const GearItem &line : printable)
        shown << line.name;
    EXPECT_EQ(shown, (QStringList{"Cable", "Pipe", "Fiber", "Huge"}));

    // Blocks follow the category order, not the list's: rigging comes first although a signal line
    // leads the list. Inside a block the list's order holds, Cable before Fiber, and a category
    // without items gets no block.
    const auto blocks = gearCategoryBlocks(printable);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0].category, GearCategory::riggingHanging);
    EXPECT_EQ(blocks[1].category, GearCategory::signal);
    EXPECT_EQ(blocks[1].items[0].name, "Cable");
    EXPECT_EQ(blocks[1].items[1].name, "Fiber");
    EXPECT_EQ(blocks[2].category, GearCategory::additions);
    EXPECT_TRUE(gearCategoryBlocks({}).empty());

    EXPECT_EQ(gearItemCountText(1), "1 item");
    EXPECT_EQ(gearItemCountText(3), "3 items");
    EXPECT_EQ(gearSpareText(2), "+2");
    // A spare of zero or less prints as a dash, so a negative one is not shown as a number.
    EXPECT_EQ(gearSpareText(0), "—");
    EXPECT_EQ(gearSpareText(-2), "—");
}
