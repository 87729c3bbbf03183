/*
 * Sets up a caption as a section heading.
 */
#include "app/widgets/SectionHeader.h"

#include "app/AppColors.h"

namespace vm {

// The base is built first, so the colour is read from the parent, not from this widget.
SectionHeader::SectionHeader(const QString &text, QWidget *parent)
    : CaptionLabel(text, 11, secondaryTextColor(parent), parent, QFont::DemiBold)
{
    setContentsMargins(12, 10, 12, 2);
}

} // namespace vm
