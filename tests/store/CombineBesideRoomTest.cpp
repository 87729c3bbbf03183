// Combine sets each screen beside the room the one before takes on the group's canvas: a screen in
// row sections is as wide there as its stack of sections, one under a window as its window (or as
// its panels, where they reach further), never as its panels laid side by side; the group then
// needs no more processors than its screens alone.

#include "support/StoreWalls.h"
#include "support/OpenedReproShow.h"
#include "support/SeededGenerator.h"
#include "support/ShowFigures.h"

#include "model/CanvasSplit.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "store/ProjectStore.h"

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vm {
namespace {

using CombineBesideRoom = test::OpenedReproShow<>;

// The crew's two shows, combined through the store as the combine sheet's Apply Group does: A (BO3
// 60 x 2 in two row sections, a 4,320 x 576 stack) and B (BO3 4 x 2) on one MCTRL4K; Q1 (BO2 10 x 2
// in two sections under a 700-wide window over its 880-wide stack) with Q2 taken out and combined
// again. Each reads the same combined, routed and reopened, on every page that counts processors.
TEST_F(CombineBesideRoom, TheCrewsShowsStandBesideTheStackOnOneProcessor)
{
    struct Case
    {
        const char *file;
        const char *first;
        const char *next;
        bool takenOutFirst;
        int64_t nextAt;
        int64_t width;
        int64_t height;
    };
    const Case cases[] = {
        {"combine-sectioned-bo3-60x2-with-4x2-mctrl4k-lone-then-combine-9216-wide-2-units.ledproject", "A", "B", false,
         4320, 4896, 576},
        {"sections-window-member-q1-bo2-10x2-in-group-mctrl4k-drives-8-of-16.ledproject", "Q1", "Q2", true, 880, 1584,
         704},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString first = QString::fromLatin1(c.first);
        const QString next = QString::fromLatin1(c.next);
        checkEditedRoutedAndReopened(
            QString::fromLatin1(c.file),
            [&] {
                const QUuid firstID = test::wallNamed(store, first)->id;
                const QUuid nextID = test::wallNamed(store, next)->id;
                if (c.takenOutFirst) {
                    store.removeFromProcessorGroup(nextID);
                    ASSERT_FALSE(store.wall(firstID)->processorGroupID);
                }
                store.combineScreens(firstID, {nextID});
            },
            "combined", [&](const char *step) {
                SCOPED_TRACE(step);
                const ScreenWall *lead = test::wallNamed(store, first);
                const ScreenWall *joined = test::wallNamed(store, next);
                ASSERT_TRUE(lead && joined);
                const std::vector<const ScreenWall *> members = test::groupMembersOf(store, *lead);
                ASSERT_EQ(members.size(), 2u);
                EXPECT_EQ(lead->groupPanelCol, 0);
                EXPECT_EQ(joined->groupPanelCol, c.nextAt);
                EXPECT_EQ(joined->groupPanelRow, 0);
                EXPECT_EQ(canvasWidth(members), c.width);
                EXPECT_EQ(canvasHeight(members), c.height);
                EXPECT_TRUE(canvasOverlaps(members).empty());
                // One MCTRL4K on the plan, the sidebar's totals and the gear list.
                EXPECT_EQ(unitPlan(members).total(), 1);
                EXPECT_EQ(store.totalProcessorCount(), 1);
                EXPECT_EQ(test::gearCount(store, QStringLiteral("Novastar MCTRL4K Processor")), 1);
            });
    }
}

// Where a screen reaches right of its place on its group's canvas, worked out from its own
// settings: its panels (the stack of its row sections: the columns of one section), and its
// window, whose margins left of the panels stand before them.
int64_t reachFromSettings(const ScreenWall &wall)
{
    const int64_t pw = panelPixelWidth(wall);
    const int64_t panels = wall.canvasSplitRows >= 2
                               ? (wall.widthPanels + wall.canvasSplitRows - 1) / wall.canvasSplitRows * pw
                               : wall.widthPanels * pw;
    if (!wall.manualCanvasWidth && !wall.manualCanvasHeight)
        return panels;
    const int64_t x = wall.manualCanvasOffsetX;
    const int64_t windowRight = wall.manualCanvasWidth ? x + *wall.manualCanvasWidth : std::max(panels, x);
    return std::max(windowRight, panels) - std::min<int64_t>(x, 0);
}

std::string describe(const ScreenWall &wall)
{
    std::ostringstream out;
    out << storedText(wall.product).toStdString() << ' ' << wall.widthPanels << 'x' << wall.heightRows;
    if (wall.canvasSplitRows >= 2)
        out << " in " << wall.canvasSplitRows << " sections";
    if (wall.manualCanvasWidth || wall.manualCanvasHeight)
        out << " under a window " << wall.manualCanvasWidth.value_or(-1) << 'x' << wall.manualCanvasHeight.value_or(-1)
            << " at " << wall.manualCanvasOffsetX << ',' << wall.manualCanvasOffsetY;
    return out.str();
}

// A show of two to four lone screens on one processor, in row sections, under windows (narrower or
// wider than the panels or the stack, margins left and above) and plain, combined from a primary
// drawn at random as the combine sheet's Apply Group does.
struct GeneratedCombine
{
    std::vector<ScreenWall> lone;
    int64_t unitsAlone = 0;
    std::vector<const ScreenWall *> members;
    std::string description;
};

GeneratedCombine combineGenerated(ProjectStore &store, test::SeededGenerator &gen)
{
    GeneratedCombine show;
    store.newProject();
    const ProcessorType processor = gen.anyCase<ProcessorType>();
    const auto count = size_t(gen.between(2, 4));
    std::vector<QUuid> ids;
    for (size_t i = 0; i < count; ++i) {
        const QUuid id = store.addWall();
        store.updateWall(id, [&](ScreenWall &wall) {
            wall.name = QStringLiteral("S%1").arg(i + 1);
            wall.product = test::anyStockLedProduct(gen);
            wall.processorType = processor;
            wall.widthPanels = gen.between(1, 40);
            wall.heightRows = gen.between(1, 8);
            const int kind = int(gen.between(0, 3)); // plain, sections, window, sections under a window
            if ((kind == 1 || kind == 3) && wall.widthPanels >= 2)
                wall.canvasSplitRows = gen.between(2, std::min<int64_t>(wall.widthPanels, 4));
            if (kind >= 2) {
                const CanvasOutput stack = rowSplitCanvasOutput(wall);
                const int64_t across = wall.canvasSplitRows >= 2 ? stack.width : pixelWidth(wall);
                const int64_t down = wall.canvasSplitRows >= 2 ? stack.height : pixelHeight(wall);
                const int shape = int(gen.between(0, 2)); // both, across only, down only
                if (shape != 2)
                    wall.manualCanvasWidth = across * gen.between(20, 150) / 100 + 1;
                if (shape != 1)
                    wall.manualCanvasHeight = down * gen.between(20, 150) / 100 + 1;
                wall.manualCanvasOffsetX = gen.chance(50) ? 0 : -gen.between(1, 400);
                wall.manualCanvasOffsetY = gen.chance(50) ? 0 : -gen.between(1, 400);
            }
        });
        ids.push_back(id);
    }
    std::ostringstream text;
    text << "on " << storedText(processor).toStdString() << ':';
    for (const QUuid &id : ids) {
        show.lone.push_back(*store.wall(id));
        text << "\n  " << describe(show.lone.back());
    }
    // Each screen alone, as its own page counts it.
    for (const ScreenWall &wall : show.lone) {
        const ScreenWall *const alone[] = {&wall};
        show.unitsAlone += unitPlan(GroupMembers(alone)).total();
    }
    show.description = text.str();

    const QUuid primary = ids[size_t(gen.between(0, int64_t(count) - 1))];
    std::set<QUuid> chosen(ids.begin(), ids.end());
    chosen.erase(primary);
    store.combineScreens(primary, chosen);
    show.members = test::groupMembersOf(store, *store.wall(primary));
    return show;
}

// Each screen stands beside the one before it in the list where that one's room or panels end,
// none over another.
TEST(GeneratedCombines, EachScreenStandsBesideTheRoomTheOneBeforeTakes)
{
    test::SeededGenerator gen(0xC0B1E5);
    ProjectStore store;
    for (uint64_t n = 0, shows = test::showCount(60); n < shows; ++n) {
        const GeneratedCombine show = combineGenerated(store, gen);
        SCOPED_TRACE(testing::Message() << "show " << n << ' ' << show.description);
        ASSERT_EQ(show.members.size(), show.lone.size());
        int64_t x = 0;
        for (const ScreenWall *member : show.members) {
            SCOPED_TRACE(member->name.toStdString());
            EXPECT_EQ(member->groupPanelCol, x);
            EXPECT_EQ(member->groupPanelRow, 0);
            x += reachFromSettings(*member);
        }
        EXPECT_TRUE(canvasOverlaps(show.members).empty());
    }
}

// The group so combined takes no more processor units than its screens alone.
TEST(GeneratedCombines, TheGroupTakesNoMoreUnitsThanItsScreensAlone)
{
    test::SeededGenerator gen(0xC0B1E5);
    ProjectStore store;
    for (uint64_t n = 0, shows = test::showCount(60); n < shows; ++n) {
        const GeneratedCombine show = combineGenerated(store, gen);
        SCOPED_TRACE(testing::Message() << "show " << n << ' ' << show.description);
        EXPECT_LE(unitPlan(show.members).total(), show.unitsAlone);
    }
}

} // namespace
} // namespace vm
