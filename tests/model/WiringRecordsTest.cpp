/*
 * Checks the records that say which panels hang on which signal port or power circuit: their
 * labels, their identity as keys, the edits on signal chains and their JSON form. The edit tests
 * start from one small wiring that is rebuilt for each test. The JSON tests mostly encode a record
 * or take a valid text, damage one value and decode it again, so they pin both the key names of
 * saved files and which faults a reader must refuse. Most records are strict, while a few fields
 * fall back to a default or are taken as absent.
 */
#include <gtest/gtest.h>

#include "model/HeliosPortID.h"
#include "model/Json.h"
#include "model/PowerCircuitAddress.h"
#include "model/PowerWiringData.h"
#include "model/SignalWiringData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <functional>
#include <set>
#include <unordered_set>

using namespace vm;

namespace {

// Fixed ids, so the tests can compare the exact text written for a screen and tell two screens
// apart at the same position.
const QUuid wallA = QUuid::fromString(QStringLiteral("11111111-1111-1111-1111-111111111111"));
const QUuid wallB = QUuid::fromString(QStringLiteral("22222222-2222-2222-2222-222222222222"));

// A text that does not parse marks the test as failed but does not stop it: the caller then gets
// an empty object, and the decoding that follows will usually fail as well.
QJsonObject parseObject(const QByteArray &text)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    EXPECT_EQ(parseError.error, QJsonParseError::NoError) << text.constData();
    return document.object();
}

// Encodes to compact text and reads it back, as a saved file would be.
template <class R>
std::optional<R> throughText(const R &record)
{
    // A failed decode reports the reader's own message and returns an empty optional, so the
    // caller's comparison with the original record fails too.
    QString error;
    auto decoded = fromJson<R>(parseObject(json::compact(toJson(record))), &error);
    EXPECT_TRUE(decoded) << error.toStdString();
    return decoded;
}

XDPortID port(int64_t processor, XDSection section, int64_t number)
{
    return XDPortID{processor, section, number};
}

// Panels are on the first screen unless a test names another, so a wall argument in a call marks a
// case about two screens.
PanelCoord panel(int64_t col, int64_t row, const QUuid &wall = wallA)
{
    return PanelCoord{col, row, wall};
}

// Sorted, so expected key lists must be written in alphabetical order. Comparing the full list
// also catches a key that was added, not just one that was lost.
std::vector<QString> keysOf(const QJsonObject &object)
{
    std::vector<QString> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    std::sort(keys.begin(), keys.end());
    return keys;
}

// One way to damage a valid object. It is applied to a fresh copy each time, so the cases do not
// build on one another.
struct Mutation
{
    const char *what;
    std::function<void(QJsonObject &)> apply;
};

} // namespace

// Ports of two processors with the same section and number read alike, so a label must not be used
// to identify a port.
TEST(XDPortIDLabel, ShowsSectionLetterAndPortButNotTheProcessor)
{
    struct Row { XDPortID port; const char *label; const char *sectionLabel; };
    const Row rows[] = {
        {port(0, XDSection::a, 10), "XD A \u00B7 P10", "A10"},
        {port(0, XDSection::b, 3), "XD B \u00B7 P3", "B3"},
        {port(5, XDSection::h, 1), "XD H \u00B7 P1", "H1"},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(row.port.label(), QString::fromUtf8(row.label));
        EXPECT_EQ(row.port.sectionLabel(), QString::fromUtf8(row.sectionLabel));
    }
    // The middle dot is U+00B7 between two spaces.
    EXPECT_EQ(port(0, XDSection::b, 3).label().toUtf8(), QByteArray("XD B \xC2\xB7 P3"));
}

TEST(HeliosPortIDLabel, ShowsSwitchAndPortButNotTheProcessor)
{
    // The fields are processor, switch and port in that order; the 0 and the 3 do not appear in
    // the text.
    EXPECT_EQ((HeliosPortID{0, 2, 7}.label()), QStringLiteral("Switch 2 Port 7"));
    EXPECT_EQ((HeliosPortID{3, 8, 12}.label()), QStringLiteral("Switch 8 Port 12"));
}

