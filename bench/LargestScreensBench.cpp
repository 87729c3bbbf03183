// How long the largest screens take to export: the Summary PDF of a 1000 x 1000 Graphite screen
// and of a 1000 x 1000 4K projector screen, then a project of 500 lone 10 x 10 screens, its
// Summary PDF and the per-processor PNGs of every screen. The tests hold these exports to a
// peak of memory and a bound only a hang passes; the time they take is measured here.

#include "BenchSupport.h"

#include "grid/GridPngExport.h"
#include "model/ProjectorSpec.h"
#include "summary/PDFCanvas.h"
#include "summary/SummaryPDF.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace vm::bench {

namespace {

ScreenWall screen(ProductType product, int64_t columns, int64_t rows, const QString &name)
{
    ScreenWall wall;
    wall.name = name;
    wall.product = product;
    wall.widthPanels = columns;
    wall.heightRows = rows;
    if (product == ProductType::projector)
        wall.projectorSpec = ProjectorSpec{ProjectorResolution::dci4K, 0, 0};
    return wall;
}

// Seconds to write the project's Summary PDF into memory.
double summarySeconds(const std::vector<ScreenWall> &walls)
{
    ProjectStore store;
    store.setWalls(walls);
    const SummaryPDFInput input = summaryPDFInput(store, true, QDateTime::currentDateTime());
    return summaryPDFMilliseconds(input, "largest_summary") / 1000.0;
}

// Seconds to write every screen's per-processor PNGs, every overlay on, each into its folder.
double imageSeconds(const std::vector<ScreenWall> &walls)
{
    QTemporaryDir dir;
    const GridExportFlags everything{true, true, true, true, true, true, true};
    QElapsedTimer clock;
    clock.start();
    int index = 0;
    size_t failed = 0;
    for (const ScreenWall &wall : walls) {
        const QString folder = dir.filePath(QStringLiteral("screen%1").arg(++index));
        QDir().mkpath(folder);
        failed += exportPerProcessorPNGs(wall, nullptr, everything, folder).size();
    }
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    if (failed > 0)
        std::printf("BENCH largest_images failed %zu files\n", failed);
    return seconds;
}

} // namespace

void printLargestScreensFigures()
{
    ensureApplication();
    // The first drawing loads fonts and the PDF machinery; it is no project's cost.
    summarySeconds({screen(ProductType::graphite, 4, 3, QStringLiteral("Warm-up"))});
    std::printf("BENCH largest_summary_graphite_1000_s %.2f s\n",
                summarySeconds({screen(ProductType::graphite, 1000, 1000, QStringLiteral("Main"))}));
    std::printf("BENCH largest_summary_projector_1000_s %.2f s\n",
                summarySeconds({screen(ProductType::projector, 1000, 1000, QStringLiteral("Main"))}));
    std::vector<ScreenWall> lone;
    for (int i = 0; i < 500; ++i)
        lone.push_back(screen(ProductType::graphite, 10, 10, QStringLiteral("Screen %1").arg(i + 1)));
    std::printf("BENCH largest_summary_500_screens_s %.2f s\n", summarySeconds(lone));
    std::printf("BENCH largest_images_500_screens_s %.2f s\n", imageSeconds(lone));
}

} // namespace vm::bench
