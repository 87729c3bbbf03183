/*
 * Shows a dashed rectangle symbol above a two-line hint, with equal stretches keeping the pair in
 * the middle of the column. The labels are built once; applyColours() colours them at the end of
 * construction and again on each palette change.
 */
#include "editor/EmptyPreviewPlaceholder.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace vm {

EmptyPreviewPlaceholder::EmptyPreviewPlaceholder(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("emptyPreviewPlaceholder"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->addStretch(1);
    m_icon = new QLabel(this);
    m_icon->setAlignment(Qt::AlignCenter);
    m_text = plainLabel(QStringLiteral("Enter width and height panels\nto see live statistics"), this);
    m_text->setFont(uiFont(12));
    m_text->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_icon);
    layout->addWidget(m_text);
    layout->addStretch(1);
    // Must come last, as it uses both labels.
    applyColours();
}

void EmptyPreviewPlaceholder::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyColours();
}

void EmptyPreviewPlaceholder::applyColours()
{
    // The symbol's colour is fixed in its pixels, so a new palette needs a new pixmap.
    m_icon->setPixmap(
        symbolPixmap(QStringLiteral("rectangle.dashed"), tertiaryTextColor(this), 36, devicePixelRatioF()));
    setTextColour(m_text, secondaryTextColor(this));
}

} // namespace vm
