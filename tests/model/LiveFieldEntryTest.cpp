#include <gtest/gtest.h>

#include "model/BoundedNumberEntry.h"
#include "model/LiveFieldEntry.h"
#include "model/NumberEntry.h"
#include "support/ScreenBuilder.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace vm {
namespace {

using test::makeScreen;

constexpr int64_t kNoLow = std::numeric_limits<int64_t>::min();
constexpr int64_t kNoHigh = std::numeric_limits<int64_t>::max();

TEST(EntryRefusal, SaysWhyATextIsNotStored)
{
    struct Case
    {
        const char *text;
        bool plain; // read by a digits-only field, else by the arithmetic
        int64_t minimum, maximum;
        EntryRefusal refusal;
    };
    const Case cases[] = {
        {"12", false, 1, 1000, EntryRefusal::none},
        {"3*4", false, 1, 1000, EntryRefusal::none},
        {"", false, 1, 1000, EntryRefusal::none},
        {" \t", false, 1, 1000, EntryRefusal::none},
        {"1001", false, 1, 1000, EntryRefusal::tooLarge},
        {"999+2", false, 1, 1000, EntryRefusal::tooLarge},
        {"0", false, 1, 1000, EntryRefusal::tooSmall},
        {"-5", false, 0, 1000, EntryRefusal::tooSmall},
        // Numbers past 64 bits are out of bounds, not non-numbers; infinities are no number.
        {"99999999999999999999", false, 1, 1000, EntryRefusal::tooLarge},
        {"9**99", false, kNoLow, kNoHigh, EntryRefusal::tooLarge},
        {"-9**99", false, 1, 1000, EntryRefusal::notANumber}, // a syntax error, as in JavaScript
        {"-(9**99)", false, 1, 1000, EntryRefusal::tooSmall},
        {"1/0", false, 1, 1000, EntryRefusal::notANumber},
        {"0/0", false, 1, 1000, EntryRefusal::notANumber},
        {"abc", false, 1, 1000, EntryRefusal::notANumber},
        {"12px", false, 1, 1000, EntryRefusal::notANumber},
        {"12*", false, 1, 1000, EntryRefusal::notANumber},
        {"1e3", false, 1, 1000, EntryRefusal::notANumber},
        // A digits-only field: a sign or an expression it cannot read.
        {"-5", true, 0, 1000, EntryRefusal::tooSmall},
        {"2.5", true, 0, 1000, EntryRefusal::notANumber},
        {"3*4", true, 0, 1000, EntryRefusal::notANumber},
        {"2000*2", true, 0, 1000, EntryRefusal::notANumber},
        {"99999999999999999999", true, 0, 1000, EntryRefusal::tooLarge},
        {"+5", true, 0, 1000, EntryRefusal::notANumber},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const std::optional<int64_t> value = c.plain ? wholeNumberFieldValue(text) : evaluateIntExpression(text);
        EXPECT_EQ(entryRefusal(text, value, c.minimum, c.maximum), c.refusal) << c.text << (c.plain ? " plain" : "");
    }
    EXPECT_EQ(refusalMessage(EntryRefusal::tooLarge, 1, 1000), QStringLiteral("Too large — at most 1000"));
    EXPECT_EQ(refusalMessage(EntryRefusal::tooSmall, 1, 1000), QStringLiteral("Too small — at least 1"));
    EXPECT_EQ(refusalMessage(EntryRefusal::notANumber, 1, 1000), QStringLiteral("Not a whole number"));
    EXPECT_EQ(refusalMessage(EntryRefusal::none, 1, 1000), QString());
}

// A project of a lone screen and a group of two, written as a store would: every write of a
// group member also changes what the group keeps on its first member (here its gap, standing
// for the route the store fits to the group's new layout).
class LiveFieldEntryTest : public ::testing::Test
{
protected:
    QUuid group = QUuid::createUuid();
    std::vector<ScreenWall> walls{makeScreen(6, 3).named("Lone"), makeScreen(4, 2).named("Lead").inGroup(group),
                                  makeScreen(5, 2).named("Member").inGroup(group)};
    const QUuid memberID = walls[2].id;

    static LiveFieldRules widthRules()
    {
        return {liveWidthEntry, commitWidthText, widthFieldText, [](const ScreenWall &w) { return w.widthPanels; },
                [](ScreenWall &w, int64_t value) { w.widthPanels = value; }, emptyEntryMessage(1, 1000)};
    }

    void write(const QUuid &id, const WallEdit &edit)
    {
        for (ScreenWall &w : walls) {
            if (w.id == id)
                edit(w);
        }
        walls[1].canvasRowSpacingY = walls[1].widthPanels * 100 + walls[2].widthPanels;
    }

    // Types each key into the field after selecting all of it, writing what the entry gives.
    QString type(LiveFieldEntry &entry, const QString &keys)
    {
        QString text;
        for (const QChar key : keys) {
            text = key == u'<' ? text.chopped(1) : text + key;
            if (const std::optional<WallEdit> edit = entry.typed(text, walls, true)) {
                write(memberID, *edit);
                entry.written(walls);
            }
        }
        return text;
    }

