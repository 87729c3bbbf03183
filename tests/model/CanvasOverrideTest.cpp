/*
 * Checks the rules for a screen's manual canvas size and offset: the automatic size it falls back
 * to, the grey hints of empty fields, the parsing of typed entries and the edits that store or
 * clear an override. Walls come from the screen builder, and edits reach a wall through
 * test::applied, which hands back the wall to read the result from. Expected sizes rest on the
 * builder's default panels of 192 × 384 px, so 10 × 5 panels make 1920 × 1920. The tests share no
 * state, and each builds its own walls.
 */
#include <gtest/gtest.h>

#include "model/CanvasOverride.h"
#include "model/ModelLimits.h"
#include "model/ScreenPorts.h"
#include "support/ScreenBuilder.h"
#include "WallEditTestSupport.h"

namespace vm {
namespace {

using test::makeScreen;

TEST(CanvasOverride, AutoSizeOfTheScreenOrOfTheGroupsSizedMembers)
{
    const QUuid group = QUuid::createUuid();
    // The first three share a group and the fourth stands outside it. The third has no columns but
    // sits at x 40000, so counting its place would push the group's width far past the real
    // panels.
    const std::vector<ScreenWall> walls{
        makeScreen(10, 5).inGroup(group).with([](ScreenWall &w) { w.groupPanelCol = 0; }),
        makeScreen(5, 5).inGroup(group).with([](ScreenWall &w) { w.groupPanelCol = 1920; }),
        makeScreen(0, 5).inGroup(group).with([](ScreenWall &w) { w.groupPanelCol = 40000; }),
        makeScreen(30, 30),
    };
    // Without a group the size is the wall's own, 10 × 192 by 5 × 384. With the group it runs to
    // the far edge of the second member: 1920 + 5 × 192 = 2880, while the height stays 1920.
    EXPECT_EQ(autoCanvasSize(walls[0], std::nullopt, walls), (CanvasOutput{1920, 1920}));
    EXPECT_EQ(autoCanvasText(autoCanvasSize(walls[0], std::nullopt, walls)), QStringLiteral("Auto: 1920 × 1920 px"));
    // The unsized member does not widen the canvas.
    EXPECT_EQ(autoCanvasSize(walls[0], group, walls), (CanvasOutput{2880, 1920}));
}

// The size fields' grey hints name the canvas an empty field leaves: with a window of one size,
// the other axis runs from its offset to the screen's edge, as the processor and the files take it.
TEST(CanvasOverride, FieldHintsReadTheCanvasTheFilesGet)
{
    struct Case
    {
        const char *name;
        std::optional<int64_t> width, height;
        // The offset shortens only an axis without a manual size: from y 768 the height left is
        // 3072 − 768 = 2304, and from x 576 the width left is 3840 − 576 = 3264. A set size is
        // shown as it is, and an offset past the edge leaves 0, not a negative number.
        int64_t offsetX, offsetY;
        CanvasFieldHints hints;
    };
    // ROE Graphite 20 × 8: 3840 × 3072 pixels.
    const Case cases[] = {
        {"no override: the screen's size", std::nullopt, std::nullopt, 0, 0, {"3840", "3072"}},
        {"width set, from y 768", 2688, std::nullopt, 0, 768, {"2688", "2304"}},
        {"height set, from x 576", std::nullopt, 2304, 576, 0, {"3264", "2304"}},
        {"both set", 2688, 2000, 96, 96, {"2688", "2000"}},
        {"offset past the edge", 2688, std::nullopt, 0, 4000, {"2688", "0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenWall wall = makeScreen(20, 8).with([&](ScreenWall &w) {
            w.manualCanvasWidth = c.width;
            w.manualCanvasHeight = c.height;
            w.manualCanvasOffsetX = c.offsetX;
            w.manualCanvasOffsetY = c.offsetY;
        });
        EXPECT_EQ(canvasFieldHints(wall, std::nullopt, {wall}), c.hints);
        // The hints are texts, so they are read back as numbers and held against the model's
        // canvas size; a hint that drifted from it would mislead whoever leaves the field empty.
        EXPECT_EQ(c.hints.width.toLongLong(), canvasWidth(wall));
        EXPECT_EQ(c.hints.height.toLongLong(), canvasHeight(wall));
    }

    // In the group section: the group's canvas. The lead's manual size is the window of its own
    // panels and leaves the group's canvas as it is.
    const QUuid group = QUuid::createUuid();
    std::vector<ScreenWall> walls{
        makeScreen(10, 5).inGroup(group).with([](ScreenWall &w) { w.groupPanelCol = 0; }),
        makeScreen(5, 5).inGroup(group).with([](ScreenWall &w) { w.groupPanelCol = 1920; }),
    };
    EXPECT_EQ(canvasFieldHints(walls[0], group, walls), (CanvasFieldHints{"2880", "1920"}));
    // Only the lead's manual width changes here, so the same hints before and after show that the
    // group's canvas does not read it.
    walls[0].manualCanvasWidth = 2400;
    EXPECT_EQ(canvasFieldHints(walls[0], group, walls), (CanvasFieldHints{"2880", "1920"}));
}

// Every entry a field refuses says why: the stored value comes back with the hint.
TEST(CanvasOverride, FieldCommits)
{
    struct Case
    {
        const char *text;
        CanvasFieldKind kind;
        // The value in the field before the entry; a refused entry brings it back as the shown
        // text, or an empty text where nothing was stored.
        std::optional<int64_t> stored;
        // Needed beside the value, because an empty value stands both for a refused entry and for
        // a field cleared on purpose.
        bool commits;
        std::optional<int64_t> value;
        std::optional<QString> shown;
        QString message;
    };
    // The limit itself is accepted: 1000000 commits and 1000001 is refused.
    const QString tooLarge = QStringLiteral("Too large — at most %1").arg(kMaxCanvasPixelMagnitude);
    const QString sizeTooSmall = QStringLiteral("Too small — at least 1, or empty for Auto");
    const QString offsetTooSmall = QStringLiteral("Too small — at least 0");
    const QString notANumber = QStringLiteral("Not a whole number");
    constexpr CanvasFieldKind size = CanvasFieldKind::size;
    constexpr CanvasFieldKind offset = CanvasFieldKind::offset;
    // Entries may be sums, judged by their result: 100-500 gives −400 and is too small for an
    // offset, while 3-3 gives 0 and commits. A number too long for 64 bits is reported as too
    // large, but an exponent such as 9e20 is not read as a number at all.
    const Case cases[] = {
        {"3840", size, std::nullopt, true, 3840, QStringLiteral("3840"), {}},
        {" 1920*2 ", size, std::nullopt, true, 3840, QStringLiteral("3840"), {}},
        {"2*960", offset, 10, true, 1920, QStringLiteral("1920"), {}},
        {"", size, 500, true, std::nullopt, std::nullopt, {}},
        {"  ", offset, 500, true, std::nullopt, std::nullopt, {}},
        {"0", size, 500, false, std::nullopt, QStringLiteral("500"), sizeTooSmall},
        {"-5", size, std::nullopt, false, std::nullopt, QString(), sizeTooSmall},
        {"-384", offset, std::nullopt, false, std::nullopt, QString(), offsetTooSmall},
        // 0 is an offset, the one an empty field shows.
        {"0", offset, 200, true, 0, QString(), {}},
        {"3-3", offset, std::nullopt, true, 0, QString(), {}},
        {"100-500", offset, 200, false, std::nullopt, QStringLiteral("200"), offsetTooSmall},
        {"abc", size, 7, false, std::nullopt, QStringLiteral("7"), notANumber},
        {"3*", offset, 7, false, std::nullopt, QStringLiteral("7"), notANumber},
        {"1/0", size, 7, false, std::nullopt, QStringLiteral("7"), notANumber},
        {"1000000", size, std::nullopt, true, 1'000'000, QStringLiteral("1000000"), {}},
        {"1000001", offset, 7, false, std::nullopt, QStringLiteral("7"), tooLarge},
        {"99999999999999999999", size, 7, false, std::nullopt, QStringLiteral("7"), tooLarge},
        {"9e20", size, 7, false, std::nullopt, QStringLiteral("7"), notANumber},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const CanvasFieldCommit result =
            canvasFieldCommit(QString::fromUtf8(c.text), c.stored, kMaxCanvasPixelMagnitude, c.kind);
        EXPECT_EQ(result.commits, c.commits);
        EXPECT_EQ(result.value, c.value);
        // An empty QString and no text at all are different results: a committed 0 offset gives an
        // empty text, while clearing a field gives none.
        EXPECT_EQ(result.text, c.shown);
        EXPECT_EQ(result.message, c.message);
    }
}

TEST(CanvasOverride, CommitsNoteAndReset)
{
    ScreenWall wall = makeScreen(10, 5);
    EXPECT_FALSE(canvasOverrideActive(wall));
    wall = test::applied(wall, {manualCanvasWidthEdit(3840)});
    EXPECT_TRUE(canvasOverrideActive(wall));
    EXPECT_EQ(canvasOverrideNote(wall),
              QStringLiteral("Override active — native resolution 1920 × 1920 px · grid offset 0, 0 px"));
    // The height joins the width set before; the note's native resolution stays 1920 × 1920
    // because it reads the panels, not the override.
    wall = test::applied(wall, {canvasOffsetXEdit(12), canvasOffsetYEdit(34), manualCanvasHeightEdit(2000)});
    EXPECT_EQ(canvasOverrideNote(wall),
              QStringLiteral("Override active — native resolution 1920 × 1920 px · grid offset 12, 34 px"));
    // An offset has no unset state, so clearing it stores 0.
    EXPECT_EQ(test::applied(wall, {canvasOffsetXEdit(std::nullopt)}).manualCanvasOffsetX, 0);
    // Clearing the sizes by hand keeps the offsets; the reset clears them all.
    const ScreenWall cleared = test::applied(wall, {manualCanvasWidthEdit(std::nullopt), manualCanvasHeightEdit(std::nullopt)});
    // The offsets 12 and 34 are still stored here, so offsets alone do not make an override
    // active; a size has to be set.
    EXPECT_FALSE(canvasOverrideActive(cleared));
    EXPECT_EQ(cleared.manualCanvasOffsetY, 34);
    const ScreenWall reset = test::applied(wall, canvasOverrideResetEdits());
    EXPECT_FALSE(reset.manualCanvasWidth || reset.manualCanvasHeight);
    EXPECT_EQ(reset.manualCanvasOffsetX, 0);
    EXPECT_EQ(reset.manualCanvasOffsetY, 0);
}

} // namespace
} // namespace vm
