#pragma once
// What a window hands each of its views: the one project store, the inventory store, the
// window's selection, the expert-mode setting, the dialogs, the window's one undo stack and its
// fields' notes. A view keeps this and ids, never a copy of a screen.

class QUndoStack;

namespace vm {

class Dialogs;
class ExpertModeSetting;
class FieldNotes;
class InventoryStore;
class ProjectStore;
class SelectionModel;

struct ViewContext
{
    ProjectStore &store;
    InventoryStore &inventory;
    SelectionModel &selection;
    ExpertModeSetting &expertMode;
    Dialogs &dialogs;
    // Steps the user can undo go here; New Project and Open clear it.
    QUndoStack &undoStack;
    // What refused entries said under their fields, kept while the window shows the project.
    FieldNotes &fieldNotes;
};

} // namespace vm
