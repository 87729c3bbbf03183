// Processor-zone labels of a screen with a hundred units: the picture shows the labels that
// fit, none covering another, the same ones however the view is scrolled.

#include "grid/LabelPlacement.h"
#include "grid/LabelSpacing.h"
#include "grid/ProcessorZones.h"
#include "grid/ScreenGrid.h"
#include "grid/ScreenGridGeometry.h"
#include "model/ModelLimits.h"
#include "model/PanelGrid.h"
#include "model/ScreenPorts.h"
#include "support/RecordingPaintDevice.h"
#include "support/ScreenBuilder.h"
#include "support/ScreenshotFolder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace vm::test {
namespace {

TEST(LabelSpacing, KeepsEachLabelThatClearsTheLastOneKept)
{
    const struct
    {
        const char *what;
        std::vector<LabelSpan> spans;
        std::vector<size_t> kept;
    } cases[] = {
        {"apart", {{0, 10}, {20, 30}, {40, 50}}, {0, 1, 2}},
        {"each covering the next", {{0, 10}, {5, 15}, {10, 20}, {15, 25}, {20, 30}}, {0, 3}},
        {"one spot", {{0, 10}, {0, 10}, {0, 10}, {30, 40}}, {0, 3}},
        {"a gap short of the least room", {{0, 10}, {13, 23}, {16, 26}}, {0, 2}},
        {"none", {}, {}},
    };
    for (const auto &c : cases) {
        const auto middle = [&](size_t i) { return (c.spans[i].left + c.spans[i].right) / 2; };
        const auto span = [&](size_t i) { return c.spans[i]; };
        EXPECT_EQ(labelsKeptApart(c.spans.size(), middle, span, 5), c.kept) << c.what;
    }
    // A million labels on one spot: only the first is measured.
    int measured = 0;
    const auto kept = labelsKeptApart(
        1'000'000, [](size_t) { return 50.0; },
        [&](size_t) {
            ++measured;
            return LabelSpan{20, 80};
        },
        4, 30);
    EXPECT_EQ(kept, std::vector<size_t>{0});
    EXPECT_EQ(measured, 1);
}

// Middles that never go back: the same labels as the walk label by label, a label without text
// passed over, and a row of a million narrow zones measures about one label per label kept.
// Labels placed one after another, 2 apart: each where it is asked, or straight down below the
// lowest label it would come within the gap of, as far as its floor allows.
TEST(LabelPlacement, EachLabelGoesWhereAskedOrDownPastThoseItWouldCover)
{
    const struct
    {
        const char *what;
        std::vector<std::pair<QRectF, double>> asked; // box, floor
        std::vector<std::optional<QRectF>> placed;
    } cases[] = {
        {"apart", {{{0, 0, 10, 5}, 100}, {{12, 0, 10, 5}, 100}}, {QRectF(0, 0, 10, 5), QRectF(12, 0, 10, 5)}},
        {"short of the gap: moved below", {{{0, 0, 10, 5}, 100}, {{11, 1, 10, 5}, 100}},
         {QRectF(0, 0, 10, 5), QRectF(11, 7, 10, 5)}},
        {"below two stacked", {{{0, 0, 40, 5}, 100}, {{0, 0, 10, 5}, 100}, {{5, 0, 10, 5}, 100}},
         {QRectF(0, 0, 40, 5), QRectF(0, 7, 10, 5), QRectF(5, 14, 10, 5)}},
        {"no room above the floor", {{{0, 0, 10, 5}, 100}, {{0, 0, 10, 5}, 11}},
         {QRectF(0, 0, 10, 5), std::nullopt}},
        {"held in place", {{{0, 0, 10, 5}, 100}, {{5, 2, 10, 5}, 7}}, {QRectF(0, 0, 10, 5), std::nullopt}},
        {"far along the width", {{{1000, 0, 300, 5}, 100}, {{1250, 0, 10, 5}, 100}},
         {QRectF(1000, 0, 300, 5), QRectF(1250, 7, 10, 5)}},
        // 14.49 + 1.41 + 2 - 2 rounds below 14.49 + 1.41: the label moved below stands clear all
        // the same, and the placing ends (it once moved it there for ever).
        {"a gap below that rounds short of it", {{{0, 14.49, 10, 1.41}, 100}, {{5, 15, 10, 5}, 100}},
         {QRectF(0, 14.49, 10, 1.41), QRectF(5, 14.49 + 1.41 + 2, 10, 5)}},
    };
    for (const auto &c : cases) {
        LabelPlacer placer(2);
        for (size_t i = 0; i < c.asked.size(); ++i)
            EXPECT_EQ(placer.place(c.asked[i].first, c.asked[i].second), c.placed[i]) << c.what << ", label " << i;
    }
}

TEST(LabelSpacing, InOrderKeepsTheSameLabelsAndMeasuresOnlyThoseThatCanFit)
{
    const struct
    {
        const char *what;
        std::vector<std::optional<LabelSpan>> spans;
        std::vector<size_t> kept;
    } cases[] = {
        {"apart", {LabelSpan{0, 10}, LabelSpan{20, 30}, LabelSpan{40, 50}}, {0, 1, 2}},
        {"each covering the next",
         {LabelSpan{0, 10}, LabelSpan{5, 15}, LabelSpan{10, 20}, LabelSpan{15, 25}, LabelSpan{20, 30}},
         {0, 3}},
        {"one spot", {LabelSpan{0, 10}, LabelSpan{0, 10}, LabelSpan{0, 10}, LabelSpan{30, 40}}, {0, 3}},
        {"a gap short of the least room", {LabelSpan{0, 10}, LabelSpan{13, 23}, LabelSpan{16, 26}}, {0, 2}},
        {"the first without text", {std::nullopt, LabelSpan{2, 12}, LabelSpan{14, 24}, LabelSpan{20, 30}}, {1, 3}},
        {"none", {}, {}},
    };
    for (const auto &c : cases) {
        // A label without text stands where its neighbour before it does.
        const auto middle = [&](size_t i) {
            for (size_t j = i + 1; j-- > 0;) {
                if (c.spans[j])
                    return (c.spans[j]->left + c.spans[j]->right) / 2;
            }
            return 0.0;
        };
        const auto span = [&](size_t i) { return c.spans[i]; };
        EXPECT_EQ(labelsKeptApartInOrder(c.spans.size(), middle, span, 5), c.kept) << c.what;
    }

    // A million zones one unit apart, each label 40 wide (its least half width 20), 4 apart at
    // least: every 44th is kept, and only those are measured.
    int measured = 0;
    const auto kept = labelsKeptApartInOrder(
        1'000'000, [](size_t i) { return double(i); },
        [&](size_t i) -> std::optional<LabelSpan> {
            ++measured;
            return LabelSpan{double(i) - 20, double(i) + 20};
        },
        4, 20);
    ASSERT_EQ(kept.size(), size_t((1'000'000 + 43) / 44));
    EXPECT_EQ(kept[1], 44u);
    EXPECT_EQ(size_t(measured), kept.size());
}

bool overlap(const QRectF &a, const QRectF &b)
{
    return a.intersected(b).width() > 0.01 && a.intersected(b).height() > 0.01;
}

// A screen one row of panels tall and wide enough to need at least a hundred SX40 units side by
// side.
ScreenWall hundredUnitScreen()
{
    ScreenWall wall = makeScreen(ProductType::graphite, 100, 1).withProcessor(ProcessorType::bromptonSX40);
    while (processorsNeeded(wall).value_or(0) < 100)
        wall.widthPanels += 10;
    return wall;
}

TEST(ZoneLabels, AHundredUnitsShowTheLabelsThatFitWithoutCoveringEachOther)
{
    const ScreenWall wall = hundredUnitScreen();
    const ProcessorZones zones(wall);
    ASSERT_GE(zones.columnZoneCount() * zones.rowZoneCount(), 100);
    // As the editor's preview shows it: about 600 points wide.
    const double scale = 600.0 / double(gridWidth(wall));
    const QSizeF size(double(gridWidth(wall)) * scale, double(gridHeight(wall)) * scale);
    RecordingPaintDevice device(size);
    {
        QPainter painter(&device);
        painter.scale(scale, scale);
        paintScreenGrid(painter, GridSpec{.wall = wall, .scale = scale, .showProcessorSplits = true});
    }
    const QRegularExpression title(u"^SX40 #\\d+$"_s);
    const QRegularExpression output(u"^\\(\\d+, \\d+\\)$"_s);
    std::vector<QRectF> titles;
    std::vector<QRectF> outputs;
    for (const PaintRecord &record : device.texts()) {
        if (title.match(record.text).hasMatch())
            titles.push_back(record.rect);
        else if (output.match(record.text).hasMatch())
            outputs.push_back(record.rect);
    }
    // Some of each, far fewer than there are zones.
    EXPECT_GE(titles.size(), 4u);
    EXPECT_LT(titles.size(), 50u);
    EXPECT_GE(outputs.size(), 2u);
    std::vector<QRectF> all = titles;
    all.insert(all.end(), outputs.begin(), outputs.end());
    for (size_t i = 0; i < titles.size(); ++i) {
        for (size_t j = i + 1; j < titles.size(); ++j)
            EXPECT_FALSE(overlap(titles[i], titles[j])) << i << " and " << j;
    }
    for (size_t i = 0; i < outputs.size(); ++i) {
        for (size_t j = i + 1; j < outputs.size(); ++j)
            EXPECT_FALSE(overlap(outputs[i], outputs[j])) << i << " and " << j;
    }

    // Drawn only in part, as a scrolled view draws it, the picture keeps the same labels there.
    RecordingPaintDevice part(size);
    {
        QPainter painter(&part);
        const QRectF right(size.width() / 2, 0, size.width() / 2, size.height());
        painter.setClipRect(right);
        painter.scale(scale, scale);
        paintScreenGrid(painter, GridSpec{.wall = wall, .scale = scale, .showProcessorSplits = true});
    }
    QStringList whole;
    QStringList half;
    for (const PaintRecord &record : device.texts()) {
        if (title.match(record.text).hasMatch() && record.rect.left() > size.width() / 2 + 100)
            whole << record.text;
    }
    for (const PaintRecord &record : part.texts()) {
        if (title.match(record.text).hasMatch() && record.rect.left() > size.width() / 2 + 100)
            half << record.text;
    }
    EXPECT_FALSE(whole.isEmpty());
    EXPECT_EQ(half, whole);

    // For looking at.
    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.scale(scale, scale);
        paintScreenGrid(painter, GridSpec{.wall = wall, .scale = scale, .showProcessorSplits = true});
    }
    ScreenshotFolder folder;
    image.save(folder.file(u"hundred-unit-zones.png"_s));
}

