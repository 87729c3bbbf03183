// The names of units that begin below others on the Wiring tab's canvas, in the one-picture VX4S
// show whose lower row of units stands one column each: no name covers another, worked out with
// a fixed measure (no font can move it) and drawn through the real painter with the real one.

#include "wiring/draw/WiringCanvasPainter.h"

#include "grid/AnchoredText.h"
#include "support/OpenedReproShow.h"
#include "support/RecordingPaintDevice.h"
#include "wiring/draw/WiringCanvasGeometry.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace vm::test {
namespace {

constexpr char kShow[] = "zone-titles-wider-than-one-column-zones-VX4S-one-picture.ledproject";

// Characters 0.6 of the size wide, lines 1.2 of it tall.
QSizeF fixedMeasure(const QString &text, double size)
{
    return {0.6 * size * double(text.size()), 1.2 * size};
}

bool cover(const QRectF &a, const QRectF &b)
{
    const QRectF common = a.intersected(b);
    return common.width() > 0.01 && common.height() > 0.01;
}

class WiringStackedUnitNames : public OpenedReproShow<>
{
protected:
    std::vector<const ScreenWall *> walls() const
    {
        std::vector<const ScreenWall *> shown;
        for (const ScreenWall &wall : store.walls())
            shown.push_back(&wall);
        return shown;
    }
};

TEST_F(WiringStackedUnitNames, NamesOfOneColumnUnitsStackedUnderOthersCoverNone)
{
    open(QString::fromLatin1(kShow));
    const std::vector<const ScreenWall *> shown = walls();
    const WiringUnits units = wiringUnits(shown, shown.front());
    std::vector<QString> stacked;
    for (const WiringUnits::UnitLabel &label : units.placed) {
        if (!label.inStrip)
            stacked.push_back(label.text);
    }
    ASSERT_FALSE(stacked.empty());

    // The fixed measure: at 20 points a panel each name, wider than its column, keeps the least
    // size and so reaches its neighbours; every other one shows. At 40 each fits its column drawn
    // smaller, and all show.
    struct Case
    {
        double panelW;
        bool front;
        size_t shownEvery;
    };
    for (const Case c : {Case{20, true, 2}, Case{20, false, 2}, Case{40, true, 1}, Case{40, false, 1}}) {
        SCOPED_TRACE(testing::Message() << c.panelW << (c.front ? " front" : " back"));
        const WiringCanvasGeometry geometry(shown, c.front);
        const std::vector<StackedUnitLabel> names = stackedUnitLabels(geometry, units, c.panelW, fixedMeasure);
        ASSERT_FALSE(names.empty());
        for (size_t i = 0; i < names.size(); ++i) {
            for (size_t j = i + 1; j < names.size(); ++j)
                EXPECT_FALSE(cover(names[i].box, names[j].box)) << names[i].text.toStdString() << " and "
                                                                 << names[j].text.toStdString();
        }
        // Their count: a row of one-column units named every `shownEvery`.
        EXPECT_EQ(names.size(), (stacked.size() + c.shownEvery - 1) / c.shownEvery);
    }

    // The real painter with the real fonts: what it draws is what the geometry says, none covering
    // another.
    for (const double panelW : {14.0, 20.0, 40.0, 90.0}) {
        SCOPED_TRACE(panelW);
        const WiringCanvasGeometry geometry(shown, true);
        const QSizeF size = geometry.canvasSize(panelW);
        RecordingPaintDevice device(size);
        {
            QPainter painter(&device);
            paintStackedUnitLabels(painter, geometry, units, panelW, QRectF(QPointF(), size));
        }
        std::vector<PaintRecord> drawn;
        for (const PaintRecord &record : device.texts()) {
            if (QRegularExpression(u"^VX4S #\\d+$"_s).match(record.text).hasMatch())
                drawn.push_back(record);
        }
        ASSERT_FALSE(drawn.empty());
        for (size_t i = 0; i < drawn.size(); ++i) {
            for (size_t j = i + 1; j < drawn.size(); ++j)
                EXPECT_FALSE(cover(drawn[i].rect, drawn[j].rect))
                    << drawn[i].text.toStdString() << " and " << drawn[j].text.toStdString();
        }
        QStringList names;
        for (const PaintRecord &record : drawn)
            names << record.text;
        // The painter's own font and measure, on a device of one pixel a point.
        const QFont font = systemFont(QFont::DemiBold);
        const UnitLabelMeasure measure = [&](const QString &text, double at) {
            return anchoredTextSize(text, font, at, 1.0);
        };
        QStringList expected;
        for (const StackedUnitLabel &label : stackedUnitLabels(geometry, units, panelW, measure))
            expected << label.text;
        EXPECT_EQ(names, expected);
    }
}

} // namespace
} // namespace vm::test
