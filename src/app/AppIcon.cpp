#include "app/AppIcon.h"

#include "store/DefaultLogo.h"

#include <QApplication>
#include <QIcon>
#include <QImage>

namespace vm {

QPixmap applicationIcon(int size, qreal devicePixelRatio)
{
    const int pixels = qRound(size * devicePixelRatio);
    QPixmap pixmap;
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull()) {
        pixmap = icon.pixmap(QSize(size, size), devicePixelRatio);
    } else if (const auto &data = defaultLogoImageData()) {
        QImage image;
        if (image.loadFromData(*data))
            pixmap = QPixmap::fromImage(image.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        pixmap.setDevicePixelRatio(devicePixelRatio);
    }
    return pixmap;
}

} // namespace vm
