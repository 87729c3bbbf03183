// The weight and the gear list count each screen's cables from its own ports, a group's members
// each worked out as a lone screen. Shows of tall columns of low panels, opened as the crew opens
// them, read their hand figures before and after Route All and after save then open, and the
// same figures worked out afresh on a thread of their own from copies of the screens.

#include <gtest/gtest.h>

#include "support/OpenedReproShow.h"

#include "model/GearEngine.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPowerWeight.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringTabRoutes.h"

#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vm {
namespace {

struct CablingShow
{
    const char *name;
    const char *file;
    double weightLbs;     // the project, as the sidebar adds it up
    double cablesLbs;     // of that, the cables weighed from each screen's own ports
    int64_t chainMotors;  // "Chain Motor (1T)": per screen, its weight over 1,500 lbs
};

class MemberCablingFiguresTest : public test::OpenedReproShow<::testing::TestWithParam<CablingShow>>
{
protected:
    double cables() const
    {
        double lbs = 0;
        for (const ProcessorGroupRef &group : store.processorGroupRefs())
            lbs += groupWeight(group.members()).cables;
        return lbs;
    }

    static int64_t calculated(const std::vector<GearItem> &items, const QString &name)
    {
        for (const GearItem &item : items) {
            if (item.name == name)
                return item.calculated;
        }
        return -1;
    }

    // Lines the power route counts (distros, Socapex, jumps) follow the store's planned routes,
    // which the fresh working-out below leaves to the store.
    static bool powerLine(const QString &name)
    {
        return name.contains(QStringLiteral("Socapex")) || name.contains(QStringLiteral("TRUE1"))
               || name.contains(QStringLiteral("Jumper"));
    }

    // The figures worked out on a thread that has kept nothing, from copies of the screens.
    void expectFiguresAfresh(const char *when)
    {
        SCOPED_TRACE(when);
        const std::vector<ScreenWall> walls = store.walls();
        const std::vector<ProcessorGroup> groups = store.processorGroups();
        const std::vector<GearItem> live = store.computedGearItems();
        double weight = 0;
        std::vector<GearItem> fresh;
        std::thread([&] {
            for (const ProcessorGroup &group : groups)
                weight += groupWeight(addressesOf(group.walls)).total;
            fresh = calculateGearItems(store.gearTemplates(), 0, store.useMetric(), walls, groups, 0);
        }).join();
        EXPECT_NEAR(weight, store.totalWeightLbs(), 1e-6);
        for (const GearItem &line : live) {
            if (powerLine(line.name))
                continue;
            const int64_t afresh = calculated(fresh, line.name);
            EXPECT_EQ(afresh, line.calculated) << line.name.toStdString();
        }
    }

    void expectHandFigures(const char *when)
    {
        SCOPED_TRACE(when);
        const CablingShow &show = GetParam();
        EXPECT_NEAR(store.totalWeightLbs(), show.weightLbs, 1e-6);
        EXPECT_NEAR(cables(), show.cablesLbs, 1e-6);
        EXPECT_EQ(calculated(store.computedGearItems(), QStringLiteral("Chain Motor (1T)")), show.chainMotors);
        expectFiguresAfresh(when);
    }
};

TEST_P(MemberCablingFiguresTest, WeightAndGearListReadTheHandFiguresOnEveryPath)
{
    open(QString::fromLatin1(GetParam().file));
    expectHandFigures("opened");

    routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
    expectHandFigures("after Route All");

    const QString saved = dir.filePath(QStringLiteral("saved.ledproject"));
    ASSERT_TRUE(store.saveProject(saved));
    ASSERT_TRUE(store.openProject(saved));
    expectHandFigures("saved and opened again");
}

// Custom panels of 4,096 × 16 px (65,536 px, 10 lbs, 50 W) on Colorlight X4 with signal
// redundancy, 4 columns of 1,000 a screen: an X4 port carries 655,360 px, ten panels, so a column
// takes 100 runs and a screen 400, 800 ports with their backups. The cables weigh 1 kg per two
// ports, once more with redundancy: 400 + 400 kg = 800 kg = 1,763.68 lbs a screen; the panels
// 40,000 lbs; no rigging hardware for custom panels and no distribution units on an X4. A screen
// weighs 41,763.68 lbs: 28 chain motors.
INSTANTIATE_TEST_SUITE_P(
    Shows, MemberCablingFiguresTest,
    ::testing::Values(
        // One picture of ten such members side by side.
        CablingShow{"OnePictureOfTen", "one-picture-10-members-custom-4096x16-4x1000-X4-weight-and-gear-list-15s.ledproject", 417636.80,
                    17636.80, 280},
        // One such screen alone.
        CablingShow{"LoneScreen", "lone-custom-4096x16-4x1000-X4-width-edit-4.8s.ledproject", 41763.68, 1763.68, 28}),
    [](const ::testing::TestParamInfo<CablingShow> &info) { return std::string(info.param.name); });

} // namespace
} // namespace vm
