// The "Manage Processor Group" sheet on the started application: rows clicked with the mouse,
// the keys, the writes it makes (those of the store's combineScreens, or none), the list
// following the store and the expert setting, and its look in light and dark.

#include "editor/EditorFixture.h"

#include "app/AppColors.h"
#include "app/ExpertModeSetting.h"
#include "app/widgets/OneLineLabel.h"
#include "editor/groups/CombineCandidateRow.h"
#include "editor/groups/CombineScreensSheet.h"
#include "editor/groups/CombineTotalsBox.h"
#include "editor/groups/ConstraintPill.h"
#include "grid/RenderColors.h"
#include "model/PanelSpecs.h"
#include "wiring/router/WiringAutoRouter.h"

#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace vm {
namespace {

using test::makeScreen;

// Fills the store with seven screens and drives the sheet over them. A test opens the sheet on one
// screen with show(), clicks rows found by their shown name, and reads the outcome from the
// sheet's labels or, through wall() and groupOf(), from the store. Six screens share a processor
// type and the seventh, "Other", has a different one; two of the six already form a group.
class CombineScreensSheetTest : public test::EditorFixture
{
protected:
    QUuid mainID, leftID, wideID, hugeID, imagL, imagR, otherID;
    // The ID of a group, not of a screen: both IMAG screens carry it from the start, and a later
    // test looks for it as their subgroup ID.
    QUuid imag = QUuid::createUuid();

    void SetUp() override
    {
        test::EditorFixture::SetUp();
        std::vector<ScreenWall> walls{
            makeScreen(6, 3).named("Main"),
            makeScreen(4, 2).named("Left"),
            makeScreen(20, 1).named("Wide"),
            makeScreen(1, 1).withCustomPanels(3000, 3000).named("Huge").with([](ScreenWall &w) {
                w.customSpec->manufacturer = "Acme";
                w.customSpec->name = "Billboard";
            }),
            makeScreen(ProductType::blackOnyx, 4, 2).named("IMAG L").inGroup(imag).withColour(2).with(
                [](ScreenWall &w) { w.groupName = "IMAG"; }),
            makeScreen(ProductType::blackOnyx, 4, 2).named("IMAG R").inGroup(imag),
            makeScreen(6, 3).named("Other").withProcessor(ProcessorType::bromptonSQ200),
        };
        // The IDs are read by position, so they depend on the order of the list above, and they
        // must be read before the vector is moved into the store.
        mainID = walls[0].id;
        leftID = walls[1].id;
        wideID = walls[2].id;
        hugeID = walls[3].id;
        imagL = walls[4].id;
        imagR = walls[5].id;
        otherID = walls[6].id;
        store().setWalls(std::move(walls));
        test::waitUntilIdle();
    }

    const ViewContext &context() { return window()->view().context(); }

    // Returns once the window is exposed and the application idle, so that clicks and geometry
    // meet a finished layout. The caller owns the sheet, which outlives its closing; tests read
    // isVisible() and result() after it.
    std::unique_ptr<CombineScreensSheet> show(const QUuid &id)
    {
        auto sheet = std::make_unique<CombineScreensSheet>(context(), id, window());
        sheet->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
        test::waitUntilIdle();
        return sheet;
    }

    // Finds a row by the name it shows, which for a group is the group's name. A miss is recorded
    // as a failure and returns null without ending the test, so a caller that goes on to use the
    // row should check it.
    static CombineCandidateRow *row(CombineScreensSheet &sheet, const QString &name)
    {
        for (CombineCandidateRow *r : sheet.rows()) {
            if (r->candidate().displayName == name)
                return r;
        }
        ADD_FAILURE() << "no row " << name.toStdString();
        return nullptr;
    }

    static std::vector<QString> rowNames(CombineScreensSheet &sheet)
    {
        std::vector<QString> names;
        for (CombineCandidateRow *r : sheet.rows())
            names.push_back(r->candidate().displayName);
        return names;
    }

