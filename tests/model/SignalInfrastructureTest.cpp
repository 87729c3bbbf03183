// The Signal & Infrastructure card, the pool section's candidates and capacity, and the
// remapped canvas of a rearranged group, computed without widgets.

#include "PortsTestSupport.h"

#include "model/CanvasRemap.h"
#include "model/PoolSharing.h"
#include "model/ScreenLabels.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "model/SignalInfrastructure.h"
#include "model/Text.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

using test::columnWiring;
using test::makeScreen;

// Expected texts of one card cell. A cell's warningNote is not part of it, so the tests that care
// about warnings check that field themselves.
struct Row
{
    QString label;
    QString value;
    QString unit;
};

// Compares cells by index, so rows must be listed in display order. The size check is an ASSERT
// because the loop indexes card.cells by the row count; it leaves only this helper, and the
// calling test goes on.
void expectCells(const SignalInfrastructureCard &card, const std::vector<Row> &rows)
{
    ASSERT_EQ(card.cells.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(card.cells[i].label, rows[i].label) << i;
        EXPECT_EQ(card.cells[i].value, rows[i].value) << i;
        EXPECT_EQ(card.cells[i].unit, rows[i].unit) << i;
    }
}

QString num(int64_t n) { return QString::number(n); }

// The expected numbers come from model functions such as portsNeeded, so this test fixes which
// figure, label and unit belongs in which cell, not the arithmetic behind the figures.
TEST(SignalInfrastructureTest, CellsPerFormAndProcessorFamily)
{
    const QUuid g = QUuid::createUuid();
    const ScreenWall sx = makeScreen(6, 3).withProcessor(ProcessorType::bromptonSX40);
    const ScreenWall helios = makeScreen(6, 3).withProcessor(ProcessorType::megapixelHelios);
    const ScreenWall sq = makeScreen(6, 3).withProcessor(ProcessorType::bromptonSQ200);
    // Units for one screen on its own, doubled when the processor is redundant. extraProcessors is
    // left out, so a wall that sets it can't use this helper. The optional is dereferenced
    // unchecked: pass only walls that have panels.
    const auto units = [](const ScreenWall &w) { return *processorsNeeded(w) * (w.processorRedundancy ? 2 : 1); };
    const auto ports = [](const ScreenWall &w) { return formatQuantity(*portsNeeded(w)); };

    // Form A: the screen's own calculated figures.
    expectCells(signalInfrastructureCard(sx, {sx}),
                {{"Signal Ports", ports(sx), "ports needed"},
                 {"XD Boxes", num(*distributionBoxCount(sx)), "10 ports each"},
                 {"SX40 Required", num(units(sx)), "for this screen"}});
    expectCells(signalInfrastructureCard(helios, {helios}),
                {{"Signal Ports", ports(helios), "ports needed"},
                 {"Network Switches", num(*distributionBoxCount(helios)), "10 ports each"},
                 {"Helios Required", num(units(helios)), "for this screen"}});
    // The SQ200 has no distribution cell between ports and processors, which is why its card has
    // two columns where the SX40 and Helios cards have three cells.
    expectCells(signalInfrastructureCard(sq, {sq}),
                {{"Signal Ports", ports(sq), "ports needed"}, {"SQ200 Required", num(units(sq)), "for this screen"}});
    EXPECT_EQ(signalInfrastructureCard(sq, {sq}).columns, 2);

    // Forms B and C over groups of two.
    for (const ProcessorType processor :
         {ProcessorType::bromptonSX40, ProcessorType::megapixelHelios, ProcessorType::bromptonSQ200}) {
        SCOPED_TRACE(storedText(processor).toStdString());
        // Sharing the id g makes these two walls a group, and their order matters: the first is
        // the head, the second a later member.
        const std::vector<ScreenWall> walls{makeScreen(4, 2).withProcessor(processor).inGroup(g),
                                            makeScreen(3, 2).withProcessor(processor).inGroup(g)};
        const ProcessorGroup group{g, walls};
        // Processor total for the whole group. The same number has to appear in the header line
        // and in the head's last cell.
        const int64_t n = unitPlan(refOf(group).members()).total();
        const QString s = shortName(processor);
        // The same list of walls gives a different card depending on which wall is asked about:
        // walls[0] yields the group's figures here, walls[1] its own figures below.
        const SignalInfrastructureCard head = signalInfrastructureCard(walls[0], walls);
        EXPECT_EQ(head.form, SignalCardForm::groupHead);
        EXPECT_TRUE(head.showsPoolSection());
        EXPECT_EQ(*head.headerLine, QStringLiteral("Shared processor group · ") + num(n) + QStringLiteral(" × ") + s);
        EXPECT_EQ(*head.canvasLine, QStringLiteral("Canvas: ") + num(canvasWidth(group)) + QStringLiteral(" × ")
                                        + num(canvasHeight(group)) + QStringLiteral(" px · ")
                                        + num(int64_t(portsNeeded(group))) + QStringLiteral(" ports"));
        const QString required = s + QStringLiteral(" Required");
        std::vector<Row> headRows;
        // Rows are pushed in display order: ports, then the distribution cell if the processor has
        // one, then the processors. The SX40 and Helios cells differ in both label and unit, so
        // each has its own branch, and the SQ200 skips both.
        headRows.push_back({"Total Signal Ports", formatQuantity(portsNeeded(group)), "all screens combined"});
        if (processor == ProcessorType::bromptonSX40)
            headRows.push_back({"XD Boxes", num(distributionUnitsNeeded(group)), "per screen"});
        if (processor == ProcessorType::megapixelHelios)
            headRows.push_back({"Network Switches", num(distributionUnitsNeeded(group)), "10 ports each"});
        headRows.push_back({required, num(n), "for this group"});
        expectCells(head, headRows);
        EXPECT_EQ(head.columns, processor == ProcessorType::bromptonSQ200 ? 2 : 3);

        // The later member, edited on its own, has no wiring to read on the first member.
        const SignalInfrastructureCard member = signalInfrastructureCard(walls[1], walls);
        EXPECT_EQ(member.form, SignalCardForm::groupMember);
        EXPECT_FALSE(member.showsPoolSection());
        // A later member repeats the group's header, so the reader still sees the shared total n
        // although the cells below speak of this screen alone.
        EXPECT_EQ(member.headerLine, head.headerLine);
        std::vector<Row> memberRows;
        memberRows.push_back({"Signal Ports", ports(walls[1]), "this screen"});
        // Only the SX40 keeps a distribution cell on a later member's card. A Helios member drops
        // the switches that its head shows, so its card has two columns where the head has three.
        if (processor == ProcessorType::bromptonSX40)
            memberRows.push_back({"XD Boxes", num(*distributionBoxCount(walls[1])), "10 ports each"});
        // The count this screen would need by itself, not its share of the group's n.
        memberRows.push_back({required, num(units(walls[1])), "standalone"});
        expectCells(member, memberRows);
        EXPECT_EQ(member.columns, processor == ProcessorType::bromptonSX40 ? 3 : 2);
    }
}

