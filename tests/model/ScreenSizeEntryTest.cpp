/*
 * Turns text typed into a screen's width and height fields into stored panel and row counts, and
 * checks what the fields show afterwards. Tables pair a stored screen and a typed text with the
 * expected write, shown text and message, and run them through the commit functions and the
 * stricter live ones. A shown height is the stored rows less half a row per half-row flag, so a
 * typed height must be converted back before it is stored. Later tests feed shown text in again
 * and expect the size to stay. The tests share only constants and one screen builder.
 */
#include <gtest/gtest.h>

#include "model/ModelLimits.h"
#include "model/ScreenSizeEntry.h"

using namespace vm;

namespace {

// Fields not set here keep their ScreenWall defaults, so a test that depends on the product sets
// it on the returned screen.
ScreenWall screen(int64_t width, int64_t rows, bool firstHalf = false, bool lastHalf = false)
{
    ScreenWall wall;
    wall.widthPanels = width;
    wall.heightRows = rows;
    wall.firstRowHalf = firstHalf;
    wall.lastRowHalf = lastHalf;
    return wall;
}

// An empty optional means that nothing is written and the stored size stays. That differs from 0,
// which is written and leaves the screen without a size.
const std::optional<int64_t> kKeep;
// Why a committed text was refused.
const char *const kNone = "";
// The dash is not an ASCII character, so expected messages are decoded with fromUtf8. Reading the
// bytes as Latin-1 would give different characters and fail the comparison.
const char *const kTooLarge = "Too large — at most 1000";
const char *const kNotANumber = "Not a whole number";

} // namespace

TEST(ScreenSizeEntry, EffectiveRowsText)
{
    struct Row { int64_t rows; bool first, last; const char *text; };
    // A stored count of zero or less shows as empty text whatever the flags say. One row with both
    // half rows shows "0" instead, because 1 - 0.5 - 0.5 is 0 while a row is still stored.
    const Row rows[] = {
        {0, false, false, ""}, {0, true, true, ""},   {-2, false, false, ""}, {5, false, false, "5"},
        {5, true, false, "4.5"}, {3, false, true, "2.5"}, {3, true, true, "2"}, {1, true, true, "0"},
        {1, true, false, "0.5"}, {1000, false, true, "999.5"},
    };
    for (const Row &r : rows)
        EXPECT_EQ(effectiveRowsText(screen(4, r.rows, r.first, r.last)), QString::fromUtf8(r.text)) << r.rows;
    // A width of 0 means no size yet, so the field is empty rather than showing "0".
    EXPECT_EQ(widthFieldText(screen(0, 3)), QString());
    EXPECT_EQ(widthFieldText(screen(12, 3)), QStringLiteral("12"));
}

TEST(ScreenSizeEntry, CommittedHeightTexts)
{
    struct Row
    {
        int64_t rows;
        bool first, last;
        const char *typed;
        // The row count to store, which includes the half rows. It can therefore be one more than
        // the number typed.
        std::optional<int64_t> write;
        const char *shown;
        const char *refused;
    };
    // The part after the point goes before the sum is worked out: "3*1.5" gives 3, not 4. With one
    // half row the whole part gains a row, so "6" stores 7 and shows "6.5". The bound applies to
    // the stored count, so "999" just fits as 1000 while "1000" would need 1001 and is refused.
    const Row rows[] = {
        // No half row: the typed rows are stored; the part after the point is dropped.
        {2, false, false, "3*1.5", 3, "3", kNone},
        {2, false, false, "4.9", 4, "4", kNone},
        {2, false, false, "2", kKeep, "2", kNone},
        {5, false, false, "0", 0, "", kNone},
        {5, false, false, "-3", 0, "", kNone},
        // No number, or one past the bound, is refused and leaves the rows.
        {5, false, false, "abc", kKeep, "5", kNotANumber},
        {5, false, false, "4*", kKeep, "5", kNotANumber},
        {5, false, false, "9**99", kKeep, "5", kTooLarge},
        {0, false, false, "0", kKeep, "", kNone},
        {5, false, false, "", kKeep, "5", kNone},
        {5, false, false, ".5", kKeep, "5", kNone},
        {5, false, false, "1000", 1000, "1000", kNone},
        {5, false, false, "1001", kKeep, "5", kTooLarge},
        // One half row: the shown text reads back; a typed number gains the half row.
        {5, true, false, "4.5", kKeep, "4.5", kNone},
        {5, true, false, " 4.5 ", kKeep, "4.5", kNone},
        {5, true, false, "6", 7, "6.5", kNone},
        {5, false, true, "6.5", 7, "6.5", kNone},
        {5, true, false, "999", 1000, "999.5", kNone},
        {5, true, false, "1000", kKeep, "4.5", kTooLarge},
        {5, true, false, "x.5", kKeep, "4.5", kNotANumber},
        {0, true, false, "5", 5, "4.5", kNone}, // no rows yet: nothing added
        // A one-row half-height screen shows "0.5": committing it keeps the row.
        {1, true, false, "0.5", kKeep, "0.5", kNone},
        {1, false, true, "0.5", kKeep, "0.5", kNone},
        {1, true, false, "0", 0, "", kNone},
        // Both half rows: they add one row together, so "3" stands for 4 stored rows.
        {4, true, true, "3", kKeep, "3", kNone},
        {4, true, true, "5", 6, "5", kNone},
        {1, true, true, "0", kKeep, "0", kNone},
        {4, true, true, "1000", kKeep, "3", kTooLarge},
    };
    for (const Row &r : rows) {
        const ScreenWall wall = screen(3, r.rows, r.first, r.last);
        const SizeCommit commit = commitHeightText(QString::fromUtf8(r.typed), wall);
        // Names the case in a failure message, since the same typed text appears with several
        // stored screens and flags.
        const std::string what = std::to_string(r.rows) + (r.first ? " first" : "") + (r.last ? " last" : "")
                                 + " typed '" + r.typed + "'";
        // Comparing optionals also tells "write 0" from "write nothing", which a plain number
        // could not.
        EXPECT_EQ(commit.write, r.write) << what;
        EXPECT_EQ(commit.text, QString::fromUtf8(r.shown)) << what;
        EXPECT_EQ(commit.message, QString::fromUtf8(r.refused)) << what;
        // The tour hears of every commit that set or checked a size, not of kept or refused ones.
        EXPECT_EQ(commit.notifyTour, *r.refused == '\0' && *r.typed != '\0' && *r.typed != '.') << what;
    }
}

