// Power wiring over shows made through the store's own operations from a fixed list of seeds:
// lone screens and groups of every mode, every LED product, half rows and corner tiles, on every
// power standard. The power of each show is routed, then changed at random: its layout (size,
// product, half rows, tiles, canvas window, joining and leaving a group) or what its routes read
// besides (a screen's brightness, the project brightness, the watt formula, a custom product's
// watts, the power standard, saving and opening under another standard). After every change each
// panel is on exactly one circuit of its own screen, no routed circuit is above its limit, every
// power figure is that of a fresh project of the same screens under the same settings, before
// and after the Wiring tab fills in what has no power yet, no circuit or Socapex output serves
// two screens, and the distros ordered are the combination for the show's largest phase at full
// white. Some shows hold a wiring made by hand: it stands every change of what routes read, and
// what it leaves out of its circuits or puts over their limit is named.

#include "TotalsTestSupport.h"

#include "model/GearCategory.h"
#include "model/GroupMembership.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ScreenPowerWeight.h"
#include "model/UnwiredPanels.h"
#include "store/ProjectStore.h"
#include "wiring/router/PowerCircuitLimits.h"
#include "support/CircuitRatings.h"
#include "support/PowerFigures.h"
#include "support/GeneratedGroup.h"
#include "support/SeededGenerator.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringHandRouting.h"
#include "wiring/router/WiringMode.h"
#include "wiring/router/WiringScope.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QUndoStack>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

