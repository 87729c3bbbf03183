// The tour's engine: its step table, and how start, Next, Back, End, the name advance and the
// dimension reports change its published state, signal by signal and in order.

#include "app/WiringModeSetting.h"
#include "help/tour/TourManager.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vm {
namespace {

using namespace std::chrono_literals;
using Log = std::vector<std::string>;

// Short waits; the tests assert what happens and in which order, not when.
const TourDelays kDelays{3ms, 6ms, 2ms, 60ms};

// One overload for each kind of value the recorded signals carry. The generic lambda in record
// picks among them at compile time, so a signal with a new value type needs an overload here. An
// empty optional becomes "none", which is how a cleared scroll request reads in the expected logs.
std::string text(const QString &s) { return s.toStdString(); }
std::string text(const std::optional<QString> &s) { return s ? s->toStdString() : "none"; }
std::string text(bool b) { return b ? "true" : "false"; }
std::string text(int i) { return std::to_string(i); }

// Builds a fresh setting and tour for each test and writes their change signals into one log as
// "name=value" lines. The tests drive the tour through its public calls, let the event loop run
// with settle or waitUntil, then compare the whole log, so a missing, extra or misplaced signal
// fails them alike.
class TourManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings store outlives a single test, and the wiring steps write wiringLastMode
        // into it. It is cleared before either object exists so that both begin from the same
        // state whatever ran earlier.
        test::clearSettings();
        wiring = std::make_unique<WiringModeSetting>();
        tour = std::make_unique<TourManager>(*wiring, kDelays);
        // Recording begins after construction, so the log holds changes made from here on and no
        // initial values.
        record(&TourManager::isActiveChanged, "isActive");
        record(&TourManager::currentStepChanged, "currentStep");
        record(&TourManager::requestedTabChanged, "requestedTab");
        record(&TourManager::requestedWiringModeChanged, "requestedWiringMode");
        record(&TourManager::scrollTargetChanged, "scrollTarget");
        record(&TourManager::shouldSelectFirstWallChanged, "shouldSelectFirstWall");
        record(&TourManager::canAdvanceChanged, "canAdvance");
        record(&TourManager::startSignalChanged, "startSignal");
        // The setting reports into the same log as the tour. That makes their relative order
        // testable: entering step 8 must give requestedWiringMode, then wiringLastMode, then
        // currentStep.
        QObject::connect(wiring.get(), &WiringModeSetting::changed, wiring.get(),
                         [this](const QString &mode) { log.push_back("wiringLastMode=" + text(mode)); });
    }

    template <typename Signal>
    void record(Signal signal, const std::string &name)
    {
        // Sender and receiver live on the same thread, so the lambda runs during the emission and
        // the log keeps the exact order of the signals.
        QObject::connect(tour.get(), signal, tour.get(),
                         [this, name](const auto &value) { log.push_back(name + "=" + text(value)); });
    }

    // Runs the event loop until every wait shorter than the name advance is over. Timers fire in
    // the order they are due, so a move scheduled before this has landed when it returns.
    void settle(std::chrono::milliseconds longerThan = kDelays.scrollingStep)
    {
        bool done = false;
        // With the default this is 6 ms * 3 = 18 ms: past the start, step and scrolling waits, yet
        // well short of the 60 ms name advance, which stays pending. Pass kDelays.nameAdvance to
        // outlast that one too.
        QTimer::singleShot(longerThan * 3, tour.get(), [&done] { done = true; });
        ASSERT_TRUE(test::waitUntil([&] { return done; }));
    }

    void startAndShow()
    {
        // start() returns before the overlay shows, so the wait is needed on a first start. If the
        // tour is already active, the condition holds at once and this returns without waiting.
        tour->start();
        ASSERT_TRUE(test::waitUntil([&] { return tour->isActive(); }));
    }

    // A running tour on the given step, the log emptied.
    void runningAt(int step)
    {
        startAndShow();
        // Walks there one landed move at a time from step 0, where start puts the tour. For
        // runningAt(5) that is 0, 1, 2, 3, a size report, 4, 5, so requests made by the steps on
        // the way have taken effect as they would for a user.
        while (tour->currentStep() != step) {
            // Next is held on this step until both sides are above 0. Without a report the walk
            // would stay here and the wait below would fail.
            if (tour->currentStep() == TourManager::kDimensionsStep)
                tour->noteDimensionsChanged(12, 6);
            // Taken before the press, because currentStep changes only once the step's delay is
            // over. Each landing is awaited because a second press during a pending move is
            // ignored.
            const int target = tour->currentStep() + (tour->currentStep() < step ? 1 : -1);
            tour->currentStep() < step ? tour->next() : tour->back();
            ASSERT_TRUE(test::waitUntil([&] { return tour->currentStep() == target; }));
        }
        // Lets delayed signals from the start or the last move arrive before the log is emptied;
        // otherwise they would show up in the test's own expectations.
        settle();
        log.clear();
    }

    // Members are destroyed in reverse order, so the tour goes before the setting it was built on.
    // Keep wiring declared first.
    std::unique_ptr<WiringModeSetting> wiring;
    std::unique_ptr<TourManager> tour;
    Log log;
};

