#include "StoreTestSupport.h"

#include "model/GearTemplateLibrary.h"
#include "model/ProductType.h"
#include "model/UnwiredPanels.h"
#include "wiring/router/WiringAutoRouter.h"
#include "store/DefaultLogo.h"
#include "support/FileSystemFixtures.h"
#include "support/ProcessMemory.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <type_traits>

namespace vm {
namespace {

// The wait for a background save only catches one that never ends; sanitizers slow it several
// times over.
constexpr int kSaveWaitMs = test::kSanitized ? 60000 : 10000;

using test::RouteCall;

class EditCycleTest : public ::testing::Test
{
protected:
    // Before the members of a derived fixture are made: a store reads the settings at once.
    EditCycleTest() { test::clearSettings(); }
};

TEST_F(EditCycleTest, SetUpReadsDefaultsAndHoldsOneScreenAndTheDefaultLogo)
{
    ProjectStore store;
    EXPECT_EQ(store.projectName(), QStringLiteral("New LED Project"));
    ASSERT_EQ(store.walls().size(), 1u);
    EXPECT_EQ(store.walls().front().widthPanels, ScreenWall{}.widthPanels);
    ASSERT_EQ(store.logos().size(), 1u);
    EXPECT_EQ(store.logos().front().name, QStringLiteral("Default Logo"));
    EXPECT_FALSE(store.selectedLogoID().has_value());
    EXPECT_TRUE(store.gearTemplates().empty());
    EXPECT_FALSE(store.useMetric());
    EXPECT_EQ(store.powerStandard(), PowerStandard::usa);
    EXPECT_EQ(store.globalBrightness(), 100.0);
    EXPECT_FALSE(store.isDirty());
    EXPECT_FALSE(store.isAutoSaveScheduled());
    EXPECT_TRUE(store.lastSignalLayoutSnapshot().isEmpty());
    EXPECT_FALSE(store.currentProjectURL().has_value());
    // Views read the screens but cannot change them in place.
    static_assert(std::is_const_v<std::remove_reference_t<decltype(store.walls())>>);
}

TEST_F(EditCycleTest, DefaultLogoIsAnImageOfOurOwn)
{
    const auto &bytes = defaultLogoImageData();
    ASSERT_TRUE(bytes.has_value());
    const QImage image = QImage::fromData(*bytes, "PNG");
    EXPECT_EQ(image.size(), QSize(800, 850));
    EXPECT_TRUE(image.hasAlphaChannel());
    // Every entry is new: a fresh id each time.
    EXPECT_NE(makeDefaultLogoEntry()->id, makeDefaultLogoEntry()->id);
}

TEST_F(EditCycleTest, StoredSettingsAreReadAtSetUp)
{
    struct Case
    {
        QVariant powerStandard;
        QVariant brightness;
        PowerStandard expectedStandard;
        double expectedBrightness;
    };
    const Case cases[] = {
        {QStringLiteral("EU32_1P"), 0.0, PowerStandard::euroHeavy1P, 100.0},
        {QStringLiteral("EU16"), 75.0, PowerStandard::euroLight, 75.0},
        {QStringLiteral("eu16"), QStringLiteral("dim"), PowerStandard::usa, 100.0}, // no case-folding; unreadable
        {QVariant(), QStringLiteral("nan"), PowerStandard::usa, 100.0},
    };
    for (const Case &c : cases) {
        test::clearSettings();
        QSettings settings;
        if (c.powerStandard.isValid())
            settings.setValue(QStringLiteral("powerStandard"), c.powerStandard);
        settings.setValue(QStringLiteral("globalBrightness"), c.brightness);
        settings.setValue(QStringLiteral("useMetric"), true);
        ProjectStore store;
        EXPECT_EQ(store.powerStandard(), c.expectedStandard) << c.powerStandard.toString().toStdString();
        EXPECT_EQ(store.globalBrightness(), c.expectedBrightness) << c.brightness.toString().toStdString();
        EXPECT_TRUE(store.useMetric());
    }
}

TEST_F(EditCycleTest, UserSettingsAreStoredAndNeverMarkTheProjectDirty)
{
    ProjectStore store;
    store.setPowerStandard(PowerStandard::euroHeavy1P);
    store.setUseMetric(true);
    store.setGlobalBrightness(42.5);
    QSettings settings;
    EXPECT_EQ(settings.value(QStringLiteral("powerStandard")).toString(), QStringLiteral("EU32_1P"));
    EXPECT_TRUE(settings.value(QStringLiteral("useMetric")).toBool());
    EXPECT_EQ(settings.value(QStringLiteral("globalBrightness")).toDouble(), 42.5);
    EXPECT_FALSE(store.isDirty());
    EXPECT_FALSE(store.isAutoSaveScheduled());
    ProjectStore again;
    EXPECT_EQ(again.powerStandard(), PowerStandard::euroHeavy1P);
    EXPECT_EQ(again.globalBrightness(), 42.5);
}

// A slider sets the brightness on every step: the file is written once after the steps (and
// when the store goes), not once per step, and holds the last value.
TEST_F(EditCycleTest, BrightnessStepsReachTheSettingsFileOnceSettled)
{
    const QString file = QSettings().fileName();
    const auto onDisk = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    {
        ProjectStore store;
        for (const double percent : {10.0, 20.0, 55.0})
            store.setGlobalBrightness(percent);
        QCoreApplication::processEvents();
        EXPECT_FALSE(onDisk().contains(QStringLiteral("globalBrightness=55")));
        EXPECT_EQ(QSettings().value(QStringLiteral("globalBrightness")).toDouble(), 55);
        ASSERT_TRUE(test::waitUntil([&] { return onDisk().contains(QStringLiteral("globalBrightness=55")); }));
        store.setGlobalBrightness(65);
    }
    EXPECT_TRUE(onDisk().contains(QStringLiteral("globalBrightness=65")));
}

TEST_F(EditCycleTest, EveryProjectWriterMarksDirtyAndStartsTheAutosave)
{
    const std::pair<const char *, std::function<void(ProjectStore &)>> writers[] = {
        {"projectName", [](ProjectStore &s) { s.setProjectName(QStringLiteral("Show")); }},
        {"walls", [](ProjectStore &s) { s.setWalls(s.walls()); }},
        {"updateWall", [](ProjectStore &s) { s.updateWall(s.walls().front().id, [](ScreenWall &w) { w.name = "A"; }); }},
        {"logos", [](ProjectStore &s) { s.setLogos({}); }},
        {"selectedLogoID", [](ProjectStore &s) { s.setSelectedLogoID(std::nullopt); }},
        {"summaryPDFVersion", [](ProjectStore &s) { s.setSummaryPDFVersion(2); }},
        {"mediaGuideVersion", [](ProjectStore &s) { s.setMediaGuideVersion(3); }},
        {"manualAdditions", [](ProjectStore &s) { s.setManualAdditions({ManualAddition{}}); }},
        {"gearOverrides", [](ProjectStore &s) { s.setGearOverrides({{QStringLiteral("Cable"), GearOverride{4, 1}}}); }},
        {"gearTemplates", [](ProjectStore &s) { s.setGearTemplates({}); }},
        {"overlayShowTitles", [](ProjectStore &s) { s.setOverlayShowTitles(false); }},
        {"overlayShowLogo", [](ProjectStore &s) { s.setOverlayShowLogo(false); }},
        {"overlayShowProcessorZones", [](ProjectStore &s) { s.setOverlayShowProcessorZones(false); }},
        {"overlayShowCoords", [](ProjectStore &s) { s.setOverlayShowCoords(false); }},
        {"overlayShowLabels", [](ProjectStore &s) { s.setOverlayShowLabels(false); }},
        {"overlayShowGuides", [](ProjectStore &s) { s.setOverlayShowGuides(false); }},
        {"overlayShowSmpte", [](ProjectStore &s) { s.setOverlayShowSmpte(false); }},
        {"addLogo", [](ProjectStore &s) { s.addLogo(QStringLiteral("L"), QByteArray("x")); }},
    };
    for (const auto &[name, write] : writers) {
        ProjectStore store;
        write(store);
        EXPECT_TRUE(store.isDirty()) << name;
        EXPECT_TRUE(store.isAutoSaveScheduled()) << name;
    }
}

TEST_F(EditCycleTest, UpdateWallOfAnUnknownIdChangesNothing)
{
    ProjectStore store;
    const auto before = store.walls();
    EXPECT_FALSE(store.updateWall(QUuid::createUuid(), [](ScreenWall &w) { w.widthPanels = 9; }));
    EXPECT_EQ(store.walls(), before);
    EXPECT_FALSE(store.isDirty());
}

TEST_F(EditCycleTest, NewProjectResetsTheProjectAndEndsClean)
{
    ProjectStore store;
    store.setOverlayShowGuides(false);
    store.setProjectName(QStringLiteral("Old"));
    store.setWalls({test::makeScreen(4, 3).named("A"), test::makeScreen(2, 2).named("B")});
    store.setManualAdditions({ManualAddition{}});
    store.setSummaryPDFVersion(5);
    store.newProject();

    EXPECT_EQ(store.projectName(), QStringLiteral("New LED Project"));
    ASSERT_EQ(store.walls().size(), 1u);
    ASSERT_EQ(store.logos().size(), 1u);
    EXPECT_EQ(store.selectedLogoID(), store.logos().front().id);
    EXPECT_EQ(store.summaryPDFVersion(), 0);
    EXPECT_TRUE(store.manualAdditions().empty());
    EXPECT_EQ(store.gearTemplates(), builtInGearTemplates());
    EXPECT_FALSE(store.overlayShowGuides()); // overlay switches stay as they were
    EXPECT_FALSE(store.isDirty());
    EXPECT_FALSE(store.isAutoSaveScheduled());
    EXPECT_EQ(store.lastSignalLayoutSnapshot(), store.signalLayoutSnapshot());
}

TEST_F(EditCycleTest, LayoutKeyFollowsTheFixedFormForEachScreen)
{
    ProjectStore store;
    ScreenWall a = test::makeScreen(4, 3).named("A");
    ScreenWall b = test::makeScreen(0, 2).named("B");
    b.processorGroupID = QUuid::createUuid();
    store.setWalls({a, b});
    const QStringList parts = store.signalLayoutSnapshot().split(QLatin1Char('|'));
    ASSERT_EQ(parts.size(), 2);
    const QStringList first = parts[0].split(QLatin1Char(':'));
    EXPECT_EQ(first[0], uuidText(a.id));
    EXPECT_EQ(first[1], QStringLiteral("4"));
    EXPECT_EQ(first[2], QStringLiteral("3"));
    EXPECT_EQ(first[12], QStringLiteral("brColMajor"));
    EXPECT_EQ(first[15], QString()); // no group
    EXPECT_EQ(first[18], QStringLiteral("false"));
    const QStringList second = parts[1].split(QLatin1Char(':'));
    EXPECT_EQ(second[15], uuidText(*b.processorGroupID));
    EXPECT_EQ(second[18], QStringLiteral("true")); // empty screen

    store.setWalls({});
    EXPECT_EQ(store.signalLayoutSnapshot(), QString());
}

// A project of a lone LED screen A, a lone LED screen B, a group G of C and D, and a lone
// projector P; every test starts with the layout key already taken and no routing logged.
class RerouteTest : public EditCycleTest
{
protected:
    void SetUp() override
    {
        store.setSignalRouter({});
        a = test::makeScreen(4, 3).named("A");
        b = test::makeScreen(2, 2).named("B");
        c = test::makeScreen(3, 3).named("C");
        d = test::makeScreen(3, 3).named("D");
        c.processorGroupID = d.processorGroupID = QUuid::createUuid();
        c.wiringRoutingMode = WiringRoutingMode::tlRowMajor;
        p = test::makeScreen(2, 1).named("P");
        p.product = ProductType::projector;
        k = test::makeScreen(2, 2).named("K");
        k.product = ProductType::custom;
        k.customSpec = CustomProduct{};
        store.setWalls({a, b, c, d, p, k});
        // Saved and opened again: clean, no timer, the key taken, nothing routed.
        const QString path = dir.filePath(QStringLiteral("Reroute.ledproject"));
        ASSERT_TRUE(store.saveProject(path));
        ASSERT_TRUE(store.openProject(path));
        ASSERT_FALSE(store.isDirty());
        ASSERT_FALSE(store.isAutoSaveScheduled());
        log.clear();
        store.setSignalRouter(test::recordingRouter(log));
    }