// Each unequal pair of ports differs in a single field, so a comparison that forgot that field
// would be caught.
TEST(PortIdentity, EqualOnlyWhenAllThreeFieldsAgree)
{
    EXPECT_EQ(port(1, XDSection::c, 4), port(1, XDSection::c, 4));
    EXPECT_NE(port(1, XDSection::c, 4), port(0, XDSection::c, 4));
    EXPECT_NE(port(1, XDSection::c, 4), port(1, XDSection::d, 4));
    EXPECT_NE(port(1, XDSection::c, 4), port(1, XDSection::c, 5));
    EXPECT_NE(panel(1, 2, wallA), panel(1, 2, wallB));
    EXPECT_NE((HeliosPortID{0, 1, 2}), (HeliosPortID{1, 1, 2}));
    EXPECT_NE((PowerCircuitAddress{0, 1, 2}), (PowerCircuitAddress{0, 1, 3}));

    // Usable as keys of hashed and ordered sets.
    const QSet<PanelCoord> qset{panel(1, 2), panel(1, 2), panel(1, 2, wallB)};
    // Three panels go in and two are equal, so two remain. This needs the hash to agree with
    // equality, and the wall has to take part in the comparison.
    EXPECT_EQ(qset.size(), 2);
    const std::unordered_set<XDPortID> hashed{port(0, XDSection::a, 1), port(0, XDSection::a, 1), port(1, XDSection::a, 1)};
    EXPECT_EQ(hashed.size(), 2u);
    // The ordering has to tell ports apart by the same fields as equality; the last entry differs
    // in the switch alone and must be kept.
    const std::set<HeliosPortID> ordered{{0, 1, 1}, {0, 1, 1}, {0, 2, 1}};
    EXPECT_EQ(ordered.size(), 2u);
}

// The index counts from zero and the label from one: index 0 gives "SOC 1" and index 7 gives "SOC
// 8".
TEST(SocapexOutputCreate, SixEmptyCircuitsOnAlternatingPhases)
{
    const SocapexOutput output = SocapexOutput::create(0);
    EXPECT_EQ(output.label, QStringLiteral("SOC 1"));
    EXPECT_FALSE(output.isManuallyAdded);
    const PowerPhase expected[] = {PowerPhase::x, PowerPhase::y, PowerPhase::z, PowerPhase::x, PowerPhase::y, PowerPhase::z};
    // Stops the test on a wrong count, because the loop below indexes six circuits.
    ASSERT_EQ(output.circuits.size(), 6u);
    std::set<QUuid> ids{output.id};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(output.circuits[i].phase, expected[i]) << i;
        EXPECT_TRUE(output.circuits[i].panelChain.empty());
        ids.insert(output.circuits[i].id);
    }
    // One id for the output and one for each of six circuits make seven. A smaller set would mean
    // that an id had been used twice.
    EXPECT_EQ(ids.size(), 7u);
    EXPECT_FALSE(output.id.isNull());
    EXPECT_EQ(SocapexOutput::create(7).label, QStringLiteral("SOC 8"));
    // The index decides the label, not the identity: two outputs made from the same index are
    // still different ones.
    EXPECT_NE(SocapexOutput::create(0).id, SocapexOutput::create(0).id);
}

// The distro's index shows in its own label and nowhere else. The outputs of the third distro
// start again at "SOC 1", so an output's label is not unique across distros.
TEST(PowerDistroCreate, EightOutputsNumberedFromOneInEveryDistro)
{
    const PowerDistro distro = PowerDistro::create(2);
    EXPECT_EQ(distro.label, QStringLiteral("Distro 3"));
    ASSERT_EQ(distro.socapexOutputs.size(), 8u);
    std::set<QUuid> ids{distro.id};
    for (size_t i = 0; i < 8; ++i) {
        const SocapexOutput &output = distro.socapexOutputs[i];
        EXPECT_EQ(output.label, QStringLiteral("SOC %1").arg(i + 1));
        EXPECT_FALSE(output.isManuallyAdded);
        EXPECT_EQ(output.circuits.size(), 6u);
        ids.insert(output.id);
        for (const True1Circuit &circuit : output.circuits)
            ids.insert(circuit.id);
    }
    // One distro, eight outputs and 8 × 6 = 48 circuits give 57 ids, and none of them may repeat.
    EXPECT_EQ(ids.size(), 1u + 8u + 48u);
    EXPECT_EQ(PowerDistro::create(0).label, QStringLiteral("Distro 1"));
    EXPECT_EQ(PowerDistro::create(0).socapexOutputs.front().label, QStringLiteral("SOC 1"));
}

