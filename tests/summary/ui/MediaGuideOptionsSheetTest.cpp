// "Export Options" over the real store: segments clicked with the mouse, Return, the settings
// and screen writes it makes at once, the blocks following the project, and its look.

#include "app/AppTestSupport.h"

#include "app/AppColors.h"
#include "app/widgets/CaptionLabel.h"
#include "app/widgets/SegmentedControl.h"
#include "summary/ui/MediaGuideOptionsSheet.h"
#include "store/ProjectStore.h"
#include "support/ScopedAppPalette.h"
#include "support/ScreenBuilder.h"
#include "support/ScreenshotFolder.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace vm::test {
namespace {

// Opens the options sheet on a real store and records what its export callback receives, so a test
// can compare choices, settings and screens. Walls and settings are put in place first, then
// open() shows a new sheet, and clicks or Return act on it. The sheet's choices go to two places:
// layout and gap note to QSettings, the remap mode into the screens of the store. Both are written
// when picked, so they outlast the sheet.
struct Exported
{
    bool showGapNote;
    ContentLayoutExportMode layout;
    // Whether the sheet was still visible when the callback ran. The tests expect false
    // throughout: the sheet closes before the export starts.
    bool sheetOpen;
    // Lets whole lists of calls be compared, which checks their number and order too.
    bool operator==(const Exported &) const = default;
};

// Six columns split at column 3, the smallest change that makes a grouped screen need a remap row.
ScreenBuilder split(const QString &name)
{
    return makeScreen(6, 2).named(name).with([](ScreenWall &w) { w.canvasSplitCol = 3; });
}

// The sheet refers to the store, which the controller owns, so TearDown drops the sheet first.
// Settings are cleared on both sides because the sheet writes to them.
class MediaGuideOptionsSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clearSettings();
        ASSERT_TRUE(dir.isValid());
        controller = std::make_unique<AppController>(dialogs);
        store().newProject();
    }
    void TearDown() override
    {
        sheet.reset();
        controller.reset();
        clearSettings();
    }
    ProjectStore &store() { return controller->store(); }

    // Replaces the previous sheet, so pointers to its pickers and rows end here. The list of
    // exports is kept from one sheet to the next, and a test that opens several clears it when it
    // wants a fresh count.
    MediaGuideOptionsSheet &open()
    {
        sheet = std::make_unique<MediaGuideOptionsSheet>(store(), [this](bool gap, ContentLayoutExportMode layout) {
            exported.push_back({gap, layout, sheet->isVisible()});
        });
        sheet->show();
        // Mouse and key events need a window that is really on screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
        return *sheet;
    }
    // Segments count from 0, and the click goes to the middle of the segment as the picker itself
    // reports it.
    static void click(SegmentedControl *picker, int segment)
    {
        QTest::mouseClick(picker, Qt::LeftButton, {}, picker->segmentRect(segment).center());
    }
    // Reads through a new QSettings object, so it sees what was stored and not what the sheet
    // shows. A missing key gives an empty string.
    static QString setting(const char *key) { return QSettings().value(QLatin1String(key)).toString(); }

    FakeDialogs dialogs;
    std::unique_ptr<AppController> controller;
    std::unique_ptr<MediaGuideOptionsSheet> sheet;
    std::vector<Exported> exported;
    QTemporaryDir dir;
};

