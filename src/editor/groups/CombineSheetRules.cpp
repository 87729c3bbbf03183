/*
 * Works out what the processor group sheet offers and shows, as pure functions that keep no state
 * between calls. Project screens pass one shared candidate test, become lone or grouped entries,
 * and are then sorted. The caller owns the set of chosen ids, which preselection fills and
 * toggling edits. The totals put that set through the same test again, so an id that fails it adds
 * nothing to the sums. Gauges and verdict are then derived from those totals, so they must be
 * recomputed after a change to the screens or the selection.
 */
#include "editor/groups/CombineSheetRules.h"

#include "model/CombineCandidateOrder.h"
#include "model/Numeric.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"
#include "model/ScreenLabels.h"
#include "model/ScreenPalette.h"
#include "model/ScreenPorts.h"
#include "model/Text.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace vm {
namespace {

// A screen without a port figure counts as zero ports, so it still gets an entry and its pixels
// and width still add up.
double portsOf(const ScreenWall &wall)
{
    return portsNeeded(wall).value_or(0.0);
}

// The sums of a list of screens, as an entry and the totals show them.
struct Sums
{
    double ports = 0;
    int64_t pixels = 0;
    int64_t width = 0;

    void add(const ScreenWall &wall)
    {
        ports += portsOf(wall);
        // Saturating matters because a wrapped sum could turn negative and pass the limit checks
        // in combineTotals.
        pixels = addSaturating(pixels, totalPixels(wall));
        // The room the screen takes in the row Combine lays out (a stack of row sections as wide
        // as one section), not its panels side by side.
        width = addSaturating(width, memberRowWidth(wall));
    }
};

CombineCandidate standaloneCandidate(const ScreenWall &wall)
{
    CombineCandidate c;
    c.id = wall.id;
    c.wallIDs = {wall.id};
    c.displayName = screenDisplayName(wall);
    c.productInfo = productDisplayName(wall) + QLatin1Char(' ') + QString::number(wall.widthPanels) + QStringLiteral("×")
                    + candidateRowsText(wall);
    c.portsNeeded = portsOf(wall);
    c.totalPixels = totalPixels(wall);
    // Uses the same row width as Sums, so an entry's width is what ticking it adds to the total.
    c.pixelWidth = memberRowWidth(wall);
    c.memberCount = 1;
    c.lightColor = paletteForColorIndex(wall.colorIndex).light;
    return c;
}

// Needs at least one member, since the first is dereferenced; buildCombineCandidates creates a
// group only when it has a screen to put in it. The members come in project order, and that order
// decides the joined name, the group name used and the colour.
CombineCandidate groupCandidate(const QUuid &groupID, const std::vector<const ScreenWall *> &members)
{
    const ScreenWall &first = *members.front();
    CombineCandidate c;
    c.id = groupID;
    Sums sums;
    std::set<QString> products;
    QStringList names;
    for (const ScreenWall *member : members) {
        c.wallIDs.push_back(member->id);
        sums.add(*member);
        products.insert(productDisplayName(*member));
        names << (member->name.isEmpty() ? QStringLiteral("Unnamed") : member->name);
    }
    // Without a group name the entry is called after its members, for example "Left + Unnamed"
    // when the second has no name.
    c.displayName = first.groupName.isEmpty() ? names.join(QStringLiteral(" + ")) : first.groupName;
    // The set drops repeats, so a size of one means all members share a product; two different
    // products read "Mixed".
    const QString product = products.size() == 1 ? *products.begin() : QStringLiteral("Mixed");
    c.memberCount = int64_t(members.size());
    c.productInfo = product + QStringLiteral(" · ") + QString::number(c.memberCount) + QStringLiteral(" screens");
    c.portsNeeded = sums.ports;
    c.totalPixels = sums.pixels;
    c.pixelWidth = sums.width;
    c.lightColor = paletteForColorIndex(first.colorIndex).light;
    return c;
}

} // namespace

// The id check keeps the edited screen out of its own list. It also lets combineTotals add that
// screen separately without counting it twice.
bool isCombineCandidateWall(const ScreenWall &edited, const ScreenWall &wall)
{
    return wall.id != edited.id && wall.widthPanels != 0 && wall.heightRows != 0
           && storedText(wall.processorType) == storedText(edited.processorType);
}

