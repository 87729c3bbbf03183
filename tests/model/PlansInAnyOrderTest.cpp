// A plan is its members' alone: planned on a thread that has planned other screens before (in one
// order or the other, the plans held as the window's thread holds them), it equals the plan
// worked out on a thread of its own that has planned nothing. Each show is planned beside twins
// that differ in what a kept plan's key sets aside or keeps, so that a key missing something the
// planner reads hands one screen another's plan.

#include <gtest/gtest.h>

#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "model/ScreenWall.h"
#include "model/plan/CanvasZones.h"
#include "model/plan/PlanTwins.h"
#include "model/plan/UnitPlanner.h"

#include "support/GeneratedCanvasLayout.h"
#include "support/GeneratedLoneScreen.h"
#include "support/SeededGenerator.h"

#include <QUuid>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace vm {
namespace {

struct Show
{
    std::vector<ScreenWall> members;
    WiringRoutingMode mode = WiringRoutingMode::brColMajor;
    std::string what;
};

struct Reading
{
    RunPlan plan;
    CanvasZones zones;
    bool operator==(const Reading &) const = default;
};

Reading readingOf(const Show &show)
{
    const std::vector<const ScreenWall *> members = addressesOf(show.members);
    return {*planUnits(members, show.mode), canvasZones(members, show.mode)};
}

// A lone screen or a group of two or three, on the processor given: canvases in row sections,
// bands, split columns and windows; a group plain, mirrored or one picture, side by side.
Show generatedShow(test::SeededGenerator &gen, ProcessorType processor)
{
    Show show;
    show.mode = gen.anyCase<WiringRoutingMode>();
    const int64_t count = gen.chance(30) ? gen.between(2, 3) : 1;
    const QUuid group = QUuid::createUuid();
    const int64_t groupMode = gen.between(0, 2);
    int64_t x = 0;
    for (int64_t i = 0; i < count; ++i) {
        ScreenWall wall = test::generatedLoneScreen(gen);
        wall.processorType = processor;
        wall.wiringRoutingMode = show.mode;
        if (i > 0) {
            // Members share the first's panels and signal settings, as a group's do.
            const ScreenWall &first = show.members.front();
            wall.product = first.product;
            wall.customSpec = first.customSpec;
            wall.frequency = first.frequency;
            wall.bitDepth = first.bitDepth;
            wall.redundancy = first.redundancy;
            wall.portFormula = first.portFormula;
        }
        // Bands of rows half the time on a lone screen: a lone screen's bands are planned as
        // members of a picture of their own.
        if (count == 1 && gen.chance(50) && wall.heightRows >= 2)
            wall.canvasSplitCols = gen.between(2, std::min<int64_t>(wall.heightRows, 4));
        else
            test::layOutCanvas(wall, gen);
        if (count > 1) {
            wall.processorGroupID = group;
            wall.groupMirrorMode = groupMode == 1;
            wall.groupUnifiedMode = groupMode == 2;
            wall.groupPanelCol = x;
            x += canvasWidth(wall);
        }
        show.members.push_back(wall);
    }
    show.what = std::to_string(count) + " on " + shortName(processor).toStdString();
    return show;
}

// The show and its twins, each edited in every member.
std::vector<Show> withTwins(const Show &show, test::SeededGenerator &gen)
{
    std::vector<Show> shows{show};
    const auto twin = [&](const char *what, const std::function<void(ScreenWall &)> &edit) {
        Show other = show;
        other.what += std::string(", ") + what;
        for (ScreenWall &member : other.members)
            edit(member);
        shows.push_back(std::move(other));
    };
    twin("places left from a group", [&](ScreenWall &w) {
        w.groupPanelCol += gen.between(0, 3000);
        w.groupPanelRow += gen.between(0, 3000);
        w.groupCanvasY = gen.between(1, 2000);
    });
    twin("holds a group id", [&](ScreenWall &w) {
        if (!w.processorGroupID)
            w.processorGroupID = QUuid::createUuid();
    });
    twin("another split column", [&](ScreenWall &w) {
        if (w.widthPanels < 2)
            return;
        w.canvasSplitCol = gen.between(1, w.widthPanels - 1);
        w.canvasSplitOffsetX = gen.between(0, 4000);
        w.canvasSplitOffsetY = gen.between(0, 3000);
    });
    twin("group modes flipped", [&](ScreenWall &w) {
        w.groupMirrorMode = !w.groupMirrorMode;
        w.groupUnifiedMode = !w.groupUnifiedMode;
    });
    twin("specs of products it is not", [&](ScreenWall &w) {
        if (w.product != ProductType::custom) {
            w.customSpec = CustomProduct{};
            w.customSpec->pixelsWide = gen.between(16, 900);
            w.customSpec->pixelsTall = gen.between(16, 900);
        }
        w.projectorSpec = ProjectorSpec{};
    });
    twin("spares, subgroup and pool", [&](ScreenWall &w) {
        w.extraProcessors = 3;
        w.subgroupID = QUuid::createUuid();
        w.processorPoolID = QUuid::createUuid();
    });
    return shows;
}

} // namespace

TEST(PlansInAnyOrder, GeneratedShowsReadTheirOwnPlansAfterOthersInEitherOrder)
{
    test::SeededGenerator gen(0x0f5e41u);
    std::vector<Show> shows;
    const auto &processors = allCases<ProcessorType>();
    for (uint64_t i = 0; i < test::showCount(168); ++i) {
        for (Show &show : withTwins(generatedShow(gen, processors[i % processors.size()]), gen))
            shows.push_back(std::move(show));
    }
    std::vector<Reading> afresh(shows.size());
    for (size_t i = 0; i < shows.size(); ++i)
        std::thread([&] { afresh[i] = readingOf(shows[i]); }).join();
    // In order on a thread whose edit cycle holds every plan, as the window's thread does.
    std::vector<Reading> onward(shows.size());
    std::thread([&] {
        startPlanCycle();
        for (size_t i = 0; i < shows.size(); ++i)
            onward[i] = readingOf(shows[i]);
    }).join();
    // The other way round, each plan held by its reader.
    std::vector<Reading> back(shows.size());
    std::thread([&] {
        std::vector<RunPlanRef> held;
        for (size_t i = shows.size(); i-- > 0;) {
            held.push_back(planUnits(addressesOf(shows[i].members), shows[i].mode));
            back[i] = readingOf(shows[i]);
        }
    }).join();
    for (size_t i = 0; i < shows.size(); ++i) {
        SCOPED_TRACE("show " + std::to_string(i) + ": " + shows[i].what);
        EXPECT_EQ(onward[i].plan.units, afresh[i].plan.units);
        EXPECT_TRUE(onward[i] == afresh[i]) << "planned after the shows before it";
        EXPECT_EQ(back[i].plan.units, afresh[i].plan.units);
        EXPECT_TRUE(back[i] == afresh[i]) << "planned after the shows after it";
    }
}

} // namespace vm
