#pragma once
// The keys the wiring tab answers while it is shown, whichever control has the focus:
// Ctrl+A selects every panel, Ctrl+Z and Ctrl+Shift+Z undo and redo, and Backspace or Delete
// unwire the selected panels. Everything else goes on to the focused control.

#include <Qt>

namespace vm {

enum class WiringKeyCommand {
    passOn,
    selectAll,
    undo,
    redo,
    removeSelection,
};

// What a key press does; hasSelection tells whether panels of the shown screens are selected.
WiringKeyCommand wiringKeyCommand(int key, Qt::KeyboardModifiers modifiers, bool hasSelection);

} // namespace vm
