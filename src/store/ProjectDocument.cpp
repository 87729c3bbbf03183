#include "store/ProjectDocument.h"

#include "model/GearTemplateLibrary.h"
#include "model/Json.h"
#include "model/ModelLimits.h"

#include <QBuffer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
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

// Why the screen at `index` is refused, from its decoder's failure.
QString screenFault(size_t index, const QJsonValue &value, const QString &fault)
{
    const QJsonValue name = value.toObject().value(QStringLiteral("name"));
    return screenLabel(index, name.isString() ? name.toString() : QString()) + QStringLiteral(": ")
           + (value.isObject() ? json::failureDetail(fault) : QStringLiteral("not a screen record")) + QLatin1Char('.');
}

// The screens, each decoded on its own, its figures held to their ranges as they are read, so
// that a failure names the screen and its field.
std::optional<std::vector<ScreenWall>> decodeWalls(const QJsonArray &array, QString *error)
{
    std::vector<ScreenWall> walls;
    walls.reserve(static_cast<size_t>(array.size()));
    std::set<QUuid> ids;
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue value = array.at(i);
        QString fault;
        std::optional<ScreenWall> wall;
        if (value.isObject())
            wall = fromJsonChecked<ScreenWall>(value.toObject(), &fault);
        if (!wall) {
            if (error)
                *error = screenFault(size_t(i), value, fault);
            return std::nullopt;
        }
        // Wiring and the store find a screen by its id.
        if (!ids.insert(wall->id).second) {
            if (error)
                *error = screenLabel(size_t(i), wall->name) + QStringLiteral(": its id is used by an earlier screen.");
            return std::nullopt;
        }
        walls.push_back(std::move(*wall));
    }
    // A group's screens are found by the group's id and a lone screen by its own: a group whose
    // id is a lone screen's would take that screen in, and re-routing the group would re-route
    // it too, dropping its wiring.
    std::map<QUuid, size_t> loneScreens;
    for (size_t i = 0; i < walls.size(); ++i) {
        if (!walls[i].processorGroupID)
            loneScreens.emplace(walls[i].id, i);
    }
    for (size_t i = 0; i < walls.size() && !loneScreens.empty(); ++i) {
        const std::optional<QUuid> &group = walls[i].processorGroupID;
        const auto lone = group ? loneScreens.find(*group) : loneScreens.end();
        if (lone == loneScreens.end())
            continue;
        if (error)
            *error = screenLabel(i, walls[i].name) + QStringLiteral(": its processorGroupID is the id of ")
                     + screenLabel(lone->second, walls[lone->second].name) + QStringLiteral(", which is in no group.");
        return std::nullopt;
    }
    return walls;
}

std::optional<QJsonArray> toArray(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    return value.toArray();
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
    if (value.isObject())
        return json::compact(value.toObject());
    const QByteArray wrapped = json::compact(QJsonArray{value});
    return wrapped.mid(1, wrapped.size() - 2);
}

// Writes one value of the file as it is made. False when the device failed, or when the value
// holds a non-finite number (Qt would write it as null, and the file would no longer open):
// `nonFinite` then holds its path inside the value, each enclosing writer adding its part
// (".walls[1].brightnessPercent" at the top).
using ValueWriter = std::function<bool(QIODevice &out, std::optional<QString> &nonFinite)>;
using Fields = std::vector<std::pair<QString, ValueWriter>>;

ValueWriter valueWriter(QJsonValue value)
{
    return [value = std::move(value)](QIODevice &out, std::optional<QString> &nonFinite) {
        nonFinite = json::firstNonFiniteNumber(value);
        if (nonFinite)
            return false;
        return out.write(compactValue(value)) >= 0;
    };
}

// An object whose values are written by their own writers, its keys in the order a JSON object
// gives them (a skeleton of the same keys tells it), as the tree encoder writes them.
ValueWriter objectWriter(Fields fields)
{
    return [fields = std::move(fields)](QIODevice &out, std::optional<QString> &nonFinite) {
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
            if (!fields[size_t(it.value().toInteger())].second(out, nonFinite)) {
                if (nonFinite)
                    nonFinite = QLatin1Char('.') + it.key() + *nonFinite;
                return false;
            }
        }
        return out.write("}") >= 0;
    };
}

// An array of records, each encoded and written on its own: the whole array is never a tree.
template <class T, class ItemWriter>
ValueWriter arrayWriter(const std::vector<T> &items, ItemWriter itemWriter)
{
    return [&items, itemWriter](QIODevice &out, std::optional<QString> &nonFinite) {
        out.write("[");
        for (size_t i = 0; i < items.size(); ++i) {
            if (i > 0)
                out.write(",");
            if (!itemWriter(items[i])(out, nonFinite)) {
                if (nonFinite)
                    nonFinite = QStringLiteral("[%1]").arg(i) + *nonFinite;
                return false;
            }
        }
        return out.write("]") >= 0;
    };
}

