#pragma once
// A lone screen in row sections counted by the tests' own reckoning, apart from the planner: the
// fewest units of any cut of the stack its window shows into bands of columns side by side, each
// band down the stack into units of whole rows (the tail of one section and the head of the next
// in one unit where they fit).

#include "support/LoneScreenRuns.h"

#include "model/ScreenWall.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace vm::test {

// The window over a sectioned screen's stack in stack pixels: from its offsets, a size not set
// running to the stack's edge; the stack itself without a window.
struct StackWindow
{
    int64_t left = 0, top = 0, right = 0, bottom = 0;
};

inline StackWindow stackWindow(const ScreenWall &wall, int64_t per, int64_t step, int64_t pxW)
{
    const int64_t n = (wall.widthPanels + per - 1) / per;
    const int64_t width = per * pxW;
    const int64_t height = n * step - wall.canvasRowSpacingY;
    if (!wall.manualCanvasWidth && !wall.manualCanvasHeight)
        return {0, 0, width, height};
    const int64_t left = wall.manualCanvasOffsetX;
    const int64_t top = wall.manualCanvasOffsetY;
    return {left, top, left + wall.manualCanvasWidth.value_or(std::max<int64_t>(width - left, 0)),
            top + wall.manualCanvasHeight.value_or(std::max<int64_t>(height - top, 0))};
}

// The fewest units of a sectioned screen of whole panels (no tiles or half rows) as this test cuts
// the stack its window shows (all of it without a window): section k's column j at x = j × pxW,
// its rows from y = k × (screen height + gap), a panel shown where it meets the window. The shown
// columns are cut into bands of any widths side by side, mixed as they come (a narrow band whose
// units take rows of several sections beside a wide one that takes a unit a section), the fewest
// of every such cut; each band down the stack into units that each take a run of its shown rows,
// the tail of one section and the head of the next in one unit where they fit its raster (both
// axes, the room between sections counted), its pixels and its chains (each section's part packed
// on its own), each unit as many rows as it holds. With `StackCuts::any`, also the shown rows cut
// first, down the stack, into rows of units of any heights (a run of rows from the tail of one
// section into the next), each such row cut across into bands of columns a unit each, as wide as
// one holds: the fewest of both (the planner reaches the first kind; a hand route may take the
// second). None where no cut has every part within a unit.
enum class StackCuts
{
    bandsFirst,
    any,
};

