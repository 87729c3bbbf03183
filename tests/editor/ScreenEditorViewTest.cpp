// The editor in the started window: which blocks show, that showing a screen writes nothing,
// the product picker, the group-wide write and the sidebar totals following the form.

#include "EditorFixture.h"

#include "editor/EmptyPreviewPlaceholder.h"
#include "editor/form/DropdownLabel.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QLineEdit>
#include <QSignalSpy>

namespace vm {
namespace {

// Drives the screen editor with real mouse and key events and then reads the result back from the
// project store. The usual path is to open an editor by screen id, act on its picker or number
// fields, wait until the event loop is idle, and compare wall(id) with what the form shows. Tests
// about unwanted writes count wallsChanged with a signal spy, so where the spy is created decides
// which steps are counted. picker() reaches the picker through the product section, so it needs an
// editor that has one, and clickRow() needs the pop-up to be open already.
class ScreenEditorViewTest : public test::EditorFixture
{
protected:
    SearchableProductPicker *picker(ScreenEditorView *editor) { return editor->productSection()->picker(); }

    // Clicks the row of the entry with that id in the open pop-up.
    void clickRow(ProductPickerPopup *popup, const QString &id)
    {
        // The walk ends with the click, so the list is not read again after a pick has closed the
        // pop-up.
        for (QWidget *row : popup->rows()) {
            if (row->objectName() == id) {
                QTest::mouseClick(row, Qt::LeftButton);
                test::waitUntilIdle();
                return;
            }
        }
        // FAIL returns from this helper only and needs it to return void. The calling test runs
        // on, so a wrong id shows up here first and then in the expectations that follow the
        // click.
        FAIL() << "no row " << id.toStdString();
    }
};

TEST_F(ScreenEditorViewTest, ShowingAnyScreenWritesNothing)
{
    // The spy exists before the first editor does, so opening, changing screens and switching the
    // mode are all counted.
    QSignalSpy writes(&store(), &ProjectStore::wallsChanged);
    // Off comes before on. Switching expert mode off with an editor open can write the simplest
    // port formula, as ExpertOffSetsSimplestGroupWide shows, and that would spoil the count.
    for (const bool expert : {false, true}) {
        controller->expertMode().setOn(expert);
        for (const QUuid &id : {loneID, leadA, leadB, projectorID, blankID}) {
            ScreenEditorView *editor = open(id);
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->context().wallID, id);
        }
        // The returned editor is dropped at the end of the statement, so both building and
        // destroying a later member's editor are covered.
        build(memberA);
    }
    EXPECT_EQ(writes.count(), 0);
}

TEST_F(ScreenEditorViewTest, BlocksFollowProductGroupRoleAndSize)
{
    struct Case
    {
        const char *name;
        QUuid id;
        // Says whether the screen has a size; the empty preview placeholder must show exactly when
        // this is false.
        bool sized;
        bool sections; // "Dimensions" and "Product"
    };
    for (const bool expert : {false, true}) {
        controller->expertMode().setOn(expert);
        const Case cases[] = {
            {"lone LED screen", loneID, true, true},
            {"a group's first screen stands for the group", leadA, true, false},
            {"another member is edited on its own", memberA, true, true},
            {"projector", projectorID, true, true},
            {"unsized", blankID, false, true},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            // The sidebar keeps a group's selection on its first screen; a later member's editor
            // is built directly.
            std::unique_ptr<ScreenEditorView> direct;
            // The unique_ptr outlives the expression and owns the directly built editor until the
            // end of this pass; editors from open() are only borrowed here.
            ScreenEditorView *editor = c.id == memberA ? (direct = build(c.id)).get() : open(c.id);
            ASSERT_NE(editor, nullptr);
            ASSERT_EQ(editor->context().wallID, c.id);
            const QWidget *dims = editor->slot(ScreenEditorView::FormSlot::dimensions);
            const QWidget *product = editor->slot(ScreenEditorView::FormSlot::product);
            // isVisibleTo asks whether the block would show if the editor did, so the check also
            // holds for the directly built editor, which the test never shows.
            EXPECT_EQ(dims->isVisibleTo(editor), c.sections);
            EXPECT_EQ(product->isVisibleTo(editor), c.sections);
            // A block that does not apply has no section object at all. Code that asks for
            // dimensionsSection() must therefore expect null for a group's first screen.
            EXPECT_EQ(editor->dimensionsSection() != nullptr, c.sections);
            EXPECT_EQ(editor->emptyPreviewPlaceholder()->isVisibleTo(editor), !c.sized);
            // The expected set is worked out afresh from the stored screen and its role in the
            // group, so the editor cannot pass by agreeing with its own earlier state.
            EXPECT_EQ(editor->blocks(),
                      editorFormBlocks(wall(c.id), editorGroupRole(c.id, store().walls()), expert, false));
            EXPECT_TRUE(editor->slot(ScreenEditorView::FormSlot::divider)->isVisibleTo(editor));
        }
    }
}

TEST_F(ScreenEditorViewTest, BlocksLeaveAtOnceAndComeBack)
{
    ScreenEditorView *editor = open(loneID);
    // A QPointer turns null when its object is destroyed, so the later check can prove that the
    // section was deleted and not just hidden, without touching freed memory.
    QPointer<DimensionsSection> dims = editor->dimensionsSection();
    ASSERT_TRUE(dims);
    // A group id no other screen holds leaves a group of one: the screen is still edited alone.
    edit(loneID, [](ScreenWall &w) { w.processorGroupID = QUuid::createUuid(); });
    // Having a group id is not enough to lose the sections; the role depends on which other
    // screens share the id.
    ASSERT_NE(editor->dimensionsSection(), nullptr);
    EXPECT_TRUE(editor->slot(ScreenEditorView::FormSlot::dimensions)->isVisibleTo(editor));
    // It joins a group ahead of its members: it now stands for the group.
    const std::optional<QUuid> group = wall(leadA).processorGroupID;
    ASSERT_TRUE(group);
    edit(loneID, [&](ScreenWall &w) { w.processorGroupID = group; });
    // The test puts no wait of its own between the edit and these checks: the section must be
    // gone, and its slot hidden, once edit() has returned.
    EXPECT_EQ(editor->dimensionsSection(), nullptr);
    EXPECT_FALSE(editor->slot(ScreenEditorView::FormSlot::dimensions)->isVisibleTo(editor));
    EXPECT_TRUE(dims.isNull());
    edit(loneID, [](ScreenWall &w) { w.processorGroupID.reset(); });
    ASSERT_NE(editor->dimensionsSection(), nullptr);
    // The section that comes back is a new object, so its fields have to be filled from the stored
    // screen again; an empty width here would mean that step was missed.
    EXPECT_EQ(editor->dimensionsSection()->widthField()->text(), QStringLiteral("6"));
}

TEST_F(ScreenEditorViewTest, PickCommitsEachFieldAndCloses)
{
    ScreenEditorView *editor = open(loneID);
    SearchableProductPicker *face = picker(editor);
    EXPECT_EQ(face->face()->text(), QStringLiteral("ROE Graphite"));

    QTest::mouseClick(face->face(), Qt::LeftButton);
    ProductPickerPopup *popup = face->popup();
    // Showing the pop-up and giving it focus can take several turns of the event loop, so both are
    // waited for before keys are sent.
    ASSERT_TRUE(test::waitUntil([&] { return popup->isVisible(); }));
    EXPECT_TRUE(popup->windowFlags().testFlag(Qt::Popup));
    EXPECT_TRUE(popup->searchField()->text().isEmpty());
    EXPECT_TRUE(test::waitUntil([&] { return popup->searchField()->hasFocus(); }));
    // With an empty search the list is unfiltered, so this number changes whenever an entry is
    // added to the picker or removed from it.
    EXPECT_EQ(popup->rows().size(), 25u);

    // Lower-case text finds an entry written with capitals, so the match ignores case.
    QTest::keyClicks(popup->searchField(), QStringLiteral("onyx 2"));
    ASSERT_EQ(popup->rows().size(), 1u);
    clickRow(popup, QStringLiteral("ROE Black Onyx 2"));
    EXPECT_EQ(wall(loneID).product, ProductType::roeBO2);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(face->face()->text(), QStringLiteral("ROE Black Onyx 2"));

    // Reopened: the search is empty again. The same entry once more still commits the product,
    // the custom spec and the projector spec, each its own write.
    face->openPopover();
    EXPECT_TRUE(popup->searchField()->text().isEmpty());
    // Created after the first pick and the reopening, so it counts the writes of the second pick
    // alone.
    QSignalSpy writes(&store(), &ProjectStore::wallsChanged);
    clickRow(popup, QStringLiteral("ROE Black Onyx 2"));
    EXPECT_EQ(writes.count(), 3);

    // The projector gets its default spec.
    face->openPopover();
    clickRow(popup, QStringLiteral("projector"));
    // Asserted, not just expected, because the next line reads through the optional.
    ASSERT_TRUE(wall(loneID).projectorSpec.has_value());
    EXPECT_EQ(wall(loneID).projectorSpec->blendOverlapPx, 600);
    // The stored screens must also be valid as a whole after the change from an LED product to a
    // projector.
    EXPECT_EQ(firstInvalidScreen(store().walls()), std::nullopt);
}

// A search leaves rows that can be seen and reached: each row lies wholly in the list's visible
// area, and a row is picked by a click and by the keyboard.
TEST_F(ScreenEditorViewTest, SearchResultsStayInSightAndArePickedByMouseAndKeyboard)
{
    ScreenEditorView *editor = open(loneID);
    SearchableProductPicker *face = picker(editor);
    ProductPickerPopup *popup = face->popup();
    // The lambda returns void because ASSERT_EQ returns from it on failure. Such a failure ends
    // this check only, and the test carries on with its next step.
    const auto expectRowsInSight = [&](size_t count) {
        test::waitUntilIdle();
        ASSERT_EQ(popup->rows().size(), count);
        const QWidget *viewport = popup->listArea()->viewport();
        int rowsHeight = 0;
        for (const QWidget *row : popup->rows())
            rowsHeight += row->height();
        // The list must be as high as its rows need, up to the cap less 8 pixels. Three short rows
        // ask for their own summed height, a long list for the capped one.
        EXPECT_GE(viewport->height(), std::min(rowsHeight, ProductPickerPopup::kMaxListHeight - 8));
        // The rows that fit under the cap show whole, from the top.
        int shown = 0;
        for (const QWidget *row : popup->rows()) {
            const QRect inView(row->mapTo(viewport, QPoint(0, 0)), row->size());
            // QRect::bottom() is the last pixel row inside the rectangle. In a viewport 100 high,
            // a row 24 high at y 76 has its bottom at 99 and fits, while one at y 77 reaches 100
            // and ends the count.
            if (inView.bottom() >= viewport->height())
                break;
            EXPECT_TRUE(row->isVisible());
            EXPECT_TRUE(viewport->rect().contains(inView)) << row->objectName().toStdString();
            ++shown;
        }
        // Keeps the loop above from passing with nothing checked: three results must all show, and
        // a longer list must show at least five.
        EXPECT_GE(shown, std::min<int>(int(count), 5));
    };

    QTest::mouseClick(face->face(), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([&] { return popup->isVisible() && popup->searchField()->hasFocus(); }));
    QTest::keyClicks(popup->searchField(), QStringLiteral("c"));
    // The count comes from the list itself, so this call checks the geometry and that the number
    // of rows stays the same once idle.
    expectRowsInSight(popup->rows().size());
    EXPECT_EQ(popup->listArea()->height(), ProductPickerPopup::kMaxListHeight);
    // These letters are added to the "c" already in the field, which makes the search "carbon".
    QTest::keyClicks(popup->searchField(), QStringLiteral("arbon"));
    expectRowsInSight(3);
    // The popup's own height follows the list's.
    EXPECT_GE(popup->height(), popup->listArea()->y() + popup->listArea()->height());

    // By mouse: a real click in the middle of the second row.
    QWidget *second = popup->rows()[1];
    // Pins the order of the results, so a changed order fails here and not as a puzzling wrong
    // product after the click.
    ASSERT_EQ(second->objectName(), QStringLiteral("ROE Carbon 5"));
    QTest::mouseClick(second, Qt::LeftButton, {}, second->rect().center());
    test::waitUntilIdle();
    EXPECT_EQ(wall(loneID).product, ProductType::roeCarbon5);
    EXPECT_FALSE(popup->isVisible());

    // By keyboard: Down into the list, along it and back, Return picks the focused row.
    face->openPopover();
    ASSERT_TRUE(test::waitUntil([&] { return popup->searchField()->hasFocus(); }));
    QTest::keyClicks(popup->searchField(), QStringLiteral("carbon"));
    expectRowsInSight(3);
    QTest::keyClick(popup->searchField(), Qt::Key_Down);
    EXPECT_EQ(popup->focusedRow(), 0);
    // Keys go to whichever widget has the focus at that moment, since each step may move it. From
    // row 0 the three presses lead to 1, then 2, then 2 again.
    for (const int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down})
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    EXPECT_EQ(popup->focusedRow(), 2) << "the last row keeps the focus";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(popup->focusedRow(), 1);
    // Two presses from row 1: the first reaches row 0, the second leaves the list for the search
    // field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_TRUE(popup->searchField()->hasFocus()) << "up from the first row goes back to the search";
    // One Down enters the list at row 0 and two more reach row 2, the third Carbon entry, which
    // Return then picks.
    QTest::keyClick(popup->searchField(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    test::waitUntilIdle();
    EXPECT_EQ(wall(loneID).product, ProductType::roeCarbon8);
    EXPECT_FALSE(popup->isVisible());

    // Return in the search field takes the first result; Escape on a row closes and writes nothing.
    face->openPopover();
    ASSERT_TRUE(test::waitUntil([&] { return popup->searchField()->hasFocus(); }));
    QTest::keyClicks(popup->searchField(), QStringLiteral("onyx 3"));
    QTest::keyClick(popup->searchField(), Qt::Key_Return);
    test::waitUntilIdle();
    EXPECT_EQ(wall(loneID).product, ProductType::blackOnyx);
    face->openPopover();
    ASSERT_TRUE(test::waitUntil([&] { return popup->searchField()->hasFocus(); }));
    // Placed after the pick by Return, whose writes would otherwise be counted against Escape.
    QSignalSpy writes(&store(), &ProjectStore::wallsChanged);
    QTest::keyClick(popup->searchField(), Qt::Key_Down);
    ASSERT_EQ(popup->focusedRow(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    test::waitUntilIdle();
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(writes.count(), 0);
}

// Walking down a long list scrolls the focused row into sight.
TEST_F(ScreenEditorViewTest, TheFocusedRowScrollsIntoSight)
{
    ScreenEditorView *editor = open(loneID);
    ProductPickerPopup *popup = picker(editor)->popup();
    picker(editor)->openPopover();
    ASSERT_TRUE(test::waitUntil([&] { return popup->searchField()->hasFocus(); }));
    QTest::keyClick(popup->searchField(), Qt::Key_Down);
    // The Down above has already focused row 0, so the nineteen presses here end on row 19 of the
    // unfiltered list.
    for (int i = 1; i < 20; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_EQ(popup->focusedRow(), 19);
    const QWidget *row = popup->rows()[19];
    const QWidget *viewport = popup->listArea()->viewport();
    EXPECT_TRUE(viewport->rect().contains(QRect(row->mapTo(viewport, QPoint(0, 0)), row->size())));
    // Typing on a row goes on in the search field.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("rd"));
    EXPECT_EQ(popup->searchField()->text(), QStringLiteral("rd"));
    EXPECT_TRUE(popup->searchField()->hasFocus());
}

TEST_F(ScreenEditorViewTest, DismissalWritesNothing)
{
    ScreenEditorView *editor = open(loneID);
    SearchableProductPicker *face = picker(editor);
    // Created before the pop-up opens, so opening, searching and closing all have to leave the
    // store alone.
    QSignalSpy writes(&store(), &ProjectStore::wallsChanged);
    face->openPopover();
    QTest::keyClicks(face->popup()->searchField(), QStringLiteral("nothing like it"));
    EXPECT_TRUE(face->popup()->rows().empty());
    EXPECT_EQ(face->popup()->noMatchLabel()->text(), QStringLiteral("No products match \"nothing like it\""));
    // With no rows there is none to hold the focus, so Escape is sent to the pop-up itself.
    QTest::keyClick(face->popup(), Qt::Key_Escape);
    test::waitUntilIdle();
    EXPECT_FALSE(face->popup()->isVisible());
    EXPECT_EQ(writes.count(), 0);
}

TEST_F(ScreenEditorViewTest, ProductWithoutHalfRowsClearsThem)
{
    // The half rows are set before the editor opens, so the form first meets them as stored data.
    edit(loneID, [](ScreenWall &w) {
        w.firstRowHalf = true;
        w.lastRowHalf = true;
    });
    ScreenEditorView *editor = open(loneID);
    // The field shows the height with half rows counted as halves: three stored rows with the
    // first and last halved give 0.5 + 1 + 0.5 = 2.
    EXPECT_EQ(editor->dimensionsSection()->heightField()->text(), QStringLiteral("2"));
    picker(editor)->openPopover();
    clickRow(picker(editor)->popup(), QStringLiteral("Absen PL 2.5"));
    test::waitUntilIdle();
    EXPECT_FALSE(wall(loneID).firstRowHalf);
    EXPECT_FALSE(wall(loneID).lastRowHalf);
    // The number of stored rows stays 3; only the two flags go, and so the field rises from 2 to
    // 3.
    EXPECT_EQ(wall(loneID).heightRows, 3);
    EXPECT_EQ(editor->dimensionsSection()->heightField()->text(), QStringLiteral("3"));
}

TEST_F(ScreenEditorViewTest, ExpertOffSetsSimplestGroupWide)
{
    controller->expertMode().setOn(true);
    // The write comes through the open editor, so the screen opened here decides which group is
    // changed when the mode goes off.
    open(leadA);
    controller->expertMode().setOn(false);
    test::waitUntilIdle();
    EXPECT_EQ(wall(leadA).portFormula, PortFormula::simplest);
    EXPECT_EQ(wall(memberA).portFormula, PortFormula::simplest);
    // Another group and a lone screen keep theirs.
    EXPECT_EQ(wall(leadB).portFormula, PortFormula::mostEfficient);
    EXPECT_EQ(wall(memberB).portFormula, PortFormula::mostEfficient);
    EXPECT_EQ(wall(loneID).portFormula, PortFormula::mostEfficient);

    // A lone screen alone; a projector's editor has no signal settings and writes nothing.
    controller->expertMode().setOn(true);
    // Opened while expert mode is on, so the switch off happens with this screen's editor in
    // place.
    open(loneID);
    controller->expertMode().setOn(false);
    test::waitUntilIdle();
    EXPECT_EQ(wall(loneID).portFormula, PortFormula::simplest);
    EXPECT_EQ(wall(leadB).portFormula, PortFormula::mostEfficient);
    controller->expertMode().setOn(true);
    open(projectorID);
    // Set up after the projector's editor is open, so only the switch off is counted.
    QSignalSpy writes(&store(), &ProjectStore::wallsChanged);
    controller->expertMode().setOn(false);
    test::waitUntilIdle();
    EXPECT_EQ(writes.count(), 0);
}

TEST_F(ScreenEditorViewTest, SidebarTotalsFollowPickAndSize)
{
    ScreenEditorView *editor = open(blankID);
    SidebarView *sidebar = window()->view().sidebar();
    // Taken before the pick as the text to compare with: the totals need only differ from it at
    // the end.
    const auto before = sidebar->totalsShownText();
    EXPECT_TRUE(editor->emptyPreviewPlaceholder()->isVisibleTo(editor));

    picker(editor)->openPopover();
    clickRow(picker(editor)->popup(), QStringLiteral("ROE Black Onyx 3"));
    // Fetched after the pick, so the pointer is to the section the form holds now.
    DimensionsSection *dims = editor->dimensionsSection();
    focus(dims->widthField());
    // The field takes a product as well as a plain number: 2*5 is stored as 10 panels.
    QTest::keyClicks(dims->widthField(), QStringLiteral("2*5"));
    QTest::keyClick(dims->widthField(), Qt::Key_Return);
    focus(dims->heightField());
    // No Return follows here; the typed 4 must reach the store by the time the event loop is idle.
    QTest::keyClicks(dims->heightField(), QStringLiteral("4"));
    test::waitUntilIdle();

    EXPECT_EQ(wall(blankID).product, ProductType::blackOnyx);
    EXPECT_EQ(wall(blankID).widthPanels, 10);
    EXPECT_EQ(wall(blankID).heightRows, 4);
    // The placeholder showed at the start and must go without reopening the editor, now that the
    // screen has a width and a height.
    EXPECT_FALSE(editor->emptyPreviewPlaceholder()->isVisibleTo(editor));
    EXPECT_NE(sidebar->totalsShownText(), before);
    EXPECT_TRUE(store().isDirty());
}

} // namespace
} // namespace vm
