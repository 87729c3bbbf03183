// The sidebar refreshes once per user action, however many writes the action makes, keeps its
// rows, and ends where a sidebar freshly built on the same project starts.

#include "AppTestSupport.h"
#include "support/ScreenBuilder.h"

#include "app/SidebarView.h"
#include "app/widgets/Swatch.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPointer>
#include <QUndoStack>

#include <algorithm>
#include <functional>
#include <map>

namespace vm {
namespace {

// Everything the sidebar shows, as it shows it: one line per text, row and total.
std::string shown(const SidebarView &sidebar)
{
    QStringList lines{sidebar.headerTitle(), sidebar.headerSubtitle(),
                      QStringLiteral("current row %1").arg(sidebar.screenList()->currentRow())};
    for (int r = 0; r < sidebar.rowCount(); ++r) {
        QListWidgetItem *item = sidebar.screenList()->item(r);
        QStringList colours;
        for (const Swatch *swatch : sidebar.screenList()->itemWidget(item)->findChildren<Swatch *>())
            colours << swatch->color().name(QColor::HexArgb);
        lines << QStringLiteral("row %1 %2 height %3: %4 | %5 | %6")
                     .arg(r)
                     .arg(item->data(Qt::UserRole).toUuid().toString())
                     .arg(item->sizeHint().height())
                     .arg(sidebar.rowTitle(r), sidebar.rowDetailLines(r).join(QStringLiteral(" / ")),
                          colours.join(QLatin1Char(' ')));
    }
    lines << (sidebar.totalsShown() ? QStringLiteral("totals") : QStringLiteral("no totals"));
    for (const auto &[label, value] : sidebar.totalsShownText())
        lines << label + QStringLiteral(": ") + value;
    return lines.join(QLatin1Char('\n')).toStdString();
}

class SidebarRefreshTest : public ::testing::Test
{
protected:
    SidebarRefreshTest() { test::clearSettings(); }

    // Six routed LED screens: a group of the first three, three lone ones, the first selected.
    void SetUp() override
    {
        store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
        std::vector<ScreenWall> walls;
        const QUuid group = QUuid::createUuid();
        for (int i = 0; i < 6; ++i) {
            ScreenWall w = test::makeScreen(6, 4).named(QStringLiteral("Screen %1").arg(i + 1)).withColour(i);
            if (i < 3)
                w.processorGroupID = group;
            walls.push_back(w);
        }
        walls[2].groupName = QStringLiteral("Wings");
        store.setWalls(walls);
        selection.set(NavSelection::wall(store.walls()[0].id));
        sidebar = std::make_unique<SidebarView>(store, selection, dialogs, undoStack);
        sidebar->resize(260, 700);
        sidebar->show(); // rows a shown list gains are shown later than they are added
        test::waitUntilIdle();
    }

    QUuid idAt(size_t i) const { return store.walls()[i].id; }

