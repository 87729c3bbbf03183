#pragma once
// One power distro and its Socapex outputs.

#include "model/SocapexOutput.h"
#include "model/Text.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>
#include <vector>

namespace vm {

struct PowerDistro
{
    QUuid id = newUuid();
    QString label;
    std::vector<SocapexOutput> socapexOutputs;

    // A new distro "Distro <index + 1>" with eight new outputs SOC 1 to SOC 8.
    static PowerDistro create(int64_t index);

    bool operator==(const PowerDistro &other) const = default;
};

template <class R>
std::optional<R> fromJson(const QJsonObject &object, QString *error);

// All three keys are required.
template <>
std::optional<PowerDistro> fromJson<PowerDistro>(const QJsonObject &object, QString *error);
// The same, refusing a figure outside the range the program itself can write (a project file
// being opened); *error then names the figure and its range.
template <class R>
std::optional<R> fromJsonChecked(const QJsonObject &object, QString *error);
template <>
std::optional<PowerDistro> fromJsonChecked<PowerDistro>(const QJsonObject &object, QString *error);

QJsonObject toJson(const PowerDistro &distro);

} // namespace vm
