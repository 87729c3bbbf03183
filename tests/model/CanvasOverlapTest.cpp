// Members whose driven panels stand on the same pixels of their group's canvas, read off the one
// layout: what is named and which pixels they share. Graphite panels are 192 × 384 px.

#include "support/ScreenBuilder.h"

#include "model/ProcessorGroup.h"

#include <gtest/gtest.h>

#include <QUuid>

#include <cctype>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace vm {
namespace {

using test::makeScreen;

const QUuid kGroup = QUuid::createUuid();

ScreenWall member(const char *name, int64_t width, int64_t height, int64_t x, int64_t y = 0,
                  std::function<void(ScreenWall &)> edit = {})
{
    ScreenWall wall = makeScreen(width, height).named(QString::fromLatin1(name)).inGroup(kGroup).with([&](ScreenWall &w) {
        w.groupPanelCol = x;
        w.groupPanelRow = y;
    });
    if (edit)
        edit(wall);
    return wall;
}

struct OverlapCase
{
    const char *name;
    std::vector<ScreenWall> walls;
    std::optional<QString> warning;
    // The shared pixels of the first two named, where the case pins them (on the design canvas
    // where only that names them).
    std::vector<PixelRect> areas;
};

void PrintTo(const OverlapCase &c, std::ostream *os)
{
    *os << c.name;
}

std::vector<OverlapCase> cases()
{
    const auto projector = [](ScreenWall &w) { w.product = ProductType::projector; };
    const auto window = [](int64_t width, int64_t offsetX) {
        return [=](ScreenWall &w) {
            w.manualCanvasWidth = width;
            w.manualCanvasOffsetX = offsetX;
        };
    };
    return {
        {"side by side", {member("A", 4, 2, 0), member("B", 2, 2, 768)}, std::nullopt, {}},
        {"one column under the next member",
         {member("A", 4, 2, 0), member("B", 2, 2, 576)},
         QStringLiteral("A overlaps B on the canvas"),
         {{576, 0, 192, 768}}},
        // A's panels stand past the 96 px margin its window holds before them, up to 864; the
        // margin after them reaches over B's panels, which is no panel of A's.
        {"a window's margin over the next member",
         {member("A", 4, 2, 0, 0, window(960, -96)), member("B", 2, 2, 864)},
         std::nullopt,
         {}},
        // A's window holds columns 0 to 2: column 3, under B, is driven by no unit.
        {"the covered column left out by the window",
         {member("A", 4, 2, 0, 0, window(576, 0)), member("B", 2, 2, 576)},
         std::nullopt,
         {}},
        // Column 3 is shown in part (576 to 600): its unit drives it whole, but A's picture ends
        // at its window, so the two share those 24 px only (A's whole column was named, 192 px).
        {"a covered column the window shows in part",
         {member("A", 4, 2, 0, 0, window(600, 0)), member("B", 2, 2, 576)},
         QStringLiteral("A overlaps B on the canvas"),
         {{576, 0, 24, 768}}},
        // A's window starts inside its panels at 96: its corner stands at A's place, column 0's
        // first 96 px before it, and it ends at 576 where B starts; nothing is shared (A stood at
        // its place, its window reaching over B to 672).
        {"a window that starts inside the panels, up to the next member",
         {member("A", 4, 2, 0, 0, window(576, 96)), member("B", 2, 2, 576)},
         std::nullopt,
         {}},
        // Two sections of two columns, at (0, 0) and (0, 768); B down both at x 192.
        {"both row sections under one member, named once",
         {member("A", 4, 2, 0, 0, [](ScreenWall &w) { w.canvasSplitRows = 2; }), member("B", 1, 4, 192)},
         QStringLiteral("A overlaps B on the canvas"),
         {{192, 0, 192, 768}, {192, 768, 192, 768}}},
        {"a split column's second part on its first",
         {member("A", 4, 2, 0, 0, [](ScreenWall &w) { w.canvasSplitCol = 2; }), member("B", 2, 2, 2000)},
         QStringLiteral("A Part 1 overlaps A Part 2 on the canvas"),
         {{0, 0, 384, 768}}},
        {"a copy's second part on the original's",
         {member("A", 4, 2, 0, 0,
                 [](ScreenWall &w) {
                     w.canvasSplitCol = 2;
                     w.canvasSplitOffsetY = 768;
                 }),
          member("C", 4, 2, 1000, 0,
                 [](ScreenWall &w) {
                     w.canvasSplitCol = 2;
                     w.canvasSplitOffsetY = 768;
                 })},
         QStringLiteral("A overlaps C on the canvas"),
         {{0, 768, 384, 768}}},
        {"three in a row, each over the next",
         {member("A", 2, 2, 0), member("B", 2, 2, 300), member("C", 2, 2, 600)},
         QStringLiteral(u"A overlaps B on the canvas · B overlaps C on the canvas"),
         {{300, 0, 84, 768}}},
        {"mirrored members share the origin",
         {member("A", 2, 2, 0, 0, [](ScreenWall &w) { w.groupMirrorMode = true; }),
          member("B", 2, 2, 0, 0, [](ScreenWall &w) { w.groupMirrorMode = true; })},
         std::nullopt,
         {}},
        // No processor sends a projector's picture, but the design files give it and the panels
        // under it one picture.
        {"a projector over panels",
         {member("A", 4, 2, 0), member("P", 1, 1, 0, 0, projector)},
         QStringLiteral("A overlaps P on the design canvas"),
         {{0, 0, 768, 768}}},
        {"a projector beside panels", {member("A", 4, 2, 0), member("P", 1, 1, 768, 0, projector)}, std::nullopt, {}},
        // The margin A's window holds past its panels is no panel: nothing of A is under P.
        {"a projector over a window's margin",
         {member("A", 4, 2, 0, 0, window(1500, 0)), member("P", 1, 1, 768, 0, projector)},
         std::nullopt,
         {}},
        // Sections of two columns at (0, 0) and (0, 768); P's 1,080 rows reach into the second.
        {"a projector over both row sections, named once",
         {member("A", 4, 2, 0, 0, [](ScreenWall &w) { w.canvasSplitRows = 2; }), member("P", 1, 1, 192, 0, projector)},
         QStringLiteral("A overlaps P on the design canvas"),
         {{192, 0, 192, 768}, {192, 768, 192, 312}}},
    };
}

class CanvasOverlapTest : public ::testing::TestWithParam<OverlapCase>
{
};

TEST_P(CanvasOverlapTest, MembersWhoseDrivenPanelsShareCanvasPixelsAreNamed)
{
    const OverlapCase &c = GetParam();
    const std::vector<const ScreenWall *> members = addressesOf(c.walls);
    EXPECT_EQ(canvasOverlapWarning(members), c.warning);
    const std::vector<CanvasOverlap> overlaps = canvasOverlaps(members);
    EXPECT_EQ(overlaps.empty(), !c.warning.has_value() || !c.warning->contains(QStringLiteral(" on the canvas")));
    const std::vector<CanvasOverlap> design = designCanvasOverlaps(members);
    EXPECT_EQ(design.empty(), !c.warning.has_value() || !c.warning->contains(QStringLiteral(" on the design canvas")));
    const std::vector<CanvasOverlap> &named = overlaps.empty() ? design : overlaps;
    if (!c.areas.empty() && !named.empty()) {
        EXPECT_EQ(named.front().areas, c.areas);
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, CanvasOverlapTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<OverlapCase> &info) {
                             std::string name = info.param.name;
                             for (char &c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             }
                             return name;
                         });

// A group of one stands alone: its split column places nothing, so nothing overlaps.
TEST(CanvasOverlap, AScreenAloneOverlapsNothing)
{
    const std::vector<ScreenWall> walls{member("A", 4, 2, 0, 0, [](ScreenWall &w) { w.canvasSplitCol = 2; })};
    EXPECT_EQ(canvasOverlapWarning(addressesOf(walls)), std::nullopt);
}

} // namespace
} // namespace vm
