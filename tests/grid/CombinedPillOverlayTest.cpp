/*
 * Checks the overlay laid over a screen picture (a text pill, a logo and a colour-bar strip) in
 * its geometry, hit testing, dragging and painting, along with the colour curves and the logo
 * decoding. Geometry is compared with worked-out rectangles; painting is rendered into a QImage
 * and sampled at points taken from the same rectangle functions. An element's place is its home
 * position plus an offset stored as a fraction of the frame plus a drag delta in frame units.
 * Drags run press, move, release: a move grabs what lies under the pressed point, and the release
 * reports the new fraction through that element's callback.
 */
#include <gtest/gtest.h>

#include "grid/GridTestWalls.h"
#include "grid/CombinedPillOverlay.h"
#include "grid/LogoImage.h"
#include "grid/OverlayDrag.h"
#include "grid/SmpteColors.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <string>
#include <vector>

using namespace vm;
using vm::test::expectRect;
using vm::test::solidImage;

namespace {

constexpr double kTolerance = 1e-9;

// Encodes through a QBuffer that writes straight into the byte array. The result of save is not
// looked at: a failed encoding shows up in the callers, which assert that the bytes decode again.
QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

OverlayContent texts(const QString &title, const QString &resolution)
{
    OverlayContent content;
    content.firstName = title;
    content.resText = resolution;
    return content;
}

// The image has one pixel per frame unit, while the painter is scaled by the spec's scale. At
// scale 0.5 a 3840 × 2160 frame is therefore drawn into the top-left 1920 × 1080 pixels, and
// sample points have to be multiplied by the scale first.
QImage paintOn(const OverlaySpec &spec, const QColor &background)
{
    QImage image = solidImage(int(spec.frame.width()), int(spec.frame.height()), background);
    QPainter painter(&image);
    painter.scale(spec.scale, spec.scale);
    paintOverlay(painter, spec);
    return image;
}

} // namespace

