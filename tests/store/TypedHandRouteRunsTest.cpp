// Generated edit runs over shows holding routes made by hand: the editor's number fields typed key
// by key as the fields write them (through screens one column wide or one row tall, refused keys,
// Backspace and Return), other number fields committed, and Wiring-tab clicks, Undo and Redo
// between. Each route made by hand stays as the user left it at their last click, Undo or Redo;
// the pages read it as the show opened from the file saved then, with the screens as they end,
// and alike live, reopened and on a fresh thread.

#include "support/ChainsText.h"
#include "support/GeneratedGroup.h"
#include "support/SeededGenerator.h"
#include "support/ShowFigures.h"
#include "support/TestSupport.h"
#include "support/TypedEntry.h"

#include "model/CanvasOverride.h"
#include "model/PanelGrid.h"
#include "store/ProcessorChoice.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringHandRouting.h"
#include "wiring/router/WiringScope.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUndoStack>

#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vm {
namespace {

using Generator = test::SeededGenerator;
using test::chainsText;
using test::madeRouteText;

// A lone screen or a group of two, added as the editor adds them.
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
            w.processorRedundancy = gen.chance(20);
        });
        setProcessorType(store, id, gen.anyCase<ProcessorType>());
        ids.push_back(id);
    }
    if (members > 1)
        test::combineIntoGroup(store, ids, gen);
}

// The screens holding a route made by hand, each with the route as the user left it.
std::map<QUuid, std::string> handRoutes(const ProjectStore &store)
{
    std::map<QUuid, std::string> routes;
    for (const ScreenWall &w : store.walls()) {
        if (w.signalWiring && w.signalWiring->handMade)
            routes.emplace(w.id, madeRouteText(w.signalWiring));
    }
    return routes;
}

// The entries of a route the screens did not hold: each panel with its port.
std::set<std::pair<XDPortID, PanelCoord>> entriesBeyond(const SignalWiringData &wiring)
{
    std::set<PanelCoord> read;
    for (const SignalPortAssignment &a : wiring.assignments)
        read.insert(a.panelChain.begin(), a.panelChain.end());
    std::set<std::pair<XDPortID, PanelCoord>> beyond;
    for (const SignalPortAssignment &a : wiring.madeRoute()) {
        for (const PanelCoord &p : a.panelChain) {
            if (!read.contains(p))
                beyond.emplace(a.portID, p);
        }
    }
    return beyond;
}

std::set<std::pair<XDPortID, PanelCoord>> entriesOf(const SignalWiringData &wiring)
{
    std::set<std::pair<XDPortID, PanelCoord>> entries;
    for (const SignalPortAssignment &a : wiring.madeRoute()) {
        for (const PanelCoord &p : a.panelChain)
            entries.emplace(a.portID, p);
    }
    return entries;
}

// A click of the Wiring tab's signal canvas, recorded as the tab records it: a port of the shown
// screens' wiring (or their first unit's 1A) highlighted, then a panel of theirs. What the route
// held beyond the screens stays in it, on its port.
std::string handClick(Generator &gen, ProjectStore &store, QUndoStack &stack)
{
    std::vector<QUuid> ids;
    for (const ScreenWall &w : store.walls()) {
        if (hasPanels(w))
            ids.push_back(w.id);
    }
    if (ids.empty())
        return "";
    const std::vector<const ScreenWall *> active = wiringActiveWalls(store.walls(), gen.anyOf(ids));
    const ScreenWall *primary = wiringPrimaryWall(active);
    const std::set<PanelCoord> cells = allDisplayCells(active);
    if (!primary || cells.empty())
        return "";
    XDPortID port{0, XDSection::a, 1};
    if (primary->signalWiring && !primary->signalWiring->assignments.empty() && gen.chance(80))
        port = gen.anyOf(primary->signalWiring->assignments).portID;
    const PanelCoord panel = *std::next(cells.begin(), gen.between(0, int64_t(cells.size()) - 1));
    const SharedOptional<SignalWiringData> before = primary->signalWiring;
    SignalWiringData wiring = clickSignalPanel(*primary, active, port, panel, gen.chance(30));
    if (before && wiring.assignments == before->assignments) {
        EXPECT_TRUE(wiring == *before) << "a click that changes no chain changes the route";
    } else if (before) {
        const std::set<std::pair<XDPortID, PanelCoord>> kept = entriesOf(wiring);
        for (const auto &entry : entriesBeyond(*before))
            EXPECT_TRUE(kept.contains(entry)) << "a click lost (" << entry.second.col << "," << entry.second.row
                                              << ") on " << entry.first.label().toStdString();
    }
    const QUuid id = primary->id;
    store.recordWallsStep(stack, QStringLiteral("Change Signal Wiring"), [&] {
        store.updateWall(id, [&](ScreenWall &wall) { wall.signalWiring = std::move(wiring); });
    });
    return "click";
}

