#include "mediaguide/AppIconImage.h"

// The resource lives in a static library; its registration has to be pulled in by name.
static void initMediaGuideResources()
{
    Q_INIT_RESOURCE(mediaguide);
}

namespace vm {

const std::optional<QImage> &applicationIconImage()
{
    static const std::optional<QImage> image = []() -> std::optional<QImage> {
        initMediaGuideResources();
        QImage decoded(QStringLiteral(":/mediaguide/AppIcon.png"));
        if (decoded.isNull())
            return std::nullopt;
        return decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }();
    return image;
}

} // namespace vm
