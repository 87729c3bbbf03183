#include "grid/AnchoredText.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>

#include <QTransform>

#include <algorithm>
#include <cmath>

namespace vm {

QFont monospacedFont(QFont::Weight weight)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setWeight(weight);
    return font;
}

QFont systemFont(QFont::Weight weight)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setWeight(weight);
    return font;
}

namespace {

// The font at whole device pixels: `size` units at `scale` device pixels per unit.
int devicePixelSize(double size, double scale)
{
    return std::max(1, int(std::lround(size * scale)));
}

// The painter maps units to device pixels by a scale alike on both axes and a shift, with
// nothing between its world and its device.
bool plainlyScaled(const QPainter &painter, double scale)
{
    const QTransform t = painter.deviceTransform();
    return t.type() <= QTransform::TxScale && t.m11() > 0 && t.m11() == t.m22()
           && std::abs(t.m11() - scale) <= 1e-9 * scale && painter.worldTransform() == t;
}

} // namespace

QSizeF anchoredTextSize(const QString &text, QFont font, double size, double scale)
{
    if (!(size > 0) || !(scale > 0) || text.isEmpty())
        return {};
    font.setPixelSize(devicePixelSize(size, scale));
    const QFontMetricsF metrics(font);
    return QSizeF(metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent()) / scale;
}

double fittedTextSize(const QString &text, const QFont &font, double size, double scale, double room)
{
    if (!(size > 0) || !(scale > 0))
        return size;
    const double width = anchoredTextSize(text, font, size, scale).width();
    if (width <= room)
        return size;
    // Widths grow with the size all but in step: from the proportional guess, a pixel smaller
    // until it fits.
    const double least = std::max(1.0, std::ceil(size * scale / 3));
    double pixels = std::floor(size * scale * std::max(room, 0.0) / width);
    while (pixels > least && anchoredTextSize(text, font, pixels / scale, scale).width() > room)
        --pixels;
    return std::max(pixels, least) / scale;
}

void drawAnchoredText(QPainter &painter, const QString &text, QFont font, double size, double scale, QPointF at,
                      TextAnchor anchor)
{
    if (!(size > 0) || !(scale > 0) || text.isEmpty())
        return;
    font.setPixelSize(devicePixelSize(size, scale));

    const QFontMetricsF metrics(font);
    // Measuring shapes the text a second time: only the anchors off its leading edge need it
    // (a grid's panel numbers, a million on the largest screens, are leading).
    const bool leading = anchor == TextAnchor::topLeading || anchor == TextAnchor::bottomLeading;
    const double width = leading ? 0.0 : metrics.horizontalAdvance(text);
    const double height = metrics.ascent() + metrics.descent();
    double left = 0;
    double top = 0;
    switch (anchor) {
    case TextAnchor::center:
        left = -width / 2;
        top = -height / 2;
        break;
    case TextAnchor::topLeading: break;
    case TextAnchor::topCenter: left = -width / 2; break;
    case TextAnchor::bottomLeading: top = -height; break;
    case TextAnchor::bottomCenter:
        left = -width / 2;
        top = -height;
        break;
    case TextAnchor::bottomTrailing:
        left = -width;
        top = -height;
        break;
    }
    const QPointF baseline(left, top + metrics.ascent());

    painter.save();
    painter.setFont(font);
    if (plainlyScaled(painter, scale)) {
        // Drawn in device pixels from a whole-pixel origin: the glyph cache places glyphs by
        // the fraction of the painter's own shift, so a picture and a file cut from it at a
        // whole pixel would otherwise draw a label near the cut a pixel apart.
        const QPointF origin = painter.deviceTransform().map(at) + baseline;
        const QPointF whole(std::floor(origin.x()), std::floor(origin.y()));
        painter.setWorldTransform(QTransform::fromTranslate(whole.x(), whole.y()));
        painter.drawText(origin - whole, text);
    } else {
        painter.translate(at);
        painter.scale(1 / scale, 1 / scale);
        painter.drawText(baseline, text);
    }
    painter.restore();
}

} // namespace vm