    // Scrolls the row into view before the click, as a long list may hide it. The ASSERT leaves
    // this helper alone; the calling test carries on after a missing row.
    static void click(CombineScreensSheet &sheet, const QString &name)
    {
        CombineCandidateRow *r = row(sheet, name);
        ASSERT_NE(r, nullptr);
        sheet.findChild<QScrollArea *>()->ensureWidgetVisible(r);
        test::waitUntilIdle();
        // Near the right edge at mid-height, away from the text, which also relies on the whole
        // row being clickable.
        QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(r->width() - 8, r->height() / 2));
        test::waitUntilIdle();
    }

    // The screens that share the edited screen's group now, by name.
    std::set<QString> groupOf(const QUuid &id)
    {
        std::set<QString> names;
        // Empty for a standalone screen. The loop checks it before comparing, because two empty
        // optionals are equal and otherwise all standalone screens would count as one group. For a
        // grouped screen the result includes the screen itself.
        const std::optional<QUuid> group = wall(id).processorGroupID;
        for (const ScreenWall &w : store().walls()) {
            if (group && w.processorGroupID == group)
                names.insert(w.name);
        }
        return names;
    }
};

TEST_F(CombineScreensSheetTest, ListsTheOtherScreensOfTheProcessorTypeWithTheHeaderTexts)
{
    auto sheet = show(mainID);
    EXPECT_EQ(sheet->size(), QSize(540, 540));
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->subtitleLabel()->text(),
              "Check screens to share a Brompton SX40 with \"Main\". Uncheck to remove from the group.");
    // Plain text keeps a screen name with markup in it, such as "Aardvark <b>", as it was typed.
    EXPECT_EQ(sheet->subtitleLabel()->textFormat(), Qt::PlainText);
    // Four rows for five other screens of the type: the two IMAG screens share a row under their
    // group's name. "Other" is missing because of its processor type.
    EXPECT_EQ(rowNames(*sheet), (std::vector<QString>{"Huge", "IMAG", "Left", "Wide"}));
    EXPECT_EQ(sheet->listHeading()->text(), "SCREENS (4)");
    EXPECT_TRUE(sheet->listHeading()->isVisible());
    EXPECT_FALSE(sheet->emptyText()->isVisible());
    EXPECT_EQ(sheet->countLabel()->text(), "1 screen");
    // Main is 6 panels wide, so 1152 px means 192 px a panel. The later width cases build on that
    // figure.
    EXPECT_EQ(sheet->pills()[2]->gauge().value, "1152px/4096px");

    // Nothing else on the Novastar: the empty note and "Set Standalone".
    auto lonely = show(otherID);
    EXPECT_TRUE(lonely->rows().empty());
    EXPECT_TRUE(lonely->emptyText()->isVisible());
    EXPECT_EQ(lonely->emptyText()->text(), "No other configured screens use the same processor type.");
    EXPECT_FALSE(lonely->listHeading()->isVisible());
    EXPECT_EQ(lonely->mainButton()->text(), "Set Standalone");
    EXPECT_TRUE(lonely->mainButton()->isEnabled());
}