    QTemporaryDir dir;
    ProjectStore store;
    std::vector<RouteCall> log;
    ScreenWall a, b, c, d, p, k;
};

TEST_F(RerouteTest, SingleFieldEditsRerouteExactlyWhenTheRouterWouldAnswerDifferently)
{
    struct Case
    {
        const char *field;
        std::function<void(ScreenWall &)> edit;
        bool reroutes;
    };
    const Case cases[] = {
        {"name", [](ScreenWall &w) { w.name = "Renamed"; }, false},
        {"colorIndex", [](ScreenWall &w) { w.colorIndex = 5; }, false},
        {"subgroupID", [](ScreenWall &w) { w.subgroupID = QUuid::createUuid(); }, false},
        {"processorPoolID", [](ScreenWall &w) { w.processorPoolID = QUuid::createUuid(); }, false},
        {"rigging", [](ScreenWall &w) { w.rigging = RiggingMethod::floor; }, false},
        {"brightnessPercent", [](ScreenWall &w) { w.brightnessPercent = 50; }, false},
        {"screenPowerStandard", [](ScreenWall &w) { w.screenPowerStandard = PowerStandard::euroLight; }, false},
        {"pillOffsetFX", [](ScreenWall &w) { w.pillOffsetFX = 0.25; }, false},
        {"customSpec of an LED product", [](ScreenWall &w) { w.customSpec = CustomProduct{}; }, false},
        {"projectorSpec of an LED product", [](ScreenWall &w) { w.projectorSpec = ProjectorSpec{}; }, false},
        {"widthPanels", [](ScreenWall &w) { w.widthPanels = 6; }, true},
        {"heightRows", [](ScreenWall &w) { w.heightRows = 1; }, true},
        {"firstRowHalf", [](ScreenWall &w) { w.firstRowHalf = true; }, true},
        {"lastRowHalf", [](ScreenWall &w) { w.lastRowHalf = true; }, true},
        {"product", [](ScreenWall &w) { w.product = ProductType::blackOnyx; }, true},
        {"frequency", [](ScreenWall &w) { w.frequency = Frequency::hz120; }, true},
        {"bitDepth", [](ScreenWall &w) { w.bitDepth = BitDepth::bit12; }, true},
        {"portFormula", [](ScreenWall &w) { w.portFormula = PortFormula::mostEfficient; }, true},
        {"redundancy", [](ScreenWall &w) { w.redundancy = !w.redundancy; }, true},
        {"processorRedundancy", [](ScreenWall &w) { w.processorRedundancy = true; }, true},
        {"processorType", [](ScreenWall &w) { w.processorType = ProcessorType::megapixelHelios; }, true},
        {"wiringRoutingMode", [](ScreenWall &w) { w.wiringRoutingMode = WiringRoutingMode::blRowMajor; }, true},
        {"groupUnifiedMode", [](ScreenWall &w) { w.groupUnifiedMode = true; }, true},
        {"groupMirrorMode", [](ScreenWall &w) { w.groupMirrorMode = true; }, true},
        {"processorGroupID", [](ScreenWall &w) { w.processorGroupID = QUuid::createUuid(); }, true},
        {"groupPanelCol", [](ScreenWall &w) { w.groupPanelCol = 3; }, true},
        {"groupPanelRow", [](ScreenWall &w) { w.groupPanelRow = 1; }, true},
        // Inputs of the router that a layout key of the nineteen basic values would miss.
        {"heliosSwitchMode", [](ScreenWall &w) { w.heliosSwitchMode = HeliosSwitchMode::oneGbE; }, true},
        {"heliosRedundancyMode", [](ScreenWall &w) { w.heliosRedundancyMode = HeliosRedundancyMode::tileLink; }, true},
        {"cornerTiles", [](ScreenWall &w) { w.cornerTiles = {CornerPosition::tl}; }, true},
        {"triangleTiles", [](ScreenWall &w) { w.triangleTiles = {TrianglePosition::br}; }, true},
        {"bigTriangleTiles", [](ScreenWall &w) { w.bigTriangleTiles = {BigTrianglePosition::bl}; }, true},
        {"manualCanvasWidth", [](ScreenWall &w) { w.manualCanvasWidth = 1920; }, true},
        {"manualCanvasHeight", [](ScreenWall &w) { w.manualCanvasHeight = 1080; }, true},
        {"manualCanvasOffsetX", [](ScreenWall &w) { w.manualCanvasOffsetX = 10; }, true},
        {"manualCanvasOffsetY", [](ScreenWall &w) { w.manualCanvasOffsetY = 10; }, true},
        // The canvas splits and the group canvas size the canvas, and so set the router's units.
        {"canvasSplitRows", [](ScreenWall &w) { w.canvasSplitRows = 2; }, true},
        {"canvasRowSpacingY", [](ScreenWall &w) { w.canvasRowSpacingY = 40; }, true},
        {"canvasSplitCols", [](ScreenWall &w) { w.canvasSplitCols = 2; }, true},
        {"canvasColSpacingX", [](ScreenWall &w) { w.canvasColSpacingX = 40; }, true},
        // A lone screen's split column and its part's place set nothing: the router answers as
        // without them.
        {"canvasSplitCol", [](ScreenWall &w) { w.canvasSplitCol = 2; }, false},
        {"canvasSplitOffsetX", [](ScreenWall &w) { w.canvasSplitOffsetX = 100; }, false},
        {"canvasSplitOffsetY", [](ScreenWall &w) { w.canvasSplitOffsetY = 100; }, false},
        // Without a split column a lone screen stands from its own origin, wherever its place.
        {"groupCanvasY", [](ScreenWall &w) { w.groupCanvasY = 100; }, false},
    };
    for (const Case &c : cases) {
        SetUp();
        store.updateWall(a.id, c.edit);
        EXPECT_TRUE(store.isDirty()) << c.field;
        EXPECT_TRUE(store.isAutoSaveScheduled()) << c.field;
        if (c.reroutes) {
            // A alone: every other screen's layout stands as it was.
            ASSERT_EQ(log.size(), 1u) << c.field;
            EXPECT_EQ(log[0].memberIDs, std::vector<QUuid>{a.id}) << c.field;
        } else {
            EXPECT_TRUE(log.empty()) << c.field;
            EXPECT_FALSE(store.wall(a.id)->signalWiring.has_value()) << c.field;
        }
    }
}

TEST_F(RerouteTest, CustomPanelSizesAndProjectorSettingsRerouteOnlyWhereTheyApply)
{
    struct Case
    {
        const char *field;
        bool onCustomScreen; // else on the projector
        std::function<void(ScreenWall &)> edit;
        bool changesKey;
    };
    const Case cases[] = {
        {"custom pixelsWide", true, [](ScreenWall &w) { w.customSpec->pixelsWide = 256; }, true},
        {"custom pixelsTall", true, [](ScreenWall &w) { w.customSpec->pixelsTall = 128; }, true},
        {"custom wattsPerPanel", true, [](ScreenWall &w) { w.customSpec->wattsPerPanel = 300; }, false},
        {"custom name", true, [](ScreenWall &w) { w.customSpec->name = "X"; }, false},
        {"projector resolution", false,
         [](ScreenWall &w) { w.projectorSpec = ProjectorSpec{ProjectorResolution::fourK, 600, 600}; }, true},
        {"projector overlap", false, [](ScreenWall &w) { w.projectorSpec = ProjectorSpec{ProjectorResolution::hd1080p, 300, 600}; }, true},
    };
    for (const Case &c : cases) {
        SetUp();
        if (!c.onCustomScreen) {
            store.updateWall(p.id, [](ScreenWall &w) { w.projectorSpec = ProjectorSpec{}; });
            log.clear();
        }
        const QString keyBefore = store.lastSignalLayoutSnapshot();
        store.updateWall(c.onCustomScreen ? k.id : p.id, c.edit);
        EXPECT_EQ(store.lastSignalLayoutSnapshot() != keyBefore, c.changesKey) << c.field;
        // The custom screen is routed again when its key changes; a lone projector never is.
        EXPECT_EQ(!log.empty(), c.onCustomScreen && c.changesKey) << c.field;
    }
}

TEST_F(RerouteTest, ARerouteStoresResultsOnTheEditedLoneScreenOrGroupsFirstScreen)
{
    // A route the router left on a group's later member (a copy from before it joined): the
    // group's route is its first screen's alone, so the copy goes once the group is routed, as
    // opening the file settles it.
    store.updateWall(d.id, [](ScreenWall &w) { w.signalWiring = SignalWiringData{}; });
    ASSERT_TRUE(log.empty());
    store.updateWall(a.id, [](ScreenWall &w) { w.widthPanels = 5; });
    store.updateWall(d.id, [](ScreenWall &w) { w.heightRows = 4; });
    store.updateWall(k.id, [](ScreenWall &w) { w.widthPanels = 3; });
    store.updateWall(p.id, [](ScreenWall &w) { w.widthPanels = 3; });

    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].memberIDs, std::vector<QUuid>{a.id});
    EXPECT_EQ(log[1].memberIDs, (std::vector<QUuid>{c.id, d.id})); // the group once, as one
    EXPECT_EQ(log[1].mode, WiringRoutingMode::tlRowMajor);          // its first member's mode
    EXPECT_EQ(log[2].memberIDs, std::vector<QUuid>{k.id});
    for (const RouteCall &call : log)
        EXPECT_FALSE(call.ignoreBudget);

