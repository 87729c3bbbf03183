// The processor reasons are kept on a thread under all they read (reasonInputs): a screen that
// differs from one read before only in what the key sets aside reads the kept reasons, and those
// must be its own. Each is set against the screen's reasons worked out on a thread of its own,
// which keeps nothing. A large screen's other routing directions are planned side by side.

#include <gtest/gtest.h>

#include "model/ScreenPorts.h"
#include "model/SignalWiringData.h"
#include "model/plan/UnitPlanner.h"

#include "support/FieldsNoPlanReads.h"
#include "support/ScreenBuilder.h"
#include "support/SeededGenerator.h"

#include <QUuid>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace vm;

namespace {

std::optional<QString> afresh(const ScreenWall &wall)
{
    std::optional<QString> reasons;
    std::thread([&] { reasons = processorWarnings(wall); }).join();
    return reasons;
}

// Shapes whose reasons say much: several units, row sections or bands under a window, a split
// column, half rows, corner tiles, places left from a group and a group held now and then.
ScreenWall generatedShape(test::SeededGenerator &gen)
{
    const ProductType products[] = {ProductType::graphite, ProductType::blackOnyx, ProductType::roeBO2,
                                    ProductType::roeDiamond26};
    ScreenWall wall = test::makeScreen(products[gen.between(0, 3)], gen.between(4, 60), gen.between(1, 12));
    const ProcessorType processors[] = {ProcessorType::bromptonM2B, ProcessorType::bromptonSX40,
                                        ProcessorType::novaMCTRL4K, ProcessorType::colorlightX4,
                                        ProcessorType::novaVX4S};
    wall.processorType = processors[gen.between(0, 4)];
    wall.wiringRoutingMode = gen.anyCase<WiringRoutingMode>();
    wall.portFormula = gen.anyCase<PortFormula>();
    wall.redundancy = gen.chance(30);
    wall.processorRedundancy = gen.chance(20);
    wall.lastRowHalf = gen.chance(10);
    if (gen.chance(10))
        wall.cornerTiles = {gen.anyCase<CornerPosition>()};
    if (const int64_t layout = gen.between(0, 9); layout <= 4)
        wall.canvasSplitRows = gen.between(2, 4);
    else if (layout <= 6)
        wall.canvasSplitCols = gen.between(2, 3);
    if (gen.chance(50)) {
        wall.manualCanvasWidth = gen.between(200, 9000);
        if (gen.chance(50))
            wall.manualCanvasHeight = gen.between(200, 4000);
        wall.manualCanvasOffsetX = gen.chance(50) ? gen.between(-400, 2000) : 0;
        wall.manualCanvasOffsetY = gen.chance(50) ? gen.between(-400, 2000) : 0;
    }
    if (gen.chance(20))
        wall.canvasSplitCol = gen.between(1, wall.widthPanels);
    if (gen.chance(30)) {
        wall.groupPanelCol = gen.between(0, 3000);
        wall.groupPanelRow = gen.between(0, 1500);
    }
    if (gen.chance(30))
        wall.processorGroupID = QUuid::createUuid();
    return wall;
}

using Edit = test::WallFieldEdit;

// What the key sets aside. A field the reasons come to read must leave this list (and the key)
// or this test fails.
std::vector<Edit> setAside()
{
    return test::fieldsNoPlanReads();
}

// Every other field, each read by the reasons: an edit of one gives another key.
std::vector<Edit> readFields()
{
    return {
        {"width", [](ScreenWall &w) { ++w.widthPanels; }},
        {"height", [](ScreenWall &w) { ++w.heightRows; }},
        {"half rows", [](ScreenWall &w) { w.firstRowHalf = !w.firstRowHalf; }},
        {"product", [](ScreenWall &w) { w.product = w.product == ProductType::graphite ? ProductType::roeBO2 : ProductType::graphite; }},
        {"processor", [](ScreenWall &w) { w.processorType = w.processorType == ProcessorType::novaVX4S ? ProcessorType::bromptonSX40 : ProcessorType::novaVX4S; }},
        {"frame rate", [](ScreenWall &w) { w.frequency = Frequency::hz120; }},
        {"bit depth", [](ScreenWall &w) { w.bitDepth = BitDepth::bit12; }},
        {"port formula", [](ScreenWall &w) { w.portFormula = w.portFormula == PortFormula::simplest ? PortFormula::mostEfficient : PortFormula::simplest; }},
        {"routing direction", [](ScreenWall &w) { w.wiringRoutingMode = w.wiringRoutingMode == WiringRoutingMode::tlRowMajor ? WiringRoutingMode::brColMajor : WiringRoutingMode::tlRowMajor; }},
        {"signal redundancy", [](ScreenWall &w) { w.redundancy = !w.redundancy; }},
        {"processor redundancy", [](ScreenWall &w) { w.processorRedundancy = !w.processorRedundancy; }},
        {"tiles", [](ScreenWall &w) { w.cornerTiles = {CornerPosition::tl}; }},
        {"row sections", [](ScreenWall &w) { w.canvasSplitRows = w.canvasSplitRows >= 2 ? 1 : 3; }},
        {"row sections' spacing", [](ScreenWall &w) { w.canvasRowSpacingY += 40; }},
        {"column sections", [](ScreenWall &w) { w.canvasSplitCols = w.canvasSplitCols >= 2 ? 1 : 2; }},
        {"column sections' spacing", [](ScreenWall &w) { w.canvasColSpacingX += 40; }},
        {"window width", [](ScreenWall &w) {
             w.manualCanvasWidth = w.manualCanvasWidth ? std::nullopt : std::optional<int64_t>(1500);
         }},
        {"window height", [](ScreenWall &w) {
             w.manualCanvasHeight = w.manualCanvasHeight ? std::nullopt : std::optional<int64_t>(900);
         }},
        {"window across", [](ScreenWall &w) { w.manualCanvasOffsetX += 96; }},
        {"window down", [](ScreenWall &w) { w.manualCanvasOffsetY += 48; }},
        {"split column", [](ScreenWall &w) {
             w.canvasSplitCol = w.canvasSplitCol ? std::nullopt : std::optional<int64_t>(w.widthPanels / 2);
         }},
        {"split part's place", [](ScreenWall &w) {
             w.canvasSplitOffsetX += 1000;
             w.canvasSplitOffsetY += 500;
         }},
        {"places on a group's canvas", [](ScreenWall &w) {
             w.groupPanelCol += 384;
             w.groupPanelRow += 192;
         }},
        {"group canvas y", [](ScreenWall &w) { w.groupCanvasY = w.groupCanvasY ? 0 : 700; }},
        {"joins or leaves a group", [](ScreenWall &w) {
             w.processorGroupID = w.processorGroupID ? std::nullopt : std::optional(QUuid::createUuid());
         }},
        {"group modes", [](ScreenWall &w) {
             w.groupMirrorMode = !w.groupMirrorMode;
             w.groupUnifiedMode = !w.groupMirrorMode;
         }},
        {"custom and projector specs", [](ScreenWall &w) {
             w.customSpec = CustomProduct{};
             w.customSpec->pixelsWide = 77;
             w.projectorSpec = ProjectorSpec{};
         }},
    };
}

} // namespace

