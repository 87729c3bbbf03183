/*
 * Paints through an offscreen image in device pixels, which is redrawn after invalidate() or when
 * the widget's size or pixel ratio changes.
 */
#include "grid/ui/PictureCache.h"

#include <QPainter>
#include <QWidget>

namespace vm {

void PictureCache::paint(QPainter &painter, const QWidget &widget, const std::function<void(QPainter &)> &draw)
{
    const qreal ratio = widget.devicePixelRatioF();
    // A 100 by 50 widget at ratio 1.5 needs 150 by 75 pixels.
    const QSize pixels = (QSizeF(widget.size()) * ratio).toSize();
    if (!m_valid || m_image.size() != pixels || m_image.devicePixelRatio() != ratio) {
        m_image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_image.setDevicePixelRatio(ratio);
        m_image.fill(Qt::transparent);
        QPainter picture(&m_image);
        draw(picture);
        picture.end();
        m_valid = true;
        ++m_draws;
    }
    painter.drawImage(QPointF(0, 0), m_image);
}

} // namespace vm
