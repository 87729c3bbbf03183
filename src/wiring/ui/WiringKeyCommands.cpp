/*
 * Turns a key press into a command and changes nothing itself: the Ctrl shortcuts come first and
 * need no selection, removal needs one, and whatever matches neither is passed on.
 */
#include "wiring/ui/WiringKeyCommands.h"

namespace vm {

WiringKeyCommand wiringKeyCommand(int key, Qt::KeyboardModifiers modifiers, bool hasSelection)
{
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    if (modifiers.testFlag(Qt::ControlModifier)) {
        // Ctrl+Shift+A is no shortcut: it drops through to passOn.
        if (key == Qt::Key_A && !shift)
            return WiringKeyCommand::selectAll;
        if (key == Qt::Key_Z)
            return shift ? WiringKeyCommand::redo : WiringKeyCommand::undo;
    }
    if (!hasSelection)
        return WiringKeyCommand::passOn;
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete)
        return WiringKeyCommand::removeSelection;
    return WiringKeyCommand::passOn;
}

} // namespace vm
