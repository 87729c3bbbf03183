// "Export All Grids" at the overview sheet's size limit: 28 lone screens of 40 × 20 custom panels
// of 148 × 148 pixels, every overlay on. Their 5920 × 2960 images pack two to a row, fourteen
// rows, a sheet of 12040 × 44040 pixels (just under 2^29), besides the 28 screen files. The
// export runs in a fresh process, so the rise of its peak resident memory is its own.

#include "BenchChild.h"
#include "BenchSupport.h"

#include "summary/AllGridsExport.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <cstdio>
#include <string>

#include <unistd.h>

namespace vm::bench {

namespace {

const char *const kChildName = "all-grids-sheet";
constexpr int64_t kScreens = 28;
constexpr int64_t kColumns = 40;
constexpr int64_t kRows = 20;
constexpr int64_t kPanelPixels = 148;

std::vector<ScreenWall> sheetProject()
{
    std::vector<ScreenWall> walls;
    for (int64_t i = 0; i < kScreens; ++i) {
        ScreenWall wall;
        wall.name = QStringLiteral("Screen %1").arg(i + 1);
        wall.widthPanels = kColumns;
        wall.heightRows = kRows;
        wall.product = ProductType::custom;
        CustomProduct panel;
        panel.pixelsWide = kPanelPixels;
        panel.pixelsTall = kPanelPixels;
        wall.customSpec = panel;
        wall.colorIndex = i;
        walls.push_back(wall);
    }
    return walls;
}

// The folder panel answered with the folder; any alert is a failure.
class BenchPanels : public ExportPanels
{
public:
    explicit BenchPanels(QString folder) : m_folder(std::move(folder)) {}
    bool failed = false;

    std::optional<QString> choosePngFile(const QString &, const QString &) override { return std::nullopt; }
    std::optional<QString> chooseFolder(const QString &) override { return m_folder; }
    void warn(const QString &, const QString &, const QString &) override { failed = true; }
    void warnFailedFiles(const QString &, const QString &, const std::vector<FailedFile> &) override { failed = true; }
    void inform(const QString &, const QString &) override { failed = true; }
    bool confirmLargeExport(const QString &, const QString &) override { return true; }
    // Written here, on this thread: the figure is the writing's, not a dialog's.
    void runExport(const QString &, ExportProgress &, const std::function<void()> &write) override { write(); }

private:
    QString m_folder;
};

} // namespace

int runAllGridsSheetChild(int argc, char **argv)
{
    if (!asksForChild(argc, argv, kChildName, 1))
        return -1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int childArgc = 1;
    QGuiApplication app(childArgc, argv);
    const QString folder = QString::fromLocal8Bit(argv[3]);
    const std::vector<ScreenWall> walls = sheetProject();
    const std::vector<GridEntry> entries = gridEntries(walls);
    const GridExportFlags flags{true, true, true, true, true, true, true};

    const int64_t before = statusKilobytes("VmRSS:");
    resetPeakMemory();
    const auto start = std::chrono::steady_clock::now();
    BenchPanels panels(folder);
    exportAllGrids(panels, QStringLiteral("Bench"), entries, nullptr, flags);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const int64_t peak = statusKilobytes("VmHWM:");
    const QFileInfo sheet(QDir(folder).filePath(QStringLiteral("Bench_GRIDS/Bench_grids.png")));
    std::printf("%lld %lld %lld\n", static_cast<long long>(std::chrono::nanoseconds(elapsed).count()),
                static_cast<long long>((peak - before) * 1024), static_cast<long long>(sheet.size()));
    return !panels.failed && sheet.exists() ? 0 : 1;
}

void printAllGridsSheetFigures()
{
    char exe[4096] = {};
    if (readlink("/proc/self/exe", exe, sizeof exe - 1) <= 0) {
        std::printf("BENCH all_grids_sheet failed\n");
        return;
    }
    QTemporaryDir dir;
    const std::string command =
        std::string("'") + exe + "' --child " + kChildName + " '" + dir.path().toStdString() + "'";
    FILE *child = popen(command.c_str(), "r");
    long long nanoseconds = 0, rise = 0, sheetBytes = 0;
    const bool read = child && std::fscanf(child, "%lld %lld %lld", &nanoseconds, &rise, &sheetBytes) == 3;
    const bool ok = child && pclose(child) == 0 && read;
    if (!ok) {
        std::printf("BENCH all_grids_sheet failed\n");
        return;
    }
    std::printf("BENCH all_grids_sheet_peak_mb %.0f MB\n", double(rise) / (1024.0 * 1024.0));
    std::printf("BENCH all_grids_export_time %.1f s\n", double(nanoseconds) * 1e-9);
    std::printf("BENCH all_grids_sheet_file %.2f MB\n", double(sheetBytes) / 1e6);
}

} // namespace vm::bench
