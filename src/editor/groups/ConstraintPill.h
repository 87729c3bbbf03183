#pragma once
// One gauge of the combine sheet's totals: a caption, the figure and a usage bar coloured by
// how near the figure is to its limit. It shows only what it is given.

#include "editor/groups/CombineSheetRules.h"

#include <QWidget>

namespace vm {

class ConstraintPill : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kBarHeight = 4;

    explicit ConstraintPill(QWidget *parent = nullptr);

    void setGauge(const GaugeTexts &gauge);
    const GaugeTexts &gauge() const { return m_gauge; }
    // The bar's colour and its rectangle inside the pill, as painted.
    QColor barColor() const;
    QRectF barRect() const;
    // The figure's colour: red only when over.
    QColor valueColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;
    QFont valueFont() const;
    GaugeTexts m_gauge;
};

} // namespace vm
