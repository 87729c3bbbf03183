#pragma once
// Processor groups that share one set of processor units: their ports and pixels are added
// up before dividing by one unit's capacity. The first screen of the first group speaks for
// the pool (processor and processor redundancy); screens without processor units (projector
// screens) take no part in any of its figures.

#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"

#include <QUuid>

#include <cstdint>
#include <vector>

namespace vm {

struct ProcessorPool
{
    QUuid poolID;
    std::vector<ProcessorGroup> groups;
};

// The first screen's processor; Brompton SX40 for a pool without screens that use processor
// units.
ProcessorType processorType(const ProcessorPool &pool);

// Ports of all groups: a group's wired ports when its wiring stands, else its calculated ports.
double portsNeeded(const ProcessorPool &pool);

// Pixels of all screens of the pool that use processor units (inside their canvas windows).
int64_t pixelTotals(const ProcessorPool &pool);

// Processor units the pool needs, processor-redundancy backups included; at least 1, but 0
// when the pool's screens all take no processor unit.
int64_t processorCount(const ProcessorPool &pool);

// A pool read in place: its groups' members by address.
struct ProcessorPoolRef
{
    QUuid poolID;
    std::vector<ProcessorGroupRef> groups;
};

ProcessorType processorType(const ProcessorPoolRef &pool);
double portsNeeded(const ProcessorPoolRef &pool);
int64_t pixelTotals(const ProcessorPoolRef &pool);
int64_t processorCount(const ProcessorPoolRef &pool);

} // namespace vm
