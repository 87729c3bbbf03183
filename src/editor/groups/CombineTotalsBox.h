#pragma once
// The combine sheet's totals box: a softly filled rounded box whose outline fades to a new
// colour when the verdict changes.

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace vm {

class CombineTotalsBox : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kFadeMs = 150;

    explicit CombineTotalsBox(QWidget *parent = nullptr);

    // Fades the outline to the colour (transparent: none).
    void setBorderColor(const QColor &color);
    // The colour the outline settles on, and the one painted now.
    QColor borderColor() const { return m_target; }
    QColor shownBorderColor() const { return m_shown; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_target = Qt::transparent;
    QColor m_shown = Qt::transparent;
    QVariantAnimation *m_fade = nullptr;
};

} // namespace vm
