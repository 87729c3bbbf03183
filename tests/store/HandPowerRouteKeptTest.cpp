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
#include "model/LiveFieldEntry.h"
#include "model/ModelLimits.h"
#include "model/PanelGrid.h"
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
// member emptied and given its size again, the members' order swapped and swapped back, a member
// taken out of the group and Undo of that.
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

    // Taken out of the group, S3's panels load none of the group's circuits; Undo brings it back.
    QUndoStack stack;
    store.recordWallsStep(stack, QStringLiteral("Remove from Group"), [&] { store.removeFromProcessorGroup(member(2)); });
    holdsTheRoute("S3 out of the group");
    stack.undo();
    holdsTheRoute("undone");
    EXPECT_EQ(powerReading(store), before) << "undone";
    stack.redo();
    holdsTheRoute("redone");

    const QString saved = dir.filePath(QStringLiteral("group.ledproject"));
    ASSERT_TRUE(store.saveProject(saved));
    ProjectStore reopened;
    ASSERT_TRUE(openAsTheProgram(reopened, saved));
    EXPECT_EQ(powerReading(reopened), powerReading(store)) << "reopened";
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

// A change of a group: a member moved up or down its list, or taken out of the group.
std::string groupChange(Generator &gen, ProjectStore &store)
{
    std::vector<const ScreenWall *> members;
    for (const ScreenWall &w : store.walls()) {
        if (w.processorGroupID)
            members.push_back(&w);
    }
    if (members.empty())
        return "";
    const ScreenWall &member = *gen.anyOf(members);
    if (gen.chance(70)) {
        store.moveGroupMember(member.id, *member.processorGroupID, gen.chance(50) ? 1 : -1);
        return "member moved";
    }
    store.removeFromProcessorGroup(member.id);
    return "member out of its group";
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
    for (int step = 0; step < 40 && !HasFailure(); ++step) {
        const int indexBefore = stack.index();
        const std::string layoutBefore = layoutText(store);
        const auto circuitsBefore = circuitsOf(store);
        std::string made;
        const int64_t kind = gen.between(0, 19);
        if (kind < 10)
            made = sizeEntry(gen, store);
        else if (kind < 12)
            made = groupChange(gen, store);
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
        if (made.starts_with("member")) {
            std::fill(atIndex.begin(), atIndex.end(), std::nullopt);
            atIndex.resize(size_t(stack.count()) + 1);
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
