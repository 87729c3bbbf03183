// The three After Effects and stills diagrams written into a real PDF and read back by poppler.

#include "mediaguide/ArtboardDiagram.h"
#include "mediaguide/CompositionLayoutDiagram.h"
#include "mediaguide/CompositionTree.h"

#include "store/WholeFileWriter.h"
#include "support/PdfFileChecks.h"
#include "RecordedDrawing.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <vector>

namespace vm::test {
namespace {

// Puts a screen into a group at a given column. The callers name only the first member of a group
// and pass an empty name for the second.
ScreenBuilder member(const QUuid &group, ScreenBuilder screen, int64_t col, const QString &groupName)
{
    return std::move(screen).inGroup(group).with([&](ScreenWall &w) {
        w.groupPanelCol = col;
        w.groupName = groupName;
    });
}

// Lone screens enough to run the tree onto a second page, two mixed-pitch groups and one of a
// single pitch.
std::vector<ScreenWall> guideScreens()
{
    const QUuid stage = QUuid::createUuid();
    const QUuid wings = QUuid::createUuid();
    const QUuid floor = QUuid::createUuid();
    // Each second member starts where the first one ends: Side L at 896, the width of Centre, Veil
    // at 500 after Wing, and Floor B at 768 after Floor A.
    std::vector<ScreenWall> walls{member(stage, vanishScreen("Centre", 8, 4), 0, "Stage"),
                                  member(stage, pixelScreen("Side L", 960, 1080), 896, "")};
    // The widths run from 672 to 1280 in steps of 32, so each of these rows has a size of its own
    // and a row paired with the wrong size is noticed.
    for (int i = 1; i <= 20; ++i)
        walls.push_back(pixelScreen(QStringLiteral("Lone %1").arg(i), 640 + 32 * i, 360));
    walls.push_back(member(wings, pixelScreen("Wing", 500, 1000), 0, "Wings"));
    walls.push_back(member(wings, vanishScreen("Veil", 4, 2), 500, ""));
    walls.push_back(member(floor, makeScreen(4, 2).named("Floor A"), 0, "Floor"));
    walls.push_back(member(floor, makeScreen(4, 2).named("Floor B"), 768, ""));
    for (int i = 21; i <= 24; ++i)
        walls.push_back(pixelScreen(QStringLiteral("Lone %1").arg(i), 1920, 1080));
    return walls;
}

// Used for both the PDF and the recording, so that positions found in the recording are valid in
// the rendered PDF. The pen carries the layout from one diagram to the next, which makes the order
// and the gaps between the calls part of what is compared.
void drawDiagrams(PDFCanvas &canvas, const std::vector<ScreenWall> &walls, const MediaGuideTheme &theme)
{
    canvas.pen = 200;
    drawCompositionTree(canvas, walls);
    canvas.pen += 18;
    drawCompositionLayoutDiagram(canvas, walls);
    canvas.pen += 12;
    drawArtboardDiagram(canvas, walls, theme);
}

TEST(MediaGuideDiagrams, WrittenAsARealPDF)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("diagrams.pdf"));
    const std::vector<ScreenWall> walls = guideScreens();
    const MediaGuideTheme theme(kMediaGuideFallbackAccent);
    ASSERT_TRUE(writeWholeFile(path, [&](QIODevice &device) {
        return writePDFDocument(device, [&](PDFCanvas &canvas) { drawDiagrams(canvas, walls, theme); });
    }));
    const RecordedDrawing recorded([&](PDFCanvas &canvas) { drawDiagrams(canvas, walls, theme); });
    const size_t pages = recorded.device.pages().size();
    ASSERT_EQ(pages, 2u);
    EXPECT_EQ(pdfPageSizes(path), std::vector<QSizeF>(pages, kPortraitPage));

    // Every export and design row once, with its size, in the file's text.
    QString all;
    for (int p = 1; p <= int(pages); ++p)
        all += pdfPageText(path, p) + QLatin1Char('\n');
    const CompositionTreeRows rows = compositionTreeRows(walls);
    // 30 walls give 27 exports: the 24 lone screens and one for each of the three groups.
    ASSERT_EQ(rows.exports.size(), 27u);
    const auto lineOf = [](const TreeEntry &entry) {
        // Anchoring at the line start and requiring blanks between label and width keeps Lone 1
        // from also matching the rows of Lone 10 to Lone 19, which would spoil the count of one.
        return QRegularExpression(QStringLiteral("^[ \\t]*") + QRegularExpression::escape(entry.label)
                                      + QStringLiteral("[ \\t]+") + QString::number(entry.width) + QStringLiteral(u"×")
                                      + QString::number(entry.height) + QStringLiteral(" px"),
                                  QRegularExpression::MultilineOption);
    };
    for (const std::vector<TreeEntry> *folder : {&rows.exports, &rows.designs}) {
        for (const TreeEntry &entry : *folder)
            EXPECT_EQ(all.count(lineOf(entry)), 1) << entry.label.toStdString();
    }
    // The masters: 896 × 1080 / 448 = 2160 and 960 wide; 448 × 1000 / 224 = 2000 and 500.
    EXPECT_TRUE(all.contains(QStringLiteral("Stage_design")));
    const QString simplified = all.simplified();
    EXPECT_TRUE(simplified.contains(QStringLiteral(u"Stage — Physical Master 3120×1080 (design content here)")));
    EXPECT_TRUE(simplified.contains(QStringLiteral(u"Wings — Physical Master 2500×1000 (design content here)")));
    // The scale that brings Centre to the master's height: 1080 / 448 = 2.41071.
    EXPECT_TRUE(simplified.contains(QStringLiteral("scale 241.071%")));

    // Page 2 at 2 pixels a point: the header bar and the panel of the first master, the band.
    const QImage page = pdfPageImage(path, 2, 144, dir.filePath(QStringLiteral("page2")));
    ASSERT_EQ(page.size(), QSize(1224, 1584));
    const auto at = [&](double x, double y) { return page.pixelColor(int(x * 2), int(y * 2)); };
    const std::vector<PaintRecord> bars = recorded.fillsOfColor(detail::srgbColor(0.38, 0.22, 0.72));
    // One header bar for each mixed-pitch group, Stage and Wings. Floor has a single pitch and
    // gets no master.
    ASSERT_EQ(bars.size(), 2u);
    // The recording counts pages from 0 while the PDF tools count from 1, so page 1 here is the
    // page rendered as 2 above.
    EXPECT_EQ(bars[0].page, 1);
    // The recorded colour in 8 bits: 0.38, 0.22 and 0.72 times 255 round to 97, 56 and 184. The
    // comparison is exact, so the sample has to hit plain fill and not a letter or an edge.
    EXPECT_EQ(at(46, bars[0].rect.top() + 5), QColor(97, 56, 184));
    EXPECT_EQ(at(46, bars[0].rect.top() + 60), QColor(8, 10, 22));
    const std::vector<PaintRecord> band = recorded.fillsOfColor(detail::srgbColor(0.051, 0.051, 0.067));
    ASSERT_EQ(band.size(), 1u);
    EXPECT_EQ(at(42, band[0].rect.top() + 2), QColor(13, 13, 17));
}

} // namespace
} // namespace vm::test