// The steps run in order on one sheet and add up: three rows are checked, then unchecked in
// reverse, so the last step must match the first. A step with an empty row name checks the state
// without a click.
TEST_F(CombineScreensSheetTest, ClickingRowsChangesCountBorderLabelAndMainButton)
{
    struct Step
    {
        const char *row;
        const char *count;
        QColor border;
        const char *label; // empty: hidden
        const char *title;
        bool enabled;
        QColor tint;
    };
    const QColor none = Qt::transparent;
    const QColor grey(142, 142, 147);
    const QColor orangeBorder = withOpacity(kOrangeColor, 0.5);
    const QColor accentBorder = withOpacity(kAccentColor, 0.4);
    // The list runs once without and once with expert mode. The results differ just at the first
    // "Huge" step, where the set is over the limits: plain mode disables the button, expert mode
    // leaves it enabled in orange.
    for (const bool expert : {false, true}) {
        SCOPED_TRACE(expert ? "expert" : "plain");
        controller->expertMode().setOn(expert);
        auto sheet = show(mainID);
        // By width, Main and Left take 10 panels x 192 px = 1920 px and fit in 4096. With Wide's
        // 20 panels it is 30 x 192 = 5760 px, more than one processor's width but within two,
        // hence the split label.
        const std::vector<Step> steps{
            {"", "1 screen", none, "", "Set Standalone", true, grey},
            {"Left", "2 screens", none, "", "Apply Group", true, kAccentColor},
            {"Wide", "3 screens", accentBorder, "Width split — will use 2 processors", "Apply Group", true,
             kAccentColor},
            {"Huge", "4 screens", orangeBorder,
             expert ? "Exceeds limits — expert override" : "Exceeds port/pixel limits", "Apply Group", expert,
             expert ? kOrangeColor : kAccentColor},
            {"Huge", "3 screens", accentBorder, "Width split — will use 2 processors", "Apply Group", true,
             kAccentColor},
            {"Wide", "2 screens", none, "", "Apply Group", true, kAccentColor},
            {"Left", "1 screen", none, "", "Set Standalone", true, grey},
        };
        for (const Step &step : steps) {
            SCOPED_TRACE(step.row);
            if (*step.row)
                click(*sheet, step.row);
            EXPECT_EQ(sheet->countLabel()->text(), step.count);
            // This is the colour the box is heading for, so it can be compared at once; the drawn
            // colour fades towards it and is waited for after the loop.
            EXPECT_EQ(sheet->totalsBorderColor(), step.border);
            EXPECT_EQ(sheet->verdictLabel()->isVisible(), *step.label != 0);
            // An empty label means the verdict is hidden, and the text behind a hidden verdict is
            // left unchecked.
            if (*step.label) {
                EXPECT_EQ(sheet->verdictText()->text(), step.label);
            }
            EXPECT_EQ(sheet->mainButton()->text(), step.title);
            EXPECT_EQ(sheet->mainButton()->isEnabled(), step.enabled);
            EXPECT_EQ(sheet->mainButtonTint(), step.tint);
        }
        // The border fades to its colour.
        EXPECT_TRUE(test::waitUntil([&] { return sheet->totalsBox()->shownBorderColor().alpha() == 0; }));
        sheet->cancel();
    }
}

TEST_F(CombineScreensSheetTest, AGroupRowSelectsAndDeselectsAllItsScreensAndShowsItsLink)
{
    auto sheet = show(mainID);
    CombineCandidateRow *group = row(*sheet, "IMAG");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->candidate().productInfo, productDisplayName(wall(imagL)) + " · 2 screens");
    EXPECT_EQ(group->linkHelp(), "Combined screen group — selects all 2 screens");
    EXPECT_FALSE(group->linkSymbolRect().isEmpty());
    EXPECT_TRUE(row(*sheet, "Left")->linkSymbolRect().isEmpty());
    // Hovering the link mark shows its help; elsewhere on the row, none.
    const QPoint link = group->linkSymbolRect().center();
    // The tooltip event is sent straight to the row, which avoids the hover delay. Its first point
    // is in the row's coordinates, as linkSymbolRect() is, the second on the screen.
    QHelpEvent onLink(QEvent::ToolTip, link, group->mapToGlobal(link));
    QApplication::sendEvent(group, &onLink);
    EXPECT_EQ(QToolTip::text(), "Combined screen group — selects all 2 screens");
    QHelpEvent offLink(QEvent::ToolTip, QPoint(4, 4), group->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(group, &offLink);
    // A Qt tooltip does not have to vanish at once when it is told to hide, so the test waits.
    EXPECT_TRUE(test::waitUntil([] { return !QToolTip::isVisible(); }));

    click(*sheet, "IMAG");
    // The selection holds the other screens, without the edited one, while the count label
    // includes it: two IDs here, "3 screens" below.
    EXPECT_EQ(sheet->selectedIDs(), (std::set<QUuid>{imagL, imagR}));
    EXPECT_TRUE(row(*sheet, "IMAG")->isSelected());
    EXPECT_EQ(row(*sheet, "IMAG")->outlineColor(), withOpacity(kAccentColor, 0.4));
    EXPECT_EQ(sheet->countLabel()->text(), "3 screens");
    click(*sheet, "IMAG");
    EXPECT_TRUE(sheet->selectedIDs().empty());
    EXPECT_FALSE(row(*sheet, "IMAG")->isSelected());
}