// The panel at column 0, row 1 is on two ports on purpose, so that removal has more than one chain
// to clean. The wiring is built anew for each test, which lets a test change it freely.
class SignalWiringOps : public ::testing::Test
{
protected:
    const XDPortID a1 = port(0, XDSection::a, 1);
    const XDPortID a2 = port(0, XDSection::a, 2);
    const XDPortID b1 = port(0, XDSection::b, 1);
    SignalWiringData wiring{{
        {a1, {panel(0, 0), panel(0, 1)}},
        {a2, {panel(1, 0)}},
        {b1, {panel(2, 0), panel(0, 1)}},
    }};
};

// A port without an assignment reads as an empty chain, so callers of chain cannot tell "not
// assigned" from "assigned but empty".
TEST_F(SignalWiringOps, ChainOfAPortOrEmpty)
{
    EXPECT_EQ(wiring.chain(a2), (std::vector<PanelCoord>{panel(1, 0)}));
    EXPECT_TRUE(wiring.chain(port(1, XDSection::a, 2)).empty()); // another processor is another port
    EXPECT_TRUE(SignalWiringData{}.chain(a1).empty());
}

// The lookup for many ports has to agree with the lookup for one, on a normal wiring, one with a
// repeated port and an empty one.
TEST_F(SignalWiringOps, ChainsOnManyPortsReadAsChainDoes)
{
    // A hand-made file may list a port twice: the first assignment is the port's chain.
    SignalWiringData twice = wiring;
    twice.assignments.push_back({a2, {panel(5, 5)}});
    const XDPortID elsewhere = port(1, XDSection::a, 1);
    // The ports are asked for out of assignment order, with an unknown one in between and one
    // asked twice. Results must line up with the question, one entry per asked port.
    const std::vector<XDPortID> asked{b1, elsewhere, a2, a1, a2};
    for (const SignalWiringData &w : {wiring, twice, SignalWiringData{}}) {
        const std::vector<const std::vector<PanelCoord> *> chains = w.chainsOn(asked);
        ASSERT_EQ(chains.size(), asked.size());
        for (size_t i = 0; i < asked.size(); ++i) {
            SCOPED_TRACE(asked[i].label().toStdString());
            // A null entry is read as an empty chain, which is what chain gives for the same port.
            EXPECT_EQ(chains[i] ? *chains[i] : std::vector<PanelCoord>{}, w.chain(asked[i]));
        }
        // Position 1 is the port on the other processor, which none of the three wirings has. It
        // must be null, so here a missing port can be told from a chain.
        EXPECT_EQ(chains[1], nullptr);
    }
    // The repeated port was added last with another panel, and the chain from its first assignment
    // still wins.
    EXPECT_EQ(*twice.chainsOn(std::vector<XDPortID>{a2}).front(), (std::vector<PanelCoord>{panel(1, 0)}));
}

// A known port keeps its place in the list, here position 1 between the other two, while a new
// port goes to the end. Saved files keep that order, since assignments are written as a list.
TEST_F(SignalWiringOps, SetChainReplacesInPlaceOrAppends)
{
    wiring.setChain(a2, {panel(5, 5)});
    ASSERT_EQ(wiring.assignments.size(), 3u);
    EXPECT_EQ(wiring.assignments[1].portID, a2);
    EXPECT_EQ(wiring.assignments[1].panelChain, (std::vector<PanelCoord>{panel(5, 5)}));

    const XDPortID c3 = port(0, XDSection::c, 3);
    wiring.setChain(c3, {panel(7, 0)});
    ASSERT_EQ(wiring.assignments.size(), 4u);
    EXPECT_EQ(wiring.assignments.back().portID, c3);
}

// An empty chain means "remove this port", so setting one leaves no empty assignment behind. The
// remaining ports keep their order.
TEST_F(SignalWiringOps, SetChainWithEmptyChain)
{
    const SignalWiringData before = wiring;
    wiring.setChain(port(0, XDSection::d, 9), {});
    EXPECT_EQ(wiring, before); // unassigned port: nothing changes

    wiring.setChain(a2, {});
    ASSERT_EQ(wiring.assignments.size(), 2u);
    EXPECT_EQ(wiring.assignments[0].portID, a1);
    EXPECT_EQ(wiring.assignments[1].portID, b1);
}

