#pragma once
// A stored signal wiring as text, for comparing two and for a readable failure.

#include "model/PanelCoord.h"
#include "model/SignalPortAssignment.h"
#include "model/SharedOptional.h"
#include "model/SignalWiringData.h"

#include <string>

namespace vm::test {

// "by hand" or "routed", then each port's chain: "; unit 0 XD A · P1: (0,0) (1,0)"; "no wiring".
inline std::string chainsText(const SharedOptional<SignalWiringData> &wiring)
{
    if (!wiring)
        return "no wiring";
    std::string text = wiring->handMade ? "by hand" : "routed";
    for (const SignalPortAssignment &a : wiring->assignments) {
        text += "; unit " + std::to_string(a.portID.processorIndex) + " " + a.portID.label().toStdString() + ":";
        for (const PanelCoord &panel : a.panelChain)
            text += " (" + std::to_string(panel.col) + "," + std::to_string(panel.row) + ")";
    }
    return text;
}

// The route as the user left it (a route made by hand kept whole), in the same form.
inline std::string madeRouteText(const SharedOptional<SignalWiringData> &wiring)
{
    if (!wiring)
        return "no wiring";
    SignalWiringData whole = *wiring;
    whole.assignments = wiring->madeRoute();
    whole.wholeRoute.reset();
    return chainsText(SharedOptional<SignalWiringData>(std::move(whole)));
}

} // namespace vm::test
