// Anchor frames: named widgets under a window's content report their rectangles in the
// content's coordinates as they show, move, resize or scroll; hidden ones report nothing, and
// nothing is written while no frame changed.

#include "help/tour/TourAnchorTracker.h"
#include "help/tour/TourFrameStore.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vm {
namespace {

// One frameSet notice as the tests record it, comparable as a whole so that a list of reports can
// be checked in a single expectation.
struct Report
{
    QString anchor;
    QRectF frame;
    bool operator==(const Report &) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Report.
// Without it a failed comparison would print raw bytes.
void PrintTo(const Report &r, std::ostream *os)
{
    *os << r.anchor.toStdString() << " (" << r.frame.x() << ", " << r.frame.y() << ", " << r.frame.width() << ", "
        << r.frame.height() << ")";
}

// A window whose content holds, at fixed places, a scroll area with a tall column of sections.
class TourAnchorTrackerTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(500, 400);
        content = new QWidget(window.get());
        content->setGeometry(20, 30, 460, 340);
        scroll = new QScrollArea(content);
        // A frame would shift the viewport inside the scroll area and add its width to each
        // expected coordinate.
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setGeometry(10, 20, 220, 100);
        auto *column = new QWidget;
        column->resize(200, 600);
        header = tourAnchor(new QWidget(column), "tour-header");
        header->setGeometry(0, 0, 150, 40);
        section = tourAnchor(new QWidget(column), "tour-section");
        section->setGeometry(5, 300, 150, 40);
        hidden = tourAnchor(new QWidget(column), "tour-hidden");
        hidden->setGeometry(0, 400, 150, 40);
        // An explicit hide keeps this child hidden when the window is shown later; the other
        // children appear together with their parent.
        hidden->hide();
        plain = new QWidget(content);
        plain->setGeometry(300, 20, 50, 50);
        // The scroll area takes ownership of the column here, which had no parent until now.
        // Setting it before the window shows also spares a separate show() call.
        scroll->setWidget(column);

        tracker = new TourAnchorTracker(content, store);
        // Connected before the window is first shown, so the initial reports are caught as well.
        QObject::connect(&store, &TourFrameStore::frameSet, &store,
                         [this](const QString &id, const QRectF &frame) { reports.push_back({id, frame}); });
    }

    // What was reported once the event loop has nothing left to do, the list emptied.
    std::vector<Report> reported()
    {
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and can't
        // be used in a function that returns one.
        EXPECT_TRUE(test::waitUntilIdle());
        return std::exchange(reports, {});
    }

    // Declared before the window, so it is destroyed after it and outlives the widgets whose
    // frames it receives. The raw widget pointers below belong to the window's tree.
    TourFrameStore store;
    std::unique_ptr<QWidget> window;
    QWidget *content = nullptr;
    QScrollArea *scroll = nullptr;
    QWidget *header = nullptr;
    QWidget *section = nullptr;
    QWidget *hidden = nullptr;
    QWidget *plain = nullptr;
    TourAnchorTracker *tracker = nullptr;
    std::vector<Report> reports;
};

TEST_F(TourAnchorTrackerTest, ShownAnchorsReportTheirFramesInContentCoordinates)
{
    EXPECT_TRUE(reported().empty()) << "nothing is shown yet";
    window->show();
    auto first = reported();
    // Sorted by name so that the check doesn't depend on the order in which anchors report. The
    // section's frame is the scroll area's (10, 20) plus its own (5, 300), thus (15, 320).
    std::sort(first.begin(), first.end(), [](const Report &a, const Report &b) { return a.anchor < b.anchor; });
    // Scrolled out of view still counts as shown; the hidden section does not.
    EXPECT_EQ(first, (std::vector<Report>{{"tour-header", {10, 20, 150, 40}}, {"tour-section", {15, 320, 150, 40}}}));
    EXPECT_EQ(store.frame("tour-header"), QRectF(10, 20, 150, 40));
    EXPECT_FALSE(store.frame("tour-hidden"));
}

