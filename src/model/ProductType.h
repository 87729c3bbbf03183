#pragma once
// The built-in LED panel products, plus the "Custom Product" and "Projector" pseudo-products,
// with the constant figures every calculation starts from. The stored text is both the
// value written to project files and the name shown to users.

#include "model/EnumCases.h"

#include <QString>

#include <array>
#include <optional>

namespace vm {

enum class ProductType {
    graphite,
    graphiteHalf,
    gpCorner,
    blackOnyx,
    roeBO2,
    carbon3,
    absenPL25,
    roeDiamond39,
    roeDiamond26,
    roeBlackPearl3,
    roeBlackPearl2V2,
    roeCarbon5,
    roeCarbon8,
    roeVanishV8SMKII,
    lightkingRD19,
    lightkingRD25,
    lightkingRD28,
    lightkingRD28L,
    lightkingRD39,
    lightkingRD39L,
    lightkingRDO3,
    lightkingRDO3L,
    lightkingRDO4,
    lightkingRDO4L,
    custom,
    projector,
};

template <>
struct EnumCases<ProductType>
{
    static constexpr std::array<ProductType, 26> values{
        ProductType::graphite,         ProductType::graphiteHalf,     ProductType::gpCorner,
        ProductType::blackOnyx,        ProductType::roeBO2,           ProductType::carbon3,
        ProductType::absenPL25,        ProductType::roeDiamond39,     ProductType::roeDiamond26,
        ProductType::roeBlackPearl3,   ProductType::roeBlackPearl2V2, ProductType::roeCarbon5,
        ProductType::roeCarbon8,       ProductType::roeVanishV8SMKII, ProductType::lightkingRD19,
        ProductType::lightkingRD25,    ProductType::lightkingRD28,    ProductType::lightkingRD28L,
        ProductType::lightkingRD39,    ProductType::lightkingRD39L,   ProductType::lightkingRDO3,
        ProductType::lightkingRDO3L,   ProductType::lightkingRDO4,    ProductType::lightkingRDO4L,
        ProductType::custom,           ProductType::projector,
    };
};

// Stored text (e.g. "ROE Graphite"); also the product's name in lists and its identity.
QString storedText(ProductType value);
QString displayText(ProductType value);

// Short code for tight labels ("GP2.6") and long name for reports ("ROE Graphite GP2.6").
QString shortCode(ProductType value);
QString fullName(ProductType value);

// Catalogue figures of one panel. The custom and projector rows are placeholders: a screen
// of those products takes its figures from its own spec.
int panelPixelWidth(ProductType value);
int panelPixelHeight(ProductType value);
int halfRowPixelHeight(ProductType value);
double panelWidthMM(ProductType value);
double panelHeightMM(ProductType value);
double wattsPerPanel(ProductType value);
double panelWeightLbs(ProductType value);
// Maximum brightness in nits; none for custom and projector.
std::optional<int> maxNits(ProductType value);
// True for the five products whose half rows are made of half-height panels.
bool hasHalfRows(ProductType value);

// "Custom" / "Projector", else "600mm × 1200mm" (metric) or "23.6\" × 47.2\"" (inches).
QString panelSizeText(ProductType value, bool useMetric);
// "<px width>×<px height>px/panel", e.g. "72×144px/panel".
QString resolutionText(ProductType value);

} // namespace vm
