#include "summary/PDFCanvas.h"
#include "summary/SummaryPDF.h"
#include "summary/SummaryPDFGrids.h"
#include "summary/SummaryPDFWiring.h"

#include "model/PanelSpecs.h"
#include "model/PowerStandard.h"
#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"
#include "model/ScreenPorts.h"
#include "store/WholeFileWriter.h"
#include "wiring/draw/WiringDiagram.h"
#include "wiring/router/WiringAutoRouter.h"
#include "support/PdfFileChecks.h"
#include "support/RecordingPaintDevice.h"
#include "support/ScreenBuilder.h"
#include "support/ScreenshotFolder.h"
#include "support/StackedGroup.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTemporaryDir>

namespace vm::test {
namespace {

// 192 × 192 pixel panels: W′ and H′ are the panel counts.
ScreenWall square(int64_t width, int64_t height, const QString &name = QString())
{
    return makeScreen(width, height).withCustomPanels(192, 192).named(name);
}

template <class Edit>
ScreenWall edited(ScreenWall wall, Edit edit)
{
    edit(wall);
    return wall;
}

// The screens routed as the store routes them: signal and power wiring on the first.
GridEntry routed(GridEntry walls, bool signal = true, bool power = true)
{
    if (signal)
        walls.front().signalWiring = SignalWiringData{WiringAutoRouter::autoRouteSignal(walls, WiringRoutingMode::brColMajor, false)};
    if (power)
        walls.front().powerWiring = PowerWiringData{WiringAutoRouter::autoRoutePower(walls, false, 1.0, 1920)};
    return walls;
}

SummaryPDFInput inputOf(std::vector<ScreenWall> walls, bool expertMode = false)
{
    SummaryPDFInput input;
    input.projectName = QStringLiteral("Pictures");
    input.activeWalls = std::move(walls);
    input.expertMode = expertMode;
    input.generatedAt = QDateTime(QDate(2026, 3, 14), QTime(9, 26));
    return input;
}

QString writePDF(const QTemporaryDir &dir, const QString &name, const SummaryPDFInput &input)
{
    const QString path = dir.filePath(name + QStringLiteral(".pdf"));
    EXPECT_TRUE(writeWholeFile(path, [&](QIODevice &device) {
        return writePDFDocument(device, [&](PDFCanvas &canvas) { drawSummaryPDF(canvas, input, std::nullopt, 1); });
    }));
    return path;
}

std::vector<PaintRecord> recordImages(const SummaryPDFInput &input, RecordingPaintDevice &device)
{
    {
        QPainter painter(&device);
        PDFCanvas canvas(painter, device.pageStarter());
        drawSummaryPDF(canvas, input, std::nullopt, 1);
    }
    return device.ofKind(PaintRecord::Kind::image);
}

TEST(SummaryPDFGrids, ColumnsTitlesAndCaptions)
{
    for (const auto &[n, cols] : std::vector<std::pair<size_t, int>>{{0, 1}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {7, 4}, {10, 5}, {12, 6}, {13, 6}, {64, 6}})
        EXPECT_EQ(gridColumns(n), cols) << n;

    const QUuid g = QUuid::createUuid();
    const ScreenWall left = makeScreen(2, 2).inGroup(g);
    const ScreenWall right = makeScreen(2, 2).inGroup(g).with([](ScreenWall &w) { w.groupPanelCol = 384; });
    // A group without a group name is not named after one of its screens.
    EXPECT_EQ(gridEntryTitle({left, right}), QStringLiteral("Unnamed Group"));
    EXPECT_EQ(gridEntryTitle({left, edited(right, [](ScreenWall &w) { w.name = QStringLiteral("R"); })}),
              QStringLiteral("Unnamed Group"));
    EXPECT_EQ(gridEntryTitle({edited(left, [](ScreenWall &w) { w.name = QStringLiteral("L"); }),
                              edited(right, [](ScreenWall &w) { w.groupName = QStringLiteral("Wall"); })}),
              QStringLiteral("Wall"));
    EXPECT_EQ(gridEntryTitle({makeScreen(4, 3)}), productShortLabel(makeScreen(4, 3)));

    // A group: "W × H px" and its size written as a screen's is; a screen: its own texts.
    EXPECT_EQ(gridEntryResolution({left, right}), QStringLiteral(u"768 × 768 px"));
    EXPECT_EQ(gridEntrySize({left, right}, true), QStringLiteral(u"2w × 2h (m)"));
    EXPECT_TRUE(gridEntrySize({left, right}, false).endsWith(QStringLiteral("h (ft)")));
    EXPECT_EQ(gridEntryResolution({makeScreen(4, 3)}), QStringLiteral(u"768×1152 px"));
    EXPECT_EQ(gridEntrySize({makeScreen(4, 3)}, true), physicalSizeText(makeScreen(4, 3), true));
}

TEST(SummaryPDFGrids, ExtentAndPointsPerPanel)
{
    const GridExtent plain = gridEntryExtent({square(16, 9)});
    EXPECT_DOUBLE_EQ(plain.widthUnits, 16);
    EXPECT_DOUBLE_EQ(plain.heightUnits, 9);
    EXPECT_FALSE(plain.remap);
    EXPECT_DOUBLE_EQ(gridPointsPerPanel(plain), 37.5);

    // A 16 × 9 screen: a 600 × 337.5 point layout painted at 1200 × 675 pixels.
    const GridPicture picture = drawGridImages({square(16, 9)}, nullptr, 532);
    ASSERT_TRUE(picture.img);
    EXPECT_EQ(picture.img->size(), QSize(1200, 675));
    EXPECT_DOUBLE_EQ(picture.natH, 532.0 * 9 / 16);
    EXPECT_DOUBLE_EQ(gridPictureNaturalHeight({square(16, 9)}, 532), picture.natH);
    // Placed 300 points wide, it needs no more than 600 pixels across.
    const GridPicture placed = drawGridImages({square(16, 9)}, nullptr, 532, 300);
    ASSERT_TRUE(placed.img);
    EXPECT_EQ(placed.img->size(), QSize(600, 338));

    // A group member's split column lays the two parts out on the canvas: 2 panels at (0, 0), 2
    // at (0, 1 panel).
    const ScreenWall split = edited(square(4, 1), [](ScreenWall &w) {
        w.processorGroupID = QUuid::createUuid();
        w.canvasSplitCol = 2;
        w.canvasSplitOffsetX = 0;
        w.canvasSplitOffsetY = 192;
    });
    const GridExtent remap = gridEntryExtent({split});
    EXPECT_TRUE(remap.remap);
    EXPECT_DOUBLE_EQ(remap.widthUnits, 2);
    EXPECT_DOUBLE_EQ(remap.heightUnits, 2);
    // A lone screen's places nothing: the screen stands whole, 4 panels by 1.
    ScreenWall lone = split;
    lone.processorGroupID.reset();
    const GridExtent whole = gridEntryExtent({lone});
    EXPECT_FALSE(whole.remap);
    EXPECT_DOUBLE_EQ(whole.widthUnits, 4);
    EXPECT_DOUBLE_EQ(whole.heightUnits, 1);

    // No panels: no picture, 80 points.
    const GridPicture empty = drawGridImages({square(0, 3)}, nullptr, 532);
    EXPECT_FALSE(empty.img);
    EXPECT_DOUBLE_EQ(empty.natH, 80);
}

// A group is drawn whole by the combined-group painter, as one picture with its group name.
TEST(SummaryPDFGrids, GroupPictureHoldsEveryMember)
{
    const QUuid g = QUuid::createUuid();
    const auto member = [&](int64_t col) {
        return edited(square(4, 3), [&](ScreenWall &w) {
            w.processorGroupID = g;
            w.groupPanelCol = col * 192;
            w.groupName = QStringLiteral("Wall");
            w.groupUnifiedMode = true;
        });
    };
    const GridEntry group{member(0), member(6)};
    const GridExtent extent = gridEntryExtent(group);
    EXPECT_DOUBLE_EQ(extent.widthUnits, 10);
    EXPECT_DOUBLE_EQ(extent.heightUnits, 3);
    const GridPicture picture = drawGridImages(group, nullptr, 532);
    ASSERT_TRUE(picture.img);
    // p = max(210 ÷ 3, 600 ÷ 10) = 70: a 700 × 210 point layout.
    EXPECT_EQ(picture.img->size(), QSize(1400, 420));
    // Both members' cells are painted in their blue; the canvas between them stays black.
    const auto at = [&](double fx) { return picture.img->pixelColor(int(fx * 1400), 300); };
    EXPECT_GT(at(0.05).blue(), at(0.05).red() + 30);
    EXPECT_GT(at(0.95).blue(), at(0.95).red() + 30);
    EXPECT_LT(at(0.45).lightness(), 10);
    const ScreenshotFolder shots;
    picture.img->save(shots.file(QStringLiteral("summary-pdf-group-picture.png")));
}

// A thousand panels by one row asked for 420000 × 420 pixels; it is painted within the limit
// and keeps its place on the page.
TEST(SummaryPDFGrids, LongThinScreenStaysWithinThePixelLimit)
{
    const GridEntry entry{square(1000, 1, QStringLiteral("Ribbon"))};
    const GridPicture picture = drawGridImages(entry, nullptr, 532);
    ASSERT_TRUE(picture.img);
    EXPECT_LE(int64_t(picture.img->width()) * picture.img->height(), kGridPictureMaxPixels);
    EXPECT_NEAR(double(picture.img->width()) / picture.img->height(), 1000.0, 20);
    EXPECT_DOUBLE_EQ(picture.natH, 532.0 / 1000);
    EXPECT_DOUBLE_EQ(gridPictureRenderScale(QSizeF(600, 337.5)), 2);
    EXPECT_DOUBLE_EQ(gridPictureRenderScale(QSizeF(600, 337.5), 900), 2);

    RecordingPaintDevice device;
    const std::vector<PaintRecord> images = recordImages(inputOf(entry), device);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_NEAR(images[0].rect.width(), 532, 0.01);
    EXPECT_NEAR(images[0].rect.height(), 0.532, 0.01);

    QTemporaryDir dir;
    EXPECT_EQ(pdfPageSizes(writePDF(dir, QStringLiteral("ribbon"), inputOf(entry))), std::vector<QSizeF>{kPortraitPage});
}

// Seven entries: four pictures in the first row, three in the second, none past the margin.
TEST(SummaryPDFGrids, RowsOfPicturesFitTheRoom)
{
    std::vector<ScreenWall> walls;
    for (int i = 0; i < 7; ++i)
        walls.push_back(square(4, 3, QStringLiteral("S%1").arg(i + 1)));
    RecordingPaintDevice device;
    const std::vector<PaintRecord> images = recordImages(inputOf(walls), device);
    ASSERT_EQ(images.size(), 7u);
    const double cellW = (612 - 80 - 8 * 3) / 4.0;
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(images[size_t(i)].rect.top(), images[i < 4 ? 0 : 4].rect.top()) << i;
        EXPECT_NEAR(images[size_t(i)].rect.center().x(), 40 + (i % 4) * (cellW + 8) + cellW / 2, 0.01) << i;
        EXPECT_LE(images[size_t(i)].rect.bottom() + 28, 792 - 40 + 0.01) << i;
    }
    EXPECT_GT(images[4].rect.top(), images[0].rect.bottom() + 28);
    // The caption starts at the picture's left edge (the weight table names it first).
    std::vector<PaintRecord> captions;
    for (const PaintRecord &run : device.texts(0)) {
        if (run.text == QLatin1String("S7"))
            captions.push_back(run);
    }
    ASSERT_FALSE(captions.empty());
    EXPECT_NEAR(captions.back().rect.left(), images[6].rect.left(), 0.01);
    EXPECT_NEAR(captions.back().rect.top(), images[6].rect.bottom() + 3, 0.01);
}

// The plan keeps the heading with its first row: where the two do not fit together, both start
// the next page; later rows break on their own.
TEST(SummaryPDFGrids, HeadingKeepsWithItsFirstRow)
{
    const double heading = 10;
    const std::vector<double> four(4, 200.0);
    const struct
    {
        double pen;
        std::vector<double> natH;
        int cols;
        bool headingMoves;
        std::vector<bool> rowBreaks;
    } cases[] = {
        {100, four, 2, false, {false, false}},
        // 60-point pictures still fit below the heading: it stays, the second row breaks.
        {640, four, 2, false, {false, true}},
        {680, four, 2, true, {false, false}},
        // Past the bottom margin already.
        {765, four, 2, true, {false, false}},
        // No pictures: the heading alone, as long as it fits.
        {700, {}, 1, false, {}},
        {745, {}, 1, true, {}},
        // At a page's top a tall picture shrinks to the room instead.
        {40, {2000.0}, 1, false, {false}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pen);
        const GridLayoutsPlan plan = planGridLayouts(c.pen, 792, heading, c.natH, c.cols);
        EXPECT_EQ(plan.headingOnNewPage, c.headingMoves);
        EXPECT_EQ(plan.headingTop, c.headingMoves ? 40 : c.pen);
        ASSERT_EQ(plan.rows.size(), c.rowBreaks.size());
        for (size_t row = 0; row < plan.rows.size(); ++row) {
            EXPECT_EQ(plan.rows[row].newPage, c.rowBreaks[row]) << row;
            if (row == 0) {
                EXPECT_EQ(plan.rows[0].top, plan.headingTop + heading + 8);
            }
            EXPECT_LE(plan.rows[row].top + plan.rows[row].height, 752 + 1e-9) << row;
        }
        EXPECT_LE(plan.headingTop + heading, 752);
    }
}

// The whole fact sheet for 24 to 60 lone 4 x 2 screens: the heading never runs past the bottom
// margin and never stands at a page's foot without its first picture.
TEST(SummaryPDFGrids, HeadingNeverBelowTheMarginNorAlone)
{
    for (int n = 24; n <= 60; ++n) {
        SCOPED_TRACE(n);
        std::vector<ScreenWall> walls;
        for (int i = 0; i < n; ++i)
            walls.push_back(makeScreen(4, 2).named(QStringLiteral("Screen %1").arg(i + 1)));
        RecordingPaintDevice device;
        const std::vector<PaintRecord> images = recordImages(inputOf(walls), device);
        const std::optional<PaintRecord> heading = device.findText(QStringLiteral("SCREEN GRID LAYOUTS"));
        ASSERT_TRUE(heading);
        EXPECT_LE(heading->rect.bottom(), 752 + 0.01);
        ASSERT_EQ(images.size(), size_t(n));
        EXPECT_EQ(images.front().page, heading->page);
        EXPECT_GT(images.front().rect.top(), heading->rect.bottom());
        for (const PaintRecord &image : images)
            EXPECT_LE(image.rect.bottom() + 28, 752 + 0.01) << "page " << image.page;
    }
}

// 32 and 42 screens as poppler reads the written file: the heading's words above the bottom
// margin, on the page that holds the first picture's caption.
TEST(SummaryPDFGrids, HeadingAsPopplerPlacesIt)
{
    QTemporaryDir dir;
    const ScreenshotFolder shots;
    for (const int n : {32, 42}) {
        SCOPED_TRACE(n);
        std::vector<ScreenWall> walls;
        for (int i = 0; i < n; ++i)
            walls.push_back(makeScreen(4, 2).named(QStringLiteral("Screen %1").arg(i + 1)));
        const QString path = writePDF(dir, QStringLiteral("grids-%1").arg(n), inputOf(walls));
        const size_t pages = pdfPageSizes(path).size();
        int found = 0;
        for (int page = 1; page <= int(pages); ++page) {
            const std::vector<PdfWord> words = pdfPageWords(path, page);
            for (size_t i = 0; i + 2 < words.size(); ++i) {
                if (words[i].text != QLatin1String("SCREEN") || words[i + 1].text != QLatin1String("GRID")
                    || words[i + 2].text != QLatin1String("LAYOUTS"))
                    continue;
                ++found;
                EXPECT_LE(words[i].box.bottom(), 752) << "page " << page;
                const auto caption = std::find_if(words.begin() + qsizetype(i), words.end(), [](const PdfWord &w) {
                    return w.text == QStringLiteral(u"768×768");
                });
                EXPECT_NE(caption, words.end()) << "page " << page;
                pdfPageImage(path, page, 72, shots.file(QStringLiteral("summary-grid-heading-%1").arg(n)));
            }
        }
        EXPECT_EQ(found, 1);
    }
}

// Many screens as poppler reads their captions: each caption (title, resolution and size, one
// below the other) stays inside its column, cut with an ellipsis where it is too long, and no
// two captions overlap; the figures are whole.
TEST(SummaryPDFGrids, CaptionsStayInTheirColumns)
{
    QTemporaryDir dir;
    const ScreenshotFolder shots;
    const double cellW = (612 - 2 * 40 - 8 * 5) / 6.0;
    const auto columnOf = [&](const QRectF &box) { return int((box.left() - 40) / (cellW + 8)); };
    for (const int n : {32, 48, 64}) {
        SCOPED_TRACE(n);
        std::vector<ScreenWall> walls;
        for (int i = 0; i < n; ++i) {
            const QString name = i % 3 == 0 ? QStringLiteral("Upstage Centre Video Wall %1").arg(i + 1)
                                            : QStringLiteral("IMAG %1").arg(i + 1);
            walls.push_back(makeScreen(4, 2).named(name));
        }
        const QString path = writePDF(dir, QStringLiteral("captions-%1").arg(n), inputOf(walls));
        QFile::copy(path, shots.file(QStringLiteral("summary-grid-captions-%1.pdf").arg(n)));
        int resolutions = 0;
        int cut = 0;
        int whole = 0;
        bool inGrids = false;
        for (int page = 1; page <= int(pdfPageSizes(path).size()); ++page) {
            SCOPED_TRACE(page);
            // The words below the section's heading, gathered into one box per caption: the
            // words of one column that start less than a caption's height below its first.
            std::vector<std::pair<int, QRectF>> captions;
            const std::vector<PdfWord> words = pdfPageWords(path, page);
            for (size_t i = 0; i < words.size(); ++i) {
                if (!inGrids) {
                    inGrids = words[i].text == QLatin1String("SCREEN") && i + 2 < words.size()
                              && words[i + 2].text == QLatin1String("LAYOUTS");
                    i += inGrids ? 2 : 0;
                    continue;
                }
                const QRectF &box = words[i].box;
                const int column = columnOf(box);
                EXPECT_GE(box.left(), 40 + column * (cellW + 8) - 0.5) << words[i].text.toStdString();
                EXPECT_LE(box.right(), 40 + column * (cellW + 8) + cellW + 0.5) << words[i].text.toStdString();
                resolutions += words[i].text == QStringLiteral(u"768×768");
                cut += words[i].text.endsWith(QChar(0x2026));
                whole += words[i].text == QLatin1String("IMAG");
                const auto own = std::find_if(captions.begin(), captions.end(), [&](const auto &caption) {
                    return caption.first == column && box.top() >= caption.second.top() - 0.5
                           && box.top() < caption.second.top() + 28;
                });
                if (own == captions.end())
                    captions.emplace_back(column, box);
                else
                    own->second |= box;
            }
            for (size_t i = 0; i < captions.size(); ++i) {
                for (size_t j = i + 1; j < captions.size(); ++j)
                    EXPECT_FALSE(captions[i].second.intersects(captions[j].second))
                        << "column " << captions[i].first << " and " << captions[j].first;
            }
        }
        EXPECT_EQ(resolutions, n);
        EXPECT_EQ(cut, (n + 2) / 3);
        EXPECT_EQ(whole, n - (n + 2) / 3);
    }
}

TEST(SummaryPDFWiring, ProcessorLines)
{
    const QUuid g = QUuid::createUuid();
    const auto sx40 = [](int64_t width) { return makeScreen(width, 4).withProcessor(ProcessorType::bromptonSX40); };
    const ScreenWall backup = sx40(4).with([](ScreenWall &w) { w.processorRedundancy = true; });
    const ScreenWall plain = sx40(4).withRedundancy(false);
    const ScreenWall x4 = makeScreen(4, 4).withProcessor(ProcessorType::colorlightX4).withRedundancy(false);
    const QString sep = QStringLiteral(u"   ·   ");
    EXPECT_EQ(processorLine({backup}), fullName(ProcessorType::bromptonSX40) + QStringLiteral(u" ×2") + sep +
                                           QStringLiteral("Backup Processor") + sep + QStringLiteral("Redundant Signal") +
                                           sep + QStringLiteral("%1 XD Boxes").arg(*distributionBoxCount(backup)));
    // Its four chains spread over A and B; a single chain takes A alone.
    ASSERT_EQ(portsNeeded(plain), 4.0);
    EXPECT_EQ(processorLine({plain}), fullName(ProcessorType::bromptonSX40) + QStringLiteral(u" ×1") + sep +
                                          QStringLiteral("2 XD Boxes"));
    const ScreenWall single = makeScreen(1, 4).withProcessor(ProcessorType::bromptonSX40).withRedundancy(false);
    EXPECT_TRUE(processorLine({single}).endsWith(sep + QStringLiteral("1 XD Box")));
    EXPECT_EQ(processorLine({x4}), fullName(ProcessorType::colorlightX4) + QStringLiteral(u" ×1"));
    const GridEntry group{sx40(4).inGroup(g),
                          sx40(4).inGroup(g).with([](ScreenWall &w) { w.groupPanelCol = 768; })};
    EXPECT_TRUE(processorLine(group).endsWith(
        QStringLiteral(" XD Box") + QLatin1String(distributionUnitsNeeded(ProcessorGroup::fromMembers(group)) == 1 ? "" : "es")));

    const struct
    {
        int64_t count;
        const char *name;
        const char *text;
    } units[] = {{1, "XD Box", "1 XD Box"},           {4, "XD Box", "4 XD Boxes"},
                 {1, "Network Switch", "1 Network Switch"}, {2, "Network Switch", "2 Network Switches"},
                 {1, "QD-S", "1 QD-S"},               {3, "QD-S", "3 QD-Ss"}};
    for (const auto &u : units)
        EXPECT_EQ(distributionUnitsText(u.count, QLatin1String(u.name)), QLatin1String(u.text));
}

// A circuit passes the limit of the standard it was routed for: the screen's own, else the
// project's. "ROE Graphite" panels draw 320 W: seven (2240 W) pass a US circuit (1920 W) but not
// a European one (2944 W), ten (3200 W) pass that too.
TEST(SummaryPDFWiring, PowerCheckSumsPanelWattsPerCircuit)
{
    const auto withCircuit = [](ScreenWall wall, int panels, const QUuid &owner) {
        True1Circuit circuit;
        for (int i = 0; i < panels; ++i)
            circuit.panelChain.push_back({i % 8, i / 8, owner});
        SocapexOutput output;
        output.circuits = {True1Circuit{}, circuit};
        PowerDistro distro;
        distro.socapexOutputs = {output};
        wall.powerWiring = PowerWiringData{{distro}};
        return wall;
    };
    const ScreenWall wall = makeScreen(8, 2);
    const struct
    {
        PowerStandard project;
        std::optional<PowerStandard> screen;
        int panels;
        bool exceeded;
    } cases[] = {
        {PowerStandard::usa, std::nullopt, 6, false},         {PowerStandard::usa, std::nullopt, 7, true},
        {PowerStandard::usa1P, std::nullopt, 7, true},        {PowerStandard::euroLight, std::nullopt, 7, false},
        {PowerStandard::euroLight, std::nullopt, 9, false},   {PowerStandard::euroLight, std::nullopt, 10, true},
        {PowerStandard::euroLight1P, std::nullopt, 10, true}, {PowerStandard::euroHeavy, std::nullopt, 11, false},
        // Within a Europe 32A circuit's 5888 W, above the 3680 W of its 16 A TRUE1 link.
        {PowerStandard::euroHeavy, std::nullopt, 12, true},   {PowerStandard::euroHeavy, std::nullopt, 16, true},
        // The screen's own standard wins over the project's.
        {PowerStandard::euroLight, PowerStandard::usa, 7, true},
        {PowerStandard::usa, PowerStandard::euroLight, 7, false},
    };
    for (const auto &c : cases) {
        ScreenWall routed = withCircuit(wall, c.panels, wall.id);
        routed.screenPowerStandard = c.screen;
        EXPECT_EQ(powerLimitExceeded({routed}, c.project), c.exceeded)
            << storedText(c.project).toStdString() << " " << c.panels << " panels";
    }
    EXPECT_FALSE(powerLimitExceeded({wall}, PowerStandard::usa));
    // Panels of a screen outside the entry count nothing.
    EXPECT_FALSE(powerLimitExceeded({withCircuit(wall, 7, QUuid::createUuid())}, PowerStandard::usa));
    // A custom product's own watts.
    const ScreenWall custom = makeScreen(8, 2).withCustomPanels(192, 192).with([](ScreenWall &w) {
        w.customSpec->wattsPerPanel = 400;
    });
    EXPECT_TRUE(powerLimitExceeded({withCircuit(custom, 5, custom.id)}, PowerStandard::usa));
    EXPECT_FALSE(powerLimitExceeded({withCircuit(custom, 4, custom.id)}, PowerStandard::usa));

    EXPECT_DOUBLE_EQ(wiringDiagramHeight(612, 70, true, true), 214);
    EXPECT_DOUBLE_EQ(wiringDiagramHeight(612, 70, true, false), 444);
    EXPECT_DOUBLE_EQ(wiringDiagramHeight(612, 70, false, true), 466);
    EXPECT_DOUBLE_EQ(wiringDiagramHeight(612, 560, true, true), 80);
}

// The diagrams place the screens where the group layout puts them, as the wiring canvas does:
// a gap stays black, a screen stacked under another shares its columns, and one that would
// cover another (a mirrored group's screens all do) moves right of it.
TEST(SummaryPDFWiring, ColumnLayouts)
{
    const QUuid g = QUuid::createUuid();
    const ScreenWall a = makeScreen(3, 2).inGroup(g).with([](ScreenWall &w) { w.groupPanelCol = 192 * 10; });
    const ScreenWall b = makeScreen(2, 2).inGroup(g);
    const ScreenWall c = makeScreen(4, 2).inGroup(g);
    const QHash<QUuid, int64_t> offsets = wiringPageColumnOffsets({a, b, c});
    EXPECT_EQ(offsets.value(b.id), 0);
    EXPECT_EQ(offsets.value(c.id), 2);
    EXPECT_EQ(offsets.value(a.id), 10);

    const GridEntry spread{b, a};
    const WiringPicture laidOut = drawWiringImages(routed(spread), WiringMode::signal, 712, 444, PowerStandard::usa);
    EXPECT_NEAR(laidOut.width / laidOut.height, 13.0 / 4.0, 0.01);
    GridEntry mirrored{b, c};
    for (ScreenWall &wall : mirrored)
        wall.groupMirrorMode = true;
    const WiringPicture apart = drawWiringImages(routed(mirrored), WiringMode::signal, 712, 444, PowerStandard::usa);
    EXPECT_NEAR(apart.width / apart.height, 6.0 / 4.0, 0.01);
    ASSERT_TRUE(apart.img);
    EXPECT_EQ(apart.img->size(), QSize(int(std::lround(apart.width * 2)), int(std::lround(apart.height * 2))));

    const GridEntry stacked{b, edited(c, [](ScreenWall &w) { w.groupPanelRow = 2 * 384; })};
    EXPECT_EQ(wiringPageColumnOffsets(stacked).value(stacked[1].id), 0);
    const WiringPicture tall = drawWiringImages(routed(stacked), WiringMode::power, 712, 444, PowerStandard::usa);
    EXPECT_NEAR(tall.width / tall.height, 4.0 / 8.0, 0.01);
}

// A header stacked on a core, on the page as poppler paints it: the power diagram is as tall as
// both screens and as wide as one, and shows what the wiring diagram draws, seen from the rear.
TEST(SummaryPDFWiring, StackedGroupPageAsPopplerPaintsIt)
{
    QTemporaryDir dir;
    GridEntry entry = stackedGroup();
    entry.front().powerWiring = PowerWiringData{WiringAutoRouter::autoRoutePower(entry, false, 1.0, 2944)};
    const SummaryPDFInput input = inputOf(entry);
    const QString path = writePDF(dir, QStringLiteral("stacked"), input);
    RecordingPaintDevice device;
    const std::vector<PaintRecord> images = recordImages(input, device);
    ASSERT_EQ(images.size(), 2u); // the group's grid, then its power diagram
    const PaintRecord &power = images[1];
    ASSERT_EQ(power.page, 1);
    // 20 columns by 12 rows of square panels, the core's 384 pixels a little under two of its rows.
    EXPECT_NEAR(power.rect.width() / power.rect.height(), 20.0 / (10 + 384.0 / 176), 0.01);

    const QImage page = pdfPageImage(path, 2, 144, dir.filePath(QStringLiteral("page2")));
    const QRect shown = QRectF(power.rect.topLeft() * 2, power.rect.size() * 2).toAlignedRect();
    const QImage placed = page.copy(shown).scaled(240, 146).convertToFormat(QImage::Format_RGB32);
    WiringDiagramView rear;
    rear.walls = entry;
    rear.wiringMode = WiringMode::power;
    rear.viewFromFront = false;
    rear.panelW = 24;
    QImage own(rear.size().toSize(), QImage::Format_RGB32);
    own.fill(Qt::black);
    {
        QPainter painter(&own);
        painter.setRenderHint(QPainter::Antialiasing);
        rear.render(painter);
    }
    const QImage ownSmall = own.scaled(240, 146).convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int y = 0; y < placed.height(); ++y)
        for (int x = 0; x < placed.width(); ++x)
            sum += std::abs(qGray(placed.pixel(x, y)) - qGray(ownSmall.pixel(x, y)));
    EXPECT_LT(sum / (placed.width() * placed.height()), 12.0);