TEST_F(MediaGuideOptionsSheetTest, AnUnknownStoredLayoutShowsAsPerScreenAndStaysUntilPicked)
{
    QSettings().setValue(QStringLiteral("mediaGuideContentLayout"), QStringLiteral("columns"));
    open();
    EXPECT_EQ(sheet->width(), 440);
    EXPECT_EQ(sheet->layoutPicker()->currentIndex(), 0);
    EXPECT_EQ(sheet->layoutDescription()->text(),
              QStringLiteral("One design comp per standalone screen and per combined group. Recommended for most projects."));
    QTest::keyClick(sheet.get(), Qt::Key_Return);
    EXPECT_EQ(exported, (std::vector<Exported>{{true, ContentLayoutExportMode::perScreen, false}}));
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    // Exporting used perScreen but did not store it: the unknown text is replaced by a pick, not
    // by showing the sheet or accepting it.
    EXPECT_EQ(setting("mediaGuideContentLayout"), QStringLiteral("columns"));

    exported.clear();
    open();
    // The segments are 0 for perScreen, 1 for fullRaster and 2 for perScreenAndParts.
    click(sheet->layoutPicker(), 2);
    EXPECT_EQ(setting("mediaGuideContentLayout"), QStringLiteral("perScreenAndParts"));
    EXPECT_EQ(sheet->layoutDescription()->text(),
              QStringLiteral("Per screen / group, plus individual comps for each member screen within combined groups."));
    click(sheet->layoutPicker(), 1);
    EXPECT_EQ(setting("mediaGuideContentLayout"), QStringLiteral("fullRaster"));
    sheet->cancelButton()->click();
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_TRUE(exported.empty()) << "Cancel starts nothing";

    open();
    // The pick made before Cancel is still there, since it was stored at the click.
    EXPECT_EQ(sheet->layoutPicker()->currentIndex(), 1);
    sheet->exportButton()->click();
    EXPECT_EQ(exported, (std::vector<Exported>{{true, ContentLayoutExportMode::fullRaster, false}}));
}

TEST_F(MediaGuideOptionsSheetTest, TheBlocksAndRowsFollowTheProject)
{
    const QUuid one = QUuid::createUuid();
    const QUuid two = QUuid::createUuid();
    const struct
    {
        const char *name;
        std::vector<ScreenWall> walls;
        bool gaps;
        QStringList rows; // the rows' name labels; "" for a row without one
    } cases[] = {
        {"plain screens", {makeScreen(4, 2), makeScreen(3, 2)}, false, {}},
        {"a group without splits", {makeScreen(4, 2).inGroup(one), makeScreen(4, 2).inGroup(one)}, true, {}},
        // A lone screen's split column places nothing, so it has nothing to remap.
        {"one lone split screen", {makeScreen(4, 2), split(QStringLiteral("Band"))}, false, {}},
        {"two lone split screens", {split(QStringLiteral("Band")), split(QString())}, false, {}},
        {"two in one group", {split(QStringLiteral("A")).inGroup(one), split(QStringLiteral("B")).inGroup(one)}, true,
         {QString()}},
        {"two groups", {split(QStringLiteral("A")).inGroup(one).with([](ScreenWall &w) { w.groupName = QStringLiteral("Wall"); }),
                        split(QStringLiteral("B")).inGroup(two)},
         true, {QStringLiteral("Wall"), QStringLiteral("B")}},
    };
    // The gap block needs a group, and a remap row needs a group with a split screen in it. Two
    // split screens in one group share one row, which carries no name label. With two groups the
    // rows are labelled: the first by its group name, Wall, the second by its screen's name, B, as
    // that group was given none.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        store().setWalls(c.walls);
        open();
        // isVisibleTo() asks whether the block would show along with the sheet, so the answer does
        // not depend on the window's own state.
        EXPECT_EQ(sheet->gapsBlock()->isVisibleTo(sheet.get()), c.gaps);
        EXPECT_EQ(sheet->remapBlock()->isVisibleTo(sheet.get()), !c.rows.isEmpty());
        QStringList names;
        for (const MediaGuideOptionsSheet::RemapRow &row : sheet->remapRows())
            names << (row.name ? row.name->text() : QString());
        EXPECT_EQ(names, c.rows);
    }

    // The stored switch is passed even when the sheet does not show it.
    QSettings().setValue(QStringLiteral("mediaGuideShowGapNote"), false);
    store().setWalls({makeScreen(4, 2)});
    open();
    sheet->exportButton()->click();
    EXPECT_EQ(exported.back(), (Exported{false, ContentLayoutExportMode::perScreen, false}));
}

