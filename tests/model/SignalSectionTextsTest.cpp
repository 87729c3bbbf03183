// The signal sections' texts and writes without widgets: what each processor offers and
// shows, the Helios redundancy choices, the requirement row and the "Max Panels/Port" read-out.

#include <gtest/gtest.h>

#include <algorithm>

#include "model/PanelSpecs.h"
#include "model/ProcessorInfo.h"
#include "model/ScreenPorts.h"
#include "model/SignalSectionTexts.h"
#include "model/Text.h"
#include "support/ScreenBuilder.h"

#include <QStringList>

using namespace vm;
using vm::test::makeScreen;

namespace {

// Depth lists are compared as vectors, so the order of the cases here is the order in which each
// processor must offer them.
const std::vector<BitDepth> kAllDepths{BitDepth::bit8,    BitDepth::bit10,    BitDepth::bit12,
                                       BitDepth::bit8ULL, BitDepth::bit10ULL, BitDepth::bit12ULL};
const std::vector<BitDepth> kEightOnly{BitDepth::bit8};
// Helios offers neither 8 bit nor the ULL depths, so both an "8 bit" and a "12 bpc ULL" screen
// have to be moved to another depth when they switch to it.
const std::vector<BitDepth> kHeliosDepths{BitDepth::bit10, BitDepth::bit12};

// Keeps the order of the links, so comparing with an expected list pins their sequence as well as
// their wording.
QStringList labels(const std::vector<ResourceLink> &row)
{
    QStringList out;
    for (const ResourceLink &link : row)
        out << link.label;
    return out;
}

QStringList cellLabels(const std::vector<ProcessorSpecCell> &cells)
{
    QStringList out;
    for (const ProcessorSpecCell &cell : cells)
        out << cell.label;
    return out;
}

// Gives a marker text instead of failing when no cell has the label. A row that expects no cell
// can then use the same comparison as one that does. If a label occurred twice, the first cell
// would win.
QString cellValue(const std::vector<ProcessorSpecCell> &cells, const QString &label)
{
    for (const ProcessorSpecCell &cell : cells) {
        if (cell.label == label)
            return cell.value;
    }
    return QStringLiteral("<absent>");
}

} // namespace

