#pragma once
// A read-only drawing of a set of screens' signal or power wiring at a fixed cell size: the
// panels on black and over them the first screen's port chains and badges, or its circuits
// and theirs. The wiring canvas's geometry and chain layers drawn without its highlight,
// selection, outlines and names, onto any painter (a widget, an image, a PDF page).

#include "model/PanelCoord.h"
#include "model/PowerStandard.h"
#include "model/ScreenWall.h"
#include "wiring/router/WiringMode.h"

#include <QHash>
#include <QPointF>
#include <QSizeF>
#include <QUuid>

#include <cstdint>
#include <optional>
#include <vector>

class QPainter;

namespace vm {

struct WiringDiagramView
{
    std::vector<ScreenWall> walls; // the first carries the wiring drawn
    WiringMode wiringMode = WiringMode::signal;
    double panelW = 20.0;
    // False draws the rear view, mirrored left to right (texts are not).
    bool viewFromFront = true;
    // The project's standard: circuits above the limit of the wired screen's standard (its own,
    // else this) are marked with their load.
    PowerStandard projectStandard = PowerStandard::usa;

    // The canvas column of each screen's column 0, as on the wiring canvas: where the group
    // layout puts it; a screen without an entry stands at 0.
    QHash<QUuid, int64_t> columnOffsets() const;
    // Width in panel columns; 1 without screens.
    int64_t totalColumns() const;
    // The drawing's size in points: total columns by the lowest screen's bottom, times panelW.
    QSizeF size() const;
    // The centre of a panel's cell as drawn; none when its screen is not drawn or has no such cell.
    std::optional<QPointF> panelCenter(const PanelCoord &panel) const;

    // Draws the whole picture with its top-left at the painter's origin, clipped to size().
    void render(QPainter &painter) const;
};

} // namespace vm