// Pill, logo (a 2:1 image) and strip at several frames, scales and offsets. Titles count what
// the user sees: "u" with a combining diaeresis and a flag are one character each.
TEST(CombinedPillOverlay, ElementRectanglesFollowFrameScaleAndOffsets)
{
    const QImage logo = solidImage(200, 100, Qt::red);
    // The estimated width tells the two counts apart: 40 × 0.65 × 11.4 = 296.4, where counting
    // code units would give 592.8.
    const QString combinedAccents = QStringLiteral("e\u0301").repeated(40); // 40 characters, 80 code units
    struct Case
    {
        const char *name;
        QSizeF frame;
        // The least sizes hold in view points, so in frame units they grow as the scale shrinks.
        // At half scale the least unit of 16 points is 32 units, which beats a tenth of the 300
        // high frame.
        double scale;
        QString title;
        QString resolution;
        double logoScale;
        // Fractions of the frame's width and height, moving each element from its home. In the
        // second case the pill's centre is 960 + 0.25 × 1920 + 10 = 1450 across and 540 − 0.1 ×
        // 1080 + 5 = 437 down, the last term being the drag delta.
        QPointF pillOffset, logoOffset, smpteOffset;
        OverlayDeltas deltas;
        // The text width is the estimate before the pill is fitted to the frame. The long title
        // needs 296.4 plus two units of 30, yet its pill stops at 270, nine tenths of the 300 wide
        // frame.
        double unit, titleSize, resolutionSize, textWidth;
        // The strip is 0.215 of the frame's width, and as high as a seventh of its own width and a
        // quarter more: 412.8 ÷ 7 × 1.25 = 73.714. At home, logo and strip are centred halfway
        // between the pill's edge and the frame's edge: in the first case (0 + 486) ÷ 2 = 243 and
        // (594 + 1080) ÷ 2 = 837.
        QRectF pill, logo, strip;
    };
    // The first case by hand: the unit is a tenth of the shorter side, 108; the fonts are 0.38 and
    // 0.28 of it; eight title characters at 0.65 of the title size make 8 × 0.65 × 41.04 =
    // 213.408; one unit more on each side gives the pill's 429.408, centred on (960, 540).
    const std::vector<Case> cases{
        {"at home", {1920, 1080}, 1, "Main LED", QStringLiteral("1920×1080"), 1, {}, {}, {}, {}, 108, 41.04, 30.24, 213.408,
         {745.296, 486, 429.408, 108}, {749.4, 137.7, 421.2, 210.6}, {753.6, 800.142857142857, 412.8, 73.7142857142857}},
        {"offsets and drags", {1920, 1080}, 1, QStringLiteral("Bu\u0308hne 🇩🇪"), QStringLiteral("1920×1080"), 1, {0.25, -0.1}, {-0.2, 0.05},
         {0.1, 0.3}, {{10, 5}, {-4, 0}, {0, -7}}, 108, 41.04, 30.24, 186.732,
         {1248.634, 383, 402.732, 108}, {361.4, 191.7, 421.2, 210.6}, {945.6, 1117.142857142857, 412.8, 73.7142857142857}},
        {"small frame: least pill and fonts", {100, 160}, 1, "Main LED", QStringLiteral("1920×1080"), 1, {}, {}, {}, {}, 16, 8, 6, 41.6,
         {13.2, 72, 73.6, 16}, {27.4, 24.7, 45.2, 22.6}, {39.25, 122.080357142857, 21.5, 3.83928571428571}},
        {"empty texts at half scale: least sizes in view points", {400, 300}, 0.5, "", "", 1, {}, {}, {}, {}, 32, 16,
         12, 0, {168, 134, 64, 32}, {142, 38, 116, 58}, {157, 225.321428571429, 86, 15.3571428571429}},
        {"long title on a narrow frame, logo scale 2", {300, 1000}, 1, combinedAccents, QStringLiteral("1920×1080"), 2, {}, {}, {},
         {}, 30, 11.4, 8.4, 296.4, {15, 485, 270, 30}, {30, 182.5, 240, 120}, {117.75, 751.741071428571, 64.5, 11.5178571428571}},
    };
    for (const Case &c : cases) {
        OverlaySpec spec{texts(c.title, c.resolution), c.frame, c.scale, c.deltas};
        // The content keeps a plain pointer, so the image has to outlive the spec.
        spec.content.logoImage = &logo;
        spec.content.logoScale = c.logoScale;
        spec.content.pillOffset = c.pillOffset;
        spec.content.logoOffset = c.logoOffset;
        spec.content.smpteOffset = c.smpteOffset;
        const OverlayMetrics m = overlayMetrics(spec.content, spec.frame, spec.scale);
        EXPECT_NEAR(m.unit, c.unit, kTolerance) << c.name;
        EXPECT_NEAR(m.titleSize, c.titleSize, kTolerance) << c.name;
        EXPECT_NEAR(m.resolutionSize, c.resolutionSize, kTolerance) << c.name;
        EXPECT_NEAR(m.textWidth, c.textWidth, 1e-6) << c.name;
        expectRect(overlayPillRect(spec), c.pill, std::string(c.name) + " pill");
        // The logo's rectangle is optional and is dereferenced on the next line, so a missing one
        // must end the test here.
        ASSERT_TRUE(overlayLogoRect(spec)) << c.name;
        expectRect(*overlayLogoRect(spec), c.logo, std::string(c.name) + " logo");
        expectRect(overlaySmpteRect(spec), c.strip, std::string(c.name) + " strip");
    }
}

