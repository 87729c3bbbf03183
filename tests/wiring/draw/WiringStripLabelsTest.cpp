// The Wiring tab's processor strip over a screen of a hundred units: the labels that fit, none
// covering another, the same ones however the strip is scrolled.

#include "wiring/draw/WiringCanvasPainter.h"

#include "model/ScreenPorts.h"
#include "support/RecordingPaintDevice.h"
#include "support/ScreenBuilder.h"
#include "support/ScreenshotFolder.h"
#include "wiring/draw/WiringCanvasGeometry.h"
#include "wiring/router/WiringAutoRouter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <cmath>
#include <set>

using namespace Qt::Literals::StringLiterals;

namespace vm::test {
namespace {

struct StripLabel
{
    QString text;
    QRectF rect;
};

std::vector<StripLabel> stripLabels(const WiringCanvasGeometry &geometry, const WiringUnits &units, double panelW,
                                    const QRectF &exposed, const QString &processor = u"SX40"_s)
{
    const QSizeF size(double(geometry.totalColumns()) * panelW, kProcessorStripHeight);
    RecordingPaintDevice device(size);
    {
        QPainter painter(&device);
        paintProcessorStrip(painter, geometry, units, panelW, exposed);
    }
    std::vector<StripLabel> labels;
    const QRegularExpression unit(u"^"_s + processor + u" #\\d+"_s);
    for (const PaintRecord &record : device.texts()) {
        if (unit.match(record.text).hasMatch())
            labels.push_back({record.text, record.rect});
    }
    return labels;
}

TEST(WiringStrip, AHundredUnitsShowTheLabelsThatFitWithoutCoveringEachOther)
{
    ScreenWall wall = makeScreen(ProductType::graphite, 100, 1).withProcessor(ProcessorType::bromptonSX40);
    while (processorsNeeded(wall).value_or(0) < 100)
        ++wall.heightRows;
    const std::vector<const ScreenWall *> walls{&wall};
    const WiringCanvasGeometry geometry(walls, true);
    const WiringUnits units = wiringUnits(walls, &wall);
    ASSERT_GE(units.count, 100);
    const double panelW = 20;
    const QRectF whole(0, 0, double(geometry.totalColumns()) * panelW, kProcessorStripHeight);
    const std::vector<StripLabel> labels = stripLabels(geometry, units, panelW, whole);
    EXPECT_GE(labels.size(), 4u);
    EXPECT_LT(labels.size(), 100u);
    for (size_t i = 0; i < labels.size(); ++i) {
        for (size_t j = i + 1; j < labels.size(); ++j) {
            const QRectF common = labels[i].rect.intersected(labels[j].rect);
            EXPECT_FALSE(common.width() > 0.01 && common.height() > 0.01)
                << labels[i].text.toStdString() << " and " << labels[j].text.toStdString();
        }
    }

    // Scrolled to its right half, the strip shows the same labels there.
    const QRectF right(whole.width() / 2, 0, whole.width() / 2, kProcessorStripHeight);
    QStringList expected;
    for (const StripLabel &label : labels) {
        if (label.rect.left() >= right.left())
            expected << label.text;
    }
    QStringList shown;
    for (const StripLabel &label : stripLabels(geometry, units, panelW, right)) {
        if (label.rect.left() >= right.left())
            shown << label.text;
    }
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(shown, expected);

    // For looking at.
    QImage image(whole.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        paintProcessorStrip(painter, geometry, units, panelW, whole);
    }
    ScreenshotFolder folder;
    image.save(folder.file(u"hundred-unit-strip.png"_s));
}

// A 21 × 13 ROE Graphite screen on a VX4S stands in bands of columns, the last band one column
// wide at the strip's end: its label, wider than the column, is moved in, not cut off by the edge.
TEST(WiringStrip, ALabelWiderThanTheUnitAtTheStripsEndStaysWhole)
{
    ScreenWall wall = makeScreen(ProductType::graphite, 21, 13).withProcessor(ProcessorType::novaVX4S).withRedundancy(true);
    wall.wiringRoutingMode = WiringRoutingMode::blRowMajor;
    const std::vector<const ScreenWall *> walls{&wall};
    const double panelW = 20;
    const double width = 21 * panelW;
    for (const bool front : {true, false}) {
        const WiringCanvasGeometry geometry(walls, front);
        const QRectF whole(0, 0, width, kProcessorStripHeight);
        const std::vector<StripLabel> labels =
            stripLabels(geometry, wiringUnits(walls, &wall), panelW, whole, u"VX4S"_s);
        ASSERT_GE(labels.size(), 2u) << "front " << front;
        bool atAnEnd = false;
        for (const StripLabel &label : labels) {
            EXPECT_GE(label.rect.left(), -0.5) << label.text.toStdString() << ", front " << front;
            EXPECT_LE(label.rect.right(), width + 0.5) << label.text.toStdString() << ", front " << front;
            atAnEnd = atAnEnd || label.rect.left() < panelW || label.rect.right() > width - panelW;
        }
        EXPECT_TRUE(atAnEnd) << "the one-column band's label, front " << front;
    }
}

// A 4 × 6 ROE Graphite screen on an SX40 is taller than one unit's canvas: routed, its two units
// stand one above the other over the same columns. The strip names the upper one; the lower one
// is named on the canvas under the cut the canvas draws between them, where its panels begin.
TEST(WiringStrip, UnitsStackedInRowsHaveTheirOwnLabelsAndACutBetweenThem)
{
    ScreenWall wall = makeScreen(ProductType::graphite, 4, 6).withProcessor(ProcessorType::bromptonSX40);
    wall.signalWiring = SignalWiringData{WiringAutoRouter::autoRouteSignal({wall}, wall.wiringRoutingMode, false)};
    std::set<int64_t> used;
    for (const SignalPortAssignment &a : wall.signalWiring->assignments)
        used.insert(a.portID.processorIndex);
    ASSERT_EQ(used, (std::set<int64_t>{0, 1}));

    const std::vector<const ScreenWall *> walls{&wall};
    const WiringCanvasGeometry geometry(walls, true);
    const WiringUnits units = wiringUnits(walls, &wall);
    EXPECT_TRUE(units.boundaryColumns.empty());
    EXPECT_EQ(units.labels, (std::vector<std::vector<QString>>{{u"SX40 #1"_s, u"SX40 #2"_s}}));
    ASSERT_EQ(units.rowCuts.size(), 1u);
    EXPECT_EQ(units.rowCuts[0].firstColumn, 0);
    EXPECT_EQ(units.rowCuts[0].endColumn, 4);
    // On a row edge, where the lower unit's first panels begin.
    double lowerTop = 1e9;
    for (const SignalPortAssignment &a : wall.signalWiring->assignments) {
        for (const PanelCoord &p : a.panelChain) {
            if (a.portID.processorIndex == 1)
                lowerTop = std::min(lowerTop, geometry.panelRect(0, p.col, p.row, 1.0).top());
        }
    }
    EXPECT_DOUBLE_EQ(units.rowCuts[0].y, lowerTop);
    EXPECT_GT(lowerTop, 0);

    // The strip names the upper unit over the columns; the lower one is named on the canvas
    // where its panels begin, not beside the upper one as if it stood to its right.
    const double panelW = 60;
    const QRectF whole(0, 0, double(geometry.totalColumns()) * panelW, kProcessorStripHeight);
    for (const bool front : {true, false}) {
        const WiringCanvasGeometry seen(walls, front);
        const std::vector<StripLabel> labels = stripLabels(seen, wiringUnits(walls, &wall), panelW, whole);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0].text, u"SX40 #1"_s);
    }
    ASSERT_EQ(units.placed.size(), 2u);
    const auto lower = std::find_if(units.placed.begin(), units.placed.end(),
                                    [](const WiringUnits::UnitLabel &l) { return l.text == u"SX40 #2"_s; });
    ASSERT_NE(lower, units.placed.end());
    EXPECT_FALSE(lower->inStrip);
    EXPECT_DOUBLE_EQ(lower->top, lowerTop);
    EXPECT_EQ(lower->firstColumn, 0);
    EXPECT_EQ(lower->endColumn, 4);

