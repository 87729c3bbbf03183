/*
 * Pins down how a ScreenWall becomes JSON and is read back, together with its defaults, its
 * equality and its effective row count. Decoding tests compare short JSON texts with a default
 * screen plus the expected changes, or expect a failure whose message names the key. Encoding
 * tests check that a default screen writes 47 keys and that 11 optional fields add one key apiece
 * when set. A populated fixture feeds the encoding and round-trip tests. New screens get new ids,
 * so a comparison with a freshly built screen first copies the decoded id across.
 */
#include "model/Json.h"
#include "model/ScreenWall.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QStringList>

#include <functional>
#include <ostream>

namespace vm {

// Failure messages show the screen as its JSON text.
static void PrintTo(const ScreenWall &wall, std::ostream *out)
{
    *out << json::compact(toJson(wall)).constData();
}

namespace {

// The optional fields are left out because their keys appear only when they hold a value. A new
// field that is always written must be added here, and the expected sizes 47, 48 and 58 rise with
// it.
const QStringList kAlwaysWrittenKeys = {
    "id", "name", "groupName", "widthPanels", "heightRows", "firstRowHalf", "lastRowHalf", "product",
    "processorType", "frequency", "bitDepth", "portFormula", "heliosSwitchMode", "heliosRedundancyMode",
    "wiringRoutingMode", "powerWattFormula", "roundedCorners", "selectedSpecialFixtures", "cornerTiles",
    "triangleTiles", "bigTriangleTiles", "redundancy", "processorRedundancy", "brightnessPercent",
    "extraProcessors", "rigging", "colorIndex", "groupMirrorMode", "groupUnifiedMode", "groupPanelCol",
    "groupPanelRow", "groupCanvasY", "canvasSplitOffsetX", "canvasSplitOffsetY", "canvasSplitRows",
    "canvasRowSpacingY", "canvasSplitCols", "canvasColSpacingX", "canvasRemapContentMode", "manualCanvasOffsetX",
    "manualCanvasOffsetY", "pillOffsetFX", "pillOffsetFY", "logoOffsetFX", "logoOffsetFY", "smpteOffsetFX",
    "smpteOffsetFY",
};

QJsonObject parseObject(const QByteArray &text)
{
    // Broken JSON records a failure but does not stop the test. The document is then null and
    // yields an empty object, which decodes to a default screen, so look at the parse failure
    // first when a case reports both.
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    EXPECT_EQ(parseError.error, QJsonParseError::NoError) << text.constData();
    return document.object();
}

// Encodes to compact text and reads it back, as the project file does.
std::optional<ScreenWall> throughText(const ScreenWall &wall, QString *error = nullptr)
{
    // Going through bytes also tests how numbers and text are printed and parsed, which handing
    // the QJsonObject straight to the decoder would skip.
    return fromJson<ScreenWall>(parseObject(json::compact(toJson(wall))), error);
}

QSet<QString> keysOf(const QJsonObject &object)
{
    // The list is kept in a variable because begin and end must come from the same list. Two calls
    // to keys() would give iterators into two different ones.
    const QStringList keys = object.keys();
    return QSet<QString>(keys.begin(), keys.end());
}

QSet<QString> setOfKeys(const QStringList &keys)
{
    // Sets are compared because QJsonObject returns its keys sorted, while the expected list
    // follows another order.
    return QSet<QString>(keys.begin(), keys.end());
}

// Every field away from its default, every optional field present, wiring non-empty.
ScreenWall populatedScreen()
{
    ScreenWall w;
    // The id is set first because the panel coordinates in the wiring below copy it.
    w.id = QUuid::fromString(QStringLiteral("1B4E28BA-2FA1-11D2-883F-0016D3CCA427"));
    w.name = QStringLiteral("Main Wall");
    w.groupName = QStringLiteral("Upstage");
    w.widthPanels = 16;
    w.heightRows = 9;
    w.firstRowHalf = true;
    w.lastRowHalf = true;
    w.product = ProductType::graphiteHalf;
    w.processorType = ProcessorType::megapixelHelios;
    w.processorGroupID = QUuid::fromString(QStringLiteral("A0000000-0000-4000-8000-000000000001"));
    w.subgroupID = QUuid::fromString(QStringLiteral("A0000000-0000-4000-8000-000000000002"));
    w.processorPoolID = QUuid::fromString(QStringLiteral("A0000000-0000-4000-8000-000000000003"));
    w.frequency = Frequency::hz50;
    w.bitDepth = BitDepth::bit12ULL;
    w.portFormula = PortFormula::mostEfficient;
    w.heliosSwitchMode = HeliosSwitchMode::oneGbE;
    w.heliosRedundancyMode = HeliosRedundancyMode::dualHelios;
    w.wiringRoutingMode = WiringRoutingMode::trRowMajor;
    w.powerWattFormula = PowerWattFormula::atBrightness;
    w.roundedCorners = true;
    // The repeated "Kabuki" shows that this list keeps its order and its duplicates, whereas
    // repeated corner tiles collapse into one.
    w.selectedSpecialFixtures = {QStringLiteral("Kabuki"), QStringLiteral("Truss Skirt"), QStringLiteral("Kabuki")};
    w.cornerTiles = {CornerPosition::tl, CornerPosition::br};
    w.triangleTiles = {TrianglePosition::tr};
    w.bigTriangleTiles = {BigTrianglePosition::bl, BigTrianglePosition::br};
    // A custom spec and a projector spec are both filled in although the product is neither custom
    // nor a projector. Encoding and decoding must carry them regardless.
    CustomProduct custom;
    custom.name = QStringLiteral("Flex Strip");
    custom.pixelsWide = 168;
    custom.wattsPerPanel = 210.5;
    w.customSpec = custom;
    // The two numbers differ, so a swap between them would show up in the comparison.
    w.projectorSpec = ProjectorSpec{ProjectorResolution::fourK, 420, 240};
    // The default is true, so the fixture uses false here and true for processorRedundancy, whose
    // default is false.
    w.redundancy = false;
    w.processorRedundancy = true;
    w.brightnessPercent = 62.5;
    w.extraProcessors = 2;
    w.screenPowerStandard = PowerStandard::euroHeavy1P;
    w.rigging = RiggingMethod::floor;
    w.colorIndex = 7;
    w.groupMirrorMode = true;
    w.groupUnifiedMode = true;
    w.groupPanelCol = 3840;
    w.groupPanelRow = 540;
    w.groupCanvasY = 1080;
    w.canvasSplitCol = 10;
    w.canvasSplitOffsetX = 1920;
    w.canvasSplitOffsetY = 216;
    w.canvasSplitRows = 2;
    w.canvasRowSpacingY = 24;
    w.canvasSplitCols = 3;
    w.canvasColSpacingX = 12;
    w.canvasRemapContentMode = CanvasRemapContentMode::remappedCanvas;
    w.manualCanvasWidth = 7680;
    w.manualCanvasHeight = 4320;
    w.manualCanvasOffsetX = 100;
    // A negative offset checks that the sign survives the trip through text.
    w.manualCanvasOffsetY = -50;

    SignalWiringData signal;
    // The chain runs from 8 down to 7, and this assignment's port id starts with a higher number
    // than the next one's, so the fixture is not already in sorted order.
    signal.assignments.push_back(
        SignalPortAssignment{XDPortID{1, XDSection::c, 3}, {PanelCoord{0, 8, w.id}, PanelCoord{0, 7, w.id}}});
    signal.assignments.push_back(SignalPortAssignment{XDPortID{0, XDSection::a, 1}, {PanelCoord{1, 0, w.id}}});
    w.signalWiring = signal;

    PowerWiringData power;
    PowerDistro distro = PowerDistro::create(0);
    // at() throws when the index is out of range, so this relies on create() supplying at least
    // two outputs and a circuit in the first.
    distro.socapexOutputs.at(0).circuits.at(0).panelChain = {PanelCoord{2, 3, w.id}, PanelCoord{2, 4, w.id}};
    distro.socapexOutputs.at(1).isManuallyAdded = true;
    // push_back stores a copy, so the distro must be complete by now. The same holds for assigning
    // the wiring to the screen.
    power.distros.push_back(distro);
    w.powerWiring = power;

    w.pillOffsetFX = 0.25;
    w.pillOffsetFY = -0.125;
    w.logoOffsetFX = 0.75;
    w.logoOffsetFY = 0.5;
    w.smpteOffsetFX = 0.0625;
    // Unlike the other fractions set here, 0.9 has no exact binary form. It comes back equal only
    // if the text carries enough digits.
    w.smpteOffsetFY = 0.9;
    return w;
}

// ---------------------------------------------------------------- effectiveRows

struct EffectiveRowsCase
{
    int64_t heightRows;
    bool firstRowHalf;
    bool lastRowHalf;
    double expected;
};

TEST(ScreenWallTest, EffectiveRowsCountsHalfRowsAsHalf)
{
    // A half-row flag takes 0.5 off the stored count: 5 rows with both flags give 4.0. A count of
    // zero or less gives 0.0 whatever the flags, so the result never turns negative in these
    // cases.
    const EffectiveRowsCase cases[] = {
        {5, true, true, 4.0},  {0, true, true, 0.0},  {1, true, false, 0.5}, {1, false, true, 0.5},
        {3, false, false, 3.0}, {-2, false, false, 0.0}, {-2, true, true, 0.0}, {2, false, true, 1.5},
    };
    for (const auto &c : cases) {
        ScreenWall wall;
        wall.heightRows = c.heightRows;
        wall.firstRowHalf = c.firstRowHalf;
        wall.lastRowHalf = c.lastRowHalf;
        EXPECT_DOUBLE_EQ(effectiveRows(wall), c.expected)
            << c.heightRows << " rows, first half " << c.firstRowHalf << ", last half " << c.lastRowHalf;
    }
}

TEST(ScreenWallTest, EffectiveRowsIgnoresWhetherTheProductHasHalfRows)
{
    ScreenWall wall;
    // The flags count even on this product: 6 - 0.5 - 0.5 is 5. Code that needs to know whether a
    // product offers half rows has to ask separately.
    wall.product = ProductType::roeCarbon5;
    wall.heightRows = 6;
    wall.firstRowHalf = true;
    wall.lastRowHalf = true;
    EXPECT_DOUBLE_EQ(effectiveRows(wall), 5.0);
}

// ---------------------------------------------------------------- defaults

TEST(ScreenWallTest, NewScreensGetDistinctIdentities)
{
    const ScreenWall a;
    const ScreenWall b;
    EXPECT_FALSE(a.id.isNull());
    EXPECT_NE(a.id, b.id);
    // Two new screens differ at least by id, so equality cannot be used to ask whether two screens
    // merely have the same settings.
    EXPECT_NE(a, b);
    // A copy keeps the id and therefore compares equal until a field changes.
    ScreenWall c = a;
    EXPECT_EQ(a, c);
    c.smpteOffsetFY = 0.5;
    EXPECT_NE(a, c);
}

TEST(ScreenWallJsonTest, EmptyObjectDecodesToTheDefaultScreenWithAFreshId)
{
    QString error;
    // An absent id is replaced by a new one on each decode, so reading the same text twice gives
    // two different screens.
    const auto first = fromJson<ScreenWall>(QJsonObject(), &error);
    const auto second = fromJson<ScreenWall>(QJsonObject(), &error);
    ASSERT_TRUE(first && second) << error.toStdString();
    EXPECT_FALSE(first->id.isNull());
    EXPECT_NE(first->id, second->id);

    ScreenWall expected;
    expected.id = first->id;
    EXPECT_EQ(*first, expected);

    const ScreenWall &w = *first;
    // The comparison above would still pass if a default changed in both places. These literal
    // values fix the defaults themselves, which matters because absent keys are read as them.
    EXPECT_TRUE(w.redundancy);
    EXPECT_DOUBLE_EQ(w.brightnessPercent, 100.0);
    EXPECT_EQ(w.canvasSplitRows, 1);
    EXPECT_EQ(w.canvasSplitCols, 1);
    EXPECT_EQ(storedText(w.product), QStringLiteral("ROE Graphite"));
    EXPECT_EQ(storedText(w.processorType), QStringLiteral("Brompton SX40"));
    EXPECT_EQ(w.frequency, Frequency::hz60);
    EXPECT_EQ(w.bitDepth, BitDepth::bit10);
    EXPECT_EQ(w.portFormula, PortFormula::simplest);
    EXPECT_EQ(w.heliosSwitchMode, HeliosSwitchMode::twoPointFiveGbE);
    EXPECT_EQ(w.heliosRedundancyMode, HeliosRedundancyMode::seamlessSwitch);
    EXPECT_EQ(w.wiringRoutingMode, WiringRoutingMode::brColMajor);
    EXPECT_EQ(w.powerWattFormula, PowerWattFormula::fullWhite);
    EXPECT_EQ(w.rigging, RiggingMethod::hanging);
    EXPECT_EQ(w.canvasRemapContentMode, CanvasRemapContentMode::physicalLayout);
    // The optionals are tested for presence, not for their value: one holding 0 would count as set
    // and fail here.
    EXPECT_FALSE(w.processorGroupID || w.subgroupID || w.processorPoolID || w.customSpec || w.projectorSpec
                 || w.screenPowerStandard || w.canvasSplitCol || w.manualCanvasWidth || w.manualCanvasHeight
                 || w.signalWiring || w.powerWiring);
}

// ---------------------------------------------------------------- decoding, accepted

struct AcceptedCase
{
    const char *label;
    const char *json;
    std::function<void(ScreenWall &)> expectedChange; // applied to a default screen
};

TEST(ScreenWallJsonTest, DecodesPresentValuesAndDefaultsAbsentOrNullOnes)
{
    // An empty change means the text must read as the default, as with a null value or an unknown
    // projector resolution. The frequency case needs the longer raw-string delimiter because its
    // text contains a bracket followed by a quote. The manualCanvasWidth number is 2^53 + 1, which
    // a double would round to 9007199254740992, so the decoder must read it as an integer.
    const AcceptedCase cases[] = {
        {"redundancy missing", R"({})", [](ScreenWall &) {}},
        {"redundancy null", R"({"redundancy":null})", [](ScreenWall &) {}},
        {"redundancy false", R"({"redundancy":false})", [](ScreenWall &w) { w.redundancy = false; }},
        {"product with half rows", R"({"product":"ROE Graphite Half"})",
         [](ScreenWall &w) { w.product = ProductType::graphiteHalf; }},
        {"frequency with its ending", R"j({"frequency":"60 Hz (default)"})j", [](ScreenWall &) {}},
        {"other frequency", R"({"frequency":"50 Hz"})", [](ScreenWall &w) { w.frequency = Frequency::hz50; }},
        {"width as integer", R"({"widthPanels":12})", [](ScreenWall &w) { w.widthPanels = 12; }},
        {"repeated corner tiles collapse", R"({"cornerTiles":["tl","tl","br"]})",
         [](ScreenWall &w) { w.cornerTiles = {CornerPosition::tl, CornerPosition::br}; }},
        {"no consistency check",
         R"({"widthPanels":-4,"canvasSplitRows":0,"name":"",
             "customSpec":{"id":"1B4E28BA-2FA1-11D2-883F-0016D3CCA427","name":"Flex"}})",
         [](ScreenWall &w) {
             // A negative width and a zero split count are stored as given. Code that uses a
             // decoded screen cannot assume its numbers are in a sensible range.
             w.widthPanels = -4;
             w.canvasSplitRows = 0;
             CustomProduct custom;
             custom.id = QUuid::fromString(QStringLiteral("1B4E28BA-2FA1-11D2-883F-0016D3CCA427"));
             custom.name = QStringLiteral("Flex");
             w.customSpec = custom; // kept although the product is not "Custom Product"
         }},
        {"helios switch", R"({"heliosRedundancyMode":"Switch"})", [](ScreenWall &) {}},
        {"tile link", R"({"heliosRedundancyMode":"Tile Link"})",
         [](ScreenWall &w) { w.heliosRedundancyMode = HeliosRedundancyMode::tileLink; }},
        {"remapped canvas", R"({"canvasRemapContentMode":"remappedCanvas"})",
         [](ScreenWall &w) { w.canvasRemapContentMode = CanvasRemapContentMode::remappedCanvas; }},
        {"at brightness", R"({"powerWattFormula":"At Brightness"})",
         [](ScreenWall &w) { w.powerWattFormula = PowerWattFormula::atBrightness; }},
        {"routing by stored integer", R"({"wiringRoutingMode":0})",
         [](ScreenWall &w) { w.wiringRoutingMode = WiringRoutingMode::tlColMajor; }},
        {"power standard", R"({"screenPowerStandard":"EU32_1P"})",
         [](ScreenWall &w) { w.screenPowerStandard = PowerStandard::euroHeavy1P; }},
        {"optional uuid null stays absent", R"({"processorGroupID":null,"signalWiring":null})", [](ScreenWall &) {}},
        {"unknown projector resolution reads as 1080p", R"({"projectorSpec":{"resolution":"8K Laser"}})",
         [](ScreenWall &w) { w.projectorSpec = ProjectorSpec{}; }},
        {"projector overlap only", R"({"projectorSpec":{"blendOverlapPx":300}})",
         [](ScreenWall &w) { w.projectorSpec = ProjectorSpec{ProjectorResolution::hd1080p, 300, 300}; }},
        {"empty signal wiring", R"({"signalWiring":{"assignments":[]}})",
         [](ScreenWall &w) { w.signalWiring = SignalWiringData{}; }},
        {"integer beyond 2^53 kept exactly", R"({"manualCanvasWidth":9007199254740993})",
         [](ScreenWall &w) { w.manualCanvasWidth = int64_t(9007199254740993); }},
        {"real from an integer", R"({"brightnessPercent":40})", [](ScreenWall &w) { w.brightnessPercent = 40.0; }},
        {"extra keys ignored", R"({"Name":"x","colour":3,"name":"Left IMAG","legacy":{"a":[1,2]}})",
         [](ScreenWall &w) { w.name = QStringLiteral("Left IMAG"); }},
    };
    for (const auto &c : cases) {
        QString error;
        const auto decoded = fromJson<ScreenWall>(parseObject(c.json), &error);
        // A failed decode has to end the test here, because the lines below dereference the
        // result.
        ASSERT_TRUE(decoded) << c.label << ": " << error.toStdString();
        ScreenWall expected;
        c.expectedChange(expected);
        // None of these texts gives the screen itself an id, so the decoded one is new and would
        // make the comparison fail if it were not copied over.
        expected.id = decoded->id;
        EXPECT_EQ(*decoded, expected) << c.label;
    }
}