// Zones each far wider than their labels, 256 points a panel with a unit to every panel: every
// zone shows its title and, but for the top-left one, its output label, none covering another.
TEST(ZoneLabels, ZonesWiderThanTheirLabelsEachShowTheirs)
{
    const ScreenWall wall = makeScreen(6, 6).withCustomPanels(kMaxCustomPanelPixels, kMaxCustomPanelPixels);
    const ProcessorZones zones(wall);
    ASSERT_EQ(zones.rowZoneCount(), 6);
    ASSERT_EQ(zones.columnZoneCount(0), 6);
    const double scale = 256.0 / double(kMaxCustomPanelPixels);
    RecordingPaintDevice device(QSizeF(6 * 256, 6 * 256));
    {
        QPainter painter(&device);
        painter.scale(scale, scale);
        paintScreenGrid(painter, GridSpec{.wall = wall, .scale = scale, .showProcessorSplits = true});
    }
    const QRegularExpression output(u"^\\(\\d+, \\d+\\)$"_s);
    QStringList titles;
    std::vector<QRectF> outputs;
    for (const PaintRecord &record : device.texts()) {
        if (output.match(record.text).hasMatch())
            outputs.push_back(record.rect);
        else
            titles << record.text;
    }
    QStringList expected;
    for (int64_t j = 0; j < zones.rowZoneCount(); ++j) {
        for (int64_t k = 0; k < zones.columnZoneCount(j); ++k)
            expected << zones.title(j, k);
    }
    titles.sort();
    expected.sort();
    EXPECT_EQ(titles, expected);
    ASSERT_EQ(outputs.size(), 35u);
    for (size_t i = 0; i < outputs.size(); ++i) {
        for (size_t j = i + 1; j < outputs.size(); ++j)
            EXPECT_FALSE(overlap(outputs[i], outputs[j])) << i << " and " << j;
    }
}

} // namespace
} // namespace vm::test
