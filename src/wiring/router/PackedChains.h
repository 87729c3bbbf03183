#pragma once
// The ordering and packings as the signal router uses them (internal to the router): they read
// slices of screens and panel lines, so the router copies neither, and the packings give each
// run's chain straight away, the chains serpentineChain would make of the public packing's runs.

#include "wiring/router/WiringAutoRouter.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vm::WiringAutoRouter {

// Panel lines kept in one flat list: line i is panels[lines[i].begin] up to panels[lines[i].end].
struct FlatLines
{
    struct Range
    {
        size_t begin = 0;
        size_t end = 0;
    };
    std::vector<PanelCoord> panels;
    std::vector<Range> lines;

    size_t size() const { return lines.size(); }
};

// Read access to panel lines held either way, or to a slice of them.
class LinesView
{
public:
    LinesView(std::span<const PanelLine> lines) // NOLINT: converts like a span
        : m_nested(lines.data())
        , m_count(lines.size())
    {
    }
    LinesView(const std::vector<PanelLine> &lines) // NOLINT: converts like a span
        : LinesView(std::span<const PanelLine>(lines))
    {
    }
    LinesView(const FlatLines &lines) // NOLINT: converts like a span
        : m_panels(lines.panels.data())
        , m_ranges(lines.lines.data())
        , m_count(lines.size())
    {
    }

    size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }

    std::span<const PanelCoord> operator[](size_t i) const
    {
        if (m_nested)
            return m_nested[i];
        return std::span<const PanelCoord>(m_panels + m_ranges[i].begin, m_ranges[i].end - m_ranges[i].begin);
    }

    // Lines [begin, end).
    LinesView slice(size_t begin, size_t end) const
    {
        LinesView view = *this;
        if (m_nested)
            view.m_nested += begin;
        else
            view.m_ranges += begin;
        view.m_count = end - begin;
        return view;
    }

private:
    const PanelLine *m_nested = nullptr;
    const PanelCoord *m_panels = nullptr;
    const FlatLines::Range *m_ranges = nullptr;
    size_t m_count = 0;
};

// orderedPanelLines in one flat list, and wallsById, of a slice of screens.
FlatLines orderedLinesOf(std::span<const ScreenWall> walls, WiringRoutingMode mode);
// The same, taken where they stand on the canvas when `onePicture`: a group driven as one
// picture whose screens without ports (projectors) are left out of `walls`.
FlatLines orderedLinesOf(std::span<const ScreenWall> walls, WiringRoutingMode mode, bool onePicture);
WallsById wallsByIdOf(std::span<const ScreenWall> walls);

std::vector<PanelChain> packEfficientChains(LinesView lines, const WallsById &walls, int64_t budget);
std::vector<PanelChain> packSimplestColumnChains(LinesView lines, const WallsById &walls, int64_t budget,
                                                 int64_t pieceBudget);

struct SimplestRowsChains
{
    std::vector<PanelChain> chains;
    int64_t firstRangePorts = 1;
};
SimplestRowsChains packSimplestRowChains(LinesView lines, const WallsById &walls, int64_t budget);

} // namespace vm::WiringAutoRouter
