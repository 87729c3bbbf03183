// A group that mixes LED screens and projectors reads the same whatever member stands first: the
// gear list, the summary's figures and the summary PDF's, the gear CSV and every member's signal
// card are those of the same group with an LED screen first.

#include "exports/GearListCsv.h"
#include "model/GroupMembership.h"
#include "model/ProcessorGroup.h"
#include "model/SignalInfrastructure.h"
#include "store/ProjectStore.h"
#include "summary/SummaryFigures.h"
#include "summary/SummaryPDF.h"
#include "summary/SummaryPDFWiring.h"
#include "support/GeneratedGroup.h"
#include "support/OpenedReproShow.h"
#include "support/ScreenBuilder.h"
#include "support/SeededGenerator.h"
#include "support/ShowFigures.h"
#include "support/TestSupport.h"
#include "wiring/router/WiringAutoRouter.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace vm {
namespace {

const QString kCat5e = QStringLiteral("Ethernet Cat5e Cable");

// The gear line's count and spare, absent without the line.
std::optional<std::pair<int64_t, int64_t>> gearLine(const ProjectStore &store, const QString &name)
{
    for (const GearItem &item : store.gearListItems()) {
        if (item.name == name)
            return std::pair(item.calculated, item.spare);
    }
    return std::nullopt;
}

// Every figure the pages read of a show, member order left out: the totals and gear lines, each
// entry's plan, the summary PDF's overview and processor lines, the gear CSV and the signal card
// of each screen by its id.
struct OrderFreeFigures
{
    test::ShowFigures show;
    int64_t pdfProcessors = 0;
    int64_t pdfPorts = 0;
    double pdfWeight = 0;
    std::vector<QString> pdfUnitWarnings;
    std::vector<QString> pdfPortWarnings;
    QStringList processorLines;
    QString csv;
    std::vector<std::pair<QUuid, SignalInfrastructureCard>> cards;

