#pragma once
// The summary PDF's landscape wiring pages: per wired screen or group its title, the signal
// diagram under the processor line and the power diagram, both seen from behind the panels,
// and in expert mode a warning when a circuit carries more than its power standard allows.

#include "model/PowerStandard.h"
#include "model/ScreenWall.h"
#include "summary/SummaryFigures.h"
#include "wiring/router/WiringMode.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>

namespace vm {

class PDFCanvas;

// "Brompton Tessera SX40 ×2   ·   Backup Processor   ·   Redundant Signal   ·   4 XD Boxes".
QString processorLine(const GridEntry &entry);
// "⚠ 2 panels on no signal port" when the first screen's stored signal wiring leaves panels of
// the entry on no port; empty otherwise.
QString unroutedPanelsLine(const GridEntry &entry);
// "⚠ 20 panels on no circuit" when the first screen's stored power wiring leaves panels of the
// entry on no circuit; empty otherwise.
QString panelsOnNoCircuitLine(const GridEntry &entry, PowerStandard projectStandard);
// "⚠ a unit drives more than its canvas: route again" when that wiring leaves every panel on a
// port of the unit but gives a unit panels spanning more than its canvas; empty otherwise.
QString unitsOverrunLine(const GridEntry &entry);
// "⚠ a panel has 3000000 px, a processor drives 2621440" when a panel of the entry alone is more
// than its unit drives, so that no count of units is enough; empty otherwise.
QString panelAboveUnitLine(const GridEntry &entry);
// "⚠ a panel has 61952 px, a port carries 43750" when a panel of the entry alone is more than
// one port carries, so that its port runs over whatever the route; empty otherwise.
QString panelAbovePortLine(const GridEntry &entry);
// "⚠ W2 overlaps W3 on the canvas · W3 overlaps W4 on the canvas" when members of the entry's
// group overlap on its canvas, as many as fit `width` and the rest counted ("· and 2 more");
// empty otherwise.
QString canvasOverlapLine(const PDFCanvas &canvas, const GridEntry &entry, double width);
// "1 XD Box", "4 XD Boxes", "2 Network Switches": the count with the unit's name in English.
QString distributionUnitsText(int64_t count, const QString &name);

// Start columns of the screens in the page's diagrams: where the group layout puts them, as on
// the wiring canvas (screens stacked in the layout share columns).
QHash<QUuid, int64_t> wiringPageColumnOffsets(const GridEntry &entry);

// Some circuit of the first screen's power wiring carries more than a circuit of the standard
// it was routed for holds (the screen's own standard, else the project's), its panels weighed
// as the router weighs them; screens outside the entry and projectors count nothing.
bool powerLimitExceeded(const GridEntry &entry, PowerStandard projectStandard);

// The line naming the entry's circuits above their limit, fitted to `width`: "⚠ 2 circuits
// above the 1920 W limit of USA: X1 5760 W · Y2 5760 W", the last ones summed up as "and 3
// more" where they do not fit. Empty when no circuit is above its limit.
QString circuitsOverLimitLine(const PDFCanvas &canvas, const GridEntry &entry, PowerStandard projectStandard,
                              double width);

// Each diagram's height on the page: both share the room below the header.
double wiringDiagramHeight(double pageH, double pen, bool hasSignal, bool hasPower);

struct WiringPicture
{
    std::optional<QImage> img;
    double height = 80;
    double width = 0;
};
// The rear view of the entry's signal or power wiring fitted into largestWidth × largestHeight;
// circuits above their limit on the project's standard (or the screen's own) are marked.
WiringPicture drawWiringImages(const GridEntry &entry, WiringMode mode, double largestWidth, double largestHeight,
                               PowerStandard projectStandard);

// Draws the page of one entry on a landscape page just begun.
void drawWiringPage(PDFCanvas &canvas, const GridEntry &entry, bool expertMode, PowerStandard projectStandard);

} // namespace vm
