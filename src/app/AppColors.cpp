/*
 * Supplies the colours the views paint with, from fixed values or from a widget's palette, and
 * adjusts colours until they are legible. Palette colours are looked up at each call, so nothing
 * here goes stale when the palette changes. For legibility a translucent colour is flattened onto
 * its background, the flat pair gives a contrast ratio, and that ratio decides how far the colour
 * moves towards black or white.
 */
#include "app/AppColors.h"

#include "grid/RenderColors.h"

#include <QApplication>
#include <QWidget>

#include <cmath>

namespace vm {

namespace {

// A null widget falls back to the application's palette, so the colour functions taking a widget
// accept null too.
QPalette paletteOf(const QWidget *widget)
{
    return widget ? widget->palette() : QApplication::palette();
}

} // namespace

QColor accentColor()
{
    return kAccentColor;
}

QColor accentColor(double opacity)
{
    return withOpacity(accentColor(), opacity);
}

QColor brightnessAccent(double opacity)
{
    return withOpacity(QColor::fromHsvF(0.13f, 0.9f, 0.95f).toRgb(), opacity);
}

QColor systemOrange(double opacity)
{
    return withOpacity(kOrangeColor, opacity);
}

QColor systemGreen(double opacity)
{
    return withOpacity(kGreenColor, opacity);
}

QColor systemBlue(double opacity)
{
    return withOpacity(kBlueColor, opacity);
}

QColor primaryTextColor(const QWidget *widget)
{
    return paletteOf(widget).color(QPalette::WindowText);
}

QColor secondaryTextColor(const QWidget *widget)
{
    return withOpacity(primaryTextColor(widget), 0.55);
}

QColor tertiaryTextColor(const QWidget *widget)
{
    return withOpacity(primaryTextColor(widget), 0.3);
}

QColor windowBackgroundColor(const QWidget *widget)
{
    return paletteOf(widget).color(QPalette::Window);
}

QColor controlBackgroundColor(const QWidget *widget)
{
    return paletteOf(widget).color(QPalette::Base);
}

QColor controlAccentColor(double opacity)
{
    return systemBlue(opacity);
}

QColor separatorColor(const QWidget *widget, double opacity)
{
    // The caller's opacity scales the hairline's own 0.15, so 0.5 gives 0.075.
    return withOpacity(primaryTextColor(widget), 0.15 * opacity);
}

bool isLightAppearance(const QWidget *widget)
{
    return windowBackgroundColor(widget).lightnessF() >= 0.5f;
}

namespace {

// Undoes the sRGB curve per channel, since the weights hold only for linear light. Alpha plays no
// part, so a translucent colour has to be flattened first.
double relativeLuminance(const QColor &color)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

} // namespace

QColor composited(const QColor &top, const QColor &bottom)
{
    // Only the top's alpha counts; white at 0.5 over black gives 0.5 in each channel.
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + bottom.redF() * (1 - a)),
                            float(top.greenF() * a + bottom.greenF() * (1 - a)),
                            float(top.blueF() * a + bottom.blueF() * (1 - a)));
}

double contrastRatio(const QColor &text, const QColor &background)
{
    const QColor shown = composited(text, background);
    const double l1 = relativeLuminance(shown);
    const double l2 = relativeLuminance(background);
    // The larger luminance is the numerator, so the result is at least 1; white on black gives
    // 1.05 / 0.05 = 21.
    return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

QColor readableTextColor(const QColor &color, const QColor &background, double minimum)
{
    const QColor shown = composited(color, background);
    // Darker on a light background, lighter on a dark one: the hue stays recognisable.
    const QColor toward = contrastRatio(Qt::black, background) >= contrastRatio(Qt::white, background)
                              ? QColor(Qt::black)
                              : QColor(Qt::white);
    QColor result = shown;
    // Each step blends from the starting colour, not the last result, so step 5 is a 25 % shift
    // and step 20 is pure black or white. The better of those two reaches about 4.58 on any opaque
    // background, so the default 4.5 can be met; a higher minimum may stay unmet.
    for (int step = 1; step <= 20 && contrastRatio(result, background) < minimum; ++step)
        result = composited(withOpacity(toward, step / 20.0), shown);
    return result;
}

QColor whiteColor(double opacity)
{
    return whiteLevel(1.0, opacity);
}

QString cssRgba(const QColor &color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

QString prominentButtonStyle(const QWidget *widget)
{
    return prominentButtonStyle(widget, controlAccentColor());
}

// Contrast is the same both ways round, so a tint darkened until it reads on white also carries a
// white title.
QString prominentButtonStyle(const QWidget *widget, const QColor &tint)
{
    // Deep enough for its white title to read.
    const QColor fill = readableTextColor(tint, Qt::white);
    // The focus border's 2 px come off the padding, 4 to 2 and 16 to 14, so focus does not resize
    // the button.
    return QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 5px;"
                          " padding: 4px 16px; }"
                          "QPushButton:pressed { background: %2; }"
                          "QPushButton:disabled { background: %3; color: %4; }"
                          "QPushButton:focus { border: 2px solid %5; padding: 2px 14px; }")
        .arg(cssRgba(fill), cssRgba(fill.darker(115)), cssRgba(withOpacity(primaryTextColor(widget), 0.1)),
             cssRgba(tertiaryTextColor(widget)), cssRgba(controlAccentColor().lighter(150)));
}

} // namespace vm
