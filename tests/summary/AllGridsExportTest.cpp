// "Export All Grids": the sheet's packing, the names, and whole exports into a real folder read
// back by pngcheck and PIL.

#include "summary/AllGridsExport.h"

#include "grid/ExportTestSupport.h"
#include "model/ScreenPorts.h"
#include "store/ProjectStore.h"
#include "support/TestSupport.h"
#include "support/FileSystemFixtures.h"
#include "support/PngFileChecks.h"
#include "support/ScreenBuilder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <map>

namespace vm {
namespace {

using test::makeScreen;

// Folders are listed along with files, so a stray folder, or one standing where a file should go,
// is seen. The name order is case-sensitive, as QStringList::sort is, so sorted expectations
// compare directly.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// The figures fix two rules: 200 pixels stand between neighbours and between rows, and a row may
// be at most 13000 wide unless a single tile is wider by itself.
TEST(AllGridsSheet, PacksRowsUnderTheLimit)
{
    struct Case
    {
        const char *name;
        std::vector<PixelSize> tiles;
        std::vector<SheetPlacement> placements;
        PixelSize sheet;
    };
    // Traced for the third case: 8000 + 200 + 4000 = 12200 fits; 200 + 3000 more would make 15400,
    // so a row opens at 700 + 200 = 900 and the sheet ends at 900 + 300 = 1200. At the limit, 6400
    // + 200 + 6400 = 13000 stays in one row, while 6401 makes 13001 and moves down. A tile of
    // 14000 gets a row of its own, with no empty row before it when it comes first.
    const std::vector<Case> cases = {
        {"no tiles", {}, {}, {0, 0}},
        {"one tile", {{300, 100}}, {{0, 0}}, {300, 100}},
        {"8000, 4000, 3000: the third opens a row",
         {{8000, 500}, {4000, 700}, {3000, 300}},
         {{0, 0}, {8200, 0}, {0, 900}},
         {12200, 1200}},
        {"a row of exactly 13000 keeps both", {{6400, 10}, {6400, 20}}, {{0, 0}, {6600, 0}}, {13000, 20}},
        {"13001 opens a row", {{6400, 10}, {6401, 20}}, {{0, 0}, {0, 210}}, {6401, 230}},
        {"a lone wider tile makes its row",
         {{1000, 50}, {14000, 60}, {500, 70}},
         {{0, 0}, {0, 250}, {0, 510}},
         {14000, 580}},
        {"a wide first tile, then the next opens a row", {{14000, 60}, {10, 10}}, {{0, 0}, {0, 260}}, {14000, 270}},
        {"tiles top-aligned, the row as tall as its tallest",
         {{100, 40}, {100, 90}, {12700, 5}},
         {{0, 0}, {300, 0}, {0, 290}},
         {12700, 295}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const GridSheetLayout layout = packGridSheet(c.tiles);
        EXPECT_EQ(layout.placements, c.placements);
        EXPECT_EQ(layout.size, c.sheet);
    }
}

TEST(AllGridsNames, ProjectAndGroupParts)
{
    // The colon and the slash each become a dash, while the space stays in the folder's and the
    // sheet's names. File names of screens and groups turn spaces into underscores instead.
    EXPECT_EQ(allGridsFolderName(QStringLiteral("Tour: A/B")), QStringLiteral("Tour- A-B_GRIDS"));
    EXPECT_EQ(allGridsSheetName(QStringLiteral("Tour: A/B")), QStringLiteral("Tour- A-B_grids.png"));
    // A name of blanks alone counts as no name and falls back to "project".
    EXPECT_EQ(allGridsFolderName(QStringLiteral("   ")), QStringLiteral("project_GRIDS"));
    // The slash becomes a dash and the leading dots go, so "../.." ends as "-..", which is a plain
    // folder name and no longer a path upwards.
    EXPECT_EQ(allGridsFolderName(QStringLiteral("../..")), QStringLiteral("-.._GRIDS"));

    const QUuid group = QUuid::createUuid();
    // Builds a member of the one shared group. The offset goes into groupPanelCol in pixels: 384
    // puts the second member right after the first, which gives 384 + 384 = 768 wide.
    const auto member = [&](const QString &name, const QString &groupName, int64_t x) {
        return ScreenWall(makeScreen(2, 1).named(name).inGroup(group).with([&](ScreenWall &w) {
            w.groupName = groupName;
            w.groupPanelCol = x;
        }));
    };
    // 2 Graphite panels are 384 × 384; the second member sits 384 pixels to the right.
    struct Case
    {
        const char *name;
        std::vector<ScreenWall> members;
        QString fileName;
    };
    // The cases walk down the fallbacks: the group's name wins over the screen's name "L", then
    // comes the first screen's name, then the product label. The second member is left unnamed
    // throughout, so the name can only come from the first.
    const std::vector<Case> cases = {
        {"group name", {member(QStringLiteral("L"), QStringLiteral("Side Walls"), 0), member({}, {}, 384)},
         QStringLiteral("Side_Walls_combined_768x384.png")},
        {"the first screen's name", {member(QStringLiteral("Left Wall"), {}, 0), member({}, {}, 384)},
         QStringLiteral("Left_Wall_combined_768x384.png")},
        {"the short product label", {member({}, {}, 0), member({}, {}, 384)},
         QStringLiteral("GP2.6_combined_768x384.png")},
        {"made safe", {member(QStringLiteral("../x"), {}, 0), member({}, {}, 384)},
         QStringLiteral("-x_combined_768x384.png")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(allGridsGroupFileName(c.members), c.fileName);
    }
}

// A small project: a lone screen, one with a canvas split, one two processors wide, and a group.
struct Fixture
{
    // Shared by the two last walls, which makes them one entry of the export.
    QUuid group = QUuid::createUuid();
    std::vector<ScreenWall> walls;

    // Sizes follow from panels times pixels: 4 x 40 by 2 x 30 is 160 x 60, and 12 x 400 is 4800
    // wide, enough for a second processor. The group's second screen starts at 100, where the
    // first one's 2 x 50 pixels end, so the pair spans 100 + 150 = 250 by 40. Tests read these
    // walls by index, so their order matters.
    Fixture()
    {
        walls.push_back(makeScreen(4, 2).withCustomPanels(40, 30).named(QStringLiteral("Main Wall")));
        walls.push_back(makeScreen(4, 2).withCustomPanels(40, 30).named(QStringLiteral("Split")).with(
            [](ScreenWall &w) { w.canvasSplitRows = 2; }));
        walls.push_back(makeScreen(12, 1).withCustomPanels(400, 10).named(QStringLiteral("Wide")));
        walls.push_back(makeScreen(2, 1).withCustomPanels(50, 40).named(QStringLiteral("Left")).inGroup(group).with(
            [](ScreenWall &w) { w.groupName = QStringLiteral("Sides"); }));
        walls.push_back(makeScreen(3, 1).withCustomPanels(50, 40).named(QStringLiteral("Right")).inGroup(group).with(
            [](ScreenWall &w) { w.groupPanelCol = 100; }));
    }
};

GridExportFlags allOn()
{
    // With the options all on, the exports are compared with everything drawn that the flags can
    // switch.
    return {true, true, true, true, true, true, true};
}

// The sheet against the sheet painted whole into one image, as it was before it was written in
// strips. A sheet within one strip, as a small project's is, comes out the same to the last
// pixel. Strips of a few rows cut through titles, logo bars, guides and panel edges: where a
// strip's edge clips an antialiased shape, its coverage is a few levels off, as in every
// image written in strips.
TEST(AllGridsSheet, StripsGiveThePixelsOfTheSheetPaintedWhole)
{
    // Four different shapes, 160 x 60, 192 x 108, 600 x 50 and 64 x 160, so that a strip can end
    // inside one tile and below another.
    const std::vector<ScreenWall> walls = {
        makeScreen(4, 2).withCustomPanels(40, 30).named(QStringLiteral("Main Wall")),
        makeScreen(3, 3).withCustomPanels(64, 36).named(QStringLiteral("Side")),
        makeScreen(6, 1).withCustomPanels(100, 50).named(QStringLiteral("Banner")),
        makeScreen(2, 5).withCustomPanels(32, 32).named(QStringLiteral("Tower")),
    };
    std::vector<PngPicture> tiles;
    std::vector<PixelSize> sizes;
    for (const ScreenWall &wall : walls) {
        // Built with the same options as the export further down; any difference would show up as
        // differing pixels.
        tiles.push_back(gridPngPicture(wall, gridPngOptions(wall, nullptr, allOn())));
        sizes.push_back({tiles.back().width, tiles.back().height});
    }
    const GridSheetLayout layout = packGridSheet(sizes);
    // The tiles add up to 160 + 192 + 600 + 64 = 1016, and three gaps of 200 make 1616; the
    // tallest tile gives 160. The reference image and the strip sizes below rest on this.
    ASSERT_EQ(layout.size, (PixelSize{1616, 160}));

    QImage whole(int(layout.size.width), int(layout.size.height), QImage::Format_RGB32);
    // Black is what the sheet shows between its tiles, so the reference starts from it.
    whole.fill(Qt::black);
    for (size_t i = 0; i < tiles.size(); ++i) {
        // A new painter for each tile starts without the offset and clip of the one before.
        QPainter painter(&whole);
        painter.translate(double(layout.placements[i].x), double(layout.placements[i].y));
        // Set after the translation, so the rectangle is in the tile's own coordinates. It keeps
        // anything painted past the tile's edge out of the gaps.
        painter.setClipRect(QRectF(0, 0, double(tiles[i].width), double(tiles[i].height)));
        tiles[i].paint(painter);
    }

    QTemporaryDir dir;
    test::ScriptedPanels panels;
    panels.folderAnswer = dir.path();
    exportAllGrids(panels, QStringLiteral("P"), gridEntries(walls), nullptr, allOn());
    ASSERT_TRUE(panels.warnedNothing());
    const test::PngReading exported = test::readPngIndependently(dir.filePath(QStringLiteral("P_GRIDS/P_grids.png")));
    ASSERT_TRUE(exported.problem.isEmpty()) << exported.problem.toStdString();
    // Compared without a tolerance, unlike the strips below: no strip edge runs through this
    // sheet.
    EXPECT_TRUE(test::sameImage(exported.image, whole));

    // The sheet is 160 rows high: strips of 7 leave a last one of 6 rows, strips of 45 a last one
    // of 25, and strips of 1 cut at each row.
    for (const int64_t rowsPerStrip : {int64_t(1), int64_t(7), int64_t(45)}) {
        SCOPED_TRACE(rowsPerStrip);
        const QString path = dir.filePath(QStringLiteral("strips.png"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QString error;
        // The last argument is a size in bytes, so the rows are turned into bytes at four a pixel:
        // 7 rows are 7 x 1616 x 4 = 45248.
        ASSERT_TRUE(writePng(file, gridSheetPicture(layout, tiles), &error, rowsPerStrip * layout.size.width * 4))
            << error.toStdString();
        // Closed before the reading, so that no buffered bytes are missing when the file is opened
        // again by its path.
        file.close();
        const test::PngReading reading = test::readPngIndependently(path);
        ASSERT_TRUE(reading.problem.isEmpty()) << reading.problem.toStdString();
        EXPECT_TRUE(test::sameImage(reading.image, whole, test::kStripEdgeTolerance, test::kCutGlyphPixels));
    }
}

// One whole export of the fixture: the folder's exact listing, the size of each picture, then the
// sheet compared with the files that make it up.
TEST(AllGridsExport, WritesEveryFileAndTheSheet)
{
    const Fixture fixture;
    // The expected names below hold files for two processors, so the wide screen must really need
    // that many.
    ASSERT_GE(*processorsForWidth(fixture.walls[2]), 2);
    const std::vector<GridEntry> entries = gridEntries(fixture.walls);
    // Five walls make four entries, as the two grouped screens are exported as one picture.
    ASSERT_EQ(entries.size(), 4U);

    QTemporaryDir dir;
    test::ScriptedPanels panels;
    panels.folderAnswer = dir.path();
    exportAllGrids(panels, QStringLiteral("Show: One"), entries, nullptr, allOn());
    // The folder is asked for once, under this title.
    EXPECT_EQ(panels.folderPanels, std::vector<QString>{QStringLiteral("Export All Grids")});
    EXPECT_TRUE(panels.warnedNothing());
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("Show- One_GRIDS")});

    const QString folder = dir.filePath(QStringLiteral("Show- One_GRIDS"));
    // Each file with its size in pixels. The wide screen is cut into two halves of 2400, and the
    // split screen adds a remap picture whose name and size are taken from the functions that
    // define them.
    const std::map<QString, QSize> expected = {
        {QStringLiteral("Main_Wall_160x60.png"), {160, 60}},
        {QStringLiteral("Split_160x60.png"), {160, 60}},
        {canvasRemapFileName(fixture.walls[1]), QSize(int(canvasRemapSize(fixture.walls[1]).width),
                                                      int(canvasRemapSize(fixture.walls[1]).height))},
        {QStringLiteral("Wide_4800x10.png"), {4800, 10}},
        {QStringLiteral("Wide_processor_1_2400x10.png"), {2400, 10}},
        {QStringLiteral("Wide_processor_2_2400x10.png"), {2400, 10}},
        {QStringLiteral("Sides_combined_250x40.png"), {250, 40}},
        // Rows: 160 + 200 + 160 + 200 + 4800 + 200 + 250 = 5970 wide, one row as tall as 60.
        {QStringLiteral("Show- One_grids.png"), {5970, 60}},
    };
    QStringList names;
    for (const auto &[name, size] : expected)
        names.append(name);
    names.sort();
    // The whole listing is compared, so an extra file fails the test just as a missing one does.
    ASSERT_EQ(filesIn(folder), names);
    std::map<QString, QImage> read;
    for (const auto &[name, size] : expected) {
        SCOPED_TRACE(name.toStdString());
        const test::PngReading reading = test::readPngIndependently(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(reading.problem.isEmpty()) << reading.problem.toStdString();
        EXPECT_EQ(reading.image.size(), size);
        // Kept for the comparison with the sheet below, so that no file is read twice.
        read[name] = reading.image;
    }

    // Each image sits on the sheet at its place, with black between.
    const QImage &sheet = read.at(QStringLiteral("Show- One_grids.png"));
    // Each place is the one before plus its width and 200: 0 + 160 + 200 = 360, 360 + 160 + 200 =
    // 720, 720 + 4800 + 200 = 5720. The remap and per-processor pictures have no place on the
    // sheet.
    const std::vector<std::pair<QString, QPoint>> tiles = {{QStringLiteral("Main_Wall_160x60.png"), {0, 0}},
                                                           {QStringLiteral("Split_160x60.png"), {360, 0}},
                                                           {QStringLiteral("Wide_4800x10.png"), {720, 0}},
                                                           {QStringLiteral("Sides_combined_250x40.png"), {5720, 0}}};
    for (const auto &[name, at] : tiles) {
        SCOPED_TRACE(name.toStdString());
        const QImage &file = read.at(name);
        EXPECT_TRUE(test::sameImage(sheet.copy(QRect(at, file.size())), file, test::kStripEdgeTolerance,
                                    test::kCutGlyphPixels));
    }
    // The first three points lie in the gaps between tiles. The last, at 5800, is within the
    // group's columns but below its 40 rows, where the 60 high row stays black.
    for (const QPoint gap : {QPoint(260, 30), QPoint(600, 59), QPoint(5600, 5), QPoint(5800, 50)})
        EXPECT_EQ(sheet.pixelColor(gap), QColor(Qt::black)) << gap.x() << "," << gap.y();
}

// All Grids writes a screen's per-processor files, the ones the grid card's "Per Processor"
// writes, as the route numbers the units: the touring show's Main, three MCTRL4K side by side
// (their columns cut for ports, not for the raster's width), and Graphite 21 x 13 on VX4S in bands
// of columns, each cut down into units of its own rows.
TEST(AllGridsExport, WritesThePerProcessorFilesOfUnitsCutForPortsOrPixels)
{
    struct Case
    {
        const char *file;
        const char *screen;
        // How many processor units the screen must be cut into, and so how many per-processor
        // files are expected.
        size_t units;
    };
    const Case cases[] = {
        {"touring-usa-distros-under-largest-phase-sides-share-socapex.ledproject", "Main", 3},
        {"graphite-21x13-VX4S-redundant-blRowMajor-33-units-29-do.ledproject", "Graphite 21 x 13", 29},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // Settings kept from an earlier test could change what is read or drawn here, so each show
        // starts without them.
        test::clearSettings();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("show.ledproject"));
        // The show is opened from a copy in the temporary folder, so the stored one stays
        // untouched.
        ASSERT_TRUE(QFile::copy(test::reproPath(QString::fromLatin1(c.file)), path));
        // QFile::copy carries the permissions over, so a copy of a read-only file would be
        // read-only too.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        ProjectStore store;
        store.newProject();
        ASSERT_TRUE(store.openProject(path));
        const QString name = QString::fromLatin1(c.screen);
        // The iterator points into the store's own walls and is used to the end of the loop, so
        // the store must not be edited in between.
        const auto screen = std::find_if(store.walls().begin(), store.walls().end(),
                                         [&](const ScreenWall &w) { return w.name == name; });
        ASSERT_NE(screen, store.walls().end());
        // The tiles as the grid card makes them are the expectation: the export must write the
        // same names and sizes.
        const std::vector<ExportTile> card = perProcessorTiles(*screen);
        ASSERT_EQ(card.size(), c.units);

        const QString folder = dir.filePath(QStringLiteral("grids"));
        ASSERT_TRUE(QDir().mkpath(folder));
        // Called below the panels, with no questions asked; the target folder is made beforehand,
        // and failures come back as a list.
        const std::vector<FailedFile> failed =
            writeAllGrids(folder, QStringLiteral("Show"), gridEntries(store.walls()), nullptr, allOn());
        EXPECT_TRUE(failed.empty());
        const QStringList written = filesIn(folder);
        const QString stem = gridFileBaseName(*screen) + QStringLiteral("_processor_");
        for (const ExportTile &tile : card) {
            SCOPED_TRACE(tile.fileName.toStdString());
            // The underscore after the number matters: without it, unit 1 would also accept the
            // name of unit 10.
            EXPECT_TRUE(tile.fileName.startsWith(stem + QString::number(tile.number) + u'_'));
            // Only looked up, not compared as a whole, since the folder also holds the sheet and
            // the pictures of the show's other screens.
            ASSERT_TRUE(written.contains(tile.fileName)) << written.join(u' ').toStdString();
            const test::PngReading reading = test::readPngIndependently(folder + QLatin1Char('/') + tile.fileName);
            ASSERT_TRUE(reading.problem.isEmpty()) << reading.problem.toStdString();
            EXPECT_EQ(reading.image.size(), QSize(int(tile.size.width), int(tile.size.height)));
        }
    }
}

// Two kinds of failure are told apart: an image refused for its size before the run, and a file
// that fails while it is written. Neither may stop the other files.
TEST(AllGridsExport, EachFailureIsOneLineAndTheRestIsWritten)
{
    const std::vector<ScreenWall> walls = {
        makeScreen(4, 2).withCustomPanels(40, 30).named(QStringLiteral("Main Wall")),
        makeScreen(1, 1).withCustomPanels(10, 1'000'001).named(QStringLiteral("Tall")),
        makeScreen(2, 1).withCustomPanels(50, 20).named(QStringLiteral("Small")),
    };
    // The image past the limits is named before anything is asked, and left out.
    const std::vector<FailedFile> tooLarge{{QStringLiteral("Tall_10x1000001.png"), exportSizeRefusal({10, 1'000'001})}};
    // No folder answer is set, which stands for a cancelled folder panel.
    test::ScriptedPanels cancelled;
    exportAllGrids(cancelled, QStringLiteral("P"), gridEntries(walls), nullptr, allOn());
    ASSERT_EQ(cancelled.failedLists.size(), 1U);
    EXPECT_EQ(cancelled.failedLists.front().title, QStringLiteral("Image Too Large"));
    EXPECT_EQ(cancelled.failedLists.front().files, tooLarge);
    // The refusal of one image does not end the export: the folder is still asked for, and no run
    // starts because that panel was cancelled.
    EXPECT_EQ(cancelled.folderPanels.size(), 1U);
    EXPECT_TRUE(cancelled.runTotals.empty());

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("P_GRIDS"));
    // A folder where the first screen's file should go: that file cannot be written.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/Main_Wall_160x60.png")));
    test::ScriptedPanels panels;
    panels.folderAnswer = dir.path();
    exportAllGrids(panels, QStringLiteral("P"), gridEntries(walls), nullptr, allOn());

    // Of the files counted, the two screens' and the sheet, one failed as it was written.
    EXPECT_EQ(panels.runTotals, std::vector<int64_t>{3});
    // The list of refused images comes first, before the run; the list of files that failed in the
    // run comes last.
    ASSERT_EQ(panels.failedLists.size(), 2U);
    EXPECT_EQ(panels.failedLists.front().files, tooLarge);
    EXPECT_TRUE(panels.warnings.empty());
    const auto &list = panels.failedLists.back();
    EXPECT_EQ(list.title, QStringLiteral("Grid Export — some files failed"));
    ASSERT_EQ(list.files.size(), 1U);
    EXPECT_EQ(list.files[0].name, QStringLiteral("Main_Wall_160x60.png"));
    // The reason depends on the system, so it only has to be there.
    EXPECT_FALSE(list.files[0].reason.isEmpty());

    // The first name is the folder put in the way above, still standing; the others are the files
    // written in spite of it. The refused image has left nothing.
    EXPECT_EQ(filesIn(folder), (QStringList{QStringLiteral("Main_Wall_160x60.png"), QStringLiteral("P_grids.png"),
                                            QStringLiteral("Small_100x20.png")}));
    // The failed file's image is still on the sheet; the one over the limit is not.
    const test::PngReading sheet = test::readPngIndependently(folder + QStringLiteral("/P_grids.png"));
    ASSERT_TRUE(sheet.problem.isEmpty()) << sheet.problem.toStdString();
    // Two tiles make the sheet, 160 + 200 + 100 = 460 wide and 60 high. A place for the refused
    // image would have made it far taller.
    EXPECT_EQ(sheet.image.size(), QSize(460, 60));
    const test::PngReading small = test::readPngIndependently(folder + QStringLiteral("/Small_100x20.png"));
    // The small screen starts at 160 + 200 = 360, right after the gap behind the first tile.
    EXPECT_TRUE(test::sameImage(sheet.image.copy(360, 0, 100, 20), small.image, test::kStripEdgeTolerance,
                                test::kCutGlyphPixels));
    // The middle of the first tile, 160 x 60, is painted: the sheet draws the screen itself and
    // does not need its file.
    EXPECT_NE(sheet.image.pixelColor(80, 30), QColor(Qt::black));
}

// Project, screen and group names that hold path parts or control characters must end up as plain
// names in the one export folder.
TEST(AllGridsExport, NamesFromUserTextStayInTheFolder)
{
    const QUuid group = QUuid::createUuid();
    // Each screen is one panel of 20 x 10, so the size in the file names is the same and two
    // cleaned names that are equal really collide.
    const auto small = [](const QString &name) { return makeScreen(1, 1).withCustomPanels(20, 10).named(name); };
    const std::vector<ScreenWall> walls = {
        small(QStringLiteral("../../up")),
        small(QStringLiteral("a/b c")),
        small(QString()),
        small(QStringLiteral("tab\there\nnew")),
        small(QStringLiteral("..")),
        ScreenWall(small(QStringLiteral("G1")).inGroup(group).with([](ScreenWall &w) { w.groupName = QStringLiteral("../g"); })),
        ScreenWall(small(QStringLiteral("G2")).inGroup(group).with([](ScreenWall &w) { w.groupPanelCol = 20; })),
    };
    QTemporaryDir dir;
    // The chosen folder lies one level down, so that a name leading upwards would leave its trace
    // in the temporary folder, where the test can see it.
    const QString parent = dir.filePath(QStringLiteral("parent"));
    ASSERT_TRUE(QDir().mkpath(parent));
    test::ScriptedPanels panels;
    panels.folderAnswer = parent;
    exportAllGrids(panels, QStringLiteral("../.."), gridEntries(walls), nullptr, allOn());
    EXPECT_TRUE(panels.warnedNothing());

    // Nothing was made beside the chosen folder, and the next check finds just the export folder
    // inside it.
    EXPECT_EQ(filesIn(dir.path()), QStringList{QStringLiteral("parent")});
    EXPECT_EQ(filesIn(parent), QStringList{QStringLiteral("-.._GRIDS")});
    // ".." and the unnamed screen are both "screen": the later one is numbered.
    EXPECT_EQ(filesIn(parent + QStringLiteral("/-.._GRIDS")),
              (QStringList{QStringLiteral("-..-up_20x10.png"), QStringLiteral("-.._grids.png"),
                           QStringLiteral("-g_combined_40x10.png"), QStringLiteral("a-b_c_20x10.png"),
                           QStringLiteral("screen_20x10.png"), QStringLiteral("screen_20x10_2.png"),
                           QStringLiteral("tabherenew_20x10.png")}));
}

// Screens of one size named alike, or alike once made safe, each get their own files, the
// later ones numbered; each file holds its own screen, as the sheet shows it.
TEST(AllGridsExport, ScreensNamedAlikeEachGetTheirOwnFile)
{
    const auto split = [](ScreenWall &w) { w.canvasSplitRows = 2; };
    // The first pair shares its name and its 160 x 60 pixels but not its panels, 4 x 40 against 2
    // x 80. The second pair differs in name until the slash becomes a dash. The pictures therefore
    // differ while the file names clash.
    const std::vector<ScreenWall> walls = {
        makeScreen(4, 2).withCustomPanels(40, 30).named(QStringLiteral("IMAG")),
        makeScreen(2, 1).withCustomPanels(80, 60).named(QStringLiteral("IMAG")),
        makeScreen(4, 2).withCustomPanels(40, 30).named(QStringLiteral("Stage/Left")).with(split),
        makeScreen(2, 2).withCustomPanels(80, 30).named(QStringLiteral("Stage-Left")).with(split),
    };
    // The last four characters, ".png", are cut off so that the number can be put before the
    // extension.
    const QString remap = canvasRemapFileName(walls[2]).chopped(4);
    // The clash has to exist for the remap files too, or the numbering of them would not be
    // tested.
    ASSERT_EQ(canvasRemapFileName(walls[3]), canvasRemapFileName(walls[2]));
    QTemporaryDir dir;
    test::ScriptedPanels panels;
    panels.folderAnswer = dir.path();
    exportAllGrids(panels, QStringLiteral("P"), gridEntries(walls), nullptr, allOn());
    EXPECT_TRUE(panels.warnedNothing());

    const QString folder = dir.filePath(QStringLiteral("P_GRIDS"));
    // In the order of the screens, which is also the order on the sheet; the loop below relies on
    // that to find each tile.
    const QStringList tiles = {QStringLiteral("IMAG_160x60.png"), QStringLiteral("IMAG_160x60_2.png"),
                               QStringLiteral("Stage-Left_160x60.png"), QStringLiteral("Stage-Left_160x60_2.png")};
    QStringList expected = tiles;
    expected << remap + QStringLiteral(".png") << remap + QStringLiteral("_2.png") << QStringLiteral("P_grids.png");
    expected.sort();
    ASSERT_EQ(filesIn(folder), expected);

    const test::PngReading sheet = test::readPngIndependently(folder + QStringLiteral("/P_grids.png"));
    ASSERT_TRUE(sheet.problem.isEmpty()) << sheet.problem.toStdString();
    std::vector<QImage> images;
    for (int i = 0; i < tiles.size(); ++i) {
        SCOPED_TRACE(tiles[i].toStdString());
        const test::PngReading file = test::readPngIndependently(folder + QLatin1Char('/') + tiles[i]);
        ASSERT_TRUE(file.problem.isEmpty()) << file.problem.toStdString();
        // All tiles are 160 wide, so tile i starts at i x (160 + 200). This ties each name to its
        // own screen: swapped contents would not match.
        EXPECT_TRUE(test::sameImage(sheet.image.copy(360 * i, 0, 160, 60), file.image, test::kStripEdgeTolerance,
                                    test::kCutGlyphPixels));
        images.push_back(file.image);
    }
    // Different panels, different titles: no file is a copy of its namesake.
    EXPECT_NE(images[0], images[1]);
    // Tolerances could hide a small difference in the comparison with the sheet, so the namesakes
    // are also compared with each other.
    EXPECT_NE(images[2], images[3]);
    const test::PngReading first = test::readPngIndependently(folder + QLatin1Char('/') + remap + QStringLiteral(".png"));
    const test::PngReading second = test::readPngIndependently(folder + QLatin1Char('/') + remap + QStringLiteral("_2.png"));
    // Remap pictures are not on the sheet, so their difference from each other is what shows that
    // neither was written over.
    EXPECT_NE(first.image, second.image);
}

// Per-processor files of screens named alike are numbered with the rest: each unit's picture of
// each screen stays, none replaced by its namesake's.
TEST(AllGridsExport, PerProcessorFilesOfScreensNamedAlikeEachGetTheirOwnFile)
{
    // Same name, size and panels; only the colour differs, and by it the two screens' pictures can
    // be told apart.
    const std::vector<ScreenWall> walls = {
        makeScreen(12, 1).withCustomPanels(400, 10).named(QStringLiteral("Wide")),
        makeScreen(12, 1).withCustomPanels(400, 10).named(QStringLiteral("Wide")).withColour(3),
    };
    // With a single processor there would be no files per unit to collide.
    ASSERT_GE(*processorsForWidth(walls[0]), 2);
    QTemporaryDir dir;
    test::ScriptedPanels panels;
    panels.folderAnswer = dir.path();
    exportAllGrids(panels, QStringLiteral("P"), gridEntries(walls), nullptr, allOn());
    EXPECT_TRUE(panels.warnedNothing());

    const QString folder = dir.filePath(QStringLiteral("P_GRIDS"));
    // The number comes at the very end, after the size, and so is not confused with the
    // processor's: "Wide_processor_2_2400x10_2.png" is unit 2 of the second screen.
    QStringList expected = {QStringLiteral("Wide_4800x10.png"),
                            QStringLiteral("Wide_4800x10_2.png"),
                            QStringLiteral("Wide_processor_1_2400x10.png"),
                            QStringLiteral("Wide_processor_2_2400x10.png"),
                            QStringLiteral("Wide_processor_1_2400x10_2.png"),
                            QStringLiteral("Wide_processor_2_2400x10_2.png"),
                            QStringLiteral("P_grids.png")};
    expected.sort();
    ASSERT_EQ(filesIn(folder), expected);
    for (const char *unit : {"1", "2"}) {
        SCOPED_TRACE(unit);
        const QString stem = folder + QStringLiteral("/Wide_processor_") + QLatin1String(unit);
        const test::PngReading first = test::readPngIndependently(stem + QStringLiteral("_2400x10.png"));
        const test::PngReading second = test::readPngIndependently(stem + QStringLiteral("_2400x10_2.png"));
        ASSERT_TRUE(first.problem.isEmpty() && second.problem.isEmpty());
        // For each unit the two screens' pictures must differ, which fails if one was written
        // under both names.
        EXPECT_NE(first.image, second.image);
    }
}

// Problems with the folder itself end the export as a whole, with one warning and no list of
// files.
TEST(AllGridsExport, CancelWritesNothingAndAFolderThatCannotBeMadeIsOneAlert)
{
    const std::vector<GridEntry> entries = gridEntries({makeScreen(1, 1).withCustomPanels(20, 10)});
    QTemporaryDir dir;
    test::ScriptedPanels cancelled;
    exportAllGrids(cancelled, QStringLiteral("P"), entries, nullptr, allOn());
    // Closing the folder panel is a choice of the user, so it brings up no message.
    EXPECT_TRUE(cancelled.warnedNothing());
    EXPECT_TRUE(filesIn(dir.path()).isEmpty());

    // A file stands where the folder should be made.
    QFile blocker(dir.filePath(QStringLiteral("P_GRIDS")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    test::ScriptedPanels panels;
    panels.folderAnswer = dir.path();
    exportAllGrids(panels, QStringLiteral("P"), entries, nullptr, allOn());
    // One warning in all, not one for each file that could not be written.
    ASSERT_EQ(panels.warnings.size(), 1U);
    EXPECT_EQ(panels.warnings.front().title, QStringLiteral("Grid Export Failed"));
    // The system's reason below the words the other exports use; the folder's path as details.
    EXPECT_EQ(panels.warnings.front().text,
              QStringLiteral("Could not create folder:\n") + QString::fromLocal8Bit(std::strerror(ENOTDIR)));
    EXPECT_EQ(panels.warnings.front().details, QDir::toNativeSeparators(dir.filePath(QStringLiteral("P_GRIDS"))));
    EXPECT_TRUE(panels.failedLists.empty());

    // A file stands where a folder above it should be; nothing is made.
    test::ScriptedPanels below;
    // This path leads through the blocking file, so the missing levels above the export folder
    // cannot be made either.
    below.folderAnswer = dir.filePath(QStringLiteral("P_GRIDS/inner"));
    exportAllGrids(below, QStringLiteral("P"), entries, nullptr, allOn());
    ASSERT_EQ(below.warnings.size(), 1U);
    EXPECT_EQ(below.warnings.front().text,
              QStringLiteral("Could not create folder:\n") + QString::fromLocal8Bit(std::strerror(ENOTDIR)));
    // The blocking file is still the only entry, so the failed attempts left nothing beside it.
    EXPECT_TRUE(filesIn(dir.path()) == QStringList{QStringLiteral("P_GRIDS")});
}

// All Grids of 1000 x 1000 panels of 400 x 400 pixels: its own PNG is past the format, but its
// per-processor files would take some 4 GB. The export says so before asking for a folder;
// refused, it asks nothing more; accepted, it writes into the folder it made, and a stop
// before the first file is said with the count of all the files.
TEST(AllGridsExport, AnExportPastTwoGigabytesAsksFirst)
{
    // The screen would be 400000 x 400000 pixels. No panel image is needed for the test: the size
    // alone drives the estimate.
    const std::vector<GridEntry> entries = gridEntries({makeScreen(1000, 1000).withCustomPanels(400, 400)});
    // Built from the same arguments as the export, so the expected count and size come from the
    // plan and need no figures written here.
    const AllGridsPlan plan(QStringLiteral("P"), entries, nullptr, allOn());
    const auto total = int64_t(plan.files().size());
    for (const bool answer : {false, true}) {
        SCOPED_TRACE(answer);
        QTemporaryDir dir;
        test::ScriptedPanels panels;
        panels.folderAnswer = dir.path();
        panels.largeExportAnswer = answer;
        // Stops the run before its first file, so the accepted export ends without gigabytes being
        // written.
        panels.cancelAfterFiles = 0;
        exportAllGrids(panels, QStringLiteral("P"), entries, nullptr, allOn());
        ASSERT_EQ(panels.largeExportQuestions.size(), 1U);
        EXPECT_EQ(panels.largeExportQuestions.front(), largeExportQuestion(total, estimatedPngBytes(plan.pixels())));
        // Checks the premise: the estimate must be over the threshold, or no question would be
        // due.
        EXPECT_GT(estimatedPngBytes(plan.pixels()), kLargeExportBytes);
        // A refusal comes before the folder panel, so that panel is opened only after the large
        // export is accepted.
        EXPECT_EQ(panels.folderPanels.size(), answer ? 1U : 0U);
        // An accepted export has made its folder by the time it is stopped; a refused one leaves
        // the chosen place empty.
        EXPECT_EQ(filesIn(dir.path()), answer ? QStringList{QStringLiteral("P_GRIDS")} : QStringList{});
        if (answer) {
            EXPECT_TRUE(filesIn(dir.filePath(QStringLiteral("P_GRIDS"))).isEmpty());
            // The stop is told once, as 0 files written out of the plan's total.
            EXPECT_EQ(panels.informations, (std::vector<std::pair<QString, QString>>{
                                               {kExportCancelledTitle, exportCancelledText(0, total)}}));
        }
    }
}

} // namespace
} // namespace vm
