// The main window's selection rules, event by event.

#include "app/SelectionRules.h"

#include <gtest/gtest.h>

namespace vm {

// GoogleTest finds this printer by argument-dependent lookup, so it stands in vm itself: inside
// the unnamed namespace below, the lookup would miss it. A failed comparison then shows the
// screen's id.
void PrintTo(const NavSelection &s, std::ostream *os)
{
    *os << "wall(" << s.wallID.toString().toStdString() << ")";
}

namespace {

enum class Event { appear, projectLoaded, tourAsksFirstScreen, normalize };

// The group's two screens are deliberately not neighbours: c stands between b and d, so a rule
// that looked only at the screen just before d would not find b.
struct Screens
{
    // a (lone), b and d (group g, b first), c (lone): a, b, c, d.
    ScreenWall a, b, c, d;
    QUuid g = QUuid::createUuid();
    // Given to no screen, so a selection holding it points at nothing in the list.
    QUuid stale = QUuid::createUuid();

    Screens()
    {
        b.processorGroupID = g;
        d.processorGroupID = g;
    }
    // Returns a fresh copy in list order, which the rules depend on; a test can append to it
    // without changing the fixture.
    std::vector<ScreenWall> all() const { return {a, b, c, d}; }
};

TEST(SelectionRulesTest, EachEventAgainstTheScreenList)
{
    const Screens s;
    const std::vector<ScreenWall> none;
    const auto sel = [](const ScreenWall &w) { return std::optional<NavSelection>(NavSelection::wall(w.id)); };
    const std::optional<NavSelection> empty;
    const std::optional<NavSelection> stale = NavSelection::wall(s.stale);

    struct Case
    {
        const char *name;
        Event event;
        std::vector<ScreenWall> walls;
        std::optional<NavSelection> before;
        std::optional<NavSelection> after;
        // Only a tour request can answer false. The other rows keep the default, which matches the
        // local flag their events never touch.
        bool answered = true;
    };
    const Case cases[] = {
        {"appear selects the first screen", Event::appear, s.all(), empty, sel(s.a)},
        {"appear keeps a selection", Event::appear, s.all(), sel(s.c), sel(s.c)},
        {"appear keeps even a stale one", Event::appear, s.all(), stale, stale},
        {"appear with no screens", Event::appear, none, empty, empty},
        {"load replaces the selection", Event::projectLoaded, s.all(), sel(s.c), sel(s.a)},
        {"load selects when nothing was", Event::projectLoaded, s.all(), empty, sel(s.a)},
        {"load of an empty project keeps it", Event::projectLoaded, none, sel(s.c), sel(s.c)},
        {"tour request selects the first", Event::tourAsksFirstScreen, s.all(), sel(s.c), sel(s.a), true},
        {"tour request without screens waits", Event::tourAsksFirstScreen, none, stale, stale, false},
        {"normalize nothing", Event::normalize, s.all(), empty, empty},
        {"normalize a lone screen", Event::normalize, s.all(), sel(s.c), sel(s.c)},
        {"normalize a group's first screen", Event::normalize, s.all(), sel(s.b), sel(s.b)},
        {"normalize a hidden member to its group", Event::normalize, s.all(), sel(s.d), sel(s.b)},
        {"normalize leaves a stale selection", Event::normalize, s.all(), stale, stale},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<NavSelection> after;
        bool answered = true;
        switch (c.event) {
        case Event::appear:
            after = selectionOnAppear(c.before, c.walls);
            break;
        case Event::projectLoaded:
            after = selectionAfterProjectLoad(c.before, c.walls);
            break;
        // This rule returns two things: the selection and whether the request was met. With no
        // screens it must leave even a stale selection alone and report false.
        case Event::tourAsksFirstScreen: {
            const auto answer = selectionForTourRequest(c.before, c.walls);
            after = answer.selection;
            answered = answer.answered;
            break;
        }
        case Event::normalize:
            after = normalizeSelection(c.before, c.walls);
            break;
        }
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(answered, c.answered);
    }
}

// The same click, from tab 0 to tab 2, gives 2 without the tour and 0 with it: an ignored click
// returns the current tab.
TEST(SelectionRulesTest, TabClicksAreIgnoredWhileTheTourRuns)
{
    struct Case
    {
        int current, clicked;
        bool tour;
        int expected;
    };
    for (const Case &c : {Case{0, 2, false, 2}, Case{3, 0, false, 0}, Case{0, 2, true, 0}, Case{1, 1, true, 1}}) {
        EXPECT_EQ(tabAfterClick(c.current, c.clicked, c.tour), c.expected);
    }
}

// With c appended again the list is a, b, c, d, c, so its id stands at 2 and 4, and 2 is expected.
// An id not in the list and no selection at all both give no index.
TEST(SelectionRulesTest, SelectedIndexFindsTheFirstScreenWithTheId)
{
    const Screens s;
    auto walls = s.all();
    walls.push_back(s.c); // the same id twice: the first one counts
    EXPECT_EQ(selectedWallIndex(NavSelection::wall(s.c.id), walls), std::optional<size_t>(2));
    EXPECT_EQ(selectedWallIndex(NavSelection::wall(s.stale), walls), std::nullopt);
    EXPECT_EQ(selectedWallIndex(std::nullopt, walls), std::nullopt);
}

} // namespace
} // namespace vm
