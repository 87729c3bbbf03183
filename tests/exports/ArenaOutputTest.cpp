// The Arena Advanced Output preset: a golden preset, the slice layout as a table, and every
// preset checked by xmllint and read back by python3's ElementTree
// (tests/data/exports/arena/read_preset.py).

#include "DesignFixtures.h"
#include "SvgFileChecks.h"

#include "exports/ArenaOutput.h"
#include "support/LocaleRun.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace vm {
namespace {

using test::makeScreen;

constexpr int64_t kIdBase = 1767225600000;

const QUuid kGroup = QUuid::fromString(QStringLiteral("{6f1c2a9e-2222-4c3b-9d7e-000000000001}"));

test::ScreenBuilder sized(int64_t width, int64_t height)
{
    return makeScreen(10, 10).withCustomPanels(width / 10, height / 10);
}

// Lone screens (one unnamed, one with a name XML must be careful with) before a group listed
// out of its column order and a lone screen after it.
std::vector<ScreenWall> goldenFixture()
{
    std::vector<ScreenWall> walls = test::loneScreens();
    walls.pop_back();
    for (const ScreenWall &wall : test::mixedGroup())
        walls.push_back(wall);
    walls.push_back(makeScreen(ProductType::carbon3, 4, 2));
    return walls;
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The preset written to a file, passed by xmllint, then read back by ElementTree.
QJsonObject readBack(const QString &preset)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preset.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return {};
    }
    file.write(preset.toUtf8());
    file.close();
    const test::ToolRun lint = test::checkWellFormed(path);
    EXPECT_TRUE(lint.ok) << lint.errors.toStdString();
    const test::ToolRun read = test::runTool(
        QStringLiteral("python3"), {test::dataPath(QStringLiteral("exports/arena/read_preset.py")), path});
    EXPECT_TRUE(read.ok) << read.errors.toStdString();
    return QJsonDocument::fromJson(read.output.toUtf8()).object();
}

QJsonArray rectangle(int64_t x, int64_t y, int64_t w, int64_t h)
{
    return {QJsonArray{double(x), double(y)}, QJsonArray{double(x + w), double(y)}, QJsonArray{double(x + w), double(y + h)},
            QJsonArray{double(x), double(y + h)}};
}

TEST(ArenaOutput, ASmallProjectMatchesItsGoldenPreset)
{
    const QString preset = buildArenaOutputXML(goldenFixture(), QStringLiteral("Show: Main/Side"), kIdBase);
    const QString golden = test::dataPath(QStringLiteral("exports/arena/golden.xml"));
    if (qEnvironmentVariableIsSet("VM_UPDATE_GOLDENS")) {
        QFile out(golden);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(preset.toUtf8());
    }
    EXPECT_EQ(preset.toUtf8(), readBytes(golden));
    EXPECT_TRUE(preset.endsWith(QStringLiteral("</XmlState>\n")));
    EXPECT_FALSE(preset.contains(QLatin1Char('\r')));
}

// Every output screen read back: one slice cut side by side from the texture, sent to a
// device of its own size, with its three ids, its name and its unwarped bezier grid.
TEST(ArenaOutput, EveryOutputReadsBackAsItsSlice)
{
    const std::vector<ScreenWall> walls = goldenFixture();
    const ArenaOutputLayout layout = arenaOutputLayout(walls);
    const QJsonObject read = readBack(buildArenaOutputXML(walls, QStringLiteral("Tom's <Show>"), kIdBase));
    EXPECT_EQ(read.value(QStringLiteral("texture")).toArray(),
              (QJsonArray{double(layout.textureWidth), double(layout.textureHeight)}));
    const QJsonArray screens = read.value(QStringLiteral("screens")).toArray();
    ASSERT_EQ(screens.size(), qsizetype(walls.size()));
    // Unnamed screens are numbered by their place among the outputs; control characters go.
    const QStringList names{QStringLiteral("Screen 1"), QStringLiteral("Stage \"A\" & <B> -- left-"),
                            QStringLiteral("Pearl"), QStringLiteral("Vanish"), QStringLiteral("Floor"),
                            QStringLiteral("Screen 6")};
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const QJsonObject screen = screens[i].toObject();
        const ArenaOutputScreen &expected = layout.screens[std::size_t(i)];
        EXPECT_EQ(screen.value(QStringLiteral("name")).toString(), names[i]);
        const int64_t first = kIdBase + 42 * i;
        EXPECT_EQ(screen.value(QStringLiteral("ids")).toArray(),
                  (QJsonArray{double(first + 14), double(first + 28), double(first + 42)}));
        EXPECT_EQ(screen.value(QStringLiteral("input")).toArray(),
                  rectangle(expected.inputX, expected.inputY, expected.width, expected.height));
        EXPECT_EQ(screen.value(QStringLiteral("size")).toArray(),
                  (QJsonArray{double(expected.width), double(expected.height)}));
        const QJsonArray bezier = screen.value(QStringLiteral("bezier")).toArray();
        ASSERT_EQ(bezier.size(), 16);
        EXPECT_EQ(bezier[15].toArray(), (QJsonArray{double(expected.width), double(expected.height)}));
    }
    // The group keeps its columns whatever its list order: Vanish at 0, Pearl 1120 to its right.
    EXPECT_EQ(layout.screens[3].inputX - layout.screens[2].inputX, -1120);
}