    test::FakeDialogs dialogs;
    ProjectStore store;
    SelectionModel selection;
    QUndoStack undoStack;
    std::unique_ptr<SidebarView> sidebar;
};

// Each row's widget by the id of the screen it shows.
std::map<QUuid, QWidget *> rowWidgets(const SidebarView &sidebar)
{
    std::map<QUuid, QWidget *> widgets;
    for (int r = 0; r < sidebar.rowCount(); ++r) {
        QListWidgetItem *item = sidebar.screenList()->item(r);
        widgets[item->data(Qt::UserRole).toUuid()] = sidebar.screenList()->itemWidget(item);
    }
    return widgets;
}

TEST_F(SidebarRefreshTest, EachActionRefreshesOnceInPlaceAndMatchesAFreshBuild)
{
    // How the rows of the screens that keep one stay: in place, or each screen's with its own
    // widget when rows are only added or removed around it.
    enum class Kept { inPlace, byScreen };
    struct Case
    {
        const char *action;
        std::function<void()> run;
        bool manyWrites; // the action writes the screens more than once
        Kept kept;
        std::function<void()> before = {}; // made and shown first
    };
    const Case cases[] = {
        {"width edit", [&] { store.updateWall(idAt(4), [](ScreenWall &w) { w.widthPanels = 9; }); }, true,
         Kept::byScreen},
        {"rename", [&] { sidebar->commitRename(1, QStringLiteral("Downstage")); }, false, Kept::byScreen},
        {"rename the group", [&] { sidebar->commitRename(0, QStringLiteral("IMAG")); }, false, Kept::byScreen},
        {"add", [&] { sidebar->addScreen(); }, false, Kept::byScreen},
        {"duplicate a screen", [&] { sidebar->duplicate(2); }, true, Kept::byScreen},
        {"duplicate the group", [&] { sidebar->duplicate(0); }, true, Kept::byScreen},
        {"delete a screen", [&] { sidebar->deleteRow(3); }, true, Kept::byScreen},
        {"delete the group", [&] { sidebar->deleteRow(0); }, false, Kept::byScreen},
        {"undo deleting the group", [&] { undoStack.undo(); }, false, Kept::byScreen, [&] { sidebar->deleteRow(0); }},
        {"combine two screens", [&] { store.combineScreens(idAt(3), {idAt(4)}); }, true, Kept::byScreen},
        {"the group takes the last screen", [&] { store.combineScreens(idAt(0), {idAt(1), idAt(2), idAt(5)}); },
         true, Kept::byScreen},
        {"split the group", [&] { store.combineScreens(idAt(1), {}); }, true, Kept::byScreen},
        {"group modes", [&] { store.setGroupModes(*store.walls()[0].processorGroupID, true, true); }, true,
         Kept::byScreen},
        {"brightness over all screens", [&] { store.setProjectBrightness(35); }, false, Kept::byScreen},
        {"move the last row first", [&] { sidebar->moveRows({3}, 0); }, false, Kept::inPlace},
        {"every screen replaced", [&] {
             std::vector<ScreenWall> walls;
             for (int i = 0; i < 3; ++i)
                 walls.push_back(test::makeScreen(2, 2).named(QStringLiteral("New %1").arg(i + 1)).withColour(i + 3));
             store.setWalls(walls);
         }, false, Kept::inPlace},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        SetUp();
        if (c.before) {
            c.before();
            test::waitUntilIdle();
        }
        int writes = 0;
        const auto counter = QObject::connect(&store, &ProjectStore::wallsChanged, [&] { ++writes; });
        const int before = sidebar->refreshCount();
        const QPointer<QWidget> firstRow = sidebar->screenList()->itemWidget(sidebar->screenList()->item(0));
        const std::map<QUuid, QWidget *> widgetsBefore = rowWidgets(*sidebar);

        c.run();
        test::waitUntilIdle();
        QObject::disconnect(counter);

        EXPECT_GE(writes, c.manyWrites ? 2 : 1);
        EXPECT_EQ(sidebar->refreshCount() - before, 1);
        // Rows are kept: a row's widget is made only for a screen that had no row.
        int made = 0;
        int screensWithoutRow = 0;
        for (const auto &[id, widget] : rowWidgets(*sidebar)) {
            const auto was = widgetsBefore.find(id);
            screensWithoutRow += was == widgetsBefore.end() ? 1 : 0;
            made += std::none_of(widgetsBefore.begin(), widgetsBefore.end(),
                                 [&](const auto &held) { return held.second == widget; });
            if (c.kept == Kept::byScreen && was != widgetsBefore.end()) {
                EXPECT_EQ(widget, was->second) << "the row of " << id.toString().toStdString();
            }
        }
        EXPECT_LE(made, screensWithoutRow);
        if (c.kept == Kept::inPlace) {
            EXPECT_EQ(sidebar->screenList()->itemWidget(sidebar->screenList()->item(0)), firstRow.data());
        }

        SelectionModel sameSelection;
        sameSelection.set(selection.value());
        SidebarView fresh(store, sameSelection, dialogs, undoStack);
        EXPECT_EQ(shown(*sidebar), shown(fresh));
    }
}

} // namespace
} // namespace vm
