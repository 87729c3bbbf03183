// The statistics column in the started window: its cells for a screen, a group's first screen
// and a projector, the placeholder for an unsized screen, the panel toggle, and figures that
// follow store edits and the units setting.

#include "EditorFixture.h"

#include "editor/EmptyPreviewPlaceholder.h"
#include "editor/stats/BigStat.h"
#include "editor/stats/StatisticsPanel.h"
#include "support/ScopedAppPalette.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

namespace vm {
namespace {

class StatisticsPanelTest : public test::EditorFixture
{
protected:
    static QStringList labels(ScreenEditorView *editor)
    {
        QStringList out;
        for (BigStat *cell : editor->statisticsPanel()->visibleCells())
            out << cell->labelText()->text();
        return out;
    }
    static QString value(ScreenEditorView *editor, int index)
    {
        return editor->statisticsPanel()->visibleCells().at(size_t(index))->valueText()->text();
    }
};

TEST_F(StatisticsPanelTest, CellsFollowTheScreenKind)
{
    const struct
    {
        const char *name;
        QUuid id;
        QStringList labels;
        bool placeholder;
    } cases[] = {
        {"lone screen", loneID,
         {"RESOLUTION (PIXELS)", "TOTAL PANELS", "BRIGHTNESS", "POWER (WATTS)", "WEIGHT (LBS)", "DIMENSIONS"}, false},
        {"group's first screen", leadA,
         {"CANVAS RESOLUTION (PIXELS)", "TOTAL PANELS", "BRIGHTNESS", "POWER (WATTS)", "WEIGHT (LBS)", "DIMENSIONS"},
         false},
        {"projector", projectorID,
         {"RESOLUTION (PIXELS)", "PROJECTORS", "POWER (WATTS)", "WEIGHT (LBS)", "DIMENSIONS"}, false},
        {"unsized", blankID, {}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScreenEditorView *editor = open(c.id);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(labels(editor), c.labels);
        EXPECT_EQ(editor->statisticsPanel()->grid()->isVisibleTo(editor), !c.placeholder);
        EXPECT_EQ(editor->emptyPreviewPlaceholder()->isVisibleTo(editor), c.placeholder);
        EXPECT_EQ(editor->statisticsPanel()->objectName(), QStringLiteral("tour-stats-panel"));
    }
    // The group's first screen counts both members.
    EXPECT_EQ(value(open(leadA), 1), QStringLiteral("16"));
}

// A group of an LED screen and two projectors: its "Total Panels" counts the LED panels, the
// figure the sidebar and the totals give.
TEST_F(StatisticsPanelTest, AGroupsTotalPanelsLeavesItsProjectorsOut)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("mixed.ledproject"));
    ASSERT_TRUE(QFile::copy(test::reproPath(QStringLiteral("led-and-projector-group.ledproject")), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(store().openProject(path));
    test::waitUntilIdle();
    ASSERT_EQ(store().walls().size(), 2u);
    ASSERT_EQ(store().totalPanelCount(), 60);

    ScreenEditorView *editor = open(store().walls().front().id);
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(labels(editor).at(1), QStringLiteral("TOTAL PANELS"));
    EXPECT_EQ(value(editor, 1), QStringLiteral("60"));
}

TEST_F(StatisticsPanelTest, FiguresFollowEditsAndTheUnitsSetting)
{
    ScreenEditorView *editor = open(loneID);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(value(editor, 1), QStringLiteral("18"));

    edit(loneID, [](ScreenWall &w) { w.widthPanels = 7; });
    EXPECT_EQ(value(editor, 1), QStringLiteral("21"));
    const QString pounds = value(editor, 4);

    store().setUseMetric(true);
    test::waitUntilIdle();
    EXPECT_EQ(labels(editor).at(4), QStringLiteral("WEIGHT (KG)"));
    EXPECT_EQ(labels(editor).at(0), QStringLiteral("RESOLUTION (PIXELS)"));
    EXPECT_LT(value(editor, 4).toInt(), pounds.toInt());

    // Emptied, only the header and the placeholder are left.
    edit(loneID, [](ScreenWall &w) { w.heightRows = 0; });
    EXPECT_TRUE(labels(editor).isEmpty());
    EXPECT_TRUE(editor->emptyPreviewPlaceholder()->isVisibleTo(editor));
}

TEST_F(StatisticsPanelTest, ToggleHidesAndShowsTheForm)
{
    ScreenEditorView *editor = open(loneID);
    ASSERT_NE(editor, nullptr);
    QToolButton *toggle = editor->statisticsPanel()->toggleButton();
    EXPECT_EQ(toggle->toolTip(), QStringLiteral("Collapse configuration panel"));

    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_FALSE(editor->context().viewState.leftPanelVisible);
    EXPECT_EQ(toggle->toolTip(), QStringLiteral("Expand configuration panel"));
    EXPECT_TRUE(test::waitUntil([&] { return editor->leftPanel()->isHidden(); }));

    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(editor->context().viewState.leftPanelVisible);
    EXPECT_EQ(toggle->toolTip(), QStringLiteral("Collapse configuration panel"));
    EXPECT_TRUE(test::waitUntil([&] { return editor->leftPanel()->width() == ScreenEditorView::kLeftPanelWidth; }));
    // A store edit keeps the view state.
    edit(loneID, [](ScreenWall &w) { w.brightnessPercent = 40; });
    EXPECT_EQ(toggle->toolTip(), QStringLiteral("Collapse configuration panel"));
}

TEST_F(StatisticsPanelTest, ScreenshotsOfAScreenAndAGroup)
{
    const QString dir = qEnvironmentVariable("VM_SCREENSHOT_DIR");
    QTemporaryDir fallback;
    const QString folder = dir.isEmpty() ? fallback.path() : dir;
    // The lone screen wears a padding note to show the warning line.
    edit(loneID, [](ScreenWall &w) {
        w.processorType = ProcessorType::bromptonSX40;
        w.widthPanels = 2;
        w.heightRows = 1;
    });
    for (const bool dark : {false, true}) {
        test::ScopedAppPalette palette(dark);
        for (const auto &[id, name] : {std::pair{loneID, "screen"}, std::pair{leadA, "group"}}) {
            ScreenEditorView *editor = open(id);
            ASSERT_NE(editor, nullptr);
            const QImage shot = editor->rightPanel()->grab().toImage();
            ASSERT_TRUE(shot.save(folder + QStringLiteral("/velmarind-stats-%1-%2.png")
                                               .arg(QString::fromUtf8(name), dark ? "dark" : "light")));
            // The value of the first cell is drawn in ink.
            QLabel *valueLabel = editor->statisticsPanel()->visibleCells().at(0)->valueText();
            const QRect area(valueLabel->mapTo(editor->rightPanel(), QPoint()), valueLabel->size());
            const qreal ratio = shot.devicePixelRatio();
            const QColor background = shot.pixelColor(int(area.left() * ratio), int(area.top() * ratio));
            int inked = 0;
            for (int y = int(area.top() * ratio); y < int(area.bottom() * ratio); ++y) {
                for (int x = int(area.left() * ratio); x < int(area.right() * ratio); ++x)
                    inked += shot.pixelColor(x, y) != background;
            }
            EXPECT_GT(inked, 50) << name;
        }
    }
}

// A group of two pitches reads its physical size: 5.0 m of Black Onyx 2 beside 4.5 m of Absen,
// each member measured in its own panels.
TEST_F(StatisticsPanelTest, AGroupOfTwoPitchesAddsTheMembersWidths)
{
    edit(leadA, [](ScreenWall &w) {
        w.product = ProductType::roeBO2;
        w.widthPanels = 10;
        w.heightRows = 6;
    });
    edit(memberA, [](ScreenWall &w) {
        w.product = ProductType::absenPL25;
        w.widthPanels = 9;
        w.heightRows = 6;
        w.groupPanelCol = 1760;
        w.groupPanelRow = 0;
    });
    ScreenEditorView *editor = open(leadA);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(value(editor, 5), QStringLiteral(u"31.2w × 9.8h (ft)"));
    store().setUseMetric(true);
    test::waitUntilIdle();
    EXPECT_EQ(value(editor, 5), QStringLiteral(u"9.5w × 3h (m)"));
}

// At the window's minimum size the big figures stay on one line, whole, in a smaller size
// where their column is too narrow for the full one.
TEST_F(StatisticsPanelTest, BigFiguresStayOnOneLineAtTheMinimumWidth)
{
    edit(loneID, [](ScreenWall &w) {
        w.widthPanels = 8;
        w.heightRows = 4;
    });
    window()->resize(window()->windowSizeForContent(MainWindow::kMinimumContentSize));
    ScreenEditorView *editor = open(loneID);
    ASSERT_NE(editor, nullptr);
    test::waitUntilIdle();
    bool shrunk = false;
    bool sawResolution = false;
    for (BigStat *cell : editor->statisticsPanel()->visibleCells()) {
        StatFigureLabel *figure = cell->valueText();
        const QString text = figure->text();
        SCOPED_TRACE(text.toStdString());
        sawResolution |= text.contains(QChar(0x00D7));
        const QFont fitted = figure->fittedFont();
        EXPECT_LE(QFontMetricsF(fitted).horizontalAdvance(text), figure->contentsRect().width());
        EXPECT_GE(fitted.pointSizeF(), figure->font().pointSizeF() * StatFigureLabel::kSmallestScale);
        // One line of the full size high.
        EXPECT_EQ(figure->height(), QFontMetrics(figure->font()).height());
        shrunk |= fitted.pointSizeF() < figure->font().pointSizeF();
    }
    EXPECT_TRUE(sawResolution);
    EXPECT_TRUE(shrunk) << "the case needs a figure too wide for the full size";
}

} // namespace
} // namespace vm
