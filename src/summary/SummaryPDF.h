#pragma once
// The summary PDF: a fact sheet on the first portrait page, one landscape page per wired screen
// or group, then the gear list. Drawn from a snapshot of the project taken when the export
// starts, so the pages read neither a widget nor a setting.

#include "model/GearItem.h"
#include "model/PowerPhase.h"
#include "model/PowerStandard.h"
#include "model/ScreenWall.h"
#include "summary/SummaryFigures.h"

#include <QDateTime>
#include <QImage>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace vm {

class PDFCanvas;
class ProjectStore;

// What the summary PDF prints, read from the project once.
struct SummaryPDFInput
{
    QString projectName;
    std::vector<ScreenWall> activeWalls;
    int64_t screenCount = 0;
    int64_t processorCount = 0;
    int64_t signalPorts = 0;
    double wattsAtBrightness = 0;
    double ampsAtBrightness = 0;
    std::map<PowerPhase, double> phaseAmps;
    // The same at full white, what the distros and circuits are sized for.
    std::map<PowerPhase, double> phaseAmpsFullWhite;
    // What those figures stand on that a crew must know: wired screens' panels on no circuit and
    // circuits above their limit, as the Wiring tab's sidebar names them.
    std::vector<QString> powerWarnings;
    // Units the overview counts that no count makes enough: a panel larger than its unit, as
    // the editor names it (processorUnitWarnings).
    std::vector<QString> unitWarnings;
    // Ports the overview counts that a panel larger than one overruns (signalPortWarnings).
    std::vector<QString> portWarnings;
    PowerStandard powerStandard = PowerStandard::usa;
    bool useMetric = false;
    // Every active screen's whole weight, each rounded up to the hundredth of a pound.
    double totalWeightLbs = 0;
    // The gear lines the gear pages print.
    std::vector<GearItem> gearItems;
    // The wiring pages warn of circuits over their load limit.
    bool expertMode = false;
    QDateTime generatedAt;
};
SummaryPDFInput summaryPDFInput(const ProjectStore &store, bool expertMode, const QDateTime &generatedAt);

// "<name>_summary.pdf", from the second export on "<name>_summary_v<n>.pdf" with n = version + 1;
// the name cleaned like every file name, "project" when nothing is left.
QString summaryPDFFileName(const QString &projectName, int64_t version);

// ---- Fact sheet: header, overview, power ----------------------------------------------

// "LED FACT SHEET", and "  ·  v<n>" for a positive export number.
QString factSheetLabel(int64_t exportNumber);

// The logo's size in points: 30 high, as wide as its proportions give, at most 150.
QSizeF factSheetLogoSize(const QImage &logo);

struct OverviewTile
{
    QString label;
    QString value;
    QString unit;

    bool operator==(const OverviewTile &) const = default;
};
// The processors and/or projectors tile; none without any screen.
std::optional<OverviewTile> unitsTileContent(bool hasLEDScreens, bool hasProjectorScreens, int64_t processorCount,
                                             int64_t projectorCount);
// Screens, the units tile, Panels (with LED screens) and Signal Ports.
std::vector<OverviewTile> overviewTiles(const SummaryPDFInput &input);

// "@ 80%" when every active screen shares one whole brightness, else "adjusted".
QString brightnessNote(const std::vector<ScreenWall> &activeWalls);
// "17A": the phase's current rounded up, as the Summary tab prints it ("0A" without load).
QString phaseAmpsText(PowerPhase phase, const std::map<PowerPhase, double> &phaseAmps);
// "L1: 240A · 281A at full white": the phase's current at brightness, then at full white ("0A"
// for no load).
QString phaseAmpsLine(const QString &label, PowerPhase phase, const std::map<PowerPhase, double> &atBrightness,
                      const std::map<PowerPhase, double> &fullWhite);
// "Largest phase at full white: 265A", the current of the most loaded phase rounded up; "—"
// without load.
QString largestPhaseAtFullWhiteLine(const std::map<PowerPhase, double> &phaseAmpsFullWhite);
// Draws warnings one red line each ("⚠ Main: 10 panels on no circuit") from the pen down, on a
// new page where one no longer fits; nothing without any.
void drawWarnings(PDFCanvas &canvas, const std::vector<QString> &warnings);
// "400V · 3φ · @ 80%".
QString supplyLine(PowerStandard standard, const QString &brightnessNote);
// The POWER card's own height: 104 with three phase lines, 84 with one.
double powerCardHeight(PowerStandard standard);
// The POWER and WEIGHT cards' common height: the power card's own or 11 per weight row plus 99,
// whichever is higher.
double cardPairHeight(PowerStandard standard, int64_t weightRows);

// ---- Page plan -----------------------------------------------------------------------

// The entries that get a landscape wiring page: each grid entry's sized LED screens, kept when
// its first such screen has signal or power wiring.
std::vector<GridEntry> wiringPageEntries(const std::vector<ScreenWall> &activeWalls);

// Draws the whole document onto a canvas whose first portrait page has begun: the fact sheet,
// then a landscape page per wiring entry, then the gear pages when there is gear to print.
void drawSummaryPDF(PDFCanvas &canvas, const SummaryPDFInput &input, const std::optional<QImage> &logo,
                    int64_t exportNumber);

} // namespace vm
