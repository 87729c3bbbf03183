#pragma once
// Figures of one panel of a screen (from the catalogue, the screen's custom spec or
// its projector spec, with fixed fallbacks), the screen's pixel sizes, and the texts
// that name its product, panel and size.

#include "model/ScreenWall.h"

#include <QString>

#include <cstdint>

namespace vm {

// One panel (one projector on a projector screen). A custom screen without a spec
// counts 192 × 192 pixels and 500 × 500 mm; a projector screen without one counts 1920 × 1080.
int64_t panelPixelWidth(const ScreenWall &wall);
int64_t panelPixelHeight(const ScreenWall &wall);
double panelAspectRatio(const ScreenWall &wall); // height ÷ width
double panelWidthMM(const ScreenWall &wall);     // 0 for projectors
double panelHeightMM(const ScreenWall &wall);    // 0 for projectors
int64_t maxNits(const ScreenWall &wall);         // 0 for custom without a spec and projectors

// Horizontal overlap and vertical overlap of a projector screen's blends (600 without a spec).
int64_t projectorBlendOverlap(const ScreenWall &wall);
int64_t projectorBlendOverlapVertical(const ScreenWall &wall);

// Share of the projectors' summed pixels left after the blend overlaps; 1 for other products.
double projectorBlendWidthFactor(const ScreenWall &wall);
double projectorBlendHeightFactor(const ScreenWall &wall);

int64_t pixelWidth(const ScreenWall &wall);
int64_t pixelHeight(const ScreenWall &wall);
// Pixels inside the canvas window; half cells count half, special-tile rows nothing.
int64_t totalPixels(const ScreenWall &wall);
// The LED panel cells inside the canvas window that totalPixels counts: whole panels and half
// cells (a panel's width, half its height). None for a projector screen.
struct PanelCells
{
    int64_t whole = 0;
    int64_t half = 0;
};
PanelCells panelCells(const ScreenWall &wall);

// "4560×1560"; empty for an empty screen.
QString resolutionText(const ScreenWall &wall);
// "GP2.6", "WUXGA Proj", "Custom" or the custom product's full name.
QString productShortLabel(const ScreenWall &wall);
// "ROE Graphite", "Projector (WUXGA (1920×1200))", "Custom Product" or the custom full name.
QString productDisplayName(const ScreenWall &wall);
// "192×384px/panel", "1920×1080px/projector"; empty for a custom screen without a spec.
QString pixelsPerUnitText(const ScreenWall &wall);
// Panel size ("500mm × 1000mm"), the projector resolution, or "Custom".
QString panelSpecText(const ScreenWall &wall, bool useMetric);
// "3 × 2 projectors" for projectors, else the metric or imperial size text.
QString physicalSizeText(const ScreenWall &wall, bool useMetric);
// "5w × 3.5h (m)" / "16.4w × 11.5h (ft)"; empty for an empty screen.
QString metricSizeText(const ScreenWall &wall);
QString imperialSizeText(const ScreenWall &wall);

} // namespace vm
