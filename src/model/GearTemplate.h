#pragma once
// A rule of the gear list: an item name and category with a quantity rule and its rate,
// a default spare count and notes.

#include "model/GearCategory.h"
#include "model/QuantityMode.h"
#include "model/Text.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>

namespace vm {

struct GearTemplate
{
    QUuid id = newUuid();
    QString name;
    GearCategory category = GearCategory::fixtures;
    QuantityMode quantityMode = QuantityMode::perPanel;
    double rate = 0.0;
    int64_t spare = 0;
    QString notes;
    bool isBuiltIn = false;

    bool operator==(const GearTemplate &other) const = default;
};

template <class R>
std::optional<R> fromJson(const QJsonObject &object, QString *error);

// All eight keys are required; a null, a wrong JSON type or an unknown category or rule text fails.
template <>
std::optional<GearTemplate> fromJson<GearTemplate>(const QJsonObject &object, QString *error);

QJsonObject toJson(const GearTemplate &gearTemplate);

} // namespace vm
