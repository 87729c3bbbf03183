// The lead's "Combined Screens" section on the started application: the four-screen layout
// with its subgroup box and arrows, typing that survives the store's republishing, the mode
// boxes, expert mode switched while it shows, and a picture of it.

#include "editor/EditorFixture.h"

#include "app/ExpertModeSetting.h"
#include "editor/EditorContext.h"
#include "editor/ScreenEditorView.h"
#include "editor/groups/CombinedScreenBlock.h"
#include "editor/groups/CombinedScreensSection.h"
#include "app/widgets/SymbolButton.h"
#include "editor/groups/MemberControls.h"
#include "editor/form/CanvasOverrideCard.h"
#include "editor/form/SizeField.h"
#include "support/ScopedAppPalette.h"
#include "support/ScreenshotFolder.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vm {
namespace {

using test::makeScreen;

class CombinedScreensSectionTest : public test::EditorFixture
{
protected:
    QUuid group = QUuid::createUuid();
    QUuid subgroup = QUuid::createUuid();
    QUuid a, b, c, d, other;
    std::unique_ptr<EditorContext> context;
    std::unique_ptr<QWidget> host;
    CombinedScreensSection *section = nullptr;

    void SetUp() override
    {
        test::EditorFixture::SetUp();
        std::vector<ScreenWall> walls{
            makeScreen(4, 2).named("A").inGroup(group),
            makeScreen(4, 2).named("B").inGroup(group).inSubgroup(subgroup),
            makeScreen(4, 2).named("Other"),
            makeScreen(4, 2).named("C").inGroup(group),
            makeScreen(4, 2).named("D").inGroup(group).inSubgroup(subgroup),
        };
        a = walls[0].id;
        b = walls[1].id;
        other = walls[2].id;
        c = walls[3].id;
        d = walls[4].id;
        store().setWalls(std::move(walls));
        test::waitUntilIdle();
        context = std::make_unique<EditorContext>(window()->view().context(), a);
        host = std::make_unique<QWidget>();
        host->resize(420, 900);
        auto *layout = new QVBoxLayout(host.get());
        section = new CombinedScreensSection(*context, host.get());
        layout->addWidget(section);
        layout->addStretch(1);
        activate(host.get());
    }

    void TearDown() override
    {
        host.reset();
        context.reset();
        test::EditorFixture::TearDown();
    }

