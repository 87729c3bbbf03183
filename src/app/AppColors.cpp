#include "app/AppColors.h"

#include <QApplication>
#include <QWidget>

namespace vm {

namespace {

QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

QPalette paletteOf(const QWidget *widget)
{
    return widget ? widget->palette() : QApplication::palette();
}

} // namespace

QColor accentColor()
{
    return QColor::fromRgbF(0.498f, 0.278f, 0.867f, 1.0f);
}

QColor accentColor(double opacity)
{
    return withOpacity(accentColor(), opacity);
}

QColor systemOrange(double opacity)
{
    return withOpacity(QColor(255, 149, 0), opacity);
}

QColor systemGreen(double opacity)
{
    return withOpacity(QColor(52, 199, 89), opacity);
}

QColor systemBlue(double opacity)
{
    return withOpacity(QColor(0, 122, 255), opacity);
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
    QColor color(Qt::white);
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

QString cssRgba(const QColor &color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

} // namespace vm
