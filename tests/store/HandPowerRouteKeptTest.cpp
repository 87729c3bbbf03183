// A power route made by hand in the Wiring tab is the user's, as a signal one is: no write of the
// screens, no group change, open, undo or redo takes an entry out of it or routes it again; the
// pages read it fitted to the screens as they stand, and a write that ends where it began leaves
// the same circuits. Only the user routes it again.

#include "support/ChainsText.h"
#include "support/GeneratedGroup.h"
#include "support/OpenedReproShow.h"
#include "support/ScreenBuilder.h"
#include "support/SeededGenerator.h"
#include "support/ShowFigures.h"
#include "support/TestSupport.h"
#include "support/TypedEntry.h"

#include "model/BoundedNumberEntry.h"
#include "model/GroupMembership.h"
#include "model/LiveFieldEntry.h"
#include "model/ModelLimits.h"
#include "model/PanelGrid.h"
#include "model/PowerCircuitWalk.h"
#include "model/PowerPhase.h"
#include "model/ScreenPowerWeight.h"
#include "store/ProcessorChoice.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringHandRouting.h"
#include "wiring/router/WiringScope.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QUndoStack>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vm {
namespace {

using Generator = test::SeededGenerator;

// A screen as the texts below name it, whatever its place in the list.
std::string screenName(const ScreenWall &wall)
{
    return wall.id.toString(QUuid::WithoutBraces).left(4).toStdString();
}

// A power wiring as text: who made it, then each circuit that carries panels with its address
// and phase, each panel with the screen it names.
std::string powerText(const SharedOptional<PowerWiringData> &wiring, const std::vector<ScreenWall> &walls)
{
    if (!wiring)
        return "no wiring";
    std::string text = wiring->handMade ? "by hand" : wiring->routedUnder ? "routed" : "of unknown origin";
    for (size_t d = 0; d < wiring->distros.size(); ++d) {
        const PowerDistro &distro = wiring->distros[d];
        for (size_t s = 0; s < distro.socapexOutputs.size(); ++s) {
            const SocapexOutput &output = distro.socapexOutputs[s];
            for (size_t c = 0; c < output.circuits.size(); ++c) {
                const True1Circuit &circuit = output.circuits[c];
                if (circuit.panelChain.empty())
                    continue;
                text += "; " + distro.label.toStdString() + " / " + output.label.toStdString() + " / circuit "
                        + std::to_string(c + 1) + " " + storedText(circuit.phase).toStdString() + ":";
                for (const PanelCoord &p : circuit.panelChain) {
                    const auto screen = std::find_if(walls.begin(), walls.end(),
                                                     [&](const ScreenWall &w) { return w.id == p.wallID; });
                    text += " " + (screen == walls.end() ? std::string("?") : screenName(*screen)) + "("
                            + std::to_string(p.col) + "," + std::to_string(p.row) + ")";
                }
            }
        }
    }
    return text;
}

// Every power wiring made by hand in the project, whichever screen holds it.
std::multiset<std::string> handPowerRoutes(const ProjectStore &store)
{
    std::multiset<std::string> routes;
    for (const ScreenWall &w : store.walls()) {
        if (w.powerWiring && w.powerWiring->handMade)
            routes.insert(powerText(w.powerWiring, store.walls()));
    }
    return routes;
}

std::map<QUuid, std::string> handSignalRoutes(const ProjectStore &store)
{
    std::map<QUuid, std::string> routes;
    for (const ScreenWall &w : store.walls()) {
        if (w.signalWiring && w.signalWiring->handMade)
            routes.emplace(w.id, test::madeRouteText(w.signalWiring));
    }
    return routes;
}

// What the Wiring tab and the pages read of the power: every screen's circuits, the warnings
// each names, the phases, the Socapex outputs and the power gear.
std::string powerReading(const ProjectStore &store)
{
    std::string text;
    for (const ScreenWall &w : store.walls())
        text += screenName(w) + ": " + powerText(w.powerWiring, store.walls()) + "\n";
    // The circuits the sidebar and the pages read for each screen or group: its wiring fitted to
    // its screens as they stand.
    for (const ScreenWall &w : store.walls()) {
        const std::vector<const ScreenWall *> active = wiringActiveWalls(store.walls(), w.id);
        const ScreenWall *primary = wiringPrimaryWall(active);
        if (!primary || primary != &w || !hasPanels(w) || isProjector(w))
            continue;
        const auto from = std::find(active.begin(), active.end(), primary);
        const std::vector<const ScreenWall *> list(from, active.end());
        text += screenName(w) + " read: "
                + powerText(PowerWiringData{*powerDistrosForFigures(list, store.powerStandard())}, store.walls())
                + "\n";
    }
    for (const QString &warning : powerWiringWarnings(store.walls(), store.powerStandard()))
        text += "warning: " + warning.toStdString() + "\n";
    const auto phases = [&](const char *name, const ProjectStore::PhaseValues &values) {
        text += std::string(name) + ":";
        for (const auto &[phase, value] : values)
            text += " " + QString::number(value, 'f', 3).toStdString();
        text += "\n";
    };
    phases("phases", store.phaseLoads());
    phases("phases at full white", store.phaseLoadsFullWhite());
    phases("amps", store.phaseAmps());
    text += "Socapex outputs: " + std::to_string(store.usedSocapexOutputCount()) + "\n";
    return text;
}

bool openAsTheProgram(ProjectStore &store, const QString &path)
{
    store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    store.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized);
    return store.openProject(path);
}

// Keys typed into a size field as the editor's field takes them, after Ctrl+A: each change of
// the text written as it is typed, '<' a Backspace, and '\n' Return, which ends the entry (a
// refused one puts the screens back as the entry found them).
void typeEntry(ProjectStore &store, const QUuid &id, LiveFieldRules rules, const std::string &keys)
{
    LiveFieldEntry entry(id, std::move(rules));
    QString text;
    for (const char key : keys) {
        if (key == '\n') {
            const LiveFieldFinish result = entry.finish(text, store.walls());
            if (result.undo)
                store.updateWalls(result.undo->ids, result.undo->edit);
            if (result.write)
                store.updateWall(id, *result.write);
            text = result.text;
            continue;
        }
        text = key == '<' ? text.chopped(text.isEmpty() ? 0 : 1) : text + QLatin1Char(key);
        if (const std::optional<WallEdit> write = entry.typed(text, store.walls(), true)) {
            store.updateWall(id, *write);
            entry.written(store.walls());
        }
    }
}

