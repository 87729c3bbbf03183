// Project files with extreme figures, opened as the program opens them: each is refused with the
// open-failure alert and its reason, naming the screen and the field, or opens and then draws
// everything (the wiring canvas, the Grid card, the editor's figures, the Summary PDF, the media
// bundle and the grid PNGs) without aborting and within a modest peak of memory. Run under
// AddressSanitizer and UndefinedBehaviorSanitizer, it also shows that nothing reads outside
// its memory or overflows on the way.

#include "exports/AfterEffectsScript.h"
#include "exports/SvgTemplates.h"
#include "grid/ExportTestSupport.h"
#include "grid/GridPngExport.h"
#include "grid/GridPreviewCardContent.h"
#include "mediaguide/MediaGuidePDF.h"
#include "model/ContentLayoutExportMode.h"
#include "model/ScreenStatistics.h"
#include "model/SignalInfrastructure.h"
#include "model/SignalSectionTexts.h"
#include "store/ProjectStore.h"
#include "store/WholeFileWriter.h"
#include "summary/PDFCanvas.h"
#include "summary/SummaryPDF.h"
#include "support/HostileProjectFiles.h"
#include "support/ProcessMemory.h"
#include "support/ScreenBuilder.h"
#include "support/TestSupport.h"
#include "wiring/draw/WiringCanvasGeometry.h"
#include "wiring/draw/WiringCanvasPainter.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace vm::test {
namespace {

constexpr int64_t kPeakRiseLimitKB = 200 * 1024;

// AddressSanitizer shadows every byte and holds freed memory back for a while: peaks measured
// under it say nothing about the program's.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kMeasuresPeaks = false;
#else
constexpr bool kMeasuresPeaks = true;
#endif

class HostileProjectFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clearSettings();
        ASSERT_TRUE(dir.isValid());
        store = std::make_unique<ProjectStore>();
        QObject::connect(store.get(), &ProjectStore::alertRequested,
                         [this](const QString &title, const QString &, const QString &details) {
                             alerts.emplace_back(title, details);
                         });
        // Routed and powered as the wiring tab leaves it, so the file carries both wirings.
        store->setWalls({hostileTemplateScreen(makeScreen(4, 3).withCustomPanels(64, 64).named(QStringLiteral("Main")))});
        const QString saved = dir.filePath(QStringLiteral("template.ledproject"));
        ASSERT_TRUE(store->saveProject(saved));
        QFile file(saved);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        project = QJsonDocument::fromJson(file.readAll()).object();
        ASSERT_FALSE(project.isEmpty());
    }
    void TearDown() override
    {
        store.reset();
        clearSettings();
    }

    // What the opened project's Wiring tab and exports draw, through the functions the tab and
    // the export commands call.
    void drawEverything(const QString &name)
    {
        const QString out = dir.filePath(name);
        ASSERT_TRUE(QDir().mkpath(out));
        const std::vector<ScreenWall> walls = store->walls();
        ASSERT_FALSE(walls.empty());

        // The Wiring tab: the canvas of each screen in both modes, as the view sizes its cells.
        QImage canvas(800, 600, QImage::Format_ARGB32_Premultiplied);
        for (const ScreenWall &wall : walls) {
            const WiringCanvasGeometry geometry({&wall}, true);
            for (const WiringMode mode : {WiringMode::signal, WiringMode::power}) {
                const WiringChains chains(geometry, &wall, mode);
                const double panelW = geometry.cellSize(QSizeF(canvas.size()));
                canvas.fill(Qt::black);
                QPainter painter(&canvas);
                const WiringCanvasScene scene{geometry, chains, panelW, std::nullopt, std::nullopt, nullptr, std::nullopt, false};
                paintWiringCanvas(painter, scene, QRectF(QPointF(), QSizeF(canvas.size())));
            }
        }

        // The Summary PDF.
        const SummaryPDFInput input = summaryPDFInput(*store, true, QDateTime::currentDateTime());
        if (!input.activeWalls.empty()) {
            EXPECT_TRUE(writeWholeFile(out + QStringLiteral("/summary.pdf"), [&](QIODevice &device) {
                return writePDFDocument(device, [&](PDFCanvas &pdf) { drawSummaryPDF(pdf, input, std::nullopt, 1); });
            }));
        }

        // The media bundle: templates, script and guide.
        const std::vector<ScreenWall> active = store->activeWalls();
        if (!active.empty()) {
            const TextFileSet templates = buildSVGTemplates(active, name, ContentLayoutExportMode::perScreen);
            EXPECT_FALSE(buildAfterEffectsScript(active, name).isEmpty());
            const MediaGuideInput guide{active, name, true, ContentLayoutExportMode::perScreen, 1, std::nullopt};
            const MediaGuideTheme theme = mediaGuideTheme(std::nullopt);
            EXPECT_TRUE(writeWholeFile(out + QStringLiteral("/guide.pdf"),
                                       [&](QIODevice &device) { return writeMediaGuidePDF(device, guide, theme); }));
        }

        // The grid PNG of the first screen, with every overlay, and the per-processor PNGs its
        // Grid card offers.
        ScriptedPanels panels;
        panels.fileAnswer = out + QStringLiteral("/grid.png");
        const GridExportFlags everything{true, true, true, true, true, true, true};
        exportGridPNG(panels, walls.front(), nullptr, everything);
        const QString processors = out + QStringLiteral("/processors");
        ASSERT_TRUE(QDir().mkpath(processors));
        EXPECT_TRUE(exportPerProcessorPNGs(walls.front(), nullptr, everything, processors).empty());

        // The Grid card of each screen, and the editor's figures and texts for it.
        for (const ScreenWall &wall : walls) {
            const std::span<const ScreenWall> one(&wall, 1);
            for (const GridCardButton &button : gridCardButtons(one))
                EXPECT_FALSE(button.title.isEmpty());
            EXPECT_FALSE(gridCardFigures(one, true).empty());
            gridCardProductText(one);
            EXPECT_FALSE(screenStatistics(wall, walls, true).empty());
            processorRequirement(wall, walls);
            maxPanelsPerPortReadout(wall, walls);
            if (showsSignalInfrastructureCard(wall))
                signalInfrastructureCard(wall, walls);
        }
    }

    std::unique_ptr<ProjectStore> store;
    // Title and details of each alert.
    std::vector<std::pair<QString, QString>> alerts;
    QTemporaryDir dir;
    QJsonObject project;
};

