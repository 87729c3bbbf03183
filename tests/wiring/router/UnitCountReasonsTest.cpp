// A count of two units or more comes with a reason, every figure in it is so, and the reason's own
// figures give that count as a crew reads them: the ports over the port limit, the pixels over a
// unit's, the sizes over the raster (across times down) and the units a reason names. Read on
// plain screens, on screens under windows larger than the raster in each canvas layout, on the
// shows as opened, after Route All, saved and opened again, and on a fresh thread.

#include <gtest/gtest.h>

#include "support/GeneratedGroup.h"
#include "support/CombinedGroup.h"
#include "support/GeneratedLoneScreen.h"
#include "support/LoneScreenRuns.h"
#include "support/OpenedReproShow.h"
#include "support/SeededGenerator.h"
#include "support/ShowFigures.h"
#include "support/TestSupport.h"
#include "support/UnitRaster.h"
#include "support/WindowPastTheRaster.h"

#include "model/Numeric.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"
#include "model/ProductType.h"
#include "model/PanelGrid.h"
#include "model/ScreenPorts.h"
#include "model/SignalInfrastructure.h"
#include "model/SignalSectionTexts.h"
#include "model/UnwiredPanels.h"
#include "model/plan/CanvasZones.h"
#include "model/plan/UnitPlanner.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"
#include "wiring/router/WiringSidebarFigures.h"
#include "wiring/router/WiringTabRoutes.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <optional>
#include <string>

