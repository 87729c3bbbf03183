#pragma once
// A screen's power wiring: its distros, their Socapex outputs and circuits.

#include "model/PowerDistro.h"

#include <QJsonObject>
#include <QString>

#include <optional>
#include <set>
#include <vector>

namespace vm {

struct PowerWiringData
{
    std::vector<PowerDistro> distros;

    // Takes the panels out of every circuit's chain, the others keeping their order; circuits,
    // outputs and distros stay, emptied or not.
    void removePanels(const std::set<PanelCoord> &panels);

    bool operator==(const PowerWiringData &other) const = default;
};

// Whether two lists of distros connect the same: labels, phases, chains and hand-made marks
// alike, whatever their ids. Every route makes new ids, so a route that comes out as the one
// stored is told by this, not by ==.
bool sameWiringApartFromIds(const std::vector<PowerDistro> &a, const std::vector<PowerDistro> &b);

template <class R>
std::optional<R> fromJson(const QJsonObject &object, QString *error);

// "distros" is required; one failing distro fails the whole wiring.
template <>
std::optional<PowerWiringData> fromJson<PowerWiringData>(const QJsonObject &object, QString *error);
// The same, refusing a figure outside the range the program itself can write (a project file
// being opened); *error then names the figure and its range.
template <class R>
std::optional<R> fromJsonChecked(const QJsonObject &object, QString *error);
template <>
std::optional<PowerWiringData> fromJsonChecked<PowerWiringData>(const QJsonObject &object, QString *error);

QJsonObject toJson(const PowerWiringData &wiring);

} // namespace vm
