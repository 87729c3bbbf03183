// Projects made only through the store's own operations and the wiring tab's routes open again
// as they were saved: whatever the program writes lies within what opening accepts.

#include "StoreTestSupport.h"

#include "model/ModelLimits.h"
#include "model/ProcessorType.h"
#include "model/ProductType.h"
#include "model/ScreenPorts.h"
#include "model/SignalSectionTexts.h"
#include "store/ProcessorChoice.h"
#include "store/ProjectDocument.h"
#include "wiring/router/WiringHandRouting.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <functional>

namespace vm {
namespace {

// The largest custom panel the product form takes.
CustomProduct largestCustomPanel()
{
    CustomProduct p;
    p.name = QStringLiteral("Largest");
    p.pixelsWide = kMaxCustomPanelPixels;
    p.pixelsTall = kMaxCustomPanelPixels;
    p.panelWidthMM = kMaxCustomPanelSizeMM;
    p.panelHeightMM = kMinCustomPanelSizeMM;
    p.wattsPerPanel = kMaxCustomPanelWatts;
    p.weightLbs = kMaxCustomPanelWeightLbs;
    p.maxNits = kMaxCustomPanelNits;
    return p;
}

// Add Screen, then the editor's writes: size, product (its custom panel when custom) and processor.
QUuid addScreen(ProjectStore &store, ProductType product, ProcessorType processor, int64_t width, int64_t rows,
                const CustomProduct &panel = largestCustomPanel())
{
    const QUuid id = store.addWall();
    store.updateWall(id, [&](ScreenWall &w) {
        w.widthPanels = width;
        w.heightRows = rows;
        w.product = product;
        if (product == ProductType::custom)
            w.customSpec = panel;
    });
    setProcessorType(store, id, processor);
    return id;
}

// Every redundancy a processor offers: signal and processor redundancy, and the Helios's modes.
struct Redundancy
{
    bool signal;
    bool processor;
    HeliosRedundancyMode helios;
};

std::vector<Redundancy> redundanciesOf(ProcessorType processor)
{
    std::vector<Redundancy> out;
    const bool helios = processor == ProcessorType::megapixelHelios;
    for (const bool signal : {false, true}) {
        for (const bool unit : {false, true}) {
            if (!helios) {
                out.push_back({signal, unit, HeliosRedundancyMode::seamlessSwitch});
                continue;
            }
            // A Helios holds the flags its mode sets: the editor and the processor picker
            // write no other pairing, and opening a file settles one.
            for (const HeliosRedundancyMode mode : allCases<HeliosRedundancyMode>()) {
                const RedundancyFlags flags = heliosRedundancyFlags(mode);
                if (flags.redundancy == signal && flags.processorRedundancy == unit)
                    out.push_back({signal, unit, mode});
            }
        }
    }
    return out;
}

// A hand route: the selection bar's Route of the screen's first column from the last port it
// lists, then a click of one more panel onto that port; the first circuit's power likewise.
void wireByHand(ProjectStore &store, QUuid id)
{
    routeMissingPowerWiring(store);
    const ScreenWall screen = *store.wall(id);
    const std::vector<const ScreenWall *> walls{&screen};
    const std::vector<XDPortID> ports = selectionRoutePorts(screen, walls);
    ASSERT_FALSE(ports.empty());
    std::set<PanelCoord> column;
    for (int64_t row = 0; row < screen.heightRows; ++row)
        column.insert(PanelCoord{0, row, id});
    const auto signal = routeSelectionSignal(screen, walls, column, ports.back(), false);
    ASSERT_TRUE(signal.has_value());
    ScreenWall routed = screen;
    routed.signalWiring = signal->wiring;
    routed.signalWiring =
        clickSignalPanel(routed, walls, ports.back(), PanelCoord{screen.widthPanels - 1, 0, id}, true);
    const PowerCircuitAddress circuit{0, 0, 0};
    const auto power = routeSelectionPower(routed, walls, column, circuit, 1e9, true);
    ASSERT_TRUE(power.has_value());
    store.updateWall(id, [&](ScreenWall &w) {
        w.signalWiring = routed.signalWiring;
        w.powerWiring = power->wiring;
    });
}

int64_t largestPortNumber(const std::vector<ScreenWall> &walls)
{
    int64_t largest = 0;
    for (const ScreenWall &w : walls) {
        if (w.signalWiring) {
            for (const SignalPortAssignment &a : w.signalWiring->assignments)
                largest = std::max(largest, a.portID.portNumber);
        }
    }
    return largest;
}

class ProjectRoundTripTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::clearSettings();
        ASSERT_TRUE(dir.isValid());
        store.newProject();
        store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    }

