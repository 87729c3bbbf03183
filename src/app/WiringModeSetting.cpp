/*
 * Loads the mode text once, then keeps that copy and QSettings in step.
 */
#include "app/WiringModeSetting.h"

#include <QSettings>

namespace vm {

WiringModeSetting::WiringModeSetting(QObject *parent) : QObject(parent)
{
    m_text = QSettings().value(QLatin1String(kWiringLastModeKey), storedText(WiringMode::signal)).toString();
}

void WiringModeSetting::setText(const QString &text)
{
    QSettings().setValue(QLatin1String(kWiringLastModeKey), text);
    if (text == m_text)
        return;
    // Set before emitting, so slots calling text() or mode() see the new value.
    m_text = text;
    emit changed(text);
}

} // namespace vm
