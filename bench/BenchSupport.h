#pragma once
// What the benchmarks share: one application object for the whole run (widgets included, on
// the offscreen platform) and the 50-screen project every store and view benchmark edits.

#include "model/ScreenWall.h"
#include "store/ProjectStore.h"
#include "summary/SummaryPDF.h"

#include <QString>
#include <QUuid>
#include <Qt>

#include <cstdint>
#include <vector>

class QWidget;

namespace vm {
class AppController;
}

namespace vm::bench {

// Creates the application once; settings and paths stay out of the user's reach.
void ensureApplication();

// 50 screens of 20 × 10 Graphite panels: three groups of four screens side by side (one of
// them unified), a pool of two of those groups and three lone screens, 35 more lone screens.
std::vector<ScreenWall> fiftyScreenProject();

// A store holding that project, routed once.
struct BenchStore
{
    ProjectStore store;
    QUuid edited; // the last lone screen

    BenchStore();
};

// `count` lone 20 × 10 Graphite screens, each with its own power wiring.
std::vector<ScreenWall> loneScreenProject(int count);
// `count` such screens in processor groups of `groupSize` side by side, the power wiring in
// each group's first screen. Power wiring is routed once and copied: fast for huge counts.
std::vector<ScreenWall> groupedScreenProject(int count, int groupSize);

// A figure of /proc/self/status in kB ("VmRSS:", "VmHWM:"); -1 when unreadable.
int64_t statusKilobytes(const char *field);
// Sets the process's peak resident memory back to what it holds now.
void resetPeakMemory();

// The median of the values (the upper one of an even count).
double median(std::vector<double> values);

// The calling thread's processor time in milliseconds.
double threadCpuMs();
// A key typed into the field as the window system hands it over: pressed, then released.
void typeKey(QWidget *field, Qt::Key key, const QString &text);

// Everything the sidebar, the summary and the gear list read after an edit.
void readAllTotals(const ProjectStore &store);

// The largest custom screen the editor accepts: 1000 × 1000 panels of 4096 × 4096 pixels, each
// a tenth of a millimetre wide and a hundred metres tall, at the largest wattage.
ScreenWall largestCustomScreen();

// The program's window as main() builds it (menu bar, screen editor and the three tab pages
// attached), a new project holding `walls` without auto-save, shown at 1400 × 900.
void showProgramWindow(AppController &controller, const std::vector<ScreenWall> &walls);

// Runs the event loop until nothing is left to do: posted events, deferred deletes, repaints.
void settle();

// Milliseconds to write the summary PDF into memory; a failure prints "BENCH <figure> failed".
double summaryPDFMilliseconds(const SummaryPDFInput &input, const char *figure);

} // namespace vm::bench
