#pragma once
// The soft shadow a floating panel casts on what lies beneath it, drawn from a kept picture.
// A live QGraphicsDropShadowEffect blurs the panel again on every repaint under it (each repaint
// of a canvas beneath repaints its overlays); this blurs once per size, look and display scale.

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QWidget>

namespace vm {

struct ShadowLook
{
    QColor colour;
    // In device pixels, as a drop shadow effect takes it: how far the blur reaches.
    qreal blurRadius = 0;
    QPointF offset;
    // How opaque the panel casting it is; a translucent material casts a lighter shadow.
    qreal opacity = 1;

    bool operator==(const ShadowLook &) const = default;
};

// A picture of `size` points, at `ratio` device pixels a point, of the shadow cast by a rounded
// rectangle lying at `panel` in it.
QImage roundedRectShadow(QSize size, QRectF panel, qreal cornerRadius, const ShadowLook &look, qreal ratio);

// A sibling stacked just beneath `panel` that paints its shadow; it follows the panel's place,
// size and visibility and takes no clicks.
class PanelShadow : public QWidget
{
public:
    PanelShadow(QWidget *panel, qreal cornerRadius);

    void setLook(const ShadowLook &look);
    const ShadowLook &look() const { return m_look; }
    // How many times the blurred picture was made; a repaint only draws the kept one.
    int picturesMade() const { return m_picturesMade; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();

    QWidget *m_panel;
    qreal m_cornerRadius;
    ShadowLook m_look;
    QPixmap m_picture;
    // What the kept picture was made for.
    QSize m_pictureSize;
    QRect m_picturePanel;
    qreal m_pictureRatio = 0;
    int m_picturesMade = 0;
};

} // namespace vm
