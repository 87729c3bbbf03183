// Where the tour's cut-out and card go, and what the card says.

#include "help/tour/TourManager.h"
#include "help/tour/TourOverlayGeometry.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace vm {
namespace {

// Plain data goes in and plain geometry comes out: named anchor frames become one padded cut-out,
// the cut-out and a requested side decide where the card stands, and its width and origin follow
// from that side. No window is opened, since each function takes the overlay's size as an
// argument. The expected values are worked out for a 1200 by 800 overlay unless a row gives its
// own. The last test turns step bodies into paragraphs and step numbers into counter texts.
const QSizeF kOverlay(1200, 800);

// Both sides of a comparison go through this text, so a failure prints readable numbers and a
// missing rectangle shows as "none". std::to_string writes six decimals, so smaller differences do
// not count.
std::string describe(const std::optional<QRectF> &r)
{
    if (!r)
        return "none";
    return "(" + std::to_string(r->x()) + ", " + std::to_string(r->y()) + ", " + std::to_string(r->width()) + ", "
           + std::to_string(r->height()) + ")";
}

TEST(TourOverlayGeometry, highlightRect)
{
    const QHash<QString, QRectF> frames = {
        {"tour-brightness", {300, 80, 200, 30}},
        {"tour-editor-header", {280, 40, 600, 30}},
        {"near-bottom", {100, 700, 200, 98}},  // ends 2 points above the bottom
        {"below-window", {100, 900, 200, 40}}, // the cut leaves nothing
        {"flat", {10, 10, 300, 0}},
        {"thin", {10, 10, 0, 300}},
        {"left-edge", {0, 300, 100, 50}},
    };
    struct Case
    {
        const char *name;
        QStringList anchors;
        QPointF origin;
        std::optional<QRectF> expected;
    };
    // The padding is 14 points on each side, added after uniting. The first row spans x 280 to 880
    // and y 40 to 110, so it becomes 266, 26, 628 by 98. The cut comes last: "near-bottom" would
    // reach 798 + 14 = 812 but stops at 796, which leaves 796 - 686 = 110 of height.
    const std::vector<Case> cases = {
        {"two anchors united and padded", {"tour-brightness", "tour-editor-header"}, {}, QRectF(266, 26, 628, 98)},
        {"cut 4 points above the bottom", {"near-bottom"}, {}, QRectF(86, 686, 228, 110)},
        {"cut to nothing", {"below-window"}, {}, std::nullopt},
        {"no anchors", {}, {}, std::nullopt},
        {"unknown anchor", {"tour-nowhere"}, {}, std::nullopt},
        {"zero-sized anchors skipped", {"flat", "tour-brightness", "thin"}, {}, QRectF(286, 66, 228, 58)},
        {"only zero-sized anchors", {"flat", "thin"}, {}, std::nullopt},
        {"moved by the overlay's origin", {"tour-brightness"}, {100, 50}, QRectF(186, 16, 228, 58)},
        {"left edge not clamped", {"left-edge"}, {}, QRectF(-14, 286, 128, 78)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = tourHighlightRect(c.anchors, frames, c.origin, kOverlay);
        EXPECT_EQ(describe(got), describe(c.expected));
    }
}

TEST(TourOverlayGeometry, cardSide)
{
    using P = CalloutPosition;
    // 0.55 × 800 = 440.
    const QRectF upper(100, 400, 100, 79.5);  // middle 439.75
    const QRectF middle(100, 400, 100, 80);   // middle exactly 440
    struct Case
    {
        const char *name;
        P requested;
        std::optional<QRectF> highlight;
        P expected;
    };
    // The automatic side compares the cut-out's middle with 440, and 440 itself already counts as
    // the lower part. Without a cut-out there is nothing to stand beside, so a named side gives
    // way to the centre.
    const std::vector<Case> cases = {
        {"automatic, middle in the upper part", P::automatic, upper, P::below},
        {"automatic, middle at 0.55", P::automatic, middle, P::above},
        {"no highlight centres any side", P::right, std::nullopt, P::center},
        {"centre stays centre", P::center, upper, P::center},
        {"below", P::below, middle, P::below},
        {"above", P::above, upper, P::above},
        {"right", P::right, upper, P::right},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tourCardSide(c.requested, c.highlight, kOverlay), c.expected);
    }
}

TEST(TourOverlayGeometry, cardWidthAndOrigin)
{
    using P = CalloutPosition;
    const QRectF cutout(266, 26, 628, 98);
    const QRectF tall(20, 150, 1160, 500); // no room above nor below for a 200-point card
    struct Case
    {
        const char *name;
        P side;
        std::optional<QRectF> highlight;
        QSizeF overlay;
        double width;
        QPointF origin;
        QSizeF cardSize = QSizeF(430, 200);
    };
    // The gap to the cut-out is 18 points. Below the first cut-out that gives 26 + 98 + 18 = 142.
    // Below one that ends at 700 the card would reach 918, past 800, so it goes above at 600 - 18
    // - 200 = 382. A card left of x 350 gets 350 - 18 - 16 = 316 points of width, where the 16 is
    // the margin kept at the window's edge.
    const std::vector<Case> cases = {
        {"centred", P::center, std::nullopt, kOverlay, 430, {385, 300}},
        {"centred in a narrow window keeps 24 each side", P::center, std::nullopt, {300, 800}, 252, {24, 300},
         {252, 200}},
        {"centred, taller than the window: its top shows", P::center, std::nullopt, kOverlay, 430, {385, 0},
         {430, 900}},
        {"below: top 18 under the cut-out", P::below, cutout, kOverlay, 430, {385, 142}},
        {"below without room there: above", P::below, QRectF(20, 600, 1160, 100), kOverlay, 430, {385, 382}},
        {"below, no room either side: held in at the bottom", P::below, tall, kOverlay, 430, {385, 600}},
        {"above: bottom 18 over the cut-out", P::above, QRectF(20, 500, 1160, 146), kOverlay, 430, {385, 282}},
        {"above a cut-out at the top: below it", P::above, cutout, kOverlay, 430, {385, 142}},
        {"above, no room either side: held in at the top", P::above, tall, kOverlay, 430, {385, 0}},
        {"right: 18 beside, middles level", P::right, QRectF(0, 100, 274, 400), kOverlay, 430, {292, 200}},
        {"right, near the bottom: held in", P::right, QRectF(0, 650, 274, 200), kOverlay, 430, {292, 600}},
        {"right without room there: left", P::right, QRectF(900, 100, 200, 400), kOverlay, 430, {452, 200}},
        {"right, left with less room than a full card: what the left has", P::right, QRectF(350, 100, 810, 400),
         kOverlay, 316, {16, 200}, {316, 200}},
        {"right, no room either side: held in over the cut-out", P::right, cutout, kOverlay, 430, {770, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(tourCardWidth(c.side, c.highlight, c.overlay), c.width);
        EXPECT_EQ(tourCardOrigin(c.side, c.highlight, c.overlay, c.cardSize), c.origin);
    }
}

TEST(TourOverlayGeometry, cardTexts)
{
    // A line of only spaces and tabs separates paragraphs just as an empty one does, while the
    // spaces around a paragraph's own text stay.
    EXPECT_EQ(tourCardParagraphs(QStringLiteral("One.\n\nTwo.\n \t\n  three ")),
              QStringList({"One.", "Two.", "  three "}));
    const auto &steps = TourManager::makeSteps();
    // The indexes are positions in the tour, so inserting or moving a step before them makes these
    // two lines look at other bodies.
    EXPECT_EQ(tourCardParagraphs(steps[7].body).size(), 3);
    EXPECT_EQ(tourCardParagraphs(steps[2].body).size(), 1);

    const int count = int(steps.size());
    // Number 0 has no counter. The total comes from the real list of steps, so a change in the
    // tour's length also changes the two texts expected below.
    EXPECT_EQ(tourStepCounterText(0, count), std::nullopt);
    EXPECT_EQ(tourStepCounterText(1, count), QStringLiteral("Step 1 of 13"));
    EXPECT_EQ(tourStepCounterText(13, count), QStringLiteral("Step 13 of 13"));

    EXPECT_DOUBLE_EQ(tourDimmingOpacity(true), 0.68);
    EXPECT_DOUBLE_EQ(tourDimmingOpacity(false), 0.5);
}

} // namespace
} // namespace vm
