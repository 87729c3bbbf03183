/*
 * Sets text, font and colour once at construction and leaves measuring, shortening and painting to
 * OneLineLabel.
 */
#include "app/widgets/CaptionLabel.h"

#include "app/UiText.h"

namespace vm {

CaptionLabel::CaptionLabel(const QString &text, qreal pointSize, const QColor &color, QWidget *parent,
                           QFont::Weight weight)
    : OneLineLabel(parent)
{
    setText(text);
    setFont(uiFont(pointSize, weight));
    setColor(color);
}

} // namespace vm