TEST(ScreenWallJsonTest, PresentIdIsKeptAndNullIdGetsANewOne)
{
    // The id must come back as written, because processor groups, wiring and other references can
    // only match on an unchanged value.
    const auto kept = fromJson<ScreenWall>(parseObject(R"({"id":"1B4E28BA-2FA1-11D2-883F-0016D3CCA427"})"), nullptr);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->id, QUuid::fromString(QStringLiteral("1B4E28BA-2FA1-11D2-883F-0016D3CCA427")));

    const auto fresh = fromJson<ScreenWall>(parseObject(R"({"id":null})"), nullptr);
    ASSERT_TRUE(fresh);
    // A null id is treated like an absent one and is not an error, unlike malformed id text.
    EXPECT_FALSE(fresh->id.isNull());
}

// ---------------------------------------------------------------- decoding, rejected

struct RejectedCase
{
    const char *key; // the key the error message must name
    const char *json;
};

TEST(ScreenWallJsonTest, OneBadValueFailsTheWholeScreen)
{
    // Values are matched exactly and never converted: "12" is not a number, 1 is not a boolean,
    // and "60 Hz" without its ending is unknown. Enumerations expect the stored text, so
    // "seamlessSwitch" fails where "Switch" is accepted. UUID text needs its hyphens and must not
    // have braces. A null is fine for a whole field but not as an array element. An error inside a
    // nested object must still mention the outer key, so a wrong pixelsWide reports customSpec.
    const RejectedCase cases[] = {
        {"product", R"({"product":"roe graphite half"})"},
        {"product", R"({"product":"ROE Graphite 3"})"},
        {"product", R"({"product":7})"},
        {"processorType", R"({"processorType":"bromptonSX40"})"},
        {"frequency", R"({"frequency":"60 Hz"})"},
        {"bitDepth", R"({"bitDepth":"10 bit"})"},
        {"heliosRedundancyMode", R"({"heliosRedundancyMode":"seamlessSwitch"})"},
        {"canvasRemapContentMode", R"({"canvasRemapContentMode":"Remapped Canvas"})"},
        {"powerWattFormula", R"({"powerWattFormula":"at brightness"})"},
        {"screenPowerStandard", R"({"screenPowerStandard":"usa"})"},
        {"rigging", R"({"rigging":"Flown"})"},
        {"wiringRoutingMode", R"({"wiringRoutingMode":8})"},
        {"wiringRoutingMode", R"({"wiringRoutingMode":"6"})"},
        {"widthPanels", R"({"widthPanels":"12"})"},
        {"widthPanels", R"({"widthPanels":12.5})"},
        {"canvasSplitCol", R"({"canvasSplitCol":1.5})"},
        {"manualCanvasWidth", R"({"manualCanvasWidth":"3840"})"},
        {"brightnessPercent", R"({"brightnessPercent":"100"})"},
        {"redundancy", R"({"redundancy":1})"},
        {"redundancy", R"({"redundancy":"true"})"},
        {"name", R"({"name":5})"},
        {"id", R"({"id":"not-a-uuid"})"},
        {"id", R"({"id":"{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}"})"},
        {"processorPoolID", R"({"processorPoolID":"1B4E28BA2FA111D2883F0016D3CCA427"})"},
        {"selectedSpecialFixtures", R"({"selectedSpecialFixtures":{"a":"b"}})"},
        {"selectedSpecialFixtures", R"({"selectedSpecialFixtures":["Kabuki",3]})"},
        {"cornerTiles", R"({"cornerTiles":["tl","top-left"]})"},
        {"cornerTiles", R"({"cornerTiles":["TL"]})"},
        {"triangleTiles", R"({"triangleTiles":"tl"})"},
        {"bigTriangleTiles", R"({"bigTriangleTiles":[null]})"},
        {"customSpec", R"({"customSpec":{"pixelsWide":"192"}})"},
        {"customSpec", R"({"customSpec":[]})"},
        {"projectorSpec", R"({"projectorSpec":{"resolution":1080}})"},
        {"projectorSpec", R"({"projectorSpec":{"blendOverlapPx":"600"}})"},
        {"signalWiring", R"({"signalWiring":{}})"},
        {"signalWiring",
         R"({"signalWiring":{"assignments":[{"portID":{"processorIndex":0,"xdSection":"a","portNumber":1},"panelChain":[]}]}})"},
        {"powerWiring", R"({"powerWiring":{"distros":5}})"},
    };
    for (const auto &c : cases) {
        QString error;
        const auto decoded = fromJson<ScreenWall>(parseObject(c.json), &error);
        // The result is not dereferenced, so a case that wrongly decodes is reported and the
        // remaining cases still run.
        EXPECT_FALSE(decoded) << c.json;
        EXPECT_TRUE(error.contains(QLatin1String(c.key))) << c.json << " -> " << error.toStdString();
    }
}

