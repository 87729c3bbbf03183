// A count of two units or more comes with a reason, and the reason's own figures give that count
// as a crew reads them: the ports over the port limit, the pixels over a unit's, the sizes over
// the raster (across times down) and the units a reason names. Read on the shows as opened, after
// Route All, saved and opened again, and on a fresh thread.

#include <gtest/gtest.h>

#include "support/GeneratedLoneScreen.h"
#include "support/OpenedReproShow.h"
#include "support/SeededGenerator.h"
#include "support/ShowFigures.h"

#include "model/Numeric.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorType.h"
#include "model/ScreenPorts.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <string>

namespace vm {
namespace {

// The fewest units the figures of `reason` give, part by part.
int64_t unitsTheFiguresGive(const ScreenWall &wall, const QString &reason)
{
    int64_t given = 1, across = 1, down = 1;
    const auto over = [](const QRegularExpressionMatch &m) {
        return ceilDivide(m.captured(1).toLongLong(), m.captured(2).toLongLong());
    };
    for (const QString &part : reason.split(QStringLiteral(" \u00B7 "))) {
        const QRegularExpressionMatch ports = QRegularExpression(QStringLiteral("^(\\d+) ports > (\\d+) port limit$")).match(part);
        if (ports.hasMatch())
            given = std::max(given, over(ports));
        if (part.startsWith(QStringLiteral("total pixels exceed")))
            given = std::max(given, ceilDivide(totalPixels(wall), pixelCapacityPerUnit(wall.processorType)));
        const QRegularExpressionMatch wide = QRegularExpression(QStringLiteral("(\\d+)px wide > (\\d+)px raster limit")).match(part);
        if (wide.hasMatch())
            across = std::max(across, over(wide));
        const QRegularExpressionMatch tall = QRegularExpression(QStringLiteral("(\\d+)px tall > (\\d+)px raster limit")).match(part);
        if (tall.hasMatch())
            down = std::max(down, over(tall));
        const QRegularExpressionMatch named = QRegularExpression(QStringLiteral("([\\d +]+) units")).match(part);
        if (named.hasMatch()) {
            int64_t sum = 0;
            for (const QString &term : named.captured(1).split(QLatin1Char('+')))
                sum += term.trimmed().toLongLong();
            given = std::max(given, sum);
        }
    }
    return std::max(given, across * down);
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
// (414,720 px of a port's 655,360) take 6 of an X4's 4 ports, and the rows of 14 RD(O)3 13 of a
// VX1000's 10; two units of half the columns each take 2 and 5. One unit's pixels, raster and
// ports would hold the panels in other chains, but the route chains them so.
TEST_F(UnitCountReasons, RowByRowScreensOnTwoUnitsSayWhatTakesTheSecond)
{
    struct Row
    {
        const char *file;
        const char *reason;
    };
    const Row rows[] = {
        {"l2-black-onyx3-20x6-x4-2-units-no-reason.ledproject",
         "whole panels as the route chains them take 2 units: no fewer hold them within 16384 \u00D7 8192px, "
         "2621440 px and 4 ports each"},
        {"l2-rdo3-14x13-vx1000-2-units-no-reason.ledproject",
         "whole panels as the route chains them take 2 units: no fewer hold them within 10000 \u00D7 8192px, "
         "4650000 px and 10 ports each"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.file);
        checkOpenedRoutedAndReopened(QString::fromUtf8(row.file), [&](const char *when) {
            ASSERT_EQ(store.walls().size(), 1u);
            const ScreenWall &wall = store.walls().front();
            EXPECT_EQ(processorsNeeded(wall), 2) << when;
            EXPECT_EQ(processorWarnings(wall), QString::fromUtf8(row.reason)) << when;
            expectTheReasonGivesTheCount(wall, when);
        });
        test::expectOneReading(store, dir.filePath(QStringLiteral("again.ledproject")), test::Opened::onAFreshThread);
    }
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

} // namespace
} // namespace vm
