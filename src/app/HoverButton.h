#pragma once
// A button drawn by its own paintEvent that remembers whether the pointer is over it.

#include <QAbstractButton>

namespace vm {

class HoverButton : public QAbstractButton
{
    Q_OBJECT

public:
    using QAbstractButton::QAbstractButton;

    bool isHovered() const { return m_hovered; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool m_hovered = false;
};

} // namespace vm