// Keys for a number field: Ctrl+A and up to two digits (often a leading 1, which writes one
// column, one row or position 1 first; a second digit only after a 1 or a 2, so the screens stay
// small), now and then a refused key, a Backspace or Return.
std::string anyKeys(Generator &gen)
{
    return test::anyTypedKeys(gen, {{'x', '-', '.', ' ', '+'}, 12, 10, 50});
}

// One of the editor's number fields, typed or committed as the field writes it.
std::string fieldEntry(Generator &gen, ProjectStore &store)
{
    std::vector<QUuid> ids;
    for (const ScreenWall &w : store.walls())
        ids.push_back(w.id);
    const QUuid id = gen.anyOf(ids);
    const bool member = store.findWall(id)->processorGroupID.has_value();
    std::string keys = anyKeys(gen);
    switch (gen.between(0, 7)) {
    case 0:
    case 1:
        test::typeInto(store, id, member ? test::memberWidthField() : test::widthField(), keys);
        return "width \"" + keys + "\"";
    case 2:
    case 3:
        test::typeInto(store, id, member ? test::memberHeightField() : test::heightField(), keys);
        return "height \"" + keys + "\"";
    case 4:
        if (!member)
            return "";
        keys += "00";
        test::typeInto(store, id, test::memberPositionField(gen.chance(50)), keys);
        return "position \"" + keys + "\"";
    case 5: {
        // The window's fields commit on Return.
        const ScreenWall wall = *store.findWall(id);
        if (gen.chance(30)) {
            for (const WallEdit &edit : canvasOverrideResetEdits())
                store.updateWall(id, edit);
            return "Reset to Auto";
        }
        store.updateWall(id, manualCanvasWidthEdit(std::max<int64_t>(1, canvasWidth(wall) * gen.between(30, 150) / 100)));
        store.updateWall(id, canvasOffsetXEdit(gen.between(0, 200)));
        return "window";
    }
    case 6: {
        const int64_t spares = gen.between(0, 2);
        store.updateWall(id, [spares](ScreenWall &w) { w.extraProcessors = spares; });
        return "spare processors";
    }
    default: {
        const double percent = double(gen.between(10, 100));
        store.updateWall(id, [percent](ScreenWall &w) { w.brightnessPercent = percent; });
        return "brightness";
    }
    }
}

// A copy of the file at `now` with the routes made by hand the file at `asLeft` holds.
QString withRoutesOf(const QString &now, const QString &asLeft, const QString &path)
{
    const auto read = [](const QString &file) {
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(in.readAll()).object();
    };
    std::map<QString, QJsonValue> routes;
    for (const QJsonValue &wall : read(asLeft).value(QStringLiteral("walls")).toArray()) {
        const QJsonObject wiring = wall.toObject().value(QStringLiteral("signalWiring")).toObject();
        if (wiring.value(QStringLiteral("handMade")).toBool())
            routes.emplace(wall.toObject().value(QStringLiteral("id")).toString(), wiring);
    }
    QJsonObject project = read(now);
    QJsonArray walls = project.value(QStringLiteral("walls")).toArray();
    for (QJsonValueRef value : walls) {
        QJsonObject wall = value.toObject();
        const auto found = routes.find(wall.value(QStringLiteral("id")).toString());
        if (found == routes.end())
            continue;
        wall.insert(QStringLiteral("signalWiring"), found->second);
        value = wall;
    }
    project.insert(QStringLiteral("walls"), walls);
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(project).toJson(QJsonDocument::Compact));
    return path;
}