TEST_F(TourManagerTest, StepTableHasEachStepsTitleAnchorsRequestsAndPlacement)
{
    using P = CalloutPosition;
    // What one step should publish. An empty optional means the step makes no such request, which
    // differs from a request for tab 0: step 0 has no tab, step 1 asks for tab 0.
    struct Row
    {
        const char *title;
        QStringList anchors;
        std::optional<int> tab;
        std::optional<QString> mode;
        std::optional<QString> scroll;
        P position;
    };
    // The row index is the step number used throughout these tests, so inserting a row shifts the
    // numbers in the other cases as well.
    const std::vector<Row> rows = {
        {"Welcome to Velmarind!", {}, {}, {}, {}, P::center},
        {"Welcome to Velmarind!", {"tour-sidebar"}, 0, {}, {}, P::right},
        {"Name Your Screen", {"tour-brightness", "tour-editor-header"}, 0, {}, {}, P::below},
        {"Product & Dimensions", {"tour-dimensions", "tour-product", "tour-special-fixtures"}, 0, {}, {}, P::right},
        {"Signal Processor & Settings", {"tour-processor", "tour-signal-settings"}, 0, {}, "tour-processor", P::right},
        {"Installation Method & Display Color", {"tour-options", "tour-color"}, 0, {}, "tour-options", P::right},
        {"Screen Statistics", {"tour-stats-panel"}, 0, {}, {}, P::below},
        {"Signal Wiring \u2014 Already Done!", {"tour-wiring-left"}, 1, "Signal", {}, P::right},
        {"Power Wiring", {"tour-wiring-left"}, 1, "Power", {}, P::right},
        {"Gear List", {"tour-gear-top3"}, 2, {}, {}, P::above},
        {"The Summary Tab", {}, 3, {}, {}, P::center},
        {"Screen Grids & Exports", {"tour-summary-grids"}, 3, {}, "tour-summary-grids", P::below},
        {"Media Guide & Summary PDF", {"tour-summary-exports"}, 3, {}, "tour-summary-exports", P::below},
        {"You're All Set!", {}, 3, {}, {}, P::center},
    };
    const auto &steps = tour->steps();
    // Fatal on purpose: the loop below indexes both lists by the same number.
    ASSERT_EQ(steps.size(), rows.size());
    EXPECT_EQ(&steps, &TourManager::makeSteps()) << "built once";
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // The titles contain non-ASCII dashes, so the literals are decoded as UTF-8 explicitly.
        EXPECT_EQ(steps[i].title, QString::fromUtf8(rows[i].title));
        EXPECT_EQ(steps[i].anchorIDs, rows[i].anchors);
        EXPECT_EQ(steps[i].navigateTab, rows[i].tab);
        EXPECT_EQ(steps[i].navigateWiringMode, rows[i].mode);
        EXPECT_EQ(steps[i].scrollTarget, rows[i].scroll);
        EXPECT_EQ(steps[i].calloutPosition, rows[i].position);
        EXPECT_EQ(steps[i].advanceOnNameChange, i == 2);
    }
    // Checks the delays used when none are passed in, since the other tests run on the short
    // kDelays. In both sets a scrolling step waits longer than a plain one and the name advance is
    // the longest.
    const TourDelays defaults;
    EXPECT_EQ(std::vector({defaults.start, defaults.scrollingStep, defaults.step, defaults.nameAdvance}),
              std::vector({200ms, 100ms, 20ms, 2000ms}));
}

