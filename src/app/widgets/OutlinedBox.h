#pragma once
// The ground of a box in a form or sidebar: a rounded rectangle filled and outlined inside its
// edge by a 1-point line.

#include <QColor>

class QWidget;

namespace vm {

// Paints the widget's whole rectangle; call from its paintEvent.
void paintOutlinedBox(QWidget *widget, const QColor &fill, const QColor &outline, qreal radius);

} // namespace vm