// Uses a row on its own, without a sheet. The points cover both sides, the upper and lower parts
// and the link mark, so a part of the row that swallows the click gives 0 signals, and one that
// handles it twice gives 2.
TEST_F(CombineScreensSheetTest, AnywhereOnARowTogglesItOnce)
{
    CombineCandidate candidate;
    candidate.displayName = "Stage";
    candidate.productInfo = "Mixed · 3 screens";
    candidate.memberCount = 3;
    candidate.lightColor = Qt::red;
    CombineCandidateRow r(candidate, false);
    r.resize(480, r.sizeHint().height());
    r.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&r));
    QSignalSpy toggled(&r, &CombineCandidateRow::toggled);
    const int mid = r.height() / 2;
    for (const QPoint at : {QPoint(12, mid), QPoint(40, 14), QPoint(80, mid), r.linkSymbolRect().center(),
                            QPoint(40, r.height() - 12), QPoint(r.width() - 4, mid)}) {
        // Cleared for each point, so the count belongs to one click.
        toggled.clear();
        QTest::mouseClick(&r, Qt::LeftButton, {}, at);
        EXPECT_EQ(toggled.count(), 1) << at.x() << "," << at.y();
    }
}

TEST_F(CombineScreensSheetTest, ReturnAppliesAndEscapeCancels)
{
    {
        auto sheet = show(mainID);
        click(*sheet, "Left");
        // A full copy of the walls, so that any change to a screen would show and not just a
        // change of group. The dirty flag is compared with its earlier value, because the setup
        // may already have set it.
        const std::vector<ScreenWall> before = store().walls();
        const bool dirty = store().isDirty();
        QTest::keyClick(sheet.get(), Qt::Key_Escape);
        test::waitUntilIdle();
        EXPECT_FALSE(sheet->isVisible());
        EXPECT_EQ(sheet->result(), QDialog::Rejected);
        EXPECT_EQ(store().walls(), before);
        EXPECT_EQ(store().isDirty(), dirty);
    }
    auto sheet = show(mainID);
    click(*sheet, "Left");
    QTest::keyClick(sheet.get(), Qt::Key_Return);
    test::waitUntilIdle();
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    EXPECT_EQ(groupOf(mainID), (std::set<QString>{"Main", "Left"}));

    // Return does nothing while the set is over the limits without expert mode.
    auto over = show(leftID);
    // Left is grouped with Main by now; adding Huge puts the set over the limits. The group must
    // read the same after Return as before.
    click(*over, "Huge");
    ASSERT_FALSE(over->mainButton()->isEnabled());
    QTest::keyClick(over.get(), Qt::Key_Return);
    test::waitUntilIdle();
    EXPECT_TRUE(over->isVisible());
    EXPECT_EQ(groupOf(leftID), (std::set<QString>{"Main", "Left"}));
}

TEST_F(CombineScreensSheetTest, ApplyMakesExactlyTheStoresCombineWritesAndCancelNone)
{
    int writes = 0;
    // Counts store writes. The cancelled sheet must leave this at 0, so the later comparison with
    // the twin covers the apply alone.
    QObject::connect(&store(), &ProjectStore::wallsChanged, [&] { ++writes; });
    const bool dirty = store().isDirty();

    auto cancelled = show(imagL);
    click(*cancelled, "Left");
    QTest::mouseClick(cancelled->cancelButton(), Qt::LeftButton);
    test::waitUntilIdle();
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(store().isDirty(), dirty);

    // The same call on a twin of the project, counted.
    ProjectStore twin;
    // The twin gets a signal router and the same walls, with the same IDs, so that combineScreens
    // has the same work to do there as in the application.
    twin.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    twin.setWalls(store().walls());
    test::waitUntilIdle();
    int twinWrites = 0;
    // Connected after the twin's walls are set and settled, so that filling it is not counted.
    QObject::connect(&twin, &ProjectStore::wallsChanged, [&] { ++twinWrites; });
    // The same set that the sheet will hold below: the preselected IMAG R and the clicked Left.
    twin.combineScreens(imagL, {imagR, leftID});

    auto sheet = show(imagL);
    // The fellow member is preselected: the group row shows chosen.
    EXPECT_TRUE(row(*sheet, "IMAG R")->isSelected());
    EXPECT_EQ(sheet->countLabel()->text(), "2 screens");
    click(*sheet, "Left");
    QTest::mouseClick(sheet->mainButton(), Qt::LeftButton);
    test::waitUntilIdle();
    // Without this check, two counts of zero would pass as equal.
    EXPECT_GT(twinWrites, 0);
    EXPECT_EQ(writes, twinWrites);
    EXPECT_EQ(groupOf(imagL), (std::set<QString>{"IMAG L", "IMAG R", "Left"}));
    // A new group; the old one lives on as the subgroup of its two screens.
    EXPECT_NE(wall(imagL).processorGroupID, imag);
    EXPECT_EQ(wall(imagL).subgroupID, imag);
    EXPECT_EQ(wall(imagR).subgroupID, imag);
    // Left was standalone before, so it has no earlier group to keep as a subgroup.
    EXPECT_FALSE(wall(leftID).subgroupID.has_value());
}

