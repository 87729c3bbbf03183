// The generated GENERIC inventory: byte for byte the typed reference file, read alike by
// python3's csv module and by our reader.

#include "inventory/GenericInventory.h"
#include "inventory/InventoryCsv.h"
#include "model/GearCategory.h"

#include "InventoryTestSupport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <map>

namespace vm {
namespace {

using namespace Qt::Literals::StringLiterals;

// The generated text is compared with a stored reference file, then written to disk and read by
// two independent readers, python's csv module and parseInventoryFile. The second test walks
// python's rows and looks each one up in our map, so a quoting fault that only one reader forgives
// still shows. Both tests start from genericInventoryCSV and share no state.
TEST(GenericInventory, TextIsTheReferenceFileByteForByte)
{
    const QByteArray reference = test::readFile(test::dataPath(QStringLiteral("inventory/GENERIC.csv")));
    ASSERT_FALSE(reference.isEmpty());
    EXPECT_EQ(genericInventoryCSV().toUtf8(), reference);
}

TEST(GenericInventory, ReadsAs158ItemsInTheirCategories)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("GENERIC.csv"));
    ASSERT_TRUE(test::writeBytes(path, genericInventoryCSV().toUtf8()));

    const std::vector<QStringList> rows = test::pythonCsvRows(path);
    // The header row makes 159 out of 158 items. As the map below also has 158 entries, no two
    // rows share a name.
    ASSERT_EQ(rows.size(), 159u);
    for (const QStringList &row : rows)
        EXPECT_EQ(row.size(), 5) << row.join(u'|').toStdString();
    EXPECT_EQ(rows.front().join(u','), kInventoryHeader);

    const auto items = parseInventoryFile(path);
    ASSERT_EQ(items.size(), 158u);
    std::map<GearCategory, int> counts;
    for (size_t i = 1; i < rows.size(); ++i) {
        const QStringList &row = rows[i];
        // Both readers agree on every line.
        ASSERT_EQ(items.count(row[0]), 1u) << row[0].toStdString();
        const InventoryEntry &entry = items.at(row[0]);
        // A row holds name, stock, category, notes and cases, whereas an entry is built as stock,
        // category, notes and cases. Generated items have no stock and no cases, hence the two
        // zeros.
        EXPECT_EQ(entry, (InventoryEntry{0, row[2], row[3], 0}));
        ++counts[lenientInit(entry.category)];
    }
    // The numbers add up to 158. Whole maps are compared, so an item that lands in a category not
    // named here adds a key and fails the test.
    const std::map<GearCategory, int> expected = {
        {GearCategory::fixtures, 26},       {GearCategory::specialFixtures, 17}, {GearCategory::riggingHanging, 10},
        {GearCategory::riggingFloor, 18},   {GearCategory::riggingHardware, 1},  {GearCategory::signal, 30},
        {GearCategory::power, 14},          {GearCategory::accessories, 42},
    };
    EXPECT_EQ(counts, expected);

    struct Line
    {
        QString name;
        QString notes;
    };
    // A table value of 62.5 W drops its fraction; 18.95956 lb is written with one decimal.
    const Line lines[] = {
        {QStringLiteral("Lightking RD(O)3"), QStringLiteral("500x500mm | 128x128px | 62W/panel | 19.0lbs/panel | 4500 nits")},
        {QStringLiteral("ROE Graphite"), QStringLiteral("500x1000mm | 192x384px | 320W/panel | 19.8lbs/panel | 1500 nits")},
        {QString::fromUtf8("Lightking RD2.8 (500×1000)"),
         QStringLiteral("500x1000mm | 176x352px | 100W/panel | 35.3lbs/panel | 900 nits")},
        {QStringLiteral("24\" Level"), QString()},
    };
    for (const Line &line : lines)
        EXPECT_EQ(items.at(line.name).notes, line.notes) << line.name.toStdString();
}

} // namespace
} // namespace vm