TEST(ScreenSizeEntry, CommittedWidthTexts)
{
    struct Row { int64_t stored; const char *typed; std::optional<int64_t> write; const char *shown; const char *refused; };
    // Expressions are worked out in whole numbers, so "7/2" gives 3. A number too long for 64 bits
    // still keeps its sign: the negative one counts as below 1 and writes 0, the positive one is
    // too large. Dividing by zero counts as no number.
    const Row rows[] = {
        {0, " 12 ", 12, "12", kNone},     {0, "3*4", 12, "12", kNone},    {0, "(2+3)*4", 20, "20", kNone},
        {0, "7/2", 3, "3", kNone},        {0, "2.9", 2, "2", kNone},      {0, "2**3", 8, "8", kNone},
        // A number below 1 is no size.
        {8, "0", 0, "", kNone},           {8, "-5", 0, "", kNone},        {8, "-99999999999999999999", 0, "", kNone},
        // No number is refused, and says so; the stored width stays.
        {8, "abc", kKeep, "8", kNotANumber}, {8, "12px", kKeep, "8", kNotANumber}, {8, "12*", kKeep, "8", kNotANumber},
        {8, "1/0", kKeep, "8", kNotANumber}, {0, "abc", kKeep, "", kNotANumber},
        {8, "", kKeep, "8", kNone},       {8, "  ", kKeep, "8", kNone},   {0, "", kKeep, "", kNone},
        {8, "8", kKeep, "8", kNone},      {8, "1000", 1000, "1000", kNone},
        {8, "1001", kKeep, "8", kTooLarge}, {8, "999+2", kKeep, "8", kTooLarge},
        {8, "99999999999999999999", kKeep, "8", kTooLarge},
    };
    for (const Row &r : rows) {
        const SizeCommit commit = commitWidthText(QString::fromUtf8(r.typed), screen(r.stored, 4));
        EXPECT_EQ(commit.write, r.write) << r.typed;
        EXPECT_EQ(commit.text, QString::fromUtf8(r.shown)) << r.typed;
        EXPECT_EQ(commit.message, QString::fromUtf8(r.refused)) << r.typed;
        // Blank text is neither an error nor a checked size, so the tour is not told. Committing
        // "8" over a stored 8 writes nothing but does notify.
        EXPECT_EQ(commit.notifyTour, *r.refused == '\0' && !QString::fromUtf8(r.typed).trimmed().isEmpty()) << r.typed;
    }
}