    // Save through the Save command's path, open into a fresh store through Open's: the same
    // project, with no alert.
    void expectOpensAsSaved(const QString &name)
    {
        store.setProjectName(name);
        const QString file = dir.filePath(name + QStringLiteral(".ledproject"));
        ASSERT_TRUE(store.saveProject(file)) << name.toStdString();
        ProjectStore opened;
        test::AlertLog alerts;
        alerts.attach(opened);
        EXPECT_TRUE(opened.openProject(file)) << name.toStdString();
        EXPECT_TRUE(alerts.details.empty()) << name.toStdString() << ": " << (alerts.details.empty() ? std::string() : alerts.details.front().toStdString());
        EXPECT_EQ(opened.walls(), store.walls()) << name.toStdString();
        EXPECT_EQ(opened.projectData(), store.projectData()) << name.toStdString();
    }

    QTemporaryDir dir;
    ProjectStore store;
};

// Every processor with every redundancy it offers, every product, every routing direction and
// every power standard, routed by Route All and by hand.
TEST_F(ProjectRoundTripTest, EveryProcessorRedundancyProductAndStandardOpensAsSaved)
{
    const auto &products = allCases<ProductType>();
    const auto &standards = allCases<PowerStandard>();
    const auto &directions = allCases<WiringRoutingMode>();
    size_t next = 0;
    int64_t largestPort = 0;
    for (const ProcessorType processor : allCases<ProcessorType>()) {
        store.newProject();
        for (const Redundancy &r : redundanciesOf(processor)) {
            const ProductType product = products[next % products.size()];
            // Enough panels for every port of a unit and more units, a projector row kept small.
            const QUuid id = addScreen(store, product, processor, product == ProductType::projector ? 3 : 40, 10);
            store.updateWall(id, [&](ScreenWall &w) {
                w.redundancy = r.signal;
                w.processorRedundancy = r.processor;
                w.heliosRedundancyMode = r.helios;
                w.screenPowerStandard = standards[next % standards.size()];
            });
            ++next;
        }
        // A panel per port and a unit's canvas of them: every output of a unit numbered.
        CustomProduct strip = largestCustomPanel();
        strip.pixelsWide = 800;
        strip.pixelsTall = 800;
        const QUuid full = addScreen(store, ProductType::custom, processor, 20, 10, strip);
        store.updateWall(full, [](ScreenWall &w) { w.redundancy = true; });
        routeAllScreens(store, directions[size_t(processor == ProcessorType::megapixelHelios ? 0 : next) % directions.size()]);
        largestPort = std::max(largestPort, largestPortNumber(store.walls()));

        const QUuid handWired = store.addWall();
        store.updateWall(handWired, [](ScreenWall &w) {
            w.widthPanels = 12;
            w.heightRows = 4;
            w.extraProcessors = kMaxExtraProcessors;
            w.processorRedundancy = true;
        });
        setProcessorType(store, handWired, processor);
        wireByHand(store, handWired);
        // Who made each power wiring is saved with it and read back.
        ASSERT_TRUE(store.wall(full)->powerWiring && store.wall(handWired)->powerWiring);
        EXPECT_TRUE(store.wall(full)->powerWiring->routedUnder);
        EXPECT_TRUE(store.wall(handWired)->powerWiring->handMade);
        expectOpensAsSaved(shortName(processor));
    }
    // The table reached the highest port number opening accepts (an X40's fortieth output).
    EXPECT_EQ(largestPort, kMaxPortNumber);
}

