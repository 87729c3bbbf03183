#include "mediaguide/DesignGuidelinesPage.h"

namespace vm {

void drawDesignGuidelinesPage(PDFCanvas &, std::span<const ScreenWall>, const MediaGuideTheme &)
{
}

} // namespace vm