// A 200 × 200 frame: pill box 81.6 × 52 round (100, 100); logo box 80 × 54.6 round
// (100, 45 + 200 fy); strip box 75 × 26.14 round (100, 155).
TEST(CombinedPillOverlay, HitTestTakesPillThenLogoThenStripAndOnlyWhatCanMove)
{
    const QImage logo = solidImage(200, 100, Qt::red);
    // Does nothing with its fraction: the hit test depends on whether a callback is set, and never
    // gets a drop to report.
    const auto record = [](QPointF) {};
    struct Case
    {
        const char *name;
        QPointF point;
        // Slides the logo's box over the other two. At 0.2 its centre is 45 + 40 = 85 and it spans
        // 57.7 to 112.3, covering the pill's centre; at 0.55 it is centred on 155, right over the
        // strip.
        double logoFy;
        bool pillCallback, logoCallback, smpteCallback, logoImage;
        std::optional<OverlayKind> expected;
        QSizeF frame = {200, 200};
        // Unlike the drawn rectangles, the hit boxes leave the deltas out. A delta of (500, 500)
        // would carry the pill off this frame, yet the point at its undragged place still hits it.
        OverlayDeltas deltas = {};
    };
    const std::vector<Case> cases{
        {"pill over a raised logo", {100, 100}, 0.2, true, true, true, true, OverlayKind::pill},
        {"same point, pill without callback", {100, 100}, 0.2, false, true, true, true, OverlayKind::logo},
        {"logo above the pill's box", {100, 65}, 0.2, true, true, true, true, OverlayKind::logo},
        {"pill box's top edge", {100, 74}, 0.2, true, true, true, true, OverlayKind::pill},
        {"pill box's right edge", {140.75, 100}, 0, true, true, true, true, OverlayKind::pill},
        {"just beyond it", {141, 100}, 0, true, true, true, true, std::nullopt},
        {"logo over the strip", {100, 150}, 0.55, true, true, true, true, OverlayKind::logo},
        {"same point, logo without callback", {100, 150}, 0.55, true, false, true, true, OverlayKind::smpte},
        {"same point, no logo image", {100, 150}, 0.55, true, true, true, false, OverlayKind::smpte},
        {"strip without callback", {100, 150}, 0, true, true, false, true, std::nullopt},
        {"drag deltas do not move the boxes", {100, 100}, 0, true, true, true, true, OverlayKind::pill,
         {200, 200}, {{500, 500}, {}, {}}},
        {"an empty frame", {0, 0}, 0, true, true, true, true, std::nullopt, {0, 0}},
    };
    for (const Case &c : cases) {
        OverlaySpec spec{texts("Main LED", QStringLiteral("1920×1080")), c.frame, 1.0, c.deltas};
        spec.content.showTitles = spec.content.showLogo = spec.content.showSmpte = true;
        spec.content.logoImage = c.logoImage ? &logo : nullptr;
        spec.content.logoOffset = {0, c.logoFy};
        OverlayCallbacks callbacks;
        // An element whose callback is left unset does not block the point; the search goes on to
        // the next one beneath it.
        if (c.pillCallback)
            callbacks.onPill = record;
        if (c.logoCallback)
            callbacks.onLogo = record;
        if (c.smpteCallback)
            callbacks.onSmpte = record;
        EXPECT_EQ(overlayHitTest(spec, callbacks, c.point), c.expected) << c.name;
    }
}

namespace {

// A 1920 × 1080 overlay whose three elements each report to a list.
struct DragRig
{
    // The content points at this member and the callbacks capture the rig's address, so a rig must
    // stay where it was built: a copy would go on reporting to, and drawing from, the first one.
    QImage logo = solidImage(200, 100, Qt::red);
    OverlaySpec spec{texts("Main LED", QStringLiteral("1920×1080")), {1920, 1080}, 0.5, {}};
    std::vector<std::pair<OverlayKind, QPointF>> reports;
    OverlayCallbacks callbacks;
    OverlayDrag drag;

    DragRig()
    {
        spec.content.showTitles = spec.content.showLogo = spec.content.showSmpte = true;
        spec.content.logoImage = &logo;
        // Starts away from home, so that a report which forgot to add the stored fraction would be
        // noticed. The pill's centre is then (960 + 192, 540 − 54) = (1152, 486).
        spec.content.pillOffset = {0.1, -0.05};
        callbacks.onPill = [this](QPointF f) { reports.emplace_back(OverlayKind::pill, f); };
        callbacks.onLogo = [this](QPointF f) { reports.emplace_back(OverlayKind::logo, f); };
        callbacks.onSmpte = [this](QPointF f) { reports.emplace_back(OverlayKind::smpte, f); };
    }
    QPointF pillCentre() const { return overlayHitBox(spec, OverlayKind::pill).center(); }
    // Plays the owner's part between two moves: the drag keeps the deltas itself, and the owner
    // copies them into the spec it draws from and hands back.
    void withDeltas() { spec.deltas = drag.deltas(); }
};

} // namespace