TEST_F(TourManagerTest, BodiesAreWordForWord)
{
    // Adjacent literals join into one body and a comma ends it. A comma lost between two bodies
    // would merge them and shorten the list, which the size check below catches.
    const std::vector<const char *> bodies = {
        "Would you like to take a quick guided tour around the app?\n\nVelmarind was built to reduce the workload on "
        "show day \u2014 and we'd like to make it even easier. The tour takes about two minutes.",
        "Let's get you started with your first project. In our sidebar you can see the name of your project at the "
        "top and the list of screens available to configure below it.\n\nClick Next when you're ready.",
        "Here you can set your screen's name and adjust brightness. Go ahead and click the Screen Name field and give "
        "it a name \u2014 we'll move on automatically once you do.",
        "Here you select the LED product and set your screen's dimensions in panels wide by panels tall. You can also "
        "include built-in special fixtures \u2014 currently only functional for the ROE Visuals Graphite product "
        "line.\n\nFill in the width and height fields, then click Next.",
        "Your grid and screen statistics are already generated to the right! The Brompton SX40 is selected by "
        "default, but you can switch to any processor in your inventory.\n\nSignal redundancy is enabled by default "
        "\u2014 our recommendation for safety and reliability. Below the processor selection you can see the maximum "
        "panel capacity per port, which adjusts based on Frequency and Bit Depth. Lower values increase allowance but "
        "affect image quality; we recommend keeping the defaults.",
        "These sections let you set how the screen will be installed \u2014 flown in the air or ground-supported on "
        "the floor. Display Color lets you change the color of the grid shown in the canvas to the right and in the "
        "Summary page, making it easy to distinguish screens at a glance.",
        "With the screen built and processor configured, all relevant stats are calculated live on the right. Signal "
        "ports and the number of processor and XD distribution boxes required are computed automatically.\n\nThese "
        "numbers also update in real time as you adjust the wiring configuration \u2014 which is where we're heading "
        "next.",
        "Congratulations \u2014 your signal wiring is already complete! Everything is automatically routed based on "
        "the simplest flow.\n\nIf you want to customize the layout you can change direction, delete ports, and adjust "
        "wiring paths for each screen.\n\nNOTE: All screens default to View from Rear, denoted at the top of the "
        "canvas. You can switch to View from Front if that is how you prefer to work.",
        "The power wiring tab is also automatically configured. Quantities and circuit limits are set according to "
        "power safety standards chosen during setup (or adjustable in the Units menu in the menu bar), based on your "
        "product's maximum power draw.",
        "Most necessary items are already populated based on your screen's size, weight, and wiring. Quantities and "
        "spares are preset \u2014 click any number to adjust it manually. The first item's quantity is already open "
        "for you to try!\n\nSee the User Manual in the Help menu for a deeper dive into all gear list capabilities.",
        "The Summary tab brings everything together in one view \u2014 all stats, screen grids, and the full gear "
        "list. It is your go-to reference for the whole project.",
        "Above each grid you can toggle customizable overlays for your exports \u2014 test patterns for your "
        "processor or media server, custom logos for your company or client, and more.\n\nExport All Grids produces "
        "a folder with individual test patterns for every screen, plus a single composite image of all screens "
        "together.",
        "Velmarind offers two powerful exports:\n\nMedia Guide \u2014 recommended settings for After Effects, "
        "Photoshop, Illustrator, and other tools optimized for live production and broadcast display.\n\nSummary PDF "
        "\u2014 a complete printable package with all stats, wiring diagrams, and the full gear list, ready to take "
        "to site.",
        "That is the end of the tour \u2014 your first screen project is complete!\n\nSave your project with File > "
        "Save (Ctrl+S). You can name it whatever you like and choose where to keep it.\n\nFor deeper configuration "
        "options and expert mode, check the User Manual in the Help menu. We are always working to make Velmarind "
        "better \u2014 feedback is always welcome!",
    };
    ASSERT_EQ(tour->steps().size(), bodies.size());
    for (size_t i = 0; i < bodies.size(); ++i)
        EXPECT_EQ(tour->steps()[i].body.toUtf8().toStdString(), std::string(bodies[i])) << "step " << i;
}

