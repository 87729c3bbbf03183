// The grid preview card as a widget (offscreen): what it shows by case, buttons calling a
// stand-in exporter with the card's flags, live metric figures, the group pill dragged through
// the card's callbacks, and a look at a group's card. Set VM_SCREENSHOT_DIR to keep the
// pictures; else they go to a temporary folder.

#include <gtest/gtest.h>

#include "grid/ExportTestSupport.h"
#include "grid/ui/CombinedGroupGridWidget.h"
#include "grid/ui/GridOverlayWidget.h"
#include "grid/ui/GridPreviewCard.h"
#include "store/ProjectStore.h"
#include "support/PngFileChecks.h"
#include "support/ScopedAppPalette.h"
#include "support/ScreenBuilder.h"
#include "support/ScreenshotFolder.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

using namespace vm;

namespace {

// Records every call.
class RecordingExporter : public GridCardExporter
{
public:
    struct Call
    {
        QString what;
        std::vector<QUuid> ids;
        GridExportFlags flags;
    };
    std::vector<Call> calls;

    void exportGridPNG(const ScreenWall &wall, const QImage *, const GridExportFlags &flags) override
    {
        calls.push_back({QStringLiteral("grid"), {wall.id}, flags});
    }
    void exportGridPNGFromCard(const std::vector<ScreenWall> &walls, const QImage *, const GridExportFlags &flags) override
    {
        calls.push_back({QStringLiteral("card"), idsOf(walls), flags});
    }
    void exportCombinedGridPNG(const std::vector<ScreenWall> &walls, const QImage *,
                               const GridExportFlags &flags) override
    {
        calls.push_back({QStringLiteral("combined"), idsOf(walls), flags});
    }
    void exportProjectorPNGsToFolder(const ScreenWall &wall, const QImage *, const GridExportFlags &flags) override
    {
        calls.push_back({QStringLiteral("projectors"), {wall.id}, flags});
    }
    void exportPerProcessorPNGsToFolder(const ScreenWall &wall, GroupMembers, const QImage *,
                                        const GridExportFlags &flags) override
    {
        calls.push_back({QStringLiteral("processors"), {wall.id}, flags});
    }

private:
    static std::vector<QUuid> idsOf(const std::vector<ScreenWall> &walls)
    {
        std::vector<QUuid> ids;
        for (const ScreenWall &w : walls)
            ids.push_back(w.id);
        return ids;
    }
};

const QUuid kGroup = QUuid::createUuid();

std::vector<ScreenWall> stageGroup()
{
    return {test::makeScreen(ProductType::blackOnyx, 12, 6).named("Stage Left").inGroup(kGroup).withColour(1).with(
                [](ScreenWall &w) {
                    w.groupName = QStringLiteral("Main Stage");
                    w.groupUnifiedMode = true;
                }),
            test::makeScreen(ProductType::blackOnyx, 8, 4).named("Stage Right").inGroup(kGroup).withColour(3).with(
                [](ScreenWall &w) {
                    w.groupPanelCol = 2100;
                    w.groupPanelRow = 288;
                })};
}

struct Rig
{
    ProjectStore store;
    RecordingExporter exporter;
    std::unique_ptr<GridPreviewCard> card;

    Rig(const std::vector<ScreenWall> &walls, std::vector<QUuid> ids = {})
    {
        test::clearSettings();
        store.setWalls(walls);
        if (ids.empty())
            for (const ScreenWall &w : walls)
                ids.push_back(w.id);
        card = std::make_unique<GridPreviewCard>(store, ids, exporter, 210);
        card->resize(628, 320);
        card->show();
    }