// The list has four entries after the repeat is added. Setting a chain writes it at the first
// entry and drops the second, which leaves three.
TEST_F(SignalWiringOps, SetChainLeavesOneAssignmentWhenAPortWasListedTwice)
{
    wiring.assignments.push_back({a1, {panel(9, 9)}});
    wiring.setChain(a1, {panel(3, 3)});
    ASSERT_EQ(wiring.assignments.size(), 3u);
    EXPECT_EQ(wiring.assignments[0].panelChain, (std::vector<PanelCoord>{panel(3, 3)}));

    wiring.assignments.push_back({a1, {panel(9, 9)}});
    // Both entries have to go, from four to two. If just the first were removed, the stale second
    // one would become the port's chain.
    wiring.setChain(a1, {});
    EXPECT_TRUE(wiring.chain(a1).empty());
    EXPECT_EQ(wiring.assignments.size(), 2u);
}

// After the first line the panel is on all three ports, and it is the whole chain of one of them.
// Removing it shortens two chains and empties the third, whose assignment is dropped.
TEST_F(SignalWiringOps, RemovePanelTakesItFromEveryPortAndDropsEmptiedPorts)
{
    wiring.setChain(a2, {panel(0, 1)});
    wiring.removePanel(panel(0, 1));
    ASSERT_EQ(wiring.assignments.size(), 2u);
    EXPECT_EQ(wiring.assignments[0].portID, a1);
    EXPECT_EQ(wiring.assignments[0].panelChain, (std::vector<PanelCoord>{panel(0, 0)}));
    EXPECT_EQ(wiring.assignments[1].portID, b1);
    EXPECT_EQ(wiring.assignments[1].panelChain, (std::vector<PanelCoord>{panel(2, 0)}));

    // The same position on another screen is another panel.
    wiring.removePanel(panel(0, 0, wallB));
    EXPECT_EQ(wiring.chain(a1), (std::vector<PanelCoord>{panel(0, 0)}));
}

// With redundancy on, part of the ports carry the backup and are not counted. Which part depends
// on the processor: SX40 pairs whole sections, the others pair odd and even port numbers.
TEST(SignalWiringUsedPortCount, CountsDistinctPrimaryPortsOfOneScreen)
{
    // Gives each listed port an assignment of its own with a single panel, in a new column each
    // time. A port listed twice therefore gives two assignments with different panels.
    auto onPorts = [](const std::vector<XDPortID> &ports, const QUuid &wall = wallA) {
        SignalWiringData wiring;
        int64_t col = 0;
        for (const XDPortID &p : ports)
            wiring.assignments.push_back({p, {panel(col++, 0, wall)}});
        return wiring;
    };
    const std::vector<XDPortID> a1to4{port(0, XDSection::a, 1), port(0, XDSection::a, 2), port(0, XDSection::a, 3),
                                      port(0, XDSection::a, 4)};
    const std::vector<XDPortID> sections{port(0, XDSection::a, 1), port(0, XDSection::b, 1), port(0, XDSection::c, 1),
                                         port(0, XDSection::d, 1), port(1, XDSection::a, 2)};
    struct Row { const char *what; SignalWiringData wiring; bool sx40; bool redundancy; int64_t expected; };
    // Ports 1 to 4 with redundancy leave 1 and 3, so two. On SX40 the five ports in sections A, B,
    // C, D and A leave both A ports and the C port, so three; the even port number 2 still counts
    // there. On another processor the same five leave the four ports numbered 1.
    const Row rows[] = {
        {"other processor, redundancy: odd ports only", onPorts(a1to4), false, true, 2},
        {"other processor, no redundancy", onPorts(a1to4), false, false, 4},
        {"SX40, redundancy: sections A and C only", onPorts(sections), true, true, 3},
        {"SX40, no redundancy", onPorts(sections), true, false, 5},
        {"other processor, redundancy, sections do not matter", onPorts(sections), false, true, 4},
        {"ports of another screen", onPorts(a1to4, wallB), false, false, 0},
        {"same port listed twice counts once", onPorts({port(0, XDSection::a, 1), port(0, XDSection::a, 1)}), false, false, 1},
    };
    for (const Row &row : rows)
        EXPECT_EQ(row.wiring.usedPortCount(wallA, row.sx40, row.redundancy), row.expected) << row.what;

    // A port shared by two screens counts for each of them.
    const SignalWiringData shared{{{port(0, XDSection::a, 1), {panel(0, 0, wallA), panel(0, 0, wallB)}}}};
    // The count looks at the whole chain and not just at its first panel: the second screen's
    // panel comes second and still makes the port count.
    EXPECT_EQ(shared.usedPortCount(wallA, false, false), 1);
    EXPECT_EQ(shared.usedPortCount(wallB, false, false), 1);
}

