#pragma once
// The figures of the screen editor's statistics column: one cell per figure, computed from the
// edited screen, the project's screens and the units setting. The first screen of a processor
// group speaks for the group's configured members.

#include "model/ScreenWall.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vm {

struct StatCell
{
    QString label;
    QString value;
    QString unit;
    bool unitIsWarning = false; // the unit line in red instead of the secondary style
    bool showWeightWarning = false;
    std::optional<QString> warningNote;

    friend bool operator==(const StatCell &, const StatCell &) = default;
};

// A cell with the unit line in the secondary style, no warning and no note.
StatCell statCell(const QString &label, const QString &value, const QString &unit);

// The smallest canvas edge the padding processors accept.
inline constexpr int64_t kProcessorMinimumPixels = 720;

QString processorMinimumText(int64_t minimum, int64_t width, int64_t height);
// Link class of a pixel clock in MHz: SL, DL, 4K, or 4K× with the number of 600 MHz links.
QString e2LinkClassText(int64_t mhz);
// Capacity of a pixel clock in MHz: 1, 2 or 4.
int64_t capacityForClock(int64_t mhz);
// Whole kilograms or pounds, without the unit.
QString weightValueText(double lbs, bool useMetric);

// The size of what one processor unit takes of the picture its processor receives (its
// per-processor file).
struct UnitRegion
{
    int64_t width = 0;
    int64_t height = 0;
    friend bool operator==(const UnitRegion &, const UnitRegion &) = default;
};
// The pixels a unit's output clocks for a region: padded to the processor minimum on the
// processors that pad.
int64_t clockedPixels(ProcessorType processor, int64_t width, int64_t height);

// The cells in display order: six, or five for a projector (no brightness cell). `walls` is the
// project's list, the edited screen included. `busiestUnit`: of a lone screen on two units or
// more, the region of the unit whose output clocks the most; each output carries its unit's own
// region, so the per-output clock is that one's, not the canvas shared out.
std::vector<StatCell> screenStatistics(const ScreenWall &wall, const std::vector<ScreenWall> &walls, bool useMetric,
                                       std::optional<UnitRegion> busiestUnit = std::nullopt);

} // namespace vm
