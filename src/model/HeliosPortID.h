#pragma once
// One port of a network switch behind a Megapixel VR Helios processor. Not stored in files.

#include <QHashFunctions>
#include <QString>

#include <cstdint>
#include <functional>
#include <tuple>

namespace vm {

struct HeliosPortID
{
    int64_t processorIndex = 0;
    int64_t switchNum = 0;
    int64_t portNumber = 0;

    // "Switch 2 Port 7"; the processor index does not appear.
    QString label() const
    {
        return QStringLiteral("Switch ") + QString::number(switchNum) + QStringLiteral(" Port ")
               + QString::number(portNumber);
    }

    bool operator==(const HeliosPortID &other) const = default;
    bool operator<(const HeliosPortID &other) const
    {
        return std::tie(processorIndex, switchNum, portNumber)
               < std::tie(other.processorIndex, other.switchNum, other.portNumber);
    }
};

inline size_t qHash(const HeliosPortID &port, size_t seed = 0) noexcept
{
    return qHashMulti(seed, port.processorIndex, port.switchNum, port.portNumber);
}

} // namespace vm

template <>
struct std::hash<vm::HeliosPortID>
{
    size_t operator()(const vm::HeliosPortID &port) const noexcept { return vm::qHash(port); }
};
