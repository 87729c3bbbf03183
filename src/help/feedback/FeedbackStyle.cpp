/*
 * Gives each text style one pixel size through uiFont; caption and caption2 are separate names for
 * the same size, 10.
 */
#include "help/feedback/FeedbackStyle.h"

#include "app/UiText.h"

namespace vm::feedback {

QFont title2Font()
{
    return uiFont(17, QFont::DemiBold);
}

QFont bodyFont(QFont::Weight weight)
{
    return uiFont(13, weight);
}

QFont calloutFont(QFont::Weight weight)
{
    return uiFont(12, weight);
}

QFont captionFont()
{
    return uiFont(10);
}

QFont caption2Font()
{
    return uiFont(10);
}

} // namespace vm::feedback
