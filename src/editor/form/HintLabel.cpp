/*
 * Makes a wrapping red label and ties its visibility to its text.
 */
#include "editor/form/HintLabel.h"

#include "app/UiText.h"
#include "grid/RenderColors.h"

#include <QLabel>

namespace vm {

QLabel *hintLabel(qreal size, QWidget *parent)
{
    QLabel *label = plainLabel(QString(), parent);
    label->setFont(uiFont(size));
    label->setWordWrap(true);
    setTextColour(label, kRedColor);
    // Starts hidden because its text is empty, the same rule setHintText keeps.
    label->hide();
    return label;
}

void setHintText(QLabel *hint, const QString &text)
{
    hint->setText(text);
    hint->setVisible(!text.isEmpty());
}

} // namespace vm