TEST(OverlayDrag, DraggingThePillAQuarterOfTheWidthReportsItsNewFraction)
{
    DragRig rig;
    const QPointF start = rig.pillCentre();
    rig.drag.press(start);
    // The first move grabs; the pill follows the pointer.
    EXPECT_TRUE(rig.drag.move(rig.spec, rig.callbacks, start + QPointF(100, 0)));
    EXPECT_EQ(rig.drag.grabbed(), OverlayKind::pill);
    // The delta is the whole way from the press, including the stretch that led to the grab, so
    // the pill does not lag behind the pointer.
    EXPECT_EQ(rig.drag.deltas().pill, QPointF(100, 0));
    rig.withDeltas();
    EXPECT_TRUE(rig.drag.move(rig.spec, rig.callbacks, start + QPointF(480, 30)));
    // Replaces the earlier delta instead of adding to it: 480, not 580, although the spec handed
    // in already carries the first 100.
    EXPECT_EQ(rig.drag.deltas().pill, QPointF(480, 30));
    EXPECT_TRUE(rig.reports.empty());

    // Dropped where the pointer comes up, which may differ from the last move.
    EXPECT_TRUE(rig.drag.release(rig.spec, rig.callbacks, start + QPointF(480, 0)));
    ASSERT_EQ(rig.reports.size(), 1u);
    EXPECT_EQ(rig.reports[0].first, OverlayKind::pill);
    // The stored 0.1 plus 480 ÷ 1920 = 0.25. The delta of (100, 0) still in the spec must not
    // count again; it would add a further 0.052.
    EXPECT_NEAR(rig.reports[0].second.x(), 0.35, kTolerance);
    // Unchanged, because the release came up level with the press. Taking the last move's 30 units
    // instead would have added 30 ÷ 1080 = 0.028.
    EXPECT_NEAR(rig.reports[0].second.y(), -0.05, kTolerance);
    // A drop clears the deltas along with the grab. From here the place comes from the reported
    // fraction alone, which the owner has to store.
    EXPECT_EQ(rig.drag.deltas(), OverlayDeltas{});
    EXPECT_FALSE(rig.drag.grabbed());
}

TEST(OverlayDrag, DropsAreNotClampedToTheFrame)
{
    DragRig rig;
    const QPointF start = overlayHitBox(rig.spec, OverlayKind::smpte).center();
    rig.drag.press(start);
    rig.drag.move(rig.spec, rig.callbacks, start + QPointF(-3000, 1620));
    rig.drag.release(rig.spec, rig.callbacks, start + QPointF(-3000, 1620));
    ASSERT_EQ(rig.reports.size(), 1u);
    EXPECT_EQ(rig.reports[0].first, OverlayKind::smpte);
    // The strip starts from an offset of zero, so the report is just the travel: −3000 ÷ 1920 =
    // −1.5625 across and 1620 ÷ 1080 = 1.5 down, both well outside the frame.
    EXPECT_NEAR(rig.reports[0].second.x(), -3000.0 / 1920, kTolerance);
    EXPECT_NEAR(rig.reports[0].second.y(), 1.5, kTolerance);
}

