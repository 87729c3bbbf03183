#pragma once
// The gear templates the program ships with: fixed rules for projectors, rigging,
// processors, signal, power and tools, then one panel template per built-in LED product.
// New projects copy the whole list; opened projects merge it in by name.

#include "model/GearTemplate.h"
#include "model/ProductType.h"

#include <vector>

namespace vm {

// The 65 built-in templates. Built on first use; every later call returns the same list
// (same ids) for the rest of the run. Names are unique within the list.
const std::vector<GearTemplate> &builtInGearTemplates();

// The panel template of one of the 24 LED products: named after the product's stored text,
// counted per product panel, with the product's figures as notes. Fresh id on every call.
GearTemplate productGearTemplate(ProductType product);

// Whether a stored template is the built-in line `current` as this or an earlier version of the
// program shipped it: same name, category, rule, rate and notes (the spare aside). Such a line
// follows the current library when a file opens; any other stays the user's own.
bool isShippedGearTemplate(const GearTemplate &stored, const GearTemplate &current);

} // namespace vm
