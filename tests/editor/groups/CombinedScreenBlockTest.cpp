// A group member's block in the lead's editor: typing survives the store's republishing, the
// collapsed card shows only its size, a split change moves the members past the split part
// once, and switching the special fixtures off clears the tiles in three writes.

#include "editor/EditorFixture.h"

#include "editor/EditorContext.h"
#include "editor/form/ToneLabel.h"
#include "editor/groups/CombinedScreenBlock.h"
#include "app/widgets/SymbolButton.h"
#include "editor/groups/MemberControls.h"
#include "editor/form/SizeField.h"

#include <QCheckBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace vm {
namespace {

using test::makeScreen;

// Runs single blocks against the real store of the started application. Each test puts a block
// into a bare host widget, changes screens through the store or the block's own controls, and
// hands the stored screen back with refresh, as the tests themselves play the surrounding section.
// What counts is the difference between the screen the block saw last and the one it gets now, so
// the order of edits and refreshes is part of each test. The context belongs to the lead even when
// the block shows another member.
class CombinedScreenBlockTest : public test::EditorFixture
{
protected:
    QUuid group = QUuid::createUuid();
    QUuid leadID, memberID, rightID;
    std::unique_ptr<EditorContext> context;
    std::unique_ptr<QWidget> host;

    void SetUp() override
    {
        test::EditorFixture::SetUp();
        std::vector<ScreenWall> walls{
            makeScreen(ProductType::custom, 10, 1).withCustomPanels(192, 384).named("Lead").inGroup(group),
            makeScreen(ProductType::graphite, 4, 2).named("Member").inGroup(group),
            makeScreen(4, 2).named("Right").inGroup(group),
        };
        // The ids are copied out before the walls are moved into the store, which leaves the
        // vector without usable contents.
        leadID = walls[0].id;
        memberID = walls[1].id;
        rightID = walls[2].id;
        store().setWalls(std::move(walls));
        test::waitUntilIdle();
        context = std::make_unique<EditorContext>(window()->view().context(), leadID);
        host = std::make_unique<QWidget>();
        host->resize(360, 300);
        // A layout created with a widget as its parent installs itself there and is owned by it;
        // add() gets it back through host->layout().
        new QVBoxLayout(host.get());
    }

    void TearDown() override
    {
        // The host goes first because its blocks were built on a reference to the context, and
        // both go before the base class takes down the application they rely on.
        host.reset();
        context.reset();
        test::EditorFixture::TearDown();
    }

