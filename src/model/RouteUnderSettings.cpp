#include "model/RouteUnderSettings.h"

#include "model/BackupPorts.h"
#include "model/Numeric.h"
#include "model/plan/UnitPlanner.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenWall.h"
#include "model/UnwiredPanels.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vm {

namespace {

using Chain = std::vector<PanelCoord>;

// Per member, what the chains do to each of its cells: how many primary ports of main units
// chain it (two at most), and whether a backup port of a main unit or a backup unit chains it.
class CellMarks
{
public:
    explicit CellMarks(GroupMembers members)
        : m_members(members)
    {
        m_grids.resize(members.size());
        for (size_t i = 0; i < members.size(); ++i) {
            const ScreenWall &wall = *members[i];
            if (!hasPanels(wall) || firstWithId(wall) != i)
                continue;
            m_grids[i].rows = wall.heightRows + 2; // a special-tile row at each end at most
            m_grids[i].cells.assign(size_t(wall.widthPanels * m_grids[i].rows), 0);
        }
    }

    void mark(const Chain &chain, bool primaryOfMain, bool onBackupUnit)
    {
        const QUuid *lastId = nullptr;
        Grid *grid = nullptr;
        for (const PanelCoord &panel : chain) {
            if (!lastId || *lastId != panel.wallID) {
                lastId = &panel.wallID;
                grid = gridOf(panel.wallID);
            }
            if (!grid || panel.col < 0 || panel.row < 0 || panel.row >= grid->rows
                || size_t(panel.col * grid->rows + panel.row) >= grid->cells.size())
                continue;
            uint8_t &cell = grid->cells[size_t(panel.col * grid->rows + panel.row)];
            if (primaryOfMain) {
                const uint8_t count = cell & kPrimaryCount;
                if (count < 2)
                    cell = uint8_t((cell & ~kPrimaryCount) | (count + 1));
            } else {
                cell |= onBackupUnit ? kBackupUnit : kMainBackupPort;
            }
        }
    }

    // Panels on no primary port of a main unit: those a main unit's backup port carries (its
    // copy on a backup unit too, maybe), and those only a backup unit carries.
    struct Tally
    {
        int64_t onBackupPorts = 0;
        int64_t onBackupUnitsOnly = 0;
        bool twice = false;
    };
    Tally tally() const
    {
        Tally t;
        for (const Grid &grid : m_grids) {
            for (const uint8_t cell : grid.cells) {
                const uint8_t count = cell & kPrimaryCount;
                if (count >= 2)
                    t.twice = true;
                if (count != 0)
                    continue;
                if (cell & kMainBackupPort)
                    ++t.onBackupPorts;
                else if (cell & kBackupUnit)
                    ++t.onBackupUnitsOnly;
            }
        }
        return t;
    }

private:
    static constexpr uint8_t kPrimaryCount = 0x3;
    static constexpr uint8_t kMainBackupPort = 0x4;
    static constexpr uint8_t kBackupUnit = 0x8;

    struct Grid
    {
        int64_t rows = 0;
        std::vector<uint8_t> cells;
    };

    size_t firstWithId(const ScreenWall &wall) const
    {
        for (size_t i = 0; i < m_members.size(); ++i) {
            if (m_members[i]->id == wall.id)
                return i;
        }
        return m_members.size();
    }

    Grid *gridOf(const QUuid &id)
    {
        for (size_t i = 0; i < m_members.size(); ++i) {
            if (m_members[i]->id == id)
                return m_grids[i].cells.empty() ? nullptr : &m_grids[i];
        }
        return nullptr;
    }

    GroupMembers m_members;
    std::vector<Grid> m_grids;
};

bool reversedEqual(const Chain &a, const Chain &b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.rbegin());
}

} // namespace

