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

#include <functional>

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

TEST_F(SidebarRefreshTest, EachActionRefreshesOnceInPlaceAndMatchesAFreshBuild)
{
    struct Case
    {
        const char *action;
        std::function<void()> run;
        bool manyWrites; // the action writes the screens more than once
    };
    const Case cases[] = {
        {"width edit", [&] { store.updateWall(idAt(4), [](ScreenWall &w) { w.widthPanels = 9; }); }, true},
        {"rename", [&] { sidebar->commitRename(1, QStringLiteral("Downstage")); }, false},
        {"rename the group", [&] { sidebar->commitRename(0, QStringLiteral("IMAG")); }, false},
        {"add", [&] { sidebar->addScreen(); }, false},
        {"duplicate a screen", [&] { sidebar->duplicate(2); }, true},
        {"duplicate the group", [&] { sidebar->duplicate(0); }, true},
        {"delete a screen", [&] { sidebar->deleteRow(3); }, true},
        {"delete the group", [&] { sidebar->deleteRow(0); }, false},
        {"combine two screens", [&] { store.combineScreens(idAt(3), {idAt(4)}); }, true},
        {"group modes", [&] { store.setGroupModes(*store.walls()[0].processorGroupID, true, true); }, true},
        {"brightness over all screens", [&] { store.setProjectBrightness(35); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        SetUp();
        int writes = 0;
        const auto counter = QObject::connect(&store, &ProjectStore::wallsChanged, [&] { ++writes; });
        const int before = sidebar->refreshCount();
        const QPointer<QWidget> firstRow = sidebar->screenList()->itemWidget(sidebar->screenList()->item(0));

        c.run();
        test::waitUntilIdle();
        QObject::disconnect(counter);

        EXPECT_GE(writes, c.manyWrites ? 2 : 1);
        EXPECT_EQ(sidebar->refreshCount() - before, 1);
        EXPECT_EQ(sidebar->screenList()->itemWidget(sidebar->screenList()->item(0)), firstRow.data())
            << "rows are kept";

        SelectionModel sameSelection;
        sameSelection.set(selection.value());
        SidebarView fresh(store, sameSelection, dialogs, undoStack);
        EXPECT_EQ(shown(*sidebar), shown(fresh));
    }
}

} // namespace
} // namespace vm
