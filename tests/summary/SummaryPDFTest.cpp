#include "summary/SummaryPDF.h"

#include "grid/RenderColors.h"
#include "store/WholeFileWriter.h"
#include "model/EnumCases.h"
#include "summary/PDFCanvas.h"
#include "summary/SummaryPDFWeight.h"
#include "support/LocaleRun.h"
#include "support/PdfFileChecks.h"
#include "support/RecordingPaintDevice.h"
#include "support/ScreenshotFolder.h"
#include "support/ScreenBuilder.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTemporaryDir>

namespace vm::test {
namespace {

ScreenWall projector(int64_t columns, int64_t rows)
{
    return makeScreen(ProductType::projector, columns, rows).named(QStringLiteral("Proj"));
}

ScreenWall wired(ScreenWall wall)
{
    wall.signalWiring = SignalWiringData{};
    return wall;
}

GearItem gear(const QString &name, int64_t count)
{
    GearItem item;
    item.name = name;
    item.calculated = count;
    return item;
}

SummaryPDFInput sampleInput(std::vector<ScreenWall> walls, PowerStandard standard = PowerStandard::euroLight)
{
    SummaryPDFInput input;
    input.projectName = QStringLiteral("Main Stage");
    input.activeWalls = std::move(walls);
    input.screenCount = 2;
    input.processorCount = 3;
    input.signalPorts = 14;
    input.wattsAtBrightness = 12345.9;
    input.ampsAtBrightness = 10.01;
    input.phaseAmps = {{PowerPhase::x, 17.2}, {PowerPhase::y, 16.0}, {PowerPhase::z, 0}};
    input.phaseAmpsFullWhite = {{PowerPhase::x, 21.5}, {PowerPhase::y, 19.1}, {PowerPhase::z, 0}};
    input.powerStandard = standard;
    input.generatedAt = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53));
    return input;
}

// Records the whole document: pages and everything painted on them.
struct RecordedDocument
{
    RecordingPaintDevice device;
    explicit RecordedDocument(const SummaryPDFInput &input, const std::optional<QImage> &logo = std::nullopt,
                              int64_t exportNumber = 1)
    {
        QPainter painter(&device);
        PDFCanvas canvas(painter, device.pageStarter());
        drawSummaryPDF(canvas, input, logo, exportNumber);
    }
    PaintRecord text(const QString &text) const
    {
        const std::optional<PaintRecord> found = device.findText(text);
        EXPECT_NE(found, std::nullopt) << text.toStdString();
        return found.value_or(PaintRecord());
    }
    std::vector<QRectF> fills(QSizeF size) const
    {
        std::vector<QRectF> rects;
        for (const PaintRecord &fill : device.ofKind(PaintRecord::Kind::fill, 0)) {
            if (qFuzzyCompare(fill.rect.width(), size.width()) && qFuzzyCompare(fill.rect.height(), size.height()))
                rects.push_back(fill.rect);
        }
        return rects;
    }
};

