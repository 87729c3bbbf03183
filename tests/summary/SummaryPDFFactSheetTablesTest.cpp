// The fact sheet's tables as poppler reads them from a project in the store: weight rows whose
// parts add up to their totals, a group named as the sidebar
// names it, every product's full name whole inside its cell, and one way of writing a size.

#include "model/ScreenPowerWeight.h"
#include "store/ProjectStore.h"
#include "store/WholeFileWriter.h"
#include "summary/PDFCanvas.h"
#include "summary/SummaryPDF.h"
#include "summary/SummaryPDFProductMix.h"
#include "summary/SummaryPDFWeight.h"
#include "support/PdfFileChecks.h"
#include "support/ScreenBuilder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace vm {
namespace {

using test::makeScreen;
using test::PdfWord;

QString writeSummary(const ProjectStore &store, const QString &path)
{
    const SummaryPDFInput input = summaryPDFInput(store, false, QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
    EXPECT_TRUE(writeWholeFile(path, [&](QIODevice &device) {
        return writePDFDocument(device, [&](PDFCanvas &canvas) { drawSummaryPDF(canvas, input, std::nullopt, 1); });
    }));
    return path;
}

// Six products, long names among them, and a group whose screens are named but the group not.
std::vector<ScreenWall> festivalScreens()
{
    const QUuid group = QUuid::createUuid();
    return {
        makeScreen(ProductType::roeBlackPearl2V2, 20, 10).named(u"Centre Core"_s),
        makeScreen(ProductType::roeVanishV8SMKII, 12, 3).named(u"Halo"_s),
        makeScreen(ProductType::carbon3, 9, 4).named(u"Side Fill"_s),
        makeScreen(ProductType::roeDiamond26, 20, 2).named(u"Header"_s),
        makeScreen(ProductType::graphite, 7, 5).named(u"Delay"_s),
        makeScreen(ProductType::roeBO2, 16, 5).named(u"Main Left"_s).inGroup(group),
        makeScreen(ProductType::roeBO2, 16, 5).named(u"Main Right"_s).inGroup(group).with([](ScreenWall &w) {
            w.groupPanelCol = 16 * 176;
        }),
    };
}

// Words grouped into lines by their tops, top to bottom, each line left to right.
std::vector<std::vector<PdfWord>> linesOf(std::vector<PdfWord> words)
{
    std::sort(words.begin(), words.end(), [](const PdfWord &a, const PdfWord &b) { return a.box.top() < b.box.top(); });
    std::vector<std::vector<PdfWord>> lines;
    for (const PdfWord &word : words) {
        if (lines.empty() || word.box.top() - lines.back().front().box.top() > 2)
            lines.emplace_back();
        lines.back().push_back(word);
    }
    for (auto &line : lines)
        std::sort(line.begin(), line.end(), [](const PdfWord &a, const PdfWord &b) { return a.box.left() < b.box.left(); });
    return lines;
}

const PdfWord *findWord(const std::vector<PdfWord> &words, const QString &text)
{
    const auto found = std::find_if(words.begin(), words.end(), [&](const PdfWord &w) { return w.text == text; });
    return found == words.end() ? nullptr : &*found;
}

TEST(FactSheetTables, WeightRowsAddUpToTheirTotalsAndTheProject)
{
    test::clearSettings();
    QTemporaryDir dir;
    ProjectStore store;
    store.setUseMetric(true);
    store.setWalls(festivalScreens());
    // Cut one by one, some row's parts would not add up to its total.
    bool cutPartsMiss = false;
    for (const ScreenWtRow &row : screenWeightRows(store.activeWalls())) {
        int64_t parts = 0;
        for (const double part : {row.tiles, row.rigging, row.cables, row.proc})
            parts += weightText(part, true).chopped(2).toLongLong();
        cutPartsMiss = cutPartsMiss || parts != weightText(row.total, true).chopped(2).toLongLong();
    }
    ASSERT_TRUE(cutPartsMiss);

    const QString path = writeSummary(store, dir.filePath(u"weight.pdf"_s));
    const std::vector<PdfWord> words = test::pdfPageWords(path, 1);
    const PdfWord *header = findWord(words, u"TILES"_s);
    const PdfWord *warning = findWord(words, u"ESTIMATE"_s);
    ASSERT_TRUE(header && warning);
    // The table's words: in the WEIGHT card's half, below its header band, above the warning.
    std::vector<PdfWord> table;
    std::copy_if(words.begin(), words.end(), std::back_inserter(table), [&](const PdfWord &w) {
        return w.box.left() >= 309 && w.box.top() > header->box.bottom() && w.box.bottom() < warning->box.top();
    });
    const QRegularExpression kg(u"^(\\d+)kg$"_s);
    QStringList rowTotals;
    std::optional<int64_t> project;
    for (const std::vector<PdfWord> &line : linesOf(table)) {
        std::vector<int64_t> figures;
        for (const PdfWord &word : line) {
            if (const QRegularExpressionMatch m = kg.match(word.text); m.hasMatch())
                figures.push_back(m.captured(1).toLongLong());
        }
        if (line.front().text == u"PROJECT"_s) {
            ASSERT_EQ(figures.size(), 1u);
            project = figures.front();
            continue;
        }
        // A screen's or group's row: TILES, RIG, CABLE and PROC add up to TOTAL.
        ASSERT_EQ(figures.size(), 5u) << line.front().text.toStdString();
        EXPECT_EQ(figures[0] + figures[1] + figures[2] + figures[3], figures[4]) << line.front().text.toStdString();
        rowTotals << QString::number(figures[4]) + u"kg"_s;
    }
    // The PROJECT row reads as the other pages write the project's weight, and the TOTALs add
    // up to it: each is its row's weight cut on the running sum, within a unit of its own cut.
    const std::vector<ScreenWtRow> rows = screenWeightRows(store.activeWalls());
    ASSERT_EQ(rowTotals.size(), qsizetype(rows.size()));
    int64_t sum = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int64_t total = rowTotals[qsizetype(i)].chopped(2).toLongLong();
        EXPECT_LE(std::abs(total - weightText(rows[i].total, true).chopped(2).toLongLong()), 1) << i;
        sum += total;
    }
    ASSERT_TRUE(project.has_value());
    EXPECT_EQ(QString::number(*project) + u"kg"_s, store.totalWeightText());
    EXPECT_EQ(sum, *project);
}

TEST(FactSheetTables, GroupNamesProductNamesAndSizesReadAsOnEveryPage)
{
    test::clearSettings();
    QTemporaryDir dir;
    ProjectStore store;
    store.setUseMetric(true);
    store.setWalls(festivalScreens());
    const QString path = writeSummary(store, dir.filePath(u"names.pdf"_s));
    const QString text = test::pdfPageText(path, 1).simplified();

    // The unnamed group goes by the sidebar's name, in the weight table and under its picture.
    EXPECT_EQ(text.count(u"Unnamed Group"_s), 2) << text.toStdString();
    EXPECT_FALSE(text.contains(u"Main Left"_s)) << text.toStdString();

    // Every size in one format, a group's as a screen's: six pictures, six sizes in metres.
    const QRegularExpression size(u"\\d+(\\.\\d)?w × \\d+(\\.\\d)?h \\(m\\)"_s);
    int sizes = 0;
    for (auto it = size.globalMatch(text); it.hasNext(); it.next())
        ++sizes;
    EXPECT_EQ(sizes, 6) << text.toStdString();
    EXPECT_FALSE(text.contains(QRegularExpression(u"h m\\b"_s))) << text.toStdString();

    // Each product's full name, whole, inside its own cell: the cells begin 6 points before their
    // counts lines ("1sc · 200p") and end 6 points before the next cell.
    const std::vector<PDFMixEntry> entries = pdfMixEntries(store.activeWalls());
    const QStringList expected{u"ROE Graphite GP2.6"_s, u"ROE Black Onyx 2"_s, u"ROE Carbon Black 3"_s,
                               u"ROE Diamond 2.6"_s, u"ROE Black Pearl 2 V2"_s, u"ROE Vanish V8S MKII (White LED)"_s};
    QStringList names;
    for (const PDFMixEntry &entry : entries)
        names << entry.name;
    ASSERT_EQ(names, expected);
    const std::vector<PdfWord> words = test::pdfPageWords(path, 1);
    const PdfWord *mix = findWord(words, u"MIX"_s);
    const PdfWord *grids = findWord(words, u"LAYOUTS"_s);
    ASSERT_TRUE(mix && grids);
    std::vector<PdfWord> band;
    std::copy_if(words.begin(), words.end(), std::back_inserter(band), [&](const PdfWord &w) {
        return w.box.top() > mix->box.bottom() && w.box.bottom() < grids->box.top();
    });
    const QRegularExpression counts(u"^\\d+sc$"_s);
    std::vector<PdfWord> countWords;
    std::copy_if(band.begin(), band.end(), std::back_inserter(countWords),
                 [&](const PdfWord &w) { return counts.match(w.text).hasMatch(); });
    std::sort(countWords.begin(), countWords.end(),
              [](const PdfWord &a, const PdfWord &b) { return a.box.left() < b.box.left(); });
    ASSERT_EQ(countWords.size(), entries.size());
    for (size_t i = 0; i < countWords.size(); ++i) {
        const double left = countWords[i].box.left() - 6;
        const double right = i + 1 < countWords.size() ? countWords[i + 1].box.left() - 12 : 612 - 40;
        std::vector<PdfWord> nameWords;
        std::copy_if(band.begin(), band.end(), std::back_inserter(nameWords), [&](const PdfWord &w) {
            return w.box.left() >= left - 0.5 && w.box.left() < right && w.box.bottom() <= countWords[i].box.top();
        });
        QStringList read;
        for (const std::vector<PdfWord> &line : linesOf(nameWords)) {
            for (const PdfWord &word : line) {
                read << word.text;
                EXPECT_LE(word.box.right(), right + 0.5) << word.text.toStdString() << " of " << names[int(i)].toStdString();
            }
        }
        EXPECT_EQ(read.join(u' '), names[int(i)]);
    }
}

} // namespace
} // namespace vm
