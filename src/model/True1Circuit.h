#pragma once
// One power circuit: its phase and the panels on it in cable order.

#include "model/PanelCoord.h"
#include "model/PowerPhase.h"
#include "model/Text.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <optional>
#include <vector>

namespace vm {

struct True1Circuit
{
    QUuid id = newUuid();
    PowerPhase phase = PowerPhase::x;
    std::vector<PanelCoord> panelChain;

    bool operator==(const True1Circuit &other) const = default;
};

template <class R>
std::optional<R> fromJson(const QJsonObject &object, QString *error);

// All three keys are required; the phase is its letter.
template <>
std::optional<True1Circuit> fromJson<True1Circuit>(const QJsonObject &object, QString *error);
// The same, refusing a figure outside the range the program itself can write (a project file
// being opened); *error then names the figure and its range.
template <class R>
std::optional<R> fromJsonChecked(const QJsonObject &object, QString *error);
template <>
std::optional<True1Circuit> fromJsonChecked<True1Circuit>(const QJsonObject &object, QString *error);

QJsonObject toJson(const True1Circuit &circuit);

} // namespace vm
