/*
 * Tests a custom panel's figures against the model's limits, both bounds included, and words the
 * fault when one is outside. The single tests serve one figure each, and customProductRangeFault
 * runs them in a fixed order, from pixels and lengths to power, weight and brightness, stopping at
 * the first failure.
 */
#include "model/CustomProductLimits.h"

#include "model/ModelLimits.h"

#include <cmath>

namespace vm {

bool isCustomPanelPixelsInRange(int64_t pixels)
{
    return pixels >= kMinCustomPanelPixels && pixels <= kMaxCustomPanelPixels;
}

bool isCustomPanelLengthInRange(double millimetres)
{
    // NaN and infinity are refused before the bounds are compared. The smallest length is a limit
    // of its own, so zero is not assumed to be the lower bound.
    return std::isfinite(millimetres) && millimetres >= kMinCustomPanelSizeMM && millimetres <= kMaxCustomPanelSizeMM;
}

bool isCustomPanelWattsInRange(double watts)
{
    return std::isfinite(watts) && watts >= 0 && watts <= kMaxCustomPanelWatts;
}

bool isCustomPanelWeightInRange(double pounds)
{
    return std::isfinite(pounds) && pounds >= 0 && pounds <= kMaxCustomPanelWeightLbs;
}

bool isCustomPanelNitsInRange(int64_t nits)
{
    return nits >= 0 && nits <= kMaxCustomPanelNits;
}

// Only the first fault is reported: a product with bad pixels and bad power names the power once
// the pixels are corrected.
std::optional<QString> customProductRangeFault(const CustomProduct &p)
{
    // Plain digits: the limits are whole numbers but for the smallest length.
    const auto number = [](double value) { return QString::number(value, 'g', 10); };
    if (!isCustomPanelPixelsInRange(p.pixelsWide) || !isCustomPanelPixelsInRange(p.pixelsTall))
        return QStringLiteral("custom panel pixels must lie between %1 and %2.")
            .arg(kMinCustomPanelPixels)
            .arg(kMaxCustomPanelPixels);
    // One text covers both lengths, so it does not tell which of the two is outside.
    if (!isCustomPanelLengthInRange(p.panelWidthMM) || !isCustomPanelLengthInRange(p.panelHeightMM))
        return QStringLiteral("custom panel width and height must lie between %1 and %2 mm.")
            .arg(number(kMinCustomPanelSizeMM), number(kMaxCustomPanelSizeMM));
    if (!isCustomPanelWattsInRange(p.wattsPerPanel))
        return QStringLiteral("custom panel power must lie between 0 and %1 W.").arg(number(kMaxCustomPanelWatts));
    if (!isCustomPanelWeightInRange(p.weightLbs))
        return QStringLiteral("custom panel weight must lie between 0 and %1 lbs.").arg(number(kMaxCustomPanelWeightLbs));
    if (!isCustomPanelNitsInRange(p.maxNits))
        return QStringLiteral("custom panel brightness must lie between 0 and %1 nits.").arg(kMaxCustomPanelNits);
    return std::nullopt;
}

} // namespace vm