LiveFieldRules widthRules()
{
    return {liveWidthEntry, commitWidthText, widthFieldText, [](const ScreenWall &w) { return w.widthPanels; },
            [](ScreenWall &w, int64_t v) { w.widthPanels = v; }, emptyEntryMessage(1, kMaxPanelsPerSide)};
}

LiveFieldRules heightRules()
{
    return {liveHeightEntry, commitHeightText, effectiveRowsText, [](const ScreenWall &w) { return w.heightRows; },
            [](ScreenWall &w, int64_t v) { w.heightRows = v; }, emptyEntryMessage(1, kMaxPanelsPerSide)};
}

// The circuit holding the panel, 1-based as the sidebar names it: "Distro 1 / SOC 2 / circuit 2".
std::string circuitOf(const ScreenWall &holder, const PanelCoord &panel)
{
    const std::optional<PowerCircuitAddress> at = circuitHoldingPanel(holder, panel);
    if (!at)
        return "on no circuit";
    return "Distro " + std::to_string(at->distroIndex + 1) + " / SOC " + std::to_string(at->socapexIndex + 1)
           + " / circuit " + std::to_string(at->circuitIndex + 1);
}

class HandPowerRouteKeptTest : public test::OpenedReproShow<>
{
protected:
    HandPowerRouteKeptTest() { store.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized); }
};

// Graphite 8 x 4 on an SX40, one power click having moved panel (1,1) from circuit 1 to circuit
// 2 of Distro 1 / SOC 2. Each entry ends where it began; the click stands through it.
TEST_F(HandPowerRouteKeptTest, TheMovedPanelStaysOnItsCircuitThroughEveryEntry)
{
    const QString name = QStringLiteral("power-hand-route-graphite-8x4-sx40-circuit-moved-by-hand.ledproject");
    struct Case
    {
        const char *what;
        bool height;
        const char *keys;
        const char *back; // keys that bring the size back, if the entry does not
    };
    const Case cases[] = {
        {"width 9 then 8", false, "9\n", "8\n"},
        {"height 5 then 4", true, "5\n", "4\n"},
        {"width 99999999, refused", false, "99999999\n", ""},
        {"width 1a, refused", false, "1a\n", ""},
        {"width 1 then 8", false, "1\n", "8\n"},
        {"height 1 then 4", true, "1\n", "4\n"},
        {"width erased then 8", false, "12<<\n", "8\n"},
    };
    for (const Case &c : cases) {
        QFile::remove(dir.filePath(name));
        open(name);
        const ScreenWall opened = store.walls().front();
        ASSERT_TRUE(opened.powerWiring && opened.powerWiring->handMade);
        const PanelCoord moved{1, 1, opened.id};
        ASSERT_EQ(circuitOf(opened, moved), "Distro 1 / SOC 2 / circuit 2");
        const std::string before = powerReading(store);

        typeEntry(store, opened.id, c.height ? heightRules() : widthRules(), c.keys);
        const ScreenWall &during = store.walls().front();
        ASSERT_TRUE(during.powerWiring) << c.what;
        EXPECT_TRUE(*during.powerWiring == *opened.powerWiring) << c.what << ": the wiring as the click left it";
        typeEntry(store, opened.id, c.height ? heightRules() : widthRules(), c.back);

        const ScreenWall &after = store.walls().front();
        EXPECT_EQ(after.widthPanels, 8) << c.what;
        EXPECT_EQ(after.heightRows, 4) << c.what;
        EXPECT_EQ(circuitOf(after, moved), "Distro 1 / SOC 2 / circuit 2") << c.what;
        ASSERT_TRUE(after.powerWiring) << c.what;
        EXPECT_TRUE(*after.powerWiring == *opened.powerWiring) << c.what;
        EXPECT_EQ(powerReading(store), before) << c.what;

        const QString saved = dir.filePath(QStringLiteral("saved.ledproject"));
        ASSERT_TRUE(store.saveProject(saved));
        ProjectStore reopened;
        ASSERT_TRUE(openAsTheProgram(reopened, saved));
        EXPECT_EQ(circuitOf(reopened.walls().front(), moved), "Distro 1 / SOC 2 / circuit 2") << c.what;
        EXPECT_EQ(powerReading(reopened), before) << c.what << ": reopened";
    }
}

// While the screen is one column wider, the route reads as the user left it: the new column's
// panels are named as on no circuit; one column narrower, the panels it lost load no circuit.
TEST_F(HandPowerRouteKeptTest, TheRouteIsReadFittedToTheScreenAsItStands)
{
    open(QStringLiteral("power-hand-route-graphite-8x4-sx40-circuit-moved-by-hand.ledproject"));
    const QUuid id = store.walls().front().id;
    const ProjectStore::PhaseValues full = store.phaseLoadsFullWhite();

    typeEntry(store, id, widthRules(), "9\n");
    const std::vector<QString> wider = powerWiringWarnings(store.walls(), store.powerStandard());
    ASSERT_EQ(wider.size(), 1u);
    EXPECT_TRUE(wider.front().contains(QStringLiteral("4 panels on no circuit"))) << wider.front().toStdString();

    typeEntry(store, id, widthRules(), "7\n");
    EXPECT_TRUE(powerWiringWarnings(store.walls(), store.powerStandard()).empty());
    // Column 7 was a circuit of its own (Distro 1 / SOC 1 / circuit 1, phase X): its load is gone.
    const ProjectStore::PhaseValues narrower = store.phaseLoadsFullWhite();
    const double column = totalWatts(store.walls().front()).value_or(0) / 28.0 * 4.0;
    EXPECT_NEAR(narrower.at(PowerPhase::x), full.at(PowerPhase::x) - column, 1e-6);
    EXPECT_NEAR(narrower.at(PowerPhase::y), full.at(PowerPhase::y), 1e-6);
    EXPECT_NEAR(narrower.at(PowerPhase::z), full.at(PowerPhase::z), 1e-6);
    EXPECT_TRUE(store.walls().front().powerWiring->handMade);

    // Auto-Route is how the user replaces it.
    ASSERT_TRUE(routeActivePower(store, id));
    EXPECT_FALSE(store.walls().front().powerWiring->handMade);
}

