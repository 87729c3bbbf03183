// The manual's block dialect: chapter lines, block rules in their order, lists, tables.

#include "help/manual/ManualParser.h"

#include "ManualTestPrinters.h"

#include <gtest/gtest.h>

#include <random>

namespace vm {
namespace {

using Blocks = std::vector<ManualBlock>;

QString q(const char16_t *text)
{
    return QString::fromUtf16(text);
}

QStringList lines(std::initializer_list<const char16_t *> texts)
{
    QStringList result;
    for (const char16_t *t : texts)
        result.append(q(t));
    return result;
}

// These builders take the expected text as it is, without trimming or joining, so blanks and
// carriage returns in a row below are part of what is compared.
ManualParagraph para(const char16_t *t) { return {q(t)}; }
ManualBulletList bullets(std::initializer_list<const char16_t *> items) { return {lines(items)}; }
ManualNumberedList numbered(std::initializer_list<const char16_t *> items) { return {lines(items)}; }
// Rows need not be as wide as the header, and an empty inner list is a row without cells. Without
// the second argument the table has a header only.
ManualTable table(std::initializer_list<const char16_t *> headers,
                  std::initializer_list<std::initializer_list<const char16_t *>> rows = {})
{
    ManualTable t{lines(headers), {}};
    for (const auto &row : rows)
        t.rows.push_back(lines(row));
    return t;
}

// Id and icon are passed in rather than derived from the number, so each row states them
// independently of the parser, as "section-1" and "doc.text" for number -1.
ManualSection chapter(const char *id, int64_t number, const char16_t *title, const char *icon, Blocks blocks = {})
{
    return {QString::fromLatin1(id), number, q(title), QString::fromLatin1(icon), std::move(blocks)};
}

// A chapter line is "## ", a number, a full stop with a space, and a title that is not empty. The
// near misses each break one of these parts.
TEST(ManualParser, ChapterLines)
{
    const struct
    {
        const char *name;
        // The line is split at its first full stop and space, so "## 2. Tips. More" gives number 2
        // and the title "Tips. More". The number takes a sign and leading zeros, but must be ASCII
        // and fit into 64 bits.
        const char16_t *text;
        // Two failures differ here. A line with a valid number but an empty title takes its body
        // with it, so "lost" appears nowhere. A line whose number cannot be read is dropped alone,
        // and the text after it goes on in the chapter before: "a" and "b" join to "a b". Lines
        // are cut at the line feed only, so "\r" is a line with content and does not end a
        // paragraph.
        std::vector<ManualSection> chapters;
    } cases[] = {
        {"plain chapters keep text order", u"## 2. B\nx\n## 1. A",
         {chapter("section2", 2, u"B", "play.circle", {para(u"x")}), chapter("section1", 1, u"A", "scope")}},
        {"no space after the full stop", u"## 3.Title", {}},
        {"nothing before the full stop", u"## . Title", {}},
        {"a word for the number", u"## x. Title", {}},
        {"a space before the full stop", u"## 3 . Title", {}},
        {"no space after the number signs", u"##3. Title", {}},
        {"beyond 64 bits", u"## 9223372036854775808. Big", {}},
        {"a digit that is not ASCII", u"## \u0663. Three", {}},
        {"plus sign", u"## +3. T", {chapter("section3", 3, u"T", "rectangle.3.group")}},
        {"leading zero", u"## 03. T", {chapter("section3", 3, u"T", "rectangle.3.group")}},
        {"negative", u"## -1. T", {chapter("section-1", -1, u"T", "doc.text")}},
        {"split at the first full stop and space only", u"## 2. Tips. More",
         {chapter("section2", 2, u"Tips. More", "play.circle")}},
        {"the title is verbatim", u"## 4. Files \r", {chapter("section4", 4, u"Files \r", "folder")}},
        {"text before the first chapter is lost", u"intro\n### Early\n## 1. A\nbody",
         {chapter("section1", 1, u"A", "scope", {para(u"body")})}},
        {"an empty title loses the chapter and its body", u"## 1. A\na\n## 2. \nlost\n## 3. C\nc",
         {chapter("section1", 1, u"A", "scope", {para(u"a")}), chapter("section3", 3, u"C", "rectangle.3.group", {para(u"c")})}},
        {"a dropped chapter line goes nowhere", u"## 1. A\na\n## x. B\nb",
         {chapter("section1", 1, u"A", "scope", {para(u"a b")})}},
        {"deeper headings stay in the body", u"## 1. A\n### H\n#### I",
         {chapter("section1", 1, u"A", "scope", {ManualHeading3{q(u"H")}, ManualHeading4{q(u"I")}})}},
        {"duplicate numbers give two chapters", u"## 5. A\n## 5. B",
         {chapter("section5", 5, u"A", "archivebox"), chapter("section5", 5, u"B", "archivebox")}},
        {"a carriage return stays in its line", u"## 1. A\r\nx\r\n\r\ny",
         {chapter("section1", 1, u"A\r", "scope", {para(u"x\r \r y")})}},
        {"empty text", u"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseManual(q(c.text)), c.chapters) << c.name;
}

// A line is judged by whether it opens a block or continues the run before it, and the two tests
// differ for bullets, numbers and tables. Many rows exist in pairs to fix that difference, so
// changing one test affects the rows of the other.
TEST(ManualParser, BlockRules)
{
    const struct
    {
        // Bullets: "  - b" counts only inside a run, where it becomes the item "  b" with its two
        // blanks marking the nesting. Alone it opens a paragraph, and after "text" it joins it as
        // "text   - b", one joining space plus its own two. Three blanks do not nest.
        const char *name;
        // Numbers: opening a list takes a number character and a full stop with a space, so "1.5
        // mm" stays text while "3 panels fit. Then" gives the item "Then". Inside a run a full
        // stop is enough, so "3.5 mm pitch" becomes the item "5 mm pitch". There "2." adds no item
        // yet keeps the run going, whereas an opening "1. " gives one empty item.
        QStringList lines;
        // Tables: at the start of a block "| ", "|-" and "|:" open a run, but within a paragraph
        // only "| " does, so "|---|" joins the text there. Once open, the run takes any line that
        // begins with a bar, even "|" alone, which gives a row without cells. Separators are
        // dropped wherever they stand, and a run of nothing else gives no block.
        Blocks blocks;
    } cases[] = {
        // Headings, dividers and their near misses.
        {"headings", lines({u"### Wiring", u"#### Power", u"### "}),
         {ManualHeading3{q(u"Wiring")}, ManualHeading4{q(u"Power")}, ManualHeading3{}}},
        {"indented heading is paragraph text", lines({u"  ### Wiring"}), {para(u"  ### Wiring")}},
        {"heading without its space", lines({u"###Wiring"}), {para(u"###Wiring")}},
        {"divider is exactly three hyphens", lines({u"---", u"", u"--- ", u"", u"----"}),
         {ManualDivider{}, para(u"--- "), para(u"----")}},
        {"blank lines only", lines({u"", u""}), {}},
        {"a tab is not an empty line", lines({u"\t"}), {para(u"\t")}},

        // Bullets.
        {"bullets with a nested item", lines({u"- a", u"  - b", u"* c"}), {bullets({u"a", u"  b", u"c"})}},
        {"bullet items keep their blanks", lines({u"-  a ", u"* \tb"}), {bullets({u" a ", u"\tb"})}},
        {"another line ends the run and is read again", lines({u"- a", u"### H", u"- b", u"text", u"more"}),
         {bullets({u"a"}), ManualHeading3{q(u"H")}, bullets({u"b"}), para(u"text more")}},
        {"three spaces do not nest", lines({u"- a", u"   - b"}), {bullets({u"a"}), para(u"   - b")}},
        {"a nested item alone is paragraph text", lines({u"  - b"}), {para(u"  - b")}},
        {"a nested item after a paragraph joins it", lines({u"text", u"  - b"}), {para(u"text   - b")}},
        {"no space after the marker", lines({u"-a", u"*bold* word"}), {para(u"-a *bold* word")}},

        // Numbered lists.
        {"two items", lines({u"1. First", u"2. Second"}), {numbered({u"First", u"Second"})}},
        {"a blank line makes two lists", lines({u"1. First", u"", u"2. Second"}),
         {numbered({u"First"}), numbered({u"Second"})}},
        {"written numbers are not kept", lines({u"1. A", u"5. B"}), {numbered({u"A", u"B"})}},
        {"a sentence that starts with a number", lines({u"3 panels fit. Then"}), {numbered({u"Then"})}},
        {"a continuation needs only a full stop", lines({u"1. A", u"3.5 mm pitch"}), {numbered({u"A", u"5 mm pitch"})}},
        {"a number and a full stop give no item", lines({u"1. A", u"2.", u"3. C"}), {numbered({u"A", u"C"})}},
        {"items are trimmed of blanks", lines({u"1. \t A\u00A0 ", u"2.\u2003B\r"}), {numbered({u"A", u"B\r"})}},
        {"a number without a full stop ends the run", lines({u"1. A", u"2 more"}), {numbered({u"A"}), para(u"2 more")}},
        {"a line without a number ends the run", lines({u"1. A", u"x. B"}), {numbered({u"A"}), para(u"x. B")}},
        {"a start needs a full stop and a space", lines({u"1.5 mm", u"1.\tTab"}), {para(u"1.5 mm 1.\tTab")}},
        {"other number characters", lines({u"\u00BD. Half", u"\u0663. Three", u"\U0001D7D9. Bold"}),
         {numbered({u"Half", u"Three", u"Bold"})}},
        {"an empty first item", lines({u"1. "}), {numbered({u""})}},

        // Paragraphs.
        {"lines join with one space, untrimmed", lines({u"a ", u" b"}), {para(u"a   b")}},
        {"a bold lead-in is a paragraph", lines({u"**Tips:**", u"- one"}), {para(u"**Tips:**"), bullets({u"one"})}},
        {"each opener ends a paragraph",
         lines({u"p", u"### H", u"p", u"#### I", u"p", u"- b", u"p", u"* b", u"p", u"| T |", u"p", u"---", u"p", u"7. n"}),
         {para(u"p"), ManualHeading3{q(u"H")}, para(u"p"), ManualHeading4{q(u"I")}, para(u"p"), bullets({u"b"}),
          para(u"p"), bullets({u"b"}), para(u"p"), table({u"T"}), para(u"p"), ManualDivider{}, para(u"p"),
          numbered({u"n"})}},
        {"separator-like lines join a paragraph", lines({u"text", u"|---|", u"|: x"}), {para(u"text |---| |: x")}},
        {"a bar without a space joins a paragraph", lines({u"text", u"|x|"}), {para(u"text |x|")}},
        {"a number without a full stop and space joins", lines({u"text", u"3.5 mm"}), {para(u"text 3.5 mm")}},

        // Tables.
        {"header, separator and one row", lines({u"| A | B |", u"|---|---|", u"| 1 | 2 |"}),
         {table({u"A", u"B"}, {{u"1", u"2"}})}},
        {"an empty cell vanishes", lines({u"| A | B | C |", u"| x |   | z |"}), {table({u"A", u"B", u"C"}, {{u"x", u"z"}})}},
        {"separators only give no block", lines({u"|---|---|", u"|:---|"}), {}},
        {"a header alone is a table", lines({u"| A |"}), {table({u"A"})}},
        {"a spaced separator is a data row", lines({u"| A |", u"| --- |"}), {table({u"A"}, {{u"---"}})}},
        {"separators go wherever they stand",
         lines({u"|:-|", u"| A | B |", u"|--|", u"| 1 | 2 |", u"|:---|---:|", u"| 3 | 4 | 5 |"}),
         {table({u"A", u"B"}, {{u"1", u"2"}, {u"3", u"4", u"5"}})}},
        {"the run goes on over any bar line", lines({u"|:x|", u"|y|", u"|", u"z"}),
         {table({u":x"}, {{u"y"}, {}}), para(u"z")}},
        {"a bar alone starts nothing", lines({u"|x|"}), {para(u"|x|")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseManualBlocks(c.lines), c.blocks) << c.name;
}

// Empty cells are dropped rather than kept as blanks, which also removes the empty ends outside
// the outer bars. Later cells therefore move left: in "| A |   | C |" the "C" becomes the second
// cell.
TEST(ManualParser, TableRowCells)
{
    const struct
    {
        const char16_t *line;
        // Trimming takes tabs, the no-break space and the ideographic space, but not the carriage
        // return, so "| a |\r" ends with a second cell holding "\r". Blanks inside a cell stay, as
        // in "a b  c".
        QStringList cells;
    } cases[] = {
        {u"| A | B |", lines({u"A", u"B"})},
        {u"| A |   | C |", lines({u"A", u"C"})},
        {u"|\tA\u00A0|\u3000B|", lines({u"A", u"B"})},
        {u"| a b  c |", lines({u"a b  c"})},
        {u"| a | b", lines({u"a", u"b"})},
        {u"| a |\r", lines({u"a", u"\r"})},
        {u"| **Bold** | `code` |", lines({u"**Bold**", u"`code`"})},
        {u"|||", {}},
        {u"no bars", lines({u"no bars"})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(splitManualTableRow(q(c.line)), c.cells) << QString::fromUtf16(c.line).toStdString();
}

// The first line that is not a separator becomes the header, wherever it stands, and the later
// ones become rows of their own width. With no such line, as in an empty run, there is no table.
TEST(ManualParser, TablesFromRuns)
{
    EXPECT_EQ(parseManualTable(lines({u"|--|", u"|:-|", u"|:---|", u"|---|"})), std::nullopt);
    EXPECT_EQ(parseManualTable({}), std::nullopt);
    EXPECT_EQ(parseManualTable(lines({u"|---|", u"|x|"})), table({u"x"}));
    EXPECT_EQ(parseManualTable(lines({u"| A | B |", u"| 1 |", u"| 1 | 2 | 3 |"})),
              table({u"A", u"B"}, {{u"1"}, {u"1", u"2", u"3"}}));
}

// Numbers 1 to 9 have an icon each. The neighbours 0 and 10, a negative number and both ends of
// the 64-bit range must fall back to "doc.text", because a chapter may carry any of these numbers.
TEST(ManualParser, ChapterIcons)
{
    const std::pair<int64_t, const char *> cases[] = {
        {1, "scope"},   {2, "play.circle"},       {3, "rectangle.3.group"}, {4, "folder"},
        {5, "archivebox"}, {6, "keyboard"},       {7, "square.grid.3x3"},   {8, "cpu"},
        {9, "videoprojector"}, {0, "doc.text"},   {-1, "doc.text"},         {10, "doc.text"},
        {INT64_MIN, "doc.text"}, {INT64_MAX, "doc.text"},
    };
    for (const auto &[number, icon] : cases)
        EXPECT_EQ(manualSectionIcon(number), QString::fromLatin1(icon)) << number;
}

// Texts made of the dialect's markers in random order: the parser ends, keeps every valid
// chapter line as a chapter in order, and reads every heading and divider line as one.
TEST(ManualParser, GeneratedTextsKeepEveryChapter)
{
    // The pieces are fragments as well as whole markers, so that joining them also forms markers:
    // "#" followed by "## " makes "### ".
    const QStringList pieces = lines({u"", u"### ", u"#### ", u"---", u"| ", u"|---", u"|:", u"|", u"- ", u"* ",
                                      u"  - ", u"1. ", u"3.", u"\u00BD. ", u". ", u".", u" ", u"\t", u"\r", u"#",
                                      u"## ", u"-", u"word", u"**b**", u"`c`", u"[l](#3-x)", u"9"});
    // Chapter-like lines that must not count.
    const QStringList invalidChapterLines = lines({u"## 3.Title", u"## . Title", u"## x. Title", u"## 3 . Title",
                                                   u"##3. Title", u"## 99999999999999999999. Big", u"## 1 ."});
    // The seed is printed with every failure, and running that seed alone gives the same text
    // again.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 random(seed);
        // Gives a value from 0 to n - 1, so n must be above zero. The standard fixes the numbers
        // of mt19937 but not those of its distributions, so the plain remainder keeps a seed's
        // text the same on every platform.
        const auto pick = [&](int n) { return int(random() % unsigned(n)); };

        // What one chapter must contain, collected while its text is written. Level three headings
        // are kept with their text and order; level four headings and dividers are only counted.
        struct Expected
        {
            int64_t number;
            QString title;
            QStringList headings3;
            int headings4 = 0;
            int dividers = 0;
        };
        std::vector<Expected> expected;
        QStringList text;
        const int lineCount = 1 + pick(120);
        for (int l = 0; l < lineCount; ++l) {
            if (pick(12) == 0) {
                // The range is -5 to 19, so negative numbers, zero, numbers without an icon of
                // their own and repeated numbers all can occur.
                const int64_t number = pick(25) - 5;
                // Some numbers written with a plus sign and a leading zero, as "+07".
                const QString written = number >= 0 && pick(3) == 0 ? QStringLiteral("+0") + QString::number(number)
                                                                     : QString::number(number);
                const QString title = QStringLiteral("T%1").arg(l) + pieces.at(pick(pieces.size()));
                text.append(QStringLiteral("## ") + written + QStringLiteral(". ") + title);
                expected.push_back({number, title, {}});
                continue;
            }
            // Such a line goes into the text but not into `expected`: the parser drops it, and the
            // lines after it still count for the chapter before.
            if (pick(20) == 0) {
                text.append(invalidChapterLines.at(pick(invalidChapterLines.size())));
                continue;
            }
            QString line;
            // Counts down to and including zero, so a line has one to four pieces. An empty line
            // comes about only when the empty piece is all that was picked.
            for (int p = pick(4); p >= 0; --p)
                line += pieces.at(pick(pieces.size()));
            // Pieces can join into a real chapter line, as "## ", "9", ". " and "word" do. The
            // blank in front turns it into body text, so only the branch above creates chapters.
            // The test is made on the joined line because "#", "#" and " " also form the marker.
            if (line.startsWith(QLatin1String("## ")))
                line.prepend(u' ');
            text.append(line);
            // Text before the first chapter is lost in the parser, so its headings and dividers
            // must not be counted.
            if (expected.empty())
                continue;
            // The whole line decides, not the pieces, as three single hyphens also make a divider.
            // No open run has to be tracked, since a heading or divider line ends a paragraph,
            // list or table wherever it comes. mid(4) cuts off "### " and keeps the rest
            // untrimmed.
            if (line.startsWith(QLatin1String("### ")))
                expected.back().headings3.append(line.mid(4));
            else if (line.startsWith(QLatin1String("#### ")))
                ++expected.back().headings4;
            else if (line == QLatin1String("---"))
                ++expected.back().dividers;
        }

        const std::vector<ManualSection> sections = parseManual(text.join(u'\n'));
        // An assertion, because the loop below uses one index for both vectors and they must have
        // the same length.
        ASSERT_EQ(sections.size(), expected.size()) << "seed " << seed;
        for (size_t s = 0; s < sections.size(); ++s) {
            const ManualSection &got = sections[s];
            const Expected &want = expected[s];
            EXPECT_EQ(got.number, want.number) << "seed " << seed;
            // The id is built from the parsed number, not from its written form: "+07" must give
            // "section7".
            EXPECT_EQ(got.id, QStringLiteral("section") + QString::number(want.number)) << "seed " << seed;
            EXPECT_EQ(got.title, want.title) << "seed " << seed;
            QStringList headings3;
            int headings4 = 0;
            int dividers = 0;
            for (const ManualBlock &block : got.blocks) {
                if (const auto *h = std::get_if<ManualHeading3>(&block))
                    headings3.append(h->text);
                // The bool adds 1 for a match and 0 otherwise.
                headings4 += std::holds_alternative<ManualHeading4>(block);
                dividers += std::holds_alternative<ManualDivider>(block);
                if (const auto *n = std::get_if<ManualNumberedList>(&block)) {
                    // A numbered list needs at least one item, though the item itself may be
                    // empty, as after a lone "1. ".
                    EXPECT_FALSE(n->items.isEmpty()) << "seed " << seed;
                }
                if (const auto *t = std::get_if<ManualTable>(&block)) {
                    // A null QString compares equal to an empty one, so this finds any empty cell.
                    // A row without cells passes.
                    for (const QStringList &row : t->rows)
                        EXPECT_FALSE(row.contains(QString())) << "seed " << seed;
                }
            }
            EXPECT_EQ(headings3, want.headings3) << "seed " << seed;
            EXPECT_EQ(headings4, want.headings4) << "seed " << seed;
            EXPECT_EQ(dividers, want.dividers) << "seed " << seed;
        }
    }
}

} // namespace
} // namespace vm
