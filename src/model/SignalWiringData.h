#pragma once
// A screen's signal wiring: which panels hang on which signal port, in chain order.
// The list operations keep at most one assignment per port, in the order ports were added.

#include "model/SignalPortAssignment.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <vector>

namespace vm {

struct SignalWiringData
{
    std::vector<SignalPortAssignment> assignments;
    // Made or changed by hand in the Wiring tab. Without it the route came from the router, or
    // from a file written before the mark was kept: the store may route it again where the plan
    // has changed under it, while a hand-made one stands.
    bool handMade = false;
    // A route made by hand as the user left it, where the screens as they stand hold fewer of its
    // panels than it names: `assignments`, which every page reads, is it fitted to them. Absent
    // when it is `assignments`. It is what a file keeps, and a screen holding a panel again has
    // it back on its port.
    std::optional<std::vector<SignalPortAssignment>> wholeRoute = std::nullopt;

    // The route as the user left it: the whole route, else the chains themselves.
    const std::vector<SignalPortAssignment> &madeRoute() const { return wholeRoute ? *wholeRoute : assignments; }

    // The chains read from the route as the user left it without `gone` (the panels the screens as
    // they stand do not hold), the whole route kept beside them where they differ.
    void fitRoute(const std::set<PanelCoord> &gone);

    // After a hand edit of `assignments`, made from `before`'s: the panels before's route held
    // beyond its chains stay in the route, each on its port after the panel it followed there
    // (first where that one left the port), so the edit changes only what the user could see.
    void keepRouteBeyond(const SignalWiringData &before);

    // The chain on a port; empty when the port holds no assignment.
    std::vector<PanelCoord> chain(const XDPortID &port) const;
    // The chain on each of `ports` as chain() reads it (null where the port holds none), found
    // in one pass over the assignments: a large screen's wiring holds millions of them.
    std::vector<const std::vector<PanelCoord> *> chainsOn(std::span<const XDPortID> ports) const;

    // Replaces the port's chain, or removes its assignment when the chain is empty; a port
    // without an assignment gets one appended (nothing happens for an empty chain).
    void setChain(const XDPortID &port, std::vector<PanelCoord> chain);

    // Takes the panel out of every chain and drops the assignments left without panels.
    void removePanel(const PanelCoord &panel);

    // Takes the panels out of every chain in one pass over the chains, leaving what removing
    // them one by one leaves; answers the ports that lost panels. An empty set changes nothing.
    std::set<XDPortID> removePanels(const std::set<PanelCoord> &panels);

    // Distinct ports holding at least one panel of the screen. With signal redundancy only the
    // primary ports count: sections A and C on a Brompton SX40, odd port numbers elsewhere.
    int64_t usedPortCount(const QUuid &wallID, bool isBromptonSX40, bool redundancy) const;

    bool operator==(const SignalWiringData &other) const
    {
        return handMade == other.handMade && assignments == other.assignments
               && ((!wholeRoute && !other.wholeRoute) || madeRoute() == other.madeRoute());
    }
};

template <class R>
std::optional<R> fromJson(const QJsonObject &object, QString *error);

// "assignments" is required; one failing assignment fails the whole wiring. "handMade" is
// optional, and one that is not true reads as absent. A route made by hand is written whole
// (madeRoute) and read back as its chains, for the store to fit to the screens it opens with.
template <>
std::optional<SignalWiringData> fromJson<SignalWiringData>(const QJsonObject &object, QString *error);
// The same, refusing a figure outside the range the program itself can write (a project file
// being opened); *error then names the figure and its range.
template <class R>
std::optional<R> fromJsonChecked(const QJsonObject &object, QString *error);
template <>
std::optional<SignalWiringData> fromJsonChecked<SignalWiringData>(const QJsonObject &object, QString *error);

QJsonObject toJson(const SignalWiringData &wiring);

} // namespace vm
