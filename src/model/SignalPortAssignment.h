#pragma once
// One signal port and the panels chained on it, in cable order from the port.

#include "model/PanelCoord.h"
#include "model/XDPortID.h"

#include <QJsonObject>
#include <QString>

#include <optional>
#include <vector>

namespace vm {

struct SignalPortAssignment
{
    XDPortID portID;
    std::vector<PanelCoord> panelChain;

    bool operator==(const SignalPortAssignment &other) const = default;
};

template <class R>
std::optional<R> fromJson(const QJsonObject &object, QString *error);

// Both keys are required; one failing panel fails the assignment.
template <>
std::optional<SignalPortAssignment> fromJson<SignalPortAssignment>(const QJsonObject &object, QString *error);
// The same, refusing a figure outside the range the program itself can write (a project file
// being opened); *error then names the figure and its range.
template <class R>
std::optional<R> fromJsonChecked(const QJsonObject &object, QString *error);
template <>
std::optional<SignalPortAssignment> fromJsonChecked<SignalPortAssignment>(const QJsonObject &object, QString *error);

QJsonObject toJson(const SignalPortAssignment &assignment);

} // namespace vm