    // The canvas: the cut is drawn along its row, and only there.
    const auto render = [&](const WiringUnits &shown) {
        const WiringChains chains(geometry, &wall, WiringMode::signal, shown);
        const WiringCanvasScene scene{geometry, chains, panelW, std::nullopt, std::nullopt, nullptr, std::nullopt};
        QImage image(geometry.canvasSize(panelW).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        paintWiringCanvas(painter, scene, QRectF(QPointF(), geometry.canvasSize(panelW)));
        painter.end();
        return image;
    };
    WiringUnits uncut = units;
    uncut.rowCuts.clear();
    for (WiringUnits::UnitLabel &label : uncut.placed)
        label.text.clear();
    const QImage with = render(units), without = render(uncut);
    const int y = int(lowerTop * panelW);
    int changedOnRow = 0, changedBelow = 0, changedElsewhere = 0;
    for (int row = 0; row < with.height(); ++row) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, row) == without.pixel(x, row))
                continue;
            (std::abs(row - y) <= 2 ? changedOnRow : row > y && row < y + 2 * int(kProcessorStripHeight) ? changedBelow : changedElsewhere) += 1;
        }
    }
    // Dashed across the four columns, the lower unit's name just under it.
    EXPECT_GT(changedOnRow, int(2 * panelW));
    EXPECT_GT(changedBelow, 0);
    EXPECT_EQ(changedElsewhere, 0);

    ScreenshotFolder folder;
    with.save(folder.file(u"stacked-units-canvas.png"_s));
}

} // namespace
} // namespace vm::test
