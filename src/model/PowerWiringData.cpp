/*
 * Edits, compares and stores a screen's power wiring together with the record of who made it.
 * Reading takes the distros strictly but the origin keys leniently, so a damaged origin costs only
 * the record and not the wiring. Writing puts out at most one of the two origin keys, and reading
 * keeps at most one. The comparisons build on that origin: followsFrom decides by it first and
 * falls back on comparing the connections without ids.
 */
#include "model/PowerWiringData.h"

#include "model/Json.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace vm {

void PowerWiringData::removePanels(const std::set<PanelCoord> &panels)
{
    for (PowerDistro &distro : distros) {
        for (SocapexOutput &output : distro.socapexOutputs) {
            // Each chain is filtered in place, and a panel listed twice loses both entries. The
            // origin marks handMade and routedUnder are left as they are.
            for (True1Circuit &circuit : output.circuits)
                std::erase_if(circuit.panelChain, [&](const PanelCoord &p) { return panels.count(p) != 0; });
        }
    }
}

bool PowerWiringData::followsFrom(const PowerWiringData &earlier) const
{
    // Full equality, ids and origin included, so even a hand-made wiring follows from an identical
    // one.
    if (*this == earlier)
        return true;
    // From here on only a routed wiring can follow, and never over a hand-made one.
    if (handMade || earlier.handMade || !routedUnder)
        return false;
    // Under the same settings the route of the same screens comes out the same, new ids apart.
    if (routedUnder == earlier.routedUnder)
        return sameWiringApartFromIds(distros, earlier.distros);
    // One of unknown origin is routed again like a route; a route's record names its screens.
    if (!earlier.routedUnder)
        return true;
    // Both are routes here, under differing settings. Only the screens' ids are compared, in order
    // and in number: one screen routed at 1920 W and again at 2944 W follows, while a route of two
    // screens does not follow a route of one.
    return std::equal(routedUnder->begin(), routedUnder->end(), earlier.routedUnder->begin(),
                      earlier.routedUnder->end(),
                      [](const PowerRouteSettings &a, const PowerRouteSettings &b) { return a.wallID == b.wallID; });
}

bool sameWiringApartFromIds(const std::vector<PowerDistro> &a, const std::vector<PowerDistro> &b)
{
    // Each level names the fields that count, so a new field that changes what is connected has to
    // be added here or it goes unnoticed.
    const auto sameCircuit = [](const True1Circuit &x, const True1Circuit &y) {
        return x.phase == y.phase && x.panelChain == y.panelChain;
    };
    const auto sameOutput = [&](const SocapexOutput &x, const SocapexOutput &y) {
        // With both ends given, std::equal also compares the lengths: an output with six circuits
        // never matches one with five.
        return x.label == y.label && x.isManuallyAdded == y.isManuallyAdded &&
               std::equal(x.circuits.begin(), x.circuits.end(), y.circuits.begin(), y.circuits.end(), sameCircuit);
    };
    const auto sameDistro = [&](const PowerDistro &x, const PowerDistro &y) {
        return x.label == y.label && std::equal(x.socapexOutputs.begin(), x.socapexOutputs.end(),
                                                y.socapexOutputs.begin(), y.socapexOutputs.end(), sameOutput);
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameDistro);
}

