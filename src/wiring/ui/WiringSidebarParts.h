#pragma once
// Small widgets and drawing shared by the signal and power content of the wiring sidebar.

#include "app/widgets/KeyboardFocus.h"
#include "model/PowerCircuitAddress.h"

#include <QAbstractButton>
#include <QColor>
#include <QLabel>
#include <QPainter>
#include <QWidget>

#include <type_traits>

namespace vm {

// A round button's glow, under its disc, while it is highlighted.
void paintSidebarDisc(QPainter &p, const QRectF &circle, bool highlighted);
// Over the disc: the white ring while highlighted, and the centred text.
void paintSidebarDiscFace(QPainter &p, const QRectF &circle, bool highlighted, const QColor &textColour,
                          const QString &text);

// A borderless button of accent-coloured text at size 10.
QAbstractButton *sidebarLinkButton(const QString &text, QWidget *parent);
QLabel *sidebarSymbolLabel(const QString &name, const QColor &colour, int size, QWidget *parent);

// A platform control that also wears the window's focus ring, with corners of `radius`, while
// focus that came by keyboard is on it; Tab reaches it, and a button takes Return as Space.
template <class Control, int radius>
class FocusRinged : public Control
{
public:
    explicit FocusRinged(QWidget *parent = nullptr) : Control(parent)
    {
        this->setFocusPolicy(Qt::TabFocus);
        if constexpr (std::is_base_of_v<QAbstractButton, Control>)
            activateOnReturn(this);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        Control::paintEvent(event);
        QPainter p(this);
        drawFocusRing(p, this, focusRingRect(this), radius);
    }
};

// A load bar: a rounded track and over it the load from the leading edge.
class LoadBar : public QWidget
{
public:
    LoadBar(int height, QWidget *parent);
    double fraction = 0;
    QColor colour;

protected:
    void paintEvent(QPaintEvent *) override;
};

// One circuit of a Socapex cable: its number in a circle of its phase colour, grey while empty.
class CircuitChip : public QAbstractButton
{
public:
    CircuitChip(const PowerCircuitAddress &address, QWidget *parent);

    const PowerCircuitAddress &address() const { return m_address; }
    void setState(bool loaded, const QColor &colour, bool selected);
    bool isLoaded() const { return m_loaded; }
    bool isSelected() const { return m_selected; }
    // A circuit above its limit is ringed in red.
    void setOverLimit(bool over);
    bool isOverLimit() const { return m_overLimit; }
    // The circle's fill as drawn.
    QColor fillColour() const;

    QSize sizeHint() const override { return {30, 30}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PowerCircuitAddress m_address;
    bool m_loaded = false;
    bool m_selected = false;
    bool m_overLimit = false;
    QColor m_colour;
};

} // namespace vm
