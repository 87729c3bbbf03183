// The names of every export built from screen, group and project names: a control, separator or
// format character in them leaves no trace in any file name, and no blank either; the design
// exports' names keep their own stricter rule. Checked on each export's own name-building
// function, and on files written for real.

#include "exports/DesignExportHelpers.h"
#include "exports/GearListCsv.h"
#include "exports/SvgTemplates.h"
#include "grid/GridPngExport.h"
#include "summary/AllGridsExport.h"
#include "summary/SummaryPDF.h"
#include "support/PngFileChecks.h"
#include "support/ScreenBuilder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace vm {
namespace {

using test::makeScreen;

// Tab, line feed, U+0001, DEL, line separator, right-to-left override, right-to-left mark.
const QChar kStrayCharacters[] = {QChar(u'\t'), QChar(u'\n'), QChar(0x0001), QChar(0x007F),
                                  QChar(0x2028), QChar(0x202E), QChar(0x200F)};

struct Names
{
    QString screen;
    QString group;
    QString project;
};

ScreenWall loneScreen(const QString &name)
{
    // A canvas split: remap files.
    return makeScreen(ProductType::roeBO2, 2, 1).named(name).with([](ScreenWall &w) { w.canvasSplitRows = 2; });
}

ScreenWall twoUnitScreen(const QString &name)
{
    // 24 columns of 176 px, past one SX40's 4096: two processor units, per-processor files.
    return makeScreen(ProductType::roeBO2, 24, 1).named(name);
}

std::vector<ScreenWall> unifiedGroup(const Names &names)
{
    const QUuid group = QUuid::createUuid();
    std::vector<ScreenWall> members;
    for (int i = 0; i < 2; ++i) {
        members.push_back(makeScreen(ProductType::roeBO2, 2, 1).named(names.screen).inGroup(group).with([&](ScreenWall &w) {
            w.groupName = names.group;
            w.groupUnifiedMode = true;
            w.groupPanelCol = i * 352;
        }));
    }
    return members;
}

// Every export's file (and folder) name for a project of a lone screen, a projector screen and a
// unified group that carry these names.
QStringList exportNames(const Names &names)
{
    const ScreenWall lone = loneScreen(names.screen);
    const ScreenWall projector = makeScreen(ProductType::projector, 2, 1).named(names.screen);
    const std::vector<ScreenWall> group = unifiedGroup(names);

    QStringList files;
    files << gridPngFileName(lone) << canvasRemapFileName(lone);
    for (const ExportTile &tile : perProcessorTiles(twoUnitScreen(names.screen)))
        files << tile.fileName;
    for (const ExportTile &tile : projectorTiles(projector))
        files << tile.fileName;
    files << combinedGridFileName(group);
    files << allGridsFolderName(names.project) << allGridsSheetName(names.project) << allGridsGroupFileName(group);
    files << summaryPDFFileName(names.project, 0) << summaryPDFFileName(names.project, 4);
    files << designExportBase(names.project);
    std::vector<ScreenWall> all = group;
    all.push_back(lone);
    for (const TextFile &file : buildSVGTemplates(all, names.project, ContentLayoutExportMode::perScreenAndParts))
        files << file.name;
    files << gearListCsvFileName(&names.project);
    return files;
}

TEST(ExportFileNames, StrayCharactersInScreenGroupAndProjectNamesLeaveNoTrace)
{
    const Names plain{QStringLiteral("LeftWall"), QStringLiteral("IMAGPair"), QStringLiteral("BigShow")};
    const QStringList expected = exportNames(plain);
    ASSERT_GE(expected.size(), 16);
    // Where the names stand in each export: the blanks of grid names become "_", nothing else.
    EXPECT_TRUE(expected.contains(QStringLiteral("LeftWall_352x176.png")));
    EXPECT_TRUE(expected.contains(QStringLiteral("IMAGPair_combined_704x176.png")));
    EXPECT_TRUE(expected.contains(QStringLiteral("BigShow_summary.pdf")));
    EXPECT_TRUE(expected.contains(QStringLiteral("BigShow_GRIDS")));
    EXPECT_TRUE(expected.contains(QStringLiteral("BigShow_gear_list.csv")));

    for (const QChar stray : kStrayCharacters) {
        SCOPED_TRACE(testing::Message() << "U+" << QString::number(stray.unicode(), 16).toStdString());
        const QString s(stray);
        struct Place
        {
            const char *what;
            Names names;
        };
        const Place places[] = {
            {"screen name", {QStringLiteral("Left") + s + QStringLiteral("Wall"), plain.group, plain.project}},
            {"screen name's ends", {s + plain.screen + s, plain.group, plain.project}},
            {"group name", {plain.screen, QStringLiteral("IMAG") + s + QStringLiteral("Pair"), plain.project}},
            {"project name", {plain.screen, plain.group, QStringLiteral("Big") + s + QStringLiteral("Show")}},
            {"project name's ends", {plain.screen, plain.group, s + plain.project + s}},
        };
        for (const Place &place : places) {
            SCOPED_TRACE(place.what);
            EXPECT_EQ(exportNames(place.names), expected);
        }
    }

    // A disguised extension stays visible as what it is.
    EXPECT_EQ(gridPngFileName(loneScreen(QString(QChar(0x202E)) + QStringLiteral("gnp.exe"))),
              QStringLiteral("gnp.exe_352x176.png"));
    // Blanks of the name's own stay, as "_" in grid names.
    EXPECT_EQ(gridPngFileName(loneScreen(QStringLiteral("Left\t Wall"))), QStringLiteral("Left_Wall_352x176.png"));
    EXPECT_EQ(summaryPDFFileName(QStringLiteral("Big \u2028Show"), 0), QStringLiteral("Big Show_summary.pdf"));
}

TEST(ExportFileNames, FilesWrittenForAScreenNameWithStrayCharactersCarryNone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ScreenWall wall = twoUnitScreen(QStringLiteral("Left\t\u202EWall\n"));
    EXPECT_TRUE(exportPerProcessorPNGs(wall, nullptr, GridExportFlags{}, dir.path()).empty());

    QStringList expected;
    for (const ExportTile &tile : perProcessorTiles(twoUnitScreen(QStringLiteral("LeftWall"))))
        expected << tile.fileName;
    ASSERT_EQ(expected.size(), 2);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), expected);
    const test::PngReading reading = test::readPngIndependently(dir.filePath(expected.front()));
    EXPECT_TRUE(reading.problem.isEmpty()) << reading.problem.toStdString();
    EXPECT_EQ(reading.image.size(), QSize(2112, 176));
}

} // namespace
} // namespace vm
