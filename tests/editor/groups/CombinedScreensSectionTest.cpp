// The lead's "Combined Screens" section on the started application: the four-screen layout
// with its subgroup box and arrows, typing that survives the store's republishing, the mode
// boxes, expert mode switched while it shows, and a picture of it.

#include "editor/EditorFixture.h"

#include "app/ExpertModeSetting.h"
#include "editor/EditorContext.h"
#include "editor/ScreenEditorView.h"
#include "editor/groups/CombineScreensSheet.h"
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
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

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
        test::waitUntilIdle();
    }

    // The rows top to bottom: a row with arrows as its name and "^"/"v" for an enabled arrow
    // ("_" for a disabled one), a row in a subgroup box as its name in brackets.
    QString rowsOnScreen()
    {
        std::vector<std::pair<int, QString>> rows;
        for (const auto &[id, row] : section->rows()) {
            const QString name = wall(id).name;
            const QString shown = row.up ? name + (row.up->isEnabled() ? "^" : "_") + (row.down->isEnabled() ? "v" : "_")
                                         : "[" + name + "]";
            rows.emplace_back(row.widget->mapTo(section, QPoint()).y(), shown);
        }
        std::sort(rows.begin(), rows.end());
        QStringList texts;
        for (const auto &row : rows)
            texts << row.second;
        return texts.join(' ');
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
    // The buttons show drawn symbols, not characters; a disabled arrow is drawn faded.
    EXPECT_EQ(section->addButton()->symbol(), "plus.circle.fill");
    EXPECT_EQ(rows.at(a).up->symbol(), "chevron.up");
    EXPECT_EQ(rows.at(a).down->symbol(), "chevron.down");
    EXPECT_EQ(rows.at(b).remove->symbol(), "minus.circle.fill");
    EXPECT_EQ(rows.at(b).remove->toolTip(), "Remove from group");
    EXPECT_EQ(rows.at(a).remove->toolTip(), "Remove this screen from the group");
    for (const SymbolButton *button : {rows.at(a).up, rows.at(a).remove, section->addButton()}) {
        EXPECT_TRUE(button->text().isEmpty());
        EXPECT_FALSE(button->icon().isNull());
    }
    const auto ink = [](QWidget *w) {
        const QImage image = w->grab().toImage();
        const QColor ground = image.pixelColor(0, 0);
        int sum = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor p = image.pixelColor(x, y);
                sum += std::abs(p.red() - ground.red()) + std::abs(p.green() - ground.green())
                       + std::abs(p.blue() - ground.blue());
            }
        }
        return sum;
    };
    EXPECT_GT(ink(rows.at(c).up), 0);
    EXPECT_LT(ink(rows.at(a).up), ink(rows.at(c).up) * 6 / 10);
    EXPECT_EQ(rows.at(a).block->collapseButton()->symbol(), "chevron.right");
    rows.at(a).block->collapseButton()->click();
    EXPECT_EQ(rows.at(a).block->collapseButton()->symbol(), "chevron.down");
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

// Where the subgroup sits decides which rows have arrows; the arrows' limits are the whole
// group's first and last screens, wherever those sit.
TEST_F(CombinedScreensSectionTest, BoxesAndArrowsFollowWhereTheSubgroupSits)
{
    struct Case
    {
        const char *what;
        std::vector<const char *> inSubgroup;
        QString rows;
        QString box; // "" for none
    };
    const Case cases[] = {
        {"B and D", {"B", "D"}, "A_v [B] [D] C^v", "Subgroup · 2 screens"},
        {"the last screen boxed", {"C", "D"}, "A_v B^v [C] [D]", "Subgroup · 2 screens"},
        {"the first screen boxed", {"A", "B"}, "[A] [B] C^v D^_", "Subgroup · 2 screens"},
        {"all in one box", {"A", "B", "C", "D"}, "[A] [B] [C] [D]", "Subgroup · 4 screens"},
        {"a box of one", {"C"}, "A_v B^v [C] D^_", "Subgroup · 1 screens"},
        {"no box", {}, "A_v B^v C^v D^_", ""},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.what);
        for (const QUuid &id : {a, b, c, d}) {
            const QString name = wall(id).name;
            const bool boxed = std::any_of(t.inSubgroup.begin(), t.inSubgroup.end(),
                                           [&name](const char *n) { return name == n; });
            edit(id, [&](ScreenWall &w) {
                if (boxed)
                    w.subgroupID = subgroup;
                else
                    w.subgroupID.reset();
            });
        }
        republish();
        EXPECT_EQ(rowsOnScreen(), t.rows);
        ASSERT_EQ(section->boxes().size(), t.box.isEmpty() ? 0u : 1u);
        if (!t.box.isEmpty()) {
            EXPECT_EQ(section->boxes()[0].title->text(), t.box);
        }
    }
}

