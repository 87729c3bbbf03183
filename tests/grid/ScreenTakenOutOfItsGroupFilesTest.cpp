// A screen in row sections under a window, taken out of its group, has a file for each unit of
// its own plan: the region of its stack each unit drives, within the window.

#include "grid/GridPngExport.h"
#include "support/OpenedReproShow.h"
#include "support/ScreenPageLines.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <string>

namespace vm {
namespace {

class ScreenTakenOutOfItsGroupFilesTest : public test::OpenedReproShow<>
{
protected:
    QUuid idOf(const QString &name) const
    {
        for (const ScreenWall &wall : store.walls()) {
            if (wall.name == name)
                return wall.id;
        }
        ADD_FAILURE() << "no screen " << name.toStdString();
        return {};
    }

    std::string filesOf(const QString &name) const
    {
        QStringList files;
        for (const ExportTile &tile : perProcessorTiles(*store.findWall(idOf(name))))
            files << QStringLiteral("%1 at (%2, %3)").arg(tile.fileName).arg(tile.x).arg(tile.y);
        return files.join(QStringLiteral("; ")).toStdString();
    }
};

// Graphite 6 x 3 in two row sections under a 400 px wide window on M2B, taken out of its group
// (and, in the second show, combined first): its stack is 576 x 2304, the window 400 wide down
// it, on 3 units of 768 rows: three 400 x 768 files (as a member's plan it had one of 400 x 1536).
TEST_F(ScreenTakenOutOfItsGroupFilesTest, TheSectionedScreenHasAFileForEachUnitOfItsOwnPlan)
{
    const std::string expected = "L_processor_1_400x768.png at (0, 0); L_processor_2_400x768.png at (0, 768); "
                                 "L_processor_3_400x768.png at (0, 1536)";
    for (const bool combinedFirst : {false, true}) {
        SCOPED_TRACE(combinedFirst ? "combined, then taken out" : "taken out");
        open(combinedFirst ? QStringLiteral("l3-sections-window-graphite-6x3-m2b-lone-then-group-then-out.ledproject")
                           : QStringLiteral("l3-sections-window-graphite-6x3-m2b-in-group-take-out.ledproject"));
        if (combinedFirst)
            store.combineScreens(idOf(QStringLiteral("L")), {idOf(QStringLiteral("O"))});
        // The group's cards and L's files read first, as the window shows them.
        EXPECT_FALSE(test::screenPageLines(store.walls()).isEmpty());
        EXPECT_FALSE(filesOf(QStringLiteral("L")).empty());
        store.removeFromProcessorGroup(idOf(QStringLiteral("L")));
        EXPECT_EQ(filesOf(QStringLiteral("L")), expected);
        routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
        EXPECT_EQ(filesOf(QStringLiteral("L")), expected) << "after Route All";
    }
}

} // namespace
} // namespace vm
