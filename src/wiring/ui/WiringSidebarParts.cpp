/*
 * Draws the round buttons and load bars of the sidebar and makes its small labels and link
 * buttons. A disc is painted in three layers on one painter: paintSidebarDisc lays the glow, the
 * caller fills the circle, and paintSidebarDiscFace adds ring and text, so the calls must keep
 * that order. CircuitChip follows it in its paintEvent, from state its setters store before asking
 * for a repaint.
 */
#include "wiring/ui/WiringSidebarParts.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "grid/RenderColors.h"

#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace vm {

void paintSidebarDisc(QPainter &p, const QRectF &circle, bool highlighted)
{
    // Set even without a highlight: the hint stays on the painter, so the disc the caller fills
    // next is smooth too.
    p.setRenderHint(QPainter::Antialiasing);
    if (highlighted) {
        // The glow: white at 0.4 fading out over 3 points around the ring.
        for (int i = 3; i >= 1; --i) {
            // Widest and faintest first, so the brighter strokes land on top: width 5 at about
            // 0.13, 4 at 0.2, then 3 at 0.4.
            p.setPen(QPen(whiteColor(0.4 / i), 2 + i));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(circle);
        }
    }
}

void paintSidebarDiscFace(QPainter &p, const QRectF &circle, bool highlighted, const QColor &textColour,
                          const QString &text)
{
    if (highlighted) {
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circle);
    }
    p.setPen(textColour);
    p.drawText(circle, Qt::AlignCenter, text);
}

QAbstractButton *sidebarLinkButton(const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setAutoRaise(true);
    button->setFont(uiFont(10));
    button->setFocusPolicy(Qt::NoFocus);
    QPalette pal = button->palette();
    pal.setColor(QPalette::ButtonText, accentColor());
    button->setPalette(pal);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; color: %1; }")
                              .arg(cssRgba(accentColor())));
    return button;
}

QLabel *sidebarSymbolLabel(const QString &name, const QColor &colour, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // The pixel ratio comes from the parent, which therefore must not be null.
    label->setPixmap(symbolPixmap(name, colour, size, parent->devicePixelRatioF()));
    return label;
}

LoadBar::LoadBar(int height, QWidget *parent) : QWidget(parent)
{
    setFixedHeight(height);
}

void LoadBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(tertiaryTextColor(this), 0.3));
    const double radius = height() / 2.0;
    p.drawRoundedRect(QRectF(rect()), radius, radius);
    // A fraction of 1.4 fills the track and no more. Both public fields are plain data, so whoever
    // sets them must call update() to have them drawn.
    const double w = std::clamp(fraction, 0.0, 1.0) * width();
    if (w > 0) {
        p.setBrush(colour);
        p.drawRoundedRect(QRectF(0, 0, w, height()), radius, radius);
    }
}

CircuitChip::CircuitChip(const PowerCircuitAddress &address, QWidget *parent)
    : QAbstractButton(parent)
    , m_address(address)
{
    // Indexes count from 0 and the chip's number from 1.
    setText(QString::number(address.circuitIndex + 1));
    // The 26-point circle with room for its ring and glow.
    setFixedSize(30, 30);
    setFocusPolicy(Qt::NoFocus);
    setFont(uiFont(9, QFont::Bold));
}

void CircuitChip::setState(bool loaded, const QColor &colour, bool selected)
{
    if (loaded == m_loaded && colour == m_colour && selected == m_selected)
        return;
    m_loaded = loaded;
    m_colour = colour;
    m_selected = selected;
    update();
}

void CircuitChip::setOverLimit(bool over)
{
    if (over == m_overLimit)
        return;
    m_overLimit = over;
    update();
}

QColor CircuitChip::fillColour() const
{
    return m_loaded ? m_colour : withOpacity(tertiaryTextColor(this), 0.4);
}

void CircuitChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Two points off each side of 30 leave the 26-point circle.
    const QRectF circle = QRectF(rect()).adjusted(2, 2, -2, -2);
    paintSidebarDisc(p, circle, m_selected);
    p.setPen(Qt::NoPen);
    p.setBrush(fillColour());
    p.drawEllipse(circle);
    if (m_overLimit) {
        // One point outside the circle with a pen of 2, the red covers radius 13 to 15, just
        // reaching the widget's edge. The white ring drawn later covers 12 to 14, so a selected
        // chip over its limit still shows red outside it.
        p.setPen(QPen(kRedColor, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circle.adjusted(-1, -1, 1, 1));
    }
    p.setFont(font());
    paintSidebarDiscFace(p, circle, m_selected, m_loaded ? QColor(Qt::white) : secondaryTextColor(this), text());
}

} // namespace vm