std::optional<RouteBreak> routeBreak(GroupMembers members)
{
    if (members.empty() || !members.front()->signalWiring)
        return std::nullopt;
    // The route is stored on the first member, the settings are the group's.
    const ScreenWall &holder = *members.front();
    const ScreenWall &first = groupLead(members);
    const std::vector<SignalPortAssignment> &assignments = holder.signalWiring->assignments;
    if (assignments.empty())
        return std::nullopt;
    const ProcessorType processor = first.processorType;
    const bool backedUp = first.processorRedundancy;
    // The router's route keeps them as it is made, and the store routes it again where the
    // settings change under it; one that stands on other units is routed again as it opens.
    // Only its backup units are looked at, as they always were.
    const bool byHand = holder.signalWiring->handMade;
    if (!byHand && !backedUp)
        return std::nullopt;
    // The units a wiring may use: those the route numbers, the spares after them, each with its
    // backup; the backups are numbered from the routing units on.
    const int64_t routing = routingUnitCount(members);
    const int64_t spares = members.size() == 1 ? std::max<int64_t>(first.extraProcessors, 0) : 0;
    const int64_t units = multiplySaturating(addSaturating(routing, spares), backedUp ? 2 : 1);
    const auto isMain = [&](int64_t unit) { return !backedUp || unit < routing; };
    const auto isBackupUnit = [&](int64_t unit) { return backedUp && unit >= routing && unit < 2 * routing; };

    if (byHand) {
        for (const SignalPortAssignment &a : assignments) {
            if (!a.panelChain.empty() && (a.portID.processorIndex < 0 || a.portID.processorIndex >= units))
                return RouteBreak{RouteBreak::Kind::unitOffPlan, a.portID, {}, a.portID.processorIndex, 0, 0};
        }
        // Under signal redundancy the pairs are numbered in section A alone (but on an SX40's XD
        // boxes and a Helios's switches): a chain in another section is on no port of the pairs.
        const bool pairsInA = first.redundancy && processor != ProcessorType::bromptonSX40
                              && processor != ProcessorType::megapixelHelios;
        for (const SignalPortAssignment &a : assignments) {
            if (!a.panelChain.empty()
                && (!unitHasPort(processor, a.portID) || (pairsInA && a.portID.xdSection != XDSection::a)))
                return RouteBreak{RouteBreak::Kind::portOffUnit, a.portID, {}, a.portID.processorIndex, 0, 0};
        }
    }

    if (backedUp) {
        std::set<int64_t> driving;
        // Neighbouring chains mostly share a unit: a wiring may hold a million of them.
        std::optional<int64_t> last;
        for (const SignalPortAssignment &a : assignments) {
            if (!a.panelChain.empty() && a.portID.processorIndex != last) {
                last = a.portID.processorIndex;
                driving.insert(a.portID.processorIndex);
            }
        }
        for (const int64_t unit : driving) {
            if (isBackupUnit(unit) && !driving.contains(unit - routing))
                return RouteBreak{RouteBreak::Kind::idleMainUnit, {}, {}, unit - routing, unit, 0};
        }
    }

    if (!byHand)
        return std::nullopt;

    const bool paired = first.redundancy;
    const BackupPorts backups(first, members);
    CellMarks marks(members);
    for (const SignalPortAssignment &a : assignments) {
        const int64_t unit = a.portID.processorIndex;
        const bool primary = !paired || !backups.isBackup(a.portID);
        marks.mark(a.panelChain, primary && isMain(unit), !isMain(unit));
    }
    const CellMarks::Tally tally = marks.tally();
    if (tally.onBackupPorts > 0)
        return RouteBreak{RouteBreak::Kind::panelsOnBackupPorts, {}, {}, 0, 0, tally.onBackupPorts};
    if (tally.onBackupUnitsOnly > 0)
        return RouteBreak{RouteBreak::Kind::panelsOnBackupUnits, {}, {}, 0, 0, tally.onBackupUnitsOnly};
    if (tally.twice)
        return RouteBreak{RouteBreak::Kind::panelOnTwoPorts, {}, {}, 0, 0, 0};

    if (paired) {
        std::unordered_map<XDPortID, const Chain *> chains;
        chains.reserve(assignments.size());
        for (const SignalPortAssignment &a : assignments) {
            if (!a.panelChain.empty())
                chains.emplace(a.portID, &a.panelChain);
        }
        for (const SignalPortAssignment &a : assignments) {
            if (a.panelChain.empty())
                continue;
            const std::optional<XDPortID> partner = backups.of(a.portID);
            if (!partner)
                continue;
            const auto other = chains.find(*partner);
            if (other == chains.end() || !reversedEqual(*other->second, a.panelChain)) {
                const bool isBackup = backups.isBackup(a.portID);
                return RouteBreak{RouteBreak::Kind::backupPortDiffers, isBackup ? *partner : a.portID,
                                  isBackup ? a.portID : *partner, a.portID.processorIndex, 0, 0};
            }
        }
    }

    if (backedUp) {
        // Each unit's chains by port; the copies carry the main's ports on the backup unit.
        std::map<int64_t, std::map<std::pair<XDSection, int64_t>, const Chain *>> byUnit;
        for (const SignalPortAssignment &a : assignments) {
            if (!a.panelChain.empty() && a.portID.processorIndex < 2 * routing)
                byUnit[a.portID.processorIndex].emplace(std::pair(a.portID.xdSection, a.portID.portNumber), &a.panelChain);
        }
        for (int64_t unit = 0; unit < routing; ++unit) {
            const auto main = byUnit.find(unit);
            const auto backup = byUnit.find(unit + routing);
            if (main == byUnit.end() && backup == byUnit.end())
                continue;
            const bool same = main != byUnit.end() && backup != byUnit.end()
                              && std::equal(main->second.begin(), main->second.end(), backup->second.begin(),
                                            backup->second.end(), [](const auto &x, const auto &y) {
                                                return x.first == y.first && *x.second == *y.second;
                                            });
            if (!same)
                return RouteBreak{RouteBreak::Kind::backupUnitDiffers, {}, {}, unit, unit + routing, 0};
        }
    }
    return std::nullopt;
}

