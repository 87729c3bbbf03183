// The Summary tab's "Screen Grid Layouts": cards per grid entry, the overlay switches, the
// dragged overlays written into the screens, and "Export All Grids" from its button.

#include "app/AppTestSupport.h"
#include "app/CursorNotingDialogs.h"

#include "app/AppController.h"
#include "app/MainWindow.h"
#include "app/MainWindowView.h"
#include "grid/ui/GridOverlayWidget.h"
#include "store/ProjectStore.h"
#include "summary/ui/GridLayoutsSection.h"
#include "summary/ui/SummaryView.h"
#include "support/ScopedAppPalette.h"
#include "support/ScreenBuilder.h"
#include "support/ScreenshotFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace vm::test {
namespace {

// Runs the grid section inside a real SummaryView, built on a started AppController and a fresh
// project, and checks the result in the store, the widgets or the exported files. A test first
// puts its walls in the store and then calls open(), which builds a new view from them. Clicks and
// drags go to the widgets, and waitUntilIdle() lets the cards catch up before they are read. The
// fake dialogs hold the folder to answer with and record what was asked, so a test sets
// folderAnswer before it clicks.
class GridLayoutsSectionTest : public ::testing::Test
{
protected:
    // Declared before the controller, which is built on it, and the view comes after both. Members
    // are destroyed in reverse order, so the view goes first and the dialogs outlive the
    // controller.
    CursorNotingDialogs dialogs;
    std::unique_ptr<AppController> controller;
    std::unique_ptr<SummaryView> view;
    QTemporaryDir dir;
    QUuid group = QUuid::createUuid();

