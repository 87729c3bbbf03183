// A figure is the project's alone: whatever thread works it out (the window's, a worker's, one
// that has worked out nothing before), and whether the project was edited or opened, it reads the
// same. Plans are kept per thread for screens and groups alike; a lone screen's own plan and the
// plan of the same screen read as a group of one are different figures, and neither may answer
// for the other.

#include "support/OpenedReproShow.h"
#include "support/ShowFigures.h"

#include "model/PanelSpecs.h"
#include "model/UnwiredPanels.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <string>
#include <vector>

namespace vm {
namespace {

using test::ShowFigures;

class FiguresOnAnyThreadTest : public test::OpenedReproShow<>
{
protected:
    using Opened = test::Opened;

    void expectOneReading(const std::string &what, Opened opened = Opened::alsoHere)
    {
        SCOPED_TRACE(what);
        test::expectOneReading(store, dir.filePath(QStringLiteral("saved.ledproject")), opened);
    }
};

int64_t gearLine(const ShowFigures &figures, const QString &name)
{
    for (const auto &[line, qty] : figures.gear) {
        if (line == name)
            return qty;
    }
    return 0;
}

// A window beside or beyond every panel of the Black Onyx 2 screen (60 x 8 panels of 176 px,
// 10,560 x 1,408 px) shows none of them: the screen counts the one unit a screen takes at least,
// idle, on every thread, before and after Route All and reopened, and its editor says so.
TEST_F(FiguresOnAnyThreadTest, AWindowThatShowsNoPanelCountsOneIdleUnitWhereverItIsRead)
{
    struct Case
    {
        const char *name;
        std::function<void(ScreenWall &)> window;
    };
    const Case cases[] = {
        {"as saved: height only, from the panels' bottom", [](ScreenWall &) {}},
        {"height only, far below",
         [](ScreenWall &w) {
             w.manualCanvasHeight = 1080;
             w.manualCanvasOffsetY = 5000;
         }},
        {"width only, right of the panels",
         [](ScreenWall &w) {
             w.manualCanvasHeight.reset();
             w.manualCanvasOffsetY = 0;
             w.manualCanvasWidth = 1920;
             w.manualCanvasOffsetX = 10560;
         }},
        {"width only, left of the panels",
         [](ScreenWall &w) {
             w.manualCanvasHeight.reset();
             w.manualCanvasOffsetY = 0;
             w.manualCanvasWidth = 1920;
             w.manualCanvasOffsetX = -3000;
         }},
        {"both sizes, beyond the bottom right corner",
         [](ScreenWall &w) {
             w.manualCanvasWidth = 3840;
             w.manualCanvasHeight = 2160;
             w.manualCanvasOffsetX = 10560;
             w.manualCanvasOffsetY = 1408;
         }},
        // Screens that stand in pieces on their canvas: no piece shows a panel either.
        {"a split column's two parts, the window right of the panels",
         [](ScreenWall &w) {
             w.manualCanvasHeight.reset();
             w.manualCanvasOffsetY = 0;
             w.manualCanvasWidth = 1920;
             w.manualCanvasOffsetX = 10560;
             w.canvasSplitCol = 20;
         }},
        {"bands of rows, the window far below",
         [](ScreenWall &w) {
             w.manualCanvasHeight = 1080;
             w.manualCanvasOffsetY = 5000;
             w.canvasSplitCols = 3;
         }},
        {"row sections, the window right of the panels",
         [](ScreenWall &w) {
             w.manualCanvasHeight.reset();
             w.manualCanvasOffsetY = 0;
             w.manualCanvasWidth = 1920;
             w.manualCanvasOffsetX = 10560;
             w.canvasSplitRows = 3;
         }},
    };
    const QString file = QStringLiteral("window-height-only-below-panels-bo2-60x8-SX40-units-1-or-3-by-thread.ledproject");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(dir.filePath(file));
        open(file);
        ASSERT_EQ(store.walls().size(), 1u);
        const QUuid id = store.walls().front().id;
        store.updateWall(id, c.window);
        const ScreenWall &wall = *store.findWall(id);
        ASSERT_FALSE(hasRoutablePanels(wall));
        for (const bool routed : {false, true}) {
            if (routed)
                routeAllScreens(store, wall.wiringRoutingMode);
            const ShowFigures figures = test::showFigures(store);
            ASSERT_EQ(figures.entries.size(), 1u);
            EXPECT_EQ(figures.entries.front().mainUnits, 1);
            EXPECT_EQ(figures.entries.front().routingUnits, 1);
            EXPECT_EQ(processorsNeeded(wall), 1);
            EXPECT_EQ(gearLine(figures, QStringLiteral("Brompton Tessera SX40 Processor")), 1);
            EXPECT_EQ(gearLine(figures, QStringLiteral("6' HDMI Cable")), 2);
            // The idle unit drives no port: no port, no XD box, no port cable.
            EXPECT_EQ(figures.entries.front().ports, 0);
            EXPECT_EQ(figures.entries.front().distributionUnits, 0);
            EXPECT_EQ(figures.signalPorts, 0);
            EXPECT_EQ(gearLine(figures, QStringLiteral("Ethernet Cat5e Cable")), 0);
            EXPECT_EQ(gearLine(figures, QStringLiteral("Brompton Tessera XD Distribution Unit")), 0);
            EXPECT_EQ(processorWarnings(wall), kWindowShowsNoPanelText);
            expectOneReading(routed ? "after Route All" : "before routing");
        }
    }
}

// ROE Graphite 12 × 6 on an SX40 in the two parts of its split column at 2, with redundancy,
// under a window from x = 2304, right of every panel: the one idle unit on every page, before
// and after Route All and reopened, on no port.
TEST_F(FiguresOnAnyThreadTest, ASplitScreensWindowBeyondItsPanelsCountsOneIdleUnitOnNoPort)
{
    open(QStringLiteral("graphite-12x6-split-col-2-window-beyond-panels-0-units-gear-list-no-processor.ledproject"));
    ASSERT_EQ(store.walls().size(), 1u);
    const QUuid id = store.walls().front().id;
    for (const bool routed : {false, true}) {
        if (routed)
            routeAllScreens(store, store.findWall(id)->wiringRoutingMode);
        const ScreenWall &wall = *store.findWall(id);
        const ShowFigures figures = test::showFigures(store);
        ASSERT_EQ(figures.entries.size(), 1u);
        EXPECT_EQ(figures.entries.front().mainUnits, 1);
        EXPECT_EQ(figures.entries.front().routingUnits, 1);
        EXPECT_EQ(processorsNeeded(wall), 1);
        EXPECT_EQ(figures.processorSetups, 1);
        EXPECT_EQ(gearLine(figures, QStringLiteral("Brompton Tessera SX40 Processor")), 1);
        EXPECT_EQ(portsNeeded(wall), 0.0);
        EXPECT_EQ(figures.signalPorts, 0);
        EXPECT_EQ(gearLine(figures, QStringLiteral("Ethernet Cat5e Cable")), 0);
        EXPECT_EQ(processorWarnings(wall), kWindowShowsNoPanelText);
        expectOneReading(routed ? "after Route All" : "as opened");
    }
}

// The repro shows with each lone screen given a window that shows no panel, in turn height only
// from its panels' bottom and width only from its right edge: every figure reads the same live,
// from copies on a fresh thread, and for some of the files saved and opened on a fresh thread.
// Files of more than a few thousand panels are left to the tests of their own.
TEST_F(FiguresOnAnyThreadTest, ReproShowsGivenWindowsBesideTheirPanelsReadOneFigureOnEveryThread)
{
    const QDir folder(test::reproPath(QString()));
    int opened = 0;
    for (const QFileInfo &info : folder.entryInfoList({QStringLiteral("*.ledproject")}, QDir::Files, QDir::Name)) {
        if (info.size() > 400 * 1024)
            continue;
        SCOPED_TRACE(info.fileName().toStdString());
        // Read as plain data first: only shows of a few thousand panels with a lone screen.
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        int64_t positions = 0;
        bool lone = false;
        for (const QJsonValue &value : QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("walls")).toArray()) {
            const QJsonObject wall = value.toObject();
            positions += wall.value(QStringLiteral("widthPanels")).toInteger() * wall.value(QStringLiteral("heightRows")).toInteger();
            lone = lone || (!wall.contains(QStringLiteral("processorGroupID")) && wall.value(QStringLiteral("product")).toString() != QStringLiteral("Projector"));
        }
        if (positions > 3000 || !lone)
            continue;
        // Files the program refuses (as some repro files are) have no figures to compare.
        const QString copy = dir.filePath(info.fileName());
        ASSERT_TRUE(QFile::copy(info.filePath(), copy));
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        if (!store.openProject(copy))
            continue;
        const bool beside = ++opened % 2 == 0;
        for (const ScreenWall &wall : std::vector<ScreenWall>(store.walls())) {
            if (wall.processorGroupID || !hasPanels(wall))
                continue;
            store.updateWall(wall.id, [&](ScreenWall &w) {
                w.canvasSplitCol.reset();
                w.manualCanvasWidth.reset();
                w.manualCanvasHeight.reset();
                w.manualCanvasOffsetX = w.manualCanvasOffsetY = 0;
                if (beside) {
                    w.manualCanvasWidth = 1920;
                    w.manualCanvasOffsetX = pixelWidth(w);
                } else {
                    w.manualCanvasHeight = 1080;
                    w.manualCanvasOffsetY = pixelHeight(w);
                }
            });
        }
        expectOneReading(beside ? "width only, beside the panels" : "height only, below the panels",
                         opened % 3 != 1 ? Opened::none : opened < 10 ? Opened::alsoHere : Opened::onAFreshThread);
        if (HasFailure())
            return;
    }
    EXPECT_GT(opened, 20) << "the repro shows are read from " << folder.path().toStdString();
}

} // namespace
} // namespace vm
