/*
 * Checks which rows the guide's options offer for remapped canvases, and how the stored choices
 * are read and written. The row tests build screens in memory, while the settings test goes
 * through QSettings, so it clears the stored values before and after itself.
 */
#include "mediaguide/MediaGuideOptions.h"

#include "support/ScreenBuilder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QSettings>

namespace vm::test {
namespace {

// Returns the builder rather than a finished wall, so that each use can still add a group. Column
// 3 of 6 lies inside the width, so the cut leaves panels on both sides.
ScreenBuilder split(const QString &name) { return makeScreen(6, 2).named(name).with([](ScreenWall &w) { w.canvasSplitCol = 3; }); }

TEST(MediaGuideOptionsTest, RemapRowsAreOnePerSplitScreenOrGroup)
{
    const QUuid left = QUuid::createUuid();
    const QUuid right = QUuid::createUuid();
    // Only a carries the group name; b shares the group without one.
    const ScreenWall a = split(QStringLiteral("A")).inGroup(left).with([](ScreenWall &w) { w.groupName = QStringLiteral("Left Wall"); });
    const ScreenWall b = split(QStringLiteral("B")).inGroup(left);
    const ScreenWall c = split(QStringLiteral("C")).inGroup(right);
    const ScreenWall lone = split(QString());
    const ScreenWall plain = makeScreen(4, 2).named(QStringLiteral("Plain"));
    const struct
    {
        const char *name;
        std::vector<ScreenWall> walls;
        std::vector<CanvasRemapRow> rows;
    } cases[] = {
        {"no split screen", {plain}, {}},
        {"one split screen", {plain, c}, {{c.id, QStringLiteral("C")}}},
        {"two groups", {a, c}, {{a.id, QStringLiteral("Left Wall")}, {c.id, QStringLiteral("C")}}},
        {"one group, the first member", {plain, a, b}, {{a.id, QStringLiteral("Left Wall")}}},
        // A lone screen's split column places nothing: no remap to set (it once had a row).
        {"a lone screen's split asks for no row", {lone, c}, {{c.id, QStringLiteral("C")}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<CanvasRemapRow> rows = canvasRemapRows(c.walls);
        EXPECT_EQ(rows, c.rows);
        // Rows show names only when there are at least two to tell apart.
        EXPECT_EQ(canvasRemapRowsNamed(rows), c.rows.size() >= 2);
    }
    EXPECT_FALSE(hasCombinedGroups(std::vector<ScreenWall>{plain, lone}));
    // One member is enough here: c is the only screen of its group in this list.
    EXPECT_TRUE(hasCombinedGroups(std::vector<ScreenWall>{plain, c}));
}

TEST(MediaGuideOptionsTest, TheSettingsDefaultToTheGapNoteAndOneCompPerScreen)
{
    clearSettings();
    EXPECT_TRUE(showGapNoteSetting());
    EXPECT_EQ(contentLayoutSetting(), ContentLayoutExportMode::perScreen);
    setShowGapNoteSetting(false);
    setContentLayoutSetting(ContentLayoutExportMode::perScreenAndParts);
    EXPECT_FALSE(showGapNoteSetting());
    EXPECT_EQ(QSettings().value(QStringLiteral("mediaGuideShowGapNote")).toBool(), false);
    EXPECT_EQ(QSettings().value(QStringLiteral("mediaGuideContentLayout")).toString(), QStringLiteral("perScreenAndParts"));
    // Writes past the setter to store a text that matches no layout; reading it must fall back to
    // the default.
    QSettings().setValue(QStringLiteral("mediaGuideContentLayout"), QStringLiteral("columns"));
    EXPECT_EQ(contentLayoutSetting(), ContentLayoutExportMode::perScreen);
    clearSettings();
}

} // namespace
} // namespace vm::test
