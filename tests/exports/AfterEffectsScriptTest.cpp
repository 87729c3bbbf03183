// The After Effects script: golden scripts of small projects, the documented figures, and every
// script read as ECMAScript 3 by acorn and run twice in node against stand-ins for the After
// Effects objects (tests/data/exports/aescript/run_in_mock.js).

#include "DesignFixtures.h"

#include "exports/AfterEffectsScript.h"
#include "support/LocaleRun.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace vm {
namespace {

using test::makeScreen;

const QDate kDate(2026, 3, 7);
const QString kProjectName = QStringLiteral("Show: Main/Side");

// A Graphite screen with a corner, a triangle and two big triangles, on a canvas with offsets.
std::vector<ScreenWall> graphiteWithTiles()
{
    return {makeScreen(10, 3).named(QStringLiteral("Arch")).with([](ScreenWall &w) {
        w.cornerTiles = {CornerPosition::tr};
        w.triangleTiles = {TrianglePosition::tl};
        w.bigTriangleTiles = {BigTrianglePosition::bl, BigTrianglePosition::br};
        w.manualCanvasWidth = 2200;
        w.manualCanvasHeight = 1200;
        w.manualCanvasOffsetX = 100;
        w.manualCanvasOffsetY = 50;
        w.frequency = Frequency::hz50;
    })};
}

struct Fixture
{
    const char *name;
    std::vector<ScreenWall> walls;
};

std::vector<Fixture> fixtures()
{
    return {{"lone", test::loneScreens()},
            {"group", test::groupWithManualCanvas()},
            {"mixed", test::mixedGroup()},
            {"graphite", graphiteWithTiles()},
            {"empty", {}}};
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The script run `runs` times in the stand-in project: one state per run.
QJsonArray runInMock(const QString &script, int runs = 2)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("script.jsx"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return {};
    }
    file.write(script.toUtf8());
    file.close();
    QProcess node;
    node.start(QStringLiteral("node"), {test::dataPath(QStringLiteral("exports/aescript/run_in_mock.js")), path,
                                        QString::number(runs)});
    if (!node.waitForFinished(60000) || node.exitCode() != 0) {
        ADD_FAILURE() << "node refused the script: " << node.readAllStandardOutput().toStdString()
                      << node.readAllStandardError().toStdString();
        return {};
    }
    const QJsonArray states = QJsonDocument::fromJson(node.readAllStandardOutput()).object().value(QStringLiteral("runs")).toArray();
    for (const QJsonValue &state : states)
        EXPECT_TRUE(state.toObject().value(QStringLiteral("error")).isNull())
            << state.toObject().value(QStringLiteral("error")).toString().toStdString();
    return states;
}

QJsonArray comps(const QJsonObject &state)
{
    QJsonArray result;
    for (const QJsonValue &item : state.value(QStringLiteral("items")).toArray())
        if (item.toObject().value(QStringLiteral("type")).toString() == QStringLiteral("comp"))
            result.append(item);
    return result;
}

QJsonObject compNamed(const QJsonObject &state, const QString &name)
{
    for (const QJsonValue &comp : comps(state))
        if (comp.toObject().value(QStringLiteral("name")).toString() == name)
            return comp.toObject();
    ADD_FAILURE() << "no composition " << name.toStdString();
    return {};
}

QStringList compNames(const QJsonObject &state)
{
    QStringList names;
    for (const QJsonValue &comp : comps(state))
        names << comp.toObject().value(QStringLiteral("name")).toString();
    return names;
}

// The count the alert claims.
int alertCount(const QJsonObject &state)
{
    const QJsonArray alerts = state.value(QStringLiteral("alerts")).toArray();
    if (alerts.size() != 1)
        return -1;
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Velmarind: Created (\\d+) composition\\(s\\)")).match(alerts[0].toString());
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// What every run must show: the comps it claims are there, once each, filed in the two folders,
// and a second run leaves the same set.
void expectSoundRuns(const QJsonArray &states)
{
    ASSERT_EQ(states.size(), 2);
    for (const QJsonValue &value : states) {
        const QJsonObject state = value.toObject();
        const QStringList names = compNames(state);
        EXPECT_EQ(alertCount(state), names.size());
        EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size()) << names.join(u'|').toStdString();
        EXPECT_TRUE(state.value(QStringLiteral("globals")).toArray().isEmpty());
        EXPECT_EQ(state.value(QStringLiteral("bitsPerChannel")).toInt(), 32);
        for (const QJsonValue &comp : comps(state)) {
            const QString folder = comp.toObject().value(QStringLiteral("folder")).toString();
            EXPECT_TRUE(folder == QStringLiteral("Design Content Here") || folder == QStringLiteral("Content Layout for Export"))
                << comp.toObject().value(QStringLiteral("name")).toString().toStdString();
            for (const QJsonValue &layer : comp.toObject().value(QStringLiteral("layers")).toArray()) {
                if (layer.toObject().value(QStringLiteral("kind")).toString() == QStringLiteral("comp")) {
                    EXPECT_TRUE(layer.toObject().value(QStringLiteral("sourceAlive")).toBool());
                }
            }
        }
        int folders = 0;
        for (const QJsonValue &item : state.value(QStringLiteral("items")).toArray())
            folders += item.toObject().value(QStringLiteral("type")).toString() == QStringLiteral("folder");
        EXPECT_EQ(folders, 2);
    }
    EXPECT_EQ(states[0].toObject().value(QStringLiteral("items")), states[1].toObject().value(QStringLiteral("items")));
}

TEST(AfterEffectsScript, SmallProjectsMatchTheirGoldenScriptsAndRunSoundly)
{
    const bool update = qEnvironmentVariableIsSet("VM_UPDATE_GOLDENS");
    for (const Fixture &fixture : fixtures()) {
        SCOPED_TRACE(fixture.name);
        const QString script = buildAfterEffectsScript(fixture.walls, kProjectName, kDate);
        const QString golden = test::dataPath(QStringLiteral("exports/aescript/%1.jsx").arg(QLatin1String(fixture.name)));
        if (update) {
            QFile out(golden);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(script.toUtf8());
        }
        EXPECT_EQ(script.toUtf8(), readBytes(golden));
        EXPECT_TRUE(script.endsWith(QStringLiteral("\n})();")));
        EXPECT_FALSE(script.contains(QStringLiteral("nan")) || script.contains(QStringLiteral("inf")));
        expectSoundRuns(runInMock(script));
    }
}

TEST(AfterEffectsScript, ALoneScreenGetsADesignAndAnExportCompLinkedOneToOne)
{
    const QString script = buildAfterEffectsScript(
        {makeScreen(10, 10).withCustomPanels(192, 108).named(QStringLiteral("Main"))}, QStringLiteral("P"), kDate);
    EXPECT_TRUE(script.contains(QStringLiteral("addComp(designName, 1920, 1080, 1.0, 10, 60.0)")));
    EXPECT_TRUE(script.contains(QStringLiteral("addComp(compName, 1920, 1080, 1.0, 10, 60.0)")));
    EXPECT_TRUE(script.contains(QStringLiteral("// Generated: 2026-03-07\n")));
    EXPECT_TRUE(script.contains(QStringLiteral("\n//\n(function() {\n")));
    EXPECT_TRUE(script.endsWith(QStringLiteral("render these comps for LED playback.\");\n})();")));

    const QJsonObject state = runInMock(script).at(0).toObject();
    EXPECT_TRUE(state.value(QStringLiteral("alerts")).toArray().at(0).toString().startsWith(
        QStringLiteral("Velmarind: Created 2 composition(s) for 'P'.\n\nDesign Content Here  —  create")));
    const QJsonObject design = compNamed(state, QStringLiteral("Main_design"));
    const QJsonObject exported = compNamed(state, QStringLiteral("Main"));
    EXPECT_EQ(design.value(QStringLiteral("folder")).toString(), QStringLiteral("Design Content Here"));
    EXPECT_EQ(exported.value(QStringLiteral("frameRate")).toDouble(), 60.0);
    EXPECT_EQ(exported.value(QStringLiteral("guides")).toArray(), QJsonArray({QJsonArray{1, 960}, QJsonArray{0, 540}}));
    const QJsonObject link = exported.value(QStringLiteral("layers")).toArray().last().toObject();
    EXPECT_EQ(link.value(QStringLiteral("source")).toString(), QStringLiteral("Main_design"));
    EXPECT_EQ(link.value(QStringLiteral("values")).toObject().value(QStringLiteral("Position")).toArray(), QJsonArray({960, 540}));
    EXPECT_EQ(link.value(QStringLiteral("values")).toObject().value(QStringLiteral("Scale")).toArray(), QJsonArray({100, 100}));
}

TEST(AfterEffectsScript, FrameRatesAreWrittenWithAPoint)
{
    const struct
    {
        Frequency frequency;
        const char *text;
    } cases[] = {{Frequency::hz24, "24.0"}, {Frequency::hz50, "50.0"}, {Frequency::hz250, "250.0"}};
    for (const auto &c : cases) {
        const QString script = buildAfterEffectsScript(
            {makeScreen(2, 2).with([&](ScreenWall &w) { w.frequency = c.frequency; })}, QString(), kDate);
        EXPECT_TRUE(script.contains(QStringLiteral("1.0, 10, %1);").arg(QLatin1String(c.text)))) << c.text;
    }
}

TEST(AfterEffectsScript, EscapesEverythingThatCouldEndAStringOrAComment)
{
    const struct
    {
        QString text;
        QString escaped;
    } cases[] = {
        {QStringLiteral("a\"b"), QStringLiteral("a\\\"b")},
        {QStringLiteral("a\\b"), QStringLiteral("a\\\\b")},
        {QStringLiteral("\\\""), QStringLiteral("\\\\\\\"")},
        {QStringLiteral("a\nb"), QStringLiteral("a\\nb")},
        {QStringLiteral("a\rb"), QStringLiteral("a\\rb")},
        {QStringLiteral("a\tb"), QStringLiteral("a\tb")},
        {QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b"), QStringLiteral("a\\u2028b")},
        {QStringLiteral("a") + QChar(0x2029), QStringLiteral("a\\u2029")},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QStringLiteral("a\\u0000b")},
        {QStringLiteral("a") + QChar(0x7f), QStringLiteral("a\\u007F")},
        {QStringLiteral("a") + QChar(0x1b), QStringLiteral("a\\u001B")},
        {QStringLiteral("it's → ü"), QStringLiteral("it's → ü")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(escapeScriptText(c.text), c.escaped) << c.text.toStdString();
}

TEST(AfterEffectsScript, HostileNamesStayData)
{
    const QString hostile = QStringLiteral("x\"); pwned = 1; (\"") + QChar(0x2028) + QStringLiteral("pwned2 = 1; //\r\n")
                            + QChar(0x2029) + QStringLiteral("\\\"</script>") + QChar(0) + QChar(0x7f) + QStringLiteral("\t'");
    const QUuid group = QUuid::fromString(QStringLiteral("{6f1c2a9e-1111-4c3b-9d7e-0000000000aa}"));
    const std::vector<ScreenWall> walls = {
        makeScreen(2, 2).named(hostile),
        makeScreen(2, 2).named(hostile + QStringLiteral(" member")).inGroup(group).with([&](ScreenWall &w) { w.groupName = hostile; }),
    };
    const QString script = buildAfterEffectsScript(walls, hostile, kDate);
    const QJsonArray states = runInMock(script);
    expectSoundRuns(states);
    const QJsonObject state = states.at(0).toObject();
    // The group named like the screen before it is numbered.
    EXPECT_EQ(compNames(state), QStringList({hostile + QStringLiteral("_design"), hostile, hostile + QStringLiteral(" 2_design"),
                                             hostile + QStringLiteral(" member"), hostile + QStringLiteral(" 2_combined")}));
    EXPECT_TRUE(state.value(QStringLiteral("alerts")).toArray().at(0).toString().contains(QStringLiteral("for '") + hostile + QStringLiteral("'.")));
}

TEST(AfterEffectsScript, CompositionsOfOneNameGetNumbersInsteadOfDeletingEachOther)
{
    // Two unnamed screens of one size are both called "1760×1056"; a group named like a screen.
    const QUuid group = QUuid::fromString(QStringLiteral("{6f1c2a9e-1111-4c3b-9d7e-0000000000bb}"));
    const std::vector<ScreenWall> walls = {
        makeScreen(ProductType::roeBlackPearl2V2, 10, 6),
        makeScreen(ProductType::roeBlackPearl2V2, 10, 6),
        makeScreen(2, 2).named(QStringLiteral("Wall")).inGroup(group).with([](ScreenWall &w) { w.groupName = QStringLiteral("1760×1056"); }),
        makeScreen(2, 2).named(QStringLiteral("Wall")).inGroup(group),
    };
    const QJsonArray states = runInMock(buildAfterEffectsScript(walls, QString(), kDate));
    expectSoundRuns(states);
    EXPECT_EQ(compNames(states.at(0).toObject()),
              QStringList({QStringLiteral("1760×1056_design"), QStringLiteral("1760×1056"), QStringLiteral("1760×1056 2_design"),
                           QStringLiteral("1760×1056 2"), QStringLiteral("1760×1056 3_design"), QStringLiteral("Wall"),
                           QStringLiteral("Wall 2"), QStringLiteral("1760×1056 3_combined")}));
}

// Two 1920 × 1080 screens side by side, as the documented example places them.
std::vector<ScreenWall> sideBySide(const QUuid &group)
{
    return {makeScreen(10, 10).withCustomPanels(192, 108).named(QStringLiteral("L")).inGroup(group),
            makeScreen(10, 10).withCustomPanels(192, 108).named(QStringLiteral("R")).inGroup(group).with([](ScreenWall &w) {
                w.groupPanelCol = 1920;
            })};
}

TEST(AfterEffectsScript, AGroupIsDesignedAsOnePictureAndCombinedAgain)
{
    const QUuid group = QUuid::fromString(QStringLiteral("{3f2504e0-4f89-11d3-9a0c-0305e82c3301}"));
    const QString script = buildAfterEffectsScript(sideBySide(group), QString(), kDate);
    EXPECT_TRUE(script.contains(QStringLiteral("    // ── Combined Group: L ──────────────────────────────────────\n")));
    EXPECT_TRUE(script.contains(QStringLiteral("lyr.property(\"Scale\").setValue([100.0000, 100.0000]);")));
    EXPECT_TRUE(script.contains(QStringLiteral("        // native 1920x1080  |  group position x=1920 y=0  |  scale 100%\n")));
    EXPECT_TRUE(script.contains(QStringLiteral("setValue([1920.00, 540.00]);")));
    EXPECT_TRUE(script.contains(QStringLiteral("setValue([0.00, 540.00]);")));
    EXPECT_TRUE(script.contains(QStringLiteral("stroke.property(\"ADBE Vector Stroke Width\").setValue(6);")));
    const QJsonObject state = runInMock(script).at(0).toObject();
    EXPECT_EQ(alertCount(state), 4);
    const QJsonObject design = compNamed(state, QStringLiteral("L_design"));
    EXPECT_EQ(design.value(QStringLiteral("width")).toInt(), 3840);
    EXPECT_EQ(design.value(QStringLiteral("height")).toInt(), 1080);
    const QJsonArray layers = compNamed(state, QStringLiteral("L_combined")).value(QStringLiteral("layers")).toArray();
    ASSERT_EQ(layers.size(), 2);
    EXPECT_EQ(layers[0].toObject().value(QStringLiteral("values")).toObject().value(QStringLiteral("Position")).toArray(), QJsonArray({960, 540}));
    EXPECT_EQ(layers[1].toObject().value(QStringLiteral("values")).toObject().value(QStringLiteral("Position")).toArray(), QJsonArray({2880, 540}));

    // The label falls back to "Combined_" and the identifier; the second member's manual width counts.
    std::vector<ScreenWall> unnamed = sideBySide(group);
    unnamed[0].name.clear();
    unnamed[1].name.clear();
    unnamed[1].manualCanvasWidth = 4000;
    const QString fallback = buildAfterEffectsScript(unnamed, QString(), kDate);
    EXPECT_TRUE(fallback.contains(QStringLiteral("var designName = \"Combined_3F2504_design\";")));
    EXPECT_TRUE(fallback.contains(QStringLiteral("// Design Content Here — Combined_3F2504 (4000x1080px canvas)")));
}

TEST(AfterEffectsScript, AMixedGroupIsAStripScaledBackToEachScreen)
{
    const QUuid group = QUuid::fromString(QStringLiteral("{3f2504e0-4f89-11d3-9a0c-0305e82c3302}"));
    const std::vector<ScreenWall> walls = {
        makeScreen(ProductType::roeVanishV8SMKII, 10, 5).named(QStringLiteral("V")).inGroup(group),
        makeScreen(ProductType::roeBlackPearl2V2, 10, 5).named(QStringLiteral("P")).inGroup(group),
        makeScreen(ProductType::roeBlackPearl2V2, 10, 0).named(QStringLiteral("Empty")).inGroup(group),
    };
    const QString script = buildAfterEffectsScript(walls, QString(), kDate);
    EXPECT_TRUE(script.contains(QStringLiteral("\"V\\n1120x560px native  \\u2192  1760x880px here\\nExport scale: 63.64%\"")));
    EXPECT_TRUE(script.contains(QStringLiteral("// native 1120x560  |  design region x=0 w=1760  |  scale 63.64%")));
    EXPECT_TRUE(script.contains(QStringLiteral("setValue([63.6364, 63.6364]);")));
    EXPECT_TRUE(script.contains(QStringLiteral("// native 1760x880  |  design region x=1760 w=1760  |  scale 100.00%")));
    // A member without rows cannot be scaled: its native size, scale 1.
    EXPECT_TRUE(script.contains(QStringLiteral("// native 0x0  |  design region x=3520 w=0  |  scale 100.00%")));
    EXPECT_TRUE(script.contains(QStringLiteral("\\n\\nMixed pixel-pitch detected")));
    EXPECT_TRUE(script.contains(QStringLiteral("// │  Workflow:")));
    EXPECT_FALSE(script.contains(QStringLiteral("nan")) || script.contains(QStringLiteral("inf")));
    const QJsonObject state = runInMock(script).at(0).toObject();
    EXPECT_EQ(compNamed(state, QStringLiteral("V_design")).value(QStringLiteral("width")).toInt(), 3520);
    EXPECT_EQ(compNamed(state, QStringLiteral("V_design")).value(QStringLiteral("height")).toInt(), 880);
    EXPECT_EQ(compNamed(state, QStringLiteral("V")).value(QStringLiteral("width")).toInt(), 1120);
}

TEST(AfterEffectsScript, ShapeNumbersDropTrailingZeros)
{
    const struct
    {
        double value;
        const char *text;
    } cases[] = {{192, "192"}, {12.5, "12.5"}, {12.34, "12.34"}, {1727.99999999, "1728"}, {-0.00001, "-0"}, {-3.25, "-3.25"}};
    for (const auto &c : cases)
        EXPECT_EQ(formatShapeNumber(c.value), QLatin1String(c.text)) << c.value;
}

// The layers of a tile text: name → vertices.
std::map<QString, QString> shapeLayers(const QString &text)
{
    std::map<QString, QString> layers;
    const QRegularExpression pattern(QStringLiteral("sl\\.name = \"([^\"]*)\";[^\\n]*\\n(?:[^\\n]*\\n){3}[^\\n]*sh\\.vertices = \\[(.*?)\\]; sh\\.inTangents"));
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        layers[match.captured(1)] = match.captured(2);
    }
    return layers;
}

TEST(AfterEffectsScript, SpecialTilesAreMaskedInTheirCells)
{
    const auto screen = [](auto edit) { return ScreenWall(makeScreen(10, 3).with(edit)); };
    const struct
    {
        const char *name;
        ScreenWall wall;
        std::map<QString, QString> layers;
    } cases[] = {
        {"top right corner",
         screen([](ScreenWall &w) { w.cornerTiles = {CornerPosition::tr}; }),
         {{QStringLiteral("Corner Arc: TR"),
           QStringLiteral("[1920,0],[1728,0],[1746.8193,0.9245],[1765.4573,3.6892],[1783.7347,8.2675],[1801.4752,14.6151],"
                          "[1818.5082,22.6711],[1834.6695,32.3578],[1849.8035,43.582],[1863.7645,56.2355],[1876.418,70.1965],"
                          "[1887.6422,85.3305],[1897.3289,101.4918],[1905.3849,118.5248],[1911.7325,136.2653],"
                          "[1916.3108,154.5427],[1919.0755,173.1807],[1920,192]")},
          {QStringLiteral("Corner Arc Border: TR"), QStringLiteral("[1728,0],[1920,192]")}}},
        {"triangles with offsets",
         screen([](ScreenWall &w) {
             w.triangleTiles = {TrianglePosition::tl, TrianglePosition::br};
             w.manualCanvasOffsetX = 100;
             w.manualCanvasOffsetY = 50;
         }),
         {{QStringLiteral("Triangle: TL"), QStringLiteral("[-100,-50],[92,-50],[-100,142]")},
          {QStringLiteral("Triangle: BR"), QStringLiteral("[1820,910],[1628,1102],[1820,1102]")}}},
        // Big triangles add no tile row: their cells are whole panels.
        {"big triangles",
         screen([](ScreenWall &w) { w.bigTriangleTiles = {BigTrianglePosition::tr, BigTrianglePosition::bl}; }),
         {{QStringLiteral("Big Triangle: TR"), QStringLiteral("[1728,0],[1920,0],[1920,384]")},
          {QStringLiteral("Big Triangle: BL"), QStringLiteral("[0,768],[0,1152],[192,1152]")}}},
        {"not Graphite", ScreenWall(makeScreen(ProductType::roeBlackPearl2V2, 10, 3).with([](ScreenWall &w) {
             w.cornerTiles = {CornerPosition::tl};
         })),
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = buildSpecialTileLayers(c.wall, c.wall.manualCanvasOffsetX, c.wall.manualCanvasOffsetY,
                                                    QStringLiteral("comp"));
        EXPECT_EQ(shapeLayers(text), c.layers) << text.toStdString();
        EXPECT_EQ(text.isEmpty(), c.layers.empty());
    }
}

// Every test here runs again under LC_ALL=de_DE.UTF-8, the golden scripts among them: the same
// bytes whatever the user's locale.
TEST(AfterEffectsScript, TheLocaleRunReallyUsesADecimalComma)
{
    if (!test::isDecimalCommaRun())
        GTEST_SKIP() << "runs under LC_ALL=de_DE.UTF-8 only";
    test::expectDecimalComma();
}

} // namespace
} // namespace vm
