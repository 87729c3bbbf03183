#pragma once
// A lone screen of whole panels counted by the generated-show tests' own reckoning, apart from the
// router's: a panel's pixels, a port's budget, the chains a unit gives, its canvas and pixel
// bounds, and how many port runs a block of columns and rows takes as the packings cut them.

#include "model/PanelSpecs.h"
#include "model/plan/PortRuns.h"
#include "model/ProcessorType.h"
#include "model/ScreenPorts.h"
#include "model/ScreenWall.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace vm::test {

struct LoneScreenRuns
{
    int64_t pxW = 0, pxH = 0, weight = 0, budget = 0;
    bool helios = false, efficient = false, byColumns = false;
    int64_t ports = 0;
    int64_t chainsPerUnit = 0; // ports a unit gives its chains at their fewest
    int64_t perRun = 0, pieceRun = 0;
    int64_t maxW = 0, maxH = 0, capacity = 0;

    explicit LoneScreenRuns(const ScreenWall &wall)
        : pxW(panelPixelWidth(wall)), pxH(panelPixelHeight(wall)), weight(pxW * pxH), budget(pixelsPerPort(wall)),
          helios(wall.processorType == ProcessorType::megapixelHelios),
          efficient(wall.portFormula == PortFormula::mostEfficient && !helios),
          byColumns(routesColumnByColumn(wall.wiringRoutingMode)), ports(portsPerUnit(wall.processorType)),
          // A backup port of each chain, or a Helios's copy for its backup processor ("Dual
          // Helios"), takes a port of the unit's count beside it.
          chainsPerUnit(wall.redundancy || (helios && wall.processorRedundancy) ? ports / 2 : ports),
          perRun(std::max<int64_t>(budget / std::max<int64_t>(weight, 1), 1)),
          pieceRun(std::max<int64_t>((helios ? budget / 2 : budget) / std::max<int64_t>(weight, 1), 1)),
          maxW(maxCanvasWidth(wall.processorType)), maxH(maxCanvasHeight(wall.processorType)),
          capacity(pixelCapacityPerUnit(wall.processorType))
    {
        if (wall.processorType == ProcessorType::bromptonSX40 && !byColumns)
            chainsPerUnit = wall.redundancy ? 12 : 24; // blocks of six ports leave four a section
    }

    // Runs of `columns` columns of `rows` rows packed on their own.
    int64_t runsOf(int64_t columns, int64_t rows) const
    {
        if (efficient)
            return (columns * rows + perRun - 1) / perRun;
        if (byColumns) {
            if (rows * weight <= budget) {
                const int64_t perPort = std::max<int64_t>(budget / (rows * weight), 1);
                return (columns + perPort - 1) / perPort;
            }
            return columns * ((rows + pieceRun - 1) / pieceRun);
        }
        // Column ranges as wide as a row fits a port; each range's rows packed whole.
        const int64_t rangeWidth = std::min(columns, perRun);
        int64_t runs = 0;
        for (int64_t left = columns; left > 0; left -= rangeWidth) {
            const int64_t width = std::min(left, rangeWidth);
            const int64_t rowsPerPort = std::max<int64_t>(budget / std::max<int64_t>(width * weight, 1), 1);
            runs += (rows + rowsPerPort - 1) / rowsPerPort;
        }
        return runs;
    }
};

// The fewest units of a block of `columns` × `rows` whole panels, reckoned apart from the
// planner: the block cut into bands of `w` columns for every w (the narrow band at the end), each
// band cut by rows from the top into as few blocks as fit one unit (its raster on both axes, its
// pixels, its chains in the direction routed). A count the planner must reach; none where no
// cut fits.
inline std::optional<int64_t> fewestBlockCut(const LoneScreenRuns &lone, int64_t columns, int64_t rows)
{
    const auto fits = [&](int64_t width, int64_t height) {
        return width * lone.pxW <= lone.maxW && height * lone.pxH <= lone.maxH
               && lone.runsOf(width, height) <= lone.chainsPerUnit && width * height * lone.weight <= lone.capacity;
    };
    const auto blocksOf = [&](int64_t width) -> std::optional<int64_t> {
        int64_t blocks = 0;
        for (int64_t done = 0; done < rows; ++blocks) {
            int64_t taken = 0;
            while (done + taken < rows && fits(width, taken + 1))
                ++taken;
            if (taken == 0)
                return std::nullopt;
            done += taken;
        }
        return blocks;
    };
    std::optional<int64_t> fewest;
    for (int64_t w = 1; w <= columns; ++w) {
        const std::optional<int64_t> full = blocksOf(w);
        const std::optional<int64_t> part = columns % w > 0 ? blocksOf(columns % w) : std::optional<int64_t>(0);
        if (full && part && (!fewest || (columns / w) * *full + *part < *fewest))
            fewest = (columns / w) * *full + *part;
    }
    return fewest;
}

} // namespace vm::test
