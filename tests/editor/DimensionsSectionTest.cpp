// The size fields driven by keys: live whole numbers, arithmetic on Return and on focus loss,
// refusals (of sizes above the bound and of texts that are no number) that leave the project as
// the entry found it, and the half rows.

#include "EditorFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>

#include <random>

#include "editor/form/DropdownLabel.h"
#include "editor/form/LabeledField.h"

namespace vm {
namespace {

class DimensionsSectionTest : public test::EditorFixture
{
};

enum class Finish { none, returnKey, focusLoss };

struct SizeCase
{
    const char *name;
    bool height;                 // the height field, else the width field
    int64_t startRows;           // the screen's stored heightRows (width starts at 6)
    bool firstHalf, lastHalf;
    const char *typed;           // replaces the field's text key by key; nullptr leaves it untouched
    Finish finish;
    int64_t stored;              // widthPanels or heightRows afterwards
    const char *shown;           // the field's text afterwards
    const char *message;         // under the field; empty for none
};

const char *const kNone = "";
const char *const kTooLarge = "Too large — at most 1000";
const char *const kNotANumber = "Not a whole number";
const char *const kEmpty = "Empty — a whole number from 1 to 1000";

TEST_F(DimensionsSectionTest, TypedAndCommittedTexts)
{
    const SizeCase cases[] = {
        {"digits are written while typing", false, 3, false, false, "12", Finish::none, 12, "12", kNone},
        {"a leading plus too", false, 3, false, false, "+7", Finish::none, 7, "+7", kNone},
        {"arithmetic on Return", false, 3, false, false, "3*4", Finish::returnKey, 12, "12", kNone},
        {"arithmetic on focus loss", false, 3, false, false, "(2+3)*4", Finish::focusLoss, 20, "20", kNone},
        {"truncated toward zero", false, 3, false, false, "7/2", Finish::returnKey, 3, "3", kNone},
        {"an unfinished expression keeps the last whole number", false, 3, false, false, "12*", Finish::none, 12,
         "12*", kNone},
        // A refused entry ends with the width it began from, whatever it wrote on the way.
        {"which Return refuses", false, 3, false, false, "12*", Finish::returnKey, 6, "6", kNotANumber},
        {"text is no size", false, 3, false, false, "abc", Finish::focusLoss, 6, "6", kNotANumber},
        {"nor are digits with letters", false, 3, false, false, "12px", Finish::returnKey, 6, "6", kNotANumber},
        {"0 leaves the screen without a width", false, 3, false, false, "0", Finish::returnKey, 0, "", kNone},
        {"too wide is refused while typing", false, 3, false, false, "2000", Finish::none, 200, "2000", kTooLarge},
        {"and on Return the width it began from comes back", false, 3, false, false, "2000", Finish::returnKey, 6,
         "6", kTooLarge},
        {"the issue's eight nines", false, 3, false, false, "99999999", Finish::focusLoss, 6, "6", kTooLarge},
        {"too wide an expression", false, 3, false, false, "999+2", Finish::returnKey, 6, "6", kTooLarge},
        {"rows, no half row", true, 3, false, false, "6", Finish::returnKey, 6, "6", kNone},
        {"the point and after are dropped", true, 3, false, false, "3*1.5", Finish::returnKey, 3, "3", kNone},
        {"a half row adds one stored row", true, 5, true, false, "6", Finish::returnKey, 7, "6.5", kNone},
        {"the shown text kept on focus loss", true, 5, true, false, nullptr, Finish::focusLoss, 5, "4.5", kNone},
        {"one half row of one row kept", true, 1, true, false, nullptr, Finish::focusLoss, 1, "0.5", kNone},
        {"both half rows: the shown text kept", true, 5, true, true, nullptr, Finish::returnKey, 5, "4", kNone},
        {"both half rows: N typed gives N + 1", true, 5, true, true, "6", Finish::returnKey, 7, "6", kNone},
        {"too tall is refused", true, 3, false, false, "1001", Finish::returnKey, 3, "3", kTooLarge},
        {"a refused height with a half row comes back as shown", true, 5, true, false, "2x", Finish::returnKey, 5,
         "4.5", kNotANumber},
    };
    for (const SizeCase &c : cases) {
        SCOPED_TRACE(c.name);
        edit(loneID, [&](ScreenWall &w) {
            w.widthPanels = 6;
            w.heightRows = c.startRows;
            w.firstRowHalf = c.firstHalf;
            w.lastRowHalf = c.lastHalf;
        });
        ScreenEditorView *editor = open(loneID);
        ASSERT_NE(editor, nullptr);
        DimensionsSection *dims = editor->dimensionsSection();
        ASSERT_NE(dims, nullptr);
        SizeField *field = c.height ? dims->heightField() : dims->widthField();
        QLabel *message = c.height ? dims->heightMessage() : dims->widthMessage();
        focus(field);
        if (c.typed) {
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClicks(field, QString::fromUtf8(c.typed));
        }
        if (c.finish == Finish::returnKey)
            QTest::keyClick(field, Qt::Key_Return);
        else if (c.finish == Finish::focusLoss)
            editor->productSection()->picker()->face()->setFocus(Qt::TabFocusReason);
        test::waitUntilIdle();

        const ScreenWall &w = wall(loneID);
        EXPECT_EQ(c.height ? w.heightRows : w.widthPanels, c.stored);
        EXPECT_EQ(field->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(message->isVisibleTo(dims), *c.message != '\0');
        if (message->isVisibleTo(dims)) {
            EXPECT_EQ(message->text(), QString::fromUtf8(c.message));
        }
        EXPECT_EQ(firstInvalidScreen(store().walls()), std::nullopt);

        // Every shown text reads back as the stored size: focus in and out again changes nothing.
        if (c.finish != Finish::none) {
            focus(field);
            editor->productSection()->picker()->face()->setFocus(Qt::TabFocusReason);
            test::waitUntilIdle();
            EXPECT_EQ(c.height ? wall(loneID).heightRows : wall(loneID).widthPanels, c.stored);
        }
        window()->view().selection().clear();
        test::waitUntilIdle();
    }
}

TEST_F(DimensionsSectionTest, ARefusedEntryLeavesTheProjectAsItFoundIt)
{
    // The lone screen's route made by hand; the group's route is kept on its first member, which
    // a write of the other member routes again.
    edit(loneID, [](ScreenWall &w) {
        ASSERT_TRUE(w.signalWiring);
        w.signalWiring->handMade = true;
    });
    ASSERT_TRUE(wall(leadA).signalWiring);
    struct Entry
    {
        QUuid id;
        const char *keys;
        Finish finish;
        const char *message;
    };
    const Entry entries[] = {
        {loneID, "99999999", Finish::returnKey, kTooLarge},
        {loneID, "1x", Finish::focusLoss, kNotANumber},
        {loneID, "abc", Finish::returnKey, kNotANumber},
        {memberA, "1000*2", Finish::returnKey, kTooLarge},
        {memberA, "1+", Finish::focusLoss, kNotANumber},
        // Emptied: the numbers typed on the way to empty were erased ("<" is Backspace).
        {loneID, "12<<", Finish::returnKey, kEmpty},
        {loneID, "12<<", Finish::focusLoss, kEmpty},
        {memberA, "12<<", Finish::returnKey, kEmpty},
    };
    for (const Entry &e : entries) {
        SCOPED_TRACE(e.keys);
        const std::vector<ScreenWall> before = store().walls();
        const int64_t panels = store().totalPanelCount();
        const int undoSteps = controller->undoStack().count();
        std::unique_ptr<ScreenEditorView> editor = build(e.id);
        activate(editor.get());
        SizeField *field = editor->dimensionsSection()->widthField();
        const QString shown = field->text();
        focus(field);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        for (const char key : std::string(e.keys)) {
            if (key == '<')
                QTest::keyClick(field, Qt::Key_Backspace);
            else
                QTest::keyClicks(field, QString(QLatin1Char(key)));
        }
        test::waitUntilIdle();
        // The whole numbers on the way were written, as the user typed them.
        if (QChar::fromLatin1(e.keys[0]).isDigit()) {
            EXPECT_TRUE(store().walls() != before);
        }
        if (e.finish == Finish::returnKey)
            QTest::keyClick(field, Qt::Key_Return);
        else
            editor->productSection()->picker()->face()->setFocus(Qt::TabFocusReason);
        test::waitUntilIdle();

        EXPECT_EQ(field->text(), shown);
        EXPECT_EQ(editor->dimensionsSection()->widthMessage()->text(), QString::fromUtf8(e.message));
        EXPECT_TRUE(editor->dimensionsSection()->widthMessage()->isVisibleTo(editor->dimensionsSection()));
        // Every screen as it was, its wiring too; no figure reads a value the entry wrote, and
        // nothing was added to Undo.
        EXPECT_TRUE(store().walls() == before);
        EXPECT_EQ(store().totalPanelCount(), panels);
        EXPECT_EQ(controller->undoStack().count(), undoSteps);
        EXPECT_TRUE(wall(loneID).signalWiring->handMade);
    }
}

TEST_F(DimensionsSectionTest, GeneratedEntriesEndAsTheyBeganOrAsTheUserTyped)
{
    // Keys typed over a size field, then Return or a focus loss: an entry that ends refused
    // leaves every screen as it found it and says why; one that ends accepted says nothing, and
    // its text reads back as what is stored.
    edit(loneID, [](ScreenWall &w) {
        w.heightRows = 5;
        w.firstRowHalf = true;
    });
    ScreenEditorView *editor = open(loneID);
    ASSERT_NE(editor, nullptr);
    DimensionsSection *dims = editor->dimensionsSection();
    const QString keys = QStringLiteral("0123456789*+.x<");
    std::mt19937 random(163);
    int refused = 0;
    for (int run = 0; run < 60; ++run) {
        const bool height = run % 2 == 1;
        SizeField *field = height ? dims->heightField() : dims->widthField();
        QLabel *message = height ? dims->heightMessage() : dims->widthMessage();
        QString typed;
        for (int n = 1 + int(random() % 6); n > 0; --n)
            typed += keys.at(typed.isEmpty() ? int(random() % 14) : int(random() % keys.size()));
        const bool returnKey = random() % 2 == 0;
        SCOPED_TRACE(QStringLiteral("%1 \"%2\" %3").arg(height ? "height" : "width", typed, returnKey ? "Return" : "focus loss").toStdString());

        const std::vector<ScreenWall> before = store().walls();
        const QString shownBefore = field->text();
        focus(field);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        for (const QChar key : typed) {
            if (key == u'<')
                QTest::keyClick(field, Qt::Key_Backspace);
            else
                QTest::keyClicks(field, QString(key));
        }
        if (returnKey)
            QTest::keyClick(field, Qt::Key_Return);
        else
            editor->productSection()->picker()->face()->setFocus(Qt::TabFocusReason);
        test::waitUntilIdle();

        if (message->isVisibleTo(dims)) {
            ++refused;
            EXPECT_TRUE(message->text() == QString::fromUtf8(kTooLarge) || message->text() == QString::fromUtf8(kNotANumber)
                        || message->text() == QString::fromUtf8(kEmpty))
                << message->text().toStdString();
            EXPECT_TRUE(store().walls() == before);
            EXPECT_EQ(field->text(), shownBefore);
        } else {
            const std::vector<ScreenWall> after = store().walls();
            focus(field);
            QTest::keyClick(field, Qt::Key_Return);
            test::waitUntilIdle();
            EXPECT_TRUE(store().walls() == after);
            EXPECT_FALSE(message->isVisibleTo(dims));
        }
        EXPECT_LE(wall(loneID).widthPanels, kMaxPanelsPerSide);
        EXPECT_LE(wall(loneID).heightRows, kMaxPanelsPerSide);
    }
    // The seed gives both kinds of ending.
    EXPECT_GT(refused, 5);
    EXPECT_LT(refused, 55);
}

TEST_F(DimensionsSectionTest, TypingKeepsTheEditorAndTheFocusedField)
{
    QPointer<ScreenEditorView> editor = open(loneID);
    ASSERT_TRUE(editor);
    SizeField *field = editor->dimensionsSection()->widthField();
    focus(field);
    field->selectAll();
    // Every key writes the screen; the window's editor and the field being typed in stay.
    for (const QString &key : {QStringLiteral("1"), QStringLiteral("2")}) {
        QTest::keyClicks(field, key);
        test::waitUntilIdle();
        ASSERT_FALSE(editor.isNull());
        EXPECT_EQ(window()->view().detailContent(), editor.data());
        EXPECT_TRUE(field->hasFocus());
    }
    EXPECT_EQ(wall(loneID).widthPanels, 12);
    EXPECT_EQ(field->text(), QStringLiteral("12"));
}

TEST_F(DimensionsSectionTest, RefusalStaysUntilTheNextEdit)
{
    edit(loneID, [](ScreenWall &w) { w.widthPanels = 8; });
    DimensionsSection *dims = open(loneID)->dimensionsSection();
    SizeField *field = dims->widthField();
    focus(field);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("5000"));
    QTest::keyClick(field, Qt::Key_Return);
    test::waitUntilIdle();
    // "5", "50" and "500" were written while typing; the fourth digit was refused, and Return
    // took them back.
    EXPECT_EQ(wall(loneID).widthPanels, 8);
    EXPECT_EQ(field->text(), QStringLiteral("8"));
    EXPECT_TRUE(dims->widthMessage()->isVisibleTo(dims));
    // Another screen's write refreshes the form; the message stays.
    edit(leadB, [](ScreenWall &w) { w.name = QStringLiteral("Side"); });
    EXPECT_TRUE(dims->widthMessage()->isVisibleTo(dims));
    // So it does on the editor built anew after another tab, and after another screen.
    window()->view().clickTab(2);
    window()->view().clickTab(0);
    test::waitUntilIdle();
    dims = open(loneID)->dimensionsSection();
    EXPECT_TRUE(dims->widthMessage()->isVisibleTo(dims));
    EXPECT_EQ(dims->widthMessage()->text(), QString::fromUtf8(kTooLarge));
    dims = open(blankID)->dimensionsSection();
    EXPECT_FALSE(dims->widthMessage()->isVisibleTo(dims));
    dims = open(loneID)->dimensionsSection();
    EXPECT_TRUE(dims->widthMessage()->isVisibleTo(dims));
    field = dims->widthField();
    focus(field);
    QTest::keyClick(field, Qt::Key_Backspace);
    test::waitUntilIdle();
    EXPECT_FALSE(dims->widthMessage()->isVisibleTo(dims));
    // Edited, it is gone for good.
    QTest::keyClick(field, Qt::Key_Escape);
    window()->view().clickTab(2);
    window()->view().clickTab(0);
    test::waitUntilIdle();
    dims = open(loneID)->dimensionsSection();
    EXPECT_FALSE(dims->widthMessage()->isVisibleTo(dims));
    EXPECT_EQ(wall(loneID).widthPanels, 8);
}

TEST_F(DimensionsSectionTest, FocusedFieldIsLeftAloneByRefreshesUnfocusedOneFollows)
{
    DimensionsSection *dims = open(loneID)->dimensionsSection();
    focus(dims->widthField());
    dims->widthField()->selectAll();
    QTest::keyClicks(dims->widthField(), QStringLiteral("4*"));
    edit(loneID, [](ScreenWall &w) { w.heightRows = 9; });
    EXPECT_EQ(dims->widthField()->text(), QStringLiteral("4*"));
    EXPECT_EQ(dims->heightField()->text(), QStringLiteral("9"));
}

TEST_F(DimensionsSectionTest, FocusLeavingWithTheWindowCommitsNextTurnAndNotFromAClosingWindow)
{
    // Another window taking the activation commits the typed arithmetic.
    DimensionsSection *dims = open(loneID)->dimensionsSection();
    focus(dims->widthField());
    dims->widthField()->selectAll();
    QTest::keyClicks(dims->widthField(), QStringLiteral("2*5"));
    QWidget other;
    activate(&other);
    test::waitUntilIdle();
    EXPECT_EQ(wall(loneID).widthPanels, 10);
    EXPECT_EQ(dims->widthField()->text(), QStringLiteral("10"));

    // The window going away with a field being typed in takes the field along: nothing is
    // written from inside its destruction, nor afterwards.
    focus(dims->widthField());
    dims->widthField()->selectAll();
    QTest::keyClicks(dims->widthField(), QStringLiteral("3*3"));
    QSignalSpy writes(&store(), &ProjectStore::wallsChanged);
    delete window();
    test::waitUntilIdle();
    EXPECT_EQ(writes.count(), 0);
    EXPECT_EQ(wall(loneID).widthPanels, 3); // the whole number written live, before the "*"
}

TEST_F(DimensionsSectionTest, HalfRowBoxes)
{
    edit(loneID, [](ScreenWall &w) {
        w.heightRows = 1;
        w.firstRowHalf = false;
        w.lastRowHalf = false;
    });
    DimensionsSection *dims = open(loneID)->dimensionsSection();
    ASSERT_TRUE(dims->halfRowRow()->isVisibleTo(dims));
    QTest::mouseClick(dims->firstRowHalfBox(), Qt::LeftButton);
    test::waitUntilIdle();
    EXPECT_TRUE(wall(loneID).firstRowHalf);
    EXPECT_EQ(wall(loneID).heightRows, 1);
    EXPECT_EQ(dims->heightField()->text(), QStringLiteral("0.5"));
    EXPECT_FALSE(dims->lastRowHalfBox()->isEnabled());

    // A product with shorter panels has no half-row row; a projector labels its fields.
    edit(loneID, [](ScreenWall &w) { w.product = ProductType::blackOnyx; });
    dims = open(loneID)->dimensionsSection();
    EXPECT_FALSE(dims->halfRowRow()->isVisibleTo(dims));
    dims = open(projectorID)->dimensionsSection();
    EXPECT_EQ(dims->widthLabeled()->label()->text(), QStringLiteral("Columns"));
    EXPECT_EQ(dims->heightLabeled()->label()->text(), QStringLiteral("Rows"));
    EXPECT_FALSE(dims->halfRowRow()->isVisibleTo(dims));
}

} // namespace
} // namespace vm
