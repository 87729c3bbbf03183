// The processor zones' titles and output labels are what crews cable by: in a screen's picture
// (the grid PNG and every per-processor file cut from it) nothing is drawn over them, and none
// reaches over a neighbouring zone, so each unit's file shows exactly its zone's labels.

#include "grid/CompositeGrid.h"
#include "grid/GridPngExport.h"
#include "grid/ProcessorZones.h"
#include "store/ProjectStore.h"

#include "ExportTestSupport.h"
#include "grid/ScreenGrid.h"
#include "grid/ScreenGridGeometry.h"
#include "grid/CombinedGroupGrid.h"
#include "grid/GroupLayoutPainter.h"
#include "support/PngFileChecks.h"
#include "support/OpenedReproShow.h"
#include "support/RecordingPaintDevice.h"
#include "support/ScreenshotFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace vm {
namespace {

bool isZoneYellow(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) > 150 && qBlue(pixel) < 90;
}

// The screen's grid as the per-processor files draw it (zones three times their view size), its
// zones' labels drawn or not.
QImage gridOf(const ScreenWall &wall, GroupMembers members, bool labels)
{
    QImage image(int(gridWidth(wall)), int(gridHeight(wall)), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    GridSpec spec{wall, 1.0, false, true, false, 3.0};
    spec.unitMembers = members;
    spec.zoneLabelsApart = !labels;
    paintScreenGrid(painter, spec);
    return image;
}

class ZoneLabelsTest : public test::OpenedReproShow<>
{
};

// Graphite 20 x 8 under a window 2,688 wide from (384, 768), two SX40 units stacked: the first
// unit's title stands where the logo sits, and is drawn over it.
TEST_F(ZoneLabelsTest, ATitleWhereTheLogoSitsIsDrawnOverIt)
{
    open(QStringLiteral("window-width-only-graphite-20x8-at-384-768-card-and-design-exports-3072-png-2304.ledproject"));
    const ScreenWall wall = store.walls().front();
    QImage logo(400, 200, QImage::Format_ARGB32);
    logo.fill(QColor(200, 40, 200));
    GridExportFlags flags;
    flags.showLogo = true;
    const CompositeOptions options = perProcessorOptions(wall, &logo, flags);
    const CompositeSpec spec{wall, 1.0, options, {}};
    const PlacedOverlay overlay = compositeOverlay(spec);
    const std::optional<QRectF> logoRect = overlayLogoRect(overlaySpec(overlay, spec));
    ASSERT_TRUE(logoRect);
    const QImage picture = test::screenRender(wall, options);
    const QRect inside = logoRect->toAlignedRect().adjusted(2, 2, -2, -2) & picture.rect();
    int64_t yellow = 0;
    int64_t magenta = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            yellow += isZoneYellow(pixel) ? 1 : 0;
            magenta += pixel == qRgb(200, 40, 200) ? 1 : 0;
        }
    }
    EXPECT_GT(magenta, 0) << "the logo is not where the test looks";
    EXPECT_GT(yellow, 200) << "the unit's title is hidden under the logo";

    // Each unit's file is its region of that picture, the title over the logo included.
    const std::vector<ExportTile> tiles = perProcessorTiles(wall);
    ASSERT_EQ(tiles.size(), 2u);
    const PngRegion region = gridPngRegion(wall);
    for (const ExportTile &tile : tiles) {
        QImage file(int(tile.size.width), int(tile.size.height), QImage::Format_RGB32);
        file.fill(Qt::black);
        {
            QPainter painter(&file);
            painter.translate(-double(tile.x), -double(tile.y));
            paintComposite(painter, spec);
        }
        EXPECT_TRUE(test::sameImage(file, test::regionOf(picture, int(tile.x - region.x), int(tile.y - region.y),
                                                         file.width(), file.height()),
                                    test::kStripEdgeTolerance))
            << tile.fileName.toStdString();
    }
}