    void SetUp() override
    {
        // Must come before the controller is created, so that settings from an earlier test cannot
        // shape this one.
        clearSettings();
        controller = std::make_unique<AppController>(dialogs);
        controller->start();
        store().newProject();
    }
    ProjectStore &store() { return controller->store(); }
    // Every screen made here carries the fixture's one group id, so several in one project form a
    // single group. x goes into groupPanelCol unchanged; the tests pass 0, 576 and 1152 to set
    // three members apart.
    ScreenWall member(const QString &name, int64_t x)
    {
        return makeScreen(3, 2).named(name).inGroup(group).with([&](ScreenWall &w) { w.groupPanelCol = x; });
    }
    // Replaces any earlier view, so sections, cards and buttons taken from the previous one are
    // dangling after this call. The returned reference lasts until the next open().
    GridLayoutsSection &open(int width = 1000, int height = 900)
    {
        view = std::make_unique<SummaryView>(controller->mainWindow()->view().context());
        view->resize(width, height);
        view->show();
        waitUntilIdle();
        return *view->gridLayouts();
    }
    // Searches by object name within the section, and gives null when nothing matches. Needs
    // open() to have run.
    QPushButton *button(const QString &name) { return view->gridLayouts()->findChild<QPushButton *>(name); }
    // Saving clears the dirty flag, which lets a later isDirty() check tell whether the step under
    // test changed the project. The project file lands in dir, the same folder the export test
    // writes to.
    void markSaved() { ASSERT_TRUE(store().saveProject(dir.filePath(QStringLiteral("p.ledproject")))); }
};

TEST_F(GridLayoutsSectionTest, OneCardPerEntryInOneOrTwoColumns)
{
    struct Case
    {
        const char *name;
        std::vector<ScreenWall> walls;
        size_t cards;
        int columns;
    };
    // Three grouped screens share one card, and a screen with no columns gets none, so the last
    // case has three walls and still expects one card. The column count is two just where there
    // are two cards.
    const std::vector<Case> cases = {
        {"one lone screen", {makeScreen(4, 3).named("A")}, 1, 1},
        {"two lone screens", {makeScreen(4, 3).named("A"), makeScreen(2, 2).named("B")}, 2, 2},
        {"a group of three", {member("L", 0), member("M", 576), member("R", 1152)}, 1, 1},
        {"a group and an empty screen", {member("L", 0), member("R", 576), makeScreen(0, 3).named("E")}, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        store().setWalls(c.walls);
        GridLayoutsSection &section = open();
        EXPECT_EQ(section.objectName(), QStringLiteral("tour-summary-grids"));
        EXPECT_EQ(section.cards().size(), c.cards);
        EXPECT_EQ(section.columnCount(), c.columns);
        // Side by side means equal tops and a second card that starts beyond the right edge of the
        // first.
        if (c.columns == 2) {
            const QRect first = section.cards()[0]->geometry();
            const QRect second = section.cards()[1]->geometry();
            EXPECT_EQ(first.top(), second.top());
            EXPECT_GT(second.left(), first.right());
        }
    }
}

TEST_F(GridLayoutsSectionTest, ChipsSwitchTheProjectsFlagsAndTheCardsFollow)
{
    store().setWalls({makeScreen(4, 3).named("A"), makeScreen(2, 2).named("B")});
    markSaved();
    GridLayoutsSection &section = open();
    const std::vector<GridPreviewCard *> cards = section.cards();
    QStringList labels;
    for (const OverlayToggle &toggle : overlayToggles()) {
        SCOPED_TRACE(toggle.label.toStdString());
        labels << toggle.label;
        QPushButton *chip = button(toggle.label);
        ASSERT_TRUE(chip);
        // isOn is a pointer to a ProjectStore getter, so the check reads the project's own flag,
        // not the look of the chip. Comparing with the value before the click avoids fixing each
        // default here.
        const bool before = (store().*toggle.isOn)();
        chip->click();
        waitUntilIdle();
        EXPECT_EQ((store().*toggle.isOn)(), !before);
    }
    // Pins the order of the switches as well as their names.
    EXPECT_EQ(labels, (QStringList{"Title", "Logo", "Zones", "Coords", "Labels", "Guides", "SMPTE rec.709"}));
    EXPECT_TRUE(store().isDirty());
    // The cards are the same ones, with every switch off.
    EXPECT_EQ(section.cards(), cards);
    for (GridPreviewCard *card : section.cards())
        EXPECT_EQ(card->exportFlags(), GridExportFlags{});

    // Two clicks leave the flag as it was, and the project dirty.
    markSaved();
    ASSERT_FALSE(store().isDirty());
    // The loop above left Zones off, so these clicks turn it on and off again and the flag ends
    // false.
    button(QStringLiteral("Zones"))->click();
    button(QStringLiteral("Zones"))->click();
    EXPECT_FALSE(store().overlayShowProcessorZones());
    EXPECT_TRUE(store().isDirty());
}

TEST_F(GridLayoutsSectionTest, ADraggedOverlayIsTwoWritesOfItsScreen)
{
    store().setWalls({makeScreen(4, 3).named("A"), makeScreen(2, 2).named("B")});
    markSaved();
    const QUuid id = store().walls()[1].id;
    // Pairs an overlay with the two ScreenWall fields that hold its offset, so one loop can check
    // all three overlays.
    struct Case
    {
        OverlayElement element;
        double ScreenWall::*x;
        double ScreenWall::*y;
    };
    const std::vector<Case> cases = {
        {OverlayElement::pill, &ScreenWall::pillOffsetFX, &ScreenWall::pillOffsetFY},
        {OverlayElement::logo, &ScreenWall::logoOffsetFX, &ScreenWall::logoOffsetFY},
        {OverlayElement::smpte, &ScreenWall::smpteOffsetFX, &ScreenWall::smpteOffsetFY},
    };
    for (const Case &c : cases) {
        QSignalSpy writes(&store(), &ProjectStore::wallsChanged);
        QSignalSpy dirty(&store(), &ProjectStore::dirtyChanged);
        // Both fractions are exact in binary, so the stored values can be compared with plain
        // equality.
        writeOverlayOffset(store(), c.element, id, QPointF(0.25, -0.125));
        // One write for x and one for y, each announced by its own wallsChanged.
        EXPECT_EQ(writes.count(), 2);
        EXPECT_EQ(store().walls()[1].*c.x, 0.25);
        EXPECT_EQ(store().walls()[1].*c.y, -0.125);
        EXPECT_EQ(store().walls()[0].*c.x, 0.0);
        EXPECT_TRUE(store().isDirty());
        // Saved again so that the next case, and the unknown id after the loop, start from a clean
        // project.
        markSaved();
    }
    QSignalSpy writes(&store(), &ProjectStore::wallsChanged);
    // An id that belongs to no screen must write nothing and leave the project clean.
    writeOverlayOffset(store(), OverlayElement::pill, QUuid::createUuid(), QPointF(1, 1));
    EXPECT_EQ(writes.count(), 0);
    EXPECT_FALSE(store().isDirty());
}

TEST_F(GridLayoutsSectionTest, DraggingACardsPillWritesItsScreenTwice)
{
    store().setWalls({makeScreen(8, 4).named("A"), makeScreen(4, 2).named("B")});
    markSaved();
    GridLayoutsSection &section = open();
    const std::vector<GridPreviewCard *> cards = section.cards();
    auto *preview = qobject_cast<GridOverlayWidget *>(cards[0]->preview());
    ASSERT_TRUE(preview);
    const ScreenWall wall = store().walls()[0];
    const GridOverlayWidget::Placement place = *preview->placement();
    // Rebuilds the overlay content from the wall's own offsets, with titles and SMPTE shown, to
    // find where the pill sits without asking the widget for it.
    CompositeOptions options = withWallOverlayOffsets({}, wall);
    options.showTitles = options.showSmpte = true;
    const OverlaySpec spec{compositeOverlay(CompositeSpec{wall, place.scale, options, {}}).content,
                           place.overlayFrame.size(), place.scale, {}};
    // The hit box is relative to the overlay frame, so the frame's corner is added first, then the
    // sum is scaled and moved by the origin. With origin 10, corner 20, centre 30 and scale 0.5,
    // the point is 10 + 50 * 0.5 = 35.
    const QPoint pill =
        (place.origin + (place.overlayFrame.topLeft() + overlayHitBox(spec, OverlayKind::pill).center()) * place.scale)
            .toPoint();

    QSignalSpy writes(&store(), &ProjectStore::wallsChanged);
    QTest::mousePress(preview, Qt::LeftButton, {}, pill);
    QTest::mouseMove(preview, pill + QPoint(4, 0));
    QTest::mouseMove(preview, pill + QPoint(40, 0));
    QTest::mouseRelease(preview, Qt::LeftButton, {}, pill + QPoint(40, 0));
    // The count covers the press, both moves and the release: a whole drag costs one pair of
    // writes, not a pair for each move.
    EXPECT_EQ(writes.count(), 2);
    EXPECT_GT(store().walls()[0].pillOffsetFX, 0.0);
    // The mouse moved sideways alone, so the vertical offset must stay exactly zero.
    EXPECT_EQ(store().walls()[0].pillOffsetFY, 0.0);
    EXPECT_EQ(store().walls()[1].pillOffsetFX, 0.0);
    EXPECT_TRUE(store().isDirty());
    waitUntilIdle();
    // The same card pointers after the writes show that the cards were kept, not built anew.
    EXPECT_EQ(section.cards(), cards);
}

TEST_F(GridLayoutsSectionTest, ExportAllGridsWritesTheFolderAndChangesNothing)
{
    store().setWalls({makeScreen(1, 1).withCustomPanels(30, 20).named("A"),
                      makeScreen(2, 1).withCustomPanels(30, 20).named("B")});
    store().setProjectName(QStringLiteral("Gig"));
    markSaved();
    open();
    // No folder answer is set yet, so this click asks its question and must then write nothing.
    button(QStringLiteral("Export All Grids"))->click();
    EXPECT_EQ(dialogs.folderQuestions.size(), 1U);
    // Lists folders alone, because markSaved() has already put the project file in here.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());

    dialogs.folderAnswer = dir.path();
    button(QStringLiteral("Export All Grids"))->click();
    // File names carry the size in pixels: one 30x20 panel gives A_30x20, and two side by side
    // give B_60x20. The last file is named after the project.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("Gig_GRIDS"))).entryList(QDir::Files),
              (QStringList{"A_30x20.png", "B_60x20.png", "Gig_grids.png"}));
    // Busy from the click until every file is written.
    EXPECT_EQ(dialogs.cursorWhenAsked, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(dialogs.failedFilesWarnings.empty());
    EXPECT_FALSE(store().isDirty());
}

// Two screens of one size and one name, from the store through the button: two files.
TEST_F(GridLayoutsSectionTest, ExportAllGridsWritesAFileForEachScreenOfOneName)
{
    // Two panels of 30 and one of 60 both come to 60x20, so name and size collide and the second
    // file gets the suffix _2.
    store().setWalls({makeScreen(2, 1).withCustomPanels(30, 20).named("IMAG"),
                      makeScreen(1, 1).withCustomPanels(60, 20).named("IMAG")});
    store().setProjectName(QStringLiteral("Gig"));
    open();
    dialogs.folderAnswer = dir.path();
    button(QStringLiteral("Export All Grids"))->click();
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("Gig_GRIDS"))).entryList(QDir::Files),
              (QStringList{"Gig_grids.png", "IMAG_60x20.png", "IMAG_60x20_2.png"}));
    EXPECT_TRUE(dialogs.failedFilesWarnings.empty());
}

