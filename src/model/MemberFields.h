#pragma once
// A group member's own fields: the size and position fields (whole numbers written while typing,
// arithmetic on Return, refused text springing back to the stored value) and its row split,
// whose texts and writes differ from the single screen's remap block.

#include "model/BoundedNumberEntry.h"
#include "model/CanvasSplit.h"
#include "model/ScreenSizeEntry.h"
#include "model/ScreenWall.h"
#include "model/WallEdit.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace vm {

// The width and height fields' Return: a value of at least 1 is stored (height: the rows
// before the point plus the half rows); anything else leaves the stored size and shows it
// again, with the hint that says why (none for an empty text).
SizeCommit memberWidthCommit(const QString &text, const ScreenWall &wall);
SizeCommit memberHeightCommit(const QString &text, const ScreenWall &wall);

// The position fields: while typing, an integer of 0 or more (up to the bound) is written;
// on Return the arithmetic's value is, and the field shows the stored position either way,
// with the hint that says why when the text was refused.
LiveSizeEntry livePositionEntry(const QString &text, int64_t stored);
SizeCommit positionCommit(const QString &text, int64_t stored);

// The "Section Spacing Y (px)" field's finished text: whole pixels from 0 to the bound.
BoundedCommit sectionSpacingCommit(const QString &text);

// "Section 2: cols 6–10 · 960×1920px · origin (0, 1940)", one per section. The sections stack
// below the member's place on the group canvas; a screen without a group starts at (0, 0).
QStringList memberSectionLines(const ScreenWall &wall);
// "Exceeds processor canvas limit. Valid sections: 2–5."
QString memberSectionsWarning(const SectionRange &range);
// "Valid splits for SX40: 2–4 sections"
QString memberSplitRangeText(ProcessorType processor, const SectionRange &range);

// "Split into Rows": on, the smallest valid count, no gap and no split column; off, one
// section and no gap. One write each, in that order.
std::vector<WallEdit> memberRowSplitEdits(const ScreenWall &wall, bool on);
// "Reset": one section, no gap, no split column, split offsets 0: five writes.
std::vector<WallEdit> memberRowSplitResetEdits();

} // namespace vm
