// Processor units a group's canvas needs, read back where the crew reads them after "Route All":
// a group taller than one unit's canvas keeps its units with ports on each, every port's panels
// inside its unit's zone; a projector grouped with an LED screen adds no unit; and a projector
// screen takes no power circuit.

#include "support/TestSupport.h"
#include "app/AppTestSupport.h"

#include "app/MainWindowView.h"
#include "app/SidebarView.h"
#include "editor/ScreenEditorView.h"
#include "editor/stats/BigStat.h"
#include "editor/stats/SignalInfrastructureSection.h"
#include "editor/stats/StatisticsPanel.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "store/ProjectStore.h"
#include "store/WholeFileWriter.h"
#include "grid/CombinedGroupGrid.h"
#include "summary/PDFCanvas.h"
#include "summary/SummaryFigures.h"
#include "summary/SummaryPDF.h"
#include "support/PdfFileChecks.h"
#include "support/ScreenBuilder.h"
#include "wiring/draw/WiringCanvasPainter.h"
#include "wiring/ui/WiringCanvasView.h"
#include "wiring/ui/WiringSidebarView.h"
#include "wiring/ui/WiringView.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include <set>

namespace vm {
namespace {

using test::makeScreen;
using test::waitUntilIdle;

constexpr int64_t kSx40MaxHeight = 2160;

class CanvasProcessorUnitsTest : public ::testing::Test
{
protected:
    test::FakeDialogs dialogs;
    std::unique_ptr<AppController> controller;
    QTemporaryDir dir;

    void SetUp() override
    {
        test::clearSettings();
        controller = std::make_unique<AppController>(dialogs);
        controller->setMenuBarBuilder(&buildMenuBar);
        controller->start();
        attachScreenEditor(*controller);
        attachWiringTab(*controller);
        window()->resize(1300, 820);
        window()->show();
        window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    }

    void TearDown() override { controller.reset(); }

    MainWindow *window() { return controller->mainWindow(); }
    ProjectStore &store() { return controller->store(); }
    const ScreenWall &wall(const QUuid &id)
    {
        for (const ScreenWall &w : store().walls()) {
            if (w.id == id)
                return w;
        }
        throw std::runtime_error("no such screen");
    }

    // The screens written to a file and opened again, as a crew opens a show.
    void openAsFile(std::vector<ScreenWall> walls)
    {
        ProjectStore writer;
        writer.newProject();
        writer.setWalls(std::move(walls));
        const QString path = dir.filePath(QStringLiteral("Show.ledproject"));
        ASSERT_TRUE(writer.saveProject(path));
        ASSERT_TRUE(store().openProject(path));
        waitUntilIdle();
    }

    // "Route All" on the wiring tab.
    void routeAll()
    {
        window()->view().clickTab(1);
        waitUntilIdle();
        auto *view = qobject_cast<WiringView *>(window()->view().currentPage());
        ASSERT_NE(view, nullptr);
        view->routeAllButton()->click();
        waitUntilIdle();
    }

    // The editor's group header line and its "SX40 Required" figure.
    std::pair<QString, QString> editorUnits(const QUuid &id)
    {
        window()->view().clickTab(0);
        window()->view().selection().set(NavSelection::wall(id));
        waitUntilIdle();
        auto *editor = qobject_cast<ScreenEditorView *>(window()->view().detailContent());
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return {};
        SignalInfrastructureSection *card = editor->statisticsPanel()->signalCard();
        QString required;
        for (BigStat *cell : card->cells()) {
            if (cell->labelText()->text().contains(QStringLiteral("Required"), Qt::CaseInsensitive))
                required = cell->valueText()->text();
        }
        return {card->headerLine()->text(), required};
    }

    QString sidebarProcessors()
    {
        for (const auto &[label, value] : window()->view().sidebar()->totalsShownText()) {
            if (label.contains(QStringLiteral("Processors"), Qt::CaseInsensitive))
                return value;
        }
        return QString();
    }

    QString summaryProcessors()
    {
        for (const OverviewCardContent &card : overviewCards(store())) {
            if (card.kind == OverviewCardKind::combined)
                return QString::number(card.processorCount);
            if (card.label == QLatin1String("Processors"))
                return card.value;
        }
        return QString();
    }

