#pragma once
// Plain text of the form in one of the interface's tones, kept when the palette changes.

#include <QLabel>

namespace vm {

class ToneLabel : public QLabel
{
    Q_OBJECT

public:
    enum class Tone { primary, secondary, tertiary, orange, accent };

    ToneLabel(const QString &text, qreal size, Tone tone, QWidget *parent = nullptr,
              QFont::Weight weight = QFont::Normal);

    Tone tone() const { return m_tone; }
    void setTone(Tone tone);

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyColour();

    Tone m_tone;
};

} // namespace vm