// Arena's virtual outputs take up to 32,768 px a side: an output wider than 16,384 px lies within
// the range its preset writes.
TEST(ArenaOutput, AWideOutputLiesWithinItsOwnRange)
{
    const QJsonObject read = readBack(buildArenaOutputXML({sized(20000, 1000).named(QStringLiteral("Panorama"))},
                                                          QStringLiteral("Wide"), kIdBase));
    const QJsonArray screens = read.value(QStringLiteral("screens")).toArray();
    ASSERT_EQ(screens.size(), 1);
    EXPECT_EQ(screens[0].toObject().value(QStringLiteral("size")).toArray(), (QJsonArray{20000.0, 1000.0}));
    EXPECT_EQ(screens[0].toObject().value(QStringLiteral("sizeRanges")).toObject(),
              (QJsonObject{{QStringLiteral("Width"), QJsonArray{1.0, 32768.0}}, {QStringLiteral("Height"), QJsonArray{1.0, 32768.0}}}));
}

TEST(ArenaOutput, SlicesSitSideBySideInTheTexture)
{
    struct Case
    {
        const char *what;
        std::vector<ScreenWall> walls;
        std::vector<std::array<int64_t, 4>> slices; // x, y, width, height
        int64_t textureWidth, textureHeight;
    };
    const std::vector<Case> cases{
        {"two lone screens", {sized(1920, 1080), sized(1280, 720)}, {{0, 0, 1920, 1080}, {1920, 0, 1280, 720}}, 3200, 1080},
        {"a group, then a lone screen",
         {sized(960, 540).inGroup(kGroup), sized(960, 540).inGroup(kGroup).with([](ScreenWall &w) { w.groupPanelCol = 960; }),
          sized(1920, 1080)},
         {{0, 0, 960, 540}, {960, 0, 960, 540}, {1920, 0, 1920, 1080}},
         3840,
         1080},
        {"a member one row down",
         {sized(960, 540).inGroup(kGroup), sized(960, 540).inGroup(kGroup).with([](ScreenWall &w) { w.groupPanelRow = 540; })},
         {{0, 0, 960, 540}, {0, 540, 960, 540}},
         960,
         1080},
        // The window's corner stands at the member's place: the panels start 100 px before it, so
        // the slice is what the window shows of them, 860 px; its margins past the panels are the
        // texture's too, 4,000 from the place (the slice was the whole 960 and the texture 4,100,
        // the window inside the panels; before that it stopped at the panels' 1,920).
        {"a group's manual canvas cuts its slice to what it shows and widens the texture",
         {sized(960, 540).inGroup(kGroup).with([](ScreenWall &w) {
             w.manualCanvasWidth = 4000;
             w.manualCanvasOffsetX = 100;
         }),
          sized(960, 540).inGroup(kGroup).with([](ScreenWall &w) { w.groupPanelCol = 960; })},
         {{0, 0, 860, 540}, {960, 0, 960, 540}},
         4000,
         540},
        // A window lower than the panels and one taller on the second member: the texture takes
        // the taller one down (it used to stop at the panels' 540); the lower one ends the first
        // member's room, its slice the 300 rows in it (it read 960 x 540).
        {"a member's window taller than its panels deepens the texture",
         {sized(960, 540).inGroup(kGroup).with([](ScreenWall &w) { w.manualCanvasHeight = 300; }),
          sized(960, 540).inGroup(kGroup).with([](ScreenWall &w) {
              w.groupPanelCol = 960;
              w.manualCanvasHeight = 800;
          })},
         {{0, 0, 960, 300}, {960, 0, 960, 540}},
         1920,
         800},
        // A group of one is driven as its screen alone: its window is the slice (it used to read
        // the panels, 960 x 540, where every other page read the window).
        {"a group of one reads as its screen",
         {sized(960, 540).inGroup(kGroup).with([](ScreenWall &w) {
             w.manualCanvasWidth = 4000;
             w.manualCanvasOffsetX = 100;
         })},
         {{0, 0, 4000, 540}},
         4000,
         540},
        {"a lone screen's manual canvas does",
         {sized(960, 540).with([](ScreenWall &w) {
             w.manualCanvasWidth = 1000;
             w.manualCanvasHeight = 600;
         })},
         {{0, 0, 1000, 600}},
         1000,
         600},
        {"nothing", {}, {}, 1, 1080},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ArenaOutputLayout layout = arenaOutputLayout(c.walls);
        std::vector<std::array<int64_t, 4>> slices;
        for (const ArenaOutputScreen &screen : layout.screens)
            slices.push_back({screen.inputX, screen.inputY, screen.width, screen.height});
        EXPECT_EQ(slices, c.slices);
        EXPECT_EQ(layout.textureWidth, c.textureWidth);
        EXPECT_EQ(layout.textureHeight, c.textureHeight);
    }
}

