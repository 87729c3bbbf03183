// The SVG design templates: golden files of small projects in every content layout, the
// documented examples byte for byte, and every file read back by xmllint and rsvg-convert.

#include "DesignFixtures.h"
#include "SvgFileChecks.h"

#include "exports/SvgTemplates.h"
#include "support/LocaleRun.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>


namespace vm {
namespace {

using test::DesignFixture;
using test::makeScreen;

// Every golden file was made under this project name, so changing it means writing the goldens
// again. The colon and the slash are signs that the file name cases further down drop from screen
// names, where A:B and A/B both give AB.
const QString kProjectName = QStringLiteral("Show: Main/Side");

// Ties a content layout to the text that stands for it in golden paths, temporary folders and
// failure traces.
struct ModeCase
{
    ContentLayoutExportMode mode;
    // Part of the golden path on disk, so a new spelling here needs the folder of every fixture
    // renamed with it.
    const char *folder;
};
// The golden, drawing and id tests all loop over this table. A layout without a row here is left
// out of all three, and a new row needs golden folders before the golden test can pass.
const ModeCase kModes[] = {{ContentLayoutExportMode::perScreen, "perScreen"},
                           {ContentLayoutExportMode::fullRaster, "fullRaster"},
                           {ContentLayoutExportMode::perScreenAndParts, "perScreenAndParts"}};

// Fixture "X" in layout "perScreen" gives exports/svg/X/perScreen below the test data.
QString goldenFolder(const char *fixture, const char *mode)
{
    // Both values go into one arg() call, which fills the places in a single pass, so a percent
    // sign in a fixture name can't be taken for the second place.
    return test::dataPath(QStringLiteral("exports/svg/%1/%2").arg(QLatin1String(fixture), QLatin1String(mode)));
}

// Opened without text mode, so line endings arrive as they stand on disk. A file that can't be
// opened reads as empty, which turns up as a failed comparison in the caller and not as an abort.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keeps the order of the set, so a comparison of two such lists checks the order of the files as
// well as their names.
QStringList namesOf(const TextFileSet &files)
{
    QStringList names;
    for (const TextFile &file : files)
        names << file.name;
    return names;
}

// Writes the set as golden files (the names in order in "order.txt") when VM_UPDATE_GOLDENS is
// set; the files are then looked at and committed.
void updateGolden(const QString &folder, const TextFileSet &files)
{
    // The whole folder goes first, or a file the templates no longer produce would stay among the
    // goldens.
    QDir(folder).removeRecursively();
    // An ASSERT leaves only this helper. The calling test carries on and compares against whatever
    // was written so far.
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const TextFile &file : files) {
        // The file object ends with each turn of the loop, which flushes and closes it before the
        // test reads the same path back.
        QFile out(QDir(folder).filePath(file.name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.text.toUtf8());
    }
    // A folder listing doesn't tell in which order the files were built, so the order is kept in a
    // file of its own.
    QFile order(QDir(folder).filePath(QStringLiteral("order.txt")));
    ASSERT_TRUE(order.open(QIODevice::WriteOnly));
    // The line feed at the end adds an empty last entry when the text is split again; the reading
    // side skips empty parts for that reason.
    order.write(namesOf(files).join(QLatin1Char('\n')).toUtf8() + '\n');
}

// Builds each fixture in each layout and compares names, order and bytes with the stored files. In
// an update run the goldens are written first and then read back, so the comparison shows only
// that writing worked, while the checks on the closing tag and line endings still count.
TEST(SvgTemplates, SmallProjectsMatchTheirGoldenFilesInEveryLayout)
{
    const bool update = qEnvironmentVariableIsSet("VM_UPDATE_GOLDENS");
    for (const DesignFixture &fixture : test::designFixtures()) {
        for (const ModeCase &mode : kModes) {
            SCOPED_TRACE(std::string(fixture.name) + " / " + mode.folder);
            const TextFileSet files = buildSVGTemplates(fixture.walls, kProjectName, mode.mode);
            const QString folder = goldenFolder(fixture.name, mode.folder);
            if (update)
                updateGolden(folder, files);

            const QString order = QString::fromUtf8(readBytes(QDir(folder).filePath(QStringLiteral("order.txt"))));
            // If order.txt can't be read, the right side is an empty list, and the comparison
            // fails for any set that holds files.
            EXPECT_EQ(namesOf(files), order.split(QLatin1Char('\n'), Qt::SkipEmptyParts));
            for (const TextFile &file : files) {
                SCOPED_TRACE(file.name.toStdString());
                const QByteArray bytes = file.text.toUtf8();
                // Compared as UTF-8 bytes, not as text, so a change in encoding or line ends fails
                // even where the drawing would look the same.
                EXPECT_EQ(bytes, readBytes(QDir(folder).filePath(file.name)));
                EXPECT_TRUE(bytes.endsWith("</svg>")) << "nothing after the closing tag";
                EXPECT_FALSE(bytes.contains('\r'));
            }
        }
    }
}

// The documented unit file of one unnamed 10 × 6 Black Pearl screen, line for line.
TEST(SvgTemplates, AnUnnamedScreenGivesTheDocumentedSixteenLines)
{
    // The screen has no name, so the product's name takes its place in the file name, the head
    // comment, the group id and the label. Its 10 × 6 panels of 176 pixels make 1760 × 1056.
    const TextFileSet files = buildSVGTemplates({makeScreen(ProductType::roeBlackPearl2V2, 10, 6)},
                                                QStringLiteral("Tour"), ContentLayoutExportMode::perScreen);
    // The two overviews come first and the screen's own file third. This must stop the test on
    // failure, because files[2] is read below.
    ASSERT_EQ(namesOf(files), (QStringList{QStringLiteral("Tour_ALL_SCREENS_Canvas.svg"),
                                           QStringLiteral("Tour_Surfaces.svg"), QStringLiteral("ROE Black Pearl 2 V2.svg")}));
    const QString font = QStringLiteral("font-family:'Helvetica Neue', sans-serif");
    // The line with the clip path uses the raw string delimiter x because its text holds a closing
    // bracket followed by a quote, which would end a plain raw string early. The label is centred
    // at x 880, half of 1760, and its first line stands at y 526, two pixels above the middle of
    // 1056.
    const QStringList expected = {
        QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>)"),
        QStringLiteral(u"<!-- Velmarind — ROE Black Pearl 2 V2 -->"),
        QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" version="1.1")"),
        QStringLiteral(R"(     width="1760" height="1056" viewBox="0 0 1760 1056")"),
        QStringLiteral(R"(     style="fill-rule:evenodd;clip-rule:evenodd;overflow:hidden;">)"),
        QStringLiteral(R"(  <defs><clipPath id="clip_1760x1056"><rect x="0" y="0" width="1760" height="1056"/></clipPath></defs>)"),
        QStringLiteral(R"(<g id="ROE_Black_Pearl_2_V2">)"),
        QStringLiteral(R"x(  <g id="Template_Delete_to_design" clip-path="url(#clip_1760x1056)">)x"),
        QStringLiteral(R"(  <rect x="0" y="0" width="1760" height="1056" style="fill:#0a0a18;"/>)"),
        QStringLiteral(R"(  <text text-anchor="middle">)"),
        QStringLiteral(R"(    <tspan x="880" y="526" style=")") + font
            + QStringLiteral(R"(;font-size:24px;font-weight:600;fill:white;">ROE Black Pearl 2 V2</tspan>)"),
        QStringLiteral(R"(    <tspan x="880" dy="32" style=")") + font
            + QStringLiteral(u";font-size:18px;fill:#aaaaaa;\">1760×1056</tspan>"),
        QStringLiteral("  </text>"),
        QStringLiteral("  </g>"),
        QStringLiteral("</g>"),
        QStringLiteral("</svg>"),
    };
    // The lines are joined without a line feed after the last one, so a file that ended in one
    // would fail here.
    EXPECT_EQ(files[2].text.toUtf8(), expected.join(QLatin1Char('\n')).toUtf8());
}

// The stretched Vanish region: darker fill, a guide around its native pixels, its name higher
// and a third line with the design size and the scale.
TEST(SvgTemplates, AStretchedRegionShowsItsNativeAreaAndScale)
{
    // The native area is 1120 × 560, centred in 1760 × 880: (1760 - 1120) / 2 = 320 from the left
    // and (880 - 560) / 2 = 160 from the top. The scale is 1120 / 1760, about 63.6 and shown as 64
    // percent.
    const std::vector<DisplayUnit> units = buildDisplayUnits(test::mixedGroup());
    // Stops the test before front() is called on an empty list.
    ASSERT_FALSE(units.empty());
    // A reference into units, which has to outlive it and stay unchanged.
    const DisplayUnit &unit = units.front();
    const QString text = buildRegionSVG(unit.regions.front(), unit, QStringLiteral("Mixed Stage_Vanish"));
    const QString font = QStringLiteral("font-family:'Helvetica Neue', sans-serif");
    // The shared tail of the four guide bars. Each bar is two pixels thick and lies inside the
    // native area: the bottom one starts at 160 + 560 - 2 = 718, the right one at 320 + 1120 - 2 =
    // 1438.
    const QString bar = QStringLiteral(R"( style="fill:#3a7bd5;fill-opacity:0.8;"/>)");
    // Each entry must match a whole line of the file, indentation included. The order of the lines
    // isn't checked, and lines not listed here may change unnoticed by this test.
    for (const QString &line : {
             QStringLiteral(R"(  <rect x="0" y="0" width="1760" height="880" style="fill:#0d0d0d;"/>)"),
             QStringLiteral(R"(  <rect x="320" y="160" width="1120" height="2")") + bar,
             QStringLiteral(R"(  <rect x="320" y="718" width="1120" height="2")") + bar,
             QStringLiteral(R"(  <rect x="320" y="160" width="2" height="560")") + bar,
             QStringLiteral(R"(  <rect x="1438" y="160" width="2" height="560")") + bar,
             QStringLiteral(R"(    <tspan x="880" y="424" style=")") + font
                 + QStringLiteral(R"(;font-size:24px;font-weight:600;fill:white;">Vanish</tspan>)"),
             QStringLiteral(R"(    <tspan x="880" dy="28" style=")") + font
                 + QStringLiteral(u";font-size:15px;fill:#5599ff;\">1760×880 interpolated · 64%</tspan>"),
         })
        EXPECT_TRUE(text.split(QLatin1Char('\n')).contains(line)) << line.toStdString();
    // The line feed is an ordinary literal between two others because a raw string would keep the
    // backslash and the n as two characters.
    EXPECT_TRUE(text.startsWith(QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>)" "\n" "<!-- Velmarind — Mixed Stage_Vanish -->")));
}

// Runs the same input through both text rules: escaping, which keeps a name readable as XML text,
// and the identifier, which has to be an XML name.
TEST(SvgTemplates, TextRulesEscapeNamesAndMakeIdentifiers)
{
    struct Case
    {
        const char *name;
        QString input;
        // Expected as element text and quoted values: markup signs and double quotes become
        // entities, and forbidden characters disappear.
        QString escaped;
        // Expected as an id: spaces become underscores, other signs are dropped, an underscore
        // goes in front where the first character can't start a name, and "Group" stands in when
        // nothing is left.
        QString identifier;
    };
    // Two near cases show the order of the rules: "!!! ***" keeps its space as "_" and so isn't
    // empty, while "!?" leaves nothing and becomes "Group". In the last case the tab and line feed
    // survive escaping but are dropped from the identifier, not turned into underscores.
    const Case cases[] = {
        {"entities", QStringLiteral("A&B <1>"), QStringLiteral("A&amp;B &lt;1&gt;"), QStringLiteral("AB_1")},
        {"quotes; apostrophes stay", QStringLiteral("Joe's \"Wall\""), QStringLiteral("Joe's &quot;Wall&quot;"),
         QStringLiteral("Joes_Wall")},
        {"no letters or digits", QStringLiteral("!!! ***"), QStringLiteral("!!! ***"), QStringLiteral("_")},
        {"a digit first", QString::fromUtf8("1920\u00d71920"), QString::fromUtf8("1920\u00d71920"), QStringLiteral("_19201920")},
        {"a digit first, then a word", QStringLiteral("2nd Wall"), QStringLiteral("2nd Wall"), QStringLiteral("_2nd_Wall")},
        {"a dash or a mark first", QString::fromUtf8("-A \u0301B"), QString::fromUtf8("-A \u0301B"), QString::fromUtf8("_-A_\u0301B")},
        {"letters and digits no name may hold", QString::fromUtf8("\u2460\u00aa\u00b2"), QString::fromUtf8("\u2460\u00aa\u00b2"),
         QStringLiteral("Group")},
        {"nothing at all", QStringLiteral("!?"), QStringLiteral("!?"), QStringLiteral("Group")},
        {"any script, marks, letters beyond the first plane", QString::fromUtf8("Bühne e\u0301 \U0001D538 ٣"),
         QString::fromUtf8("Bühne e\u0301 \U0001D538 ٣"), QString::fromUtf8("Bühne_e\u0301_\U0001D538_٣")},
        {"dashes and underscores stay", QStringLiteral("a-b_c"), QStringLiteral("a-b_c"), QStringLiteral("a-b_c")},
        {"characters XML forbids go, tab and line feed stay",
         QStringLiteral("a") + QChar(0x1) + QStringLiteral("b\tc\n") + QChar(0xFFFE) + QChar(0x1B),
         QStringLiteral("ab\tc\n"), QStringLiteral("abc")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(escapeSVGText(c.input), c.escaped);
        EXPECT_EQ(svgIdentifier(c.input), c.identifier);
    }
}

// Comment text never closes its comment early: "--" is broken up, a trailing "-" is followed
// by the closing space.
TEST(SvgTemplates, TheHeadCommentStaysACommentWhateverTheName)
{
    // Covers a pair of dashes, an odd run with a dash at the end, a lone dash, and a name that
    // spells the end of a comment followed by a tag.
    for (const QString &name : {QStringLiteral("A--B"), QStringLiteral("A---B-"), QStringLiteral("-"),
                                QStringLiteral("--> <b>")}) {
        SCOPED_TRACE(name.toStdString());
        const TextFileSet files = buildSVGTemplates({makeScreen(4, 2).named(name)}, name, ContentLayoutExportMode::perScreen);
        // Two overviews and one screen file; the screen's file is the one read below.
        ASSERT_EQ(files.size(), 3u);
        // Section 1 is the second line of the file, after the XML declaration.
        const QString comment = files[2].text.section(QLatin1Char('\n'), 1, 1);
        EXPECT_TRUE(comment.startsWith(QStringLiteral("<!--")) && comment.endsWith(QStringLiteral(" -->")));
        // Cuts off the four characters of the opening mark and the three of the closing one, 7 in
        // all. XML allows no double dash in what remains.
        EXPECT_FALSE(comment.mid(4, comment.size() - 7).contains(QStringLiteral("--"))) << comment.toStdString();
    }
    // Pins the exact spelling: each dash that follows another gets a space before it, so "A---B-"
    // reads "A- - -B-". The project name is empty here, and the screen's file still comes third.
    EXPECT_EQ(buildSVGTemplates({makeScreen(4, 2).named(QStringLiteral("A---B-"))}, QString(),
                                ContentLayoutExportMode::perScreen)[2].text.section(QLatin1Char('\n'), 1, 1),
              QStringLiteral(u"<!-- Velmarind — A- - -B- -->"));
}

// Compares the complete list of names for each case, so a file too many or in another place fails
// as well.
TEST(SvgTemplates, FileNamesNeverCollideAndNeverComeOutEmpty)
{
    const QUuid group = QUuid::createUuid();
    // Two panels of 176 pixels make each of these screens 352 wide, which is why the second group
    // member stands at column 352.
    const auto named = [](const QString &name) { return makeScreen(ProductType::roeBlackPearl2V2, 2, 2).named(name); };
    const auto member = [&](const QString &name, int64_t col) {
        // Members share one group id and the group name "Stage", which leads the names of their
        // part files.
        return named(name).inGroup(group).with([&](ScreenWall &w) {
            w.groupName = QStringLiteral("Stage");
            w.groupPanelCol = col;
        });
    };
    struct Case
    {
        const char *name;
        std::vector<ScreenWall> walls;
        QString project;
        ContentLayoutExportMode mode;
        QStringList expected;
    };
    // The start of every expected list for the project "Show" that has any screens.
    const QStringList overviews = {QStringLiteral("Show_ALL_SCREENS_Canvas.svg"), QStringLiteral("Show_Surfaces.svg")};
    // The case with AB, A.B and AB_2 shows that numbering looks at the whole list: A.B becomes AB,
    // which is taken, and steps over AB_2 because a later screen has that name, so it ends as
    // AB_3. Overview names count as taken too, and an empty show gives no overviews either.
    const std::vector<Case> cases = {
        {"a project name of asterisks: \"project\"; a screen name of signs: \"screen\"",
         {named(QStringLiteral("!!!"))}, QStringLiteral("***"), ContentLayoutExportMode::perScreen,
         {QStringLiteral("project_ALL_SCREENS_Canvas.svg"), QStringLiteral("project_Surfaces.svg"),
          QStringLiteral("screen.svg")}},
        {"names that sanitise alike", {named(QStringLiteral("A/B")), named(QStringLiteral("AB")), named(QStringLiteral("A:B"))},
         QStringLiteral("Show"), ContentLayoutExportMode::perScreen,
         overviews + QStringList{QStringLiteral("AB.svg"), QStringLiteral("AB_2.svg"), QStringLiteral("AB_3.svg")}},
        {"a renamed file steps around a name the list holds",
         {named(QStringLiteral("AB")), named(QStringLiteral("A.B")), named(QStringLiteral("AB_2"))}, QStringLiteral("Show"),
         ContentLayoutExportMode::perScreen,
         overviews + QStringList{QStringLiteral("AB.svg"), QStringLiteral("AB_3.svg"), QStringLiteral("AB_2.svg")}},
        {"a screen named like an overview", {named(QStringLiteral("Show_Surfaces"))}, QStringLiteral("Show"),
         ContentLayoutExportMode::perScreen, overviews + QStringList{QStringLiteral("Show_Surfaces_2.svg")}},
        {"a group in per-screen files", {member(QStringLiteral("L"), 0), member(QStringLiteral("R"), 352)},
         QStringLiteral("Show"), ContentLayoutExportMode::perScreen,
         overviews + QStringList{QStringLiteral("Stage_L.svg"), QStringLiteral("Stage_R.svg")}},
        {"the group file first, then its parts", {member(QStringLiteral("L"), 0), member(QStringLiteral("R"), 352)},
         QStringLiteral("Show"), ContentLayoutExportMode::perScreenAndParts,
         overviews + QStringList{QStringLiteral("Stage.svg"), QStringLiteral("Stage_L.svg"), QStringLiteral("Stage_R.svg")}},
        {"an unnamed split screen's bands",
         {makeScreen(ProductType::roeBlackPearl2V2, 2, 2).with([](ScreenWall &w) { w.canvasSplitCols = 2; })},
         QStringLiteral("Show"), ContentLayoutExportMode::perScreen,
         overviews + QStringList{QStringLiteral("ROE Black Pearl 2 V2_ROE Black Pearl 2 V2 Band 1.svg"),
                                 QStringLiteral("ROE Black Pearl 2 V2_ROE Black Pearl 2 V2 Band 2.svg")}},
        {"one raster: the overviews only", {member(QStringLiteral("L"), 0), named(QStringLiteral("M"))}, QStringLiteral("Show"),
         ContentLayoutExportMode::fullRaster, overviews},
        {"no screens, no files", {}, QStringLiteral("Show"), ContentLayoutExportMode::perScreenAndParts, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(namesOf(buildSVGTemplates(c.walls, c.project, c.mode)), c.expected);
    }
}

// The design fixtures, and awkward names: characters XML forbids, names beyond the first plane.
std::vector<DesignFixture> awkwardFixtures()
{
    std::vector<DesignFixture> fixtures = test::designFixtures();
    // A fixed id, so that the fixture is the same in every run.
    const QUuid group = QUuid::fromString(QStringLiteral("{6f1c2a9e-3333-4c3b-9d7e-000000000001}"));
    // The names hold double dashes, a control character, markup signs, a letter beyond the first
    // plane, half of a surrogate pair and a non-character. The last two are added as single QChar
    // values because a string literal can't spell a lone surrogate.
    fixtures.push_back(
        {"awkward",
         {makeScreen(ProductType::roeVanishV8SMKII, 4, 2).named(QStringLiteral("V--")).inGroup(group),
          makeScreen(3, 1).withCustomPanels(100, 1).named(QStringLiteral("Flat\u0007<&>")).inGroup(group).with([](ScreenWall &w) {
              w.firstRowHalf = true;
              w.groupPanelCol = 448;
          }),
          makeScreen(2, 2).named(QString::fromUtf8("Bühne \U0001D538 ") + QChar(0xD800) + QChar(0xFFFF))}});
    return fixtures;
}

// The awkward fixtures, and names that start with a digit, a dash or a mark, names that repeat,
// screens named like the template groups and clip paths.
std::vector<DesignFixture> richFixtures()
{
    // Builds on the awkward set and is used by the id test only, so the drawing test doesn't also
    // have to render these screens.
    std::vector<DesignFixture> fixtures = awkwardFixtures();
    // Differs from the awkward fixture's id in its last digit, so the two groups stay apart.
    const QUuid twins = QUuid::fromString(QStringLiteral("{6f1c2a9e-3333-4c3b-9d7e-000000000002}"));
    const auto twin = [&](int64_t col) {
        return makeScreen(ProductType::roeBlackPearl2V2, 2, 2).named(QStringLiteral("2nd Wall")).inGroup(twins).with([&](ScreenWall &w) {
            w.groupPanelCol = col;
        });
    };
    // Three screens are called "2nd Wall", two in a group and one alone, so their ids repeat
    // within one overview. The screen named clip_352x352 is itself 352 × 352, so its name meets
    // the id of its own clip path.
    fixtures.push_back(
        {"repeated names",
         {twin(0), twin(352), makeScreen(ProductType::roeBlackPearl2V2, 2, 2).named(QStringLiteral("2nd Wall")),
          makeScreen(ProductType::roeBlackPearl2V2, 4, 2).named(QString::fromUtf8("1920\u00d71920")).with([](ScreenWall &w) {
              w.canvasSplitCols = 2;
          }),
          makeScreen(ProductType::roeBlackPearl2V2, 2, 2).named(QStringLiteral("-Template_Delete_to_design")),
          makeScreen(ProductType::roeBlackPearl2V2, 2, 2).named(QStringLiteral("clip_352x352")),
          makeScreen(ProductType::roeBlackPearl2V2, 2, 2).named(QString::fromUtf8("\u2460\u00aa\u00b2")),
          makeScreen(ProductType::roeBlackPearl2V2, 2, 2).named(QString::fromUtf8("\u0301Accent"))}});
    return fixtures;
}

// Every file of every fixture, and of the awkward cases, as written to disk: xmllint takes it
// and rsvg-convert draws it.
TEST(SvgTemplates, EveryFileIsWellFormedAndDraws)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Counts the files looked at, so that the test can't pass by looping over nothing.
    int checked = 0;
    for (const DesignFixture &fixture : awkwardFixtures()) {
        for (const ModeCase &mode : kModes) {
            const TextFileSet files = buildSVGTemplates(fixture.walls, QStringLiteral("Show -- \"1\""), mode.mode);
            // One folder for each fixture and layout, because the layouts share file names and
            // would overwrite each other.
            const QString folder = dir.filePath(QStringLiteral("%1-%2").arg(QLatin1String(fixture.name), QLatin1String(mode.folder)));
            ASSERT_TRUE(QDir().mkpath(folder));
            // The result must be empty before the files are read back; anything in it stops the
            // test.
            ASSERT_TRUE(writeTextFiles(files, folder).empty());
            for (const TextFile &file : files) {
                SCOPED_TRACE(std::string(fixture.name) + " / " + file.name.toStdString());
                const QString path = QDir(folder).filePath(file.name);
                const test::ToolRun lint = test::checkWellFormed(path);
                EXPECT_TRUE(lint.ok) << lint.errors.toStdString();
                // A region without pixel rows is a picture of no height: nothing to draw.
                if (!file.text.section(QLatin1Char('\n'), 3, 3).contains(QStringLiteral("height=\"0\""))) {
                    // Drawn at a twentieth of its size, which keeps large canvases quick to
                    // render. The null check also catches a run that reports success but leaves no
                    // readable picture.
                    EXPECT_FALSE(test::renderSvg(path, path + QStringLiteral(".png"), 0.05).isNull());
                }
                // Catches numbers that were written from a division by zero or the like. The
                // search covers the whole text, so a fixture name containing these letters in
                // lower case would fail it too.
                EXPECT_FALSE(file.text.contains(QStringLiteral("nan")) || file.text.contains(QStringLiteral("inf")));
                ++checked;
            }
        }
    }
    EXPECT_GE(checked, 50);
}

// Illustrator shows each id as a layer name and a reader finds an element by it: every file, as
// written, is well-formed for xmllint, and in it each id is an XML name (xmllint reads it as one)
// and stands once.
TEST(SvgTemplates, EveryIdIsANameAndStandsOnceInItsFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int files = 0;
    // Gathers the ids of all files, so that one xmllint run at the end can judge them together.
    QStringList names;
    // Starts with the option and then collects file paths, since the list is passed to xmllint as
    // its arguments.
    QStringList paths{QStringLiteral("--noout")};
    for (const DesignFixture &fixture : richFixtures()) {
        for (const ModeCase &mode : kModes) {
            const TextFileSet set = buildSVGTemplates(fixture.walls, kProjectName, mode.mode);
            const QString folder = dir.filePath(QStringLiteral("%1-%2").arg(QLatin1String(fixture.name), QLatin1String(mode.folder)));
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_TRUE(writeTextFiles(set, folder).empty());
            for (const TextFile &file : set) {
                paths << QDir(folder).filePath(file.name);
                SCOPED_TRACE(std::string(fixture.name) + " / " + mode.folder + " / " + file.name.toStdString());
                const QStringList ids = test::svgIds(file.text);
                ASSERT_FALSE(ids.isEmpty());
                const QSet<QString> distinct(ids.begin(), ids.end());
                // A set keeps one copy of each id, so a smaller count means that some id repeats
                // within this file. The same id in two different files is allowed.
                EXPECT_EQ(distinct.size(), ids.size()) << ids.join(u' ').toStdString();
                names << ids;
                ++files;
                // Every reference points at a clip path of the file.
                for (const QString &line : file.text.split(QLatin1Char('\n'))) {
                    // Looks at the first reference on a line only.
                    const qsizetype at = line.indexOf(QStringLiteral("url(#"));
                    if (at >= 0) {
                        // Skips the five characters of the opening and stops before the bracket,
                        // so url(#clip_352x352) gives clip_352x352. The id has to be in the same
                        // file, as a reference can't reach into another one.
                        EXPECT_TRUE(distinct.contains(line.mid(at + 5, line.indexOf(QLatin1Char(')'), at) - at - 5))) << line.toStdString();
                    }
                }
            }
        }
    }
    EXPECT_GE(files, 40);
    // One process for all files in place of one for each; its error text names the file concerned.
    const test::ToolRun wellFormed = test::runTool(QStringLiteral("xmllint"), paths);
    EXPECT_TRUE(wellFormed.ok) << wellFormed.errors.toStdString();
    // Many files repeat the same ids, and each needs to be tried as a name only once.
    names.removeDuplicates();
    const test::ToolRun lint = test::checkXmlNames(names, dir.filePath(QStringLiteral("names.xml")));
    EXPECT_TRUE(lint.ok) << lint.errors.toStdString();
}

// Repeats keep the name they came from, with a number after it; each band of a split screen is
// named after its number.
TEST(SvgTemplates, RepeatedIdsReadAsTheirNamesWithANumber)
{
    const QUuid twins = QUuid::fromString(QStringLiteral("{6f1c2a9e-3333-4c3b-9d7e-000000000003}"));
    // A group of two members with the same name, then a screen of 704 × 352 split into two bands
    // of 704 × 176.
    const std::vector<ScreenWall> walls = {
        makeScreen(ProductType::roeBlackPearl2V2, 2, 2).named(QStringLiteral("Side")).inGroup(twins),
        makeScreen(ProductType::roeBlackPearl2V2, 2, 2).named(QStringLiteral("Side")).inGroup(twins).with([](ScreenWall &w) {
            w.groupPanelCol = 352;
        }),
        makeScreen(ProductType::roeBlackPearl2V2, 4, 2).named(QStringLiteral("Band Wall")).with([](ScreenWall &w) {
            w.canvasSplitCols = 2;
        }),
    };
    const TextFileSet files = buildSVGTemplates(walls, QStringLiteral("Show"), ContentLayoutExportMode::perScreen);
    ASSERT_GE(files.size(), 2u);
    // Ids are numbered in document order. "Side" occurs three times for two members, as the
    // element around them takes the name as well. Regions of equal size share one clip path: a
    // single clip for both sides and a single one for both bands.
    EXPECT_EQ(test::svgIds(files[0].text),
              (QStringList{QStringLiteral("clip_352x352_Side"), QStringLiteral("Side"), QStringLiteral("Side_2"),
                           QStringLiteral("Template_Delete_to_design"), QStringLiteral("Side_3"),
                           QStringLiteral("Template_Delete_to_design_2"), QStringLiteral("clip_704x176_Band_Wall"),
                           QStringLiteral("Band_Wall"), QStringLiteral("Band_Wall_Band_1"),
                           QStringLiteral("Template_Delete_to_design_3"), QStringLiteral("Band_Wall_Band_2"),
                           QStringLiteral("Template_Delete_to_design_4")}));
    // The surfaces file holds no clip paths or template groups, so the same names appear without
    // those ids between them.
    EXPECT_EQ(test::svgIds(files[1].text),
              (QStringList{QStringLiteral("Side"), QStringLiteral("Side_2"), QStringLiteral("Side_3"),
                           QStringLiteral("Band_Wall"), QStringLiteral("Band_Wall_Band_1"), QStringLiteral("Band_Wall_Band_2")}));
}

// The mixed canvas overview as rsvg-convert draws it: the stretched region's guide, the other
// region's fill, and nothing below the shorter floor.
TEST(SvgTemplates, TheCanvasOverviewDrawsWhereItSays)
{
    QTemporaryDir dir;
    const TextFileSet files = buildSVGTemplates(test::mixedGroup(), kProjectName, ContentLayoutExportMode::perScreen);
    ASSERT_TRUE(writeTextFiles(files, dir.path()).empty());
    const QString svg = dir.filePath(files.front().name);
    // Drawn at half size, so a point in the picture lies at twice its coordinates on the canvas.
    const QImage image = test::renderSvg(svg, dir.filePath(QStringLiteral("canvas.png")), 0.5);
    // The full canvas is 5120 × 880. A wrong size must stop the test, because the pixels read
    // below could lie outside the picture.
    ASSERT_EQ(image.size(), QSize(2560, 440));
    // Allows 8 steps in each colour channel for blending and rounding, but the pixel must be fully
    // opaque.
    const auto near = [](QColor c, QColor expected) {
        return std::abs(c.red() - expected.red()) <= 8 && std::abs(c.green() - expected.green()) <= 8
            && std::abs(c.blue() - expected.blue()) <= 8 && c.alpha() == 255;
    };
    // Half size: the guide's top bar (y 160, two pixels) is the row y 80. Its blue at 0.8 over
    // the stretched region's darker fill.
    const QColor guide = image.pixelColor(400, 80);
    // The blue 58, 123, 213 at 0.8 over the fill of 13 at 0.2: 46.4 + 2.6 = 49, 98.4 + 2.6 = 101
    // and 170.4 + 2.6 = 173.
    EXPECT_TRUE(near(guide, QColor(49, 101, 173))) << guide.name().toStdString();
    // Canvas point 800, 80 lies above the guide, which starts at y 160, so the bare darker fill
    // shows.
    EXPECT_TRUE(near(image.pixelColor(400, 40), QColor(0x0d, 0x0d, 0x0d)));
    // Canvas x 1860 is past the stretched region's 1760 pixels, so this is the ordinary fill of a
    // region that isn't stretched.
    EXPECT_TRUE(near(image.pixelColor(930, 50), QColor(0x0a, 0x0a, 0x18)));
    EXPECT_TRUE(near(image.pixelColor(1810, 50), QColor(0x0a, 0x0a, 0x18)));
    // Canvas point 3620, 800 is below a region whose fill shows at y 100 in the same column. The
    // overview paints no background there, so the pixel stays transparent.
    EXPECT_EQ(image.pixelColor(1810, 400).alpha(), 0);
}

// Every test here runs again under LC_ALL=de_DE.UTF-8, the golden files above among them:
// the same bytes whatever the user's locale.
TEST(SvgTemplates, TheLocaleRunReallyUsesADecimalComma)
{
    // In an ordinary run there is no decimal comma to look for, so the test reports itself as
    // skipped and not as passed.
    if (!test::isDecimalCommaRun())
        GTEST_SKIP() << "runs under LC_ALL=de_DE.UTF-8 only";
    // Without this check, a machine that lacks the German locale could run everything with a
    // decimal point, and the second run would prove nothing.
    test::expectDecimalComma();
}

} // namespace
} // namespace vm
