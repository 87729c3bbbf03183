// The largest screens the editor accepts, one of each kind of picture, a million projectors a
// pixel apart, a project of 500 lone screens, and a saved show of 10,000 circuits each above
// its limit: the Summary PDF of each, the projectors' grid PNG, and the per-processor PNGs of
// the 500 screens, finish, within a bounded peak of memory. A page picture painted at the canvas's size rather than the page's shows here as a
// peak, a tile painted from the whole canvas as a timeout.
//
// The per-processor (per-projector) files of a 1000 x 1000 screen are not here: they hold one
// pixel per LED pixel, tens of gigapixels in all (a million 4K files for the projector), and
// take as long as writing that many pixels takes.

#include "grid/GridPngExport.h"
#include "model/ModelLimits.h"
#include "model/ProductType.h"
#include "model/ProjectorSpec.h"
#include "store/ProjectStore.h"
#include "store/WholeFileWriter.h"
#include "summary/PDFCanvas.h"
#include "summary/SummaryPDF.h"
#include "wiring/router/WiringTabRoutes.h"
#include "support/PdfFileChecks.h"
#include "support/ProcessMemory.h"
#include "support/ScreenBuilder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cctype>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace vm::test {
namespace {

// How long each export takes is measured in the benchmarks (make bench). Here the bound only
// catches an export that never ends: the slowest, the 500 screens' 1000 PNG files, took 135 s
// with the machine loaded at twice its cores, some 40 s quiet; the bound is ten times that.
// Sanitizers slow the exports several times over.
constexpr double kSlowdown = kSanitized ? 4.0 : 1.0;
constexpr double kSecondsLimit = 1350.0 * kSlowdown;
// A summary takes seconds (the slowest, the largest custom panel's, 5.4 s loaded); one that
// measures its lines over again for each count takes minutes.
constexpr double kSummarySecondsLimit = 150.0 * kSlowdown;
// A summary of a screen whose power is not routed yet holds the route its power will be given,
// so that its power pages read as they will once routed: the largest custom panel's, a million
// panels on their circuits, rose 723 MB in a process of its own. Catches a copy of every panel's
// picture or chain more.
constexpr int64_t kPeakRiseLimitKB = 800 * 1024;

struct Project
{
    std::string name;
    // The per-processor PNGs too.
    bool images;
    std::function<std::vector<ScreenWall>()> walls;
    // Each screen's grid PNG too.
    bool gridPngs = false;
    // Instead of `walls`: a saved show, opened from a copy as the program opens it and shown in
    // the power view, and how many circuits its wiring page's line counts above their limit.
    const char *file = nullptr;
    int64_t circuitsOverLimit = 0;
};

ScreenWall largest(ProductType product)
{
    // The custom panel has the most pixels a panel may have, a tenth of a millimetre wide and a
    // hundred metres tall.
    ScreenBuilder wall = product == ProductType::custom
                             ? largestCustomScreen(kMinCustomPanelSizeMM, kMaxCustomPanelSizeMM)
                             : makeScreen(product, kMaxPanelsPerSide, kMaxPanelsPerSide);
    wall.name = QStringLiteral("Main");
    if (product == ProductType::projector)
        wall.projectorSpec = ProjectorSpec{ProjectorResolution::dci4K, 0, 0};
    return wall;
}

std::vector<Project> projects()
{
    // Plain panels, half-height panels, corner tiles, a dot per pixel, 500 x 1000 panels, the
    // custom panel at its limits and projector images.
    const ProductType kinds[] = {ProductType::graphite,         ProductType::graphiteHalf,
                                 ProductType::gpCorner,         ProductType::roeVanishV8SMKII,
                                 ProductType::lightkingRD28L,   ProductType::custom,
                                 ProductType::projector};
    std::vector<Project> all;
    for (const ProductType product : kinds)
        all.push_back({"1000 x 1000 " + storedText(product).toStdString(), false,
                       [product] { return std::vector<ScreenWall>{largest(product)}; }});
    // A million WUXGA projectors a pixel apart (blends one pixel short of the image): the
    // grid PNG is 2919 x 2199 pixels, under images that each cover most of it.
    all.push_back({"1000 x 1000 projectors at the largest blend", false,
                   [] {
                       ScreenWall wall = makeScreen(ProductType::projector, kMaxPanelsPerSide, kMaxPanelsPerSide);
                       wall.name = QStringLiteral("Cyc");
                       wall.projectorSpec = ProjectorSpec{ProjectorResolution::wuxga, 1919, 1199};
                       return std::vector<ScreenWall>{wall};
                   },
                   true});
    all.push_back({"500 lone 10 x 10 screens", true, [] {
                       std::vector<ScreenWall> walls;
                       for (int i = 0; i < 500; ++i)
                           walls.push_back(makeScreen(10, 10).named(QStringLiteral("Screen %1").arg(i + 1)));
                       return walls;
                   }});
    // 100 x 100 custom panels of 5000 W, one circuit each, every one of them above its limit:
    // the wiring page's line names as many as fit and counts the rest.
    all.push_back({"10,000 circuits above their limit", false, nullptr, false,
                   "custom-5000W-panels-100x100-power-view-105s.ledproject", 10000});
    return all;
}

// Each screen's per-processor PNGs (per projector on a projector screen), every overlay on,
// into its own folder: every tile is written or listed with its reason.
void exportImages(const std::vector<ScreenWall> &walls, const QString &root)
{
    const GridExportFlags everything{true, true, true, true, true, true, true};
    int index = 0;
    for (const ScreenWall &wall : walls) {
        const QString folder = root + QStringLiteral("/screen%1").arg(++index);
        ASSERT_TRUE(QDir().mkpath(folder));
        const bool projector = wall.product == ProductType::projector;
        const std::vector<ExportTile> tiles = projector ? projectorTiles(wall) : perProcessorTiles(wall);
        const std::vector<FailedFile> failed = projector ? exportProjectorPNGs(wall, nullptr, everything, folder)
                                                         : exportPerProcessorPNGs(wall, nullptr, everything, folder);
        for (const FailedFile &file : failed)
            EXPECT_FALSE(file.reason.isEmpty()) << file.name.toStdString();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size() + qsizetype(failed.size()), qsizetype(tiles.size()));
    }
}

