// After any change of groups (Combine in every mode, a member taken out, Ungroup All, a member's
// screen deleted, Duplicate, undo and redo) the window's thread, which keeps the plans it worked
// out before the change, reads every figure as a thread that has worked out nothing, and as the
// saved bytes opened afresh; Route All routes on the plan a fresh thread makes. Screens stand in
// row sections, bands of rows and split columns, under windows.

#include "support/ChainsText.h"
#include "support/GeneratedCanvasLayout.h"
#include "support/GeneratedGroup.h"
#include "support/GeneratedLoneScreen.h"
#include "support/ScreenPageLines.h"
#include "support/ShowFigures.h"
#include "support/TestSupport.h"

#include "model/GroupMembership.h"
#include "store/ProcessorChoice.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vm {
namespace {

using test::SeededGenerator;

void useTheProgramsRouters(ProjectStore &store)
{
    store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    store.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized);
}

void routeAll(ProjectStore &store)
{
    routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
}

// Runs `work` on a thread that has worked out nothing before, as the window's or another
// process's, and waits for it.
void onAThreadOfItsOwn(const std::function<void()> &work)
{
    std::unique_ptr<QThread> thread(QThread::create(work));
    thread->start();
    thread->wait();
}

// Every figure of the show, its cards and its stored chains, as one store reads them.
struct Reading
{
    test::ShowFigures figures;
    QStringList cards;
    std::vector<std::string> chains;

    bool operator==(const Reading &) const = default;
};

Reading readingOf(const ProjectStore &store)
{
    Reading r{test::showFigures(store), test::screenPageLines(store.walls()), {}};
    for (const ScreenWall &wall : store.walls())
        r.chains.push_back(wall.name.toStdString() + ": " + test::chainsText(wall.signalWiring));
    return r;
}

std::string describe(const Reading &r)
{
    std::string text = test::describe(r.figures) + r.cards.join(QLatin1Char('\n')).toStdString() + '\n';
    for (const std::string &chains : r.chains)
        text += chains + '\n';
    return text;
}

// The file opened in a store of its own on a thread that has worked out nothing, as another
// process opens it; Route All made there too when asked.
Reading readingAfresh(const QString &path, PowerStandard standard, bool routed)
{
    Reading r;
    onAThreadOfItsOwn([&] {
        ProjectStore fresh;
        useTheProgramsRouters(fresh);
        fresh.setPowerStandard(standard);
        if (!fresh.openProject(path)) {
            r.cards << QStringLiteral("not opened");
            return;
        }
        if (routed)
            routeAll(fresh);
        r = readingOf(fresh);
    });
    return r;
}

// The live show's figures and cards against copies of its screens read on a fresh thread, and
// against its saved bytes opened afresh.
void expectOneReading(ProjectStore &store, const QString &path, const std::string &when)
{
    SCOPED_TRACE(when);
    const Reading live = readingOf(store);
    std::vector<test::EntryFigures> copies;
    QStringList copiedCards;
    const std::vector<ScreenWall> walls = store.walls();
    std::vector<std::vector<ScreenWall>> entries;
    for (const ProcessorGroupRef &ref : store.processorGroupRefs()) {
        std::vector<ScreenWall> &entry = entries.emplace_back();
        for (const ScreenWall *wall : ref.walls)
            entry.push_back(*wall);
    }
    std::thread([&] {
        for (const std::vector<ScreenWall> &entry : entries)
            copies.push_back(test::entryFigures(addressesOf(entry)));
        copiedCards = test::screenPageLines(walls);
    }).join();
    EXPECT_TRUE(copies == live.figures.entries) << "live:\n"
                                                << test::describe(live.figures.entries) << "copies on a fresh thread:\n"
                                                << test::describe(copies);
    EXPECT_EQ(copiedCards.join(QLatin1Char('\n')).toStdString(), live.cards.join(QLatin1Char('\n')).toStdString());
    ASSERT_TRUE(store.saveProject(path));
    const Reading fresh = readingAfresh(path, store.powerStandard(), false);
    EXPECT_TRUE(fresh == live) << "live:\n" << describe(live) << "opened afresh:\n" << describe(fresh);
}

// Route All on the live store routes as a fresh store routes the same saved show.
void expectRouteAllAsAfresh(ProjectStore &store, QUndoStack &stack, const QString &path, const std::string &when)
{
    SCOPED_TRACE(when);
    ASSERT_TRUE(store.saveProject(path));
    const Reading fresh = readingAfresh(path, store.powerStandard(), true);
    store.recordWallsStep(stack, QStringLiteral("Route All"), [&] { routeAll(store); });
    const Reading live = readingOf(store);
    EXPECT_TRUE(fresh == live) << "live after Route All:\n" << describe(live) << "Route All afresh:\n" << describe(fresh);
}

