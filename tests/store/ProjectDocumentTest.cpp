/*
 * Checks how a project becomes file bytes and comes back: file and show names, the merge of stored
 * gear templates with a library, the JSON encoder and decoder, and the limits a screen must keep.
 * The kept project files feed two loops: one decodes each file and compares the streaming writer
 * with the whole-tree encoder, the other decodes, encodes and expects the file's own bytes. The
 * limit tests start from default screens in memory and change a few fields per case. The tests
 * share no changing state, so they can run in any order.
 */
#include "store/ProjectDocument.h"

#include "model/GearTemplateLibrary.h"
#include "model/Json.h"
#include "model/ModelLimits.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace vm {
namespace {

// The project files kept among the test data, by name, with their bytes.
std::vector<std::pair<QString, QByteArray>> keptProjects()
{
    // VM_TEST_DATA_DIR is a string literal supplied by the build, joined to the folder name at
    // compile time. Sorting by name keeps the order of the projects the same from run to run.
    const QDir folder(QStringLiteral(VM_TEST_DATA_DIR "/projects"));
    std::vector<std::pair<QString, QByteArray>> projects;
    for (const QString &name : folder.entryList({QStringLiteral("*.ledproject")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        // A file that cannot be opened stays in the list with empty bytes instead of being
        // skipped, so the callers' check for empty bytes fails and names it.
        projects.emplace_back(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return projects;
}

// Each forbidden character becomes one dash and runs are not merged, so the five characters ?"<>|
// give five dashes. Line breaks and tabs at the ends are trimmed like spaces, and a name with
// nothing left falls back to "LED Project".
TEST(SanitizeFileName, ReplacesForbiddenCharactersAndTrims)
{
    // The " / " case pins what happens when a name holds only a forbidden character: the dash put
    // in its place counts as content, so the result is "-" and not the fallback name.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("a/b:c"), QStringLiteral("a-b-c")},
        {QStringLiteral("  Stage  "), QStringLiteral("Stage")},
        {QStringLiteral("\n\tStage\n"), QStringLiteral("Stage")},
        {QStringLiteral("   "), QStringLiteral("LED Project")},
        {QString(), QStringLiteral("LED Project")},
        {QStringLiteral("x\\y*z?\"<>|"), QStringLiteral("x-y-z-----")},
        {QStringLiteral(" / "), QStringLiteral("-")},
        {QStringLiteral("Main Stage 2.0"), QStringLiteral("Main Stage 2.0")},
    };
    for (const auto &[input, expected] : cases)
        EXPECT_EQ(sanitizeFileName(input), expected) << input.toStdString();
}

// The folder and the last suffix go, whatever dots come before it: "Show.final.ledproject" keeps
// "Show.final". A path without a suffix gives its file name unchanged.
TEST(ProjectNameFromPath, RemovesOneExtension)
{
    EXPECT_EQ(projectNameFromPath(QStringLiteral("/tmp/Show 2.ledproject")), QStringLiteral("Show 2"));
    EXPECT_EQ(projectNameFromPath(QStringLiteral("/tmp/Show.final.ledproject")), QStringLiteral("Show.final"));
    EXPECT_EQ(projectNameFromPath(QStringLiteral("/tmp/Tour")), QStringLiteral("Tour"));
}

// Builds a template from the three values the merge test varies. The other fields keep their
// defaults, and a test that needs more, such as notes, sets them on the result.
GearTemplate gearTemplate(const QString &name, double rate, int64_t spare)
{
    GearTemplate t;
    t.name = name;
    t.rate = rate;
    t.spare = spare;
    return t;
}

TEST(MergeGearTemplates, KeepsStoredTemplatesWholeAndAppendsMissingLibraryTemplates)
{
    // Three lines are enough to show order: the stored list will hold the middle one, so the first
    // and the last have to be added back around nothing but their library order.
    const std::vector<GearTemplate> library = {gearTemplate("Cable", 1, 0), gearTemplate("Clamp", 2, 0),
                                               gearTemplate("Shackle", 4, 1)};
    // No templates stored, or an empty list: the whole library.
    EXPECT_EQ(mergeGearTemplates(std::nullopt, library), library);
    // An empty list means the same as no list at all: a project cannot keep its gear templates
    // empty, because the merge fills in the library again.
    EXPECT_EQ(mergeGearTemplates(std::vector<GearTemplate>{}, library), library);

    // Copied from the library so that it keeps the name "Clamp", by which the merge has to see
    // that this library line is already present and must not be added a second time.
    GearTemplate editedClamp = library[1];
    editedClamp.rate = 3; // the user's rate, spare, notes and rule stay
    editedClamp.spare = 5;
    editedClamp.notes = QStringLiteral("bring extra");
    const GearTemplate own = gearTemplate("Haze machine", 1, 0);
    // The user's own line stands before the edited built-in, so the result also shows that the
    // stored order is kept and not rearranged to the library's.
    const std::vector<GearTemplate> stored = {own, editedClamp};

    const std::vector<GearTemplate> merged = mergeGearTemplates(stored, library);
    // Two stored lines plus the two library names they lack, Cable and Shackle, make four. This
    // has to be an ASSERT, since the lines below index up to 3.
    ASSERT_EQ(merged.size(), 4u);
    EXPECT_EQ(merged[0], own);
    EXPECT_EQ(merged[1], editedClamp);
    EXPECT_EQ(merged[2], library[0]); // removed built-ins come back at the end, library order
    EXPECT_EQ(merged[3], library[2]);
}

// A built-in line as an earlier version shipped it follows the current rule, with its spare; the
// same line with the user's rate, or the current line with the user's notes, stays as saved.
TEST(MergeGearTemplates, ShippedLinesFollowTheCurrentLibraryAndChangedOnesStay)
{
    const std::vector<GearTemplate> &library = builtInGearTemplates();
    // Returns a copy, so the cases below can change a current line without touching the shared
    // built-in library that the merge is compared against.
    const auto current = [&library](const char *name) {
        const auto it = std::find_if(library.begin(), library.end(),
                                     [name](const GearTemplate &t) { return t.name == QString::fromUtf8(name); });
        EXPECT_NE(it, library.end()) << name;
        return *it;
    };
    // Rebuilds a line as it was saved in an older project. The mode, rate and notes are given in
    // full because changing one of them is what makes a line the user's own; the spare may differ
    // without that effect.
    const auto earlier = [](const char *name, QuantityMode mode, double rate, int64_t spare, const char *notes) {
        GearTemplate t;
        t.name = QString::fromUtf8(name);
        t.category = GearCategory::signal;
        t.quantityMode = mode;
        t.rate = rate;
        t.spare = spare;
        t.notes = QString::fromUtf8(notes);
        return t;
    };
    // Carries a spare of 3, which must survive while the rest of the line is replaced: the
    // expected result further down is today's line with only its spare set to 3.
    const GearTemplate oldXD = earlier("Brompton Tessera XD Distribution Unit", QuantityMode::perSX40Screen, 1, 3,
                                       "For SX40. Approx 1 per screen — adjust for actual port count. 10×1GbE ports.");
    const GearTemplate oldSwitch = earlier("Network Switch (Helios)", QuantityMode::perHeliosUnit, 8, 1,
                                           "8 switches per Helios unit · 12 panel ports each · 1×10GbE SFP+ uplink");
    const GearTemplate oldHdmi = earlier("6' HDMI Cable", QuantityMode::perScreen, 2, 0,
                                         "Source → Processor · 2 per processor (primary + spare).");
    // The notes speak of 2 per screen but the rate is 3, so this is a line the user changed. It
    // has to come through exactly as saved, old notes included.
    GearTemplate ownRate = earlier("Opticon Duo Fiber / Cat6a Cable", QuantityMode::perScreen, 3, 0,
                                   "Processor to XD/QD-S link — 2 per screen (redundancy).");
    GearTemplate ownNotes = current("Brompton Tessera SX40 Processor");
    ownNotes.notes = QStringLiteral("ours, with a spare frame");
    // Only the quantity rule differs from the current line here, which shows that a changed rule
    // alone is enough to keep a line as saved, just as changed notes are in the case above.
    GearTemplate ownRule = current("Ethernet Cat5e Cable");
    ownRule.quantityMode = QuantityMode::perPanel;

    const std::vector<GearTemplate> merged =
        mergeGearTemplates(std::vector<GearTemplate>{oldXD, oldSwitch, oldHdmi, ownRate, ownNotes, ownRule}, library);
    // The six stored lines each stand for a library line, so only the remaining ones are added and
    // the total equals the library's size. A stored line not matched by name would leave its
    // library twin to be added too, making the list longer.
    ASSERT_EQ(merged.size(), library.size());
    GearTemplate xd = current("Brompton Tessera XD Distribution Unit");
    xd.spare = 3;
    EXPECT_EQ(merged[0], xd);
    // Checked on its own beside the whole-line comparison, so the change from perSX40Screen to
    // perXDBox is spelled out here and a library that went back to the old rule would fail.
    EXPECT_EQ(merged[0].quantityMode, QuantityMode::perXDBox);
    EXPECT_EQ(merged[1], current("Network Switch (Helios)"));
    EXPECT_EQ(merged[2], current("6' HDMI Cable"));
    EXPECT_EQ(merged[2].quantityMode, QuantityMode::perProcessorUnit);
    EXPECT_EQ(merged[3], ownRate);
    EXPECT_EQ(merged[4], ownNotes);
    EXPECT_EQ(merged[5], ownRule);
}

// JSON has no way to write NaN or an infinity, so encoding must fail as a whole and name the field
// instead of writing a file that reads back differently.
TEST(EncodeProjectFile, RefusesNonFiniteReals)
{
    const double badValues[] = {std::nan(""), std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity()};
    for (const double bad : badValues) {
        ProjectData data;
        data.projectName = QStringLiteral("Bad");
        // The bad value sits in the second of two screens, so the error must carry the right
        // index. The path counts from zero, hence walls[1], unlike the "Screen 2" wording of the
        // screen limits below.
        data.walls.resize(2);
        data.walls[1].brightnessPercent = bad;
        QString error;
        EXPECT_FALSE(encodeProjectFile(data, &error).has_value());
        EXPECT_TRUE(error.contains(QStringLiteral(".walls[1].brightnessPercent"))) << error.toStdString();
    }
}

// The streaming writer gives the bytes the whole-tree encoder gives, on every fixture project
// with every optional part of the file filled in (odd names and numbers included).
TEST(EncodeProjectFile, StreamsTheSameBytesAsTheTreeEncoder)
{
    const auto projects = keptProjects();
    // Guards against a wrong or empty data folder, with which the loop would run zero times and
    // the test would pass without comparing anything.
    ASSERT_GE(projects.size(), 5u);
    for (const auto &[name, bytes] : projects) {
        ASSERT_FALSE(bytes.isEmpty()) << name.toStdString();
        std::optional<ProjectData> data = decodeProjectFile(bytes, nullptr);
        ASSERT_TRUE(data.has_value()) << name.toStdString();
        const QByteArray tree = json::compact(toJson(*data));

        // First round: the project as decoded, written straight to a device. The second round
        // below goes through encodeProjectFile, so both ways of writing are held to the tree
        // encoder's bytes.
        QByteArray streamed;
        QBuffer buffer(&streamed);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(writeProjectJson(buffer, *data, nullptr));
        EXPECT_EQ(streamed, tree) << name.toStdString();

        // Every optional key, keys that sort among the fixed ones, and numbers of every kind.
        data->projectName = QStringLiteral("Zürich \"Show\" \\ 2\n\u00e9\U0001F3A4");
        // The sum is 0.30000000000000004 in double arithmetic, so a writer that rounds to fewer
        // digits than the tree encoder gives different bytes.
        data->brightnessPercent = 0.1 + 0.2;
        // The length is given because the data starts with a zero byte, at which a plain C string
        // would end. The 8 counts the two escaped bytes, the five of " logo" and the closing zero.
        data->logoImageData = QByteArray("\x00\xff logo", 8);
        data->logos = std::vector<LogoEntry>{LogoEntry{QUuid::createUuid(), QStringLiteral("Ä"), QByteArray(300, 'x')}};
        data->selectedLogoID = data->logos->front().id;
        // 9223372036854775807 has no exact double; a writer that passed integers through a double
        // would round it up to 9223372036854775808.
        data->summaryPDFVersion = std::numeric_limits<int64_t>::max();
        data->mediaGuideVersion = -3;
        data->manualAdditions = std::vector<ManualAddition>(2);
        // Given out of order on purpose of the map's sorting: "Amp" comes before "Ω cable" when
        // iterated. Each entry leaves a different optional value empty, so both absent forms are
        // written.
        data->gearOverrides = std::map<QString, GearOverride>{{QStringLiteral("Ω cable"), GearOverride{4, std::nullopt}},
                                                              {QStringLiteral("Amp"), GearOverride{std::nullopt, 1}}};
        data->gearTemplates = builtInGearTemplates();
        data->overlayShowTitles = false;
        data->overlayShowSX40 = true;
        data->overlayShowSmpte = false;
        // front() and back() need at least one screen. With exactly one they are the same screen,
        // which is fine because the three edits touch different fields.
        if (!data->walls.empty()) {
            // A value this small is commonly printed with an exponent, and the negative zero below
            // has a sign that is easily lost; both writers must agree on each form.
            data->walls.front().brightnessPercent = 1e-7;
            data->walls.front().pillOffsetFX = 12345678.125;
            data->walls.back().logoOffsetFY = -0.0;
        }
        const QByteArray richTree = json::compact(toJson(*data));
        const std::optional<QByteArray> richStreamed = encodeProjectFile(*data, nullptr);
        ASSERT_TRUE(richStreamed.has_value());
        EXPECT_EQ(*richStreamed, richTree) << name.toStdString();
    }
}

TEST(EncodeProjectFile, WritesCompactJsonWithoutAbsentKeys)
{
    ProjectData data;
    data.projectName = QStringLiteral("Compact");
    data.walls.resize(1);
    data.summaryPDFVersion = 2;
    data.overlayShowSX40 = false;
    const auto bytes = encodeProjectFile(data, nullptr);
    ASSERT_TRUE(bytes.has_value());
    // A line break inside a string would be escaped in JSON, so a raw one in the output could only
    // come from indented formatting.
    EXPECT_FALSE(bytes->contains('\n'));
    const QJsonObject object = QJsonDocument::fromJson(*bytes).object();
    // Tells a stored false from a missing key: looking up an absent key gives an undefined value,
    // which does not equal false. An optional flag that is set must be written even when it is
    // false.
    EXPECT_EQ(object.value(QStringLiteral("overlayShowSX40")), QJsonValue(false));
    for (const char *absent : {"logos", "gearTemplates", "selectedLogoID", "brightnessPercent", "logoImageData",
                               "mediaGuideVersion", "overlayShowTitles"})
        EXPECT_FALSE(object.contains(QLatin1String(absent))) << absent;
}

TEST(DecodeProjectFile, KeptProjectsReadBackToTheirOwnBytes)
{
    // Whatever the decoder reads is written again: a field it dropped or misread shows here.
    const auto projects = keptProjects();
    // With fewer files, or none found, the round trip below would prove little while still
    // passing.
    ASSERT_GE(projects.size(), 5u);
    for (const auto &[name, bytes] : projects) {
        ASSERT_FALSE(bytes.isEmpty()) << name.toStdString();
        QString error;
        const std::optional<ProjectData> data = decodeProjectFile(bytes, &error);
        ASSERT_TRUE(data.has_value()) << name.toStdString() << ": " << error.toStdString();
        const std::optional<QByteArray> encoded = encodeProjectFile(*data, nullptr);
        ASSERT_TRUE(encoded.has_value());
        // Compares bytes, not values, so a kept file must already be in the form the encoder
        // writes: compact, with its key order and number format. A file edited by hand or holding
        // an unknown key would fail here.
        EXPECT_EQ(*encoded, bytes) << name.toStdString();
    }
}

TEST(DecodeProjectFile, AcceptsNullForOptionalKeysAndIgnoresUnknownKeys)
{
    // The single empty object in walls must decode to one screen, so a screen's keys may be
    // missing, unlike projectName and walls at the top. The unknown futureKey holds an object, to
    // show that nested values are passed over too.
    const QByteArray bytes = R"({"projectName":"P","walls":[{}],"logos":null,"gearTemplates":null,
        "summaryPDFVersion":null,"overlayShowLogo":null,"futureKey":{"x":1}})";
    QString error;
    const auto data = decodeProjectFile(bytes, &error);
    ASSERT_TRUE(data.has_value()) << error.toStdString();
    EXPECT_EQ(data->walls.size(), 1u);
    EXPECT_FALSE(data->logos.has_value());
    EXPECT_FALSE(data->overlayShowLogo.has_value());
}

TEST(DecodeProjectFile, FailsOnMissingRequiredKeysAndWrongTypes)
{
    // Null counts as absent only for optional keys, so "walls":null is refused. One bad value deep
    // inside, such as an unknown product or a spare given as text, fails the whole file. The last
    // three are a top level that is no object, text cut off midway, and no text at all.
    const char *cases[] = {
        R"({"walls":[]})",
        R"({"projectName":"P"})",
        R"({"projectName":"P","walls":null})",
        R"({"projectName":7,"walls":[]})",
        R"({"projectName":"P","walls":"none"})",
        R"({"projectName":"P","walls":[{"product":"No Such Panel"}]})",
        R"({"projectName":"P","walls":[],"gearOverrides":{"Cable":{"spare":"two"}}})",
        R"({"projectName":"P","walls":[],"overlayShowSX40":"yes"})",
        R"({"projectName":"P","walls":[],"selectedLogoID":"not-a-uuid"})",
        R"(["projectName","walls"])",
        R"({"projectName":"P","walls":[)",
        "",
    };
    for (const char *text : cases)
        EXPECT_FALSE(decodeProjectFile(QByteArray(text), nullptr).has_value()) << text;
}

TEST(FirstInvalidScreen, RefusesScreensOutsideTheModelLimits)
{
    // One change to a default screen and whether the result is still allowed; the text names the
    // case when it fails.
    struct Case
    {
        const char *what;
        std::function<void(ScreenWall &)> edit;
        bool valid;
    };
    // Limits are tested in pairs, the last accepted value and the first refused one, such as 1000
    // and 1001 panels. Some accepted values use the model's constant while the refused ones are
    // often plain numbers, so changing a limit means changing both. NaN compares false with every
    // bound, so a check that only looks for values too low or too high would miss it. An overlap
    // must stay below the projector's own pixels: 1919 of 1920 passes, 1920 does not.
    const Case cases[] = {
        {"defaults", [](ScreenWall &) {}, true},
        {"1000 panels wide", [](ScreenWall &w) { w.widthPanels = kMaxPanelsPerSide; }, true},
        {"1001 panels wide", [](ScreenWall &w) { w.widthPanels = 1001; }, false},
        {"1001 rows", [](ScreenWall &w) { w.heightRows = 1001; }, false},
        {"a billion panels", [](ScreenWall &w) { w.widthPanels = 1'000'000'000; }, false},
        {"negative width", [](ScreenWall &w) { w.widthPanels = -1; }, false},
        {"negative rows", [](ScreenWall &w) { w.heightRows = -4; }, false},
        {"custom 1 pixel", [](ScreenWall &w) { w.customSpec = CustomProduct{}; w.customSpec->pixelsWide = 1; }, true},
        {"custom 4096 pixels", [](ScreenWall &w) { w.customSpec = CustomProduct{}; w.customSpec->pixelsTall = 4096; }, true},
        {"custom 0 pixels", [](ScreenWall &w) { w.customSpec = CustomProduct{}; w.customSpec->pixelsWide = 0; }, false},
        {"custom 4097 pixels", [](ScreenWall &w) { w.customSpec = CustomProduct{}; w.customSpec->pixelsTall = 4097; }, false},
        {"custom negative", [](ScreenWall &w) { w.customSpec = CustomProduct{}; w.customSpec->pixelsTall = -192; }, false},
        {"custom 0.1 by 100000 mm", [](ScreenWall &w) { w.customSpec = CustomProduct{}; w.customSpec->panelWidthMM = 0.1; w.customSpec->panelHeightMM = 100000; }, true},
        {"custom 0 mm wide", [](ScreenWall &w) { w.customSpec = CustomProduct{}; w.customSpec->panelWidthMM = 0; }, false},
        {"custom 0.09 mm tall", [](ScreenWall &w) { w.customSpec = CustomProduct{}; w.customSpec->panelHeightMM = 0.09; }, false},
        {"custom INT64_MAX mm tall", [](ScreenWall &w) { w.customSpec = CustomProduct{}; w.customSpec->panelHeightMM = 9223372036854775807.0; }, false},
        {"custom NaN mm wide", [](ScreenWall &w) { w.customSpec = CustomProduct{}; w.customSpec->panelWidthMM = std::nan(""); }, false},
        {"custom 100000 W", [](ScreenWall &w) { w.customSpec = CustomProduct{}; w.customSpec->wattsPerPanel = 100000; }, true},
        {"custom 1e15 W", [](ScreenWall &w) { w.customSpec = CustomProduct{}; w.customSpec->wattsPerPanel = 1e15; }, false},
        {"custom -1 W", [](ScreenWall &w) { w.customSpec = CustomProduct{}; w.customSpec->wattsPerPanel = -1; }, false},
        {"custom infinite lbs", [](ScreenWall &w) { w.customSpec = CustomProduct{}; w.customSpec->weightLbs = HUGE_VAL; }, false},
        {"custom -1 lbs", [](ScreenWall &w) { w.customSpec = CustomProduct{}; w.customSpec->weightLbs = -1; }, false},
        {"custom 1000000 nits", [](ScreenWall &w) { w.customSpec = CustomProduct{}; w.customSpec->maxNits = 1'000'000; }, true},
        {"custom 1000001 nits", [](ScreenWall &w) { w.customSpec = CustomProduct{}; w.customSpec->maxNits = 1'000'001; }, false},
        {"custom -1 nits", [](ScreenWall &w) { w.customSpec = CustomProduct{}; w.customSpec->maxNits = -1; }, false},
        {"split rows 0", [](ScreenWall &w) { w.canvasSplitRows = 0; }, false},
        {"split cols 0", [](ScreenWall &w) { w.canvasSplitCols = 0; }, false},
        {"split cols -2", [](ScreenWall &w) { w.canvasSplitCols = -2; }, false},
        {"split rows 1000", [](ScreenWall &w) { w.canvasSplitRows = kMaxCanvasSplitCount; }, true},
        {"split rows 1001", [](ScreenWall &w) { w.canvasSplitRows = 1001; }, false},
        {"split cols in the quintillions", [](ScreenWall &w) { w.canvasSplitCols = 4'000'000'000'000'000'000; }, false},
        {"group x 1000000", [](ScreenWall &w) { w.groupPanelCol = 1'000'000; }, true},
        {"group y -1000000", [](ScreenWall &w) { w.groupPanelRow = -1'000'000; }, true},
        // Members set side by side by combining reach further across than a typed position.
        {"group x 1000001", [](ScreenWall &w) { w.groupPanelCol = 1'000'001; }, true},
        {"group x 100000000", [](ScreenWall &w) { w.groupPanelCol = kMaxGroupColumnPx; }, true},
        {"group x 100000001", [](ScreenWall &w) { w.groupPanelCol = kMaxGroupColumnPx + 1; }, false},
        {"group y -1000001", [](ScreenWall &w) { w.groupPanelRow = -1'000'001; }, false},
        {"group canvas y", [](ScreenWall &w) { w.groupCanvasY = 5'000'000; }, false},
        {"split part x", [](ScreenWall &w) { w.canvasSplitOffsetX = 2'000'000; }, false},
        {"split part y", [](ScreenWall &w) { w.canvasSplitOffsetY = -2'000'000; }, false},
        {"row gap", [](ScreenWall &w) { w.canvasRowSpacingY = 1LL << 40; }, false},
        {"column gap", [](ScreenWall &w) { w.canvasColSpacingX = 1LL << 40; }, false},
        {"manual width 16384", [](ScreenWall &w) { w.manualCanvasWidth = 16384; }, true},
        {"manual 1000000 by 300000", [](ScreenWall &w) { w.manualCanvasWidth = 1'000'000; w.manualCanvasHeight = 300'000; }, true},
        {"manual width 1", [](ScreenWall &w) { w.manualCanvasWidth = 1; }, true},
        {"manual width 0", [](ScreenWall &w) { w.manualCanvasWidth = 0; }, false},
        {"manual height -1000000", [](ScreenWall &w) { w.manualCanvasHeight = -1'000'000; }, false},
        {"manual width 1000001", [](ScreenWall &w) { w.manualCanvasWidth = 1'000'001; }, false},
        {"row gap -1", [](ScreenWall &w) { w.canvasRowSpacingY = -1; }, false},
        {"column gap -1", [](ScreenWall &w) { w.canvasColSpacingX = -1; }, false},
        {"column gap 1000000", [](ScreenWall &w) { w.canvasColSpacingX = 1'000'000; }, true},
        {"colour of the 1000000th screen", [](ScreenWall &w) { w.colorIndex = 999'999; }, true},
        {"negative colour", [](ScreenWall &w) { w.colorIndex = -1; }, false},
        {"manual width 10^15", [](ScreenWall &w) { w.manualCanvasWidth = 1'000'000'000'000'000; }, false},
        {"manual height 10^15", [](ScreenWall &w) { w.manualCanvasHeight = 1'000'000'000'000'000; }, false},
        {"manual offset x", [](ScreenWall &w) { w.manualCanvasOffsetX = 3'000'000; }, false},
        {"manual offset y", [](ScreenWall &w) { w.manualCanvasOffsetY = -3'000'000; }, false},
        {"overlap 1919 of 1920", [](ScreenWall &w) { w.projectorSpec = ProjectorSpec{ProjectorResolution::hd1080p, 1919, 1079}; }, true},
        {"overlap 0", [](ScreenWall &w) { w.projectorSpec = ProjectorSpec{ProjectorResolution::hd1080p, 0, 0}; }, true},
        {"overlap 1920 of 1920", [](ScreenWall &w) { w.projectorSpec = ProjectorSpec{ProjectorResolution::hd1080p, 1920, 600}; }, false},
        {"vertical overlap 1080 of 1080", [](ScreenWall &w) { w.projectorSpec = ProjectorSpec{ProjectorResolution::hd1080p, 600, 1080}; }, false},
        {"negative overlap", [](ScreenWall &w) { w.projectorSpec = ProjectorSpec{ProjectorResolution::hd1080p, -1, 600}; }, false},
    };
    for (const Case &c : cases) {
        // A fresh pair for each case, so no edit carries over. Only the second screen is changed,
        // which leaves a valid first one that the check has to pass before it reaches the fault.
        std::vector<ScreenWall> walls(2);
        c.edit(walls[1]);
        const auto fault = firstInvalidScreen(walls);
        EXPECT_EQ(!fault.has_value(), c.valid) << c.what;
        // Valid cases have no message to read. For the others the text must begin with the
        // screen's position counted from one, so index 1 is "Screen 2".
        if (fault) {
            EXPECT_TRUE(fault->startsWith(QStringLiteral("Screen 2"))) << fault->toStdString();
        }
    }
}

TEST(FirstInvalidScreen, RefusesRepeatedScreenIds)
{
    // Default screens each get an id of their own, and the first check confirms it; otherwise the
    // refusal below could come from the setup and not from the copied id.
    std::vector<ScreenWall> walls(3);
    EXPECT_FALSE(firstInvalidScreen(walls).has_value());
    // The repeat is between the first and the third screen, so a check that compared only
    // neighbours would not find it.
    walls[2].id = walls[0].id;
    EXPECT_TRUE(firstInvalidScreen(walls).has_value());
}

} // namespace
} // namespace vm
