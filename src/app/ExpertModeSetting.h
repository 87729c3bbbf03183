#pragma once
// The "expertMode" setting, observable: the title, the badge, the menu toggle and the editor
// all follow it. Turning it on from the UI goes through AppController::requestExpertMode,
// which asks first.

#include <QObject>

namespace vm {

inline constexpr const char *kExpertModeKey = "expertMode";

class ExpertModeSetting : public QObject
{
    Q_OBJECT

public:
    // Reads the setting; absent or unreadable is off.
    explicit ExpertModeSetting(QObject *parent = nullptr);

    bool isOn() const { return m_on; }
    // Writes the setting; emits changed only when the value changes.
    void setOn(bool on);

signals:
    void changed(bool on);

private:
    bool m_on = false;
};

} // namespace vm
