#pragma once
// A rounded rectangle behind other widgets: a fill taken from the palette when painted, and
// optionally a one-point border in the separator colour drawn inside the shape.

#include <QColor>
#include <QWidget>

namespace vm {

class RoundedPanel : public QWidget
{
public:
    using Fill = QColor (*)(const QWidget *);

    RoundedPanel(qreal radius, Fill fill, bool bordered, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_radius;
    Fill m_fill;
    bool m_bordered;
};

} // namespace vm