    const ScreenshotFolder shots;
    page.save(shots.file(QStringLiteral("summary-pdf-stacked-group-page.png")));
}

TEST(SummaryPDFWiring, PagesAsPopplerReadsThem)
{
    QTemporaryDir dir;
    const ScreenWall hot = makeScreen(8, 4).named(QStringLiteral("Hot"));
    GridEntry both = routed({hot});
    // Seven panels on one circuit, as a hand-wired screen may have them.
    True1Circuit heavy;
    for (int i = 0; i < 7; ++i)
        heavy.panelChain.push_back({i, 0, hot.id});
    both.front().powerWiring->distros.front().socapexOutputs.front().circuits.front() = heavy;
    const ScreenWall powerOnly = routed({makeScreen(4, 2).named(QStringLiteral("Cold"))}, false, true).front();
    const ScreenWall bare = makeScreen(4, 2).named(QStringLiteral("Bare"));
    const ScreenWall projector = makeScreen(ProductType::projector, 2, 1).named(QStringLiteral("Proj"));

    for (const bool expert : {true, false}) {
        const QString path = writePDF(dir, expert ? QStringLiteral("expert") : QStringLiteral("plain"),
                                      inputOf({both.front(), powerOnly, bare, projector}, expert));
        EXPECT_EQ(pdfPageSizes(path), (std::vector<QSizeF>{kPortraitPage, kLandscapePage, kLandscapePage}));
        const QString first = pdfPageText(path, 2).simplified();
        expectTextsInOrder(first, {"Hot", u"Wiring Diagrams — Rear View"_qs, "Signal Wiring",
                                   processorLine(both).simplified(), "Power Wiring"});
        EXPECT_EQ(first.contains(u"⚠ EXPERT MODE: power limits exceeded — verify real-world draw"_qs), expert);
        const QString second = pdfPageText(path, 3).simplified();
        expectTextsInOrder(second, {"Cold", u"Wiring Diagrams — Rear View"_qs, "Power Wiring"});
        EXPECT_FALSE(second.contains(QStringLiteral("Signal Wiring")));
        EXPECT_FALSE(second.contains(QStringLiteral("EXPERT MODE")));
    }
}