TEST_F(ProjectRoundTripTest, ManyScreensGroupsPoolsAndTheLargestSizesOpenAsSaved)
{
    struct Case
    {
        const char *what;
        std::function<void(ProjectStore &)> build;
    };
    const Case cases[] = {
        {"Add Screen twenty times",
         [](ProjectStore &s) {
             for (int i = 0; i < 20; ++i)
                 s.addWall();
         }},
        {"the largest screen and canvas the editor takes",
         [](ProjectStore &s) {
             const QUuid id = addScreen(s, ProductType::custom, ProcessorType::colorlightX40, kMaxPanelsPerSide,
                                        kMaxPanelsPerSide);
             s.updateWall(id, [](ScreenWall &w) {
                 w.manualCanvasWidth = kMaxCanvasPixelMagnitude;
                 w.manualCanvasHeight = kMaxCanvasPixelMagnitude;
                 w.manualCanvasOffsetX = kMaxCanvasPixelMagnitude;
                 w.canvasSplitRows = kMaxCanvasSplitCount;
                 w.canvasRowSpacingY = kMaxCanvasPixelMagnitude;
                 w.brightnessPercent = kMaxBrightnessPercent;
                 w.firstRowHalf = true;
                 w.lastRowHalf = true;
             });
             routeAllScreens(s, WiringRoutingMode::tlRowMajor);
         }},
        {"wide screens combined, in a pool with another group",
         [](ProjectStore &s) {
             std::vector<QUuid> wide;
             for (int i = 0; i < 6; ++i)
                 wide.push_back(addScreen(s, ProductType::custom, ProcessorType::novaMCTRL4K, kMaxPanelsPerSide, 1));
             s.combineScreens(wide[0], {wide.begin() + 1, wide.end()});
             const QUuid a = addScreen(s, ProductType::graphite, ProcessorType::novaMCTRL4K, 30, 8);
             const QUuid b = addScreen(s, ProductType::graphite, ProcessorType::novaMCTRL4K, 30, 8);
             s.combineScreens(a, {b});
             s.linkProcessorPool(a, wide[0]);
             s.addScreenToGroup(*s.wall(a)->processorGroupID, *s.wall(a));
             routeAllScreens(s, WiringRoutingMode::brColMajor);
         }},
    };
    for (const Case &c : cases) {
        store.newProject();
        c.build(store);
        expectOpensAsSaved(QString::fromUtf8(c.what));
    }
}

// A screen cut into row sections whose columns are taller than the raster: saved after Route All
// and opened again, its wiring stands for the same 9 units, none flagged.
TEST_F(ProjectRoundTripTest, ARowSectionedScreensWiringAndUnitsOpenAsSaved)
{
    const QUuid id = addScreen(store, ProductType::graphite, ProcessorType::bromptonM2B, 8, 9);
    store.updateWall(id, [](ScreenWall &w) {
        w.redundancy = true;
        w.canvasSplitRows = 2;
        w.canvasRowSpacingY = 135;
    });
    routeAllScreens(store, WiringRoutingMode::tlRowMajor);
    expectOpensAsSaved(QStringLiteral("Row sections"));

    ProjectStore opened;
    ASSERT_TRUE(opened.openProject(dir.filePath(QStringLiteral("Row sections.ledproject"))));
    const std::vector<ProcessorGroupRef> entries = opened.processorGroupRefs();
    ASSERT_EQ(entries.size(), 1u);
    const GroupMembers members = entries.front().members();
    EXPECT_FALSE(signalWiringOverrunsUnits(members));
    EXPECT_EQ(wiredProcessorCount(members), 9);
    EXPECT_EQ(unitPlan(members).mainUnits, 9);
}