bool openAsTheProgram(ProjectStore &store, const QString &path)
{
    store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    store.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized);
    return store.openProject(path);
}

// Each screen's chains, then the route each holds as the user left it.
std::string showChains(const ProjectStore &store)
{
    std::string text;
    for (const ScreenWall &w : store.walls())
        text += w.name.toStdString() + ": " + chainsText(w.signalWiring) + " | " + madeRouteText(w.signalWiring) + "\n";
    return text;
}

class TypedHandRouteRunsTest : public ::testing::TestWithParam<uint64_t>
{
protected:
    TypedHandRouteRunsTest() { test::clearSettings(); }
};

TEST_P(TypedHandRouteRunsTest, EachHandRouteReadsAsTheFileSavedAtTheLastClickWithTheScreensAsTheyEnd)
{
    Generator gen(GetParam());
    QTemporaryDir dir;
    const QString asLeft = dir.filePath(QStringLiteral("as-left.ledproject"));
    const QString now = dir.filePath(QStringLiteral("now.ledproject"));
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
    std::vector<std::map<QUuid, std::string>> atIndex(1);
    // A click that changed nothing is no step, and leaves Redo as it was.
    const auto noteClick = [&](int indexBefore) {
        if (stack.index() == indexBefore)
            return;
        atIndex.resize(size_t(stack.index()) + 1);
        atIndex.back() = handRoutes(store);
    };
    for (int i = 0; i < 3; ++i) {
        const int indexBefore = stack.index();
        handClick(gen, store, stack);
        noteClick(indexBefore);
    }
    // What the user left each route as, and the file saved then.
    std::map<QUuid, std::string> left = handRoutes(store);
    ASSERT_TRUE(store.saveProject(asLeft));

    std::string steps;
    for (int step = 0; step < 40 && !HasFailure(); ++step) {
        std::string made;
        const int indexBefore = stack.index();
        const int64_t kind = gen.between(0, 19);
        if (kind < 13) {
            made = fieldEntry(gen, store);
        } else if (kind < 16) {
            made = handClick(gen, store, stack);
        } else if (kind < 18 && stack.canUndo()) {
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
        if (made == "click") {
            noteClick(indexBefore);
        } else if (made == "undo" || made == "redo") {
            EXPECT_EQ(handRoutes(store), atIndex[size_t(stack.index())]) << when << ": the routes as the user left them there";
        }
        if (made == "click" || made == "undo" || made == "redo") {
            left = handRoutes(store);
            ASSERT_TRUE(store.saveProject(asLeft)) << when;
            continue;
        }
        // A write takes nothing out of a route made by hand, nor makes one.
        EXPECT_EQ(handRoutes(store), left) << when;
    }
    const std::string when = "seed " + std::to_string(GetParam()) + " after " + steps;

    // Live, as the file saved when the user left the routes opens with the screens as they end.
    const test::ShowFigures live = test::showFigures(store);
    const std::string chains = showChains(store);
    ASSERT_TRUE(store.saveProject(now)) << when;
    ProjectStore reference;
    ASSERT_TRUE(openAsTheProgram(reference, withRoutesOf(now, asLeft, dir.filePath(QStringLiteral("ref.ledproject")))));
    EXPECT_EQ(showChains(reference), chains) << when << ": opened with the routes as left";
    ProjectStore reopened;
    ASSERT_TRUE(openAsTheProgram(reopened, now));
    EXPECT_EQ(showChains(reopened), chains) << when << ": reopened";
    const test::ShowFigures fresh =
        test::figuresOnAFreshThread(now, store.powerStandard(), test::OpenedWith::theProgramsRouters);
    EXPECT_TRUE(fresh == live) << when << "\nlive:\n" << test::describe(live) << "opened afresh:\n" << test::describe(fresh);
    // Undo and Redo of the last click read alike.
    if (stack.canUndo()) {
        stack.undo();
        stack.redo();
        EXPECT_EQ(showChains(store), chains) << when << ": undone and redone";
        EXPECT_TRUE(test::showFigures(store) == live) << when << ": undone and redone";
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, TypedHandRouteRunsTest, ::testing::ValuesIn(test::sweepSeeds(16, 104729)));

} // namespace
} // namespace vm
