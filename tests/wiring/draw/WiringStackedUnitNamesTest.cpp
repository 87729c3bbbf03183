// The names of units that begin below others on the Wiring tab's canvas, in the one-picture VX4S
// show whose lower row of units stands one column each: no name covers another, worked out with
// a fixed measure (no font can move it) and drawn through the real painter with the real one.

#include "wiring/draw/WiringCanvasPainter.h"

#include "grid/AnchoredText.h"
#include "support/OpenedReproShow.h"
#include "support/RecordingPaintDevice.h"
#include "wiring/draw/WiringCanvasGeometry.h"
#include "wiring/router/WiringTabRoutes.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QRegularExpression>

#include <functional>
#include <string>
#include <thread>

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

// The names as exact text: the placement kept is the same arithmetic on the same inputs, so its
// figures match to the last bit.
std::vector<std::string> described(const std::vector<StackedUnitLabel> &names)
{
    std::vector<std::string> lines;
    for (const StackedUnitLabel &name : names)
        lines.push_back(QStringLiteral("%1 %2 %3 %4 %5 %6")
                            .arg(name.text)
                            .arg(name.size, 0, 'g', 17)
                            .arg(name.box.x(), 0, 'g', 17)
                            .arg(name.box.y(), 0, 'g', 17)
                            .arg(name.box.width(), 0, 'g', 17)
                            .arg(name.box.height(), 0, 'g', 17)
                            .toStdString());
    return lines;
}

// The placement worked out on every paint before it was kept: the painter's font at the scale.
std::vector<std::string> placedAfresh(const WiringCanvasGeometry &geometry, const WiringUnits &units, double panelW,
                                      double scale)
{
    const QFont font = systemFont(QFont::DemiBold);
    return described(stackedUnitLabels(geometry, units, panelW, [&](const QString &text, double at) {
        return anchoredTextSize(text, font, at, scale);
    }));
}

// The names a canvas keeps from one paint to the next are those worked out afresh for the scene
// painted, through edits of the screens, routes, zooms, view sides and device scales, each view
// asked after another: a placement kept past a change of what it reads shows stale names.
TEST_F(WiringStackedUnitNames, KeptNamesAreThoseWorkedOutAfreshThroughEveryChange)
{
    open(QString::fromLatin1(kShow));
    // The second screen's units stand one column each, one above the other.
    const QUuid tall = store.walls()[1].id;
    struct Step
    {
        const char *name;
        std::function<void()> change;
    };
    const std::vector<Step> steps{
        {"opened", [] {}},
        {"second screen 3 panels narrower",
         [&] { store.updateWall(tall, [](ScreenWall &wall) { wall.widthPanels -= 3; }); }},
        {"routed from the top left, row by row", [&] { routeAllScreens(store, WiringRoutingMode::tlRowMajor); }},
        {"second screen 2 rows taller", [&] { store.updateWall(tall, [](ScreenWall &wall) { wall.heightRows += 2; }); }},
    };
    struct View
    {
        bool front;
        double panelW;
        double scale;
    };
    // A zoom in and back out, the rear view, a display at twice the pixels.
    const std::vector<View> views{{true, 20, 1}, {true, 40, 1}, {true, 20, 1}, {false, 20, 1},
                                  {false, 90, 1}, {true, 20, 2}, {true, 20, 1}};
    std::vector<std::string> before;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        const std::vector<const ScreenWall *> shown = walls();
        const WiringUnits units = wiringUnits(shown, shown.front());
        for (const View &view : views) {
            SCOPED_TRACE(testing::Message() << view.panelW << (view.front ? " front" : " back") << " x" << view.scale);
            const WiringCanvasGeometry geometry(shown, view.front);
            const std::vector<std::string> expected = placedAfresh(geometry, units, view.panelW, view.scale);
            ASSERT_FALSE(expected.empty());
            EXPECT_EQ(described(*keptStackedUnitLabels(geometry, units, view.panelW, view.scale)), expected);
        }
        // Each change moves the names: the kept ones above followed it.
        const std::vector<std::string> now = placedAfresh(WiringCanvasGeometry(shown, true), units, 20, 1);
        EXPECT_NE(now, before);
        before = now;
    }

    // The same units changed in place, at the same address: a name's text, then a unit's top.
    const std::vector<const ScreenWall *> shown = walls();
    const WiringCanvasGeometry geometry(shown, true);
    WiringUnits units = wiringUnits(shown, shown.front());
    const auto stacked = std::find_if(units.placed.begin(), units.placed.end(),
                                      [](const WiringUnits::UnitLabel &label) { return !label.inStrip; });
    ASSERT_NE(stacked, units.placed.end());
    for (const std::function<void()> &change : std::vector<std::function<void()>>{
             [&] { stacked->text = u"VX4S #999"_s; }, [&] { stacked->top += 0.5; }}) {
        const std::vector<std::string> was = described(*keptStackedUnitLabels(geometry, units, 40, 1));
        change();
        const std::vector<std::string> expected = placedAfresh(geometry, units, 40, 1);
        EXPECT_NE(expected, was);
        EXPECT_EQ(described(*keptStackedUnitLabels(geometry, units, 40, 1)), expected);
    }

    // What the painter draws after all that is what a thread that painted nothing before draws.
    const auto drawnTexts = [&] {
        const QSizeF size = geometry.canvasSize(40);
        RecordingPaintDevice device(size);
        {
            QPainter painter(&device);
            paintStackedUnitLabels(painter, geometry, units, 40, QRectF(QPointF(), size));
        }
        std::vector<std::string> drawn;
        for (const PaintRecord &record : device.texts())
            drawn.push_back(QStringLiteral("%1 %2 %3").arg(record.text).arg(record.rect.x()).arg(record.rect.y()).toStdString());
        return drawn;
    };
    const std::vector<std::string> kept = drawnTexts();
    std::vector<std::string> fresh;
    std::thread([&] { fresh = drawnTexts(); }).join();
    EXPECT_FALSE(kept.empty());
    EXPECT_EQ(kept, fresh);
}

} // namespace
} // namespace vm::test