// With another processor type IMAG R loses its row but is still a member of the group. The count
// label includes it, the width gauge does not, and applying an unchanged selection must not drop
// it from the group.
TEST_F(CombineScreensSheetTest, AMemberSwitchedToAnotherProcessorCountsInTheNumberAndStaysInTheGroup)
{
    edit(imagR, [](ScreenWall &w) { w.processorType = ProcessorType::bromptonSQ200; });
    auto sheet = show(imagL);
    EXPECT_EQ(rowNames(*sheet), (std::vector<QString>{"Huge", "Left", "Main", "Wide"}));
    EXPECT_EQ(sheet->countLabel()->text(), "2 screens");
    // Not in the totals: the edited screen's own width alone.
    EXPECT_EQ(sheet->pills()[2]->gauge().used, pixelWidth(wall(imagL)));
    EXPECT_EQ(sheet->mainButton()->text(), "Apply Group");
    // Called directly, with no row clicked, so the group written comes from what the sheet held
    // when it opened.
    sheet->applySelection();
    test::waitUntilIdle();
    EXPECT_EQ(groupOf(imagL), (std::set<QString>{"IMAG L", "IMAG R"}));
}

// Unchecking the sole fellow leaves the edited screen alone. Both screens lose the group ID, so
// IMAG R is not left behind in a group of one.
TEST_F(CombineScreensSheetTest, SetStandaloneOnATwoScreenGroupLeavesBothStandalone)
{
    auto sheet = show(imagL);
    click(*sheet, "IMAG R");
    EXPECT_EQ(sheet->mainButton()->text(), "Set Standalone");
    QTest::mouseClick(sheet->mainButton(), Qt::LeftButton);
    test::waitUntilIdle();
    EXPECT_FALSE(wall(imagL).processorGroupID.has_value());
    EXPECT_FALSE(wall(imagR).processorGroupID.has_value());
}

TEST_F(CombineScreensSheetTest, FollowsTheStoreAndTheExpertSettingWhileOpen)
{
    auto sheet = show(mainID);
    click(*sheet, "Huge");
    ASSERT_FALSE(sheet->mainButton()->isEnabled());
    // Keeps the row pointers, to show later that the same widgets are reused in the same order.
    const std::vector<CombineCandidateRow *> rowsBefore = sheet->rows();

    edit(leftID, [](ScreenWall &w) { w.name = "Aardvark <b>"; });
    // The new name sorts first and shifts the others: the first widget showed Huge and now shows
    // Aardvark, and Huge has moved to the second. The selection therefore has to follow the screen
    // and not the widget, which the check on Huge below confirms.
    EXPECT_EQ(rowNames(*sheet), (std::vector<QString>{"Aardvark <b>", "Huge", "IMAG", "Wide"}));
    // The rows are kept and filled anew.
    EXPECT_EQ(sheet->rows(), rowsBefore);
    EXPECT_TRUE(row(*sheet, "Huge")->isSelected());

    controller->expertMode().setOn(true);
    test::waitUntilIdle();
    EXPECT_TRUE(sheet->mainButton()->isEnabled());
    EXPECT_EQ(sheet->verdictText()->text(), "Exceeds limits — expert override");

    // Shrunk below the limits by someone else: the verdict goes.
    edit(hugeID, [](ScreenWall &w) { w.customSpec->pixelsWide = 100; w.customSpec->pixelsTall = 100; });
    // Huge is now 100 px wide: with Main's 1152 px that makes 1252 of 4096, so there is no split
    // either. It stays selected, and the count remains at two.
    EXPECT_FALSE(sheet->verdictLabel()->isVisible());
    EXPECT_EQ(sheet->countLabel()->text(), "2 screens");

    // Another screen joins the processor type: a fifth row.
    edit(otherID, [](ScreenWall &w) { w.processorType = ProcessorType::bromptonSX40; });
    EXPECT_EQ(sheet->listHeading()->text(), "SCREENS (5)");
    EXPECT_EQ(sheet->rows().size(), 5u);
}

