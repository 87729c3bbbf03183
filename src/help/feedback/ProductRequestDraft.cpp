/*
 * Turns the typed size texts into millimetres and checks committed power and weight values against
 * their limit.
 */
#include "help/feedback/ProductRequestDraft.h"

#include "model/PanelSizeText.h"
#include "model/Text.h"

#include <cmath>

namespace vm {

double sizeInputMillimetres(const QString &input, bool useMetric)
{
    const std::optional<double> number = doubleFromString(input);
    if (!number)
        return 0;
    // The limit applies after conversion: "20" gives 508 in inches and 20 in metric, while "50000"
    // in inches makes 1,270,000 and so gives 0.
    const double millimetres = useMetric ? *number : *number * kMillimetresPerInch;
    if (!std::isfinite(millimetres) || millimetres > kMaxPanelSizeMM)
        return 0;
    return millimetres;
}

double panelWidthMM(const ProductRequestDraft &draft, bool useMetric)
{
    return sizeInputMillimetres(draft.widthInput, useMetric);
}

double panelHeightMM(const ProductRequestDraft &draft, bool useMetric)
{
    return sizeInputMillimetres(draft.heightInput, useMetric);
}

bool takesPowerOrWeight(double value)
{
    return std::isfinite(value) && value <= kMaxPanelPowerOrWeight;
}

} // namespace vm