// Every member of a VX4S group driven as one picture has units one column (176 px) wide, whose
// titles ("VX4S #21") and output labels ("(1232, 0)") are wider than that at full size: each is
// drawn within its own zone, so no label pixel lies on a zone's edge, and every zone is titled.
TEST_F(ZoneLabelsTest, LabelsWiderThanTheirZoneStayInsideIt)
{
    open(QStringLiteral("zone-titles-wider-than-one-column-zones-VX4S-one-picture.ledproject"));
    const std::vector<ProcessorGroupRef> refs = store.processorGroupRefs();
    ASSERT_EQ(refs.size(), 1u);
    const GroupMembers members = refs.front().members();
    for (const ScreenWall *wall : members) {
        SCOPED_TRACE(wall->name.toStdString());
        const QImage labelled = gridOf(*wall, members, true);
        const QImage lines = gridOf(*wall, members, false);
        ASSERT_EQ(labelled.size(), lines.size());
        const ProcessorZones zones(*wall, members);
        ASSERT_GT(zones.columnZoneCount(), 2);
        // The labels' pixels: where the picture with labels differs from the one without.
        const auto labelAt = [&](int x, int y) { return labelled.pixel(x, y) != lines.pixel(x, y); };
        for (int64_t row = 0; row < zones.rowZoneCount(); ++row) {
            const int top = int(std::max<int64_t>(zones.zoneTop(row), 0));
            const int bottom = int(std::min<int64_t>(zones.zoneBottom(row), labelled.height()));
            for (int64_t column = 0; column < zones.columnZoneCount(row); ++column) {
                const int left = int(zones.zoneLeft(column, row));
                const int right = int(zones.zoneRight(column, row));
                if (left >= labelled.width() || right <= 0)
                    continue;
                int64_t inside = 0;
                for (int y = top; y < bottom; ++y) {
                    for (int x = std::max(left, 0); x < std::min(right, labelled.width()); ++x)
                        inside += labelAt(x, y) ? 1 : 0;
                    // Nothing of a label on the zone's edges.
                    for (const int edge : {left, right - 1}) {
                        if (edge > 0 && edge < labelled.width() - 1) {
                            EXPECT_FALSE(labelAt(edge, y)) << "a label over the edge at x " << edge << ", y " << y;
                        }
                    }
                    if (::testing::Test::HasFailure())
                        return;
                }
                EXPECT_GT(inside, 100) << "zone " << row << ", " << column << " has no label";
            }
        }
    }
}

