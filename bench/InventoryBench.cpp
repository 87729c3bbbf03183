// One inventory line of 20 million characters (a hand-edited or hostile file), read as the
// inventory store reads a file: the time it takes and how far the process's peak resident
// memory rises over the text already held. Then the largest inventory the store takes in
// (kMaxInventoryItems items, just under kMaxInventoryFileBytes) in the inventories folder: how
// long the program's start-up takes to have it, the longest the window's event loop waits
// meanwhile, and an import of that file, which reads it on the window's thread.

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include "inventory/InventoryCsv.h"
#include "inventory/InventoryStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <utility>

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

// kMaxInventoryItems lines of a long road-case description each, the file just under
// kMaxInventoryFileBytes: quotes, commas and marks as a spreadsheet writes them.
QByteArray largestInventoryFile()
{
    const qsizetype lineBytes = kMaxInventoryFileBytes / (kMaxInventoryItems + 1) - 1;
    QByteArray bytes = kInventoryHeader.toUtf8() + '\n';
    bytes.reserve(kMaxInventoryFileBytes);
    const QByteArray words = "Flight case, \"\"foam\"\" cut for two Graphite panels; wheels, caf\xc3\xa9 brakes. ";
    for (qsizetype i = 0; i < kMaxInventoryItems; ++i) {
        QByteArray line = "Item " + QByteArray::number(i) + ',' + QByteArray::number(i % 40) + ",Cases,\"";
        while (line.size() < lineBytes - 4)
            line += words;
        line.truncate(lineBytes - 4);
        // Never end inside a doubled quote or a two-byte character.
        while (line.endsWith('"') || (uchar(line.back()) & 0xC0) == 0xC0)
            line.chop(1);
        bytes += line + "\",2\n";
    }
    return bytes;
}

// Starts a folder read with begin() and turns the event loop until the store has taken it in:
// the milliseconds that took, and the longest gap between two turns of the loop (the longest
// the window could not draw).
std::pair<double, double> readWhileTheLoopTurns(InventoryStore &store, const std::function<void()> &begin)
{
    QElapsedTimer sinceTurn;
    qint64 longestGap = 0;
    // A timer that fires at every turn of the event loop.
    QTimer turns;
    turns.setInterval(0);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, sinceTurn.nsecsElapsed());
        sinceTurn.restart();
    });
    turns.start();
    QElapsedTimer total;
    total.start();
    sinceTurn.start();
    begin();
    while (store.isReading())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    longestGap = std::max(longestGap, sinceTurn.nsecsElapsed());
    return {double(total.nsecsElapsed()) / 1e6, double(longestGap) / 1e6};
}

void BM_InventoryLargestFile(benchmark::State &state)
{
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    const QByteArray bytes = largestInventoryFile();
    {
        QFile file(folder.filePath(QStringLiteral("Largest.csv")));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            state.SkipWithError("the inventory could not be written");
        QFile copy(elsewhere.filePath(QStringLiteral("Imported.csv")));
        if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size())
            state.SkipWithError("the inventory could not be written");
    }

    std::pair<double, double> idle;
    std::pair<double, double> start;
    std::pair<double, double> reload;
    double importMs = 0;
    size_t items = 0;
    for (auto _ : state) {
        InventoryStore store(folder.path(), InventoryStore::StartUp::deferred);
        // The loop's own longest gap with nothing read, for scale (a busy machine's scheduler).
        {
            bool waited = false;
            QTimer::singleShot(1000, [&waited] { waited = true; });
            idle = readWhileTheLoopTurns(store, [&waited] {
                while (!waited)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            });
        }
        start = readWhileTheLoopTurns(store, [&store] { store.startInBackground(); });
        for (const ClientInventory &inventory : store.inventories())
            if (inventory.id == QStringLiteral("Largest"))
                items = inventory.items.size();
        // Nothing changed: the whole list compared and replaced.
        reload = readWhileTheLoopTurns(store, [&store] { store.reloadInBackground(); });

        QElapsedTimer import;
        import.start();
        if (!store.importCSV(elsewhere.filePath(QStringLiteral("Imported.csv"))))
            state.SkipWithError("the import failed");
        importMs = double(import.nsecsElapsed()) / 1e6;
    }
    if (items != size_t(kMaxInventoryItems))
        std::printf("BENCH inventory_largest_file failed (%zu items read)\n", items);
    std::printf("BENCH inventory_largest_file_mb %.1f MB\n", double(bytes.size()) / (1024.0 * 1024.0));
    std::printf("BENCH inventory_idle_window_gap_ms %.1f ms\n", idle.second);
    std::printf("BENCH inventory_largest_file_load_ms %.0f ms\n", start.first);
    std::printf("BENCH inventory_largest_file_window_stall_ms %.1f ms\n", start.second);
    std::printf("BENCH inventory_largest_file_reload_window_stall_ms %.1f ms\n", reload.second);
    std::printf("BENCH inventory_largest_file_import_ms %.0f ms\n", importMs);
}
BENCHMARK(BM_InventoryLargestFile)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
