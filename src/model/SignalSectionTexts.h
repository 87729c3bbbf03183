#pragma once
// What the editor's "Signal Processor" and "Signal Settings" sections show and write, as plain
// values: menu entries, the Helios redundancy choices, the processor requirement row, the
// "Max Panels/Port" read-out and the bit depth a processor change leaves.

#include "model/BitDepth.h"
#include "model/HeliosRedundancyMode.h"
#include "model/ProcessorType.h"
#include "model/ScreenWall.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace vm {

// The processor menu's entry: the stored name, and " — coming soon" for the one not offered.
QString processorMenuEntryText(ProcessorType value);
bool processorMenuEntryEnabled(ProcessorType value);
// The one processor a screen may not keep: shown, it becomes SX40.
bool isUnreleasedProcessor(ProcessorType value);

// After a switch to `processor`: the depth to write, or none when the current one is offered.
std::optional<BitDepth> bitDepthAfterProcessorChange(BitDepth current, ProcessorType processor);

// The "Redundancy Mode" menu: the entry text (also the face's), the heading of its part of the
// menu (none for "None"), and the two redundancy flags the choice sets.
QString heliosRedundancyMenuText(HeliosRedundancyMode mode);
std::optional<QString> heliosRedundancyMenuHeading(HeliosRedundancyMode mode);
struct RedundancyFlags
{
    bool redundancy = false;
    bool processorRedundancy = false;
    friend bool operator==(const RedundancyFlags &, const RedundancyFlags &) = default;
};
RedundancyFlags heliosRedundancyFlags(HeliosRedundancyMode mode);
// The Helios mode two redundancy flags amount to, with the flags that mode sets: the mode stays
// when it uses a flag that is on; else signal redundancy gives "Switch", processor redundancy
// "Dual Helios", neither "None". A Helios runs on no other pairing, and its editor shows the mode
// alone, so a flag the mode does not use would count without being seen.
struct HeliosRedundancy
{
    HeliosRedundancyMode mode = HeliosRedundancyMode::none;
    RedundancyFlags flags;
    friend bool operator==(const HeliosRedundancy &, const HeliosRedundancy &) = default;
};
HeliosRedundancy heliosRedundancyOfFlags(HeliosRedundancyMode mode, RedundancyFlags flags);
// Gives a Helios screen that pairing; any other screen keeps its settings. Whether it changed.
bool settleHeliosRedundancy(ScreenWall &wall);
// Puts the screen on the processor as the processor menu does: the first bit depth the
// processor offers when the screen's is not among them; onto a Helios, the redundancy settings
// are kept aside and the Helios runs the pairing above; off it, the kept settings come back, so
// a processor tried and changed back leaves the screen as it was.
void changeProcessor(ScreenWall &wall, ProcessorType processor);
// The positions a redundancy-mode choice writes: every member of the screen's group in store
// order, else the first screen with its id; none when the screen is gone.
std::vector<size_t> heliosRedundancyTargets(const QUuid &wallID, const std::vector<ScreenWall> &walls);

// The "Processor Redundancy" note: "Doubles SX40 count and fiber cable quantities".
QString processorRedundancyNote(ProcessorType value);

// The badge beside the processor menu while the screen has limit warnings: "Split required", or
// "Window shows no panel" where the one unit stands idle and nothing needs splitting; absent
// without warnings. Its help is the warnings text.
std::optional<QString> processorBadgeText(const ScreenWall &wall);
// The same for the reasons given.
std::optional<QString> processorBadgeText(const std::optional<QString> &warnings);

// The row under the processor information: the screens sharing the processor, the count of
// processors needed, a single processor, or nothing.
struct ProcessorRequirement
{
    enum class Kind { none, shared, count, standalone };
    Kind kind = Kind::none;
    QString text;
    // Under the count: the exceeded limits.
    std::optional<QString> warnings;
    friend bool operator==(const ProcessorRequirement &, const ProcessorRequirement &) = default;
};
ProcessorRequirement processorRequirement(const ScreenWall &wall, const std::vector<ScreenWall> &walls);
// The same with the screen's processor reasons as `warnings` gives them (read only for the count).
ProcessorRequirement processorRequirement(const ScreenWall &wall, const std::vector<ScreenWall> &walls,
                                          const std::function<std::optional<QString>()> &warnings);

// "Max Panels/Port": one figure (with its leading space) for a lone screen or a group of one
// product, else one row per product sorted by the product's stored text, each labelled by the
// group's first screen of that product and figured at the group's port budget (its lead's).
struct PanelsPerPortRow
{
    QString label;
    QString value;
    friend bool operator==(const PanelsPerPortRow &, const PanelsPerPortRow &) = default;
};
struct PanelsPerPortReadout
{
    QString single;                     // used when rows is empty
    std::vector<PanelsPerPortRow> rows; // two or more products
    friend bool operator==(const PanelsPerPortReadout &, const PanelsPerPortReadout &) = default;
};
PanelsPerPortReadout maxPanelsPerPortReadout(const ScreenWall &wall, const std::vector<ScreenWall> &walls);

} // namespace vm
