// A route made by hand is the user's work: the size fields write on every keystroke, so typing
// "10" into a width passes through a screen one column wide, and no such write may take an entry
// out of the route. The pages read it fitted to the screens as they stand; a panel the screen
// holds again is back on its port; Save and the autosave write it whole, and the file opens to
// the same chains. Undo, Redo and Combine put back what the user made.

#include "support/ChainsText.h"
#include "support/OpenedReproShow.h"
#include "support/ShowFigures.h"
#include "support/TypedEntry.h"

#include "model/ProcessorGroup.h"
#include "model/UnwiredPanels.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringHandRouting.h"
#include "wiring/router/WiringScope.h"
#include "wiring/router/WiringSidebarFigures.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUndoStack>

#include <set>
#include <string>
#include <vector>

namespace vm {
namespace {

using test::chainsText;
using test::madeRouteText;

constexpr const char *kTyped = "typed-size-hand-route-graphite-4x3-sx40-A1-onto-0-0-type-width-10-keeps-3-of-12.ledproject";
constexpr const char *kBands = "hand-route-bands-graphite-10x6-SX40-2-panels-on-C1-then-width-11-replaced.ledproject";
constexpr const char *kGroupBase = "hand-route-group-two-graphite-3x2-sx40-routed-base.ledproject";
constexpr const char *kRecombine = "l1-h2-redo-after-recombine-bp3-group-vx1000-base.ledproject";

const ScreenWall &holderOf(const ProjectStore &store)
{
    const ScreenWall *primary = wiringPrimaryWall(wiringActiveWalls(store.walls(), store.walls().front().id));
    EXPECT_TRUE(primary);
    return primary ? *primary : store.walls().front();
}

// What the Wiring tab says of the first entry's route: "18 panels on no signal port", or "".
QString wiringWarningText(const ProjectStore &store)
{
    for (const ProcessorGroupRef &ref : store.processorGroupRefs()) {
        if (ref.walls.front()->id == holderOf(store).id)
            return signalWiringWarning(ref.walls).text;
    }
    return QStringLiteral("no entry");
}

// Distinct panels on the chains the pages read.
size_t panelsOnPorts(const ScreenWall &holder)
{
    std::set<PanelCoord> panels;
    for (const SignalPortAssignment &a : holder.signalWiring->assignments)
        panels.insert(a.panelChain.begin(), a.panelChain.end());
    return panels.size();
}

// One click of the Wiring tab's signal canvas as the tab records it: `port` highlighted, then
// `clicked` on the screen at `screen` in the list.
void clickAsTheTabDoes(ProjectStore &store, QUndoStack &stack, const XDPortID &port, PanelCoord clicked, size_t screen,
                       bool expert = false)
{
    clicked.wallID = store.walls()[screen].id;
    const std::vector<const ScreenWall *> active = wiringActiveWalls(store.walls(), clicked.wallID);
    const ScreenWall *primary = wiringPrimaryWall(active);
    ASSERT_TRUE(primary);
    SignalWiringData wiring = clickSignalPanel(*primary, active, port, clicked, expert);
    const QUuid id = primary->id;
    store.recordWallsStep(stack, QStringLiteral("Change Signal Wiring"), [&] {
        store.updateWall(id, [&](ScreenWall &wall) { wall.signalWiring = std::move(wiring); });
    });
}

// A store as the program's, opening `path`.
bool openAsTheProgram(ProjectStore &store, const QString &path)
{
    store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    store.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized);
    return store.openProject(path);
}

// A copy of the file at `saved` whose screens have the sizes and places they have in `store`.
QString withSizesOf(const ProjectStore &store, const QString &saved, const QString &path)
{
    QFile in(saved);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QJsonObject project = QJsonDocument::fromJson(in.readAll()).object();
    QJsonArray walls = project.value(QStringLiteral("walls")).toArray();
    for (QJsonValueRef value : walls) {
        QJsonObject wall = value.toObject();
        const ScreenWall *now = store.findWall(QUuid(wall.value(QStringLiteral("id")).toString()));
        if (!now)
            continue;
        wall.insert(QStringLiteral("widthPanels"), qint64(now->widthPanels));
        wall.insert(QStringLiteral("heightRows"), qint64(now->heightRows));
        wall.insert(QStringLiteral("groupPanelCol"), qint64(now->groupPanelCol));
        wall.insert(QStringLiteral("groupPanelRow"), qint64(now->groupPanelRow));
        value = wall;
    }
    project.insert(QStringLiteral("walls"), walls);
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(project).toJson(QJsonDocument::Compact));
    return path;
}

