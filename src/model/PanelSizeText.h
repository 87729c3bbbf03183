#pragma once
// The size text of one panel from its millimetres, shared by catalogue and custom products.

#include <QString>

namespace vm {

inline constexpr double kMillimetresPerInch = 25.4;

// Metric: "500mm × 1000mm"; otherwise inches with the inch sign: 19.7" × 39.4"
QString panelSizeTextFromMM(double widthMM, double heightMM, bool useMetric);

} // namespace vm
