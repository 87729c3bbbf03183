#include "store/ProjectDocument.h"

#include "model/Json.h"
#include "model/CustomPaletteStore.h"
#include "model/ModelLimits.h"
#include "model/ProjectorResolution.h"
#include "model/ScreenPalette.h"

#include <QBuffer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <utility>

namespace vm {

namespace {

// "Screen 3 “Main”", or "Screen 3" for a screen without a name: where a refused value is.
QString screenLabel(size_t index, const QString &name)
{
    const QString position = QStringLiteral("Screen %1").arg(index + 1);
    return name.isEmpty() ? position : position + QStringLiteral(u" \u201C%1\u201D").arg(name);
}

// The screens, each decoded on its own so that a failure names the screen and its field.
std::optional<std::vector<ScreenWall>> decodeWalls(const QJsonArray &array, QString *error)
{
    std::vector<ScreenWall> walls;
    walls.reserve(static_cast<size_t>(array.size()));
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue value = array.at(i);
        QString fault;
        std::optional<ScreenWall> wall;
        if (value.isObject())
            wall = fromJson<ScreenWall>(value.toObject(), &fault);
        if (!wall) {
            if (error) {
                const QJsonValue name = value.toObject().value(QStringLiteral("name"));
                *error = screenLabel(size_t(i), name.isString() ? name.toString() : QString()) + QStringLiteral(": ")
                         + (value.isObject() ? json::failureDetail(fault) : QStringLiteral("not a screen record"))
                         + QLatin1Char('.');
            }
            return std::nullopt;
        }
        walls.push_back(std::move(*wall));
    }
    return walls;
}

std::optional<QJsonArray> toArray(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    return value.toArray();
}

// A stored figure and the range the program itself gives it. Integers are compared as reals:
// every bound is small enough to be exact, and order is kept for any 64-bit value.
struct FieldRange
{
    QString field;
    double value;
    double low, high;
};

bool inRange(double value, double low, double high)
{
    return std::isfinite(value) && value >= low && value <= high;
}

// Why a figure is out of its range: "\"extraProcessors\" must lie between 0 and 20.".
QString rangeFault(const QString &field, double low, double high)
{
    // Plain digits: the limits are whole numbers but for the smallest panel side.
    const auto number = [](double value) { return QString::number(value, 'g', 10); };
    return QStringLiteral("\"%1\" must lie between %2 and %3.").arg(field, number(low), number(high));
}

// The chain's path is made only for the message: a large project holds millions of panels.
template <class Path>
std::optional<QString> chainFault(const Path &chainPath, const std::vector<PanelCoord> &chain)
{
    for (size_t k = 0; k < chain.size(); ++k) {
        if (!inRange(double(chain[k].col), 0, double(kMaxWiringColumn)))
            return rangeFault(chainPath() + QStringLiteral("[%1].col").arg(k), 0, double(kMaxWiringColumn));
        if (!inRange(double(chain[k].row), 0, double(kMaxWiringDisplayRow)))
            return rangeFault(chainPath() + QStringLiteral("[%1].row").arg(k), 0, double(kMaxWiringDisplayRow));
    }
    return std::nullopt;
}

// Stored wiring is drawn and counted as it stands; a panel or port that no route or picker
// gives would be looked up outside the grid or overflow the numbers drawn from it.
std::optional<QString> wiringFault(const ScreenWall &w)
{
    if (w.signalWiring) {
        const std::vector<SignalPortAssignment> &assignments = w.signalWiring->assignments;
        for (size_t a = 0; a < assignments.size(); ++a) {
            const auto at = [a](const char *field) {
                return QStringLiteral("signalWiring.assignments[%1].").arg(a) + QLatin1String(field);
            };
            const XDPortID &port = assignments[a].portID;
            if (!inRange(double(port.processorIndex), 0, double(kMaxProcessorIndex)))
                return rangeFault(at("portID.processorIndex"), 0, double(kMaxProcessorIndex));
            if (!inRange(double(port.portNumber), double(kMinPortNumber), double(kMaxPortNumber)))
                return rangeFault(at("portID.portNumber"), double(kMinPortNumber), double(kMaxPortNumber));
            if (auto fault = chainFault([&] { return at("panelChain"); }, assignments[a].panelChain))
                return fault;
        }
    }
    if (w.powerWiring) {
        const std::vector<PowerDistro> &distros = w.powerWiring->distros;
        for (size_t d = 0; d < distros.size(); ++d) {
            for (size_t o = 0; o < distros[d].socapexOutputs.size(); ++o) {
                const std::vector<True1Circuit> &circuits = distros[d].socapexOutputs[o].circuits;
                for (size_t c = 0; c < circuits.size(); ++c) {
                    const auto at = [&] {
                        return QStringLiteral("powerWiring.distros[%1].socapexOutputs[%2].circuits[%3].panelChain")
                            .arg(d)
                            .arg(o)
                            .arg(c);
                    };
                    if (auto fault = chainFault(at, circuits[c].panelChain))
                        return fault;
                }
            }
        }
    }
    return std::nullopt;
}

std::optional<QString> firstOutOfRange(const std::vector<FieldRange> &ranges)
{
    for (const FieldRange &r : ranges) {
        if (!inRange(r.value, r.low, r.high))
            return rangeFault(r.field, r.low, r.high);
    }
    return std::nullopt;
}

// Every stored figure of the screen but its wiring with its range, in the order of the file's keys.
std::vector<FieldRange> screenFieldRanges(const ScreenWall &w)
{
    const auto i = [](int64_t value) { return double(value); };
    const double pixel = double(kMaxCanvasPixelMagnitude);
    const double offset = kMaxOverlayOffsetFraction;
    std::vector<FieldRange> r{
        {QStringLiteral("widthPanels"), i(w.widthPanels), 0, i(kMaxPanelsPerSide)},
        {QStringLiteral("heightRows"), i(w.heightRows), 0, i(kMaxPanelsPerSide)},
    };
    // Sizes, power, weight and brightness feed every total and the drawn panel shape.
    if (w.customSpec) {
        const CustomProduct &p = *w.customSpec;
        r.push_back({QStringLiteral("customSpec.pixelsWide"), i(p.pixelsWide), i(kMinCustomPanelPixels), i(kMaxCustomPanelPixels)});
        r.push_back({QStringLiteral("customSpec.pixelsTall"), i(p.pixelsTall), i(kMinCustomPanelPixels), i(kMaxCustomPanelPixels)});
        r.push_back({QStringLiteral("customSpec.panelWidthMM"), p.panelWidthMM, kMinCustomPanelSizeMM, kMaxCustomPanelSizeMM});
        r.push_back({QStringLiteral("customSpec.panelHeightMM"), p.panelHeightMM, kMinCustomPanelSizeMM, kMaxCustomPanelSizeMM});
        r.push_back({QStringLiteral("customSpec.wattsPerPanel"), p.wattsPerPanel, 0, kMaxCustomPanelWatts});
        r.push_back({QStringLiteral("customSpec.weightLbs"), p.weightLbs, 0, kMaxCustomPanelWeightLbs});
        r.push_back({QStringLiteral("customSpec.maxNits"), i(p.maxNits), 0, i(kMaxCustomPanelNits)});
    }
    if (w.projectorSpec) {
        const ProjectorSpec &p = *w.projectorSpec;
        r.push_back({QStringLiteral("projectorSpec.blendOverlapPx"), i(p.blendOverlapPx), i(kMinBlendOverlapPx),
                     i(resolutionWidth(p.resolution) - 1)});
        r.push_back({QStringLiteral("projectorSpec.blendOverlapVerticalPx"), i(p.blendOverlapVerticalPx),
                     i(kMinBlendOverlapPx), i(resolutionHeight(p.resolution) - 1)});
    }
    r.push_back({QStringLiteral("brightnessPercent"), w.brightnessPercent, kMinBrightnessPercent, kMaxBrightnessPercent});
    r.push_back({QStringLiteral("extraProcessors"), i(w.extraProcessors), i(kMinExtraProcessors), i(kMaxExtraProcessors)});
    // The built-in colours, then the custom ones a user can add.
    const auto colours = int64_t(ScreenPalette::builtInPalettes().size() + CustomPaletteStore::kMaxPalettes);
    r.push_back({QStringLiteral("colorIndex"), i(w.colorIndex), 0, i(colours - 1)});
    // Canvas extents are sums and products of these; unbounded, they overflow or stall.
    r.push_back({QStringLiteral("groupPanelCol"), i(w.groupPanelCol), -pixel, pixel});
    r.push_back({QStringLiteral("groupPanelRow"), i(w.groupPanelRow), -pixel, pixel});
    r.push_back({QStringLiteral("groupCanvasY"), i(w.groupCanvasY), -pixel, pixel});
    if (w.canvasSplitCol)
        r.push_back({QStringLiteral("canvasSplitCol"), i(*w.canvasSplitCol), i(kMinCanvasSplitColumn), i(kMaxCanvasSplitColumn)});
    r.push_back({QStringLiteral("canvasSplitOffsetX"), i(w.canvasSplitOffsetX), -pixel, pixel});
    r.push_back({QStringLiteral("canvasSplitOffsetY"), i(w.canvasSplitOffsetY), -pixel, pixel});
    r.push_back({QStringLiteral("canvasSplitRows"), i(w.canvasSplitRows), i(kMinCanvasSplitCount), i(kMaxCanvasSplitCount)});
    r.push_back({QStringLiteral("canvasRowSpacingY"), i(w.canvasRowSpacingY), -pixel, pixel});
    r.push_back({QStringLiteral("canvasSplitCols"), i(w.canvasSplitCols), i(kMinCanvasSplitCount), i(kMaxCanvasSplitCount)});
    r.push_back({QStringLiteral("canvasColSpacingX"), i(w.canvasColSpacingX), -pixel, pixel});
    if (w.manualCanvasWidth)
        r.push_back({QStringLiteral("manualCanvasWidth"), i(*w.manualCanvasWidth), -pixel, pixel});
    if (w.manualCanvasHeight)
        r.push_back({QStringLiteral("manualCanvasHeight"), i(*w.manualCanvasHeight), -pixel, pixel});
    r.push_back({QStringLiteral("manualCanvasOffsetX"), i(w.manualCanvasOffsetX), -pixel, pixel});
    r.push_back({QStringLiteral("manualCanvasOffsetY"), i(w.manualCanvasOffsetY), -pixel, pixel});
    r.push_back({QStringLiteral("pillOffsetFX"), w.pillOffsetFX, -offset, offset});
    r.push_back({QStringLiteral("pillOffsetFY"), w.pillOffsetFY, -offset, offset});
    r.push_back({QStringLiteral("logoOffsetFX"), w.logoOffsetFX, -offset, offset});
    r.push_back({QStringLiteral("logoOffsetFY"), w.logoOffsetFY, -offset, offset});
    r.push_back({QStringLiteral("smpteOffsetFX"), w.smpteOffsetFX, -offset, offset});
    r.push_back({QStringLiteral("smpteOffsetFY"), w.smpteOffsetFY, -offset, offset});
    return r;
}

std::optional<std::map<QString, GearOverride>> decodeGearOverrides(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    std::map<QString, GearOverride> out;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isObject())
            return std::nullopt;
        auto entry = fromJson<GearOverride>(it.value().toObject(), nullptr);
        if (!entry)
            return std::nullopt;
        out.emplace(it.key(), *entry);
    }
    return out;
}