TEST(OverlayDrag, ClicksAndDragsBesideEveryElementMoveNothing)
{
    DragRig rig;
    // At half scale a view point is two units: a move of 1.5 units is no drag, and its
    // release no drop.
    const QPointF start = rig.pillCentre();
    rig.drag.press(start);
    EXPECT_FALSE(rig.drag.move(rig.spec, rig.callbacks, start + QPointF(1.5, 0)));
    EXPECT_FALSE(rig.drag.grabbed());
    EXPECT_FALSE(rig.drag.release(rig.spec, rig.callbacks, start + QPointF(1.5, 0)));

    // A drag from the frame's corner, away from every element.
    rig.drag.press(QPointF(20, 20));
    EXPECT_FALSE(rig.drag.move(rig.spec, rig.callbacks, QPointF(900, 500)));
    EXPECT_FALSE(rig.drag.release(rig.spec, rig.callbacks, QPointF(900, 500)));

    // Without callbacks the pill cannot be taken.
    rig.drag.press(start);
    // The press is on the pill and the distance is ample, so only the missing callbacks keep it
    // from being grabbed.
    EXPECT_FALSE(rig.drag.move(rig.spec, OverlayCallbacks{}, start + QPointF(300, 0)));
    EXPECT_FALSE(rig.drag.release(rig.spec, OverlayCallbacks{}, start + QPointF(300, 0)));

    EXPECT_TRUE(rig.reports.empty());
    EXPECT_EQ(rig.drag.deltas(), OverlayDeltas{});
}

TEST(OverlayDrag, AGrabIsTriedAgainOnEveryMoveUntilItsStartHits)
{
    DragRig rig;
    // The pill sits elsewhere when the drag begins; its owner then hands in a fraction that
    // brings it under the start point.
    const QPointF start(1500, 200);
    rig.drag.press(start);
    EXPECT_FALSE(rig.drag.move(rig.spec, rig.callbacks, start + QPointF(10, 0)));
    // 960 + 540 = 1500 and 540 − 340 = 200, which puts the pill's centre exactly on the pressed
    // point.
    rig.spec.content.pillOffset = {540.0 / 1920, -340.0 / 1080};
    EXPECT_TRUE(rig.drag.move(rig.spec, rig.callbacks, start + QPointF(20, 0)));
    EXPECT_EQ(rig.drag.grabbed(), OverlayKind::pill);
    // Measured from the press, not from the move that failed to grab: 20 units, not 10.
    EXPECT_EQ(rig.drag.deltas().pill, QPointF(20, 0));
}

TEST(OverlayDrag, DoubleClickSendsTheElementHome)
{
    DragRig rig;
    rig.spec.content.logoOffset = {0.2, 0.1};
    EXPECT_TRUE(rig.drag.doubleClick(rig.spec, rig.callbacks, overlayHitBox(rig.spec, OverlayKind::logo).center()));
    ASSERT_EQ(rig.reports.size(), 1u);
    // Home is the zero fraction. It is only reported: the spec keeps its old offset until the
    // owner changes it, so the release below still lands on the logo.
    EXPECT_EQ(rig.reports[0], std::pair(OverlayKind::logo, QPointF(0, 0)));
    // Its closing release is no drop.
    EXPECT_FALSE(rig.drag.release(rig.spec, rig.callbacks, overlayHitBox(rig.spec, OverlayKind::logo).center()));
    EXPECT_FALSE(rig.drag.doubleClick(rig.spec, rig.callbacks, QPointF(5, 5)));
    EXPECT_EQ(rig.reports.size(), 1u);
}

TEST(SmpteColors, Rec709ValuesBecomeSrgbThroughBothCurves)
{
    EXPECT_EQ(rec709ToSrgb(0), 0);
    EXPECT_NEAR(rec709ToSrgb(1), 1, 1e-12);
    // Both curves are linear near black: 0.01 ÷ 4.5 × 12.92.
    EXPECT_NEAR(rec709ToSrgb(0.01), 0.01 / 4.5 * 12.92, 1e-12);
    // The 75 % bars: Rec.709 0.75 is 0.5635 light, sRGB 0.7757.
    EXPECT_NEAR(rec709ToSrgb(0.75), 0.7757, 5e-4);
    // Input outside 0 to 1 is clamped, not carried on along the curve.
    EXPECT_EQ(rec709ToSrgb(-0.5), 0);
    EXPECT_NEAR(rec709ToSrgb(1.5), 1, 1e-12);
    EXPECT_EQ(smpteRampLevel(0), 0);
    // Steps count from 0, so 13 is the last of the 14 columns the strip test samples.
    EXPECT_NEAR(smpteRampLevel(13), 1, 1e-12);
}

