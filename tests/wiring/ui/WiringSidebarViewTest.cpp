// The wiring sidebar in the started application: its picker, "Auto-Route" and the clear
// button with their undo steps, the port formula spread over a group, the extra processors,
// the port list with its loads and highlights, the warning while panels are on no port, and
// pictures of an SX40 group with two units and of a paired processor in light and dark.

#include "support/HandMadeWiring.h"
#include "support/TestSupport.h"
#include "WiringTabFixture.h"

#include "grid/RenderColors.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/SignalInfrastructure.h"
#include "model/UnwiredPanels.h"
#include "support/PixelCounts.h"
#include "support/PowerLayout.h"
#include "support/ScopedAppPalette.h"
#include "wiring/router/WiringScope.h"
#include "wiring/ui/WiringSidebarView.h"

#include "editor/form/DropdownLabel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QUndoStack>

#include <functional>
#include <set>

namespace vm {
namespace {

using test::makeScreen;
using test::waitUntilIdle;

class WiringSidebarViewTest : public test::WiringTabFixture
{
protected:
    WiringView *view = nullptr;
    WiringSidebarView *sidebar = nullptr;

    void open(const QUuid &id)
    {
        view = openTab();
        ASSERT_NE(view, nullptr);
        sidebar = view->sidebar();
        view->setSelectedWallID(id);
        waitUntilIdle();
    }
    QStringList pickerTexts() const
    {
        QStringList texts;
        for (int i = 0; i < sidebar->screenPicker()->count(); ++i)
            texts << sidebar->screenPicker()->itemText(i);
        return texts;
    }
    bool pickerMarked(int index) const { return !sidebar->screenPicker()->itemIcon(index).isNull(); }
    WiringPortButton *portButton(const XDPortID &port) const
    {
        for (WiringPortButton *button : sidebar->portButtons()) {
            if (button->chainPort() == port)
                return button;
        }
        return nullptr;
    }
    // The group's power wiring with the first panel of circuit 1 moved by hand to circuit 6.
    void setHandPower()
    {
        std::optional<PowerWiringData> power = wall(leftID).powerWiring.toOptional();
        ASSERT_TRUE(power);
        std::vector<True1Circuit> &circuits = power->distros[0].socapexOutputs[0].circuits;
        ASSERT_FALSE(circuits[0].panelChain.empty());
        circuits[5].panelChain.push_back(circuits[0].panelChain.front());
        circuits[0].panelChain.erase(circuits[0].panelChain.begin());
        store().updateWall(leftID, [&](ScreenWall &w) { w.powerWiring = power; });
        waitUntilIdle();
    }
    // A lone screen added after the fixture's, selected; its signal wiring from the store's re-route.
    QUuid addScreen(ScreenWall wall)
    {
        std::vector<ScreenWall> walls = store().walls();
        walls.push_back(std::move(wall));
        const QUuid id = walls.back().id;
        store().setWalls(std::move(walls));
        undoStack().clear();
        return id;
    }
};

TEST_F(WiringSidebarViewTest, PickerOffersEachScreenOrGroupOnceAndShowsNoItemForOtherIds)
{
    open(mainID);
    EXPECT_EQ(pickerTexts(), (QStringList{"Main", "Unnamed Group"}));
    EXPECT_EQ(sidebar->screenPicker()->currentText(), QStringLiteral("Main"));
    EXPECT_EQ(QUuid(sidebar->screenPicker()->itemData(1).toString()), blankID);

    // A later member of the group is no choice: nothing shows as chosen, the tab keeps the id.
    view->setSelectedWallID(rightID);
    waitUntilIdle();
    EXPECT_EQ(sidebar->screenPicker()->currentIndex(), -1);
    EXPECT_EQ(view->selectedWallID(), rightID);

    // Choosing an item writes its id into the tab's selection.
    sidebar->screenPicker()->activated(0);
    waitUntilIdle();
    EXPECT_EQ(view->selectedWallID(), mainID);
}

TEST_F(WiringSidebarViewTest, AutoRouteAndClearEachRegisterOneUndoStepInBothModes)
{
    open(rightID);
    for (const WiringMode mode : {WiringMode::signal, WiringMode::power}) {
        SCOPED_TRACE(storedText(mode).toStdString());
        controller->wiringMode().setMode(mode);
        waitUntilIdle();
        QTest::mouseClick(sidebar->autoRouteButton(), Qt::LeftButton);
        waitUntilIdle();
        const ScreenWall routed = wall(leftID);
        ASSERT_TRUE(routed.signalWiring && routed.powerWiring);
        undoStack().clear();

        // Hand work: one panel taken off by the selection removal.
        view->setSelectedPanels({PanelCoord{0, 0, leftID}});
        view->removeSelectionFromWiring();
        waitUntilIdle();
        const ScreenWall handWork = wall(leftID);
        ASSERT_EQ(undoStack().count(), 1);

        QTest::mouseClick(sidebar->autoRouteButton(), Qt::LeftButton);
        waitUntilIdle();
        EXPECT_EQ(undoStack().count(), 2);
        EXPECT_EQ(wall(leftID).signalWiring, routed.signalWiring);
        EXPECT_EQ(test::powerLayout(wall(leftID).powerWiring), test::powerLayout(routed.powerWiring));
        undoStack().undo();
        waitUntilIdle();
        EXPECT_EQ(wall(leftID).signalWiring, handWork.signalWiring);
        EXPECT_EQ(wall(leftID).powerWiring, handWork.powerWiring);

        // The clear button removes the mode's wiring only, and one undo brings it back.
        QTest::mouseClick(sidebar->clearButton(), Qt::LeftButton);
        waitUntilIdle();
        EXPECT_EQ(undoStack().count(), 2);
        if (mode == WiringMode::signal) {
            EXPECT_FALSE(wall(leftID).signalWiring);
            EXPECT_EQ(wall(leftID).powerWiring, handWork.powerWiring);
        } else {
            EXPECT_FALSE(wall(leftID).powerWiring);
            EXPECT_EQ(wall(leftID).signalWiring, handWork.signalWiring);
        }
        undoStack().undo();
        waitUntilIdle();
        EXPECT_EQ(wall(leftID).signalWiring, handWork.signalWiring);
        EXPECT_EQ(wall(leftID).powerWiring, handWork.powerWiring);
    }
}

// A route that gives back the wiring the screens already hold changes nothing: no undo step
// that would undo nothing, the stored ids kept, and from the power Auto-Route nothing to save.
// In both modes, and for "Route All".
TEST_F(WiringSidebarViewTest, ARouteThatChangesNothingTakesNoStep)
{
    QTemporaryDir dir;
    open(rightID);
    struct Row
    {
        const char *name;
        WiringMode mode;
        std::function<QAbstractButton *()> button;
        bool staysClean;
    };
    const Row rows[] = {
        {"Auto-Route in power", WiringMode::power, [this] { return sidebar->autoRouteButton(); }, true},
        {"Auto-Route in signal", WiringMode::signal, [this] { return sidebar->autoRouteButton(); }, false},
        {"Route All", WiringMode::power, [this] { return view->routeAllButton(); }, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        controller->wiringMode().setMode(row.mode);
        waitUntilIdle();
        QTest::mouseClick(row.button(), Qt::LeftButton);
        waitUntilIdle();
        ASSERT_TRUE(wall(leftID).powerWiring && wall(leftID).signalWiring);
        const std::vector<ScreenWall> routed = store().walls();
        undoStack().clear();
        ASSERT_TRUE(store().saveProject(dir.filePath(QStringLiteral("p.ledproject"))));

        QTest::mouseClick(row.button(), Qt::LeftButton);
        waitUntilIdle();
        EXPECT_EQ(undoStack().count(), 0) << undoStack().undoText().toStdString();
        if (row.staysClean) {
            EXPECT_FALSE(store().isDirty());
        }
        EXPECT_EQ(store().walls(), routed);
    }

    // A route that does change the power is still one step, which undoes it.
    setHandPower();
    const std::vector<ScreenWall> handMade = store().walls();
    undoStack().clear();
    controller->wiringMode().setMode(WiringMode::power);
    waitUntilIdle();
    QTest::mouseClick(sidebar->autoRouteButton(), Qt::LeftButton);
    waitUntilIdle();
    EXPECT_EQ(undoStack().count(), 1);
    EXPECT_EQ(undoStack().undoText(), QStringLiteral("Auto-Route"));
    undoStack().undo();
    waitUntilIdle();
    EXPECT_EQ(store().walls(), handMade);
}

TEST_F(WiringSidebarViewTest, AChosenFormulaSpreadsOverTheGroupAndAScreenChoiceWritesNothing)
{
    open(rightID);
    for (const QUuid &id : {blankID, leftID, rightID})
        ASSERT_EQ(wall(id).portFormula, PortFormula::simplest);
    QTemporaryDir saved;
    ASSERT_TRUE(store().saveProject(saved.filePath(QStringLiteral("show.json"))));
    ASSERT_FALSE(store().isDirty());
    EXPECT_EQ(sidebar->portFormulaFace()->text(), QStringLiteral("Simplest"));

    QSignalSpy writes(&store(), &ProjectStore::wallsChanged);
    // A screen choice is no change of the formula: nothing is written.
    view->setSelectedWallID(mainID);
    waitUntilIdle();
    view->setSelectedWallID(rightID);
    waitUntilIdle();
    EXPECT_EQ(writes.count(), 0);

    // Choosing "Most Efficient" writes the primary, then every member, each through the cycle.
    sidebar->portFormulaMenu()->actions().at(0)->trigger();
    waitUntilIdle();
    for (const QUuid &id : {blankID, leftID, rightID})
        EXPECT_EQ(wall(id).portFormula, PortFormula::mostEfficient);
    EXPECT_EQ(wall(mainID).portFormula, PortFormula::simplest);
    EXPECT_TRUE(store().isDirty());
    EXPECT_TRUE(store().isAutoSaveScheduled());
    EXPECT_EQ(sidebar->portFormulaFace()->text(), QStringLiteral("Most Efficient"));
    // The store re-routed the group with the new formula.
    EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(std::vector<ScreenWall>{wall(leftID), wall(rightID)}));
}

TEST_F(WiringSidebarViewTest, ExtraProcessorsInExpertModeGrowTheListAtOnceWithoutRouting)
{
    open(mainID);
    EXPECT_FALSE(sidebar->extraProcessorsRow()->isVisibleTo(sidebar));
    controller->expertMode().setOn(true);
    waitUntilIdle();
    ASSERT_TRUE(sidebar->extraProcessorsRow()->isVisibleTo(sidebar));
    const size_t before = sidebar->processorHeaders().size();
    const std::optional<SignalWiringData> wiring = wall(mainID).signalWiring.toOptional();

    sidebar->extraProcessorsStepper()->setValue(2);
    waitUntilIdle();
    EXPECT_EQ(wall(mainID).extraProcessors, 2);
    EXPECT_EQ(sidebar->processorHeaders().size(), before + 2);
    EXPECT_EQ(sidebar->processorDividers().size(), before + 1);
    EXPECT_EQ(sidebar->processorHeaders().back()->text(), QStringLiteral("SX40 #%1").arg(before + 2));
    EXPECT_EQ(wall(mainID).signalWiring, wiring);
    EXPECT_EQ(sidebar->extraProcessorsStepper()->maximum(), 20);
    sidebar->setExtraProcessors(-3);
    waitUntilIdle();
    EXPECT_EQ(wall(mainID).extraProcessors, 0);
}

TEST_F(WiringSidebarViewTest, SX40SectionsExpandCollapseAndHighlightWithLoads)
{
    open(mainID);
    ASSERT_EQ(sidebar->processorHeaders().size(), 1u);
    EXPECT_EQ(sidebar->processorHeaders()[0]->text(), QStringLiteral("SX40"));
    EXPECT_EQ(sidebar->blockCaptions(), (QStringList{"XD A", "XD B", "XD C", "XD D"}));
    EXPECT_EQ(sidebar->portButtons().size(), 40u);

    // The first used port: coloured, its tooltip with the load of its chain.
    const SignalWiringData &wiring = *wall(mainID).signalWiring;
    const SignalPortAssignment &first = wiring.assignments.front();
    WiringPortButton *button = portButton(first.portID);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isUsed());
    EXPECT_TRUE(button->toolTip().startsWith(first.portID.label() + QString::fromUtf8(" — ")));
    EXPECT_TRUE(button->toolTip().endsWith(QStringLiteral("(%1 panels)").arg(first.panelChain.size())));
    WiringPortButton *unused = portButton(XDPortID{0, XDSection::d, 10});
    ASSERT_NE(unused, nullptr);
    EXPECT_FALSE(unused->isUsed());
    EXPECT_EQ(unused->toolTip(), QString::fromUtf8("XD D · P10"));

