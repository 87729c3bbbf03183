#pragma once
// The Resolume Arena Advanced Output preset of a project: one output screen per project screen,
// each cutting its slice out of the composition texture, where the screens sit side by side
// (a processor group in its own arrangement, a lone screen at its canvas size).

#include "model/ScreenWall.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace vm {

// One output screen: the project screen and its slice of the composition texture, which is
// also the size of its output.
struct ArenaOutputScreen
{
    ScreenWall wall;
    int64_t inputX = 0;
    int64_t inputY = 0;
    int64_t width = 0;
    int64_t height = 0;
};

struct ArenaOutputLayout
{
    std::vector<ArenaOutputScreen> screens;
    int64_t textureWidth = 1;
    int64_t textureHeight = 1080;
};

// The output screens in order: a group's members all at its first member, side by side with
// the lone screens; the texture at least 1 wide, 1080 high when there is no screen.
ArenaOutputLayout arenaOutputLayout(const std::vector<ScreenWall> &walls);

// The base of the preset's ids: now, in whole milliseconds since 1970 UTC.
int64_t arenaIdBase();

// The whole preset, named after the project as entered; output screen i gets the ids
// idBase + 42 i + 14 (screen), + 28 (slice) and + 42 (device). Every line ends with a line feed.
QString buildArenaOutputXML(const std::vector<ScreenWall> &walls, const QString &projectName,
                            int64_t idBase = arenaIdBase());

} // namespace vm