// The key names are the saved file format, so renaming one would leave existing files unreadable.
// The key lists are exact, which means that a new key has to be added here as well.
TEST(WiringJson, SignalWiringRoundTripsAndUsesTheFileKeys)
{
    const SignalWiringData wiring{{
        {port(0, XDSection::b, 3), {panel(0, 0), panel(0, 1, wallB)}},
        {port(2, XDSection::h, 10), {panel(4, 7)}},
    }};
    EXPECT_EQ(throughText(wiring), wiring);

    const QJsonObject object = toJson(wiring);
    EXPECT_EQ(keysOf(object), (std::vector<QString>{"assignments"}));
    const QJsonObject assignment = object.value("assignments").toArray().at(0).toObject();
    EXPECT_EQ(keysOf(assignment), (std::vector<QString>{"panelChain", "portID"}));
    const QJsonObject portObject = assignment.value("portID").toObject();
    EXPECT_EQ(keysOf(portObject), (std::vector<QString>{"portNumber", "processorIndex", "xdSection"}));
    // The section is stored as its capital letter and not as a number, so the order of the enum
    // does not matter to a file.
    EXPECT_EQ(portObject.value("xdSection").toString(), QStringLiteral("B"));
    const QJsonObject panelObject = assignment.value("panelChain").toArray().at(1).toObject();
    EXPECT_EQ(keysOf(panelObject), (std::vector<QString>{"col", "row", "wallID"}));
    // The id is written without the braces that QUuid puts around its text by default.
    EXPECT_EQ(panelObject.value("wallID").toString(), QStringLiteral("22222222-2222-2222-2222-222222222222"));
}

TEST(WiringJson, PowerWiringRoundTripsAndUsesTheFileKeys)
{
    PowerWiringData wiring{{PowerDistro::create(0), PowerDistro::create(1)}};
    // Changes values deep inside, in a circuit of the first distro and an output of the second, so
    // the round trip covers more than freshly created defaults.
    wiring.distros[0].socapexOutputs[2].circuits[4].panelChain = {panel(1, 1), panel(1, 2)};
    wiring.distros[1].socapexOutputs[7].isManuallyAdded = true;
    EXPECT_EQ(throughText(wiring), wiring);

    const QJsonObject distro = toJson(wiring).value("distros").toArray().at(0).toObject();
    EXPECT_EQ(keysOf(distro), (std::vector<QString>{"id", "label", "socapexOutputs"}));
    const QJsonObject output = distro.value("socapexOutputs").toArray().at(0).toObject();
    EXPECT_EQ(keysOf(output), (std::vector<QString>{"circuits", "id", "isManuallyAdded", "label"}));
    const QJsonObject circuit = output.value("circuits").toArray().at(1).toObject();
    EXPECT_EQ(keysOf(circuit), (std::vector<QString>{"id", "panelChain", "phase"}));
    // The second circuit is on phase Y, stored as a capital letter; a lower-case letter is refused
    // on reading.
    EXPECT_EQ(circuit.value("phase").toString(), QStringLiteral("Y"));
}