// Each screen's grid PNG, every overlay on, read back whole.
void exportGridPngs(const std::vector<ScreenWall> &walls, const QString &root)
{
    const GridExportFlags everything{true, true, true, true, true, true, true};
    for (const ScreenWall &wall : walls) {
        const QString path = root + QLatin1Char('/') + gridPngFileName(wall);
        const std::optional<QString> failure =
            writeGridPngFile(path, gridPngPicture(wall, gridPngOptions(wall, nullptr, everything)));
        EXPECT_FALSE(failure) << failure.value_or(QString()).toStdString();
        const QImage image(path);
        const PixelSize size = gridExportSize(wall);
        EXPECT_EQ(image.size(), QSize(int(size.width), int(size.height)));
    }
}

void exportSummary(const ProjectStore &store, const QString &path)
{
    const SummaryPDFInput input = summaryPDFInput(store, true, QDateTime::currentDateTime());
    EXPECT_TRUE(writeWholeFile(path, [&](QIODevice &device) {
        return writePDFDocument(device, [&](PDFCanvas &pdf) { drawSummaryPDF(pdf, input, std::nullopt, 1); });
    }));
    EXPECT_GT(QFileInfo(path).size(), 0);
}

void exportSummary(const std::vector<ScreenWall> &walls, const QString &path)
{
    ProjectStore store;
    store.setWalls(walls);
    exportSummary(store, path);
}

// The saved show's summary, read back through pdftotext: the over-limit line names some
// circuits and counts the others, all of them in all.
void exportSummaryOfFile(const char *file, int64_t circuitsOverLimit, const QString &folder)
{
    const QString copy = folder + QLatin1Char('/') + QString::fromLatin1(file);
    ASSERT_TRUE(QFile::copy(reproPath(QString::fromLatin1(file)), copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    ProjectStore store;
    ASSERT_TRUE(store.openProject(copy));
    // Shown in the Wiring tab's power view first, which gives it its power wiring.
    routeMissingPowerWiring(store);
    const QString path = folder + QStringLiteral("/summary.pdf");
    exportSummary(store, path);
    const QString text = pdfDocumentText(path, int(pdfPageSizes(path).size()));
    const QRegularExpression line(QString::number(circuitsOverLimit)
                                  + QStringLiteral(" circuits above the [^:]+: ((?:[A-Z]+\\d+ \\d+ W · )+)and (\\d+) more"));
    const QRegularExpressionMatch match = line.match(text);
    ASSERT_TRUE(match.hasMatch()) << text.left(4000).toStdString();
    const int64_t named = match.captured(1).count(QStringLiteral(" W · "));
    EXPECT_GT(named, 0);
    EXPECT_EQ(named + match.captured(2).toLongLong(), circuitsOverLimit);
}

// One test a project, so that ctest runs them side by side.
class LargestScreensExport : public ::testing::TestWithParam<size_t>
{
};

TEST_P(LargestScreensExport, SummaryAndImagesFinishWithinBounds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The first drawing loads fonts and the PDF machinery; it is no project's cost.
    exportSummary({makeScreen(4, 3)}, dir.filePath(QStringLiteral("warm-up.pdf")));

    const Project project = projects().at(GetParam());
    SCOPED_TRACE(project.name);
    const std::vector<ScreenWall> walls = project.walls ? project.walls() : std::vector<ScreenWall>{};
    const QString out = dir.filePath(QStringLiteral("project"));
    struct Export
    {
        const char *what;
        double secondsLimit;
        std::function<void()> run;
    };
    std::vector<Export> exports{{"summary", kSummarySecondsLimit, [&] {
                                     if (project.file)
                                         exportSummaryOfFile(project.file, project.circuitsOverLimit, out);
                                     else
                                         exportSummary(walls, out + QStringLiteral("/summary.pdf"));
                                 }}};
    if (project.images)
        exports.push_back({"images", kSecondsLimit, [&] { exportImages(walls, out); }});
    if (project.gridPngs)
        exports.push_back({"grid PNG", kSecondsLimit, [&] { exportGridPngs(walls, out); }});
    ASSERT_TRUE(QDir().mkpath(out));
    for (const Export &exported : exports) {
        SCOPED_TRACE(exported.what);
        const int64_t before = statusKilobytes("VmRSS:");
        resetPeakMemory();
        QElapsedTimer clock;
        clock.start();
        exported.run();
        const double seconds = double(clock.elapsed()) / 1000.0;
        const int64_t rise = statusKilobytes("VmHWM:") - before;
        std::printf("[ %s, %s ] %.1f s, peak +%lld MB\n", project.name.c_str(), exported.what, seconds,
                    static_cast<long long>(rise / 1024));
        std::fflush(stdout);
        EXPECT_LT(seconds, exported.secondsLimit);
        if (!kSanitized) {
            EXPECT_LT(rise, kPeakRiseLimitKB);
        }
    }
}

// Named after the project: "1000 x 1000 ROE Graphite" reads "1000_x_1000_ROE_Graphite".
INSTANTIATE_TEST_SUITE_P(EachProject, LargestScreensExport, ::testing::Range(size_t(0), projects().size()),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                             std::string name = projects().at(info.param).name;
                             for (char &c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
} // namespace vm::test
