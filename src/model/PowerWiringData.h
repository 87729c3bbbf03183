#pragma once
// A screen's power wiring: its distros, their Socapex outputs and circuits.

#include "model/PowerDistro.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace vm {

// What the router read of one screen when it made a power route: the figures its circuits were
// sized with. Opening a file or undoing a step routes the wiring again once these no longer hold.
struct PowerRouteSettings
{
    QUuid wallID;
    double circuitWatts = 0; // the breaker's watts on the standard it was routed under
    double chainWatts = 0;   // the most one circuit was loaded with, in weighed watts
    double wattFactor = 1;   // the factor the screen's full-white watts were weighed at
    double panelWatts = 0;   // one panel's full-white watts
    bool operator==(const PowerRouteSettings &) const = default;
};

struct PowerWiringData
{
    PowerWiringData() = default;
    PowerWiringData(std::vector<PowerDistro> distros,
                    std::optional<std::vector<PowerRouteSettings>> routedUnder = std::nullopt)
        : distros(std::move(distros))
        , routedUnder(std::move(routedUnder))
    {
    }

    std::vector<PowerDistro> distros;
    // Made by the router: what it read of each screen it routed. A hand edit drops it.
    std::optional<std::vector<PowerRouteSettings>> routedUnder;
    // Made or changed by hand. With neither this nor routedUnder the wiring came from a file
    // written before either was kept, and nobody knows who made it.
    bool handMade = false;

    // The user's from now on: what a route was made under no longer says anything about it.
    void markHandMade()
    {
        routedUnder.reset();
        handMade = true;
    }

    // Takes the panels out of every circuit's chain, the others keeping their order; circuits,
    // outputs and distros stay, emptied or not.
    void removePanels(const std::set<PanelCoord> &panels);

    // Whether this wiring may stand where `earlier` stood, the two told apart only by a change of
    // what the route of the same screens reads (the standard, a brightness, the watt formula, a
    // panel's watts): the same wiring, or a route made again under other settings over one that
    // was not made by hand, as the store keeps routed wirings after such a change.
    bool followsFrom(const PowerWiringData &earlier) const;

    bool operator==(const PowerWiringData &other) const = default;
};

// Whether two lists of distros connect the same: labels, phases, chains and hand-made marks
// alike, whatever their ids. Every route makes new ids, so a route that comes out as the one
// stored is told by this, not by ==.
bool sameWiringApartFromIds(const std::vector<PowerDistro> &a, const std::vector<PowerDistro> &b);

template <class R>
std::optional<R> fromJson(const QJsonObject &object, QString *error);

// "distros" is required; one failing distro fails the whole wiring. "routedUnder" and "handMade"
// are optional, and one that cannot be read is taken as absent: the wiring is then of unknown
// origin, as in an older file.
template <>
std::optional<PowerWiringData> fromJson<PowerWiringData>(const QJsonObject &object, QString *error);
// The same, refusing a figure outside the range the program itself can write (a project file
// being opened); *error then names the figure and its range.
template <class R>
std::optional<R> fromJsonChecked(const QJsonObject &object, QString *error);
template <>
std::optional<PowerWiringData> fromJsonChecked<PowerWiringData>(const QJsonObject &object, QString *error);

QJsonObject toJson(const PowerWiringData &wiring);
// The keys toJson adds beside "distros" to say who made the wiring: "handMade", or "routedUnder"
// with one entry per screen routed; none for a wiring of unknown origin.
std::vector<std::pair<QString, QJsonValue>> powerWiringOriginJson(const PowerWiringData &wiring);

} // namespace vm
