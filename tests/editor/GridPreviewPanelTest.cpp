// The grid preview in the editor's right column: the zoom buttons, the view it shows and the
// size it measures, the export button writing real files through the dialogs' save panels,
// the column scrolling instead of squeezing at 800 points, and screenshots to look at.

#include "EditorFixture.h"

#include "editor/groups/GroupLayoutCanvas.h"
#include "editor/stats/GridPreviewPanel.h"
#include "grid/GridPngExport.h"
#include "model/PanelSpecs.h"
#include "model/ScreenPorts.h"
#include "support/PngFileChecks.h"
#include "support/ScreenshotFolder.h"

#include <QDir>
#include <cmath>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>

namespace vm {
namespace {

class GridPreviewPanelTest : public test::EditorFixture
{
protected:
    GridPreviewPanel *preview(ScreenEditorView *editor)
    {
        return editor ? editor->gridPreviewPanel() : nullptr;
    }
};

TEST_F(GridPreviewPanelTest, ZoomButtonsStepWithinBoundsAndReset)
{
    GridPreviewPanel *panel = preview(open(loneID));
    ASSERT_NE(panel, nullptr);
    QToolButton *reset = panel->zoomResetButton();
    EXPECT_EQ(reset->text(), QStringLiteral("100%"));
    EXPECT_EQ(reset->toolTip(), QStringLiteral("Reset to fit"));
    ASSERT_NE(panel->wallCanvas(), nullptr);
    const int fittedWidth = panel->wallCanvas()->minimumWidth();

    struct Step
    {
        QToolButton *button;
        int presses;
        const char *label;
    };
    const Step steps[] = {
        {panel->zoomInButton(), 4, "200%"},  {panel->zoomInButton(), 9, "400%"}, {panel->zoomResetButton(), 1, "100%"},
        {panel->zoomOutButton(), 3, "25%"},  {panel->zoomOutButton(), 2, "25%"},
    };
    for (const Step &step : steps) {
        for (int i = 0; i < step.presses; ++i)
            QTest::mouseClick(step.button, Qt::LeftButton);
        EXPECT_EQ(reset->text(), QString::fromLatin1(step.label));
    }
    // A quarter of the fit, and a store edit keeps the zoom.
    EXPECT_NEAR(panel->wallCanvas()->minimumWidth(), fittedWidth / 4.0, 1.0);
    edit(loneID, [](ScreenWall &w) { w.brightnessPercent = 50; });
    EXPECT_EQ(reset->text(), QStringLiteral("25%"));
}

TEST_F(GridPreviewPanelTest, MeasuresTheVisibleAreaAndPicksTheView)
{
    ScreenEditorView *editor = open(loneID);
    GridPreviewPanel *panel = preview(editor);
    ASSERT_NE(panel, nullptr);
    const QSize viewport = panel->previewArea()->viewport()->size();
    EXPECT_EQ(editor->context().viewState.canvasContainerW, std::max(viewport.width(), 1));
    EXPECT_EQ(editor->context().viewState.canvasContainerH, std::max(viewport.height(), 1));
    EXPECT_EQ(panel->exportButton()->text(),
              QStringLiteral("Export PNG (%1\u00D7%2px)").arg(pixelWidth(wall(loneID))).arg(pixelHeight(wall(loneID))));

    // Zoomed to 300 %, the content outgrows the area; the measured size stays the area's.
    for (int i = 0; i < 8; ++i)
        QTest::mouseClick(panel->zoomInButton(), Qt::LeftButton);
    test::waitUntilIdle();
    EXPECT_EQ(panel->previewArea()->viewport()->size(), viewport);
    EXPECT_GT(panel->wallCanvas()->width(), viewport.width());
    EXPECT_EQ(editor->context().viewState.canvasContainerW, std::max(viewport.width(), 1));

    // A group of two shows the group canvas with its members, and a fresh editor starts at 100 %.
    panel = preview(open(leadA));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->zoomResetButton()->text(), QStringLiteral("100%"));
    ASSERT_NE(panel->groupCanvas(), nullptr);
    EXPECT_EQ(panel->wallCanvas(), nullptr);
    EXPECT_EQ(panel->groupCanvas()->wallIds(), (std::vector<QUuid>{leadA, memberA}));
    EXPECT_EQ(panel->exportButton()->text(), QStringLiteral("Export PNGs (2 screens)"));

    // A later member's editor shows the group's first screen.
    std::unique_ptr<ScreenEditorView> memberEditor = build(memberA);
    ASSERT_NE(memberEditor->gridPreviewPanel()->wallCanvas(), nullptr);
    EXPECT_EQ(memberEditor->gridPreviewPanel()->wallCanvas()->wallID(), leadA);

