/*
 * Words a custom panel for display and carries it to and from JSON. Reading starts from a default
 * product, overwrites the fields whose keys are present, then passes the figures to range checks
 * and returns the product only if the reader met no error. Both public readers share that path and
 * differ only in the flag that decides whether a figure outside its range fails the record. The
 * key strings of the writer and the reader must stay identical, or a saved field would come back
 * as its default.
 */
#include "model/CustomProduct.h"

#include "model/Json.h"
#include "model/ModelLimits.h"
#include "model/PanelSizeText.h"
#include "model/Text.h"

namespace vm {

QString fullName(const CustomProduct &product)
{
    // Without this test a product with no manufacturer would start with a space.
    if (product.manufacturer.isEmpty())
        return product.name;
    return product.manufacturer + QLatin1Char(' ') + product.name;
}

QString resolutionText(const CustomProduct &product)
{
    return pixelSizeText(product.pixelsWide, product.pixelsTall) + QStringLiteral("px/panel");
}

QString sizeText(const CustomProduct &product, bool useMetric)
{
    return panelSizeTextFromMM(product.panelWidthMM, product.panelHeightMM, useMetric);
}

QJsonObject toJson(const CustomProduct &product)
{
    QJsonObject o;
    o.insert(QStringLiteral("id"), json::fromUuid(product.id));
    o.insert(QStringLiteral("name"), product.name);
    o.insert(QStringLiteral("manufacturer"), product.manufacturer);
    // int64_t is long on some platforms, which fits several QJsonValue constructors equally well;
    // the cast picks the qint64 one.
    o.insert(QStringLiteral("pixelsWide"), static_cast<qint64>(product.pixelsWide));
    o.insert(QStringLiteral("pixelsTall"), static_cast<qint64>(product.pixelsTall));
    o.insert(QStringLiteral("panelWidthMM"), product.panelWidthMM);
    o.insert(QStringLiteral("panelHeightMM"), product.panelHeightMM);
    o.insert(QStringLiteral("wattsPerPanel"), product.wattsPerPanel);
    o.insert(QStringLiteral("weightLbs"), product.weightLbs);
    o.insert(QStringLiteral("maxNits"), static_cast<qint64>(product.maxNits));
    o.insert(QStringLiteral("addToInventory"), product.addToInventory);
    o.insert(QStringLiteral("targetInventoryID"), product.targetInventoryID);
    return o;
}

namespace {

std::optional<CustomProduct> decodeCustomProduct(const QJsonObject &object, QString *error, json::Ranges ranges)
{
    json::JsonReader r(object, QStringLiteral("CustomProduct"), ranges);
    // The default product already carries a fresh ID, so a record without "id" gets a new one each
    // time it is read.
    CustomProduct p;
    r.withDefault("id", p.id, json::toUuid);
    r.withDefault("name", p.name, json::toString);
    r.withDefault("manufacturer", p.manufacturer, json::toString);
    r.withDefault("pixelsWide", p.pixelsWide, json::toInt64);
    r.withDefault("pixelsTall", p.pixelsTall, json::toInt64);
    r.withDefault("panelWidthMM", p.panelWidthMM, json::toDouble);
    r.withDefault("panelHeightMM", p.panelHeightMM, json::toDouble);
    r.withDefault("wattsPerPanel", p.wattsPerPanel, json::toDouble);
    r.withDefault("weightLbs", p.weightLbs, json::toDouble);
    r.withDefault("maxNits", p.maxNits, json::toInt64);
    r.withDefault("addToInventory", p.addToInventory, json::toBool);
    r.withDefault("targetInventoryID", p.targetInventoryID, json::toString);
    // Sizes, power, weight and brightness feed every total and the drawn panel shape.
    const json::Range pixels{double(kMinCustomPanelPixels), double(kMaxCustomPanelPixels)};
    // Width and height share one range, as do the two pixel counts above.
    const json::Range millimetres{kMinCustomPanelSizeMM, kMaxCustomPanelSizeMM};
    r.check("pixelsWide", double(p.pixelsWide), pixels);
    r.check("pixelsTall", double(p.pixelsTall), pixels);
    r.check("panelWidthMM", p.panelWidthMM, millimetres);
    r.check("panelHeightMM", p.panelHeightMM, millimetres);
    // Zero is allowed for power, weight and brightness. It is also their default, so a record that
    // leaves them out passes the checked reading.
    r.check("wattsPerPanel", p.wattsPerPanel, {0, kMaxCustomPanelWatts});
    r.check("weightLbs", p.weightLbs, {0, kMaxCustomPanelWeightLbs});
    r.check("maxNits", double(p.maxNits), {0, double(kMaxCustomPanelNits)});
    // The reader keeps its error state across the calls above, so this one test covers wrong types
    // and refused ranges. The caller may pass no error string.
    if (!r.ok()) {
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    return p;
}

} // namespace

template <>
std::optional<CustomProduct> fromJson<CustomProduct>(const QJsonObject &object, QString *error)
{
    // Used where figures are taken as they stand; only the JSON types can fail the record.
    return decodeCustomProduct(object, error, json::Ranges::taken);
}

template <>
std::optional<CustomProduct> fromJsonChecked<CustomProduct>(const QJsonObject &object, QString *error)
{
    return decodeCustomProduct(object, error, json::Ranges::checked);
}

} // namespace vm
