#pragma once
// A block of the form on a lightly tinted rounded rectangle (the quaternary style at an opacity).

#include <QWidget>

class QVBoxLayout;

namespace vm {

class FormCard : public QWidget
{
    Q_OBJECT

public:
    FormCard(int margin, int spacing, qreal radius, qreal opacity, QWidget *parent = nullptr);

    QVBoxLayout *contentLayout() const { return m_layout; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_layout = nullptr;
    qreal m_radius;
    qreal m_opacity;
};

} // namespace vm
