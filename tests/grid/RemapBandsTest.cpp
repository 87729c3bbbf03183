// The canvas remap of a screen in bands of rows side by side holds every panel its units drive
// where the processor receives it: in its band, at the place its rows have there, as much of it
// as the screen's picture shows (a manual window moves and cuts the picture). Checked through the
// written file against the screen's own picture, with the driven panels taken from the route.

#include <gtest/gtest.h>

#include "grid/ExportTestSupport.h"
#include "grid/GridPngExport.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "support/OpenedReproShow.h"
#include "support/PngFileChecks.h"
#include "support/ScreenBuilder.h"
#include "wiring/router/WiringAutoRouter.h"

#include <QImage>
#include <QPainter>

#include <set>
#include <vector>

namespace vm {
namespace {

// A driven panel's part the picture shows: where it lies in the screen's picture (the composite)
// and where it should lie on the remapped canvas.
struct DrivenPart
{
    PanelCoord panel;
    QRect inPicture;
    QRect onCanvas;
};

// Worked out from the screen's own layout: rows cut into bands of rows-over-bands each (the last
// band holding the rest); a manual window shows its rectangle of the screen, moved to the
// picture's corner. Band k is what the window shows of it, as wide as the window shows the
// screen, placed at k × (that width + gap) across from the canvas's top, its first shown pixel
// row there.
std::vector<DrivenPart> drivenParts(const ScreenWall &wall)
{
    std::set<PanelCoord> driven;
    for (const SignalPortAssignment &a : WiringAutoRouter::autoRouteSignal({wall}, wall.wiringRoutingMode, false)) {
        for (const PanelCoord &panel : a.panelChain)
            driven.insert(panel);
    }
    const int64_t pw = panelPixelWidth(wall);
    const int64_t perBand = std::max<int64_t>(wall.heightRows / wall.canvasSplitCols, 1);
    const QRect screen(0, 0, int(pixelWidth(wall)), int(pixelHeight(wall)));
    const QRect window(int(wall.manualCanvasOffsetX), int(wall.manualCanvasOffsetY),
                       int(wall.manualCanvasWidth.value_or(pixelWidth(wall) - wall.manualCanvasOffsetX)),
                       int(wall.manualCanvasHeight.value_or(pixelHeight(wall) - wall.manualCanvasOffsetY)));
    const QRect shownScreen = screen & window;
    const auto rowTop = [&](int64_t row) { return row == 0 ? 0 : int(displayRowBottom(wall, row - 1, 0)); };
    std::vector<DrivenPart> parts;
    for (const PanelCoord &panel : driven) {
        const int top = rowTop(panel.row);
        const QRect onScreen(int(panel.col * pw), top, int(pw), int(displayRowBottom(wall, panel.row, panel.col)) - top);
        const QRect shown = onScreen & window;
        EXPECT_FALSE(shown.isEmpty()) << "a driven panel outside the window: " << panel.col << "," << panel.row;
        if (shown.isEmpty())
            continue;
        const int64_t band = std::min(panel.row / perBand, wall.canvasSplitCols - 1);
        // The band's first pixel row the window shows lands on the canvas's top.
        const int bandTop = std::max(rowTop(band * perBand), shownScreen.top());
        const QPoint bandCorner(int(band * (shownScreen.width() + wall.canvasColSpacingX)), 0);
        parts.push_back({panel, shown.translated(-window.topLeft()),
                         shown.translated(bandCorner - QPoint(shownScreen.left(), bandTop))});
    }
    return parts;
}

struct Show
{
    const char *name;
    ScreenWall wall;
};

TEST(RemapBands, EveryDrivenPanelLiesInItsBandAsTheScreensPictureShowsIt)
{
    const std::vector<Show> shows{
        // Custom panels far taller than wide, a window over nine and a half columns and two
        // and a half rows, three bands over four rows: the third band is cut by the window.
        {"window cutting the third band",
         test::makeScreen(14, 4).withCustomPanels(48, 90).withProcessor(ProcessorType::colorlightX4).with([](ScreenWall &w) {
             w.canvasSplitCols = 3;
             w.manualCanvasWidth = 450;
             w.manualCanvasHeight = 234;
         })},
        // The window moved in from both edges, a gap between the bands.
        {"window moved in, bands apart",
         test::makeScreen(8, 6).withCustomPanels(40, 30).with([](ScreenWall &w) {
             w.canvasSplitCols = 2;
             w.canvasColSpacingX = 25;
             w.manualCanvasWidth = 230;
             w.manualCanvasHeight = 140;
             w.manualCanvasOffsetX = 35;
             w.manualCanvasOffsetY = 20;
         })},
        // No window, a half last row: the last band ends half a panel short.
        {"half last row", test::makeScreen(3, 4).with([](ScreenWall &w) {
             w.canvasSplitCols = 2;
             w.lastRowHalf = true;
         })},
    };
    for (const Show &show : shows) {
        SCOPED_TRACE(show.name);
        const PngBytes png = renderCanvasRemapImage(show.wall, nullptr);
        ASSERT_FALSE(png.bytes.isEmpty()) << png.failure.toStdString();
        const test::PngReading written = test::readPngBytesIndependently(png.bytes);
        ASSERT_TRUE(written.problem.isEmpty()) << written.problem.toStdString();
        const QImage file = written.image.convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(file.size(), QSize(int(canvasRemapSize(show.wall).width), int(canvasRemapSize(show.wall).height)));

        // The screen's picture without the pill, which the remap draws whole over one band.
        CompositeOptions bare = canvasRemapOptions(show.wall, nullptr);
        bare.showTitles = false;
        const QImage picture = test::screenRender(show.wall, bare);
        const std::optional<RemapPill> pill = canvasRemapPill(show.wall, canvasRemapOptions(show.wall, nullptr));
        const QRect pillRect = pill ? pill->rect.toAlignedRect().adjusted(-2, -2, 2, 2) : QRect();

        const std::vector<DrivenPart> parts = drivenParts(show.wall);
        ASSERT_FALSE(parts.empty());
        for (const DrivenPart &part : parts) {
            SCOPED_TRACE(std::to_string(part.panel.col) + "," + std::to_string(part.panel.row));
            ASSERT_TRUE(file.rect().contains(part.onCanvas));
            QImage shown = file.copy(part.onCanvas);
            QImage expected = test::regionOf(picture, part.inPicture.x(), part.inPicture.y(), part.inPicture.width(),
                                             part.inPicture.height());
            for (QImage *image : {&shown, &expected})
                QPainter(image).fillRect(pillRect.translated(-part.onCanvas.topLeft()), Qt::black);
            EXPECT_TRUE(test::sameImage(shown, expected, test::kStripEdgeTolerance, test::kCutGlyphPixels));
        }
    }
}

// The custom 487 × 3580 show (three bands over four rows under a window over nine and a half
// columns and two and a half rows): each driven panel's part lies within one band's source and
// lands where its band puts it, on a canvas that holds it. (Its file is 190 million pixels.)
using RemapBandsOpened = test::OpenedReproShow<>;

TEST_F(RemapBandsOpened, TheWindowedCustomShowPlacesEveryDrivenPanel)
{
    open(QStringLiteral("custom-487x3580-X4-window-column-sections-10-units-30-needed.ledproject"));
    const ScreenWall &wall = store.walls().front();
    const PixelSize canvas = canvasRemapSize(wall);
    const std::vector<RemapPlacement> placements = canvasRemapPlacements(wall);
    const std::vector<DrivenPart> parts = drivenParts(wall);
    std::set<int64_t> rows;
    for (const DrivenPart &part : parts) {
        SCOPED_TRACE(std::to_string(part.panel.col) + "," + std::to_string(part.panel.row));
        rows.insert(part.panel.row);
        EXPECT_TRUE(QRect(0, 0, int(canvas.width), int(canvas.height)).contains(part.onCanvas));
        const auto holding = std::find_if(placements.begin(), placements.end(), [&](const RemapPlacement &p) {
            return p.source.contains(QRectF(part.inPicture))
                   && p.target.topLeft() - p.source.topLeft() == QPointF(part.onCanvas.topLeft() - part.inPicture.topLeft())
                   && p.target.size() == p.source.size();
        });
        EXPECT_NE(holding, placements.end());
    }
    EXPECT_EQ(rows, (std::set<int64_t>{0, 1, 2})) << "the window reaches into the third row";
}

} // namespace
} // namespace vm
