#pragma once
// One six-circuit Socapex output of a power distro.

#include "model/Text.h"
#include "model/True1Circuit.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>
#include <vector>

namespace vm {

struct SocapexOutput
{
    QUuid id = newUuid();
    QString label;
    std::vector<True1Circuit> circuits;
    bool isManuallyAdded = false; // added by hand in the wiring tab, not by the router

    // A new output "SOC <index + 1>" with six empty circuits on phases X, Y, Z, X, Y, Z.
    static SocapexOutput create(int64_t index);

    bool operator==(const SocapexOutput &other) const = default;
};

template <class R>
std::optional<R> fromJson(const QJsonObject &object, QString *error);

// "label" and "circuits" are required; a missing or null "id" gives a new one, a missing or
// null "isManuallyAdded" gives false.
template <>
std::optional<SocapexOutput> fromJson<SocapexOutput>(const QJsonObject &object, QString *error);
// The same, refusing a figure outside the range the program itself can write (a project file
// being opened); *error then names the figure and its range.
template <class R>
std::optional<R> fromJsonChecked(const QJsonObject &object, QString *error);
template <>
std::optional<SocapexOutput> fromJsonChecked<SocapexOutput>(const QJsonObject &object, QString *error);

QJsonObject toJson(const SocapexOutput &output);

} // namespace vm
