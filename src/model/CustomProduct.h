#pragma once
// A user-defined LED panel, kept by the store and copied into a screen's customSpec.

#include "model/Text.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>

namespace vm {

struct CustomProduct
{
    QUuid id = newUuid();
    QString name;
    QString manufacturer;
    int64_t pixelsWide = 192;
    int64_t pixelsTall = 192;
    double panelWidthMM = 500.0;
    double panelHeightMM = 500.0;
    double wattsPerPanel = 0;
    double weightLbs = 0;
    int64_t maxNits = 0;
    bool addToInventory = false;
    QString targetInventoryID = QStringLiteral("GENERIC");

    // All twelve fields; reals compared as numbers.
    friend bool operator==(const CustomProduct &, const CustomProduct &) = default;
};

// "<manufacturer> <name>", or the name alone when the manufacturer is empty.
QString fullName(const CustomProduct &product);
// "<pixelsWide>×<pixelsTall>px/panel".
QString resolutionText(const CustomProduct &product);
// "500mm × 500mm" in metric, "19.7\" × 19.7\"" in inches otherwise.
QString sizeText(const CustomProduct &product, bool useMetric);

// Writes all twelve keys. Reading takes the default for every absent or null key; a value
// of the wrong JSON type fails the record. Call as fromJson<CustomProduct>(object, &error).
QJsonObject toJson(const CustomProduct &product);
template <class R>
std::optional<R> fromJson(const QJsonObject &object, QString *error);
template <>
std::optional<CustomProduct> fromJson<CustomProduct>(const QJsonObject &object, QString *error);
// The same, refusing a figure outside the range the program itself can write (a project file
// being opened); *error then names the figure and its range.
template <class R>
std::optional<R> fromJsonChecked(const QJsonObject &object, QString *error);
template <>
std::optional<CustomProduct> fromJsonChecked<CustomProduct>(const QJsonObject &object, QString *error);

} // namespace vm