    EXPECT_EQ(test::routedBy(*store.wall(a.id)), 1);
    EXPECT_FALSE(store.wall(b.id)->signalWiring.has_value()); // never edited, never routed
    EXPECT_EQ(test::routedBy(*store.wall(c.id)), 2);
    EXPECT_FALSE(store.wall(d.id)->signalWiring.has_value());
    EXPECT_FALSE(store.wall(p.id)->signalWiring.has_value()); // a lone projector is never routed
    EXPECT_EQ(test::routedBy(*store.wall(k.id)), 3);
    EXPECT_FALSE(store.isRefreshingWiring());
}

TEST_F(RerouteTest, AScreenSetToZeroWidthKeepsItsWiringAndIsNotRouted)
{
    store.updateWall(a.id, [](ScreenWall &w) { w.widthPanels = 5; });
    ASSERT_EQ(test::routedBy(*store.wall(a.id)), 1);
    log.clear();
    store.updateWall(a.id, [](ScreenWall &w) { w.widthPanels = 0; });
    EXPECT_TRUE(log.empty()); // the others stand as they were routed
    EXPECT_EQ(test::routedBy(*store.wall(a.id)), 1);
}

TEST_F(RerouteTest, AnEditThatKeepsTheKeyRoutesNothingTwice)
{
    store.updateWall(a.id, [](ScreenWall &w) { w.widthPanels = 5; });
    EXPECT_EQ(log.size(), 1u);
    store.updateWall(a.id, [](ScreenWall &w) { w.name = "Same layout"; });
    store.setWalls(store.walls());
    EXPECT_EQ(log.size(), 1u);
    store.updateWall(b.id, [](ScreenWall &w) { w.heightRows = 4; });
    // B alone: A's layout stands as it was routed.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].memberIDs, std::vector<QUuid>{b.id});
}

