#pragma once
// The canvas size set by hand: the automatic size it replaces, the card's texts, what a field
// of the card does with its text, and the writes of its commits and reset.

#include "model/CanvasSplit.h"
#include "model/ScreenWall.h"
#include "model/WallEdit.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>
#include <vector>

namespace vm {

// The canvas a screen has without a manual size, as every page and file reads it (its pixels, or
// the stack of its row sections or bands side by side), or with a group id the group's canvas
// (ProcessorGroup.h): a member's manual canvas, the lead's too, never changes it.
CanvasOutput autoCanvasSize(const ScreenWall &wall, const std::optional<QUuid> &groupID,
                            const std::vector<ScreenWall> &walls);

bool canvasOverrideActive(const ScreenWall &wall);

// The grey hints of the "Width (px)" and "Height (px)" fields: what the canvas is on an axis
// left empty. Without an override, the automatic size; with one, the canvas the processor and
// the files get (a size set on one axis leaves the other running from its offset to the edge).
struct CanvasFieldHints
{
    QString width;
    QString height;

    friend bool operator==(const CanvasFieldHints &, const CanvasFieldHints &) = default;
};
CanvasFieldHints canvasFieldHints(const ScreenWall &wall, const std::optional<QUuid> &groupID,
                                  const std::vector<ScreenWall> &walls);

// "Auto: 1920 × 1920 px"
QString autoCanvasText(const CanvasOutput &size);
// "Override active — native resolution 1920 × 1920 px · grid offset 0, 0 px": the screen's own
// pixel size, also in a group.
QString canvasOverrideNote(const ScreenWall &wall);

// A canvas field's finished text (Return or focus loss): empty commits no value and keeps the
// text; an expression up to the bound, of at least 1 for a size and 0 for an offset, commits it
// and shows it (an offset of 0 as the empty field); anything else commits nothing and shows the
// stored value again, with the hint that says why: too large, too small (a size's naming the
// empty field's automatic size), or no number.
enum class CanvasFieldKind { size, offset };
struct CanvasFieldCommit
{
    bool commits = false;
    std::optional<int64_t> value; // what is committed; none for an empty entry
    std::optional<QString> text;  // the field's new text; none leaves it
    QString message;              // the hint; empty for none
};
CanvasFieldCommit canvasFieldCommit(const QString &text, const std::optional<int64_t> &stored,
                                    int64_t maximum, CanvasFieldKind kind);
// The text of a field's value: the decimal number, empty when absent.
QString canvasFieldText(const std::optional<int64_t> &value);

// The card's four commits (an empty entry: size automatic, offset 0) and "Reset to Auto".
WallEdit manualCanvasWidthEdit(std::optional<int64_t> value);
WallEdit manualCanvasHeightEdit(std::optional<int64_t> value);
WallEdit canvasOffsetXEdit(std::optional<int64_t> value);
WallEdit canvasOffsetYEdit(std::optional<int64_t> value);
std::vector<WallEdit> canvasOverrideResetEdits();

} // namespace vm