TEST(SummaryPDFTest, ProposedFileNames)
{
    const struct
    {
        QString project;
        int64_t version;
        QString expected;
    } cases[] = {
        {QStringLiteral("Main Stage"), 0, QStringLiteral("Main Stage_summary.pdf")},
        {QStringLiteral("Main Stage"), 1, QStringLiteral("Main Stage_summary_v2.pdf")},
        {QStringLiteral("Main Stage"), 2, QStringLiteral("Main Stage_summary_v3.pdf")},
        {QStringLiteral("Main: Stage/Left?"), 0, QStringLiteral("Main- Stage-Left-_summary.pdf")},
        {QStringLiteral(R"(a\b*c"d<e>f|g)"), 4, QStringLiteral("a-b-c-d-e-f-g_summary_v5.pdf")},
        {QStringLiteral("   "), 0, QStringLiteral("project_summary.pdf")},
        {QString(), 0, QStringLiteral("project_summary.pdf")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(summaryPDFFileName(c.project, c.version), c.expected) << c.project.toStdString();
}

TEST(SummaryPDFTest, TilesForLEDProjectorsAndBoth)
{
    const auto labels = [](const std::vector<OverviewTile> &tiles) {
        QStringList result;
        for (const OverviewTile &tile : tiles)
            result << tile.label + QLatin1Char('|') + tile.value + QLatin1Char('|') + tile.unit;
        return result;
    };
    EXPECT_EQ(labels(overviewTiles(sampleInput({makeScreen(4, 3), makeScreen(2, 2)}))),
              QStringList({"Screens|2|screens", "Processors|3|units", "Panels|16|panels", "Signal Ports|14|total ports"}));
    EXPECT_EQ(labels(overviewTiles(sampleInput({projector(2, 1)}))),
              QStringList({"Screens|2|screens", "Projectors|2|projectors", u"Signal Ports|—|no LED screens"_qs}));
    EXPECT_EQ(labels(overviewTiles(sampleInput({makeScreen(4, 3), projector(2, 1)}))),
              QStringList({"Screens|2|screens", "Proc / Proj|3 + 2|processors / projectors", "Panels|12|panels",
                           "Signal Ports|14|total ports"}));
    EXPECT_EQ(unitsTileContent(false, false, 3, 0), std::nullopt);
}

TEST(SummaryPDFTest, PowerTexts)
{
    auto at = [](double percent) {
        return makeScreen(2, 2).with([&](ScreenWall &w) { w.brightnessPercent = percent; });
    };
    EXPECT_EQ(brightnessNote({at(80), at(60)}), QStringLiteral("adjusted"));
    EXPECT_EQ(brightnessNote({at(80.7), at(80.2)}), QStringLiteral("@ 80%"));
    EXPECT_EQ(brightnessNote({}), QStringLiteral("adjusted"));
    const std::map<PowerPhase, double> amps{{PowerPhase::x, 16.01}, {PowerPhase::y, 0}};
    EXPECT_EQ(phaseAmpsText(PowerPhase::x, amps), QStringLiteral("17A"));
    EXPECT_EQ(phaseAmpsText(PowerPhase::y, amps), QStringLiteral("0A"));
    EXPECT_EQ(phaseAmpsText(PowerPhase::z, amps), QStringLiteral("0A"));
    // Beside each phase's current at brightness, its current at full white.
    const std::map<PowerPhase, double> fullWhite{{PowerPhase::x, 20.01}, {PowerPhase::y, 3}};
    EXPECT_EQ(phaseAmpsLine(QStringLiteral("L1: "), PowerPhase::x, amps, fullWhite), u"L1: 17A · 21A at full white"_qs);
    EXPECT_EQ(phaseAmpsLine(QStringLiteral("L2: "), PowerPhase::y, amps, fullWhite), u"L2: 0A · 3A at full white"_qs);
    EXPECT_EQ(phaseAmpsLine(QStringLiteral("L3: "), PowerPhase::z, amps, fullWhite), u"L3: 0A · 0A at full white"_qs);
    // The full-white current a distro is sized for: its most loaded phase's, not the balanced line current.
    EXPECT_EQ(largestPhaseAtFullWhiteLine({{PowerPhase::x, 259.01}, {PowerPhase::y, 264.2}, {PowerPhase::z, 233}}),
              QStringLiteral("Largest phase at full white: 265A"));
    EXPECT_EQ(largestPhaseAtFullWhiteLine({{PowerPhase::x, 0}, {PowerPhase::y, 0}, {PowerPhase::z, 0}}),
              u"Largest phase at full white: 0A"_qs);
    EXPECT_EQ(supplyLine(PowerStandard::euroLight, QStringLiteral("@ 80%")), QStringLiteral(u"400V · 3φ · @ 80%"));
    EXPECT_EQ(supplyLine(PowerStandard::usa1P, QStringLiteral("adjusted")), QStringLiteral(u"120V · 1φ · adjusted"));
    const struct
    {
        PowerStandard standard;
        int64_t rows;
        double height;
    } heights[] = {{PowerStandard::usa, 0, 104}, {PowerStandard::usa1P, 0, 99}, {PowerStandard::euroHeavy1P, 1, 110},
                   {PowerStandard::euroHeavy, 1, 110}, {PowerStandard::euroLight, 3, 132}};
    for (const auto &h : heights)
        EXPECT_EQ(cardPairHeight(h.standard, h.rows), h.height) << h.rows;
}

// The name starts after the logo (30 high, at most 150 wide, 12 points of space), or at the margin.
TEST(SummaryPDFTest, HeaderPlacesTheLogoNameAndLabel)
{
    const struct
    {
        std::optional<QSize> logo;
        double logoWidth;
        double nameX;
    } cases[] = {{std::nullopt, 0, 40}, {QSize(300, 100), 90, 142}, {QSize(1000, 100), 150, 202}};
    for (const auto &c : cases) {
        std::optional<QImage> logo;
        if (c.logo) {
            logo = QImage(*c.logo, QImage::Format_ARGB32_Premultiplied);
            logo->fill(Qt::red);
        }
        const RecordedDocument doc(sampleInput({makeScreen(4, 3)}), logo, 3);
        EXPECT_NEAR(doc.text(QStringLiteral("Main Stage")).rect.left(), c.nameX, 0.01);
        EXPECT_GE(doc.text(QStringLiteral("Main Stage")).rect.top(), 45 - 0.01);
        // The header's images; the grid pictures stand further down.
        std::vector<PaintRecord> images;
        for (const PaintRecord &image : doc.device.ofKind(PaintRecord::Kind::image, 0)) {
            if (image.rect.top() < 100)
                images.push_back(image);
        }
        if (c.logo) {
            // The shadow, then the logo itself.
            ASSERT_EQ(images.size(), 2u);
            EXPECT_EQ(images[1].rect, QRectF(40, 47, c.logoWidth, 30));
            EXPECT_GT(images[0].rect.center().y(), images[1].rect.center().y());
        } else {
            EXPECT_TRUE(images.empty());
        }
        const PaintRecord label = doc.text(QStringLiteral(u"LED FACT SHEET  ·  v3"));
        EXPECT_NEAR(label.rect.right(), 572, 1.0);
        EXPECT_DOUBLE_EQ(label.font.letterSpacing(), 1.5);
        EXPECT_EQ(label.color, pdfGray());
    }
    EXPECT_EQ(factSheetLabel(0), QStringLiteral("LED FACT SHEET"));
}

// Tiles keep their four places whatever their number; the power card shows truncated watts,
// amps rounded up and one line per phase of the standard.
TEST(SummaryPDFTest, OverviewTilesAndPowerCard)
{
    const RecordedDocument three(sampleInput({projector(2, 1)}, PowerStandard::euroLight));
    const std::vector<QRectF> tiles = three.fills(QSizeF(128.5, 52));
    ASSERT_EQ(tiles.size(), 3u);
    for (size_t i = 0; i < tiles.size(); ++i)
        EXPECT_NEAR(tiles[i].left(), 40 + double(i) * 134.5, 0.02);
    const double tileTop = tiles[0].top();
    EXPECT_NEAR(three.text(QStringLiteral("SIGNAL PORTS")).rect.left(), 40 + 2 * 134.5 + 6, 0.02);
    EXPECT_EQ(three.text(QStringLiteral("no LED screens")).color, pdfDarkGray());

    // The power card and the weight card beside it, 110 high for one weight row.
    const std::vector<QRectF> cards = three.fills(QSizeF(263, 110));
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].left(), 40);
    EXPECT_DOUBLE_EQ(cards[0].top(), tileTop + 57);
    const double top = cards[0].top();
    const PaintRecord watts = three.text(QStringLiteral("12345"));
    EXPECT_EQ(watts.font.family(), kPDFMonoFamily);
    EXPECT_NEAR(three.text(QStringLiteral("W")).rect.left(), 46 + 5 * 9.6 + 2, 0.02);
    EXPECT_NEAR(three.text(QStringLiteral("@ 100%")).rect.left(), 46 + 5 * 9.6 + 16, 0.02);
    EXPECT_NEAR(three.text(QStringLiteral("A")).rect.left(), 46 + 2 * 8.4 + 2, 0.02);
    EXPECT_NE(three.device.findText(QStringLiteral("11")), std::nullopt);
    EXPECT_NE(three.device.findText(QStringLiteral(u"400V · 3φ · @ 100%")), std::nullopt);
    for (const auto &[line, dy] : {std::pair{u"L1: 18A · 22A at full white"_qs, 57.0},
                                   {u"L2: 16A · 20A at full white"_qs, 67.0}, {u"L3: 0A · 0A at full white"_qs, 77.0},
                                   {u"Largest phase at full white: 22A"_qs, 87.0}}) {
        const PaintRecord phase = three.text(line);
        EXPECT_NEAR(phase.rect.left(), 46, 0.02);
        EXPECT_GE(phase.rect.top(), top + dy - 0.01);
        EXPECT_LT(phase.rect.top(), top + dy + 10);
    }

    const RecordedDocument single(sampleInput({makeScreen(4, 3)}, PowerStandard::usa1P));
    EXPECT_EQ(single.fills(QSizeF(128.5, 52)).size(), 4u);
    // One weight row: 110 high whatever the standard.
    EXPECT_EQ(single.fills(QSizeF(263, 110)).size(), 2u);
    EXPECT_NE(single.device.findText(u"L1: 18A · 22A at full white"_qs), std::nullopt);
    EXPECT_EQ(single.device.findText(u"L2: 16A · 20A at full white"_qs), std::nullopt);
    // Single phase: the largest phase at full white follows L1.
    const PaintRecord total = single.text(QStringLiteral("Largest phase at full white: 22A"));
    EXPECT_GE(total.rect.top(), single.fills(QSizeF(263, 110))[0].top() + 67 - 0.01);
}

TEST(SummaryPDFTest, PagePlan)
{
    const QUuid group = QUuid::createUuid();
    const std::vector<ScreenWall> walls = {
        wired(makeScreen(4, 3).named(QStringLiteral("Wired"))),
        makeScreen(4, 3).named(QStringLiteral("Plain")),
        projector(2, 1),
        makeScreen(2, 2).named(QStringLiteral("Member A")).inGroup(group),
        wired(makeScreen(2, 2).named(QStringLiteral("Member B")).inGroup(group)),
    };
    const std::vector<GridEntry> entries = wiringPageEntries(walls);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].front().name, QStringLiteral("Wired"));
    // A group counts by its first sized LED screen.
    std::vector<ScreenWall> groupFirst = walls;
    groupFirst[3] = wired(groupFirst[3]);
    ASSERT_EQ(wiringPageEntries(groupFirst).size(), 2u);
    EXPECT_EQ(wiringPageEntries(groupFirst)[1].size(), 2u);

    SummaryPDFInput input = sampleInput({walls[0], walls[2]});
    input.gearItems = {gear(QStringLiteral("Panels"), 12)};
    EXPECT_EQ(RecordedDocument(input).device.pages(),
              (std::vector<QSizeF>{kPortraitPage, kLandscapePage, kPortraitPage}));
    EXPECT_EQ(RecordedDocument(sampleInput({walls[1], walls[2]})).device.pages(), std::vector<QSizeF>{kPortraitPage});
}

