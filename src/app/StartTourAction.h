#pragma once
// "Start App Tour…": ask about unsaved work, start from a fresh project, restart the guided tour.

#include <functional>

namespace vm {

class AppController;

// What the command needs of the guided tour.
struct TourControl
{
    std::function<bool()> isActive;
    std::function<void()> end;
    std::function<void()> start;
};

// Delay between the fresh project and the tour's start.
inline constexpr int kTourStartDelayMs = 100;

// With unsaved changes, asks first whether to save them before the tour starts a new project,
// as Open asks: "Save" writes (to the project's file, else through the save panel), "Don't
// Save" drops them, "Cancel" keeps everything. A cancelled question or panel, or a failed
// write, stops here, so no work is lost, and false is returned. Otherwise: a new project; a
// running tour is ended and "hasCompletedOnboarding" set; the tour starts kTourStartDelayMs
// later. True when the start was scheduled.
bool startTourAction(AppController &controller, const TourControl &tour);

} // namespace vm
