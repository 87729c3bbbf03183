// The benchmarks' entry: a child run when asked for one, else every registered benchmark, then the
// views' ratios to the store's edit cycle.

#include "BenchChild.h"
#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <cstring>

namespace vm::bench {
int printViewRatios();
void printScaleRatios();
void printTotalsFigure();
void printStartRatio();
void printSummaryPDFFigures();
void printLargestScreensFigures();
void printAllGridsSheetFigures();
void printTabFigures();
void printWiringOrdinaryFigures();
void printKeptPlansMemoryFigures();
void printLargestSaveMemoryFigures();
void printGroupPlanFigures();
void printEditorKeystrokeFigures();

bool asksForChild(int argc, char **argv, const char *name, int arguments)
{
    return argc >= 3 + arguments && std::strcmp(argv[1], "--child") == 0 && std::strcmp(argv[2], name) == 0;
}
} // namespace vm::bench

int main(int argc, char **argv)
{
    if (const int code = runBenchChild(argc, argv); code >= 0)
        return code;
    if (const int code = vm::bench::runAllGridsSheetChild(argc, argv); code >= 0)
        return code;
    if (const int code = vm::bench::runWiringOrdinaryChild(argc, argv); code >= 0)
        return code;
    if (const int code = vm::bench::runKeptPlansMemoryChild(argc, argv); code >= 0)
        return code;
    if (const int code = vm::bench::runLargestSaveMemoryChild(argc, argv); code >= 0)
        return code;
    vm::bench::ensureApplication();
    // One group of figures alone while working on it: "views", "scale", "totals", "start", "tabs",
    // "canvas" (the ordinary wiring canvases), "memory" (the kept plans and the largest save) or
    // "groups" (the units of large one-picture groups and split screens), "editor" (keys typed on the
// largest sectioned screens, and members over one another).
    // With --benchmark_filter, the registered benchmarks it names run first in the same process,
    // to see what they leave behind for the part.
    if (const QByteArray part = qgetenv("VELMARIND_BENCH_PART"); !part.isEmpty()) {
        const bool filtered = std::any_of(argv + 1, argv + argc, [](const char *arg) {
            return QByteArray(arg).startsWith("--benchmark_filter");
        });
        if (filtered) {
            benchmark::Initialize(&argc, argv);
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
        }
        if (part == "views")
            return vm::bench::printViewRatios() == 0 ? 0 : 1;
        if (part == "scale")
            vm::bench::printScaleRatios();
        else if (part == "totals")
            vm::bench::printTotalsFigure();
        else if (part == "start")
            vm::bench::printStartRatio();
        else if (part == "tabs")
            vm::bench::printTabFigures();
        else if (part == "canvas")
            vm::bench::printWiringOrdinaryFigures();
        else if (part == "groups")
            vm::bench::printGroupPlanFigures();
        else if (part == "editor")
            vm::bench::printEditorKeystrokeFigures();
        else if (part == "memory") {
            vm::bench::printKeptPlansMemoryFigures();
            vm::bench::printLargestSaveMemoryFigures();
        } else {
            return 1;
        }
        return 0;
    }
    // A quick look while working on the views: the tab figures and the registered benchmarks
    // the filter names (--benchmark_filter), nothing else.
    const bool quick = qEnvironmentVariableIsSet("VELMARIND_BENCH_QUICK");
    if (!quick)
        vm::bench::printStartRatio();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (quick) {
        benchmark::Shutdown();
        vm::bench::printTabFigures();
        return 0;
    }
    benchmark::Shutdown();
    const int viewFailures = vm::bench::printViewRatios();
    vm::bench::printWiringOrdinaryFigures();
    vm::bench::printScaleRatios();
    vm::bench::printGroupPlanFigures();
    vm::bench::printEditorKeystrokeFigures();
    vm::bench::printSummaryPDFFigures();
    vm::bench::printLargestScreensFigures();
    vm::bench::printAllGridsSheetFigures();
    vm::bench::printKeptPlansMemoryFigures();
    vm::bench::printLargestSaveMemoryFigures();
    vm::bench::printTabFigures();
    return viewFailures == 0 ? 0 : 1;
}
