/*
 * Draws plain text in a colour worked out from its tone and its parent's palette. The constructor,
 * setTone() and palette changes all lead to applyColour(), which writes the colour into the
 * label's own palette.
 */
#include "editor/form/ToneLabel.h"

#include "app/AppColors.h"
#include "app/UiText.h"

#include <QEvent>

namespace vm {

ToneLabel::ToneLabel(const QString &text, qreal size, Tone tone, QWidget *parent, QFont::Weight weight)
    : QLabel(parent), m_tone(tone)
{
    // With the automatic format, text that looks like markup would be drawn as rich text.
    setTextFormat(Qt::PlainText);
    setText(text);
    setFont(uiFont(size, weight));
    applyColour();
}

void ToneLabel::setTone(Tone tone)
{
    m_tone = tone;
    applyColour();
}

void ToneLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyColour();
}

void ToneLabel::applyColour()
{
    // The tones derive from the surroundings' text colour, never from the label's own, which
    // already carries its tone.
    const QWidget *surroundings = parentWidget() ? parentWidget() : this;
    QColor colour;
    switch (m_tone) {
    case Tone::primary:
        colour = primaryTextColor(surroundings);
        break;
    case Tone::secondary:
        colour = secondaryTextColor(surroundings);
        break;
    case Tone::tertiary:
        colour = tertiaryTextColor(surroundings);
        break;
    case Tone::orange:
        colour = systemOrange();
        break;
    case Tone::accent:
        colour = accentColor();
        break;
    }
    QPalette pal = palette();
    // setPalette() raises another PaletteChange, which leads back here through changeEvent(). For
    // a label with a parent the repeat finds the colour already set and stops.
    if (pal.color(QPalette::WindowText) == colour)
        return;
    pal.setColor(QPalette::WindowText, colour);
    setPalette(pal);
}

} // namespace vm
