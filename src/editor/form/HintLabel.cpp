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
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, kRedColor);
    label->setPalette(pal);
    label->hide();
    return label;
}

} // namespace vm