QString candidateRowsText(const ScreenWall &wall)
{
    double rows = 0;
    // The guard keeps a screen without rows at 0, where a half-row flag would otherwise give a
    // negative count. With 6 rows, one flag gives 5.5 and both give 5.
    if (wall.heightRows > 0)
        rows = double(wall.heightRows) - (wall.firstRowHalf ? 0.5 : 0.0) - (wall.lastRowHalf ? 0.5 : 0.0);
    return formatOneDecimal(rows);
}

std::vector<CombineCandidate> buildCombineCandidates(const ScreenWall &edited,
                                                     const std::vector<ScreenWall> &activeWalls)
{
    std::vector<CombineCandidate> candidates;
    std::vector<QUuid> groupOrder;
    // The map iterates by id, so groupOrder separately records first appearance, which the stable
    // sort keeps for entries that compare equal. The pointers refer into activeWalls, which must
    // stay unchanged until the entries are built.
    std::map<QUuid, std::vector<const ScreenWall *>> groups;
    for (const ScreenWall &wall : activeWalls) {
        if (!isCombineCandidateWall(edited, wall))
            continue;
        if (!wall.processorGroupID) {
            candidates.push_back(standaloneCandidate(wall));
            continue;
        }
        auto &members = groups[*wall.processorGroupID];
        if (members.empty())
            groupOrder.push_back(*wall.processorGroupID);
        members.push_back(&wall);
    }
    for (const QUuid &groupID : groupOrder)
        candidates.push_back(groupCandidate(groupID, groups[groupID]));
    sortCombineCandidates(candidates);
    return candidates;
}

std::set<QUuid> preselectedCombineIDs(const ScreenWall &edited, const std::vector<ScreenWall> &activeWalls)
{
    std::set<QUuid> ids;
    // Two absent group ids compare equal, so without this return a lone edited screen would
    // preselect every other lone screen.
    if (!edited.processorGroupID)
        return ids;
    for (const ScreenWall &wall : activeWalls) {
        if (wall.processorGroupID == edited.processorGroupID && wall.id != edited.id)
            ids.insert(wall.id);
    }
    return ids;
}

bool isCandidateSelected(const CombineCandidate &candidate, const std::set<QUuid> &selected)
{
    return std::all_of(candidate.wallIDs.begin(), candidate.wallIDs.end(),
                       [&](const QUuid &id) { return selected.contains(id); });
}

void toggleCandidate(const CombineCandidate &candidate, std::set<QUuid> &selected)
{
    // Decided once before the loop, because each erase or insert changes the answer. With one of
    // three members chosen, the click adds the other two.
    const bool all = isCandidateSelected(candidate, selected);
    for (const QUuid &id : candidate.wallIDs) {
        if (all)
            selected.erase(id);
        else
            selected.insert(id);
    }
}

CombineTotals combineTotals(const ScreenWall &edited, const std::vector<ScreenWall> &activeWalls,
                            const std::set<QUuid> &selected)
{
    Sums sums;
    // The edited screen always counts, whatever its size and whether or not anything is chosen.
    sums.add(edited);
    for (const ScreenWall &wall : activeWalls) {
        if (isCombineCandidateWall(edited, wall) && selected.contains(wall.id))
            sums.add(wall);
    }
    CombineTotals t;
    t.ports = sums.ports;
    t.pixels = sums.pixels;
    t.width = sums.width;
    t.portLimit = portsPerUnit(edited.processorType);
    t.pixelLimit = pixelCapacityPerUnit(edited.processorType);
    t.widthLimit = maxCanvasWidth(edited.processorType);
    // Reaching a limit exactly is not over it; the comparison uses the unrounded port sum.
    t.portsOver = t.ports > double(t.portLimit);
    t.pixelsOver = t.pixels > t.pixelLimit;
    t.widthOver = t.width > t.widthLimit;
    t.withinLimits = t.ports <= double(t.portLimit) && t.pixels <= t.pixelLimit;
    // Rounds up, so 5000 px against a limit of 4000 px is 1.25 and needs 2 units.
    t.widthSplitCount = ceilOr(safeDivide(double(t.width), double(t.widthLimit)), 1);
    return t;
}

GaugeLevel gaugeLevel(int64_t used, int64_t max, bool over)
{
    if (over)
        return GaugeLevel::red;
    const double ratio = double(used) / double(max);
    // An exact fit is orange, since red comes only from the flag, and 0 of 0 (not a number) lands
    // here too. The bounds are exclusive: 9 of 10 is still yellow and 7 of 10 still green.
    if (std::isnan(ratio) || ratio >= 1 || ratio > 0.9)
        return GaugeLevel::orange;
    if (ratio > 0.7)
        return GaugeLevel::yellow;
    return GaugeLevel::green;
}

