/*
 * Resolves which screens the wiring tab works on and edits the wiring they share. A stored or
 * window selection becomes an id, the id becomes a list of active screens, and one screen of that
 * list is picked to hold the wiring. The lists of screens are pointers into the caller's vector,
 * so screens are copied only for the layout measures, and only the removal of panels writes to
 * one.
 */
#include "wiring/router/WiringScope.h"

#include "model/GroupMembership.h"
#include "model/PanelGrid.h"
#include "model/Text.h"

#include <algorithm>

namespace vm {


const ScreenWall *findWall(const std::vector<ScreenWall> &walls, const QUuid &id)
{
    const auto it = std::find_if(walls.begin(), walls.end(), [&](const ScreenWall &w) { return w.id == id; });
    return it == walls.end() ? nullptr : &*it;
}

std::optional<QUuid> initialWiringSelection(const QString &storedID, const std::vector<ScreenWall> &walls)
{
    if (const std::optional<QUuid> id = parseUuid(storedID)) {
        // A stored id whose screen is gone or is a projector falls through to the first usable
        // screen; one that names a screen without panels is still accepted.
        if (const ScreenWall *wall = findWall(walls, *id); wall && !isProjector(*wall))
            return wall->id;
    }
    for (const ScreenWall &wall : walls) {
        if (hasPanels(wall) && !isProjector(wall))
            return wall.id;
    }
    return std::nullopt;
}

std::optional<QUuid> initialWiringSelection(const std::optional<QUuid> &windowSelection, const QString &storedID,
                                            const std::vector<ScreenWall> &walls)
{
    if (windowSelection) {
        if (const ScreenWall *wall = findWall(walls, *windowSelection); wall && !isProjector(*wall))
            return wall->id;
    }
    return initialWiringSelection(storedID, walls);
}

std::vector<const ScreenWall *> wiringActiveWalls(const std::vector<ScreenWall> &walls,
                                                  const std::optional<QUuid> &selectedID)
{
    const ScreenWall *key = nullptr;
    if (selectedID) {
        // An id that matches no screen leaves the key null and gives an empty list; the first
        // screen stands in only when no id is given.
        key = findWall(walls, *selectedID);
    } else {
        const auto it = std::find_if(walls.begin(), walls.end(), [](const ScreenWall &w) { return !isProjector(w); });
        key = it == walls.end() ? nullptr : &*it;
    }
    if (!key || isProjector(*key))
        return {};
    return wallsGroupedWith(walls, *key);
}

const ScreenWall *wiringPrimaryWall(const std::vector<const ScreenWall *> &activeWalls)
{
    if (activeWalls.empty())
        return nullptr;
    // With A without panels, then B and C with panels, B is returned; when none has panels, A is.
    const auto it = std::find_if(activeWalls.begin(), activeWalls.end(), [](const ScreenWall *w) { return hasPanels(*w); });
    return it == activeWalls.end() ? activeWalls.front() : *it;
}

PowerStandard circuitPowerStandard(const ScreenWall *primary, PowerStandard projectStandard)
{
    return primary && primary->screenPowerStandard ? *primary->screenPowerStandard : projectStandard;
}

std::set<PanelCoord> allDisplayCells(const std::vector<const ScreenWall *> &walls)
{
    std::set<PanelCoord> cells;
    for (const ScreenWall *wall : walls) {
        for (const PanelCoord &cell : displayCells(*wall))
            cells.insert(cell);
    }
    return cells;
}

std::set<PanelCoord> panelsOnWalls(const std::set<PanelCoord> &panels, const std::vector<const ScreenWall *> &walls)
{
    std::set<PanelCoord> kept;
    for (const PanelCoord &panel : panels) {
        if (std::any_of(walls.begin(), walls.end(), [&](const ScreenWall *w) { return w->id == panel.wallID; }))
            kept.insert(panel);
    }
    return kept;
}

void removePanelsFromWiring(ScreenWall &primary, WiringMode mode, const std::set<PanelCoord> &panels)
{
    switch (mode) {
    case WiringMode::power: {
        // The edit runs on a copy, which starts empty when there was no wiring, and the hand-made
        // mark is set whether or not a panel was on a circuit.
        PowerWiringData wiring = primary.powerWiring.value_or(PowerWiringData{});
        wiring.removePanels(panels);
        wiring.markHandMade();
        primary.powerWiring = std::move(wiring);
        break;
    }
    case WiringMode::signal: {
        SignalWiringData wiring = primary.signalWiring.value_or(SignalWiringData{});
        if (!wiring.removePanels(panels).empty())
            wiring.handMade = true;
        // The old wiring is read here, so the edited copy may replace it only afterwards.
        if (primary.signalWiring)
            wiring.keepRouteBeyond(*std::as_const(primary).signalWiring);
        primary.signalWiring = std::move(wiring);
        break;
    }
    }
}

std::vector<ScreenWall> wiringLayoutCopies(const std::vector<const ScreenWall *> &walls)
{
    std::vector<ScreenWall> copies;
    copies.reserve(walls.size());
    for (const ScreenWall *wall : walls) {
        ScreenWall copy = *wall;
        copy.signalWiring.reset();
        copy.powerWiring.reset();
        copies.push_back(std::move(copy));
    }
    return copies;
}

} // namespace vm
