// Power wiring over shows made through the store's own operations from a fixed list of seeds:
// lone screens and groups of every mode, every LED product, half rows and corner tiles, on every
// power standard. The power of each show is routed, then the layout is changed at random (size,
// product, half rows, tiles, canvas window, joining and leaving a group); after every change each
// panel is on exactly one circuit of its own screen, every power figure is that of a fresh
// project of the same screens, before and after the Wiring tab fills in what has no power yet,
// no circuit or Socapex output serves two screens, and the distros ordered carry the largest
// phase of the circuits they feed at full white.

#include "TotalsTestSupport.h"

#include "model/GearCategory.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ScreenPowerWeight.h"
#include "model/UnwiredPanels.h"
#include "store/ProjectStore.h"
#include "support/PowerFigures.h"
#include "support/GeneratedGroup.h"
#include "support/SeededGenerator.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

namespace vm {
namespace {

using Generator = test::SeededGenerator;

// The store as the program sets it up: every layout change re-routes signal and power.
class RoutingStore : public ProjectStore
{
public:
    RoutingStore()
    {
        setSignalRouter(&WiringAutoRouter::autoRouteSignal);
        setPowerRouter(&WiringAutoRouter::autoRoutePower);
    }
};

ProductType anyLedProduct(Generator &gen)
{
    ProductType product = gen.anyCase<ProductType>();
    while (product == ProductType::projector)
        product = gen.anyCase<ProductType>();
    return product;
}

void setProduct(Generator &gen, ScreenWall &wall, ProductType product)
{
    wall.product = product;
    if (product == ProductType::custom) {
        CustomProduct spec;
        spec.pixelsWide = gen.between(64, 400);
        spec.pixelsTall = gen.between(64, 400);
        spec.wattsPerPanel = double(gen.between(0, 900));
        wall.customSpec = spec;
    }
}

void setPanels(Generator &gen, ScreenWall &wall)
{
    wall.widthPanels = gen.between(1, 18);
    wall.heightRows = gen.between(1, 10);
    wall.firstRowHalf = gen.chance(20);
    wall.lastRowHalf = gen.chance(15);
    for (const CornerPosition corner : allCases<CornerPosition>()) {
        if (gen.chance(8))
            wall.cornerTiles.insert(corner);
    }
}

// One lone screen or a group of two or three, added as the editor adds them.
void addEntry(Generator &gen, ProjectStore &store)
{
    const ProductType product = anyLedProduct(gen);
    const bool mixed = gen.chance(30);
    const int64_t members = gen.chance(45) ? 1 : gen.between(2, 3);
    std::vector<QUuid> ids;
    for (int64_t i = 0; i < members; ++i) {
        const QUuid id = store.addWall();
        store.updateWall(id, [&](ScreenWall &wall) {
            setProduct(gen, wall, mixed ? anyLedProduct(gen) : product);
            setPanels(gen, wall);
            wall.brightnessPercent = double(gen.between(20, 100));
            wall.powerWattFormula = gen.chance(30) ? PowerWattFormula::atBrightness : PowerWattFormula::fullWhite;
        });
        ids.push_back(id);
    }
    if (members == 1)
        return;
    const std::optional<QUuid> group = test::combineIntoGroup(store, ids, gen);
    ASSERT_TRUE(group);
    if (gen.chance(30)) { // stacked
        int64_t y = 0;
        for (const QUuid &id : ids) {
            store.setGroupPanelPosition(id, 0, y);
            y += pixelHeight(*store.wall(id));
        }
    }
}

// One layout change of one screen, through the store's operations.
std::string changeLayout(Generator &gen, ProjectStore &store)
{
    const std::vector<ScreenWall> &walls = store.walls();
    const ScreenWall wall = walls[size_t(gen.between(0, int64_t(walls.size()) - 1))];
    const QUuid id = wall.id;
    switch (gen.between(0, 6)) {
    case 0:
        store.updateWall(id, [&](ScreenWall &w) {
            w.widthPanels = gen.between(1, 18);
            w.heightRows = gen.between(1, 10);
        });
        return "size";
    case 1:
        store.updateWall(id, [&](ScreenWall &w) { setProduct(gen, w, anyLedProduct(gen)); });
        return "product";
    case 2:
        store.updateWall(id, [&](ScreenWall &w) {
            w.firstRowHalf = gen.chance(50);
            w.lastRowHalf = gen.chance(50);
        });
        return "half rows";
    case 3:
        store.updateWall(id, [&](ScreenWall &w) {
            const CornerPosition corner = gen.anyCase<CornerPosition>();
            if (!w.cornerTiles.erase(corner))
                w.cornerTiles.insert(corner);
        });
        return "tiles";
    case 4:
        store.updateWall(id, [&](ScreenWall &w) {
            if (w.manualCanvasWidth && gen.chance(40)) {
                w.manualCanvasWidth.reset();
                w.manualCanvasHeight.reset();
                return;
            }
            const int64_t width = pixelWidth(w);
            const int64_t height = pixelHeight(w);
            if (width < 1 || height < 1)
                return;
            w.manualCanvasWidth = std::max<int64_t>(1, width * gen.between(30, 100) / 100);
            w.manualCanvasHeight = std::max<int64_t>(1, height * gen.between(30, 100) / 100);
            w.manualCanvasOffsetX = gen.between(0, width - *w.manualCanvasWidth);
            w.manualCanvasOffsetY = gen.between(0, height - *w.manualCanvasHeight);
        });
        return "canvas window";
    case 5:
        if (wall.processorGroupID) {
            store.removeFromProcessorGroup(id);
            return "leave group";
        }
        [[fallthrough]];
    default: {
        // Joins the group of another screen, or forms one with a lone screen.
        std::vector<QUuid> others;
        for (const ScreenWall &other : walls) {
            if (other.id != id)
                others.push_back(other.id);
        }
        if (others.empty())
            return "nothing";
        const ScreenWall partner = *store.wall(others[size_t(gen.between(0, int64_t(others.size()) - 1))]);
        std::set<QUuid> chosen{id};
        QUuid primary = partner.id;
        if (partner.processorGroupID) {
            for (const ScreenWall &member : store.walls()) {
                if (member.processorGroupID == partner.processorGroupID && member.id != primary)
                    chosen.insert(member.id);
            }
        }
        chosen.erase(primary);
        store.combineScreens(primary, chosen);
        return "join group";
    }
    }
}

using test::PowerFigures;
using test::powerFigures;

// The same screens in a project of their own, no power routed yet.
PowerFigures freshFigures(const ProjectStore &store)
{
    ProjectStore fresh;
    fresh.setPowerStandard(store.powerStandard());
    fresh.setGearTemplates(store.gearTemplates());
    std::vector<ScreenWall> walls = store.walls();
    for (ScreenWall &wall : walls)
        wall.powerWiring.reset();
    fresh.setWalls(std::move(walls));
    return powerFigures(fresh);
}

// Every routable panel of every LED screen on exactly one circuit of a wiring held for its
// screen; no circuit holding a panel its screen lacks, or panels of two screens; no Socapex
// output feeding two screens.
void expectEveryPanelOnOneCircuitOfItsScreen(const ProjectStore &store)
{
    QHash<PanelCoord, int> placed;
    for (const ScreenWall &holder : store.walls()) {
        if (!holder.powerWiring || !hasPanels(holder))
            continue;
        for (const PowerDistro &distro : holder.powerWiring->distros) {
            for (const SocapexOutput &output : distro.socapexOutputs) {
                QSet<QUuid> fed;
                for (const True1Circuit &circuit : output.circuits) {
                    QSet<QUuid> screens;
                    for (const PanelCoord &panel : circuit.panelChain) {
                        ++placed[panel];
                        screens.insert(panel.wallID);
                        fed.insert(panel.wallID);
                    }
                    EXPECT_LE(screens.size(), 1) << "a circuit of " << holder.name.toStdString();
                }
                EXPECT_LE(fed.size(), 1) << output.label.toStdString() << " of " << holder.name.toStdString();
            }
        }
    }
    int64_t routable = 0;
    for (const ScreenWall &wall : store.walls()) {
        if (!hasPanels(wall) || isProjector(wall))
            continue;
        for (const PanelCoord &panel : routablePanels(wall)) {
            ++routable;
            EXPECT_EQ(placed.value(panel), 1) << wall.name.toStdString() << " col " << panel.col << " row " << panel.row;
        }
    }
    EXPECT_EQ(placed.size(), routable) << "circuits hold panels their screens lack";
}

// The ordered distros, at the share of their rating they are loaded to, carry the largest phase
// at full white of the circuits of each distro the wiring fills, and the project's largest phase.
void expectDistrosCarryTheirLargestPhase(const ProjectStore &store)
{
    double ordered = 0;
    for (const GearItem &item : store.gearListItems()) {
        if (item.name == QStringLiteral("Socapex Distro (400A)"))
            ordered += 320.0 * double(item.calculated);
        else if (item.name == QStringLiteral("Socapex Distro (200A)"))
            ordered += 160.0 * double(item.calculated);
        else if (item.name == QStringLiteral("Socapex Distro (100A)"))
            ordered += 80.0 * double(item.calculated);
    }
    const PowerStandard standard = store.powerStandard();
    const std::vector<ScreenWall> active = store.activeWalls();
    double needed = 0;
    for (const ScreenWall &holder : active) {
        if (!holder.powerWiring)
            continue;
        for (const PowerDistro &distro : holder.powerWiring->distros) {
            const std::array<double, 3> watts = WiringAutoRouter::phaseWatts({distro}, active);
            const double largest = isThreePhase(standard) ? *std::max_element(watts.begin(), watts.end()) / phaseVoltage(standard)
                                                          : (watts[0] + watts[1] + watts[2]) / voltage(standard);
            needed += largest;
        }
    }
    EXPECT_GE(ordered + 1e-6, needed);
    double largestPhase = 0;
    for (const auto &[phase, amps] : store.phaseAmpsFullWhite())
        largestPhase = std::max(largestPhase, amps);
    EXPECT_GE(ordered + 1e-6, largestPhase);
}

TEST(GeneratedShowPower, PowerFollowsEveryLayoutChangeAndStaysOnItsScreen)
{
    test::clearSettings();
    const uint64_t seeds[] = {3, 7, 19, 42, 77, 101, 256, 999, 4242, 31337, 65537, 1000003};
    for (const uint64_t seed : seeds) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Generator gen(seed);
        RoutingStore store;
        store.newProject();
        store.setPowerStandard(gen.anyCase<PowerStandard>());
        const int64_t entries = gen.between(1, 3);
        for (int64_t i = 0; i < entries; ++i)
            addEntry(gen, store);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        if (gen.chance(50))
            routeAllScreens(store, gen.anyCase<WiringRoutingMode>());
        else
            routeMissingPowerWiring(store);

        for (int step = 0; step < 12; ++step) {
            const std::string change = changeLayout(gen, store);
            SCOPED_TRACE(testing::Message() << "step " << step << ": " << change);
            const PowerFigures fresh = freshFigures(store);
            const PowerFigures shown = powerFigures(store);
            EXPECT_TRUE(shown == fresh) << "shown: " << describe(shown) << "\nfresh: " << describe(fresh);
            // The Wiring tab shown: whatever has no power wiring yet gets its route.
            routeMissingPowerWiring(store);
            const PowerFigures routed = powerFigures(store);
            EXPECT_TRUE(routed == fresh) << "routed: " << describe(routed) << "\nfresh:  " << describe(fresh);
            expectEveryPanelOnOneCircuitOfItsScreen(store);
            expectDistrosCarryTheirLargestPhase(store);
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

} // namespace
} // namespace vm