TEST(SignalInfrastructureTest, FiguresAndTheirTexts)
{
    // A Helios screen that needs two units, one extra and processor redundancy: (2 + 1) × 2.
    ScreenWall helios = makeScreen(6, 3).withProcessor(ProcessorType::megapixelHelios).with([](ScreenWall &w) {
        w.extraProcessors = 1;
        w.processorRedundancy = true;
        // Two bands 6,000 px apart: a canvas 8,304 px wide, past one Helios's 8,192.
        w.canvasSplitCols = 2;
        w.canvasColSpacingX = 6000;
    });
    // The 6 expected below rests on this figure. Were one unit enough, the cell would read (1 + 1)
    // × 2 = 4, so the test stops here, where the cause is plain.
    ASSERT_EQ(processorsNeeded(helios), 2);
    const SignalInfrastructureCard card = signalInfrastructureCard(helios, {helios});
    // The switches its ports need, as the gear list orders them, not 8 for every unit.
    EXPECT_EQ(card.cells[1].value, num(*distributionBoxCount(helios)));
    // 48 is what 8 switches for each of the 6 units would give.
    EXPECT_NE(card.cells[1].value, QStringLiteral("48"));
    EXPECT_EQ(card.cells[2].value, QStringLiteral("6"));

    // A group of one (what a file may hold of a group) is no group: its card is a lone screen's.
    // It used to read as a group's head.
    const QUuid g = QUuid::createUuid();
    // The wall carries a group id, yet it is the only one in the list passed to the card. The form
    // follows the members present, not the id.
    const ScreenWall alone = makeScreen(5, 3).withProcessor(ProcessorType::colorlightX16).inGroup(g);
    const SignalInfrastructureCard single = signalInfrastructureCard(alone, {alone});
    EXPECT_EQ(single.form, SignalCardForm::single);
    EXPECT_FALSE(single.headerLine);

    // Mode text of the first member; mirroring wins over the unified pool.
    const ScreenWall mirrored = makeScreen(4, 2).inGroup(g).with([](ScreenWall &w) {
        w.groupMirrorMode = true;
        w.groupUnifiedMode = true;
    });
    // The partner sets neither mode flag, so the mode text can only come from the first member.
    const ScreenWall partner = makeScreen(2, 2).inGroup(g);
    EXPECT_EQ(signalInfrastructureCard(mirrored, {mirrored, partner}).cells[1].unit, QStringLiteral("mirrored ×2"));
    ScreenWall unified = mirrored;
    // Both flags were set until now. Clearing the mirror flag alone brings out the unified text it
    // had been hiding.
    unified.groupMirrorMode = false;
    EXPECT_EQ(signalInfrastructureCard(unified, {unified, partner}).cells[1].unit, QStringLiteral("unified pool"));

    // Boxes for a port figure: ceil(ports ÷ copies ÷ per box), times the copies.
    const struct
    {
        bool redundancy;
        double ports;
        // Empty for a figure of zero or less. With redundancy each copy is rounded up by itself:
        // 22 ports are 11 per copy, so 2 boxes each and 4 in all, where rounding 22 at once would
        // give 3. Likewise 20 ports are 10 per copy, one full box each, so 2.
        std::optional<int64_t> boxes;
    } boxCases[] = {{false, 0, std::nullopt}, {false, 1, 1}, {false, 10, 1}, {false, 11, 2},
                    {true, 20, 2},            {true, 22, 4}, {true, -3, std::nullopt}};
    for (const auto &c : boxCases) {
        const ScreenWall w = makeScreen(2, 2).withRedundancy(c.redundancy);
        EXPECT_EQ(distributionBoxesForPorts(w, c.ports), c.boxes) << c.ports;
    }
    // This processor has no distribution boxes, so even a positive port figure gives no count.
    EXPECT_EQ(distributionBoxesForPorts(makeScreen(2, 2).withProcessor(ProcessorType::colorlightX16), 5),
              std::nullopt);

    // Projectors and empty screens show no card.
    EXPECT_FALSE(showsSignalInfrastructureCard(makeScreen(ProductType::projector, 2, 1)));
    // Zero columns are enough to make a screen empty, even with rows set.
    EXPECT_FALSE(showsSignalInfrastructureCard(makeScreen(0, 3)));
    EXPECT_TRUE(showsSignalInfrastructureCard(makeScreen(2, 3)));
}