TEST(ScreenWallJsonTest, FailureWithoutErrorSlotStillFails)
{
    // Callers may pass no error slot, so the decoder has to check the pointer before it writes a
    // message.
    EXPECT_FALSE(fromJson<ScreenWall>(parseObject(R"({"name":"A","widthPanels":"12"})"), nullptr));
}

// ---------------------------------------------------------------- encoding

TEST(ScreenWallJsonTest, DefaultScreenWritesExactlyTheAlwaysPresentKeys)
{
    const ScreenWall wall;
    const QJsonObject o = toJson(wall);
    // The size is checked as well as the set: a name repeated in the expected list would shrink
    // the set below 47 and be noticed.
    EXPECT_EQ(o.size(), 47);
    EXPECT_EQ(keysOf(o), setOfKeys(kAlwaysWrittenKeys));

    EXPECT_EQ(o.value("id").toString(), uuidText(wall.id));
    // 36 characters are 32 hexadecimal digits and four hyphens, which leaves no room for braces.
    // The decoder refuses the braced form, so the encoder must not write it.
    EXPECT_EQ(o.value("id").toString().size(), 36);
    EXPECT_EQ(o.value("id").toString(), o.value("id").toString().toUpper());

    // These are the stored spellings that saved screens depend on, and they can differ from the
    // enumerator names: seamlessSwitch is written as "Switch". The routing mode is stored as a
    // number, with brColMajor as 6. Empty lists are written as empty arrays, not left out.
    const std::pair<const char *, QJsonValue> expected[] = {
        {"name", QString()},
        {"widthPanels", 0},
        {"product", QStringLiteral("ROE Graphite")},
        {"processorType", QStringLiteral("Brompton SX40")},
        {"frequency", QStringLiteral("60 Hz (default)")},
        {"bitDepth", QStringLiteral("10 bit (default)")},
        {"portFormula", QStringLiteral("Simplest")},
        {"heliosSwitchMode", QStringLiteral("2.5 GbE")},
        {"heliosRedundancyMode", QStringLiteral("Switch")},
        {"wiringRoutingMode", 6},
        {"powerWattFormula", QStringLiteral("Max (Full White)")},
        {"rigging", QStringLiteral("Hanging")},
        {"canvasRemapContentMode", QStringLiteral("physicalLayout")},
        {"redundancy", true},
        {"processorRedundancy", false},
        {"brightnessPercent", 100.0},
        {"canvasSplitRows", 1},
        {"canvasSplitCols", 1},
        {"selectedSpecialFixtures", QJsonArray()},
        {"cornerTiles", QJsonArray()},
        {"smpteOffsetFY", 0.0},
    };
    for (const auto &[key, value] : expected)
        EXPECT_EQ(o.value(QLatin1String(key)), value) << key;
}

