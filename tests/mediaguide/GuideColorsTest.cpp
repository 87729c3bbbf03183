#include <gtest/gtest.h>

#include "grid/RenderColors.h"
#include "mediaguide/LogoAccentColor.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace vm;

namespace {

// A logo of flat colour regions, written as PNG bytes as a logo file would hold it.
QByteArray logoPng(int width, int height, const std::vector<std::pair<QRect, QColor>> &regions)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const auto &[rect, color] : regions)
        painter.fillRect(rect, color);
    painter.end();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray flatLogo(int width, int height, const QColor &color)
{
    return logoPng(width, height, {{QRect(0, 0, width, height), color}});
}

// The 80 × 80 sample split into a left part `leftColumns` wide and the rest.
QByteArray twoPartLogo(int leftColumns, const QColor &left, const QColor &right)
{
    return logoPng(80, 80, {{QRect(0, 0, leftColumns, 80), left}, {QRect(leftColumns, 0, 80 - leftColumns, 80), right}});
}

} // namespace

TEST(GuideColors, LogoAccentColor)
{
    using Rgb = std::array<double, 3>;
    struct Case
    {
        std::string name;
        QByteArray data;
        std::optional<Rgb> accent;
        double tolerance = 1e-4; // QColor keeps 16 bits a channel
    };
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    // Half-transparent pixels go through premultiplied bytes and come back to within 1/128.
    const double roundTrip = 1.0 / 128;
    const std::vector<Case> cases{
        {"opaque colour", flatLogo(16, 16, QColor(200, 40, 60)), Rgb{200 / 255.0, 40 / 255.0, 60 / 255.0}},
        {"1 × 1 logo stretched over every sample", flatLogo(1, 1, QColor(30, 90, 200)),
         Rgb{30 / 255.0, 90 / 255.0, 200 / 255.0}},
        {"half-transparent colour", flatLogo(16, 16, QColor(200, 40, 60, 128)),
         Rgb{200 / 255.0, 40 / 255.0, 60 / 255.0}, roundTrip},
        {"just over 40 % opaque", flatLogo(16, 16, QColor(200, 40, 60, 103)), Rgb{200 / 255.0, 40 / 255.0, 60 / 255.0},
         roundTrip},
        {"40 % opaque", flatLogo(16, 16, QColor(200, 40, 60, 102)), std::nullopt},
        {"greys", logoPng(80, 80, {{QRect(0, 0, 40, 80), QColor(128, 128, 128)}, {QRect(40, 0, 40, 80), Qt::white}}),
         std::nullopt},
        {"black on transparent", logoPng(80, 80, {{QRect(20, 20, 40, 40), Qt::black}}), std::nullopt},
        // Pale, near black and barely saturated: coloured, but none passes.
        {"nothing colourful enough",
         logoPng(80, 80,
                 {{QRect(0, 0, 40, 40), QColor(255, 230, 230)},
                  {QRect(40, 0, 40, 40), QColor(40, 0, 0)},
                  {QRect(0, 40, 40, 40), QColor(140, 120, 120)},
                  {QRect(40, 40, 40, 40), QColor(120, 120, 120)}}),
         std::nullopt},
        // Red and blue weigh the same: the lower bin wins wherever the red stands.
        {"equal weights go to red", twoPartLogo(40, blue, red), Rgb{1, 0, 0}},
        {"heavier blue wins", twoPartLogo(41, blue, red), Rgb{0, 0, 1}},
        // A hue just under 360° has a bin of its own, which ties with pure red and loses.
        {"hue just under a full turn is not red", twoPartLogo(40, QColor(255, 0, 1), red), Rgb{1, 0, 0}},
        // Hues 200.9° and 207.2° share a bin; the darker shade weighs 128/255 of the other.
        {"two shades in one bin are averaged by weight", twoPartLogo(40, QColor(0, 166, 255), QColor(0, 70, 128)),
         Rgb{0, 0.525162545, 0.833553474}},
        {"bytes that are no image", QByteArrayLiteral("GIF89a this is not an image"), std::nullopt},
        {"no bytes", QByteArray(), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QColor> accent = logoAccentColor(c.data);
        ASSERT_EQ(accent.has_value(), c.accent.has_value());
        if (!accent)
            continue;
        EXPECT_EQ(accent->spec(), QColor::Rgb);
        EXPECT_NEAR(accent->redF(), (*c.accent)[0], c.tolerance);
        EXPECT_NEAR(accent->greenF(), (*c.accent)[1], c.tolerance);
        EXPECT_NEAR(accent->blueF(), (*c.accent)[2], c.tolerance);
        EXPECT_EQ(accent->alphaF(), 1.0f);
    }
}

TEST(GuideColors, FixedGuideColours)
{
    EXPECT_EQ(mediaGuideWhite, QColor(Qt::white));
    EXPECT_EQ(mediaGuideMutedText, QColor::fromRgbF(0.75f, 0.75f, 0.78f));
    EXPECT_EQ(mediaGuidePanelFill, QColor::fromRgbF(0.96f, 0.96f, 0.97f));
}