std::vector<QUuid> idsWhere(const ProjectStore &store, const std::function<bool(const ScreenWall &)> &test)
{
    std::vector<QUuid> ids;
    for (const ScreenWall &w : store.walls()) {
        if (hasPanels(w) && test(w))
            ids.push_back(w.id);
    }
    return ids;
}

// A screen of modest size laid out on its canvas at random.
void addScreen(ProjectStore &store, SeededGenerator &gen, ProcessorType processor, bool first)
{
    const QUuid id = first ? store.walls().front().id : store.addWall();
    ScreenWall made = test::generatedLoneScreen(gen);
    made.widthPanels = std::min<int64_t>(made.widthPanels, 24);
    made.heightRows = std::min<int64_t>(made.heightRows, 6);
    made.wiringRoutingMode = gen.anyCase<WiringRoutingMode>();
    const QString name = QStringLiteral("S%1").arg(store.walls().size());
    store.updateWall(id, [&](ScreenWall &w) {
        made.id = w.id;
        made.name = name;
        w = made;
    });
    setProcessorType(store, id, processor);
    store.updateWall(id, [&](ScreenWall &w) { test::layOutCanvas(w, gen); });
}

// One change of groups, as the program makes it; what it was, or "" when there was nothing to
// make it on.
std::string groupChange(SeededGenerator &gen, ProjectStore &store, QUndoStack &stack)
{
    const std::vector<QUuid> lone = idsWhere(store, [](const ScreenWall &w) { return !w.processorGroupID; });
    const std::vector<QUuid> members = idsWhere(store, [](const ScreenWall &w) { return w.processorGroupID.has_value(); });
    switch (gen.between(0, 10)) {
    case 0:
    case 1: {
        // Combine two or three lone screens, or a lone screen into a group, in a mode drawn.
        if (lone.empty() || lone.size() + members.size() < 2)
            return "";
        std::vector<QUuid> ids;
        if (!members.empty() && gen.chance(40))
            ids = {gen.anyOf(members), gen.anyOf(lone)};
        else if (lone.size() >= 2)
            ids = {lone[0], lone[1]};
        else
            return "";
        if (lone.size() >= 3 && ids.size() == 2 && gen.chance(30) && lone[2] != ids[1])
            ids.push_back(lone[2]);
        test::combineIntoGroup(store, ids, gen);
        return "Combine";
    }
    case 2:
    case 3:
        if (members.empty())
            return "";
        store.removeFromProcessorGroup(gen.anyOf(members));
        return "take out";
    case 4:
        if (members.empty())
            return "";
        store.ungroupAll(*store.findWall(gen.anyOf(members))->processorGroupID);
        return "Ungroup All";
    case 5: {
        // A member's screen deleted, one undo step; the project keeps a screen.
        if (members.empty() || store.walls().size() < 2)
            return "";
        const QUuid id = gen.anyOf(members);
        store.recordWallsStep(stack, QStringLiteral("Delete Screen"), [&] { store.removeWall(id); });
        return "Delete Screen of a member";
    }
    case 6: {
        // The sidebar's Duplicate: a group whole, a lone screen alone.
        if (store.walls().size() >= 6)
            return "";
        const ScreenWall wall = *store.findWall(gen.anyOf(idsWhere(store, [](const ScreenWall &) { return true; })));
        if (wall.processorGroupID)
            store.duplicateGroup(*wall.processorGroupID);
        else
            store.duplicateWall(wall);
        return "Duplicate";
    }
    case 7:
        if (!stack.canUndo())
            return "";
        stack.undo();
        return "undo";
    case 8:
        if (!stack.canRedo())
            return "";
        stack.redo();
        return "redo";
    case 9: {
        // A screen laid out anew: the sections, bands, split column or window a change meets.
        const std::vector<QUuid> all = idsWhere(store, [](const ScreenWall &) { return true; });
        if (all.empty())
            return "";
        store.updateWall(gen.anyOf(all), [&](ScreenWall &w) {
            w.canvasSplitRows = w.canvasSplitCols = 1;
            w.canvasSplitCol.reset();
            w.manualCanvasWidth.reset();
            w.manualCanvasHeight.reset();
            w.manualCanvasOffsetX = w.manualCanvasOffsetY = 0;
            test::layOutCanvas(w, gen);
        });
        return "laid out anew";
    }
    default:
        return "Route All";
    }
}

QUuid idOf(const ProjectStore &store, const QString &name)
{
    for (const ScreenWall &wall : store.walls()) {
        if (wall.name == name)
            return wall.id;
    }
    ADD_FAILURE() << "no screen " << name.toStdString();
    return {};
}

