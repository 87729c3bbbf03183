#pragma once
// Which screens the wiring tab shows and which of them keeps their wiring, and the tab's edits
// of a panel selection. A processor group's wiring lives in one screen, its primary, whose
// chains name every member's panels by their screen's id.

#include "model/PanelCoord.h"
#include "model/PowerStandard.h"
#include "model/ScreenWall.h"
#include "wiring/router/WiringMode.h"

#include <QString>
#include <QUuid>

#include <optional>
#include <set>
#include <vector>

namespace vm {

// The first screen with the id; none when no screen has it.
const ScreenWall *findWall(const std::vector<ScreenWall> &walls, const QUuid &id);

// The screen the tab opens on: the stored id when it names a screen that is not a projector,
// else the first screen with panels that is not a projector; none when there is none.
std::optional<QUuid> initialWiringSelection(const QString &storedID, const std::vector<ScreenWall> &walls);
// The same, with the screen the window has selected coming first when it is one the tab can show.
std::optional<QUuid> initialWiringSelection(const std::optional<QUuid> &windowSelection, const QString &storedID,
                                            const std::vector<ScreenWall> &walls);

// The screens shown for the selected id (without one: the first screen that is not a
// projector): none for an unknown id or a projector; a lone screen alone; for a group member,
// every screen with its group id in project order. Pointers into `walls`, valid until it changes.
std::vector<const ScreenWall *> wiringActiveWalls(const std::vector<ScreenWall> &walls,
                                                  const std::optional<QUuid> &selectedID);

// The screen that holds the active screens' wiring: the first with panels, else the first;
// none without active screens. The store's re-route, the statistics and the gear list read a
// group's wiring from its first screen with panels, so hand edits go there too.
const ScreenWall *wiringPrimaryWall(const std::vector<const ScreenWall *> &activeWalls);

// The standard of the per-circuit limit: the primary screen's own, else the project's.
PowerStandard circuitPowerStandard(const ScreenWall *primary, PowerStandard projectStandard);

// Copies of the screens without their wiring, for the router's layout measures: a large
// screen's chains are not worth copying for those.
std::vector<ScreenWall> wiringLayoutCopies(const std::vector<const ScreenWall *> &walls);

// Every display cell of the screens, special-tile rows included.
std::set<PanelCoord> allDisplayCells(const std::vector<const ScreenWall *> &walls);

// The panels that belong to one of the screens.
std::set<PanelCoord> panelsOnWalls(const std::set<PanelCoord> &panels, const std::vector<const ScreenWall *> &walls);

// Takes the panels out of the primary screen's wiring of the mode, leaving the other mode's
// alone. Emptied signal ports lose their assignment; emptied circuits stay. The wiring of the
// mode is present afterwards even when it was absent.
void removePanelsFromWiring(ScreenWall &primary, WiringMode mode, const std::set<PanelCoord> &panels);

} // namespace vm
