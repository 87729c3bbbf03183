/*
 * Mirrors one stored boolean in memory and signals its changes.
 */
#include "app/ExpertModeSetting.h"

#include <QSettings>

namespace vm {

ExpertModeSetting::ExpertModeSetting(QObject *parent) : QObject(parent)
{
    m_on = QSettings().value(QLatin1String(kExpertModeKey), false).toBool();
}

void ExpertModeSetting::setOn(bool on)
{
    QSettings().setValue(QLatin1String(kExpertModeKey), on);
    if (on == m_on)
        return;
    // Set before emitting, so slots reading isOn() get the new value.
    m_on = on;
    emit changed(on);
}

} // namespace vm