// A route follows the order of a group's own screens, not where groups and lone screens stand in
// the list.
TEST_F(RerouteTest, ReorderingRoutesOnlyAGroupWhoseOwnScreensChangedOrder)
{
    struct Case
    {
        const char *what;
        std::vector<size_t> order; // of A, B, C, D, P, K
        bool routesTheGroup;
    };
    const Case cases[] = {
        {"A after B", {1, 0, 2, 3, 4, 5}, false},
        {"the group first", {2, 3, 0, 1, 4, 5}, false},
        {"the projector between the group's screens", {0, 1, 2, 4, 3, 5}, false},
        {"D before C", {0, 1, 3, 2, 4, 5}, true},
    };
    for (const Case &step : cases) {
        SCOPED_TRACE(step.what);
        SetUp();
        ASSERT_TRUE(store.reorderWalls(step.order));
        std::vector<std::vector<QUuid>> routed;
        for (const RouteCall &call : log)
            routed.push_back(call.memberIDs);
        const std::vector<std::vector<QUuid>> expected =
            step.routesTheGroup ? std::vector<std::vector<QUuid>>{{d.id, c.id}} : std::vector<std::vector<QUuid>>{};
        EXPECT_EQ(routed, expected);
        EXPECT_EQ(store.lastSignalLayoutSnapshot(), store.signalLayoutSnapshot());
        // Taken as it stands: the same order again routes nothing more.
        log.clear();
        store.setWalls(store.walls());
        EXPECT_TRUE(log.empty());
    }
}

// The user's wiring on B is B's until B's own layout changes: edits of other screens, of B's
// other fields, or a new router leave it as it is.
TEST_F(RerouteTest, HandWiringStaysUntilItsOwnScreensLayoutChanges)
{
    store.updateWall(b.id, [](ScreenWall &w) { w.widthPanels = 3; });
    store.updateWall(b.id, [](ScreenWall &w) { w.signalWiring->assignments.front().portID.portNumber = 99; });
    std::vector<RouteCall> otherLog;
    struct Case
    {
        const char *what;
        std::function<void()> change; // made before A's width edit
    };
    const Case cases[] = {
        {"nothing", [] {}},
        {"B's colour", [&] { store.updateWall(b.id, [](ScreenWall &w) { w.colorIndex = 5; }); }},
        {"the group's layout", [&] { store.updateWall(d.id, [](ScreenWall &w) { w.widthPanels = 4; }); }},
        {"another router", [&] { store.setSignalRouter(test::recordingRouter(otherLog)); }},
    };
    int64_t width = 5;
    for (const Case &c : cases) {
        c.change();
        log.clear();
        otherLog.clear();
        store.updateWall(a.id, [&](ScreenWall &w) { w.widthPanels = ++width; });
        EXPECT_EQ(log.size() + otherLog.size(), 1u) << c.what; // A alone
        EXPECT_EQ(store.wall(b.id)->signalWiring->assignments.front().portID.portNumber, 99) << c.what;
    }
    store.updateWall(b.id, [](ScreenWall &w) { w.heightRows = 3; });
    EXPECT_NE(store.wall(b.id)->signalWiring->assignments.front().portID.portNumber, 99);
    store.setSignalRouter(test::recordingRouter(log));
}

TEST_F(RerouteTest, AScreenChangedByAListenerDuringItsRouteIsRoutedAgainLater)
{
    store.updateWall(a.id, [](ScreenWall &w) { w.widthPanels = 5; });
    bool once = true;
    QObject::connect(&store, &ProjectStore::wallsChanged, &store, [&] {
        if (store.isRefreshingWiring() && std::exchange(once, false))
            store.updateWall(b.id, [](ScreenWall &w) { w.heightRows = 6; });
    });
    // Routes B, whose write the listener answers by changing B again: the route stands for
    // the B it was made from, not this one.
    store.updateWall(b.id, [](ScreenWall &w) { w.widthPanels = 3; });
    ASSERT_FALSE(once);
    log.clear();
    store.updateWall(k.id, [](ScreenWall &w) { w.widthPanels = 3; });
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].memberIDs, std::vector<QUuid>{b.id});
    EXPECT_EQ(log[1].memberIDs, std::vector<QUuid>{k.id});
}

// The screens as a new store routes them, all of them, from no wiring at all (the real router).
std::vector<ScreenWall> routedWhole(std::vector<ScreenWall> walls)
{
    for (ScreenWall &w : walls)
        w.signalWiring.reset();
    ProjectStore fresh;
    fresh.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    fresh.setWalls(std::move(walls));
    return fresh.walls();
}

// The screens holding a route: each lone LED screen with panels, and each group's first screen
// with panels (the group's other screens keep whatever they held).
std::vector<size_t> routeHolders(const std::vector<ScreenWall> &list)
{
    std::vector<size_t> result;
    std::set<QUuid> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const ScreenWall &w = list[i];
        if (!hasPanels(w) || (!w.processorGroupID && w.product == ProductType::projector))
            continue;
        if (!w.processorGroupID || seen.insert(*w.processorGroupID).second)
            result.push_back(i);
    }
    return result;
}

