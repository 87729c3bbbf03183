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
        leadID = walls[0].id;
        memberID = walls[1].id;
        rightID = walls[2].id;
        store().setWalls(std::move(walls));
        test::waitUntilIdle();
        context = std::make_unique<EditorContext>(window()->view().context(), leadID);
        host = std::make_unique<QWidget>();
        host->resize(360, 300);
        new QVBoxLayout(host.get());
    }

    void TearDown() override
    {
        host.reset();
        context.reset();
        test::EditorFixture::TearDown();
    }

    CombinedScreenBlock *add(const QUuid &id)
    {
        auto *block = new CombinedScreenBlock(*context, id, host.get());
        host->layout()->addWidget(block);
        activate(host.get());
        return block;
    }
};

TEST_F(CombinedScreenBlockTest, TypingSurvivesTheStoresRepublishing)
{
    CombinedScreenBlock *block = add(memberID);
    QLineEdit *width = block->sizeFields()->width()->field();
    focus(width);
    width->selectAll();
    QTest::keyClicks(width, QStringLiteral("7"));
    test::waitUntilIdle();
    EXPECT_EQ(wall(memberID).widthPanels, 7);
    block->refresh(wall(memberID));
    EXPECT_EQ(QApplication::focusWidget(), width);
    EXPECT_EQ(width->text(), "7");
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
    edit(leadID, [](ScreenWall &w) { w.groupPanelCol = 0; });
    edit(memberID, [](ScreenWall &w) { w.groupPanelCol = 500; });
    edit(rightID, [](ScreenWall &w) { w.groupPanelCol = 2000; });
    CombinedScreenBlock *block = add(leadID);
    edit(leadID, [](ScreenWall &w) { w.canvasSplitCol = 6; });
    block->refresh(wall(leadID));
    EXPECT_EQ(wall(rightID).groupPanelCol, 848);
    EXPECT_EQ(wall(memberID).groupPanelCol, 500);
    edit(leadID, [](ScreenWall &w) { w.canvasSplitRows = 2; });
    block->refresh(wall(leadID));
    EXPECT_EQ(wall(rightID).groupPanelCol, 848);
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
    QObject guard;
    QObject::connect(&store(), &ProjectStore::wallsChanged, &guard, [&states, this] {
        const ScreenWall &w = wall(memberID);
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
