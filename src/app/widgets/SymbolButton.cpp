/*
 * Turns a drawn symbol into the icon of a fixed-size tool button. Construction, a new symbol and,
 * without a fixed colour, a palette change all lead to applyIcon(), which draws the pixmaps of
 * every state it sets again.
 */
#include "app/widgets/SymbolButton.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"

#include <QEvent>
#include <QIcon>

namespace vm {

namespace {

constexpr double kDisabledOpacity = 0.3;

} // namespace

SymbolButton::SymbolButton(const QString &symbol, int symbolSize, const QColor &color, QSize frame, QWidget *parent)
    : QToolButton(parent), m_symbol(symbol), m_size(symbolSize), m_color(color)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::TabFocus);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setFixedSize(frame);
    setIconSize(QSize(symbolSize, symbolSize));
    applyIcon();
}

void SymbolButton::setSymbol(const QString &symbol)
{
    if (symbol == m_symbol)
        return;
    m_symbol = symbol;
    applyIcon();
}

void SymbolButton::changeEvent(QEvent *event)
{
    QToolButton::changeEvent(event);
    // A fixed colour does not depend on the palette, so its icon stays as it is.
    if (event->type() == QEvent::PaletteChange && !m_color.isValid())
        applyIcon();
}

void SymbolButton::applyIcon()
{
    const QColor ink = m_color.isValid() ? m_color : secondaryTextColor(this);
    QColor faded = ink;
    // The fade multiplies the ink's own alpha, so an ink at 0.5 becomes 0.15 when disabled.
    faded.setAlphaF(float(ink.alphaF() * kDisabledOpacity));
    QIcon icon;
    // Pixmaps for both scales let the icon pick a sharp one on ordinary and double-density
    // displays.
    for (const qreal ratio : {1.0, 2.0}) {
        icon.addPixmap(symbolPixmap(m_symbol, ink, m_size, ratio), QIcon::Normal);
        icon.addPixmap(symbolPixmap(m_symbol, ink, m_size, ratio), QIcon::Active);
        icon.addPixmap(symbolPixmap(m_symbol, faded, m_size, ratio), QIcon::Disabled);
    }
    setIcon(icon);
}

} // namespace vm