// Walks one table row per processor and compares each text, badge and link list with it. An empty
// optional in the two depth columns means that the switch writes nothing, because the processor
// still offers the screen's depth; a null text means that the cell must not be there at all.
TEST(SignalSectionTexts, EveryProcessorsOfferHeaderFiguresAndLinks)
{
    const QString absent = QStringLiteral("<absent>");
    const QStringList brompton1{"Data Sheet"};
    const QStringList brompton2{"User Manual", "Downloads & Software"};
    struct Row
    {
        ProcessorType processor;
        std::vector<BitDepth> depths;
        std::optional<BitDepth> from12ULL; // depth written when a "12 bpc ULL" screen switches to it
        std::optional<BitDepth> from8;     // and when an "8 bit" screen does
        const char *header;
        ProcessorBadge badge;
        const char *budget;
        const char *perPort;               // nullptr: no "Px / Port" cell
        const char *panelPorts;
        const char *distribution;          // nullptr: no "Distribution" cell
        QStringList first, second;
    };
    using P = ProcessorType;
    using B = BitDepth;
    // Worked cases for the depth columns: SX40 offers both 12 bpc ULL and 8 bit, so neither is
    // rewritten. MCTRL4K has 8 bit alone, so 12 bpc ULL becomes 8 bit while an 8 bit screen stays.
    // Helios has 10 and 12 bit, so both starting depths become 10 bit.
    const Row rows[] = {
        {P::bromptonSX40, kAllDepths, {}, {}, "Brompton Tessera SX40 — Processor Info", ProcessorBadge::none,
         "9M px total", nullptr, "40 ports/unit", "XD Box required (10 ports each)", brompton1, brompton2},
        {P::bromptonSQ200, kAllDepths, {}, {}, "Brompton Tessera SQ200 — Processor Info", ProcessorBadge::unreleased,
         "36M px total", "5.2M px per SFP+ port", "12 ports/unit", "QD-S required (12 ports each)",
         {"Data Sheet", "QD-S Data Sheet", "G1 Receiving Card"}, brompton2},
        {P::bromptonM2B, kAllDepths, {}, {}, "Brompton Tessera M2B — Processor Info", ProcessorBadge::legacy,
         "1M px total", nullptr, "4 ports/unit", nullptr, brompton1, brompton2},
        {P::bromptonS8, kAllDepths, {}, {}, "Brompton Tessera S8 — Processor Info", ProcessorBadge::none,
         "4M px total", nullptr, "8 ports/unit", nullptr, brompton1, brompton2},
        {P::novaMCTRL4K, kEightOnly, B::bit8, {}, "Novastar MCTRL4K — Processor Info", ProcessorBadge::none,
         "8M px total", nullptr, "16 ports/unit", nullptr, {"Data Sheet"}, {"User Manual", "Downloads & Software"}},
        {P::novaVX1000, kEightOnly, B::bit8, {}, "Novastar VX1000 — Processor Info", ProcessorBadge::none,
         "4M px total", nullptr, "10 ports/unit", nullptr, {}, {}},
        {P::novaVX4S, kEightOnly, B::bit8, {}, "Novastar VX4S — Processor Info", ProcessorBadge::legacy, "2M px total",
         nullptr, "4 ports/unit", nullptr, {}, {}},
        {P::novaMCTRL660Pro, kEightOnly, B::bit8, {}, "Novastar MCTRL660 Pro — Processor Info", ProcessorBadge::none,
         "2M px total", nullptr, "6 ports/unit", nullptr, {}, {}},
        {P::colorlightX4, kEightOnly, B::bit8, {}, "Colorlight X4 — Processor Info", ProcessorBadge::none,
         "2M px total", "0.6M px per 1GbE port", "4 ports/unit", nullptr, {}, {}},
        {P::colorlightX16, kEightOnly, B::bit8, {}, "Colorlight X16 — Processor Info", ProcessorBadge::none,
         "10M px total", "0.6M px per 1GbE port", "16 ports/unit", nullptr, {}, {}},
        {P::colorlightX20, kEightOnly, B::bit8, {}, "Colorlight X20 — Processor Info", ProcessorBadge::none,
         "13M px total", "0.6M px per 1GbE port", "20 ports/unit", nullptr, {}, {}},
        {P::colorlightX26, kEightOnly, B::bit8, {}, "Colorlight X26 — Processor Info", ProcessorBadge::none,
         "17M px total", "0.6M px per 1GbE port", "26 ports/unit", nullptr, {}, {}},
        {P::colorlightX40, kEightOnly, B::bit8, {}, "Colorlight X40 — Processor Info", ProcessorBadge::none,
         "26M px total", "0.6M px per 1GbE port", "40 ports/unit", nullptr, {}, {}},
        {P::megapixelHelios, kHeliosDepths, B::bit10, B::bit10, "Megapixel VR Helios — Processor Info",
         ProcessorBadge::none, "35M px total", nullptr, "80 ports/unit", "Network Switch required (10 ports each)", {},
         {}},
    };
    // A processor added to the enum fails here until it has a row. The check compares counts, so
    // give each processor exactly one row.
    ASSERT_EQ(std::size(rows), EnumCases<ProcessorType>::values.size());
    for (const Row &row : rows) {
        // Puts the processor's stored name on each failure below, which would otherwise show
        // values without saying which row they came from.
        SCOPED_TRACE(storedText(row.processor).toStdString());
        EXPECT_EQ(availableBitDepths(row.processor), row.depths);
        EXPECT_EQ(bitDepthAfterProcessorChange(BitDepth::bit12ULL, row.processor), row.from12ULL);
        EXPECT_EQ(bitDepthAfterProcessorChange(BitDepth::bit8, row.processor), row.from8);
        EXPECT_EQ(processorInfoHeaderText(row.processor), QString::fromUtf8(row.header));
        EXPECT_EQ(processorBadge(row.processor), row.badge);

        const std::vector<ProcessorSpecCell> cells = processorSpecCells(row.processor);
        // Built in display order: the optional "Px / Port" belongs between the budget and the
        // panel ports, and the optional "Distribution" comes last. A cell in the wrong place fails
        // just like a missing one.
        QStringList expectedLabels{"Outputs", "Max Raster", "Pixel Budget"};
        if (row.perPort)
            expectedLabels << "Px / Port";
        expectedLabels << "Panel Ports";
        if (row.distribution)
            expectedLabels << "Distribution";
        EXPECT_EQ(cellLabels(cells), expectedLabels);
        // These two cells are compared with the model's own functions rather than with fixed text,
        // so this proves that the cell passes the text through, not what the wording is.
        EXPECT_EQ(cellValue(cells, "Outputs"), portDescription(row.processor));
        EXPECT_EQ(cellValue(cells, "Max Raster"), maxCanvasText(row.processor));
        EXPECT_EQ(cellValue(cells, "Pixel Budget"), QString::fromUtf8(row.budget));
        // For a row without this cell the expected value is the marker that cellValue returns, so
        // a cell that turns up unasked fails here too.
        EXPECT_EQ(cellValue(cells, "Px / Port"), row.perPort ? QString::fromUtf8(row.perPort) : absent);
        EXPECT_EQ(cellValue(cells, "Panel Ports"), QString::fromUtf8(row.panelPorts));
        EXPECT_EQ(cellValue(cells, "Distribution"), row.distribution ? QString::fromUtf8(row.distribution) : absent);

        const ResourceLinkRows links = processorResourceLinks(row.processor);
        EXPECT_EQ(labels(links.first), row.first);
        EXPECT_EQ(labels(links.second), row.second);
        // Processors whose two lists are empty, such as VX1000, pass through without a check;
        // their emptiness was already compared above.
        for (const auto *linkRow : {&links.first, &links.second}) {
            for (const ResourceLink &link : *linkRow)
                EXPECT_EQ(link.url.scheme(), "https") << link.label.toStdString();
        }
        // SQ200 is the one processor that cannot be picked from the menu. It is also the one with
        // the unreleased badge and the "coming soon" entry, so the three have to change together.
        EXPECT_EQ(processorMenuEntryEnabled(row.processor), row.processor != P::bromptonSQ200);
    }
    // Menu entries use a shorter name than the info header: "Brompton SX40" here, "Brompton
    // Tessera SX40" there.
    EXPECT_EQ(processorMenuEntryText(P::bromptonSQ200), QStringLiteral(u"Brompton SQ200 — coming soon"));
    EXPECT_EQ(processorMenuEntryText(P::bromptonSX40), QStringLiteral("Brompton SX40"));
    EXPECT_EQ(processorRedundancyNote(P::bromptonSX40), QStringLiteral("Doubles SX40 count and fiber cable quantities"));
}

