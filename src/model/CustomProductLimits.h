#pragma once
// The ranges a custom panel's figures keep (ModelLimits.h): the product form accepts only
// these, and a stored product or project outside them is refused.

#include "model/CustomProduct.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace vm {

bool isCustomPanelPixelsInRange(int64_t pixels);
bool isCustomPanelLengthInRange(double millimetres);
bool isCustomPanelWattsInRange(double watts);
bool isCustomPanelWeightInRange(double pounds);
bool isCustomPanelNitsInRange(int64_t nits);

// Why the product's figures are out of range ("custom panel width and height must ..."); none
// when all are within.
std::optional<QString> customProductRangeFault(const CustomProduct &product);

} // namespace vm
