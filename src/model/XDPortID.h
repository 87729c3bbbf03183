#pragma once
// One signal port: processor unit (from 0), port section and port number within the section.

#include "model/XDSection.h"

#include <QHashFunctions>
#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <tuple>

namespace vm {

struct XDPortID
{
    int64_t processorIndex = 0;
    XDSection xdSection = XDSection::a;
    int64_t portNumber = 0;

    // "XD B · P3"; the processor index does not appear.
    QString label() const;
    // "B3".
    QString sectionLabel() const;

    bool operator==(const XDPortID &other) const = default;
    bool operator<(const XDPortID &other) const
    {
        return std::tie(processorIndex, xdSection, portNumber)
               < std::tie(other.processorIndex, other.xdSection, other.portNumber);
    }
};

inline size_t qHash(const XDPortID &port, size_t seed = 0) noexcept
{
    return qHashMulti(seed, port.processorIndex, static_cast<int>(port.xdSection), port.portNumber);
}

template <class R>
std::optional<R> fromJson(const QJsonObject &object, QString *error);

// All three keys are required; the section is its letter.
template <>
std::optional<XDPortID> fromJson<XDPortID>(const QJsonObject &object, QString *error);
// The same, refusing a figure outside the range the program itself can write (a project file
// being opened); *error then names the figure and its range.
template <class R>
std::optional<R> fromJsonChecked(const QJsonObject &object, QString *error);
template <>
std::optional<XDPortID> fromJsonChecked<XDPortID>(const QJsonObject &object, QString *error);

QJsonObject toJson(const XDPortID &port);

} // namespace vm

template <>
struct std::hash<vm::XDPortID>
{
    size_t operator()(const vm::XDPortID &port) const noexcept { return vm::qHash(port); }
};
