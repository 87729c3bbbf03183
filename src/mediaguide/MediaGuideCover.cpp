#include "mediaguide/MediaGuideCover.h"

namespace vm {

void drawMediaGuideCover(PDFCanvas &, std::span<const ScreenWall>, const QString &, const std::optional<QImage> &,
                         const MediaGuideTheme &, int)
{
}

void drawMediaGuideFooter(PDFCanvas &, const QString &, const std::optional<QImage> &, const MediaGuideTheme &)
{
}

} // namespace vm