TEST(ScreenSizeEntry, LiveParseWritesPlainWholeNumbersOnly)
{
    struct Row
    {
        // Selects the function under test: true for the height field, false for the width field.
        bool height;
        int64_t stored;
        bool first, last;
        const char *typed;
        std::optional<int64_t> write;
        bool tooLarge;
    };
    // Live parsing leaves the size alone where a commit would change it: "0", "-3" and sums such
    // as "3*1.5" write nothing. Half rows are still added, so "6" and the unfinished "6." both
    // give 7 on a screen with one half row. "1000" with a half row is too large because it would
    // store 1001.
    const Row rows[] = {
        {false, 5, false, false, "+7", 7, false},
        {false, 5, false, false, " 7", kKeep, false},
        {false, 5, false, false, "12*", kKeep, false},
        {false, 5, false, false, "0", kKeep, false},
        {false, 5, false, false, "-3", kKeep, false},
        {false, 5, false, false, "5", kKeep, false},
        {false, 5, false, false, "1000", 1000, false},
        {false, 5, false, false, "1001", kKeep, true},
        // Digits past 64 bits are far above the bound, not a non-number.
        {false, 5, false, false, "99999999999999999999", kKeep, true},
        {false, 5, false, false, "-99999999999999999999", kKeep, false},
        {true, 5, true, false, "4.5", kKeep, false},
        {true, 5, true, false, "6", 7, false},
        {true, 5, true, false, "6.", 7, false},
        {true, 0, true, false, "6", 6, false},
        {true, 4, true, true, "5", 6, false},
        {true, 1, true, false, "0.5", kKeep, false},
        {true, 5, false, true, "1000", kKeep, true},
        {true, 5, false, false, "3*1.5", kKeep, false},
    };
    for (const Row &r : rows) {
        // For width cases the stored number becomes the panel count and the flags are not passed
        // on. The other dimension is a fixed 3.
        const ScreenWall wall = r.height ? screen(3, r.stored, r.first, r.last) : screen(r.stored, 3);
        const QString typed = QString::fromUtf8(r.typed);
        const LiveSizeEntry entry = r.height ? liveHeightEntry(typed, wall) : liveWidthEntry(typed, wall);
        EXPECT_EQ(entry.write, r.write) << r.typed;
        EXPECT_EQ(entry.tooLarge, r.tooLarge) << r.typed;
    }
}

TEST(ScreenSizeEntry, EveryShownTextReadsBackAsTheStoredSize)
{
    // Starts at 0 so that the empty text of a screen without rows is covered, and includes the
    // upper bound itself.
    for (int64_t rows = 0; rows <= kMaxPanelsPerSide; ++rows) {
        for (const auto &[first, last] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
            // The same number serves as width and height, so one loop covers the whole range of
            // both fields.
            const ScreenWall wall = screen(rows, rows, first, last);
            const QString shown = effectiveRowsText(wall);
            const std::string what = std::to_string(rows) + (first ? " first" : "") + (last ? " last" : "");
            // With one half row, 5 stored rows show "4.5". Taking that as a new number would give
            // 4 + 1 = 5 here, but one row with both halves shows "0", which has to be recognised
            // as the current text to keep the row.
            EXPECT_EQ(liveHeightEntry(shown, wall).write, kKeep) << what;
            const SizeCommit height = commitHeightText(shown, wall);
            EXPECT_EQ(height.write, kKeep) << what;
            EXPECT_EQ(height.text, shown) << what;
            EXPECT_TRUE(height.message.isEmpty()) << what;

            const QString width = widthFieldText(wall);
            EXPECT_EQ(liveWidthEntry(width, wall).write, kKeep) << what;
            EXPECT_EQ(commitWidthText(width, wall).write, kKeep) << what;
            EXPECT_EQ(commitWidthText(width, wall).text, width) << what;
        }
    }
}

