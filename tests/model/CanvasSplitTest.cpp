/*
 * Checks how a screen too large for its processor's canvas is cut into parts. The names run across
 * the cut: canvasSplitRows divides the columns into sections stacked downward, and canvasSplitCols
 * divides the rows into bands placed side by side. The tests build a wall, apply toggle or reset
 * edits where needed, and read back the valid counts, spans, output size and texts, which must
 * agree with each other. A valid count divides the panels evenly and keeps all parts with their
 * gaps inside the canvas, but a stored count that is no longer valid is still laid out.
 */
#include <gtest/gtest.h>

#include "model/CanvasSplit.h"
#include "model/PanelSpecs.h"
#include "model/ScreenPorts.h"
#include "support/ScreenBuilder.h"
#include "WallEditTestSupport.h"

namespace vm {
namespace {

using test::makeScreen;
using Counts = std::vector<int64_t>;

// Returns the builder, not a finished wall, so that a test can chain further fields onto it. With
// 200 px square panels, a size in pixels is the panel count times 200.
test::ScreenBuilder absen(int64_t width, int64_t height)
{
    return makeScreen(ProductType::absenPL25, width, height).withProcessor(ProcessorType::bromptonSX40);
}

// 8 × 2 panels of 600 × 200 px: valid row counts 2 and 4 (8 sections would be 3200 px tall).
test::ScreenBuilder eightWide()
{
    return makeScreen(ProductType::custom, 8, 2).withCustomPanels(600, 200);
}

// Takes the wall by value, so the caller's copy keeps its gaps. The row gap lies between stacked
// sections and adds to the height; the column gap lies between bands and adds to the width.
ScreenWall withGaps(ScreenWall wall, int64_t rowGap, int64_t colGap)
{
    wall.canvasRowSpacingY = rowGap;
    wall.canvasColSpacingX = colGap;
    return wall;
}

TEST(CanvasSplit, ValidCountsDivideEvenlyAndFitInclusively)
{
    // The pixel sums in the cases rest on 200 px panels, so a changed panel size stops the test
    // here instead of failing case after case.
    ASSERT_EQ(panelPixelWidth(absen(1, 1)), 200);
    ASSERT_EQ(panelPixelHeight(absen(1, 1)), 200);
    // SX40: 4096 × 2160.
    struct Case
    {
        const char *what;
        ScreenWall wall;
        Counts rows;
        Counts columns;
    };
    // A count has to pass both axes. 30 × 5 is 6000 × 1000 px: 2 sections are 3000 wide and 2000
    // tall, and a gap of 160 brings them to exactly 2160. 40 × 2 also divides by 8, but 8 sections
    // of 400 px would be 3200 tall. 10 × 12 in 2 bands is 4000 wide, which leaves 96 for the gap.
    // A screen that already fits gets no counts, even where its panels divide evenly.
    const Case cases[] = {
        {"30 × 5: 3 sections would be 3000 px tall", absen(30, 5), {2}, {}},
        {"gap 160 fills the height exactly", withGaps(absen(30, 5), 160, 0), {2}, {}},
        {"gap 161 is one too many", withGaps(absen(30, 5), 161, 0), {}, {}},
        {"fits already", absen(20, 10), {}, {}},
        {"exactly the canvas width fits", makeScreen(ProductType::custom, 16, 1).withCustomPanels(256, 200), {}, {}},
        {"a section exactly the canvas width", makeScreen(ProductType::custom, 32, 1).withCustomPanels(256, 200),
         {2, 4, 8}, {}},
        {"10 × 12 is 2400 px tall", absen(10, 12), {}, {2}},
        {"band gap 96 fits exactly", withGaps(absen(10, 12), 0, 96), {}, {2}},
        {"band gap 97 does not", withGaps(absen(10, 12), 0, 97), {}, {}},
        {"40 × 2: sections of 20, 10 and 8 panels", absen(40, 2), {2, 4, 5}, {}},
        {"a prime width has no even split", absen(23, 1), {}, {}},
        {"one panel wide", makeScreen(ProductType::absenPL25, 1, 20).withCustomPanels(4096, 200), {}, {}},
        {"empty", absen(0, 0), {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(validRowSectionCounts(c.wall), c.rows);
        EXPECT_EQ(validColumnSectionCounts(c.wall), c.columns);
        EXPECT_EQ(hasValidSectionCounts(c.wall), !c.rows.empty() || !c.columns.empty());
    }
}

TEST(CanvasSplit, CountsStaySixtyFourBitAtTheLargestScreens)
{
    // 1000 × 1000 panels of 4096 px: section heights pass 2^31.
    const ScreenWall wall = makeScreen(ProductType::custom, 1000, 1000)
                                .withCustomPanels(4096, 4096)
                                .withProcessor(ProcessorType::bromptonSX40)
                                .with([](ScreenWall &w) { w.canvasRowSpacingY = 1'000'000; });
    // Only 1000 sections of one column are narrow enough at 4096 px, and they would stand 1000 ×
    // 4,096,000 px tall plus 999 gaps of 1,000,000, about 5.1 billion. A 32-bit sum would wrap
    // there and could not be compared with the canvas height.
    EXPECT_EQ(validRowSectionCounts(wall), Counts{});
    EXPECT_EQ(validColumnSectionCounts(wall), Counts{});
}

TEST(CanvasSplit, RowLinesOutputAndTexts)
{
    // The toggle lands on 2, the only valid count of 30 × 5. The edits are worked out from a
    // screen equal to the one they are applied to.
    ScreenWall wall = test::applied(absen(30, 5), rowSplitToggleEdits(absen(30, 5), true));
    EXPECT_EQ(wall.canvasSplitRows, 2);
    // Columns are counted from 1 in the text, and the second section starts where the first one's
    // 5 rows of 200 px end.
    EXPECT_EQ(rowSectionLines(wall), QStringList({QStringLiteral("Row 1: cols 1–15 · 3000×1000px · out (0, 0)"),
                                                  QStringLiteral("Row 2: cols 16–30 · 3000×1000px · out (0, 1000)")}));
    EXPECT_EQ(canvasOutputText(rowSplitCanvasOutput(wall)), QStringLiteral("Canvas output: 3000×2000px"));
    const SectionRange range = rowSectionRange(wall);
    EXPECT_TRUE(range.currentValid);
    EXPECT_EQ(sectionRangeText(wall.processorType, range), QStringLiteral("Valid for SX40: 2–2 sections"));

    // The gap moves the second section down to 1000 + 160 and counts once in the canvas: 1000 +
    // 160 + 1000 = 2160. The sections themselves keep their size.
    wall.canvasRowSpacingY = 160;
    EXPECT_EQ(rowSectionLines(wall).last(), QStringLiteral("Row 2: cols 16–30 · 3000×1000px · out (0, 1160)"));
    EXPECT_EQ(rowSplitCanvasOutput(wall), (CanvasOutput{3000, 2160}));
}

TEST(CanvasSplit, BandLinesAndOutput)
{
    const ScreenWall wall = test::applied(absen(10, 12), columnSplitToggleEdits(absen(10, 12), true));
    EXPECT_EQ(wall.canvasSplitCols, 2);
    // Bands advance along x, so the second starts at 2000, the full screen width, with y still 0;
    // each holds 6 of the 12 rows.
    EXPECT_EQ(columnBandLines(wall), QStringList({QStringLiteral("Band 1: rows 1–6 · 2000×1200px · out (0, 0)"),
                                                  QStringLiteral("Band 2: rows 7–12 · 2000×1200px · out (2000, 0)")}));
    EXPECT_EQ(canvasOutputText(columnSplitCanvasOutput(wall)), QStringLiteral("Canvas output: 4000×1200px"));
}

// A count that no longer divides the screen (its width or height changed under the split) still
// gives every panel one band or section, as the units drive them: sections of the columns over
// the count rounded up, the last one shorter; bands of the rows over the count, the last one
// taller. The canvas is as large as the largest part.
TEST(CanvasSplit, CountsThatDoNotDivideLeaveNoPanelOut)
{
    // These pairs cover even splits, uneven ones and counts above the number of panels. 10 panels
    // in 4 give sections of 3, 3, 3 and 1 columns, but bands of 2, 2, 2 and 4 rows.
    for (const int64_t panels : {1, 2, 5, 7, 10, 16, 31}) {
        for (const int64_t count : {2, 3, 4, 6, 9}) {
            SCOPED_TRACE(std::to_string(panels) + " panels in " + std::to_string(count));
            const ScreenWall sections = absen(panels, 3).with([&](ScreenWall &w) { w.canvasSplitRows = count; });
            const ScreenWall bands = absen(4, panels).with([&](ScreenWall &w) { w.canvasSplitCols = count; });
            int64_t widest = 0;
            int64_t tallest = 0;
            // Where the next part has to start; together with the end check after the loop it
            // proves that the parts follow each other without a hole or a shared panel.
            int64_t nextColumn = 0;
            int64_t nextRow = 0;
            for (int64_t i = 0; i < count; ++i) {
                const PanelSpan columns = rowSectionSpan(sections, i);
                const PanelSpan rows = columnBandSpan(bands, i);
                // With more parts than panels can fill, a late section is empty and starts at the
                // screen's end: 5 columns in 4 sections give 2, 2, 1 and 0, the last starting at
                // 5.
                EXPECT_EQ(columns.first, std::min(nextColumn, panels));
                EXPECT_EQ(rows.first, std::min(nextRow, panels));
                // Taking the larger value keeps the expected start from moving back, whatever end
                // an empty part reports.
                nextColumn = std::max(nextColumn, columns.end);
                nextRow = std::max(nextRow, rows.end);
                widest = std::max(widest, columns.count());
                tallest = std::max(tallest, rows.count());
            }
            EXPECT_EQ(nextColumn, panels);
            EXPECT_EQ(nextRow, panels);
            // The sections are stacked, so the canvas is as wide as the widest; the bands stand
            // side by side, so it is as tall as the tallest.
            EXPECT_EQ(rowSplitCanvasOutput(sections).width, widest * 200);
            EXPECT_EQ(columnSplitCanvasOutput(bands).height, tallest * 200);
        }
    }

    // ROE Graphite 31 × 2 in the two sections 30 columns had: column 31 stands in the second.
    const ScreenWall graphite = makeScreen(ProductType::graphite, 31, 2).withProcessor(ProcessorType::bromptonSX40).with([](ScreenWall &w) {
        w.canvasSplitRows = 2;
    });
    // 31 over 2 rounds up to 16 columns, 16 × 192 = 3072 px, which leaves 15 columns, 2880 px, for
    // the second. The canvas takes the wider section and both heights of 768.
    EXPECT_EQ(rowSectionLines(graphite), QStringList({QStringLiteral("Row 1: cols 1–16 · 3072×768px · out (0, 0)"),
                                                      QStringLiteral("Row 2: cols 17–31 · 2880×768px · out (0, 768)")}));
    EXPECT_EQ(rowSplitCanvasOutput(graphite), (CanvasOutput{3072, 1536}));
    const ScreenWall sevenRows = absen(10, 7).with([](ScreenWall &w) { w.canvasSplitCols = 2; });
    // 7 over 2 rounds down to 3 rows, so the last band takes the other 4 and its 800 px set the
    // canvas height.
    EXPECT_EQ(columnBandLines(sevenRows), QStringList({QStringLiteral("Band 1: rows 1–3 · 2000×600px · out (0, 0)"),
                                                       QStringLiteral("Band 2: rows 4–7 · 2000×800px · out (2000, 0)")}));
    EXPECT_EQ(columnSplitCanvasOutput(sevenRows), (CanvasOutput{4000, 800}));
}

// A half first or last row stands in its band half as tall: each band's line and the canvas read
// the pixels of its rows, so no strip of a whole row stands empty under the tallest band.
TEST(CanvasSplit, BandsReadTheirHalfRowsAtTheirOwnHeight)
{
    struct Case
    {
        bool firstHalf, lastHalf;
        // Expected band heights in pixels. Whole rows give 3 × 384 = 1152 and 4 × 384 = 1536; a
        // half row takes 192 off the band it stands in, the first row off band 1 and the last row
        // off band 2.
        int64_t band1, band2;
    };
    // ROE Graphite 10 x 7 (192 x 384 panels) in two bands: rows 1-3 and 4-7.
    for (const Case &c : {Case{false, false, 1152, 1536}, Case{true, false, 960, 1536}, Case{false, true, 1152, 1344},
                          Case{true, true, 960, 1344}}) {
        SCOPED_TRACE(testing::Message() << "first half " << c.firstHalf << ", last half " << c.lastHalf);
        const ScreenWall wall = makeScreen(ProductType::graphite, 10, 7).with([&](ScreenWall &w) {
            w.canvasSplitCols = 2;
            w.firstRowHalf = c.firstHalf;
            w.lastRowHalf = c.lastHalf;
        });
        EXPECT_EQ(columnBandLines(wall),
                  QStringList({QStringLiteral("Band 1: rows 1–3 · 1920×%1px · out (0, 0)").arg(c.band1),
                               QStringLiteral("Band 2: rows 4–7 · 1920×%1px · out (1920, 0)").arg(c.band2)}));
        EXPECT_EQ(columnSplitCanvasOutput(wall), (CanvasOutput{3840, std::max(c.band1, c.band2)}));
        // The general canvas height has to give the same answer as the split's own output, or the
        // two would describe different canvases for one wall.
        EXPECT_EQ(canvasHeight(wall), std::max(c.band1, c.band2));
    }
}

// A split no count fits any more stays in the editor, which says what became of it; without a
// split stored, the block shows only with a valid count.
TEST(CanvasSplit, TheBlockStaysWhileASplitNoCountFitsIsStored)
{
    const auto thirtyOne = [] { return makeScreen(ProductType::graphite, 31, 2).withProcessor(ProcessorType::bromptonSX40); };
    // 31 is prime, and 31 sections of one column would be 31 × 768 px tall, so no count fits. The
    // block's first check below means nothing unless this holds.
    ASSERT_FALSE(hasValidSectionCounts(thirtyOne()));
    EXPECT_FALSE(showsCanvasSplitBlock(thirtyOne()));
    // The same screen with a count stored: 2 is as invalid as before, but the block now has to
    // show so that the split can be seen and reset.
    const ScreenWall sectioned = thirtyOne().with([](ScreenWall &w) { w.canvasSplitRows = 2; });
    EXPECT_TRUE(showsCanvasSplitBlock(sectioned));
    EXPECT_EQ(rowSplitWithoutValidCountText(sectioned),
              QStringLiteral("No row section count divides 31 columns evenly within the SX40 canvas. The 2 sections "
                             "stay as listed; Reset removes them."));
    // 11 rows are 2200 px tall, past 2160, so this screen does need a split, and the note blames
    // the division. The number it repeats is the stored 3, not a suggested count.
    const ScreenWall banded = absen(10, 11).with([](ScreenWall &w) { w.canvasSplitCols = 3; });
    EXPECT_TRUE(showsCanvasSplitBlock(banded));
    EXPECT_EQ(columnSplitWithoutValidCountText(banded),
              QStringLiteral("No band count divides 11 rows evenly within the SX40 canvas. The 3 bands stay as listed; "
                             "Reset removes them."));
    // Made small enough to need no split, the screen keeps it until Reset.
    const ScreenWall narrowed = absen(10, 2).with([](ScreenWall &w) { w.canvasSplitRows = 2; });
    // At 2000 × 400 px the whole screen fits, so the note gives that as the reason instead of a
    // failed division.
    EXPECT_TRUE(showsCanvasSplitBlock(narrowed));
    EXPECT_EQ(rowSplitWithoutValidCountText(narrowed),
              QStringLiteral("The screen fits the SX40 canvas without sections. The 2 sections stay as listed; Reset "
                             "removes them."));
    const ScreenWall lowered = absen(10, 7).with([](ScreenWall &w) { w.canvasSplitCols = 3; });
    EXPECT_EQ(columnSplitWithoutValidCountText(lowered),
              QStringLiteral("The screen fits the SX40 canvas without bands. The 3 bands stay as listed; Reset removes "
                             "them."));
    // The opposite case: no split is stored, but 2 sections would be valid, and that alone shows
    // the block.
    EXPECT_TRUE(showsCanvasSplitBlock(absen(30, 5)));
}

// Where no count fits, the note names what fails: the parts laid out past the canvas, one panel
// past it across the cut, or only the even division. SX40: 4096 × 2160; M2: 1920 × 1080.
TEST(CanvasSplit, TheNoteOfASplitNoCountFitsNamesWhatFails)
{
    const auto graphite = [](int64_t width, int64_t height) {
        return makeScreen(ProductType::graphite, width, height).withProcessor(ProcessorType::bromptonSX40);
    };
    struct Case
    {
        const char *what;
        ScreenWall wall;
        // Picks the pair of functions to ask: row sections when true, column bands when false.
        bool rows;
        QString note;
    };
    // Each wall fails for one reason the note must name. Graphite 11 × 6 is 2112 px wide, so 2
    // bands need 4224. Graphite 8 × 12 is squeezed from both sides: 2 bands are 6 × 384 = 2304 px
    // tall and 3 bands are 3 × 1536 = 4608 px wide. For Absen 10 × 11, 2 bands would be 4000 px
    // wide and at most 1200 tall, so only the even division is left to blame.
    const Case cases[] = {
        {"Graphite 11 x 6 in 2 bands: the 6 rows divide, the bands are too wide",
         graphite(11, 6).with([](ScreenWall &w) { w.canvasSplitCols = 2; }), false,
         QStringLiteral("No band count fits the SX40 canvas: 2 bands side by side are 4224px wide, past its 4096px. "
                        "The 2 bands stay as listed; Reset removes them.")},
        {"Graphite 8 x 12: 2 bands are too tall, 3 too wide",
         graphite(8, 12).with([](ScreenWall &w) { w.canvasSplitCols = 2; }), false,
         QStringLiteral("No band count fits the SX40 canvas: 3 bands side by side are 4608px wide, past its 4096px. "
                        "Fewer bands are taller than its 2160px. The 2 bands stay as listed; Reset removes them.")},
        {"Absen 30 x 5 in 2 sections 161 px apart",
         withGaps(absen(30, 5).with([](ScreenWall &w) { w.canvasSplitRows = 2; }), 161, 0), true,
         QStringLiteral("No row section count fits the SX40 canvas: 2 sections stacked with their gaps are 2161px "
                        "tall, past its 2160px. The 2 sections stay as listed; Reset removes them.")},
        {"custom panels 2000 px wide on an M2",
         makeScreen(ProductType::custom, 2, 1).withCustomPanels(2000, 100).withProcessor(ProcessorType::bromptonM2B)
             .with([](ScreenWall &w) { w.canvasSplitRows = 2; }),
         true,
         QStringLiteral("No row section count fits the M2 canvas: one column of panels is 2000px wide, past its "
                        "1920px. The 2 sections stay as listed; Reset removes them.")},
        {"Absen 10 x 11: 2 bands fit both ways, but 11 rows are prime",
         absen(10, 11).with([](ScreenWall &w) { w.canvasSplitCols = 2; }), false,
         QStringLiteral("No band count divides 11 rows evenly within the SX40 canvas. The 2 bands stay as listed; "
                        "Reset removes them.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The note is meant for walls without a valid count, so a case that gained one would
        // compare a text that does not apply; the check stops the test first.
        ASSERT_TRUE(c.rows ? validRowSectionCounts(c.wall).empty() : validColumnSectionCounts(c.wall).empty());
        EXPECT_EQ(c.rows ? rowSplitWithoutValidCountText(c.wall) : columnSplitWithoutValidCountText(c.wall), c.note);
    }
}

TEST(CanvasSplit, RangesAndWarningsAtInvalidCounts)
{
    struct Case
    {
        const char *what;
        ScreenWall wall;
        SectionRange range;
        QString warning;
    };
    // The range holds bounds, not a list: 3 lies between 2 and 4 but does not divide 8 columns, so
    // it is not valid. Without valid counts the range runs from 2 up to the number of columns, and
    // for a single column the upper end is held at 2 so that it never falls below the lower.
    const Case cases[] = {
        {"3 between the valid 2 and 4", eightWide().with([](ScreenWall &w) { w.canvasSplitRows = 3; }),
         {2, 4, false}, QStringLiteral("Exceeds limit. Valid: 2–4 row sections.")},
        {"4 is valid", eightWide().with([](ScreenWall &w) { w.canvasSplitRows = 4; }), {2, 4, true},
         QStringLiteral("Exceeds limit. Valid: 2–4 row sections.")},
        {"no valid counts: 2 up to the width", absen(7, 1), {2, 7, false},
         QStringLiteral("Exceeds limit. Valid: 2–7 row sections.")},
        {"no valid counts, one panel wide", absen(1, 1), {2, 2, false},
         QStringLiteral("Exceeds limit. Valid: 2–2 row sections.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const SectionRange range = rowSectionRange(c.wall);
        EXPECT_EQ(range.lowest, c.range.lowest);
        EXPECT_EQ(range.highest, c.range.highest);
        EXPECT_EQ(range.currentValid, c.range.currentValid);
        // The warning words the range alone and reads the same for the valid count 4, so whether
        // to show it has to be decided from currentValid.
        EXPECT_EQ(rowSectionsWarning(range), c.warning);
    }
    EXPECT_EQ(columnSectionsWarning({2, 6, false}), QStringLiteral("Exceeds limit. Valid: 2–6 column sections."));
    EXPECT_EQ(clampedSectionCount(1, {2, 4, false}), 2);
    EXPECT_EQ(clampedSectionCount(9, {2, 4, false}), 4);
    // Clamping only moves a count to the nearest bound; 3 stays although the range marks the
    // current count as invalid.
    EXPECT_EQ(clampedSectionCount(3, {2, 4, false}), 3);
}

TEST(CanvasSplit, TogglesExcludeEachOtherAndResetClearsEverything)
{
    // Starts with a row split and its gap stored, so that turning on the other split has something
    // to clear.
    ScreenWall wall = absen(30, 12).with([](ScreenWall &w) {
        w.canvasSplitRows = 3;
        w.canvasRowSpacingY = 40;
    });
    wall = test::applied(wall, columnSplitToggleEdits(wall, true));
    // A count of 1 means no split. The gap goes with it, or it would come back unasked with the
    // next row split.
    EXPECT_EQ(wall.canvasSplitRows, 1);
    EXPECT_EQ(wall.canvasRowSpacingY, 0);
    // The bands would be as wide as the screen, 6000 px, so no band count is valid here; the test
    // asks only that a split was set.
    EXPECT_GT(wall.canvasSplitCols, 1);
    // With nothing valid the toggle still starts at 2.
    const ScreenWall fits = absen(4, 4);
    // 4 × 4 panels are 800 × 800 px and need no split, yet the toggle must store a count above 1,
    // or it would read as still off.
    EXPECT_EQ(test::applied(fits, rowSplitToggleEdits(fits, true)).canvasSplitRows, 2);
    wall.canvasColSpacingX = 30;
    const ScreenWall off = test::applied(wall, columnSplitToggleEdits(wall, false));
    EXPECT_EQ(off.canvasSplitCols, 1);
    EXPECT_EQ(off.canvasColSpacingX, 0);

    // canvasSplitCol is a field apart from the count canvasSplitCols: it is optional and has
    // offsets of its own, and the reset has to clear it as well.
    wall.canvasSplitCol = 3;
    wall.canvasSplitOffsetX = 5;
    wall.canvasSplitOffsetY = 6;
    const std::vector<WallEdit> reset = canvasSplitResetEdits();
    // Two counts, two gaps, the split column and its two offsets make seven edits. A further split
    // field would need its own edit in the reset and a new number here.
    EXPECT_EQ(reset.size(), 7u);
    const ScreenWall cleared = test::applied(wall, reset);
    EXPECT_EQ(cleared.canvasSplitRows, 1);
    EXPECT_EQ(cleared.canvasSplitCols, 1);
    EXPECT_EQ(cleared.canvasColSpacingX, 0);
    // Unset, not 0 or 1: this field has an empty state, while the counts go back to 1 and the gaps
    // and offsets to 0.
    EXPECT_FALSE(cleared.canvasSplitCol.has_value());
    EXPECT_EQ(cleared.canvasSplitOffsetX, 0);
    EXPECT_EQ(cleared.canvasSplitOffsetY, 0);
}

} // namespace
} // namespace vm