    // Its other member unsized, the lead shows its own grid.
    edit(memberA, [](ScreenWall &w) { w.widthPanels = 0; });
    EXPECT_EQ(panel->groupCanvas(), nullptr);
    ASSERT_NE(panel->wallCanvas(), nullptr);
    EXPECT_EQ(panel->wallCanvas()->wallID(), leadA);
}

TEST_F(GridPreviewPanelTest, AScreenFittedToTheAreaTakesExactlyItsWidth)
{
    // Seven panels in 450 points: 450 ÷ 7 × 7 lands a hair above 450, which must not cost a
    // point of sideways scrolling.
    edit(loneID, [](ScreenWall &w) { w.widthPanels = 7, w.heightRows = 1; });
    ScreenEditorView *editor = open(loneID);
    ASSERT_NE(editor, nullptr);
    EditorViewState &state = editor->context().viewState;
    state.canvasContainerW = 450;
    state.canvasContainerH = 240;
    WallPreviewCanvas canvas(editor->context());
    canvas.setWallID(loneID);
    canvas.refresh();
    // Graphite panels are twice as tall as wide: 7 × 1 panels at 450 ÷ 7 points per panel.
    EXPECT_EQ(canvas.minimumSize(), QSize(450, int(std::ceil(2 * 450.0 / 7))));
}

TEST_F(GridPreviewPanelTest, ExportWritesEachScreenThroughItsOwnPanel)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    edit(leadA, [](ScreenWall &w) { w.name = QStringLiteral("IMAG/L: main"); });
    GridPreviewPanel *panel = preview(open(leadA));
    ASSERT_NE(panel, nullptr);

    // The first panel cancelled, the second answered.
    const QString second = folder.filePath(QStringLiteral("right.png"));
    dialogs.saveLocationQueue = {QString(), second};
    QTest::mouseClick(panel->exportButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs.savePanels.size(), 2u);
    const PixelSize leftSize = gridExportSize(wall(leadA));
    const PixelSize rightSize = gridExportSize(wall(memberA));
    EXPECT_EQ(dialogs.savePanels[0].title,
              QStringLiteral("Export Grid as PNG (%1\u00D7%2px)").arg(leftSize.width).arg(leftSize.height));
    // Slashes and colons of the name are not taken for folders.
    const QString proposed = dialogs.savePanels[0].proposedFileName;
    EXPECT_FALSE(proposed.contains(QLatin1Char('/')) || proposed.contains(QLatin1Char(':'))) << proposed.toStdString();
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("_%1x%2.png").arg(leftSize.width).arg(leftSize.height)));
    EXPECT_EQ(dialogs.savePanels[1].proposedFileName,
              QStringLiteral("IMAG_R_%1x%2.png").arg(rightSize.width).arg(rightSize.height));
    EXPECT_TRUE(dialogs.warnings.empty());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("right.png")});

    // Read by pngcheck and PIL: one pixel per LED pixel, the grid drawn (not black all over).
    const test::PngReading reading = test::readPngIndependently(second);
    ASSERT_TRUE(reading.problem.isEmpty()) << reading.problem.toStdString();
    EXPECT_EQ(reading.image.size(), QSize(int(rightSize.width), int(rightSize.height)));
    int lit = 0;
    for (int y = 0; y < reading.image.height(); y += 7)
        for (int x = 0; x < reading.image.width(); x += 7)
            lit += reading.image.pixel(x, y) != qRgb(0, 0, 0);
    EXPECT_GT(lit, (reading.image.width() / 7) * (reading.image.height() / 7) / 2);
}

TEST_F(GridPreviewPanelTest, AFailedWriteAlertsAndTheNextScreenStillExports)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A "folder" that is a file refuses the write whatever the user's rights (tests may run as root).
    const QString locked = folder.filePath(QStringLiteral("locked"));
    QFile blocker(locked);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    GridPreviewPanel *panel = preview(open(leadA));
    ASSERT_NE(panel, nullptr);
    const QString good = folder.filePath(QStringLiteral("b.png"));
    dialogs.saveLocationQueue = {locked + QStringLiteral("/a.png"), good};
    QTest::mouseClick(panel->exportButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs.savePanels.size(), 2u);
    ASSERT_EQ(dialogs.warnings.size(), 1u);
    EXPECT_TRUE(dialogs.warningDetails.front().contains(QStringLiteral("a.png"))
                || dialogs.warnings.front().second.contains(QStringLiteral("a.png")));
    EXPECT_FALSE(QFile::exists(locked + QStringLiteral("/a.png")));
    EXPECT_EQ(QFileInfo(locked).size(), 0);
    EXPECT_TRUE(test::readPngIndependently(good).problem.isEmpty());
}

