#pragma once
// The shell's colours: the brand accent and fixed values for the named system colours, and
// the light/dark test the views use to pick between two looks.

#include <QColor>
#include <QPalette>
#include <QString>

class QWidget;

namespace vm {

// The fixed colours of the render table (grid/RenderColors.h), at an opacity.
QColor accentColor();
QColor accentColor(double opacity);
QColor systemOrange(double opacity = 1.0);
QColor systemGreen(double opacity = 1.0);
QColor systemBlue(double opacity = 1.0);
// The amber of the editor's brightness card.
QColor brightnessAccent(double opacity = 1.0);

// White at an opacity, for the dark welcome layer and the banner.
QColor whiteColor(double opacity);
// "rgba(r, g, b, a)" for style sheets, alpha 0-255.
QString cssRgba(const QColor &color);

// Text styles of the widget's palette.
QColor primaryTextColor(const QWidget *widget);
QColor secondaryTextColor(const QWidget *widget);
QColor tertiaryTextColor(const QWidget *widget);
QColor windowBackgroundColor(const QWidget *widget);
QColor controlBackgroundColor(const QWidget *widget);
// The accent of controls (a chosen tile, a prominent button): the platform's default blue,
// not the brand accent.
QColor controlAccentColor(double opacity = 1.0);
// Hairlines between and around controls, at an opacity.
QColor separatorColor(const QWidget *widget, double opacity = 1.0);

// The style sheet of a bordered-prominent push button: white title on the control accent,
// greyed when disabled.
QString prominentButtonStyle(const QWidget *widget);
// The same tinted with another colour.
QString prominentButtonStyle(const QWidget *widget, const QColor &tint);

// True when the widget's window background is light.
bool isLightAppearance(const QWidget *widget);

// The contrast (1 to 21, as the accessibility guidelines define it) of a text colour, laid
// with its opacity over an opaque background, against that background.
double contrastRatio(const QColor &text, const QColor &background);

// The colour laid with its opacity over an opaque background, as one opaque colour.
QColor composited(const QColor &top, const QColor &bottom);

// The colour as shown on the background, darkened on a light background (lightened on a dark
// one) just enough to reach the contrast; unchanged when it has it already.
QColor readableTextColor(const QColor &color, const QColor &background, double minimum = 4.5);

} // namespace vm