// A block keeps its state (open, focused, the text typed into it) while its screen stays in its
// section, whatever else comes, goes or moves in the group.
TEST_F(CombinedScreensSectionTest, BlocksKeepTheirStateAcrossMembershipChanges)
{
    CombinedScreenBlock *blockA = section->rows().at(a).block;
    CombinedScreenBlock *blockC = section->rows().at(c).block;
    blockA->toggleCollapsed();
    QLineEdit *width = blockA->sizeFields()->width()->field();
    focus(width);
    width->selectAll();
    QTest::keyClicks(width, QStringLiteral("3*2"));

    const std::pair<const char *, std::function<void()>> changes[] = {
        {"a screen added", [this] { store().addScreenToGroup(group, wall(a)); }},
        {"C swapped with D", [this] { store().moveGroupMember(c, group, 1); }},
        {"B removed", [this] { store().removeFromProcessorGroup(b); }},
    };
    for (const auto &[what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        republish();
        ASSERT_EQ(section->rows().at(a).block, blockA);
        EXPECT_FALSE(blockA->isCollapsed());
        EXPECT_EQ(QApplication::focusWidget(), width);
        EXPECT_EQ(width->text(), "3*2");
        EXPECT_EQ(section->rows().at(c).block, blockC);
    }
    // B's removal left D alone in the subgroup, which then ends: D's row is a new one, with arrows.
    EXPECT_TRUE(section->boxes().empty());
    EXPECT_TRUE(section->rows().at(d).up);
    // The added screen has no name yet.
    EXPECT_EQ(rowsOnScreen(), "A_v D^v C^v ^_");
    QTest::keyClick(width, Qt::Key_Return);
    EXPECT_EQ(wall(a).widthPanels, 6);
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

// Each box writes its own mode and leaves the other as shown, except that mirroring switched on
// ends the other and stacks the members at the origin; a file with both on shows both.
TEST_F(CombinedScreensSectionTest, ModeBoxesWriteTheirTable)
{
    struct Case
    {
        const char *what;
        bool mirror, unified; // as stored before the click
        bool clickMirror;
        bool mirrorAfter, unifiedAfter;
        bool atOrigin;
    };
    const Case cases[] = {
        {"mirroring on", false, false, true, true, false, true},
        {"mirroring off", true, false, true, false, false, false},
        {"one screen on", false, false, false, false, true, false},
        {"one screen off", false, true, false, false, false, false},
        {"mirroring on over one screen", false, true, true, true, false, true},
        {"both on, mirroring off", true, true, true, false, true, false},
        // Mirroring written on again stacks the members, as every write of it does.
        {"both on, one screen off", true, true, false, true, false, true},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.what);
        for (const QUuid &id : {a, b, c, d}) {
            edit(id, [&](ScreenWall &w) {
                w.groupMirrorMode = t.mirror;
                w.groupUnifiedMode = t.unified;
                w.groupPanelCol = 500;
                w.groupPanelRow = 40;
            });
        }
        republish();
        EXPECT_EQ(section->mirror()->isChecked(), t.mirror);
        EXPECT_EQ(section->unified()->isChecked(), t.unified);
        (t.clickMirror ? section->mirror() : section->unified())->click();
        republish();
        for (const QUuid &id : {a, b, c, d}) {
            EXPECT_EQ(wall(id).groupMirrorMode, t.mirrorAfter);
            EXPECT_EQ(wall(id).groupUnifiedMode, t.unifiedAfter);
            EXPECT_EQ(wall(id).groupPanelCol, t.atOrigin ? 0 : 500);
            EXPECT_EQ(wall(id).groupPanelRow, t.atOrigin ? 0 : 40);
        }
        EXPECT_FALSE(wall(other).groupMirrorMode || wall(other).groupUnifiedMode);
        EXPECT_EQ(section->mirror()->isChecked(), t.mirrorAfter);
        EXPECT_EQ(section->unified()->isChecked(), t.unifiedAfter);
    }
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

// The header's "+" and "Add Screen to Group" do the same; removing and ungrouping act at once:
// nothing is asked and nothing can be undone.
TEST_F(CombinedScreensSectionTest, AddRemoveAndUngroupAskNothing)
{
    section->addButton()->click();
    republish();
    section->addScreenButton()->click();
    republish();
    ASSERT_EQ(store().walls().size(), 7u);
    const ScreenWall &first = store().walls()[5];
    const ScreenWall &second = store().walls()[6];
    EXPECT_EQ(first.processorGroupID, group);
    EXPECT_EQ(second.processorGroupID, group);
    EXPECT_EQ(first.groupPanelRow, 0);
    // Right of the members (all at 0, 768 pixels wide); the first new one, still 0 wide, adds nothing.
    EXPECT_EQ(first.groupPanelCol, 768);
    EXPECT_EQ(second.groupPanelCol, 768);
    EXPECT_EQ(section->rows().size(), 6u);
    EXPECT_EQ(section->addScreenButton()->text(), "Add Screen to Group");

    section->rows().at(c).remove->click();
    republish();
    EXPECT_FALSE(wall(c).processorGroupID);
    EXPECT_FALSE(section->rows().count(c));
    section->ungroupButton()->click();
    for (const ScreenWall &w : store().walls())
        EXPECT_FALSE(w.processorGroupID);
    EXPECT_TRUE(dialogs.confirmations.empty());
    EXPECT_TRUE(dialogs.warnings.empty());
    EXPECT_EQ(window()->view().context().undoStack.count(), 0);
}

// "Manage Members…" presents the combine sheet on the edited lead, its other members picked.
TEST_F(CombinedScreensSectionTest, ManageMembersOpensTheCombineSheet)
{
    EXPECT_EQ(section->manageButton()->text(), "Manage Members…");
    section->manageButton()->click();
    QPointer<CombineScreensSheet> sheet = host->findChild<CombineScreensSheet *>();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet.data()));
    EXPECT_TRUE(context->viewState.showCombineSheet);
    EXPECT_EQ(sheet->selectedIDs(), (std::set<QUuid>{b, c, d}));
    sheet->cancel();
    EXPECT_TRUE(test::waitUntil([&] { return sheet.isNull(); }));
    EXPECT_FALSE(context->viewState.showCombineSheet);
    EXPECT_EQ(store().walls().size(), 5u);
}