struct OptionalKeyCase
{
    const char *key;
    std::function<void(ScreenWall &, const ScreenWall &)> copyField; // (target, populated source)
};

TEST(ScreenWallJsonTest, EachOptionalFieldAddsOnlyItsOwnKey)
{
    // Supplies ready-made values for the optional fields, so the cases need not build wiring or
    // specs themselves.
    const ScreenWall source = populatedScreen();
    const OptionalKeyCase cases[] = {
        {"processorGroupID", [](ScreenWall &w, const ScreenWall &s) { w.processorGroupID = s.processorGroupID; }},
        {"subgroupID", [](ScreenWall &w, const ScreenWall &s) { w.subgroupID = s.subgroupID; }},
        {"processorPoolID", [](ScreenWall &w, const ScreenWall &s) { w.processorPoolID = s.processorPoolID; }},
        {"customSpec", [](ScreenWall &w, const ScreenWall &s) { w.customSpec = s.customSpec; }},
        {"projectorSpec", [](ScreenWall &w, const ScreenWall &s) { w.projectorSpec = s.projectorSpec; }},
        {"screenPowerStandard",
         [](ScreenWall &w, const ScreenWall &s) { w.screenPowerStandard = s.screenPowerStandard; }},
        {"canvasSplitCol", [](ScreenWall &w, const ScreenWall &s) { w.canvasSplitCol = s.canvasSplitCol; }},
        {"manualCanvasWidth", [](ScreenWall &w, const ScreenWall &) { w.manualCanvasWidth = 3840; }},
        {"manualCanvasHeight", [](ScreenWall &w, const ScreenWall &s) { w.manualCanvasHeight = s.manualCanvasHeight; }},
        {"signalWiring", [](ScreenWall &w, const ScreenWall &s) { w.signalWiring = s.signalWiring; }},
        {"powerWiring", [](ScreenWall &w, const ScreenWall &s) { w.powerWiring = s.powerWiring; }},
    };
    // Matches the difference between the 58 keys of the populated screen and the 47 of a default
    // one. A new optional field needs its own case here.
    ASSERT_EQ(std::size(cases), 11u);
    for (const auto &c : cases) {
        // A new screen for each case keeps the optional fields apart. Reusing one would let keys
        // pile up and break the count of 48.
        ScreenWall wall;
        c.copyField(wall, source);
        const QJsonObject o = toJson(wall);
        QSet<QString> expectedKeys = setOfKeys(kAlwaysWrittenKeys);
        expectedKeys.insert(QLatin1String(c.key));
        EXPECT_EQ(o.size(), 48) << c.key;
        EXPECT_EQ(keysOf(o), expectedKeys) << c.key;

        // Reading the text back also shows that the other optional fields stay absent and do not
        // return as zero or empty values.
        const auto back = throughText(wall);
        ASSERT_TRUE(back) << c.key;
        EXPECT_EQ(*back, wall) << c.key;
    }

    ScreenWall wide;
    wide.manualCanvasWidth = 3840;
    // The width must be a JSON number, since the decoder refuses the text "3840".
    EXPECT_EQ(toJson(wide).value("manualCanvasWidth"), QJsonValue(3840));
}

