#include "store/ProjectDocument.h"

#include "model/Json.h"
#include "model/ModelLimits.h"
#include "model/ProjectorResolution.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

#include <set>

namespace vm {

namespace {

std::optional<ScreenWall> decodeWall(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    return fromJson(value.toObject(), nullptr);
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

} // namespace

template <>
std::optional<ProjectData> fromJson<ProjectData>(const QJsonObject &object, QString *error)
{
    json::JsonReader r(object, QStringLiteral("ProjectData"));
    ProjectData d;
    r.required("projectName", d.projectName, json::toString);
    r.required("walls", d.walls, json::listOf<ScreenWall>(decodeWall));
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
    const std::pair<const char *, const std::optional<bool> *> flags[] = {
        {"overlayShowTitles", &d.overlayShowTitles}, {"overlayShowLogo", &d.overlayShowLogo},
        {"overlayShowSX40", &d.overlayShowSX40},     {"overlayShowCoords", &d.overlayShowCoords},
        {"overlayShowLabels", &d.overlayShowLabels}, {"overlayShowGuides", &d.overlayShowGuides},
        {"overlayShowSmpte", &d.overlayShowSmpte},
    };
    for (const auto &[key, flag] : flags) {
        if (*flag)
            o.insert(QLatin1String(key), **flag);
    }
    return o;
}

std::optional<QByteArray> encodeProjectFile(const ProjectData &data, QString *error)
{
    const QJsonObject object = toJson(data);
    // Qt would write a non-finite real as null, and the file would no longer open.
    if (auto where = json::firstNonFiniteNumber(object)) {
        if (error)
            *error = QStringLiteral("The value at %1 is not a finite number.").arg(*where);
        return std::nullopt;
    }
    return json::compact(object);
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
        const QString which = QStringLiteral("Screen %1").arg(i + 1);
        if (w.widthPanels < 0 || w.widthPanels > kMaxPanelsPerSide || w.heightRows < 0
            || w.heightRows > kMaxPanelsPerSide)
            return which + QStringLiteral(": panel counts must lie between 0 and %1.").arg(kMaxPanelsPerSide);
        if (w.customSpec) {
            for (const int64_t side : {w.customSpec->pixelsWide, w.customSpec->pixelsTall}) {
                if (side < kMinCustomPanelPixels || side > kMaxCustomPanelPixels)
                    return which
                           + QStringLiteral(": custom panel pixels must lie between %1 and %2.")
                                 .arg(kMinCustomPanelPixels)
                                 .arg(kMaxCustomPanelPixels);
            }
        }
        if (w.canvasSplitRows < kMinCanvasSplitCount || w.canvasSplitCols < kMinCanvasSplitCount
            || w.canvasSplitRows > kMaxCanvasSplitCount || w.canvasSplitCols > kMaxCanvasSplitCount)
            return which
                   + QStringLiteral(": canvas split counts must lie between %1 and %2.")
                         .arg(kMinCanvasSplitCount)
                         .arg(kMaxCanvasSplitCount);
        // Canvas extents are sums and products of these; unbounded, they overflow or stall.
        const int64_t canvasPixels[] = {
            w.groupPanelCol,      w.groupPanelRow,      w.groupCanvasY,
            w.canvasSplitOffsetX, w.canvasSplitOffsetY, w.canvasRowSpacingY,
            w.canvasColSpacingX,  w.manualCanvasOffsetX, w.manualCanvasOffsetY,
            w.manualCanvasWidth.value_or(0), w.manualCanvasHeight.value_or(0),
        };
        for (const int64_t value : canvasPixels) {
            if (value < -kMaxCanvasPixelMagnitude || value > kMaxCanvasPixelMagnitude)
                return which
                       + QStringLiteral(": canvas positions and sizes must lie between -%1 and %1 pixels.")
                             .arg(kMaxCanvasPixelMagnitude);
        }
        if (w.projectorSpec) {
            const ProjectorSpec &p = *w.projectorSpec;
            if (p.blendOverlapPx < kMinBlendOverlapPx || p.blendOverlapPx >= resolutionWidth(p.resolution)
                || p.blendOverlapVerticalPx < kMinBlendOverlapPx
                || p.blendOverlapVerticalPx >= resolutionHeight(p.resolution))
                return which + QStringLiteral(": blend overlaps must be smaller than the projector resolution.");
        }
        if (!ids.insert(w.id).second)
            return which + QStringLiteral(": its id is used by an earlier screen.");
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
