// A large screen saved as a PNG: 40 × 22 panels of 192 × 192 pixels (7680 × 4224, overlays
// off) through the export, against a plain baseline in the same run: the same cells, fills and
// outlines drawn by QPainter into one ARGB32 QImage, then QImage::save. Each variant runs in a
// fresh process, so the rise of its peak resident memory is its own; times and rises are the
// medians of several rounds, taken in turn, since the build machine is shared.

#include "BenchChild.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include "grid/GridPngExport.h"
#include "model/ScreenPalette.h"
#include "model/ScreenWall.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <functional>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

using namespace vm;
using vm::bench::median;
using vm::bench::resetPeakMemory;
using vm::bench::statusKilobytes;

namespace {

constexpr int64_t kColumns = 40;
constexpr int64_t kRows = 22;
constexpr int64_t kPanelPixels = 192;
constexpr int64_t kWidth = kColumns * kPanelPixels;
constexpr int64_t kHeight = kRows * kPanelPixels;
// The divisor for both memory ratios: 7680 × 4224 pixels at 4 bytes each is 129,761,280 bytes, the
// pixel data of the one image the baseline holds. The product is taken in int64_t before it
// becomes a double.
constexpr double kRawImageBytes = double(kWidth * kHeight * 4);
// The benchmark's label at the end spells out this 5 as text, so the two must change together.
constexpr int kRounds = 5;
const char *const kChildName = "png-export";

// saveBaseline takes only the colour index from this screen and its geometry from the constants
// above. The panel counts and pixel sizes set here must therefore keep coming from the same
// constants, or samePixels rejects the run.
ScreenWall benchWall()
{
    ScreenWall wall;
    wall.name = QStringLiteral("Bench Wall");
    wall.widthPanels = kColumns;
    wall.heightRows = kRows;
    wall.product = ProductType::custom;
    CustomProduct panel;
    panel.pixelsWide = kPanelPixels;
    panel.pixelsTall = kPanelPixels;
    wall.customSpec = panel;
    return wall;
}

// The baseline draws what the grid draws for this screen: black, each panel in its checkerboard
// colour, a 2-pixel white outline inside each panel's edge.
bool saveBaseline(const ScreenWall &wall, const QString &path)
{
    QImage image(int(kWidth), int(kHeight), QImage::Format_ARGB32);
    image.fill(Qt::black);
    {
        const ScreenPalette palette = paletteForColorIndex(wall.colorIndex);
        // The inner scope destroys the painter, which ends its work on the image before save reads
        // it.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        const double side = double(kPanelPixels);
        for (int64_t r = 0; r < kRows; ++r) {
            for (int64_t c = 0; c < kColumns; ++c)
                painter.fillRect(QRectF(double(c) * side, double(r) * side, side, side),
                                 (r + c) % 2 == 0 ? palette.light : palette.dark);
        }
        // The pen is centred on a rectangle inset by 1, so it covers the panel's outermost 2
        // pixels and spills into no neighbour: in panel 0 the rectangle runs from 1 to 191 and the
        // stroke covers 0 to 2 and 190 to 192. The miter join keeps the corners square.
        painter.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        for (int64_t r = 0; r < kRows; ++r) {
            for (int64_t c = 0; c < kColumns; ++c)
                painter.drawRect(QRectF(double(c) * side + 1, double(r) * side + 1, side - 2, side - 2));
        }
    }
    return image.save(path, "PNG");
}

// The save panel answered with the path; any alert is a failure.
class BenchPanels : public ExportPanels
{
public:
    explicit BenchPanels(QString path) : m_path(std::move(path)) {}
    // Set by the alerts and not reset, so each export needs an object of its own; runVariant turns
    // it into the exit status.
    bool failed = false;