// The strings of page 1 as pdftotext reads them, in order; under a decimal-comma locale too,
// where only the date's own format may differ.
TEST(SummaryPDFTest, FactSheetAsPopplerReadsIt)
{
    if (isDecimalCommaRun())
        expectDecimalComma();
    QTemporaryDir dir;
    const struct
    {
        QString name;
        std::vector<ScreenWall> walls;
        PowerStandard standard;
        QStringList expected;
    } cases[] = {
        {QStringLiteral("led"), {wired(makeScreen(4, 3))}, PowerStandard::euroLight,
         {"Main Stage", u"LED FACT SHEET · v2"_qs, "Generated", "PROJECT OVERVIEW", "SCREENS", "PROCESSORS", "PANELS",
          "SIGNAL PORTS", "2", "3", "12", "14", "screens", "units", "panels", "total ports", "POWER", "12345", "W",
          "@ 100%", "11", "A", u"400V · 3φ · @ 100%"_qs, u"L1: 18A · 22A at full white"_qs,
          u"L2: 16A · 20A at full white"_qs, u"L3: 0A · 0A at full white"_qs, "Largest phase at full white: 22A"}},
        {QStringLiteral("projectors"), {projector(2, 1)}, PowerStandard::usa1P,
         {"PROJECT OVERVIEW", "SCREENS", "PROJECTORS", "SIGNAL PORTS", "2", "2", u"—"_qs, "screens", "projectors",
          "no LED screens", "POWER", u"120V · 1φ · @ 100%"_qs, u"L1: 18A · 22A at full white"_qs,
          "Largest phase at full white: 22A"}},
        {QStringLiteral("both"), {makeScreen(4, 3), projector(2, 1)}, PowerStandard::usa,
         {"PROC / PROJ", "3 + 2", "processors / projectors", u"208V · 3φ"_qs}},
    };
    for (const auto &c : cases) {
        SummaryPDFInput input = sampleInput(c.walls, c.standard);
        input.gearItems = {gear(QStringLiteral("Panels"), 12)};
        const QString path = dir.filePath(c.name + QStringLiteral(".pdf"));
        ASSERT_TRUE(writeWholeFile(path, [&](QIODevice &device) {
            return writePDFDocument(device, [&](PDFCanvas &canvas) { drawSummaryPDF(canvas, input, std::nullopt, 2); });
        }));
        const QString page = pdfPageText(path, 1).simplified();
        qsizetype at = 0;
        for (const QString &expected : c.expected) {
            const qsizetype found = page.indexOf(expected, at);
            EXPECT_GE(found, 0) << c.name.toStdString() << ": " << expected.toStdString() << " after " << at
                                << " in: " << page.toStdString();
            if (found >= 0)
                at = found + expected.size();
        }
        if (c.name == QLatin1String("led")) {
            EXPECT_FALSE(page.contains(QLatin1String("L1: —")));
            EXPECT_EQ(pdfPageSizes(path), (std::vector<QSizeF>{kPortraitPage, kLandscapePage, kPortraitPage}));
        }
        if (c.standard == PowerStandard::usa1P) {
            EXPECT_FALSE(page.contains(QLatin1String("L2:")));
        }
        for (const PdfFontLine &font : pdfFonts(path))
            EXPECT_TRUE(font.embedded) << font.name.toStdString();
    }
}

