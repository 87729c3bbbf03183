/*
 * Decides what the screen editor's form shows and which edits follow a change, without changing a
 * screen itself. A screen's role towards its processor group is worked out first and then fed,
 * with product and size, into the block rules. The change functions return edits for the caller to
 * apply, an empty list when nothing is to be done.
 */
#include "model/ScreenEditorForm.h"

#include "model/GroupMembership.h"
#include "model/SpecialFixturePruning.h"

#include <algorithm>

namespace vm {

namespace {

void addPruneIfNeeded(std::vector<WallEdit> &edits, const ScreenWall &wall)
{
    // The pruning call alters the screen it is given, so it is tried on a copy first and an edit
    // is queued only if it returns true. The edit captures nothing and prunes again on the screen
    // it is applied to, not on this copy.
    ScreenWall pruned = wall;
    if (specialFixturePositionsAllowed(pruned))
        edits.push_back([](ScreenWall &w) { specialFixturePositionsAllowed(w); });
}

} // namespace

EditorGroupRole editorGroupRole(const QUuid &wallID, const std::vector<ScreenWall> &walls)
{
    // The lead is asked for first, since the test below for standing in a group would not tell it
    // from the other members. An id that is not in the list and leads no group ends as single.
    if (isInProcessorGroup(wallID, walls))
        return EditorGroupRole::groupLead;
    const auto it = std::find_if(walls.begin(), walls.end(), [&](const ScreenWall &w) { return w.id == wallID; });
    return it != walls.end() && standsInProcessorGroup(*it, walls) ? EditorGroupRole::groupMember
                                                                   : EditorGroupRole::single;
}

EditorFormBlocks editorFormBlocks(ProductType product, EditorGroupRole role, bool expertMode, bool sized,
                                  bool hasSectionCounts)
{
    const bool projector = product == ProductType::projector;
    // A group's lead shows the group section in place of its own blocks. A sized graphite screen
    // on its own, without expert mode or section counts, gets dimensions, product, special
    // fixtures, signal sections and configuration; as a plain group member it loses only the
    // special fixtures.
    const bool ownBlocks = role != EditorGroupRole::groupLead;
    EditorFormBlocks blocks;
    blocks.groupSection = !ownBlocks;
    blocks.dimensions = ownBlocks;
    blocks.canvasOverrideCard = ownBlocks && expertMode && sized && !projector;
    blocks.canvasSplitBlock = ownBlocks && sized && !projector && hasSectionCounts;
    blocks.product = ownBlocks;
    blocks.specialFixtures = role == EditorGroupRole::single
                             && (product == ProductType::graphite || product == ProductType::graphiteHalf);
    blocks.signalSections = !projector;
    blocks.configuration = !projector;
    return blocks;
}

EditorFormBlocks editorFormBlocks(const ScreenWall &wall, EditorGroupRole role, bool expertMode,
                                  bool hasSectionCounts)
{
    return editorFormBlocks(wall.product, role, expertMode, hasPanels(wall), hasSectionCounts);
}

std::optional<QString> formScrollAnchor(const std::optional<QString> &tourTarget)
{
    // Tested before the dereferences below, which need a target. A target that matches neither
    // rule is its own anchor and goes back unchanged.
    if (!tourTarget || tourTarget->startsWith(QLatin1String("tour-summary")))
        return std::nullopt;
    if (*tourTarget == QLatin1String("tour-brightness") || *tourTarget == QLatin1String("tour-editor-header"))
        return QStringLiteral("tour-panel-top");
    return tourTarget;
}

std::vector<WallEdit> productChangeEdits(const ScreenWall &wall)
{
    // The half rows a product lacks went with the write of the product (the store clears them).
    return memberProductChangeEdits(wall);
}

std::vector<WallEdit> memberProductChangeEdits(const ScreenWall &wall)
{
    std::vector<WallEdit> edits;
    if (wall.product == ProductType::graphiteHalf)
        addPruneIfNeeded(edits, wall);
    return edits;
}

std::vector<WallEdit> halfRowChangeEdits(const ScreenWall &wall, bool switchedOn)
{
    std::vector<WallEdit> edits;
    if (switchedOn)
        addPruneIfNeeded(edits, wall);
    return edits;
}

} // namespace vm
