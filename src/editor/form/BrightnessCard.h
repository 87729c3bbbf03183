#pragma once
// The brightness card at the top of the form: the title, the value in percent and the slider.
// Without expert mode the slider sets one brightness for every screen of the project; in expert
// mode it sets the edited screen's own. Either way it shows the edited screen's value.

#include <QColor>
#include <QWidget>

class QLabel;
class QSlider;
class QVariantAnimation;

namespace vm {

class EditorContext;
struct ScreenWall;

class BrightnessCard : public QWidget
{
    Q_OBJECT

public:
    BrightnessCard(EditorContext &context, QWidget *parent = nullptr);

    void refresh(const ScreenWall &wall);
    // The slider's value: rounded, halves away from zero, then written.
    void setBrightness(double value);

    QLabel *titleLabel() const { return m_title; }
    QLabel *valueLabel() const { return m_value; }
    QSlider *slider() const { return m_slider; }
    // The colour the value takes (once its short fade is over).
    QColor valueColor() const { return m_valueColor; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QColor valueColorFor(double percent) const;
    void paintValue(const QColor &colour);

    EditorContext &m_context;
    QLabel *m_title = nullptr;
    QLabel *m_value = nullptr;
    QSlider *m_slider = nullptr;
    double m_percent = 100;
    QColor m_valueColor;
    QVariantAnimation *m_fade = nullptr;
};

} // namespace vm