// Page 1 as poppler paints it: the logo with its shadow below it, the tiles and the card.
TEST(SummaryPDFTest, FactSheetAsPopplerPaintsIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    QImage logo(300, 100, QImage::Format_ARGB32_Premultiplied);
    logo.fill(QColor(200, 30, 30));
    const SummaryPDFInput input = sampleInput({wired(makeScreen(4, 3)), projector(2, 1)});
    ASSERT_TRUE(writeWholeFile(path, [&](QIODevice &device) {
        return writePDFDocument(device, [&](PDFCanvas &canvas) { drawSummaryPDF(canvas, input, logo, 2); });
    }));
    // 2 pixels per point.
    const QImage page = pdfPageImage(path, 1, 144, dir.filePath(QStringLiteral("page1")));
    ASSERT_EQ(page.size(), QSize(1224, 1584));
    const auto at = [&](double x, double y) { return page.pixelColor(int(x * 2), int(y * 2)); };
    EXPECT_EQ(at(85, 62), QColor(200, 30, 30));
    // The shadow falls below the logo, not above it.
    EXPECT_LT(at(85, 78).lightness(), 250);
    EXPECT_GT(at(85, 44).lightness(), 250);
    // The first tile's fill (white level 0.97) where the recorded drawing put it.
    const std::vector<QRectF> tiles = RecordedDocument(input, logo, 2).fills(QSizeF(128.5, 52));
    ASSERT_FALSE(tiles.empty());
    EXPECT_NEAR(at(tiles[0].left() + 100, tiles[0].bottom() - 5).red(), 247, 2);
    // Beside the power card, the weight card's fill.
    EXPECT_NEAR(at(450, tiles[0].bottom() + 40).red(), 247, 2);
}

