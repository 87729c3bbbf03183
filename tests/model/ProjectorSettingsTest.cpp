/*
 * Pins the projector part of the model: slider ends, rounding of a slider position, what a new
 * resolution does to stored blends, how a typed blend is accepted or refused, and the two badges
 * of a screen. Two different limits run through the cases. The slider ends at half a side, while a
 * typed or kept blend may go up to one pixel less than the whole side. The functions under test
 * take values and return values, so the tests compare results without a shared fixture.
 */
#include <gtest/gtest.h>

#include "model/ProjectorSettings.h"
#include "support/ScreenBuilder.h"

namespace vm {
namespace {

using test::makeScreen;
using R = ProjectorResolution;
using A = BlendAxis;

TEST(ProjectorSettings, SliderEndsAreHalfEachSide)
{
    struct Case
    {
        R resolution;
        int64_t horizontal;
        int64_t vertical;
    };
    // The expected ends are half the side along the axis: wxga gives 640 and 400 for its 1280 ×
    // 800. The two 4K sizes differ in width but share the vertical end 1080.
    const Case cases[] = {{R::hd720p, 640, 360}, {R::wxga, 640, 400},   {R::hd1080p, 960, 540}, {R::wuxga, 960, 600},
                          {R::wqhd, 1280, 720},  {R::fourK, 1920, 1080}, {R::dci4K, 2048, 1080}};
    for (const Case &c : cases) {
        SCOPED_TRACE(storedText(c.resolution).toStdString());
        EXPECT_EQ(blendSliderMaximum(c.resolution, A::horizontal), c.horizontal);
        EXPECT_EQ(blendSliderMaximum(c.resolution, A::vertical), c.vertical);
    }
}

TEST(ProjectorSettings, SliderRoundsHalvesAwayFromZero)
{
    // 399.5 alone would not settle the rule, since rounding to the even neighbour gives 400 too.
    // The 0.5 case does: to even it would be 0.
    EXPECT_EQ(blendFromSlider(399.5), 400);
    EXPECT_EQ(blendFromSlider(399.4), 399);
    EXPECT_EQ(blendFromSlider(0.5), 1);
    EXPECT_EQ(blendFromSlider(0.0), 0);
}

TEST(ProjectorSettings, ResolutionChangeLowersOnlyBlendsThatReachTheNewSide)
{
    ProjectorSpec spec{R::fourK, 1500, 700};
    // 720p is 1280 × 720: 1500 reaches the width, 700 stays below the height.
    EXPECT_EQ(withResolution(spec, R::hd720p), (ProjectorSpec{R::hd720p, 1279, 700}));
    // A blend equal to the new side already counts as reaching it, so 720 drops to 719. The call
    // above returned a new spec, so the width blend here is still 1500.
    spec.blendOverlapVerticalPx = 720;
    EXPECT_EQ(withResolution(spec, R::hd720p), (ProjectorSpec{R::hd720p, 1279, 719}));
    // Blends below the new sides stay, also above the new slider ends.
    EXPECT_EQ(withResolution({R::fourK, 1000, 500}, R::hd720p), (ProjectorSpec{R::hd720p, 1000, 500}));
    EXPECT_EQ(withResolution({R::hd720p, 600, 600}, R::dci4K), (ProjectorSpec{R::dci4K, 600, 600}));
}

TEST(ProjectorSettings, BlendFieldCommits)
{
    struct Case
    {
        QString text;
        A axis;
        // Empty when the text is refused; the message then carries the reason.
        std::optional<int64_t> write;
        QString message;
    };
    // At 1920 × 1080 the largest accepted blends are 1919 and 1079. Empty text commits 0 rather
    // than being refused, and a number too long for 64 bits is still reported as too large, not as
    // unreadable.
    const Case cases[] = {
        {"1500", A::horizontal, 1500, {}},
        {"", A::horizontal, 0, {}},
        {"1919", A::horizontal, 1919, {}},
        {"1920", A::horizontal, std::nullopt, QStringLiteral("Too large — at most 1919")},
        {"1080", A::vertical, std::nullopt, QStringLiteral("Too large — at most 1079")},
        // A refused text says why.
        {"99999999999999999999", A::vertical, std::nullopt, QStringLiteral("Too large — at most 1079")},
        {"-5", A::horizontal, std::nullopt, QStringLiteral("Too small — at least 0")},
        {"1.5", A::horizontal, std::nullopt, QStringLiteral("Not a whole number")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const BoundedCommit result = blendFieldCommit(c.text, R::hd1080p, c.axis);
        EXPECT_EQ(result.write, c.write);
        EXPECT_EQ(result.message, c.message);
    }
}

TEST(ProjectorSettings, BadgesForProjectorLedAndCustomScreens)
{
    using B = std::array<InfoBadgeText, 2>;
    const ScreenWall projector = makeScreen(ProductType::projector, 3, 1);
    // Three projectors of 1920 px make 5760 px side by side; two seams of 600 px overlap leave
    // 4560.
    EXPECT_EQ(productBadges(projector, true),
              (B{InfoBadgeText{"Resolution", "1920×1080px/projector"}, InfoBadgeText{"Canvas px", "4560×1080"}}));
    const ScreenWall twoColumns = makeScreen(ProductType::projector, 2, 1).with([](ScreenWall &w) {
        w.projectorSpec = ProjectorSpec{};
    });
    // Two columns have one seam: 3840 − 600 = 3240.
    EXPECT_EQ(productBadges(twoColumns, false)[1].value, QStringLiteral("3240×1080"));

    const ScreenWall graphite = makeScreen(10, 5);
    EXPECT_EQ(productBadges(graphite, true),
              (B{InfoBadgeText{"Panel px", "192×384px/panel"}, InfoBadgeText{"Panel size", "500mm × 1000mm"}}));
    // The second argument changes how the panel size is written, not the label of the badge.
    EXPECT_EQ(productBadges(graphite, false)[1].label, QStringLiteral("Panel size"));
    EXPECT_NE(productBadges(graphite, false)[1].value, productBadges(graphite, true)[1].value);

    const ScreenWall custom = makeScreen(ProductType::custom, 4, 4);
    EXPECT_EQ(productBadges(custom, true)[0], (InfoBadgeText{"Panel px", ""}));
}

} // namespace
} // namespace vm