namespace vm {
namespace {

using Generator = test::SeededGenerator;

// The seeds a generated test runs: its own, or for a sweep on this machine as many as
// VELMARIND_SWEEP_SHOWS asks, spread by `step`.
std::vector<uint64_t> showSeeds(std::initializer_list<uint64_t> usual, uint64_t step)
{
    const uint64_t shows = test::showCount(0);
    if (shows == 0)
        return usual;
    std::vector<uint64_t> seeds;
    for (uint64_t n = 1; n <= shows; ++n)
        seeds.push_back(n * step);
    return seeds;
}

// The store as the program sets it up: every layout change re-routes signal and power.
class RoutingStore : public ProjectStore
{
public:
    RoutingStore()
    {
        setSignalRouter(&WiringAutoRouter::autoRouteSignal);
        setPowerRouter(&WiringAutoRouter::autoRoutePowerSized);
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

// The screens no change of layout may reach: those of the wiring made by hand.
using Kept = std::set<QUuid>;

// A screen, or none, that no change may reach.
std::optional<ScreenWall> anyScreen(Generator &gen, const ProjectStore &store, const Kept &kept)
{
    std::vector<const ScreenWall *> open;
    for (const ScreenWall &wall : store.walls()) {
        if (!kept.count(wall.id))
            open.push_back(&wall);
    }
    if (open.empty())
        return std::nullopt;
    return *open[size_t(gen.between(0, int64_t(open.size()) - 1))];
}

// One layout change of one screen, through the store's operations.
std::string changeLayout(Generator &gen, ProjectStore &store, const Kept &kept)
{
    const std::optional<ScreenWall> picked = anyScreen(gen, store, kept);
    if (!picked)
        return "nothing";
    const ScreenWall wall = *picked;
    const std::vector<ScreenWall> &walls = store.walls();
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
            if (other.id != id && !kept.count(other.id))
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

// One change of what the power routes read besides the layout, through the store's operations,
// none of which records an undo step: a screen's brightness, the project brightness, a screen's
// watt formula, a custom product's watts, the project's power standard or a screen's own. Any
// screen may take it, those wired by hand too.
std::string changeSetting(Generator &gen, ProjectStore &store)
{
    const std::optional<ScreenWall> wall = anyScreen(gen, store, {});
    switch (gen.between(0, 5)) {
    case 0:
        if (!wall)
            return "nothing";
        store.updateWall(wall->id, [&](ScreenWall &w) { w.brightnessPercent = double(gen.between(0, 100)); });
        return "brightness";
    case 1:
        store.setProjectBrightness(double(gen.between(0, 100)));
        return "project brightness";
    case 2:
        if (!wall)
            return "nothing";
        store.updateWall(wall->id, [](ScreenWall &w) {
            w.powerWattFormula = w.powerWattFormula == PowerWattFormula::atBrightness ? PowerWattFormula::fullWhite
                                                                                    : PowerWattFormula::atBrightness;
        });
        return "watt formula";
    case 3: {
        // A custom product's watts, changed in the products window: every screen of it follows.
        if (!wall || wall->product != ProductType::custom || !wall->customSpec)
            return "nothing";
        CustomProduct product = *wall->customSpec;
        const bool known = std::any_of(store.customProducts().begin(), store.customProducts().end(),
                                       [&](const CustomProduct &p) { return p.id == product.id; });
        if (!known)
            store.addCustomProduct(product);
        product.wattsPerPanel = double(gen.between(0, 900));
        store.updateCustomProduct(product);
        return "custom watts";
    }
    case 4:
        store.setPowerStandard(gen.anyCase<PowerStandard>());
        return "standard";
    default: {
        if (!wall)
            return "nothing";
        const std::optional<PowerStandard> own =
            gen.chance(30) ? std::nullopt : std::optional<PowerStandard>(gen.anyCase<PowerStandard>());
        store.updateWall(wall->id, [&](ScreenWall &w) { w.screenPowerStandard = own; });
        return "its own standard";
    }
    }
}

// One such change, or the show saved and opened with the program set to another standard.
std::string changeRouteInput(Generator &gen, ProjectStore &store, const QTemporaryDir &dir)
{
    if (!gen.chance(15))
        return changeSetting(gen, store);
    const QString path = dir.filePath(QStringLiteral("show.ledproject"));
    if (!store.saveProject(path))
        return "save failed";
    store.setPowerStandard(gen.anyCase<PowerStandard>());
    return store.openProject(path) ? "save, open under another standard" : "open failed";
}

// Makes the power wiring of one entry by hand, sometimes on a standard of its own at full white.
// Either a circuit is emptied, or the panels of its last circuit are added to its first, out of
// the route's order. Returns the screens it wires, none without a wired entry.
Kept makeWiringByHand(Generator &gen, ProjectStore &store)
{
    std::vector<QUuid> holders;
    for (const ScreenWall &wall : store.walls()) {
        if (wall.powerWiring && hasPanels(wall) && !isProjector(wall))
            holders.push_back(wall.id);
    }
    if (holders.empty())
        return {};
    const ScreenWall holder = *store.wall(holders[size_t(gen.between(0, int64_t(holders.size()) - 1))]);
    Kept screens;
    for (const ScreenWall &wall : store.walls()) {
        if (wall.id == holder.id || (holder.processorGroupID && wall.processorGroupID == holder.processorGroupID))
            screens.insert(wall.id);
    }
    if (gen.chance(30)) {
        const PowerStandard own = gen.anyCase<PowerStandard>();
        store.updateWalls(screens, [own](ScreenWall &w) {
            w.screenPowerStandard = own;
            w.powerWattFormula = PowerWattFormula::fullWhite;
        });
    }
    const bool empties = gen.chance(50);
    store.updateWall(holder.id, [&](ScreenWall &w) {
        std::vector<True1Circuit *> fed;
        for (PowerDistro &distro : w.powerWiring->distros) {
            for (SocapexOutput &output : distro.socapexOutputs) {
                for (True1Circuit &circuit : output.circuits) {
                    if (!circuit.panelChain.empty())
                        fed.push_back(&circuit);
                }
            }
        }
        if (fed.empty())
            return;
        if (empties || fed.size() < 3) {
            fed[size_t(gen.between(0, int64_t(fed.size()) - 1))]->panelChain.clear();
            return;
        }
        for (const PanelCoord &panel : fed.back()->panelChain)
            fed.front()->panelChain.push_back(panel);
        fed.back()->panelChain.clear();
    });
    store.updateWall(holder.id, [](ScreenWall &w) { w.powerWiring->markHandMade(); });
    return screens;
}

using test::PowerFigures;
using test::powerFigures;


// No circuit of a routed wiring above its limit; the one made by hand is left out.
void expectNoRoutedCircuitOverItsLimit(const ProjectStore &store, const Kept &byHand)
{
    std::vector<const ScreenWall *> screens;
    for (const ScreenWall &wall : store.walls())
        screens.push_back(&wall);
    for (const ScreenWall &holder : store.walls()) {
        if (!holder.powerWiring || !hasPanels(holder) || byHand.count(holder.id))
            continue;
        for (const OverLimitCircuit &over : circuitsOverLimit(holder, screens, store.powerStandard()))
            ADD_FAILURE() << holder.name.toStdString() << ": " << overLimitLoadText(over).toStdString();
    }
}

// Every cell of every LED screen, inside its canvas window or not, on exactly one circuit of a
// wiring held for its screen; no circuit holding a panel its screen lacks, or panels of two
// screens; no Socapex output feeding two screens. Screens wired by hand are left out.
void expectEveryPanelOnOneCircuitOfItsScreen(const ProjectStore &store, const Kept &byHand)
{
    QHash<PanelCoord, int> placed;
    for (const ScreenWall &holder : store.walls()) {
        if (!holder.powerWiring || !hasPanels(holder) || byHand.count(holder.id))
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
        if (!hasPanels(wall) || isProjector(wall) || byHand.count(wall.id))
            continue;
        for (const PanelCoord &panel : poweredCells(wall)) {
            ++routable;
            EXPECT_EQ(placed.value(panel), 1) << wall.name.toStdString() << " col " << panel.col << " row " << panel.row;
        }
    }
    EXPECT_EQ(placed.size(), routable) << "circuits hold panels their screens lack";
}

// The distros ordered are one combination for the show: as many 400 A as 320 A each carry, then
// 200 A as 160 A do, then 100 A for the rest, of the largest phase at full white the pages print.
void expectDistrosOfTheLargestPhase(const ProjectStore &store)
{
    double largest = 0;
    for (const auto &[phase, amps] : store.phaseAmpsFullWhite())
        largest = std::max(largest, amps);
    const int64_t of400 = int64_t(std::trunc(largest / 320));
    const double rest = largest - 320.0 * double(of400);
    const int64_t of200 = int64_t(std::trunc(rest / 160));
    const double last = rest - 160.0 * double(of200);
    const int64_t of100 = last > 0 ? int64_t(std::ceil(last / 80)) : 0;
    std::map<QString, int64_t> expected;
    for (const auto &[name, count] : {std::pair{"Socapex Distro (400A)", of400}, std::pair{"Socapex Distro (200A)", of200},
                                      std::pair{"Socapex Distro (100A)", of100}}) {
        if (count > 0)
            expected[QString::fromLatin1(name)] = count;
    }
    std::map<QString, int64_t> ordered;
    for (const GearItem &item : store.gearListItems()) {
        if (item.name.startsWith(QStringLiteral("Socapex Distro")))
            ordered[item.name] = item.calculated;
    }
    EXPECT_EQ(ordered, expected) << "largest phase " << largest << " A";
}

// What the hand-made wiring leaves on no circuit or puts over a limit is named as its entry's.
void expectHandWiringNamed(const ProjectStore &store, const Kept &byHand)
{
    const std::vector<QString> warnings = powerWiringWarnings(store.walls(), store.powerStandard());
    std::vector<const ScreenWall *> screens;
    int64_t routable = 0;
    const ScreenWall *holder = nullptr;
    for (const ScreenWall &wall : store.walls()) {
        screens.push_back(&wall);
        if (!byHand.count(wall.id) || !hasPanels(wall))
            continue;
        if (!holder)
            holder = &wall;
        if (!isProjector(wall))
            routable += int64_t(poweredCells(wall).size());
    }
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(holder->powerWiring);
    int64_t wired = 0;
    for (const PowerDistro &distro : holder->powerWiring->distros) {
        for (const SocapexOutput &output : distro.socapexOutputs) {
            for (const True1Circuit &circuit : output.circuits)
                wired += int64_t(circuit.panelChain.size());
        }
    }
    const size_t over = circuitsOverLimit(*holder, screens, store.powerStandard()).size();
    std::vector<QString> expected;
    if (routable > wired)
        expected.push_back(QString::number(routable - wired) + QStringLiteral(" panel"));
    if (over > 0)
        expected.push_back(QString::number(over) + (over == 1 ? QStringLiteral(" circuit above the ")
                                                                : QStringLiteral(" circuits above the ")));
    ASSERT_EQ(warnings.size(), expected.size()) << "no other wiring is named";
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(warnings[i].contains(QStringLiteral(": ") + expected[i])) << warnings[i].toStdString();
}

TEST(GeneratedShowPower, PowerFollowsEveryChangeAndStaysOnItsScreen)
{
    test::clearSettings();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<uint64_t> seeds = showSeeds({3, 7, 19, 42, 77, 101, 256, 999, 4242, 31337, 65537, 1000003}, 7919);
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
        const Kept byHand = gen.chance(35) ? makeWiringByHand(gen, store) : Kept{};
        std::optional<PowerWiringData> handMade;
        for (const ScreenWall &wall : store.walls()) {
            if (byHand.count(wall.id) && wall.powerWiring && !handMade)
                handMade = wall.powerWiring.toOptional();
        }

        for (int step = 0; step < 16; ++step) {
            const std::string change =
                gen.chance(50) ? changeLayout(gen, store, byHand) : changeRouteInput(gen, store, dir);
            SCOPED_TRACE(testing::Message() << "step " << step << ": " << change);
            for (const bool shown : {false, true}) {
                SCOPED_TRACE(shown ? "Wiring tab shown" : "before the Wiring tab");
                // The Wiring tab shown: whatever has no power wiring yet gets its route.
                if (shown)
                    routeMissingPowerWiring(store);
                if (byHand.empty()) {
                    const PowerFigures fresh = test::freshPowerFigures(store);
                    const PowerFigures read = powerFigures(store);
                    EXPECT_TRUE(read == fresh) << "read:  " << describe(read) << "\nfresh: " << describe(fresh);
                } else {
                    for (const ScreenWall &wall : store.walls()) {
                        if (byHand.count(wall.id) && wall.powerWiring) {
                            EXPECT_EQ(wall.powerWiring.toOptional(), handMade) << "the hand-made wiring stands";
                        }
                    }
                    expectHandWiringNamed(store, byHand);
                }
                expectNoRoutedCircuitOverItsLimit(store, byHand);
                if (shown)
                    expectEveryPanelOnOneCircuitOfItsScreen(store, byHand);
                expectDistrosOfTheLargestPhase(store);
            }
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

// ---- Group members at brightness of their own (expert mode) ----

// A group of two or three screens, each at a brightness of its own, the group's formula (its
// first screen's) "At Brightness" more often than not.
void addGroupAtOwnBrightness(Generator &gen, ProjectStore &store)
{
    const ProductType product = anyLedProduct(gen);
    const bool mixed = gen.chance(30);
    std::vector<QUuid> ids;
    for (int64_t i = 0, members = gen.between(2, 3); i < members; ++i) {
        const QUuid id = store.addWall();
        store.updateWall(id, [&](ScreenWall &wall) {
            setProduct(gen, wall, mixed ? anyLedProduct(gen) : product);
            setPanels(gen, wall);
            wall.brightnessPercent = double(gen.between(1, 100));
            wall.powerWattFormula = gen.chance(65) ? PowerWattFormula::atBrightness : PowerWattFormula::fullWhite;
        });
        ids.push_back(id);
    }
    ASSERT_TRUE(test::combineIntoGroup(store, ids, gen));
}

// One group member's brightness or formula set on its own, as expert mode lets the editor and
// the Wiring tab's sidebar set them.
std::string changeMemberPower(Generator &gen, ProjectStore &store)
{
    std::vector<QUuid> members;
    for (const ScreenWall &wall : store.walls()) {
        if (wall.processorGroupID)
            members.push_back(wall.id);
    }
    if (members.empty())
        return "nothing";
    const QUuid id = members[size_t(gen.between(0, int64_t(members.size()) - 1))];
    if (gen.chance(70)) {
        store.updateWall(id, [&](ScreenWall &w) { w.brightnessPercent = double(gen.between(1, 100)); });
        return "member brightness";
    }
    store.updateWall(id, [](ScreenWall &w) {
        w.powerWattFormula = w.powerWattFormula == PowerWattFormula::atBrightness ? PowerWattFormula::fullWhite
                                                                                : PowerWattFormula::atBrightness;
    });
    return "member formula";
}

TEST(GeneratedShowPower, GroupMembersAreRoutedAndCountedAtTheirOwnBrightness)
{
    test::clearSettings();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::vector<uint64_t> seeds = showSeeds({5, 11, 23, 58, 133, 402, 2026, 8191, 50021, 777777}, 7927);
    for (const uint64_t seed : seeds) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Generator gen(seed);
        RoutingStore store;
        store.newProject();
        store.setPowerStandard(gen.anyCase<PowerStandard>());
        for (int64_t i = 0, groups = gen.between(1, 2); i < groups; ++i)
            addGroupAtOwnBrightness(gen, store);
        if (gen.chance(50))
            addEntry(gen, store);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        if (gen.chance(50))
            routeAllScreens(store, gen.anyCase<WiringRoutingMode>());
        else
            routeMissingPowerWiring(store);

        for (int step = 0; step < 14; ++step) {
            const int64_t kind = gen.between(0, 3);
            const std::string change = kind <= 1 ? changeMemberPower(gen, store)
                                       : kind == 2 ? changeRouteInput(gen, store, dir)
                                                   : changeLayout(gen, store, {});
            SCOPED_TRACE(testing::Message() << "step " << step << ": " << change);
            for (const bool shown : {false, true}) {
                SCOPED_TRACE(shown ? "Wiring tab shown" : "before the Wiring tab");
                if (shown)
                    routeMissingPowerWiring(store);
                const PowerFigures fresh = test::freshPowerFigures(store);
                const PowerFigures read = powerFigures(store);
                EXPECT_TRUE(read == fresh) << "read:  " << describe(read) << "\nfresh: " << describe(fresh);
                test::expectEveryCircuitWithinItsRatings(store);
                test::expectPhasesAddUpEachScreenAtItsOwnBrightness(store);
                if (shown)
                    expectEveryPanelOnOneCircuitOfItsScreen(store, {});
            }
            if (::testing::Test::HasFailure())
                return;
        }
    }
}


// ---- Undo and redo ------------------------------------------------------------------------------
// Steps the user can take back, undone and redone between changes of what routes read: whatever
// a step brings back is read under the settings of now, a wiring made by hand stands every such
// change, and an undo or redo offered takes back or puts back the step's own wiring.

// The screens of every wiring made by hand: a step of the Wiring tab's hand edits makes one.
Kept screensWiredByHand(const ProjectStore &store)
{
    Kept screens;
    for (const ScreenWall &holder : store.walls()) {
        if (!holder.powerWiring || !holder.powerWiring->handMade)
            continue;
        for (const ScreenWall *wall : wallsGroupedWith(store.walls(), holder))
            screens.insert(wall->id);
        screens.insert(holder.id);
    }
    return screens;
}

// One step, pushed as the sidebar, the group canvas and the Wiring tab push theirs.
std::string recordAnyStep(Generator &gen, ProjectStore &store, QUndoStack &stack)
{
    const std::vector<ScreenWall> &walls = store.walls();
    const ScreenWall picked = walls[size_t(gen.between(0, int64_t(walls.size()) - 1))];
    const QUuid id = picked.id;
    const std::vector<const ScreenWall *> active = wiringActiveWalls(walls, id);
    const ScreenWall *primary = wiringPrimaryWall(active);
    const std::optional<QUuid> primaryID = primary ? std::optional<QUuid>(primary->id) : std::nullopt;
    switch (gen.between(0, 7)) {
    case 0:
        if (walls.size() < 2)
            return "nothing";
        store.recordWallsStep(stack, QStringLiteral("Delete Screen"), [&] { store.removeWall(id); });
        return "delete screen";
    case 1: {
        if (!picked.processorGroupID)
            return "nothing";
        const QUuid group = *picked.processorGroupID;
        const auto members = std::count_if(walls.begin(), walls.end(),
                                           [&](const ScreenWall &w) { return w.processorGroupID == group; });
        if (size_t(members) >= walls.size())
            return "nothing";
        store.recordWallsStep(stack, QStringLiteral("Delete Group"), [&] { store.removeGroup(group); });
        return "delete group";
    }
    case 2: {
        if (!picked.processorGroupID)
            return "nothing";
        const int64_t x = picked.groupPanelCol + gen.between(1, 400);
        const int64_t y = picked.groupPanelRow + gen.between(0, 200);
        store.recordWallsStep(stack, QStringLiteral("Move Screen"), [&] { store.setGroupPanelPosition(id, x, y); });
        return "move screen";
    }
    case 3: {
        const WiringRoutingMode direction = gen.anyCase<WiringRoutingMode>();
        store.recordWallsStep(stack, QStringLiteral("Route All"), [&] { routeAllScreens(store, direction); });
        return "route all";
    }
    case 4:
        store.recordWallsStep(stack, QStringLiteral("Auto-Route"), [&] { routeActivePower(store, id); });
        return "auto-route";
    case 5:
        if (!primaryID)
            return "nothing";
        store.recordWallsStep(stack, QStringLiteral("Clear Power Wiring"), [&] {
            store.updateWall(*primaryID, [](ScreenWall &w) { w.powerWiring.reset(); });
        });
        return "clear power wiring";
    case 7: {
        // A column selected and routed by hand onto a circuit of the first distro, within the
        // circuit's limit or, in expert mode, past it.
        if (!primary || !hasPanels(picked) || isProjector(picked))
            return "nothing";
        const int64_t col = gen.between(0, picked.widthPanels - 1);
        std::set<PanelCoord> column;
        for (const PanelCoord &panel : routablePanels(picked)) {
            if (panel.col == col)
                column.insert(panel);
        }
        const PowerCircuitAddress circuit{0, gen.between(0, 7), gen.between(0, 5)};
        const double limit = chainCircuitWatts(circuitPowerStandard(primary, store.powerStandard()));
        const auto route = routeSelectionPower(*primary, active, column, circuit, limit, gen.chance(30));
        if (!route)
            return "nothing";
        store.recordWallsStep(stack, QStringLiteral("Route Selection"), [&] {
            store.updateWall(*primaryID, [&](ScreenWall &w) { w.powerWiring = route->wiring; });
        });
        return "route selection";
    }
    default: {
        // A panel taken off its circuit by hand.
        if (!primary || !primary->powerWiring || !hasPanels(picked) || isProjector(picked))
            return "nothing";
        const std::vector<PanelCoord> panels = poweredCells(picked);
        if (panels.empty())
            return "nothing";
        const std::set<PanelCoord> taken{panels[size_t(gen.between(0, int64_t(panels.size()) - 1))]};
        store.recordWallsStep(stack, QStringLiteral("Remove from Wiring"), [&] {
            store.updateWall(*primaryID,
                             [&](ScreenWall &w) { removePanelsFromWiring(w, WiringMode::power, taken); });
        });
        return "remove from wiring";
    }
    }
}

// With and without the Wiring tab shown: no routed circuit above its limit, every panel of a routed
// wiring on one circuit, and, while no wiring is the user's, every figure that of a fresh project.
void expectPowerReadUnderTheSettingsOfNow(ProjectStore &store)
{
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "Wiring tab shown" : "before the Wiring tab");
        if (shown)
            routeMissingPowerWiring(store);
        const Kept byHand = screensWiredByHand(store);
        if (byHand.empty()) {
            const PowerFigures fresh = test::freshPowerFigures(store);
            const PowerFigures read = powerFigures(store);
            EXPECT_TRUE(read == fresh) << "read:  " << describe(read) << "\nfresh: " << describe(fresh);
        }
        expectNoRoutedCircuitOverItsLimit(store, byHand);
        if (shown)
            expectEveryPanelOnOneCircuitOfItsScreen(store, byHand);
    }
}

// Every power wiring made by hand, by the screen holding it.
std::map<QUuid, PowerWiringData> wiringsMadeByHand(const ProjectStore &store)
{
    std::map<QUuid, PowerWiringData> made;
    for (const ScreenWall &wall : store.walls()) {
        if (wall.powerWiring && wall.powerWiring->handMade)
            made.emplace(wall.id, *wall.powerWiring);
    }
    return made;
}

// Each of the wirings is held by its screen as it was, where the screen is there.
void expectWiringsStand(const ProjectStore &store, const std::map<QUuid, PowerWiringData> &wirings, const char *what)
{
    for (const auto &[id, wiring] : wirings) {
        if (const ScreenWall *wall = store.findWall(id)) {
            EXPECT_EQ(wall->powerWiring.toOptional(), std::optional<PowerWiringData>(wiring))
                << what << ": " << wall->name.toStdString();
        }
    }
}

TEST(GeneratedShowPower, UndoAndRedoBringBackPowerReadUnderTheSettingsOfNow)
{
    test::clearSettings();
    const std::vector<uint64_t> seeds = showSeeds({5, 11, 23, 64, 128, 777, 2024, 8191, 50021, 1234567}, 7933);
    for (const uint64_t seed : seeds) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Generator gen(seed);
        RoutingStore store;
        store.newProject();
        store.setPowerStandard(gen.anyCase<PowerStandard>());
        const int64_t entries = gen.between(2, 4);
        for (int64_t i = 0; i < entries; ++i)
            addEntry(gen, store);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        routeAllScreens(store, gen.anyCase<WiringRoutingMode>());
        QUndoStack stack;

        // Each round takes a step, then undoes it, redoes it and undoes it again, a setting changed
        // before each; half the rounds end with it redone. An undo with nothing left to undo, or a
        // redo with nothing to redo, changes a setting instead.
        for (int round = 0; round < 10; ++round) {
            // The hand-made wirings before the step and after it: its undo and its redo put them
            // back, whatever changed between.
            const std::map<QUuid, PowerWiringData> before = wiringsMadeByHand(store);
            const int stepIndex = stack.index();
            const std::string taken = recordAnyStep(gen, store, stack);
            const bool pushed = stack.index() > stepIndex;
            const std::map<QUuid, PowerWiringData> after = wiringsMadeByHand(store);
            for (const char *move : {"setting", "undo", "setting", "redo", "setting", "undo"}) {
                std::string change;
                // What must stand after the move: the hand-made wirings, or those of the step's
                // own side.
                const std::map<QUuid, PowerWiringData> standing = wiringsMadeByHand(store);
                const std::map<QUuid, PowerWiringData> *expected = &standing;
                const bool ownStep = pushed && stack.index() == stepIndex + (move == std::string("undo") ? 1 : 0);
                if (move == std::string("undo") && stack.canUndo()) {
                    change = "undo " + stack.undoText().toStdString();
                    stack.undo();
                    expected = ownStep ? &before : nullptr;
                } else if (move == std::string("redo") && stack.canRedo()) {
                    change = "redo " + stack.redoText().toStdString();
                    stack.redo();
                    expected = ownStep ? &after : nullptr;
                } else {
                    change = changeSetting(gen, store);
                }
                SCOPED_TRACE(testing::Message() << "round " << round << " (" << taken << "): " << change);
                if (expected)
                    expectWiringsStand(store, *expected, change.c_str());
                expectPowerReadUnderTheSettingsOfNow(store);
                if (::testing::Test::HasFailure())
                    return;
            }
            if (gen.chance(50) && stack.canRedo())
                stack.redo();
        }
    }
}

// ---- Panels outside a canvas window, split columns, sections and tiles ----------------------
// Every panel a screen hangs takes power, whatever part of it the canvas window shows, and each
// cell weighs its own figure: the circuits of a screen add up to its total watts.

using test::showCount;

// A screen cut as the editor lets a user cut its canvas: a manual window with offsets across and
// down (now and then open downwards), a split column, row sections; on the Graphite products,
// which show them, corner and triangle tiles; half rows now and then.
void cutCanvas(Generator &gen, ScreenWall &wall)
{
    if (gen.chance(55))
        setProduct(gen, wall, gen.chance(70) ? ProductType::graphite : ProductType::graphiteHalf);
    wall.widthPanels = gen.between(1, 16);
    wall.heightRows = gen.between(1, 8);
    wall.firstRowHalf = gen.chance(15);
    wall.lastRowHalf = gen.chance(15);
    if (gen.chance(40))
        wall.cornerTiles.insert(gen.anyCase<CornerPosition>());
    if (gen.chance(30))
        wall.triangleTiles.insert(gen.anyCase<TrianglePosition>());
    const int64_t width = pixelWidth(wall);
    const int64_t height = pixelHeight(wall);
    if (gen.chance(80) && width > 1 && height > 1) {
        wall.manualCanvasWidth = std::max<int64_t>(1, width * gen.between(15, 95) / 100);
        wall.manualCanvasOffsetX = gen.between(0, width - *wall.manualCanvasWidth);
        if (gen.chance(80)) {
            wall.manualCanvasHeight = std::max<int64_t>(1, height * gen.between(15, 95) / 100);
            wall.manualCanvasOffsetY = gen.between(0, height - *wall.manualCanvasHeight);
        } else {
            wall.manualCanvasOffsetY = gen.between(0, height / 2);
        }
    }
    if (wall.widthPanels >= 2 && gen.chance(35))
        test::cutAtSplitColumn(wall, gen);
    if (gen.chance(25)) {
        wall.canvasSplitRows = gen.between(2, 4);
        wall.canvasRowSpacingY = gen.between(0, 300);
    }
}

// A lone screen or a group of two or three, each screen cut now and then; returns its first.
QUuid addCutEntry(Generator &gen, ProjectStore &store)
{
    const int64_t members = gen.chance(45) ? 1 : gen.between(2, 3);
    std::vector<QUuid> ids;
    for (int64_t i = 0; i < members; ++i) {
        const QUuid id = store.addWall();
        store.updateWall(id, [&](ScreenWall &wall) {
            setProduct(gen, wall, anyLedProduct(gen));
            setPanels(gen, wall);
            if (members == 1 || gen.chance(70))
                cutCanvas(gen, wall);
            wall.brightnessPercent = double(gen.between(20, 100));
            wall.powerWattFormula = gen.chance(30) ? PowerWattFormula::atBrightness : PowerWattFormula::fullWhite;
        });
        ids.push_back(id);
    }
    if (members > 1) {
        EXPECT_TRUE(test::combineIntoGroup(store, ids, gen));
    }
    return ids.front();
}

// The display cells of a screen, counted here from its tile sets: one per panel position, and
// one more in each column under a tile at an end whose row is not a half row (the Graphite
// shows tile rows; the Graphite Half does not). A one-row column under tiles at both ends has
// one tile row, which they share.
int64_t cellsHung(const ScreenWall &wall)
{
    const int64_t w = wall.widthPanels;
    int64_t cells = w * wall.heightRows;
    if (wall.product != ProductType::graphite)
        return cells;
    const auto tiled = [&wall](CornerPosition corner, TrianglePosition triangle) {
        return wall.cornerTiles.count(corner) > 0 || wall.triangleTiles.count(triangle) > 0;
    };
    for (int64_t c = 0; c < w; ++c) {
        const bool left = c <= 1;
        const bool right = c >= w - 2;
        const bool top = !wall.firstRowHalf && ((left && tiled(CornerPosition::tl, TrianglePosition::tl))
                                                || (right && tiled(CornerPosition::tr, TrianglePosition::tr)));
        const bool bottom = !wall.lastRowHalf && ((left && tiled(CornerPosition::bl, TrianglePosition::bl))
                                                  || (right && tiled(CornerPosition::br, TrianglePosition::br)));
        cells += wall.heightRows == 1 && top && bottom ? 1 : int64_t(top) + int64_t(bottom);
    }
    return cells;
}

// Every stored circuit's cells weighed at their own figures add up, screen by screen, to each
// LED screen's total watts (none below nothing), and every cell hung is on one circuit.
void expectCircuitsAddUpToTheTotals(const ProjectStore &store)
{
    QHash<QUuid, double> carried;
    QHash<QUuid, int64_t> wired;
    QHash<QUuid, const ScreenWall *> byId;
    for (const ScreenWall &wall : store.walls()) {
        if (!byId.contains(wall.id))
            byId.insert(wall.id, &wall);
    }
    for (const ScreenWall &holder : store.walls()) {
        if (!holder.powerWiring || !hasPanels(holder))
            continue;
        for (const PowerDistro &distro : holder.powerWiring->distros) {
            for (const SocapexOutput &output : distro.socapexOutputs) {
                for (const True1Circuit &circuit : output.circuits) {
                    for (const PanelCoord &panel : circuit.panelChain) {
                        const ScreenWall *screen = byId.value(panel.wallID, nullptr);
                        ASSERT_NE(screen, nullptr);
                        const double watts = CellWatts(*screen).at(panel);
                        EXPECT_GE(watts, 0.0) << screen->name.toStdString();
                        carried[panel.wallID] += watts;
                        ++wired[panel.wallID];
                    }
                }
            }
        }
    }
    double total = 0;
    for (const ScreenWall &wall : store.walls()) {
        if (!hasPanels(wall) || isProjector(wall) || byId.value(wall.id) != &wall)
            continue;
        SCOPED_TRACE(testing::Message() << wall.name.toStdString() << " " << wall.widthPanels << " x "
                                        << wall.heightRows << " " << storedText(wall.product).toStdString());
        const double watts = totalWatts(wall).value_or(0.0);
        EXPECT_GE(watts, 0.0) << "screen watts";
        total += watts;
        EXPECT_NEAR(carried.value(wall.id), watts, 1e-6 * std::max(1.0, watts)) << "circuits against the total";
        EXPECT_EQ(wired.value(wall.id), cellsHung(wall)) << "cells on circuits";
    }
    double phases = 0;
    for (const auto &[phase, load] : store.phaseLoadsFullWhite()) {
        EXPECT_GE(load, 0.0) << "a phase at full white";
        phases += load;
    }
    EXPECT_NEAR(phases, total, 1e-6 * std::max(1.0, total)) << "phases at full white against the totals";
    EXPECT_NEAR(store.totalWattsFullWhite(), total, 1e-6 * std::max(1.0, total)) << "the project's watts";
    EXPECT_GE(store.totalWattsAtBrightness(), 0.0) << "the project's watts at brightness";
}

// The routed show as every page reads it: each cell on one circuit of its screen, the circuits
// adding up to the totals, none over its breaker or link, nothing named, and unless `standing`
// (wirings of an earlier version that hold their panels and fit stand as they are) the figures
// of a fresh project.
void expectEveryPanelHungPowered(const ProjectStore &store, bool standing = false)
{
    expectEveryPanelOnOneCircuitOfItsScreen(store, {});
    expectCircuitsAddUpToTheTotals(store);
    test::expectEveryCircuitWithinItsRatings(store);
    test::expectPhasesAddUpEachScreenAtItsOwnBrightness(store);
    EXPECT_TRUE(powerWiringWarnings(store.walls(), store.powerStandard()).empty());
    if (standing)
        return;
    const PowerFigures fresh = test::freshPowerFigures(store);
    const PowerFigures read = powerFigures(store);
    EXPECT_TRUE(read == fresh) << "read:  " << describe(read) << "\nfresh: " << describe(fresh);
}

// Each wiring replaced by the route an earlier version stored: the panels of each canvas window
// alone, every cell at its screen's watts per panel, with no record of what it was routed under;
// marked as made by hand where `byHand`. Returns the cells each leaves on no circuit.
int64_t storeEarlierRoutes(ProjectStore &store, bool byHand)
{
    std::map<QUuid, PowerWiringData> earlier;
    int64_t left = 0;
    for (const ScreenWall &wall : store.walls()) {
        if (!wall.powerWiring || !hasPanels(wall) || earlier.count(wall.id))
            continue;
        const std::vector<ScreenWall> list = wiringRouteList(wiringActiveWalls(store.walls(), wall.id));
        if (list.empty() || list.front().id != wall.id)
            continue;
        PowerWiringData wiring{WiringAutoRouter::earlierPowerRoute(list, routeSizing(list.front(), store.powerStandard()))};
        if (byHand)
            wiring.markHandMade();
        int64_t cells = 0;
        for (const ScreenWall &screen : list)
            cells += int64_t(poweredCells(screen).size());
        for (const PowerDistro &distro : wiring.distros) {
            for (const SocapexOutput &output : distro.socapexOutputs) {
                for (const True1Circuit &circuit : output.circuits)
                    cells -= int64_t(circuit.panelChain.size());
            }
        }
        left += cells;
        earlier.emplace(wall.id, std::move(wiring));
    }
    std::set<QUuid> holders;
    for (const auto &[id, wiring] : earlier)
        holders.insert(id);
    store.updateWalls(holders, [&](ScreenWall &w) {
        const auto found = earlier.find(w.id);
        if (found != earlier.end())
            w.powerWiring = found->second;
    });
    return left;
}

TEST(GeneratedShowPower, EveryPanelHungIsPoweredWhateverItsCanvasWindowShows)
{
    test::clearSettings();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("cut.ledproject"));
    for (uint64_t n = 1, shows = showCount(40); n <= shows; ++n) {
        const uint64_t seed = n * 4099;
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Generator gen(seed);
        RoutingStore store;
        store.newProject();
        store.setPowerStandard(gen.anyCase<PowerStandard>());
        std::vector<QUuid> firsts;
        for (int64_t i = 0, entries = gen.between(1, 3); i < entries; ++i)
            firsts.push_back(addCutEntry(gen, store));
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        if (firsts.size() > 1 && gen.chance(40)) {
            for (size_t i = 1; i < firsts.size(); ++i)
                store.linkProcessorPool(firsts[0], firsts[i]);
        }
        {
            SCOPED_TRACE("before the Wiring tab");
            double total = 0;
            for (const ScreenWall &wall : store.walls())
                total += hasPanels(wall) && !isProjector(wall) ? totalWatts(wall).value_or(0.0) : 0.0;
            double phases = 0;
            for (const auto &[phase, load] : store.phaseLoadsFullWhite())
                phases += load;
            EXPECT_NEAR(phases, total, 1e-6 * std::max(1.0, total));
            EXPECT_NEAR(store.totalWattsFullWhite(), total, 1e-6 * std::max(1.0, total));
        }
        routeMissingPowerWiring(store);
        {
            SCOPED_TRACE("the Wiring tab shown");
            expectEveryPanelHungPowered(store);
        }
        routeAllScreens(store, gen.anyCase<WiringRoutingMode>());
        {
            SCOPED_TRACE("after Route All");
            expectEveryPanelHungPowered(store);
        }
        ASSERT_TRUE(store.saveProject(path));
        ASSERT_TRUE(store.openProject(path));
        {
            SCOPED_TRACE("saved and opened");
            expectEveryPanelHungPowered(store);
        }
        // A file of an earlier version: its routes are routed again on open; a wiring the user
        // made that way stands, its panels on no circuit named.
        const bool byHand = gen.chance(40);
        const int64_t left = storeEarlierRoutes(store, byHand);
        const std::vector<ScreenWall> stored = store.walls();
        ASSERT_TRUE(store.saveProject(path));
        ASSERT_TRUE(store.openProject(path));
        if (!byHand) {
            SCOPED_TRACE("an earlier version's routes opened");
            expectEveryPanelHungPowered(store, true);
        } else {
            SCOPED_TRACE("an earlier version's wiring made by hand opened");
            int64_t named = 0;
            for (const ScreenWall &wall : store.walls()) {
                const ScreenWall *before = findWall(stored, wall.id);
                ASSERT_NE(before, nullptr);
                EXPECT_EQ(wall.powerWiring.toOptional(), before->powerWiring.toOptional()) << "the wiring stands";
            }
            for (const QString &warning : powerWiringWarnings(store.walls(), store.powerStandard())) {
                const QRegularExpressionMatch match =
                    QRegularExpression(QStringLiteral(": (\\d+) panels? on no circuit")).match(warning);
                if (match.hasMatch())
                    named += match.captured(1).toLongLong();
            }
            EXPECT_EQ(named, left);
        }
        if (::testing::Test::HasFailure())
            return;
    }
}

} // namespace
} // namespace vm
