#pragma once
// Bounds a screen must keep so that the grid, the calculations and the router stay
// finite. Opening a project file refuses screens outside them; the editor keeps its
// fields inside the same bounds.

#include <cstdint>

namespace vm {

// Panels across and rows down of one screen (0 is an empty screen).
inline constexpr int64_t kMaxPanelsPerSide = 1000;

// Pixels per side of one custom panel.
inline constexpr int64_t kMinCustomPanelPixels = 1;
inline constexpr int64_t kMaxCustomPanelPixels = 4096;
// The other figures of one custom panel: far beyond any real panel, small enough that every
// total over a 1000 × 1000 screen stays finite and prints in plain digits. A side is at least
// a tenth of a millimetre (what its one-decimal field shows), so one side is at most a million
// times the other and a panel's drawn height stays within reach of its width.
inline constexpr double kMinCustomPanelSizeMM = 0.1;
inline constexpr double kMaxCustomPanelSizeMM = 100'000.0;
inline constexpr double kMaxCustomPanelWatts = 100'000.0;
inline constexpr double kMaxCustomPanelWeightLbs = 100'000.0;
inline constexpr int64_t kMaxCustomPanelNits = 1'000'000;

// Canvas split counts (rows and columns of sections): at most one section per panel.
inline constexpr int64_t kMinCanvasSplitCount = 1;
inline constexpr int64_t kMaxCanvasSplitCount = kMaxPanelsPerSide;

// Pixel positions, offsets, gaps and manual sizes on a canvas: what the editor's fields take,
// at most this much either side of 0 (gaps and manual sizes are never negative). Far beyond any
// real canvas, small enough that canvas extents neither overflow nor make the processor-zone
// count walk billions of zones.
inline constexpr int64_t kMaxCanvasPixelMagnitude = 1'000'000;
// A manual canvas is at least one pixel each way (an empty field means no manual size).
inline constexpr int64_t kMinManualCanvasPx = 1;
// A group member's position across the group's canvas, either sign. Combining and adding screens
// set the members side by side, so a row of wide screens reaches far past what a field takes: a
// hundred million pixels hold 24 of the widest screens a custom panel makes (1000 × 4096 pixels)
// and hundreds of ordinary ones. The store keeps the positions it sets within it.
inline constexpr int64_t kMaxGroupColumnPx = 100'000'000;

// A projector blend overlap is at least 0 and smaller than the projector's resolution on its axis.
inline constexpr int64_t kMinBlendOverlapPx = 0;

// Processor units added by hand: the wiring sidebar's stepper range.
inline constexpr int64_t kMinExtraProcessors = 0;
inline constexpr int64_t kMaxExtraProcessors = 20;

// A screen's brightness in percent, as the editor's and the wiring tab's sliders set it.
inline constexpr double kMinBrightnessPercent = 0.0;
inline constexpr double kMaxBrightnessPercent = 100.0;

// The drag offsets of the pill, logo and SMPTE bars, in fractions of the picture, either sign.
// A drop is not clamped and may land well outside a small picture; a million pictures away is
// beyond any drop and keeps every position finite.
inline constexpr double kMaxOverlayOffsetFraction = 1'000'000.0;

// The panel columns before a group member's canvas cut: at most a screen's width.
inline constexpr int64_t kMinCanvasSplitColumn = 0;
inline constexpr int64_t kMaxCanvasSplitColumn = kMaxPanelsPerSide;

// A panel of a stored signal chain or power circuit: a column of the widest screen, a display
// row of the tallest (its panel rows and up to two special-tile rows). Wiring that a screen
// outgrew stays stored until the next route and is not drawn, so these bound it rather than
// the screen's present size.
inline constexpr int64_t kMaxWiringColumn = kMaxPanelsPerSide - 1;
inline constexpr int64_t kMaxWiringDisplayRow = kMaxPanelsPerSide + 1;

// Port numbers the router and the port pickers give: 1-10 within a section or on a Helios
// switch (older files hold Helios ports 11 and 12 too), and with signal redundancy on a
// processor of its own outputs, 1 up to its output count in one section (40 on the Colorlight
// X40, the most of any processor in the catalogue).
inline constexpr int64_t kMinPortNumber = 1;
inline constexpr int64_t kMaxPortNumber = 40;
// Processor unit indices of a stored port, from 0. A route puts at least one panel on each unit
// it spreads a screen or group over; with the extras and a backup for each, a billion units
// would take hundreds of millions of panels, beyond any file that opens. Numbers from it (the
// badge's, the backups') stay far from overflow.
inline constexpr int64_t kMaxProcessorIndex = 999'999'999;

// The largest grid PNG an export writes. Per side: what PNG readers built on libpng accept
// by default. In all: 2^29 pixels, a 2 GiB 32-bit image for the programs that open a file
// whole, and seconds of encoding. The exports paint every image in strips, the overview sheet of
// all grids too, and never hold one whole.
inline constexpr int64_t kMaxExportImageSide = 1'000'000;
inline constexpr int64_t kMaxExportImagePixels = int64_t(1) << 29;

} // namespace vm
