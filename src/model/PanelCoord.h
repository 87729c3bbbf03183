#pragma once
// One panel of one screen: its column and row in the screen's grid and the screen's id.

#include <QHashFunctions>
#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <optional>
#include <tuple>

namespace vm {

struct PanelCoord
{
    int64_t col = 0;
    int64_t row = 0;
    QUuid wallID;

    bool operator==(const PanelCoord &other) const = default;
    bool operator<(const PanelCoord &other) const
    {
        return std::tie(col, row, wallID) < std::tie(other.col, other.row, other.wallID);
    }
};

inline size_t qHash(const PanelCoord &panel, size_t seed = 0) noexcept
{
    return qHashMulti(seed, panel.col, panel.row, panel.wallID);
}

template <class R>
std::optional<R> fromJson(const QJsonObject &object, QString *error);

// All three keys are required.
template <>
std::optional<PanelCoord> fromJson<PanelCoord>(const QJsonObject &object, QString *error);
// The same, refusing a figure outside the range the program itself can write (a project file
// being opened); *error then names the figure and its range.
template <class R>
std::optional<R> fromJsonChecked(const QJsonObject &object, QString *error);
template <>
std::optional<PanelCoord> fromJsonChecked<PanelCoord>(const QJsonObject &object, QString *error);

QJsonObject toJson(const PanelCoord &panel);

} // namespace vm

template <>
struct std::hash<vm::PanelCoord>
{
    size_t operator()(const vm::PanelCoord &panel) const noexcept { return vm::qHash(panel); }
};