// Millions are cut to one decimal, never rounded up, so a limit is not overstated: 5250000 reads
// 5.2 where rounding could give 5.3, and 1999999 reads 1.9 rather than 2.0. A whole number keeps
// its decimal, as in 3.0.
TEST(SignalSectionTexts, MillionsAreTruncatedAndBadAddressesLeftOut)
{
    EXPECT_EQ(truncatedMillionsText(5250000), "5.2");
    EXPECT_EQ(truncatedMillionsText(655360), "0.6");
    EXPECT_EQ(truncatedMillionsText(1999999), "1.9");
    EXPECT_EQ(truncatedMillionsText(3000000), "3.0");
    EXPECT_TRUE(resourceLink("Data Sheet", "doc.text", "https://example.org/a.pdf"));
    // A space in the host makes the address invalid, and an empty address is no link either. The
    // file address below is well formed but still refused, so being a valid URL is not enough.
    EXPECT_FALSE(resourceLink("Data Sheet", "doc.text", "https://exa mple.org/"));
    EXPECT_FALSE(resourceLink("Data Sheet", "doc.text", ""));
    EXPECT_FALSE(resourceLink("Data Sheet", "doc.text", "file:///etc/passwd"));
}

// Covers two separate things: the text, heading and flags of each mode, and which screens a choice
// made on one screen has to be written to.
TEST(SignalSectionTexts, HeliosRedundancyChoices)
{
    using M = HeliosRedundancyMode;
    // A null heading stands for a mode that is listed without one. The first flag is set by the
    // two "Single Helios" modes and the second by the dual one.
    struct Row { M mode; const char *text; const char *heading; RedundancyFlags flags; };
    const Row rows[] = {
        {M::none, "None", nullptr, {false, false}},
        {M::tileLink, "Seamless Loop – Tile Link", "Single Helios", {true, false}},
        {M::seamlessSwitch, "Seamless Loop – Switch", "Single Helios", {true, false}},
        {M::dualHelios, "Seamless", "Dual Helios", {false, true}},
    };
    // Tile Link and Switch give the same pair of flags, so the flags alone cannot tell which of
    // the two was chosen.
    for (const Row &row : rows) {
        EXPECT_EQ(heliosRedundancyMenuText(row.mode), QString::fromUtf8(row.text));
        EXPECT_EQ(heliosRedundancyMenuHeading(row.mode),
                  row.heading ? std::optional<QString>(QString::fromUtf8(row.heading)) : std::nullopt);
        EXPECT_EQ(heliosRedundancyFlags(row.mode), row.flags);
    }

    // Grouped and ungrouped screens alternate, so a result that took neighbours instead of group
    // members would show up.
    const QUuid group = QUuid::createUuid();
    const std::vector<ScreenWall> walls{makeScreen(2, 2), makeScreen(2, 2).inGroup(group), makeScreen(2, 2),
                                        makeScreen(2, 2).inGroup(group)};
    // The result holds positions in the list, in list order. Screen 3 shares its group with screen
    // 1, so both are targets; screen 2 has no group and is its own single target.
    EXPECT_EQ(heliosRedundancyTargets(walls[3].id, walls), (std::vector<size_t>{1, 3}));
    EXPECT_EQ(heliosRedundancyTargets(walls[2].id, walls), (std::vector<size_t>{2}));
    // An id that belongs to no screen in the list gives no targets rather than an error.
    EXPECT_TRUE(heliosRedundancyTargets(QUuid::createUuid(), walls).empty());
}