class HandRouteKeptWholeTest : public test::OpenedReproShow<>
{
protected:
    void SetUp() override { store.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized); }

    // Saved, the file opens to the same chains and route, and on a fresh thread to the same figures.
    void expectOpenedAsLive(const std::string &when)
    {
        const test::ShowFigures live = test::showFigures(store);
        const QString path = dir.filePath(QStringLiteral("written.ledproject"));
        ASSERT_TRUE(store.saveProject(path)) << when;
        const test::ShowFigures fresh =
            test::figuresOnAFreshThread(path, store.powerStandard(), test::OpenedWith::theProgramsRouters);
        EXPECT_TRUE(fresh == live) << when << "\nlive:\n" << test::describe(live) << "opened afresh:\n"
                                   << test::describe(fresh);
        ProjectStore reopened;
        reopened.setPowerStandard(store.powerStandard());
        ASSERT_TRUE(openAsTheProgram(reopened, path)) << when;
        ASSERT_EQ(reopened.walls().size(), store.walls().size()) << when;
        for (size_t i = 0; i < store.walls().size(); ++i) {
            EXPECT_EQ(chainsText(reopened.walls()[i].signalWiring), chainsText(store.walls()[i].signalWiring))
                << when << ": screen " << i << " reopened";
            EXPECT_EQ(madeRouteText(reopened.walls()[i].signalWiring), madeRouteText(store.walls()[i].signalWiring))
                << when << ": screen " << i << "'s route reopened";
        }
    }
};

struct Typed
{
    const char *file;
    // A click first, as the tab makes it: port 1A, then the panel (0, 0) of this screen.
    std::optional<size_t> clickedScreen;
    size_t typedScreen;
    test::LiveField (*field)();
    const char *fieldName;
    // 'A' is Ctrl+A, '\n' Return.
    const char *keys;
    const char *onNoPort; // the Wiring tab's warning afterwards
    size_t panels;        // distinct panels on the chains afterwards
};

void PrintTo(const Typed &c, std::ostream *os)
{
    *os << c.file << " / " << c.fieldName << " \"" << c.keys << "\"";
}

class TypedSizeTest : public HandRouteKeptWholeTest, public ::testing::WithParamInterface<Typed>
{
};

// Typed key by key, through a screen a column (or row) wide: the route the user made reads as the
// same route opened from a file with the screens as they end.
TEST_P(TypedSizeTest, TheRouteReadsAsOpenedFromItsFileWithTheScreensAsTyped)
{
    const Typed &c = GetParam();
    open(QString::fromLatin1(c.file));
    QUndoStack stack;
    if (c.clickedScreen)
        clickAsTheTabDoes(store, stack, XDPortID{0, XDSection::a, 1}, {0, 0, {}}, *c.clickedScreen);
    ASSERT_TRUE(holderOf(store).signalWiring && holderOf(store).signalWiring->handMade);
    const std::string route = madeRouteText(holderOf(store).signalWiring);
    const std::string chains = chainsText(holderOf(store).signalWiring);
    const QString asMade = dir.filePath(QStringLiteral("as-made.ledproject"));
    ASSERT_TRUE(store.saveProject(asMade));

    const int writes = test::typeInto(store, store.walls()[c.typedScreen].id, c.field(), c.keys);
    ASSERT_GE(writes, 2) << "each key writes";

    const ScreenWall &holder = holderOf(store);
    ASSERT_TRUE(holder.signalWiring && holder.signalWiring->handMade);
    EXPECT_EQ(madeRouteText(holder.signalWiring), route) << "no entry of the route is lost";
    EXPECT_EQ(panelsOnPorts(holder), c.panels);
    EXPECT_EQ(wiringWarningText(store), QString::fromLatin1(c.onNoPort));

    // The file saved as the user left the route, its screens given the sizes they end with, opened.
    ProjectStore opened;
    ASSERT_TRUE(openAsTheProgram(opened, withSizesOf(store, asMade, dir.filePath(QStringLiteral("sized.ledproject")))));
    EXPECT_EQ(chainsText(holderOf(opened).signalWiring), chainsText(holder.signalWiring)) << "opened from the file";
    if (c.panels == 12 && std::string(c.file) == kTyped) {
        EXPECT_EQ(chainsText(holder.signalWiring), chains) << "every panel on the port it was made on";
    }
    expectOpenedAsLive("typed");
}