template <class T>
QJsonArray arrayOf(const std::vector<T> &items)
{
    QJsonArray array;
    for (const T &item : items)
        array.append(toJson(item));
    return array;
}

// The overlay switches by their keys in the file.
std::array<std::pair<const char *, const std::optional<bool> *>, 7> overlayFlags(const ProjectData &d)
{
    return {{
        {"overlayShowTitles", &d.overlayShowTitles}, {"overlayShowLogo", &d.overlayShowLogo},
        {"overlayShowSX40", &d.overlayShowSX40},     {"overlayShowCoords", &d.overlayShowCoords},
        {"overlayShowLabels", &d.overlayShowLabels}, {"overlayShowGuides", &d.overlayShowGuides},
        {"overlayShowSmpte", &d.overlayShowSmpte},
    }};
}

// A value's compact text, as it stands inside a compact document.
QByteArray compactValue(const QJsonValue &value)
{
    const QByteArray wrapped = json::compact(QJsonArray{value});
    return wrapped.mid(1, wrapped.size() - 2);
}

// Writes one top-level value of the file; false (and *error) when it holds a non-finite number.
using FieldWriter = std::function<bool(QIODevice &, QString *)>;

bool refuseNonFinite(const QJsonValue &value, const QString &path, QString *error)
{
    const auto where = json::firstNonFiniteNumber(value);
    // Qt would write a non-finite real as null, and the file would no longer open.
    if (where && error)
        *error = QStringLiteral("The value at %1 is not a finite number.").arg(path + *where);
    return where.has_value();
}

