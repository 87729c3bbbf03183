#pragma once
// The port schemes with the number of chains they placed (internal to the router). Every scheme
// places a leading part of its chains; the driver reports the rest as panels on no port. The
// placed chains are moved into the assignments (left empty in `chains`); the rest stay as given.

#include "wiring/router/WiringAutoRouter.h"

#include <cstddef>
#include <vector>

namespace vm::WiringAutoRouter {

struct NumberedChains
{
    std::vector<SignalPortAssignment> assignments;
    size_t chainsPlaced = 0; // chains 0 .. chainsPlaced - 1 hold a port
};

NumberedChains numberFromPortList(std::vector<PanelChain> &chains, const std::vector<XDPortID> &ports,
                                  int64_t unit);
NumberedChains numberSx40Redundant(std::vector<PanelChain> &chains, const std::vector<XDPortID> &ports,
                                   int64_t unit);
NumberedChains numberPaired(std::vector<PanelChain> &chains, ProcessorType processor, int64_t unit);
NumberedChains numberHeliosPrimary(std::vector<PanelChain> &chains, int64_t unit);
NumberedChains numberHeliosRedundancy(std::vector<PanelChain> &chains, int64_t unit, HeliosRedundancyMode mode);

} // namespace vm::WiringAutoRouter
