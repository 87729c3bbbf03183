#pragma once
// The editor's width and height fields: the texts they show for a screen, what a text does
// while it is typed and when it is committed, and the half-row check boxes.
//
// The height field shows effective rows (each half row counts half) and users type the
// number of rows before the point; with a half row on, the half rows together add one
// stored row. So every shown text reads back as the stored height.

#include "model/ScreenWall.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace vm {

// The width field's text: the panels as a decimal number, empty for 0.
QString widthFieldText(const ScreenWall &wall);

// The height in effective rows: empty below one row, "5" when whole, "4.5" otherwise.
QString effectiveRowsText(const ScreenWall &wall);

// The stored heightRows for a typed number of rows: one more when a half row is on and the
// screen already has rows. Saturates instead of overflowing.
int64_t heightRowsForTypedRows(int64_t typedRows, const ScreenWall &wall);

// The one text the height field shows that names no full row: "0.5", a single row of
// half-height panels (one half row on). It is a text the field takes: 1 row. None otherwise.
std::optional<int64_t> halfRowHeightRows(const QString &text, const ScreenWall &wall);

// What a keystroke's text does: the value to write (only when it differs from the stored one),
// or none; tooLarge when the typed size is above the bound (plain digits past 64 bits too) and
// so is not written.
struct LiveSizeEntry
{
    std::optional<int64_t> write;
    bool tooLarge = false;
};
LiveSizeEntry liveWidthEntry(const QString &text, const ScreenWall &wall);
LiveSizeEntry liveHeightEntry(const QString &text, const ScreenWall &wall);

// What Return or a focus loss does with the field's text: a number below 1 leaves the screen
// without that size; a text that is no number, or one above the bound, is refused and says why.
struct SizeCommit
{
    std::optional<int64_t> write; // the value to store; none when the stored one stays
    QString text;                 // the field's text afterwards
    QString message;              // why it was refused, shown under the field until its next edit
    bool notifyTour = false;      // report the screen's sizes (after the write) to the tour
};
SizeCommit commitWidthText(const QString &text, const ScreenWall &wall);
SizeCommit commitHeightText(const QString &text, const ScreenWall &wall);

// The labels of the two fields: "Width (panels)" and "Height (rows)", or "Columns" and "Rows"
// for a projector screen.
struct SizeFieldLabels
{
    QString width;
    QString height;
};
SizeFieldLabels sizeFieldLabels(ProductType product);

// The "First Row Half" / "Last Row Half" row shows for panels 1000 mm tall or more; a box is
// disabled without rows, and on one row while the other half row is on.
bool showsHalfRowToggles(const ScreenWall &wall);
bool firstRowHalfEnabled(const ScreenWall &wall);
bool lastRowHalfEnabled(const ScreenWall &wall);

} // namespace vm
