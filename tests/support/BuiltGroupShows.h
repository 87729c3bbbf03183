#pragma once
// Groups built through the store's own operations, for shows no repro file holds: the plain
// group on Dual Helios and the mirrored group beside a Graphite above a port whose units the
// planner and the route once read apart.

#include "model/CustomProduct.h"
#include "model/ScreenWall.h"
#include "store/ProjectStore.h"

#include <gtest/gtest.h>

#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace vm::test {

// Screens added through the store, combined into one group led by the first, in the given modes
// and places; each screen set up by `setUp` (its index, the screen).
template <class SetUp>
inline void addGroup(ProjectStore &store, const std::vector<int64_t> &xs, bool mirror, bool unified, SetUp setUp)
{
    std::vector<QUuid> ids;
    for (size_t i = 0; i < xs.size(); ++i) {
        const QUuid id = store.addWall();
        store.updateWall(id, [&](ScreenWall &wall) { setUp(i, wall); });
        ids.push_back(id);
    }
    store.combineScreens(ids.front(), std::set<QUuid>(ids.begin() + 1, ids.end()));
    const std::optional<QUuid> group = store.wall(ids.front())->processorGroupID;
    ASSERT_TRUE(group);
    store.setGroupModes(*group, mirror, unified);
    for (size_t i = 0; i < xs.size(); ++i)
        store.setGroupPanelPosition(ids[i], xs[i], 0);
    // Combining may take the first screen's settings over: each screen is set up again as asked.
    for (size_t i = 0; i < xs.size(); ++i)
        store.updateWall(ids[i], [&](ScreenWall &wall) { setUp(i, wall); });
}

// Three plain group members of 15 x 20 custom 100 x 100 px panels side by side on a Helios at
// 250 Hz, 12 bit, 2.5 GbE, with Dual Helios.
inline void dualHeliosPlainGroup(ProjectStore &store)
{
    addGroup(store, {0, 1500, 3000}, false, false, [](size_t, ScreenWall &wall) {
        wall.product = ProductType::custom;
        CustomProduct panel;
        panel.pixelsWide = 100;
        panel.pixelsTall = 100;
        wall.customSpec = panel;
        wall.widthPanels = 15;
        wall.heightRows = 20;
        wall.processorType = ProcessorType::megapixelHelios;
        wall.frequency = Frequency::hz250;
        wall.bitDepth = BitDepth::bit12;
        wall.heliosSwitchMode = HeliosSwitchMode::twoPointFiveGbE;
        wall.redundancy = false;
        wall.heliosRedundancyMode = HeliosRedundancyMode::dualHelios;
        wall.processorRedundancy = true;
        wall.wiringRoutingMode = WiringRoutingMode::tlColMajor;
    });
}

// A mirrored group on a Novastar VX4S at 250 Hz, 12 bpc ULL, with signal redundancy: 4 x 4
// custom 32 x 32 px panels beside a 2 x 4 ROE Graphite.
inline void mirroredCustomBesideGraphite(ProjectStore &store)
{
    addGroup(store, {0, 128}, true, false, [](size_t i, ScreenWall &wall) {
        if (i == 0) {
            wall.product = ProductType::custom;
            CustomProduct panel;
            panel.pixelsWide = 32;
            panel.pixelsTall = 32;
            wall.customSpec = panel;
            wall.widthPanels = 4;
            wall.heightRows = 4;
        } else {
            wall.product = ProductType::graphite;
            wall.widthPanels = 2;
            wall.heightRows = 4;
        }
        wall.processorType = ProcessorType::novaVX4S;
        wall.frequency = Frequency::hz250;
        wall.bitDepth = BitDepth::bit12ULL;
        wall.redundancy = true;
        wall.portFormula = PortFormula::simplest;
        wall.wiringRoutingMode = WiringRoutingMode::tlColMajor;
    });
}

// Lightking RD1.9 members driven as one picture on a Novastar VX4S, side by side: 4 x 7, and 2 x 7
// under a window 4,097 px wide from 481 px left of its panels, past the 3,840 px raster. The
// second member's canvas starts at 543, so the window's left margin puts its panels at 1,024,
// beside the first's. The window shows all 6 x 7 panels (1,536 x 1,792 px, within one raster);
// their 2,752,512 px take 2 units of 2,300,000, 3 columns each. (The window's margins once made
// it 3.)
inline void windowedMemberInOnePicture(ProjectStore &store)
{
    addGroup(store, {0, 543}, false, true, [](size_t i, ScreenWall &wall) {
        wall.product = ProductType::lightkingRD19;
        wall.processorType = ProcessorType::novaVX4S;
        wall.redundancy = false;
        wall.widthPanels = i == 0 ? 4 : 2;
        wall.heightRows = 7;
        if (i == 1) {
            wall.manualCanvasWidth = 4097;
            wall.manualCanvasOffsetX = -481;
        }
    });
}

// The show `build` makes in a new project of no screens, saved to `path`; whether it was saved.
inline bool saveBuiltShow(void (*build)(ProjectStore &), const QString &path)
{
    ProjectStore writer;
    writer.newProject();
    writer.setWalls({});
    build(writer);
    return writer.saveProject(path);
}

} // namespace vm::test