TEST_F(TourManagerTest, StartAsksForTabAndFirstScreenThenShowsTheFirstStep)
{
    tour->start();
    EXPECT_FALSE(tour->isActive()) << "the overlay comes after the start's delay";
    // Both requests are sent inside start() itself, as the event loop has not run yet. There is no
    // requestedTab entry because the published tab is already 0, and signals are sent only on
    // change.
    EXPECT_EQ(log, (Log{"shouldSelectFirstWall=true", "startSignal=1"}));
    ASSERT_TRUE(test::waitUntil([&] { return tour->isActive(); }));
    EXPECT_EQ(log, (Log{"shouldSelectFirstWall=true", "startSignal=1", "isActive=true"}));

    // The main window answers the request; a start while running begins again at step 0 and
    // clears the scroll request through step 0.
    runningAt(5);
    ASSERT_EQ(tour->scrollTarget(), QString("tour-options"));
    // Stands in for the main window's answer. With the flag still true, the next start would
    // change nothing and its shouldSelectFirstWall entry would be missing.
    tour->setShouldSelectFirstWall(false);
    log.clear();
    tour->start();
    settle();
    // The signal value counts starts: one at the top of the test, one in runningAt, one just
    // above. isActive is absent because the tour was already showing.
    EXPECT_EQ(log, (Log{"currentStep=0", "shouldSelectFirstWall=true", "startSignal=3", "scrollTarget=none"}));
    EXPECT_TRUE(tour->isActive());
}

TEST_F(TourManagerTest, EachMoveRequestsFirstAndChangesTheStepAfter)
{
    struct Case
    {
        int from;
        bool forward;
        // The complete log of the move, so a signal left out of a row is one that must not be
        // sent.
        Log signalsInOrder;
    };
    // Rows worth tracing: 4 back to 3 turns canAdvance off again although 12 x 6 was reported on
    // the way, because arriving at step 3 resets it. 6 to 7 logs the tab but no wiring mode, as
    // the mode is already Signal. 7 to 8 keeps tab 1, so just the mode changes. Next on 13 and
    // Back on 0 do nothing.
    const std::vector<Case> cases = {
        {0, true, {"currentStep=1"}},
        {2, true, {"currentStep=3", "canAdvance=false"}},
        {3, true, {"scrollTarget=tour-processor", "currentStep=4"}},
        {4, false, {"scrollTarget=none", "currentStep=3", "canAdvance=false"}},
        {4, true, {"scrollTarget=tour-options", "currentStep=5"}},
        {6, true, {"requestedTab=1", "currentStep=7"}},
        {7, true, {"requestedWiringMode=Power", "wiringLastMode=Power", "currentStep=8"}},
        {8, false, {"requestedWiringMode=Signal", "wiringLastMode=Signal", "currentStep=7"}},
        {8, true, {"requestedTab=2", "currentStep=9"}},
        {10, true, {"scrollTarget=tour-summary-grids", "currentStep=11"}},
        {12, false, {"scrollTarget=tour-summary-grids", "currentStep=11"}},
        {12, true, {"scrollTarget=none", "currentStep=13"}},
        {13, true, {}},
        {0, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << (c.forward ? " next" : " back"));
        runningAt(c.from);
        // Arrival left Next held, so a size has to be reported before the move. The
        // canAdvance=true it causes belongs to the setup and is cleared from the log.
        if (c.from == TourManager::kDimensionsStep) {
            tour->noteDimensionsChanged(12, 6);
            log.clear();
        }
        c.forward ? tour->next() : tour->back();
        settle();
        EXPECT_EQ(log, c.signalsInOrder);
        // The cases share one tour. Ending it makes the next runningAt begin from an inactive tour
        // and wait for the overlay again.
        tour->end();
    }
}