TEST_F(CombineScreensSheetTest, TheEditorsEntryOpensTheSheetAndClearsItsFlagOnClose)
{
    EditorContext editor(context(), mainID);
    // A QPointer, because this sheet is deleted after it closes and the pointer then reads null.
    // The deletion comes through the event loop, which is why the test waits for it after
    // cancel().
    QPointer<CombineScreensSheet> sheet = openCombineScreensSheet(editor, window());
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet.data()));
    EXPECT_TRUE(editor.viewState.showCombineSheet);
    // Main is standalone, so there are no fellow members to preselect.
    EXPECT_TRUE(sheet->selectedIDs().empty());
    sheet->cancel();
    EXPECT_TRUE(test::waitUntil([&] { return sheet.isNull(); }));
    EXPECT_FALSE(editor.viewState.showCombineSheet);
}

TEST_F(CombineScreensSheetTest, TakesTheTextColoursOfANewPalette)
{
    auto sheet = show(mainID);
    // Read before the palette changes. The two checks below work together: the first shows that
    // the open sheet changed its colour at all, the second that it took the right one.
    const QColor light = sheet->subtitleLabel()->palette().color(QPalette::WindowText);
    test::ScopedAppPalette dark(true);
    test::waitUntilIdle();
    const QColor now = sheet->subtitleLabel()->palette().color(QPalette::WindowText);
    EXPECT_NE(now, light);
    EXPECT_EQ(now, secondaryTextColor(sheet.get()));
}

TEST_F(CombineScreensSheetTest, ScreenshotsWithOneGroupAndThreeScreens)
{
    // With the variable set, the pictures stay in that folder; otherwise they go to a temporary
    // one that is removed when the test ends.
    const QString dir = qEnvironmentVariable("VM_SCREENSHOT_DIR");
    QTemporaryDir fallback;
    const QString folder = dir.isEmpty() ? fallback.path() : dir;
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        test::ScopedAppPalette palette(dark);
        auto sheet = show(mainID);
        click(*sheet, "IMAG");
        click(*sheet, "Wide");
        // The clicks may have scrolled the list, so it goes back to the top for the picture and
        // for the pixel read from the IMAG row.
        sheet->findChild<QScrollArea *>()->ensureVisible(0, 0);
        // The border fades in, and a picture taken earlier would catch a colour halfway.
        ASSERT_TRUE(test::waitUntil([&] { return sheet->totalsBox()->shownBorderColor() == sheet->totalsBorderColor(); }));
        const QImage shot = sheet->grab().toImage();
        ASSERT_TRUE(shot.save(folder + (dark ? "/velmarind-combine-dark.png" : "/velmarind-combine-light.png")));
        // The image is measured in device pixels: at a ratio of 2 it is 1080 x 1080, which divided
        // by the ratio gives the sheet's 540 x 540.
        EXPECT_EQ(shot.size() / shot.devicePixelRatio(), QSize(540, 540));
        // The chosen group's row is drawn with its accent outline.
        CombineCandidateRow *group = row(*sheet, "IMAG");
        // The middle of the row's top edge, mapped into the sheet and then scaled to device
        // pixels, where the outline runs.
        const QPoint edge = group->mapTo(sheet.get(), QPoint(group->width() / 2, 0)) * shot.devicePixelRatio();
        const QColor ink = shot.pixelColor(edge);
        // The outline is partly transparent and mixes with the background, so its exact colour
        // differs between light and dark. A clear lead of blue over green holds for both.
        EXPECT_GT(ink.blue(), ink.green() + 20) << ink.name().toStdString();
        sheet->cancel();
    }
}

} // namespace
} // namespace vm
