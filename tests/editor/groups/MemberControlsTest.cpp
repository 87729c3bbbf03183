// A group member's own controls, built on the lead's editor context and the member's id, on the
// started application: every write lands on the member, none on the lead; the cells a shape
// locks, the projector rows, the typed fields and the row-split card; and their look.

#include "editor/EditorFixture.h"

#include "app/widgets/NumberField.h"
#include "editor/EditorContext.h"
#include "editor/form/CanvasRemapParts.h"
#include "editor/form/DropdownButton.h"
#include "editor/form/LabeledField.h"
#include "editor/form/ProjectorSettingsBlock.h"
#include "editor/form/ToneLabel.h"
#include "editor/groups/MemberControls.h"
#include "editor/groups/SpecialFixtureGrids.h"
#include "grid/RenderColors.h"
#include "model/ProjectorSettings.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

namespace vm {
namespace {

using test::makeScreen;
using C = CornerPosition;

// Drives one member's controls against a real store. SetUp stores a group of three walls and
// builds an editor context on the lead; add() builds a control from that context and another
// wall's id, tests press keys or click, and wall(id) reads back what was stored. Nothing here
// refreshes a control on its own, so after a store change the test hands it the current wall
// before checking what it shows. Several tests end by checking that the lead kept its values,
// which would catch a control writing to the context's own wall.
class MemberControlsTest : public test::EditorFixture
{
protected:
    QUuid group = QUuid::createUuid();
    QUuid leadID, memberID, projectorMemberID;
    // Declared before the host, so that even without TearDown the controls, which are the host's
    // children, would go before the context they were built with.
    std::unique_ptr<EditorContext> context;
    std::unique_ptr<QWidget> host;

    void SetUp() override
    {
        test::EditorFixture::SetUp();
        std::vector<ScreenWall> walls{
            makeScreen(4, 2).named("Lead").inGroup(group),
            // 10 panels of 500 × 400 px on an SX40: valid row counts 2 and 5.
            makeScreen(ProductType::custom, 10, 1).withCustomPanels(500, 400).named("Wide").inGroup(group),
            makeScreen(ProductType::projector, 2, 1).named("Beamers").inGroup(group),
        };
        // The ids are read here because the vector is moved into the store below and can't be
        // relied on afterwards.
        leadID = walls[0].id;
        memberID = walls[1].id;
        projectorMemberID = walls[2].id;
        store().setWalls(std::move(walls));
        test::waitUntilIdle();
        // The context is given the lead's id on purpose: a control that wrote to the context's
        // wall instead of the id it was handed would change the lead.
        context = std::make_unique<EditorContext>(window()->view().context(), leadID);
        host = std::make_unique<QWidget>();
        host->resize(320, 200);
        // The layout installs itself on the host, which then owns it; add() reaches it through
        // host->layout().
        new QVBoxLayout(host.get());
    }

    void TearDown() override
    {
        // Deleting the host deletes every control added to it. This comes before the context is
        // reset because the controls were built with a reference to it.
        host.reset();
        context.reset();
        test::EditorFixture::TearDown();
    }

    template <typename Control>
    Control *add(const QUuid &id)
    {
        // The host is the parent and owns the control, so the returned raw pointer is good until
        // the host is reset or replaced.
        auto *control = new Control(*context, id, host.get());
        host->layout()->addWidget(control);
        activate(host.get());
        return control;
    }

    // What the member block will do on each change of the store.
    template <typename Control>
    void refresh(Control *control, const QUuid &id)
    {
        // Queued work is finished first, then the wall is read afresh, so the control gets the
        // state after the last write.
        test::waitUntilIdle();
        control->refresh(wall(id));
    }

