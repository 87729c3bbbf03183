#pragma once
// How the main window keeps its selected screen: pure rules over the screen list, one per
// event, used by the main window view and the sidebar.

#include "app/NavSelection.h"
#include "model/ScreenWall.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace vm {

// The first screen, or none for an empty list.
std::optional<NavSelection> firstWallSelection(const std::vector<ScreenWall> &walls);

// The view appears: keeps a selection; otherwise the first screen.
std::optional<NavSelection> selectionOnAppear(const std::optional<NavSelection> &current,
                                              const std::vector<ScreenWall> &walls);

// A project file was opened, or a new project begun: the first screen, replacing any
// selection; an empty list keeps the selection as it was.
std::optional<NavSelection> selectionAfterProjectLoad(const std::optional<NavSelection> &current,
                                                      const std::vector<ScreenWall> &walls);

// The tour asks for the first screen. With no screen the selection stays and so does the
// tour's request; otherwise the first screen, and the request is answered.
struct TourFirstScreenAnswer
{
    std::optional<NavSelection> selection;
    bool answered = false;
};
TourFirstScreenAnswer selectionForTourRequest(const std::optional<NavSelection> &current,
                                              const std::vector<ScreenWall> &walls);

// A selected member of a processor group becomes the group's first screen (whose row stands
// for the group). Anything else, a stale selection included, stays as it is.
std::optional<NavSelection> normalizeSelection(const std::optional<NavSelection> &value,
                                               const std::vector<ScreenWall> &walls);

// The position of the selected screen, or none when nothing is selected or it is gone.
std::optional<size_t> selectedWallIndex(const std::optional<NavSelection> &selection,
                                        const std::vector<ScreenWall> &walls);

// A tab button's click: the new tab, or the current one while the tour runs.
int tabAfterClick(int currentTab, int clickedTag, bool tourActive);

} // namespace vm
