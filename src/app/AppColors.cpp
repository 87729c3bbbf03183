#include "app/AppColors.h"

#include "grid/RenderColors.h"

#include <QApplication>
#include <QWidget>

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

bool isLightAppearance(const QWidget *widget)
{
    return windowBackgroundColor(widget).lightnessF() >= 0.5f;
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