FieldWriter valueWriter(const QString &key, QJsonValue value)
{
    return [key, value = std::move(value)](QIODevice &out, QString *error) {
        if (refuseNonFinite(value, QLatin1Char('.') + key, error))
            return false;
        return out.write(compactValue(value)) >= 0;
    };
}

// An array of records, each encoded and written on its own: the whole array is never a tree.
template <class T>
FieldWriter recordsWriter(const QString &key, const std::vector<T> &items)
{
    return [key, &items](QIODevice &out, QString *error) {
        out.write("[");
        for (size_t i = 0; i < items.size(); ++i) {
            const QJsonObject object = toJson(items[i]);
            if (refuseNonFinite(object, QStringLiteral(".%1[%2]").arg(key).arg(i), error))
                return false;
            if (i > 0)
                out.write(",");
            out.write(json::compact(object));
        }
        return out.write("]") >= 0;
    };
}

} // namespace

template <>
std::optional<ProjectData> fromJson<ProjectData>(const QJsonObject &object, QString *error)
{
    json::JsonReader r(object, QStringLiteral("ProjectData"));
    ProjectData d;
    r.required("projectName", d.projectName, json::toString);
    QJsonArray walls;
    r.required("walls", walls, toArray);
    r.optional("brightnessPercent", d.brightnessPercent, json::toDouble);
    r.optional("logoImageData", d.logoImageData, json::toBase64);
    r.optional("logos", d.logos, json::listOf<LogoEntry>(json::objectOf(fromJson<LogoEntry>)));
    r.optional("selectedLogoID", d.selectedLogoID, json::toUuid);
    r.optional("summaryPDFVersion", d.summaryPDFVersion, json::toInt64);
    r.optional("mediaGuideVersion", d.mediaGuideVersion, json::toInt64);
    r.optional("manualAdditions", d.manualAdditions,
               json::listOf<ManualAddition>(json::objectOf(fromJson<ManualAddition>)));
    r.optional("gearOverrides", d.gearOverrides, decodeGearOverrides);
    r.optional("gearTemplates", d.gearTemplates, json::listOf<GearTemplate>(json::objectOf(fromJson<GearTemplate>)));
    r.optional("overlayShowTitles", d.overlayShowTitles, json::toBool);
    r.optional("overlayShowLogo", d.overlayShowLogo, json::toBool);
    r.optional("overlayShowSX40", d.overlayShowSX40, json::toBool);
    r.optional("overlayShowCoords", d.overlayShowCoords, json::toBool);
    r.optional("overlayShowLabels", d.overlayShowLabels, json::toBool);
    r.optional("overlayShowGuides", d.overlayShowGuides, json::toBool);
    r.optional("overlayShowSmpte", d.overlayShowSmpte, json::toBool);
    if (!r.ok()) {
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    // Older files' one brightness is handed to the screens on opening.
    if (d.brightnessPercent) {
        if (auto fault = firstOutOfRange({{QStringLiteral("brightnessPercent"), *d.brightnessPercent,
                                           kMinBrightnessPercent, kMaxBrightnessPercent}})) {
            if (error)
                *error = QStringLiteral("ProjectData: ") + *fault;
            return std::nullopt;
        }
    }
    auto decodedWalls = decodeWalls(walls, error);
    if (!decodedWalls)
        return std::nullopt;
    d.walls = std::move(*decodedWalls);
    return d;
}

QJsonObject toJson(const ProjectData &d)
{
    QJsonObject o;
    o.insert(QStringLiteral("projectName"), d.projectName);
    o.insert(QStringLiteral("walls"), arrayOf(d.walls));
    if (d.brightnessPercent)
        o.insert(QStringLiteral("brightnessPercent"), *d.brightnessPercent);
    if (d.logoImageData)
        o.insert(QStringLiteral("logoImageData"), json::fromBase64(*d.logoImageData));
    if (d.logos)
        o.insert(QStringLiteral("logos"), arrayOf(*d.logos));
    if (d.selectedLogoID)
        o.insert(QStringLiteral("selectedLogoID"), json::fromUuid(*d.selectedLogoID));
    if (d.summaryPDFVersion)
        o.insert(QStringLiteral("summaryPDFVersion"), static_cast<qint64>(*d.summaryPDFVersion));
    if (d.mediaGuideVersion)
        o.insert(QStringLiteral("mediaGuideVersion"), static_cast<qint64>(*d.mediaGuideVersion));
    if (d.manualAdditions)
        o.insert(QStringLiteral("manualAdditions"), arrayOf(*d.manualAdditions));
    if (d.gearOverrides) {
        QJsonObject overrides;
        for (const auto &[name, entry] : *d.gearOverrides)
            overrides.insert(name, toJson(entry));
        o.insert(QStringLiteral("gearOverrides"), overrides);
    }
    if (d.gearTemplates)
        o.insert(QStringLiteral("gearTemplates"), arrayOf(*d.gearTemplates));
    for (const auto &[key, flag] : overlayFlags(d)) {
        if (*flag)
            o.insert(QLatin1String(key), **flag);
    }
    return o;
}

bool writeProjectJson(QIODevice &out, const ProjectData &d, QString *error)
{
    // The same keys and values as toJson(d), each written as soon as it is made.
    std::vector<std::pair<QString, FieldWriter>> fields;
    const auto add = [&](const char *key, const auto &makeWriter) {
        const QString name = QLatin1String(key);
        fields.emplace_back(name, makeWriter(name));
    };
    const auto value = [](QJsonValue v) { return [v](const QString &key) { return valueWriter(key, v); }; };
    const auto records = [](const auto &items) {
        return [&items](const QString &key) { return recordsWriter(key, items); };
    };
    add("projectName", value(d.projectName));
    add("walls", records(d.walls));
    if (d.brightnessPercent)
        add("brightnessPercent", value(*d.brightnessPercent));
    if (d.logoImageData)
        add("logoImageData", value(json::fromBase64(*d.logoImageData)));
    if (d.logos)
        add("logos", records(*d.logos));
    if (d.selectedLogoID)
        add("selectedLogoID", value(json::fromUuid(*d.selectedLogoID)));
    if (d.summaryPDFVersion)
        add("summaryPDFVersion", value(static_cast<qint64>(*d.summaryPDFVersion)));
    if (d.mediaGuideVersion)
        add("mediaGuideVersion", value(static_cast<qint64>(*d.mediaGuideVersion)));
    if (d.manualAdditions)
        add("manualAdditions", records(*d.manualAdditions));
    if (d.gearOverrides) {
        QJsonObject overrides;
        for (const auto &[name, entry] : *d.gearOverrides)
            overrides.insert(name, toJson(entry));
        add("gearOverrides", value(overrides));
    }
    if (d.gearTemplates)
        add("gearTemplates", records(*d.gearTemplates));
    for (const auto &[key, flag] : overlayFlags(d)) {
        if (*flag)
            add(key, value(**flag));
    }

    // A JSON object holds its keys in its own order: a skeleton of the same keys gives it.
    QJsonObject order;
    for (size_t i = 0; i < fields.size(); ++i)
        order.insert(fields[i].first, qint64(i));
    out.write("{");
    bool first = true;
    for (auto it = order.begin(); it != order.end(); ++it) {
        if (!first)
            out.write(",");
        first = false;
        out.write(compactValue(it.key()) + ':');
        if (!fields[size_t(it.value().toInteger())].second(out, error))
            return false;
    }
    return out.write("}") >= 0;
}

std::optional<QByteArray> encodeProjectFile(const ProjectData &data, QString *error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!writeProjectJson(buffer, data, error))
        return std::nullopt;
    return bytes;
}