TEST_F(MediaGuideOptionsSheetTest, ARemapPickWritesTheScreenAtOnceAndOutlivesCancel)
{
    const QUuid group = QUuid::createUuid();
    // Kept as a ScreenWall because its id is needed to find the screen in the store again.
    const ScreenWall band = split(QStringLiteral("Band")).inGroup(group);
    store().setWalls({band, makeScreen(4, 2).inGroup(group)});
    // Starts from a saved project, so the dirty flag checked later can come from the pick alone.
    ASSERT_TRUE(store().saveProject(dir.filePath(QStringLiteral("show.ledproject"))));
    ASSERT_FALSE(store().isDirty());
    open();
    ASSERT_EQ(sheet->remapRows().size(), 1u);
    const MediaGuideOptionsSheet::RemapRow row = sheet->remapRows().front();
    EXPECT_EQ(row.explanation->text(), QStringLiteral("Design to the original physical layout. Your media server remaps "
                                                      "output to feed the processor canvas."));

    QSignalSpy writes(&store(), &ProjectStore::wallsChanged);
    click(row.picker, 1);
    // One pick makes one change to the store, before Cancel or Export is pressed.
    EXPECT_EQ(writes.count(), 1);
    EXPECT_EQ(store().findWall(band.id)->canvasRemapContentMode, CanvasRemapContentMode::remappedCanvas);
    EXPECT_TRUE(store().isDirty());
    // The explanation is read after the sheet has settled. The row taken before the pick is still
    // the one in use.
    waitUntilIdle();
    EXPECT_EQ(row.explanation->text(), QStringLiteral("Design directly to the remapped canvas output. Split segments are "
                                                      "treated as one continuous canvas."));
    sheet->cancelButton()->click();
    EXPECT_TRUE(exported.empty());
    EXPECT_EQ(store().findWall(band.id)->canvasRemapContentMode, CanvasRemapContentMode::remappedCanvas);

    // A change made elsewhere shows in the same row.
    open();
    const MediaGuideOptionsSheet::RemapRow again = sheet->remapRows().front();
    EXPECT_EQ(again.picker->currentIndex(), 1);
    // Goes through the store, not the sheet, to show that the sheet listens for changes.
    store().updateWall(band.id, [](ScreenWall &w) { w.canvasRemapContentMode = CanvasRemapContentMode::physicalLayout; });
    waitUntilIdle();
    ASSERT_EQ(sheet->remapRows().size(), 1u);
    // The same picker means the row was updated in place; a rebuilt row would leave the copy held
    // here pointing at a dead widget.
    EXPECT_EQ(sheet->remapRows().front().picker, again.picker);
    EXPECT_EQ(again.picker->currentIndex(), 0);
}

TEST_F(MediaGuideOptionsSheetTest, TheGapSwitchIsASettingWrittenAtOnce)
{
    const QUuid group = QUuid::createUuid();
    store().setWalls({makeScreen(4, 2).inGroup(group), makeScreen(4, 2).inGroup(group)});
    open();
    // With no stored setting the switch starts on.
    EXPECT_TRUE(sheet->gapSwitch()->isChecked());
    EXPECT_EQ(sheet->gapSwitch()->text(), QStringLiteral("Include negative space guidance in guide"));
    sheet->gapSwitch()->click();
    // Checked before Export is clicked, so the value can only have been written by the switch.
    EXPECT_EQ(QSettings().value(QStringLiteral("mediaGuideShowGapNote")).toBool(), false);
    sheet->exportButton()->click();
    EXPECT_EQ(exported, (std::vector<Exported>{{false, ContentLayoutExportMode::perScreen, false}}));
}