    // A click highlights the port for the canvas and shows its load; a second click drops it.
    QTest::mouseClick(button, Qt::LeftButton);
    waitUntilIdle();
    EXPECT_EQ(view->selectedPortID(), first.portID);
    EXPECT_TRUE(portButton(first.portID)->isHighlighted());
    EXPECT_TRUE(sidebar->portSummary()->isVisibleTo(sidebar));
    EXPECT_EQ(sidebar->summaryLabel(), first.portID.label());
    QTest::mouseClick(portButton(first.portID), Qt::LeftButton);
    waitUntilIdle();
    EXPECT_FALSE(view->selectedPortID());
    EXPECT_FALSE(sidebar->portSummary()->isVisibleTo(sidebar));

    // "None" collapses, a header opens one unit, "All" opens every unit.
    QTest::mouseClick(sidebar->collapseAllButton(), Qt::LeftButton);
    waitUntilIdle();
    EXPECT_TRUE(sidebar->portButtons().empty());
    QTest::mouseClick(sidebar->processorHeaders()[0], Qt::LeftButton);
    waitUntilIdle();
    EXPECT_EQ(sidebar->expandedProcessors(), (std::set<int64_t>{0}));
    EXPECT_EQ(sidebar->portButtons().size(), 40u);
}

TEST_F(WiringSidebarViewTest, SummaryTurnsOrangeAboveNinetyFourPercent)
{
    // Port A1 of a VX1000 carrying panels of 192 x 384 px against 420,000: one panel is 17 %,
    // so five are 87 %, six 105 % (the bar full).
    const QUuid id = addScreen(makeScreen(10, 1).named("Low").withProcessor(ProcessorType::novaVX1000).withRedundancy(false));
    open(id);
    view->setSelectedPortID(XDPortID{0, XDSection::a, 1});
    for (const auto &[panels, percent, orange] : {std::tuple{5, 87, false}, std::tuple{6, 105, true}}) {
        std::vector<PanelCoord> chain;
        for (int64_t c = 0; c < panels; ++c)
            chain.push_back(PanelCoord{c, 0, id});
        store().updateWall(id, [&](ScreenWall &w) {
            w.signalWiring = SignalWiringData{};
            w.signalWiring->setChain(XDPortID{0, XDSection::a, 1}, chain);
        });
        waitUntilIdle();
        EXPECT_EQ(sidebar->summaryPercentText(), QStringLiteral("%1%").arg(percent));
        EXPECT_EQ(sidebar->summaryPercentColor() == QColor(kOrangeColor), orange);
        EXPECT_EQ(sidebar->summaryBarColor() == QColor(kOrangeColor), orange);
        EXPECT_EQ(sidebar->summaryBarColor() == WiringAutoRouter::xdPortColor(XDSection::a, 1), !orange);
        EXPECT_LE(sidebar->summaryFraction(), 1.0);
    }
}

// A wiring made by hand drives the one-picture group on 16 M2, where a route takes 2: it stands
// as the file opens. The sidebar lists every unit the wiring uses, so each wired port has its
// place, and after Route All the two the route takes.
TEST_F(WiringSidebarViewTest, ListsEveryUnitAStandingWiringUses)
{
    QTemporaryDir dir;
    const QString path = vm::test::handMadeCopy(QStringLiteral("one-picture-dm39-30x4-plus-one-panel-M2-16-units.ledproject"),
                                                dir.filePath(QStringLiteral("dm39.ledproject")));
    ASSERT_TRUE(store().openProject(path));
    const QUuid id = store().walls().front().id;
    ASSERT_TRUE(wall(id).signalWiring);
    std::set<int64_t> wired;
    for (const SignalPortAssignment &a : wall(id).signalWiring->assignments)
        wired.insert(a.portID.processorIndex);
    ASSERT_EQ(wired.size(), 16u);
    open(id);
    EXPECT_EQ(sidebar->processorHeaders().size(), 16u);
    EXPECT_EQ(sidebar->processorHeaders().back()->text(), QStringLiteral("M2 #16"));

    QTest::mouseClick(view->routeAllButton(), Qt::LeftButton);
    waitUntilIdle();
    EXPECT_EQ(sidebar->processorHeaders().size(), 2u);
}

TEST_F(WiringSidebarViewTest, PortsShowTheirTrueLoadAndAreWithinItOnceRouted)
{
    // Saved by a route that sized its column ranges by the half row first: ports A2 to A5 each
    // carry a full row of ten Graphite panels, 737,280 px against the SX40's 420,000.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("halfrow.ledproject"));
    ASSERT_TRUE(QFile::copy(vm::test::reproPath(QStringLiteral("graphite-10x5-halfrow-rowbyrow-SX40.ledproject")), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(store().openProject(path));
    ASSERT_EQ(store().walls().size(), 1u);
    const QUuid id = store().walls().front().id;
    open(id);

    const XDPortID a2{0, XDSection::a, 2};
    ASSERT_NE(portButton(a2), nullptr);
    EXPECT_EQ(portButton(a2)->toolTip(), QString::fromUtf8("XD A · P2 — 175% capacity (10 panels)"));
    view->setSelectedPortID(a2);
    waitUntilIdle();
    EXPECT_EQ(sidebar->summaryPercentText(), QStringLiteral("175%"));
    EXPECT_EQ(sidebar->summaryPercentColor(), QColor(kOrangeColor));
    EXPECT_EQ(sidebar->summaryFraction(), 1.0);

    QTest::mouseClick(sidebar->autoRouteButton(), Qt::LeftButton);
    waitUntilIdle();
    const QRegularExpression percent(QStringLiteral("(\\d+)% capacity"));
    int used = 0;
    for (WiringPortButton *button : sidebar->portButtons()) {
        if (!button->isUsed())
            continue;
        ++used;
        const QRegularExpressionMatch m = percent.match(button->toolTip());
        ASSERT_TRUE(m.hasMatch()) << button->toolTip().toStdString();
        EXPECT_LE(m.captured(1).toInt(), 100) << button->toolTip().toStdString();
    }
    EXPECT_EQ(used, 10);
}

TEST_F(WiringSidebarViewTest, PairedPortsAndTheGridOfALargeProcessor)
{
    const QUuid paired = addScreen(makeScreen(4, 2).named("Paired").withProcessor(ProcessorType::novaMCTRL4K).withRedundancy(true));
    open(paired);
    ASSERT_EQ(sidebar->portButtons().size(), 16u);
    EXPECT_EQ(portButton(XDPortID{0, XDSection::a, 3})->text(), QStringLiteral("3"));
    EXPECT_EQ(portButton(XDPortID{0, XDSection::a, 16})->toolTip(),
              QString::fromUtf8("Port 16 (Backup/Loopback of 15) — unused"));
    const SignalPortAssignment &first = wall(paired).signalWiring->assignments.front();
    EXPECT_TRUE(portButton(first.portID)->toolTip().startsWith(QStringLiteral("Port 1 (Primary) ")));

    store().updateWall(paired, [](ScreenWall &w) { w.redundancy = false; });
    waitUntilIdle();
    QStringList faces;
    for (WiringPortButton *button : sidebar->portButtons())
        faces << button->text();
    EXPECT_EQ(faces.size(), 16);
    EXPECT_EQ(faces.mid(9, 2), (QStringList{"A10", "B1"}));
    EXPECT_EQ(portButton(XDPortID{0, XDSection::b, 6})->toolTip(), QString::fromUtf8("XD B · P6"));
}

TEST_F(WiringSidebarViewTest, HeliosClickHighlightsTheSwitchPortAndTheCanvasHighlightRingsNone)
{
    const QUuid id = addScreen(makeScreen(6, 3).named("Helios").withProcessor(ProcessorType::megapixelHelios).withRedundancy(false));
    open(id);
    EXPECT_FALSE(sidebar->portFormulaFace()->isVisibleTo(sidebar));
    EXPECT_TRUE(sidebar->heliosLogicLabel()->isVisibleTo(sidebar));
    ASSERT_EQ(sidebar->blockCaptions().size(), 8);
    EXPECT_EQ(sidebar->blockCaptions().at(2), QString::fromUtf8("Switch 3 – C"));
    // Eight switches of ten ports each.
    ASSERT_EQ(sidebar->portButtons().size(), 80u);
    EXPECT_EQ(sidebar->portButtons().back()->heliosPort, (HeliosPortID{0, 8, 10}));

    // From the canvas: only the section port, no switch port ringed, no summary.
    view->setSelectedPortID(XDPortID{0, XDSection::c, 5});
    waitUntilIdle();
    for (WiringPortButton *button : sidebar->portButtons())
        EXPECT_FALSE(button->isHighlighted());
    EXPECT_FALSE(sidebar->portSummary()->isVisibleTo(sidebar));

    WiringPortButton *port = nullptr;
    for (WiringPortButton *button : sidebar->portButtons()) {
        if (button->heliosPort == HeliosPortID{0, 3, 5})
            port = button;
    }
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->toolTip().left(15), QStringLiteral("Switch 3 Port 5"));
    view->setSelectedPortID(std::nullopt);
    waitUntilIdle();
    QTest::mouseClick(port, Qt::LeftButton);
    waitUntilIdle();
    EXPECT_EQ(view->selectedPortID(), (XDPortID{0, XDSection::c, 5}));
    EXPECT_EQ(sidebar->selectedHeliosPortID(), (HeliosPortID{0, 3, 5}));
    EXPECT_TRUE(port->isHighlighted());
    EXPECT_TRUE(sidebar->portSummary()->isVisibleTo(sidebar));
    EXPECT_EQ(sidebar->summaryLabel(), QStringLiteral("Switch 3 Port 5"));

    // "Auto-Route" clears the canvas highlight only; the switch port stays ringed.
    QTest::mouseClick(sidebar->autoRouteButton(), Qt::LeftButton);
    waitUntilIdle();
    EXPECT_FALSE(view->selectedPortID());
    EXPECT_TRUE(port->isHighlighted());
    EXPECT_EQ(sidebar->summaryLabel(), QStringLiteral("Switch 3 Port 5"));
}

// A file written while a Helios switch was counted with twelve ports may hold ports 11 and 12:
// it opens, keeps them, and the wiring tab draws their chains and lists the ten ports a switch.
// Their panels drive nothing: the sidebar and the picker flag them as on no port until the
// screen is routed again.
TEST_F(WiringSidebarViewTest, HeliosPortsElevenAndTwelveOfAnOlderFileOpenShowAndAreFlaggedUntilRouted)
{
    const QUuid id = addScreen(makeScreen(6, 3).named("Helios").withProcessor(ProcessorType::megapixelHelios).withRedundancy(false));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("older.ledproject"));
    ASSERT_TRUE(store().saveProject(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QJsonObject project = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    QJsonArray walls = project.value(QStringLiteral("walls")).toArray();
    bool rewritten = false;
    for (qsizetype w = 0; w < walls.size(); ++w) {
        QJsonObject wall = walls[w].toObject();
        if (QUuid(wall.value(QStringLiteral("id")).toString()) != id)
            continue;
        // Two chains moved to ports 11 and 12 of switch 3, as the old numbering placed them.
        QJsonObject wiring = wall.value(QStringLiteral("signalWiring")).toObject();
        QJsonArray assignments = wiring.value(QStringLiteral("assignments")).toArray();
        ASSERT_GE(assignments.size(), 2);
        for (qsizetype i = 0; i < 2; ++i) {
            QJsonObject assignment = assignments[i].toObject();
            QJsonObject port = assignment.value(QStringLiteral("portID")).toObject();
            ASSERT_TRUE(port.contains(QStringLiteral("portNumber")));
            port.insert(QStringLiteral("xdSection"), QStringLiteral("C"));
            port.insert(QStringLiteral("portNumber"), 11 + int(i));
            assignment.insert(QStringLiteral("portID"), port);
            assignments[i] = assignment;
        }
        wiring.insert(QStringLiteral("assignments"), assignments);
        wall.insert(QStringLiteral("signalWiring"), wiring);
        walls[w] = wall;
        rewritten = true;
    }
    ASSERT_TRUE(rewritten);
    project.insert(QStringLiteral("walls"), walls);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(project).toJson());
    file.close();

    ASSERT_TRUE(store().openProject(path));
    const std::vector<SignalPortAssignment> &kept = wall(id).signalWiring->assignments;
    EXPECT_EQ(kept.at(0).portID, (XDPortID{0, XDSection::c, 11}));
    EXPECT_EQ(kept.at(1).portID, (XDPortID{0, XDSection::c, 12}));

    std::set<PanelCoord> stranded(kept.at(0).panelChain.begin(), kept.at(0).panelChain.end());
    stranded.insert(kept.at(1).panelChain.begin(), kept.at(1).panelChain.end());
    ASSERT_FALSE(stranded.empty());

    open(id);
    EXPECT_EQ(sidebar->portButtons().size(), 80u);
    view->setSelectedPortID(XDPortID{0, XDSection::c, 12});
    waitUntilIdle();
    const QImage shot = view->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    EXPECT_EQ(view->selectedPortID(), (XDPortID{0, XDSection::c, 12}));

    const int choice = int(pickerTexts().indexOf(QStringLiteral("Helios")));
    ASSERT_GE(choice, 0) << pickerTexts().join(u", ").toStdString();
    EXPECT_TRUE(sidebar->unroutedRow()->isVisibleTo(sidebar));
    EXPECT_EQ(sidebar->unroutedText(), unroutedPanelsText(int64_t(stranded.size())));
    EXPECT_TRUE(pickerMarked(choice));
    EXPECT_FALSE(pickerMarked(0));

    QTest::mouseClick(view->routeAllButton(), Qt::LeftButton);
    waitUntilIdle();
    for (const SignalPortAssignment &a : wall(id).signalWiring->assignments)
        EXPECT_LE(a.portID.portNumber, 10);
    EXPECT_FALSE(sidebar->unroutedRow()->isVisibleTo(sidebar));
    EXPECT_FALSE(pickerMarked(choice));
}

// Files saved before units were packed to their limits: one wiring gives each of two SX40 units
// a 2,304 px column band of a 4 × 6 Graphite screen, past the unit's 2,160 px; another gives each
// of two M2 units 1,572,864 px of an RD1.9 pair, past the unit's 1,300,000. The sidebar warns
// with the Signal card's words and the picker marks the screen until Route All, or the screen's
// own route, packs the units again.
TEST_F(WiringSidebarViewTest, WiringThatGivesAUnitMoreThanItsCanvasIsFlaggedUntilRoutedAgain)
{
    const std::pair<const char *, std::function<QAbstractButton *()>> routes[] = {
        {"Route All", [&] { return view->routeAllButton(); }},
        {"Auto-Route", [&] { return sidebar->autoRouteButton(); }},
    };
    const std::pair<const char *, const char *> files[] = {
        {"graphite-4x6-taller-than-raster-SX40.ledproject", "a unit drives more than its canvas: route again"},
        {"plain-pair-rd19-6x4-M2-unit-over-capacity.ledproject", "a unit drives more than its pixels: route again"},
    };
    for (const auto &[file, text] : files)
    for (const auto &[name, button] : routes) {
        SCOPED_TRACE(file);
        SCOPED_TRACE(name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("older.ledproject"));
        ASSERT_TRUE(QFile::copy(vm::test::reproPath(QString::fromLatin1(file)), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(store().openProject(path));
        ASSERT_FALSE(store().walls().empty());
        const QUuid id = store().walls().front().id;
        const auto overruns = [&] {
            std::vector<const ScreenWall *> members;
            for (const ScreenWall &wall : store().walls())
                members.push_back(&wall);
            return signalWiringOverrunsUnits(members);
        };
        ASSERT_TRUE(overruns());

        open(id);
        EXPECT_TRUE(sidebar->unroutedRow()->isVisibleTo(sidebar));
        EXPECT_EQ(sidebar->unroutedText(), QString::fromUtf8(text));
        EXPECT_EQ(sidebar->unroutedText(),
                  signalInfrastructureCard(store().walls().front(), store().walls()).cells.front().warningNote.value_or(QString()));
        EXPECT_TRUE(sidebar->unroutedRow()->toolTip().contains(QStringLiteral("routed again")))
            << sidebar->unroutedRow()->toolTip().toStdString();
        EXPECT_TRUE(pickerMarked(0));

        // Another screen shown: no warning for it, the older screen still marked.
        const QUuid other = addScreen(makeScreen(4, 2).named("Other"));
        view->setSelectedWallID(other);
        waitUntilIdle();
        ASSERT_TRUE(overruns());
        EXPECT_FALSE(sidebar->unroutedRow()->isVisibleTo(sidebar));
        EXPECT_EQ(pickerTexts().indexOf(QStringLiteral("Other")), 1);
        EXPECT_TRUE(pickerMarked(0));
        EXPECT_FALSE(pickerMarked(1));
        view->setSelectedWallID(id);
        waitUntilIdle();

        QTest::mouseClick(button(), Qt::LeftButton);
        waitUntilIdle();
        EXPECT_FALSE(overruns());
        EXPECT_FALSE(sidebar->unroutedRow()->isVisibleTo(sidebar));
        EXPECT_FALSE(pickerMarked(0));
    }
}

TEST_F(WiringSidebarViewTest, WarningWhilePanelsAreOnNoPortAndThePickersMark)
{
    open(mainID);
    EXPECT_FALSE(sidebar->unroutedRow()->isVisibleTo(sidebar));
    EXPECT_FALSE(pickerMarked(0));

    // Taken off by hand.
    view->setSelectedPanels({PanelCoord{0, 0, mainID}, PanelCoord{1, 0, mainID}});
    view->removeSelectionFromWiring();
    waitUntilIdle();
    EXPECT_TRUE(sidebar->unroutedRow()->isVisibleTo(sidebar));
    EXPECT_EQ(sidebar->unroutedText(), QStringLiteral("2 panels on no signal port"));
    EXPECT_EQ(sidebar->unroutedRow()->toolTip().left(27), QStringLiteral("No port was left for these "));
    EXPECT_TRUE(pickerMarked(0));
    EXPECT_FALSE(pickerMarked(1));

    // Every panel on a port again.
    QTest::mouseClick(sidebar->autoRouteButton(), Qt::LeftButton);
    waitUntilIdle();
    EXPECT_FALSE(sidebar->unroutedRow()->isVisibleTo(sidebar));
    EXPECT_FALSE(pickerMarked(0));

    // Columns of 11 panels of 512 x 256 px on a Colorlight X4 with redundancy, one piece more
    // than a unit carries: the screen stands in rows of units and no panel is left on no port.
    const QUuid x4 = addScreen(makeScreen(2, 11).withCustomPanels(512, 256).named("X4").with([](ScreenWall &w) {
        w.processorType = ProcessorType::colorlightX4;
        w.redundancy = true;
    }));
    view->setSelectedWallID(x4);
    waitUntilIdle();
    QTest::mouseClick(sidebar->autoRouteButton(), Qt::LeftButton);
    waitUntilIdle();
    EXPECT_FALSE(sidebar->unroutedRow()->isVisibleTo(sidebar));
    EXPECT_FALSE(pickerMarked(2));
}

// Every panel taken off its port (Ctrl+A, then Delete, on the shown tab) leaves them all on no
// port: the warning counts them and the picker marks the screen, as for one panel taken off.
TEST_F(WiringSidebarViewTest, EveryPanelTakenOffByKeysIsWarnedOf)
{
    // The group's members side by side: at one place they would overlap on the canvas, which the
    // sidebar names too.
    const int64_t besideLeft = pixelWidth(wall(leftID));
    store().updateWall(rightID, [&](ScreenWall &w) { w.groupPanelCol = besideLeft; });
    // The lone screen, and the group by its picker choice.
    for (const QUuid &id : {mainID, blankID}) {
        open(id);
        controller->wiringMode().setMode(WiringMode::signal);
        waitUntilIdle();
        const int choice = sidebar->screenPicker()->currentIndex();
        ASSERT_GE(choice, 0);
        const std::vector<ScreenWall> routed = store().walls();
        ASSERT_FALSE(sidebar->unroutedRow()->isVisibleTo(sidebar));
        ASSERT_FALSE(pickerMarked(choice));

        QTest::keyClick(window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window(), Qt::Key_Delete);
        waitUntilIdle();
        const ScreenWall *primary = view->primaryWall();
        ASSERT_TRUE(primary && primary->signalWiring);
        EXPECT_TRUE(primary->signalWiring->assignments.empty());
        int64_t panels = 0;
        for (const ScreenWall *wall : view->activeWalls())
            panels += int64_t(routablePanels(*wall).size());
        EXPECT_TRUE(sidebar->unroutedRow()->isVisibleTo(sidebar));
        EXPECT_EQ(sidebar->unroutedText(), unroutedPanelsText(panels));
        EXPECT_TRUE(pickerMarked(choice));

        // Undone, every panel is on its port again.
        QTest::keyClick(window(), Qt::Key_Z, Qt::ControlModifier);
        waitUntilIdle();
        EXPECT_EQ(store().walls(), routed);
        EXPECT_FALSE(sidebar->unroutedRow()->isVisibleTo(sidebar));
        EXPECT_FALSE(pickerMarked(choice));
        leaveTab();
    }
}

TEST_F(WiringSidebarViewTest, PicturesOfAnSX40GroupWithTwoUnitsAndAPairedProcessor)
{
    const QString dir = qEnvironmentVariable("VM_SCREENSHOT_DIR");
    QTemporaryDir fallback;
    const QUuid stage = QUuid::createUuid();
    const QUuid groupFirst = addScreen(makeScreen(10, 8).named("Stage L").inGroup(stage));
    addScreen(makeScreen(10, 8).named("Stage R").inGroup(stage));
    const QUuid paired = addScreen(makeScreen(6, 3).named("Paired").withProcessor(ProcessorType::novaMCTRL4K).withRedundancy(true));

    for (const bool dark : {false, true}) {
        test::ScopedAppPalette palette(dark);
        for (const auto &[id, name] : {std::pair{groupFirst, QStringLiteral("sx40-group")}, std::pair{paired, QStringLiteral("paired")}}) {
            SCOPED_TRACE((name + (dark ? " dark" : " light")).toStdString());
            open(id);
            if (id == groupFirst) {
                ASSERT_EQ(sidebar->processorHeaders().size(), 2u);
            }
            sidebar->expandAllProcessors(int64_t(sidebar->processorHeaders().size()));
            // The expert row and the warning of a panel taken off by hand show too.
            controller->expertMode().setOn(true);
            view->setSelectedPanels({PanelCoord{5, 2, id}});
            view->removeSelectionFromWiring();
            waitUntilIdle();
            ASSERT_TRUE(sidebar->unroutedRow()->isVisibleTo(sidebar));
            QTest::mouseClick(sidebar->portButtons().front(), Qt::LeftButton);
            waitUntilIdle();
            QWidget *host = view->sidebarHost();
            host->resize(host->width(), 1400);
            sidebar->resize(host->width(), 1400);
            waitUntilIdle();
            const QImage image = sidebar->widget()->grab().toImage();
            const QString path = (dir.isEmpty() ? fallback.path() : dir) + QStringLiteral("/velmarind-wiring-sidebar-")
                                 + name + (dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png"));
            ASSERT_TRUE(image.save(path));
            // The used ports are drawn in their colours; the first section's hue shows.
            const QColor firstColour = WiringAutoRouter::xdPortColor(XDSection::a, 1);
            EXPECT_GT(test::pixelsNear(image, image.rect(), firstColour), 50);
            EXPECT_GT(test::pixelsNear(image, image.rect(), kOrangeColor), 30);
            leaveTab();
        }
    }
}

} // namespace
} // namespace vm
