#pragma once
// What the editor's grid preview shows and writes: the screens it previews, its zoom steps and
// texts, the export button's label, and the export itself through the grid PNG exports.

#include "grid/ExportPanels.h"
#include "model/ScreenWall.h"

#include <QString>

#include <vector>

namespace vm {

// The configured screens of the edited screen's group in store order; else the edited screen
// when it has panels; else none.
std::vector<ScreenWall> previewWalls(const ScreenWall &edited, const std::vector<ScreenWall> &walls);
// The group canvas replaces the single-screen preview: the edited screen heads its group and
// the group has two or more configured screens.
bool previewShowsGroupCanvas(const ScreenWall &edited, const std::vector<ScreenWall> &walls);

// Steps of 0.25 within 0.25 … 4.
double zoomedOut(double zoomLevel);
double zoomedIn(double zoomLevel);
// "25%", "100%", "400%".
QString zoomPercentLabel(double zoomLevel);

// "Export PNGs (n screens)", "Export PNG (CW×CHpx)" for a lone split screen, else "Export PNG (W×Hpx)".
QString previewExportLabel(const ScreenWall &edited, const std::vector<ScreenWall> &walls);
// One PNG per previewed screen, each through its own panel (a cancel moves on to the next), or
// the canvas remap of a lone split screen; failures get the grid exports' alerts.
void exportPreviewPNGs(ExportPanels &panels, const ScreenWall &edited, const std::vector<ScreenWall> &walls);

} // namespace vm