INSTANTIATE_TEST_SUITE_P(
    Shows, TypedSizeTest,
    ::testing::Values(
        // Graphite 4 x 3 on SX40, the click A1 onto (0, 0) saved: 12 panels on A1-A4 and B1-B4.
        Typed{kTyped, std::nullopt, 0, test::widthField, "width", "A10", "18 panels on no signal port", 12},
        Typed{kTyped, std::nullopt, 0, test::widthField, "width", "A10\n", "18 panels on no signal port", 12},
        Typed{kTyped, std::nullopt, 0, test::heightField, "height", "A12", "36 panels on no signal port", 12},
        // Back to the size it was made for, through one column: the chains as made.
        Typed{kTyped, std::nullopt, 0, test::widthField, "width", "A1\nA4\n", "", 12},
        // A refused key and Backspace on the way.
        Typed{kTyped, std::nullopt, 0, test::widthField, "width", "A1x<<5", "3 panels on no signal port", 12},
        // Left a column wide: its three panels read on their ports, the rest stays in the route.
        Typed{kTyped, std::nullopt, 0, test::widthField, "width", "A2<1", "", 3},
        // Graphite 10 x 6 on SX40, routed with two panels moved onto C1 by hand: width "11".
        Typed{kBands, std::nullopt, 0, test::widthField, "width", "A11", "6 panels on no signal port", 60},
        // Two Graphite 3 x 2 on SX40, the second's panel (0, 0) clicked onto 1A: its width "12".
        Typed{kGroupBase, 1, 1, test::memberWidthField, "member width", "A12", "18 panels on no signal port", 12},
        Typed{kGroupBase, 1, 1, test::memberHeightField, "member height", "A12", "30 panels on no signal port", 12}));

// Save and the autosave write the route whole while the screen is a column wide; the file opens
// with the same three panels read, and typing the width on there brings every panel back.
TEST_F(HandRouteKeptWholeTest, SaveAndTheAutosaveWriteTheRouteWhole)
{
    open(QString::fromLatin1(kTyped));
    const std::string route = madeRouteText(holderOf(store).signalWiring);
    const std::string chains = chainsText(holderOf(store).signalWiring);
    const QString path = dir.filePath(QStringLiteral("show.ledproject"));
    ASSERT_TRUE(store.saveProject(path));

    test::typeInto(store, store.walls().front().id, test::widthField(), "A1");
    ASSERT_EQ(store.walls().front().widthPanels, 1);
    ASSERT_EQ(panelsOnPorts(holderOf(store)), 3u);
    store.runAutoSave();
    store.finishSaveInFlight();
    ASSERT_FALSE(store.isDirty()) << "autosaved";

    for (const char *how : {"autosaved", "saved"}) {
        if (std::string(how) == "saved") {
            ASSERT_TRUE(store.saveProject(path));
        }
        ProjectStore opened;
        ASSERT_TRUE(openAsTheProgram(opened, path)) << how;
        EXPECT_EQ(chainsText(holderOf(opened).signalWiring), chainsText(holderOf(store).signalWiring)) << how;
        EXPECT_EQ(madeRouteText(holderOf(opened).signalWiring), route) << how;
        test::typeInto(opened, opened.walls().front().id, test::widthField(), "A4\n");
        EXPECT_EQ(chainsText(holderOf(opened).signalWiring), chains) << how << ", then width 4";
    }
    // The file's own chains hold every entry the user made.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray walls = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("walls")).toArray();
    int64_t entries = 0;
    for (const QJsonValue &a : walls.first().toObject().value(QStringLiteral("signalWiring")).toObject().value(
             QStringLiteral("assignments")).toArray())
        entries += a.toObject().value(QStringLiteral("panelChain")).toArray().size();
    EXPECT_EQ(entries, 24) << "12 panels, each on its port and its backup";
}

