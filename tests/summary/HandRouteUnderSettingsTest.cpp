// A route made by hand is read under the settings it stands in: after signal redundancy is
// turned on or off, processor redundancy or the Helios mode changed, the screen grown or shrunk
// or the processor changed, what it breaks is named on every page that flags a route (the Wiring
// tab, the statistics card, the summary PDF), and the ports, cables, distribution units and
// weight read the calculated figures, never 0 ports while a panel is driven. A route the Wiring
// tab could make under today's settings stands unflagged.

#include "support/ChainsText.h"
#include "support/PdfFileChecks.h"
#include "support/ScreenBuilder.h"
#include "support/SeededGenerator.h"
#include "support/ShowFigures.h"
#include "support/TestSupport.h"

#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/RouteUnderSettings.h"
#include "model/SignalInfrastructure.h"
#include "model/SignalSectionTexts.h"
#include "model/UnwiredPanels.h"
#include "store/ProcessorChoice.h"
#include "store/ProjectStore.h"
#include "store/WholeFileWriter.h"
#include "summary/PDFCanvas.h"
#include "summary/SummaryPDF.h"
#include "summary/SummaryPDFWiring.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringHandRouting.h"
#include "wiring/router/WiringScope.h"
#include "wiring/router/WiringSidebarFigures.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cctype>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vm {
namespace {

const QString kCat5e = QStringLiteral("Ethernet Cat5e Cable");

// The one screen of these shows: its entry and members as the pages read them.
ProcessorGroupRef entryOf(const ProjectStore &store)
{
    for (const ProcessorGroupRef &ref : store.processorGroupRefs()) {
        if (!ref.walls.empty() && hasPanels(*ref.walls.front()))
            return ref;
    }
    ADD_FAILURE() << "no screen with panels";
    return {};
}

GridEntry gridEntryOf(const ProcessorGroupRef &ref)
{
    GridEntry entry;
    for (const ScreenWall *wall : ref.walls)
        entry.push_back(*wall);
    return entry;
}

// What each page that flags a route says of it; empty where it says nothing.
struct PagesSay
{
    QString wiringTab;
    QString statistics;
    QString summaryPDF;
};

PagesSay pagesSay(const ProjectStore &store)
{
    const ProcessorGroupRef ref = entryOf(store);
    PagesSay say;
    if (ref.walls.empty())
        return say;
    // A width step can move a member over the other; that is named beside the route's flags (and
    // checked on its own), so only the route's flags are compared here.
    const std::optional<QString> overlap = canvasOverlapWarning(GroupMembers(ref.walls));
    const auto routeFlags = [&](QString text) {
        if (overlap) {
            text.remove(QStringLiteral(u" · ") + *overlap);
            text.remove(*overlap);
        }
        return text;
    };
    const SignalWiringWarning warning = signalWiringWarning(ref.walls);
    if (warning.needsRoute)
        say.wiringTab = routeFlags(warning.text);
    const SignalInfrastructureCard card = signalInfrastructureCard(*ref.walls.front(), store.walls());
    if (!card.cells.empty() && card.cells.front().warningNote && warning.needsRoute)
        say.statistics = routeFlags(*card.cells.front().warningNote);
    const GridEntry entry = gridEntryOf(ref);
    QString line = unroutedPanelsLine(entry);
    if (line.isEmpty())
        line = unitsOverrunLine(entry);
    say.summaryPDF = line.isEmpty() ? QString() : line.mid(2); // after "⚠ "
    return say;
}

// The figures of the same screens with no signal route at all: the calculated ones.
test::ShowFigures calculatedFigures(const ProjectStore &store)
{
    std::vector<ScreenWall> walls = store.walls();
    for (ScreenWall &wall : walls)
        wall.signalWiring.reset();
    ProjectStore calculated;
    calculated.newProject();
    calculated.setPowerStandard(store.powerStandard());
    calculated.setWalls(std::move(walls));
    return test::showFigures(calculated);
}

// The figures a crew orders from, of the show's one entry and its totals.
struct OrderedFigures
{
    std::vector<test::EntryFigures> entries;
    int64_t signalPorts = 0;
    QString weight;
    int64_t cables = 0;
    bool operator==(const OrderedFigures &) const = default;
};

OrderedFigures ordered(const test::ShowFigures &f)
{
    OrderedFigures o{f.entries, f.signalPorts, f.weight, 0};
    for (const auto &[name, count] : f.gear) {
        if (name == kCat5e)
            o.cables = count;
    }
    return o;
}

std::string describe(const OrderedFigures &o)
{
    return test::describe(o.entries) + std::to_string(o.signalPorts) + " ports, " + std::to_string(o.cables)
           + " cables, " + o.weight.toStdString();
}

// One click of the Wiring tab's signal canvas, as the tab makes it.
// The panel is the first screen's where it names none.
void clickAsTheTabDoes(ProjectStore &store, const XDPortID &port, PanelCoord panel, bool expert = false)
{
    const QUuid id = entryOf(store).walls.front()->id;
    const std::vector<const ScreenWall *> active = wiringActiveWalls(store.walls(), id);
    const ScreenWall *primary = wiringPrimaryWall(active);
    ASSERT_TRUE(primary);
    if (panel.wallID.isNull())
        panel.wallID = primary->id;
    SignalWiringData wiring = clickSignalPanel(*primary, active, port, panel, expert);
    store.updateWall(primary->id, [&](ScreenWall &wall) { wall.signalWiring = std::move(wiring); });
}

// Every page names the same thing; a flagged route's figures are the calculated ones; the
// screen's panels are driven by ports and cables on every page.
void expectPagesAndFigures(const ProjectStore &store, const std::string &when)
{
    SCOPED_TRACE(when);
    const PagesSay say = pagesSay(store);
    EXPECT_EQ(say.statistics, say.wiringTab);
    EXPECT_EQ(say.summaryPDF, say.wiringTab);
    const OrderedFigures live = ordered(test::showFigures(store));
    if (!say.wiringTab.isEmpty()) {
        const OrderedFigures calculated = ordered(calculatedFigures(store));
        EXPECT_TRUE(live == calculated) << "flagged \"" << say.wiringTab.toStdString() << "\"\nlive: " << describe(live)
                                        << "\ncalculated: " << describe(calculated);
    }
    EXPECT_GT(live.signalPorts, 0);
    EXPECT_EQ(live.cables, live.signalPorts);
}

// ---- The shows named in the report, through the store ------------------------------------------

struct NamedShow
{
    const char *name;
    std::function<void(ProjectStore &, QTemporaryDir &)> make;
    const char *flag;
    int64_t ports;
    int64_t distributionUnits;
};

void PrintTo(const NamedShow &c, std::ostream *os)
{
    *os << c.name;
}

void openCopy(ProjectStore &store, QTemporaryDir &dir, const char *file)
{
    const QString path = dir.filePath(QStringLiteral("show.ledproject"));
    ASSERT_TRUE(QFile::copy(test::reproPath(QString::fromLatin1(file)), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(store.openProject(path));
}

class NamedShowTest : public ::testing::TestWithParam<NamedShow>
{
protected:
    NamedShowTest()
    {
        test::clearSettings();
        store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
        store.setPowerRouter(&WiringAutoRouter::autoRoutePowerSized);
        store.newProject();
    }
    ProjectStore store;
    QTemporaryDir dir;
};

TEST_P(NamedShowTest, TheBrokenRuleIsNamedOnEveryPageAndTheFiguresAreCalculatedLiveAndReopened)
{
    const NamedShow &c = GetParam();
    c.make(store, dir);
    ASSERT_TRUE(entryOf(store).walls.front()->signalWiring);
    ASSERT_TRUE(entryOf(store).walls.front()->signalWiring->handMade);
    const std::string stored = test::chainsText(entryOf(store).walls.front()->signalWiring);
    for (const char *when : {"live", "reopened"}) {
        SCOPED_TRACE(when);
        EXPECT_EQ(pagesSay(store).wiringTab, QString::fromUtf8(c.flag));
        expectPagesAndFigures(store, when);
        const ProcessorGroupRef ref = entryOf(store);
        EXPECT_EQ(plannedSignalPorts(ref.members()), double(c.ports));
        EXPECT_EQ(plannedDistributionUnits(ref.members()), c.distributionUnits);
        EXPECT_EQ(test::gearCount(store, kCat5e), c.ports);
        // The route stays as the user made it, flagged until routed again.
        EXPECT_EQ(test::chainsText(ref.walls.front()->signalWiring), stored);
        const QString path = dir.filePath(QStringLiteral("saved.ledproject"));
        ASSERT_TRUE(store.saveProject(path));
        ASSERT_TRUE(store.openProject(path));
    }
    routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));
    EXPECT_EQ(pagesSay(store).wiringTab, QString()) << "routed again";
}

INSTANTIATE_TEST_SUITE_P(
    Shows, NamedShowTest,
    ::testing::Values(
        // Graphite 4 x 3 on SX40 at 25 Hz, its hand route with backup chains on B1-B4 from when
        // signal redundancy was on: one port carries the screen (four columns a port).
        NamedShow{"redundancy off under backup chains",
                  [](ProjectStore &s, QTemporaryDir &d) {
                      openCopy(s, d, "hand-route-graphite-4x3-25hz-redundancy-off-backup-chains-stand-8-ports.ledproject");
                  },
                  "backup chains without signal redundancy: route again", 1, 1},
        // The same made without redundancy on A1, A2, B1 and B2, then redundancy on: five panels
        // on the backup ports B1 and B2 alone, and no chain copied.
        NamedShow{"redundancy on under a route made without",
                  [](ProjectStore &s, QTemporaryDir &d) {
                      openCopy(s, d,
                               "hand-route-graphite-4x3-made-without-redundancy-then-redundancy-on-B-chains-unflagged."
                               "ledproject");
                  },
                  "5 panels on backup ports only: route again", 8, 2},
        // Graphite 3 x 2 on M2B with a backup unit: five panels moved onto port 3 of the backup
        // unit alone, one left on the main unit.
        NamedShow{"panels on the backup unit only",
                  [](ProjectStore &s, QTemporaryDir &d) {
                      openCopy(s, d, "m2b-graphite-3x2-processor-redundancy-hand-route-5-panels-on-backup-unit-only.ledproject");
                  },
                  "5 panels on a backup unit only: route again", 2, 0},
        // The same screen, routed, then clicked by hand so that two panels are on no primary port
        // of the main unit, only on its backup ports (and their copies on the backup unit): they
        // are on backup ports, not on a backup unit only.
        NamedShow{"panels on a main unit's backup ports",
                  [](ProjectStore &s, QTemporaryDir &d) {
                      openCopy(s, d, "m2b-graphite-3x2-hand-click-backup-port-flag-says-backup-unit.ledproject");
                  },
                  "2 panels on backup ports only: route again", 4, 0},
        // Graphite 64 x 5 on SX40 with a backup unit each, routed, one panel taken off its port
        // and put back by hand, then 16 wide: the route's columns 0-15 stay on SX40 #4 and its
        // backup where the plan orders one unit and its backup.
        NamedShow{"a shrink under processor redundancy",
                  [](ProjectStore &s, QTemporaryDir &) {
                      s.setWalls({test::makeScreen(ProductType::graphite, 64, 5).named(QStringLiteral("Wide")).with(
                          [](ScreenWall &w) { w.processorRedundancy = true; })});
                      routeAllScreens(s, tabRoutingDirection(s.activeWallRefs()));
                      const XDPortID c8{3, XDSection::c, 8};
                      clickAsTheTabDoes(s, c8, {0, 0, {}});
                      clickAsTheTabDoes(s, c8, {0, 0, {}});
                      ASSERT_EQ(pagesSay(s).wiringTab, QString());
                      s.updateWall(s.walls().front().id, [](ScreenWall &w) { w.widthPanels = 16; });
                  },
                  "a chain on SX40 #4, a unit the plan has not: route again", 32, 8},
        // Graphite 4 x 3 on SX40, routed, the panel (0, 0) clicked onto A1, then the processor
        // changed to an M2B, which has no B ports and no XD boxes.
        NamedShow{"SX40 to M2B",
                  [](ProjectStore &s, QTemporaryDir &d) {
                      openCopy(s, d, "hand-route-graphite-4x3-sx40-routed-base.ledproject");
                      clickAsTheTabDoes(s, XDPortID{0, XDSection::a, 1}, {0, 0, {}});
                      ASSERT_EQ(pagesSay(s).wiringTab, QString());
                      setProcessorType(s, s.walls().front().id, ProcessorType::bromptonM2B);
                  },
                  "a chain on B1, a port the M2 has not: route again", 6, 0}),
    [](const ::testing::TestParamInfo<NamedShow> &info) {
        std::string name;
        for (const char ch : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// One route left as it is while the settings change under it: where it stands, the weight reads
// its ports and boxes, as the ports and the gear list do; where it breaks its settings, the
// calculated ones.
TEST(HandRouteWeightTest, TheWeightReadsThePortsThePagesCount)
{
    test::clearSettings();
    QTemporaryDir dir;
    ProjectStore store;
    store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    openCopy(store, dir, "hand-route-graphite-4x3-sx40-routed-base.ledproject");
    clickAsTheTabDoes(store, XDPortID{0, XDSection::a, 1}, {0, 0, {}});
    const QUuid id = store.walls().front().id;
    const QString made = store.totalWeightText();
    EXPECT_EQ(store.totalSignalPorts(), 8);

    // At 25 Hz the calculation takes one port and its backup, the route still eight.
    store.updateWall(id, [](ScreenWall &w) { w.frequency = Frequency::hz25; });
    EXPECT_EQ(pagesSay(store).wiringTab, QString());
    EXPECT_EQ(store.totalSignalPorts(), 8);
    EXPECT_EQ(test::gearCount(store, kCat5e), 8);
    EXPECT_EQ(store.totalWeightText(), made);
    EXPECT_NE(calculatedFigures(store).weight, made);

    // Without redundancy its backup chains break it: one port, and the weight of one.
    store.updateWall(id, [](ScreenWall &w) { w.redundancy = false; });
    EXPECT_EQ(pagesSay(store).wiringTab, QStringLiteral("backup chains without signal redundancy: route again"));
    EXPECT_EQ(store.totalSignalPorts(), 1);
    EXPECT_EQ(store.totalWeightText(), calculatedFigures(store).weight);
}

// The summary PDF as poppler reads it names the broken rule on the screen's wiring page.
TEST(HandRouteSummaryPDFTest, TheBrokenRuleIsOnTheWiringPage)
{
    test::clearSettings();
    QTemporaryDir dir;
    ProjectStore store;
    store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    openCopy(store, dir, "m2b-graphite-3x2-processor-redundancy-hand-route-5-panels-on-backup-unit-only.ledproject");
    const SummaryPDFInput input = summaryPDFInput(store, false, QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
    const QString path = dir.filePath(QStringLiteral("summary.pdf"));
    ASSERT_TRUE(writeWholeFile(path, [&](QIODevice &device) {
        return writePDFDocument(device, [&](PDFCanvas &canvas) { drawSummaryPDF(canvas, input, std::nullopt, 1); });
    }));
    const QString text = test::pdfDocumentText(path, int(test::pdfPageSizes(path).size())).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("5 panels on a backup unit only: route again"))) << text.toStdString();
}

// ---- Generated hand routes ---------------------------------------------------------------------

// The route the Wiring tab makes under today's settings from the stored route's chains on the
// ports "Route" fills of the units that drive (the main units under processor redundancy),
// clicked in panel by panel: the backups are what the tab writes with them.
std::map<XDPortID, std::vector<PanelCoord>> remadeByTheTab(const ProjectStore &store, const ScreenWall &holder)
{
    ScreenWall scratch = holder;
    scratch.signalWiring = SignalWiringData{};
    std::vector<const ScreenWall *> walls = wiringActiveWalls(store.walls(), holder.id);
    std::replace(walls.begin(), walls.end(), &holder, const_cast<const ScreenWall *>(&scratch));
    const int64_t routing = WiringAutoRouter::processorUnitsNeeded(wiringLayoutCopies(walls));
    std::set<XDPortID> fills;
    for (const XDPortID &port : selectionRoutePorts(scratch, walls)) {
        if (!holder.processorRedundancy || port.processorIndex < routing)
            fills.insert(port);
    }
    for (const SignalPortAssignment &a : holder.signalWiring->assignments) {
        if (!fills.contains(a.portID))
            continue;
        for (const PanelCoord &panel : a.panelChain)
            scratch.signalWiring = clickSignalPanel(scratch, walls, a.portID, panel, true);
    }
    std::map<XDPortID, std::vector<PanelCoord>> chains;
    for (const SignalPortAssignment &a : scratch.signalWiring->assignments)
        chains[a.portID] = a.panelChain;
    return chains;
}

std::map<XDPortID, std::vector<PanelCoord>> chainsOf(const ScreenWall &holder)
{
    std::map<XDPortID, std::vector<PanelCoord>> chains;
    for (const SignalPortAssignment &a : holder.signalWiring->assignments) {
        if (!a.panelChain.empty())
            chains[a.portID] = a.panelChain;
    }
    return chains;
}

// A route the tab would not make under today's settings is flagged; one it would make is not
// said to break them.
void expectFlaggedWhereTheTabWouldMakeItOtherwise(const ProjectStore &store, const std::string &when)
{
    const ProcessorGroupRef ref = entryOf(store);
    const ScreenWall &holder = *ref.walls.front();
    if (!holder.signalWiring || !holder.signalWiring->handMade)
        return;
    const bool remade = remadeByTheTab(store, holder) == chainsOf(holder);
    if (!remade) {
        EXPECT_TRUE(signalWiringNeedsRoute(ref.walls)) << when << ": " << test::chainsText(holder.signalWiring);
    } else {
        EXPECT_EQ(routeBreak(ref.members()), std::nullopt)
            << when << ": \"" << wiringOverrunText(ref.members()).toStdString() << "\" "
            << test::chainsText(holder.signalWiring);
    }
}

// The Helios menu's three writes, as the editor makes them.
void chooseHeliosMode(ProjectStore &store, const QUuid &id, HeliosRedundancyMode mode)
{
    const RedundancyFlags flags = heliosRedundancyFlags(mode);
    store.updateWall(id, [mode](ScreenWall &w) {
        w.heliosRedundancyMode = mode;
        w.redundancyBeforeHelios.reset();
    });
    store.updateWall(id, [flags](ScreenWall &w) { w.redundancy = flags.redundancy; });
    store.updateWall(id, [flags](ScreenWall &w) { w.processorRedundancy = flags.processorRedundancy; });
}

TEST(GeneratedHandRouteUnderSettingsTest, EveryBrokenRuleIsFlaggedOnEveryPageAndReadsTheCalculatedFigures)
{
    test::clearSettings();
    const ProcessorType processors[] = {ProcessorType::bromptonSX40,   ProcessorType::bromptonM2B,
                                        ProcessorType::bromptonS8,     ProcessorType::novaMCTRL4K,
                                        ProcessorType::colorlightX4,   ProcessorType::megapixelHelios};
    const HeliosRedundancyMode heliosModes[] = {HeliosRedundancyMode::none, HeliosRedundancyMode::tileLink,
                                                HeliosRedundancyMode::seamlessSwitch, HeliosRedundancyMode::dualHelios};
    int flagged = 0;
    for (uint64_t seed = 1; seed <= 80; ++seed) {
        test::SeededGenerator gen(seed);
        ProjectStore store;
        store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
        store.newProject();
        ScreenWall wall = test::makeScreen(gen.between(1, 8), gen.between(1, 5)).named(QStringLiteral("G"));
        // Panels of 100 to 400 px each way: a port takes a few of them.
        wall.product = ProductType::custom;
        CustomProduct spec;
        spec.pixelsWide = gen.between(100, 400);
        spec.pixelsTall = gen.between(100, 400);
        spec.wattsPerPanel = 100;
        wall.customSpec = spec;
        wall.frequency = gen.chance(50) ? Frequency::hz60 : Frequency::hz120;
        wall.processorType = processors[gen.between(0, 5)];
        wall.redundancy = gen.chance(50);
        wall.processorRedundancy = gen.chance(40);
        settleHeliosRedundancy(wall);
        std::vector<ScreenWall> walls{wall};
        // Now and then a group of two, the second beside the first.
        if (gen.chance(30)) {
            ScreenWall other = wall;
            other.id = QUuid::createUuid();
            other.name = QStringLiteral("H");
            other.widthPanels = gen.between(1, 4);
            walls[0].processorGroupID = other.processorGroupID = QUuid::createUuid();
            other.groupPanelCol = pixelWidth(walls[0]);
            walls.push_back(other);
        }
        const std::vector<QUuid> ids = [&] {
            std::vector<QUuid> v;
            for (const ScreenWall &w : walls)
                v.push_back(w.id);
            return v;
        }();
        const QUuid id = ids.front();
        // A setting of the group's, written to every member as the editor writes it.
        const auto groupWide = [&](const std::function<void(ScreenWall &)> &edit) {
            for (const QUuid &member : ids)
                store.updateWall(member, edit);
        };
        store.setWalls(walls);
        routeAllScreens(store, tabRoutingDirection(store.activeWallRefs()));

        std::string steps = "seed " + std::to_string(seed) + (ids.size() > 1 ? ", a group of two" : "");
        for (int step = 0; step < 8; ++step) {
            const QUuid written = ids[size_t(gen.between(0, int64_t(ids.size()) - 1))];
            const ScreenWall now = *store.findWall(written);
            switch (gen.between(0, 6)) {
            case 0:
            case 1: {
                // A click onto any port of the units the tab shows, backups among them.
                const std::vector<const ScreenWall *> active = wiringActiveWalls(store.walls(), id);
                const std::vector<XDPortID> ports = WiringAutoRouter::allPortIDs(
                    now.processorType, WiringAutoRouter::processorUnitCount(wiringLayoutCopies(active)));
                const XDPortID port = ports[size_t(gen.between(0, int64_t(ports.size()) - 1))];
                const PanelCoord panel{gen.between(0, now.widthPanels - 1), gen.between(0, now.heightRows - 1), written};
                clickAsTheTabDoes(store, port, panel, gen.chance(30));
                steps += ", click " + port.sectionLabel().toStdString() + " of unit " + std::to_string(port.processorIndex);
                break;
            }
            case 2: {
                const int64_t width = std::max<int64_t>(1, now.widthPanels + gen.between(-4, 2));
                store.updateWall(written, [width](ScreenWall &w) { w.widthPanels = width; });
                steps += ", width " + std::to_string(width);
                break;
            }
            case 3: {
                const int64_t height = std::max<int64_t>(1, now.heightRows + gen.between(-3, 2));
                store.updateWall(written, [height](ScreenWall &w) { w.heightRows = height; });
                steps += ", height " + std::to_string(height);
                break;
            }
            case 4:
                if (now.processorType == ProcessorType::megapixelHelios) {
                    const HeliosRedundancyMode mode = heliosModes[gen.between(0, 3)];
                    for (const QUuid &member : ids)
                        chooseHeliosMode(store, member, mode);
                    steps += ", Helios " + storedText(mode).toStdString();
                } else {
                    groupWide([on = !now.redundancy](ScreenWall &w) { w.redundancy = on; });
                    steps += ", redundancy toggled";
                }
                break;
            case 5:
                if (now.processorType == ProcessorType::megapixelHelios) {
                    const HeliosRedundancyMode mode =
                        gen.chance(50) ? HeliosRedundancyMode::dualHelios : HeliosRedundancyMode::none;
                    for (const QUuid &member : ids)
                        chooseHeliosMode(store, member, mode);
                    steps += ", Dual Helios toggled";
                } else {
                    groupWide([on = !now.processorRedundancy](ScreenWall &w) { w.processorRedundancy = on; });
                    steps += ", processor redundancy toggled";
                }
                break;
            case 6: {
                const ProcessorType processor = processors[gen.between(0, 5)];
                for (const QUuid &member : ids)
                    setProcessorType(store, member, processor);
                steps += ", " + storedText(processor).toStdString();
                break;
            }
            }
            expectPagesAndFigures(store, steps);
            expectFlaggedWhereTheTabWouldMakeItOtherwise(store, steps);
            if (!pagesSay(store).wiringTab.isEmpty())
                ++flagged;
            if (::testing::Test::HasFailure())
                return;
        }
    }
    // The runs reach broken routes, not only standing ones.
    EXPECT_GT(flagged, 40);
}

} // namespace
} // namespace vm
