/*
 * Derives one ink from the tint and the palette's button colour and gives it to both title and
 * symbol, when built and on palette changes.
 */
#include "editor/form/TintedButton.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"

#include <QEvent>

namespace vm {

TintedButton::TintedButton(const QString &title, const QString &symbol, const QColor &tint, QWidget *parent)
    : QPushButton(title, parent), m_symbol(symbol), m_tint(tint)
{
    setFont(uiFont(10));
    applyTint();
}

void TintedButton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyTint();
}

void TintedButton::applyTint()
{
    // Only the title's role is set: the button's ground follows the look.
    const QColor ink = readableTextColor(m_tint, palette().color(QPalette::Button));
    QPalette pal = palette();
    // setPalette() below can lead back here through changeEvent(); ink and icon both in place end
    // the repeat. The icon test lets the first run through even if the colour already matches.
    if (pal.color(QPalette::ButtonText) == ink && !icon().isNull())
        return;
    pal.setColor(QPalette::ButtonText, ink);
    setPalette(pal);
    setIcon(symbolIcon(m_symbol, ink, 12));
}

} // namespace vm
