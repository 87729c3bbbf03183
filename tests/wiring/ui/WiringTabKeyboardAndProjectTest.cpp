// The wiring tab follows the project the user opens or starts while it shows, and its controls
// are reached with Tab, wear the focus ring and take Return.

#include "WiringTabFixture.h"

#include "model/Text.h"
#include "support/FocusRingPixels.h"
#include "wiring/ui/RoutingPickerPanel.h"
#include "wiring/ui/WiringCanvasView.h"
#include "wiring/ui/WiringSidebarView.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

namespace vm {
namespace {

using test::waitUntilIdle;

class WiringTabKeyboardAndProjectTest : public test::WiringTabFixture
{
};

// What the tab shows of the project: the chosen screen, the picker's screens and choice, and
// whether the canvas has a screen to draw.
struct Shown
{
    std::optional<QUuid> selected;
    QStringList pickerIDs;
    int pickerIndex = -1;
    bool emptyCanvas = true;

    bool operator==(const Shown &) const = default;
};

Shown shownBy(WiringView *view)
{
    Shown shown;
    shown.selected = view->selectedWallID();
    QComboBox *picker = view->sidebar()->screenPicker();
    for (int i = 0; i < picker->count(); ++i)
        shown.pickerIDs << picker->itemData(i).toString();
    shown.pickerIndex = picker->currentIndex();
    shown.emptyCanvas = view->canvas()->isEmptyState();
    return shown;
}

TEST_F(WiringTabKeyboardAndProjectTest, AProjectOpenedOrStartedWhileTheTabShowsIsShownAtOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<ScreenWall> fixtureWalls = store().walls();
    // Another show on disk, whose screens the tab has never seen.
    const std::vector<ScreenWall> otherWalls{test::makeScreen(8, 4).named("Stage Left"),
                                             test::makeScreen(8, 4).named("Stage Right")};
    const QString otherPath = dir.filePath(QStringLiteral("Other.ledproject"));
    store().setWalls(otherWalls);
    ASSERT_TRUE(store().saveProject(otherPath));

    struct Case
    {
        const char *name;
        std::function<bool()> replace;
    };
    const Case cases[] = {
        {"Open Recent", [&] { return controller->openRecentAction(otherPath); }},
        {"New Project", [&] { return controller->newProjectAction(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        store().setWalls(fixtureWalls);
        dialogs.saveAnswer = SaveChangesAnswer::dontSave;
        WiringView *view = openTab();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->selectedWallID(), mainID);

        ASSERT_TRUE(c.replace());
        waitUntilIdle();
        const Shown shown = shownBy(view);

        // As a tab built for the new project shows it.
        leaveTab();
        view = openTab();
        EXPECT_TRUE(shown == shownBy(view));
        leaveTab();

        if (QLatin1String(c.name) == QLatin1String("Open Recent")) {
            EXPECT_EQ(shown.selected, otherWalls[0].id);
            EXPECT_EQ(shown.pickerIDs, (QStringList{uuidText(otherWalls[0].id), uuidText(otherWalls[1].id)}));
            EXPECT_EQ(shown.pickerIndex, 0);
            EXPECT_FALSE(shown.emptyCanvas) << "not \"No screen configured\"";
        } else {
            EXPECT_EQ(shown.pickerIDs, QStringList{uuidText(store().walls().front().id)});
        }
    }
}

TEST_F(WiringTabKeyboardAndProjectTest, TabReachesThePickerTheRouteButtonsThePortsAndTheDirections)
{
    WiringView *view = openTab();
    ASSERT_NE(view, nullptr);
    WiringSidebarView *sidebar = view->sidebar();
    ASSERT_FALSE(sidebar->portButtons().empty());
    ASSERT_TRUE(view->routingPicker()->isVisible());
    const QList<QAbstractButton *> directions = view->routingPicker()->findChildren<QAbstractButton *>();
    ASSERT_FALSE(directions.empty());

    // One full round of Tab presses through the window.
    std::set<QWidget *> reached;
    ASSERT_TRUE(test::tabTo(view->routeAllButton()));
    for (int i = 0; i < 600; ++i) {
        QWidget *at = QApplication::focusWidget();
        ASSERT_NE(at, nullptr);
        if (!reached.insert(at).second)
            break;
        QTest::keyClick(at, Qt::Key_Tab);
    }
    EXPECT_TRUE(reached.count(view->routeAllButton()));
    EXPECT_TRUE(reached.count(sidebar->screenPicker()));
    EXPECT_TRUE(reached.count(sidebar->autoRouteButton()));
    for (QAbstractButton *port : sidebar->portButtons())
        EXPECT_TRUE(reached.count(port)) << port->text().toStdString();
    for (QAbstractButton *direction : directions)
        EXPECT_TRUE(reached.count(direction)) << direction->objectName().toStdString();

    // Each wears the focus ring while it has the focus, and only then.
    for (QWidget *control : std::initializer_list<QWidget *>{view->routeAllButton(), sidebar->screenPicker(),
                                                              sidebar->autoRouteButton(), sidebar->portButtons().front(),
                                                              directions.front()}) {
        SCOPED_TRACE(control->metaObject()->className());
        control->clearFocus();
        waitUntilIdle();
        const QImage before = test::picture(control);
        ASSERT_TRUE(test::tabTo(control));
        waitUntilIdle();
        EXPECT_GT(test::ringPixels(before, test::picture(control), focusRingColor(control)), 30);
        QTest::keyClick(control, Qt::Key_Tab);
        waitUntilIdle();
        ASSERT_FALSE(control->hasFocus());
        EXPECT_EQ(test::picture(control), before);
    }

    // Return does what a click does: a port is highlighted, a direction chosen.
    WiringPortButton *port = sidebar->portButtons().front();
    ASSERT_NE(view->selectedPortID(), port->chainPort());
    ASSERT_TRUE(test::tabTo(port));
    QTest::keyClick(port, Qt::Key_Return);
    waitUntilIdle();
    EXPECT_EQ(view->selectedPortID(), port->chainPort());
    const auto unchecked = std::find_if(directions.begin(), directions.end(),
                                        [](QAbstractButton *button) { return !button->isChecked(); });
    ASSERT_NE(unchecked, directions.end());
    QAbstractButton *direction = *unchecked;
    ASSERT_TRUE(test::tabTo(direction));
    QTest::keyClick(direction, Qt::Key_Return);
    waitUntilIdle();
    EXPECT_TRUE(direction->isChecked());
}

} // namespace
} // namespace vm
