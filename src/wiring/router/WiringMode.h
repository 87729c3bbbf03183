#pragma once
// The two views of the wiring tab, signal and power; the tab keeps the last one as its stored text.

#include "model/EnumCases.h"

#include <QString>

#include <array>

namespace vm {

enum class WiringMode {
    signal,
    power,
};

template <>
struct EnumCases<WiringMode>
{
    static constexpr std::array<WiringMode, 2> values{WiringMode::signal, WiringMode::power};
};

// "Signal" or "Power"; fromStoredText<WiringMode>() reads it back.
QString storedText(WiringMode value);

// Whether a stored mode text names the power view; any other text means the signal view.
bool isPowerMode(const QString &storedModeText);

} // namespace vm
