#pragma once
// The Signal & Infrastructure card of the statistics column: signal ports, distribution units
// and processor units of the edited screen, or of its whole processor group when it heads one,
// counted from the stored wiring where it stands, else calculated.

#include "model/ScreenStatistics.h"
#include "model/ScreenWall.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vm {

enum class SignalCardForm {
    single,      // a screen in no processor group
    groupHead,   // the first screen of its group (a group of one stands alone)
    groupMember, // a later member, edited on its own
};

struct SignalInfrastructureCard
{
    SignalCardForm form = SignalCardForm::single;
    // The group header's two lines (the group forms only).
    std::optional<QString> headerLine;
    std::optional<QString> canvasLine;
    int columns = 2;
    std::vector<StatCell> cells;

    bool showsPoolSection() const { return form == SignalCardForm::groupHead; }
    friend bool operator==(const SignalInfrastructureCard &, const SignalInfrastructureCard &) = default;
};

// Shown under the statistics for a screen with panels, unless it is a projector screen.
bool showsSignalInfrastructureCard(const ScreenWall &wall);

// The card for the edited screen; `walls` is the project's list, the edited screen included.
// While the wiring behind the card leaves panels on no port, the ports cell says how many.
SignalInfrastructureCard signalInfrastructureCard(const ScreenWall &wall, const std::vector<ScreenWall> &walls);

// Ports of the group's wiring whose chains touch the screen, doubled with its signal redundancy.
double memberWiredPortDemand(const ScreenWall &wall, const SignalWiringData &wiring);
// Distribution units for a port figure on the screen's processor; none for no ports or a
// processor without them.
std::optional<int64_t> distributionBoxesForPorts(const ScreenWall &wall, double ports);

} // namespace vm