// A group's route made by hand stands the same way: a member's size written key by key, the first
// member emptied and given its size again, the members' order swapped and swapped back; a member
// taken out of the group takes the entries on its own panels along, and Undo puts them back.
TEST_F(HandPowerRouteKeptTest, AGroupsHandRouteStandsEveryWriteOfItsMembers)
{
    store.removeWall(store.walls().front().id);
    std::vector<QUuid> ids;
    for (int i = 0; i < 3; ++i) {
        const QUuid id = store.addWall();
        store.updateWall(id, [&](ScreenWall &w) {
            w.product = ProductType::graphite;
            w.widthPanels = 4;
            w.heightRows = 3;
            w.name = QStringLiteral("S%1").arg(i + 1);
        });
        setProcessorType(store, id, ProcessorType::bromptonSX40);
        ids.push_back(id);
    }
    store.combineScreens(ids.front(), {ids[1], ids[2]});
    const QUuid group = *store.wall(ids.front())->processorGroupID;
    store.arrangeGroupInRow(group);
    routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
    // One click moves the second member's first panel onto the first circuit that carries none.
    {
        const std::vector<const ScreenWall *> active = wiringActiveWalls(store.walls(), ids[1]);
        const ScreenWall &primary = *wiringPrimaryWall(active);
        ASSERT_EQ(primary.id, ids.front());
        ASSERT_TRUE(primary.powerWiring);
        std::optional<PowerCircuitAddress> to;
        const std::vector<PowerDistro> &distros = primary.powerWiring->distros;
        for (size_t d = 0; d < distros.size() && !to; ++d) {
            for (size_t s = 0; s < distros[d].socapexOutputs.size() && !to; ++s) {
                const std::vector<True1Circuit> &circuits = distros[d].socapexOutputs[s].circuits;
                for (size_t c = 0; c < circuits.size() && !to; ++c) {
                    if (circuits[c].panelChain.empty())
                        to = PowerCircuitAddress{int64_t(d), int64_t(s), int64_t(c)};
                }
            }
        }
        ASSERT_TRUE(to);
        const std::optional<PowerWiringData> clicked = clickPowerPanel(
            primary, active, *to, PanelCoord{0, 0, ids[1]}, chainCircuitWatts(store.powerStandard()), false);
        ASSERT_TRUE(clicked && clicked->handMade);
        store.updateWall(primary.id, [&](ScreenWall &w) { w.powerWiring = *clicked; });
    }
    const PowerWiringData made = *store.wall(ids.front())->powerWiring;
    const std::string before = powerReading(store);
    const auto holdsTheRoute = [&](const char *when) {
        EXPECT_EQ(handPowerRoutes(store), (std::multiset<std::string>{powerText(made, store.walls())})) << when;
    };

    struct Step
    {
        const char *what;
        std::function<void()> write;
    };
    const auto member = [&](size_t k) { return ids[k]; };
    const Step steps[] = {
        {"S2 width 9", [&] { typeEntry(store, member(1), widthRules(), "9\n"); }},
        {"S2 width 4", [&] { typeEntry(store, member(1), widthRules(), "4\n"); }},
        {"S1 width 99999999, refused", [&] { typeEntry(store, member(0), widthRules(), "99999999\n"); }},
        {"S1 height 1a, refused", [&] { typeEntry(store, member(0), heightRules(), "1a\n"); }},
        {"S1 width 0", [&] { typeEntry(store, member(0), widthRules(), "0\n"); }},
        {"S1 width 4", [&] { typeEntry(store, member(0), widthRules(), "4\n"); }},
        {"S3 moved first", [&] {
             store.moveGroupMember(member(2), group, -1);
             store.moveGroupMember(member(2), group, -1);
         }},
        {"S3 moved back", [&] {
             store.moveGroupMember(member(2), group, 1);
             store.moveGroupMember(member(2), group, 1);
         }},
    };
    for (const Step &step : steps) {
        step.write();
        holdsTheRoute(step.what);
    }
    EXPECT_EQ(powerReading(store), before) << "the writes ended where they began";
    ASSERT_TRUE(store.wall(ids.front())->powerWiring);
    EXPECT_TRUE(*store.wall(ids.front())->powerWiring == made);

    // Taken out of the group, S3 keeps the circuits on its own panels, where they stood, and the
    // group the rest; Undo brings the group's route back whole.
    const auto madeOn = [&](const std::set<QUuid> &screens) {
        PowerWiringData part = made;
        for (PowerDistro &distro : part.distros) {
            for (SocapexOutput &output : distro.socapexOutputs) {
                for (True1Circuit &circuit : output.circuits)
                    std::erase_if(circuit.panelChain, [&](const PanelCoord &p) { return !screens.contains(p.wallID); });
            }
        }
        return powerText(part, store.walls());
    };
    const auto splitAtS3 = [&](const char *when) {
        EXPECT_EQ(handPowerRoutes(store),
                  (std::multiset<std::string>{madeOn({member(0), member(1)}), madeOn({member(2)})}))
            << when;
    };
    QUndoStack stack;
    store.recordWallsStep(stack, QStringLiteral("Remove from Group"), [&] { store.removeFromProcessorGroup(member(2)); });
    splitAtS3("S3 out of the group");
    stack.undo();
    holdsTheRoute("undone");
    EXPECT_EQ(powerReading(store), before) << "undone";
    stack.redo();
    splitAtS3("redone");

    const QString saved = dir.filePath(QStringLiteral("group.ledproject"));
    ASSERT_TRUE(store.saveProject(saved));
    ProjectStore reopened;
    ASSERT_TRUE(openAsTheProgram(reopened, saved));
    EXPECT_EQ(powerReading(reopened), powerReading(store)) << "reopened";
}

