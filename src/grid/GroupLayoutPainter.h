#pragma once
// The group layout canvas as one picture: the black canvas under its faint grid of reference
// panels, every member as its own panel grid at its place with its title, the manual canvas
// frame, the subgroup frames, the processor zones, the members' positions and the guide
// figure, back to front. The widget and any image of the canvas draw it with this function.

#include "grid/GroupLayoutGeometry.h"

class QPainter;

namespace vm {

// Paints the canvas frame with its top-left corner at the origin, in points. Only what meets
// the painter's clip is visited, so a corner of a very large canvas paints quickly.
void paintGroupLayout(QPainter &painter, const GroupLayout &layout);

} // namespace vm
