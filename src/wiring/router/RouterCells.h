#pragma once
// Cell tests shared by the router's packing and the canvas measures (internal to the router).

#include "model/PanelGrid.h"
#include "model/ScreenWall.h"

#include <cstdint>
#include <optional>

namespace vm::WiringAutoRouter {

// A special-tile row, or a display row showing a half-height panel: half a panel high.
inline bool isHalfHeightDisplayRow(const ScreenWall &wall, int64_t displayRow, int64_t column)
{
    if (isSpecialTileRow(wall, displayRow, column))
        return true;
    const std::optional<int64_t> panelRow = panelRowAtDisplayRow(wall, displayRow, column);
    return panelRow && isHalfCell(wall, *panelRow, column);
}

} // namespace vm::WiringAutoRouter
