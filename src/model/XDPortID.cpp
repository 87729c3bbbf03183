/*
 * Turns a signal port into its two short labels, and to and from a JSON object. Both readers share
 * one decoder and differ only in the range mode they hand the JsonReader. The keys written must
 * stay the ones the decoder requires.
 */
#include "model/XDPortID.h"

#include "model/Json.h"
#include "model/ModelLimits.h"

namespace vm {

QString XDPortID::label() const
{
    return QStringLiteral("XD ") + storedText(xdSection) + QStringLiteral(" \u00B7 P") + QString::number(portNumber);
}

QString XDPortID::sectionLabel() const
{
    return storedText(xdSection) + QString::number(portNumber);
}

namespace {

std::optional<XDPortID> decodeXDPortID(const QJsonObject &object, QString *error, json::Ranges ranges)
{
    json::JsonReader reader(object, QStringLiteral("XDPortID"), ranges);
    XDPortID port;
    reader.required("processorIndex", port.processorIndex, json::toInt64);
    reader.required("xdSection", port.xdSection, json::enumByText(fromStoredText<XDSection>));
    reader.required("portNumber", port.portNumber, json::toInt64);
    reader.check("processorIndex", double(port.processorIndex), {0, double(kMaxProcessorIndex)});
    reader.check("portNumber", double(port.portNumber), {double(kMinPortNumber), double(kMaxPortNumber)});
    // The reads and checks above report through the reader, so one test here covers them; a caller
    // may pass a null error.
    if (!reader.ok()) {
        if (error)
            *error = reader.error();
        return std::nullopt;
    }
    return port;
}

} // namespace

template <>
std::optional<XDPortID> fromJson<XDPortID>(const QJsonObject &object, QString *error)
{
    return decodeXDPortID(object, error, json::Ranges::taken);
}

template <>
std::optional<XDPortID> fromJsonChecked<XDPortID>(const QJsonObject &object, QString *error)
{
    return decodeXDPortID(object, error, json::Ranges::checked);
}

QJsonObject toJson(const XDPortID &port)
{
    // The casts matter where int64_t is long and qint64 is long long: without them the choice
    // among QJsonValue's number constructors would be ambiguous.
    return QJsonObject{
        {QStringLiteral("processorIndex"), static_cast<qint64>(port.processorIndex)},
        {QStringLiteral("xdSection"), storedText(port.xdSection)},
        {QStringLiteral("portNumber"), static_cast<qint64>(port.portNumber)},
    };
}

} // namespace vm
