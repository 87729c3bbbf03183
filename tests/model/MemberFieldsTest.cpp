/*
 * Checks how the texts of a screen's width, height, position and section spacing fields become
 * stored values, and how its row sections are described, switched on and off, and reset. Each
 * field with a live function has two stages: the live one reads plain numbers during typing, and
 * the commit one evaluates arithmetic on the finished text and also returns the text to show and a
 * message. In both, an empty write means that nothing is to be stored. Split changes come back as
 * lists of edits, which the tests apply to a wall before looking at its fields.
 */
#include <gtest/gtest.h>

#include "model/MemberFields.h"
#include "model/ModelLimits.h"
#include "support/ScreenBuilder.h"
#include "WallEditTestSupport.h"

namespace vm {
namespace {

using test::makeScreen;

// Works on its own copy of the wall, so the caller's wall stays as it was. Each half flag takes
// half a row off the height shown, not off the stored row count.
ScreenWall halves(ScreenWall wall, bool first, bool last)
{
    wall.firstRowHalf = first;
    wall.lastRowHalf = last;
    return wall;
}

// One text during typing. An empty write covers several outcomes: unreadable, too small, too large
// or already stored. Only passing the upper bound is flagged, since the other texts may still be
// on their way to a valid number.
struct Live
{
    const char *text;
    std::optional<int64_t> write;
    bool tooLarge;
};

// One finished text. When it is refused, the shown text is the stored value again, so the field
// never keeps a text that was not accepted.
struct Submit
{
    const char *text;
    std::optional<int64_t> write;
    const char *shown;
    const char *hint; // why the text was refused; empty when it was not
};

const char *const kNoHint = "";
// These hints contain a dash outside ASCII, so they are compared through QString::fromUtf8. The
// bounds in them are those of the width and height fields.
const char *const kNotANumber = "Not a whole number";
const char *const kAtLeastOne = "Too small — at least 1";
const char *const kAtMost1000 = "Too large — at most 1000";

TEST(MemberFields, WidthWritesPlainNumbersWhileTypingAndArithmeticOnReturn)
{
    // The stored width of 5 is what every refused text below must bring back.
    const ScreenWall wall = makeScreen(5, 2);
    // Arithmetic such as "3*4" waits for the commit, and a leading space is not accepted here,
    // though a plus sign is. A number too long for 64 bits still counts as too large rather than
    // unreadable. The bound is inclusive: 1000 is written, 1001 is not.
    for (const Live &c : std::vector<Live>{{"1", 1, false},
                                           {"12", 12, false},
                                           {"3*4", std::nullopt, false},
                                           {"+7", 7, false},
                                           {"0", std::nullopt, false},
                                           {"-2", std::nullopt, false},
                                           {"abc", std::nullopt, false},
                                           {" 4", std::nullopt, false},
                                           {"99999999999999999999", std::nullopt, true},
                                           {"1000", 1000, false},
                                           {"1001", std::nullopt, true}}) {
        const LiveSizeEntry entry = liveWidthEntry(c.text, wall);
        EXPECT_EQ(entry.write, c.write) << c.text;
        EXPECT_EQ(entry.tooLarge, c.tooLarge) << c.text;
    }
    // The same "3*4" is now evaluated to 12. An empty text is dropped without a message. "1/0" has
    // no finite value and is therefore not a number, while "9**99" is finite and merely beyond the
    // bound, like 500*3 = 1500.
    for (const Submit &c : std::vector<Submit>{{"3*4", 12, "12", kNoHint},
                                               {"(2+3)*2", 10, "10", kNoHint},
                                               {"0", std::nullopt, "5", kAtLeastOne},
                                               {"-2", std::nullopt, "5", kAtLeastOne},
                                               {"abc", std::nullopt, "5", kNotANumber},
                                               {"", std::nullopt, "5", kNoHint},
                                               {"1/0", std::nullopt, "5", kNotANumber},
                                               {"1000", 1000, "1000", kNoHint},
                                               {"1001", std::nullopt, "5", kAtMost1000},
                                               {"500*3", std::nullopt, "5", kAtMost1000},
                                               {"9**99", std::nullopt, "5", kAtMost1000}}) {
        const SizeCommit result = memberWidthCommit(c.text, wall);
        EXPECT_EQ(result.write, c.write) << c.text;
        EXPECT_EQ(result.text, c.shown) << c.text;
        EXPECT_EQ(result.message, QString::fromUtf8(c.hint)) << c.text;
    }
    // A refused text on an unsized screen leaves the field empty.
    EXPECT_EQ(memberWidthCommit("abc", makeScreen(0, 0)).text, "");
}

TEST(MemberFields, HeightCountsFullRowsAndAddsTheHalfRows)
{
    const ScreenWall firstHalf = halves(makeScreen(4, 12), true, false); // shows 11.5
    // The part before the point is the count of full rows, and the half row is added to it: "12"
    // gives 12 + 1 = 13 and "5." gives 6. The limit applies to the sum, so "999" just fits as 1000
    // and "1000" would be 1001. ".5" names no full row and writes nothing.
    for (const Live &c : std::vector<Live>{{"11.5", std::nullopt, false}, // 11 + 1 = 12, already stored
                                           {"12", 13, false},
                                           {"5.", 6, false},
                                           {".5", std::nullopt, false},
                                           {"999", 1000, false},
                                           {"1000", std::nullopt, true}}) {
        const LiveSizeEntry entry = liveHeightEntry(c.text, firstHalf);
        EXPECT_EQ(entry.write, c.write) << c.text;
        EXPECT_EQ(entry.tooLarge, c.tooLarge) << c.text;
    }
    // The shown text is stored already: nothing is written.
    for (const Submit &c : std::vector<Submit>{{"11.5", std::nullopt, "11.5", kNoHint},
                                               {"12", 13, "12.5", kNoHint},
                                               {" 2*3 .9", 7, "6.5", kNoHint},
                                               {"0.5", 1, "0.5", kNoHint}, // the text one row shows
                                               {"x", std::nullopt, "11.5", kNotANumber},
                                               {"999", 1000, "999.5", kNoHint},
                                               {"1000", std::nullopt, "11.5", kAtMost1000}}) {
        const SizeCommit result = memberHeightCommit(c.text, firstHalf);
        EXPECT_EQ(result.write, c.write) << c.text;
        EXPECT_EQ(result.text, c.shown) << c.text;
        EXPECT_EQ(result.message, QString::fromUtf8(c.hint)) << c.text;
    }
    // Without rows the half flags add nothing.
    EXPECT_EQ(liveHeightEntry("5", halves(makeScreen(4, 0), true, true)).write, 5);
    EXPECT_EQ(memberHeightCommit("5", halves(makeScreen(4, 0), true, true)).write, 5);
    EXPECT_EQ(memberHeightCommit("abc", makeScreen(4, 0)).text, "");
}

TEST(MemberFields, TheShownHeightReadBackKeepsTheStoredRows)
{
    // Includes the smallest row counts, where the half rows leave little or no full row, and the
    // limit of 1000, where adding too much on the way back would be refused.
    for (const int64_t rows : {1, 2, 3, 12, 1000}) {
        // The first pair names its type so that the element type of the list can be deduced; the
        // bare braces after it convert to that type.
        for (const auto &[first, last] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
            const ScreenWall wall = halves(makeScreen(4, rows), first, last);
            const QString shown = effectiveRowsText(wall);
            SCOPED_TRACE(QStringLiteral("%1 rows, halves %2 %3: \"%4\"").arg(rows).arg(first).arg(last).arg(shown).toStdString());
            // Typed live or submitted, the shown text stores what is stored already (or nothing,
            // for "0" and "0.5", which name no full row), and the field shows it again.
            const LiveSizeEntry live = liveHeightEntry(shown, wall);
            EXPECT_FALSE(live.write.has_value());
            const SizeCommit submit = memberHeightCommit(shown, wall);
            // Accepts either no write or a write of the stored count. For 12 rows with one half
            // the field shows "11.5", and 11 + 1 is 12 again. If this failed, merely leaving the
            // field would change the screen's height.
            EXPECT_EQ(submit.write.value_or(rows), rows);
            EXPECT_EQ(submit.text, shown);
            EXPECT_TRUE(submit.message.isEmpty());
        }
    }
}

TEST(MemberFields, PositionsTakeWholePixelsFromZeroUpToTheBound)
{
    for (const Live &c : std::vector<Live>{{"-10", std::nullopt, false},
                                           {"0", std::nullopt, false}, // stored already
                                           {"+5", 5, false},
                                           {"01", 1, false},
                                           {"100", 100, false},
                                           {"100+", std::nullopt, false},
                                           {"100+20", std::nullopt, false},
                                           {"1000000", 1'000'000, false},
                                           {"1000001", std::nullopt, true}}) {
        // The second argument is the stored position, here 0, which is why "0" gives no write
        // while "01" gives 1. The sum "100+20" is left to the commit, and its beginning "100" has
        // already been written by then.
        const LiveSizeEntry entry = livePositionEntry(c.text, 0);
        EXPECT_EQ(entry.write, c.write) << c.text;
        EXPECT_EQ(entry.tooLarge, c.tooLarge) << c.text;
    }
    // Zero is a valid position, unlike a width, so only values below it are too small. The limit
    // is checked on the result of the arithmetic: 1000*1001 is 1001000, past 1000000.
    for (const Submit &c : std::vector<Submit>{{"100+20", 120, "120", kNoHint},
                                               {"0", 0, "0", kNoHint},
                                               {"-10", std::nullopt, "40", "Too small — at least 0"},
                                               {"", std::nullopt, "40", kNoHint},
                                               {"abc", std::nullopt, "40", kNotANumber},
                                               {"1000*1001", std::nullopt, "40", "Too large — at most 1000000"}}) {
        // 40 is the stored position, shown again after each refusal.
        const SizeCommit result = positionCommit(c.text, 40);
        EXPECT_EQ(result.write, c.write) << c.text;
        EXPECT_EQ(result.text, c.shown) << c.text;
        EXPECT_EQ(result.message, QString::fromUtf8(c.hint)) << c.text;
    }
}

TEST(MemberFields, SectionSpacingIsAGapOfZeroOrMore)
{
    // Takes the text alone, without a stored value to compare with, so 0 is written like any other
    // gap.
    EXPECT_EQ(sectionSpacingCommit("20").write, 20);
    EXPECT_EQ(sectionSpacingCommit("0").write, 0);
    EXPECT_FALSE(sectionSpacingCommit("-5").write.has_value());
    EXPECT_EQ(sectionSpacingCommit("-5").message, "Too small — at least 0");
    // A fraction is refused, not rounded to the nearest pixel.
    EXPECT_FALSE(sectionSpacingCommit("2.5").write.has_value());
    EXPECT_EQ(sectionSpacingCommit("2.5").message, "Not a whole number");
    EXPECT_EQ(sectionSpacingCommit("").message, "");
    const BoundedCommit huge = sectionSpacingCommit("1000001");
    EXPECT_FALSE(huge.write.has_value());
    EXPECT_EQ(huge.message, "Too large — at most 1000000");
}

// 10 panels of 500 × 400 px on an SX40 (4096 × 2160): valid row counts 2 and 5.
ScreenWall tenWide()
{
    // In one section the ten panels are 5000 px wide, past 4096. Two sections of five columns are
    // 2500 px wide, and five sections of two columns stack to 2000 px, within 2160. Ten sections
    // would need 4000 px of height.
    return makeScreen(ProductType::custom, 10, 1).withCustomPanels(500, 400).withProcessor(ProcessorType::bromptonSX40);
}

TEST(MemberFields, SectionLinesStackBelowTheMembersPlace)
{
    ScreenWall wall = tenWide();
    // The texts further down rely on these counts, so the test stops here if the panel or
    // processor sizes change them.
    ASSERT_EQ(validRowSectionCounts(wall), (std::vector<int64_t>{2, 5}));
    // Three is not among the valid counts, yet the lines are still built for it.
    wall.canvasSplitRows = 3;
    // Each section starts one section height plus the gap below the previous one: 400 + 20 = 420,
    // then 840.
    wall.canvasRowSpacingY = 20;
    // Three sections do not divide ten columns: four columns each, the last two, as the group
    // canvas places them; no column is left out.
    EXPECT_EQ(memberSectionLines(wall), (QStringList{"Section 1: cols 1–4 · 2000×400px · origin (0, 0)",
                                                     "Section 2: cols 5–8 · 2000×400px · origin (0, 420)",
                                                     "Section 3: cols 9–10 · 1000×400px · origin (0, 840)"}));
    wall.processorGroupID = QUuid::createUuid();
    // The group position moves every origin. This value enters x as it stands, 100 and not 100
    // panel widths, and the second section starts at y = 50 + 400 + 20 = 470.
    wall.groupPanelCol = 100;
    wall.groupCanvasY = 50;
    wall.canvasSplitRows = 2;
    EXPECT_EQ(memberSectionLines(wall), (QStringList{"Section 1: cols 1–5 · 2500×400px · origin (100, 50)",
                                                     "Section 2: cols 6–10 · 2500×400px · origin (100, 470)"}));
    const SectionRange range = rowSectionRange(wall);
    // The warning is built from the range alone; it does not look at whether the wall's present
    // split of 2 is valid. The range gives only the lowest and highest count, so 3 and 4 fall
    // inside it although they do not divide ten columns.
    EXPECT_EQ(memberSectionsWarning(range), "Exceeds processor canvas limit. Valid sections: 2–5.");
    EXPECT_EQ(memberSplitRangeText(wall.processorType, range), "Valid splits for SX40: 2–5 sections");
}

TEST(MemberFields, SplitToggleAndResetWrites)
{
    ScreenWall wall = tenWide();
    // Spacing, split column and offsets all start with values other than their defaults, so that a
    // reset which misses one of them is noticed.
    wall.canvasRowSpacingY = 30;
    wall.canvasSplitCol = 4;
    wall.canvasSplitOffsetX = 7;
    wall.canvasSplitOffsetY = 8;

    // Switching on starts with two sections and no gap, and removes the column split, so a row
    // split does not begin beside an old column split.
    const std::vector<WallEdit> on = memberRowSplitEdits(wall, true);
    EXPECT_EQ(on.size(), 3u);
    const ScreenWall split = test::applied(wall, on);
    EXPECT_EQ(split.canvasSplitRows, 2);
    EXPECT_EQ(split.canvasRowSpacingY, 0);
    EXPECT_FALSE(split.canvasSplitCol.has_value());

    // Copied from the wall as it was before the edits, so the column split at 4 is still set.
    ScreenWall stacked = wall;
    stacked.canvasSplitRows = 5;
    // Switching off writes only the section count and the gap, hence two edits against three for
    // switching on.
    const std::vector<WallEdit> off = memberRowSplitEdits(stacked, false);
    EXPECT_EQ(off.size(), 2u);
    const ScreenWall unsplit = test::applied(stacked, off);
    EXPECT_EQ(unsplit.canvasSplitRows, 1);
    EXPECT_EQ(unsplit.canvasRowSpacingY, 0);
    EXPECT_EQ(unsplit.canvasSplitCol, 4); // set elsewhere, kept

    // Needs no wall, because the five edits are the same whatever was stored. Unlike switching
    // off, it also clears the column split and both of its offsets.
    const std::vector<WallEdit> reset = memberRowSplitResetEdits();
    EXPECT_EQ(reset.size(), 5u);
    // Applied to the stacked wall, where all five fields still have something to clear.
    const ScreenWall cleared = test::applied(stacked, reset);
    EXPECT_EQ(cleared.canvasSplitRows, 1);
    EXPECT_EQ(cleared.canvasRowSpacingY, 0);
    EXPECT_FALSE(cleared.canvasSplitCol.has_value());
    EXPECT_EQ(cleared.canvasSplitOffsetX, 0);
    EXPECT_EQ(cleared.canvasSplitOffsetY, 0);
}

} // namespace
} // namespace vm
