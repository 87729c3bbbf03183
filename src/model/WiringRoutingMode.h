#pragma once
// The eight directions of automatic signal routing: a start corner, and column-by-column
// or row-by-row. Files store an integer 0-7 that does NOT follow the declaration order.

#include "model/EnumCases.h"

#include <QJsonValue>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace vm {

enum class WiringRoutingMode {
    brColMajor, // stored 6
    brRowMajor, // 7
    blColMajor, // 4
    blRowMajor, // 5
    trColMajor, // 2
    trRowMajor, // 3
    tlColMajor, // 0
    tlRowMajor, // 1
};

template <>
struct EnumCases<WiringRoutingMode>
{
    static constexpr std::array<WiringRoutingMode, 8> values{
        WiringRoutingMode::brColMajor, WiringRoutingMode::brRowMajor, WiringRoutingMode::blColMajor,
        WiringRoutingMode::blRowMajor, WiringRoutingMode::trColMajor, WiringRoutingMode::trRowMajor,
        WiringRoutingMode::tlColMajor, WiringRoutingMode::tlRowMajor,
    };
};

// The integer a screen's file holds, and its inverse (none outside 0-7).
int storedValue(WiringRoutingMode value);
std::optional<WiringRoutingMode> wiringRoutingModeFromStoredValue(int64_t stored);

// JSON form: the stored integer. Reading accepts a JSON integer 0-7 only.
QJsonValue toJson(WiringRoutingMode value);
std::optional<WiringRoutingMode> wiringRoutingModeFromJson(const QJsonValue &value);

// Help text, e.g. "Top-Right · ← within, ↓ across (row-by-row)".
QString description(WiringRoutingMode value);
// The case name in the source ("brColMajor").
QString caseName(WiringRoutingMode value);

} // namespace vm
