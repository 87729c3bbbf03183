#pragma once
// The "wiringLastMode" setting, observable: the wiring tab shows the mode it names and writes
// it when the user picks one; the guided tour switches the tab by writing it.

#include "wiring/router/WiringMode.h"

#include <QObject>
#include <QString>

namespace vm {

inline constexpr const char *kWiringLastModeKey = "wiringLastMode";

class WiringModeSetting : public QObject
{
    Q_OBJECT

public:
    // Reads the setting; absent or unreadable is "Signal".
    explicit WiringModeSetting(QObject *parent = nullptr);

    // The stored text, kept as written even when it names no mode.
    const QString &text() const { return m_text; }
    // Power for "Power", signal for any other text.
    WiringMode mode() const { return isPowerMode(m_text) ? WiringMode::power : WiringMode::signal; }

    // Writes the setting; emits changed only when the text changes.
    void setText(const QString &text);
    void setMode(WiringMode mode) { setText(storedText(mode)); }

signals:
    void changed(const QString &text);

private:
    QString m_text;
};

} // namespace vm
