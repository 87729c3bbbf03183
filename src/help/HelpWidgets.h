#pragma once
// Small pieces the help, legal and feedback windows are built from.

#include "app/SymbolIcons.h"

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QString>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace vm {

// The platform's accent for a text or a symbol on that background, darkened or lightened just
// enough to read at 4.5:1.
QColor accentInk(const QColor &background);

// A layout on the widget with these margins and spacing.
QVBoxLayout *columnLayout(QWidget *widget, const QMargins &margins, int spacing = 0);
QHBoxLayout *rowLayout(QWidget *widget, const QMargins &margins, int spacing = 0);

// Gives the widget's text the colour, whichever background it stands on (a label on a text
// background draws with the palette's text role, one in a button with its button-text role).
void setTextColor(QWidget *widget, const QColor &color);

// A plain-text label in the font and colour.
QLabel *textLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent);

} // namespace vm