// The figures with the entries in an order of their own rather than the list's, and without the
// names a group takes from the member standing first: what must not depend on the order.
test::ShowFigures whateverTheOrder(test::ShowFigures figures, bool withoutNames)
{
    for (test::EntryFigures &entry : figures.entries) {
        if (withoutNames)
            entry.name.clear();
    }
    // Watts added up in another order differ in their last bits.
    const auto rounded = [](double watts) { return std::round(watts * 1e6) / 1e6; };
    for (auto *phases : {&figures.phases, &figures.phasesFullWhite}) {
        for (auto &[phase, watts] : *phases)
            watts = rounded(watts);
    }
    figures.wattsFullWhite = rounded(figures.wattsFullWhite);
    // Every figure of an entry in its key, the zones' own too, so equal entries sort alike.
    const auto key = [](const test::EntryFigures &entry) {
        const CanvasZones &z = entry.zones;
        std::string text = test::describe(std::vector<test::EntryFigures>{entry});
        for (const int64_t figure : {z.bandWidthLimit, z.sectionColumns, z.sectionStep, int64_t(z.alone),
                                     int64_t(z.splitCanvas), int64_t(z.splitColumns)})
            text += " " + std::to_string(figure);
        for (const std::vector<int64_t> &cuts : z.columnRowCuts) {
            text += " |";
            for (const int64_t cut : cuts)
                text += " " + std::to_string(cut);
        }
        return text;
    };
    std::sort(figures.entries.begin(), figures.entries.end(),
              [&](const test::EntryFigures &x, const test::EntryFigures &y) { return key(x) < key(y); });
    return figures;
}

// The hand entries a screen's wirings hold, each with the screen its panel stands on: power as
// "circuit <distro>/<cable>/<n> <phase>: <screen>(col,row)", signal as "<port>: <screen>(col,row)".
std::set<std::string> handEntriesHeldBy(const ScreenWall &holder, const std::vector<ScreenWall> &walls)
{
    const auto name = [&](const PanelCoord &p) {
        const auto screen = std::find_if(walls.begin(), walls.end(), [&](const ScreenWall &w) { return w.id == p.wallID; });
        return (screen == walls.end() ? std::string("?") : screen->name.toStdString() + "#" + screenName(*screen)) + "("
               + std::to_string(p.col) + "," + std::to_string(p.row) + ")";
    };
    std::set<std::string> entries;
    if (holder.powerWiring && holder.powerWiring->handMade) {
        for (const PowerDistro &distro : holder.powerWiring->distros) {
            for (const SocapexOutput &output : distro.socapexOutputs) {
                for (size_t c = 0; c < output.circuits.size(); ++c) {
                    for (const PanelCoord &p : output.circuits[c].panelChain)
                        entries.insert("circuit " + distro.label.toStdString() + "/" + output.label.toStdString() + "/"
                                       + std::to_string(c + 1) + " "
                                       + storedText(output.circuits[c].phase).toStdString() + ": " + name(p));
                }
            }
        }
    }
    if (holder.signalWiring && holder.signalWiring->handMade) {
        for (const SignalPortAssignment &a : holder.signalWiring->madeRoute()) {
            for (const PanelCoord &p : a.panelChain)
                entries.insert("port " + std::to_string(a.portID.processorIndex) + "/"
                               + std::to_string(int(a.portID.xdSection)) + "/" + std::to_string(a.portID.portNumber)
                               + ": " + name(p));
        }
    }
    return entries;
}

// Each screen's hand entries by its name, as the project holds them.
std::map<std::string, std::set<std::string>> handEntriesByScreen(const ProjectStore &store)
{
    std::map<std::string, std::set<std::string>> held;
    for (const ScreenWall &w : store.walls()) {
        std::set<std::string> entries = handEntriesHeldBy(w, store.walls());
        if (!entries.empty())
            held[w.name.toStdString()] = std::move(entries);
    }
    return held;
}

// Those of `entries` that stand on the named screen's panels.
std::set<std::string> entriesOn(const std::set<std::string> &entries, const std::string &screen)
{
    std::set<std::string> on;
    for (const std::string &entry : entries) {
        if (entry.find(": " + screen + "#") != std::string::npos)
            on.insert(entry);
    }
    return on;
}

// The Totals' "38A largest phase": the largest phase's amperes at full white, raised to a whole.
double largestPhaseAmps(const ProjectStore &store)
{
    double most = 0;
    for (const auto &[phase, amps] : store.phaseAmpsFullWhite())
        most = std::max(most, amps);
    return std::ceil(most);
}

