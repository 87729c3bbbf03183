#pragma once
// The panel specs typed into a product request, held as the user typed it.

#include <QString>

#include <cstdint>

namespace vm {

struct ProductRequestDraft
{
    QString name;
    QString manufacturer;
    int64_t pixelsWide = 0;
    int64_t pixelsTall = 0;
    double wattsPerPanel = 0;
    double weightLbs = 0;
    int64_t maxNits = 0;
    // The two size boxes as typed; their millimetres are read from them each time they are
    // needed, so what is sent always matches what the boxes show.
    QString widthInput;
    QString heightInput;
};

// The largest panel side a size box takes, in millimetres.
inline constexpr double kMaxPanelSizeMM = 1'000'000;
// The largest power (watts) or weight (pounds) a field commits.
inline constexpr double kMaxPanelPowerOrWeight = 1e9;

// The millimetres a size box's text stands for: the text read as a number (doubleFromString),
// in millimetres with metric units, else inches × 25.4. A text that is no number, or whose
// millimetres are not finite or above kMaxPanelSizeMM, gives 0.
double sizeInputMillimetres(const QString &input, bool useMetric);
double panelWidthMM(const ProductRequestDraft &draft, bool useMetric);
double panelHeightMM(const ProductRequestDraft &draft, bool useMetric);

// Whether a committed power or weight is taken; otherwise the field keeps its value.
bool takesPowerOrWeight(double value);

} // namespace vm