TEST_F(HostileProjectFilesTest, EachFileIsRefusedWithItsReasonOrDrawsWithinBounds)
{
    // The first drawing loads fonts and the PDF machinery; it is no file's cost.
    drawEverything(QStringLiteral("warm-up"));

    int index = 0;
    for (const HostileField &field : hostileFields()) {
        for (const HostileValue &value : hostileValues(field)) {
            SCOPED_TRACE(hostileCaseName(field, value));
            const QString name = QStringLiteral("case%1").arg(++index);
            const QString path = dir.filePath(name + QStringLiteral(".ledproject"));
            ASSERT_TRUE(writeHostileFile(project, field, value.text, path));

            alerts.clear();
            const bool opened = store->openProject(path);
            ASSERT_EQ(opened, hostileValueOpens(field, value));
            if (!opened) {
                ASSERT_EQ(alerts.size(), 1u);
                EXPECT_EQ(alerts[0].first, QStringLiteral("Could not open project"));
                const QStringList details = alerts[0].second.split(QLatin1Char('\n'));
                ASSERT_EQ(details.size(), 2);
                EXPECT_EQ(details[0], name + QStringLiteral(".ledproject"));
                // Which screen, by position and name, and which field.
                if (field.spot != HostileSpot::project) {
                    EXPECT_TRUE(details[1].startsWith(QStringLiteral(u"Screen 1 \u201CMain\u201D: ")))
                        << details[1].toStdString();
                }
                EXPECT_TRUE(details[1].contains(QLatin1Char('"') + QLatin1String(field.key) + QLatin1Char('"'))
                            || details[1].contains(QLatin1Char('.') + QLatin1String(field.key) + QLatin1Char('"')))
                    << details[1].toStdString();
                continue;
            }
            const int64_t before = statusKilobytes("VmRSS:");
            resetPeakMemory();
            drawEverything(name);
            if (kMeasuresPeaks) {
                EXPECT_LT(statusKilobytes("VmHWM:") - before, kPeakRiseLimitKB);
            }
        }
    }
}

// The panel shapes the limits allow at their most extreme: a tenth of a millimetre against a
// hundred metres, either way round, on the tallest and the widest screens of such panels.
TEST_F(HostileProjectFilesTest, TheMostExtremePanelShapesDrawWithinBounds)
{
    drawEverything(QStringLiteral("warm-up"));
    const struct
    {
        const char *name;
        double widthMM, heightMM;
        int64_t columns, rows;
    } cases[] = {
        {"needle panels, one column of 1000", 0.1, 100000, 1, 1000},
        {"needle panels, a row of 1000", 0.1, 100000, 1000, 1},
        {"flat panels, one column of 1000", 100000, 0.1, 1, 1000},
        {"flat panels, a row of 1000", 100000, 0.1, 1000, 1},
    };
    int index = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScreenWall wall = makeScreen(c.columns, c.rows).withCustomPanels(1, 1).named(QStringLiteral("Main"));
        wall.customSpec->panelWidthMM = c.widthMM;
        wall.customSpec->panelHeightMM = c.heightMM;
        store->newProject();
        store->setWalls({wall});
        const QString path = dir.filePath(QStringLiteral("shape%1.ledproject").arg(++index));
        ASSERT_TRUE(store->saveProject(path));
        store->newProject();
        ASSERT_TRUE(store->openProject(path));

        const int64_t before = statusKilobytes("VmRSS:");
        resetPeakMemory();
        drawEverything(QStringLiteral("shape%1").arg(index));
        if (kMeasuresPeaks) {
            EXPECT_LT(statusKilobytes("VmHWM:") - before, kPeakRiseLimitKB);
        }
    }
}

} // namespace
} // namespace vm::test