TEST_F(GridLayoutsSectionTest, TheTourCentresTheSection)
{
    std::vector<ScreenWall> walls;
    for (int i = 0; i < 6; ++i)
        walls.push_back(makeScreen(4, 2).named(QStringLiteral("S%1").arg(i)));
    store().setWalls(walls);
    // Six screens in a view 400 high leave the page taller than its viewport, so there is
    // something to scroll.
    GridLayoutsSection &section = open(1000, 400);
    QScrollBar *bar = view->scrollArea()->verticalScrollBar();
    const int top = section.mapTo(view->pageContent(), QPoint()).y();
    // Puts the middle of the section at the middle of the viewport, held within the bar's range. A
    // section at 300 that is 600 high, in a viewport of 400, would give 300 + 300 - 200 = 400.
    const int expected = std::clamp(top + section.height() / 2 - view->scrollArea()->viewport()->height() / 2,
                                    bar->minimum(), bar->maximum());
    // With an expected value of zero, a bar that never moved would pass.
    ASSERT_GT(expected, 0);
    view->setTourScrollTarget(QStringLiteral("tour-summary-grids"));
    EXPECT_TRUE(waitUntil([&] { return bar->value() == expected; })) << bar->value() << " " << expected;
}

// Light and dark pictures of the section with several cards, for looking at.
TEST_F(GridLayoutsSectionTest, Screenshots)
{
    store().setWalls({makeScreen(8, 4).named("Main Wall"), makeScreen(4, 6).named("IMAG Left"),
                      member("Side L", 0), member("Side R", 576), makeScreen(ProductType::projector, 2, 1).named("Proj")});
    // Both looks of the switches.
    store().setOverlayShowCoords(false);
    store().setOverlayShowGuides(false);
    const ScreenshotFolder folder;
    for (const bool dark : {false, true}) {
        ScopedAppPalette palette(dark);
        GridLayoutsSection &section = open(1100, 1400);
        // Five screens give four cards, since the two Side screens share a group.
        ASSERT_EQ(section.cards().size(), 4U);
        view->scrollArea()->ensureWidgetVisible(&section, 0, 0);
        waitUntilIdle();
        const QImage shot = section.grab().toImage();
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(folder.file(dark ? QStringLiteral("velmarind-summary-grids-dark.png")
                                               : QStringLiteral("velmarind-summary-grids-light.png"))));
    }
}

} // namespace
} // namespace vm::test