// With the real router, routing only what changed leaves every screen that holds a route with
// the wiring a route of the whole project from scratch gives, after each kind of edit the router
// reads. Each edit
// changes what a fresh route gives, so an input the layout key misses shows as stale wiring.
TEST_F(EditCycleTest, RoutingWhatChangedGivesTheWiringOfAWholeRoute)
{
    const QUuid group = QUuid::createUuid();
    const QUuid unified = QUuid::createUuid();
    std::vector<ScreenWall> walls;
    for (int i = 0; i < 5; ++i) {
        ScreenWall w = test::makeScreen(4 + i, 3).named(QStringLiteral("S%1").arg(i));
        if (i >= 3)
            w.processorGroupID = group;
        w.groupPanelCol = i == 4 ? 7 : 0;
        walls.push_back(w);
    }
    // 5280 px wide: two SX40 units across.
    walls.push_back(test::makeScreen(ProductType::roeBO2, 30, 4).named("Wide"));
    // One picture of two screens side by side on one unit.
    walls.push_back(test::makeScreen(ProductType::roeBO2, 10, 4).named("U1").inGroup(unified).with([](ScreenWall &w) {
        w.groupUnifiedMode = true;
    }));
    walls.push_back(test::makeScreen(ProductType::roeBO2, 10, 4).named("U2").inGroup(unified).with([](ScreenWall &w) {
        w.groupUnifiedMode = true;
        w.groupPanelCol = 1760;
    }));

    ProjectStore store;
    store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    store.setWalls(walls);
    const auto idOf = [&](const char *name) {
        for (const ScreenWall &w : store.walls()) {
            if (w.name == QLatin1String(name))
                return w.id;
        }
        throw std::runtime_error(name);
    };

    struct Edit
    {
        const char *what;
        const char *screen;   // the screen edited
        const char *holder;   // the screen whose route the edit changes
        std::function<void(ScreenWall &)> change;
    };
    const Edit edits[] = {
        {"width", "S0", "S0", [](ScreenWall &w) { w.widthPanels = 12; }},
        {"height", "S2", "S2", [](ScreenWall &w) { w.heightRows = 7; }},
        {"direction", "S3", "S3", [](ScreenWall &w) { w.wiringRoutingMode = WiringRoutingMode::tlRowMajor; }},
        {"redundancy", "S1", "S1", [](ScreenWall &w) { w.redundancy = false; }},
        {"half first row", "S1", "S1", [](ScreenWall &w) { w.firstRowHalf = true; }},
        {"frame rate", "S2", "S2", [](ScreenWall &w) { w.frequency = Frequency::hz120; }},
        {"processor redundancy", "S0", "S0", [](ScreenWall &w) { w.processorRedundancy = true; }},
        {"product", "S1", "S1", [](ScreenWall &w) { w.product = ProductType::roeBO2; }},
        {"custom panel pixels", "S1", "S1", [](ScreenWall &w) {
             w.product = ProductType::custom;
             w.customSpec = CustomProduct{};
             w.customSpec->pixelsWide = 500;
             w.customSpec->pixelsTall = 500;
         }},
        {"group", "S2", "S2", [&](ScreenWall &w) { w.processorGroupID = group; }},
        {"corner tile", "S0", "S0", [](ScreenWall &w) { w.cornerTiles = {CornerPosition::tl}; }},
        {"manual canvas width", "Wide", "Wide", [](ScreenWall &w) { w.manualCanvasWidth = 3000; }},
        {"manual canvas width gone", "Wide", "Wide", [](ScreenWall &w) { w.manualCanvasWidth.reset(); }},
        // The canvas splits set the canvas, and so how many units the panels are spread over.
        {"split into sections down", "Wide", "Wide", [](ScreenWall &w) { w.canvasSplitRows = 2; }},
        {"gap between sections down", "Wide", "Wide", [](ScreenWall &w) { w.canvasRowSpacingY = 1000; }},
        {"split into sections across", "Wide", "Wide", [](ScreenWall &w) {
             w.canvasSplitRows = 1;
             w.canvasSplitCols = 2;
         }},
        // Bands side by side never share a unit, so their gap leaves the route as it is; their
        // count cuts the rows anew.
        {"three sections across", "Wide", "Wide", [](ScreenWall &w) { w.canvasSplitCols = 3; }},
        // A group's canvas: a member split at a column, its second part moved, a member moved down.
        {"member split at a column", "U1", "U1", [](ScreenWall &w) {
             w.canvasSplitCol = 5;
             w.canvasSplitOffsetX = 4000;
         }},
        {"split part moved across", "U1", "U1", [](ScreenWall &w) { w.canvasSplitOffsetX = 0; }},
        {"split part moved down", "U1", "U1", [](ScreenWall &w) { w.canvasSplitOffsetY = 2000; }},
        {"member moved down the canvas", "U2", "U1", [](ScreenWall &w) { w.groupCanvasY = 5000; }},
        // Back in the first member's zone, where one picture packs the two screens together.
        {"group canvas position back", "U2", "U1", [](ScreenWall &w) {
             w.groupPanelCol = 1760;
             w.groupCanvasY = 0;
         }},
        {"signal modes", "U1", "U1", [](ScreenWall &w) { w.groupUnifiedMode = false; }},
    };
    for (const Edit &edit : edits) {
        SCOPED_TRACE(edit.what);
        const QUuid holder = idOf(edit.holder);
        const auto held = store.findWall(holder)->signalWiring;
        store.updateWall(idOf(edit.screen), edit.change);

        const std::vector<ScreenWall> whole = routedWhole(store.walls());
        ASSERT_EQ(whole.size(), store.walls().size());
        const auto fresh = std::find_if(whole.begin(), whole.end(), [&](const ScreenWall &w) { return w.id == holder; });
        ASSERT_NE(fresh, whole.end());
        EXPECT_NE(fresh->signalWiring, held) << "the edit changes what a fresh route gives";
        for (const size_t i : routeHolders(store.walls()))
            EXPECT_EQ(store.walls()[i].signalWiring, whole[i].signalWiring) << store.walls()[i].name.toStdString();
    }

    // A screen routed again to the chains it holds is not written again.
    store.updateWall(store.walls()[1].id, [](ScreenWall &w) { w.name = QStringLiteral("Renamed"); });
    int writes = 0;
    QObject::connect(&store, &ProjectStore::wallsChanged, [&] { ++writes; });
    store.updateWall(store.walls()[0].id, [](ScreenWall &w) { w.widthPanels = 5; });
    EXPECT_EQ(writes, 2); // the edit and screen 0's new route
}

// The layout key of one group's (or lone screen's) screens as they stand in the list.
QString unitLayout(const std::vector<ScreenWall> &walls, const ScreenWall &member)
{
    const QUuid unit = member.processorGroupID.value_or(member.id);
    std::vector<ScreenWall> screens;
    for (const ScreenWall &w : walls) {
        if (w.processorGroupID.value_or(w.id) == unit)
            screens.push_back(w);
    }
    ProjectStore keyOnly;
    keyOnly.setSignalRouter({});
    keyOnly.setWalls(std::move(screens));
    return keyOnly.signalLayoutSnapshot();
}

// A long mixed sequence of edits, as a user makes them: after each one that changes the layout
// key, every screen that holds a route holds the one a route of the whole project gives, as when
// every group was routed on each change, except wiring edited by hand: that stays until the
// layout of its own group or screen changes.
TEST_F(EditCycleTest, AMixedSequenceOfEditsKeepsEveryRouteEqualToAWholeRoute)
{
    std::vector<ScreenWall> walls;
    const QUuid groups[] = {QUuid::createUuid(), QUuid::createUuid()};
    for (int i = 0; i < 8; ++i) {
        ScreenWall w = test::makeScreen(3 + i % 4, 2 + i % 3).named(QStringLiteral("S%1").arg(i));
        if (i % 3 == 0)
            w.processorGroupID = groups[i % 2];
        w.groupPanelCol = i * 7;
        walls.push_back(w);
    }
    ProjectStore store;
    store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    store.setWalls(walls);

    struct HandWiring
    {
        QString layout; // of its group or screen when it was made
        SharedOptional<SignalWiringData> wiring;
    };
    std::map<QUuid, HandWiring> handWired; // by the screen holding it
    std::mt19937 random(20261213);
    const auto pick = [&](size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random); };
    int compared = 0;
    for (int step = 0; step < 60; ++step) {
        const std::vector<ScreenWall> &now = store.walls();
        const QUuid target = now[pick(now.size())].id;
        const QString keyBefore = store.lastSignalLayoutSnapshot();
        const size_t kind = pick(9);
        SCOPED_TRACE(testing::Message() << "step " << step << " kind " << kind);
        switch (kind) {
        case 0: store.updateWall(target, [&](ScreenWall &w) { w.widthPanels = int64_t(1 + pick(8)); }); break;
        case 1: store.updateWall(target, [&](ScreenWall &w) { w.heightRows = int64_t(1 + pick(5)); }); break;
        case 2:
            store.updateWall(target, [&](ScreenWall &w) {
                w.wiringRoutingMode = w.wiringRoutingMode == WiringRoutingMode::brColMajor ? WiringRoutingMode::tlRowMajor
                                                                                          : WiringRoutingMode::brColMajor;
            });
            break;
        case 3: store.updateWall(target, [&](ScreenWall &w) { w.processorGroupID = groups[pick(2)]; }); break;
        case 4: store.updateWall(target, [&](ScreenWall &w) { w.processorGroupID.reset(); }); break;
        case 5: store.updateWall(target, [&](ScreenWall &w) { w.redundancy = !w.redundancy; }); break;
        case 6: {
            // By hand: kept until its own group's or screen's layout changes.
            store.updateWall(target, [&](ScreenWall &w) {
                if (w.signalWiring && !w.signalWiring->assignments.empty())
                    w.signalWiring->assignments.pop_back();
            });
            const ScreenWall &edited = *store.findWall(target);
            handWired[target] = {unitLayout(store.walls(), edited), edited.signalWiring};
            break;
        }
        case 7: {
            std::vector<ScreenWall> reordered = now;
            std::swap(reordered[pick(reordered.size())], reordered[pick(reordered.size())]);
            store.setWalls(std::move(reordered));
            break;
        }
        default:
            if (now.size() > 3) {
                std::vector<ScreenWall> fewer = now;
                fewer.erase(fewer.begin() + std::ptrdiff_t(pick(fewer.size())));
                store.setWalls(std::move(fewer));
            } else {
                store.updateWall(target, [&](ScreenWall &w) { w.colorIndex += 1; });
            }
        }
        if (store.lastSignalLayoutSnapshot() == keyBefore)
            continue;

        const std::vector<ScreenWall> whole = routedWhole(store.walls());
        for (const size_t i : routeHolders(store.walls())) {
            const ScreenWall &holder = store.walls()[i];
            const auto hand = handWired.find(holder.id);
            if (hand != handWired.end() && hand->second.layout == unitLayout(store.walls(), holder)) {
                EXPECT_EQ(holder.signalWiring, hand->second.wiring) << "screen " << i;
                continue;
            }
            if (hand != handWired.end())
                handWired.erase(hand);
            EXPECT_EQ(holder.signalWiring, whole[i].signalWiring) << "screen " << i;
        }
        ++compared;
    }
    EXPECT_GT(compared, 30); // most steps change the key
}

