#include "mediaguide/LogoAccentColor.h"

#include "grid/LogoImage.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace vm {

namespace {

// Every logo is reduced to this many samples a side, so the cost never depends on its size.
constexpr int kSampleSide = 80;
constexpr int kHueBins = 36;

struct HueBin
{
    double weight = 0;
    double red = 0;
    double green = 0;
    double blue = 0;
};

// The logo stretched over the sample square (aspect not kept) on a transparent ground.
// Bilinear filtering throughout, so that the same logo always gives the same samples.
QImage sampleOf(const QImage &logo)
{
    QImage sample(kSampleSide, kSampleSide, QImage::Format_RGBA8888_Premultiplied);
    if (sample.isNull())
        return sample;
    sample.fill(0);
    QPainter painter(&sample);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRect(0, 0, kSampleSide, kSampleSide), logo);
    return sample;
}

// Adds one sample to its hue bin when it is opaque enough, coloured, a mid-tone and saturated.
void addSample(const uchar *rgba, std::array<HueBin, kHueBins> &bins)
{
    const double a = rgba[3] / 255.0;
    if (!(a > 0.4))
        return;
    const double r = rgba[0] / 255.0 / a;
    const double g = rgba[1] / 255.0 / a;
    const double b = rgba[2] / 255.0 / a;

    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    if (!(max > min))
        return;
    const double lightness = (max + min) * 0.5;
    if (!(lightness > 0.1 && lightness < 0.9))
        return;
    const double d = max - min;
    const double saturation = lightness < 0.5 ? d / (max + min) : d / (2 - max - min);
    if (!(saturation > 0.25))
        return;

    double sixths = 0;
    if (max == r)
        sixths = (g - b) / d + (g < b ? 6 : 0);
    else if (max == g)
        sixths = (b - r) / d + 2;
    else
        sixths = (r - g) / d + 4;
    // A hue a hair below 360° can round up to a whole turn.
    const int bin = static_cast<int>(sixths / 6 * kHueBins) % kHueBins;

    const double weight = saturation * (1 - std::abs(lightness - 0.5) * 2);
    HueBin &target = bins[static_cast<size_t>(bin)];
    target.weight += weight;
    target.red += r * weight;
    target.green += g * weight;
    target.blue += b * weight;
}

} // namespace

std::optional<QColor> logoAccentColor(const QByteArray &imageData)
{
    const std::optional<QImage> logo = decodeLogoImage(imageData);
    if (!logo)
        return std::nullopt;

    const QImage sample = sampleOf(*logo);
    if (sample.isNull())
        return std::nullopt;

    std::array<HueBin, kHueBins> bins{};
    for (int y = 0; y < kSampleSide; ++y) {
        const uchar *line = sample.constScanLine(y);
        for (int x = 0; x < kSampleSide; ++x)
            addSample(line + 4 * x, bins);
    }

    // Scanning upwards and replacing only on a strictly heavier bin gives ties to the lower hue.
    const HueBin *winner = &bins[0];
    for (const HueBin &bin : bins) {
        if (bin.weight > winner->weight)
            winner = &bin;
    }
    if (!(winner->weight > 0))
        return std::nullopt;

    const double w = winner->weight;
    return QColor::fromRgbF(static_cast<float>(std::min(1.0, winner->red / w)),
                            static_cast<float>(std::min(1.0, winner->green / w)),
                            static_cast<float>(std::min(1.0, winner->blue / w)), 1.0f);
}

} // namespace vm