    CombinedScreenBlock *add(const QUuid &id)
    {
        // The host owns the block as its parent, so tests must not delete the pointer they get.
        auto *block = new CombinedScreenBlock(*context, id, host.get());
        host->layout()->addWidget(block);
        // Qt reports a child as visible, and gives it the keyboard focus, only when its window is
        // shown, so this has to come before any such check.
        activate(host.get());
        return block;
    }
};

TEST_F(CombinedScreenBlockTest, TypingSurvivesTheStoresRepublishing)
{
    CombinedScreenBlock *block = add(memberID);
    QLineEdit *width = block->sizeFields()->width()->field();
    focus(width);
    // With the old "4" selected the key replaces it; otherwise the digit would be added to it.
    width->selectAll();
    QTest::keyClicks(width, QStringLiteral("7"));
    test::waitUntilIdle();
    EXPECT_EQ(wall(memberID).widthPanels, 7);
    block->refresh(wall(memberID));
    EXPECT_EQ(QApplication::focusWidget(), width);
    EXPECT_EQ(width->text(), "7");
    // The same field object has to be there still: a rebuilt one could show the same text but
    // would lose the cursor and the focus.
    EXPECT_EQ(block->sizeFields()->width()->field(), width);
}

TEST_F(CombinedScreenBlockTest, CollapsedShowsSizeAndSummaryOnly)
{
    CombinedScreenBlock *block = add(memberID);
    ASSERT_TRUE(block->isCollapsed());
    EXPECT_EQ(block->collapseButton()->toolTip(), "Expand");
    EXPECT_TRUE(block->sizeFields()->isVisible());
    EXPECT_TRUE(block->summary()->isVisible());
    EXPECT_FALSE(block->positionFields()->isVisible());
    EXPECT_FALSE(block->productGroup()->isVisible());
    EXPECT_FALSE(block->fixturesToggle()->isVisible());
    QTest::mouseClick(block->collapseButton(), Qt::LeftButton);
    EXPECT_EQ(block->collapseButton()->toolTip(), "Collapse");
    EXPECT_TRUE(block->positionFields()->isVisible());
    EXPECT_TRUE(block->productGroup()->isVisible());
    EXPECT_TRUE(block->fixturesToggle()->isVisible());
}

TEST_F(CombinedScreenBlockTest, SplitChangesMoveTheMembersPastThePartOnce)
{
    // The lead's panels are 192 px wide, so its right edge is at 8 × 192 = 1536 when the block is
    // built and at 1920 after the widening below. "Right" at 2000 lies past both, "Member" at 500
    // past neither.
    edit(leadID, [](ScreenWall &w) {
        w.groupPanelCol = 0;
        w.widthPanels = 8;
    });
    edit(memberID, [](ScreenWall &w) { w.groupPanelCol = 500; });
    edit(rightID, [](ScreenWall &w) { w.groupPanelCol = 2000; });
    CombinedScreenBlock *block = add(leadID);
    // Widened after the block came: the first split reflows from the right edge it has then.
    edit(leadID, [](ScreenWall &w) { w.widthPanels = 10; });
    block->refresh(wall(leadID));
    EXPECT_EQ(wall(rightID).groupPanelCol, 2000);
    edit(leadID, [](ScreenWall &w) { w.canvasSplitCol = 6; });
    block->refresh(wall(leadID));
    // "Right" moves left by the six split-off panels: 2000 − 6 × 192 = 848.
    EXPECT_EQ(wall(rightID).groupPanelCol, 848);
    EXPECT_EQ(wall(memberID).groupPanelCol, 500);
    // A second change to the split must not shift the members again, so "Right" stays at 848.
    edit(leadID, [](ScreenWall &w) { w.canvasSplitRows = 2; });
    block->refresh(wall(leadID));
    EXPECT_EQ(wall(rightID).groupPanelCol, 848);
}

// The reactions to changes made anywhere: the position and, after a half row, the height text
// follow; a width or height changed elsewhere leaves its text as it was; a product turned
// "ROE Graphite Half" drops the tiles one row forbids, any other product drops nothing.
TEST_F(CombinedScreenBlockTest, ReactionsToChangesMadeElsewhere)
{
    CombinedScreenBlock *block = add(memberID);
    block->toggleCollapsed();
    const auto refreshed = [&](const WallEdit &change) {
        edit(memberID, change);
        block->refresh(wall(memberID));
        test::waitUntilIdle();
    };
    QLineEdit *width = block->sizeFields()->width()->field();
    QLineEdit *height = block->sizeFields()->height()->field();
    QLineEdit *x = block->positionFields()->x()->field();

    refreshed([](ScreenWall &w) {
        w.widthPanels = 9;
        w.heightRows = 5;
        w.groupPanelCol = 1234;
    });
    // The store now has 9 and 5, but the size fields keep the 4 and 2 they were built with; only
    // the position is taken over.
    EXPECT_EQ(width->text(), "4");
    EXPECT_EQ(height->text(), "2");
    EXPECT_EQ(x->text(), "1234");
    refreshed([](ScreenWall &w) { w.firstRowHalf = true; });
    // The half row makes the field read the stored height afresh: 5 rows less 0.5. The second half
    // row below brings it to 4.
    EXPECT_EQ(height->text(), "4.5");
    EXPECT_EQ(width->text(), "4");
    // The block's own box shows the new height at once.
    block->lastRowHalf()->click();
    EXPECT_TRUE(wall(memberID).lastRowHalf);
    EXPECT_EQ(height->text(), "4");

    struct Case
    {
        ProductType from;
        ProductType to;
        std::set<CornerPosition> corners;
    };
    const Case cases[] = {
        {ProductType::graphite, ProductType::graphiteHalf, {CornerPosition::tl}},
        {ProductType::graphiteHalf, ProductType::graphite, {CornerPosition::tl, CornerPosition::bl}},
        {ProductType::custom, ProductType::graphite, {CornerPosition::tl, CornerPosition::bl}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(storedText(c.to).toStdString());
        // The half rows set above are cleared, so that each case starts from one whole row of the
        // starting product.
        refreshed([&c](ScreenWall &w) {
            w.product = c.from;
            w.heightRows = 1;
            w.firstRowHalf = false;
            w.lastRowHalf = false;
        });
        // The tiles are written after the starting product is in place, so the only product change
        // that can drop any is the one that follows.
        refreshed([](ScreenWall &w) { w.cornerTiles = {CornerPosition::tl, CornerPosition::bl}; });
        refreshed([&c](ScreenWall &w) { w.product = c.to; });
        EXPECT_EQ(wall(memberID).cornerTiles, c.corners);
    }
}

TEST_F(CombinedScreenBlockTest, FixturesOffClearsTheTileSetsOneAfterAnother)
{
    edit(memberID, [](ScreenWall &w) {
        w.cornerTiles = {CornerPosition::tl};
        w.triangleTiles = {TrianglePosition::br};
        w.bigTriangleTiles = {BigTrianglePosition::bl};
    });
    CombinedScreenBlock *block = add(memberID);
    block->toggleCollapsed();
    EXPECT_TRUE(block->fixturesToggle()->isChecked());
    EXPECT_TRUE(block->fixtureGrids()->isVisible());
    // The store may re-route the wiring after a write; the tile sets change in three steps.
    QStringList states;
    // The connection ends with this object. It is declared after the list the slot writes to, so
    // it is destroyed first and the slot cannot run on a list that is gone.
    QObject guard;
    QObject::connect(&store(), &ProjectStore::wallsChanged, &guard, [&states, this] {
        const ScreenWall &w = wall(memberID);
        // One digit for the size of each set, starting from "111". A signal that leaves the sizes
        // as they were is not recorded, so only the steps of the clearing remain.
        const QString state = QStringLiteral("%1%2%3").arg(w.cornerTiles.size()).arg(w.triangleTiles.size()).arg(w.bigTriangleTiles.size());
        if (states.isEmpty() || states.back() != state)
            states << state;
    });
    block->fixturesToggle()->click();
    EXPECT_EQ(states, QStringList({"011", "001", "000"}));
    EXPECT_FALSE(block->fixtureGrids()->isVisible());
}

} // namespace
} // namespace vm