    std::optional<QString> choosePngFile(const QString &, const QString &) override { return m_path; }
    std::optional<QString> chooseFolder(const QString &) override { return std::nullopt; }
    void warn(const QString &, const QString &, const QString &) override { failed = true; }
    void warnFailedFiles(const QString &, const QString &, const std::vector<FailedFile> &) override { failed = true; }
    void inform(const QString &, const QString &) override { failed = true; }
    bool confirmLargeExport(const QString &, const QString &) override { return true; }
    // Written here, on this thread: the figure is the writing's, not a dialog's.
    void runExport(const QString &, ExportProgress &, const std::function<void()> &write) override { write(); }

private:
    QString m_path;
};

// The child: one variant, then "<nanoseconds> <bytes of peak memory rise>".
int runVariant(const std::string &variant, const QString &path, int &argc, char **argv)
{
    // QGuiApplication picks its platform plugin while it is constructed, so the variable has to be
    // set before that. The offscreen plugin needs no display; a platform already chosen in the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps a reference to argc, which is why it is passed in by reference and must outlive the
    // application.
    QGuiApplication app(argc, argv);
    const ScreenWall wall = benchWall();

    // The rise is the peak after the reset less the resident size at this moment. The application
    // and the screen already exist, so their memory and start-up time stay out of both figures.
    const int64_t before = statusKilobytes("VmRSS:");
    resetPeakMemory();
    const auto start = std::chrono::steady_clock::now();
    bool ok = false;
    if (variant == "baseline") {
        ok = saveBaseline(wall, path);
    } else {
        // Any variant name other than "baseline" lands here. Success is judged by the absence of
        // alerts.
        BenchPanels panels(path);
        exportGridPNG(panels, wall, nullptr, GridExportFlags{});
        ok = !panels.failed;
    }
    // The clock is read before the peak is looked up, so that look-up is not timed.
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const int64_t peak = statusKilobytes("VmHWM:");
    // Printed even when the variant failed, so the parent has to check the exit status as well as
    // the numbers.
    std::printf("%lld %lld\n", static_cast<long long>(std::chrono::nanoseconds(elapsed).count()),
                static_cast<long long>((peak - before) * 1024));
    return ok ? 0 : 1;
}

struct Measure
{
    double seconds = 0;
    double riseBytes = 0;
};

// Runs this same executable again as a child and reads back its one line of figures. The measure
// is meaningful only when the result is true.
bool runChild(const std::string &variant, const QString &path, Measure *measure)
{
    char exe[4096] = {};
    // readlink writes no terminator; the zeroed buffer with one byte held back supplies it.
    if (readlink("/proc/self/exe", exe, sizeof exe - 1) <= 0)
        return false;
    // The order matters: the variant becomes argv[3] and the path argv[4], where runBenchChild
    // looks for them. The quotes keep a path with spaces in one shell word.
    const std::string command = std::string("'") + exe + "' --child " + kChildName + " " + variant + " '"
                                + path.toStdString() + "'";
    FILE *child = popen(command.c_str(), "r");
    if (!child)
        return false;
    long long nanoseconds = 0;
    long long rise = 0;
    const bool read = std::fscanf(child, "%lld %lld", &nanoseconds, &rise) == 2;
    // pclose stands first so that the child is waited for even when its output could not be read.
    const bool ok = pclose(child) == 0 && read;
    measure->seconds = double(nanoseconds) * 1e-9;
    measure->riseBytes = double(rise);
    return ok;
}

// Both files are brought to one 32-bit format first, since they may be stored in different ones;
// alpha is thereby left out of the comparison. An unreadable first file fails the null test, an
// unreadable second one the size test.
bool samePixels(const QString &a, const QString &b)
{
    const QImage first = QImage(a).convertToFormat(QImage::Format_RGB32);
    const QImage second = QImage(b).convertToFormat(QImage::Format_RGB32);
    if (first.isNull() || first.size() != second.size())
        return false;
    for (int y = 0; y < first.height(); ++y) {
        if (std::memcmp(first.constScanLine(y), second.constScanLine(y), size_t(first.width()) * 4) != 0)
            return false;
    }
    return true;
}

void BM_PngExportAgainstBaseline(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString baselinePath = dir.filePath(QStringLiteral("baseline.png"));
    const QString exportPath = dir.filePath(QStringLiteral("export.png"));
    std::vector<double> baselineTimes, exportTimes, baselineRises, exportRises;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            Measure baseline;
            Measure exported;
            // Alternate which goes first, so neither always meets the warmer machine.
            const bool baselineFirst = round % 2 == 0;
            // Even rounds run baseline then export, odd rounds export then baseline. A failure
            // short-circuits the runs still to come in the round.
            bool ok = baselineFirst ? runChild("baseline", baselinePath, &baseline) : true;
            ok = ok && runChild("export", exportPath, &exported);
            ok = ok && (baselineFirst || runChild("baseline", baselinePath, &baseline));
            if (!ok) {
                state.SkipWithError("a child run failed");
                return;
            }
            baselineTimes.push_back(baseline.seconds);
            exportTimes.push_back(exported.seconds);
            baselineRises.push_back(baseline.riseBytes);
            exportRises.push_back(exported.riseBytes);
        }
    }
    // Each round overwrites both files, so this compares the last round's. No figure is printed
    // unless they match.
    if (!samePixels(baselinePath, exportPath)) {
        state.SkipWithError("the export and the baseline decode to different pixels");
        return;
    }
    const double timeRatio = median(exportTimes) / median(baselineTimes);
    // Measured against the raw image, not the baseline's rise: a median rise of 12,976,128 bytes
    // would give 0.1.
    const double memoryRatio = median(exportRises) / kRawImageBytes;
    std::printf("BENCH png_export_time %.0f ms\n", median(exportTimes) * 1e3);
    std::printf("BENCH png_baseline_time %.0f ms\n", median(baselineTimes) * 1e3);
    std::printf("BENCH png_export_file %.2f MB\n", double(QFile(exportPath).size()) / 1e6);
    std::printf("BENCH png_baseline_file %.2f MB\n", double(QFile(baselinePath).size()) / 1e6);
    std::printf("BENCH png_baseline_memory_ratio %.3f\n", median(baselineRises) / kRawImageBytes);
    std::printf("BENCH png_export_time_ratio %.3f\n", timeRatio);
    std::printf("BENCH png_export_memory_ratio %.3f\n", memoryRatio);
    state.counters["time_ratio"] = timeRatio;
    state.counters["memory_ratio"] = memoryRatio;
    state.SetLabel("7680 x 4224, medians of 5 fresh processes per variant");
}
// One iteration, because the rounds inside do the repeating. The library's own time for it
// includes starting the processes, so the printed figures are the ones to read.
BENCHMARK(BM_PngExportAgainstBaseline)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

// Returns -1 when the command line does not ask for this child, otherwise the variant's exit
// status, 0 or 1.
int runBenchChild(int argc, char **argv)
{
    if (!vm::bench::asksForChild(argc, argv, kChildName, 2))
        return -1;
    // Qt is shown only the program name, not the child's own arguments.
    int childArgc = 1;
    return runVariant(argv[3], QString::fromLocal8Bit(argv[4]), childArgc, argv);
}
