#include "store/SignalChainFit.h"

#include "model/PanelGrid.h"
#include "model/UnwiredPanels.h"

#include <QScopeGuard>

#include <set>
#include <utility>

namespace vm {

std::vector<QUuid> fitSignalChains(std::vector<ScreenWall> &walls, const SignalChainRouter &router,
                                   const std::function<bool(const ScreenWall &)> &which)
{
    const std::vector<UnfitSignalPanels> unfit = unfitSignalPanels(walls, which);
    std::vector<QUuid> written;
    for (const UnfitSignalPanels &found : unfit) {
        const ScreenWall &wall = walls[found.index];
        // The screens routed with it: its group's with panels (projectors too), or itself.
        std::vector<size_t> members;
        bool routable = false;
        for (size_t j = 0; j < walls.size(); ++j) {
            const bool inUnit =
                wall.processorGroupID ? walls[j].processorGroupID == wall.processorGroupID : j == found.index;
            if (!inUnit || !hasPanels(walls[j]))
                continue;
            members.push_back(j);
            routable = routable || !isProjector(walls[j]);
        }
        // The edit cycle stores a route on the first of them.
        const bool holdsRoute = routable && members.front() == found.index;
        if (holdsRoute && router && !found.foreign.empty()) {
            // Lent to the router and put back, rather than copied with all their wiring.
            std::vector<ScreenWall> lent;
            lent.reserve(members.size());
            for (const size_t j : members)
                lent.push_back(std::move(walls[j]));
            std::vector<SignalPortAssignment> assignments;
            {
                const auto putBack = qScopeGuard([&] {
                    for (size_t k = 0; k < members.size(); ++k)
                        walls[members[k]] = std::move(lent[k]);
                });
                assignments = router(lent, lent.front().wiringRoutingMode, false);
            }
            walls[found.index].signalWiring = SignalWiringData{std::move(assignments)};
            written.push_back(walls[found.index].id);
            continue;
        }
        std::set<PanelCoord> gone = found.lacking;
        gone.insert(found.foreign.begin(), found.foreign.end());
        ScreenWall &held = walls[found.index];
        held.signalWiring->removePanels(gone);
        // A wiring that held nothing of its own screens was never this screen's.
        if (!holdsRoute && std::as_const(held).signalWiring->assignments.empty())
            held.signalWiring.reset();
        written.push_back(held.id);
    }
    return written;
}

} // namespace vm