// A, Graphite 8 x 4, with circuits and a signal click made by hand (Z9 and an overloaded Y8
// flagged) in a group with B, 2 x 2, standing first and holding the group's wiring. Taking B out,
// with B first or A first: A alone keeps every entry on its panels, B only those on its own; the
// totals read the same both ways, Undo puts the group back, and the file reads the same opened
// afresh.
TEST_F(HandPowerRouteKeptTest, TakingAMemberOutLeavesEachScreenTheEntriesOnItsOwnPanels)
{
    const QString name = QStringLiteral("power-hand-route-group-B-first-A-hand-power-and-signal-click-before-take-out.ledproject");
    open(name);
    ASSERT_EQ(store.walls().size(), 2u);
    ASSERT_EQ(store.walls()[0].name, QStringLiteral("B"));
    const QUuid b = store.walls()[0].id;
    const QUuid a = store.walls()[1].id;
    const QUuid group = *store.walls()[0].processorGroupID;
    const std::set<std::string> groupEntries = handEntriesHeldBy(store.walls()[0], store.walls());
    const std::set<std::string> onA = entriesOn(groupEntries, "A");
    const std::set<std::string> onB = entriesOn(groupEntries, "B");
    ASSERT_EQ(onA.size() + onB.size(), groupEntries.size());
    ASSERT_FALSE(onA.empty());
    const std::vector<QString> warningsBefore = powerWiringWarnings(store.walls(), store.powerStandard());

    struct Order
    {
        const char *what;
        bool aFirst;
    };
    std::vector<test::ShowFigures> figures;
    for (const Order order : {Order{"B first", false}, Order{"A first", true}}) {
        SCOPED_TRACE(order.what);
        ProjectStore live;
        ASSERT_TRUE(openAsTheProgram(live, dir.filePath(name)));
        if (order.aFirst)
            live.moveGroupMember(a, group, -1);
        const std::map<std::string, std::set<std::string>> grouped = handEntriesByScreen(live);
        const std::string groupedPower = powerReading(live);

        QUndoStack stack;
        live.recordWallsStep(stack, QStringLiteral("Remove from Group"), [&] { live.removeFromProcessorGroup(b); });
        ASSERT_FALSE(live.wall(a)->processorGroupID);
        ASSERT_FALSE(live.wall(b)->processorGroupID);
        EXPECT_EQ(handEntriesHeldBy(*live.wall(a), live.walls()), onA);
        EXPECT_EQ(handEntriesHeldBy(*live.wall(b), live.walls()), onB);
        // A's circuits as they were, the overloaded one still flagged; nothing of A's on B.
        const std::vector<QString> warnings = powerWiringWarnings(live.walls(), live.powerStandard());
        EXPECT_EQ(warnings.size(), 1u);
        for (const QString &warning : warnings) {
            EXPECT_TRUE(warning.startsWith(QStringLiteral("A: "))) << warning.toStdString();
            EXPECT_FALSE(warning.contains(QStringLiteral("on no circuit"))) << warning.toStdString();
        }
        EXPECT_DOUBLE_EQ(largestPhaseAmps(live), 38.0);
        EXPECT_EQ(live.totalSignalPorts(), 20);
        figures.push_back(whateverTheOrder(test::showFigures(live), false));

        const QString saved = dir.filePath(QStringLiteral("taken-out.ledproject"));
        ASSERT_TRUE(live.saveProject(saved));
        const test::ShowFigures fresh = whateverTheOrder(
            test::figuresOnAFreshThread(saved, live.powerStandard(), test::OpenedWith::theProgramsRouters), false);
        EXPECT_TRUE(fresh == figures.back()) << "live:\n"
                                             << test::describe(figures.back()) << "opened afresh:\n"
                                             << test::describe(fresh);

        stack.undo();
        EXPECT_EQ(live.wall(a)->processorGroupID, group);
        EXPECT_EQ(live.wall(b)->processorGroupID, group);
        EXPECT_EQ(handEntriesByScreen(live), grouped) << "undone";
        EXPECT_EQ(powerReading(live), groupedPower) << "undone";
        EXPECT_EQ(powerWiringWarnings(live.walls(), live.powerStandard()), warningsBefore) << "undone";
    }
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_TRUE(figures[0] == figures[1]) << "B first:\n"
                                          << test::describe(figures[0]) << "A first:\n"
                                          << test::describe(figures[1]);
}

// A screen whose product becomes a projector keeps no circuit: its power wiring made by hand stays
// stored, but no figure reads it; back to its LED product it reads as before.
TEST_F(HandPowerRouteKeptTest, AProjectorKeepsNoCircuitOfItsStoredWiring)
{
    open(QStringLiteral("graphite-8x4-sx40-hand-power-route-then-product-projector-gear-2-socapex-cables-2-breakouts.ledproject"));
    const QUuid id = store.walls().front().id;
    ASSERT_TRUE(isProjector(store.walls().front()));
    ASSERT_TRUE(store.walls().front().powerWiring && store.walls().front().powerWiring->handMade);
    const auto readsNoCircuit = [&](const char *when) {
        EXPECT_EQ(store.totalWattsFullWhite(), 0.0) << when;
        EXPECT_EQ(store.usedSocapexOutputCount(), 0) << when;
        EXPECT_EQ(test::gearCount(store, QStringLiteral("Socapex Cable")), 0) << when;
        EXPECT_EQ(test::gearCount(store, QStringLiteral("15' Socapex Breakout to NAC3FX-W TRUE1 (Female)")), 0) << when;
        for (const auto &[phase, load] : store.phaseLoads())
            EXPECT_EQ(load, 0.0) << when;
        EXPECT_TRUE(powerWiringWarnings(store.walls(), store.powerStandard()).empty()) << when;
    };
    readsNoCircuit("opened");
    const test::ShowFigures asProjector = test::showFigures(store);

    const PowerWiringData stored = *store.walls().front().powerWiring;
    store.updateWall(id, [](ScreenWall &w) { w.product = ProductType::graphite; });
    ASSERT_TRUE(store.walls().front().powerWiring);
    EXPECT_TRUE(*store.walls().front().powerWiring == stored) << "the entries made by hand stand";
    EXPECT_EQ(store.usedSocapexOutputCount(), 2);
    EXPECT_GT(store.totalWattsFullWhite(), 0.0);

    store.updateWall(id, [](ScreenWall &w) { w.product = ProductType::projector; });
    readsNoCircuit("a projector again");
    EXPECT_TRUE(test::showFigures(store) == asProjector);
    const QString saved = dir.filePath(QStringLiteral("projector.ledproject"));
    ASSERT_TRUE(store.saveProject(saved));
    EXPECT_TRUE(test::figuresOnAFreshThread(saved, store.powerStandard(), test::OpenedWith::theProgramsRouters)
                == asProjector);
}

// ---- Generated runs -----------------------------------------------------------------------------