// Everything painted on a page stays above its bottom margin.
void expectNothingBelowTheMargin(const RecordingPaintDevice &device)
{
    for (const PaintRecord &record : device.records()) {
        const double bottom = device.pages().at(size_t(record.page)).height() - kPDFMargin;
        EXPECT_LE(record.rect.bottom(), bottom + 0.5)
            << "page " << record.page + 1 << ": " << record.text.toStdString() << " at " << record.rect.top();
    }
}

// Six rows: the weight card is 165 high and sets both cards; its table starts 48 below the top,
// rows 11 high alternate white and gray 0.955, the PROJECT row follows; then 9 points, the
// strip, 6 points, the rule, 10 points and the product mix.
TEST(SummaryPDFTest, WeightCardBesideThePowerCard)
{
    std::vector<ScreenWall> walls;
    for (int i = 0; i < 6; ++i)
        walls.push_back(makeScreen(4, 3).named(QStringLiteral("Screen %1").arg(i + 1)));
    SummaryPDFInput input = sampleInput(walls);
    input.totalWeightLbs = 1000;
    input.useMetric = true;
    const RecordedDocument doc(input);
    const std::vector<QRectF> cards = doc.fills(QSizeF(263, 165));
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].left(), 40);
    EXPECT_EQ(cards[1].left(), 309);
    EXPECT_EQ(cards[0].top(), cards[1].top());
    const double top = cards[1].top();

    EXPECT_NEAR(doc.text(QStringLiteral("WEIGHT")).rect.left(), 315, 0.01);
    EXPECT_EQ(doc.text(QStringLiteral("453kg")).font.pointSizeF(), 16);
    EXPECT_EQ(doc.text(u"tiles · rigging · cables · processing"_qs).color, pdfDarkGray());
    const double tableWidth = 255;
    const double columns[] = {313, 313 + 0.3 * tableWidth};
    EXPECT_NEAR(doc.text(QStringLiteral("SCREEN")).rect.left(), columns[0] + 2, 0.01);
    EXPECT_NEAR(doc.text(QStringLiteral("TILES")).rect.left(), columns[1] + 2, 0.01);
    EXPECT_NEAR(doc.text(QStringLiteral("TOTAL")).rect.left(), columns[1] + 4 * 0.7 * tableWidth / 5 + 2, 0.01);
    EXPECT_EQ(doc.fills(QSizeF(tableWidth, 13)).at(0).top(), top + 48);
    const std::vector<QRectF> rows = doc.fills(QSizeF(tableWidth, 11));
    ASSERT_EQ(rows.size(), 7u);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].top(), top + 61 + 11 * double(i)) << i;
    std::vector<QColor> shades;
    for (const PaintRecord &fill : doc.device.ofKind(PaintRecord::Kind::fill)) {
        if (fill.rect.size() == QSizeF(tableWidth, 11))
            shades.push_back(fill.color);
    }
    EXPECT_EQ(shades, (std::vector<QColor>{whiteLevel(1), whiteLevel(0.955), whiteLevel(1), whiteLevel(0.955),
                                           whiteLevel(1), whiteLevel(0.955), whiteLevel(0.88)}));
    EXPECT_GE(doc.text(QStringLiteral("PROJECT")).rect.top(), top + 61 + 66 + 2 - 0.01);

    const std::vector<PaintRecord> strokes = doc.device.ofKind(PaintRecord::Kind::stroke);
    const auto strip = std::find_if(strokes.begin(), strokes.end(),
                                    [](const PaintRecord &s) { return s.rect.size() == QSizeF(532, 22); });
    ASSERT_NE(strip, strokes.end());
    EXPECT_EQ(strip->rect.top(), top + 165 + 9);
    EXPECT_NE(doc.device.findText(kWeightWarningBanner), std::nullopt);
    const double heading = doc.text(QStringLiteral("PRODUCT MIX")).rect.top();
    EXPECT_GE(heading, top + 165 + 9 + 26 + 6 + 10 - 0.01);
    EXPECT_LT(heading, top + 165 + 9 + 26 + 6 + 10 + 3);
}

