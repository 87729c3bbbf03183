#include "grid/LogoImage.h"

#include "grid/FramedPainting.h"
#include "grid/ScreenGrid.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <deque>
#include <mutex>
#include <cmath>
#include <vector>

namespace vm {

namespace {

// In view points: the shadow's blur radius.
constexpr double kShadowRadius = 6.0;
// Larger logos are prepared at this many device pixels a side and stretched the rest: a
// logo file holds far fewer pixels, and the logo, its blurred shadow and the blur's working
// copy stay within a few tens of megabytes.
constexpr int kMaxPreparedSide = 2048;
// The prepared logos kept, in bytes: a few at the sizes a project's pictures show them.
constexpr qsizetype kKeptBytes = 64 * 1024 * 1024;

// One pass of a running-sum box blur of half-width `radius` along rows or columns; outside
// the image counts as transparent.
void boxBlur(std::vector<float> &alpha, int width, int height, int radius, bool alongRows)
{
    const int lines = alongRows ? height : width;
    const int length = alongRows ? width : height;
    const int stride = alongRows ? 1 : width;
    const float norm = 1.0f / float(2 * radius + 1);
    std::vector<float> line(size_t(length), 0.0f);
    for (int l = 0; l < lines; ++l) {
        float *first = alpha.data() + (alongRows ? size_t(l) * size_t(width) : size_t(l));
        for (int i = 0; i < length; ++i)
            line[size_t(i)] = first[size_t(i) * size_t(stride)];
        float sum = 0;
        for (int i = 0; i < std::min(radius, length); ++i)
            sum += line[size_t(i)];
        for (int i = 0; i < length; ++i) {
            if (i + radius < length)
                sum += line[size_t(i + radius)];
            if (i - radius - 1 >= 0)
                sum -= line[size_t(i - radius - 1)];
            first[size_t(i) * size_t(stride)] = sum * norm;
        }
    }
}

// The logo's shape in black at the shadow's opacity, blurred, on a canvas `margin` device
// pixels larger on every side. Three box blurs make a near-Gaussian of standard deviation
// half the radius.
QImage shadowOf(const QImage &logo, double radiusPixels, double opacity, int &margin)
{
    const double sigma = radiusPixels / 2;
    const int box = std::max(1, int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
    margin = 3 * box;
    const int width = logo.width() + 2 * margin;
    const int height = logo.height() + 2 * margin;
    std::vector<float> alpha(size_t(width) * size_t(height), 0.0f);
    for (int y = 0; y < logo.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(logo.constScanLine(y));
        float *out = alpha.data() + size_t(y + margin) * size_t(width) + size_t(margin);
        for (int x = 0; x < logo.width(); ++x)
            out[x] = float(qAlpha(row[x]));
    }
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(alpha, width, height, box, true);
        boxBlur(alpha, width, height, box, false);
    }
    QImage shadow(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(shadow.scanLine(y));
        const float *in = alpha.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x)
            row[x] = qRgba(0, 0, 0, std::clamp(int(std::lround(in[x] * opacity)), 0, 255));
    }
    return shadow;
}

std::optional<QImage> readLogoImage(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The reader keeps Qt's allocation limit: a header claiming gigapixels fails here.
    QImageReader reader(&buffer);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return std::nullopt;
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The logo at its drawn size and its shadow, as last prepared for each of a few sizes: a
// project's pictures show one logo at a few sizes, over and over.
struct PreparedLogo
{
    qint64 imageKey = 0;
    QSize size;
    double radiusPixels = 0;
    double opacity = 0;
    QImage logo;
    QImage shadow;
    int margin = 0;
};

PreparedLogo preparedLogo(const QImage &image, QSize size, double radiusPixels, double opacity)
{
    static std::mutex mutex;
    static std::deque<PreparedLogo> kept;
    {
        const std::lock_guard lock(mutex);
        for (const PreparedLogo &entry : kept) {
            if (entry.imageKey == image.cacheKey() && entry.size == size && entry.radiusPixels == radiusPixels
                && entry.opacity == opacity)
                return entry;
        }
    }
    PreparedLogo entry{image.cacheKey(), size, radiusPixels, opacity, {}, {}, 0};
    entry.logo = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    entry.shadow = shadowOf(entry.logo, radiusPixels, opacity, entry.margin);
    const auto bytes = [](const PreparedLogo &logo) { return logo.logo.sizeInBytes() + logo.shadow.sizeInBytes(); };
    const std::lock_guard lock(mutex);
    kept.push_front(entry);
    qsizetype total = 0;
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        total += bytes(*it);
        if (total > kKeptBytes && it != kept.begin()) {
            kept.erase(it, kept.end());
            break;
        }
    }
    return entry;
}

} // namespace

std::optional<QImage> decodeLogoImage(const QByteArray &bytes)
{
    // Every picture of a project decodes the project's one logo: the last bytes decoded, and
    // what they gave, are kept (the image is shared, not copied).
    static std::mutex lastMutex;
    static QByteArray lastBytes;
    static std::optional<QImage> lastImage;
    {
        const std::lock_guard lock(lastMutex);
        if (!lastBytes.isNull() && lastBytes == bytes)
            return lastImage;
    }
    std::optional<QImage> image = readLogoImage(bytes);
    const std::lock_guard lock(lastMutex);
    lastBytes = bytes;
    lastImage = image;
    return image;
}


void drawLogoImage(QPainter &painter, const QImage &image, const QRectF &rect, double scale, const LogoShadow &look)
{
    if (image.isNull() || !(rect.width() > 0) || !(rect.height() > 0))
        return;
    const double s = usableScale(scale);
    // The blur reaches about 1.5 radii past the logo; a strip of a file that misses it all
    // skips the work.
    const double reach = (2 * kShadowRadius + std::abs(look.offsetY)) / s;
    if (paintableRect(painter, rect.adjusted(-reach, -reach, reach, reach)).isEmpty())
        return;
    const double d = std::max(devicePixelsPerUnit(painter), look.minPixelsPerPoint * s);
    // The logo redrawn once at the size it is shown, smoothly, so the painter copies it 1:1;
    // past the largest prepared size it is stretched, and its shadow's blur with it.
    const double shown = std::max(rect.width(), rect.height()) * d;
    const double fit = std::isfinite(shown) && shown > kMaxPreparedSide ? kMaxPreparedSide / shown : 1.0;
    const auto side = [&](double length) { return std::clamp(int(std::lround(length * fit)), 1, kMaxPreparedSide); };
    const PreparedLogo prepared = preparedLogo(image, QSize(side(rect.width() * d), side(rect.height() * d)),
                                               kShadowRadius * d * fit / s, look.opacity);
    const QImage &logo = prepared.logo;
    const QImage &shadow = prepared.shadow;
    const int margin = prepared.margin;
    // The shadow's canvas in units: the logo's rectangle grown by the margin, moved.
    const double perPixelX = rect.width() / logo.width();
    const double perPixelY = rect.height() / logo.height();
    const QRectF shadowRect = rect.adjusted(-margin * perPixelX, -margin * perPixelY, margin * perPixelX,
                                            margin * perPixelY)
                                  .translated(0, look.offsetY / s);

    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(shadowRect, shadow);
    painter.drawImage(rect, logo);
    painter.restore();
}

} // namespace vm