inline std::optional<int64_t> fewestStackCut(const ScreenWall &wall, StackCuts cuts)
{
    const LoneScreenRuns lone(wall);
    const int64_t per = (wall.widthPanels + wall.canvasSplitRows - 1) / wall.canvasSplitRows;
    const int64_t step = wall.heightRows * lone.pxH + wall.canvasRowSpacingY;
    const StackWindow window = stackWindow(wall, per, step, lone.pxW);
    struct Row
    {
        int64_t section = 0, first = 0, end = 0, top = 0; // shown columns [first, end) of the section
    };
    std::vector<Row> rows;
    int64_t firstShown = per;
    int64_t endShown = 0;
    for (int64_t section = 0; section * per < wall.widthPanels; ++section) {
        const int64_t columns = std::min(per, wall.widthPanels - section * per);
        int64_t first = columns;
        int64_t end = 0;
        for (int64_t j = 0; j < columns; ++j) {
            if (j * lone.pxW + lone.pxW > window.left && j * lone.pxW < window.right) {
                first = std::min(first, j);
                end = j + 1;
            }
        }
        for (int64_t r = 0; r < wall.heightRows && first < end; ++r) {
            const int64_t top = section * step + r * lone.pxH;
            if (top + lone.pxH > window.top && top < window.bottom) {
                rows.push_back({section, first, end, top});
                firstShown = std::min(firstShown, first);
                endShown = std::max(endShown, end);
            }
        }
    }
    if (rows.empty())
        return std::nullopt;
    // Whether rows [from, to) of the band of columns [a, b) fit one unit.
    const auto fits = [&](int64_t a, int64_t b, const std::vector<const Row *> &band, size_t from, size_t to) {
        std::map<int64_t, std::pair<int64_t, int64_t>> parts; // section: columns, rows
        int64_t widest = 0;
        int64_t panels = 0;
        for (size_t i = from; i < to; ++i) {
            const int64_t columns = std::min(b, band[i]->end) - std::max(a, band[i]->first);
            auto &part = parts[band[i]->section];
            part = {columns, part.second + 1};
            widest = std::max(widest, columns);
            panels += columns;
        }
        int64_t runs = 0;
        if (lone.efficient || lone.byColumns) {
            for (const auto &[section, part] : parts)
                runs += lone.runsOf(part.first, part.second);
        } else {
            // Row by row the route's column ranges run on over the unit's columns in order,
            // from one section's part into the next's: row r of each column's rows in the unit
            // is one row line.
            std::vector<int64_t> columns; // rows of each column in the unit
            for (const auto &[section, part] : parts)
                columns.insert(columns.end(), size_t(part.first), part.second);
            std::vector<int64_t> sums;
            const auto close = [&] {
                int64_t load = 0;
                for (const int64_t sum : sums) {
                    if (load > 0 && load + sum > lone.budget) {
                        ++runs;
                        load = 0;
                    }
                    load += sum;
                }
                runs += load > 0 ? 1 : 0;
                sums.clear();
            };
            for (const int64_t height : columns) {
                bool fitsRange = !sums.empty();
                for (int64_t r = 0; r < height && fitsRange; ++r)
                    fitsRange = (r < int64_t(sums.size()) ? sums[size_t(r)] : 0) + lone.weight <= lone.budget;
                if (!fitsRange && !sums.empty())
                    close();
                if (int64_t(sums.size()) < height)
                    sums.resize(size_t(height), 0);
                for (int64_t r = 0; r < height; ++r)
                    sums[size_t(r)] += lone.weight;
            }
            close();
        }
        return widest * lone.pxW <= lone.maxW && band[to - 1]->top + lone.pxH - band[from]->top <= lone.maxH
               && panels * lone.weight <= lone.capacity && runs <= lone.chainsPerUnit;
    };
    // The units of the band of columns [a, b), none where a row of it is more than a unit holds.
    const auto bandUnits = [&](int64_t a, int64_t b) -> std::optional<int64_t> {
        std::vector<const Row *> band;
        for (const Row &row : rows) {
            if (std::max(a, row.first) < std::min(b, row.end))
                band.push_back(&row);
        }
        int64_t units = 0;
        for (size_t at = 0; at < band.size(); ++units) {
            size_t end = at;
            while (end < band.size() && fits(a, b, band, at, end + 1))
                ++end;
            if (end == at)
                return std::nullopt;
            at = end;
        }
        return units;
    };
    // The fewest units of the shown columns from firstShown up to each column, band by band.
    std::vector<std::optional<int64_t>> upTo(size_t(endShown - firstShown + 1));
    upTo[0] = 0;
    for (int64_t b = firstShown + 1; b <= endShown; ++b) {
        std::optional<int64_t> &best = upTo[size_t(b - firstShown)];
        for (int64_t a = firstShown; a < b; ++a) {
            const std::optional<int64_t> &before = upTo[size_t(a - firstShown)];
            if (!before || (best && *before >= *best))
                continue;
            if (const std::optional<int64_t> units = bandUnits(a, b); units && (!best || *before + *units < *best))
                best = *before + *units;
        }
    }
    std::optional<int64_t> fewest = upTo.back();
    if (cuts == StackCuts::bandsFirst)
        return fewest;
    // Rows first: the units of the run of shown rows [from, to) cut across from the left into the
    // widest bands one unit holds each; none where a column of it is more than a unit holds.
    const auto rowOfUnits = [&](size_t from, size_t to) -> std::optional<int64_t> {
        const auto held = [&](int64_t a, int64_t b) {
            std::vector<const Row *> part;
            for (size_t i = from; i < to; ++i) {
                if (std::max(a, rows[i].first) < std::min(b, rows[i].end))
                    part.push_back(&rows[i]);
            }
            return part;
        };
        int64_t units = 0;
        for (int64_t a = firstShown; a < endShown;) {
            if (held(a, a + 1).empty()) {
                ++a;
                continue;
            }
            int64_t b = a;
            while (b < endShown) {
                const std::vector<const Row *> part = held(a, b + 1);
                if (!fits(a, b + 1, part, 0, part.size()))
                    break;
                ++b;
            }
            if (b == a)
                return std::nullopt;
            ++units;
            a = b;
        }
        return units;
    };
    // The fewest units of the shown rows down to each, row of units by row of units.
    std::vector<std::optional<int64_t>> downTo(rows.size() + 1);
    downTo[0] = 0;
    for (size_t from = 0; from < rows.size(); ++from) {
        if (!downTo[from])
            continue;
        for (size_t to = from + 1; to <= rows.size(); ++to) {
            // A column no unit holds in these rows no unit holds in more.
            const std::optional<int64_t> units = rowOfUnits(from, to);
            if (!units)
                break;
            if (!downTo[to] || *downTo[from] + *units < *downTo[to])
                downTo[to] = *downTo[from] + *units;
        }
    }
    if (downTo.back() && (!fewest || *downTo.back() < *fewest))
        fewest = downTo.back();
    return fewest;
}

} // namespace vm::test
