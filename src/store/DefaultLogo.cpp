#include "store/DefaultLogo.h"

#include "model/Text.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

// The resource lives in a static library; its registration has to be pulled in by name.
static void initStoreResources()
{
    Q_INIT_RESOURCE(store);
}

namespace vm {

const std::optional<QByteArray> &defaultLogoImageData()
{
    static const std::optional<QByteArray> data = []() -> std::optional<QByteArray> {
        initStoreResources();
        QFile file(QStringLiteral(":/store/DefaultLogo.png"));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        QByteArray bytes = file.readAll();
        // The header is enough to know it is a PNG of some size: decoding its pixels here
        // would double the work of whoever shows it, before the first window is painted.
        bool isImage = false;
        {
            QBuffer buffer(&bytes);
            QImageReader reader(&buffer, "PNG");
            isImage = reader.canRead() && reader.size().isValid() && !reader.size().isEmpty();
        }
        if (!isImage)
            return std::nullopt;
        return bytes;
    }();
    return data;
}

std::optional<LogoEntry> makeDefaultLogoEntry()
{
    const auto &data = defaultLogoImageData();
    if (!data)
        return std::nullopt;
    LogoEntry entry;
    entry.id = newUuid();
    entry.name = QStringLiteral("Default Logo");
    entry.imageData = *data;
    return entry;
}

} // namespace vm