// Complete wiring supplies the port figures. Once a panel is on no port, the lone screen's card
// and the head's card return to the calculated figure and carry a warning, so each step below
// breaks the wiring a little further and builds the card again.
TEST(SignalInfrastructureTest, WiredFiguresAndTheUnroutedWarning)
{
    // A lone SX40 screen wired one port per column: six ports, one box.
    ScreenWall lone = test::portsWall(6, 3);
    lone.signalWiring = columnWiring({lone}, false, false);
    SignalInfrastructureCard card = signalInfrastructureCard(lone, {lone});
    EXPECT_EQ(card.cells[0].value, QStringLiteral("6"));
    EXPECT_EQ(card.cells[1].value, QStringLiteral("1"));
    EXPECT_FALSE(card.cells[0].warningNote);

    // One column off its port: calculated figures and the warning.
    lone.signalWiring->assignments.pop_back();
    // A card holds texts worked out when it was built, so it must be built anew after each change
    // to the wiring. The dropped port fed one column of three panels, hence the 3 in the note.
    card = signalInfrastructureCard(lone, {lone});
    EXPECT_EQ(card.cells[0].value, formatQuantity(*portsNeeded(lone)));
    EXPECT_EQ(card.cells[0].warningNote, QStringLiteral("3 panels on no signal port"));
    // The last remaining port now feeds two of its three panels. The one left over joins the three
    // from the dropped port: 3 + 1 = 4.
    lone.signalWiring->assignments.back().panelChain.resize(2);
    EXPECT_EQ(signalInfrastructureCard(lone, {lone}).cells[0].warningNote, QStringLiteral("4 panels on no signal port"));

    // A group wired on its first member: the head counts the group's panels, a later member its own.
    const QUuid g = QUuid::createUuid();
    // The second member stands beside the first: two at one place overlap on the canvas, which
    // the cards name too.
    std::vector<ScreenWall> walls{makeScreen(4, 2).withRedundancy(false).inGroup(g),
                                  makeScreen(3, 2).withRedundancy(false).inGroup(g).with([](ScreenWall &w) {
                                      // A pixel offset, whatever the field's name suggests: 768
                                      // puts this member just past the first one's four columns.
                                      w.groupPanelCol = 768;
                                  })};
    // The wiring covers both walls but is stored on the first member alone, and later members'
    // cards read it from there. One port per column gives 4 + 3 = 7 for the head and 3 for the
    // second screen.
    walls[0].signalWiring = columnWiring(walls, false, false);
    EXPECT_EQ(signalInfrastructureCard(walls[0], walls).cells[0].value, QStringLiteral("7"));
    SignalInfrastructureCard member = signalInfrastructureCard(walls[1], walls);
    EXPECT_EQ(member.cells[0].value, QStringLiteral("3"));
    EXPECT_EQ(member.cells[1].value, QStringLiteral("1"));
    EXPECT_FALSE(member.cells[0].warningNote);

    walls[0].signalWiring->assignments.front().panelChain.pop_back(); // a panel of the first screen
    const SignalInfrastructureCard head = signalInfrastructureCard(walls[0], walls);
    EXPECT_EQ(head.cells[0].warningNote, QStringLiteral("1 panel on no signal port"));
    // One panel off its port is enough to send the whole group's figure back to the calculated
    // one, although the other six columns are still fully wired.
    EXPECT_EQ(head.cells[0].value, formatQuantity(portsNeeded(ProcessorGroup{g, walls})));
    // The later member's own panels are all on ports.
    EXPECT_FALSE(signalInfrastructureCard(walls[1], walls).cells[0].warningNote);
    // The last assignment feeds the second screen's last column, two panels high. The panel taken
    // from the first screen earlier is still unrouted, but the member's note says 2, not 3,
    // because it counts its own panels only.
    walls[0].signalWiring->assignments.back().panelChain.clear();
    member = signalInfrastructureCard(walls[1], walls);
    EXPECT_EQ(member.cells[0].warningNote, QStringLiteral("2 panels on no signal port"));
    EXPECT_EQ(member.cells[0].value, QStringLiteral("2"));
}

