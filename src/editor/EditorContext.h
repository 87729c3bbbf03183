#pragma once
// What one screen editor and its sections share: the window's stores and settings, the edited
// screen's id and the editor's own view state. It holds no copy of the screen: every read finds
// it by id, every write goes through the store.

#include "app/ViewContext.h"
#include "model/ScreenWall.h"
#include "model/WallEdit.h"

#include <QColor>
#include <QUuid>

#include <vector>

namespace vm {

class TourManager;

// The editor's view state that outlives its sections (the size texts live in their fields).
struct EditorViewState
{
    bool leftPanelVisible = true;
    bool showCombineSheet = false;
    bool showPoolPicker = false;
    double canvasContainerW = 600;
    double canvasContainerH = 240;
    double zoomLevel = 1;
    bool showSpecialFixtures = false;
    bool showProcessorInfo = false;
    bool showColorPickerPopover = false;
    // The colour last picked for a new custom palette; the picker opens on it again.
    QColor pendingCustomColor = Qt::white;
};

// The window's context (store, inventory, selection, expert mode, dialogs, undo stack) and more.
class EditorContext : public ViewContext
{
public:
    EditorContext(const ViewContext &window, const QUuid &wallID);

    // The screen the editor was opened on (the sidebar's selection).
    const QUuid wallID;
    // The guided tour, when the window has one; the size fields report to it.
    TourManager *tour = nullptr;
    EditorViewState viewState;

    // The screen the page shows and edits: the one it was opened on, or, opened on a group's row,
    // the group's lead, which the page reads for the group as every other page does. Looked up
    // afresh, as the lead follows the members' order and sizes.
    QUuid pageWallID() const;
    // The edited screen as the store holds it now; null once it is gone.
    const ScreenWall *wall() const;
    // One commit of the edited screen.
    void commit(const WallEdit &edit) const;
    // One commit per edit, in order.
    void commitEach(const std::vector<WallEdit> &edits) const;
    // A setting of the whole processor group: into the edited screen, then into every screen
    // of its group in store order as one write (the edited one again). Without a group, the
    // screen alone.
    void commitGroupWide(const WallEdit &edit) const;
    // The group name typed in the header: into the edited screen, then into every other
    // member of its processor group, one write each.
    void propagateGroupName(const QString &name) const;
    // Another screen of the project, a group member the editor shows: found and written by id.
    const ScreenWall *wall(const QUuid &id) const;
    void commit(const QUuid &id, const WallEdit &edit) const;
    void commitEach(const QUuid &id, const std::vector<WallEdit> &edits) const;
    // Reports the screen's sizes to the tour's dimensions step.
    void noteDimensionsChanged() const;
    // Reports a new name of the screen to the tour's naming step.
    void noteScreenNameChanged(const QString &name) const;
};

} // namespace vm
