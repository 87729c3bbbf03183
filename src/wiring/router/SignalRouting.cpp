// The signal router's entry: which screens are routed together, how the panel lines are cut
// into one band per processor unit, which packing and which port scheme each band takes, and
// which panels end up on no port when a scheme runs out of ports.

#include "wiring/router/PackedChains.h"
#include "wiring/router/PortSchemes.h"

#include "model/Numeric.h"
#include "model/plan/PortRuns.h"
#include "model/plan/ShownPanels.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "model/UnwiredPanels.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <span>

namespace vm::WiringAutoRouter {

namespace {

// "No limit" stays far enough below the 64-bit limit that packing sums cannot reach it.
constexpr int64_t kUnlimitedBudget = std::numeric_limits<int64_t>::max() / 2;
constexpr int64_t kUnlimitedPorts = std::numeric_limits<int64_t>::max();

// The first screen's settings, which stand for the whole group.
struct RouteSettings
{
    ProcessorType processor = ProcessorType::bromptonSX40;
    bool redundancy = false;
    bool processorRedundancy = false;
    HeliosRedundancyMode heliosMode = HeliosRedundancyMode::none;
    int64_t budget = 0;
    int64_t pieceBudget = 0;
    bool efficient = false;

    explicit RouteSettings(const ScreenWall &first, bool ignoreBudget)
        : processor(first.processorType)
        , redundancy(first.redundancy)
        , processorRedundancy(first.processorRedundancy)
        , heliosMode(first.heliosRedundancyMode)
        , budget(ignoreBudget ? kUnlimitedBudget : pixelsPerPort(first))
    {
        const bool helios = processor == ProcessorType::megapixelHelios;
        // A Helios column above the budget is cut into half-budget pieces.
        pieceBudget = helios ? budget / 2 : budget;
        // Helios is always packed by the "Simplest" rules.
        efficient = first.portFormula == PortFormula::mostEfficient && !helios;
    }
};

struct PackedRuns
{
    std::vector<PanelChain> chains;
    // Block size of the row-by-row SX40 numbering: the first column range's ports, or the
    // number of runs for "Most Efficient".
    int64_t blockSize = 1;
};

PackedRuns packLines(LinesView lines, const WallsById &byId, const RouteSettings &settings,
                     bool columnByColumn)
{
    PackedRuns packed;
    if (settings.efficient) {
        packed.chains = packEfficientChains(lines, byId, settings.budget);
        packed.blockSize = int64_t(packed.chains.size());
    } else if (columnByColumn) {
        packed.chains = packSimplestColumnChains(lines, byId, settings.budget, settings.pieceBudget);
    } else {
        SimplestRowsChains rows = packSimplestRowChains(lines, byId, settings.budget);
        packed.chains = std::move(rows.chains);
        packed.blockSize = rows.firstRangePorts;
    }
    return packed;
}

// Port schemes of the column-by-column modes (and of every group routed screen by screen).
NumberedChains numberColumnByColumn(std::vector<PanelChain> &chains, int64_t unit, const RouteSettings &s)
{
    const size_t c = chains.size();
    switch (s.processor) {
    case ProcessorType::bromptonSX40: {
        using S = XDSection;
        if (s.redundancy) {
            const std::vector<XDSection> sections = c <= 10 ? std::vector{S::a} : std::vector{S::a, S::c};
            return numberSx40Redundant(chains, sx40BalancedPortIDs(int64_t(c), sections), unit);
        }
        const std::vector<XDSection> sections = c <= 20   ? std::vector{S::a, S::b}
                                                : c <= 30 ? std::vector{S::a, S::b, S::c}
                                                          : std::vector{S::a, S::b, S::c, S::d};
        return numberFromPortList(chains, sx40BalancedPortIDs(int64_t(c), sections), unit);
    }
    case ProcessorType::megapixelHelios:
        return s.redundancy ? numberHeliosRedundancy(chains, unit, s.heliosMode) : numberHeliosPrimary(chains, unit);
    default:
        return s.redundancy ? numberPaired(chains, s.processor, unit)
                            : numberFromPortList(chains, allPortIDs(s.processor, 1), unit);
    }
}

// Port schemes of the row-by-row modes.
NumberedChains numberRowByRow(std::vector<PanelChain> &chains, int64_t blockSize, int64_t unit,
                              const RouteSettings &s, bool severalScreens)
{
    switch (s.processor) {
    case ProcessorType::bromptonSX40: {
        if (s.redundancy) {
            const int64_t limit = severalScreens ? int64_t(chains.size()) : kUnlimitedPorts;
            return numberSx40Redundant(chains, sx40RedundantPortIDs(blockSize, 1, limit), unit);
        }
        return numberFromPortList(chains, simplestPortIDs(blockSize, s.processor, 1), unit);
    }
    case ProcessorType::megapixelHelios:
        return s.redundancy ? numberHeliosRedundancy(chains, unit, s.heliosMode) : numberHeliosPrimary(chains, unit);
    default:
        return s.redundancy ? numberPaired(chains, s.processor, unit)
                            : numberFromPortList(chains, simplestPortIDs(blockSize, s.processor, 1), unit);
    }
}

// The chains from numbered.chainsPlaced on are those the scheme left as they were.
void appendNumbered(SignalRouting &routing, NumberedChains numbered, const std::vector<PanelChain> &chains)
{
    // Taken whole unless room was made for all of them.
    if (routing.assignments.empty() && routing.assignments.capacity() < numbered.assignments.size())
        routing.assignments = std::move(numbered.assignments);
    else
        routing.assignments.insert(routing.assignments.end(), std::make_move_iterator(numbered.assignments.begin()),
                                   std::make_move_iterator(numbered.assignments.end()));
    for (size_t i = numbered.chainsPlaced; i < chains.size(); ++i)
        routing.unroutedPanels.insert(routing.unroutedPanels.end(), chains[i].begin(), chains[i].end());
}

void appendProcessorCopies(SignalRouting &routing, const RouteSettings &s, int64_t units)
{
    if (!s.processorRedundancy)
        return;
    std::vector<SignalPortAssignment> copies = processorRedundancyCopies(routing.assignments, units);
    routing.assignments.insert(routing.assignments.end(), std::make_move_iterator(copies.begin()),
                               std::make_move_iterator(copies.end()));
}

// The screens whose panels take ports: projector screens are driven by their own outputs. The
// list is copied only when it holds a projector.
const std::vector<ScreenWall> &signalScreens(const std::vector<ScreenWall> &walls, std::vector<ScreenWall> &storage)
{
    if (std::none_of(walls.begin(), walls.end(), [](const ScreenWall &w) { return isProjector(w); }))
        return walls;
    storage.clear();
    for (const ScreenWall &wall : walls) {
        if (!isProjector(wall))
            storage.push_back(wall);
    }
    return storage;
}

// Lines cut to the zones of the group canvas, in zone order: each line's panels of one zone as
// a line of that zone, the lines in their order. One zone keeps the lines as they are.
std::map<int64_t, FlatLines> linesByZone(FlatLines lines, const WallsById &byId, const CanvasZones &zones)
{
    std::map<int64_t, FlatLines> byZone;
    if (zones.count() <= 1) {
        byZone.emplace(0, std::move(lines));
        return byZone;
    }
    // A line is one column, whose rows run through the zone rows in order: each zone's panels
    // of the line are one stretch of it.
    for (const FlatLines::Range &range : lines.lines) {
        std::optional<int64_t> current;
        const ScreenWall *wall = nullptr;
        for (size_t p = range.begin; p < range.end; ++p) {
            const PanelCoord &panel = lines.panels[p];
            if (!wall || wall->id != panel.wallID)
                wall = byId.value(panel.wallID, nullptr);
            if (!wall)
                continue;
            const int64_t zone = zones.zoneOf(*wall, panel.col, panel.row);
            FlatLines &zoneLines = byZone[zone];
            if (current != zone)
                zoneLines.lines.push_back({zoneLines.panels.size(), zoneLines.panels.size()});
            current = zone;
            zoneLines.panels.push_back(panel);
            zoneLines.lines.back().end = zoneLines.panels.size();
        }
    }
    return byZone;
}

// A band's lines packed for one unit: as they are, or, where the plan cuts the unit's rows into
// bands that no chain crosses (`chainZones`), each band's part packed on its own, in the routing
// direction's vertical order, all the chains on the one unit.
PackedRuns packUnitLines(LinesView band, const WallsById &byId, const RouteSettings &settings, bool columnByColumn,
                         const CanvasZones *chainZones, bool bottomFirst)
{
    if (!chainZones)
        return packLines(band, byId, settings, columnByColumn);
    FlatLines flat;
    for (size_t i = 0; i < band.size(); ++i) {
        const std::span<const PanelCoord> line = band[i];
        flat.lines.push_back({flat.panels.size(), flat.panels.size() + line.size()});
        flat.panels.insert(flat.panels.end(), line.begin(), line.end());
    }
    std::map<int64_t, FlatLines> parts = linesByZone(std::move(flat), byId, *chainZones);
    std::vector<FlatLines *> order;
    for (auto &[zone, lines] : parts)
        order.push_back(&lines);
    if (bottomFirst)
        std::reverse(order.begin(), order.end());
    PackedRuns packed;
    for (size_t i = 0; i < order.size(); ++i) {
        PackedRuns part = packLines(LinesView(*order[i]), byId, settings, columnByColumn);
        if (i == 0)
            packed.blockSize = part.blockSize;
        packed.chains.insert(packed.chains.end(), std::make_move_iterator(part.chains.begin()),
                             std::make_move_iterator(part.chains.end()));
    }
    return packed;
}

// The lines cut into `units` bands of whole lines, each band packed and numbered on its own
// unit from `firstUnit` on: at the plan's cuts where it has them, else evenly, with more units
// than lines the others empty. `chainZones`: the bands of rows that no chain crosses, if any.
// `lastTakes`: chains packed elsewhere that the last band's unit drives after its own.
void routeBands(SignalRouting &routing, LinesView lines, int64_t units, const std::vector<int64_t> &cuts,
                int64_t firstUnit, const WallsById &byId, const RouteSettings &settings, bool columnByColumn,
                bool severalScreens, const CanvasZones *chainZones = nullptr, bool bottomFirst = false,
                std::vector<PanelChain> *lastTakes = nullptr)
{
    const auto lineCount = int64_t(lines.size());
    for (int64_t start = 0; start < lineCount;) {
        int64_t unit = 0;
        int64_t end = lineCount;
        if (!cuts.empty()) {
            unit = int64_t(std::upper_bound(cuts.begin(), cuts.end(), start) - cuts.begin());
            end = size_t(unit) < cuts.size() ? std::min(cuts[size_t(unit)], lineCount) : lineCount;
        } else {
            unit = unitOfLine(start, lineCount, units);
            end = unit + 1 < units ? bandStart(unit + 1, lineCount, units) : lineCount;
        }
        const LinesView band = lines.slice(size_t(start), size_t(end));
        PackedRuns packed = packUnitLines(band, byId, settings, columnByColumn, chainZones, bottomFirst);
        if (lastTakes && end == lineCount)
            packed.chains.insert(packed.chains.end(), std::make_move_iterator(lastTakes->begin()),
                                 std::make_move_iterator(lastTakes->end()));
        NumberedChains numbered =
            columnByColumn ? numberColumnByColumn(packed.chains, firstUnit + unit, settings)
                           : numberRowByRow(packed.chains, packed.blockSize, firstUnit + unit, settings, severalScreens);
        appendNumbered(routing, std::move(numbered), packed.chains);
        start = end;
    }
}

// A piece's own route, on its `units` from `firstUnit`, each of its cells put back by
// place(cell, out) as the cells of the screen it is. Its own processor-redundancy copies are
// left: the whole route's come last.
template <class Place>
void appendPieceRoute(SignalRouting &routing, SignalRouting own, int64_t units, int64_t firstUnit, const Place &place)
{
    std::vector<PanelCoord> placed;
    for (SignalPortAssignment &a : own.assignments) {
        if (a.portID.processorIndex >= units)
            continue;
        a.portID.processorIndex += firstUnit;
        placed.clear();
        for (const PanelCoord &panel : a.panelChain)
            place(panel, placed);
        a.panelChain = placed;
        routing.assignments.push_back(std::move(a));
    }
    for (const PanelCoord &panel : own.unroutedPanels)
        place(panel, routing.unroutedPanels);
}

// A group whose plan puts its members on units of their own (a lone screen's pieces too): each
// member routed as the lone screen the plan packed, on its units, one
// member's after the other's.
std::optional<SignalRouting> routeColumnBands(const ScreenWall &wall, WiringRoutingMode mode, bool ignoreBudget,
                                              bool apart = false);

std::optional<SignalRouting> routeMembersApart(const std::vector<ScreenWall> &walls, WiringRoutingMode mode,
                                               bool ignoreBudget)
{
    const RunPlanRef planRef = planUnits(GroupMembers(addressesOf(walls)), mode);
    const RunPlan &plan = *planRef;
    // A lone screen planned as the one picture of its bands holds that picture's plan: its
    // member units are the bands', which the bands' route takes.
    if (plan.memberUnits.empty() || (walls.size() == 1 && plan.bandsTogether))
        return std::nullopt;
    const ScreenWall &first = groupLead(walls);
    SignalRouting routing;
    int64_t firstUnit = 0;
    size_t member = 0;
    for (const ScreenWall &wall : walls) {
        if (!usesProcessorUnits(wall))
            continue;
        // A member cut at a split column: each part as the lone screen the plan packed; a lone
        // screen's windowed row sections, or the panels its window shows, each as the screen of
        // those panels.
        const std::vector<MemberPiece> pieces =
            walls.size() == 1 ? lonePieces(wall, mode) : memberPiecesApart(wall, first, mode);
        for (const MemberPiece &piece : pieces) {
            if (member >= plan.memberUnits.size())
                break;
            const int64_t units = plan.memberUnits[member++];
            // The piece's route reads its plan more than once: held, it is worked out once.
            const RunPlanRef piecePlan = planUnits(piece.screen, mode);
            // A member in bands stands whole in the group's pictures: its bands each on their units.
            std::optional<SignalRouting> bands;
            if (standsInColumnBands(piece.screen))
                bands = routeColumnBands(piece.screen, mode, ignoreBudget, true);
            appendPieceRoute(routing, bands ? std::move(*bands) : autoRouteSignalDetailed({piece.screen}, mode, ignoreBudget),
                             units, firstUnit, [&](const PanelCoord &panel, std::vector<PanelCoord> &out) {
                                 piece.placeCell(wall, panel, out);
                             });
            firstUnit += units;
        }
    }
    appendProcessorCopies(routing, RouteSettings(first, ignoreBudget), std::max<int64_t>(plan.units, 1));
    return routing;
}

// A lone screen whose plan packs its bands side by side each as a lone screen of its rows: each
// band routed so, on its units, one band's after the other's, its rows shifted back to the
// screen's.
std::optional<SignalRouting> routeColumnBands(const ScreenWall &wall, WiringRoutingMode mode, bool ignoreBudget,
                                              bool apart)
{
    const RunPlanRef planRef = apart ? bandsApartPlan(wall, mode) : planUnits(wall, mode);
    const RunPlan &plan = *planRef;
    if (plan.bandsTogether) {
        // The one picture of the bands: its route, each cell put back on the screen's row.
        const std::vector<BandPiece> pieces = columnBandPieces(wall);
        const std::vector<BandMember> members = columnBandMembers(wall, pieces);
        std::vector<ScreenWall> screens;
        std::map<QUuid, std::pair<const BandPiece *, const BandMember *>> pieceOf;
        for (size_t i = 0; i < pieces.size() && i < members.size(); ++i) {
            // The plan leaves out a band the window shows none of.
            if (!hasRoutablePanels(members[i].screen))
                continue;
            screens.push_back(members[i].screen);
            pieceOf.emplace(members[i].screen.id, std::pair(&pieces[i], &members[i]));
        }
        SignalRouting routing;
        appendPieceRoute(routing, autoRouteSignalDetailed(screens, mode, ignoreBudget), std::max<int64_t>(plan.units, 1),
                         0, [&](PanelCoord panel, std::vector<PanelCoord> &out) {
                             const auto found = pieceOf.find(panel.wallID);
                             if (found == pieceOf.end())
                                 return;
                             const auto &[piece, member] = found->second;
                             panel.col += member->firstColumn;
                             panel.row = piece->screenRow(wall, panel.col, panel.row + member->firstRow);
                             panel.wallID = wall.id;
                             out.push_back(panel);
                         });
        appendProcessorCopies(routing, RouteSettings(wall, ignoreBudget), std::max<int64_t>(plan.units, 1));
        return routing;
    }
    if (plan.bandUnits.empty())
        return std::nullopt;
    SignalRouting routing;
    int64_t firstUnit = 0;
    size_t band = 0;
    for (const BandPiece &piece : columnBandPieces(wall)) {
        if (band >= plan.bandUnits.size())
            break;
        const int64_t units = plan.bandUnits[band++];
        // The band's route reads its plan more than once: held, it is worked out once.
        const RunPlanRef bandPlan = planUnits(piece.screen, mode);
        appendPieceRoute(routing, autoRouteSignalDetailed({piece.screen}, mode, ignoreBudget), units, firstUnit,
                         [&](PanelCoord panel, std::vector<PanelCoord> &out) {
                             panel.row = piece.screenRow(wall, panel.col, panel.row);
                             out.push_back(panel);
                         });
        firstUnit += units;
    }
    appendProcessorCopies(routing, RouteSettings(wall, ignoreBudget), std::max<int64_t>(plan.units, 1));
    return routing;
}

// A group driven as one picture whose plan stands it as one screen of its members' panels: that
// screen's route, each cell put back on the member that stands there.
std::optional<SignalRouting> routeAsOneScreen(const std::vector<ScreenWall> &walls, WiringRoutingMode mode,
                                              bool ignoreBudget)
{
    const std::vector<const ScreenWall *> members = addressesOf(walls);
    const RunPlanRef planRef = planUnits(GroupMembers(members), mode);
    if (!planRef->standsAsOneScreen)
        return std::nullopt;
    const std::optional<MembersAsOneScreen> one =
        membersAsOneScreen(GroupMembers(members), togetherCanvasZones(GroupMembers(members), mode));
    if (!one)
        return std::nullopt;
    const int64_t units = std::max<int64_t>(planRef->units, 1);
    // The screen's route reads its plan more than once: held, it is worked out once.
    const RunPlanRef screenPlan = planUnits(one->screen, mode);
    SignalRouting routing;
    size_t hint = 0;
    appendPieceRoute(routing, autoRouteSignalDetailed({one->screen}, mode, ignoreBudget), units, 0,
                     [&](const PanelCoord &cell, std::vector<PanelCoord> &out) {
                         if (const std::optional<PanelCoord> placed = one->memberCell(cell, hint))
                             out.push_back(*placed);
                     });
    appendProcessorCopies(routing, RouteSettings(groupLead(walls), ignoreBudget), units);
    return routing;
}

// A group whose members under windows are planned as the panels their windows show: the route
// of those pieces, each cell put back on its member.
template <class Route>
std::optional<SignalRouting> routeShownPanels(const std::vector<ScreenWall> &walls, const Route &route)
{
    const std::optional<std::vector<MemberPiece>> cut = membersCutToShownPanels(GroupMembers(addressesOf(walls)));
    if (!cut)
        return std::nullopt;
    std::vector<ScreenWall> screens;
    std::map<QUuid, std::pair<const MemberPiece *, const ScreenWall *>> pieceOf;
    for (size_t i = 0; i < cut->size(); ++i) {
        screens.push_back((*cut)[i].screen);
        pieceOf.emplace(walls[i].id, std::pair(&(*cut)[i], &walls[i]));
    }
    SignalRouting routing = route(screens);
    std::vector<PanelCoord> placed;
    const auto place = [&](const std::vector<PanelCoord> &cells) {
        placed.clear();
        for (const PanelCoord &cell : cells) {
            const auto found = pieceOf.find(cell.wallID);
            if (found != pieceOf.end())
                found->second.first->placeCell(*found->second.second, cell, placed);
        }
        return placed;
    };
    for (SignalPortAssignment &a : routing.assignments)
        a.panelChain = place(a.panelChain);
    routing.unroutedPanels = place(routing.unroutedPanels);
    return routing;
}

// Units the route in `mode` spreads the panels over: as many as the figures show for the
// screens routed in that direction.
int64_t routingUnits(const std::vector<ScreenWall> &walls, WiringRoutingMode mode)
{
    return routingUnitCount(GroupMembers(addressesOf(walls)), mode);
}

} // namespace

SignalRouting autoRouteSignalDetailed(const std::vector<ScreenWall> &walls, WiringRoutingMode mode,
                                      bool ignoreBudget)
{
    SignalRouting routing;
    if (walls.empty())
        return routing;
    // The group's settings are its lead's; a projector standing first changes no route.
    const ScreenWall &first = groupLead(walls);
    std::vector<ScreenWall> storage;
    const std::vector<ScreenWall> &screens = signalScreens(walls, storage);
    if (!hasPanels(walls.front())) {
        // The first screen speaks for the group: without its panels nothing is routed, and the
        // panels of the other members are all left on no port.
        for (const PanelLine &line : orderedPanelLines(screens, mode))
            routing.unroutedPanels.insert(routing.unroutedPanels.end(), line.begin(), line.end());
        return routing;
    }
    if (walls.size() > 1) {
        if (std::optional<SignalRouting> shown = routeShownPanels(walls, [&](const std::vector<ScreenWall> &pieces) {
                return autoRouteSignalDetailed(pieces, mode, ignoreBudget);
            }))
            return std::move(*shown);
        if (std::optional<SignalRouting> apart = routeMembersApart(walls, mode, ignoreBudget))
            return std::move(*apart);
        if (!first.groupUnifiedMode && !first.groupMirrorMode)
            return routeGroupDetailed(walls, mode, ignoreBudget);
        if (std::optional<SignalRouting> one = routeAsOneScreen(walls, mode, ignoreBudget))
            return std::move(*one);
    } else if (std::optional<SignalRouting> parts = routeMembersApart(walls, mode, ignoreBudget)) {
        // A lone screen's row sections or the panels its window shows: each piece on units of
        // its own.
        return std::move(*parts);
    } else if (std::optional<SignalRouting> bands = routeColumnBands(first, mode, ignoreBudget)) {
        return std::move(*bands);
    }

    // One screen, or a mirrored or unified group: one panel field cut into a band per unit; a
    // group over several zones of its canvas is cut zone by zone first, so that no unit drives
    // panels of two zones.
    const RouteSettings settings(first, ignoreBudget);
    const WallsById byId = wallsById(screens);
    // A group driven as one picture takes its lines in canvas order, a projector among its
    // members or not: the plan's bands are cut in that order.
    FlatLines lines =
        orderedLinesOf(screens, mode, walls.size() > 1 && (first.groupUnifiedMode || first.groupMirrorMode));
    const bool columnByColumn = routesColumnByColumn(mode);
    const bool severalScreens = walls.size() > 1;
    const std::vector<const ScreenWall *> members = addressesOf(walls);
    // The units the figures show for the screens routed in this direction.
    const RunPlanRef planRef = severalScreens ? planUnits(GroupMembers(members), mode) : planUnits(first, mode);
    const RunPlan &plan = *planRef;
    const int64_t units = std::max<int64_t>(plan.units, 1);
    // Room for the ports the plan takes, and their processor copies: a screen of a million units
    // would otherwise move every assignment gathered so far each time the list grows. A port
    // drives at least one panel, which bounds a plan of no use.
    const int64_t ports = multiplySaturating(portMultiplier(first), plan.runs);
    routing.assignments.reserve(size_t(std::clamp<int64_t>(multiplySaturating(ports, settings.processorRedundancy ? 2 : 1),
                                                           0, multiplySaturating(int64_t(lines.panels.size()), 4))));
    if (plan.zoneBands.empty()) {
        routeBands(routing, LinesView(lines), units, plan.lineCuts, 0, byId, settings, columnByColumn, severalScreens);
    } else {
        const CanvasZones zones = severalScreens ? canvasZones(GroupMembers(members), mode) : screenZones(first, mode);
        std::map<int64_t, FlatLines> byZone = linesByZone(std::move(lines), byId, zones);
        int64_t firstUnit = 0;
        // Where a zone's leftover rides on the unit before it: its lines from its last cut.
        const auto leftoverStart = [](const ZoneBands &zone) { return zone.cuts.empty() ? 0 : zone.cuts.back(); };
        for (size_t i = 0; i < plan.zoneBands.size(); ++i) {
            const ZoneBands &zone = plan.zoneBands[i];
            // A unit holding the chains of several bands of rows takes each band's apart.
            std::optional<CanvasZones> chainZones;
            if (!zone.chainCuts.empty()) {
                chainZones = zones;
                chainZones->columnCuts.clear();
                chainZones->columnRowCuts.clear();
                chainZones->across = 1;
                chainZones->rowCuts = zone.chainCuts;
                chainZones->down = int64_t(zone.chainCuts.size()) + 1;
            }
            LinesView zoneLines(byZone[zone.zone]);
            if (i > 0 && plan.zoneBands[i - 1].takesNextLeftover)
                zoneLines = zoneLines.slice(0, size_t(std::clamp<int64_t>(leftoverStart(zone), 0, int64_t(zoneLines.size()))));
            std::vector<PanelChain> leftover;
            if (zone.takesNextLeftover && i + 1 < plan.zoneBands.size()) {
                const LinesView next(byZone[plan.zoneBands[i + 1].zone]);
                const auto from = size_t(std::clamp<int64_t>(leftoverStart(plan.zoneBands[i + 1]), 0, int64_t(next.size())));
                leftover = packLines(next.slice(from, next.size()), byId, settings, columnByColumn).chains;
            }
            routeBands(routing, zoneLines, zone.units, zone.cuts, firstUnit, byId, settings, columnByColumn,
                       severalScreens, chainZones ? &*chainZones : nullptr, startsAtBottom(mode),
                       zone.takesNextLeftover ? &leftover : nullptr);
            firstUnit += zone.units;
        }
    }
    appendProcessorCopies(routing, settings, units);
    return routing;
}

std::vector<SignalPortAssignment> autoRouteSignal(const std::vector<ScreenWall> &walls, WiringRoutingMode mode,
                                                  bool ignoreBudget)
{
    return autoRouteSignalDetailed(walls, mode, ignoreBudget).assignments;
}

SignalRouting routeGroupDetailed(const std::vector<ScreenWall> &walls, WiringRoutingMode mode, bool ignoreBudget)
{
    SignalRouting routing;
    if (walls.empty())
        return routing;
    if (walls.size() > 1) {
        if (std::optional<SignalRouting> shown = routeShownPanels(walls, [&](const std::vector<ScreenWall> &pieces) {
                return routeGroupDetailed(pieces, mode, ignoreBudget);
            }))
            return std::move(*shown);
        if (std::optional<SignalRouting> apart = routeMembersApart(walls, mode, ignoreBudget))
            return std::move(*apart);
    }
    const ScreenWall &first = groupLead(walls);
    const RouteSettings settings(first, ignoreBudget);
    const bool columnByColumn = routesColumnByColumn(mode);

    // Each screen in its own grid, cut to the processor zones of the group canvas: a unit
    // drives the panels of its zone only. Projectors take no port.
    const CanvasZones zones = canvasZones(GroupMembers(addressesOf(walls)), mode);
    std::map<int64_t, std::vector<PanelChain>> chainsByZone;
    std::map<int64_t, std::vector<ChainPiece>> piecesByZone;
    for (const ScreenWall &wall : walls) {
        if (!hasPanels(wall) || isProjector(wall))
            continue;
        const std::span<const ScreenWall> alone(&wall, 1);
        const WallsById byId = wallsByIdOf(alone);
        for (const auto &[zone, lines] : linesByZone(orderedLinesOf(alone, mode), byId, zones)) {
            PackedRuns packed = packLines(lines, byId, settings, columnByColumn);
            ChainPiece piece{int64_t(packed.chains.size()), 0};
            for (const PanelChain &chain : packed.chains) {
                for (const PanelCoord &panel : chain)
                    piece.pixels = addSaturating(piece.pixels, panelPixelWeight(panel, byId));
            }
            piecesByZone[zone].push_back(piece);
            std::vector<PanelChain> &chains = chainsByZone[zone];
            chains.insert(chains.end(), std::make_move_iterator(packed.chains.begin()),
                          std::make_move_iterator(packed.chains.end()));
        }
    }

    // Zone by zone, the chains fill what one unit takes, by its ports and its pixels, after the
    // other, each block numbered as a unit of its own on the next unit: the blocks the plan counts.
    const int64_t perUnit = memberUnitRuns(first);
    const int64_t pixelCapacity = pixelCapacityPerUnit(first.processorType);
    int64_t unit = 0;
    for (auto &[zone, chains] : chainsByZone) {
        if (chains.empty())
            continue;
        size_t begin = 0;
        for (const ChainBlocks &blocks : zoneChainBlocks(piecesByZone[zone], perUnit, pixelCapacity)) {
            for (int64_t b = 0; b < blocks.count && begin < chains.size(); ++b, ++unit) {
                const size_t end = std::min(chains.size(), begin + size_t(blocks.chains));
                std::vector<PanelChain> block(std::make_move_iterator(chains.begin() + ptrdiff_t(begin)),
                                              std::make_move_iterator(chains.begin() + ptrdiff_t(end)));
                appendNumbered(routing, numberColumnByColumn(block, unit, settings), block);
                begin = end;
            }
        }
    }

    appendProcessorCopies(routing, settings, routingUnits(walls, mode));
    return routing;
}

std::vector<SignalPortAssignment> routeGroup(const std::vector<ScreenWall> &walls, WiringRoutingMode mode,
                                             bool ignoreBudget)
{
    return routeGroupDetailed(walls, mode, ignoreBudget).assignments;
}

int64_t processorUnitsNeeded(const std::vector<ScreenWall> &walls)
{
    return routingUnitCount(GroupMembers(addressesOf(walls)));
}

int64_t processorUnitCount(const std::vector<ScreenWall> &walls)
{
    if (walls.empty())
        return 1;
    // The units the route numbers, the plan's spares after them, and a backup for each.
    const std::vector<const ScreenWall *> members = addressesOf(walls);
    const UnitPlan plan = unitPlan(members);
    if (plan.mainUnits == 0)
        return 1;
    const int64_t units = addSaturating(routingUnitCount(members), plan.spareUnits);
    return groupLead(walls).processorRedundancy ? multiplySaturating(units, 2) : units;
}

std::vector<int64_t> portBoundaries(const std::vector<ScreenWall> &walls, WiringRoutingMode mode)
{
    std::vector<int64_t> boundaries;
    if (walls.empty())
        return boundaries;
    // Members under windows: the lines of the panels their windows show.
    if (const std::optional<std::vector<MemberPiece>> cut = membersCutToShownPanels(GroupMembers(addressesOf(walls)))) {
        std::vector<ScreenWall> pieces;
        for (const MemberPiece &piece : *cut)
            pieces.push_back(piece.screen);
        return portBoundaries(pieces, mode);
    }
    const RunPlanRef planRef =
        walls.size() > 1 ? planUnits(GroupMembers(addressesOf(walls)), mode) : planUnits(walls.front(), mode);
    const RunPlan &plan = *planRef;
    // Members or bands on units of their own, bands as one picture, or cut zone by zone: the
    // units part no whole lines, unless the field is one zone.
    if (!plan.memberUnits.empty() || !plan.bandUnits.empty() || plan.bandsTogether || plan.standsAsOneScreen)
        return boundaries;
    const bool oneZone = walls.size() == 1 && plan.zoneBands.size() == 1 && plan.zoneBands.front().zone == 0
                         && plan.rowCuts.empty();
    if (oneZone)
        return plan.zoneBands.front().cuts;
    if (!plan.zoneBands.empty())
        return boundaries;
    if (!plan.lineCuts.empty())
        return plan.lineCuts;
    const int64_t units = std::max<int64_t>(plan.units, 1);
    if (units <= 1)
        return boundaries;
    std::vector<ScreenWall> storage;
    const int64_t lineCount = int64_t(orderedLinesOf(signalScreens(walls, storage), mode).size());
    if (lineCount == 0)
        return boundaries;
    for (int64_t i = 1; i < units; ++i)
        boundaries.push_back(bandStart(i, lineCount, units));
    return boundaries;
}

} // namespace vm::WiringAutoRouter
