#include "summary/SummaryPDFGearList.h"

#include "grid/RenderColors.h"
#include "store/WholeFileWriter.h"
#include "summary/PDFCanvas.h"
#include "support/PdfFileChecks.h"
#include "support/RecordingPaintDevice.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTemporaryDir>

namespace vm::test {
namespace {

GearItem gear(const QString &name, GearCategory category, int64_t calculated, int64_t spare = 0)
{
    GearItem item;
    item.name = name;
    item.category = category;
    item.calculated = calculated;
    item.spare = spare;
    return item;
}

std::vector<GearItem> numbered(const QString &prefix, GearCategory category, int count)
{
    std::vector<GearItem> items;
    for (int i = 1; i <= count; ++i)
        items.push_back(gear(prefix + QStringLiteral(" %1").arg(i, 3, 10, QLatin1Char('0')), category, i));
    return items;
}

// The table written from `startPen` on the first page; one page's text per entry.
struct GearDocument
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("gear.pdf"));
    GearDocument(const std::vector<GearItem> &items, double startPen)
    {
        EXPECT_TRUE(writeWholeFile(path, [&](QIODevice &device) {
            return writePDFDocument(device, [&](PDFCanvas &canvas) {
                canvas.pen = startPen;
                drawGearListPage(canvas, items);
            });
        }));
    }
    // The first word of every line of a page: item names, band and header titles.
    QStringList lines(int page) const
    {
        QStringList out;
        for (const QString &line : pdfPageText(path, page).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (!line.trimmed().isEmpty())
                out << line.simplified();
        }
        return out;
    }
};

// The header band starts at 58 after a start at 40; rows fit while 68 points are left, so 39
// rows stand on the first page. The second page takes 40 rows and ends at 680: 72 left, enough
// for a row but not for a band, so the next category opens page 3. The header is never repeated.
TEST(GearListPages, BreakBeforeHeaderBandAndRowAtTheirThresholds)
{
    std::vector<GearItem> items = numbered(QStringLiteral("Signal"), GearCategory::signal, 2);
    for (const GearItem &item : numbered(QStringLiteral("Fixture"), GearCategory::fixtures, 79))
        items.push_back(item);
    const GearDocument doc(items, 40);
    EXPECT_EQ(pdfPageSizes(doc.path), (std::vector<QSizeF>{kPortraitPage, kPortraitPage, kPortraitPage}));

    const QStringList first = doc.lines(1);
    ASSERT_GE(first.size(), 3);
    EXPECT_EQ(first[0], "ITEM QTY SPARE TOTAL");
    EXPECT_EQ(first[1], "FIXTURES 79 items");
    EXPECT_TRUE(first[2].startsWith("Fixture 001 1")) << first[2].toStdString();
    EXPECT_TRUE(first.last().startsWith("Fixture 039")) << first.last().toStdString();
    EXPECT_EQ(first.size(), 2 + 39);

    const QStringList second = doc.lines(2);
    EXPECT_TRUE(second.first().startsWith("Fixture 040")) << second.first().toStdString();
    EXPECT_TRUE(second.last().startsWith("Fixture 079")) << second.last().toStdString();
    EXPECT_EQ(second.size(), 40);

    // Categories in their own order, not the list's: signal comes after the fixtures.
    EXPECT_EQ(doc.lines(3), (QStringList{"SIGNAL 2 items", u"Signal 001 1 — 1"_qs, u"Signal 002 2 — 2"_qs}));

    // 100 points left before the header: it stays; 99: it opens a page.
    const std::vector<GearItem> one = {gear(QStringLiteral("Pipe"), GearCategory::riggingHanging, 4, 1)};
    const GearDocument stays(one, 792 - 40 - 100);
    EXPECT_EQ(stays.lines(1), QStringList{"ITEM QTY SPARE TOTAL"});
    EXPECT_EQ(stays.lines(2), (QStringList{u"RIGGING – HANGING 1 item"_qs, "Pipe 4 +1 5"}));
    const GearDocument moves(one, 792 - 40 - 99);
    EXPECT_EQ(pdfPageSizes(moves.path).size(), 2u);
    EXPECT_TRUE(moves.lines(1).isEmpty());
    EXPECT_EQ(moves.lines(2),
              (QStringList{"ITEM QTY SPARE TOTAL", u"RIGGING – HANGING 1 item"_qs, "Pipe 4 +1 5"}));
}