template <class T>
ValueWriter recordsWriter(const std::vector<T> &items)
{
    return arrayWriter(items, [](const T &item) { return valueWriter(toJson(item)); });
}

// A screen, its wiring written port by port and distro by distro: the largest routed screens
// hold millions of panel positions, whose tree would take many times the file.
ValueWriter screenWriter(const ScreenWall &wall)
{
    Fields fields;
    const QJsonObject plain = toJsonWithoutWiring(wall);
    for (auto it = plain.begin(); it != plain.end(); ++it)
        fields.emplace_back(it.key(), valueWriter(it.value()));
    // The keys of toJson(SignalWiringData) and toJson(PowerWiringData).
    if (wall.signalWiring) {
        // A route made by hand is written as the user left it; opening fits it to the screens.
        Fields signal{{QStringLiteral("assignments"), recordsWriter(wall.signalWiring->madeRoute())}};
        if (wall.signalWiring->handMade)
            signal.emplace_back(QStringLiteral("handMade"), valueWriter(true));
        fields.emplace_back(QStringLiteral("signalWiring"), objectWriter(std::move(signal)));
    }
    if (wall.powerWiring) {
        Fields power{{QStringLiteral("distros"), recordsWriter(wall.powerWiring->distros)}};
        for (const auto &[key, value] : powerWiringOriginJson(*wall.powerWiring))
            power.emplace_back(key, valueWriter(value));
        fields.emplace_back(QStringLiteral("powerWiring"), objectWriter(std::move(power)));
    }
    return objectWriter(std::move(fields));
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
    const json::Range brightness{kMinBrightnessPercent, kMaxBrightnessPercent};
    if (d.brightnessPercent && !json::inRange(*d.brightnessPercent, brightness)) {
        if (error)
            *error = QStringLiteral("ProjectData: ") + json::rangeFault(QStringLiteral("brightnessPercent"), brightness)
                     + QLatin1Char('.');
        return std::nullopt;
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
    Fields fields;
    const auto add = [&](const char *key, ValueWriter writer) {
        fields.emplace_back(QLatin1String(key), std::move(writer));
    };
    add("projectName", valueWriter(d.projectName));
    add("walls", arrayWriter(d.walls, screenWriter));
    if (d.brightnessPercent)
        add("brightnessPercent", valueWriter(*d.brightnessPercent));
    if (d.logoImageData)
        add("logoImageData", valueWriter(json::fromBase64(*d.logoImageData)));
    if (d.logos)
        add("logos", recordsWriter(*d.logos));
    if (d.selectedLogoID)
        add("selectedLogoID", valueWriter(json::fromUuid(*d.selectedLogoID)));
    if (d.summaryPDFVersion)
        add("summaryPDFVersion", valueWriter(static_cast<qint64>(*d.summaryPDFVersion)));
    if (d.mediaGuideVersion)
        add("mediaGuideVersion", valueWriter(static_cast<qint64>(*d.mediaGuideVersion)));
    if (d.manualAdditions)
        add("manualAdditions", recordsWriter(*d.manualAdditions));
    if (d.gearOverrides) {
        QJsonObject overrides;
        for (const auto &[name, entry] : *d.gearOverrides)
            overrides.insert(name, toJson(entry));
        add("gearOverrides", valueWriter(overrides));
    }
    if (d.gearTemplates)
        add("gearTemplates", recordsWriter(*d.gearTemplates));
    for (const auto &[key, flag] : overlayFlags(d)) {
        if (*flag)
            add(key, valueWriter(**flag));
    }

    std::optional<QString> nonFinite;
    if (objectWriter(std::move(fields))(out, nonFinite))
        return true;
    if (nonFinite && error)
        *error = QStringLiteral("The value at %1 is not a finite number.").arg(*nonFinite);
    return false;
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
    // Exactly what opening the saved screens would say.
    QJsonArray array;
    for (const ScreenWall &w : walls)
        array.append(toJson(w));
    QString fault;
    if (decodeWalls(array, &fault))
        return std::nullopt;
    return fault;
}

std::vector<GearTemplate> mergeGearTemplates(const std::optional<std::vector<GearTemplate>> &stored,
                                             const std::vector<GearTemplate> &library)
{
    if (!stored || stored->empty())
        return library;
    // A built-in line as the program shipped it follows the library's current rule, keeping
    // its spare; a template the user made or changed stays as saved.
    std::vector<GearTemplate> merged;
    merged.reserve(stored->size() + library.size());
    std::set<QString> names;
    for (const GearTemplate &t : *stored) {
        names.insert(t.name);
        const auto current = std::find_if(library.begin(), library.end(),
                                          [&t](const GearTemplate &l) { return l.name == t.name; });
        if (current != library.end() && isShippedGearTemplate(t, *current)) {
            GearTemplate followed = *current;
            followed.spare = t.spare;
            merged.push_back(std::move(followed));
        } else {
            merged.push_back(t);
        }
    }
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