// Builds a group from its members, so a single screen without a group id also becomes a group, of
// one. That is how the tables below pass lone screens to functions that take a ProcessorGroup.
ProcessorGroup groupOf(std::vector<ScreenWall> walls)
{
    return ProcessorGroup::fromMembers(std::move(walls));
}

TEST(SignalInfrastructureTest, PoolCandidates)
{
    const QUuid own = QUuid::createUuid();
    const QUuid other = QUuid::createUuid();
    const QUuid pool = QUuid::createUuid();
    const QUuid foreignPool = QUuid::createUuid();
    // The screen being edited comes in two variants with the same group: edited has no pool,
    // pooledEdited belongs to pool. Each case below is judged against both.
    const ScreenWall edited = makeScreen(4, 2).named("Edited").inGroup(own);
    ScreenWall pooledEdited = edited;
    pooledEdited.processorPoolID = pool;
    const auto sx = [](const char *name) { return makeScreen(4, 2).named(QString::fromUtf8(name)); };
    const struct
    {
        const char *name;
        ProcessorGroup group;
        // Verdict for the screen without a pool. A group already in some pool is refused here, so
        // both P and Q are false.
        bool candidate;
        // Verdict for the screen in pool. Q, in that same pool, now qualifies, while P stays out
        // because its pool is another one. The screen's own group, another processor and a group
        // without screens are refused either way.
        bool candidateInPool;
    } cases[] = {
        {"own group", groupOf({edited}), false, false},
        {"lone screen", groupOf({sx("Lone")}), true, true},
        {"other group", groupOf({sx("A").inGroup(other), sx("B").inGroup(other)}), true, true},
        {"other processor", groupOf({sx("X").withProcessor(ProcessorType::colorlightX16)}), false, false},
        {"other pool", groupOf({sx("P").inPool(foreignPool)}), false, false},
        {"the screen's pool", groupOf({sx("Q").inPool(pool)}), false, true},
        {"no screens", ProcessorGroup{other, {}}, false, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(isPoolShareCandidate(c.group, own, edited), c.candidate) << c.name;
        EXPECT_EQ(isPoolShareCandidate(c.group, own, pooledEdited), c.candidateInPool) << c.name;
    }

    // Only pool-less candidates are offered, in the store's order; the pool lists the others.
    std::vector<ProcessorGroup> groups;
    // The order of the table becomes the store's order, which the index checks on
    // poolLessCandidates rely on.
    for (const auto &c : cases)
        groups.push_back(c.group);
    // cases[5] is the group named Q, the one in the screen's own pool. A case inserted above it
    // shifts this index.
    const ProcessorPool shared{pool, {groupOf({pooledEdited}), cases[5].group}};
    const PoolSharing sharing = poolSharing(pooledEdited, groups, {shared});
    ASSERT_TRUE(sharing.pool);
    // The pool holds two groups, but the edited screen's own group is left out of the others, so
    // only Q remains.
    ASSERT_EQ(sharing.otherGroups.size(), 1u);
    EXPECT_EQ(groupDisplayName(sharing.otherGroups[0]), QStringLiteral("Q"));
    // Lone, the group of A and B, and Q qualify. poolLessCandidates drops Q, which is in the pool
    // already, and leaves two.
    ASSERT_EQ(sharing.candidates.size(), 3u);
    ASSERT_EQ(sharing.poolLessCandidates.size(), 2u);
    EXPECT_EQ(groupDisplayName(sharing.poolLessCandidates[0]), QStringLiteral("Lone"));
    // The group of A and B has no group name, and the names of its members are not used in its
    // place.
    EXPECT_EQ(groupDisplayName(sharing.poolLessCandidates[1]), QStringLiteral("Unnamed Group"));
    // The shared pool lists a group holding a variant of this very screen, but edited itself
    // carries no pool id, so no pool is found for it.
    EXPECT_FALSE(poolSharing(edited, groups, {shared}).pool);

    // Display names: a combined group by its group name, never by a member's; a lone screen by
    // its own name, whatever group name it kept.
    const auto wings = [](ScreenWall &w) { w.groupName = QStringLiteral("Wings"); };
    const struct
    {
        const char *name;
        ProcessorGroup group;
        QString shown;
    } names[] = {
        {"named group", groupOf({sx("Left").inGroup(other).with(wings), sx("Right").inGroup(other).with(wings)}),
         QStringLiteral("Wings")},
        {"unnamed group, named first member", groupOf({sx("Left").inGroup(other), sx("Right").inGroup(other)}),
         QStringLiteral("Unnamed Group")},
        {"unnamed group, unnamed first member", groupOf({sx("").inGroup(other), sx("B").inGroup(other)}),
         QStringLiteral("Unnamed Group")},
        {"lone screen", groupOf({sx("Left").with(wings)}), QStringLiteral("Left")},
        {"unnamed lone screen", groupOf({sx("")}), QStringLiteral("Unnamed Screen")},
        {"no screens", ProcessorGroup{other, {}}, QStringLiteral("Group")},
    };
    for (const auto &c : names) {
        EXPECT_EQ(groupDisplayName(c.group), c.shown) << c.name;
        // A group without screens has no front wall to read, so it is checked through
        // groupDisplayName only. For the others, the name reached from the first wall must match
        // the one reached from the group.
        if (!c.group.walls.empty()) {
            EXPECT_EQ(listedDisplayName(c.group.walls.front()), c.shown) << c.name;
        }
    }
    EXPECT_EQ(screenDisplayName(sx("")), QStringLiteral("Unnamed Screen"));
    EXPECT_EQ(screenDisplayName(sx("Left")), QStringLiteral("Left"));
    EXPECT_EQ(sharePoolTitle(false), QStringLiteral("Share Processor"));
    EXPECT_EQ(sharePoolTitle(true), QStringLiteral("Add to Pool"));
    EXPECT_EQ(sharePoolPrompt(ProcessorType::megapixelHelios),
              QStringLiteral("Select a group to share a physical Helios unit with:"));
}

TEST(SignalInfrastructureTest, PoolCapacityAndCandidateTexts)
{
    // Custom panels make the pixel totals exact; the ports come from the screens' wiring (one
    // port per column, 20 at most on a screen).
    const auto wired = [](int64_t columns, int64_t pxW, int64_t pxH) {
        // One row high, so the pixel total is simply columns × pxW × pxH and the cases can hit a
        // limit exactly.
        ScreenWall w = test::customWall(columns, 1, pxW, pxH);
        w.signalWiring = columnWiring({w}, false, false);
        return w;
    };
    const struct
    {
        const char *name;
        std::vector<ScreenWall> walls;
        // Both limits are inclusive: exactly 40 ports or 9,000,000 pixels still fit, and one more
        // of either is over. Each case strains one limit only: 20 columns of 10 × 10 come to 2,000
        // pixels, while the pixel cases use two or three ports. Two walls of 3000 × 1500 make
        // 9,000,000, and the 1 × 1 wall adds the last pixel.
        bool over;
    } cases[] = {
        {"40 ports", {wired(20, 10, 10), wired(20, 10, 10)}, false},
        {"41 ports", {wired(20, 10, 10), wired(20, 10, 10), wired(1, 10, 10)}, true},
        {"9,000,000 pixels", {wired(1, 3000, 1500), wired(1, 3000, 1500)}, false},
        {"9,000,001 pixels", {wired(1, 3000, 1500), wired(1, 3000, 1500), wired(1, 1, 1)}, true},
    };
    for (const auto &c : cases) {
        ProcessorPool pool{QUuid::createUuid(), {}};
        // Each wall becomes a group of its own, so a total past the limit is reached only by
        // adding up across the pool's groups.
        for (const ScreenWall &w : c.walls)
            pool.groups.push_back(groupOf({w}));
        EXPECT_EQ(isPoolOverCapacity(pool), c.over) << c.name;
    }

    const ProcessorPool pool{QUuid::createUuid(), {groupOf({wired(20, 10, 10)}), groupOf({wired(20, 10, 10)})}};
    EXPECT_EQ(poolCapacityText(pool), QStringLiteral("Combined: 40 ports · 1 SX40"));

    // Kilopixels by integer division.
    EXPECT_EQ(poolCandidateText(groupOf({wired(1, 1024, 2560)})), QStringLiteral("1 ports · 2621K px"));
    // 27 × 37 is 999 pixels, which rounding would show as 1K. Above, 1024 × 2560 is 2,621,440 and
    // shows as 2621K.
    EXPECT_EQ(poolCandidateText(groupOf({wired(1, 27, 37)})), QStringLiteral("1 ports · 0K px"));
    // A group without screens gives zeros rather than an empty text.
    EXPECT_EQ(poolCandidateText(ProcessorGroup{QUuid::createUuid(), {}}), QStringLiteral("0 ports · 0K px"));
}

// Members of 10 × 5 panels of 192 × 192 pixels (1920 × 960 each).
test::ScreenBuilder remapMember(const QUuid &g, int64_t col, int64_t y)
{
    return makeScreen(10, 5).withCustomPanels(192, 192).inGroup(g).with([&](ScreenWall &w) {
        // A pixel offset, not a column number: 1920 sets a member right beside one that starts at
        // 0, as 10 panels × 192 are 1920.
        w.groupPanelCol = col;
        w.groupCanvasY = y;
    });
}

TEST(SignalInfrastructureTest, RemappedCanvasVerdicts)
{
    const QUuid g = QUuid::createUuid();
    const auto split = [&](std::optional<int64_t> column) {
        return remapMember(g, 0, 0).with([&](ScreenWall &w) {
            // Splits the member at this column and sends the part after it to x = 0, y = 1080.
            // Only the column varies between the cases; the offsets are set even where the split
            // leaves nothing to move.
            w.canvasSplitCol = column;
            w.canvasSplitOffsetX = 0;
            w.canvasSplitOffsetY = 1080;
        });
    };
    const struct
    {
        const char *name;
        std::vector<ScreenWall> walls;
        // The box around the members as placed. "too far down" is 1300 + 960 = 2260 high; "exactly
        // the limit" is 2176 + 1920 = 4096 by 1200 + 960 = 2160. In "split" the second member ends
        // at 768 + 1920 = 2688 and the moved part at 1080 + 960 = 2040. Empty when one member of
        // the pair has no panels.
        std::optional<RemappedCanvas> size;
        // Independent of the size. A member moved down counts as remapped, and so does a split
        // column that is merely set: "split at 0" has the same 3840 × 960 as "side by side", yet
        // is remapped. The last case is remapped though it has no size at all.
        bool remapped;
        // The margins are what the limit leaves over: for 3840 × 960 that is 4096 − 3840 = 256 and
        // 2160 − 960 = 1200. Null where there is no size to describe.
        const char *limitLine;
    } cases[] = {
        {"side by side", {remapMember(g, 0, 0), remapMember(g, 1920, 0)}, RemappedCanvas{3840, 960}, false,
         "Fits within 4096×2160 — 256px × 1200px margin"},
        {"moved down", {remapMember(g, 0, 0), remapMember(g, 1920, 960)}, RemappedCanvas{3840, 1920}, true,
         "Fits within 4096×2160 — 256px × 240px margin"},
        {"too far down", {remapMember(g, 0, 0), remapMember(g, 1920, 1300)}, RemappedCanvas{3840, 2260}, true,
         "Exceeds 4096×2160 maximum processor resolution"},
        {"exactly the limit", {remapMember(g, 0, 0), remapMember(g, 2176, 1200)}, RemappedCanvas{4096, 2160}, true,
         "Fits within 4096×2160 — 0px × 0px margin"},
        {"one pixel wider", {remapMember(g, 0, 0), remapMember(g, 2177, 1200)}, RemappedCanvas{4097, 2160}, true,
         "Exceeds 4096×2160 maximum processor resolution"},
        // 4 columns from the member's place, 6 from x = 0 at y = 1080, both 960 tall.
        {"split", {split(4), remapMember(g, 768, 0)}, RemappedCanvas{2688, 2040}, true,
         "Fits within 4096×2160 — 1408px × 120px margin"},
        // A split column left at the edge or beyond the width draws the member whole.
        {"split at 0", {split(0), remapMember(g, 1920, 0)}, RemappedCanvas{3840, 960}, true,
         "Fits within 4096×2160 — 256px × 1200px margin"},
        {"split at the width", {split(10), remapMember(g, 1920, 0)}, RemappedCanvas{3840, 960}, true,
         "Fits within 4096×2160 — 256px × 1200px margin"},
        {"split beyond the width", {split(14), remapMember(g, 1920, 0)}, RemappedCanvas{3840, 960}, true,
         "Fits within 4096×2160 — 256px × 1200px margin"},
        {"one configured member", {remapMember(g, 0, 0), remapMember(g, 0, 960).with([](ScreenWall &w) { w.widthPanels = 0; })},
         std::nullopt, true, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<RemappedCanvas> size = remappedCanvasSize(c.walls[0], c.walls);
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(isGroupCanvasRemapped(c.walls[0], c.walls), c.remapped);
        // Without a size there is nothing to describe, so the case holding a null line skips this
        // check.
        if (size && c.limitLine) {
            EXPECT_EQ(canvasLimitLine(*size), QString::fromUtf8(c.limitLine));
        }
    }
    // Only the group's first screen has a remapped canvas.
    const std::vector<ScreenWall> pair{remapMember(g, 0, 0), remapMember(g, 1920, 960)};
    // Asking about the second member gives no size, though the pair does have one when asked
    // through its first.
    EXPECT_FALSE(remappedCanvasSize(pair[1], pair));
    EXPECT_EQ(remappedCanvasLine(RemappedCanvas{3840, 1920}), QStringLiteral("Remapped Canvas: 3840 × 1920 px"));
    // One limit for every processor: 8192 wide would suit a Helios, yet exceeds.
    EXPECT_EQ(canvasLimitLine(RemappedCanvas{5000, 2000}), QStringLiteral("Exceeds 4096×2160 maximum processor resolution"));
    EXPECT_TRUE(remappedCanvasFits(RemappedCanvas{4096, 2160}));
    // The width sits exactly on its limit, so the single extra pixel of height must decide the
    // verdict.
    EXPECT_FALSE(remappedCanvasFits(RemappedCanvas{4096, 2161}));
}

} // namespace
} // namespace vm
