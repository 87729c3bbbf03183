#pragma once
// Port lists written as short texts for the port numbering and signal routing tests:
// "A3" is port 3 of section A on unit 0, "2:C7" port 7 of section C on unit 2.

#include "model/SignalPortAssignment.h"
#include "model/XDPortID.h"
#include "wiring/router/WiringAutoRouter.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace vm::test {

using PortTexts = std::vector<std::string>;

inline std::string portText(const XDPortID &port)
{
    std::string text = port.processorIndex != 0 ? std::to_string(port.processorIndex) + ":" : std::string();
    return text + storedText(port.xdSection).toStdString() + std::to_string(port.portNumber);
}

inline PortTexts portTexts(const std::vector<XDPortID> &ports)
{
    PortTexts out;
    for (const XDPortID &port : ports)
        out.push_back(portText(port));
    return out;
}

inline PortTexts portTexts(const std::vector<SignalPortAssignment> &assignments)
{
    PortTexts out;
    for (const SignalPortAssignment &a : assignments)
        out.push_back(portText(a.portID));
    return out;
}

// Ports from..to of one section, e.g. ports('A', 1, 3) = A1 A2 A3.
inline PortTexts ports(char section, int64_t from, int64_t to, int64_t unit = 0)
{
    PortTexts out;
    const std::string prefix = unit != 0 ? std::to_string(unit) + ":" : std::string();
    for (int64_t p = from; p <= to; ++p)
        out.push_back(prefix + section + std::to_string(p));
    return out;
}

inline PortTexts concat(std::initializer_list<PortTexts> parts)
{
    PortTexts out;
    for (const PortTexts &part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Primary/backup pairs: interleave(A1 A2, B1 B2) = A1 B1 A2 B2.
inline PortTexts interleave(const PortTexts &primaries, const PortTexts &backups)
{
    PortTexts out;
    for (size_t i = 0; i < primaries.size() && i < backups.size(); ++i) {
        out.push_back(primaries[i]);
        out.push_back(backups[i]);
    }
    return out;
}

} // namespace vm::test