TEST(ScreenWallJsonTest, PopulatedScreenWritesEveryKeyAwayFromItsDefault)
{
    const QJsonObject populated = toJson(populatedScreen());
    const QJsonObject defaults = toJson(ScreenWall());
    // 47 keys that are always written plus 11 optional ones.
    EXPECT_EQ(populated.size(), 58);
    for (auto it = populated.begin(); it != populated.end(); ++it) {
        EXPECT_FALSE(it.value().isNull()) << it.key().toStdString();
        // Guards the fixture: a field left at its default would not test its own round trip.
        if (defaults.contains(it.key())) {
            // Only keys that a default screen also writes can be compared. The optional ones are
            // missing there, so for them the null check above is all that applies.
            EXPECT_NE(it.value(), defaults.value(it.key())) << it.key().toStdString();
        }
    }
    EXPECT_EQ(populated.value("heliosRedundancyMode"), QJsonValue(QStringLiteral("Dual Helios")));
    EXPECT_EQ(populated.value("wiringRoutingMode"), QJsonValue(3));
    EXPECT_EQ(populated.value("screenPowerStandard"), QJsonValue(QStringLiteral("EU32_1P")));
    // The tiles are checked with contains because this test does not rely on their order. The
    // special fixtures below are compared as an exact sequence, repeat included.
    const QJsonArray corners = populated.value("cornerTiles").toArray();
    EXPECT_EQ(corners.size(), 2);
    EXPECT_TRUE(corners.contains(QStringLiteral("tl")) && corners.contains(QStringLiteral("br")));
    EXPECT_EQ(populated.value("selectedSpecialFixtures").toArray(),
              QJsonArray({QStringLiteral("Kabuki"), QStringLiteral("Truss Skirt"), QStringLiteral("Kabuki")}));
}