void addEntry(Generator &gen, ProjectStore &store)
{
    const int64_t members = gen.chance(50) ? 1 : 2;
    std::vector<QUuid> ids;
    for (int64_t i = 0; i < members; ++i) {
        const QUuid id = store.addWall();
        store.updateWall(id, [&](ScreenWall &w) {
            w.product = test::anyStockLedProduct(gen);
            w.widthPanels = gen.between(2, 8);
            w.heightRows = gen.between(2, 5);
            w.redundancy = gen.chance(50);
        });
        setProcessorType(store, id, gen.anyCase<ProcessorType>());
        ids.push_back(id);
    }
    if (members > 1)
        test::combineIntoGroup(store, ids, gen);
}

// A screen with panels, picked at random; none without one.
std::optional<QUuid> anyScreen(Generator &gen, const ProjectStore &store)
{
    std::vector<QUuid> ids;
    for (const ScreenWall &w : store.walls()) {
        if (hasPanels(w))
            ids.push_back(w.id);
    }
    if (ids.empty())
        return std::nullopt;
    return gen.anyOf(ids);
}

// A click of the Wiring tab's power canvas as the tab records it: a circuit of the shown screens'
// wiring highlighted (a new one now and then), then one of their panels.
std::string powerClick(Generator &gen, ProjectStore &store, QUndoStack &stack)
{
    const std::optional<QUuid> shown = anyScreen(gen, store);
    if (!shown)
        return "";
    const std::vector<const ScreenWall *> active = wiringActiveWalls(store.walls(), *shown);
    const ScreenWall *primary = wiringPrimaryWall(active);
    const std::set<PanelCoord> cells = allDisplayCells(active);
    if (!primary || cells.empty())
        return "";
    PowerCircuitAddress circuit{0, 0, gen.between(0, 5)};
    if (primary->powerWiring && !primary->powerWiring->distros.empty() && gen.chance(80)) {
        const std::vector<PowerDistro> &distros = primary->powerWiring->distros;
        circuit.distroIndex = gen.between(0, int64_t(distros.size()) - 1);
        const size_t outputs = distros[size_t(circuit.distroIndex)].socapexOutputs.size();
        if (outputs > 0)
            circuit.socapexIndex = gen.between(0, std::min<int64_t>(int64_t(outputs), 3) - 1);
    }
    const PanelCoord panel = *std::next(cells.begin(), gen.between(0, int64_t(cells.size()) - 1));
    const double watts = chainCircuitWatts(circuitPowerStandard(primary, store.powerStandard()));
    std::optional<PowerWiringData> wiring = clickPowerPanel(*primary, active, circuit, panel, watts, gen.chance(30));
    if (!wiring)
        return "";
    const QUuid id = primary->id;
    store.recordWallsStep(stack, QStringLiteral("Change Power Wiring"), [&] {
        store.updateWall(id, [&](ScreenWall &wall) { wall.powerWiring = std::move(*wiring); });
    });
    return "power click";
}

std::string signalClick(Generator &gen, ProjectStore &store, QUndoStack &stack)
{
    const std::optional<QUuid> shown = anyScreen(gen, store);
    if (!shown)
        return "";
    const std::vector<const ScreenWall *> active = wiringActiveWalls(store.walls(), *shown);
    const ScreenWall *primary = wiringPrimaryWall(active);
    const std::set<PanelCoord> cells = allDisplayCells(active);
    if (!primary || cells.empty())
        return "";
    XDPortID port{0, XDSection::a, 1};
    if (primary->signalWiring && !primary->signalWiring->assignments.empty() && gen.chance(80))
        port = gen.anyOf(primary->signalWiring->assignments).portID;
    const PanelCoord panel = *std::next(cells.begin(), gen.between(0, int64_t(cells.size()) - 1));
    SignalWiringData wiring = clickSignalPanel(*primary, active, port, panel, gen.chance(30));
    const QUuid id = primary->id;
    store.recordWallsStep(stack, QStringLiteral("Change Signal Wiring"), [&] {
        store.updateWall(id, [&](ScreenWall &wall) { wall.signalWiring = std::move(wiring); });
    });
    return "signal click";
}

// Keys for a size field: Ctrl+A and up to two digits (often a leading 1, which writes one column
// or one row first), now and then a refused key or a Backspace, often Return.
std::string anyKeys(Generator &gen)
{
    return test::anyTypedKeys(gen, {{'x', '-', '.', 'a'}, 12, 12, 60});
}

// A size typed key by key, as the field writes it; now and then the same size typed again, which
// ends where it began.
std::string sizeEntry(Generator &gen, ProjectStore &store)
{
    std::vector<QUuid> ids;
    for (const ScreenWall &w : store.walls())
        ids.push_back(w.id);
    const QUuid id = gen.anyOf(ids);
    const bool member = store.findWall(id)->processorGroupID.has_value();
    const bool height = gen.chance(50);
    const test::LiveField field = height ? (member ? test::memberHeightField() : test::heightField())
                                         : (member ? test::memberWidthField() : test::widthField());
    const std::string keys = anyKeys(gen);
    test::typeInto(store, id, field, keys);
    return std::string(height ? "height" : "width") + " \"" + keys + "\"";
}

// Every hand entry of the project, whichever screen holds it.
std::set<std::string> allHandEntries(const ProjectStore &store)
{
    std::set<std::string> entries;
    for (const ScreenWall &w : store.walls())
        entries.merge(handEntriesHeldBy(w, store.walls()));
    return entries;
}

