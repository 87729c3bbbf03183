#pragma once
// Rules of the screen editor's form: which blocks it shows, where the tour scrolls it, and
// the writes that follow a change of product or of a half row.

#include "model/ProductHalfRows.h"
#include "model/ProductType.h"
#include "model/ScreenWall.h"
#include "model/WallEdit.h"

#include <QString>
#include <QUuid>

#include <optional>
#include <vector>

namespace vm {

// How the edited screen stands to a processor group: on its own (no group), standing for its
// group (the group's first screen), or another member of a group.
enum class EditorGroupRole { single, groupLead, groupMember };
EditorGroupRole editorGroupRole(const QUuid &wallID, const std::vector<ScreenWall> &walls);

// The form's blocks that come and go; the brightness card, the header, the divider and
// "Display Color" always show.
struct EditorFormBlocks
{
    bool groupSection = false;       // the combined-screens section, for a group's first screen
    bool dimensions = false;         // "Dimensions"
    bool canvasOverrideCard = false; // expert mode, sized, not a projector
    bool canvasSplitBlock = false;   // sized, not a projector, some valid section count
    bool product = false;            // "Product"
    bool specialFixtures = false;    // "Special Fixtures": ROE Graphite (Half) screens without a group
    bool signalSections = false;     // "Signal Processor" and "Signal Settings"
    bool configuration = false;      // "Configuration"

    friend bool operator==(const EditorFormBlocks &, const EditorFormBlocks &) = default;
};

// sized: width and height both set; hasSectionCounts: the screen has a valid row or column
// section count for a canvas split.
EditorFormBlocks editorFormBlocks(ProductType product, EditorGroupRole role, bool expertMode, bool sized,
                                  bool hasSectionCounts);
// The same for a screen: sized when its width and height are both set.
EditorFormBlocks editorFormBlocks(const ScreenWall &wall, EditorGroupRole role, bool expertMode,
                                  bool hasSectionCounts);

// The anchor the form scrolls to (top aligned) for the tour's target: none for no target or a
// summary target; the brightness card and the header show the top of the form.
std::optional<QString> formScrollAnchor(const std::optional<QString> &tourTarget);

// After the product changed (wall.product is the new one; the store has already cleared the half
// rows it lacks, productKeepsHalfRows): for "ROE Graphite Half" the tiles a one-row screen no
// longer allows are pruned (only when that removes any).
std::vector<WallEdit> productChangeEdits(const ScreenWall &wall);

// After a half row was switched: switched on, the tiles a one-row screen no longer allows are
// pruned (only when that removes any). The field then shows effectiveRowsText again.
std::vector<WallEdit> halfRowChangeEdits(const ScreenWall &wall, bool switchedOn);

// After a group member's product changed in its member block: for "ROE Graphite Half" the
// tiles a one-row screen no longer allows are pruned (only when that removes any); its half
// rows stay.
std::vector<WallEdit> memberProductChangeEdits(const ScreenWall &wall);

} // namespace vm
