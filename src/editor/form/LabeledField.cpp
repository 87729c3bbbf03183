/*
 * Puts a small label above a widget supplied by the caller and recolours that label when the
 * palette changes.
 */
#include "editor/form/LabeledField.h"

#include "app/AppColors.h"
#include "app/UiText.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace vm {

LabeledField::LabeledField(const QString &label, QWidget *content, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    m_label = plainLabel(label, this);
    m_label->setFont(uiFont(10));
    layout->addWidget(m_label);
    // The field becomes the content's parent and so its owner, whatever parent it had before.
    content->setParent(this);
    layout->addWidget(content);
    // Takes the width on offer but keeps to the height of its size hint, so spare height goes
    // elsewhere in the form.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    applyColours();
}

void LabeledField::setLabelText(const QString &text)
{
    if (m_label->text() != text)
        m_label->setText(text);
}

void LabeledField::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyColours();
}

void LabeledField::applyColours()
{
    setTextColour(m_label, secondaryTextColor(this));
}

} // namespace vm