// Who made a wiring travels with it: "routedUnder" with what the router read of each screen, or
// "handMade". An older file has neither; one that cannot be read is taken as absent rather than
// failing the screen.
TEST(WiringJson, PowerWiringKeepsWhoMadeIt)
{
    PowerWiringData routed{{PowerDistro::create(0)}};
    routed.routedUnder = std::vector<PowerRouteSettings>{{QUuid::createUuid(), 1920, 1920, 0.5, 320},
                                                         {QUuid::createUuid(), 1920, 1920, 0.5, 160}};
    EXPECT_EQ(throughText(routed), routed);
    // The key for hand-made wiring is left out altogether here, not written as false.
    EXPECT_EQ(keysOf(toJson(routed)), (std::vector<QString>{"distros", "routedUnder"}));
    EXPECT_EQ(keysOf(toJson(routed).value("routedUnder").toArray().at(0).toObject()),
              (std::vector<QString>{"chainWatts", "circuitWatts", "panelWatts", "wallID", "wattFactor"}));

    // Marking a routed wiring as hand-made drops the router's record, so a wiring carries one of
    // the two marks and not both.
    PowerWiringData byHand = routed;
    byHand.markHandMade();
    EXPECT_EQ(throughText(byHand), byHand);
    EXPECT_EQ(keysOf(toJson(byHand)), (std::vector<QString>{"distros", "handMade"}));

    // With no mark set neither key is written, so a wiring of unknown origin stays unknown after
    // saving.
    const PowerWiringData unknown{{PowerDistro::create(0)}};
    EXPECT_EQ(throughText(unknown), unknown);
    EXPECT_EQ(keysOf(toJson(unknown)), (std::vector<QString>{"distros"}));

    const QJsonObject entry = toJson(routed).value("routedUnder").toArray().at(0).toObject();
    // Damages a copy of one good entry and wraps it in a list, so each case has a single fault and
    // the rest of the record is readable.
    const auto withEntry = [&](const std::function<void(QJsonObject &)> &edit) {
        QJsonObject changed = entry;
        edit(changed);
        return QJsonValue(QJsonArray{changed});
    };
    // Each value is readable JSON of the wrong kind or range for its key. One bad entry makes the
    // whole record count as absent.
    const struct
    {
        const char *name;
        const char *key;
        QJsonValue value;
    } unreadable[] = {
        {"a text for the record", "routedUnder", QStringLiteral("USA")},
        {"an entry that is no object", "routedUnder", QJsonArray{1}},
        {"a negative watt factor", "routedUnder", withEntry([](QJsonObject &o) { o.insert("wattFactor", -1); })},
        {"no circuit watts", "routedUnder", withEntry([](QJsonObject &o) { o.remove("circuitWatts"); })},
        {"no screen", "routedUnder", withEntry([](QJsonObject &o) { o.insert("wallID", "screen"); })},
        {"a text for the hand mark", "handMade", QStringLiteral("yes")},
        {"null", "handMade", QJsonValue::Null},
    };
    for (const auto &c : unreadable) {
        SCOPED_TRACE(c.name);
        // Starts from the wiring without marks, so if the bad value is ignored as it should be,
        // the result equals that wiring exactly.
        QJsonObject object = toJson(unknown);
        object.insert(QLatin1String(c.key), c.value);
        // Both ways of reading must tolerate these values; the checked one is no stricter about
        // them.
        for (const bool checked : {false, true}) {
            QString error;
            const std::optional<PowerWiringData> read = checked ? fromJsonChecked<PowerWiringData>(object, &error)
                                                                : fromJson<PowerWiringData>(object, &error);
            ASSERT_TRUE(read) << error.toStdString();
            EXPECT_EQ(*read, unknown);
        }
    }
}

// The id and the manual flag may be missing or null, and the two count as the same. The label and
// the circuits have no default.
TEST(WiringJson, SocapexOutputDefaultsOnlyIdAndManualFlag)
{
    const QByteArray circuits = R"([{"id":"33333333-3333-3333-3333-333333333333","phase":"Z","panelChain":[]}])";
    QString error;
    for (const QByteArray &text : {QByteArray(R"({"label":"SOC 4","circuits":)" + circuits + "}"),
                                   QByteArray(R"({"id":null,"isManuallyAdded":null,"label":"SOC 4","circuits":)" + circuits + "}")}) {
        const auto first = fromJson<SocapexOutput>(parseObject(text), &error);
        const auto second = fromJson<SocapexOutput>(parseObject(text), &error);
        ASSERT_TRUE(first && second) << text.constData();
        EXPECT_FALSE(first->id.isNull());
        // A file without ids therefore gives different records each time it is read, so two
        // readings of it do not compare equal.
        EXPECT_NE(first->id, second->id); // a new identity on every reading
        EXPECT_FALSE(first->isManuallyAdded);
        EXPECT_EQ(first->label, QStringLiteral("SOC 4"));
        ASSERT_EQ(first->circuits.size(), 1u);
        EXPECT_EQ(first->circuits[0].phase, PowerPhase::z);
    }
}

