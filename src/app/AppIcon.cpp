#include "app/AppIcon.h"

#include "mediaguide/AppIconImage.h"

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QImage>

namespace vm {

namespace {

// The built-in application icon scaled to pixels square, each size scaled once (the welcome
// screen and the manual ask again and again).
QImage brandImage(int pixels)
{
    static QHash<int, QImage> scaled;
    if (const auto found = scaled.constFind(pixels); found != scaled.cend())
        return *found;
    QImage image;
    if (const std::optional<QImage> &decoded = applicationIconImage())
        image = decoded->scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled.insert(pixels, image);
    return image;
}

} // namespace

QPixmap applicationIcon(int size, qreal devicePixelRatio)
{
    const int pixels = qRound(size * devicePixelRatio);
    QPixmap pixmap;
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull()) {
        pixmap = icon.pixmap(QSize(size, size), devicePixelRatio);
    } else if (applicationIconImage()) {
        if (const QImage image = brandImage(pixels); !image.isNull())
            pixmap = QPixmap::fromImage(image);
        pixmap.setDevicePixelRatio(devicePixelRatio);
    }
    return pixmap;
}

} // namespace vm