    static void type(QLineEdit *field, const QString &text)
    {
        focus(field);
        // With everything selected, the first key replaces the old text. The keys arrive one by
        // one, so a field that writes while typing sees every prefix: "1001" passes through "1",
        // "10" and "100".
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    static void submit(QLineEdit *field) { QTest::keyClick(field, Qt::Key_Return); }
};

TEST_F(MemberControlsTest, GridsLockCellsByTheirOwnKindAndWriteTheMember)
{
    // The wall is one row high, so TL and BL name the same end panel. The round corner at TL
    // therefore locks the one at BL, while TR and BR, at the far end of three panels, stay free.
    edit(memberID, [](ScreenWall &w) {
        w.product = ProductType::graphite;
        w.customSpec.reset();
        w.widthPanels = 3;
        w.lastRowHalf = true;
        w.cornerTiles = {C::tl};
    });
    auto *grids = add<MemberFixtureGrids>(memberID);
    SpecialFixtureGrids *g = grids->grids();
    EXPECT_EQ(g->cell(FixtureKind::roundCorner, C::tl)->sizeHint(), QSize(30, 22));
    struct Case
    {
        FixtureKind kind;
        C position;
        bool enabled;
    };
    // The taken corner locks only its own kind: all four triangles stay enabled, BL included. The
    // streamed numbers tell which cell failed.
    for (const Case &c : {Case{FixtureKind::roundCorner, C::tl, true}, {FixtureKind::roundCorner, C::tr, true},
                          {FixtureKind::roundCorner, C::bl, false}, {FixtureKind::roundCorner, C::br, true},
                          {FixtureKind::triangle, C::tl, true}, {FixtureKind::triangle, C::tr, true},
                          {FixtureKind::triangle, C::bl, true}, {FixtureKind::triangle, C::br, true}})
        EXPECT_EQ(g->cell(c.kind, c.position)->isEnabled(), c.enabled) << int(c.kind) << int(c.position);

    // Triangle BL: placed, and the round corner above it pruned, on the member alone.
    const ScreenWall leadBefore = wall(leadID);
    QTest::mouseClick(g->cell(FixtureKind::triangle, C::bl), Qt::LeftButton);
    refresh(grids, memberID);
    EXPECT_EQ(wall(memberID).triangleTiles, (std::set<TrianglePosition>{TrianglePosition::bl}));
    EXPECT_TRUE(wall(memberID).cornerTiles.empty());
    EXPECT_TRUE(g->cell(FixtureKind::triangle, C::bl)->isOn());
    // The same lock now works among the triangles: BL is taken, so TL on the same panel is closed.
    EXPECT_FALSE(g->cell(FixtureKind::triangle, C::tl)->isEnabled());
    EXPECT_EQ(wall(leadID).triangleTiles, leadBefore.triangleTiles);
    EXPECT_EQ(wall(leadID).cornerTiles, leadBefore.cornerTiles);

    // A placed cell taken off again removes only itself.
    QTest::mouseClick(g->cell(FixtureKind::triangle, C::bl), Qt::LeftButton);
    refresh(grids, memberID);
    EXPECT_TRUE(wall(memberID).triangleTiles.empty());
}

TEST_F(MemberControlsTest, ProjectorRowsFollowTheProductAndTheRows)
{
    auto *product = add<MemberProductGroup>(projectorMemberID);
    ProjectorSettingsBlock *projector = product->projector();
    // isVisibleTo asks whether the widget would show if the host did, so the result depends only
    // on what was hidden explicitly below the host. The assert stops the test early, as all that
    // follows needs the block.
    ASSERT_TRUE(projector->isVisibleTo(host.get()));
    // The default is shown, never stored by reading it.
    EXPECT_EQ(projector->resolutionMenu()->text(), "HD 1080p (1920×1080)");
    EXPECT_EQ(projector->horizontal().field->text(), "600");
    EXPECT_TRUE(projector->horizontal().row->isVisibleTo(host.get()));
    EXPECT_FALSE(projector->vertical().row->isVisibleTo(host.get()));
    EXPECT_FALSE(wall(projectorMemberID).projectorSpec.has_value());

    // One row of projectors has no vertical neighbour to blend with; the second row brings the
    // vertical overlap field into view.
    edit(projectorMemberID, [](ScreenWall &w) { w.heightRows = 2; });
    product->refresh(wall(projectorMemberID));
    EXPECT_TRUE(projector->vertical().row->isVisibleTo(host.get()));

    // Actions are picked by their place in the menu, so a change of the menu's order has to be
    // followed here and at the HD 720p pick below.
    projector->resolutionMenu()->menu()->actions().at(1)->trigger(); // WXGA (1280×800)
    refresh(product, projectorMemberID);
    // The first pick stores a whole spec: the new resolution together with the two overlaps of 600
    // that were only shown until now.
    EXPECT_EQ(wall(projectorMemberID).projectorSpec, (ProjectorSpec{ProjectorResolution::wxga, 600, 600}));
    EXPECT_EQ(projector->resolutionMenu()->text(), "WXGA (1280×800)");
    // The slider ends at half the width, 1280 / 2 = 640. The field beside it goes further, up to
    // 1279, which is why 900 can be typed below.
    EXPECT_EQ(projector->horizontal().slider->maximum(), 640);

    // An overlap at the resolution is refused with the limit; one below it is stored.
    type(projector->horizontal().field, QStringLiteral("1280"));
    submit(projector->horizontal().field);
    refresh(product, projectorMemberID);
    EXPECT_EQ(wall(projectorMemberID).projectorSpec->blendOverlapPx, 600);
    EXPECT_TRUE(projector->horizontal().hint->isVisibleTo(host.get()));
    EXPECT_EQ(projector->horizontal().hint->text(), "Too large — at most 1279");
    type(projector->horizontal().field, QStringLiteral("900"));
    submit(projector->horizontal().field);
    refresh(product, projectorMemberID);
    EXPECT_EQ(wall(projectorMemberID).projectorSpec->blendOverlapPx, 900);

    // The slider stores whole pixels; a smaller resolution lowers the overlaps that reach it.
    projector->horizontal().slider->setValue(123);
    refresh(product, projectorMemberID);
    EXPECT_EQ(wall(projectorMemberID).projectorSpec->blendOverlapPx, 123);
    projector->horizontal().slider->setValue(640);
    refresh(product, projectorMemberID);
    EXPECT_EQ(wall(projectorMemberID).projectorSpec->blendOverlapPx, 640);
    // 790 is valid below WXGA's height of 800 but not below 720. The switch to HD 720p lowers it
    // to 719, one less than the height, while the horizontal 640 stays, since both resolutions are
    // 1280 wide.
    edit(projectorMemberID, [](ScreenWall &w) { w.projectorSpec->blendOverlapVerticalPx = 790; });
    projector->resolutionMenu()->menu()->actions().at(0)->trigger(); // HD 720p (1280×720)
    refresh(product, projectorMemberID);
    EXPECT_EQ(wall(projectorMemberID).projectorSpec, (ProjectorSpec{ProjectorResolution::hd720p, 640, 719}));
    EXPECT_FALSE(wall(leadID).projectorSpec.has_value());

    // Another product hides the projector rows.
    edit(projectorMemberID, [](ScreenWall &w) {
        w.product = ProductType::graphite;
        w.projectorSpec.reset();
    });
    product->refresh(wall(projectorMemberID));
    EXPECT_FALSE(projector->isVisibleTo(host.get()));
}

TEST_F(MemberControlsTest, SizeFieldsWriteWhileTypingAndSpringBackOnReturn)
{
    auto *sizes = add<MemberSizeFields>(memberID);
    EXPECT_EQ(sizes->width()->labeled()->label()->text(), "Width (panels)");
    EXPECT_EQ(sizes->height()->labeled()->label()->text(), "Height (rows)");
    EXPECT_EQ(sizes->width()->field()->text(), "10");
    QLineEdit *width = sizes->width()->field();

    type(width, QStringLiteral("3"));
    EXPECT_EQ(wall(memberID).widthPanels, 3);
    // A plain number is written at each key, but a calculation waits for Return: "3*" and "3*4"
    // leave the 3 stored, and only submitting writes 12.
    QTest::keyClicks(width, QStringLiteral("*4"));
    EXPECT_EQ(wall(memberID).widthPanels, 3);
    submit(width);
    EXPECT_EQ(wall(memberID).widthPanels, 12);
    EXPECT_EQ(width->text(), "12");

    // Beyond the loader's bound: never written, the hint until the next edit; Return takes back
    // what the entry wrote on the way.
    const std::vector<ScreenWall> before = store().walls();
    type(width, QStringLiteral("1001"));
    EXPECT_EQ(wall(memberID).widthPanels, 100); // "100", the last text within it
    EXPECT_TRUE(sizes->width()->hint()->isVisibleTo(host.get()));
    EXPECT_EQ(sizes->width()->hint()->text(), "Too large — at most 1000");
    submit(width);
    EXPECT_EQ(width->text(), "12");
    EXPECT_TRUE(store().walls() == before);
    EXPECT_TRUE(sizes->width()->hint()->isVisibleTo(host.get()));
    // The refused text was replaced by "12", so Backspace leaves "1". That clears the hint, writes
    // 1 and begins a new entry whose starting value is 12.
    QTest::keyClick(width, Qt::Key_Backspace);
    EXPECT_FALSE(sizes->width()->hint()->isVisibleTo(host.get()));
    EXPECT_EQ(wall(memberID).widthPanels, 1);
    // The entry runs on till its finish: the letters end it refused, back at 12.
    type(width, QStringLiteral("abc"));
    submit(width);
    EXPECT_EQ(width->text(), "12");
    EXPECT_EQ(sizes->width()->hint()->text(), "Not a whole number");
    EXPECT_TRUE(store().walls() == before);
    type(width, QStringLiteral("0"));
    submit(width);
    EXPECT_EQ(width->text(), "12");
    EXPECT_EQ(sizes->width()->hint()->text(), "Too small — at least 1");

    // Both half rows: the shown text submitted keeps the rows.
    edit(memberID, [](ScreenWall &w) {
        // Three rows with both end rows half are ½ + 1 + ½ = 2 rows high, so the field shows 2
        // while the wall stores 3.
        w.heightRows = 3;
        w.firstRowHalf = true;
        w.lastRowHalf = true;
    });
    // A change elsewhere leaves the size texts alone; the block shows the height again when a
    // half row changes.
    sizes->refresh(wall(memberID));
    QLineEdit *height = sizes->height()->field();
    EXPECT_EQ(height->text(), "1");
    sizes->height()->showStored(wall(memberID));
    EXPECT_EQ(height->text(), "2");
    focus(height);
    // Submitted twice to show that the text is converted back each time. Storing the shown 2 as it
    // stands would drop a row, and a second Return could drop another.
    submit(height);
    submit(height);
    EXPECT_EQ(wall(memberID).heightRows, 3);
    EXPECT_EQ(height->text(), "2");
    // With both end rows half, the shown height is the row count less one, always whole, so 4.5
    // can't be kept: the wall has 5 rows and the field settles on 4.
    type(height, QStringLiteral("4.5"));
    EXPECT_EQ(wall(memberID).heightRows, 5);
    submit(height);
    EXPECT_EQ(height->text(), "4");
    EXPECT_EQ(wall(leadID).widthPanels, 4);
    EXPECT_EQ(wall(leadID).heightRows, 2);
}

// Each case writes to the store on the way, then ends the entry by erasing or Escape, and must
// leave all walls as they were before its first key.
TEST_F(MemberControlsTest, AnErasedOrEscapedEntryPutsTheMemberBackAsItBegan)
{
    auto *sizes = add<MemberSizeFields>(memberID);
    auto *position = add<MemberPositionFields>(memberID);
    edit(memberID, [](ScreenWall &w) { w.groupPanelCol = 40; });
    position->refresh(wall(memberID));
    struct Case
    {
        const char *name;
        MemberEntryField *field;
        const char *keys; // "<" is Backspace
        Qt::Key end;      // Return, Tab or Escape
        // An empty text means that no hint may be visible, as after Escape.
        const char *hint;
    };
    // "12<<" writes 1, 12 and 1 again, then the empty text writes nothing, so 1 is left in the
    // store until the entry ends. The height case types 23 because the wall has one row: erasing
    // "12" would leave that same 1, and the check for a write on the way would fail.
    const Case cases[] = {
        {"width 12 erased, Return", sizes->width(), "12<<", Qt::Key_Return, "Empty — a whole number from 1 to 1000"},
        {"width 12 erased, Tab", sizes->width(), "12<<", Qt::Key_Tab, "Empty — a whole number from 1 to 1000"},
        {"height 23 erased, Return", sizes->height(), "23<<", Qt::Key_Return, "Empty — a whole number from 1 to 1000"},
        {"position 12 erased, Return", position->x(), "12<<", Qt::Key_Return,
         "Empty — a whole number from 0 to 1000000"},
        {"width 12, Escape", sizes->width(), "12", Qt::Key_Escape, ""},
        {"position 1000*, Escape", position->x(), "1000*", Qt::Key_Escape, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, before the field gets focus, since the cases share one wall
        // and run in order.
        const std::vector<ScreenWall> before = store().walls();
        const QString shown = c.field->field()->text();
        QLineEdit *field = c.field->field();
        focus(field);
        field->selectAll();
        for (const char key : std::string(c.keys)) {
            if (key == '<')
                QTest::keyClick(field, Qt::Key_Backspace);
            else
                QTest::keyClicks(field, QString(QLatin1Char(key)));
        }
        // Guards against an empty pass: had nothing been written, the comparison after the end key
        // would hold without any restoring.
        EXPECT_TRUE(store().walls() != before) << "the entry wrote on the way";
        QTest::keyClick(field, c.end);
        test::waitUntilIdle();
        EXPECT_TRUE(store().walls() == before) << "the member, and its group's route, as they began";
        EXPECT_EQ(field->text(), shown);
        EXPECT_EQ(c.field->hint()->isVisibleTo(host.get()), *c.hint != '\0');
        EXPECT_EQ(c.field->hint()->text(), QString::fromUtf8(c.hint));
    }
}

TEST_F(MemberControlsTest, PositionFieldsShowTheStoredPixelsAtOnce)
{
    auto *position = add<MemberPositionFields>(memberID);
    EXPECT_EQ(position->x()->labeled()->label()->text(), "Position X (px)");
    EXPECT_EQ(position->y()->labeled()->label()->text(), "Position Y (px)");
    edit(memberID, [](ScreenWall &w) { w.groupPanelCol = 0; });
    position->refresh(wall(memberID));
    QLineEdit *x = position->x()->field();

    // The stored value shows at once, also the one the typing itself wrote.
    type(x, QStringLiteral("+5"));
    EXPECT_EQ(wall(memberID).groupPanelCol, 5);
    EXPECT_EQ(x->text(), "5");
    refresh(position, memberID);
    EXPECT_EQ(x->text(), "5");
    // Neither "-" nor the negative numbers are written, so 5 stays. Typing over the text without
    // Return continues the same entry, which began at 0.
    type(x, QStringLiteral("-10"));
    refresh(position, memberID);
    EXPECT_EQ(wall(memberID).groupPanelCol, 5);
    // Refused: the entry, "+5" and all, ends where it began.
    submit(x);
    EXPECT_EQ(wall(memberID).groupPanelCol, 0);
    EXPECT_EQ(x->text(), "0");
    EXPECT_EQ(position->x()->hint()->text(), "Too small — at least 0");
    type(x, QStringLiteral("100+20"));
    // A refresh in the middle of an entry must leave the typed text alone. If it put back the
    // stored 100, Return would give 100 instead of 120.
    refresh(position, memberID);
    EXPECT_EQ(wall(memberID).groupPanelCol, 100);
    submit(x);
    EXPECT_EQ(wall(memberID).groupPanelCol, 120);
    EXPECT_EQ(x->text(), "120");
    // "1000", typed before the "*", is written while typing, and taken back by the refusal.
    type(x, QStringLiteral("1000*1001"));
    EXPECT_EQ(wall(memberID).groupPanelCol, 1000);
    submit(x);
    EXPECT_EQ(wall(memberID).groupPanelCol, 120);
    EXPECT_EQ(x->text(), "120");
    EXPECT_EQ(position->x()->hint()->text(), "Too large — at most 1000000");

    // "0" is a number by itself, and the "1" after it makes "01", which is stored as 1 and shown
    // without the leading zero.
    type(position->y()->field(), QStringLiteral("01"));
    EXPECT_EQ(wall(memberID).groupPanelRow, 1);
    EXPECT_EQ(position->y()->field()->text(), "1");
}

TEST_F(MemberControlsTest, RowSplitCardTogglesStepsAndResets)
{
    edit(memberID, [](ScreenWall &w) {
        w.groupPanelCol = 200;
        w.groupCanvasY = 40;
        w.canvasSplitCol = 3;
    });
    auto *card = add<MemberRowSplitCard>(memberID);
    EXPECT_FALSE(card->inner()->isVisibleTo(host.get()));
    EXPECT_FALSE(card->header()->button()->isVisibleTo(host.get()));
    EXPECT_EQ(card->toggle()->text(), "Split into Rows");

    // A split into rows and a split at a column exclude each other, so turning the card on starts
    // with 2 sections and clears the column set above.
    card->toggle()->click();
    refresh(card, memberID);
    EXPECT_EQ(wall(memberID).canvasSplitRows, 2);
    EXPECT_FALSE(wall(memberID).canvasSplitCol.has_value());
    EXPECT_TRUE(card->inner()->isVisibleTo(host.get()));
    EXPECT_TRUE(card->header()->button()->isVisibleTo(host.get()));
    // Two is the smallest split, so the only way back to one section is the toggle or the reset.
    EXPECT_FALSE(card->decrement()->isEnabled());
    EXPECT_FALSE(card->warning()->isVisibleTo(host.get()));
    EXPECT_EQ(card->range()->text(), "Valid splits for SX40: 2–5 sections");

    // 3 does not divide 10: stored, and marked; sections of four, the last of two, hold every
    // column, as the group canvas places them.
    card->increment()->click();
    refresh(card, memberID);
    EXPECT_EQ(wall(memberID).canvasSplitRows, 3);
    EXPECT_EQ(card->count()->text(), "3");
    EXPECT_TRUE(card->output()->warns());
    // Ten columns in three sections give 4, 4 and 2. The widest sets the width, 4 × 500 = 2000,
    // and three sections of 400 give 1200; each origin lies 400 below the one before, starting at
    // 40.
    EXPECT_EQ(card->output()->text(), "Canvas output: 2000×1200px");
    EXPECT_TRUE(card->warning()->isVisibleTo(host.get()));
    EXPECT_EQ(card->warning()->text(), "Exceeds processor canvas limit. Valid sections: 2–5.");
    EXPECT_EQ(card->lineTexts(), (QStringList{"Section 1: cols 1–4 · 2000×400px · origin (200, 40)",
                                              "Section 2: cols 5–8 · 2000×400px · origin (200, 440)",
                                              "Section 3: cols 9–10 · 1000×400px · origin (200, 840)"}));
    // Four clicks from 3 would reach 7 but stop at the upper end, 5. There is no refresh between
    // them, so each click has to step from the count the last one stored.
    for (int i = 0; i < 4; ++i)
        card->increment()->click();
    test::waitUntilIdle();
    EXPECT_EQ(wall(memberID).canvasSplitRows, 5);

    // The gap commits on Return; below 0 nothing is stored.
    type(card->spacing(), QStringLiteral("-5"));
    submit(card->spacing());
    refresh(card, memberID);
    EXPECT_EQ(wall(memberID).canvasRowSpacingY, 0);
    type(card->spacing(), QStringLiteral("20"));
    // Unlike the size fields, the gap isn't written while typing; 20 reaches the store only with
    // Return.
    EXPECT_EQ(wall(memberID).canvasRowSpacingY, 0);
    submit(card->spacing());
    refresh(card, memberID);
    EXPECT_EQ(wall(memberID).canvasRowSpacingY, 20);
    // Four sections and four gaps lie above the fifth: 40 + 4 × (400 + 20) = 1720. Five sections
    // hold two columns each, hence 1000 px.
    EXPECT_EQ(card->lineTexts().last(), "Section 5: cols 9–10 · 1000×400px · origin (200, 1720)");

    // These values are set directly in the store so that the reset has something to clear beyond
    // the rows and the gap the card was used to set.
    edit(memberID, [](ScreenWall &w) {
        w.canvasSplitCol = 4;
        w.canvasSplitOffsetX = 9;
        w.canvasSplitOffsetY = 8;
    });
    card->header()->button()->click();
    refresh(card, memberID);
    const ScreenWall after = wall(memberID);
    // One section stands for no split, which is why the toggle is off and the inner part hidden
    // again.
    EXPECT_EQ(after.canvasSplitRows, 1);
    EXPECT_EQ(after.canvasRowSpacingY, 0);
    EXPECT_FALSE(after.canvasSplitCol.has_value());
    EXPECT_EQ(after.canvasSplitOffsetX, 0);
    EXPECT_EQ(after.canvasSplitOffsetY, 0);
    EXPECT_FALSE(card->toggle()->isChecked());
    EXPECT_FALSE(card->inner()->isVisibleTo(host.get()));
    EXPECT_EQ(wall(leadID).canvasSplitRows, 1);
}

TEST_F(MemberControlsTest, ScreenshotsOfAMembersControls)
{
    const QString dir = qEnvironmentVariable("VM_SCREENSHOT_DIR");
    QTemporaryDir fallback;
    // Without the variable the images go to a temporary folder that is deleted with them at the
    // end of the test. A folder named by the variable must already exist, as saving an image
    // doesn't create one.
    const QString folder = dir.isEmpty() ? fallback.path() : dir;
    edit(memberID, [](ScreenWall &w) {
        w.canvasSplitRows = 3;
        w.canvasRowSpacingY = 20;
    });
    edit(projectorMemberID, [](ScreenWall &w) { w.heightRows = 2; });
    for (const bool dark : {false, true}) {
        test::ScopedAppPalette palette(dark);
        // A new host for each palette, built after the palette is set, so every control is created
        // under it. The assignment also deletes the previous host with its controls.
        host = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(host.get());
        layout->setSpacing(10);
        layout->addWidget(new MemberSizeFields(*context, memberID));
        layout->addWidget(new MemberPositionFields(*context, memberID));
        layout->addWidget(new MemberRowSplitCard(*context, memberID));
        layout->addWidget(new MemberProductGroup(*context, projectorMemberID));
        // Gives the grids something to show: one placed cell of each kind on a wall one row high.
        // The second pass sets the same values again.
        edit(leadID, [](ScreenWall &w) {
            w.heightRows = 1;
            w.lastRowHalf = true;
            w.cornerTiles = {C::tl};
            w.triangleTiles = {TrianglePosition::br};
        });
        // Built on the lead's id, and after the edit, so the grids start from the new tiles
        // without a refresh.
        layout->addWidget(new MemberFixtureGrids(*context, leadID));
        // The stretch takes the spare height, so the controls stay together at the top instead of
        // spreading over the 760 px.
        layout->addStretch(1);
        host->resize(340, 760);
        activate(host.get());
        // Pending layout and store work is finished before the grab, so the image shows the
        // settled state.
        test::waitUntilIdle();
        const QImage shot = host->grab().toImage();
        ASSERT_TRUE(shot.save(QStringLiteral("%1/velmarind-member-controls-%2.png").arg(folder, dark ? "dark" : "light")));
    }
}

} // namespace
} // namespace vm
