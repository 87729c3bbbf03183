#pragma once
// Choosing a screen's processor: a pool shares one processor unit, so the choice reaches every
// screen that shares the unit, not the chosen screen's group alone.

#include "model/ProcessorType.h"

#include <QUuid>

namespace vm {

class ProjectStore;

// Writes the processor into the screen's whole group and into every group of its pool, as one
// write of the store; each screen changes as `changeProcessor` says. An unknown screen changes
// nothing.
void setProcessorType(ProjectStore &store, QUuid wallID, ProcessorType processor);

} // namespace vm