TEST_F(EditCycleTest, AGroupWhoseFirstScreenIsEmptyIsRoutedWithTheOthersAndStoredOnTheSecond)
{
    ProjectStore store;
    std::vector<RouteCall> log;
    store.setSignalRouter(test::recordingRouter(log));
    const QUuid group = QUuid::createUuid();
    ScreenWall first = test::makeScreen(2, 0).named("1");
    ScreenWall second = test::makeScreen(2, 2).named("2");
    ScreenWall third = test::makeScreen(2, 2).named("3");
    second.wiringRoutingMode = WiringRoutingMode::trColMajor;
    first.processorGroupID = second.processorGroupID = third.processorGroupID = group;
    store.setWalls({first, second, third});

    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].memberIDs, (std::vector<QUuid>{second.id, third.id}));
    EXPECT_EQ(log[0].mode, WiringRoutingMode::trColMajor);
    EXPECT_FALSE(store.walls()[0].signalWiring.has_value());
    EXPECT_EQ(test::routedBy(store.walls()[1]), 1);
    EXPECT_FALSE(store.walls()[2].signalWiring.has_value());
}

TEST_F(EditCycleTest, AGroupEnteredAfterItsProjectorIsStoredOnTheProjector)
{
    ProjectStore store;
    std::vector<RouteCall> log;
    store.setSignalRouter(test::recordingRouter(log));
    const QUuid group = QUuid::createUuid();
    ScreenWall projector = test::makeScreen(2, 1).named("P");
    projector.product = ProductType::projector;
    ScreenWall led = test::makeScreen(2, 2).named("L");
    projector.processorGroupID = led.processorGroupID = group;
    store.setWalls({projector, led});

    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].memberIDs, (std::vector<QUuid>{projector.id, led.id}));
    EXPECT_EQ(test::routedBy(store.walls()[0]), 1);
    EXPECT_FALSE(store.walls()[1].signalWiring.has_value());
}

TEST_F(EditCycleTest, WithoutARouterTheKeyIsTakenButNoWiringIsWritten)
{
    ProjectStore store;
    store.setWalls({test::makeScreen(2, 2).named("A")});
    EXPECT_EQ(store.lastSignalLayoutSnapshot(), store.signalLayoutSnapshot());
    EXPECT_FALSE(store.walls()[0].signalWiring.has_value());
}

TEST_F(EditCycleTest, LogoSelectionAndRemoval)
{
    ProjectStore store;
    store.setLogos({});
    store.addLogo(QStringLiteral("A"), QByteArray("imageA"));
    store.addLogo(QStringLiteral("B"), QByteArray("imageB"));
    EXPECT_EQ(store.selectedLogoID(), store.logos()[1].id);
    EXPECT_EQ(store.selectedLogoImageData(), QByteArray("imageB"));

    store.setSelectedLogoID(QUuid::createUuid()); // names neither logo
    EXPECT_EQ(store.selectedLogoImageData(), QByteArray("imageA"));
    store.setSelectedLogoID(std::nullopt);
    EXPECT_EQ(store.selectedLogoImageData(), QByteArray("imageA"));
    store.removeSelectedLogo(); // nothing selected: nothing removed
    EXPECT_EQ(store.logos().size(), 2u);

    store.setSelectedLogoID(store.logos()[1].id);
    store.removeSelectedLogo();
    ASSERT_EQ(store.logos().size(), 1u);
    EXPECT_EQ(store.selectedLogoID(), store.logos()[0].id);
    store.removeSelectedLogo();
    EXPECT_TRUE(store.logos().empty());
    EXPECT_FALSE(store.selectedLogoID().has_value());
    EXPECT_FALSE(store.selectedLogoImageData().has_value());
}

class AutoSaveTest : public EditCycleTest
{
protected:
    QTemporaryDir dir;
};

TEST_F(AutoSaveTest, WithoutAFileTheAutosaveDoesNothing)
{
    ProjectStore store;
    store.setAutoSaveInterval(std::chrono::milliseconds(20));
    store.setProjectName(QStringLiteral("Unsaved"));
    ASSERT_TRUE(test::waitUntil([&] { return !store.isAutoSaveScheduled(); }, 2000));
    test::processEventsFor(50);
    EXPECT_TRUE(store.isDirty());
    EXPECT_FALSE(store.lastAutoSaveDate().has_value());
}

TEST_F(AutoSaveTest, TheAutosaveWritesTheFileThenStampsTheTime)
{
    ProjectStore store;
    const QString path = dir.filePath(QStringLiteral("Auto.ledproject"));
    ASSERT_TRUE(store.saveProject(path));
    store.setAutoSaveInterval(std::chrono::milliseconds(20));
    store.setProjectName(QStringLiteral("Changed"));
    ASSERT_TRUE(store.isDirty());
    ASSERT_TRUE(test::waitUntil([&] { return store.lastAutoSaveDate().has_value(); }, 3000));
    EXPECT_FALSE(store.isDirty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("\"projectName\":\"Changed\""));
}

// A view's open field entry ends, through entriesEnding, before the file is written or the
// project put aside: each write holds what ending it wrote (here the width it began from).
TEST_F(AutoSaveTest, EveryWriteOfTheFileEndsTheOpenEntriesFirst)
{
    enum class Write { save, saveAs, autosave, open, newProject };
    for (const Write write : {Write::save, Write::saveAs, Write::autosave, Write::open, Write::newProject}) {
        SCOPED_TRACE(int(write));
        ProjectStore store;
        test::FixedFilePanels panels;
        store.setFilePanels(&panels);
        const QString path = dir.filePath(QStringLiteral("Entry.ledproject"));
        ASSERT_TRUE(store.saveProject(path));
        const QUuid id = store.walls().front().id;
        const int64_t began = store.walls().front().widthPanels;
        // The entry wrote 999 on the way to a text its field refuses.
        store.updateWall(id, [](ScreenWall &w) { w.widthPanels = 999; });
        int endings = 0;
        QObject::connect(&store, &ProjectStore::entriesEnding, &store, [&] {
            ++endings;
            if (const ScreenWall *w = store.findWall(id); w && w->widthPanels == 999)
                store.updateWall(id, [began](ScreenWall &w) { w.widthPanels = began; });
        });
        QString written = path;
        switch (write) {
        case Write::save:
            ASSERT_TRUE(store.saveProject(path));
            break;
        case Write::saveAs:
            written = dir.filePath(QStringLiteral("Entry As.ledproject"));
            panels.saveAnswer = written;
            ASSERT_TRUE(store.saveProjectAs());
            break;
        case Write::autosave:
            store.runAutoSave();
            store.finishSaveInFlight();
            // What ending the entry wrote is in this autosave: none is due after it.
            EXPECT_FALSE(store.isAutoSaveScheduled());
            break;
        case Write::open:
            // The project put aside holds no write of the entry, and nor does the one opened.
            ASSERT_TRUE(store.openProject(path));
            EXPECT_EQ(store.walls().front().widthPanels, began);
            EXPECT_FALSE(store.isDirty());
            break;
        case Write::newProject:
            store.newProject();
            EXPECT_FALSE(store.isDirty());
            break;
        }
        EXPECT_EQ(endings, 1);
        QFile file(written);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::optional<ProjectData> data = decodeProjectFile(file.readAll(), nullptr);
        ASSERT_TRUE(data && !data->walls.empty());
        EXPECT_EQ(data->walls.front().widthPanels, began);
        if (write == Write::save || write == Write::saveAs || write == Write::autosave) {
            EXPECT_FALSE(store.isDirty());
        }
    }
}

