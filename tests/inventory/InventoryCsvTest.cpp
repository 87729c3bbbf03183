// The inventory CSV format: lines, fields, items, and fields written so that they read back,
// here and in python3's csv module.

#include "inventory/InventoryCsv.h"

#include "InventoryTestSupport.h"
#include "model/Text.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <limits>

namespace vm {
namespace {

using namespace Qt::Literals::StringLiterals;

// Reading runs from text to lines with splitInventoryLines, from a line to fields with
// parseCSVLine, and from there to a map of items with parseInventoryText, or with the file
// functions that check size and encoding first. Writing runs the other way, csvField quoting one
// value and newItemLine joining a whole line. The tests take each stage alone, then send written
// lines back through the readers. Lines are split before quotes are looked at, so a quoted field
// cannot hold a line break.
TEST(InventoryCsv, LinesSplitAtEveryLineBreak)
{
    struct Case
    {
        QString text;
        QStringList lines;
    };
    // Text that ends in a break gives a last empty line, and empty text gives one empty line
    // rather than none. Callers therefore have to ignore blank lines themselves.
    const Case cases[] = {
        {u"a\nb\n"_s, {u"a"_s, u"b"_s, u""_s}},
        // A carriage return and line feed are two breaks: an empty line between them.
        {u"a\r\nb"_s, {u"a"_s, u""_s, u"b"_s}},
        {u"a\rb\vc\fd"_s, {u"a"_s, u"b"_s, u"c"_s, u"d"_s}},
        {u"a\u0085b\u2028c\u2029d"_s, {u"a"_s, u"b"_s, u"c"_s, u"d"_s}},
        {u""_s, {u""_s}},
        // Tabs and other spaces are not line breaks.
        {u"a\tb\u00A0c"_s, {u"a\tb\u00A0c"_s}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(splitInventoryLines(c.text), c.lines) << c.text.toStdString();
}

TEST(InventoryCsv, FieldsFollowTheQuotesWhereverTheyStand)
{
    struct Case
    {
        QString line;
        QStringList fields;
    };
    // A quote switches quoting on or off, and a doubled quote stands for a quote character only
    // while quoting is on. In "24"" Level" the pair falls inside quotes and leaves one quote, but
    // in x""y the same pair opens and closes at once and leaves xy.
    const Case cases[] = {
        {u"a,b,c"_s, {u"a"_s, u"b"_s, u"c"_s}},
        {u""_s, {u""_s}},
        {u"a,,b,"_s, {u"a"_s, u""_s, u"b"_s, u""_s}},
        {u"\"Cable, 10m\",3,Signal,,2"_s, {u"Cable, 10m"_s, u"3"_s, u"Signal"_s, u""_s, u"2"_s}},
        {u"\"24\"\" Level\",0,Accessories,,"_s, {u"24\" Level"_s, u"0"_s, u"Accessories"_s, u""_s, u""_s}},
        // Quoting starts and ends inside a field.
        {u"a\"b,c\"d"_s, {u"ab,cd"_s}},
        {u"x\"\"y,z"_s, {u"xy"_s, u"z"_s}},
        {u"\"\",1"_s, {u""_s, u"1"_s}},
        // An unclosed quote runs to the end of the line.
        {u"\"open, still,1"_s, {u"open, still,1"_s}},
        // Spaces are kept here; the reader trims the fields it uses.
        {u" spaced , x "_s, {u" spaced "_s, u" x "_s}},
        // A quote or comma is one whatever marks or joiners stand beside it.
        {u"\"\u0301a,b"_s, {u"\u0301a,b"_s}},
        {u"a,\u0301b,c"_s, {u"a"_s, u"\u0301b"_s, u"c"_s}},
        {u"a\u0600,\u200Db"_s, {u"a\u0600"_s, u"\u200Db"_s}},
        {u"\"55\"\"\u0301 Panel\",2"_s, {u"55\"\u0301 Panel"_s, u"2"_s}},
        // Whole characters beyond 16 bits pass untouched.
        {u"\U0001F3A4 Mic,2"_s, {u"\U0001F3A4 Mic"_s, u"2"_s}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseCSVLine(c.line), c.fields) << c.line.toStdString();
}

// Random texts with a fixed seed, so a failing round comes back on the next run. Each goes through
// newItemLine and parseCSVLine, which between them may change nothing but line breaks.
TEST(InventoryCsv, WrittenFieldsReadBackAsWrittenWhateverStandsBesideAQuoteOrComma)
{
    test::TextGenerator random(82);
    for (int round = 0; round < 2000; ++round) {
        const QString name = random.text();
        const QString category = random.text();
        const QString notes = random.text();
        const QString line = newItemLine(name, category, notes);
        SCOPED_TRACE(line.toStdString());
        // One line whatever the texts held; each field as written, line breaks as spaces.
        ASSERT_EQ(splitInventoryLines(line).size(), 1);
        // Edge spaces are expected to survive here, as parseCSVLine does not trim. The second
        // field is the stock of 0 that a new line starts with, and the last is the empty cases
        // field.
        EXPECT_EQ(parseCSVLine(line),
                  (QStringList{lineBreaksAsSpaces(name), u"0"_s, lineBreaksAsSpaces(category), lineBreaksAsSpaces(notes),
                               QString()}));
        // A field alone on its line must also stay one field, whatever commas it holds.
        EXPECT_EQ(parseCSVLine(csvField(name)), QStringList{lineBreaksAsSpaces(name)});
    }
}

TEST(InventoryCsv, ItemsOfAFile)
{
    using Items = std::map<QString, InventoryEntry>;
    const QString header = kInventoryHeader + u"\n"_s;
    struct Case
    {
        const char *name;
        QString text;
        Items items;
    };
    const Case cases[] = {
        {"header only", kInventoryHeader, {}},
        {"header and line break", header, {}},
        {"one line without a break", u"Widget,4"_s, {}},
        {"quoted name with a comma", header + u"\"Cable, 10m\",3,Signal,,2\n"_s,
         {{u"Cable, 10m"_s, {3, u"Signal"_s, u""_s, 2}}}},
        {"spaces around name and stock dropped", header + u"  Widget \t,  7 ,\u00A0Power\u00A0, note ,\n"_s,
         {{u"Widget"_s, {7, u"Power"_s, u"note"_s, 0}}}},
        {"stock not a number", header + u"Widget,abc,Signal,,x\n"_s, {{u"Widget"_s, {0, u"Signal"_s, u""_s, 0}}}},
        {"line without a comma ignored", header + u"Widget\nBolt,2\n"_s, {{u"Bolt"_s, {2, u""_s, u""_s, 0}}}},
        {"empty name ignored", header + u"  ,5,Signal\n"_s, {}},
        {"fields after the fifth ignored", header + u"Bolt,1,Signal,n,3,extra,more\n"_s,
         {{u"Bolt"_s, {1, u"Signal"_s, u"n"_s, 3}}}},
        {"the later line wins", header + u"Bolt,1\nBolt,9,Power\n"_s, {{u"Bolt"_s, {9, u"Power"_s, u""_s, 0}}}},
        {"names differing in case are two items", header + u"Bolt,1\nbolt,2\n"_s,
         {{u"Bolt"_s, {1, u""_s, u""_s, 0}}, {u"bolt"_s, {2, u""_s, u""_s, 0}}}},
        {"carriage-return line ends", kInventoryHeader + u"\r\nA,1\r\nB,2\r\n"_s,
         {{u"A"_s, {1, u""_s, u""_s, 0}}, {u"B"_s, {2, u""_s, u""_s, 0}}}},
        {"line 1 skipped whatever it holds", u"A,1\nB,2\n"_s, {{u"B"_s, {2, u""_s, u""_s, 0}}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseInventoryText(c.text), c.items) << c.name;
}

// Each text is tried in the stock field and in the cases field, because both must follow the same
// rules: an optional sign, ASCII digits, spaces allowed only at the edges, and the range of a
// signed 64-bit integer.
TEST(InventoryCsv, StockAndCasesAreStrictWholeNumbers)
{
    const int64_t max = std::numeric_limits<int64_t>::max();
    const int64_t min = std::numeric_limits<int64_t>::min();
    struct Case
    {
        QString field;
        int64_t value;
    };
    // A number out of range gives 0 instead of the nearest limit: 9223372036854775807 is kept, and
    // one more reads as 0. Text that is only partly a number gives 0 as well, so "1.5" is not cut
    // down to 1.
    const Case cases[] = {
        {u"12"_s, 12},
        {u"+5"_s, 5},
        {u"-3"_s, -3},
        {u"\t 8\u00A0"_s, 8},
        {u"007"_s, 7},
        {u"9223372036854775807"_s, max},
        {u"-9223372036854775808"_s, min},
        {u"9223372036854775808"_s, 0},
        {u"1.5"_s, 0},
        {u"1 000"_s, 0},
        {u"+-1"_s, 0},
        {u"-"_s, 0},
        {u""_s, 0},
        {u"0x10"_s, 0},
        {u"\u0663"_s, 0}, // an Arabic-Indic digit
        {u"\uFF11"_s, 0}, // a full-width digit
    };
    for (const Case &c : cases) {
        const QString stock = kInventoryHeader + u"\nItem,"_s + c.field + u",,,\n"_s;
        // Item, 0 and two empty fields come first, which puts the tested text fifth, where the
        // cases are read.
        const QString cases5 = kInventoryHeader + u"\nItem,0,,,"_s + c.field + u"\n"_s;
        EXPECT_EQ(parseInventoryText(stock).at(u"Item"_s).inStock, c.value) << c.field.toStdString();
        EXPECT_EQ(parseInventoryText(cases5).at(u"Item"_s).cases, c.value) << c.field.toStdString();
    }
}

TEST(InventoryCsv, FilesThatAreNotUtf8HaveNoItems)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.csv"));
    const QString bad = dir.filePath(QStringLiteral("bad.csv"));
    const QString withMark = dir.filePath(QStringLiteral("bom.csv"));
    ASSERT_TRUE(test::writeBytes(good, "H\nStänder,4\n"));
    // Here \xe4 is a lone Latin-1 byte, not valid UTF-8. The escape ends there because n is no
    // hexadecimal digit. The Bolt line is valid by itself, yet it is lost too: one bad byte
    // refuses the whole file.
    ASSERT_TRUE(test::writeBytes(bad, "H\nSt\xe4nder,4\nBolt,2\n"));
    ASSERT_TRUE(test::writeBytes(withMark, "\xef\xbb\xbfH\nBolt,2\n"));

    EXPECT_EQ(parseInventoryFile(good).size(), 1u);
    EXPECT_EQ(parseInventoryFile(good).count(QString::fromUtf8("Ständer")), 1u);
    EXPECT_TRUE(parseInventoryFile(bad).empty());
    // A missing file and a folder in a file's place both read as no items. A caller that must tell
    // these from an empty inventory needs readInventoryFile and its reason.
    EXPECT_TRUE(parseInventoryFile(dir.filePath(QStringLiteral("missing.csv"))).empty());
    EXPECT_TRUE(parseInventoryFile(dir.path()).empty());
    QString reason;
    EXPECT_FALSE(readUtf8Text(bad, &reason));
    EXPECT_FALSE(reason.isEmpty());
    // A byte-order mark is not part of the text.
    EXPECT_EQ(readUtf8Text(withMark), std::optional<QString>(QStringLiteral("H\nBolt,2\n")));

    // A file beyond the limit is not read at all (a sparse one here: quick to make).
    const QString huge = dir.filePath(QStringLiteral("huge.csv"));
    ASSERT_TRUE(test::writeBytes(huge, "H\nBolt,2\n"));
    // The file still begins with a valid item, so the empty result can only come from its size,
    // one byte past the limit.
    ASSERT_TRUE(QFile::resize(huge, kMaxInventoryFileBytes + 1));
    EXPECT_TRUE(parseInventoryFile(huge).empty());
    EXPECT_FALSE(readUtf8Text(huge, &reason));
    EXPECT_EQ(reason, inventoryFileTooLargeReason());
}

TEST(InventoryCsv, MoreItemLinesThanAnInventoryMayHoldAreRefused)
{
    // Lines that are no items (blank, one field, no name) and repeated names count as nothing
    // and as lines respectively: the limit bounds the work, not the map.
    const auto file = [](qsizetype itemLines, const QString &extra) {
        QString text = u"Canonical Name,In Stock\n"_s + extra;
        for (qsizetype i = 0; i < itemLines; ++i)
            text += u"Item "_s + QString::number(i % 1000) + u",1\n"_s;
        return text;
    };
    struct Case
    {
        const char *name;
        QString text;
        bool read;
    };
    // The limit itself is still accepted. In the last row the five extra lines stand before a full
    // set of items, so counting even one of them as an item would refuse the file.
    const Case cases[] = {
        {"the limit", file(kMaxInventoryItems, QString()), true},
        {"one line more", file(kMaxInventoryItems + 1, QString()), false},
        {"lines that are no items", file(kMaxInventoryItems, u"\n\nno comma\n,5\n  ,5\n"_s), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString reason;
        // Given a place for the reason, the function returns an optional, empty when the text is
        // refused. Without one it returns the map directly.
        const auto items = parseInventoryText(c.text, &reason);
        EXPECT_EQ(items.has_value(), c.read);
        // The reason stays empty when the text is read.
        EXPECT_EQ(reason, c.read ? QString() : inventoryHasTooManyItemsReason());
        if (items) {
            EXPECT_EQ(*items, parseInventoryText(c.text));
        }
    }
    EXPECT_EQ(inventoryHasTooManyItemsReason(),
              u"The file lists more than 100,000 items, more than an inventory may hold."_s);

    // A file says the same, and a file that is read has its items.
    QTemporaryDir dir;
    const QString many = dir.filePath(u"many.csv"_s);
    ASSERT_TRUE(test::writeBytes(many, file(kMaxInventoryItems + 1, QString()).toUtf8()));
    QString reason;
    // readInventoryFile tells a refusal from a file without items, while parseInventoryFile gives
    // an empty map for both.
    EXPECT_EQ(readInventoryFile(many, &reason), std::nullopt);
    EXPECT_EQ(reason, inventoryHasTooManyItemsReason());
    EXPECT_TRUE(parseInventoryFile(many).empty());
    const QString two = dir.filePath(u"two.csv"_s);
    ASSERT_TRUE(test::writeBytes(two, "H\nBolt,2\nNut,3\n"));
    EXPECT_EQ(readInventoryFile(two).value_or(std::map<QString, InventoryEntry>{}).size(), 2u);
}

TEST(InventoryCsv, WrittenFieldsReadBackAlikeHereAndInPython)
{
    struct Case
    {
        QString value;
        QString written;
        QString ours;   // our reader trims the edges
        QString python; // python keeps what was quoted
    };
    // A value with a space or tab at its edge is quoted, so python returns " padded" with its tab,
    // while our reader trims to "padded" in spite of the quotes. A CR LF inside a value becomes
    // one space here, although the line splitter counts it as two breaks.
    const Case cases[] = {
        {u"Plain"_s, u"Plain"_s, u"Plain"_s, u"Plain"_s},
        {u""_s, u""_s, u""_s, u""_s},
        {u"Cable, 10m"_s, u"\"Cable, 10m\""_s, u"Cable, 10m"_s, u"Cable, 10m"_s},
        {u"24\" Level"_s, u"\"24\"\" Level\""_s, u"24\" Level"_s, u"24\" Level"_s},
        {u"\"Quoted\""_s, u"\"\"\"Quoted\"\"\""_s, u"\"Quoted\""_s, u"\"Quoted\""_s},
        {u"a \"b\", c"_s, u"\"a \"\"b\"\", c\""_s, u"a \"b\", c"_s, u"a \"b\", c"_s},
        // Line breaks would end the line: they become spaces.
        {u"Two\nLines\r\nHere"_s, u"Two Lines Here"_s, u"Two Lines Here"_s, u"Two Lines Here"_s},
        {u" padded\t"_s, u"\" padded\t\""_s, u"padded"_s, u" padded\t"_s},
        {u"Ständer \U0001F3A4"_s, u"Ständer \U0001F3A4"_s, u"Ständer \U0001F3A4"_s, u"Ständer \U0001F3A4"_s},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fields.csv"));
    // The index comes from the address of the case, so the argument has to be a reference into the
    // array and not a copy. It keeps names unique and not empty: the eighth row becomes
    // "#7:padded". Using the trimmed text lets both readers return the name unchanged.
    const auto nameOf = [&cases](const Case &c) { return u"#"_s + QString::number(&c - cases) + u":"_s + c.ours; };
    QString text = kInventoryHeader + u"\n"_s;
    for (const Case &c : cases) {
        EXPECT_EQ(csvField(c.value), c.written) << c.value.toStdString();
        // The value goes in as category and as notes, so one line tests it in the middle of the
        // line and in front of the last comma.
        text += newItemLine(nameOf(c), c.value, c.value) + u"\n"_s;
    }
    ASSERT_TRUE(test::writeBytes(path, text.toUtf8()));

    const std::vector<QStringList> rows = test::pythonCsvRows(path);
    ASSERT_EQ(rows.size(), std::size(cases) + 1);
    const auto items = parseInventoryFile(path);
    ASSERT_EQ(items.size(), std::size(cases));
    for (const Case &c : cases) {
        const QString name = nameOf(c);
        SCOPED_TRACE(name.toStdString());
        // The header takes row 0, so case n is found in row n + 1.
        EXPECT_EQ(rows[size_t(&c - cases) + 1], (QStringList{name, u"0"_s, c.python, c.python, u""_s}));
        ASSERT_EQ(items.count(name), 1u);
        EXPECT_EQ(items.at(name), (InventoryEntry{0, c.ours, c.ours, 0}));
    }
}

} // namespace
} // namespace vm