// The tolerance for a missing id or flag does not extend to bad values: an id that is no UUID and
// a flag given as text fail the whole output.
TEST(WiringJson, SocapexOutputFailures)
{
    const QJsonObject valid = toJson(SocapexOutput::create(0));
    const Mutation mutations[] = {
        {"no label", [](QJsonObject &o) { o.remove("label"); }},
        {"null label", [](QJsonObject &o) { o.insert("label", QJsonValue::Null); }},
        {"no circuits", [](QJsonObject &o) { o.remove("circuits"); }},
        {"circuits not a list", [](QJsonObject &o) { o.insert("circuits", QJsonObject()); }},
        {"id not a UUID", [](QJsonObject &o) { o.insert("id", "SOC-1"); }},
        {"flag as text", [](QJsonObject &o) { o.insert("isManuallyAdded", "false"); }},
        {"lower-case phase", [](QJsonObject &o) {
             // Qt's JSON containers hand out copies, so the changed circuit has to be put back
             // into the list and the list back into the object. Without both steps the object
             // would stay valid and the case would test nothing.
             QJsonArray circuits = o.value("circuits").toArray();
             QJsonObject c = circuits.at(0).toObject();
             c.insert("phase", "x");
             circuits.replace(0, c);
             o.insert("circuits", circuits);
         }},
    };
    // Shows that the undamaged object decodes, so each failure below comes from its mutation. It
    // also passes no place for an error message, which the reader has to accept.
    ASSERT_TRUE(fromJson<SocapexOutput>(valid, nullptr));
    for (const Mutation &m : mutations) {
        QJsonObject object = valid;
        m.apply(object);
        QString error;
        EXPECT_FALSE(fromJson<SocapexOutput>(object, &error)) << m.what;
        // A refusal has to come with a reason. The text is new for each case, so a message left
        // from an earlier one cannot satisfy this.
        EXPECT_FALSE(error.isEmpty()) << m.what;
    }
}

// Takes each key of each record and breaks it in three ways: removed, set to null and given the
// wrong type. A panel with three keys is thus decoded nine times, and each time must fail.
TEST(WiringJson, StrictRecordsFailOnAnyMissingNullOrMistypedValue)
{
    const QByteArray panelText = R"({"col":3,"row":4,"wallID":"11111111-1111-1111-1111-111111111111"})";
    const QByteArray portText = R"({"processorIndex":0,"xdSection":"A","portNumber":10})";
    const QByteArray circuitText = R"({"id":"33333333-3333-3333-3333-333333333333","phase":"X","panelChain":[)" + panelText + "]}";
    const QByteArray distroText = R"({"id":"44444444-4444-4444-4444-444444444444","label":"Distro 1","socapexOutputs":[]})";

    using Decode = std::function<bool(const QJsonObject &)>;
    struct Record { const char *name; QByteArray text; Decode decode; };
    // The power wiring text holds "distros" and no mark of who made it, because those marks are
    // tolerated when unreadable and would not fail as this test demands.
    const Record records[] = {
        {"PanelCoord", panelText, [](const QJsonObject &o) { return fromJson<PanelCoord>(o, nullptr).has_value(); }},
        {"XDPortID", portText, [](const QJsonObject &o) { return fromJson<XDPortID>(o, nullptr).has_value(); }},
        {"True1Circuit", circuitText, [](const QJsonObject &o) { return fromJson<True1Circuit>(o, nullptr).has_value(); }},
        {"PowerDistro", distroText, [](const QJsonObject &o) { return fromJson<PowerDistro>(o, nullptr).has_value(); }},
        {"SignalPortAssignment", R"({"portID":)" + portText + R"(,"panelChain":[)" + panelText + "]}",
         [](const QJsonObject &o) { return fromJson<SignalPortAssignment>(o, nullptr).has_value(); }},
        {"SignalWiringData", R"({"assignments":[]})",
         [](const QJsonObject &o) { return fromJson<SignalWiringData>(o, nullptr).has_value(); }},
        {"PowerWiringData", R"({"distros":[)" + distroText + "]}",
         [](const QJsonObject &o) { return fromJson<PowerWiringData>(o, nullptr).has_value(); }},
    };
    for (const Record &record : records) {
        const QJsonObject valid = parseObject(record.text);
        // Stops the test if a sample text itself is bad, since the failures expected below would
        // then prove nothing.
        ASSERT_TRUE(record.decode(valid)) << record.name;
        for (auto it = valid.begin(); it != valid.end(); ++it) {
            // Works on copies, because the loop is still iterating over the valid object.
            QJsonObject missing = valid;
            missing.remove(it.key());
            EXPECT_FALSE(record.decode(missing)) << record.name << " without " << it.key().toStdString();
            QJsonObject null = valid;
            null.insert(it.key(), QJsonValue::Null);
            EXPECT_FALSE(record.decode(null)) << record.name << " with null " << it.key().toStdString();
            QJsonObject mistyped = valid;
            // A boolean is wrong for the numbers, texts, lists and objects used here. A field that
            // was itself a boolean would get a number instead.
            mistyped.insert(it.key(), it.value().isBool() ? QJsonValue(1) : QJsonValue(true));
            EXPECT_FALSE(record.decode(mistyped)) << record.name << " with mistyped " << it.key().toStdString();
        }
    }
}