// ---------------------------------------------------------------- round trip

TEST(ScreenWallJsonTest, PopulatedScreenSurvivesEncodeAndDecodeUnchanged)
{
    const ScreenWall original = populatedScreen();
    QString error;
    const auto decoded = throughText(original, &error);
    // Stops before the result is dereferenced and prints the decoder's message, which names the
    // key that failed.
    ASSERT_TRUE(decoded) << error.toStdString();
    EXPECT_EQ(*decoded, original);
    // The full comparison already covers these parts. Checking them separately shows at once
    // whether the id or one of the wirings is what changed.
    EXPECT_EQ(decoded->id, original.id);
    EXPECT_EQ(decoded->signalWiring, original.signalWiring);
    EXPECT_EQ(decoded->powerWiring, original.powerWiring);
}

TEST(ScreenWallJsonTest, DefaultScreenSurvivesEncodeAndDecodeUnchanged)
{
    const ScreenWall original;
    const auto decoded = throughText(original);
    ASSERT_TRUE(decoded);
    // Equality includes the id, so this also proves that the id is written and read back rather
    // than generated anew.
    EXPECT_EQ(*decoded, original);
}

TEST(ScreenWallJsonTest, ExtraKeysBesideAFullScreenAreIgnored)
{
    const ScreenWall original = populatedScreen();
    QJsonObject o = toJson(original);
    o.insert(QStringLiteral("schemaNote"), QStringLiteral("written by a newer version"));
    // Differs from the real key only in its first letter. Were keys matched without regard to
    // case, this text would be refused as a panel count or replace the real width.
    o.insert(QStringLiteral("WidthPanels"), QStringLiteral("not a number"));
    o.insert(QStringLiteral("hasPanel"), QJsonArray({1, 2, 3}));
    // The object is decoded directly, without the text step, because only the handling of unknown
    // keys matters here.
    const auto decoded = fromJson<ScreenWall>(o, nullptr);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, original);
}

} // namespace
} // namespace vm
