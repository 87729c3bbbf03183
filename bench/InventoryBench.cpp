// One inventory line of 20 million characters (a hand-edited or hostile file), read as the
// inventory store reads a file: the time it takes and how far the process's peak resident
// memory rises over the text already held.

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include "inventory/InventoryCsv.h"

#include <QString>

#include <chrono>
#include <cstdio>

using namespace vm;
using vm::bench::resetPeakMemory;
using vm::bench::statusKilobytes;

namespace {

constexpr qsizetype kLineCharacters = 20'000'000;

void BM_InventoryLongLine(benchmark::State &state)
{
    // A name, then a notes field that runs on: quotes, commas and marks all through it.
    QString text = kInventoryHeader + QStringLiteral("\nItem,1,Signal,\"");
    const QString piece = QStringLiteral("a\u0301, \"\"b\u200D ");
    text.reserve(text.size() + kLineCharacters + piece.size());
    while (text.size() < kLineCharacters)
        text += piece;
    text += QStringLiteral("\",2\n");

    double seconds = 0;
    int64_t riseKb = 0;
    for (auto _ : state) {
        const int64_t before = statusKilobytes("VmRSS:");
        resetPeakMemory();
        const auto start = std::chrono::steady_clock::now();
        const auto items = parseInventoryText(text);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        riseKb = statusKilobytes("VmHWM:") - before;
        benchmark::DoNotOptimize(items.size());
    }
    std::printf("BENCH inventory_long_line_time %.0f ms\n", seconds * 1e3);
    std::printf("BENCH inventory_long_line_memory %.0f MB\n", double(riseKb) / 1024.0);
    std::printf("BENCH inventory_long_line_bytes_per_character %.1f\n",
                double(riseKb) * 1024.0 / double(text.size()));
}
BENCHMARK(BM_InventoryLongLine)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
