// The title pill laid over a picture keeps off the labels it would cover: the panel numbers of
// the canvas remap file and of the combined group file, and the section titles and places of the
// editor's split preview. Each picture is drawn through its real painter onto a recording device,
// and the pill is checked against the text boxes the painter drew, whatever the fonts.

#include "grid/CombinedGroupGrid.h"
#include "grid/GridPngExport.h"
#include "grid/LabelPlacement.h"
#include "grid/WallPreview.h"
#include "support/OpenedReproShow.h"
#include "support/RecordingPaintDevice.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QRegularExpression>

#include <map>

using namespace Qt::Literals::StringLiterals;

namespace vm::test {
namespace {

bool cover(const QRectF &a, const QRectF &b)
{
    const QRectF common = a.intersected(b);
    return common.width() > 0.01 && common.height() > 0.01;
}

// The texts drawn that name panels ("3.4") or a section's title and place ("Band 2", "out (1920, 0)").
std::vector<PaintRecord> labelsDrawn(const RecordingPaintDevice &device)
{
    static const QRegularExpression label(u"^(\\d+\\.\\d+|Band \\d+|Row \\d+|out \\(\\d+, \\d+\\))$"_s);
    std::vector<PaintRecord> labels;
    for (const PaintRecord &record : device.texts()) {
        if (label.match(record.text).hasMatch())
            labels.push_back(record);
    }
    return labels;
}

void expectClear(const QRectF &pill, const std::vector<PaintRecord> &labels)
{
    ASSERT_FALSE(labels.empty());
    for (const PaintRecord &label : labels)
        EXPECT_FALSE(cover(pill, label.rect)) << label.text.toStdString() << " under the pill";
}

TEST(PillOffLabels, ABoxMovesTheLeastWayOffTheLabelsWithinItsBounds)
{
    const QRectF bounds(0, 0, 100, 100);
    // Two rows of labels across the width, at 20–30 and 60–70.
    const std::vector<QRectF> rows{QRectF(0, 20, 100, 10), QRectF(0, 60, 100, 10)};
    struct Case
    {
        const char *what;
        QRectF box;
        std::vector<QRectF> labels;
        QRectF bounds;
        QRectF placed;
    };
    const Case cases[] = {
        {"clear where asked", QRectF(10, 35, 50, 20), rows, bounds, QRectF(10, 35, 50, 20)},
        {"over the lower row: up", QRectF(10, 50, 50, 15), rows, bounds, QRectF(10, 44, 50, 15)},
        {"over the upper row: down", QRectF(10, 26, 50, 15), rows, bounds, QRectF(10, 31, 50, 15)},
        {"labels beside it do not count", QRectF(10, 15, 50, 20), {QRectF(70, 20, 30, 10)}, bounds,
         QRectF(10, 15, 50, 20)},
        {"too tall for any gap: where asked", QRectF(10, 10, 50, 40), rows, bounds, QRectF(10, 10, 50, 40)},
        {"below has no room within the bounds: up", QRectF(10, 62, 50, 20), rows, QRectF(0, 0, 100, 90),
         QRectF(10, 39, 50, 20)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(boxClearOf(c.box, c.labels, c.bounds, 1.0), c.placed);
    }
}

class PillOffLabelsInPictures : public OpenedReproShow<>
{
};

// The banded ROE Graphite 10 × 6: its remap file and the editor's preview at several sizes.
TEST_F(PillOffLabelsInPictures, TheRemapPillKeepsOffPanelNumbersAndThePreviewsSectionLabels)
{
    open(u"bands-graphite-10x6-SX40-2-bands-redundancy-off-routed-2-SX40-1-does.ledproject"_s);
    const ScreenWall wall = store.walls().front();
    ASSERT_TRUE(hasCanvasSplit(wall));

    const CompositeOptions options = canvasRemapOptions(wall, nullptr);
    const PngPicture picture = canvasRemapPicture(wall, options);
    RecordingPaintDevice file(QSizeF(double(picture.width), double(picture.height)));
    {
        QPainter painter(&file);
        picture.paint(painter);
    }
    const std::optional<RemapPill> pill = canvasRemapPill(wall, options);
    ASSERT_TRUE(pill);
    ASSERT_NE(file.findText(pill->title), std::nullopt);
    expectClear(pill->rect, labelsDrawn(file));

    for (const QSizeF area : {QSizeF(700, 500), QSizeF(520, 300), QSizeF(1100, 700), QSizeF(300, 600)}) {
        SCOPED_TRACE(testing::Message() << area.width() << " x " << area.height());
        const WallPreviewGeometry geometry = wallPreviewGeometry(wall, area, 1.0);
        RecordingPaintDevice preview(geometry.contentSize);
        {
            QPainter painter(&preview);
            paintWallPreview(painter, wall, geometry);
        }
        const std::optional<WallPreviewPill> shown = wallPreviewPill(wall, geometry);
        ASSERT_TRUE(shown);
        expectClear(shown->rect(), labelsDrawn(preview));
    }
}

// The one-picture VX4S group: the group's pill in its combined file.
TEST_F(PillOffLabelsInPictures, TheCombinedPillKeepsOffTheMembersPanelNumbers)
{
    open(u"zone-titles-wider-than-one-column-zones-VX4S-one-picture.ledproject"_s);
    const std::vector<ScreenWall> members = store.walls();
    GridExportFlags flags;
    flags.showPill = true;
    flags.showPanelLabels = true;
    const CombinedGroupSpec spec = combinedGridSpec(members, nullptr, flags);
    const CombinedGroupGeometry geometry = combinedGroupGeometry(spec);
    RecordingPaintDevice file(geometry.canvasSize());
    {
        QPainter painter(&file);
        paintCombinedGroupGrid(painter, spec);
    }
    const OverlaySpec overlay = combinedOverlaySpec(spec, geometry);
    ASSERT_TRUE(overlay.content.showTitles);
    const QRectF pill = overlayPillRect(overlay);
    expectClear(pill, labelsDrawn(file));
    // The pill is grabbed where it is drawn.
    const DragHandles handles = overlayDragHandles(overlay, OverlayCallbacks{[](QPointF) {}, {}, {}});
    ASSERT_FALSE(handles.empty());
    EXPECT_TRUE(handles.front().box.contains(pill.center()));
}

} // namespace
} // namespace vm::test