// The hand entries held by a screen other than the one wiring their panel's screen (its group's
// first screen with panels, or itself): none while each stays with its screen.
std::vector<std::string> entriesAwayFromTheirScreens(const ProjectStore &store)
{
    const std::vector<ScreenWall> &walls = store.walls();
    const auto wiring = [&](const QUuid &wallID) -> const ScreenWall * {
        const auto screen = std::find_if(walls.begin(), walls.end(), [&](const ScreenWall &w) { return w.id == wallID; });
        if (screen == walls.end())
            return nullptr;
        const std::vector<const ScreenWall *> unit = wallsGroupedWith(walls, *screen);
        const auto holder = std::find_if(unit.begin(), unit.end(), [](const ScreenWall *w) { return hasPanels(*w); });
        return holder == unit.end() ? nullptr : *holder;
    };
    std::vector<std::string> away;
    for (const ScreenWall &w : walls) {
        std::vector<PanelCoord> panels;
        if (w.powerWiring && w.powerWiring->handMade) {
            forEachPowerCircuit(w.powerWiring->distros, [&](const True1Circuit &circuit) {
                panels.insert(panels.end(), circuit.panelChain.begin(), circuit.panelChain.end());
                return true;
            });
        }
        if (w.signalWiring && w.signalWiring->handMade) {
            for (const SignalPortAssignment &a : w.signalWiring->madeRoute())
                panels.insert(panels.end(), a.panelChain.begin(), a.panelChain.end());
        }
        for (const PanelCoord &p : panels) {
            const ScreenWall *holder = wiring(p.wallID);
            if (holder && holder != &w)
                away.push_back(screenName(w) + " holds " + p.wallID.toString().left(5).toStdString() + "'s ("
                               + std::to_string(p.col) + "," + std::to_string(p.row) + ")");
        }
    }
    return away;
}

// The figures of a show that must not depend on its groups' member order.
test::ShowFigures orderFreeFigures(const ProjectStore &store)
{
    return whateverTheOrder(test::showFigures(store), true);
}

// A change of a group or of what its members are: a member moved up or down its list, taken out
// of the group or deleted (as the sidebar records it), the group ungrouped, or a screen's product
// changed to or from a projector. A take-out, an ungrouping or a delete is made as well on the
// show saved and opened afresh with the group's members in another order: both read the same.
std::string groupChange(Generator &gen, ProjectStore &store, QUndoStack &stack, const QString &twinPath,
                        std::optional<QUuid> *deleted)
{
    if (gen.chance(20)) {
        const std::optional<QUuid> screen = anyScreen(gen, store);
        if (!screen)
            return "";
        const bool toProjector = !isProjector(*store.findWall(*screen));
        const ProductType product = toProjector ? ProductType::projector : test::anyStockLedProduct(gen);
        store.updateWall(*screen, [&](ScreenWall &w) { w.product = product; });
        return toProjector ? "product to a projector" : "product back to an LED one";
    }
    std::vector<const ScreenWall *> members;
    for (const ScreenWall &w : store.walls()) {
        if (w.processorGroupID)
            members.push_back(&w);
    }
    if (members.empty())
        return "";
    const QUuid member = gen.anyOf(members)->id;
    const QUuid group = *store.findWall(member)->processorGroupID;
    const int64_t kind = gen.between(0, 9);
    if (kind < 4) {
        store.moveGroupMember(member, group, gen.chance(50) ? 1 : -1);
        return "member moved";
    }
    // The same show with the group's members in another order.
    EXPECT_TRUE(store.saveProject(twinPath));
    ProjectStore twin;
    EXPECT_TRUE(openAsTheProgram(twin, twinPath));
    for (int i = 0, moves = int(gen.between(1, 4)); i < moves; ++i) {
        std::vector<QUuid> ids;
        for (const ScreenWall &w : twin.walls()) {
            if (w.processorGroupID == group)
                ids.push_back(w.id);
        }
        twin.moveGroupMember(gen.anyOf(ids), group, gen.chance(50) ? 1 : -1);
    }
    std::string made;
    QUndoStack twinStack;
    const auto both = [&](const QString &step, const std::function<void(ProjectStore &)> &change) {
        store.recordWallsStep(stack, step, [&] { change(store); });
        twin.recordWallsStep(twinStack, step, [&] { change(twin); });
    };
    if (kind < 7) {
        both(QStringLiteral("Remove from Group"), [&](ProjectStore &s) { s.removeFromProcessorGroup(member); });
        made = "member out of its group";
    } else if (kind < 8) {
        both(QStringLiteral("Ungroup All"), [&](ProjectStore &s) { s.ungroupAll(group); });
        made = "group ungrouped";
    } else {
        both(QStringLiteral("Delete Screen"), [&](ProjectStore &s) { s.removeWall(member); });
        *deleted = member;
        made = "member deleted";
    }
    EXPECT_EQ(allHandEntries(twin), allHandEntries(store)) << made << " in another member order";
    const test::ShowFigures live = orderFreeFigures(store);
    const test::ShowFigures other = orderFreeFigures(twin);
    const auto phasesText = [](const test::ShowFigures &f) {
        std::string text = "phases at brightness:";
        for (const auto &[phase, watts] : f.phases)
            text += " " + std::to_string(watts);
        return text + "\n";
    };
    EXPECT_TRUE(live == other) << made << "\nin the order here:\n" << phasesText(live)
                               << test::describe(live) << "in another order:\n"
                               << phasesText(other) << test::describe(other);
    return made;
}

// Each screen's size and group, in list order: what a write can end where it began by.
std::string layoutText(const ProjectStore &store)
{
    std::string text;
    for (const ScreenWall &w : store.walls()) {
        text += w.id.toString().toStdString() + " " + std::to_string(w.widthPanels) + "x" + std::to_string(w.heightRows)
                + " " + (w.processorGroupID ? w.processorGroupID->toString().toStdString() : "-") + ";";
    }
    return text;
}

// Each screen's power wiring apart from the ids a route makes anew.
std::vector<std::optional<std::vector<PowerDistro>>> circuitsOf(const ProjectStore &store)
{
    std::vector<std::optional<std::vector<PowerDistro>>> circuits;
    for (const ScreenWall &w : store.walls())
        circuits.push_back(w.powerWiring ? std::optional(w.powerWiring->distros) : std::nullopt);
    return circuits;
}

bool sameCircuits(const std::vector<std::optional<std::vector<PowerDistro>>> &a,
                  const std::vector<std::optional<std::vector<PowerDistro>>> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto &x, const auto &y) {
        return x.has_value() == y.has_value() && (!x || sameWiringApartFromIds(*x, *y));
    });
}

// Each LED screen's signal chains as the pages read them, in list order (a projector alone is
// never routed, and reads no chain).
std::vector<std::string> signalChainsOf(const ProjectStore &store)
{
    std::vector<std::string> chains;
    for (const ScreenWall &w : store.walls())
        if (!isProjector(w))
            chains.push_back(screenName(w) + ": " + test::chainsText(w.signalWiring));
    return chains;
}

