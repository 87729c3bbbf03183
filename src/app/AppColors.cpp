#include "app/AppColors.h"

#include "grid/RenderColors.h"

#include <QApplication>
#include <QWidget>

#include <cmath>

namespace vm {

namespace {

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

QColor separatorColor(const QWidget *widget)
{
    return withOpacity(primaryTextColor(widget), 0.15);
}

bool isLightAppearance(const QWidget *widget)
{
    return windowBackgroundColor(widget).lightnessF() >= 0.5f;
}

namespace {

double relativeLuminance(const QColor &color)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

} // namespace

double contrastRatio(const QColor &text, const QColor &background)
{
    const double a = text.alphaF();
    const QColor shown = QColor::fromRgbF(float(text.redF() * a + background.redF() * (1 - a)),
                                          float(text.greenF() * a + background.greenF() * (1 - a)),
                                          float(text.blueF() * a + background.blueF() * (1 - a)));
    const double l1 = relativeLuminance(shown);
    const double l2 = relativeLuminance(background);
    return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

QColor whiteColor(double opacity)
{
    return whiteLevel(1.0, opacity);
}

QString cssRgba(const QColor &color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

} // namespace vm