// No screen: the header band with the PROJECT row under it, the cards at the power card's own
// height (or 99), the mix heading with nothing below it but its rule.
TEST(SummaryPDFTest, WeightCardAndMixWithoutScreens)
{
    SummaryPDFInput input = sampleInput({}, PowerStandard::usa);
    const RecordedDocument doc(input);
    ASSERT_EQ(doc.fills(QSizeF(263, 104)).size(), 2u);
    const double top = doc.fills(QSizeF(263, 104))[1].top();
    EXPECT_EQ(doc.fills(QSizeF(255, 11)).size(), 1u);
    EXPECT_EQ(doc.fills(QSizeF(255, 11))[0].top(), top + 61);
    EXPECT_EQ(doc.device.findText(QStringLiteral("0lbs"))->font.pointSizeF(), 16);
    // Heading, 6 + 10 points, the rule.
    const PaintRecord heading = doc.text(QStringLiteral("PRODUCT MIX"));
    const std::vector<PaintRecord> strokes = doc.device.ofKind(PaintRecord::Kind::stroke);
    EXPECT_GT(strokes.back().rect.top(), heading.rect.bottom() + 10);
    EXPECT_LT(strokes.back().rect.top(), heading.rect.bottom() + 22);
}

// Seven products: six cells 83.67 wide in the first row, one in the second. A name too long for
// its cell takes more lines and its row grows with it; the rule stands 10 points below the last
// row, rows 5 points apart.
TEST(SummaryPDFTest, ProductMixCells)
{
    const ProductType products[] = {ProductType::graphite,     ProductType::blackOnyx,    ProductType::roeBO2,
                                    ProductType::carbon3,      ProductType::absenPL25,    ProductType::roeDiamond39,
                                    ProductType::roeDiamond26};
    std::vector<ScreenWall> walls;
    for (ProductType product : products)
        walls.push_back(makeScreen(product, 4, 3));
    const RecordedDocument doc(sampleInput(walls));
    const double width = (612 - 80 - 30) / 6.0;
    std::vector<QRectF> cells;
    for (const PaintRecord &fill : doc.device.ofKind(PaintRecord::Kind::fill)) {
        if (std::abs(fill.rect.width() - width) < 1e-9)
            cells.push_back(fill.rect);
    }
    ASSERT_EQ(cells.size(), 7u);
    // "ROE Graphite GP2.6" takes two lines: the first row is taller than a one-line cell.
    EXPECT_GT(cells[0].height(), 36 + 5);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(cells[i].left(), 40 + double(i) * (width + 6), 1e-9);
        EXPECT_EQ(cells[i].top(), cells[0].top());
        EXPECT_EQ(cells[i].height(), cells[0].height());
    }
    EXPECT_EQ(cells[6].left(), 40);
    EXPECT_EQ(cells[6].top(), cells[0].bottom() + 5);
    EXPECT_NEAR(doc.text(QStringLiteral("ROE Carbon")).rect.left(), 40 + 3 * (width + 6) + 6, 0.5);
    EXPECT_EQ(doc.text(u"1sc · 12p"_qs).color, pdfGray());
    const std::vector<PaintRecord> strokes = doc.device.ofKind(PaintRecord::Kind::stroke);
    EXPECT_EQ(strokes.back().rect.top(), cells[6].bottom() + 5 + 10);

    // Names that fit keep the one-line cell, 36 high, rows 41 apart.
    const RecordedDocument two(sampleInput({makeScreen(ProductType::graphite, 4, 3),
                                            makeScreen(ProductType::carbon3, 4, 3)}));
    const std::vector<QRectF> wide = two.fills(QSizeF((612 - 80 - 6) / 2.0, 36));
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_EQ(two.text(QStringLiteral("ROE Carbon Black 3")).rect.left(), wide[1].left() + 6);
}

