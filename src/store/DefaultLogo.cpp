#include "store/DefaultLogo.h"

#include "model/Text.h"

#include <QFile>
#include <QImage>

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
        const QByteArray bytes = file.readAll();
        if (QImage::fromData(bytes, "PNG").isNull())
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