// The strip alone on a 1400 × 800 frame: seven bars in hue order over a ramp from black to white.
TEST(CombinedPillOverlay, SmpteStripShowsBarsInHueOrderOverARisingRamp)
{
    OverlaySpec spec{{}, {1400, 800}, 1.0, {}};
    spec.content.showSmpte = true;
    const QImage image = paintOn(spec, Qt::darkGray);
    const QRectF strip = overlaySmpteRect(spec);
    // Bars are as high as they are wide. Here the strip is 0.215 × 1400 = 301 wide, so a bar is 43
    // each way, with a ramp 10.75 high below.
    const double bar = strip.width() / 7;
    // Which channels are lit: red, green, blue.
    const std::vector<std::array<bool, 3>> lit{{true, true, true},  {true, true, false}, {false, true, true},
                                               {false, true, false}, {true, false, true}, {true, false, false},
                                               {false, false, true}};
    // Lit channels are expected at the converted level, 0.7757 × 255 rounded; the raw 0.75 would
    // give 191 and fail.
    const int level = qRound(rec709ToSrgb(0.75) * 255); // 198
    for (int i = 0; i < 7; ++i) {
        const QColor c = image.pixelColor(QPointF(strip.left() + (i + 0.5) * bar, strip.top() + bar / 2).toPoint());
        const int channels[3] = {c.red(), c.green(), c.blue()};
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(channels[k], lit[size_t(i)][size_t(k)] ? level : 0, 1) << "bar " << i << " channel " << k;
    }
    // Below any channel value, so that the first step may be black and still pass the strict
    // comparison.
    int previous = -1;
    for (int j = 0; j < kSmpteRampSteps; ++j) {
        // The middle of each step: half a step across, and half of the ramp's quarter-bar height
        // below the bars.
        const QColor c = image.pixelColor(
            QPointF(strip.left() + (j + 0.5) * strip.width() / 14, strip.top() + bar + bar / 8).toPoint());
        EXPECT_EQ(c.red(), c.green()) << j;
        EXPECT_EQ(c.red(), c.blue()) << j;
        EXPECT_GT(c.red(), previous) << j;
        previous = c.red();
    }
    EXPECT_EQ(previous, 255);
    EXPECT_EQ(image.pixelColor(QPointF(strip.left() + strip.width() / 28, strip.top() + bar * 1.125).toPoint()),
              QColor(Qt::black));
}

TEST(CombinedPillOverlay, PillIsADarkCapsuleWithTitleAboveAndResolutionBelow)
{
    OverlaySpec spec{texts("Main LED", QStringLiteral("1920×1080")), {1920, 1080}, 1.0, {}};
    spec.content.showTitles = true;
    const QColor background(128, 128, 128);
    const QImage image = paintOn(spec, background);
    const QRectF pill = overlayPillRect(spec);
    const double middle = pill.center().y();

    // Left of the text, inside the capsule: 0.07 white at 0.92 over the grey.
    const QColor fill = image.pixelColor(int(pill.left() + pill.height() / 2), int(middle));
    // Worked out: 0.07 × 255 = 17.85, then 0.92 × 17.85 + 0.08 × 128 = 26.7. The sample lies half
    // the pill's height in from the left, ahead of the centred text.
    EXPECT_NEAR(fill.red(), 27, 2);
    // The capsule's ends are round: its bounding box's corner shows the background.
    EXPECT_EQ(image.pixelColor(int(pill.left()) + 2, int(pill.top()) + 2), background);

    int titleInk = 0;
    int resolutionInk = 0;
    for (int y = int(pill.top()); y < int(pill.bottom()); ++y) {
        for (int x = int(pill.left()); x < int(pill.right()); ++x) {
            const int value = image.pixelColor(x, y).red();
            // Title ink is nearly white. Neither the grey background nor the dark fill reaches
            // 220, so only glyph pixels are counted in the upper half.
            if (y < middle - 2 && value > 220)
                ++titleInk;
            if (y > middle + 2 && value > 120 && value < 200)
                ++resolutionInk;
            // No text in the two-point gap round the middle (the outline aside).
            if (std::abs(y - middle) < 1.5 && x > pill.left() + 2 && x < pill.right() - 2) {
                EXPECT_LT(value, 60) << x << "," << y;
            }
        }
    }
    EXPECT_GT(titleInk, 500);
    EXPECT_GT(resolutionInk, 300);
}

