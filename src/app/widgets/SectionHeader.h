#pragma once
// The heading of a section of a sidebar or form ("Screens", "Project Totals"): a small
// semibold caption in the secondary text colour, set off from what is above it.

#include "app/widgets/CaptionLabel.h"

namespace vm {

class SectionHeader : public CaptionLabel
{
    Q_OBJECT

public:
    SectionHeader(const QString &text, QWidget *parent);
};

} // namespace vm