// Expert mode's warning on real pages, US and European: circuits the router filled to the
// project's standard never warn; a hand-wired circuit warns only past its standard's limit.
TEST(SummaryPDFWiring, ExpertWarningFollowsThePowerStandard)
{
    const QString warning = QStringLiteral(u"power limits exceeded");
    QTemporaryDir dir;
    const struct
    {
        PowerStandard standard;
        int handWired; // panels on the first circuit, 0 to keep the router's
        bool warns;
    } cases[] = {
        {PowerStandard::usa, 0, false},       {PowerStandard::euroLight, 0, false},
        {PowerStandard::euroHeavy, 0, false},
        {PowerStandard::usa, 8, true},        {PowerStandard::euroLight, 8, false},
        {PowerStandard::euroLight, 10, true}, {PowerStandard::euroHeavy, 10, false},
    };
    for (const auto &c : cases) {
        const QString name = storedText(c.standard) + QLatin1Char('-') + QString::number(c.handWired);
        SCOPED_TRACE(name.toStdString());
        ScreenWall wall = makeScreen(8, 4).named(QStringLiteral("Stage"));
        wall.powerWiring =
            PowerWiringData{WiringAutoRouter::autoRoutePower({wall}, false, 1.0, chainCircuitWatts(c.standard))};
        if (c.handWired > 0) {
            True1Circuit &first = wall.powerWiring->distros.front().socapexOutputs.front().circuits.front();
            first.panelChain.clear();
            for (int i = 0; i < c.handWired; ++i)
                first.panelChain.push_back({i % 8, i / 8, wall.id});
        }
        SummaryPDFInput input = inputOf({wall}, true);
        input.powerStandard = c.standard;
        const QString path = writePDF(dir, name, input);
        const QString page = pdfPageText(path, 2).simplified();
        EXPECT_TRUE(page.contains(QStringLiteral("Power Wiring"))) << page.toStdString();
        EXPECT_EQ(page.contains(warning), c.warns) << page.toStdString();
    }
}