// A project too big for the fact sheet: what does not fit starts a new portrait page, the cards
// run over pages with their header band repeated, nothing is drawn below the bottom margin.
TEST(SummaryPDFTest, LargeProjectsRunOverPages)
{
    const auto screens = [](int count) {
        std::vector<ScreenWall> walls;
        for (int i = 0; i < count; ++i) {
            const ProductType product = EnumCases<ProductType>::values[size_t(i % 24)];
            walls.push_back(makeScreen(product, 4, 3).named(QStringLiteral("Screen %1").arg(i + 1)));
        }
        return walls;
    };
    // 38 rows fit beside the power card; the mix does not fit below them and moves.
    const RecordedDocument moved(sampleInput(screens(38)));
    expectNothingBelowTheMargin(moved.device);
    EXPECT_EQ(moved.fills(QSizeF(263, 11 * 38 + 99)).size(), 2u);
    EXPECT_EQ(moved.text(QStringLiteral("PRODUCT MIX")).page, 1);
    EXPECT_GE(moved.text(QStringLiteral("PRODUCT MIX")).rect.top(), 40 - 0.01);

    // 50 rows fit on a page of their own: the pair moves as one.
    const RecordedDocument whole(sampleInput(screens(50)));
    expectNothingBelowTheMargin(whole.device);
    const std::vector<QRectF> pair = whole.fills(QSizeF(263, 11 * 50 + 99));
    ASSERT_EQ(pair.size(), 0u); // on page 2, which fills() does not read
    std::vector<PaintRecord> cards;
    for (const PaintRecord &fill : whole.device.ofKind(PaintRecord::Kind::fill, 1)) {
        if (fill.rect.size() == QSizeF(263, 11 * 50 + 99))
            cards.push_back(fill);
    }
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].rect.top(), 40);
    EXPECT_EQ(cards[1].rect.top(), 40);

    // 130 rows run over three pages; every row is printed once, the PROJECT row after the last.
    SummaryPDFInput input = sampleInput(screens(130));
    input.gearItems = {gear(QStringLiteral("Panels"), 12)};
    const RecordedDocument split(input);
    expectNothingBelowTheMargin(split.device);
    for (int page = 0; page < 3; ++page) {
        int bands = 0;
        for (const PaintRecord &fill : split.device.ofKind(PaintRecord::Kind::fill, page))
            bands += fill.rect.size() == QSizeF(255, 13) ? 1 : 0;
        EXPECT_EQ(bands, 1) << page;
    }
    std::vector<PaintRecord> names;
    // The weight table's names, before the grid pictures' captions repeat them.
    for (const PaintRecord &run : split.device.texts()) {
        if (run.text == QLatin1String("SCREEN GRID LAYOUTS"))
            break;
        if (run.text.startsWith(QStringLiteral("Screen ")))
            names.push_back(run);
    }
    ASSERT_EQ(names.size(), 130u);
    EXPECT_EQ(names.front().page, 0);
    EXPECT_EQ(names.back().page, 2);
    const PaintRecord project = split.text(QStringLiteral("PROJECT"));
    EXPECT_EQ(project.page, 2);
    EXPECT_GT(project.rect.top(), names.back().rect.top());
    // The power card stands beside the first part only, as high as that part.
    std::vector<QRectF> power;
    for (const PaintRecord &fill : split.device.ofKind(PaintRecord::Kind::fill)) {
        if (fill.rect.left() == 40 && fill.rect.width() == 263)
            power.push_back(fill.rect);
    }
    ASSERT_EQ(power.size(), 1u);
    // The mix of 24 products, its names on two or three lines, then the 130 grid pictures, six to
    // a row, over four more pages; the gear list is last.
    EXPECT_EQ(split.device.pages().size(), 8u);
}

