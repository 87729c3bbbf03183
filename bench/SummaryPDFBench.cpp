// The summary PDF of a generated project written into memory: 20 screens (ten lone, ten in
// groups of two side by side), every entry wired for signal and power, the gear list of the
// built-in templates; then 40 screens of the same make, whose time should stay linear in
// screens. Medians of several rounds, since the build machine is shared.

#include "BenchSupport.h"

#include "store/ProjectStore.h"
#include "summary/PDFCanvas.h"
#include "summary/SummaryPDF.h"

#include <QBuffer>
#include <QDateTime>
#include <QElapsedTimer>

#include <cstdio>
#include <vector>

namespace vm::bench {

namespace {

constexpr int kRounds = 5;

std::vector<ScreenWall> mixedProject(int screens)
{
    std::vector<ScreenWall> walls = loneScreenProject(screens / 2);
    for (ScreenWall &wall : groupedScreenProject(screens - screens / 2, 2))
        walls.push_back(std::move(wall));
    return walls;
}

// Milliseconds to write the project's summary PDF, the median of the rounds.
double summaryPDFMilliseconds(int screens)
{
    ProjectStore store;
    store.setWalls(mixedProject(screens));
    const SummaryPDFInput input = summaryPDFInput(store, true, QDateTime::currentDateTime());
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QElapsedTimer clock;
        clock.start();
        const bool written = writePDFDocument(
            buffer, [&](PDFCanvas &canvas) { drawSummaryPDF(canvas, input, std::nullopt, 1); });
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (!written || buffer.size() == 0)
            std::printf("BENCH summary_pdf failed\n");
    }
    return median(times);
}

} // namespace

void printSummaryPDFFigures()
{
    ensureApplication();
    const double twenty = summaryPDFMilliseconds(20);
    const double forty = summaryPDFMilliseconds(40);
    std::printf("BENCH summary_pdf_20_screens_ms %.1f ms\n", twenty);
    std::printf("BENCH summary_pdf_40_to_20_ratio %.2f\n", forty / twenty);
}

} // namespace vm::bench