// The same group's combined file, its units one 176-pixel column wide: every zone title, every
// zone's origin and every member's position is drawn, each clear of all the others as the font
// the painter draws them in lays them out ("(0, 0)" beside the first title, "(176, 0)" beside
// "VX4S 2").
TEST_F(ZoneLabelsTest, TheCombinedPictureDrawsEveryLabelClearOfTheOthers)
{
    open(QStringLiteral("zone-titles-wider-than-one-column-zones-VX4S-one-picture.ledproject"));
    const std::vector<ScreenWall> members = combinedGridMembers(store.walls());
    ASSERT_EQ(members.size(), 3u);
    GridExportFlags flags;
    flags.showProcessorZones = true;
    flags.showCoords = true;
    const CombinedGroupSpec spec = combinedGridSpec(members, nullptr, flags);
    const CombinedGroupGeometry geometry = combinedGroupGeometry(spec);
    const std::optional<CombinedZones> zones = combinedGroupZones(spec.walls);
    ASSERT_TRUE(zones);
    ASSERT_GE(zones->labels.size(), 10u);

    const PngPicture picture = combinedGridPicture(members, nullptr, flags);
    test::RecordingPaintDevice device(QSizeF(double(picture.width), double(picture.height)));
    {
        QPainter painter(&device);
        picture.paint(painter);
    }
    const std::vector<test::PaintRecord> texts = device.texts();
    QStringList drawn;
    for (const test::PaintRecord &text : texts)
        drawn << text.text;
    QStringList expected;
    for (const CombinedZones::Label &label : zones->labels) {
        expected << label.title;
        if (label.origin)
            expected << *label.origin;
    }
    for (const ScreenWall &member : members)
        expected << QStringLiteral("(%1, %2)").arg(member.groupPanelCol).arg(member.groupPanelRow);
    drawn.sort();
    expected.sort();
    EXPECT_EQ(drawn, expected);
    for (size_t i = 0; i < texts.size(); ++i) {
        for (size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(texts[i].rect.intersects(texts[j].rect))
                << texts[i].text.toStdString() << " and " << texts[j].text.toStdString();
    }
    // Each label inside the canvas and, but for the members' positions, inside its zone's columns.
    const QRectF canvas(0, 0, double(picture.width), double(picture.height));
    static const QRegularExpression unitTitle(QStringLiteral("^VX4S \\d+$"));
    for (const test::PaintRecord &text : texts) {
        EXPECT_TRUE(canvas.contains(text.rect)) << text.text.toStdString();
        if (!unitTitle.match(text.text).hasMatch())
            continue;
        const auto zone = std::find_if(zones->labels.begin(), zones->labels.end(),
                                       [&](const CombinedZones::Label &label) { return label.title == text.text; });
        ASSERT_NE(zone, zones->labels.end());
        EXPECT_GE(text.rect.left(), zone->zone.left()) << text.text.toStdString();
        EXPECT_LE(text.rect.right(), zone->zone.right()) << text.text.toStdString();
    }

    // The file itself, for looking at.
    test::ScreenshotFolder folder;
    const QString path = folder.file(combinedGridFileName(members));
    ASSERT_FALSE(writeGridPngFile(path, picture));
    EXPECT_FALSE(QImage(path).isNull());
}

// The group layout canvas of that group, from the editor's width down to a narrow one: every
// title, origin and position it draws lies clear of the others ("(0, 0)" beside the first
// title), and a narrow canvas leaves out no title.
TEST_F(ZoneLabelsTest, TheGroupLayoutCanvasDrawsItsLabelsClearOfEachOther)
{
    open(QStringLiteral("zone-titles-wider-than-one-column-zones-VX4S-one-picture.ledproject"));
    const std::vector<ProcessorGroupRef> refs = store.processorGroupRefs();
    ASSERT_EQ(refs.size(), 1u);
    const std::vector<ScreenWall> walls = store.walls();
    // The frame holds the whole group's 7,040 px, not the first member's 2,816 px window: the
    // widths give its zones the room they had over that window.
    for (const double width : {3500.0, 2250.0, 1250.0}) {
        SCOPED_TRACE(testing::Message() << width << " points wide");
        GroupLayoutInput input;
        input.walls = refs.front().walls;
        input.storeWalls = walls;
        input.containerWidth = width;
        input.containerHeight = 400;
        input.options = {.showProcessorZones = true, .showCoords = true};
        const GroupLayout layout = groupLayout(input);
        ASSERT_TRUE(layout.zones);
        const std::vector<ZoneGrid::Label> labels = layout.zones->labels();
        ASSERT_GE(labels.size(), 10u);
        test::RecordingPaintDevice device(layout.frame);
        {
            QPainter painter(&device);
            paintGroupLayout(painter, layout);
        }
        const std::vector<test::PaintRecord> texts = device.texts();
        QStringList drawn;
        for (const test::PaintRecord &text : texts)
            drawn << text.text;
        for (const ZoneGrid::Label &label : labels)
            EXPECT_TRUE(drawn.contains(label.title)) << label.title.toStdString() << " left out";
        // Every member's position the frame holds is drawn.
        for (const GroupLayout::Coordinate &coordinate : layout.coordinates) {
            if (QRectF(QPointF(0, 0), layout.frame).contains(coordinate.at)) {
                EXPECT_TRUE(drawn.contains(coordinate.text)) << coordinate.text.toStdString() << " left out";
            }
        }
        EXPECT_TRUE(drawn.contains(QStringLiteral("(0, 0)")));
        for (size_t i = 0; i < texts.size(); ++i) {
            for (size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(texts[i].rect.intersects(texts[j].rect))
                    << texts[i].text.toStdString() << " and " << texts[j].text.toStdString();
        }
    }
}

} // namespace
} // namespace vm
