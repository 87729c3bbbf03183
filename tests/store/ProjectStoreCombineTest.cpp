/*
 * Checks what combining screens into one processor group leaves in the store: membership,
 * subgroups, canvas places, colour, redundancy, the signal route and the number of writes. Most
 * tests load short screen specs, call combineScreens with a primary and a set of chosen ids, then
 * compare the screens with expected text or fields. The last one opens a show file instead,
 * combines a Helios screen with one on another processor, and compares the live project with its
 * saved form. Throughout, the order of the screen list, not the choice of primary, decides which
 * screen is the group's first.
 */
#include "OpsTestSupport.h"

#include "model/SignalSectionTexts.h"
#include "support/OpenedReproShow.h"
#include "support/ShowFigures.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>

namespace vm {
namespace {

using test::ScreenSpec;

class CombineTest : public test::OpsFixture
{
protected:
    // The set sorts by id, so the order of the labels is lost. Expected places therefore follow
    // the screen list, never the order in which a case names its chosen screens.
    std::set<QUuid> ids(const QStringList &labels)
    {
        std::set<QUuid> result;
        for (const QString &label : labels)
            result.insert(id(label));
        return result;
    }

    // "name:colour" per screen.
    QString colours() const
    {
        QStringList parts;
        for (const ScreenWall &w : store.walls())
            parts << QStringLiteral("%1:%2").arg(w.name).arg(w.colorIndex);
        return parts.join(QLatin1Char(' '));
    }
};

TEST_F(CombineTest, Membership)
{
    struct Case
    {
        const char *what;
        // The values of a spec are, in order, name, group, subgroup, pool and width in panels; an
        // empty string leaves that one out, as in the pool case.
        std::vector<ScreenSpec> screens;
        QString primary;
        // Empty means that nothing is combined: the primary is taken out of its group and stands
        // alone.
        QStringList chosen;
        // One entry per screen in list order, as name[group,subgroup,pool]. A dash stands for
        // none, and new1 for a group that the call made rather than one from the specs.
        QString layout;
        QString positions; // screens outside the new group keep theirs (1000 + 7 * index, 33)
    };
    // Screens of the new group are placed left to right from 0. A default screen takes 960 px, so
    // three start at 0, 960 and 1920; X, 10 panels wide, takes 1920 px and pushes P there. An old
    // group lives on as a subgroup if two or more of its screens join, or if the primary comes
    // from it, even alone. A group left with one screen dissolves.
    const Case cases[] = {
        {"two standalone screens", {{"A"}, {"B"}}, "A", {"B"}, "A[new1,-,-] B[new1,-,-]", "A:0,0 B:960,0"},
        {"a group of two recombined keeps itself as a subgroup",
         {{"P", "G"}, {"N", "G"}},
         "P",
         {"N"},
         "P[new1,G,-] N[new1,G,-]",
         "P:0,0 N:960,0"},
        {"an old group and a standalone screen",
         {{"P", "G"}, {"N", "G"}, {"X"}},
         "P",
         {"N", "X"},
         "P[new1,G,-] N[new1,G,-] X[new1,-,-]",
         "P:0,0 N:960,0 X:1920,0"},
        {"two screens taken from another group form a subgroup; the one left dissolves",
         {{"P"}, {"A", "H"}, {"B", "H"}, {"C", "H"}},
         "P",
         {"A", "B"},
         "P[new1,-,-] A[new1,H,-] B[new1,H,-] C[-,-,-]",
         "P:0,0 A:960,0 B:1920,0 C:1021,33"},
        {"one screen taken from another group joins without subgroup",
         {{"P"}, {"A", "H"}, {"B", "H"}, {"C", "H"}},
         "P",
         {"A"},
         "P[new1,-,-] A[new1,-,-] B[H,-,-] C[H,-,-]",
         "P:0,0 A:960,0 B:1014,33 C:1021,33"},
        {"the primary alone of its old group still carries it as subgroup",
         {{"P", "G"}, {"N", "G"}, {"X"}},
         "P",
         {"X"},
         "P[new1,G,-] N[-,-,-] X[new1,-,-]",
         "P:0,0 N:1007,33 X:960,0"},
        {"set standalone out of a group of three", {{"P", "G", "S"}, {"N", "G"}, {"M", "G"}}, "P", {},
         "P[-,-,-] N[G,-,-] M[G,-,-]", "P:1000,33 N:1007,33 M:1014,33"},
        {"set standalone out of a group of two: the rest keeps its subgroup",
         {{"P", "G", "S"}, {"N", "G", "S"}},
         "P",
         {},
         "P[-,-,-] N[-,S,-]",
         "P:1000,33 N:1007,33"},
        {"earlier subgroups are replaced",
         {{"P", "G", "S"}, {"N", "G", "S"}, {"M", "G"}},
         "P",
         {"N", "M"},
         "P[new1,G,-] N[new1,G,-] M[new1,G,-]",
         "P:0,0 N:960,0 M:1920,0"},
        {"two old groups each keep their subgroup",
         {{"P", "G"}, {"N", "G"}, {"A", "H"}, {"B", "H"}},
         "P",
         {"N", "A", "B"},
         "P[new1,G,-] N[new1,G,-] A[new1,H,-] B[new1,H,-]",
         "P:0,0 N:960,0 A:1920,0 B:2880,0"},
        {"pools are left alone", {{"A", "", "", "P1"}, {"B", "", "", "P2"}}, "A", {"B"}, "A[new1,-,P1] B[new1,-,P2]",
         "A:0,0 B:960,0"},
        {"unknown chosen screens are skipped", {{"A"}, {"B"}}, "A", {"B", "nobody"}, "A[new1,-,-] B[new1,-,-]",
         "A:0,0 B:960,0"},
        {"a primary listed after the chosen screen is placed after it",
         {{"X", "", "", "", 10}, {"P"}},
         "P",
         {"X"},
         "X[new1,-,-] P[new1,-,-]",
         "X:0,0 P:1920,0"},
        {"a missing primary still groups the chosen screens", {{"A"}, {"B"}}, "nobody", {"A", "B"},
         "A[new1,-,-] B[new1,-,-]", "A:0,0 B:960,0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        load(c.screens);
        store.combineScreens(id(c.primary), ids(c.chosen));
        // The text also covers screens that were not chosen, so a change to a bystander fails the
        // case too.
        EXPECT_EQ(layout(), c.layout);
        EXPECT_EQ(positions(), c.positions);
        EXPECT_TRUE(store.isDirty());
    }
}

TEST_F(CombineTest, TheGroupTakesColourAndRedundancyOfItsFirstScreen)
{
    ScreenSpec x{"X"};
    x.redundancy = false;
    load({x, {"Y"}, {"P"}});
    // P is the primary but X stands first in the list, so P must take colour 0 and the missing
    // redundancy from X. Y, outside the group, shows that nothing else is touched.
    store.combineScreens(id("P"), ids({"X"}));
    EXPECT_EQ(colours(), QStringLiteral("X:0 Y:1 P:0"));
    EXPECT_FALSE(screen("P").redundancy);
    EXPECT_TRUE(screen("Y").redundancy);
}

TEST_F(CombineTest, EachFieldIsItsOwnWrite)
{
    load({{"A"}, {"B"}});
    store.combineScreens(id("A"), ids({"B"}));
    // Clear the group of the primary, then of the chosen screen; group and subgroup of both; colour and
    // redundancy of both; two positions of both.
    EXPECT_EQ(writes, 1 + 1 + 4 + 4 + 4);
}

TEST_F(CombineTest, TheNewGroupIsRoutedAsOneOnItsFirstScreen)
{
    std::vector<test::RouteCall> log;
    store.setSignalRouter(test::recordingRouter(log));
    load({{"A"}, {"B"}, {"C"}});
    store.combineScreens(id("B"), ids({"A"}));
    const ScreenWall &a = screen("A");
    // routedBy gives the number of the router call whose result the screen holds, counted from 1.
    // Zero would mean no route, and the index below would wrap around.
    ASSERT_GT(test::routedBy(a), 0);
    // Looked up by number because the log may also hold calls made before the combine, such as
    // those for the three lone screens at load.
    const test::RouteCall &call = log.at(static_cast<size_t>(test::routedBy(a) - 1));
    // B is the primary, yet A comes first: the members reach the router in list order.
    EXPECT_EQ(call.memberIDs, (std::vector<QUuid>{id("A"), id("B")}));
    EXPECT_EQ(a.processorGroupID, screen("B").processorGroupID);
}

// "Lead M2B" (signal redundancy on) and "Side Helios" (Dual Helios: processor redundancy, no
// signal redundancy) combined, then parted again as the combined-screen groups part them: the
// Helios keeps its mode, the lead's signal redundancy settled with it as opening the file settles
// it, so every figure reads the same live, on a fresh thread and reopened (4 ports on Side Helios,
// not 8, with the network switches and fibres of its ports: its four bands of one row stand as one
// canvas, and the 24 panels of the three its window shows, 539,392 px, take two ports of 510,000
// px at 150 Hz on 2.5 GbE, each copied on the backup Helios).
using CombinedHeliosTest = test::OpenedReproShow<>;

TEST_F(CombinedHeliosTest, AHeliosMemberUnderAnotherProcessorsLeadReadsTheSameLiveAndReopened)
{
    const QString file = QStringLiteral("combine-M2B-lead-with-dual-helios-then-ungroup-all-ports-12-live-6-reopened.ledproject");
    const auto named = [this](const char *name) {
        for (const ScreenWall &w : store.walls()) {
            if (w.name == QLatin1String(name))
                return w.id;
        }
        // ASSERT_ macros return void and so cannot be used in a lambda that returns an id; this
        // records the failure and goes on with a null id.
        ADD_FAILURE() << "no screen " << name;
        return QUuid();
    };
    const auto groupOf = [this](const QUuid &id) { return store.findWall(id)->processorGroupID.value_or(QUuid()); };
    struct Case
    {
        const char *name;
        std::function<void(QUuid lead, QUuid side)> steps;
        // Whether the Helios still belongs to a group after the steps.
        bool grouped;
    };
    const Case cases[] = {
        {"combined, then Ungroup All",
         [&](QUuid lead, QUuid side) {
             store.combineScreens(lead, {side});
             // The group id is read only now, since the combine above has just made it.
             store.ungroupAll(groupOf(lead));
         },
         false},
        {"combined from the Helios's side, then the Helios taken out",
         [&](QUuid lead, QUuid side) {
             store.combineScreens(side, {lead});
             store.removeFromProcessorGroup(side);
         },
         false},
        {"combined, the group's signal redundancy turned off and on again as the editor writes it",
         [&](QUuid lead, QUuid side) {
             store.combineScreens(lead, {side});
             for (const bool on : {false, true}) {
                 store.updateWall(lead, [on](ScreenWall &w) { w.redundancy = on; });
                 // The last pass writes true through the group, yet the checks below still expect
                 // the Helios without signal redundancy: the store has to settle it after such a
                 // write.
                 store.updateGroupWalls(groupOf(lead), [on](ScreenWall &w) { w.redundancy = on; });
             }
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one file name, so a copy left by the case before must not be there when
        // the next one opens.
        QFile::remove(dir.filePath(file));
        open(file);
        const QUuid lead = named("Lead M2B");
        const QUuid side = named("Side Helios");
        c.steps(lead, side);
        // Looked up after the steps, so that it shows the screen as they left it.
        const ScreenWall &helios = *store.findWall(side);
        EXPECT_EQ(helios.processorGroupID.has_value(), c.grouped);
        EXPECT_EQ(helios.heliosRedundancyMode, HeliosRedundancyMode::dualHelios);
        EXPECT_TRUE(helios.processorRedundancy);
        EXPECT_FALSE(helios.redundancy);
        // Works on a copy because settling changes its argument. A false result means there was
        // nothing to change, so the live state is already the settled one.
        ScreenWall settled = helios;
        EXPECT_FALSE(settleHeliosRedundancy(settled)) << "a state opening would change";
        EXPECT_TRUE(store.findWall(lead)->redundancy);
        // The port count of 4 is for the Helios standing alone, so the case that stays grouped
        // leaves it out.
        if (!c.grouped) {
            const test::ShowFigures figures = test::showFigures(store);
            const auto entry = std::find_if(figures.entries.begin(), figures.entries.end(),
                                            [](const test::EntryFigures &e) { return e.name == QLatin1String("Side Helios"); });
            ASSERT_NE(entry, figures.entries.end());
            EXPECT_EQ(entry->ports, 4);
        }
        // Saved under another name than the opened show, and run for grouped and parted cases
        // alike.
        test::expectOneReading(store, dir.filePath(QStringLiteral("saved.ledproject")));
    }
}

} // namespace
} // namespace vm
