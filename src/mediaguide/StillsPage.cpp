#include "mediaguide/StillsPage.h"

namespace vm {

void drawStillsPage(PDFCanvas &, std::span<const ScreenWall>, const QString &, bool, ContentLayoutExportMode,
                    const MediaGuideTheme &)
{
}

} // namespace vm