TEST_F(AutoSaveTest, AFailedAutosaveIsSilentKeepsTheProjectDirtyAndStampsNothing)
{
    ProjectStore store;
    test::AlertLog alerts;
    alerts.attach(store);
    const QString folder = dir.filePath(QStringLiteral("gone"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(store.saveProject(folder + QStringLiteral("/Show.ledproject")));
    ASSERT_TRUE(QDir(folder).removeRecursively());
    store.setAutoSaveInterval(std::chrono::milliseconds(20));
    store.setProjectName(QStringLiteral("Changed"));
    ASSERT_TRUE(test::waitUntil([&] { return !store.isAutoSaveScheduled(); }, 2000));
    test::processEventsFor(50);
    EXPECT_TRUE(store.isDirty());
    EXPECT_FALSE(store.lastAutoSaveDate().has_value());
    EXPECT_TRUE(alerts.alerts.empty());
}

// A project large enough that its write is still going when the test moves on.
void fillWithWiredScreens(ProjectStore &store)
{
    store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    std::vector<ScreenWall> walls(300);
    for (size_t i = 0; i < walls.size(); ++i) {
        walls[i].name = QStringLiteral("Screen %1").arg(i + 1);
        walls[i].widthPanels = 20;
        walls[i].heightRows = 10;
    }
    store.setWalls(std::move(walls));
}

TEST_F(AutoSaveTest, AnEditDuringTheWriteIsKeptAndLeavesTheProjectDirty)
{
    ProjectStore store;
    fillWithWiredScreens(store);
    const QString path = dir.filePath(QStringLiteral("Busy.ledproject"));
    ASSERT_TRUE(store.saveProject(path));
    store.setProjectName(QStringLiteral("Snapshot"));

    store.runAutoSave();
    ASSERT_TRUE(store.isSaveInFlight());
    // The edit does not wait for the write.
    store.setProjectName(QStringLiteral("Edited meanwhile"));
    store.updateWallAt(0, [](ScreenWall &w) { w.widthPanels = 7; });
    store.finishSaveInFlight();

    EXPECT_FALSE(store.isSaveInFlight());
    EXPECT_TRUE(store.isDirty());
    EXPECT_EQ(store.projectName(), QStringLiteral("Edited meanwhile"));
    EXPECT_EQ(store.walls()[0].widthPanels, 7);
    EXPECT_TRUE(store.lastAutoSaveDate().has_value());
    // The file holds the snapshot, whole.
    std::optional<ProjectData> written = decodeProjectFile(test::readFile(path), nullptr);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->projectName, QStringLiteral("Snapshot"));
    EXPECT_EQ(written->walls.size(), 300u);
    EXPECT_EQ(written->walls[0].widthPanels, 20);

    // The next autosave writes the edit and leaves the project clean.
    store.runAutoSave();
    store.finishSaveInFlight();
    EXPECT_FALSE(store.isDirty());
    written = decodeProjectFile(test::readFile(path), nullptr);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->projectName, QStringLiteral("Edited meanwhile"));
    EXPECT_EQ(written->walls[0].widthPanels, 7);
}

TEST_F(AutoSaveTest, WiringChangedInPlaceDuringTheWriteLeavesTheFileAsSnapshotted)
{
    ProjectStore store;
    fillWithWiredScreens(store);
    const QString path = dir.filePath(QStringLiteral("Wiring.ledproject"));
    for (size_t i = 0; i < store.walls().size(); ++i) {
        store.updateWallAt(i, [](ScreenWall &w) {
            w.powerWiring = PowerWiringData{WiringAutoRouter::autoRoutePower({w}, false, 1.0, 1920)};
        });
    }
    store.setProjectName(QStringLiteral("Snapshot"));
    // Bytes, not records: records copied from the store share its wiring.
    const std::optional<QByteArray> expected = encodeProjectFile(store.projectData(), nullptr);
    ASSERT_TRUE(expected.has_value());
    ASSERT_TRUE(store.walls()[0].signalWiring.has_value());
    ASSERT_TRUE(store.walls()[0].powerWiring.has_value());

    store.startSaveProject(path);
    ASSERT_TRUE(store.isSaveInFlight());
    // Written through the screens' own wiring while the worker may be reading it.
    for (size_t i = 0; i < store.walls().size(); ++i) {
        store.updateWallAt(i, [](ScreenWall &w) {
            w.signalWiring->assignments.front().panelChain.clear();
            w.powerWiring->distros.clear();
        });
    }
    store.finishSaveInFlight();

    EXPECT_TRUE(store.walls()[0].signalWiring->assignments.front().panelChain.empty());
    EXPECT_TRUE(store.walls()[0].powerWiring->distros.empty());
    EXPECT_TRUE(test::readFile(path) == *expected);
}

TEST_F(AutoSaveTest, QuittingRightAfterAnAutosaveStartedLeavesAWholeFile)
{
    const QString path = dir.filePath(QStringLiteral("Quit.ledproject"));
    ProjectData expected;
    {
        ProjectStore store;
        fillWithWiredScreens(store);
        ASSERT_TRUE(store.saveProject(path));
        store.setProjectName(QStringLiteral("Last words"));
        expected = store.projectData();
        store.runAutoSave();
        ASSERT_TRUE(store.isSaveInFlight());
        // The program ends here: the store goes with it and waits for the write first.
    }
    const std::optional<ProjectData> written = decodeProjectFile(test::readFile(path), nullptr);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, expected);
}

// Save and Save As write on the worker as the autosave does; the window's thread takes the
// result once the write is done.
struct BackgroundSaveCase
{
    const char *name;
    bool saveAs;
    std::function<void(ProjectStore &)> meanwhile; // edits while the file is written
    bool dirtyAfter;
    const char *nameAfter;
    int widthAfter; // the first screen's, in panels
};

TEST_F(AutoSaveTest, AnEditDuringASaveIsKeptAndLeavesTheProjectDirty)
{
    const auto widen = [](ProjectStore &store) { store.updateWallAt(0, [](ScreenWall &w) { w.widthPanels = 7; }); };
    const BackgroundSaveCase cases[] = {
        {"Save, nothing edited", false, [](ProjectStore &) {}, false, "Snapshot", 20},
        {"Save, a screen edited", false, widen, true, "Snapshot", 7},
        {"Save As, nothing edited", true, [](ProjectStore &) {}, false, "Renamed", 20},
        {"Save As, a screen edited", true, widen, true, "Renamed", 7},
        {"Save As, the project renamed", true,
         [](ProjectStore &store) { store.setProjectName(QStringLiteral("Typed meanwhile")); }, true, "Typed meanwhile",
         20},
    };
    for (const BackgroundSaveCase &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir caseDir;
        ProjectStore store;
        test::FixedFilePanels panels;
        store.setFilePanels(&panels);
        test::AlertLog alerts;
        alerts.attach(store);
        fillWithWiredScreens(store);
        const QString first = caseDir.filePath(QStringLiteral("Snapshot.ledproject"));
        ASSERT_TRUE(store.saveProject(first));
        store.setProjectName(QStringLiteral("Snapshot"));
        const QString target = c.saveAs ? caseDir.filePath(QStringLiteral("Renamed.ledproject")) : first;

        if (c.saveAs) {
            panels.saveAnswer = target;
            ASSERT_TRUE(store.startSaveProjectAs());
        } else {
            store.startSaveProject(first);
        }
        ASSERT_TRUE(store.isSaveInFlight());
        // The edit does not wait for the write; until the result is taken nothing has moved.
        c.meanwhile(store);
        EXPECT_TRUE(store.isDirty());
        EXPECT_EQ(store.currentProjectURL(), first);
        ASSERT_TRUE(test::waitUntil([&] { return !store.isSaveInFlight(); }, kSaveWaitMs));

        EXPECT_TRUE(alerts.alerts.empty());
        EXPECT_EQ(store.isDirty(), c.dirtyAfter);
        EXPECT_EQ(store.projectName(), QString::fromLatin1(c.nameAfter));
        EXPECT_EQ(store.currentProjectURL(), target);
        EXPECT_EQ(store.walls()[0].widthPanels, c.widthAfter);
        EXPECT_EQ(store.recentProjects().urls().value(0, QString()),
                  c.saveAs ? QDir::cleanPath(target) : QString());
        // The file holds the snapshot, whole, under the name it was saved with.
        const std::optional<ProjectData> written = decodeProjectFile(test::readFile(target), nullptr);
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(written->projectName, c.saveAs ? QStringLiteral("Renamed") : QStringLiteral("Snapshot"));
        EXPECT_EQ(written->walls.size(), 300u);
        EXPECT_EQ(written->walls[0].widthPanels, 20);
    }
}

