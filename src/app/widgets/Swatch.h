#pragma once
// A filled rounded shape of one colour: a screen's colour bar or a group member's dot.

#include <QColor>
#include <QWidget>

namespace vm {

class Swatch : public QWidget
{
    Q_OBJECT

public:
    Swatch(const QColor &color, QSize size, qreal radius, QWidget *parent);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    qreal m_radius;
};

} // namespace vm