    QString summaryPdfText()
    {
        const QString path = dir.filePath(QStringLiteral("summary.pdf"));
        const SummaryPDFInput input = summaryPDFInput(store(), false, QDateTime(QDate(2026, 3, 14), QTime(9, 0)));
        EXPECT_TRUE(writeWholeFile(path, [&](QIODevice &device) {
            return writePDFDocument(device, [&](PDFCanvas &canvas) { drawSummaryPDF(canvas, input, std::nullopt, 1); });
        }));
        return test::pdfDocumentText(path, int(test::pdfPageSizes(path).size())).simplified();
    }

    // The Wiring tab showing the screen's group; null when the tab shows no wiring view.
    WiringView *wiringOf(const QUuid &id)
    {
        window()->view().clickTab(1);
        waitUntilIdle();
        auto *view = qobject_cast<WiringView *>(window()->view().currentPage());
        EXPECT_NE(view, nullptr);
        if (!view)
            return nullptr;
        view->setSelectedWallID(id);
        waitUntilIdle();
        return view;
    }

    // The unit headers of the wiring sidebar for the screen's group.
    QStringList wiringUnits(const QUuid &id)
    {
        WiringView *view = wiringOf(id);
        if (!view)
            return {};
        QStringList headers;
        for (QAbstractButton *header : view->sidebar()->processorHeaders())
            headers << header->text();
        return headers;
    }
};

// Two 4 × 6 ROE Graphite screens side by side on one SX40: 1536 × 2304 px, taller than the
// 2160 px one unit takes, so the canvas needs two units, one zone above the other.
std::vector<ScreenWall> sidesGroup(const QUuid &group, WiringRoutingMode mode)
{
    std::vector<ScreenWall> walls{
        makeScreen(4, 6).named("Side L").inGroup(group),
        makeScreen(4, 6).named("Side R").inGroup(group).with([](ScreenWall &w) { w.groupPanelCol = 768; }),
    };
    for (ScreenWall &w : walls) {
        w.redundancy = true;
        w.wiringRoutingMode = mode;
    }
    return walls;
}

// Screen by screen, and driven as one picture ("Treat as One Screen", "Mirror"): the group's
// field is cut at the zone edge, not into column bands whose ports reach over it.
TEST_F(CanvasProcessorUnitsTest, AGroupTallerThanOneUnitKeepsItsUnitsAfterRouteAllWithEachPortInItsZone)
{
    struct Layout
    {
        const char *name;
        bool mirror;
        bool unified;
    };
    for (const Layout layout : {Layout{"per screen", false, false}, Layout{"one screen", false, true},
                                Layout{"mirrored", true, false}})
    for (const WiringRoutingMode mode : {WiringRoutingMode::tlColMajor, WiringRoutingMode::brColMajor,
                                         WiringRoutingMode::trRowMajor, WiringRoutingMode::blRowMajor}) {
        SCOPED_TRACE(testing::Message() << layout.name << ", " << int(mode));
        const QUuid group = QUuid::createUuid();
        std::vector<ScreenWall> walls = sidesGroup(group, mode);
        const QUuid leadID = walls[0].id;
        openAsFile(walls);
        store().setGroupModes(group, layout.mirror, layout.unified);
        waitUntilIdle();
        if (layout.unified || layout.mirror) {
            // Before any wiring the canvas strip shows where the route will put the units: one
            // above the other, each with its own label, a cut between them.
            WiringView *view = wiringOf(leadID);
            ASSERT_NE(view, nullptr);
            const WiringUnits &strip = view->canvas()->chains().units();
            EXPECT_EQ(strip.labels,
                      (std::vector<std::vector<QString>>{{QStringLiteral("SX40 #1"), QStringLiteral("SX40 #2")}}));
            EXPECT_EQ(strip.rowCuts.size(), 1u);
        }
        // The XD boxes counted before routing are those the route then uses: each unit's chains
        // on A, backed up on B.
        const auto xdBoxes = [&] {
            const std::vector<const ScreenWall *> members = addressesOf(store().walls());
            return plannedDistributionUnits(GroupMembers(members));
        };
        EXPECT_EQ(xdBoxes(), 4);
        routeAll();
        EXPECT_EQ(xdBoxes(), 4);

        const ScreenWall &lead = wall(leadID);
        ASSERT_TRUE(lead.signalWiring);
        const ScreenWall &sideR = store().walls()[1];
        const int64_t ph = panelPixelHeight(lead);
        ASSERT_EQ(ph, 384);
        std::map<int64_t, std::set<std::pair<QUuid, PanelCoord>>> panelsByUnit;
        std::set<std::pair<QUuid, PanelCoord>> all;
        for (const SignalPortAssignment &a : lead.signalWiring->assignments) {
            for (const PanelCoord &p : a.panelChain) {
                // The unit's zone: unit 0 drives the canvas's top 2160 px, unit 1 the rest. A
                // panel belongs to the zone its bottom edge ends in, and overlaps it.
                const int64_t top = p.row * ph;
                const int64_t bottom = top + ph;
                const int64_t zone = (bottom - 1) / kSx40MaxHeight;
                EXPECT_EQ(a.portID.processorIndex, zone) << p.col << "," << p.row;
                EXPECT_LT(top, (a.portID.processorIndex + 1) * kSx40MaxHeight);
                EXPECT_GT(bottom, a.portID.processorIndex * kSx40MaxHeight);
                panelsByUnit[a.portID.processorIndex].insert({p.wallID, p});
                all.insert({p.wallID, p});
            }
        }
        // Ports on both units, every panel of both screens on a port.
        EXPECT_EQ(panelsByUnit.size(), 2u);
        EXPECT_EQ(all.size(), 48u);
        EXPECT_TRUE(all.count({sideR.id, PanelCoord{3, 5, sideR.id}}));

        // Every figure reads two units.
        const auto [header, required] = editorUnits(leadID);
        EXPECT_TRUE(header.contains(QStringLiteral("2 × SX40"))) << header.toStdString();
        EXPECT_EQ(required, QStringLiteral("2"));
        EXPECT_EQ(sidebarProcessors(), QStringLiteral("2"));
        EXPECT_EQ(summaryProcessors(), QStringLiteral("2"));
        EXPECT_EQ(store().pooledProcessorCount(), 2);
        EXPECT_EQ(wiringUnits(leadID), (QStringList{QStringLiteral("SX40 #1"), QStringLiteral("SX40 #2")}));
    }
}

// Two Lightking RD2.8L screens, 55 × 24 and 34 × 19, side by side as one picture on X40s with
// redundancy: cut into rows of units as tall as the X40's raster together they take more units
// than each packed on its own; in lower rows of units, whose chains cross the seam, no more.
// Every page reads the group's units, before "Route All" and after, and the route wires them.
TEST_F(CanvasProcessorUnitsTest, AGroupTakesNoMoreUnitsThanItsScreensApartOnEveryPage)
{
    const QUuid group = QUuid::createUuid();
    std::vector<ScreenWall> walls{
        makeScreen(ProductType::lightkingRD28L, 55, 24).named("Left").inGroup(group),
        makeScreen(ProductType::lightkingRD28L, 34, 19).named("Right").inGroup(group).with([](ScreenWall &w) {
            w.groupPanelCol = 55 * 176;
        }),
    };
    // The same screens each on their own.
    int64_t apart = 0;
    for (ScreenWall &w : walls) {
        w.processorType = ProcessorType::colorlightX40;
        w.redundancy = true;
        w.groupUnifiedMode = true;
        ScreenWall alone = makeScreen(ProductType::lightkingRD28L, w.widthPanels, w.heightRows);
        alone.processorType = ProcessorType::colorlightX40;
        alone.redundancy = true;
        apart += processorsNeeded(alone).value_or(0);
    }
    const QUuid leadID = walls[0].id;
    openAsFile(walls);
    const ScreenWall *const members[] = {&wall(leadID), &wall(walls[1].id)};
    const int64_t together = unitPlan(GroupMembers(members)).mainUnits;
    EXPECT_LE(together, apart);
    const QString units = QString::number(together);
    const auto everyPage = [&] {
        const auto [header, required] = editorUnits(leadID);
        EXPECT_TRUE(header.contains(units + QStringLiteral(" × X40"))) << header.toStdString();
        EXPECT_EQ(required, units);
        EXPECT_EQ(sidebarProcessors(), units);
        EXPECT_EQ(summaryProcessors(), units);
        EXPECT_EQ(store().pooledProcessorCount(), together);
        EXPECT_EQ(wiringUnits(leadID).size(), together);
    };
    everyPage();
    routeAll();
    everyPage();

    const ScreenWall &lead = wall(leadID);
    ASSERT_TRUE(lead.signalWiring);
    std::map<int64_t, std::set<QUuid>> screensOfUnit;
    for (const SignalPortAssignment &a : lead.signalWiring->assignments) {
        for (const PanelCoord &p : a.panelChain)
            screensOfUnit[a.portID.processorIndex].insert(p.wallID);
    }
    EXPECT_EQ(int64_t(screensOfUnit.size()), together);
}

// The group "Sides" of a show (two 4 × 6 ROE Graphite screens on one SX40, 2304 px tall) after
// "Route All": its units stand one above the other, SX40 #1 over the top five rows of panels
// (1920 px, the whole panels within the SX40's 2160 px), #2 below. The
// wiring canvas's unit strip names both over the columns they share, and the summary PDF's group
// picture names each zone after the unit whose ports hold its panels, not after a column band.
// The strip names each unit on its own and the canvas cuts between them.
TEST_F(CanvasProcessorUnitsTest, TheCanvasStripAndThePdfPictureNameTheUnitsWhereTheirPortsAre)
{
    const QString path = dir.filePath(QStringLiteral("undo-base.ledproject"));
    ASSERT_TRUE(QFile::copy(vm::test::reproPath(QStringLiteral("undo-base.ledproject")), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(store().openProject(path));
    waitUntilIdle();
    routeAll();

    QUuid sidesID;
    for (const ScreenWall &w : store().walls()) {
        if (w.name == QLatin1String("Side L"))
            sidesID = w.id;
    }
    ASSERT_FALSE(sidesID.isNull());
    const ScreenWall &lead = wall(sidesID);
    ASSERT_TRUE(lead.signalWiring);
    std::set<int64_t> units;
    for (const SignalPortAssignment &a : lead.signalWiring->assignments)
        units.insert(a.portID.processorIndex);
    ASSERT_EQ(units, (std::set<int64_t>{0, 1}));

    WiringView *view = wiringOf(sidesID);
    ASSERT_NE(view, nullptr);
    const WiringUnits &strip = view->canvas()->chains().units();
    EXPECT_EQ(strip.count, 2);
    EXPECT_EQ(strip.labels, (std::vector<std::vector<QString>>{{QStringLiteral("SX40 #1"), QStringLiteral("SX40 #2")}}));
    EXPECT_TRUE(strip.boundaryColumns.empty());
    // The cut under the top five rows, across both screens' columns.
    ASSERT_EQ(strip.rowCuts.size(), 1u);
    EXPECT_EQ(strip.rowCuts[0].firstColumn, 0);
    EXPECT_EQ(strip.rowCuts[0].endColumn, view->canvas()->geometry().totalColumns());
    EXPECT_DOUBLE_EQ(strip.rowCuts[0].y, view->canvas()->geometry().panelRect(0, 0, 5, 1.0).top());

    // The PDF picture's zones (drawn as an image, so read from the zones it is painted with):
    // unit 1 from the top, unit 2 from the last whole panel under the SX40's 2160 px down.
    std::vector<ScreenWall> sides;
    for (const ScreenWall &w : store().activeWalls()) {
        if (w.processorGroupID == lead.processorGroupID)
            sides.push_back(w);
    }
    const std::optional<CombinedZones> zones =
        combinedGroupZones(sides);
    ASSERT_TRUE(zones);
    EXPECT_EQ(zones->bandEdges, (std::vector<int64_t>{1920, 2304}));
    ASSERT_EQ(zones->labels.size(), 2u);
    EXPECT_EQ(zones->labels[0].title, QStringLiteral("SX40 1"));
    EXPECT_EQ(zones->labels[0].zone, QRectF(0, 0, 772, 1920));
    EXPECT_EQ(zones->labels[1].title, QStringLiteral("SX40 2"));
    EXPECT_EQ(zones->labels[1].origin, QStringLiteral("(0, 1920)"));
    EXPECT_TRUE(summaryPdfText().contains(QStringLiteral("Sides Wiring Diagrams")));
}

TEST_F(CanvasProcessorUnitsTest, HandWiringOnOneUnitStillShowsTheUnitsTheCanvasNeeds)
{
    const QUuid group = QUuid::createUuid();
    std::vector<ScreenWall> walls = sidesGroup(group, WiringRoutingMode::tlColMajor);
    openAsFile(walls);
    routeAll();
    // Every port moved onto the first unit, as a hand edit can leave it.
    const QUuid leadID = store().walls()[0].id;
    store().updateWall(leadID, [](ScreenWall &w) {
        for (SignalPortAssignment &a : w.signalWiring->assignments)
            a.portID.processorIndex = 0;
    });
    waitUntilIdle();
    // One unit would drive 2304 px against the SX40's 2160: such a wiring stands for no figure.
    ASSERT_EQ(wiredProcessorCount(GroupMembers(std::vector<const ScreenWall *>{&store().walls()[0], &store().walls()[1]})),
              std::nullopt);
    const auto [header, required] = editorUnits(leadID);
    EXPECT_TRUE(header.contains(QStringLiteral("2 × SX40"))) << header.toStdString();
    EXPECT_EQ(required, QStringLiteral("2"));
    EXPECT_EQ(sidebarProcessors(), QStringLiteral("2"));
    EXPECT_EQ(summaryProcessors(), QStringLiteral("2"));
}

TEST_F(CanvasProcessorUnitsTest, AProjectorInAGroupAddsNoUnitAndAProjectorScreenTakesNoPowerCircuit)
{
    const QUuid group = QUuid::createUuid();
    std::vector<ScreenWall> walls{
        makeScreen(ProductType::roeBO2, 10, 6).named("Centre LED").inGroup(group),
        makeScreen(ProductType::projector, 2, 1).named("Proj Wing").inGroup(group).with([](ScreenWall &w) {
            w.groupPanelCol = 1760;
            ProjectorSpec spec;
            spec.resolution = ProjectorResolution::fourK;
            spec.blendOverlapPx = 480;
            spec.blendOverlapVerticalPx = 0;
            w.projectorSpec = spec;
        }),
        makeScreen(ProductType::projector, 2, 1).named("Lone Projector"),
    };
    const QUuid ledID = walls[0].id;
    const QUuid projectorID = walls[1].id;
    const QUuid loneProjectorID = walls[2].id;
    openAsFile(walls);

    for (const bool routed : {false, true}) {
        SCOPED_TRACE(routed ? "after Route All" : "before routing");
        if (routed)
            routeAll();
        const auto [header, required] = editorUnits(ledID);
        EXPECT_TRUE(header.contains(QStringLiteral("1 × SX40"))) << header.toStdString();
        EXPECT_EQ(required, QStringLiteral("1"));
        EXPECT_EQ(sidebarProcessors(), QStringLiteral("1"));
        EXPECT_EQ(summaryProcessors(), QStringLiteral("1"));
        const QString pdf = summaryPdfText();
        // One processor beside the four projectors, and one SX40 on the gear list.
        EXPECT_TRUE(pdf.contains(QStringLiteral("1 + 4 "))) << pdf.toStdString();
        EXPECT_TRUE(pdf.contains(QStringLiteral("Brompton Tessera SX40 Processor 1 — 1"))) << pdf.toStdString();
        if (routed) {
            EXPECT_TRUE(pdf.contains(QStringLiteral("Brompton Tessera SX40 ×1"))) << pdf.toStdString();
        }
        EXPECT_EQ(wiringUnits(ledID), QStringList{QStringLiteral("SX40")});
    }

    // Route All gave the LED screen its circuits and no projector panel a circuit.
    const auto circuits = [&](const QUuid &id) {
        int64_t count = 0;
        std::set<QUuid> screens;
        if (const auto &power = wall(id).powerWiring) {
            for (const PowerDistro &distro : power->distros)
                for (const SocapexOutput &output : distro.socapexOutputs)
                    for (const True1Circuit &circuit : output.circuits) {
                        if (circuit.panelChain.empty())
                            continue;
                        ++count;
                        for (const PanelCoord &p : circuit.panelChain)
                            screens.insert(p.wallID);
                    }
        }
        return std::make_pair(count, screens);
    };
    const auto [ledCircuits, ledScreens] = circuits(ledID);
    EXPECT_GT(ledCircuits, 0);
    EXPECT_EQ(ledScreens, std::set<QUuid>{ledID});
    EXPECT_EQ(circuits(projectorID).first, 0);
    EXPECT_EQ(circuits(loneProjectorID).first, 0);
}

} // namespace
} // namespace vm