    bool operator==(const OrderFreeFigures &) const = default;
};

std::string describe(const OrderFreeFigures &f)
{
    QStringList lines;
    lines << QStringLiteral("ports %1 processors %2 pdf %3/%4").arg(f.show.signalPorts).arg(f.show.processorSetups)
                 .arg(f.pdfPorts).arg(f.pdfProcessors);
    for (const auto &[name, qty] : f.show.gear)
        lines << name + QStringLiteral(" ") + QString::number(qty);
    lines << f.processorLines;
    for (const auto &[id, card] : f.cards) {
        QStringList cells;
        for (const StatCell &cell : card.cells)
            cells << cell.label + QStringLiteral("=") + cell.value + QStringLiteral(" ") + cell.unit
                         + QStringLiteral(" ") + cell.warningNote.value_or(QString());
        lines << QStringLiteral("card %1 form %2: ").arg(id.toString()).arg(int(card.form)) + cells.join(QStringLiteral("; "))
                     + QStringLiteral(" | ") + card.headerLine.value_or(QString()) + QStringLiteral(" | ")
                     + card.canvasLine.value_or(QString());
    }
    return lines.join(QLatin1Char('\n')).toStdString();
}

OrderFreeFigures orderFreeFigures(const ProjectStore &store)
{
    OrderFreeFigures f;
    f.show = test::showFigures(store);
    // An entry is named after its first member: a name, not a figure.
    for (test::EntryFigures &entry : f.show.entries)
        entry.name.clear();
    const SummaryPDFInput input = summaryPDFInput(store, false, QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
    f.pdfProcessors = input.processorCount;
    f.pdfPorts = input.signalPorts;
    f.pdfWeight = input.totalWeightLbs;
    f.pdfUnitWarnings = input.unitWarnings;
    f.pdfPortWarnings = input.portWarnings;
    for (const GridEntry &entry : gridEntries(input.activeWalls))
        f.processorLines << processorLine(entry);
    // Each line once with its figures; the CSV in the gear list's order.
    f.csv = buildGearListCSV(store.gearListItems());
    std::vector<ScreenWall> walls = store.walls();
    std::sort(walls.begin(), walls.end(), [](const ScreenWall &a, const ScreenWall &b) { return a.id < b.id; });
    for (const ScreenWall &wall : walls) {
        if (showsSignalInfrastructureCard(wall))
            f.cards.emplace_back(wall.id, signalInfrastructureCard(wall, store.walls()));
    }
    return f;
}

// Moves the member to the top of its group with the member list's arrows; then down, one place at
// a time, to the bottom; `check` after every move.
template <typename Check>
void walkThroughEveryPlace(ProjectStore &store, const QUuid &member, const QUuid &group, Check check)
{
    while (store.moveGroupMember(member, group, -1))
        check("up");
    while (store.moveGroupMember(member, group, +1))
        check("down");
}

// ---- The named shows ---------------------------------------------------------------------------

class NamedProjectorFirstShowTest : public test::OpenedReproShow<>
{
};

// Graphite 8 x 4 and a projector on SX40, before and after the move arrow put the projector
// first: 16 ports with redundancy, the Cat5e line 16 + 5 either way.
TEST_F(NamedProjectorFirstShowTest, TheCat5eLineStandsWhateverMemberStandsFirst)
{
    for (const char *name : {"gear-group-graphite-8x4-led-first-sx40-cat5e-16.ledproject",
                             "gear-group-graphite-8x4-projector-first-sx40-no-cat5e.ledproject"}) {
        SCOPED_TRACE(name);
        checkOpenedRoutedAndReopened(QString::fromUtf8(name), [&](const char *when) {
            SCOPED_TRACE(when);
            EXPECT_EQ(store.totalSignalPorts(), 16);
            EXPECT_EQ(gearLine(store, kCat5e), (std::pair<int64_t, int64_t>(16, 5)));
            EXPECT_TRUE(buildGearListCSV(store.gearListItems()).contains(QStringLiteral("\"Ethernet Cat5e Cable\",\"Signal\",16,5,21")))
                << buildGearListCSV(store.gearListItems()).toStdString();
            const SummaryPDFInput input = summaryPDFInput(store, false, QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
            EXPECT_EQ(input.signalPorts, 16);
            const auto cat5e = std::find_if(input.gearItems.begin(), input.gearItems.end(),
                                            [](const GearItem &item) { return item.name == kCat5e; });
            ASSERT_NE(cat5e, input.gearItems.end());
            EXPECT_EQ(cat5e->calculated, 16);
        });
    }
}

// The same show, the projector moved first by the arrows in the program: nothing moves.
TEST_F(NamedProjectorFirstShowTest, MovingTheProjectorFirstMovesNoFigure)
{
    open(QStringLiteral("gear-group-graphite-8x4-led-first-sx40-cat5e-16.ledproject"));
    const OrderFreeFigures before = orderFreeFigures(store);
    const auto found = std::find_if(store.walls().begin(), store.walls().end(),
                                    [](const ScreenWall &w) { return isProjector(w); });
    ASSERT_NE(found, store.walls().end());
    const ScreenWall projector = *found;
    walkThroughEveryPlace(store, projector.id, *projector.processorGroupID, [&](const char *move) {
        SCOPED_TRACE(move);
        const OrderFreeFigures now = orderFreeFigures(store);
        EXPECT_EQ(now, before) << describe(now) << "\n--- LED first:\n" << describe(before);
        EXPECT_EQ(gearLine(store, kCat5e), (std::pair<int64_t, int64_t>(16, 5)));
    });
}

// MCTRL660 group whose first screen was typed to 0 rows: the other member's card reads what the
// group's figures and the pages read, its hand route's unit past the plan flagged.
TEST_F(NamedProjectorFirstShowTest, AMembersCardReadsWhatTheGroupReads)
{
    open(QStringLiteral("member-card-16-ports-group-first-empty-mctrl660.ledproject"));
    const auto s5 = std::find_if(store.walls().begin(), store.walls().end(),
                                 [](const ScreenWall &w) { return w.name == QStringLiteral("S5"); });
    ASSERT_NE(s5, store.walls().end());
    const std::vector<ProcessorGroupRef> groups = store.processorGroupRefs();
    const auto entry = std::find_if(groups.begin(), groups.end(), [&](const ProcessorGroupRef &ref) {
        return std::find(ref.walls.begin(), ref.walls.end(), &*s5) != ref.walls.end();
    });
    ASSERT_NE(entry, groups.end());
    const QString flag = QStringLiteral("a chain on MCTRL660 #2, a unit the plan has not: route again");
    ASSERT_EQ(wiringOverrunText(entry->members()), flag);
    ASSERT_EQ(plannedSignalPorts(entry->members()), 4.0);

    const SignalInfrastructureCard card = signalInfrastructureCard(*s5, store.walls());
    ASSERT_FALSE(card.cells.empty());
    EXPECT_EQ(card.cells.front().value, QStringLiteral("4"));
    EXPECT_EQ(card.cells.front().warningNote, flag);
    EXPECT_EQ(card.canvasLine.value_or(QString()).endsWith(QStringLiteral(" · 4 ports")), true)
        << card.canvasLine.value_or(QString()).toStdString();
}

// ---- Generated groups ----------------------------------------------------------------------------

// LED screens of one stock product on a processor drawn at random, and projectors that joined
// with their own processor and signal settings (joining leaves those alone), combined with an LED
// screen first: every projector walked through every place by the arrows reads as the group with
// the LED screen first, before and after routing again.
TEST(GeneratedProjectorFirstGroupTest, EveryPlaceOfAProjectorReadsAsTheLedScreenFirst)
{
    for (const uint64_t seed : test::sweepSeeds(10, 7919)) {
        SCOPED_TRACE(seed);
        test::SeededGenerator gen(seed);
        test::clearSettings();
        ProjectStore store;
        store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
        store.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized);
        store.newProject();

        const ProcessorType processor = gen.anyCase<ProcessorType>();
        const bool redundancy = gen.chance(50);
        std::vector<ScreenWall> walls;
        const int64_t leds = gen.between(1, 3);
        for (int64_t i = 0; i < leds; ++i) {
            walls.push_back(test::makeScreen(test::anyStockLedProduct(gen), gen.between(1, 6), gen.between(1, 4))
                                .named(QStringLiteral("L%1").arg(i + 1))
                                .withProcessor(processor)
                                .withRedundancy(redundancy)
                                .with([&](ScreenWall &w) { w.wiringRoutingMode = gen.anyCase<WiringRoutingMode>(); }));
        }
        const int64_t projectors = gen.between(1, 2);
        for (int64_t i = 0; i < projectors; ++i) {
            walls.push_back(test::makeScreen(ProductType::projector, gen.between(1, 2), 1)
                                .named(QStringLiteral("P%1").arg(i + 1))
                                .withProcessor(gen.anyCase<ProcessorType>())
                                .withRedundancy(gen.chance(50))
                                .with([&](ScreenWall &w) {
                                    w.processorRedundancy = gen.chance(50);
                                    w.frequency = gen.anyCase<Frequency>();
                                    w.bitDepth = gen.anyCase<BitDepth>();
                                    w.portFormula = gen.anyCase<PortFormula>();
                                    w.wiringRoutingMode = gen.anyCase<WiringRoutingMode>();
                                }));
        }
        store.setWalls(walls);
        std::vector<QUuid> ids;
        for (const ScreenWall &w : store.walls())
            ids.push_back(w.id);
        const std::optional<QUuid> group = test::combineIntoGroup(store, ids, gen);
        ASSERT_TRUE(group);
        if (gen.chance(50))
            routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
        const OrderFreeFigures ledFirst = orderFreeFigures(store);

        int moves = 0;
        for (const QUuid &id : ids) {
            const ScreenWall *member = store.findWall(id);
            if (!member || !isProjector(*member))
                continue;
            walkThroughEveryPlace(store, id, *group, [&](const char *move) {
                SCOPED_TRACE(move);
                ++moves;
                const OrderFreeFigures now = orderFreeFigures(store);
                ASSERT_EQ(now, ledFirst) << describe(now) << "\n--- LED first:\n" << describe(ledFirst);
            });
            // Routed again where the projector stands last.
            routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
            ASSERT_EQ(orderFreeFigures(store), ledFirst) << "routed again";
        }
        // Each projector stood in every place: first, and last again.
        EXPECT_GE(moves, 2 * int(leds));
    }
}

} // namespace
} // namespace vm
