// The Wiring tab's processor strip over a screen of a hundred units: the labels that fit, none
// covering another, the same ones however the strip is scrolled.

#include "wiring/draw/WiringCanvasPainter.h"

#include "model/ScreenPorts.h"
#include "support/RecordingPaintDevice.h"
#include "support/ScreenBuilder.h"
#include "support/ScreenshotFolder.h"
#include "wiring/draw/WiringCanvasGeometry.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace vm::test {
namespace {

struct StripLabel
{
    QString text;
    QRectF rect;
};

std::vector<StripLabel> stripLabels(const WiringCanvasGeometry &geometry, const WiringUnits &units, double panelW,
                                    const QRectF &exposed)
{
    const QSizeF size(double(geometry.totalColumns()) * panelW, kProcessorStripHeight);
    RecordingPaintDevice device(size);
    {
        QPainter painter(&device);
        paintProcessorStrip(painter, geometry, units, panelW, exposed);
    }
    std::vector<StripLabel> labels;
    const QRegularExpression unit(u"^SX40 #\\d+"_s);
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

} // namespace
} // namespace vm::test
