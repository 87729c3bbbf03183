#include "summary/ui/GearTableWidget.h"

#include "grid/RenderColors.h"
#include "support/PixelCounts.h"
#include "support/RecordingPaintDevice.h"
#include "support/ScopedAppPalette.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace vm;
using vm::test::ScopedAppPalette;

namespace {

GearItem line(const QString &name, GearCategory category, int64_t calculated, int64_t spare, QString notes = {})
{
    GearItem item;
    item.name = name;
    item.category = category;
    item.calculated = calculated;
    item.spare = spare;
    item.notes = std::move(notes);
    return item;
}

using Kind = GearTableWidget::RowKind;

} // namespace

TEST(GearTableWidget, RowsFollowTheShownCategories)
{
    GearTableWidget table;
    table.resize(1400, 100);
    table.setGearList({
        line("Cable", GearCategory::signal, 3, 0),
        line("Stock", GearCategory::inventoryOnly, 5, 0),
        line("Pipe", GearCategory::riggingHanging, 0, 2),
        line("Fiber", GearCategory::signal, 1, 1, "Added from ACME inventory"),
    });
    std::vector<Kind> kinds;
    for (const auto &row : table.rows())
        kinds.push_back(row.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::header, Kind::band, Kind::item, Kind::band, Kind::item, Kind::item}));
    const auto rows = table.rows();
    // The table stops at its widest, and a line with notes takes a second line.
    EXPECT_EQ(rows[0].box.width(), 1220);
    EXPECT_GT(rows[5].box.height(), rows[4].box.height());
    EXPECT_GE(table.sizeHint().height(), static_cast<int>(rows.back().box.bottom()));

    // No printable line: the header alone.
    table.setGearList({line("Stock", GearCategory::inventoryOnly, 5, 0), line("None", GearCategory::power, 0, 0)});
    EXPECT_EQ(table.rows().size(), 1u);
}

TEST(GearTableWidget, PaintsBandsInBothAppearances)
{
    for (const bool dark : {false, true}) {
        ScopedAppPalette palette(dark);
        GearTableWidget table;
        table.setGearList({line("Cable", GearCategory::signal, 3, 0), line("Pipe", GearCategory::power, 2, 1)});
        table.resize(600, table.sizeHint().height());
        const QImage image = table.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const auto rows = table.rows();
        // The band is tinted with the accent; an item row is not.
        const QRect band = rows[1].box.toAlignedRect().adjusted(200, 2, -200, -2);
        const QRect item = rows[2].box.toAlignedRect().adjusted(200, 2, -200, -2);
        const QColor bandColour = image.pixelColor(band.center());
        const QColor itemColour = image.pixelColor(item.center());
        EXPECT_GT(bandColour.blue() - bandColour.green(), itemColour.blue() - itemColour.green()) << dark;
        // Text shows in the rows.
        int ink = 0;
        for (int x = 0; x < 120; ++x)
            ink += std::abs(image.pixelColor(x, static_cast<int>(rows[2].box.center().y())).lightness() -
                            itemColour.lightness()) > 60;
        EXPECT_GT(ink, 2) << dark;
    }
}

// A note longer than its cell, such as a processor line's warning, wraps onto more lines rather
// than being cut: the row grows as the table narrows, and the table's height follows its width.
TEST(GearTableWidget, LongNotesWrapAndTheRowGrowsToHoldThem)
{
    const QString notes = QStringLiteral(u"Colorlight X4 processor · ⚠ N4b: a panel has 3000000 px, a processor "
                                         u"drives 2621440 · ⚠ N4c: a panel has 3000000 px, a processor drives 2621440");
    GearTableWidget table;
    table.setGearList({line("Colorlight X4 Processor", GearCategory::signal, 6, 0, notes),
                       line("Cable", GearCategory::signal, 3, 0, "Spare")});
    const auto wide = table.rowsFor(1400);
    const auto narrow = table.rowsFor(420);
    ASSERT_EQ(wide.size(), 4u);
    ASSERT_EQ(narrow.size(), 4u);
    // One line of notes at full width; several when narrow. A short note stays on one line.
    EXPECT_GT(narrow[2].box.height(), wide[2].box.height() + 20);
    EXPECT_EQ(narrow[3].box.height(), wide[3].box.height());
    EXPECT_EQ(table.heightForWidth(420), static_cast<int>(std::ceil(narrow.back().box.bottom())));
    EXPECT_GT(table.heightForWidth(420), table.heightForWidth(1400));

    // Drawn at that width, the last line of the notes has ink near the row's bottom.
    table.resize(420, table.heightForWidth(420));
    const QImage image = table.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRectF row = table.rows()[2].box;
    const QColor paper = image.pixelColor(int(row.right()) - 4, int(row.bottom()) - 3);
    int ink = 0;
    for (int x = 0; x < 150; ++x)
        ink += std::abs(image.pixelColor(x, int(row.bottom()) - 12).lightness() - paper.lightness()) > 40;
    EXPECT_GT(ink, 2);
}

// Quantities of six digits and more read whole, each in a column of its own: the figures a row
// paints stand apart, left of one another in the order Qty, Spare, Total, and clear of the name.
TEST(GearTableWidget, LargeFiguresReadWholeAndApart)
{
    GearTableWidget table;
    table.setGearList({line("LED Panel", GearCategory::fixtures, 200000, 20000),
                       line("Cable", GearCategory::signal, 480000, 0),
                       line("Huge", GearCategory::power, std::numeric_limits<int64_t>::max(), 12345678)});
    table.resize(700, table.heightForWidth(700));
    vm::test::RecordingPaintDevice device(QSizeF(table.size()));
    table.render(&device);
    const std::vector<vm::test::PaintRecord> painted = device.texts();

    struct Row
    {
        QString name;
        QStringList figures; // Qty, Spare, Total
    };
    const Row rows[] = {
        {"LED Panel", {"200000", "+20000", "220000"}},
        {"Cable", {"480000", QStringLiteral(u"—"), "480000"}},
        {"Huge", {"9223372036854775807", "+12345678", "9223372036854775807"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        const auto name = device.findText(row.name);
        ASSERT_TRUE(name);
        // The runs of the row's line, left to right.
        std::vector<vm::test::PaintRecord> line;
        for (const vm::test::PaintRecord &run : painted) {
            if (std::abs(run.rect.center().y() - name->rect.center().y()) < 2 && run.text != row.name)
                line.push_back(run);
        }
        std::sort(line.begin(), line.end(),
                  [](const auto &a, const auto &b) { return a.rect.left() < b.rect.left(); });
        QStringList texts;
        for (const auto &run : line)
            texts << run.text;
        EXPECT_EQ(texts, row.figures);
        double right = name->rect.right();
        for (const auto &run : line) {
            EXPECT_GT(run.rect.left(), right) << run.text.toStdString();
            right = run.rect.right();
        }
        EXPECT_LE(right, table.width());
    }
}