    LiveFieldFinish finish(LiveFieldEntry &entry, const QString &text)
    {
        const LiveFieldFinish result = entry.finish(text, walls);
        if (result.undo) {
            for (ScreenWall &w : walls) {
                if (result.undo->ids.contains(w.id))
                    result.undo->edit(w);
            }
        }
        if (result.write)
            write(memberID, *result.write);
        return result;
    }
};

TEST_F(LiveFieldEntryTest, ARefusedEntryLeavesTheProjectAsItBegan)
{
    struct Case
    {
        const char *keys; // "<" is Backspace
        int64_t stored;   // the member's width after the finish
        const char *shown;
        const char *message;
    };
    const Case cases[] = {
        // Each whole number is written as it is typed; a finish that refuses takes them all back.
        {"99999999", 5, "5", "Too large — at most 1000"},
        {"2000", 5, "5", "Too large — at most 1000"},
        {"12*", 5, "5", "Not a whole number"},
        {"1x", 5, "5", "Not a whole number"},
        {"abc", 5, "5", "Not a whole number"},
        // An emptied field keeps none of the numbers erased on the way, and says what it takes.
        {"7<", 5, "5", "Empty — a whole number from 1 to 1000"},
        {"12<<", 5, "5", "Empty — a whole number from 1 to 1000"},
        // Accepted: the finished value stands.
        {"3*4", 12, "12", ""},
        {"999", 999, "999", ""},
        {"12<", 1, "1", ""},
        {"0", 0, "", ""},
    };
    const std::vector<ScreenWall> start = walls;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        walls = start;
        LiveFieldEntry entry(memberID, widthRules());
        const QString text = type(entry, QString::fromUtf8(c.keys));
        const LiveFieldFinish result = finish(entry, text);
        EXPECT_EQ(walls[2].widthPanels, c.stored);
        EXPECT_EQ(result.text, QString::fromUtf8(c.shown));
        EXPECT_EQ(result.message, QString::fromUtf8(c.message));
        EXPECT_FALSE(entry.entryOpen());
        if (!result.message.isEmpty()) {
            // Every screen as it was, the group's first member included.
            EXPECT_EQ(walls, start);
        }
    }
}

TEST_F(LiveFieldEntryTest, AnEntryRunsFromItsFirstTypedWriteToItsFinish)
{
    LiveFieldEntry entry(memberID, widthRules());
    // A text the program sets writes too, but opens no entry: a refusal after it has nothing to take back.
    if (const std::optional<WallEdit> edit = entry.typed(QStringLiteral("8"), walls, false))
        write(memberID, *edit);
    EXPECT_FALSE(entry.entryOpen());
    EXPECT_EQ(walls[2].widthPanels, 8);
    EXPECT_FALSE(finish(entry, QStringLiteral("8x")).undo.has_value());
    EXPECT_EQ(walls[2].widthPanels, 8);

    // An accepted finish ends the entry: the next one begins from what it stored.
    finish(entry, type(entry, QStringLiteral("20")));
    EXPECT_EQ(walls[2].widthPanels, 20);
    const std::vector<ScreenWall> afterFirst = walls;
    const QString text = type(entry, QStringLiteral("30000"));
    EXPECT_TRUE(entry.entryOpen());
    EXPECT_EQ(walls[2].widthPanels, 300);
    const LiveFieldFinish refused = finish(entry, text);
    EXPECT_EQ(refused.text, QStringLiteral("20"));
    EXPECT_TRUE(refused.notifyTour);
    EXPECT_EQ(walls, afterFirst);
}

TEST_F(LiveFieldEntryTest, AnotherWriteDuringTheEntryStandsAndOnlyTheValueGoesBack)
{
    LiveFieldEntry entry(memberID, widthRules());
    const QString text = type(entry, QStringLiteral("40"));
    // A write that is not the entry's, say from a shortcut, between two keys.
    write(walls[0].id, [](ScreenWall &w) { w.name = QStringLiteral("Renamed"); });
    write(memberID, [](ScreenWall &w) { w.brightnessPercent = 40; });
    const LiveFieldFinish result = finish(entry, text + QStringLiteral("x"));
    EXPECT_EQ(result.message, QStringLiteral("Not a whole number"));
    EXPECT_EQ(walls[2].widthPanels, 5);
    EXPECT_EQ(walls[2].brightnessPercent, 40);
    EXPECT_EQ(walls[0].name, QStringLiteral("Renamed"));
}

TEST_F(LiveFieldEntryTest, EscapeTakesTheEntryBack)
{
    const std::vector<ScreenWall> start = walls;
    LiveFieldEntry entry(memberID, widthRules());
    // Nothing typed: the stored value is shown again, and nothing is written.
    LiveFieldFinish none = entry.revert(walls);
    EXPECT_EQ(none.text, QStringLiteral("5"));
    EXPECT_FALSE(none.undo.has_value());
    EXPECT_FALSE(none.write.has_value());

    type(entry, QStringLiteral("12"));
    EXPECT_EQ(walls[2].widthPanels, 12);
    const LiveFieldFinish back = entry.revert(walls);
    ASSERT_TRUE(back.undo.has_value());
    for (ScreenWall &w : walls) {
        if (back.undo->ids.contains(w.id))
            back.undo->edit(w);
    }
    EXPECT_EQ(walls, start);
    EXPECT_EQ(back.text, QStringLiteral("5"));
    EXPECT_TRUE(back.message.isEmpty());
    EXPECT_FALSE(back.write.has_value());
    EXPECT_FALSE(entry.entryOpen());
}

TEST_F(LiveFieldEntryTest, TheHintWhileTypingIsTheBoundsOnly)
{
    LiveFieldEntry entry(memberID, widthRules());
    EXPECT_EQ(entry.typingMessage(QStringLiteral("1001"), walls), QStringLiteral("Too large — at most 1000"));
    EXPECT_EQ(entry.typingMessage(QStringLiteral("99999999999999999999"), walls),
              QStringLiteral("Too large — at most 1000"));
    // An unfinished expression may still become a number.
    EXPECT_EQ(entry.typingMessage(QStringLiteral("12*"), walls), QString());
    EXPECT_EQ(entry.typingMessage(QStringLiteral("999"), walls), QString());
}

} // namespace
} // namespace vm
