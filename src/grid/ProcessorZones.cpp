#include "grid/ProcessorZones.h"

#include "grid/ScreenGridGeometry.h"
#include "model/Numeric.h"
#include "model/PanelSpecs.h"
#include "model/ProcessorGroup.h"
#include "model/ProcessorType.h"
#include "model/ScreenPorts.h"

#include <algorithm>
#include <ranges>

namespace vm {

namespace {

bool startsOnTheRight(WiringRoutingMode mode)
{
    switch (mode) {
    case WiringRoutingMode::brColMajor:
    case WiringRoutingMode::brRowMajor:
    case WiringRoutingMode::trColMajor:
    case WiringRoutingMode::trRowMajor: return true;
    case WiringRoutingMode::blColMajor:
    case WiringRoutingMode::blRowMajor:
    case WiringRoutingMode::tlColMajor:
    case WiringRoutingMode::tlRowMajor: return false;
    }
    return false;
}

// (i × columns) ÷ units in whole numbers; the product can pass 64 bits when a file asks for
// an absurd number of units.
int64_t columnShare(int64_t i, int64_t columns, int64_t units)
{
    return int64_t(static_cast<__int128>(i) * columns / units);
}

} // namespace

ProcessorZones::ProcessorZones(const ScreenWall &wall)
{
    if (drawsNoGrid(wall) || isProjector(wall))
        return;
    m_widthPanels = wall.widthPanels;
    m_panelWidth = gridPanelWidth(wall);
    m_panelHeight = gridPanelHeight(wall);
    m_gridWidth = gridWidth(wall);
    m_gridHeight = gridHeight(wall);
    m_sections = wall.canvasSplitRows >= 2;
    m_bands = wall.canvasSplitCols >= 2;

    if (m_sections) {
        const int64_t sections = wall.canvasSplitRows;
        m_sectionColumns = ceilDivide(m_widthPanels, sections);
        // Only the boundaries that fall inside the screen.
        m_sectionBoundaries = std::min(sections - 1, (m_widthPanels - 1) / m_sectionColumns);
    } else if (const std::optional<int64_t> needed = processorsNeeded(wall)) {
        // The screen stands in rows of units, each row cut across where the route parts its
        // units.
        const RunPlanRef planRef = signalRunPlan(wall, wall.wiringRoutingMode);
        const RunPlan &plan = *planRef;
        if (!plan.zoneBands.empty()) {
            const CanvasZones zones = screenZones(wall);
            const int64_t columnWidth = std::max<int64_t>(panelPixelWidth(wall), 1);
            m_rowBoundaries = zones.rowCuts;
            m_rowUnits.assign(size_t(zones.down), 1);
            m_rowColumnCuts.assign(size_t(zones.down), {});
            for (const ZoneBands &row : plan.zoneBands) {
                if (row.zone < 0 || row.zone >= zones.down)
                    continue;
                std::vector<int64_t> &cuts = m_rowColumnCuts[size_t(row.zone)];
                for (const int64_t edge : row.edges)
                    cuts.push_back(edge / columnWidth);
                std::sort(cuts.begin(), cuts.end());
                m_rowUnits[size_t(row.zone)] = int64_t(cuts.size()) + 1;
            }
        } else if (*needed >= 2) {
            // Spare units take no panels, so no part of the picture either.
            m_units = *needed;
        }
        m_startsRight = startsOnTheRight(wall.wiringRoutingMode);
    }

    if (m_bands) {
        const int64_t bands = wall.canvasSplitCols;
        const int64_t rowsPerBand = std::max<int64_t>(wall.heightRows / bands, 1);
        // Whole panel rows; half rows are not taken into account.
        for (int64_t i = 1; i < bands && i * rowsPerBand < wall.heightRows; ++i)
            m_rowBoundaries.push_back(i * rowsPerBand * m_panelHeight);
    }

    m_unitName = shortName(wall.processorType);
    m_namesBackupUnit = wall.processorType == ProcessorType::megapixelHelios && wall.processorRedundancy;
    m_sectionStepX = pixelWidth(wall) + wall.canvasColSpacingX;
    m_sectionStepY = pixelHeight(wall) + wall.canvasRowSpacingY;
}

int64_t ProcessorZones::unitsAcross(int64_t rowZone) const
{
    if (!m_rowColumnCuts.empty())
        return int64_t(rowCuts(rowZone).size()) + 1;
    if (m_rowUnits.empty())
        return m_units;
    return m_rowUnits[size_t(std::clamp<int64_t>(rowZone, 0, int64_t(m_rowUnits.size()) - 1))];
}

int64_t ProcessorZones::columnBoundaryCount(int64_t rowZone) const
{
    if (m_sections)
        return m_sectionBoundaries;
    const int64_t units = unitsAcross(rowZone);
    return units >= 2 ? units - 1 : 0;
}

int64_t ProcessorZones::columnBoundary(int64_t index, int64_t rowZone) const
{
    if (m_sections)
        return (index + 1) * m_sectionColumns;
    if (!m_rowColumnCuts.empty())
        return rowCuts(rowZone)[size_t(index)];
    const int64_t units = unitsAcross(rowZone);
    // Mirrored for wiring that starts on the right; counted backwards so the list ascends.
    if (m_startsRight)
        return m_widthPanels - columnShare(units - 1 - index, m_widthPanels, units);
    return columnShare(index + 1, m_widthPanels, units);
}

const std::vector<int64_t> &ProcessorZones::rowCuts(int64_t rowZone) const
{
    return m_rowColumnCuts[size_t(std::clamp<int64_t>(rowZone, 0, int64_t(m_rowColumnCuts.size()) - 1))];
}

int64_t ProcessorZones::zoneLeft(int64_t columnZone, int64_t rowZone) const
{
    return columnZone == 0 ? 0 : columnBoundary(columnZone - 1, rowZone) * m_panelWidth;
}

int64_t ProcessorZones::zoneRight(int64_t columnZone, int64_t rowZone) const
{
    return columnZone == columnZoneCount(rowZone) - 1 ? m_gridWidth : columnBoundary(columnZone, rowZone) * m_panelWidth;
}

int64_t ProcessorZones::zoneTop(int64_t rowZone) const
{
    return rowZone == 0 ? 0 : m_rowBoundaries[size_t(rowZone - 1)];
}

int64_t ProcessorZones::zoneBottom(int64_t rowZone) const
{
    return rowZone == rowZoneCount() - 1 ? m_gridHeight : m_rowBoundaries[size_t(rowZone)];
}

std::vector<int64_t> ProcessorZones::columnZonesMeeting(double x0, double x1, int64_t rowZone) const
{
    const auto zoneLeft = [&](int64_t k) { return this->zoneLeft(k, rowZone); };
    const auto zoneRight = [&](int64_t k) { return this->zoneRight(k, rowZone); };
    std::vector<int64_t> zones;
    const auto all = std::views::iota(int64_t(0), columnZoneCount(rowZone));
    auto it = std::ranges::partition_point(all, [&](int64_t k) { return double(zoneRight(k)) <= x0; });
    while (it != all.end() && double(zoneLeft(*it)) < x1) {
        const int64_t k = *it;
        const int64_t left = zoneLeft(k);
        if (zoneRight(k) > left) {
            zones.push_back(k);
            ++it;
        } else {
            // Skip every zone that shares this boundary.
            it = std::ranges::partition_point(std::ranges::subrange(it, all.end()),
                                              [&](int64_t j) { return zoneRight(j) <= left; });
        }
    }
    return zones;
}

std::vector<int64_t> ProcessorZones::columnBoundariesWithin(double x0, double x1, int64_t rowZone) const
{
    const auto columnBoundary = [&](int64_t k) { return this->columnBoundary(k, rowZone); };
    std::vector<int64_t> columns;
    const auto all = std::views::iota(int64_t(0), columnBoundaryCount(rowZone));
    const double pw = double(m_panelWidth);
    auto it = std::ranges::partition_point(all, [&](int64_t k) { return double(columnBoundary(k)) * pw < x0; });
    while (it != all.end() && double(columnBoundary(*it)) * pw <= x1) {
        const int64_t column = columnBoundary(*it);
        columns.push_back(column);
        it = std::ranges::partition_point(std::ranges::subrange(it, all.end()),
                                          [&](int64_t k) { return columnBoundary(k) <= column; });
    }
    return columns;
}

QString ProcessorZones::title(int64_t rowZone, int64_t columnZone) const
{
    if (m_bands)
        return QStringLiteral("Band ") + QString::number(rowZone + 1);
    if (m_sections)
        return QStringLiteral("Canvas Row ") + QString::number(columnZone + 1);
    // Rows of units are numbered from the top, as the route takes them.
    int64_t before = 0;
    int64_t all = 0;
    for (size_t row = 0; row < m_rowUnits.size(); ++row) {
        if (int64_t(row) < rowZone)
            before = addSaturating(before, m_rowUnits[row]);
        all = addSaturating(all, m_rowUnits[row]);
    }
    const int64_t zones = columnZoneCount(rowZone);
    const int64_t unit = addSaturating(before, zones - columnZone);
    QString text = m_unitName + QStringLiteral(" #") + QString::number(unit);
    if (m_namesBackupUnit)
        text += QStringLiteral(" & #") + QString::number(addSaturating(unit, m_rowUnits.empty() ? zones : all));
    return text;
}

std::optional<QString> ProcessorZones::outputLabel(int64_t rowZone, int64_t columnZone) const
{
    if (m_bands)
        return QStringLiteral("out (") + QString::number(rowZone * m_sectionStepX) + QStringLiteral(", 0)");
    if (m_sections)
        return QStringLiteral("out (0, ") + QString::number(columnZone * m_sectionStepY) + QLatin1Char(')');
    if (rowZone == 0 && columnZone == 0)
        return std::nullopt;
    const int64_t x = columnZone == 0 ? 0 : columnBoundary(columnZone - 1, rowZone) * m_panelWidth;
    const int64_t y = rowZone == 0            ? 0
                      : !m_rowUnits.empty() ? zoneTop(rowZone)
                                            : roundOr(double(zoneTop(rowZone)) / double(m_panelHeight)) * m_panelHeight;
    return QLatin1Char('(') + QString::number(x) + QStringLiteral(", ") + QString::number(y) + QLatin1Char(')');
}

double zoneLineWidth(double scale, double overlayScale)
{
    return 2.75 * overlayScale / scale;
}

double zoneTitleFontSize(const ScreenWall &wall, double scale, double overlayScale)
{
    return overlayScale * std::clamp(0.143 * double(gridPanelWidth(wall)) * scale, 9.9, 17.6) / scale;
}

double zoneOutputFontSize(const ScreenWall &wall, double scale, double overlayScale)
{
    return overlayScale * std::clamp(0.099 * double(gridPanelWidth(wall)) * scale, 8.8, 13.2) / scale;
}

} // namespace vm
