#pragma once
// Cutting a screen that is too wide or too tall for its processor's canvas into sections:
// which section counts fit, the range the stepper walks, the section lines and canvas output
// the editor shows, and the writes of its toggles and reset.

#include "model/ScreenWall.h"
#include "model/WallEdit.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace vm {

// Counts of column groups, stacked one below the other, that divide the screen evenly and fit
// the processor's canvas; empty when the screen already fits its width. Ascending.
std::vector<int64_t> validRowSectionCounts(const ScreenWall &wall);
// Counts of row groups placed side by side; empty when the screen already fits its height.
std::vector<int64_t> validColumnSectionCounts(const ScreenWall &wall);
// Whether the split block has anything to offer: a valid count in either direction.
bool hasValidSectionCounts(const ScreenWall &wall);
// Whether the editor shows the split block: a valid count to offer, or a split stored that no
// count fits any more (a width or a gap changed under it), which still cuts the canvas.
bool showsCanvasSplitBlock(const ScreenWall &wall);

// The stepper's range and whether the stored count lies among the valid ones. Without valid
// counts the range is 2 up to the larger of 2 and the side's panel count.
struct SectionRange
{
    int64_t lowest = 2;
    int64_t highest = 2;
    bool currentValid = false;
};
SectionRange rowSectionRange(const ScreenWall &wall);
SectionRange columnSectionRange(const ScreenWall &wall);
int64_t clampedSectionCount(int64_t count, const SectionRange &range);

// Panel rows in each band of a column split: the rows over the band count, at least 1.
int64_t columnBandRows(const ScreenWall &wall);
// Panel columns in each row section: the columns over the section count rounded up, at least 1,
// so that the last section takes what is left and no column stands past the last section.
int64_t rowSectionColumns(const ScreenWall &wall);
// The row sections that hold panels: a count past the columns rounded up leaves the last ones
// empty, and those stack nothing on the canvas.
int64_t rowSectionsWithPanels(const ScreenWall &wall);

// The panels [first, end) one band or one section holds, in rows or columns; empty for one past
// the screen's panels. A band holds the band rows, the last band also the rows left over; a
// section the section columns, the last section those left. Every panel of the screen stands
// in one, whatever the count, as the units drive them.
struct PanelSpan
{
    int64_t first = 0;
    int64_t end = 0;
    int64_t count() const { return end - first; }
    friend bool operator==(const PanelSpan &, const PanelSpan &) = default;
};
PanelSpan columnBandSpan(const ScreenWall &wall, int64_t band);
PanelSpan rowSectionSpan(const ScreenWall &wall, int64_t section);

// "Row 1: cols 1–15 · 3000×1000px · out (0, 0)", one per section of the row split.
QStringList rowSectionLines(const ScreenWall &wall);
// "Band 1: rows 1–6 · 2000×1200px · out (0, 0)", one per band of the column split.
QStringList columnBandLines(const ScreenWall &wall);

struct CanvasOutput
{
    int64_t width = 0;
    int64_t height = 0;
    friend bool operator==(const CanvasOutput &, const CanvasOutput &) = default;
};
CanvasOutput rowSplitCanvasOutput(const ScreenWall &wall);
CanvasOutput columnSplitCanvasOutput(const ScreenWall &wall);
// "Canvas output: 3000×2000px"
QString canvasOutputText(const CanvasOutput &output);

// "Exceeds limit. Valid: 2–4 row sections." and the column form.
QString rowSectionsWarning(const SectionRange &range);
QString columnSectionsWarning(const SectionRange &range);
// "Valid for SX40: 2–2 sections"
QString sectionRangeText(ProcessorType processor, const SectionRange &range);
// What became of a stored split for which no count is valid any more: "No row section count
// divides 31 columns evenly within the SX40 canvas. The 2 sections stay as listed; Reset removes
// them.", or "The screen fits the SX40 canvas without sections." in front where it needs none;
// and the band forms.
QString rowSplitWithoutValidCountText(const ScreenWall &wall);
QString columnSplitWithoutValidCountText(const ScreenWall &wall);

// The toggles' writes, one commit each, in order: switching one direction on switches the
// other off; switching off clears that direction's count and gap.
std::vector<WallEdit> rowSplitToggleEdits(const ScreenWall &wall, bool on);
std::vector<WallEdit> columnSplitToggleEdits(const ScreenWall &wall, bool on);
// "Reset": both counts and gaps, then the single split position and its offsets.
std::vector<WallEdit> canvasSplitResetEdits();

} // namespace vm
