/*
 * Turns the wiring tab's view into the text stored for it and tests such a text for the power
 * view.
 */
#include "wiring/router/WiringMode.h"

namespace vm {

QString storedText(WiringMode value)
{
    switch (value) {
    case WiringMode::signal:
        return QStringLiteral("Signal");
    case WiringMode::power:
        return QStringLiteral("Power");
    }
    return {};
}

bool isPowerMode(const QString &storedModeText)
{
    return fromStoredText<WiringMode>(storedModeText) == WiringMode::power;
}

} // namespace vm