TEST_F(TourManagerTest, WiringStepsWriteTheSettingOnEntryEvenWhenUnchanged)
{
    runningAt(6);
    tour->next();
    settle();
    // The store was emptied in SetUp and entering step 7 sends no mode change, so this value can
    // only come from a write made on entry.
    EXPECT_EQ(QSettings().value("wiringLastMode").toString(), "Signal");
    tour->next();
    settle();
    EXPECT_EQ(QSettings().value("wiringLastMode").toString(), "Power");
    EXPECT_EQ(wiring->text(), "Power");
    // The user picks Signal on the wiring tab; Back into step 8 switches it to Power again.
    tour->next();
    settle();
    // This changes the setting but not the tour's own request, which still says Power. Back must
    // therefore write the setting even though requestedWiringMode does not change.
    wiring->setText("Signal");
    tour->back();
    settle();
    EXPECT_EQ(wiring->text(), "Power");
    EXPECT_EQ(tour->requestedWiringMode(), "Power");
}

TEST_F(TourManagerTest, QuickPressesMoveOneStep)
{
    // Covers both kinds of wait: 0 to 1 is a plain move, 3 to 4 one with a scroll request. The
    // size report matters for step 3; on step 0 it has no effect.
    for (int from : {0, 3}) {
        SCOPED_TRACE(from);
        runningAt(from);
        tour->noteDimensionsChanged(4, 4);
        tour->next();
        // No event loop runs between the two presses, so the second arrives while the first move
        // is still pending.
        tour->next();
        settle();
        EXPECT_EQ(tour->currentStep(), from + 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), "currentStep=" + text(from + 1)), 1);
        tour->end();
    }
}

TEST_F(TourManagerTest, NextOnTheDimensionsStepFollowsTheReportedSizes)
{
    runningAt(2);
    tour->next();
    settle();
    EXPECT_FALSE(tour->canAdvance()) << "off on arrival";
    log.clear();
    struct Report
    {
        int64_t width, height;
        bool canAdvance;
    };
    // From off: 12 x 0 stays off, 12 x 6 turns on, the repeat is silent, 12 x 0 turns off, 0 x 6
    // stays off, 3 x 1 turns on. Six reports thus give three signals, and 1 is enough for a side.
    const std::vector<Report> reports = {{12, 0, false}, {12, 6, true}, {12, 6, true}, {12, 0, false},
                                         {0, 6, false},  {3, 1, true}};
    for (const auto &r : reports) {
        tour->noteDimensionsChanged(r.width, r.height);
        EXPECT_EQ(tour->canAdvance(), r.canAdvance) << r.width << " x " << r.height;
    }
    EXPECT_EQ(log, (Log{"canAdvance=true", "canAdvance=false", "canAdvance=true"})) << "signals only on change";

    // The last report left Next on, so it is switched off first and that signal dropped from the
    // log.
    tour->noteDimensionsChanged(0, 0);
    log.clear();
    tour->next();
    settle();
    EXPECT_EQ(tour->currentStep(), 3) << "Next is held while a side is 0";
    EXPECT_TRUE(log.empty());

    // Off step 3 a report changes nothing; on step 3 it counts even with the tour ended.
    tour->back();
    settle();
    // Leaving step 3 lifts the hold, although the last reported size was 0 x 0.
    EXPECT_TRUE(tour->canAdvance());
    tour->noteDimensionsChanged(0, 0);
    EXPECT_TRUE(tour->canAdvance());
    runningAt(3);
    tour->end();
    tour->noteDimensionsChanged(5, 5);
    EXPECT_TRUE(tour->canAdvance());
}