// A click while the screen is a column wide changes what it clicks and nothing else: the panels
// beyond the column stay on their ports, and come back when the width is typed on. Undo and Redo
// of the click read as the file saved at each.
TEST_F(HandRouteKeptWholeTest, AClickOnTheNarrowScreenKeepsWhatItCannotReach)
{
    open(QString::fromLatin1(kTyped));
    QUndoStack stack;
    const std::string chains = chainsText(holderOf(store).signalWiring);
    const QUuid id = store.walls().front().id;
    test::typeInto(store, id, test::widthField(), "A1");
    // (0, 0) from A1 onto A2, whose own panels lie beyond the column.
    clickAsTheTabDoes(store, stack, XDPortID{0, XDSection::a, 2}, {0, 0, {}}, 0);
    ASSERT_EQ(stack.count(), 1);
    const ScreenWall &narrow = holderOf(store);
    EXPECT_EQ(narrow.signalWiring->chain(XDPortID{0, XDSection::a, 2}).size(), 1u);
    expectOpenedAsLive("clicked on the narrow screen");

    test::typeInto(store, id, test::widthField(), "A4\n");
    const ScreenWall &wide = holderOf(store);
    EXPECT_EQ(panelsOnPorts(wide), 12u) << "every panel back on a port";
    const auto port = [&](XDSection section, int64_t n) {
        std::string text;
        for (const PanelCoord &p : wide.signalWiring->chain(XDPortID{0, section, n}))
            text += "(" + std::to_string(p.col) + "," + std::to_string(p.row) + ")";
        return text;
    };
    EXPECT_EQ(port(XDSection::a, 1), "(3,2)(3,1)(3,0)") << "A1 without the panel clicked away";
    EXPECT_EQ(port(XDSection::a, 2), "(2,2)(2,1)(2,0)(0,0)") << "A2 with it after its own";
    EXPECT_EQ(port(XDSection::b, 2), "(0,0)(2,0)(2,1)(2,2)") << "B2 the copy of A2";
    EXPECT_EQ(port(XDSection::b, 1), "(3,0)(3,1)(3,2)") << "B1 the copy of A1";
    const std::string clicked = chainsText(wide.signalWiring);
    expectOpenedAsLive("clicked, then width 4");

    stack.undo();
    EXPECT_EQ(chainsText(holderOf(store).signalWiring), chains) << "undone: the route as saved";
    expectOpenedAsLive("undone");
    stack.redo();
    EXPECT_EQ(chainsText(holderOf(store).signalWiring), clicked) << "redone";
    expectOpenedAsLive("redone");
}

// The click, Undo, the group's two screens combined again (the same group under a new id), then
// Redo: the click comes back, as it does with a write in place of the Combine.
TEST_F(HandRouteKeptWholeTest, RedoAfterTheSameScreensAreCombinedAgainBringsTheClickBack)
{
    for (const bool combine : {true, false}) {
        const std::string when = combine ? "Combine" : "a write";
        QFile::remove(dir.filePath(QString::fromLatin1(kRecombine)));
        open(QString::fromLatin1(kRecombine));
        ASSERT_EQ(store.walls().size(), 2u);
        const QUuid s1 = store.walls()[0].id;
        const QUuid s2 = store.walls()[1].id;
        QUndoStack stack;
        // A panel of unit 2's port 1 onto unit 1's port 9, full at 150 Hz but for Expert Mode.
        const XDPortID unit2port1{1, XDSection::a, 1};
        const std::vector<PanelCoord> chain = holderOf(store).signalWiring->chain(unit2port1);
        ASSERT_FALSE(chain.empty());
        const PanelCoord panel = chain.front();
        const size_t screen = panel.wallID == s1 ? 0 : 1;
        clickAsTheTabDoes(store, stack, XDPortID{0, XDSection::a, 9}, {panel.col, panel.row, {}}, screen, true);
        const std::string clicked = chainsText(holderOf(store).signalWiring);
        ASSERT_TRUE(holderOf(store).signalWiring->handMade);
        stack.undo();
        ASSERT_FALSE(holderOf(store).signalWiring->handMade);
        if (combine)
            store.combineScreens(s1, {s2});
        else
            store.updateWall(s2, [](ScreenWall &w) { w.brightnessPercent = 50; });
        stack.redo();
        EXPECT_EQ(chainsText(holderOf(store).signalWiring), clicked) << "redone after " << when;
        expectOpenedAsLive("redone after " + when);
    }
}

} // namespace
} // namespace vm