// Whatever the field shows for a height, typed back on a screen of any other height, stores that
// height: "0.5" typed after "1" on a one-row screen with a half row is the row again, not no rows.
TEST(ScreenSizeEntry, EveryTextTheFieldShowsTypedFromAnotherHeightStoresItsHeight)
{
    for (const auto &[first, last] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        for (const int64_t target : {1, 2, 3, 8, 1000}) {
            // The text comes from a screen of the target height and is then typed on screens of
            // other heights. With a first half row, a target of 8 shows "7.5", and typing that on
            // 2 rows must store 8.
            const QString shown = effectiveRowsText(screen(3, target, first, last));
            // A one-row screen never has both half rows.
            if (first && last && target < 2)
                continue;
            // A screen without rows gains no half row from its flags.
            for (const int64_t stored : {1, 2, 7, 1000}) {
                const ScreenWall wall = screen(3, stored, first, last);
                const std::string what = std::to_string(stored) + " rows" + (first ? " first" : "") + (last ? " last" : "")
                                         + " typed '" + shown.toStdString() + "'";
                const SizeCommit commit = commitHeightText(shown, wall);
                // When the stored height already equals the target nothing is written, so the
                // stored value stands in for the missing write.
                EXPECT_EQ(commit.write.value_or(stored), target) << what;
                EXPECT_EQ(commit.text, shown) << what;
                EXPECT_TRUE(commit.message.isEmpty()) << what;
                const LiveSizeEntry live = liveHeightEntry(shown, wall);
                EXPECT_EQ(live.write.value_or(stored), target) << what;
            }
        }
    }
    // "0" and "-1" still leave a screen without rows; "0.5" without a half row names no row.
    EXPECT_EQ(commitHeightText(QStringLiteral("0"), screen(3, 2, false, true)).write, 0);
    // Adding the half rows back would turn "0" into one row. Zero is therefore taken as no rows,
    // unless it is the text the screen already shows.
    EXPECT_EQ(commitHeightText(QStringLiteral("0"), screen(3, 4, true, true)).write, 0);
    EXPECT_EQ(commitHeightText(QStringLiteral("0.5"), screen(3, 4)).write, 0);
}

TEST(ScreenSizeEntry, AfterACommitTheShownTextKeepsTheScreen)
{
    // Commit a typed number, apply the write, then commit the text the field shows now.
    for (const auto &[first, last] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        // Includes 0, where a typed number gains no half row: "6" with a first half row stores 6
        // and shows "5.5", which must then keep those 6 rows.
        for (const int64_t stored : {0, 1, 2, 7}) {
            for (const char *typed : {"1", "2", "6", "999"}) {
                ScreenWall wall = screen(3, stored, first, last);
                const SizeCommit commit = commitHeightText(QString::fromLatin1(typed), wall);
                // The commit only returns the write, so the test applies it by hand. Without this
                // the second commit would run against the old height.
                if (commit.write)
                    wall.heightRows = *commit.write;
                EXPECT_LE(wall.heightRows, kMaxPanelsPerSide);
                const SizeCommit again = commitHeightText(commit.text, wall);
                EXPECT_EQ(again.write, kKeep) << stored << " " << typed << " " << first << last;
                EXPECT_EQ(again.text, commit.text) << stored << " " << typed;
            }
        }
    }
}

TEST(ScreenSizeEntry, LabelsAndHalfRowBoxes)
{
    EXPECT_EQ(sizeFieldLabels(ProductType::graphite).width, QStringLiteral("Width (panels)"));
    EXPECT_EQ(sizeFieldLabels(ProductType::graphite).height, QStringLiteral("Height (rows)"));
    EXPECT_EQ(sizeFieldLabels(ProductType::projector).width, QStringLiteral("Columns"));
    EXPECT_EQ(sizeFieldLabels(ProductType::projector).height, QStringLiteral("Rows"));

    struct Shown { ProductType product; bool shows; };
    // The first element names its type so that the list's element type can be deduced from it; the
    // braces after it then convert to that type.
    for (const Shown &s : {Shown{ProductType::graphite, true}, {ProductType::carbon3, true},
                           {ProductType::lightkingRD39L, true}, {ProductType::graphiteHalf, false},
                           {ProductType::absenPL25, false}, {ProductType::projector, false}}) {
        ScreenWall wall = screen(3, 3);
        wall.product = s.product;
        EXPECT_EQ(showsHalfRowToggles(wall), s.shows) << storedText(s.product).toStdString();
    }
    ScreenWall tallCustom = screen(3, 3);
    tallCustom.product = ProductType::custom;
    // The spec must exist before its panel height is set, because reaching through an empty
    // optional is undefined.
    tallCustom.customSpec = CustomProduct{};
    tallCustom.customSpec->panelHeightMM = 1000;
    EXPECT_TRUE(showsHalfRowToggles(tallCustom));

    struct Box { int64_t rows; bool first, last; bool firstEnabled, lastEnabled; };
    // Without rows neither box can be used. On a single row, setting one half disables the other
    // box but leaves its own enabled, so it can still be cleared. From two rows on both can be
    // set.
    const Box boxes[] = {
        {0, false, false, false, false}, {1, false, false, true, true}, {1, true, false, true, false},
        {1, false, true, false, true},   {2, true, true, true, true},
    };
    for (const Box &b : boxes) {
        const ScreenWall wall = screen(3, b.rows, b.first, b.last);
        EXPECT_EQ(firstRowHalfEnabled(wall), b.firstEnabled) << b.rows << b.first << b.last;
        EXPECT_EQ(lastRowHalfEnabled(wall), b.lastEnabled) << b.rows << b.first << b.last;
    }
}
