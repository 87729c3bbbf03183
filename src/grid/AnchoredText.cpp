#include "grid/AnchoredText.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>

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

// The font at whole device pixels and the factor that scales it to `size` units.
double fontAtDevicePixels(QFont &font, double size, double scale)
{
    const int devicePixels = std::max(1, int(std::lround(size * scale)));
    font.setPixelSize(devicePixels);
    return size / devicePixels;
}

} // namespace

QSizeF anchoredTextSize(const QString &text, QFont font, double size, double scale)
{
    if (!(size > 0) || text.isEmpty())
        return {};
    const double factor = fontAtDevicePixels(font, size, scale);
    const QFontMetricsF metrics(font);
    return QSizeF(metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent()) * factor;
}

void drawAnchoredText(QPainter &painter, const QString &text, QFont font, double size, double scale, QPointF at,
                      TextAnchor anchor)
{
    if (!(size > 0) || text.isEmpty())
        return;
    const double factor = fontAtDevicePixels(font, size, scale);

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

    painter.save();
    painter.translate(at);
    painter.scale(factor, factor);
    painter.setFont(font);
    painter.drawText(QPointF(left, top + metrics.ascent()), text);
    painter.restore();
}

} // namespace vm
