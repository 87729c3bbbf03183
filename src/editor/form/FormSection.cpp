/*
 * Stacks an upper-case title over an empty content column that the caller fills, and recolours the
 * title when the palette changes.
 */
#include "editor/form/FormSection.h"

#include "app/AppColors.h"
#include "app/UiText.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace vm {

FormSection::FormSection(const QString &title, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_title = plainLabel(title.toUpper(), this);
    m_title->setFont(uiFont(11, QFont::DemiBold));
    layout->addWidget(m_title);
    m_content = new QVBoxLayout;
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setSpacing(10);
    layout->addLayout(m_content);
    applyColours();
}

void FormSection::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The title holds a colour worked out from the palette at one moment, so it has to be worked
    // out again here.
    if (event->type() == QEvent::PaletteChange)
        applyColours();
}

void FormSection::applyColours()
{
    setTextColour(m_title, secondaryTextColor(this));
}

} // namespace vm