TEST_F(GridPreviewPanelTest, ALoneSplitScreenExportsItsCanvasRemap)
{
    edit(loneID, [](ScreenWall &w) { w.canvasSplitRows = 2; });
    GridPreviewPanel *panel = preview(open(loneID));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->exportButton()->text(),
              QStringLiteral("Export PNG (%1\u00D7%2px)").arg(canvasWidth(wall(loneID))).arg(canvasHeight(wall(loneID))));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("remap.png"));
    dialogs.saveLocationQueue = {path};
    QTest::mouseClick(panel->exportButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs.savePanels.size(), 1u);
    EXPECT_EQ(dialogs.savePanels[0].title, canvasRemapPanelTitle(wall(loneID)));
    EXPECT_EQ(dialogs.savePanels[0].proposedFileName, canvasRemapFileName(wall(loneID)));
    const test::PngReading reading = test::readPngIndependently(path);
    ASSERT_TRUE(reading.problem.isEmpty()) << reading.problem.toStdString();
    EXPECT_EQ(reading.image.size(), QSize(int(canvasWidth(wall(loneID))), int(canvasHeight(wall(loneID)))));
}

TEST_F(GridPreviewPanelTest, TheColumnScrollsInsteadOfSqueezingAt800Points)
{
    window()->resize(1200, 800);
    ScreenEditorView *editor = open(leadA);
    ASSERT_NE(editor, nullptr);
    test::waitUntilIdle();
    // Every laid-out block in the column has at least the height its contents need.
    QWidget *column = editor->rightScroll()->widget();
    int checked = 0;
    for (QWidget *w : column->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(column) || !w->layout())
            continue;
        ++checked;
        EXPECT_GE(w->height(), w->minimumSizeHint().height()) << w->metaObject()->className() << " "
                                                             << w->objectName().toStdString();
    }
    EXPECT_GT(checked, 5);
    EXPECT_GE(editor->gridPreviewPanel()->previewArea()->height(), 240);
    // The column is taller than the window's 800 points: it scrolls.
    EXPECT_GT(column->height(), editor->rightScroll()->viewport()->height());
    EXPECT_GT(editor->rightScroll()->verticalScrollBar()->maximum(), 0);
}

TEST_F(GridPreviewPanelTest, Screenshots)
{
    test::ScreenshotFolder folder;
    edit(loneID, [](ScreenWall &w) {
        w.manualCanvasWidth = pixelWidth(w) * 2 / 3;
        w.manualCanvasOffsetX = pixelWidth(w) / 6;
        w.manualCanvasOffsetY = pixelHeight(w) / 6;
    });
    edit(projectorID, [](ScreenWall &w) {
        w.product = ProductType::blackOnyx;
        w.widthPanels = 8;
        w.heightRows = 9;
        w.canvasSplitCols = 3;
        w.canvasColSpacingX = 40;
        w.name = QStringLiteral("Split");
    });
    // The group's second screen beside the first.
    edit(memberA, [this](ScreenWall &w) { w.groupPanelCol = pixelWidth(wall(leadA)); });
    for (const bool dark : {false, true}) {
        test::ScopedAppPalette palette(dark);
        for (const auto &[id, name] :
             {std::pair{loneID, "canvas"}, std::pair{projectorID, "bands"}, std::pair{leadA, "group"}}) {
            ScreenEditorView *editor = open(id);
            ASSERT_NE(editor, nullptr);
            QScrollArea *area = editor->gridPreviewPanel()->previewArea();
            editor->rightScroll()->ensureWidgetVisible(area);
            test::waitUntilIdle();
            const QImage shot = editor->rightPanel()->grab().toImage();
            ASSERT_TRUE(shot.save(
                folder.file(QStringLiteral("velmarind-preview-%1-%2.png").arg(QString::fromUtf8(name), dark ? "dark" : "light"))));
            // The area is black where nothing is drawn and shows something somewhere.
            const QImage inside = area->viewport()->grab().toImage();
            int lit = 0;
            for (int y = 0; y < inside.height(); y += 4)
                for (int x = 0; x < inside.width(); x += 4)
                    lit += inside.pixelColor(x, y).lightness() > 40;
            EXPECT_GT(lit, 50) << name;
            EXPECT_EQ(inside.pixelColor(0, inside.height() - 1).lightness(), 0) << name;
        }
    }
}

} // namespace
} // namespace vm