TEST_F(AutoSaveTest, AFailedSaveInFlightAlertsWhenTakenAndMovesNothing)
{
    for (const bool saveAs : {false, true}) {
        SCOPED_TRACE(saveAs ? "Save As" : "Save");
        ProjectStore store;
        test::FixedFilePanels panels;
        store.setFilePanels(&panels);
        test::AlertLog alerts;
        alerts.attach(store);
        const QString first = dir.filePath(QStringLiteral("First.ledproject"));
        ASSERT_TRUE(store.saveProject(first));
        store.setProjectName(QStringLiteral("Unsaved"));
        const QString nowhere = dir.filePath(QStringLiteral("missing/Nowhere.ledproject"));
        if (saveAs) {
            panels.saveAnswer = nowhere;
            ASSERT_TRUE(store.startSaveProjectAs());
        } else {
            store.startSaveProject(nowhere);
        }
        ASSERT_TRUE(test::waitUntil([&] { return !store.isSaveInFlight(); }, kSaveWaitMs));
        ASSERT_EQ(alerts.alerts.size(), 1u);
        EXPECT_EQ(alerts.alerts[0].first, QStringLiteral("Could not save project"));
        EXPECT_TRUE(alerts.alerts[0].second.contains(nowhere));
        EXPECT_TRUE(store.isDirty());
        EXPECT_EQ(store.projectName(), QStringLiteral("Unsaved"));
        EXPECT_EQ(store.currentProjectURL(), first);
        EXPECT_EQ(store.recentProjects().urls().size(), 0);
    }
}

TEST_F(AutoSaveTest, QuittingRightAfterASaveStartedLeavesAWholeFile)
{
    for (const bool saveAs : {false, true}) {
        SCOPED_TRACE(saveAs ? "Save As" : "Save");
        const QString path = dir.filePath(saveAs ? QStringLiteral("Encore.ledproject") : QStringLiteral("Quit.ledproject"));
        ProjectData expected;
        {
            ProjectStore store;
            test::FixedFilePanels panels;
            store.setFilePanels(&panels);
            fillWithWiredScreens(store);
            store.setProjectName(QStringLiteral("Last words"));
            expected = store.projectData();
            if (saveAs) {
                panels.saveAnswer = path;
                expected.projectName = QStringLiteral("Encore");
                ASSERT_TRUE(store.startSaveProjectAs());
            } else {
                store.startSaveProject(path);
            }
            ASSERT_TRUE(store.isSaveInFlight());
            // The program ends here: the store goes with it and waits for the write first.
        }
        const std::optional<ProjectData> written = decodeProjectFile(test::readFile(path), nullptr);
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(*written, expected);
    }
}

TEST_F(AutoSaveTest, AnAutosaveStartedWhileTheSaveAsPanelIsOpenIsTakenBeforeTheSaveAsWrites)
{
    // The panel runs its own event loop: the autosave timer may fire behind it.
    struct PanelWithTimer : test::FixedFilePanels
    {
        std::function<void()> whileOpen;
        std::optional<QString> chooseSaveLocation(const QString &title, const QString &proposedFileName) override
        {
            whileOpen();
            return test::FixedFilePanels::chooseSaveLocation(title, proposedFileName);
        }
    };
    ProjectStore store;
    PanelWithTimer panels;
    store.setFilePanels(&panels);
    fillWithWiredScreens(store);
    const QString first = dir.filePath(QStringLiteral("Open.ledproject"));
    ASSERT_TRUE(store.saveProject(first));
    store.setProjectName(QStringLiteral("Edited"));
    bool autosaveStarted = false;
    panels.whileOpen = [&] {
        store.runAutoSave();
        autosaveStarted = store.isSaveInFlight();
    };
    panels.saveAnswer = dir.filePath(QStringLiteral("Other.ledproject"));
    ASSERT_TRUE(store.startSaveProjectAs());
    ASSERT_TRUE(autosaveStarted);

    // One writer at a time: the autosave was taken (and stamped) before the Save As began.
    EXPECT_TRUE(store.lastAutoSaveDate().has_value());
    store.finishSaveInFlight();
    EXPECT_EQ(store.currentProjectURL(), panels.saveAnswer);
    EXPECT_FALSE(store.isDirty());
}

TEST_F(AutoSaveTest, AWriteTakenEarlyDoesNotLaterWaitForTheNextOneOnTheWindowsThread)
{
    ProjectStore store;
    fillWithWiredScreens(store);
    const QString path = dir.filePath(QStringLiteral("Busy.ledproject"));
    ASSERT_TRUE(store.saveProject(path));
    store.setProjectName(QStringLiteral("Edited"));
    store.runAutoSave();
    ASSERT_TRUE(store.isSaveInFlight());
    // Save takes the autosave at once and starts its own write; the autosave's notice that it
    // is done is still queued.
    store.setProjectName(QStringLiteral("Edited again"));
    store.startSaveProject(path);
    ASSERT_TRUE(store.isSaveInFlight());
    QCoreApplication::sendPostedEvents(&store, QEvent::MetaCall);
    // That notice is for a write already taken: it must not wait for the Save's write.
    EXPECT_TRUE(store.isSaveInFlight());
    ASSERT_TRUE(test::waitUntil([&] { return !store.isSaveInFlight(); }, kSaveWaitMs));
    EXPECT_FALSE(store.isDirty());
}

TEST_F(AutoSaveTest, EachEditRestartsTheTimerSoItFiresOnceAfterTheLastEdit)
{
    ProjectStore store;
    ASSERT_TRUE(store.saveProject(dir.filePath(QStringLiteral("Timer.ledproject"))));
    int autosaves = 0;
    QObject::connect(&store, &ProjectStore::lastAutoSaveDateChanged, [&] { ++autosaves; });
    store.setAutoSaveInterval(std::chrono::milliseconds(600));

    store.setProjectName(QStringLiteral("First edit"));
    QThread::msleep(300);
    store.setProjectName(QStringLiteral("Second edit"));
    QElapsedTimer sinceSecondEdit;
    sinceSecondEdit.start();
    ASSERT_TRUE(test::waitUntil([&] { return autosaves > 0; }, 5000));
    // Not the first edit's 600 ms (300 ms from here), but the second's (coarse timers may be 5 % early).
    EXPECT_GE(sinceSecondEdit.elapsed(), 560);
    test::processEventsFor(700);
    EXPECT_EQ(autosaves, 1);
}

} // namespace
} // namespace vm

TEST(ProjectStoreRouting, TheAutoRouterWiresEveryPanelOfAnEditedScreen)
{
    vm::ProjectStore store;
    store.setSignalRouter(&vm::WiringAutoRouter::autoRouteSignal);
    const QUuid id = store.walls().front().id;
    store.updateWall(id, [](vm::ScreenWall &wall) {
        wall.widthPanels = 4;
        wall.heightRows = 3;
    });
    const auto wall = store.wall(id);
    ASSERT_TRUE(wall && wall->signalWiring);
    EXPECT_FALSE(wall->signalWiring->assignments.empty());
    EXPECT_FALSE(vm::signalWiringLeavesPanelsUnrouted(*wall));
}