    void republish()
    {
        test::waitUntilIdle();
        section->refresh();
    }
};

TEST_F(CombinedScreensSectionTest, FourScreensWithASubgroup)
{
    ASSERT_EQ(section->boxes().size(), 1u);
    EXPECT_EQ(section->boxes()[0].title->text(), "Subgroup · 2 screens");
    ASSERT_EQ(section->rows().size(), 4u);
    const auto &rows = section->rows();
    EXPECT_FALSE(rows.at(b).up);
    EXPECT_FALSE(rows.at(d).up);
    EXPECT_FALSE(rows.at(a).up->isEnabled());
    EXPECT_TRUE(rows.at(a).down->isEnabled());
    EXPECT_TRUE(rows.at(c).up->isEnabled());
    // The last member id is D, inside the box: C's down arrow stays enabled and swaps C with D.
    EXPECT_TRUE(rows.at(c).down->isEnabled());
    rows.at(c).down->click();
    QStringList order;
    for (const ScreenWall &w : store().walls())
        order << w.name;
    EXPECT_EQ(order.join(' '), "A B Other D C");

    // Dissolving the box turns its members into rows with arrows.
    republish();
    section->boxes()[0].dissolve->click();
    republish();
    EXPECT_TRUE(section->boxes().empty());
    EXPECT_TRUE(section->rows().at(b).up);
}

TEST_F(CombinedScreensSectionTest, TypingSurvivesTheStoresRepublishing)
{
    QLineEdit *width = section->rows().at(c).block->sizeFields()->width()->field();
    focus(width);
    width->selectAll();
    QTest::keyClicks(width, QStringLiteral("12"));
    republish();
    EXPECT_EQ(wall(c).widthPanels, 12);
    EXPECT_EQ(section->rows().at(c).block->sizeFields()->width()->field(), width);
    EXPECT_EQ(QApplication::focusWidget(), width);
    EXPECT_EQ(width->text(), "12");
}

TEST_F(CombinedScreensSectionTest, ModesStayExclusiveByTheirOwnDoing)
{
    section->unified()->click();
    republish();
    EXPECT_TRUE(wall(d).groupUnifiedMode);
    section->mirror()->click();
    republish();
    for (const QUuid &id : {a, b, c, d}) {
        EXPECT_TRUE(wall(id).groupMirrorMode);
        EXPECT_FALSE(wall(id).groupUnifiedMode);
        EXPECT_EQ(wall(id).groupPanelCol, 0);
    }
    EXPECT_FALSE(section->unified()->isChecked());
    EXPECT_EQ(section->unifiedSubtitle()->text(), "All screens share XD — reduces total XD box count");
}

TEST_F(CombinedScreensSectionTest, ExpertModeSwitchedWhileShowing)
{
    window()->view().context().expertMode.setOn(false);
    republish();
    EXPECT_FALSE(section->overrideCard());
    window()->view().context().expertMode.setOn(true);
    republish();
    ASSERT_TRUE(section->overrideCard());
    EXPECT_TRUE(section->overrideCard()->isVisible());
    window()->view().context().expertMode.setOn(false);
    republish();
    EXPECT_FALSE(section->overrideCard());
}

TEST_F(CombinedScreensSectionTest, AddAndUngroupAskNothing)
{
    section->addButton()->click();
    republish();
    EXPECT_EQ(store().walls().size(), 6u);
    EXPECT_EQ(section->rows().size(), 5u);
    section->ungroupButton()->click();
    for (const ScreenWall &w : store().walls())
        EXPECT_FALSE(w.processorGroupID);
}

// The four screens with the subgroup box, A and B open, in both looks; the box's outline is
// the accent, and its inside a trace of it over the background.
TEST_F(CombinedScreensSectionTest, ScreenshotInBothLooks)
{
    section->rows().at(a).block->toggleCollapsed();
    section->rows().at(b).block->toggleCollapsed();
    host->resize(420, 1500);
    const test::ScreenshotFolder folder;
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        test::ScopedAppPalette palette(dark);
        republish();
        ASSERT_TRUE(host->grab().save(
            folder.file(QStringLiteral("velmarind-combined-screens-%1.png").arg(dark ? "dark" : "light"))));
        const QImage box = section->boxes()[0].frame->grab().toImage();
        ASSERT_GT(box.height(), 20);
        const QColor edge = box.pixelColor(0, box.height() / 2);
        EXPECT_GT(edge.blue(), edge.green() + 20);
        EXPECT_GT(edge.red(), edge.green());
        // Inside, left of the rows' cards start: the background barely tinted.
        const QColor background = host->palette().color(QPalette::Window);
        const QColor inside = box.pixelColor(4, 3);
        EXPECT_LE(std::abs(inside.green() - background.green()), 16);
        EXPECT_GE(inside.blue(), inside.green());
    }
}

// In the editor itself: the lead shows the section and keeps the typed field through the
// editor's own refresh; another member and a lone screen show none.
TEST_F(CombinedScreensSectionTest, TheLeadsEditorHostsTheSection)
{
    host.reset();
    ScreenEditorView *lead = open(a);
    ASSERT_TRUE(lead->groupSection());
    CombinedScreensSection *hosted = lead->groupSection();
    QLineEdit *width = hosted->rows().at(d).block->sizeFields()->width()->field();
    focus(width);
    width->selectAll();
    QTest::keyClicks(width, QStringLiteral("9"));
    test::waitUntilIdle();
    EXPECT_EQ(wall(d).widthPanels, 9);
    EXPECT_EQ(lead->groupSection(), hosted);
    EXPECT_EQ(hosted->rows().at(d).block->sizeFields()->width()->field(), width);
    EXPECT_EQ(QApplication::focusWidget(), width);
    EXPECT_EQ(width->text(), "9");

    EXPECT_FALSE(build(b)->groupSection());
    EXPECT_FALSE(build(other)->groupSection());
}

} // namespace
} // namespace vm