TEST_F(TourAnchorTrackerTest, ScrollingResizingAndShowingReportNewFramesAndNothingElseWrites)
{
    window->show();
    // Drops the reports of the first showing, so that the first step sees only its own.
    reported();

    struct Step
    {
        const char *what;
        // Takes the fixture as a parameter, which is why the fixture's members are public: a
        // protected member could not be reached through a reference to the base class here.
        std::function<void(TourAnchorTrackerTest &)> act;
        std::vector<Report> expected;
    };
    // The steps build on each other, so their order matters. Scrolling by 250 takes the section
    // from y 320 to 70, moving the scroll area 30 to the right adds 30 to each x, and the hidden
    // anchor then shows at y 20 + 400 - 250 = 170. Expected lists must be sorted by anchor name,
    // as the received ones are.
    const std::vector<Step> steps = {
        {"the column scrolls",
         [](auto &t) { t.scroll->verticalScrollBar()->setValue(250); },
         {{"tour-header", {10, -230, 150, 40}}, {"tour-section", {15, 70, 150, 40}}}},
        {"the anchor grows", [](auto &t) { t.section->resize(180, 60); }, {{"tour-section", {15, 70, 180, 60}}}},
        {"an ancestor moves",
         [](auto &t) { t.scroll->move(40, 20); },
         {{"tour-header", {40, -230, 150, 40}}, {"tour-section", {45, 70, 180, 60}}}},
        {"a hidden anchor shows", [](auto &t) { t.hidden->show(); }, {{"tour-hidden", {40, 170, 150, 40}}}},
        {"a widget that marks nothing moves", [](auto &t) { t.plain->move(320, 20); }, {}},
        {"the content moves in its window: content coordinates stay", [](auto &t) { t.content->move(0, 0); }, {}},
        {"an anchor moves and comes back before the next turn",
         [](auto &t) {
             // Both moves happen before the event loop runs again, so the frame is back at its
             // last reported value when it is looked at and nothing is written.
             t.header->move(0, 10);
             t.header->move(0, 0);
         },
         {}},
        {"an anchor hides", [](auto &t) { t.section->hide(); }, {}},
        {"it shows again where it was", [](auto &t) { t.section->show(); }, {}},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*this);
        auto got = reported();
        std::sort(got.begin(), got.end(), [](const Report &a, const Report &b) { return a.anchor < b.anchor; });
        EXPECT_EQ(got, step.expected);
    }
    // Hiding the section did not remove its entry: header, section and the once hidden anchor are
    // all still stored.
    EXPECT_EQ(store.frames().size(), 3);
}

TEST_F(TourAnchorTrackerTest, AnAnchorAddedLaterReportsWhenItShowsAndFramesOutliveTheirWidgets)
{
    window->show();
    reported();
    auto *late = tourAnchor(new QWidget(content), "tour-late");
    late->setGeometry(300, 200, 80, 30);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    late->show();
    EXPECT_EQ(reported(), (std::vector<Report>{{"tour-late", {300, 200, 80, 30}}}));
    // Deleting the widget must neither write a new frame nor erase the last one.
    delete late;
    EXPECT_TRUE(reported().empty());
    EXPECT_EQ(store.frame("tour-late"), QRectF(300, 200, 80, 30));
}

TEST(TourFrameStoreTest, EverySetNotifiesAndReplaces)
{
    // The store does not filter repeats: the second call sets an equal frame and still counts as a
    // notice. Suppressing unchanged frames is therefore up to the tracker, as the empty steps
    // above require.
    TourFrameStore store;
    int notices = 0;
    QObject::connect(&store, &TourFrameStore::frameSet, &store, [&] { ++notices; });
    store.setFrame({1, 2, 3, 4}, "tour-a");
    store.setFrame({1, 2, 3, 4}, "tour-a");
    store.setFrame({5, 6, 7, 8}, "tour-a");
    EXPECT_EQ(notices, 3);
    EXPECT_EQ(store.frame("tour-a"), QRectF(5, 6, 7, 8));
    // The shared store is one object for all callers, separate from the local one used here.
    EXPECT_EQ(&TourFrameStore::shared(), &TourFrameStore::shared());
}

} // namespace
} // namespace vm
