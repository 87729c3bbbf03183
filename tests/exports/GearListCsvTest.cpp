// The gear-list CSV text: the documented line, quotes doubled so every row keeps its seven
// fields, and the file read back by python3's csv module.

#include "GearCsvChecks.h"

#include "exports/GearListCsv.h"
#include "store/WholeFileWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <limits>

namespace vm {
namespace {

// The total is not set here: it comes from total(), which works on the calculated and spare
// counts.
GearItem item(const QString &name, GearCategory category, int64_t calculated, int64_t spare, int64_t cases,
              const QString &notes = QString())
{
    GearItem line;
    line.name = name;
    line.category = category;
    line.calculated = calculated;
    line.spare = spare;
    line.casesNeeded = cases;
    line.notes = notes;
    return line;
}

TEST(GearListCsv, LinesAreWrittenAsASpreadsheetReadsThem)
{
    struct Case
    {
        GearItem item;
        QString line;
    };
    // In order: a plain row, where 60 + 4 gives 64 and empty notes are still written as a quoted
    // empty field; a comma in the notes and a non-ASCII dash in the category; a quote and a line
    // break inside fields, so 12" becomes 12"" within its quotes; and outer spaces kept, with a
    // total that stays at the int64_t maximum instead of overflowing when 5 is added.
    const std::vector<Case> cases{
        {item(QStringLiteral("ROE Black Pearl 2 V2"), GearCategory::fixtures, 60, 4, 0),
         QStringLiteral("\"ROE Black Pearl 2 V2\",\"Fixtures\",60,4,64,0,\"\"")},
        {item(QStringLiteral("Truss 3m"), GearCategory::riggingHanging, 0, 2, 1, QStringLiteral("Spans, bolts")),
         QStringLiteral(u"\"Truss 3m\",\"Rigging – Hanging\",0,2,2,1,\"Spans, bolts\"")},
        {item(QStringLiteral("12\" Cable"), GearCategory::signal, 1234567, 0, 12, QStringLiteral("say \"spare\"\nnext line")),
         QStringLiteral("\"12\"\" Cable\",\"Signal\",1234567,0,1234567,12,\"say \"\"spare\"\"\nnext line\"")},
        {item(QStringLiteral(" Hub "), GearCategory::control, std::numeric_limits<int64_t>::max(), 5, 0),
         QStringLiteral("\" Hub \",\"Control & Networking\",9223372036854775807,5,9223372036854775807,0,\"\"")},
    };
    std::vector<GearItem> items;
    QString expected = QStringLiteral("Item,Category,Calculated,Spare,Total,Cases,Notes\n");
    for (const Case &c : cases) {
        // Each item is first built alone, so a mismatch points at one row; the joined text then
        // shows that the header is written once, however many items follow.
        EXPECT_EQ(buildGearListCSV({c.item}), QStringLiteral("Item,Category,Calculated,Spare,Total,Cases,Notes\n") + c.line
                                                   + QLatin1Char('\n'));
        items.push_back(c.item);
        expected += c.line + QLatin1Char('\n');
    }
    const QString text = buildGearListCSV(items);
    EXPECT_EQ(text, expected);

    // An independent reader gets every field back exactly, seven to a row.
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("gear.csv"));
    ASSERT_TRUE(writeWholeFile(path, text.toUtf8()));
    const test::CsvReadBack read = test::readCsvFile(path);
    // Four items must give five rows with the header, so the line break inside the third item's
    // notes must not start a new row. Fatal, because the rows are indexed below.
    ASSERT_EQ(read.rows.size(), items.size() + 1);
    EXPECT_EQ(read.rows[0], QStringList({QStringLiteral("Item"), QStringLiteral("Category"), QStringLiteral("Calculated"),
                                         QStringLiteral("Spare"), QStringLiteral("Total"), QStringLiteral("Cases"),
                                         QStringLiteral("Notes")}));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const GearItem &line = items[i];
        // Compared with the item's own values rather than the expected line, so the doubled quotes
        // must come back single. Row 0 is the header, hence i + 1.
        EXPECT_EQ(read.rows[i + 1],
                  QStringList({line.name, storedText(line.category), QString::number(line.calculated),
                               QString::number(line.spare), QString::number(line.total()),
                               QString::number(line.casesNeeded), line.notes}));
    }
    EXPECT_FALSE(read.byteOrderMark);
    EXPECT_FALSE(read.carriageReturn);
    EXPECT_TRUE(read.finalLineFeed);
}

TEST(GearListCsv, TheProposedNameFollowsTheActiveClient)
{
    const QString northHall = QStringLiteral("North Hall");
    const QString punctuation = QStringLiteral("?!*");
    EXPECT_EQ(gearListCsvFileName(&northHall), QStringLiteral("North Hall_gear_list.csv"));
    EXPECT_EQ(gearListCsvFileName(nullptr), QStringLiteral("gear_gear_list.csv"));
    EXPECT_EQ(gearListCsvFileName(&punctuation), QStringLiteral("_gear_list.csv"));
}

} // namespace
} // namespace vm
