/*
 * Each fill either stamps a cached image of the whole cell or draws the dots near the visible area
 * one by one; both routes end in drawDots. A stamp is a white mask kept per cell size, tinted once
 * per colour. The device transform is read once at construction and the cached images depend on
 * its scale, so the painter must outlive the object and keep its transform between fills.
 */
#include "grid/LedDotCells.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vm {

namespace {

// Largest stamp image, in device pixels (64 MB).
constexpr double kMaxStampPixels = 4096.0 * 4096.0;

} // namespace

// A mirrored axis has a negative factor, which would give the mask a negative side, so it is drawn
// dot by dot, as rotation is.
LedDotCells::LedDotCells(QPainter &painter, double pitchX, double pitchY, double radius)
    : m_painter(painter), m_pitchX(pitchX), m_pitchY(pitchY), m_radius(radius), m_toDevice(painter.deviceTransform())
{
    // Stamps keep their shape only under a plain scale and translation.
    m_canStamp = m_toDevice.type() <= QTransform::TxScale && m_toDevice.m11() > 0 && m_toDevice.m22() > 0;
}

void LedDotCells::fill(const QRectF &cell, const QColor &color, const QRectF &visible)
{
    // Written as a negation so that a NaN pitch returns too, before anything divides by it.
    if (!(m_pitchX > 0) || !(m_pitchY > 0))
        return;
    // A cell much larger than what shows (a deep zoom) is cheaper dot by dot.
    const double cellPixels = std::ceil(cell.width() * m_toDevice.m11()) * std::ceil(cell.height() * m_toDevice.m22());
    const double visiblePixels = visible.width() * m_toDevice.m11() * visible.height() * m_toDevice.m22();
    // At scale 2 a 100 × 100 cell is 40000 device pixels; with 40 × 40 units visible, 4 × 6400 =
    // 25600 is less, so it goes dot by dot.
    if (!m_canStamp || cellPixels > kMaxStampPixels || cellPixels > 4 * visiblePixels) {
        fillDotByDot(cell, color, visible);
        return;
    }
    const QImage &image = stamp(cell.size(), color);
    const QPointF origin = m_toDevice.map(cell.topLeft());
    const QRectF target(QPointF(std::round(origin.x()), std::round(origin.y())), QSizeF(image.size()));
    // The painter applies its transform again, so the whole-pixel target is mapped back to units
    // first; the image then lands one to one on device pixels.
    m_painter.drawImage(m_toDevice.inverted().mapRect(target), image);
}

void LedDotCells::fillDotByDot(const QRectF &cell, const QColor &color, const QRectF &visible)
{
    const int64_t rows = int64_t(cell.height() / m_pitchY);
    const int64_t columns = int64_t(cell.width() / m_pitchX);
    // One pitch more on each side keeps the dots that straddle the visible edge.
    const QRectF area = visible.adjusted(-m_pitchX, -m_pitchY, m_pitchX, m_pitchY);
    // With origin 0, pitch 10 and 20 dots, an area from 25 to 72 gives 2 and 8, so dots 2 to 7.
    // The last is clamped to no less than the first, so a cell out of view gives an empty range.
    const auto firstLast = [](double from, double to, double origin, double pitch, int64_t count) {
        const double first = std::clamp(std::floor((from - origin) / pitch), 0.0, double(count));
        const double last = std::clamp(std::ceil((to - origin) / pitch), first, double(count));
        return std::pair<int64_t, int64_t>(int64_t(first), int64_t(last));
    };
    const auto [k0, k1] = firstLast(area.left(), area.right(), cell.left(), m_pitchX, columns);
    const auto [j0, j1] = firstLast(area.top(), area.bottom(), cell.top(), m_pitchY, rows);
    m_painter.save();
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(color);
    drawDots(m_painter, cell.topLeft(), {k0, k1}, {j0, j1});
    m_painter.restore();
}

const QImage &LedDotCells::stamp(const QSizeF &cellSize, const QColor &color)
{
    const std::pair<double, double> size(cellSize.width(), cellSize.height());
    const auto key = std::make_pair(size, color.rgba());
    if (auto it = m_stamps.find(key); it != m_stamps.end())
        return it->second;

    auto mask = m_masks.find(size);
    if (mask == m_masks.end())
        mask = m_masks.emplace(size, dotMask(cellSize)).first;
    // The copy shares its pixels until the tint paints on it, so the cached mask stays white for
    // other colours.
    QImage image = mask->second;
    QPainter tint(&image);
    // SourceIn keeps the mask's coverage: an edge pixel of alpha 128 becomes an opaque colour at
    // alpha 128.
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(image.rect(), color);
    tint.end();
    return m_stamps.emplace(key, std::move(image)).first->second;
}

// Dot (k, j) of a cell whose top-left is `origin`, for k in [columns.first, columns.second)
// and j likewise; one drawEllipse each is far quicker in Qt than one path of them all.
void LedDotCells::drawDots(QPainter &painter, QPointF origin, std::pair<int64_t, int64_t> columns,
                           std::pair<int64_t, int64_t> rows) const
{
    for (int64_t j = rows.first; j < rows.second; ++j) {
        for (int64_t k = columns.first; k < columns.second; ++k)
            painter.drawEllipse(QPointF(origin.x() + (double(k) + 0.5) * m_pitchX,
                                        origin.y() + (double(j) + 0.5) * m_pitchY),
                                m_radius, m_radius);
    }
}

// The dots of a cell in white on transparent, at the device's resolution.
QImage LedDotCells::dotMask(const QSizeF &cellSize) const
{
    const double sx = m_toDevice.m11();
    const double sy = m_toDevice.m22();
    // Rounded up so that a part pixel at the right or bottom edge still has room.
    QImage image(int(std::ceil(cellSize.width() * sx)), int(std::ceil(cellSize.height() * sy)),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(sx, sy);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    drawDots(painter, QPointF(0, 0), {0, int64_t(cellSize.width() / m_pitchX)},
             {0, int64_t(cellSize.height() / m_pitchY)});
    return image;
}

} // namespace vm
