#pragma once
// Builders for the port, group and pool tests: screens and signal wiring laid out the way
// the automatic router lays it out.

#include "support/ScreenBuilder.h"

#include "model/ScreenWall.h"
#include "model/SignalWiringData.h"
#include "model/UnwiredPanels.h"

#include <cstdint>
#include <map>
#include <vector>

namespace vm::test {

// A screen of `product` (ROE Graphite, 192 × 384 px, unless told otherwise) on a Brompton
// SX40 at 60 Hz and 10 bit, signal redundancy off.
inline ScreenWall portsWall(int64_t width, int64_t height, ProductType product = ProductType::graphite)
{
    return makeScreen(product, width, height).withRedundancy(false);
}

// A custom-product screen with panels of the given pixel size.
inline ScreenWall customWall(int64_t width, int64_t height, int64_t pxW, int64_t pxH)
{
    return makeScreen(width, height).withCustomPanels(pxW, pxH).withRedundancy(false);
}

inline SignalPortAssignment assignment(int64_t unit, XDSection section, int64_t port,
                                       std::vector<PanelCoord> chain = {})
{
    return SignalPortAssignment{XDPortID{unit, section, port}, std::move(chain)};
}

// One port per screen column, as a router would wire "Simplest" columns of a Brompton SX40:
// the column on A<n> (A1 … A10, then C1 …), with signal redundancy its reversed copy on the
// backup section B or D, and with processor redundancy a copy of everything on unit
// `mainUnits` + unit.
inline SignalWiringData columnWiring(const std::vector<ScreenWall> &walls, bool redundancy, bool processorRedundancy,
                                     int64_t mainUnits = 1)
{
    std::map<std::pair<QUuid, int64_t>, std::vector<PanelCoord>> columns;
    std::vector<std::pair<QUuid, int64_t>> order;
    for (const ScreenWall &wall : walls) {
        for (const PanelCoord &panel : routablePanels(wall)) {
            const auto key = std::make_pair(wall.id, panel.col);
            if (!columns.count(key))
                order.push_back(key);
            columns[key].push_back(panel);
        }
    }
    SignalWiringData wiring;
    int64_t index = 0;
    for (const auto &key : order) {
        const XDSection primary = index < 10 ? XDSection::a : XDSection::c;
        const XDSection backup = index < 10 ? XDSection::b : XDSection::d;
        const int64_t port = index % 10 + 1;
        wiring.assignments.push_back(assignment(0, primary, port, columns[key]));
        if (redundancy) {
            std::vector<PanelCoord> reversed(columns[key].rbegin(), columns[key].rend());
            wiring.assignments.push_back(assignment(0, backup, port, reversed));
        }
        ++index;
    }
    if (processorRedundancy) {
        const std::vector<SignalPortAssignment> made = wiring.assignments;
        for (SignalPortAssignment copy : made) {
            copy.portID.processorIndex += mainUnits;
            wiring.assignments.push_back(copy);
        }
    }
    return wiring;
}

} // namespace vm::test
