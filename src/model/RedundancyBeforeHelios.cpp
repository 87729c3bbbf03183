/*
 * Turns the kept redundancy settings into a JSON object and back. Both public readers go through
 * one decoder and differ only in the range mode they hand to the JsonReader, so a new key is added
 * once in toJson and once in the decoder.
 */
#include "model/RedundancyBeforeHelios.h"

#include "model/Json.h"

namespace vm {

QJsonObject toJson(const RedundancyBeforeHelios &kept)
{
    QJsonObject o;
    o.insert(QStringLiteral("heliosRedundancyMode"), storedText(kept.heliosRedundancyMode));
    o.insert(QStringLiteral("redundancy"), kept.redundancy);
    o.insert(QStringLiteral("processorRedundancy"), kept.processorRedundancy);
    return o;
}

namespace {

std::optional<RedundancyBeforeHelios> decodeRedundancyBeforeHelios(const QJsonObject &object, QString *error,
                                                                   json::Ranges ranges)
{
    using namespace json;
    JsonReader r(object, QStringLiteral("RedundancyBeforeHelios"), ranges);
    // Starts from the struct's own defaults: seamlessSwitch, redundancy on, processor redundancy
    // off. An empty object therefore reads as exactly these.
    RedundancyBeforeHelios kept;
    r.withDefault("heliosRedundancyMode", kept.heliosRedundancyMode,
                  enumByText(fromStoredText<HeliosRedundancyMode>));
    r.withDefault("redundancy", kept.redundancy, toBool);
    r.withDefault("processorRedundancy", kept.processorRedundancy, toBool);
    // Asked once after all three reads. On failure the half-filled struct is dropped, and the
    // error text is written only if the caller passed a place for it.
    if (!r.ok()) {
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    return kept;
}

} // namespace

template <>
std::optional<RedundancyBeforeHelios> fromJson<RedundancyBeforeHelios>(const QJsonObject &object, QString *error)
{
    return decodeRedundancyBeforeHelios(object, error, json::Ranges::taken);
}

template <>
std::optional<RedundancyBeforeHelios> fromJsonChecked<RedundancyBeforeHelios>(const QJsonObject &object,
                                                                               QString *error)
{
    return decodeRedundancyBeforeHelios(object, error, json::Ranges::checked);
}

} // namespace vm
