// The summary PDF of a generated project written into memory: 20 screens (ten lone, ten in
// groups of two side by side), every entry wired for signal and power, the gear list of the
// built-in templates; then 40 screens of the same make, whose time should stay linear in
// screens. Medians of several rounds taken in turn, since the build machine is shared.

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

constexpr int kRounds = 7;

std::vector<ScreenWall> mixedProject(int screens)
{
    std::vector<ScreenWall> walls = loneScreenProject(screens / 2);
    for (ScreenWall &wall : groupedScreenProject(screens - screens / 2, 2))
        walls.push_back(std::move(wall));
    return walls;
}

SummaryPDFInput benchInput(int screens)
{
    ProjectStore store;
    store.setWalls(mixedProject(screens));
    return summaryPDFInput(store, true, QDateTime::currentDateTime());
}

} // namespace

double summaryPDFMilliseconds(const SummaryPDFInput &input, const char *figure)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QElapsedTimer clock;
    clock.start();
    const bool written =
        writePDFDocument(buffer, [&](PDFCanvas &canvas) { drawSummaryPDF(canvas, input, std::nullopt, 1); });
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (!written || buffer.size() == 0)
        std::printf("BENCH %s failed\n", figure);
    return ms;
}

void printSummaryPDFFigures()
{
    ensureApplication();
    const SummaryPDFInput twenty = benchInput(20);
    const SummaryPDFInput forty = benchInput(40);
    // In turns, so a change of the machine's load falls on both.
    std::vector<double> twentyTimes;
    std::vector<double> fortyTimes;
    for (int round = 0; round < kRounds; ++round) {
        twentyTimes.push_back(summaryPDFMilliseconds(twenty, "summary_pdf"));
        fortyTimes.push_back(summaryPDFMilliseconds(forty, "summary_pdf"));
    }
    std::printf("BENCH summary_pdf_20_screens_ms %.1f ms\n", median(twentyTimes));
    std::printf("BENCH summary_pdf_40_to_20_ratio %.2f\n", median(fortyTimes) / median(twentyTimes));
}

} // namespace vm::bench