namespace {

// A figure of a route's settings: a finite number no lower than 0.
std::optional<double> settingFigure(const QJsonObject &object, const char *key)
{
    const std::optional<double> figure = json::toDouble(object.value(QLatin1String(key)));
    // Zero passes; a negative or non-finite figure does not.
    if (!figure || !std::isfinite(*figure) || *figure < 0)
        return std::nullopt;
    return figure;
}

// What a route was made under, or none where any of it cannot be read: the wiring then opens as
// one of unknown origin rather than failing its screen.
std::optional<std::vector<PowerRouteSettings>> decodeRoutedUnder(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    std::vector<PowerRouteSettings> screens;
    // One unreadable entry drops the whole list, because a shortened list would look like a route
    // of fewer screens to followsFrom. An empty array still gives a present, empty record.
    for (const QJsonValue &entry : value.toArray()) {
        const QJsonObject object = entry.toObject();
        const std::optional<QUuid> id = json::toUuid(object.value(QStringLiteral("wallID")));
        const std::optional<double> circuit = settingFigure(object, "circuitWatts");
        const std::optional<double> chain = settingFigure(object, "chainWatts");
        const std::optional<double> factor = settingFigure(object, "wattFactor");
        const std::optional<double> panel = settingFigure(object, "panelWatts");
        // toObject() turns a non-object into an empty object, so the reads above are harmless and
        // the entry is rejected here.
        if (!entry.isObject() || !id || !circuit || !chain || !factor || !panel)
            return std::nullopt;
        // Filled by position: the four doubles must follow the field order of PowerRouteSettings,
        // since a swapped pair would still compile.
        screens.push_back({*id, *circuit, *chain, *factor, *panel});
    }
    return screens;
}

std::optional<PowerWiringData> decodePowerWiringData(const QJsonObject &object, QString *error, json::Ranges ranges)
{
    json::JsonReader reader(object, QStringLiteral("PowerWiringData"), ranges);
    PowerWiringData wiring;
    reader.required("distros", wiring.distros, json::listOf<PowerDistro>(json::recordOf<PowerDistro>(ranges)));
    if (!reader.ok()) {
        if (error)
            *error = reader.error();
        return std::nullopt;
    }
    // Read past the reader, so a missing or non-boolean value means false and raises no error.
    wiring.handMade = object.value(QStringLiteral("handMade")).toBool(false);
    // A hand-made mark wins over a stored route record, keeping the two exclusive as markHandMade
    // does.
    if (!wiring.handMade)
        wiring.routedUnder = decodeRoutedUnder(object.value(QStringLiteral("routedUnder")));
    return wiring;
}

} // namespace

template <>
std::optional<PowerWiringData> fromJson<PowerWiringData>(const QJsonObject &object, QString *error)
{
    return decodePowerWiringData(object, error, json::Ranges::taken);
}

template <>
std::optional<PowerWiringData> fromJsonChecked<PowerWiringData>(const QJsonObject &object, QString *error)
{
    return decodePowerWiringData(object, error, json::Ranges::checked);
}

QJsonObject toJson(const PowerWiringData &wiring)
{
    QJsonArray distros;
    for (const PowerDistro &distro : wiring.distros)
        distros.append(toJson(distro));
    QJsonObject object{{QStringLiteral("distros"), distros}};
    // The origin keys come from the shared function, so their form is decided in one place.
    for (const auto &[key, value] : powerWiringOriginJson(wiring))
        object.insert(key, value);
    return object;
}

std::vector<std::pair<QString, QJsonValue>> powerWiringOriginJson(const PowerWiringData &wiring)
{
    std::vector<std::pair<QString, QJsonValue>> keys;
    if (wiring.handMade) {
        keys.emplace_back(QStringLiteral("handMade"), true);
    } else if (wiring.routedUnder) {
        QJsonArray screens;
        for (const PowerRouteSettings &screen : *wiring.routedUnder) {
            // A figure JSON cannot hold leaves the record out: the wiring reads as of unknown origin.
            if (!std::isfinite(screen.circuitWatts) || !std::isfinite(screen.chainWatts)
                || !std::isfinite(screen.wattFactor) || !std::isfinite(screen.panelWatts))
                return keys;
            screens.append(QJsonObject{{QStringLiteral("wallID"), json::fromUuid(screen.wallID)},
                                       {QStringLiteral("circuitWatts"), screen.circuitWatts},
                                       {QStringLiteral("chainWatts"), screen.chainWatts},
                                       {QStringLiteral("wattFactor"), screen.wattFactor},
                                       {QStringLiteral("panelWatts"), screen.panelWatts}});
        }
        // Added only after the loop has accepted every screen, so the early return above hands
        // back an empty list and no partial record.
        keys.emplace_back(QStringLiteral("routedUnder"), screens);
    }
    return keys;
}

} // namespace vm
