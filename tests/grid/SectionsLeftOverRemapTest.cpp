// ROE Graphite 30 × 2 on an SX40 in the editor's own two row sections, then 31 wide: 31 columns
// stand in sections of 16 and 15, on one unit, on a canvas of 3072 × 1536. Column 31 is driven,
// and the canvas remap file (read back by an independent reader) shows it where the second
// section takes it, with column 16 at the end of the first; so before and after Route All and
// reopened.

#include "grid/GridPngExport.h"
#include "model/CanvasLayout.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "model/plan/UnitPlanner.h"
#include "support/OpenedReproShow.h"
#include "support/PngFileChecks.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace vm {
namespace {

class SectionsLeftOverRemapTest : public test::OpenedReproShow<>
{
};

// The share of pixels of `rect` in `a` that `b` holds at `at`.
double sameShare(const QImage &a, QRect rect, const QImage &b, QPoint at)
{
    int64_t same = 0;
    for (int y = 0; y < rect.height(); ++y) {
        for (int x = 0; x < rect.width(); ++x)
            same += a.pixel(rect.x() + x, rect.y() + y) == b.pixel(at.x() + x, at.y() + y) ? 1 : 0;
    }
    return double(same) / double(rect.width() * rect.height());
}

TEST_F(SectionsLeftOverRemapTest, ColumnThirtyOneStandsInTheSecondSection)
{
    open(QStringLiteral("row-sections-graphite-30x2-then-width-31-column-31-on-no-canvas.ledproject"));
    ASSERT_EQ(store.walls().size(), 1u);
    const QUuid id = store.walls().front().id;
    store.updateWall(id, [](ScreenWall &w) { w.widthPanels = 31; });
    const QString saved = dir.filePath(QStringLiteral("saved.ledproject"));
    for (const char *stage : {"before routing", "after Route All", "reopened"}) {
        SCOPED_TRACE(stage);
        if (std::string(stage) == "after Route All")
            routeAllScreens(store, store.findWall(id)->wiringRoutingMode);
        if (std::string(stage) == "reopened") {
            ASSERT_TRUE(store.saveProject(saved));
            ASSERT_TRUE(store.openProject(saved));
        }
        const ScreenWall &wall = store.walls().front();
        ASSERT_EQ(wall.widthPanels, 31);
        ASSERT_EQ(wall.canvasSplitRows, 2);
        const ScreenWall *const alone[] = {&wall};
        EXPECT_EQ(processorsNeeded(wall), 1);
        EXPECT_EQ(unitPlan(alone).mainUnits, 1);
        EXPECT_EQ(routingUnitCount(alone), 1);
        EXPECT_EQ(canvasWidth(wall), 3072);
        EXPECT_EQ(canvasHeight(wall), 1536);

        const PngBytes png = renderCanvasRemapImage(wall, nullptr);
        ASSERT_FALSE(png.bytes.isEmpty()) << png.failure.toStdString();
        const test::PngReading remap = test::readPngBytesIndependently(png.bytes);
        ASSERT_TRUE(remap.problem.isEmpty()) << remap.problem.toStdString();
        const QImage canvas = remap.image.convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(canvas.size(), QSize(3072, 1536));

        // The screen's own picture, as the remap takes its sections from it.
        const PngPicture picture = gridPngPicture(wall, canvasRemapOptions(wall, nullptr));
        QImage screen(int(picture.width), int(picture.height), QImage::Format_RGB32);
        screen.fill(Qt::black);
        {
            QPainter painter(&screen);
            picture.paint(painter);
        }
        ASSERT_EQ(screen.size(), QSize(31 * 192, 768));
        // Column 16 ends the first section, column 31 the second; the title pill may cover a
        // little of either.
        EXPECT_GT(sameShare(screen, QRect(15 * 192, 0, 192, 768), canvas, QPoint(15 * 192, 0)), 0.9);
        EXPECT_GT(sameShare(screen, QRect(30 * 192, 0, 192, 768), canvas, QPoint(14 * 192, 768)), 0.9);
        EXPECT_GT(sameShare(screen, QRect(16 * 192, 0, 192, 768), canvas, QPoint(0, 768)), 0.9);
    }
}

} // namespace
} // namespace vm
