// Generated screens and groups, routed in all eight directions: every routable panel sits in
// exactly one primary chain or in the unrouted list, no port is used twice, and the unrouted
// list is what the stored-wiring check derives from the result.

#include <gtest/gtest.h>

#include "model/ProcessorGroup.h"
#include "model/UnwiredPanels.h"
#include "wiring/router/WiringAutoRouter.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

using namespace vm;
namespace R = vm::WiringAutoRouter;

namespace {

// A small fixed-seed generator (splitmix64), so every run and platform sees the same screens.
class Generator
{
public:
    explicit Generator(uint64_t seed) : m_state(seed) {}

    uint64_t next()
    {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int64_t between(int64_t low, int64_t high) { return low + int64_t(next() % uint64_t(high - low + 1)); }
    bool chance(int percent) { return between(1, 100) <= percent; }
    template <class E>
    E anyCase()
    {
        const auto &cases = allCases<E>();
        return cases[size_t(between(0, int64_t(cases.size()) - 1))];
    }

private:
    uint64_t m_state;
};

ScreenWall randomWall(Generator &gen, int64_t groupCol)
{
    ScreenWall wall;
    wall.widthPanels = gen.chance(5) ? 0 : gen.between(1, 24);
    wall.heightRows = gen.chance(5) ? 0 : gen.between(1, 12);
    wall.product = gen.chance(40) ? ProductType::graphite : gen.anyCase<ProductType>();
    if (wall.product == ProductType::custom && gen.chance(70)) {
        CustomProduct spec;
        spec.pixelsWide = gen.between(16, 1200);
        spec.pixelsTall = gen.between(16, 1200);
        wall.customSpec = spec;
    }
    wall.firstRowHalf = gen.chance(20);
    wall.lastRowHalf = gen.chance(20);
    for (const CornerPosition corner : allCases<CornerPosition>()) {
        if (gen.chance(15))
            wall.cornerTiles.insert(corner);
    }
    for (const TrianglePosition triangle : allCases<TrianglePosition>()) {
        if (gen.chance(10))
            wall.triangleTiles.insert(triangle);
    }
    if (gen.chance(10) && wall.widthPanels > 2) {
        // A manual canvas window that leaves some columns and rows out.
        wall.manualCanvasWidth = gen.between(1, 4000);
        wall.manualCanvasHeight = gen.between(1, 3000);
        wall.manualCanvasOffsetX = gen.between(0, 400);
        wall.manualCanvasOffsetY = gen.between(0, 400);
    }
    wall.groupPanelCol = groupCol;
    wall.groupPanelRow = gen.between(0, 3);
    return wall;
}

// The settings the first screen speaks with, written into every member as the editor does.
void applyGroupSettings(Generator &gen, std::vector<ScreenWall> &walls)
{
    const ProcessorType processor = gen.anyCase<ProcessorType>();
    const bool redundancy = gen.chance(50);
    const bool processorRedundancy = gen.chance(25);
    const HeliosRedundancyMode heliosMode = gen.anyCase<HeliosRedundancyMode>();
    const PortFormula formula = gen.anyCase<PortFormula>();
    const Frequency frequency = gen.chance(50) ? Frequency::hz60 : gen.anyCase<Frequency>();
    const BitDepth depth = gen.chance(50) ? BitDepth::bit10 : gen.anyCase<BitDepth>();
    const int layout = int(gen.between(0, 2)); // plain, mirrored, unified
    const QUuid group = QUuid::createUuid();
    for (ScreenWall &wall : walls) {
        wall.processorType = processor;
        wall.redundancy = redundancy;
        wall.processorRedundancy = processorRedundancy;
        wall.heliosRedundancyMode = heliosMode;
        wall.portFormula = formula;
        wall.frequency = frequency;
        wall.bitDepth = depth;
        wall.extraProcessors = gen.between(0, 2);
        if (walls.size() > 1) {
            wall.processorGroupID = group;
            wall.groupMirrorMode = layout == 1;
            wall.groupUnifiedMode = layout == 2;
        }
    }
}

std::vector<ScreenWall> randomScreens(Generator &gen)
{
    const int64_t count = gen.chance(60) ? 1 : gen.between(2, 4);
    std::vector<ScreenWall> walls;
    int64_t col = 0;
    for (int64_t i = 0; i < count; ++i) {
        walls.push_back(randomWall(gen, col));
        col += walls.back().widthPanels + gen.between(0, 2);
    }
    applyGroupSettings(gen, walls);
    return walls;
}

// The primary assignments: processor-redundancy copies (the second half) and the backup that
// follows each primary are checked and set aside.
std::vector<SignalPortAssignment> primaries(const std::vector<ScreenWall> &walls,
                                            const std::vector<SignalPortAssignment> &assignments)
{
    const ScreenWall &first = walls.front();
    const int64_t units = R::processorUnitsNeeded(walls);
    std::vector<SignalPortAssignment> main = assignments;
    if (first.processorRedundancy) {
        EXPECT_EQ(assignments.size() % 2, 0u);
        const size_t half = assignments.size() / 2;
        main.assign(assignments.begin(), assignments.begin() + half);
        for (size_t i = 0; i < half; ++i) {
            SignalPortAssignment copy = main[i];
            copy.portID.processorIndex += units;
            EXPECT_EQ(assignments[half + i], copy) << "copy " << i;
        }
    }
    for (const SignalPortAssignment &a : main) {
        EXPECT_GE(a.portID.processorIndex, 0);
        EXPECT_LT(a.portID.processorIndex, units);
    }

    const bool helios = first.processorType == ProcessorType::megapixelHelios;
    const bool backups = first.redundancy
                         && !(helios && (first.heliosRedundancyMode == HeliosRedundancyMode::none
                                         || first.heliosRedundancyMode == HeliosRedundancyMode::dualHelios));
    if (!backups)
        return main;
    EXPECT_EQ(main.size() % 2, 0u);
    std::vector<SignalPortAssignment> out;
    for (size_t i = 0; i + 1 < main.size(); i += 2) {
        EXPECT_EQ(main[i + 1].panelChain, R::reverseChain(main[i].panelChain)) << "backup " << i + 1;
        out.push_back(main[i]);
    }
    return out;
}

void checkRouting(const std::vector<ScreenWall> &walls, WiringRoutingMode mode)
{
    const R::SignalRouting routing = R::autoRouteSignalDetailed(walls, mode, false);
    EXPECT_EQ(R::autoRouteSignal(walls, mode, false), routing.assignments);

    std::unordered_set<XDPortID> ports;
    for (const SignalPortAssignment &a : routing.assignments) {
        EXPECT_TRUE(ports.insert(a.portID).second) << "port used twice: " << a.portID.label().toStdString();
        EXPECT_FALSE(a.panelChain.empty());
    }

    std::unordered_map<PanelCoord, int> seen;
    for (const SignalPortAssignment &a : primaries(walls, routing.assignments)) {
        for (const PanelCoord &panel : a.panelChain)
            ++seen[panel];
    }
    for (const PanelCoord &panel : routing.unroutedPanels)
        ++seen[panel];
    size_t routable = 0;
    for (const ScreenWall &wall : walls) {
        for (const PanelCoord &panel : routablePanels(wall)) {
            ++routable;
            const auto found = seen.find(panel);
            EXPECT_TRUE(found != seen.end() && found->second == 1)
                << "panel " << panel.col << "," << panel.row << " held " << (found == seen.end() ? 0 : found->second)
                << " times";
        }
    }
    EXPECT_EQ(seen.size(), routable) << "panels that are not routable were routed";

    std::vector<PanelCoord> unrouted = routing.unroutedPanels;
    std::vector<PanelCoord> derived = unwiredPanels(walls, SignalWiringData{routing.assignments});
    std::sort(unrouted.begin(), unrouted.end());
    std::sort(derived.begin(), derived.end());
    EXPECT_EQ(unrouted, derived);
}

} // namespace

TEST(SignalRoutingInvariant, GeneratedScreensInEveryDirection)
{
    Generator gen(20240611);
    int withUnrouted = 0;
    for (int round = 0; round < 400; ++round) {
        const std::vector<ScreenWall> walls = randomScreens(gen);
        SCOPED_TRACE(testing::Message() << "round " << round << ", " << walls.size() << " screens, "
                                        << storedText(walls.front().processorType).toStdString());
        EXPECT_EQ(R::processorUnitsNeeded(walls),
                  routingUnitCount(ProcessorGroup{walls.front().processorGroupID, walls}));
        for (const WiringRoutingMode mode : allCases<WiringRoutingMode>()) {
            SCOPED_TRACE(caseName(mode).toStdString());
            checkRouting(walls, mode);
            if (::testing::Test::HasFailure())
                return;
        }
        if (!R::autoRouteSignalDetailed(walls, WiringRoutingMode::brColMajor, false).unroutedPanels.empty())
            ++withUnrouted;
    }
    // The generator must reach the overflow paths too, or the test proves little.
    EXPECT_GT(withUnrouted, 20);
}