// The row takes one of four forms. Group membership decides first, then whether the screen has a
// size, and then whether the total is one unit or more.
TEST(SignalSectionTexts, RequirementRows)
{
    using K = ProcessorRequirement::Kind;
    const QUuid group = QUuid::createUuid();
    const QUuid alone = QUuid::createUuid();
    // A screen SX40 needs four units for: 5280 × 4224 px, two units across and two down.
    const ScreenWall big = makeScreen(ProductType::roeBO2, 30, 24);
    // The expected texts below rest on this figure, so the test stops here if the panel or
    // processor data changes it.
    ASSERT_EQ(processorsNeeded(big), 4);
    // This list holds grouped screens and nothing else. The ungrouped screens in the table are not
    // in it, so their rows must come out right from the screen itself.
    const std::vector<ScreenWall> walls{
        makeScreen(4, 2).named("Left").inGroup(group),
        makeScreen(0, 0).named("").inGroup(group), // unsized and unnamed, still a partner
        makeScreen(4, 2).named("<b>R</b>").inGroup(group),
        makeScreen(4, 2).named("Only").inGroup(alone),
    };
    struct Row { const char *name; ScreenWall wall; K kind; const char *text; bool warned; };
    // Takes the screen by value, so the shared "big" stays as it was for the next row.
    auto with = [](ScreenWall w, int64_t extras, bool redundancy) {
        w.extraProcessors = extras;
        w.processorRedundancy = redundancy;
        return w;
    };
    // Extras are added before redundancy doubles the total: (4 + 1) × 2 = 10, where doubling first
    // would give 9. The warning follows the units the screen itself needs: one unit raised to two
    // by redundancy or an extra carries none. A screen alone in its group gets no row, not even
    // the standalone one, and an ungrouped screen with no columns gets none whatever its extras.
    const Row rows[] = {
        {"grouped: the others, unnamed read Unnamed, names as they are", walls[0], K::shared,
         "Shared processor with: Unnamed, <b>R</b>", false},
        {"the unsized member too", walls[1], K::shared, "Shared processor with: Left, <b>R</b>", false},
        {"grouped alone: no row", walls[3], K::none, "", false},
        {"ungrouped, four units", with(big, 0, false), K::count, "Requires 4 × SX40", true},
        {"extras and processor redundancy", with(big, 1, true), K::count, "Requires 10 × SX40", true},
        {"one unit doubled", with(makeScreen(4, 2), 0, true), K::count, "Requires 2 × SX40", false},
        {"one unit and an extra", with(makeScreen(4, 2), 1, false), K::count, "Requires 2 × SX40", false},
        {"one unit", makeScreen(4, 2), K::standalone, "Standalone — 1 × SX40", false},
        {"other processor", makeScreen(4, 2).withProcessor(ProcessorType::bromptonM2B), K::standalone,
         "Standalone — 1 × M2", false},
        {"unsized", makeScreen(0, 0), K::none, "", false},
        {"unsized with extras", with(makeScreen(0, 3), 2, true), K::none, "", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const ProcessorRequirement req = processorRequirement(row.wall, walls);
        EXPECT_EQ(req.kind, row.kind);
        EXPECT_EQ(req.text, QString::fromUtf8(row.text));
        // Checks that warnings are there exactly when expected; their content is compared below
        // for the rows that have them.
        EXPECT_EQ(req.warnings.has_value(), row.warned);
        if (row.warned) {
            EXPECT_EQ(req.warnings, processorWarnings(row.wall));
        }
    }
}

// A lone screen, or a group with a single product, reads as one figure; a group with several
// products reads as one row per product.
TEST(SignalSectionTexts, MaxPanelsPerPortReadout)
{
    const QUuid group = QUuid::createUuid();
    std::vector<ScreenWall> walls{
        makeScreen(ProductType::roeCarbon5, 4, 2).inGroup(group),
        makeScreen(ProductType::blackOnyx, 4, 2).inGroup(group),
        makeScreen(ProductType::roeCarbon5, 6, 2).inGroup(group),
        makeScreen(ProductType::absenPL25, 4, 2),
    };
    // Lone screen: the single figure with its leading space.
    const PanelsPerPortReadout lone = maxPanelsPerPortReadout(walls[3], walls);
    EXPECT_TRUE(lone.rows.empty());
    // The space is part of the text, so whatever shows it must not add another.
    EXPECT_EQ(lone.single, " " + formatQuantity(panelsPerPort(walls[3])));

    // Two products: rows by stored product text, labelled by the first screen of each.
    const PanelsPerPortReadout mixed = maxPanelsPerPortReadout(walls[2], walls);
    // Three screens are in the group but two of them share a product, so there are two rows. The
    // fourth screen is outside the group and adds none. The test stops here on a wrong count
    // because the rows are indexed next.
    ASSERT_EQ(mixed.rows.size(), 2u);
    // The group lists Carbon 5 first, yet Black Onyx leads, since rows follow the product text and
    // not the order of the screens.
    EXPECT_EQ(mixed.rows[0].label, productShortLabel(walls[1])); // "ROE Black Onyx 3" < "ROE Carbon 5"
    EXPECT_EQ(mixed.rows[0].value, formatQuantity(panelsPerPort(walls[1])));
    EXPECT_EQ(mixed.rows[1].label, productShortLabel(walls[0]));

    // One product in the group: a single figure.
    walls[1].product = ProductType::roeCarbon5;
    // With the second screen changed, all three group members are Carbon 5 and the rows give way
    // to the single figure.
    EXPECT_TRUE(maxPanelsPerPortReadout(walls[2], walls).rows.empty());

    // ROE Graphite may end in a half panel; others are whole.
    ScreenWall graphite = makeScreen(ProductType::graphite, 4, 2);
    // Not each frequency has to give a half for Graphite, so the loop remembers whether one did.
    // Carbon 5 is held to whole figures at each frequency.
    bool sawHalf = false;
    for (const Frequency f : EnumCases<Frequency>::values) {
        graphite.frequency = f;
        // An empty list is enough here: an ungrouped screen is read from itself.
        const QString text = maxPanelsPerPortReadout(graphite, {}).single;
        sawHalf = sawHalf || text.endsWith(".5");
        ScreenWall carbon = makeScreen(ProductType::roeCarbon5, 4, 2);
        carbon.frequency = f;
        EXPECT_FALSE(maxPanelsPerPortReadout(carbon, {}).single.contains('.'));
    }
    EXPECT_TRUE(sawHalf);
}

// A group's ports are worked at its lead's budget: an emptied member's own frame rate, and which
// member of a product stands first, move no row.
TEST(SignalSectionTexts, MaxPanelsPerPortRowsReadTheLeadsBudgetInEveryOrder)
{
    const QUuid group = QUuid::createUuid();
    // Builds the edit that sets a frame rate. The rate is captured by value because the edit
    // outlives this call.
    const auto at = [](Frequency f) { return [f](ScreenWall &w) { w.frequency = f; }; };
    const ScreenWall emptied = makeScreen(ProductType::roeCarbon5, 3, 0).inGroup(group).with(at(Frequency::hz120));
    const ScreenWall onyx = makeScreen(ProductType::blackOnyx, 4, 0).inGroup(group).with(at(Frequency::hz24));
    const ScreenWall lead = makeScreen(ProductType::roeCarbon5, 4, 3).inGroup(group).with(at(Frequency::hz60));
    std::vector<ScreenWall> leadFirst{lead, onyx, emptied};
    // A copy of the lead with the other product gives the figure Black Onyx must show: its own
    // panel at the lead's 60 Hz, not at the 24 Hz stored on the onyx screen.
    ScreenWall onyxAtLead = lead;
    onyxAtLead.product = ProductType::blackOnyx;
    const PanelsPerPortReadout expected{QString(),
                                        {{productShortLabel(onyx), formatQuantity(panelsPerPort(onyxAtLead))},
                                         {productShortLabel(lead), formatQuantity(panelsPerPort(lead))}}};
    EXPECT_EQ(maxPanelsPerPortReadout(lead, leadFirst), expected);
    // The same readout from every order, on the page of any member.
    std::vector<ScreenWall> order = leadFirst;
    // next_permutation stops once it passes the last order, so it reaches all of them only when it
    // starts from the sorted one, and both calls must compare the same way.
    std::sort(order.begin(), order.end(), [](const ScreenWall &a, const ScreenWall &b) { return a.id < b.id; });
    // The body runs before the first step, so the sorted order is checked too. Three screens with
    // different ids make six orders, each read from three pages.
    do {
        for (const ScreenWall &w : order)
            EXPECT_EQ(maxPanelsPerPortReadout(w, order), expected);
    } while (std::next_permutation(order.begin(), order.end(),
                                   [](const ScreenWall &a, const ScreenWall &b) { return a.id < b.id; }));
    // The emptied member's 120 Hz would have read fewer panels a port.
    EXPECT_NE(formatQuantity(panelsPerPort(emptied)), formatQuantity(panelsPerPort(lead)));
}
