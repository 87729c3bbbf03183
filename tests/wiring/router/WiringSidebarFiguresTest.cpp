// The wiring sidebar's figures and texts: the picker's choices and labels, the per-port budget,
// loads at the orange boundary and over budget, tooltips of every layout, unit titles and the
// grid numbering of processors with more than ten ports.

#include "support/ScreenBuilder.h"
#include "model/PanelSpecs.h"
#include "wiring/router/WiringSidebarFigures.h"

#include <gtest/gtest.h>

namespace vm {
namespace {

using test::makeScreen;
namespace R = WiringAutoRouter;

// Each expected entry is checked twice, by its label and by the address of the wall it stands for.
// The projector yields no entry, so seven walls shrink to four choices: walls 0, 1, 5 and 6.
TEST(WiringSidebarFigures, ChoicesOfferLoneScreensAndEachGroupOnceByItsFirstScreen)
{
    const QUuid stage = QUuid::createUuid();
    const QUuid unnamed = QUuid::createUuid();
    // The group's name is a field of every member wall, so each member has to be given it. The
    // wall is taken by value, so the lambda changes a copy and hands that back.
    const auto grouped = [](ScreenWall wall, const QString &name) {
        wall.groupName = name;
        return wall;
    };
    const std::vector<ScreenWall> walls{
        makeScreen(4, 2).named("Main"),
        grouped(makeScreen(0, 0).named("Stage L").inGroup(stage), QStringLiteral("Stage")),
        grouped(makeScreen(3, 2).named("Stage C").inGroup(stage), QStringLiteral("Stage")),
        grouped(makeScreen(3, 2).named("Stage R").inGroup(stage), QStringLiteral("Stage")),
        makeScreen(ProductType::projector, 1, 1).named("Beamer"),
        makeScreen(2, 2),
        makeScreen(2, 2).named("Side").inGroup(unnamed),
    };
    // The choices are pointers into walls, so the vector must outlive them and must not grow while
    // they are in use.
    const std::vector<const ScreenWall *> choices = wiringScreenChoices(walls);
    // Unnamed ones by the names the sidebar gives them.
    EXPECT_EQ(screenChoiceLabels(choices, walls), (QStringList{"Main", "Stage", "Unnamed Screen", "Unnamed Group"}));
    ASSERT_EQ(choices.size(), 4u);
    // Comparing addresses proves that the choice points into the caller's list. The 0 x 0 "Stage
    // L" wins over the two members with panels because it comes first in that list.
    EXPECT_EQ(choices[1], &walls[1]); // the group stands for its first screen, panels or not
    EXPECT_EQ(choices[2], &walls[5]);
    EXPECT_TRUE(wiringScreenChoices({}).empty());
    // Only the emptiness of the result is read here, since pointers into this temporary list would
    // dangle after the statement.
    EXPECT_TRUE(wiringScreenChoices({makeScreen(ProductType::projector, 1, 1)}).empty());
}

// Choices that would read alike are told apart: an unnamed group by its members' names,
// whatever is still alike by its place among the alike; a label nothing else has stays bare.
TEST(WiringSidebarFigures, ChoicesThatReadAlikeAreToldApart)
{
    // The cases share these ids without affecting each other, because each case is labelled from
    // its own wall list alone.
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    const QUuid third = QUuid::createUuid();
    const QUuid named = QUuid::createUuid();
    const auto grouped = [](ScreenWall wall, const QString &name) {
        wall.groupName = name;
        return wall;
    };
    struct Case
    {
        const char *name;
        std::vector<ScreenWall> walls;
        QStringList labels;
    };
    // Labels are told apart in two steps. Three unnamed groups that each hold "Side" still read
    // alike once members are listed, so they also get (1) to (3) in list order. Beside "Wings" the
    // one unnamed group is already unique and keeps its bare label, although the members of both
    // have the same name.
    const std::vector<Case> cases{
        {"two unnamed groups",
         {makeScreen(2, 2).named("Left").inGroup(first), makeScreen(2, 2).inGroup(first),
          makeScreen(2, 2).named("Main"), makeScreen(2, 2).named("Rear").inGroup(second)},
         {"Unnamed Group (Left + Unnamed)", "Main", "Unnamed Group (Rear)"}},
        {"groups of like members, and two unnamed screens",
         {makeScreen(2, 2).named("Side").inGroup(first), makeScreen(2, 2).named("Side").inGroup(second),
          makeScreen(2, 2).named("Side").inGroup(third), makeScreen(2, 2), makeScreen(2, 2)},
         {"Unnamed Group (Side) (1)", "Unnamed Group (Side) (2)", "Unnamed Group (Side) (3)", "Unnamed Screen (1)",
          "Unnamed Screen (2)"}},
        {"one unnamed group beside a named one of the same members",
         {makeScreen(2, 2).named("Side").inGroup(first), grouped(makeScreen(2, 2).named("Side").inGroup(named), "Wings")},
         {"Unnamed Group", "Wings"}},
        {"a group named like a screen",
         {grouped(makeScreen(2, 2).named("A").inGroup(named), "Main"), makeScreen(2, 2).named("Main")},
         {"Main (1)", "Main (2)"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The same c.walls must go to both calls, because the choices made by the inner one point
        // into it.
        EXPECT_EQ(screenChoiceLabels(wiringScreenChoices(c.walls), c.walls), c.labels);
    }
}

TEST(WiringSidebarFigures, PortBudgetIsTheOneTheRoutePacksTo)
{
    struct Case
    {
        Frequency hz;
        BitDepth bits;
        int64_t budget;
    };
    // The budget scales inversely with frame rate and bit depth. From 420,000 at 60 Hz and 10 bit,
    // 24 Hz gives 420,000 x 60 / 24 = 1,050,000, and 8 bit then gives 1,050,000 x 10 / 8 =
    // 1,312,500. The ULL depth halves the budget at the same rate and depth.
    for (const Case &c : {Case{Frequency::hz60, BitDepth::bit10, 420'000}, Case{Frequency::hz60, BitDepth::bit10ULL, 210'000},
                          Case{Frequency::hz24, BitDepth::bit8, 1'312'500}}) {
        const ScreenWall wall = makeScreen(2, 2).with([&](ScreenWall &w) {
            w.frequency = c.hz;
            w.bitDepth = c.bits;
        });
        EXPECT_EQ(sidebarPortBudget(&wall), c.budget);
    }
    // With no screen to read settings from, the budget falls back to the figure for 60 Hz and 10
    // bit, so callers may pass null.
    EXPECT_EQ(sidebarPortBudget(nullptr), 420'000);

    // Processors with budgets of their own: a load reads against what the route packs a port to.
    struct Own
    {
        ProcessorType processor;
        int64_t budget;
    };
    for (const Own &c : {Own{ProcessorType::colorlightX16, 655'360}, Own{ProcessorType::bromptonSQ200, 5'250'000},
                         Own{ProcessorType::megapixelHelios, 1'275'000}}) {
        const ScreenWall wall = makeScreen(2, 2).withProcessor(c.processor);
        // The processor's stored text is added to the failure message because the loop has no
        // trace to tell the cases apart.
        EXPECT_EQ(sidebarPortBudget(&wall), c.budget) << storedText(c.processor).toStdString();
    }
}

TEST(WiringSidebarFigures, LoadIsTruncatedShownAboveFullAndNeverDividesByZero)
{
    // Over the budget the percentage says by how much; only the bar's fraction stops at 1.
    struct Case
    {
        int64_t pixels, budget;
        int64_t percent;
        double fraction;
    };
    // 949 of 1000 is 94.9 % and must read 94, while 950 reads 95, so rounding up would fail here.
    // A budget of 0 counts as 1: 5 pixels then give 500 % and a full bar. 737,280 of 420,000 is
    // 175.5 %, shown as 175 with the bar held at 1.
    for (const Case &c : {Case{949, 1000, 94, 0.949}, Case{950, 1000, 95, 0.95}, Case{1500, 1000, 150, 1.0},
                          Case{737'280, 420'000, 175, 1.0}, Case{5, 0, 500, 1.0}, Case{0, 1, 0, 0.0},
                          Case{243'200, 420'000, 57, 243'200 / 420'000.0}}) {
        const PortLoad load = portLoad(c.pixels, c.budget, 3);
        EXPECT_EQ(load.percent, c.percent) << c.pixels << "/" << c.budget;
        EXPECT_DOUBLE_EQ(load.fraction, c.fraction);
    }
}

TEST(WiringSidebarFigures, TooltipsOfEveryLayout)
{
    // 243,200 of 420,000 is 57.9 %, so the 57 % in the texts below also pins the truncation. The
    // last argument is the panel count that the tooltips show in brackets.
    const PortLoad load = portLoad(243'200, 420'000, 12);
    EXPECT_EQ(primaryPortTooltip(3, load), QString::fromUtf8("Port 3 (Primary) — 57% capacity (12 panels)"));
    // A backup port's text takes two numbers, first its own and then that of the primary it backs.
    EXPECT_EQ(backupPortTooltip(4, 3, std::nullopt), QString::fromUtf8("Port 4 (Backup/Loopback of 3) — unused"));
    EXPECT_EQ(primaryPortTooltip(1, std::nullopt), QString::fromUtf8("Port 1 (Primary) — unused"));
    // The first field of the port id, 1 here and 0 in the next check, does not show in the text;
    // only the section and the port number do.
    EXPECT_EQ(xdPortTooltip(XDPortID{1, XDSection::b, 7}, std::nullopt), QString::fromUtf8("XD B · P7"));
    EXPECT_EQ(xdPortTooltip(XDPortID{0, XDSection::a, 2}, portLoad(1, 1000, 1)),
              QString::fromUtf8("XD A · P2 — 0% capacity (1 panels)"));
    // Without a load this layout's text ends after the port number, unlike the primary and backup
    // texts, which add that the port is unused.
    EXPECT_EQ(heliosPortTooltip(3, 5, std::nullopt), QStringLiteral("Switch 3 Port 5"));
    EXPECT_EQ(heliosPortTooltip(3, 5, load), QString::fromUtf8("Switch 3 Port 5 — 57% capacity (12 panels)"));
}

TEST(WiringSidebarFigures, TitlesLayoutsAndGridNumbering)
{
    // The unit index counts from 0 and the shown number from 1, so index 1 of 3 reads "#2". With a
    // single unit the number is left out.
    EXPECT_EQ(processorSectionTitle(ProcessorType::bromptonSX40, 0, 1), QStringLiteral("SX40"));
    EXPECT_EQ(processorSectionTitle(ProcessorType::bromptonSX40, 1, 3), QStringLiteral("SX40 #2"));
    EXPECT_EQ(sidebarPortLayout(ProcessorType::bromptonSX40, true), SidebarPortLayout::xdSections);
    EXPECT_EQ(sidebarPortLayout(ProcessorType::megapixelHelios, false), SidebarPortLayout::heliosSwitches);
    // The flag decides between the last two layouts: the same processor shows pairs with
    // redundancy on and a plain grid with it off.
    EXPECT_EQ(sidebarPortLayout(ProcessorType::novaMCTRL4K, true), SidebarPortLayout::redundantPairs);
    EXPECT_EQ(sidebarPortLayout(ProcessorType::novaMCTRL4K, false), SidebarPortLayout::portGrid);

    // More than ten ports: the router's sections of ten, so its B ports can be seen.
    QStringList faces;
    // The 2 is the unit's index and comes back as the first field of each port id, as the check on
    // the last port shows. Sixteen ports split into A1 to A10 and B1 to B6, with the number
    // starting again at 1 in section B.
    const std::vector<XDPortID> ports = gridPorts(ProcessorType::novaMCTRL4K, 2);
    for (const XDPortID &port : ports)
        faces << gridPortFace(port, ProcessorType::novaMCTRL4K);
    EXPECT_EQ(faces, (QStringList{"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A10", "B1", "B2", "B3", "B4",
                                  "B5", "B6"}));
    EXPECT_EQ(ports.back(), (XDPortID{2, XDSection::b, 6}));
    EXPECT_EQ(ports.back().label(), QString::fromUtf8("XD B · P6"));
    // Ten ports or fewer: plain numbers.
    faces.clear();
    // The section letter depends on the processor's port count, so a face has to be made with the
    // same processor that its ports came from.
    for (const XDPortID &port : gridPorts(ProcessorType::novaVX4S, 0))
        faces << gridPortFace(port, ProcessorType::novaVX4S);
    EXPECT_EQ(faces, (QStringList{"1", "2", "3", "4"}));
}

TEST(WiringSidebarFigures, ChainPixelsWeighHalfRowsHalfAndOtherScreensNothing)
{
    // Three rows with the last one halved: the chain down column 0 crosses two full panels and one
    // half panel.
    const ScreenWall wall = makeScreen(ProductType::blackOnyx, 2, 3).with([](ScreenWall &w) { w.lastRowHalf = true; });
    const ScreenWall other = makeScreen(ProductType::blackOnyx, 2, 3);
    const std::vector<ScreenWall> walls{wall};
    // The lookup is built from a list that holds only the first wall. The chain's fourth panel
    // carries the other wall's id, finds no entry and so adds no pixels.
    const R::WallsById byId = R::wallsById(walls);
    const int64_t full = panelPixelWidth(wall) * panelPixelHeight(wall);
    const std::vector<PanelCoord> chain{{0, 0, wall.id}, {0, 1, wall.id}, {0, 2, wall.id}, {0, 0, other.id}};
    // The height is halved in whole pixels before it is multiplied by the width, and the expected
    // sum keeps that order.
    EXPECT_EQ(chainPixels(chain, byId), 2 * full + panelPixelWidth(wall) * (panelPixelHeight(wall) / 2));
}

TEST(WiringSidebarFigures, UnroutedText)
{
    EXPECT_EQ(unroutedPanelsText(1), QStringLiteral("1 panel on no signal port"));
    EXPECT_EQ(unroutedPanelsText(12), QStringLiteral("12 panels on no signal port"));
}

// ---- Power ----------------------------------------------------------------------------------

TEST(WiringSidebarFigures, PhaseLoadTextsAndBars)
{
    // A full bar is 30,720 W, which is 256 A at 120 V. Above it the texts go on counting, 45,000 W
    // reading 375.0 A, while the bar stays at 1. Both texts round to one decimal: 1,270 W is 1.27
    // kW and 10.58 A, shown as 1.3 and 10.6.
    const struct
    {
        double watts;
        const char *kw;
        const char *amps;
        double fill;
    } cases[] = {
        {3000, "3.0 kW", "25.0 A", 3000.0 / 30720.0},
        {0, "0.0 kW", "0.0 A", 0},
        {30720, "30.7 kW", "256.0 A", 1},
        {45000, "45.0 kW", "375.0 A", 1},
        {1270, "1.3 kW", "10.6 A", 1270.0 / 30720.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.watts);
        EXPECT_EQ(phaseLoadText(c.watts, false), QString::fromLatin1(c.kw));
        EXPECT_EQ(phaseLoadText(c.watts, true), QString::fromLatin1(c.amps));
        EXPECT_DOUBLE_EQ(phaseBarFill(c.watts), c.fill);
    }
    // The argument is the unit now on show, and the text names the other one, which a tap switches
    // to.
    EXPECT_EQ(phaseLoadTooltip(false), QStringLiteral("Tap to show amps (at 120V)"));
    EXPECT_EQ(phaseLoadTooltip(true), QStringLiteral("Tap to show kW"));
}

TEST(WiringSidebarFigures, WattFactorFollowsThePrimarysFormula)
{
    // Brightness is set to 50 before the formula is changed, so the next checks prove that
    // brightness alone does not scale the watts.
    ScreenWall wall = makeScreen(4, 2);
    wall.brightnessPercent = 50;
    EXPECT_EQ(sidebarWattFactor(nullptr, wall), 1.0);
    EXPECT_EQ(sidebarWattFactor(&wall, wall), 1.0);
    wall.powerWattFormula = PowerWattFormula::atBrightness;
    EXPECT_EQ(sidebarWattFactor(&wall, wall), 0.5);
    // The formula is read from the primary, not from the weighed wall: with no primary the factor
    // stays 1 even though this wall asks for "At Brightness".
    EXPECT_EQ(sidebarWattFactor(nullptr, wall), 1.0);

    // Routed at factor 1.0, so the wiring itself carries no brightness and the 0.5 below comes
    // only from the sidebar's own scaling.
    wall.powerWiring = PowerWiringData{R::autoRoutePower({wall}, false, 1.0, 1920)};
    const std::array<double, 3> full = R::phaseWatts(wall.powerWiring->distros, {wall});
    const std::array<double, 3> half = sidebarPhaseLoads(wall, {wall}, 0.5);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(half[i], full[i] / 2);
    // Without this check the loop above would also pass if all the loads were 0.
    EXPECT_GT(full[0], 0);
    wall.powerWiring.reset();
    EXPECT_EQ(sidebarPhaseLoads(wall, {wall}, 1.0), (std::array<double, 3>{0, 0, 0}));
}

// A group's phase loads weigh each member's panels at its own brightness under the primary's
// "At Brightness": the primary at 50 % on X, a member at 100 % on Y.
TEST(WiringSidebarFigures, PhaseLoadsWeighEachMemberAtItsOwnBrightness)
{
    const QUuid group = QUuid::createUuid();
    ScreenWall primary = makeScreen(ProductType::graphite, 2, 1).inGroup(group).with([](ScreenWall &w) {
        w.powerWattFormula = PowerWattFormula::atBrightness;
        w.brightnessPercent = 50;
    });
    const ScreenWall member = makeScreen(ProductType::graphite, 3, 1).inGroup(group);
    // The distro is wired by hand so that the phases are known: circuit 0 feeds X and circuit 1
    // feeds Y.
    PowerDistro distro = PowerDistro::create(0);
    for (int64_t col = 0; col < 2; ++col)
        distro.socapexOutputs[0].circuits[0].panelChain.push_back(PanelCoord{col, 0, primary.id});
    for (int64_t col = 0; col < 3; ++col)
        distro.socapexOutputs[0].circuits[1].panelChain.push_back(PanelCoord{col, 0, member.id});
    const std::vector<PowerDistro> distros{distro};
    // A panel draws 320 W at full white. X carries 2 x 320 x 0.5 = 320 W and Y carries 3 x 320 =
    // 960 W, so one factor applied to the whole group would give a wrong Y.
    EXPECT_EQ(sidebarPhaseLoads(distros, {primary, member}, &primary), (std::array<double, 3>{320, 960, 0}));
    // The primary's brightness is still 50, but full white ignores it, so X returns to 640 W and Y
    // does not change.
    primary.powerWattFormula = PowerWattFormula::fullWhite;
    EXPECT_EQ(sidebarPhaseLoads(distros, {primary, member}, &primary), (std::array<double, 3>{640, 960, 0}));
}

TEST(WiringSidebarFigures, PanelWattsChipTooltipsAndListedOutputs)
{
    EXPECT_EQ(panelWattsAtBrightnessText(160.0), QStringLiteral("160W/panel at this brightness"));
    // Watts are cut to whole numbers here, whereas the phase load texts round.
    EXPECT_EQ(panelWattsAtBrightnessText(99.9), QStringLiteral("99W/panel at this brightness"));
    True1Circuit circuit;
    circuit.phase = PowerPhase::x;
    // The panel's id belongs to no wall, which is enough because the tooltip only counts the
    // chain's entries.
    circuit.panelChain = {PanelCoord{0, 0, QUuid::createUuid()}};
    EXPECT_EQ(circuitChipTooltip(circuit), QStringLiteral("Phase X \u00B7 1 panels"));
    circuit.phase = PowerPhase::y;
    circuit.panelChain.clear();
    EXPECT_EQ(circuitChipTooltip(circuit), QStringLiteral("Phase Y \u00B7 0 panels"));

    // A new output has neither panels nor the by-hand mark, so it is not listed; either one is
    // enough to list it.
    SocapexOutput output = SocapexOutput::create(0);
    EXPECT_FALSE(socapexOutputListed(output));
    output.isManuallyAdded = true;
    EXPECT_TRUE(socapexOutputListed(output));
    output.isManuallyAdded = false;
    // The panel sits on the fifth circuit, so a test of the first circuit alone would not find it.
    output.circuits[4].panelChain = {PanelCoord{}};
    EXPECT_TRUE(socapexOutputListed(output));
    // QColor equality compares the colour model as well as the components, so the function has to
    // return an HSV colour and not its RGB equivalent.
    EXPECT_EQ(brightnessColor(), QColor::fromHsvF(0.13f, 0.9f, 0.95f));
}

// Flattens a wiring to one text per distro so that a whole edit can be compared at once. A "+"
// marks a cable added by hand, and a distro without cables still gives an entry ending in ": ".
QStringList cableLabels(const std::optional<PowerWiringData> &wiring)
{
    QStringList out;
    if (!wiring)
        return out;
    for (const PowerDistro &distro : wiring->distros) {
        QStringList outputs;
        for (const SocapexOutput &output : distro.socapexOutputs)
            outputs << output.label + (output.isManuallyAdded ? QStringLiteral("+") : QString());
        out << distro.label + QStringLiteral(": ") + outputs.join(QLatin1Char(','));
    }
    return out;
}

TEST(WiringSidebarFigures, CablesAddedAndRemovedByHand)
{
    // Without wiring: "Distro 1" with SOC 1; asking for distro 2 fills in "Distro 2" empty.
    std::optional<PowerWiringData> wiring;
    // ASSERT rather than EXPECT, because the checks after it dereference the wiring that this call
    // has to create.
    ASSERT_TRUE(addSocapexCable(wiring, 0));
    EXPECT_EQ(cableLabels(wiring), (QStringList{"Distro 1: SOC 1+"}));
    EXPECT_EQ(wiring->distros[0].socapexOutputs[0].circuits.size(), 6u);
    // Distro indexes count from 0. Cable numbers start again in each distro, so the third distro's
    // first cable is SOC 1.
    ASSERT_TRUE(addSocapexCable(wiring, 2));
    EXPECT_EQ(cableLabels(wiring), (QStringList{"Distro 1: SOC 1+", "Distro 2: ", "Distro 3: SOC 1+"}));
    EXPECT_FALSE(addSocapexCable(wiring, -1));

    // SOC 1 routed, SOC 2 and SOC 3 by hand: removing SOC 2 and adding gives a second SOC 3.
    PowerDistro distro = PowerDistro::create(0);
    // Cuts the new distro to its first output, which lacks the by-hand mark and therefore stands
    // for a routed cable.
    distro.socapexOutputs.resize(1);
    for (int k : {1, 2}) {
        distro.socapexOutputs.push_back(SocapexOutput::create(k));
        distro.socapexOutputs.back().isManuallyAdded = true;
    }
    wiring = PowerWiringData{{distro}};
    EXPECT_FALSE(removeSocapexCable(wiring, 0, 0)); // routed
    // The distro has three outputs, so index 3 is just past the end. A refused removal returns
    // false, and the wiring keeps all its cables for the steps that follow.
    EXPECT_FALSE(removeSocapexCable(wiring, 0, 3));
    EXPECT_FALSE(removeSocapexCable(wiring, 1, 0));
    EXPECT_FALSE(removeSocapexCable(wiring, -1, 1));
    // Cables left behind keep their labels. A new one is numbered by how many there are, so with
    // SOC 1 and SOC 3 left the next is again SOC 3, and a label does not identify a cable.
    ASSERT_TRUE(removeSocapexCable(wiring, 0, 1));
    ASSERT_TRUE(addSocapexCable(wiring, 0));
    EXPECT_EQ(cableLabels(wiring), (QStringList{"Distro 1: SOC 1,SOC 3+,SOC 3+"}));

    // The last cable of a distro takes it along; the last distro the wiring.
    wiring.reset();
    // Filling up to index 1 also creates an empty "Distro 1". Removing the cable drops only the
    // distro that held it, and the empty one before it keeps the wiring alive.
    addSocapexCable(wiring, 1);
    ASSERT_TRUE(removeSocapexCable(wiring, 1, 0));
    EXPECT_EQ(cableLabels(wiring), (QStringList{"Distro 1: "}));
    wiring.reset();
    addSocapexCable(wiring, 0);
    ASSERT_TRUE(removeSocapexCable(wiring, 0, 0));
    EXPECT_FALSE(wiring);
}

TEST(WiringSidebarFigures, ACircuitIsFollowedByIdAfterAnEdit)
{
    std::optional<PowerWiringData> before;
    addSocapexCable(before, 0);
    addSocapexCable(before, 0);
    addSocapexCable(before, 1);
    // The copy keeps the circuits' ids, which is what lets a circuit be found again in the edited
    // wiring.
    std::optional<PowerWiringData> after = before;
    ASSERT_TRUE(removeSocapexCable(after, 0, 0));
    // The second cable moved up; the removed one's circuits are gone; the other distro stays.
    EXPECT_EQ(circuitAddressAfterEdit(before, after, {0, 1, 4}), (PowerCircuitAddress{0, 0, 4}));
    // Position 0, 0, 4 still exists after the edit but now holds the second cable's circuit, so
    // keeping the old indexes would select the wrong one.
    EXPECT_EQ(circuitAddressAfterEdit(before, after, {0, 0, 4}), std::nullopt);
    EXPECT_EQ(circuitAddressAfterEdit(before, after, {1, 0, 2}), (PowerCircuitAddress{1, 0, 2}));
    // An address that names nothing in the old wiring gives no result, and neither does any
    // address once the new wiring is empty.
    EXPECT_EQ(circuitAddressAfterEdit(before, after, {5, 0, 0}), std::nullopt);
    EXPECT_EQ(circuitAddressAfterEdit(before, std::nullopt, {0, 1, 0}), std::nullopt);
}

} // namespace
} // namespace vm