// Bands of rows side by side, each taller than the M2B's raster: 2 units a band.
TEST_F(ProjectRoundTripTest, AColumnBandedScreensWiringAndUnitsOpenAsSaved)
{
    const QUuid id = addScreen(store, ProductType::graphite, ProcessorType::bromptonM2B, 3, 8);
    store.updateWall(id, [](ScreenWall &w) {
        w.redundancy = true;
        w.canvasSplitCols = 2;
        w.canvasColSpacingX = 168;
    });
    routeAllScreens(store, WiringRoutingMode::tlColMajor);
    const std::optional<ScreenWall> routed = store.wall(id);
    ASSERT_TRUE(routed && routed->signalWiring);
    expectOpensAsSaved(QStringLiteral("Column bands"));

    ProjectStore opened;
    ASSERT_TRUE(opened.openProject(dir.filePath(QStringLiteral("Column bands.ledproject"))));
    const std::vector<ProcessorGroupRef> entries = opened.processorGroupRefs();
    ASSERT_EQ(entries.size(), 1u);
    const GroupMembers members = entries.front().members();
    ASSERT_TRUE(members.front()->signalWiring);
    EXPECT_EQ(members.front()->signalWiring->assignments, routed->signalWiring->assignments);
    EXPECT_EQ(canvasWidth(*members.front()), canvasWidth(*routed));
    EXPECT_EQ(canvasHeight(*members.front()), canvasHeight(*routed));
    EXPECT_FALSE(signalWiringOverrunsUnits(members));
    EXPECT_EQ(wiredProcessorCount(members), 4);
    EXPECT_EQ(unitPlan(members).mainUnits, 4);
}

// A one-picture group beside a member in bands of rows, drawn whole at its place and wider than
// the M2B's raster: saved after Route All and opened again, its wiring stands for the same 2
// units, the canvas reads the same, and nothing is flagged.
TEST_F(ProjectRoundTripTest, AGroupWithABandedMembersWiringAndUnitsOpenAsSaved)
{
    const QUuid banded = addScreen(store, ProductType::lightkingRD39, ProcessorType::bromptonM2B, 16, 2);
    const QUuid other = addScreen(store, ProductType::lightkingRD39, ProcessorType::bromptonM2B, 2, 2);
    store.combineScreens(banded, {other});
    const std::optional<QUuid> group = store.wall(banded)->processorGroupID;
    ASSERT_TRUE(group);
    store.setGroupModes(*group, false, true);
    store.updateGroupWalls(*group, [](ScreenWall &w) { w.redundancy = false; });
    store.setGroupPanelPosition(other, 2100, 0);
    store.updateWall(banded, [](ScreenWall &w) {
        w.canvasSplitCols = 2;
        w.canvasColSpacingX = 100;
    });
    routeAllScreens(store, WiringRoutingMode::tlColMajor);
    const std::optional<ScreenWall> routed = store.wall(banded);
    ASSERT_TRUE(routed && routed->signalWiring);
    const std::vector<ProcessorGroupRef> before = store.processorGroupRefs();
    ASSERT_EQ(before.size(), 1u);
    const int64_t width = canvasWidth(before.front().members());
    const int64_t height = canvasHeight(before.front().members());
    EXPECT_EQ(unitPlan(before.front().members()).mainUnits, 2);
    expectOpensAsSaved(QStringLiteral("Banded member"));

    ProjectStore opened;
    ASSERT_TRUE(opened.openProject(dir.filePath(QStringLiteral("Banded member.ledproject"))));
    const std::vector<ProcessorGroupRef> entries = opened.processorGroupRefs();
    ASSERT_EQ(entries.size(), 1u);
    const GroupMembers members = entries.front().members();
    ASSERT_EQ(members.size(), 2u);
    ASSERT_TRUE(members.front()->signalWiring);
    EXPECT_EQ(members.front()->signalWiring->assignments, routed->signalWiring->assignments);
    EXPECT_EQ(canvasWidth(members), width);
    EXPECT_EQ(canvasHeight(members), height);
    EXPECT_FALSE(signalWiringOverrunsUnits(members));
    EXPECT_EQ(wiredProcessorCount(members), 2);
    EXPECT_EQ(unitPlan(members).mainUnits, 2);
}

} // namespace
} // namespace vm