    QStringList texts() const
    {
        QStringList all;
        for (const QLabel *label : card->findChildren<QLabel *>())
            if (!label->text().isEmpty())
                all << label->text();
        return all;
    }
    QStringList buttons() const
    {
        QStringList titles;
        for (const QPushButton *b : card->findChildren<QPushButton *>())
            titles << b->text();
        return titles;
    }
    QPushButton *button(const QString &title) const { return card->findChild<QPushButton *>(title); }
};

TEST(GridPreviewCard, AGroupShowsChipsSharedProcessorCombinedFiguresAndItsButtons)
{
    Rig rig(stageGroup());
    const QStringList texts = rig.texts();
    for (const char *text : {"Stage Left", "Stage Right", "Shared Processor", "COMBINED RESOLUTION", "COMBINED SIZE",
                             "TOTAL PANELS", "3252 × 864"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    EXPECT_FALSE(texts.contains(QStringLiteral("CANVAS OVERRIDE")));
    EXPECT_EQ(rig.buttons(), (QStringList{QStringLiteral("Individual"), QStringLiteral("Combined")}));
    EXPECT_TRUE(qobject_cast<CombinedGroupGridWidget *>(rig.card->preview()));
    EXPECT_DOUBLE_EQ(rig.card->cardWidth(), 628);
    EXPECT_EQ(rig.card->preview()->width(), 600);
}

TEST(GridPreviewCard, ButtonsCallTheExporterWithTheCardsFlags)
{
    Rig rig(stageGroup());
    GridExportFlags flags;
    flags.showPill = true;
    flags.showCoords = true;
    flags.showSmpte = true;
    rig.card->setFlags(flags);
    QTest::mouseClick(rig.button(QStringLiteral("Combined")), Qt::LeftButton);
    QTest::mouseClick(rig.button(QStringLiteral("Individual")), Qt::LeftButton);
    ASSERT_EQ(rig.exporter.calls.size(), 2u);
    const std::vector<QUuid> ids = {rig.store.walls()[0].id, rig.store.walls()[1].id};
    EXPECT_EQ(rig.exporter.calls[0].what, QStringLiteral("combined"));
    EXPECT_EQ(rig.exporter.calls[0].ids, ids);
    EXPECT_TRUE(rig.exporter.calls[0].flags.showPill);
    EXPECT_TRUE(rig.exporter.calls[0].flags.showCoords);
    EXPECT_TRUE(rig.exporter.calls[0].flags.showSmpte);
    EXPECT_FALSE(rig.exporter.calls[0].flags.showLogo);
    EXPECT_EQ(rig.exporter.calls[1].what, QStringLiteral("card"));

    // One projector screen of two projectors: the raster and the folder export.
    Rig projector({test::makeScreen(ProductType::projector, 2, 1).named("Proj")});
    EXPECT_EQ(projector.buttons(),
              (QStringList{QStringLiteral("Export Raster PNG"), QStringLiteral("Export Projector PNGs")}));
    QTest::mouseClick(projector.button(QStringLiteral("Export Projector PNGs")), Qt::LeftButton);
    QTest::mouseClick(projector.button(QStringLiteral("Export Raster PNG")), Qt::LeftButton);
    ASSERT_EQ(projector.exporter.calls.size(), 2u);
    EXPECT_EQ(projector.exporter.calls[0].what, QStringLiteral("projectors"));
    EXPECT_EQ(projector.exporter.calls[1].what, QStringLiteral("grid"));
    EXPECT_TRUE(qobject_cast<GridOverlayWidget *>(projector.card->preview()));
}

// The application's exporter behind the button: the group's file through its save panel.
TEST(GridPreviewCard, CombinedWritesTheGroupsFileThroughThePanel)
{
    test::clearSettings();
    ProjectStore store;
    store.setWalls(stageGroup());
    test::ScriptedPanels panels;
    QTemporaryDir dir;
    panels.fileAnswer = dir.filePath(QStringLiteral("group.png"));
    PanelsGridCardExporter exporter(panels);
    GridPreviewCard card(store, {store.walls()[0].id, store.walls()[1].id}, exporter, 210);
    card.resize(628, 320);
    card.show();
    QTest::mouseClick(card.findChild<QPushButton *>(QStringLiteral("Combined")), Qt::LeftButton);
    ASSERT_EQ(panels.savePanels.size(), 1u);
    EXPECT_EQ(panels.savePanels[0].proposedFileName, QStringLiteral("Main_Stage_combined_3252x864.png"));
    const test::PngReading reading = test::readPngIndependently(*panels.fileAnswer);
    ASSERT_TRUE(reading.problem.isEmpty()) << reading.problem.toStdString();
    EXPECT_EQ(reading.image.size(), QSize(3252, 864));
}

TEST(GridPreviewCard, OneScreenAndNoScreen)
{
    // Two units side by side: 22 columns of 192 px pass one SX40's 4096.
    Rig one({test::makeScreen(22, 2)});
    EXPECT_TRUE(one.texts().contains(QStringLiteral("Unnamed Screen")));
    EXPECT_TRUE(one.texts().contains(QStringLiteral("ROE Graphite GP2.6")));
    EXPECT_TRUE(one.texts().contains(QStringLiteral("RESOLUTION")));
    EXPECT_EQ(one.buttons(), (QStringList{QStringLiteral("Export PNG"), QStringLiteral("Per Processor")}));
    QTest::mouseClick(one.button(QStringLiteral("Per Processor")), Qt::LeftButton);
    ASSERT_EQ(one.exporter.calls.size(), 1u);
    EXPECT_EQ(one.exporter.calls[0].what, QStringLiteral("processors"));

    // A spare unit drives no panels, so it adds no per-processor file and no button. The preview
    // keeps the screen's shape: 768 × 768 px in 210 points.
    Rig spare({test::makeScreen(4, 2).with([](ScreenWall &w) { w.extraProcessors = 1; })});
    EXPECT_EQ(spare.buttons(), QStringList{QStringLiteral("Export PNG")});
    EXPECT_EQ(spare.card->preview()->size(), QSize(210, 210));

    Rig none({}, {QUuid::createUuid()});
    EXPECT_EQ(none.buttons(), QStringList{QStringLiteral("Export PNG")});
    EXPECT_TRUE(none.texts().contains(QStringLiteral("0 × 0")));
    QTest::mouseClick(none.button(QStringLiteral("Export PNG")), Qt::LeftButton);
    ASSERT_EQ(none.exporter.calls.size(), 1u);
    EXPECT_TRUE(none.exporter.calls[0].ids.empty());
}

// "Per Processor" on saved screens whose whole picture is past what a PNG holds while each of
// their files fits: every file is judged on its own, so the folder is asked for and nothing is
// refused. None is asked about as large: the 1000 x 1000 screen's files take some 1.8 GB. The
// smallest is written through: each file at its size, read back from its header, and the
// files together about as large as the export's estimate.
TEST(GridPreviewCard, PerProcessorJudgesEachFileNotTheWholePicture)
{
    const struct
    {
        const char *file;
        // Written into the folder, else the folder panel is cancelled.
        bool write;
    } cases[] = {
        {"graphite_200x40_per_processor_refused_all_grids_writes_them.ledproject", true},
        {"graphite-210x50-per-processor-refused.ledproject", false},
        {"graphite-1000x1000-power-view-3-minutes.ledproject", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        test::clearSettings();
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("show.ledproject"));
        ASSERT_TRUE(QFile::copy(test::reproPath(QString::fromLatin1(c.file)), copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        ProjectStore store;
        ASSERT_TRUE(store.openProject(copy));
        ASSERT_FALSE(store.walls().empty());
        const ScreenWall &wall = store.walls().front();
        EXPECT_NE(checkExportSize(gridRenderSize(wall)), ExportSizeCheck::fits);

        test::ScriptedPanels panels;
        const QString folder = dir.filePath(QStringLiteral("out"));
        ASSERT_TRUE(QDir().mkpath(folder));
        if (c.write)
            panels.folderAnswer = folder;
        PanelsGridCardExporter exporter(panels);
        GridPreviewCard card(store, {wall.id}, exporter, 210);
        card.resize(628, 320);
        card.show();
        QPushButton *perProcessor = card.findChild<QPushButton *>(QStringLiteral("Per Processor"));
        ASSERT_TRUE(perProcessor);
        QTest::mouseClick(perProcessor, Qt::LeftButton);

        EXPECT_TRUE(panels.warnedNothing());
        EXPECT_TRUE(panels.largeExportQuestions.empty());
        EXPECT_EQ(panels.folderPanels.size(), 1u);
        if (!c.write) {
            EXPECT_TRUE(QDir(folder).isEmpty());
            continue;
        }
        const std::vector<ExportTile> tiles = perProcessorTiles(wall);
        ASSERT_FALSE(tiles.empty());
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), qsizetype(tiles.size()));
        int64_t pixels = 0;
        int64_t bytes = 0;
        for (const ExportTile &tile : tiles) {
            SCOPED_TRACE(tile.fileName.toStdString());
            EXPECT_EQ(tile.size, (PixelSize{3840, 1920}));
            EXPECT_EQ(QImageReader(folder + QLatin1Char('/') + tile.fileName).size(), QSize(3840, 1920));
            pixels += tile.size.width * tile.size.height;
            bytes += QFileInfo(folder + QLatin1Char('/') + tile.fileName).size();
        }
        const double estimate = double(estimatedPngBytes(pixels));
        // About: the figure is one for all grids, which pack from 0.018 to 0.048 bytes a pixel.
        EXPECT_GT(estimate, double(bytes) / 1.5);
        EXPECT_LT(estimate, double(bytes) * 1.5);
    }
}

// A preview whose scaled size lands on whole points gets exactly that frame, not one point
// more where the division leaves noise past the whole number.
TEST(GridPreviewCard, ThePreviewFrameIsTheScaledSizeInWholePoints)
{
    const struct
    {
        const char *name;
        ScreenWall wall;
        QSize frame;
    } cases[] = {
        {"a 22 × 11 canvas in 400 × 200", test::makeScreen(4, 2).with([](ScreenWall &w) {
             w.manualCanvasWidth = 22;
             w.manualCanvasHeight = 11;
         }),
         QSize(400, 200)},
        {"13 × 13 Graphite panels, 200 high", test::makeScreen(13, 13), QSize(100, 200)},
        {"a part of a point still counts", test::makeScreen(4, 2).with([](ScreenWall &w) {
             w.manualCanvasWidth = 3;
             w.manualCanvasHeight = 2;
         }),
         QSize(300, 200)},
        {"a part of a point still counts, across", test::makeScreen(4, 2).with([](ScreenWall &w) {
             w.manualCanvasWidth = 1000;
             w.manualCanvasHeight = 333;
         }),
         QSize(400, 134)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        test::clearSettings();
        ProjectStore store;
        store.setWalls({c.wall});
        RecordingExporter exporter;
        GridPreviewCard card(store, {store.walls()[0].id}, exporter, 200);
        card.resize(428, 320);
        card.show();
        QCoreApplication::processEvents();
        ASSERT_DOUBLE_EQ(card.cardWidth(), 428);
        EXPECT_EQ(card.preview()->size(), c.frame);
        EXPECT_EQ(card.preview()->x(), (400 - c.frame.width()) / 2);
    }
}

TEST(GridPreviewCard, SizesFollowTheMetricSettingLive)
{
    Rig rig(stageGroup());
    rig.store.setUseMetric(false);
    QCoreApplication::processEvents();
    const auto sizeText = [&] {
        for (const QString &t : rig.texts())
            if (t.contains(QStringLiteral("w × ")))
                return t;
        return QString();
    };
    EXPECT_TRUE(sizeText().endsWith(QStringLiteral("h (ft)"))) << sizeText().toStdString();
    rig.store.setUseMetric(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(sizeText().endsWith(QStringLiteral("h (m)"))) << sizeText().toStdString();
}

TEST(GridPreviewCard, DroppingTheGroupPillReportsTheFirstScreensId)
{
    Rig rig(stageGroup());
    GridExportFlags flags;
    flags.showPill = true;
    rig.card->setFlags(flags);
    std::vector<std::pair<QUuid, QPointF>> drops;
    rig.card->setCallbacks([&](QUuid id, QPointF f) { drops.emplace_back(id, f); }, {}, {});
    auto *group = qobject_cast<CombinedGroupGridWidget *>(rig.card->preview());
    ASSERT_TRUE(group);
    const std::vector<ScreenWall> walls = group->members();
    CombinedGroupSpec spec{walls, double(group->width()), double(group->height()),
                           withGroupOverlayFrom(gridCardGroupOptions(walls, flags), walls.front()), std::nullopt};
    const QRectF pill = overlayPillRect(combinedOverlaySpec(spec, combinedGroupGeometry(spec)));
    const QPoint start = (group->canvasOrigin() + pill.center()).toPoint();
    QTest::mousePress(group, Qt::LeftButton, {}, start);
    QMouseEvent move(QEvent::MouseMove, start + QPointF(30, 0), group->mapToGlobal(start + QPointF(30, 0)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(group, &move);
    QTest::mouseRelease(group, Qt::LeftButton, {}, start + QPoint(30, 0));
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].first, walls.front().id);
    EXPECT_GT(drops[0].second.x(), 0);
}

TEST(GridPreviewCard, AGroupCardInLightAndDark)
{
    const test::ScreenshotFolder folder;
    for (const bool dark : {false, true}) {
        test::ScopedAppPalette palette(dark);
        std::vector<ScreenWall> walls = stageGroup();
        walls[0].processorType = ProcessorType::bromptonM2B;
        Rig rig(walls);
        GridExportFlags flags;
        flags.showPill = flags.showProcessorZones = flags.showCoords = flags.showGuideLines = true;
        rig.card->setFlags(flags);
        QCoreApplication::processEvents();
        const QImage shot = rig.card->grab().toImage();
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(folder.file(dark ? QStringLiteral("grid-card-group-dark.png")
                                               : QStringLiteral("grid-card-group-light.png"))));
        // The preview's black canvas sits in the card.
        const QPoint canvas = rig.card->preview()->mapTo(rig.card.get(), rig.card->preview()->rect().center());
        EXPECT_LT(qGray(shot.pixel(canvas.x(), canvas.y() - 60)), 250);

        // One screen beside it: its product, figures and the two LED buttons.
        Rig one({walls[0]});
        one.card->setFlags(flags);
        QCoreApplication::processEvents();
        EXPECT_TRUE(one.card->grab().save(folder.file(dark ? QStringLiteral("grid-card-screen-dark.png")
                                                           : QStringLiteral("grid-card-screen-light.png"))));
    }
}

} // namespace