QString routeBreakText(const RouteBreak &found, ProcessorType processor, bool signalRedundancy)
{
    const QString again = QStringLiteral(": route again");
    const auto panels = [](int64_t n) {
        return QString::number(n) + (n == 1 ? QStringLiteral(" panel") : QStringLiteral(" panels"));
    };
    switch (found.kind) {
    case RouteBreak::Kind::unitOffPlan:
        return QStringLiteral("a chain on ") + processorUnitName(processor, found.port.processorIndex)
               + QStringLiteral(", a unit the plan has not") + again;
    case RouteBreak::Kind::portOffUnit:
        return QStringLiteral("a chain on ") + found.port.sectionLabel() + QStringLiteral(", a port the ")
               + shortName(processor) + QStringLiteral(" has not") + again;
    case RouteBreak::Kind::idleMainUnit:
        return idleUnitText(processor, found.unit);
    case RouteBreak::Kind::panelsOnBackupPorts:
        return panels(found.panels) + QStringLiteral(" on backup ports only") + again;
    case RouteBreak::Kind::panelsOnBackupUnits:
        return panels(found.panels) + QStringLiteral(" on a backup unit only") + again;
    case RouteBreak::Kind::panelOnTwoPorts:
        return (signalRedundancy ? QStringLiteral("a panel on two primary ports")
                                 : QStringLiteral("backup chains without signal redundancy"))
               + again;
    case RouteBreak::Kind::backupPortDiffers:
        return found.backup.sectionLabel() + QStringLiteral(" does not back up ") + found.port.sectionLabel()
               + QStringLiteral(" on ") + processorUnitName(processor, found.unit) + again;
    case RouteBreak::Kind::backupUnitDiffers:
        return processorUnitName(processor, found.backupUnit) + QStringLiteral(" does not back up ")
               + processorUnitName(processor, found.unit) + again;
    }
    return QString();
}

} // namespace vm