// Bands, rows and their colours as drawn: shading restarts with each category, the spare column
// greys out "—", the total is the saturating sum.
TEST(GearListPages, BandsRowsAndColumns)
{
    const std::vector<GearItem> items = {
        gear(QStringLiteral("Panel"), GearCategory::fixtures, 12, 2),
        gear(QStringLiteral("Case"), GearCategory::fixtures, 3),
        gear(QStringLiteral("Spare case"), GearCategory::fixtures, 0, 1),
        gear(QStringLiteral("Huge"), GearCategory::power, std::numeric_limits<int64_t>::max(), 3),
    };
    RecordingPaintDevice device;
    {
        QPainter painter(&device);
        PDFCanvas canvas(painter, device.pageStarter());
        drawGearList(canvas, QStringLiteral("Main Stage"), items);
    }
    const auto text = [&](const QString &string) {
        const std::optional<PaintRecord> found = device.findText(string);
        EXPECT_NE(found, std::nullopt) << string.toStdString();
        return found.value_or(PaintRecord());
    };
    EXPECT_NEAR(text(QStringLiteral("Main Stage")).rect.left(), 40, 0.01);
    EXPECT_GE(text(QStringLiteral("Main Stage")).rect.top(), 40 - 0.01);
    EXPECT_EQ(text(QStringLiteral("GEAR LIST")).color, pdfGray());
    EXPECT_NEAR(text(QStringLiteral("QTY")).rect.left(), 416, 0.01);
    EXPECT_NEAR(text(QStringLiteral("SPARE")).rect.left(), 466, 0.01);
    EXPECT_NEAR(text(QStringLiteral("TOTAL")).rect.left(), 516, 0.01);
    EXPECT_EQ(text(QStringLiteral("FIXTURES")).color, whiteLevel(0.25));
    EXPECT_NEAR(text(QStringLiteral("3 items")).rect.left(), 512, 0.01);
    EXPECT_EQ(text(QStringLiteral("1 item")).color, whiteLevel(0.45));
    EXPECT_EQ(text(QStringLiteral("+2")).color, whiteLevel(0.35));
    EXPECT_EQ(text(QStringLiteral("14")).font.weight(), QFont::DemiBold);
    EXPECT_EQ(text(QStringLiteral("9223372036854775807")).font.family(), kPDFMonoFamily);

    // Row bands (572 − 40 wide, 16 high): white, gray, white for fixtures, white again for power.
    std::vector<QColor> rows;
    for (const PaintRecord &fill : device.ofKind(PaintRecord::Kind::fill)) {
        if (qFuzzyCompare(fill.rect.width(), 532.0) && qFuzzyCompare(fill.rect.height(), 16.0))
            rows.push_back(fill.color);
    }
    EXPECT_EQ(rows, (std::vector<QColor>{whiteLevel(1.0), whiteLevel(0.974), whiteLevel(1.0), whiteLevel(1.0)}));
    // Every "—" is the pale one; the table ends with a rule of gray 0.75.
    int dashes = 0;
    for (const PaintRecord &run : device.texts()) {
        if (run.text == u"—"_qs) {
            ++dashes;
            EXPECT_EQ(run.color, whiteLevel(0.65));
        }
    }
    EXPECT_EQ(dashes, 1);
    EXPECT_EQ(device.ofKind(PaintRecord::Kind::stroke).back().color, whiteLevel(0.75));
}

// Six-digit quantities read whole in the written file, each beside its neighbours.
TEST(GearListPages, SixDigitQuantitiesReadWhole)
{
    const std::vector<GearItem> items = {
        gear(QStringLiteral("LED Panel"), GearCategory::fixtures, 200000, 20000),
        gear(QStringLiteral("Data Cable"), GearCategory::signal, 480000),
        gear(QStringLiteral("Fiber"), GearCategory::signal, 123456789, 1),
    };
    const GearDocument doc(items, 40);
    EXPECT_EQ(doc.lines(1), (QStringList{"ITEM QTY SPARE TOTAL", "FIXTURES 1 item", "LED Panel 200000 +20000 220000",
                                         "SIGNAL 2 items", u"Data Cable 480000 — 480000"_qs,
                                         "Fiber 123456789 +1 123456790"}));
}

} // namespace
} // namespace vm::test
