#pragma once
// What the "Manage Processor Group" sheet shows and decides, as plain functions of the screens,
// the edited screen and the chosen ids: the candidate entries, the selection, the combined
// totals against one processor unit, the verdict and every text. The sheet only places them.

#include "model/ScreenWall.h"

#include <QColor>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <set>
#include <vector>

namespace vm {

// One entry of the list: a lone screen, or the candidate screens of one processor group.
struct CombineCandidate
{
    QUuid id;                   // the screen's id, or the group's id
    std::vector<QUuid> wallIDs; // the screen alone, or the group's candidate screens in project order
    QString displayName;
    QString productInfo;
    double portsNeeded = 0;
    int64_t totalPixels = 0;
    int64_t pixelWidth = 0;
    int64_t memberCount = 1;
    QColor lightColor;
};

// Another screen with both a width and a height on the same processor type (by stored text).
bool isCombineCandidateWall(const ScreenWall &edited, const ScreenWall &wall);

// "12×6", "12×5.5": the rows less half a row per half-row flag, whatever the product.
QString candidateRowsText(const ScreenWall &wall);

// The entries for the edited screen, from the project's sized screens in project order: lone
// screens, then groups in order of first appearance, then sorted by name (stable).
std::vector<CombineCandidate> buildCombineCandidates(const ScreenWall &edited,
                                                     const std::vector<ScreenWall> &activeWalls);

// The ids chosen when the sheet opens: the edited screen's fellow group members, whatever
// their processor type; none without a group.
std::set<QUuid> preselectedCombineIDs(const ScreenWall &edited, const std::vector<ScreenWall> &activeWalls);

// An entry shows chosen only when all its screens are; a click then drops them all, else adds them all.
bool isCandidateSelected(const CombineCandidate &candidate, const std::set<QUuid> &selected);
void toggleCandidate(const CombineCandidate &candidate, std::set<QUuid> &selected);

// The edited screen plus the chosen candidate screens, against one unit of its processor type.
struct CombineTotals
{
    double ports = 0;
    int64_t pixels = 0;
    int64_t width = 0;
    int64_t portLimit = 0;
    int64_t pixelLimit = 0;
    int64_t widthLimit = 0;
    bool portsOver = false;
    bool pixelsOver = false;
    bool widthOver = false;
    // Ports and pixels within the unit; the width takes no part.
    bool withinLimits = true;
    // Units the combined width needs side by side.
    int64_t widthSplitCount = 1;
};

// Chosen ids that are no candidate screen count nowhere; the sums stop at the 64-bit limit.
CombineTotals combineTotals(const ScreenWall &edited, const std::vector<ScreenWall> &activeWalls,
                            const std::set<QUuid> &selected);

// The colour a gauge's bar takes: red only from the caller's over flag.
enum class GaugeLevel { green, yellow, orange, red };
GaugeLevel gaugeLevel(int64_t used, int64_t max, bool over);
// The share of the track the bar fills, 0…1; full when the share has no value (0 of 0).
double gaugeFillFraction(int64_t used, int64_t max);

// One gauge of the totals box.
struct GaugeTexts
{
    QString label;
    QString value;
    int64_t max = 0;
    int64_t used = 0;
    bool over = false;
};
// "Ports", "Pixels", "Total Width", left to right.
std::vector<GaugeTexts> combineGauges(const CombineTotals &totals);

enum class CombineVerdict { none, exceedsLimits, exceedsLimitsExpert, widthSplit };
enum class CombineTint { grey, orange, accent };

// Everything of the sheet that follows from the totals, the selection and the expert setting.
struct CombineSheetState
{
    QString countText;          // "1 screen", "3 screens"
    CombineVerdict verdict = CombineVerdict::none;
    QString verdictText;        // empty without a verdict
    QString verdictSymbol;      // empty without a verdict
    QString mainButtonTitle;    // "Set Standalone" or "Apply Group"
    bool mainButtonEnabled = true;
    CombineTint mainButtonTint = CombineTint::grey;
};
CombineSheetState combineSheetState(const CombineTotals &totals, size_t selectedCount, bool expertMode);

// "Check screens to share a <processor> with "<name>". Uncheck to remove from the group."
QString combineSheetSubtitle(const ScreenWall &edited);
// "SCREENS (3)".
QString candidateListHeading(size_t candidateCount);
// "8 ports", "9000000 px", "3840px wide".
QString candidatePortsText(const CombineCandidate &candidate);
QString candidatePixelsText(const CombineCandidate &candidate);
QString candidateWidthText(const CombineCandidate &candidate);
// The link symbol's help on a group entry.
QString candidateGroupHelp(const CombineCandidate &candidate);

inline const QString kCombineSheetTitle = QStringLiteral("Manage Processor Group");
inline const QString kNoCombineCandidatesText =
    QStringLiteral("No other configured screens use the same processor type.");

} // namespace vm