std::optional<ProjectData> decodeProjectFile(const QByteArray &bytes, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = QStringLiteral("Not valid JSON: %1 at byte %2.").arg(parseError.errorString()).arg(parseError.offset);
        return std::nullopt;
    }
    if (!document.isObject()) {
        if (error)
            *error = QStringLiteral("The file does not hold a JSON object.");
        return std::nullopt;
    }
    return fromJson<ProjectData>(document.object(), error);
}

std::optional<QString> firstInvalidScreen(const std::vector<ScreenWall> &walls)
{
    std::set<QUuid> ids;
    for (size_t i = 0; i < walls.size(); ++i) {
        const ScreenWall &w = walls[i];
        std::optional<QString> fault = firstOutOfRange(screenFieldRanges(w));
        if (!fault)
            fault = wiringFault(w);
        if (fault)
            return screenLabel(i, w.name) + QStringLiteral(": ") + *fault;
        if (!ids.insert(w.id).second)
            return screenLabel(i, w.name) + QStringLiteral(": its id is used by an earlier screen.");
    }
    return std::nullopt;
}

std::vector<GearTemplate> mergeGearTemplates(const std::optional<std::vector<GearTemplate>> &stored,
                                             const std::vector<GearTemplate> &library)
{
    if (!stored || stored->empty())
        return library;
    // Stored templates are the user's: their rate, rule and notes stay as saved.
    std::vector<GearTemplate> merged = *stored;
    std::set<QString> names;
    for (const GearTemplate &t : *stored)
        names.insert(t.name);
    for (const GearTemplate &t : library) {
        if (!names.count(t.name))
            merged.push_back(t);
    }
    return merged;
}

QString projectNameFromPath(const QString &path)
{
    const QString fileName = QFileInfo(path).fileName();
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? fileName.left(dot) : fileName;
}

} // namespace vm