// The distribution units on real wiring pages, in plain English.
TEST(SummaryPDFWiring, DistributionUnitsReadAsEnglish)
{
    const auto screen = [](const char *name, ProcessorType processor, int64_t width, int64_t height = 8) {
        return routed({makeScreen(width, height).named(QLatin1String(name)).withProcessor(processor).withRedundancy(false)},
                      true, false)
            .front();
    };
    const ScreenWall boxes = screen("Boxes", ProcessorType::bromptonSX40, 40);
    // One column on one port: one section, one box.
    const ScreenWall box = screen("Box", ProcessorType::bromptonSX40, 1, 4);
    const ScreenWall switches = screen("Switches", ProcessorType::megapixelHelios, 60);
    // The units the routed wiring uses, as every page counts them.
    const auto units = [](const ScreenWall &wall) { return plannedDistributionUnits(ProcessorGroup::fromMembers({wall})); };
    ASSERT_GT(units(boxes), 1);
    ASSERT_EQ(units(box), 1);
    ASSERT_GT(units(switches), 1);
    QTemporaryDir dir;
    const QString path = writePDF(dir, QStringLiteral("units"), inputOf({boxes, box, switches}));
    const QString all = pdfDocumentText(path, int(pdfPageSizes(path).size()));
    expectTextsInOrder(all, {QStringLiteral("%1 XD Boxes").arg(units(boxes)), QStringLiteral("1 XD Box"),
                             QStringLiteral("%1 Network Switches").arg(units(switches))});
    EXPECT_FALSE(all.contains(QStringLiteral("Boxs"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("Switchs"))) << all.toStdString();
}

// A long screen or group name is cut before the centred heading instead of printed over it;
// a short one stays whole.
TEST(SummaryPDFWiring, LongTitlesStopBeforeTheHeading)
{
    const QString longName = QStringLiteral("Upstage Mixed Processor Group North With Wings");
    for (const QString &name : {longName, QStringLiteral("Hot")}) {
        SCOPED_TRACE(name.toStdString());
        RecordingPaintDevice device(kLandscapePage);
        {
            QPainter painter(&device);
            PDFCanvas canvas(painter, device.pageStarter(), kLandscapePage);
            drawWiringPage(canvas, routed({makeScreen(8, 4).named(name)}), false, PowerStandard::usa);
        }
        const std::vector<PaintRecord> texts = device.texts();
        ASSERT_GE(texts.size(), 2u);
        const PaintRecord &title = texts[0];
        const PaintRecord &heading = texts[1];
        EXPECT_EQ(heading.text, u"Wiring Diagrams — Rear View"_qs);
        EXPECT_LE(title.rect.right(), heading.rect.left());
        if (name == longName) {
            EXPECT_TRUE(title.text.endsWith(QChar(0x2026))) << title.text.toStdString();
            EXPECT_TRUE(longName.startsWith(title.text.chopped(1))) << title.text.toStdString();
        } else {
            EXPECT_EQ(title.text, name);
        }
    }
}

// Pages as poppler paints them: a grid cell's colour where the painter's own image has it, and
// the wiring diagram as the rear view, the front view mirrored.
TEST(SummaryPDFPictures, PagesAsPopplerPaintsThem)
{
    QTemporaryDir dir;
    const ScreenWall wall = square(8, 4, QStringLiteral("Stage"));
    const GridEntry entry = routed({wall});
    const SummaryPDFInput input = inputOf(entry);
    const QString path = writePDF(dir, QStringLiteral("pictures"), input);
    RecordingPaintDevice device;
    const std::vector<PaintRecord> images = recordImages(input, device);
    ASSERT_EQ(images.size(), 3u);

    // 2 pixels per point, like the pictures.
    const QImage grid = pdfPageImage(path, 1, 144, dir.filePath(QStringLiteral("page1")));
    const GridPicture own = drawGridImages(entry, nullptr, 532);
    ASSERT_TRUE(own.img);
    const QRectF place = images[0].rect;
    ASSERT_EQ(images[0].page, 0);
    for (const QPointF &at : {QPointF(0.3, 0.4), QPointF(0.7, 0.6), QPointF(0.55, 0.2)}) {
        const QColor expected = own.img->pixelColor(int(at.x() * own.img->width()), int(at.y() * own.img->height()));
        const QColor painted = grid.pixelColor(int((place.left() + at.x() * place.width()) * 2),
                                               int((place.top() + at.y() * place.height()) * 2));
        EXPECT_NEAR(painted.red(), expected.red(), 12);
        EXPECT_NEAR(painted.green(), expected.green(), 12);
        EXPECT_NEAR(painted.blue(), expected.blue(), 12);
    }

    // The signal diagram: what the page shows is the front view turned left to right, apart from
    // its texts, and unlike the front view itself.
    const QImage page = pdfPageImage(path, 2, 144, dir.filePath(QStringLiteral("page2")));
    ASSERT_EQ(images[1].page, 1);
    const QRect shown = QRectF(images[1].rect.topLeft() * 2, images[1].rect.size() * 2).toAlignedRect();
    const QImage rear = page.copy(shown).scaled(200, 100).convertToFormat(QImage::Format_RGB32);
    WiringDiagramView front;
    front.walls = entry;
    front.panelW = 20;
    QImage frontImage(front.size().toSize(), QImage::Format_RGB32);
    frontImage.fill(Qt::black);
    {
        QPainter painter(&frontImage);
        front.render(painter);
    }
    const QImage frontSmall = frontImage.scaled(200, 100);
    const auto difference = [](const QImage &a, const QImage &b) {
        double sum = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
        return sum / (a.width() * a.height());
    };
    EXPECT_LT(difference(rear, frontSmall.mirrored(true, false)), difference(rear, frontSmall) * 0.7);

    const ScreenshotFolder shots;
    grid.save(shots.file(QStringLiteral("summary-pdf-grid-page.png")));
    page.save(shots.file(QStringLiteral("summary-pdf-wiring-page.png")));
}

} // namespace
} // namespace vm::test