// The four screens with the subgroup box, A and B open, expert mode on, in both looks; the box's outline is
// the accent, and its inside a trace of it over the background.
TEST_F(CombinedScreensSectionTest, ScreenshotInBothLooks)
{
    section->rows().at(a).block->toggleCollapsed();
    section->rows().at(b).block->toggleCollapsed();
    window()->view().context().expertMode.setOn(true);
    host->resize(420, 1700);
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

    // Expert mode switched while the section shows: the group's override card comes and goes
    // inside it, above the rows; the editor shows none of its own, and the typing is not lost.
    window()->view().context().expertMode.setOn(true);
    test::waitUntilIdle();
    ASSERT_TRUE(hosted->overrideCard());
    EXPECT_TRUE(hosted->overrideCard()->isVisible());
    EXPECT_FALSE(lead->canvasOverrideCard());
    EXPECT_LT(hosted->overrideCard()->mapTo(hosted, QPoint()).y(),
              hosted->rows().at(a).widget->mapTo(hosted, QPoint()).y());
    window()->view().context().expertMode.setOn(false);
    test::waitUntilIdle();
    EXPECT_FALSE(hosted->overrideCard());
    EXPECT_EQ(lead->groupSection(), hosted);
    EXPECT_EQ(QApplication::focusWidget(), width);
    EXPECT_EQ(width->text(), "9");

    EXPECT_FALSE(build(b)->groupSection());
    EXPECT_FALSE(build(other)->groupSection());
}

// Moving the lead down makes the next member the lead and selects it: the editor then shows
// that screen, and the section with it.
TEST_F(CombinedScreensSectionTest, MovingTheLeadDownSelectsTheNewLead)
{
    host.reset();
    ScreenEditorView *lead = open(a);
    ASSERT_TRUE(lead->groupSection());
    lead->groupSection()->rows().at(a).down->click();
    test::waitUntilIdle();
    EXPECT_EQ(window()->view().selection().value(), NavSelection::wall(b));
    auto *editor = qobject_cast<ScreenEditorView *>(window()->view().detailContent());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->context().wallID, b);
    ASSERT_TRUE(editor->groupSection());
    EXPECT_TRUE(editor->groupSection()->isVisible());
    // B, now first, sits in the box; A below it can move up again.
    EXPECT_FALSE(editor->groupSection()->rows().at(b).up);
    EXPECT_TRUE(editor->groupSection()->rows().at(a).up->isEnabled());
}

} // namespace
} // namespace vm