// Looks at forms that have the right key but a doubtful value. Numbers must be whole JSON numbers,
// so 3.5 and the text "3" both fail rather than being converted.
TEST(WiringJson, ValueFormsOfTheStrictRecords)
{
    struct Row { const char *what; QByteArray text; bool decodes; };
    const Row panels[] = {
        {"integers", R"({"col":3,"row":4,"wallID":"11111111-1111-1111-1111-111111111111"})", true},
        {"lower-case UUID", R"({"col":3,"row":4,"wallID":"aaaaaaaa-1111-1111-1111-111111111111"})", true},
        {"fraction", R"({"col":3.5,"row":4,"wallID":"11111111-1111-1111-1111-111111111111"})", false},
        {"digits as text", R"({"col":"3","row":4,"wallID":"11111111-1111-1111-1111-111111111111"})", false},
        {"bad UUID", R"({"col":3,"row":4,"wallID":"wall-1"})", false},
        {"no wallID", R"({"col":3,"row":4})", false},
    };
    for (const Row &row : panels)
        EXPECT_EQ(fromJson<PanelCoord>(parseObject(row.text), nullptr).has_value(), row.decodes) << row.what;

    // Sections run to the letter H and are read exactly as written, so "a" is not taken for "A".
    const Row ports[] = {
        {"section H", R"({"processorIndex":1,"xdSection":"H","portNumber":2})", true},
        {"section I", R"({"processorIndex":1,"xdSection":"I","portNumber":2})", false},
        {"lower-case section", R"({"processorIndex":1,"xdSection":"a","portNumber":2})", false},
        {"section as a number", R"({"processorIndex":1,"xdSection":0,"portNumber":2})", false},
    };
    for (const Row &row : ports)
        EXPECT_EQ(fromJson<XDPortID>(parseObject(row.text), nullptr).has_value(), row.decodes) << row.what;

    // Uses the second row of the table above, the one with the lower-case UUID, so keep it in that
    // place when adding rows.
    const auto decoded = fromJson<PanelCoord>(parseObject(panels[1].text), nullptr);
    ASSERT_TRUE(decoded);
    // Either case is accepted on reading, but capitals are written, so saving a file can change
    // how its ids look without changing what they refer to.
    EXPECT_EQ(toJson(*decoded).value("wallID").toString(), QStringLiteral("AAAAAAAA-1111-1111-1111-111111111111"));
}

// A fault far down the tree is passed up to the top. A reader never returns a wiring with the bad
// panel or output silently left out.
TEST(WiringJson, OneBadPanelFailsTheWholeWiring)
{
    const QByteArray badPanel = R"({"col":0,"row":0})"; // no wallID
    QString error;
    EXPECT_FALSE(fromJson<SignalWiringData>(
        parseObject(R"({"assignments":[{"portID":{"processorIndex":0,"xdSection":"A","portNumber":1},"panelChain":[)"
                    + badPanel + "]}]}"),
        &error));
    EXPECT_FALSE(error.isEmpty());

    PowerWiringData power{{PowerDistro::create(0)}};
    QJsonObject object = toJson(power);
    // Take "circuits" out of one output deep inside.
    QJsonArray distros = object.value("distros").toArray();
    // Each level is a copy, so the change is made at the innermost object and then written back
    // outwards: output, outputs, distro, distros and the whole object.
    QJsonObject distro = distros.at(0).toObject();
    QJsonArray outputs = distro.value("socapexOutputs").toArray();
    // The sixth of eight outputs, so there are good ones before and after it, and the reader must
    // not stop at the first good one.
    QJsonObject output = outputs.at(5).toObject();
    output.remove("circuits");
    outputs.replace(5, output);
    distro.insert("socapexOutputs", outputs);
    distros.replace(0, distro);
    object.insert("distros", distros);
    EXPECT_FALSE(fromJson<PowerWiringData>(object, &error));
}
