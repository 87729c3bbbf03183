#pragma once
// What a screen goes by and what it is built of, as every list and question names them.

#include "model/ScreenWall.h"

#include <QString>
#include <QUuid>

#include <span>
#include <vector>

namespace vm {

// The name a screen goes by wherever it is listed: its name, "Unnamed Screen" when empty.
QString screenDisplayName(const ScreenWall &wall);
// The name a combined group goes by wherever it is listed, read from any member: its group
// name, "Unnamed Group" when empty.
QString combinedGroupDisplayName(const ScreenWall &member);
// What a list entry standing for this screen is called: its combined group's name while it
// is in one, else its own.
QString listedDisplayName(const ScreenWall &wall);
// A combined group told apart by its members, in list order, where it has no name: its group
// name when set, else "Unnamed Group (Left + Unnamed)", each member by its name or "Unnamed".
QString combinedGroupDisplayNameWithMembers(const std::vector<const ScreenWall *> &members);

// What the pages title a lone screen or a group's screens by: the screen's name, its product's
// short label when it has none; the group's name, the first one a member carries, never one of
// its screens' names. Empty without screens.
QString pageEntryTitle(std::span<const ScreenWall *const> screens);

// The screen is built of that custom product: product "Custom Product" and its copy in customSpec.
bool usesCustomProduct(const ScreenWall &wall, const QUuid &productID);

} // namespace vm
