// Projector screens on every page the crew orders from: a project written to a file and opened
// again, then its processor total, fact sheet, overview cards, pool picker, grid exports, media
// guide and gear list read the way the program reads them.

#include "exports/GearListCsv.h"
#include "grid/ExportTestSupport.h"
#include "grid/GridPreviewCardContent.h"
#include "mediaguide/DesignGuidelinesPage.h"
#include "mediaguide/MediaGuideTheme.h"
#include "model/PoolSharing.h"
#include "model/ScreenPorts.h"
#include "store/ProjectStore.h"
#include "store/WholeFileWriter.h"
#include "summary/AllGridsExport.h"
#include "summary/PDFCanvas.h"
#include "summary/SummaryFigures.h"
#include "summary/SummaryPDF.h"
#include "support/PdfFileChecks.h"
#include "support/ScreenBuilder.h"
#include "support/ScreenshotFolder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace vm {
namespace {

using test::makeScreen;

// Projectors of one resolution, 600 px blends: three 1080p projectors make a 4560 px wide
// canvas, more than one Brompton SX40 takes, which is what they used to be charged.
test::ScreenBuilder projectors(const QString &name, int64_t columns, int64_t rows,
                               ProjectorResolution resolution = ProjectorResolution::hd1080p)
{
    return makeScreen(ProductType::projector, columns, rows).named(name).with([&](ScreenWall &w) {
        ProjectorSpec spec;
        spec.resolution = resolution;
        w.projectorSpec = spec;
    });
}

// A ROE Graphite screen of 768 × 1152 px on one Brompton SX40: a column a port, 8 ports with
// redundancy.
test::ScreenBuilder led(const QString &name)
{
    return makeScreen(4, 3).named(name);
}

// The project as a file holds it: written by one store, opened by another.
class ReopenedProject
{
public:
    explicit ReopenedProject(const std::vector<ScreenWall> &walls)
    {
        test::clearSettings();
        ProjectStore writer;
        writer.newProject();
        writer.setWalls(walls);
        const QString path = dir.filePath(QStringLiteral("Show.ledproject"));
        saved = writer.saveProject(path);
        opened = saved && store.openProject(path);
    }

