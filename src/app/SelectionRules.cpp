/*
 * Works out which screen should be selected after an event, from the current selection and the
 * screen list passed in. The functions keep no state and write nothing, so the caller stores the
 * answer. Lookups go by screen id, so a selection outlives reordering, and one whose screen is
 * gone matches no position.
 */
#include "app/SelectionRules.h"

#include <algorithm>

namespace vm {

std::optional<NavSelection> firstWallSelection(const std::vector<ScreenWall> &walls)
{
    if (walls.empty())
        return std::nullopt;
    return NavSelection::wall(walls.front().id);
}

std::optional<NavSelection> selectionOnAppear(const std::optional<NavSelection> &current,
                                              const std::vector<ScreenWall> &walls)
{
    if (current)
        return current;
    return firstWallSelection(walls);
}

std::optional<NavSelection> selectionAfterProjectLoad(const std::optional<NavSelection> &current,
                                                      const std::vector<ScreenWall> &walls)
{
    if (walls.empty())
        return current;
    return firstWallSelection(walls);
}

TourFirstScreenAnswer selectionForTourRequest(const std::optional<NavSelection> &current,
                                              const std::vector<ScreenWall> &walls)
{
    if (walls.empty())
        return {current, false};
    return {firstWallSelection(walls), true};
}

std::optional<NavSelection> normalizeSelection(const std::optional<NavSelection> &value,
                                               const std::vector<ScreenWall> &walls)
{
    // An index exists only for a selection that is set, so value->wallID can be read further down
    // without another check.
    const auto index = selectedWallIndex(value, walls);
    if (!index)
        return value;
    const auto &group = walls[*index].processorGroupID;
    if (!group)
        return value;
    // With screens A, B and C where B and C share a group, selecting C stops the search at B and
    // gives B. Selecting B returns value unchanged, so normalizing twice gives the same answer as
    // once.
    const auto first = std::find_if(walls.begin(), walls.end(),
                                    [&](const ScreenWall &w) { return w.processorGroupID == group; });
    if (first == walls.end() || first->id == value->wallID)
        return value;
    return NavSelection::wall(first->id);
}

std::optional<size_t> selectedWallIndex(const std::optional<NavSelection> &selection,
                                        const std::vector<ScreenWall> &walls)
{
    if (!selection)
        return std::nullopt;
    const auto it = std::find_if(walls.begin(), walls.end(),
                                 [&](const ScreenWall &w) { return w.id == selection->wallID; });
    if (it == walls.end())
        return std::nullopt;
    return static_cast<size_t>(it - walls.begin());
}

int tabAfterClick(int currentTab, int clickedTag, bool tourActive)
{
    return tourActive ? currentTab : clickedTag;
}

} // namespace vm
