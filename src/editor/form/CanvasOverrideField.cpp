/*
 * Translates between typed text and an optional whole number. m_value holds what the owner last
 * passed to setValue() or replaceValue(); commit() and store() leave it alone, report a differing
 * value through the callback and rely on the owner to set it. Both parse the same way, but only
 * commit() may rewrite the text and send a hint.
 */
#include "editor/form/CanvasOverrideField.h"

#include "app/AppColors.h"
#include "app/UiText.h"
#include "model/ModelLimits.h"
#include "model/NumberEntry.h"

#include <QEvent>

namespace vm {

CanvasOverrideField::CanvasOverrideField(CanvasFieldKind kind, const QString &placeholder, Commit onCommit,
                                         QWidget *parent)
    : EntryField(parent), m_kind(kind), m_onCommit(std::move(onCommit))
{
    setPlaceholderText(placeholder);
    setMaxLength(int(kMaxExpressionLength));
    setFont(uiFont(12));
    connect(this, &EntryField::commitRequested, this, &CanvasOverrideField::commit);
    connect(this, &EntryField::storeRequested, this, &CanvasOverrideField::store);
    // Going through replaceValue() with the field's own value also drops a hint that is still
    // showing.
    connect(this, &EntryField::revertRequested, this, [this] { replaceValue(m_value); });
    connect(this, &QLineEdit::textEdited, this, [this] { emit hintChanged(QString()); });
    applyColour();
}

void CanvasOverrideField::setValue(std::optional<int64_t> value)
{
    // Compared before m_value is overwritten. A refresh that brings the same value leaves the text
    // as it is.
    const bool changed = value != m_value;
    m_value = value;
    applyColour();
    if (changed && !hasFocus())
        showValue();
}

void CanvasOverrideField::replaceValue(std::optional<int64_t> value)
{
    m_value = value;
    applyColour();
    showValue();
    emit hintChanged(QString());
}

void CanvasOverrideField::commit()
{
    const CanvasFieldCommit result = canvasFieldCommit(text(), m_value, kMaxCanvasPixelMagnitude, m_kind);
    // setText() does not emit textEdited, so putting a text back does not count as the user
    // editing again.
    if (result.text && text() != *result.text)
        setText(*result.text);
    emit hintChanged(result.message);
    if (result.commits && !isStored(result.value))
        m_onCommit(result.value);
}

bool CanvasOverrideField::isStored(const std::optional<int64_t> &value) const
{
    // An offset of 0 is stored as none.
    if (m_kind == CanvasFieldKind::offset)
        return value.value_or(0) == m_value.value_or(0);
    // For a size, no value means automatic and differs from every number: emptying a field that
    // holds 1920 is a write.
    return value == m_value;
}

void CanvasOverrideField::store()
{
    const CanvasFieldCommit result = canvasFieldCommit(text(), m_value, kMaxCanvasPixelMagnitude, m_kind);
    if (result.commits && !isStored(result.value))
        m_onCommit(result.value);
}

void CanvasOverrideField::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyColour();
}

void CanvasOverrideField::showValue()
{
    const QString shown = canvasFieldText(m_value);
    if (text() != shown)
        setText(shown);
}

void CanvasOverrideField::applyColour()
{
    const QColor colour = m_value ? systemOrange() : primaryTextColor(parentWidget() ? parentWidget() : this);
    QPalette pal = palette();
    // This return also ends a loop: setPalette() causes a PaletteChange event, changeEvent() calls
    // back here, and the second pass finds the colour already in place.
    if (pal.color(QPalette::Text) == colour)
        return;
    pal.setColor(QPalette::Text, colour);
    setPalette(pal);
}

} // namespace vm
