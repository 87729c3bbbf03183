// The "Signal Processor" and "Signal Settings" sections driven through their menus, boxes and
// buttons: group-wide end states beside another group, the processor information, the
// requirement row, the unreleased processor of a file and the document links.

#include "EditorFixture.h"

#include "editor/form/DropdownButton.h"
#include "editor/form/ProcessorInfoPanel.h"
#include "editor/form/ProcessorSpecRow.h"
#include "editor/form/SignalProcessorSection.h"
#include "editor/form/SignalSettingsSection.h"
#include "editor/form/ToneLabel.h"
#include "model/PanelSpecs.h"
#include "model/ScreenPorts.h"
#include "support/OpenedUrls.h"
#include "support/ScopedAppPalette.h"

#include <QApplication>
#include <QCheckBox>
#include <QScrollArea>
#include <QSignalSpy>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <thread>

namespace vm {
namespace {

// Drives the processor and signal settings sections of an editor through their real menus, boxes
// and buttons, then reads the result back from the project store. The usual path is to open a
// screen by its ID, trigger a menu entry by its visible text, let the event loop run idle, and
// compare the stored walls with what the section shows. The fixture supplies two groups of two
// screens, a lone screen and a blank one, so a test can tell a write to a group from a write to
// other screens. Edits made straight to the store stand in for states the menus would not produce.
QAction *entry(DropdownButton *menu, const QString &text)
{
    // The match is on the whole visible text, so a default entry has to be asked for with its
    // suffix, as in "10 bit (default)".
    for (QAction *action : menu->menu()->actions()) {
        if (action->text() == text)
            return action;
    }
    // This marks the test as failed without leaving it, so callers must still expect the null
    // pointer that follows.
    ADD_FAILURE() << "no entry " << text.toStdString();
    return nullptr;
}

// Section headings are separator actions that carry a text. The brackets keep them apart from
// entries that can be chosen, so "[Dual Helios]" is a heading and "Seamless" an entry below it.
QStringList entries(DropdownButton *menu)
{
    QStringList texts;
    for (QAction *action : menu->menu()->actions())
        texts << (action->isSeparator() ? QStringLiteral("[") + action->text() + QStringLiteral("]") : action->text());
    return texts;
}

// Triggers the entry without opening the menu, then waits so that the store and the sections have
// settled before the caller reads them. If the entry is missing, the failure is already recorded
// and nothing is triggered.
void choose(DropdownButton *menu, const QString &text)
{
    if (QAction *action = entry(menu, text))
        action->trigger();
    test::waitUntilIdle();
}

class SignalSectionsTest : public test::EditorFixture
{
protected:
    SignalProcessorSection *processor(ScreenEditorView *editor) { return editor->signalProcessorSection(); }
    SignalSettingsSection *settings(ScreenEditorView *editor) { return editor->signalSettingsSection(); }
    // Applies one change to both screens of group A. These are two separate edits, one for each
    // screen, so a setup reaches the member without relying on the sections under test.
    void editGroupA(const WallEdit &change)
    {
        edit(leadA, change);
        edit(memberA, change);
    }
};

// Table test: each row names a setup, one user action on the first screen of group A, and a
// condition. The condition must then hold for both screens of group A and fail for group B and the
// lone screen. For a new row, pick a condition that is false after the setup, or the checks on
// group B fail.
TEST_F(SignalSectionsTest, GroupSettingsReachEveryMemberAndNoOtherScreen)
{
    using Action = std::function<void(ScreenEditorView *)>;
    using Holds = std::function<bool(const ScreenWall &)>;
    struct Row { const char *name; WallEdit setup; Action act; Holds holds; };
    // The switch type row is hidden for an SX40 and shown for a Helios, so the two rows that use
    // Helios menus start from this setup.
    const auto toHelios = [](ScreenWall &w) { w.processorType = ProcessorType::megapixelHelios; };
    const Row rows[] = {
        {"frequency", nullptr,
         [&](ScreenEditorView *e) { choose(settings(e)->frequencyMenu(), "120 Hz"); },
         [](const ScreenWall &w) { return w.frequency == Frequency::hz120; }},
        {"bit depth", nullptr,
         [&](ScreenEditorView *e) { choose(settings(e)->bitDepthMenu(), "12 bpc ULL"); },
         [](const ScreenWall &w) { return w.bitDepth == BitDepth::bit12ULL; }},
        {"switch type", toHelios,
         [&](ScreenEditorView *e) { choose(processor(e)->switchTypeMenu(), "1 GbE"); },
         [](const ScreenWall &w) { return w.heliosSwitchMode == HeliosSwitchMode::oneGbE; }},
        {"redundancy mode: the three fields on each member", toHelios,
         [&](ScreenEditorView *e) { choose(processor(e)->redundancyModeMenu(), "Seamless"); },
         [](const ScreenWall &w) {
             // The one menu entry writes three fields: "Seamless" under "Dual Helios" sets the
             // mode, clears signal redundancy and sets processor redundancy. Checking them
             // together catches a member that received the mode alone.
             return w.heliosRedundancyMode == HeliosRedundancyMode::dualHelios && !w.redundancy
                    && w.processorRedundancy;
         }},
        {"signal redundancy", nullptr,
         [&](ScreenEditorView *e) { processor(e)->signalRedundancyBox()->click(); },
         [](const ScreenWall &w) { return !w.redundancy; }},
        {"processor redundancy", nullptr,
         [&](ScreenEditorView *e) { processor(e)->processorRedundancyBox()->click(); },
         [](const ScreenWall &w) { return w.processorRedundancy; }},
        // A member never keeps another model than its group, nor a depth its model lacks.
        {"processor, with the depth it offers", [](ScreenWall &w) { w.bitDepth = BitDepth::bit12ULL; },
         [&](ScreenEditorView *e) { choose(processor(e)->processorMenu(), "Megapixel VR Helios"); },
         [](const ScreenWall &w) {
             // The setup starts from 12 bit ULL, which the Helios menu does not offer, so the
             // switch must also bring the depth to 10 bit, on the member as well as on the first
             // screen.
             return w.processorType == ProcessorType::megapixelHelios && w.bitDepth == BitDepth::bit10;
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SetUp(); // a fresh project for each row
        // Group B starts as group A does, so that only the writes tell them apart.
        if (row.setup) {
            // In the Helios rows group B is a Helios group too, so a false condition there means
            // that the action did not reach it, not that its processor differs.
            editGroupA(row.setup);
            edit(leadB, row.setup);
            edit(memberB, row.setup);
        }
        ScreenEditorView *editor = open(leadA);
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(processor(editor), nullptr);
        row.act(editor);
        EXPECT_TRUE(row.holds(wall(leadA)));
        EXPECT_TRUE(row.holds(wall(memberA)));
        EXPECT_FALSE(row.holds(wall(leadB)));
        EXPECT_FALSE(row.holds(wall(memberB)));
        EXPECT_FALSE(row.holds(wall(loneID)));
        EXPECT_TRUE(store().isDirty());
        // Each pass takes down what its own SetUp built. A failed ASSERT leaves the test before
        // this line, and the framework's own TearDown then clears up that pass.
        TearDown();
    }
    // The framework calls TearDown once more after the body, so the fixture must stand again when
    // the loop has taken down its last project.
    SetUp();
}

TEST_F(SignalSectionsTest, UngroupedScreenWritesItselfOnly)
{
    ScreenEditorView *editor = open(loneID);
    choose(settings(editor)->frequencyMenu(), "24 Hz");
    // The processor changes while the editor is open, so the redundancy menu used next must
    // already work for a Helios.
    edit(loneID, [](ScreenWall &w) { w.processorType = ProcessorType::megapixelHelios; });
    choose(processor(editor)->redundancyModeMenu(), "None");
    EXPECT_EQ(wall(loneID).frequency, Frequency::hz24);
    EXPECT_EQ(wall(loneID).heliosRedundancyMode, HeliosRedundancyMode::none);
    EXPECT_FALSE(wall(loneID).redundancy);
    // These four still hold the values a new project starts with: 60 Hz, the switch loop and
    // signal redundancy on. A write that strayed from the lone screen would show here.
    for (const QUuid &id : {leadA, memberA, leadB, blankID}) {
        EXPECT_EQ(wall(id).frequency, Frequency::hz60);
        EXPECT_EQ(wall(id).heliosRedundancyMode, HeliosRedundancyMode::seamlessSwitch);
        EXPECT_TRUE(wall(id).redundancy);
    }
    // A screen that is gone gets nothing, and nothing else does.
    const QUuid goneID = loneID;
    // The test holds this editor itself, so it outlives the screen it was built for and can still
    // be asked to write.
    auto stale = build(goneID);
    store().removeWall(goneID);
    test::waitUntilIdle();
    // The snapshot and the spy come after the wait, so changes caused by the removal itself are
    // not counted as writes of the stale editor.
    const std::vector<ScreenWall> before = store().walls();
    QSignalSpy writes(&store(), &ProjectStore::wallsChanged);
    processor(stale.get())->setHeliosRedundancyMode(HeliosRedundancyMode::dualHelios);
    EXPECT_EQ(writes.count(), 0);
    EXPECT_EQ(store().walls().size(), before.size());
}

// Checks the menus first for an SX40 and then for a Helios on the same open editor, so it also
// covers the rows that swap when the processor changes.
TEST_F(SignalSectionsTest, MenusRowsAndFaces)
{
    ScreenEditorView *editor = open(loneID);
    SignalProcessorSection *section = processor(editor);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->objectName(), "tour-processor");
    EXPECT_EQ(settings(editor)->objectName(), "tour-signal-settings");

    const QList<QAction *> processors = section->processorMenu()->menu()->actions();
    ASSERT_EQ(processors.size(), 14);
    for (QAction *action : processors)
        EXPECT_EQ(action->isEnabled(), action->text() != QStringLiteral(u"Brompton SQ200 — coming soon"));
    EXPECT_EQ(processors[1]->text(), QStringLiteral(u"Brompton SQ200 — coming soon"));
    // Calls the section directly, past the disabled menu entry. The choice must be refused here as
    // well, and the screen stays on SX40.
    section->selectProcessor(ProcessorType::bromptonSQ200);
    test::waitUntilIdle();
    EXPECT_EQ(wall(loneID).processorType, ProcessorType::bromptonSX40);

    // The sizes count separators too, since entries() lists every action of the menu.
    EXPECT_EQ(entries(settings(editor)->frequencyMenu()).size(), 16);
    EXPECT_EQ(settings(editor)->frequencyMenu()->text(), "60 Hz (default)");
    EXPECT_EQ(entries(settings(editor)->bitDepthMenu()).size(), 6);
    EXPECT_TRUE(section->redundancyBoxes()->isVisible());
    EXPECT_FALSE(section->switchTypeRow()->isVisible());
    EXPECT_EQ(section->processorRedundancyNote()->text(), "Doubles SX40 count and fiber cable quantities");

    // A Helios screen holding a depth the Helios lacks, as a file may: the face shows it, the
    // menu does not offer it, and it stays until the processor changes.
    edit(loneID, [](ScreenWall &w) { w.processorType = ProcessorType::megapixelHelios; });
    // Changing the processor settles the depth at 10 bit. That is why the 8 bit depth needs an
    // edit of its own afterwards: set together with the processor, it could be replaced.
    EXPECT_EQ(wall(loneID).bitDepth, BitDepth::bit10);
    edit(loneID, [](ScreenWall &w) { w.bitDepth = BitDepth::bit8; });
    EXPECT_EQ(wall(loneID).bitDepth, BitDepth::bit8);
    EXPECT_EQ(settings(editor)->bitDepthMenu()->text(), "8 bit");
    EXPECT_EQ(entries(settings(editor)->bitDepthMenu()), (QStringList{"10 bit (default)", "12 bit"}));
    EXPECT_FALSE(section->redundancyBoxes()->isVisible());
    EXPECT_TRUE(section->switchTypeRow()->isVisible());
    EXPECT_EQ(entries(section->switchTypeMenu()), (QStringList{"2.5 GbE", "1 GbE"}));
    EXPECT_EQ(section->redundancyModeMenu()->text(), QStringLiteral(u"Seamless Loop – Switch"));
    EXPECT_EQ(entries(section->redundancyModeMenu()),
              (QStringList{"None", "[Single Helios]", QStringLiteral(u"Seamless Loop – Tile Link"),
                           QStringLiteral(u"Seamless Loop – Switch"), "[Dual Helios]", "Seamless"}));
}

// The panel's open state lives in the editor's view state, so each step checks both the flag and
// the visible content. Choosing another processor must clear the flag, and the next click on the
// header fills the panel for the new model.
TEST_F(SignalSectionsTest, InformationOpensAndCollapsesOnAProcessorChange)
{
    ScreenEditorView *editor = open(loneID);
    ProcessorInfoPanel *info = processor(editor)->infoPanel();
    EXPECT_FALSE(info->content()->isVisible());
    info->header()->click();
    test::waitUntilIdle();
    EXPECT_TRUE(editor->context().viewState.showProcessorInfo);
    EXPECT_TRUE(info->content()->isVisible());
    EXPECT_EQ(info->headerText()->text(), QStringLiteral(u"Brompton Tessera SX40 — Processor Info"));
    EXPECT_EQ(info->specCells().size(), 5u);
    EXPECT_EQ(info->firstLinkRow().size(), 1u);
    EXPECT_EQ(info->secondLinkRow().size(), 2u);
    EXPECT_EQ(info->badge(), nullptr);

    choose(processor(editor)->processorMenu(), "Novastar VX4S");
    EXPECT_FALSE(editor->context().viewState.showProcessorInfo);
    EXPECT_FALSE(info->content()->isVisible());
    EXPECT_EQ(wall(loneID).bitDepth, BitDepth::bit8);
    info->header()->click();
    test::waitUntilIdle();
    // The legacy model has a badge and a notice where the SX40 had none. Its caption for resources
    // stays visible even though both link rows are empty.
    ASSERT_NE(info->badge(), nullptr);
    EXPECT_NE(info->legacyNotice(), nullptr);
    EXPECT_EQ(info->unreleasedNotice(), nullptr);
    EXPECT_TRUE(info->resourcesCaption()->isVisible());
    EXPECT_TRUE(info->firstLinkRow().empty());
    EXPECT_TRUE(info->secondLinkRow().empty());
}

TEST_F(SignalSectionsTest, LinkPressesAskThePlatformToOpenTheirAddresses)
{
    // The catcher has to exist before the first click, so that the https addresses land in its
    // list.
    test::OpenedUrls catcher({QStringLiteral("https")});
    ScreenEditorView *editor = open(loneID);
    ProcessorInfoPanel *info = processor(editor)->infoPanel();
    info->header()->click();
    test::waitUntilIdle();
    QList<QUrl> expected;
    // The expected addresses come from the buttons' tooltips, in the order of the clicks: the
    // first row, then the second. A button whose tooltip differs from what it opens fails the
    // comparison.
    for (const auto *row : {&info->firstLinkRow(), &info->secondLinkRow()}) {
        for (QPushButton *button : *row) {
            button->click();
            expected << QUrl(button->toolTip());
        }
    }
    EXPECT_EQ(catcher.urls, expected);
    // One link in the first row and two in the second make three. Without this count, two empty
    // lists would compare equal and the test would pass with no link pressed.
    ASSERT_EQ(catcher.urls.size(), 3);
    EXPECT_EQ(catcher.urls[0], datasheetURL(ProcessorType::bromptonSX40));
}

TEST_F(SignalSectionsTest, RequirementRowAndLeavingTheGroup)
{
    // With its name cleared, the other screen must appear in the requirement text as "Unnamed"
    // rather than as a gap.
    edit(memberA, [](ScreenWall &w) { w.name.clear(); });
    ScreenEditorView *editor = open(leadA);
    SignalProcessorSection *section = processor(editor);
    EXPECT_EQ(section->requirementText()->text(), "Shared processor with: Unnamed");
    ASSERT_TRUE(section->removeFromGroupButton()->isVisible());
    section->removeFromGroupButton()->click();
    test::waitUntilIdle();
    EXPECT_FALSE(wall(leadA).processorGroupID.has_value());
    // The editor may have been rebuilt for the screen; read it again.
    editor = open(leadA);
    section = processor(editor);
    EXPECT_FALSE(section->removeFromGroupButton()->isVisible());
    EXPECT_EQ(section->requirementText()->text(), QStringLiteral(u"Standalone — 1 × SX40"));

    ScreenEditorView *blank = open(blankID);
    EXPECT_FALSE(processor(blank)->requirementRow()->isVisible());
    EXPECT_FALSE(processor(blank)->removeFromGroupButton()->isVisible());
    ASSERT_TRUE(processor(blank)->combineButton()->isVisible());
    processor(blank)->combineButton()->click();
    test::waitUntilIdle();
    EXPECT_TRUE(blank->context().viewState.showCombineSheet);
    // The click has returned with the sheet still open, so the test can look it up as the active
    // modal window. It must be closed here, and closing it has to reset the view state's flag.
    QWidget *sheet = QApplication::activeModalWidget();
    ASSERT_NE(sheet, nullptr);
    sheet->close();
    test::waitUntilIdle();
    EXPECT_FALSE(blank->context().viewState.showCombineSheet);
}

TEST_F(SignalSectionsTest, PanelsPerPortRowsFollowTheGroupsProducts)
{
    ScreenEditorView *editor = open(leadA);
    SignalSettingsSection *section = settings(editor);
    EXPECT_TRUE(section->panelsPerPortFigure()->isVisible());
    EXPECT_TRUE(section->panelsPerPortFigure()->text().startsWith(' '));
    // Only the member changes, while the editor open is the first screen's. One shared figure no
    // longer fits two products, so it gives way to one row for each product.
    edit(memberA, [](ScreenWall &w) { w.product = ProductType::absenPL25; });
    EXPECT_FALSE(section->panelsPerPortFigure()->isVisible());
    ASSERT_EQ(section->panelsPerPortRows().size(), 2u);
    EXPECT_EQ(section->panelsPerPortRows()[0].first->text(), productShortLabel(wall(memberA))); // "Absen…" first
    EXPECT_EQ(section->panelsPerPortRows()[1].first->text(), productShortLabel(wall(leadA)));
}

TEST_F(SignalSectionsTest, UnreleasedProcessorFromAFileShowsAsSX40)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Old.ledproject"));
    // The edit goes straight to the store, because the menu and selectProcessor() both refuse this
    // model.
    edit(leadA, [](ScreenWall &w) { w.processorType = ProcessorType::bromptonSQ200; });
    edit(memberA, [](ScreenWall &w) { w.processorType = ProcessorType::bromptonSQ200; });
    ASSERT_TRUE(store().saveProject(path));
    ASSERT_TRUE(store().openProject(path));
    test::waitUntilIdle();
    // Loading alone must leave the file's processor as it is and the project clean. The
    // replacement belongs to opening the editor, which then writes both screens of the group and
    // marks the project dirty.
    EXPECT_FALSE(store().isDirty());
    EXPECT_EQ(wall(leadA).processorType, ProcessorType::bromptonSQ200);

    ScreenEditorView *editor = open(leadA);
    ASSERT_NE(editor, nullptr);
    test::waitUntilIdle();
    EXPECT_EQ(wall(leadA).processorType, ProcessorType::bromptonSX40);
    EXPECT_EQ(wall(memberA).processorType, ProcessorType::bromptonSX40);
    EXPECT_EQ(processor(editor)->processorMenu()->text(), "Brompton SX40");
    EXPECT_TRUE(store().isDirty());
}

// The badge beside the processor menu says what its help says: a screen too wide for one unit
// needs a split; a window beside or beyond every panel (here of a screen in the two parts of
// its split column) leaves its one unit idle, which no split helps. Moved over the panels, the
// badge goes.
TEST_F(SignalSectionsTest, TheBadgeSaysWhatItsHelpSays)
{
    edit(loneID, [](ScreenWall &w) {
        w.product = ProductType::graphite;
        w.widthPanels = 30;
        w.heightRows = 2;
    });
    ScreenEditorView *editor = open(loneID);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(processor(editor)->splitBadge()->isVisibleTo(editor));
    EXPECT_EQ(processor(editor)->splitBadgeText()->text(), QStringLiteral("Split required"));
    EXPECT_EQ(processor(editor)->splitBadge()->toolTip(), processorWarnings(wall(loneID)).value_or(QString()));

    edit(loneID, [](ScreenWall &w) {
        w.widthPanels = 12;
        w.heightRows = 6;
        w.canvasSplitCol = 2;
        // The window spans 1766 pixels from 2304, so it ends at 4070. Moving the offset to 0 later
        // makes it span 0 to 1766, with the panels themselves unchanged.
        w.manualCanvasWidth = 1766;
        w.manualCanvasOffsetX = 2304;
    });
    EXPECT_TRUE(processor(editor)->splitBadge()->isVisibleTo(editor));
    EXPECT_EQ(processor(editor)->splitBadgeText()->text(), QStringLiteral("Window shows no panel"));
    EXPECT_EQ(processor(editor)->splitBadge()->toolTip(),
              QStringLiteral("the canvas window shows no panel: 1 unit, driving nothing"));

    edit(loneID, [](ScreenWall &w) { w.manualCanvasOffsetX = 0; });
    EXPECT_NE(processor(editor)->splitBadgeText()->text(), QStringLiteral("Window shows no panel"));
}

// A screen of thousands of panels has its reasons worked out off the window's thread: the badge
// keeps what it showed until they land, then shows the screen's own reasons, as any thread works
// them out; the screen read again finds them kept.
TEST_F(SignalSectionsTest, ALargeScreensBadgeShowsItsReasonsOnceWorkedOut)
{
    const auto settled = [&](ScreenEditorView *editor) {
        // Sleeps 5 ms a turn for at most 6000 turns, about 30 seconds, and runs the event loop
        // each time so that a finished result can be taken up. It returns false if the reasons are
        // still pending, which the callers turn into a failure.
        for (int i = 0; i < 6000 && processor(editor)->reasonsPending(); ++i) {
            QThread::msleep(5);
            test::waitUntilIdle();
        }
        return !processor(editor)->reasonsPending();
    };
    edit(loneID, [](ScreenWall &w) {
        w.product = ProductType::roeDiamond26;
        w.processorType = ProcessorType::colorlightX4;
        w.widthPanels = 120;
        w.heightRows = 40;
        w.canvasSplitRows = 4;
    });
    ScreenEditorView *editor = open(loneID);
    ASSERT_NE(editor, nullptr);
    // Guards the premise: 120 by 40 is 4800 panels, which must count as long work, or the test
    // would not reach the path it is meant for.
    ASSERT_TRUE(processorWarningsTakeLong(wall(loneID)));
    ASSERT_TRUE(settled(editor));
    // Two further widths, 4840 and 6000 panels, make the badge replace reasons it already shows,
    // not just fill an empty one.
    for (const int64_t width : {121, 150}) {
        edit(loneID, [&](ScreenWall &w) { w.widthPanels = width; });
        ASSERT_TRUE(settled(editor));
        std::optional<QString> own;
        // The thread works on its own copy of the screen, so it does not touch the store. The join
        // comes before the result is read, so the two threads do not share it at the same time.
        const ScreenWall copy = wall(loneID);
        std::thread([&] { own = processorWarnings(copy); }).join();
        ASSERT_TRUE(own.has_value());
        EXPECT_EQ(processor(editor)->splitBadge()->toolTip(), *own) << width;
        EXPECT_TRUE(processor(editor)->splitBadge()->isVisibleTo(editor));
        EXPECT_EQ(processor(editor)->splitBadgeText()->text(), QStringLiteral("Split required"));
        EXPECT_EQ(processor(editor)->requirementWarnings()->text(), *own);
        EXPECT_EQ(keptProcessorWarnings(wall(loneID)), std::optional(own));
    }
}

TEST_F(SignalSectionsTest, ScreenshotsWithTheInformationOpen)
{
    const QString dir = qEnvironmentVariable("VM_SCREENSHOT_DIR");
    QTemporaryDir fallback;
    // Without the environment variable the images go to a temporary folder that is deleted with
    // its contents when the test ends, so saving is still checked.
    const QString folder = dir.isEmpty() ? fallback.path() : dir;
    edit(leadB, [](ScreenWall &w) { w.processorType = ProcessorType::megapixelHelios; });
    edit(memberB, [](ScreenWall &w) { w.processorType = ProcessorType::megapixelHelios; });
    for (const bool dark : {false, true}) {
        test::ScopedAppPalette palette(dark);
        for (const auto &[id, name] : {std::pair{loneID, "sx40"}, {leadB, "helios"}}) {
            SCOPED_TRACE(name);
            ScreenEditorView *editor = open(id);
            ASSERT_NE(editor, nullptr);
            window()->resize(1200, 1400);
            processor(editor)->infoPanel()->header()->click();
            // The opened panel has to be laid out before scrolling, or the scroll would work with
            // the height of the closed section.
            test::waitUntilIdle();
            editor->formScroll()->ensureWidgetVisible(processor(editor), 0, 0);
            test::waitUntilIdle();
            const QImage shot = editor->leftPanel()->grab().toImage();
            // All three parts are filled in by one arg() call, so a percent sign in the folder's
            // path is not taken for a placeholder.
            ASSERT_TRUE(shot.save(QStringLiteral("%1/velmarind-signal-%2-%3.png")
                                      .arg(folder, QString::fromLatin1(name), dark ? "dark" : "light")));
            EXPECT_TRUE(processor(editor)->infoPanel()->content()->isVisible());
            // Clearing the selection lets the next pass open its screen afresh, instead of going
            // on from the editor just photographed.
            window()->view().selection().clear();
            test::waitUntilIdle();
        }
    }
}

} // namespace
} // namespace vm
