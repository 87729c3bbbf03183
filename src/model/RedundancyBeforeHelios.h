#pragma once
// The redundancy settings a screen had when its processor became a Megapixel VR Helios. The
// Helios runs on its redundancy mode alone, so the check boxes of the processor before it are
// kept aside here and given back when the screen leaves the Helios again.

#include "model/HeliosRedundancyMode.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace vm {

struct RedundancyBeforeHelios
{
    HeliosRedundancyMode heliosRedundancyMode = HeliosRedundancyMode::seamlessSwitch;
    bool redundancy = true;
    bool processorRedundancy = false;

    friend bool operator==(const RedundancyBeforeHelios &, const RedundancyBeforeHelios &) = default;
};

// Writes all three keys, named as the screen's own. Reading takes the screen's defaults for
// absent keys; a value of the wrong type fails.
QJsonObject toJson(const RedundancyBeforeHelios &kept);
template <class R>
std::optional<R> fromJson(const QJsonObject &object, QString *error);
template <>
std::optional<RedundancyBeforeHelios> fromJson<RedundancyBeforeHelios>(const QJsonObject &object, QString *error);
template <class R>
std::optional<R> fromJsonChecked(const QJsonObject &object, QString *error);
template <>
std::optional<RedundancyBeforeHelios> fromJsonChecked<RedundancyBeforeHelios>(const QJsonObject &object,
                                                                               QString *error);

} // namespace vm
