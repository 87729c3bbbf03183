#pragma once
// Keyboard use of the controls that draw themselves: the focus ring they show while they have
// focus that came by keyboard, and Return doing what Space does on them.

#include <QColor>
#include <QRectF>

class QAbstractButton;
class QPainter;
class QPainterPath;
class QWidget;

namespace vm {

// The ring's pen width; an outline handed in should lie this far / 2 inside the widget's edge.
inline constexpr qreal kFocusRingWidth = 2.5;

// The platform's focus colour: the palette's highlight, a little translucent.
QColor focusRingColor(const QWidget *widget);

// Strokes the outline in the focus colour when the widget shows keyboard focus; does nothing
// otherwise. The painter's state is kept.
void drawFocusRing(QPainter &painter, const QWidget *widget, const QPainterPath &outline);
// The same around a rounded rectangle (radius 0: square corners).
void drawFocusRing(QPainter &painter, const QWidget *widget, const QRectF &outline, qreal radius);
// Around an ellipse inside the rectangle.
void drawFocusRingEllipse(QPainter &painter, const QWidget *widget, const QRectF &outline);

// The widget's rectangle inset so that a ring stroked along it stays inside the widget.
QRectF focusRingRect(const QWidget *widget);

// Return and Enter click the button as Space does (once per press, not while held).
void activateOnReturn(QAbstractButton *button);

} // namespace vm
