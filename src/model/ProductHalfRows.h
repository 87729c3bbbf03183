#pragma once
// Which products keep a screen's half rows: the form shows the half-row boxes for them, and a
// screen changed to any other product leaves its half rows behind.

#include "model/ProductType.h"

namespace vm {

// Products with panels 1000 mm tall or more; custom and projector screens lose their half rows.
bool productKeepsHalfRows(ProductType product);

} // namespace vm