// Two screens with one key read one text, worked out afresh or kept: a field the reasons read
// but their key leaves out (or sets aside) gives two texts under one key and fails here.
TEST(ProcessorReasonsKept, ScreensWithOneKeyReadOneTextAfreshAndKept)
{
    test::SeededGenerator gen(0x5e4a17u);
    int said = 0;
    int sameKey = 0;
    for (int i = 0; i < 30; ++i) {
        const ScreenWall wall = generatedShape(gen);
        const std::optional<QString> own = afresh(wall);
        said += own.has_value();
        std::vector<Edit> edits = setAside();
        for (Edit &e : readFields())
            edits.push_back(std::move(e));
        for (size_t k = 0; k < edits.size(); ++k) {
            const Edit &e = edits[k];
            SCOPED_TRACE("shape " + std::to_string(i) + ", " + e.name);
            ScreenWall other = wall;
            e.edit(other);
            const bool oneKey = reasonInputs(other) == reasonInputs(wall);
            if (k < setAside().size()) {
                ASSERT_TRUE(oneKey) << "what the key sets aside";
            }
            const std::optional<QString> otherOwn = afresh(other);
            if (oneKey) {
                ++sameKey;
                EXPECT_EQ(otherOwn, own) << "one key, two texts";
            }
            // On one thread the second reads what the first left.
            std::optional<QString> kept;
            std::thread([&] {
                (void)processorWarnings(wall);
                kept = processorWarnings(other);
            }).join();
            EXPECT_EQ(kept, otherOwn);
        }
    }
    EXPECT_GT(said, 10);
    EXPECT_GE(sameKey, 30 * int(setAside().size()));
}

// A screen of thousands of panels has its other directions planned side by side: the reasons name
// the fewest any of them takes, as each direction's own plan gives it.
TEST(ProcessorReasonsKept, ALargeScreensOtherDirectionsPlannedSideBySideGiveTheFewest)
{
    // Diamond 2.6 (128 px) 120 × 12 in 6 row sections on X4, routed row by row from the top left.
    ScreenWall wall = test::makeScreen(ProductType::roeDiamond26, 120, 12);
    wall.processorType = ProcessorType::colorlightX4;
    wall.canvasSplitRows = 6;
    wall.wiringRoutingMode = WiringRoutingMode::tlRowMajor;
    ASSERT_GE(wall.widthPanels * wall.heightRows, 1000);
    const int64_t routed = planUnits(wall, wall.wiringRoutingMode)->units;
    int64_t fewest = routed;
    for (const WiringRoutingMode mode : allCases<WiringRoutingMode>())
        fewest = std::min(fewest, planUnits(wall, mode)->units);
    const std::optional<QString> reasons = afresh(wall);
    ASSERT_TRUE(reasons.has_value());
    EXPECT_EQ(processorWarnings(wall), reasons);
    const QString other = QStringLiteral(" %1 unit").arg(fewest);
    if (fewest < routed) {
        EXPECT_TRUE(reasons->contains(QStringLiteral("; ")) && reasons->contains(other)) << reasons->toStdString();
    } else {
        EXPECT_FALSE(reasons->contains(QStringLiteral("routed "))) << reasons->toStdString();
    }
}