TEST(ArenaOutput, NamesNumbersAndEmptyPresetAreWrittenAsArenaReadsThem)
{
    const QString named = buildArenaOutputXML({sized(1000, 600).named(QStringLiteral("Stage & \"Left\""))},
                                              QStringLiteral("It's"), kIdBase);
    EXPECT_TRUE(named.contains(QStringLiteral("<XmlState name=\"It&apos;s\">\n")));
    EXPECT_TRUE(named.contains(
        QStringLiteral("\t\t\t\t\t<OutputDeviceVirtual name=\"Stage &amp; &quot;Left&quot;\" "
                       "deviceId=\"VirtualStage &amp; &quot;Left&quot;\" idHash=\"%1\" width=\"1000\" height=\"600\">\n")
            .arg(kIdBase + 42)));
    for (const char *line : {"\t\t\t\t\t\t\t\t\t<v x=\"0.0\" y=\"0.0\"/>\n\t\t\t\t\t\t\t\t\t<v x=\"333.3333333333333\" y=\"0.0\"/>\n"
                             "\t\t\t\t\t\t\t\t\t<v x=\"666.6666666666666\" y=\"0.0\"/>\n\t\t\t\t\t\t\t\t\t<v x=\"1000.0\" y=\"0.0\"/>\n",
                             "<v x=\"1000.0\" y=\"600.0\"/>\n\t\t\t\t\t\t\t\t</vertices>\n",
                             "<ValueRange name=\"startStop\" min=\"0\" max=\"0.4000000000000000222\"/>\n",
                             "<ParamRange name=\"Width\" T=\"DOUBLE\" default=\"1920\" value=\"1000\">\n"})
        EXPECT_TRUE(named.contains(QString::fromUtf8(line))) << line;

    EXPECT_EQ(buildArenaOutputXML({}, QStringLiteral("Empty"), kIdBase),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<XmlState name=\"Empty\">\n"
                             "\t<versionInfo name=\"Resolume Arena\" majorVersion=\"7\" minorVersion=\"23\" microVersion=\"1\" "
                             "revision=\"49731\"/>\n\t<ScreenSetup name=\"ScreenSetup\">\n\t\t<Params name=\"ScreenSetupParams\"/>\n"
                             "\t\t<CurrentCompositionTextureSize width=\"1\" height=\"1080\"/>\n\t\t<screens>\n\t\t</screens>\n"
                             "\t</ScreenSetup>\n</XmlState>\n"));
}

// Every test here runs again under LC_ALL=de_DE.UTF-8, the golden preset among them.
TEST(ArenaOutput, TheLocaleRunReallyUsesADecimalComma)
{
    if (!test::isDecimalCommaRun())
        GTEST_SKIP() << "runs under LC_ALL=de_DE.UTF-8 only";
    test::expectDecimalComma();
}

} // namespace
} // namespace vm