    QTemporaryDir dir;
    ProjectStore store;
    bool saved = false;
    bool opened = false;
};

QString overviewText(const std::vector<OverviewTile> &tiles)
{
    QStringList texts;
    for (const OverviewTile &tile : tiles)
        texts << tile.label + QLatin1Char('|') + tile.value + QLatin1Char('|') + tile.unit;
    return texts.join(QStringLiteral(" / "));
}

// The summary PDF as pdftotext reads it, all pages.
QString summaryPdfText(const ProjectStore &store, const QString &path)
{
    const SummaryPDFInput input = summaryPDFInput(store, false, QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
    const bool written = writeWholeFile(path, [&](QIODevice &device) {
        return writePDFDocument(device, [&](PDFCanvas &canvas) { drawSummaryPDF(canvas, input, std::nullopt, 1); });
    });
    EXPECT_TRUE(written);
    return test::pdfDocumentText(path, int(test::pdfPageSizes(path).size())).simplified();
}

// The media guide's design-guidelines section as pdftotext reads it.
QString designGuidelinesText(const std::vector<ScreenWall> &walls, const QString &path)
{
    const MediaGuideTheme theme(kMediaGuideFallbackAccent);
    const bool written = writeWholeFile(path, [&](QIODevice &device) {
        return writePDFDocument(device, [&](PDFCanvas &canvas) {
            canvas.pen = 40;
            drawDesignGuidelinesPage(canvas, walls, theme);
        });
    });
    EXPECT_TRUE(written);
    return test::pdfDocumentText(path, int(test::pdfPageSizes(path).size())).simplified();
}

TEST(ProjectorScreenFigures, ProcessorsAreTheLEDScreensUnitsOnEveryPage)
{
    const QUuid pool = QUuid::createUuid();
    const struct
    {
        std::string name;
        std::vector<ScreenWall> walls;
        int64_t processors;
        QString overview;
    } cases[] = {
        {"a lone projector screen", {projectors("Projectors", 3, 1)}, 0,
         u"Screens|1|screens / Projectors|3|projectors / Signal Ports|—|no LED screens"_s},
        {"beside LED screens", {led("Main"), projectors("Projectors", 3, 1), led("Side")}, 2,
         u"Screens|3|screens / Proc / Proj|2 + 3|processors / projectors / Panels|24|panels / "
         u"Signal Ports|16|total ports"_s},
        // A file may hold a pool that a projector screen is in, listed before the LED screen.
        {"in a pool with an LED screen",
         {projectors("Projectors", 3, 1).inPool(pool), led("Main").inPool(pool), led("Side")}, 2,
         u"Screens|3|screens / Proc / Proj|2 + 3|processors / projectors / Panels|24|panels / "
         u"Signal Ports|16|total ports"_s},
        {"a pool of projector screens only",
         {projectors("Projectors", 3, 1).inPool(pool), projectors("Sides", 2, 1, ProjectorResolution::wuxga).inPool(pool),
          led("Main")},
         1,
         u"Screens|3|screens / Proc / Proj|1 + 5|processors / projectors / Panels|12|panels / "
         u"Signal Ports|8|total ports"_s},
    };
    // The written pages, to look at.
    const test::ScreenshotFolder shots;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString shot = QString::fromStdString(c.name).replace(QLatin1Char(' '), QLatin1Char('_'));
        ReopenedProject project(c.walls);
        ASSERT_TRUE(project.saved);
        ASSERT_TRUE(project.opened);
        const ProjectStore &store = project.store;
        const std::vector<ScreenWall> active = store.activeWalls();

        // The sidebar's, the Summary tab's and the fact sheet's figure.
        EXPECT_EQ(store.pooledProcessorCount(), c.processors);
        EXPECT_EQ(overviewText(overviewTiles(summaryPDFInput(store, false, QDateTime()))).toStdString(),
                  c.overview.toStdString());
        for (const OverviewCardContent &card : overviewCards(store)) {
            if (card.kind == OverviewCardKind::combined) {
                EXPECT_EQ(card.processorCount, c.processors);
            }
            if (card.label == QLatin1String("Processors")) {
                EXPECT_EQ(card.value, QString::number(c.processors));
            }
        }
        const QString summary = summaryPdfText(store, shots.file(shot + QStringLiteral("_summary.pdf")));
        if (c.processors > 0) {
            EXPECT_TRUE(summary.contains(QString::number(c.processors) + QStringLiteral(" + "))) << summary.toStdString();
        }

        for (const ScreenWall &wall : active) {
            if (!isProjector(wall)) {
                // Only LED screens are offered to share a processor with.
                for (const ProcessorGroup &candidate : poolSharing(wall, store.processorGroups(), store.processorPools()).candidates) {
                    for (const ScreenWall &member : candidate.walls)
                        EXPECT_FALSE(isProjector(member)) << wall.name.toStdString();
                }
                continue;
            }
            SCOPED_TRACE(wall.name.toStdString());
            EXPECT_FALSE(usesProcessorUnits(wall));
            EXPECT_EQ(processorsNeeded(wall), std::nullopt);
            EXPECT_EQ(processorWarnings(wall), std::nullopt);
            EXPECT_TRUE(perProcessorTiles(wall).empty());
            const ScreenWall alone[] = {wall};
            for (const GridCardButton &button : gridCardButtons(alone))
                EXPECT_NE(button.action, GridCardAction::perProcessor);
            // Another LED screen offers no projector screen's group, and a projector screen none.
            EXPECT_TRUE(poolSharing(wall, store.processorGroups(), store.processorPools()).candidates.empty());
        }

        // Export All Grids: one file per grid and the sheet, no per-processor images.
        const std::vector<GridEntry> entries = gridEntries(active);
        QTemporaryDir exportDir;
        test::ScriptedPanels panels;
        panels.folderAnswer = exportDir.path();
        exportAllGrids(panels, QStringLiteral("Show"), entries, nullptr, projectOverlayFlags(store));
        EXPECT_TRUE(panels.warnedNothing());
        const QStringList written = QDir(exportDir.filePath(QStringLiteral("Show_GRIDS"))).entryList(QDir::Files);
        EXPECT_EQ(written.size(), qsizetype(entries.size()) + 1) << written.join(QLatin1Char(' ')).toStdString();

        // The media guide lists a processor and a bit depth for the LED screens only.
        const QString guide = designGuidelinesText(active, shots.file(shot + QStringLiteral("_guide.pdf")));
        for (const QString &name : {QStringLiteral("Projectors"), QStringLiteral("Sides")}) {
            EXPECT_FALSE(guide.contains(name + QStringLiteral(" SX40"))) << guide.toStdString();
            EXPECT_FALSE(guide.contains(name + QStringLiteral(" 10 bit"))) << guide.toStdString();
        }
        if (c.processors == 0) {
            EXPECT_FALSE(guide.contains(QStringLiteral("SCREEN PROCESSOR BIT DEPTH"))) << guide.toStdString();
        } else {
            EXPECT_TRUE(guide.contains(QStringLiteral("Main SX40 10 bit"))) << guide.toStdString();
        }
    }
}

// The built-in projector templates each order a projector once, by its resolution, in the
// gear list, its CSV and the summary PDF's gear pages.
TEST(ProjectorScreenFigures, BuiltInTemplatesOrderEachProjectorOnce)
{
    using R = ProjectorResolution;
    const struct
    {
        std::string name;
        std::vector<ScreenWall> walls;
        int64_t hd;
        int64_t fourK;
    } cases[] = {
        {"HD 1080p", {projectors("P", 3, 1, R::hd1080p)}, 3, 0},
        {"HD 720p", {projectors("P", 2, 1, R::hd720p)}, 2, 0},
        {"WUXGA", {projectors("P", 2, 2, R::wuxga)}, 4, 0},
        {"WQHD", {projectors("P", 1, 1, R::wqhd)}, 1, 0},
        {"4K UHD", {projectors("P", 2, 1, R::fourK)}, 0, 2},
        {"DCI 4K", {projectors("P", 3, 1, R::dci4K)}, 0, 3},
        {"without projector settings", {makeScreen(ProductType::projector, 2, 1)}, 2, 0},
        {"a mix beside an LED screen",
         {projectors("A", 3, 1, R::wxga), led("Main"), projectors("B", 2, 1, R::fourK), projectors("C", 1, 1, R::dci4K)},
         3, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ReopenedProject project(c.walls);
        ASSERT_TRUE(project.opened);
        const std::vector<GearItem> items = project.store.gearListItems();
        const auto calculated = [&](const QString &name) -> int64_t {
            int64_t lines = 0;
            int64_t total = 0;
            for (const GearItem &item : items) {
                if (item.name == name) {
                    ++lines;
                    total += item.calculated;
                }
            }
            EXPECT_LE(lines, 1) << name.toStdString();
            return total;
        };
        EXPECT_EQ(calculated(QStringLiteral("HD Projector")), c.hd);
        EXPECT_EQ(calculated(QStringLiteral("4K Projector")), c.fourK);

        const QStringList csv = buildGearListCSV(items).split(QLatin1Char('\n'));
        const auto csvRows = [&](const QString &name) {
            return csv.filter(QRegularExpression(QStringLiteral("^\"") + name + QStringLiteral("\",")));
        };
        EXPECT_EQ(csvRows(QStringLiteral("HD Projector")).size(), c.hd > 0 ? 1 : 0);
        EXPECT_EQ(csvRows(QStringLiteral("4K Projector")).size(), c.fourK > 0 ? 1 : 0);
        if (c.hd > 0) {
            EXPECT_TRUE(csvRows(QStringLiteral("HD Projector")).front().startsWith(
                QStringLiteral("\"HD Projector\",\"Fixtures\",") + QString::number(c.hd) + QLatin1Char(',')));
        }

        const QString summary = summaryPdfText(project.store, project.dir.filePath(QStringLiteral("summary.pdf")));
        EXPECT_EQ(summary.contains(QStringLiteral("HD Projector")), c.hd > 0) << summary.toStdString();
        EXPECT_EQ(summary.contains(QStringLiteral("4K Projector")), c.fourK > 0) << summary.toStdString();
    }
}

// An HD line as an earlier version shipped it ("Per Projector") follows the current rule when
// the file opens: 4K projectors order no HD ones. A line the user changed keeps its rule.
TEST(ProjectorScreenFigures, AFileFollowsTheCurrentProjectorRuleUnlessTheUserChangedIt)
{
    test::clearSettings();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Old.ledproject"));
    {
        ProjectStore writer;
        writer.newProject();
        std::vector<GearTemplate> templates = writer.gearTemplates();
        ASSERT_EQ(templates.front().name, QStringLiteral("HD Projector"));
        EXPECT_EQ(templates.front().quantityMode, QuantityMode::perHDProjector);
        templates[0].quantityMode = QuantityMode::perProjectorScreen;
        ASSERT_EQ(templates[1].name, QStringLiteral("4K Projector"));
        templates[1].quantityMode = QuantityMode::perProjectorScreen;
        templates[1].notes = QStringLiteral("Every projector, ours");
        writer.setGearTemplates(templates);
        writer.setWalls({projectors("P", 2, 1, ProjectorResolution::fourK)});
        ASSERT_TRUE(writer.saveProject(path));
    }
    ProjectStore store;
    ASSERT_TRUE(store.openProject(path));
    const std::vector<GearTemplate> templates = store.gearTemplates();
    EXPECT_EQ(templates[0].quantityMode, QuantityMode::perHDProjector);
    EXPECT_EQ(templates[1].quantityMode, QuantityMode::perProjectorScreen);
    const std::vector<GearItem> items = store.gearListItems();
    ASSERT_GE(items.size(), 1u);
    EXPECT_EQ(items[0].name, QStringLiteral("4K Projector")); // and no HD line
    EXPECT_EQ(items[0].calculated, 2);
}

} // namespace
} // namespace vm