class HandPowerRouteRunsTest : public ::testing::TestWithParam<uint64_t>
{
protected:
    HandPowerRouteRunsTest() { test::clearSettings(); }
};

TEST_P(HandPowerRouteRunsTest, NoWriteTakesAnEntryFromAHandRouteAndThePagesReadItAsReopened)
{
    Generator gen(GetParam());
    QTemporaryDir dir;
    ProjectStore store;
    store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    store.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized);
    store.newProject();
    store.removeWall(store.walls().front().id);
    const int64_t entries = gen.between(1, 3);
    for (int64_t i = 0; i < entries; ++i)
        addEntry(gen, store);
    routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
    QUndoStack stack;
    // The routes made by hand at each place of the undo stack: a write between changes none.
    struct Hand
    {
        std::multiset<std::string> power;
        std::map<QUuid, std::string> signal;
        bool operator==(const Hand &) const = default;
    };
    const auto hand = [&] { return Hand{handPowerRoutes(store), handSignalRoutes(store)}; };
    // A wiring belongs to the group it was made in: the step of a click made in a group that no
    // longer stands as it did puts nothing back, so a group change (which no step records)
    // leaves what undo and redo bring unknown here.
    std::vector<std::optional<Hand>> atIndex(1, hand());
    const auto noteClick = [&](int indexBefore) {
        if (stack.index() == indexBefore)
            return;
        atIndex.resize(size_t(stack.index()) + 1);
        atIndex.back() = hand();
    };
    for (int i = 0; i < 3; ++i) {
        const int indexBefore = stack.index();
        powerClick(gen, store, stack);
        noteClick(indexBefore);
    }
    Hand left = hand();

    std::string steps;
    const QString twinPath = dir.filePath(QStringLiteral("twin.ledproject"));
    for (int step = 0; step < 40 && !HasFailure(); ++step) {
        const int indexBefore = stack.index();
        const std::string layoutBefore = layoutText(store);
        const auto circuitsBefore = circuitsOf(store);
        const auto signalBefore = signalChainsOf(store);
        const std::set<std::string> entriesBefore = allHandEntries(store);
        std::optional<QUuid> deleted;
        std::string made;
        const int64_t kind = gen.between(0, 19);
        if (kind < 10)
            made = sizeEntry(gen, store);
        else if (kind < 12)
            made = groupChange(gen, store, stack, twinPath, &deleted);
        else if (kind < 14)
            made = powerClick(gen, store, stack);
        else if (kind < 15)
            made = signalClick(gen, store, stack);
        else if (kind < 17 && stack.canUndo()) {
            stack.undo();
            made = "undo";
        } else if (stack.canRedo()) {
            stack.redo();
            made = "redo";
        }
        if (made.empty())
            continue;
        steps += (steps.empty() ? "" : ", ") + made;
        const std::string when = "seed " + std::to_string(GetParam()) + " after " + steps;
        // Wherever a step leaves the entries of the routes made by hand, each stays with the
        // screen wiring the panels it stands on.
        EXPECT_EQ(entriesAwayFromTheirScreens(store), std::vector<std::string>{}) << when;
        if (made.starts_with("member") || made.starts_with("group") || made.starts_with("product")) {
            std::fill(atIndex.begin(), atIndex.end(), std::nullopt);
            atIndex.resize(size_t(stack.count()) + 1);
            // No entry leaves with a change of the groups or a product; a deleted screen's go with it.
            std::set<std::string> expected = entriesBefore;
            if (deleted)
                std::erase_if(expected, [&](const std::string &entry) {
                    return entry.find("#" + deleted->toString(QUuid::WithoutBraces).left(4).toStdString() + "(")
                           != std::string::npos;
                });
            EXPECT_EQ(allHandEntries(store), expected) << when;
            left = hand();
            continue;
        }
        if (made.find("click") != std::string::npos) {
            noteClick(indexBefore);
            left = hand();
            continue;
        }
        if (made == "undo" || made == "redo") {
            if (const std::optional<Hand> &there = atIndex[size_t(stack.index())]) {
                EXPECT_EQ(handPowerRoutes(store), there->power) << when << ": the power routes as left there";
                EXPECT_EQ(handSignalRoutes(store), there->signal) << when << ": the signal routes as left there";
            }
            left = hand();
            continue;
        }
        // A write takes nothing out of a route made by hand, nor makes one.
        EXPECT_EQ(handPowerRoutes(store), left.power) << when;
        EXPECT_EQ(handSignalRoutes(store), left.signal) << when;
        if (layoutText(store) == layoutBefore) {
            EXPECT_TRUE(sameCircuits(circuitsOf(store), circuitsBefore)) << when << ": ended where it began";
            EXPECT_EQ(signalChainsOf(store), signalBefore) << when << ": ended where it began";
        }
    }
    const std::string when = "seed " + std::to_string(GetParam()) + " after " + steps;

    // Live, saved and opened afresh, in a store here and on a thread of its own.
    const std::string live = powerReading(store);
    const test::ShowFigures figures = test::showFigures(store);
    const QString path = dir.filePath(QStringLiteral("now.ledproject"));
    ASSERT_TRUE(store.saveProject(path)) << when;
    ProjectStore reopened;
    ASSERT_TRUE(openAsTheProgram(reopened, path));
    EXPECT_EQ(powerReading(reopened), live) << when << ": reopened";
    const test::ShowFigures fresh =
        test::figuresOnAFreshThread(path, store.powerStandard(), test::OpenedWith::theProgramsRouters);
    EXPECT_TRUE(fresh == figures) << when << "\nlive:\n" << test::describe(figures) << "opened afresh:\n"
                                  << test::describe(fresh);
}

INSTANTIATE_TEST_SUITE_P(Seeds, HandPowerRouteRunsTest, ::testing::ValuesIn(test::sweepSeeds(16, 7919)));

} // namespace
} // namespace vm