TEST(LogoImage, DecodesImagesOnlyAndRefusesHugeClaims)
{
    // A round trip through PNG bytes, so the decoder gets an encoded file and not raw pixels.
    const std::optional<QImage> logo = decodeLogoImage(pngBytes(solidImage(30, 20, Qt::blue)));
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->size(), QSize(30, 20));
    EXPECT_FALSE(decodeLogoImage(QByteArray("not an image")));
    EXPECT_FALSE(decodeLogoImage(QByteArray()));
    // A header promising 60000 × 60000 pixels: far past the reader's allocation limit.
    EXPECT_FALSE(decodeLogoImage(QByteArray("P6\n60000 60000\n255\n") + QByteArray(64, '\x7f')));
}

// A red 2:1 logo on white: red inside its rectangle, its shadow raised: darker above the top
// edge than below the bottom edge, gone further out.
TEST(CombinedPillOverlay, LogoIsDrawnOverARaisedSoftShadow)
{
    const std::optional<QImage> logo = decodeLogoImage(pngBytes(solidImage(200, 100, Qt::red)));
    ASSERT_TRUE(logo);
    for (const double scale : {1.0, 0.5}) {
        // Dividing the frame by the scale keeps the device size at 1920 × 1080, so both rounds
        // expect the same rectangle, and a shadow sized in the wrong units would show up at 0.5.
        OverlaySpec spec{{}, QSizeF(1920, 1080) / scale, scale, {}};
        spec.content.showLogo = true;
        spec.content.logoImage = &*logo;
        const QImage image = paintOn(spec, Qt::white);
        // The rectangle in device pixels: (749.4, 137.7, 421.2, 210.6).
        const QRectF rect = QRectF(overlayLogoRect(spec)->topLeft() * scale, overlayLogoRect(spec)->size() * scale);
        const int x = int(rect.center().x());
        EXPECT_EQ(image.pixelColor(x, int(rect.center().y())), QColor(Qt::red)) << scale;
        EXPECT_EQ(image.pixelColor(int(rect.left()) + 2, int(rect.top()) + 2), QColor(Qt::red)) << scale;
        // Two pixels outside the edges, rounded outwards: rows 135 and 351 for edges at 137.7 and
        // 348.3. Pixels partly covered by the red logo are thereby left out of the shadow's
        // brightness.
        const int above = image.pixelColor(x, int(std::floor(rect.top())) - 2).red();
        const int below = image.pixelColor(x, int(std::ceil(rect.bottom())) + 2).red();
        EXPECT_LT(above, 245) << scale;
        EXPECT_LT(above + 5, below) << scale;
        EXPECT_LT(below, 255) << scale;
        // 25 pixels out the shadow must have faded entirely, since the comparison with white is
        // exact.
        EXPECT_EQ(image.pixelColor(x, int(rect.top()) - 25), QColor(Qt::white)) << scale;
        EXPECT_EQ(image.pixelColor(int(rect.right()) + 25, int(rect.center().y())), QColor(Qt::white)) << scale;
    }
    // Shown without an image, nothing is drawn.
    OverlaySpec bare{{}, {400, 300}, 1.0, {}};
    bare.content.showLogo = true;
    const QImage image = paintOn(bare, Qt::white);
    // QImage equality covers the whole picture, so a single stray pixel fails; converting first
    // keeps the storage format out of the comparison.
    EXPECT_EQ(image, solidImage(400, 300, Qt::white).convertToFormat(image.format()));
}