double gaugeFillFraction(int64_t used, int64_t max)
{
    const double ratio = double(used) / double(max);
    // Clamping would pass a not-a-number ratio straight through, so it is caught first.
    if (std::isnan(ratio))
        return 1.0;
    return std::clamp(ratio, 0.0, 1.0);
}

std::vector<GaugeTexts> combineGauges(const CombineTotals &totals)
{
    // Only the displayed count is cut to a whole number. The over flag comes from the full sum, so
    // 20.5 ports against 20 turns the gauge red while it reads 20/20.
    const int64_t ports = truncOr(totals.ports);
    const auto n = [](int64_t value) { return QString::number(value); };
    return {
        {QStringLiteral("Ports"), n(ports) + QLatin1Char('/') + n(totals.portLimit), totals.portLimit, ports,
         totals.portsOver},
        {QStringLiteral("Pixels"), n(totals.pixels) + QLatin1Char('/') + n(totals.pixelLimit), totals.pixelLimit,
         totals.pixels, totals.pixelsOver},
        {QStringLiteral("Total Width"), n(totals.width) + QStringLiteral("px/") + n(totals.widthLimit) + QStringLiteral("px"),
         totals.widthLimit, totals.width, totals.widthOver},
    };
}

CombineSheetState combineSheetState(const CombineTotals &totals, size_t selectedCount, bool expertMode)
{
    CombineSheetState s;
    const bool chosen = selectedCount > 0;
    // The edited screen is not in the selection, hence the added one: two chosen ids read "3
    // screens".
    s.countText = QString::number(selectedCount + 1) + QStringLiteral(" screen") + (chosen ? QStringLiteral("s") : QString());
    // Port and pixel excess takes precedence over a width split, so only one verdict shows. With
    // nothing chosen there is none, even if the edited screen alone is over a limit.
    if (chosen && !totals.withinLimits) {
        s.verdict = expertMode ? CombineVerdict::exceedsLimitsExpert : CombineVerdict::exceedsLimits;
        s.verdictText = expertMode ? QStringLiteral("Exceeds limits — expert override")
                                   : QStringLiteral("Exceeds port/pixel limits");
        s.verdictSymbol = QStringLiteral("exclamationmark.triangle.fill");
    } else if (chosen && totals.widthOver) {
        s.verdict = CombineVerdict::widthSplit;
        s.verdictText = QStringLiteral("Width split — will use ") + QString::number(totals.widthSplitCount)
                        + QStringLiteral(" processors");
        s.verdictSymbol = QStringLiteral("square.split.2x1");
    }
    s.mainButtonTitle = chosen ? QStringLiteral("Apply Group") : QStringLiteral("Set Standalone");
    // Disabled in one case only: screens are chosen, ports or pixels do not fit, and expert mode
    // is off. Excess width never blocks, and going standalone is always possible.
    s.mainButtonEnabled = !(chosen && !totals.withinLimits && !expertMode);
    if (!chosen)
        s.mainButtonTint = CombineTint::grey;
    else if (!totals.withinLimits && expertMode)
        s.mainButtonTint = CombineTint::orange;
    else
        s.mainButtonTint = CombineTint::accent;
    return s;
}

QString combineSheetSubtitle(const ScreenWall &edited)
{
    const QString name = edited.name.isEmpty() ? QStringLiteral("this screen") : edited.name;
    return QStringLiteral("Check screens to share a ") + storedText(edited.processorType) + QStringLiteral(" with \"")
           + name + QStringLiteral("\". Uncheck to remove from the group.");
}

QString candidateListHeading(size_t candidateCount)
{
    return (QStringLiteral("Screens (") + QString::number(candidateCount) + QLatin1Char(')')).toUpper();
}

QString candidatePortsText(const CombineCandidate &candidate)
{
    return QString::number(truncOr(candidate.portsNeeded)) + QStringLiteral(" ports");
}

QString candidatePixelsText(const CombineCandidate &candidate)
{
    return QString::number(candidate.totalPixels) + QStringLiteral(" px");
}

QString candidateWidthText(const CombineCandidate &candidate)
{
    return QString::number(candidate.pixelWidth) + QStringLiteral("px wide");
}

// The number covers the entry's candidate screens, so it leaves out the edited screen even when
// that belongs to the same group.
QString candidateGroupHelp(const CombineCandidate &candidate)
{
    return QStringLiteral("Combined screen group — selects all ") + QString::number(candidate.memberCount)
           + QStringLiteral(" screens");
}

} // namespace vm