// The 130-row project as poppler paints it: every page white below its bottom margin; the pages
// go to the screenshot folder for looking at.
TEST(SummaryPDFTest, LargeProjectAsPopplerPaintsIt)
{
    std::vector<ScreenWall> walls;
    for (int i = 0; i < 130; ++i) {
        const ProductType product = EnumCases<ProductType>::values[size_t(i % 24)];
        walls.push_back(makeScreen(product, 4, 3).named(QStringLiteral("Screen %1").arg(i + 1)));
    }
    SummaryPDFInput input = sampleInput(walls);
    input.totalWeightLbs = 123456;
    input.gearItems = {gear(QStringLiteral("Panels"), 12)};
    QTemporaryDir dir;
    const ScreenshotFolder shots;
    const QString path = dir.filePath(QStringLiteral("large.pdf"));
    ASSERT_TRUE(writeWholeFile(path, [&](QIODevice &device) {
        return writePDFDocument(device, [&](PDFCanvas &canvas) { drawSummaryPDF(canvas, input, std::nullopt, 1); });
    }));
    const std::vector<QSizeF> pages = pdfPageSizes(path);
    ASSERT_EQ(pages.size(), 8u);
    for (int page = 1; page <= 7; ++page) {
        const QImage image = pdfPageImage(path, page, 72, shots.file(QStringLiteral("summary-large-%1").arg(page)));
        ASSERT_EQ(image.size(), QSize(612, 792));
        for (int y = 753; y < 792; ++y) {
            for (int x = 0; x < 612; ++x)
                ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white)) << "page " << page << " at " << x << "," << y;
        }
    }
    const QString first = pdfPageText(path, 1);
    EXPECT_TRUE(first.contains(QLatin1String("POWER")));
    EXPECT_TRUE(first.contains(QLatin1String("WEIGHT")));
    EXPECT_TRUE(first.contains(QLatin1String("123456lbs")));
    // "PROJECT OVERVIEW" only: the PROJECT row comes with the last part.
    EXPECT_EQ(first.count(QLatin1String("PROJECT")), 1);
    const QString third = pdfPageText(path, 3);
    EXPECT_TRUE(third.contains(QLatin1String("Screen 130")));
    EXPECT_TRUE(third.contains(QLatin1String("PROJECT")));
    EXPECT_TRUE(third.contains(QLatin1String("ESTIMATE ONLY")));
    EXPECT_TRUE(third.contains(QLatin1String("PRODUCT MIX")));
}

// The weight card and mix as pdftotext reads them, in order; the same under a decimal-comma
// locale.
TEST(SummaryPDFTest, WeightAndMixAsPopplerReadsThem)
{
    if (isDecimalCommaRun())
        expectDecimalComma();
    const QUuid group = QUuid::createUuid();
    SummaryPDFInput input = sampleInput({makeScreen(4, 3).named(QStringLiteral("Left IMAG")),
                                         makeScreen(ProductType::blackOnyx, 2, 2).inGroup(group),
                                         makeScreen(ProductType::blackOnyx, 2, 2).inGroup(group)});
    input.totalWeightLbs = 1000.5;
    input.useMetric = true;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("weight.pdf"));
    ASSERT_TRUE(writeWholeFile(path, [&](QIODevice &device) {
        return writePDFDocument(device, [&](PDFCanvas &canvas) { drawSummaryPDF(canvas, input, std::nullopt, 1); });
    }));
    const ScreenWtRow left = screenWeightRow({input.activeWalls[0]});
    const QString page = pdfPageText(path, 1).simplified();
    const QStringList expected = {
        "WEIGHT", "453kg", u"tiles · rigging · cables · processing"_qs, "SCREEN TILES RIG CABLE PROC TOTAL",
        "Left IMAG", weightText(left.tiles, true), weightText(left.total, true), "Unnamed Group", "PROJECT 453kg",
        u"ESTIMATE ONLY — WEIGHT VALUES ARE APPROXIMATE"_qs, "PRODUCT MIX", "ROE Graphite GP2.6", "ROE Black Onyx 3",
        u"1sc · 12p"_qs, u"2sc · 8p"_qs};
    qsizetype at = 0;
    for (const QString &text : expected) {
        const qsizetype found = page.indexOf(text, at);
        EXPECT_GE(found, 0) << text.toStdString() << " after " << at << " in: " << page.toStdString();
        if (found >= 0)
            at = found + text.size();
    }
}

} // namespace
} // namespace vm::test