TEST_F(TourManagerTest, NamingTheScreenMovesOnOnceUnlessCancelledOrOffStep)
{
    struct Case
    {
        const char *name;
        int step;
        bool ended;
        std::vector<QString> names;
        bool advances;
    };
    // Names are not trimmed, so two spaces count as a name. An empty name after "A" cancels the
    // wait that "A" began.
    const std::vector<Case> cases = {
        {"a name", 2, false, {"A"}, true},
        {"spaces count", 2, false, {"  "}, true},
        {"emptied again", 2, false, {"A", ""}, false},
        {"another step", 1, false, {"A"}, false},
        {"tour ended", 2, true, {"A"}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        runningAt(c.step);
        if (c.ended)
            tour->end();
        for (const QString &name : c.names)
            tour->noteScreenNameChanged(name);
        // Cases that must not advance are judged here by the pending flag, straight after the
        // reports, without sitting out the wait.
        EXPECT_EQ(tour->isNameAdvancePending(), c.advances);
        if (c.advances) {
            ASSERT_TRUE(test::waitUntil([&] { return tour->currentStep() == 3; }));
            settle();
            EXPECT_EQ(std::count(log.begin(), log.end(), "currentStep=3"), 1);
        }
        tour->end();
        tour->noteScreenNameChanged({});
    }
}

TEST_F(TourManagerTest, EachNameChangeRestartsTheWait)
{
    runningAt(2);
    tour->noteScreenNameChanged("A");
    // Halfway through, a second letter; when the first wait would have ended the tour still
    // waits, and it moves on once after the second.
    bool checked = false;
    // With a 60 ms name advance: "A" at 0, "AB" at 30, the check at 30 + 45 = 75. That lies after
    // 60, when the first wait would have ended, and before 90, when the restarted one is due.
    QTimer::singleShot(kDelays.nameAdvance / 2, tour.get(), [&] {
        tour->noteScreenNameChanged("AB");
        QTimer::singleShot(kDelays.nameAdvance * 3 / 4, tour.get(), [&] {
            EXPECT_EQ(tour->currentStep(), 2);
            checked = true;
        });
    });
    ASSERT_TRUE(test::waitUntil([&] { return checked && tour->currentStep() == 3; }));
    // Waits 180 ms, three full name advances, so that a second move caused by the first letter
    // would have had time to appear in the log.
    settle(kDelays.nameAdvance);
    EXPECT_EQ(log, (Log{"currentStep=3", "canAdvance=false"}));
}

TEST_F(TourManagerTest, NextBeforeTheNameAdvanceIsDueMovesOnce)
{
    runningAt(2);
    tour->noteScreenNameChanged("Main LED");
    tour->next();
    // Waits until the name advance is over, however it ended, so that the checks below would see a
    // second move if it made one.
    ASSERT_TRUE(test::waitUntil([&] { return !tour->isNameAdvancePending(); }));
    settle();
    EXPECT_EQ(tour->currentStep(), 3);
    EXPECT_EQ(log, (Log{"currentStep=3", "canAdvance=false"}));
}

TEST_F(TourManagerTest, EndKeepsTheStepAndRequestsAndAPendingMoveStillLands)
{
    runningAt(4);
    tour->next();
    tour->end();
    settle();
    // The scroll request goes out during next(), end() then hides the overlay, and the step
    // scheduled by next() still lands afterwards. Ending neither cancels that move nor clears the
    // requests.
    EXPECT_EQ(log, (Log{"scrollTarget=tour-options", "isActive=false", "currentStep=5"}));
    EXPECT_EQ(tour->scrollTarget(), QString("tour-options"));
    EXPECT_EQ(tour->requestedTab(), 0);
}

} // namespace
} // namespace vm