// A screen made as the editor makes it.
QUuid addMade(ProjectStore &store, const QString &name, ProductType product, int64_t width, int64_t height,
              ProcessorType processor, const std::function<void(ScreenWall &)> &canvas)
{
    const bool first = store.walls().size() == 1 && !hasPanels(store.walls().front());
    const QUuid id = first ? store.walls().front().id : store.addWall();
    store.updateWall(id, [&](ScreenWall &w) {
        w.name = name;
        w.product = product;
        w.widthPanels = width;
        w.heightRows = height;
    });
    setProcessorType(store, id, processor);
    store.updateWall(id, canvas);
    return id;
}

struct NamedChange
{
    const char *name;
    // The show as opened or made, read as the window reads it, then the steps to the change.
    std::function<void(ProjectStore &, const QString &folder)> made;
    std::vector<std::function<void(ProjectStore &)>> steps;
    QString processorLine;
    int64_t processors = 0;
    // The changed screen's units and ports, where named.
    QString screen;
    int64_t units = 0;
    double ports = 0;
};

void openCopy(ProjectStore &store, const QString &folder, const char *name)
{
    const QString path = folder + QLatin1Char('/') + QString::fromLatin1(name);
    ASSERT_TRUE(QFile::copy(test::reproPath(QString::fromLatin1(name)), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(store.openProject(path));
}

void combinePlain(ProjectStore &store, const QString &primary, const QString &other)
{
    store.combineScreens(idOf(store, primary), {idOf(store, other)});
}

const NamedChange kNamedChanges[] = {
    // Graphite 6 x 3 in 2 row sections under a 400 px wide window (L), grouped with RD3.9 3 x 4
    // (O) on M2B: taken out, L stands over its 576 x 2304 stack, the window down it: 3 M2 on 6
    // ports (as a member's plan it read 2 on 3).
    {"row sections under a window taken out of a group",
     [](ProjectStore &store, const QString &folder) {
         openCopy(store, folder, "l3-sections-window-graphite-6x3-m2b-in-group-take-out.ledproject");
     },
     {[](ProjectStore &store) { store.removeFromProcessorGroup(idOf(store, QStringLiteral("L"))); }},
     QStringLiteral("Brompton Tessera M2B Processor"), 4, QStringLiteral("L"), 3, 6},
    // The same screens alone first, combined, then L taken out again.
    {"row sections under a window combined, then taken out",
     [](ProjectStore &store, const QString &folder) {
         openCopy(store, folder, "l3-sections-window-graphite-6x3-m2b-lone-then-group-then-out.ledproject");
     },
     {[](ProjectStore &store) { combinePlain(store, QStringLiteral("L"), QStringLiteral("O")); },
      [](ProjectStore &store) { store.removeFromProcessorGroup(idOf(store, QStringLiteral("L"))); }},
     QStringLiteral("Brompton Tessera M2B Processor"), 4, QStringLiteral("L"), 3, 6},
    // Two Black Onyx 2 30 x 4 on MCTRL4K, the second in 5 row sections of 6 x 4 under 3840 x 2160:
    // combined, then the second taken out. By hand it stands alone over its stack (1056 x 3520);
    // the window shows 13 rows of 6 (78 panels, a 1056 x 2288 box, 2.4M px) within one unit's
    // 7680 px raster and 8.8M px, 1 unit; its ports free, each section's part is chained on its
    // own (24 + 24 + 24 + 6 panels, 16 a port): 7 ports and their 7 backups.
    // Made so from the start it reads the same.
    {"five row sections under a UHD window taken out",
     [](ProjectStore &store, const QString &) {
         addMade(store, QStringLiteral("A"), ProductType::roeBO2, 30, 4, ProcessorType::novaMCTRL4K, [](ScreenWall &) {});
         addMade(store, QStringLiteral("B"), ProductType::roeBO2, 30, 4, ProcessorType::novaMCTRL4K, [](ScreenWall &w) {
             w.canvasSplitRows = 5;
             w.manualCanvasWidth = 3840;
             w.manualCanvasHeight = 2160;
         });
     },
     {[](ProjectStore &store) { combinePlain(store, QStringLiteral("A"), QStringLiteral("B")); },
      [](ProjectStore &store) { store.removeFromProcessorGroup(idOf(store, QStringLiteral("B"))); }},
     QStringLiteral("Novastar MCTRL4K Processor"), 2, QStringLiteral("B"), 1, 14},
    // Diamond 3.9 256 x 2 in 16 row sections under a 20000 x 9000 window on VX4S, a member of a
    // group with an 8 x 2 screen: Ungroup All, it takes 8 units of its own.
    {"sixteen row sections under a window ungrouped",
     [](ProjectStore &store, const QString &) {
         addMade(store, QStringLiteral("A"), ProductType::roeDiamond39, 8, 2, ProcessorType::novaVX4S, [](ScreenWall &) {});
         addMade(store, QStringLiteral("B"), ProductType::roeDiamond39, 256, 2, ProcessorType::novaVX4S,
                 [](ScreenWall &w) {
                     w.canvasSplitRows = 16;
                     w.manualCanvasWidth = 20000;
                     w.manualCanvasHeight = 9000;
                 });
         combinePlain(store, QStringLiteral("A"), QStringLiteral("B"));
     },
     {[](ProjectStore &store) { store.ungroupAll(*store.findWall(idOf(store, QStringLiteral("A")))->processorGroupID); }},
     QStringLiteral("Novastar VX4S Processor (Legacy)"), 9, QStringLiteral("B"), 8, 32},
};

class NamedGroupChangesTest : public ::testing::TestWithParam<NamedChange>
{
protected:
    NamedGroupChangesTest() { test::clearSettings(); }
    QTemporaryDir dir;
};

// Each show worked out on a window thread of its own before and after each step, read against
// its saved bytes opened afresh, then routed there and afresh alike.
TEST_P(NamedGroupChangesTest, TheChangedScreenReadsItsOwnPlanOnTheWindowsThread)
{
    const NamedChange &change = GetParam();
    onAThreadOfItsOwn([&] {
        ProjectStore store;
        useTheProgramsRouters(store);
        store.newProject();
        change.made(store, dir.path());
        if (::testing::Test::HasFatalFailure())
            return;
        const QString path = dir.filePath(QStringLiteral("changed.ledproject"));
        expectOneReading(store, path, "as made");
        for (size_t i = 0; i < change.steps.size(); ++i) {
            change.steps[i](store);
            expectOneReading(store, path, "after step " + std::to_string(i + 1));
        }
        const test::ShowFigures figures = test::showFigures(store);
        EXPECT_EQ(test::gearCount(figures, change.processorLine), change.processors);
        bool found = false;
        for (const test::EntryFigures &entry : figures.entries) {
            if (entry.name != change.screen)
                continue;
            found = true;
            EXPECT_EQ(entry.mainUnits, change.units);
            EXPECT_EQ(entry.ports, change.ports);
        }
        EXPECT_TRUE(found) << change.screen.toStdString() << " stands alone";
        QUndoStack stack;
        expectRouteAllAsAfresh(store, stack, path, "Route All");
        EXPECT_EQ(test::gearCount(test::showFigures(store), change.processorLine), change.processors) << "routed";
    });
}

INSTANTIATE_TEST_SUITE_P(Shows, NamedGroupChangesTest, ::testing::ValuesIn(kNamedChanges),
                         [](const ::testing::TestParamInfo<NamedChange> &info) {
                             return "show" + std::to_string(info.index);
                         });

class GroupChangesReadAfreshTest : public ::testing::TestWithParam<uint64_t>
{
protected:
    GroupChangesReadAfreshTest() { test::clearSettings(); }
    QTemporaryDir dir;
};

TEST_P(GroupChangesReadAfreshTest, EveryFigureAfterEachChangeReadsAsAFreshThreadAndTheSavedBytes)
{
    SeededGenerator gen(GetParam());
    ProjectStore store;
    useTheProgramsRouters(store);
    store.newProject();
    const ProcessorType processors[] = {ProcessorType::bromptonSX40, ProcessorType::bromptonM2B,
                                        ProcessorType::novaMCTRL4K,  ProcessorType::novaVX1000,
                                        ProcessorType::novaVX4S,     ProcessorType::colorlightX4};
    const ProcessorType processor = processors[gen.between(0, 5)];
    const int64_t screens = gen.between(3, 4);
    for (int64_t i = 0; i < screens; ++i)
        addScreen(store, gen, processor, i == 0);
    QUndoStack stack;
    const QString path = dir.filePath(QStringLiteral("show.ledproject"));
    std::string steps = "seed " + std::to_string(GetParam()) + ":";
    expectOneReading(store, path, steps + " as made");
    for (int step = 0; step < 10 && !HasFailure(); ++step) {
        std::string made = groupChange(gen, store, stack);
        if (made.empty())
            continue;
        steps += " " + made + ",";
        if (made == "Route All")
            expectRouteAllAsAfresh(store, stack, path, steps);
        else
            expectOneReading(store, path, steps);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, GroupChangesReadAfreshTest, ::testing::ValuesIn(test::sweepSeeds(16, 104729)));

} // namespace
} // namespace vm
