/*
 * Builds the cells of the statistics column for a lone screen or for all configured members of its
 * processor group. screenStatistics first picks one of these two forms, gathers canvas, panels,
 * watts, weight and dimensions for it, and then formats them through one shared tail in a fixed
 * order. The pixel clock has its own path: clockCell pads the canvas, works out the clock and
 * splits it over the processor units. Watts or weight that have no value stay empty until the end
 * and show as a dash.
 */
#include "model/ScreenStatistics.h"

#include "model/GroupExtents.h"
#include "model/GroupMembership.h"
#include "model/Numeric.h"
#include "model/PanelGrid.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ScreenPorts.h"
#include "model/ScreenPowerWeight.h"
#include "model/Text.h"

#include <algorithm>

namespace vm {

namespace {

const QString kDash = QStringLiteral("—");

// The Brompton processors pad a small canvas up to their minimum on each axis.
bool padsSmallCanvas(ProcessorType type)
{
    return type == ProcessorType::bromptonSX40 || type == ProcessorType::bromptonSQ200
           || type == ProcessorType::bromptonM2B || type == ProcessorType::bromptonS8;
}

QString number(int64_t value) { return QString::number(value); }

struct ClockCell
{
    QString canvasText;
    QString clockLine;
    std::optional<QString> note;
};

int64_t clockMHz(const ScreenWall &wall, int64_t pixels)
{
    // The factor 1.1 adds ten percent to the pixel rate: 1920 × 1080 at 60 Hz gives 136.86,
    // rounded to 137 MHz. The multiplication runs in double, so a saturated pixel count cannot
    // overflow here.
    return roundOr(double(pixels) * hz(wall.frequency) * 1.1 / 1'000'000.0);
}

ClockCell clockCell(const ScreenWall &wall, int64_t width, int64_t height, std::optional<UnitRegion> busiestUnit)
{
    ClockCell cell;
    // The text shows the canvas as it is, before padding; only the clock and the note use the
    // padded size.
    cell.canvasText = number(width) + QStringLiteral(" × ") + number(height);
    int64_t paddedW = width;
    int64_t paddedH = height;
    // Each axis is padded on its own: 1920 × 500 becomes 1920 × 720, and the note appears as soon
    // as one axis is short.
    if (padsSmallCanvas(wall.processorType)) {
        paddedW = std::max(width, kProcessorMinimumPixels);
        paddedH = std::max(height, kProcessorMinimumPixels);
        if (width < kProcessorMinimumPixels || height < kProcessorMinimumPixels)
            cell.note = processorMinimumText(kProcessorMinimumPixels, paddedW, paddedH);
    }
    const int64_t clock = clockMHz(wall, multiplySaturating(paddedW, paddedH));
    // Backup units of processor redundancy carry no share of the clock.
    const std::optional<int64_t> needed = processorsNeeded(wall);
    // Without a processor count the canvas is treated as driven by one unit. The extra processors
    // count as units that share the load.
    const int64_t units = needed ? addSaturating(*needed, wall.extraProcessors) : 1;
    if (units < 2) {
        cell.clockLine = QStringLiteral("~") + number(clock) + QStringLiteral(" MHz · E2: ") + e2LinkClassText(clock)
                         + QStringLiteral(" · AW: Cap ") + number(capacityForClock(clock));
        return cell;
    }
    // Each output carries its own unit's region; without one, a share of the canvas.
    const int64_t perOutput =
        busiestUnit ? clockMHz(wall, clockedPixels(wall.processorType, busiestUnit->width, busiestUnit->height))
                    : roundOr(double(clock) / double(units));
    // Without a region, 500 MHz over 3 units rounds to 167 MHz each, which reads as DL and Cap 1.
    // The link class and capacity are those of one output, with the number of outputs written in
    // front.
    const QString outputs = number(units);
    cell.clockLine = QStringLiteral("~") + number(perOutput) + QStringLiteral(" MHz × ") + outputs
                     + QStringLiteral(" outputs · E2: ") + outputs + QStringLiteral("× ") + e2LinkClassText(perOutput)
                     + QStringLiteral(" · AW: ") + outputs + QStringLiteral("× Cap ")
                     + number(capacityForClock(perOutput));
    return cell;
}

double powerAtBrightness(const ScreenWall &wall)
{
    // A screen without a total counts as 0 here, which lets a group add up its members. The lone
    // form therefore tests totalWatts itself before calling this, or it would show 0 instead of a
    // dash.
    return totalWatts(wall).value_or(0.0) * wall.brightnessPercent / 100.0;
}

} // namespace

int64_t clockedPixels(ProcessorType processor, int64_t width, int64_t height)
{
    // Padding comes before the product: on a padding processor 640 × 360 counts as 720 × 720, or
    // 518,400 pixels.
    if (padsSmallCanvas(processor)) {
        width = std::max(width, kProcessorMinimumPixels);
        height = std::max(height, kProcessorMinimumPixels);
    }
    return multiplySaturating(width, height);
}

StatCell statCell(const QString &label, const QString &value, const QString &unit)
{
    StatCell cell;
    cell.label = label;
    cell.value = value;
    cell.unit = unit;
    return cell;
}

QString processorMinimumText(int64_t minimum, int64_t width, int64_t height)
{
    return QStringLiteral("Processor minimum ") + number(minimum)
           + QStringLiteral("px on each axis — canvas will be padded to ") + number(width) + QStringLiteral(" × ")
           + number(height) + QStringLiteral(".");
}

QString e2LinkClassText(int64_t mhz)
{
    // The bounds are whole MHz: 165 is SL, 166 to 330 DL, 331 to 600 4K.
    if (mhz < 166)
        return QStringLiteral("SL");
    if (mhz <= 330)
        return QStringLiteral("DL");
    if (mhz <= 600)
        return QStringLiteral("4K");
    // Rounds the number of links up: 601 to 1200 MHz give 4K×2, and 1201 gives 4K×3.
    return QStringLiteral("4K×") + number((mhz + 599) / 600);
}

int64_t capacityForClock(int64_t mhz)
{
    // Uses the same 330 and 600 MHz bounds as e2LinkClassText, but stays at 4 however high the
    // clock goes.
    if (mhz <= 330)
        return 1;
    return mhz <= 600 ? 2 : 4;
}

QString weightValueText(double lbs, bool useMetric)
{
    // The conversion comes before the cut: 100 lbs are 45.36 kg and show as 45.
    return number(truncOr(useMetric ? lbs * kKilogramsPerPound : lbs));
}

std::vector<StatCell> screenStatistics(const ScreenWall &wall, const std::vector<ScreenWall> &walls, bool useMetric,
                                       std::optional<UnitRegion> busiestUnit)
{
    // A group of one stands alone: every figure of the screen alone.
    if (wall.processorGroupID && !standsInProcessorGroup(wall, walls))
        return screenStatistics(withoutGroup(wall), walls, useMetric, busiestUnit);
    // In the group form the summed figures come from the members' entries in walls, while the
    // labels, the brightness cell and the clock settings come from the wall passed in.
    const bool groupForm = isInProcessorGroup(wall.id, walls);
    std::vector<ScreenWall> members;
    if (groupForm) {
        std::copy_if(walls.begin(), walls.end(), std::back_inserter(members),
                     [&](const ScreenWall &w) { return isConfiguredWallInGroup(w, *wall.processorGroupID); });
    }

    ClockCell clock;
    int64_t panels = 0;
    std::optional<double> watts;
    std::optional<double> lbs;
    QString dimensions;
    if (groupForm) {
        // No unit region is passed on for a group, so its clock per output is an even share of the
        // group's canvas.
        const ProcessorGroup group{wall.processorGroupID, members};
        clock = clockCell(wall, canvasWidth(group), canvasHeight(group), std::nullopt);
        // Starts at 0 rather than empty, so a group shows a number even if no member has a total.
        // Each member is then added at its own brightness.
        watts = 0.0;
        // The figure counts what its label names: the LED panels under "Total Panels", as the
        // sidebar and the totals do; the projectors under "Projectors".
        const bool countProjectors = isProjector(wall);
        for (const ScreenWall &member : members) {
            panels = addSaturating(panels, countProjectors ? panelCount(member) - ledPanelCount(member)
                                                           : ledPanelCount(member));
            *watts += powerAtBrightness(member);
        }
        lbs = groupWeight(refOf(group).members()).total;
        dimensions = combinedSizeText(members, useMetric);
    } else {
        clock = clockCell(wall, canvasWidth(wall), canvasHeight(wall), busiestUnit);
        panels = panelCount(wall);
        if (totalWatts(wall))
            watts = powerAtBrightness(wall);
        // A screen without panels leaves lbs empty and shows a dash. Otherwise it is weighed as a
        // group of one, which gives it the same rounding as a real group.
        if (hasPanels(wall)) {
            const ScreenWall *alone[] = {&wall};
            lbs = groupWeight(GroupMembers(alone)).total;
        }
        dimensions = physicalSizeText(wall, useMetric);
    }

    const bool projector = isProjector(wall);
    // Only the label is cut to a whole number; nits and watts use the exact setting. At 72.9
    // percent of 1000 nits the cell reads 729 nits @ 72%.
    const QString percent = number(truncOr(wall.brightnessPercent));
    // The label says canvas once the figure may differ from the screen's own pixels: in a group,
    // with a manual size, or with the canvas split.
    const bool canvasLabel = groupForm || wall.manualCanvasWidth || wall.manualCanvasHeight || wall.canvasSplitRows > 1
                             || wall.canvasSplitCols > 1;

    std::vector<StatCell> cells;
    StatCell resolution;
    resolution.label = (canvasLabel ? QStringLiteral("Canvas Resolution (") : QStringLiteral("Resolution ("))
                       + QStringLiteral("pixels)");
    resolution.value = clock.canvasText;
    // A projector keeps the resolution text but gets neither the clock line nor the padding note.
    if (!projector) {
        resolution.unit = clock.clockLine;
        resolution.warningNote = clock.note;
    }
    cells.push_back(resolution);

    StatCell panelCell;
    panelCell.label = projector ? QStringLiteral("Projectors") : QStringLiteral("Total Panels");
    panelCell.value = number(panels);
    if (groupForm)
        panelCell.unit = QStringLiteral("all screens combined");
    else if (hasHalfRows(wall.product) && halfPanelCount(wall) > 0)
        panelCell.unit = number(fullPanelCount(wall)) + QStringLiteral(" full + ") + number(halfPanelCount(wall))
                         + QStringLiteral(" half");
    cells.push_back(panelCell);

    if (!projector) {
        const int64_t nits = maxNits(wall);
        cells.push_back(statCell(QStringLiteral("Brightness"), number(roundOr(double(nits) * wall.brightnessPercent / 100.0)),
                         QStringLiteral("nits @ ") + percent + QStringLiteral("% of ") + number(nits)
                             + QStringLiteral(" max")));
    }

    cells.push_back(statCell(QStringLiteral("Power (watts)"), watts ? number(truncOr(*watts)) : kDash,
                     QStringLiteral("@ ") + percent + QStringLiteral("% brightness, max tile wattage")));

    StatCell weight;
    weight.label = useMetric ? QStringLiteral("Weight (kg)") : QStringLiteral("Weight (lbs)");
    weight.value = lbs ? weightValueText(*lbs, useMetric) : kDash;
    weight.unit = QStringLiteral("WEIGHT VALUES ARE APPROXIMATE ONLY. VERIFY ALL STRUCTURAL LOADS WITH A LICENSED "
                                 "STRUCTURAL ENGINEER BEFORE RIGGING.");
    weight.unitIsWarning = true;
    weight.showWeightWarning = true;
    cells.push_back(weight);

    cells.push_back(statCell(QStringLiteral("Dimensions"), dimensions, QString()));
    return cells;
}

} // namespace vm
