#pragma once
// Project files with one stored number replaced by a hostile value: every integer and real of a
// screen, its custom panel, its projector settings and its wiring, each with the range the
// program itself gives it. Opening such a file must either refuse it, naming the screen and the
// field, or open it so that everything draws.

#include "model/ScreenWall.h"
#include "wiring/router/WiringAutoRouter.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cmath>
#include <string>
#include <vector>

namespace vm::test {

// Where a field lives, from the project's first screen.
enum class HostileSpot {
    project,       // the project's own keys
    screen,        // the screen's keys
    customSpec,    // its custom panel
    projectorSpec, // its projector settings
    signalPort,    // the port of its first signal assignment
    signalPanel,   // the first panel of that assignment's chain
    powerPanel,    // the first panel of its first power circuit
};

struct HostileField
{
    const char *key;
    HostileSpot spot;
    double low, high; // the range the program gives the field
    bool whole;       // an integer
    bool required;    // absent or null fails the record
};

inline const std::vector<HostileField> &hostileFields()
{
    static const std::vector<HostileField> fields{
        {"brightnessPercent", HostileSpot::project, 0, 100, false, false},
        {"widthPanels", HostileSpot::screen, 0, 1000, true, false},
        {"heightRows", HostileSpot::screen, 0, 1000, true, false},
        {"wiringRoutingMode", HostileSpot::screen, 0, 7, true, false},
        {"brightnessPercent", HostileSpot::screen, 0, 100, false, false},
        {"extraProcessors", HostileSpot::screen, 0, 20, true, false},
        {"groupPanelCol", HostileSpot::screen, -1e8, 1e8, true, false},
        {"groupPanelRow", HostileSpot::screen, -1e6, 1e6, true, false},
        {"groupCanvasY", HostileSpot::screen, -1e6, 1e6, true, false},
        {"canvasSplitCol", HostileSpot::screen, 0, 1000, true, false},
        {"canvasSplitOffsetX", HostileSpot::screen, -1e6, 1e6, true, false},
        {"canvasSplitOffsetY", HostileSpot::screen, -1e6, 1e6, true, false},
        {"canvasSplitRows", HostileSpot::screen, 1, 1000, true, false},
        {"canvasRowSpacingY", HostileSpot::screen, 0, 1e6, true, false},
        {"canvasSplitCols", HostileSpot::screen, 1, 1000, true, false},
        {"canvasColSpacingX", HostileSpot::screen, 0, 1e6, true, false},
        {"manualCanvasWidth", HostileSpot::screen, 1, 1e6, true, false},
        {"manualCanvasHeight", HostileSpot::screen, 1, 1e6, true, false},
        {"manualCanvasOffsetX", HostileSpot::screen, -1e6, 1e6, true, false},
        {"manualCanvasOffsetY", HostileSpot::screen, -1e6, 1e6, true, false},
        {"pillOffsetFX", HostileSpot::screen, -1e6, 1e6, false, false},
        {"pillOffsetFY", HostileSpot::screen, -1e6, 1e6, false, false},
        {"logoOffsetFX", HostileSpot::screen, -1e6, 1e6, false, false},
        {"logoOffsetFY", HostileSpot::screen, -1e6, 1e6, false, false},
        {"smpteOffsetFX", HostileSpot::screen, -1e6, 1e6, false, false},
        {"smpteOffsetFY", HostileSpot::screen, -1e6, 1e6, false, false},
        {"pixelsWide", HostileSpot::customSpec, 1, 4096, true, false},
        {"pixelsTall", HostileSpot::customSpec, 1, 4096, true, false},
        {"panelWidthMM", HostileSpot::customSpec, 0.1, 100000, false, false},
        {"panelHeightMM", HostileSpot::customSpec, 0.1, 100000, false, false},
        {"wattsPerPanel", HostileSpot::customSpec, 0, 100000, false, false},
        {"weightLbs", HostileSpot::customSpec, 0, 100000, false, false},
        {"maxNits", HostileSpot::customSpec, 0, 1000000, true, false},
        {"blendOverlapPx", HostileSpot::projectorSpec, 0, 1919, true, false},
        {"blendOverlapVerticalPx", HostileSpot::projectorSpec, 0, 1079, true, false},
        {"processorIndex", HostileSpot::signalPort, 0, 999999999, true, true},
        {"portNumber", HostileSpot::signalPort, 1, 12, true, true},
        {"col", HostileSpot::signalPanel, 0, 999, true, true},
        {"row", HostileSpot::signalPanel, 0, 1001, true, true},
        {"col", HostileSpot::powerPanel, 0, 999, true, true},
        {"row", HostileSpot::powerPanel, 0, 1001, true, true},
    };
    return fields;
}

// A value as it stands in the file. `number` is what a reader makes of it; none for a value that
// is no number. JSON has no NaN or infinity; the largest doubles are the nearest a file can come.
struct HostileValue
{
    QByteArray text;
    std::optional<double> number;
    bool isNull = false;
};

// The values every field is tried with, then its own range's ends (in range, however extreme:
// a stored panel far outside its screen, the last processor unit, a drop a million pictures away).
inline std::vector<HostileValue> hostileValues(const HostileField &field)
{
    std::vector<HostileValue> values{
        {"0", 0.0},
        {"-1", -1.0},
        {"0.5", 0.5},
        {"1e15", 1e15},
        {"9223372036854775807", 9223372036854775807.0},
        {"-9223372036854775808", -9223372036854775808.0},
        {"1e308", 1e308},
        {"-1e308", -1e308},
        {"\"12\"", std::nullopt},
        {"null", std::nullopt, true},
        {"[]", std::nullopt},
        {"{}", std::nullopt},
    };
    for (const double end : {field.low, field.high})
        values.push_back({QByteArray::number(end, 'g', 17), end});
    return values;
}

// Whether a file with the value must open.
inline bool hostileValueOpens(const HostileField &field, const HostileValue &value)
{
    if (value.isNull)
        return !field.required;
    if (!value.number)
        return false;
    const double n = *value.number;
    return std::isfinite(n) && n >= field.low && n <= field.high && (!field.whole || n == std::trunc(n));
}

// The screen every file starts from: custom panels, projector settings, routed signal and power.
inline ScreenWall hostileTemplateScreen(ScreenWall wall)
{
    wall.projectorSpec = ProjectorSpec{};
    const std::vector<ScreenWall> alone{wall};
    wall.signalWiring = SignalWiringData{WiringAutoRouter::autoRouteSignal(alone, wall.wiringRoutingMode, false)};
    wall.powerWiring = PowerWiringData{WiringAutoRouter::autoRoutePower(alone, false, 1.0, 1800.0)};
    return wall;
}

namespace hostile_detail {

inline QJsonObject replacedIn(QJsonObject object, const std::vector<QString> &path, size_t at)
{
    const QString &step = path[at];
    if (at + 1 == path.size()) {
        object.insert(step, QStringLiteral("@value@"));
        return object;
    }
    const QString &next = path[at + 1];
    const QJsonValue inner = object.value(step);
    if (inner.isArray()) {
        QJsonArray array = inner.toArray();
        // Array steps are "0": the first element. Without one the file stays as it was, and the
        // case fails on what opening it gives.
        if (next.toInt() >= array.size())
            return object;
        array.replace(next.toInt(), replacedIn(array.at(next.toInt()).toObject(), path, at + 2));
        object.insert(step, array);
    } else {
        object.insert(step, replacedIn(inner.toObject(), path, at + 1));
    }
    return object;
}

} // namespace hostile_detail

// The keys from the project object to the field; array steps are "0".
inline std::vector<QString> hostilePath(const HostileField &field)
{
    std::vector<QString> path;
    for (const char *step : [&]() -> std::vector<const char *> {
             switch (field.spot) {
             case HostileSpot::project: return {};
             case HostileSpot::screen: return {"walls", "0"};
             case HostileSpot::customSpec: return {"walls", "0", "customSpec"};
             case HostileSpot::projectorSpec: return {"walls", "0", "projectorSpec"};
             case HostileSpot::signalPort: return {"walls", "0", "signalWiring", "assignments", "0", "portID"};
             case HostileSpot::signalPanel: return {"walls", "0", "signalWiring", "assignments", "0", "panelChain", "0"};
             case HostileSpot::powerPanel:
                 return {"walls", "0", "powerWiring", "distros", "0", "socapexOutputs", "0", "circuits", "0",
                         "panelChain", "0"};
             }
             return {};
         }())
        path.push_back(QLatin1String(step));
    path.push_back(QLatin1String(field.key));
    return path;
}

// Writes the project with the field's value replaced by the text as it stands.
inline bool writeHostileFile(const QJsonObject &project, const HostileField &field, const QByteArray &value,
                             const QString &path)
{
    const QJsonObject edited = hostile_detail::replacedIn(project, hostilePath(field), 0);
    const QByteArray bytes =
        QJsonDocument(edited).toJson(QJsonDocument::Compact).replace(QByteArray("\"@value@\""), value);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline std::string hostileCaseName(const HostileField &field, const HostileValue &value)
{
    std::string where;
    for (const QString &step : hostilePath(field))
        where += (where.empty() ? "" : ".") + step.toStdString();
    return where + " = " + value.text.toStdString();
}

} // namespace vm::test