// Many split screens give more remap rows than a small screen can hold: the blocks scroll and
// the buttons stay in view. A small project's sheet shows everything without scrolling.
TEST_F(MediaGuideOptionsSheetTest, TallContentScrollsWithinTheScreen)
{
    const QUuid group = QUuid::createUuid();
    struct Case
    {
        const char *name;
        int splitScreens;
        bool scrolls;
    };
    for (const Case &c : {Case{"small project", 2, false}, Case{"many split screens", 30, true}}) {
        SCOPED_TRACE(c.name);
        // This group without a split makes the gap block show, which the measurements below rely
        // on.
        std::vector<ScreenWall> walls{makeScreen(4, 2).inGroup(group), makeScreen(4, 2).inGroup(group)};
        // A split column remaps a group's canvas: each split screen shares a group with a partner.
        for (int i = 0; i < c.splitScreens; ++i) {
            // A new id for each pair gives each its own remap row: 2 rows in the first case, 30 in
            // the second.
            const QUuid pair = QUuid::createUuid();
            walls.push_back(split(QStringLiteral("Split %1").arg(i + 1)).inGroup(pair));
            walls.push_back(makeScreen(4, 2).inGroup(pair));
        }
        store().setWalls(walls);
        open();
        waitUntilIdle();
        const QRect available = sheet->screen()->availableGeometry();
        EXPECT_LE(sheet->height(), available.height());
        EXPECT_EQ(sheet->width(), 440);
        QPushButton *button = sheet->exportButton();
        EXPECT_TRUE(button->isVisible());
        // The button's rectangle in the sheet's coordinates, so that a button pushed past the
        // lower edge is caught.
        const QRect buttonRect(button->mapTo(sheet.get(), QPoint(0, 0)), button->size());
        EXPECT_TRUE(sheet->rect().contains(buttonRect)) << buttonRect.y() << " in " << sheet->height();
        // Measured from the sheet's top edge, so the result does not depend on where the window
        // was placed.
        EXPECT_LE(button->mapToGlobal(QPoint(0, button->height())).y() - sheet->mapToGlobal(QPoint(0, 0)).y(),
                  available.height());
        // Without scrolling, the last block ends inside the sheet above the buttons.
        const QWidget *gaps = sheet->gapsBlock();
        // mapTo() gives the place in the layout even for a part the scroll area hides, so a block
        // that runs on below the buttons still reports its true bottom.
        const int gapsBottom = gaps->mapTo(sheet.get(), QPoint(0, gaps->height())).y();
        EXPECT_EQ(gapsBottom <= buttonRect.top(), !c.scrolls);
        const auto *scroll = sheet->findChild<QScrollArea *>();
        ASSERT_NE(scroll, nullptr);
        // A maximum of zero means the content fits and the bar has nowhere to go.
        EXPECT_EQ(scroll->verticalScrollBar()->maximum() > 0, c.scrolls);
        if (c.scrolls) {
            const ScreenshotFolder folder;
            EXPECT_TRUE(sheet->grab().save(folder.file(QStringLiteral("velmarind-export-options-scrolling.png"))));
        }
        // Return has to export from a scrolling sheet as well. The list is cleared afterwards so
        // that each case counts from zero.
        QTest::keyClick(sheet.get(), Qt::Key_Return);
        EXPECT_EQ(exported.size(), 1u);
        exported.clear();
    }
}

TEST_F(MediaGuideOptionsSheetTest, ScreenshotsInLightAndDark)
{
    const QUuid group = QUuid::createUuid();
    store().setWalls({split(QStringLiteral("Left")).inGroup(group).with([](ScreenWall &w) { w.groupName = QStringLiteral("Main Wall"); }),
                      makeScreen(4, 2).inGroup(group), split(QStringLiteral("Side Screen"))});
    ScreenshotFolder folder;
    for (const bool dark : {false, true}) {
        // Set before open(), so the sheet is built under the palette it is pictured in.
        ScopedAppPalette palette(dark);
        open();
        store().updateWall(store().walls().back().id,
                           [](ScreenWall &w) { w.canvasRemapContentMode = CanvasRemapContentMode::remappedCanvas; });
        waitUntilIdle();
        const QImage shot = sheet->grab().toImage();
        // The picture is in device pixels: at a ratio of 2, a sheet 440 wide gives 880.
        EXPECT_EQ(shot.width(), 440 * shot.devicePixelRatio());
        ASSERT_TRUE(shot.save(folder.file(dark ? QStringLiteral("velmarind-export-options-dark.png")
                                               : QStringLiteral("velmarind-export-options-light.png"))));
        // The descriptions are in the secondary colour of the palette in use.
        EXPECT_EQ(sheet->layoutDescription()->palette().color(QPalette::WindowText), secondaryTextColor(sheet.get()));
    }
}

} // namespace
} // namespace vm::test