namespace vm {
namespace {

// The fewest units the figures of `reason` give, as a crew reads them: the ports over the port
// limit, the pixels over a unit's, the sizes over the raster (across times down, part by part for
// a split column's "part N: " figures; those of bands of rows and row sections on their own) and
// the units a reason names ("2 + 1 units" their sum).
int64_t unitsTheFiguresGive(const ScreenWall &wall, const QString &reason)
{
    static const QRegularExpression ports(QStringLiteral("^(\\d+) ports > (\\d+) port limit$"));
    static const QRegularExpression wide(QStringLiteral("(\\d+)px wide > (\\d+)px raster limit"));
    static const QRegularExpression tall(QStringLiteral("(\\d+)px tall > (\\d+)px raster limit"));
    static const QRegularExpression named(QStringLiteral("([\\d +]+) units"));
    static const QRegularExpression part(QStringLiteral("^part (\\d+): "));
    const auto over = [](const QRegularExpressionMatch &m) {
        return ceilDivide(m.captured(1).toLongLong(), m.captured(2).toLongLong());
    };
    int64_t given = 1;
    std::map<QString, std::pair<int64_t, int64_t>> rasters; // across and down, by part
    static const QRegularExpression routed(
        QStringLiteral("^routed .*, the chains take (?:(\\d+) ports > (\\d+) port limit of one unit|(\\d+) units); "));
    for (const QString &text : reason.split(QStringLiteral(" \u00B7 "))) {
        // The direction routed: its own figure, not the other direction's fewer units after it.
        if (const QRegularExpressionMatch m = routed.match(text); m.hasMatch()) {
            given = std::max<int64_t>(given, m.captured(3).isEmpty() ? over(m) : m.captured(3).toLongLong());
            continue;
        }
        auto &[across, down] = rasters.try_emplace(part.match(text).captured(1), 1, 1).first->second;
        if (const QRegularExpressionMatch m = ports.match(text); m.hasMatch())
            given = std::max(given, over(m));
        if (text.startsWith(QStringLiteral("total pixels exceed")))
            given = std::max(given, ceilDivide(totalPixels(wall), pixelCapacityPerUnit(wall.processorType)));
        // Bands of rows side by side and row sections stacked: their sizes give units on their
        // own, as pieces beside the largest, or of other widths, need not take as many.
        const bool pieces = text.startsWith(QStringLiteral("bands of rows ")) || text.startsWith(QStringLiteral("row sections "));
        if (const QRegularExpressionMatch m = wide.match(text); m.hasMatch()) {
            int64_t &axis = pieces ? given : across;
            axis = std::max(axis, over(m));
        }
        if (const QRegularExpressionMatch m = tall.match(text); m.hasMatch()) {
            int64_t &axis = pieces ? given : down;
            axis = std::max(axis, over(m));
        }
        if (const QRegularExpressionMatch m = named.match(text); m.hasMatch()) {
            int64_t sum = 0;
            for (const QString &term : m.captured(1).split(QLatin1Char('+')))
                sum += term.trimmed().toLongLong();
            given = std::max(given, sum);
        }
    }
    for (const auto &[name, raster] : rasters)
        given = std::max(given, raster.first * raster.second);
    return given;
}

void expectTheReasonGivesTheCount(const ScreenWall &wall, const std::string &when)
{
    const std::optional<int64_t> units = processorsNeeded(wall);
    ASSERT_TRUE(units.has_value()) << when;
    if (*units < 2)
        return;
    const std::optional<QString> reason = processorWarnings(wall);
    ASSERT_TRUE(reason.has_value()) << when << ": " << *units << " units and no reason";
    EXPECT_EQ(unitsTheFiguresGive(wall, *reason), *units) << when << ": \"" << reason->toStdString() << '"';
}

class UnitCountReasons : public test::OpenedReproShow<>
{
};

// Rows of panels routed row by row, one row line a port: on one unit the rows of 20 Black Onyx 3
// (414,720 px of a port's 655,360) take 6 of an X4's 4 ports, the rows of 18 (373,248 px) 6 too,
// and the rows of 14 RD(O)3 13 of a VX1000's 10; two units of half the columns each take 2 and 5.
// One unit's pixels, raster and ports would hold the panels in other chains: column by column one
// unit does, and the reason says what binds row by row. The rows of 81 RD(O)4L (30 + 30 + 21
// panels a port, 14 rows, each chain with its backup) take 84 ports of an X20's 20 on one unit:
// 5 units, where column by column 4 do.
// (The first two once read only the whole-panels text, whose limits all fit one unit. All four
// once said "no fewer hold them" beside the direction that takes fewer.)
TEST_F(UnitCountReasons, RowByRowScreensSayWhatTakesTheirUnitsAndWhatColumnsTake)
{
    struct Row
    {
        const char *file;
        int64_t units;
        const char *reason;
    };
    const Row rows[] = {
        {"l2-black-onyx3-20x6-x4-2-units-no-reason.ledproject", 2,
         "whole panels as the route chains them take 2 units of 16384 \u00D7 8192px, "
         "2621440 px and 4 ports each \u00B7 routed row by row, the chains take 6 ports > 4 port limit of one unit; "
         "column by column 1 unit"},
        {"l2-rdo3-14x13-vx1000-2-units-no-reason.ledproject", 2,
         "whole panels as the route chains them take 2 units of 10000 \u00D7 8192px, "
         "4650000 px and 10 ports each \u00B7 routed row by row, the chains take 13 ports > 10 port limit of one "
         "unit; column by column 1 unit"},
        {"direction-x4-bo3-18x6-rows-2-units-columns-1.ledproject", 2,
         "whole panels as the route chains them take 2 units of 16384 \u00D7 8192px, "
         "2621440 px and 4 ports each \u00B7 routed row by row, the chains take 6 ports > 4 port limit of one unit; "
         "column by column 1 unit"},
        {"x20-rdo4L-81x14-redundant-5-units-4-hold-it.ledproject", 5,
         "78 ports > 20 port limit \u00B7 total pixels exceed X20 budget \u00B7 whole panels as the route chains "
         "them take 5 units of 16384 \u00D7 8192px, 13000000 px and 20 ports each \u00B7 "
         "routed row by row, the chains take 84 ports > 20 port limit of one unit; column by column 4 units"},
        // Carbon 8 50 x 10 under a 4,538 x 1,115 window on M2s, column by column: the ports the
        // listed figures give are the count, and row by row takes one unit fewer. (It once left
        // the other direction out wherever the listed figures gave the count.)
        {"m2-carbon8-50x10-window-4538x1115-routed-5-units-row-by-row-4-no-direction-text.ledproject", 5,
         "18 ports > 4 port limit \u00B7 total pixels exceed M2 budget \u00B7 3600px wide > 1920px raster limit \u00B7 "
         "1152px tall > 1080px raster limit \u00B7 routed column by column, the chains take 18 ports > 4 port limit "
         "of one unit; row by row 4 units"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.file);
        checkOpenedRoutedAndReopened(QString::fromUtf8(row.file), [&](const char *when) {
            ASSERT_EQ(store.walls().size(), 1u);
            const ScreenWall &wall = store.walls().front();
            EXPECT_EQ(processorsNeeded(wall), row.units) << when;
            EXPECT_EQ(processorWarnings(wall), QString::fromUtf8(row.reason)) << when;
            expectTheReasonGivesTheCount(wall, when);
        });
        test::expectOneReading(store, dir.filePath(QStringLiteral("again.ledproject")), test::Opened::onAFreshThread);
    }
}

// A panel taller than the raster: no unit takes it whole, whatever the count. Custom 200 x 1,200
// px panels on an M2 (1,080 px raster), four side by side: 1 unit, which runs over its raster; the
// editor, the card, the Wiring sidebar and the pages that list entries say so, as they say a
// panel above a port's budget, as opened, after Route All and reopened.
// (It once read no word anywhere.)
TEST_F(UnitCountReasons, APanelPastTheRasterIsNamedWhateverTheCount)
{
    const QString panel = QStringLiteral("a panel is 1200 px tall, a processor's raster 1080 px");
    checkOpenedRoutedAndReopened(QStringLiteral("m2-custom-200x1200-4x1-panel-taller-than-raster-1-unit-no-reason.ledproject"),
                                 [&](const char *when) {
                                     SCOPED_TRACE(when);
                                     ASSERT_EQ(store.walls().size(), 1u);
                                     const ScreenWall &wall = store.walls().front();
                                     const ScreenWall *const alone[] = {&wall};
                                     EXPECT_EQ(processorsNeeded(wall), 1);
                                     EXPECT_EQ(processorWarnings(wall), panel);
                                     EXPECT_EQ(signalInfrastructureCard(wall, store.walls()).cells.front().warningNote, panel);
                                     EXPECT_EQ(signalWiringWarning(alone).text, panel);
                                     EXPECT_EQ(processorUnitWarnings(store.processorGroupRefs()),
                                               std::vector<QString>{wall.name + QStringLiteral(": ") + panel});
                                 });
}

// Generated lone screens on every processor, a spread of products and custom panels, every
// routing direction and formula, with and without redundancy.
TEST(UnitCountReasonsSweep, EveryCountOfTwoOrMoreHasAReasonWhoseFiguresGiveIt)
{
    using Generator = test::SeededGenerator;
    for (uint64_t seed = 1; seed <= test::showCount(150); ++seed) {
        Generator gen(seed * 104729);
        ScreenWall wall = test::generatedLoneScreen(gen);
        wall.wiringRoutingMode = gen.anyCase<WiringRoutingMode>();
        for (const ProcessorType processor : allCases<ProcessorType>()) {
            ScreenWall on = wall;
            on.processorType = processor;
            // As a Helios's editor leaves it: signal redundancy in a loop mode, no backup Helios.
            if (processor == ProcessorType::megapixelHelios) {
                on.heliosRedundancyMode = on.redundancy ? HeliosRedundancyMode::tileLink : HeliosRedundancyMode::none;
                on.processorRedundancy = false;
            }
            const std::string what = "seed " + std::to_string(seed) + ": " + std::to_string(on.widthPanels) + " x "
                                     + std::to_string(on.heightRows) + " " + storedText(on.product).toStdString()
                                     + " on " + storedText(processor).toStdString();
            expectTheReasonGivesTheCount(on, what);
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

// The box round the panels a screen drives where its canvas places them, over the cells `keep`
// accepts; empty where it accepts none.
template <class Keep>
test::CanvasBox drivenBox(const ScreenWall &wall, Keep keep)
{
    const ScreenWall *const alone[] = {&wall};
    std::optional<test::CanvasBox> box;
    test::forEachDrivenCell(wall, [&](int64_t c, int64_t r) {
        if (!keep(c, r))
            return;
        const test::CanvasBox p = test::panelOnCanvas(alone, wall, PanelCoord{c, r, wall.id});
        box = !box ? p
                   : test::CanvasBox{std::min(box->left, p.left), std::min(box->top, p.top), std::max(box->right, p.right),
                                     std::max(box->bottom, p.bottom)};
    });
    return box.value_or(test::CanvasBox{});
}

// Every figure a reason names is so: the ports the pages plan against the processor's port
// limit, the pixels the shown panels hold against a unit's, and each size over the raster the
// reach of the shown panels it speaks of: a split column's part, the bands of rows or row
// sections together, else the widest and tallest section or the screen.
void expectEveryFigureTrue(const ScreenWall &wall, const QString &reason)
{
    static const QRegularExpression ports(QStringLiteral("^(\\d+) ports > (\\d+) port limit$"));
    static const QRegularExpression raster(QStringLiteral("^(part (\\d): |bands of rows |row sections )?(\\d+)px (wide|tall) > (\\d+)px raster limit$"));
    static const QRegularExpression limits(QStringLiteral("within (\\d+) \u00D7 (\\d+)px, (\\d+) px and (\\d+) ports each$"));
    const ProcessorType processor = wall.processorType;
    const ScreenWall *const alone[] = {&wall};
    const int64_t perSection =
        wall.canvasSplitRows >= 2 ? (wall.widthPanels + wall.canvasSplitRows - 1) / wall.canvasSplitRows : wall.widthPanels;
    int64_t shownPixels = 0;
    test::forEachDrivenCell(wall, [&](int64_t c, int64_t r) {
        const test::CanvasBox p = test::panelOnCanvas(alone, wall, PanelCoord{c, r, wall.id});
        shownPixels += p.width() * p.height();
    });
    for (const QString &text : reason.split(QStringLiteral(" \u00B7 "))) {
        SCOPED_TRACE(text.toStdString());
        if (const QRegularExpressionMatch m = ports.match(text); m.hasMatch()) {
            EXPECT_EQ(m.captured(1).toLongLong(), int64_t(plannedSignalPorts(alone)));
            EXPECT_EQ(m.captured(2).toLongLong(), portsPerUnit(processor));
        }
        if (text.startsWith(QStringLiteral("total pixels exceed"))) {
            EXPECT_GT(shownPixels, pixelCapacityPerUnit(processor));
        }
        if (const QRegularExpressionMatch m = limits.match(text); m.hasMatch()) {
            EXPECT_EQ(m.captured(1).toLongLong(), maxCanvasWidth(processor));
            EXPECT_EQ(m.captured(2).toLongLong(), maxCanvasHeight(processor));
            EXPECT_EQ(m.captured(3).toLongLong(), pixelCapacityPerUnit(processor));
            EXPECT_EQ(m.captured(4).toLongLong(), portsPerUnit(processor));
        }
        const QRegularExpressionMatch m = raster.match(text);
        if (!m.hasMatch())
            continue;
        const bool across = m.captured(4) == QStringLiteral("wide");
        EXPECT_EQ(m.captured(5).toLongLong(), across ? maxCanvasWidth(processor) : maxCanvasHeight(processor));
        int64_t reach = 0;
        const auto reachOf = [&](const test::CanvasBox &box) { reach = std::max(reach, across ? box.width() : box.height()); };
        if (!m.captured(2).isEmpty()) {
            const bool first = m.captured(2) == QStringLiteral("1");
            reachOf(drivenBox(wall, [&](int64_t c, int64_t) { return (c < wall.canvasSplitCol.value_or(0)) == first; }));
        } else if (wall.canvasSplitCols >= 2 && across) {
            // The bands side by side where the canvas places them, the room between them and a
            // window's margins holding none: the spans their panels cover, once each, as whole
            // panels a window cuts reach past their band's part over the next one's.
            std::vector<std::pair<int64_t, int64_t>> spans;
            test::forEachDrivenCell(wall, [&](int64_t c, int64_t r) {
                const test::CanvasBox p = test::panelOnCanvas(alone, wall, PanelCoord{c, r, wall.id});
                spans.emplace_back(p.left, p.right);
            });
            std::sort(spans.begin(), spans.end());
            int64_t end = std::numeric_limits<int64_t>::min();
            for (const auto &[from, to] : spans) {
                reach += std::max<int64_t>(to - std::max(from, end), 0);
                end = std::max(end, to);
            }
        } else if (!m.captured(1).isEmpty()) {
            // The tallest band; the sections' heights stacked, the room between them holding none.
            const bool bands = wall.canvasSplitCols >= 2;
            for (int64_t piece = 0; piece < (bands ? wall.canvasSplitCols : wall.canvasSplitRows); ++piece) {
                const int64_t height = drivenBox(wall, [&](int64_t c, int64_t r) {
                                           return (bands ? columnBandOfCell(wall, c, r) : c / perSection) == piece;
                                       }).height();
                reach = bands ? std::max(reach, height) : reach + height;
            }
        } else {
            for (int64_t section = 0; section * perSection < wall.widthPanels; ++section)
                reachOf(drivenBox(wall, [&](int64_t c, int64_t) { return c / perSection == section; }));
        }
        EXPECT_EQ(m.captured(3).toLongLong(), reach);
    }
}

// A panel past a limit on its own takes a unit of its own along it, so that limit's summed figure
// counts no units: 3 x 7 custom 293 x 1,195 px panels on an M2 (1,080 px raster), one row a unit,
// take 7, where the 8,365 px they stack to would give 8; three 1,278 x 1,045 px panels (1,335,510
// px each, an M2 drives 1,300,000) shown in two bands of rows take one unit each, 3, where their
// pixels summed would give 4. The reason leaves those figures out and names the count, as made
// and after Route All, in the editor's count and in the figures of a show saved and reopened.
// (Both once gave one unit more than the count.)
TEST(UnitCountReasonsNamed, APanelPastALimitLeavesThatLimitsSumOutOfTheReason)
{
    struct Row
    {
        const char *name;
        void (*make)(ScreenWall &);
        int64_t units;
        const char *reason;
    };
    const Row rows[] = {
        {"rows of panels taller than the raster",
         [](ScreenWall &wall) {
             wall.product = ProductType::custom;
             wall.customSpec = CustomProduct{};
             wall.customSpec->pixelsWide = 293;
             wall.customSpec->pixelsTall = 1195;
             wall.widthPanels = 3;
             wall.heightRows = 7;
             wall.bitDepth = BitDepth::bit8;
             wall.frequency = Frequency::hz120;
             wall.portFormula = PortFormula::mostEfficient;
             wall.wiringRoutingMode = WiringRoutingMode::trRowMajor;
         },
         7,
         "21 ports > 4 port limit \u00B7 total pixels exceed M2 budget \u00B7 a panel is 1195 px tall, a "
         "processor's raster 1080 px \u00B7 a panel has 350135 px, a port carries 262500 \u00B7 whole panels as the "
         "route chains them take 7 units: no fewer hold them within 1300000 px and 4 ports each"},
        {"panels above a unit's pixels in bands of rows under a window",
         [](ScreenWall &wall) {
             wall.product = ProductType::custom;
             wall.customSpec = CustomProduct{};
             wall.customSpec->pixelsWide = 1278;
             wall.customSpec->pixelsTall = 1045;
             wall.widthPanels = 8;
             wall.heightRows = 1;
             wall.portFormula = PortFormula::simplest;
             wall.wiringRoutingMode = WiringRoutingMode::brColMajor;
             wall.canvasSplitCols = 2;
             wall.manualCanvasWidth = 17339;
             wall.manualCanvasHeight = 1301;
             wall.manualCanvasOffsetX = 7535;
             wall.manualCanvasOffsetY = -205;
         },
         3,
         "bands of rows 3834px wide > 1920px raster limit \u00B7 a panel has 1335510 px, a processor drives 1300000 "
         "\u00B7 whole panels as the route chains them take 3 units: no fewer hold them within 1920 \u00D7 1080px "
         "and 4 ports each"},
    };
    test::clearSettings();
    QTemporaryDir dir;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ProjectStore store;
        store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
        store.newProject();
        const QUuid id = store.addWall();
        WiringRoutingMode direction{};
        store.updateWall(id, [&](ScreenWall &wall) {
            wall.processorType = ProcessorType::bromptonM2B;
            wall.redundancy = false;
            row.make(wall);
            direction = wall.wiringRoutingMode;
        });
        const QString reason = QString::fromUtf8(row.reason);
        for (const char *when : {"as made", "after Route All"}) {
            SCOPED_TRACE(when);
            const ScreenWall &wall = *store.findWall(id);
            EXPECT_EQ(processorsNeeded(wall), row.units);
            EXPECT_EQ(processorWarnings(wall).value_or(QString()).toStdString(), reason.toStdString());
            expectTheReasonGivesTheCount(wall, when);
            expectEveryFigureTrue(wall, reason);
            const ProcessorRequirement required = processorRequirement(wall, store.walls());
            EXPECT_EQ(required.text.toStdString(), QStringLiteral("Requires %1 \u00D7 M2").arg(row.units).toStdString());
            EXPECT_EQ(required.warnings.value_or(QString()).toStdString(), reason.toStdString());
            routeAllScreens(store, direction);
        }
        test::expectOneReading(store, dir.filePath(QStringLiteral("again.ledproject")), test::Opened::onAFreshThread);
    }
}

// The layouts a lone screen's canvas takes, each put on a screen made from a seed before its
// window is placed.
struct CanvasLayoutCase
{
    const char *name;
    void (*arrange)(ScreenWall &, test::SeededGenerator &);
};

const CanvasLayoutCase kLayouts[] = {
    {"alone", [](ScreenWall &, test::SeededGenerator &) {}},
    {"bands of rows",
     [](ScreenWall &wall, test::SeededGenerator &gen) {
         wall.canvasSplitCols = int(gen.between(2, 3));
         wall.canvasColSpacingX = gen.chance(50) ? 0 : int(gen.between(1, 400));
     }},
    {"row sections",
     [](ScreenWall &wall, test::SeededGenerator &gen) {
         wall.canvasSplitRows = int(gen.between(2, 3));
         wall.canvasRowSpacingY = gen.chance(50) ? 0 : int(gen.between(1, 400));
     }},
    {"split column", [](ScreenWall &wall, test::SeededGenerator &gen) { test::cutAtSplitColumn(wall, gen); }},
    {"tiles and half rows",
     [](ScreenWall &wall, test::SeededGenerator &gen) {
         if (!hasHalfRows(wall.product))
             wall.product = ProductType::graphite;
         wall.firstRowHalf = gen.chance(50);
         wall.lastRowHalf = gen.chance(50);
         if (gen.chance(50))
             wall.cornerTiles.insert(gen.anyCase<CornerPosition>());
         if (gen.chance(30))
             wall.triangleTiles.insert(gen.anyCase<TrianglePosition>());
     }},
};

// Lone screens under windows larger than the raster (across, down or both; at the window's
// corner, centred, anywhere or at its far end) on every processor with a raster limit, a spread
// of products and custom panels, redundancy on and off, alone and in each layout: every count of
// 2+ has a reason, every figure in it is so, and its figures give the count. The reason reads the
// same after "Route All", and now and then on a fresh thread and saved then opened there.
TEST(UnitCountReasonsSweep, WindowsPastTheRasterInEveryLayoutHaveReasonsWhoseFiguresGiveTheCount)
{
    test::clearSettings();
    QTemporaryDir dir;
    test::SeededGenerator random(0x7e450a);
    const uint64_t shows = test::showCount(100);
    for (uint64_t show = 0; show < shows; ++show) {
        for (const CanvasLayoutCase &layout : kLayouts) {
            ProjectStore store;
            store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
            store.newProject();
            const QUuid id = store.addWall();
            const WiringRoutingMode direction = random.anyCase<WiringRoutingMode>();
            store.updateWall(id, [&](ScreenWall &wall) {
                if (random.chance(20)) {
                    wall.product = ProductType::custom;
                    wall.customSpec = CustomProduct{};
                    wall.customSpec->pixelsWide = int(random.between(32, 1000));
                    wall.customSpec->pixelsTall = int(random.between(32, 1000));
                } else {
                    wall.product = test::kWindowedProducts[random.between(0, std::size(test::kWindowedProducts) - 1)];
                }
                wall.processorType = test::kRasterProcessors[random.between(0, std::size(test::kRasterProcessors) - 1)];
                wall.widthPanels = int(random.between(2, 24));
                wall.heightRows = int(random.between(2, 16));
                wall.redundancy = random.chance(50);
                wall.portFormula = random.anyCase<PortFormula>();
                wall.wiringRoutingMode = direction;
                if (wall.processorType == ProcessorType::megapixelHelios)
                    wall.heliosRedundancyMode = wall.redundancy ? HeliosRedundancyMode::tileLink : HeliosRedundancyMode::none;
                layout.arrange(wall, random);
                test::windowLargerThanTheRaster(wall, random);
            });
            const ScreenWall &wall = *store.findWall(id);
            const std::string what = "show " + std::to_string(show) + " " + layout.name + ": " + std::to_string(wall.widthPanels)
                                     + " x " + std::to_string(wall.heightRows) + " " + storedText(wall.product).toStdString()
                                     + " on " + storedText(wall.processorType).toStdString() + " window "
                                     + std::to_string(wall.manualCanvasWidth.value_or(0)) + " x "
                                     + std::to_string(wall.manualCanvasHeight.value_or(0)) + " at "
                                     + std::to_string(wall.manualCanvasOffsetX) + ", "
                                     + std::to_string(wall.manualCanvasOffsetY);
            SCOPED_TRACE(what);
            expectTheReasonGivesTheCount(wall, "as made");
            const std::optional<QString> reason = processorWarnings(wall);
            if (reason)
                expectEveryFigureTrue(wall, *reason);
            routeAllScreens(store, direction);
            EXPECT_EQ(processorWarnings(*store.findWall(id)), reason) << "after Route All";
            if (show % 10 == 0)
                test::expectOneReading(store, dir.filePath(QStringLiteral("show.ledproject")), test::Opened::onAFreshThread);
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

// The settings of a generated lone screen's canvas, each on or off; a show takes several at once.
struct CanvasSettings
{
    bool window = false;
    bool bands = false;
    bool sections = false;
    bool split = false;
    bool tiles = false;
};

std::string describe(const ScreenWall &wall)
{
    return std::to_string(wall.widthPanels) + "x" + std::to_string(wall.heightRows) + " "
           + storedText(wall.product).toStdString() + " on " + storedText(wall.processorType).toStdString() + " "
           + caseName(wall.wiringRoutingMode).toStdString() + " " + storedText(wall.portFormula).toStdString()
           + (wall.redundancy ? " redundant" : "") + " window " + std::to_string(wall.manualCanvasWidth.value_or(0)) + "x"
           + std::to_string(wall.manualCanvasHeight.value_or(0)) + " at " + std::to_string(wall.manualCanvasOffsetX) + ","
           + std::to_string(wall.manualCanvasOffsetY) + " bands " + std::to_string(wall.canvasSplitCols) + " sections "
           + std::to_string(wall.canvasSplitRows) + " split " + std::to_string(wall.canvasSplitCol.value_or(0))
           + (wall.firstRowHalf || wall.lastRowHalf || !wall.cornerTiles.empty() || !wall.triangleTiles.empty()
                  ? " tiles/half rows"
                  : "");
}

// The shown panels of each piece no unit of a plan apart need reach across: each band of rows,
// each row section, else the screen; each as the block of columns and rows it spans.
std::map<int64_t, std::pair<int64_t, int64_t>> shownPieceBlocks(const ScreenWall &wall)
{
    const int64_t perSection = memberSectionColumns(wall);
    const int64_t perBand = wall.canvasSplitCols >= 2 ? std::max<int64_t>(wall.heightRows / wall.canvasSplitCols, 1) : 0;
    std::map<int64_t, std::array<int64_t, 4>> spans; // first and end column, first and end row
    test::forEachDrivenCell(wall, [&](int64_t c, int64_t r) {
        const int64_t piece =
            perBand > 0 ? std::min<int64_t>(r / perBand, wall.canvasSplitCols - 1) : perSection > 0 ? c / perSection : 0;
        const auto [it, fresh] = spans.try_emplace(piece, std::array<int64_t, 4>{c, c + 1, r, r + 1});
        auto &b = it->second;
        b = {std::min(b[0], c), std::max(b[1], c + 1), std::min(b[2], r), std::max(b[3], r + 1)};
    });
    std::map<int64_t, std::pair<int64_t, int64_t>> blocks;
    for (const auto &[piece, b] : spans)
        blocks[piece] = {b[1] - b[0], b[3] - b[2]};
    return blocks;
}

// Generated lone screens over every canvas setting and their combinations: windows of every size
// (cutting the panels, within the raster, past it) at every offset kind, bands of rows, row
// sections, a split column, tiles and half rows, custom panels (some past the raster), every
// processor, redundancy on and off, both formulas, every routing direction. The count reads the
// same before and after "Route All" and reopened on a fresh thread, on every page; after the route
// every unit is within its raster, pixels and ports and every panel the canvas holds is on a port;
// a panel past the raster is named; every count of 2+ has a reason whose figures give it; and the
// count is no more than a search of the test's own over whole-panel cuts in the direction routed
// (of the shown panels, each band or section on units of its own), which makes every "no fewer"
// true where it can judge it.
// A reason names the routing direction that takes fewer units wherever one does, and says "no
// fewer" only where none does, and never holds the units to the raster where a panel is past it.
// A lone screen's split column places nothing, so the search reads its panels as the same screen
// without it. Tiled screens' cuts are their own sweep's (GeneratedTiledScreensTakeTheUnitsOf...).
TEST(UnitCountReasonsSweep, EveryCanvasSettingRoutedWithinLimitsAndNoMoreThanAWholePanelCut)
{
    test::clearSettings();
    QTemporaryDir dir;
    test::SeededGenerator random(0x5ce7a1);
    const uint64_t shows = test::showCount(160);
    for (uint64_t show = 0; show < shows; ++show) {
        ProjectStore store;
        store.setSignalRouter(&WiringAutoRouter::autoRouteSignal);
        store.newProject();
        const QUuid id = store.addWall();
        const WiringRoutingMode direction = random.anyCase<WiringRoutingMode>();
        CanvasSettings settings;
        settings.window = random.chance(50);
        const int64_t pieces = random.between(0, 4);
        settings.bands = pieces == 1;
        settings.sections = pieces == 2;
        settings.split = pieces == 3;
        settings.tiles = random.chance(20);
        store.updateWall(id, [&](ScreenWall &wall) {
            if (random.chance(20)) {
                wall.product = ProductType::custom;
                wall.customSpec = CustomProduct{};
                wall.customSpec->pixelsWide = int(random.between(32, 1300));
                wall.customSpec->pixelsTall = int(random.between(32, 1300));
            } else {
                wall.product = test::kWindowedProducts[random.between(0, std::size(test::kWindowedProducts) - 1)];
            }
            const auto processors = allCases<ProcessorType>();
            wall.processorType = processors[size_t(random.between(0, int64_t(processors.size()) - 1))];
            wall.widthPanels = int(random.between(1, 20));
            wall.heightRows = int(random.between(1, 12));
            wall.redundancy = random.chance(50);
            wall.portFormula = random.anyCase<PortFormula>();
            wall.wiringRoutingMode = direction;
            wall.processorRedundancy = wall.processorType != ProcessorType::megapixelHelios && random.chance(20);
            if (wall.processorType == ProcessorType::megapixelHelios)
                wall.heliosRedundancyMode = wall.redundancy ? HeliosRedundancyMode::tileLink : HeliosRedundancyMode::none;
            if (settings.tiles) {
                wall.product = random.chance(50) ? ProductType::graphite : ProductType::graphiteHalf;
                wall.firstRowHalf = random.chance(40);
                wall.lastRowHalf = random.chance(40);
                if (random.chance(50))
                    wall.cornerTiles.insert(random.anyCase<CornerPosition>());
                if (random.chance(30))
                    wall.triangleTiles.insert(random.anyCase<TrianglePosition>());
            }
            if (settings.bands) {
                wall.canvasSplitCols = int(random.between(2, 3));
                wall.canvasColSpacingX = random.chance(50) ? 0 : int(random.between(1, 400));
            }
            if (settings.sections) {
                wall.canvasSplitRows = int(random.between(2, 3));
                wall.canvasRowSpacingY = random.chance(50) ? 0 : int(random.between(1, 400));
            }
            if (settings.split && wall.widthPanels >= 2)
                test::cutAtSplitColumn(wall, random);
            if (settings.window) {
                if (random.chance(50)) {
                    test::windowLargerThanTheRaster(wall, random);
                } else {
                    // Any size and offset: cutting the panels, beside them, around them.
                    const int64_t width = pixelWidth(wall);
                    const int64_t height = pixelHeight(wall);
                    wall.manualCanvasWidth = random.between(1, 2 * width + 1000);
                    wall.manualCanvasHeight = random.between(1, 2 * height + 1000);
                    wall.manualCanvasOffsetX = random.between(-*wall.manualCanvasWidth, width);
                    wall.manualCanvasOffsetY = random.between(-*wall.manualCanvasHeight, height);
                }
            }
        });
        const ScreenWall made = *store.findWall(id);
        SCOPED_TRACE("show " + std::to_string(show) + ": " + describe(made));
        const int64_t before = unitPlan(test::entryOf(store, id).members()).mainUnits;
        const test::ShowFigures unrouted = test::showFigures(store);
        const std::optional<QString> reason = processorWarnings(made);
        expectTheReasonGivesTheCount(made, "as made");
        const bool pastRaster = panelPixelWidth(made) > maxCanvasWidth(made.processorType)
                                || panelPixelHeight(made) > maxCanvasHeight(made.processorType);
        if (pastRaster && usesProcessorUnits(made)) {
            EXPECT_TRUE(reason && reason->contains(QStringLiteral("processor's raster")))
                << reason.value_or(QString()).toStdString();
            EXPECT_FALSE(reason && reason->contains(QStringLiteral("px, %1 px").arg(pixelCapacityPerUnit(made.processorType))))
                << "units held to a raster no unit meets: " << reason->toStdString();
        }
        if (usesProcessorUnits(made) && before >= 2) {
            bool fewerOtherWay = false;
            for (const WiringRoutingMode mode : allCases<WiringRoutingMode>())
                fewerOtherWay = fewerOtherWay || planUnits(made, mode)->units < *processorsNeeded(made);
            const QString text = reason.value_or(QString());
            if (fewerOtherWay) {
                EXPECT_TRUE(text.contains(QStringLiteral("routed "))) << text.toStdString();
                EXPECT_FALSE(text.contains(QStringLiteral("no fewer"))) << text.toStdString();
            }
        }

        // No more than the test's own cut of the shown panels, each piece on units of its own.
        if (!settings.tiles && usesProcessorUnits(made) && hasRoutablePanels(made)) {
            const test::LoneScreenRuns lone(made);
            std::optional<int64_t> bound = 0;
            for (const auto &[piece, block] : shownPieceBlocks(made)) {
                const std::optional<int64_t> cut = test::fewestBlockCut(lone, block.first, block.second);
                bound = cut && bound ? std::optional<int64_t>(*bound + *cut) : std::nullopt;
            }
            if (bound && *bound > 0) {
                EXPECT_LE(before, *bound);
            }
        }

        routeAllScreens(store, direction);
        const ProcessorGroupRef entry = test::entryOf(store, id);
        const GroupMembers members = entry.members();
        const ScreenWall &wall = *members.front();
        EXPECT_EQ(unitPlan(members).mainUnits, before) << "after Route All";
        EXPECT_TRUE(test::showFigures(store) == unrouted) << "after Route All";
        EXPECT_EQ(processorWarnings(wall), reason) << "after Route All";
        if (usesProcessorUnits(wall) && hasRoutablePanels(wall)) {
            EXPECT_FALSE(signalWiringLeavesPanelsUnrouted(members));
            EXPECT_FALSE(signalWiringOverrunsUnits(members));
            // A backup unit follows each main one with processor redundancy.
            EXPECT_EQ(wiredProcessorCount(members), wall.processorRedundancy ? 2 * before : before);
            const std::map<int64_t, test::UnitReach> reach = test::reachByUnit(members, before);
            EXPECT_EQ(int64_t(reach.size()), before) << "a unit drives no panel";
            for (const auto &[unit, held] : reach)
                EXPECT_TRUE(held.withinRaster(wall.processorType)) << "unit " << unit;
        }
        if (show % 8 == 0)
            test::expectOneReading(store, dir.filePath(QStringLiteral("show.ledproject")), test::Opened::onAFreshThread);
        if (::testing::Test::HasFailure())
            return;
    }
}

} // namespace
} // namespace vm
