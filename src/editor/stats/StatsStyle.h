#pragma once
// The statistics column's shared looks: the red of its warnings, label colours and the
// rounded washes its cells and cards sit on.

#include <QColor>
#include <QWidget>

namespace vm {

QColor warningRed();
// Fills the widget's rounded rectangle.
void paintRoundedWash(QWidget *widget, const QColor &fill, qreal radius);

// A plain area on a rounded wash of the accent colour.
class AccentWashBox : public QWidget
{
public:
    AccentWashBox(double opacity, qreal radius, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_opacity;
    qreal m_radius;
};

} // namespace vm
