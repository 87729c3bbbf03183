#include "grid/LabelPlacement.h"

#include <algorithm>
#include <cmath>

namespace vm {

namespace {

// Stretches of the width, in the picture's units: a label meets one or a few of them.
constexpr double kColumnWidth = 256;

} // namespace

double sizeFitting(double width, double room, double size)
{
    if (width <= room)
        return size;
    return std::max(size * std::max(room, 0.0) / width, size / 3);
}

LabelPlacer::LabelPlacer(double gap)
    : m_gap(std::max(gap, 0.0))
{
}

std::vector<int64_t> LabelPlacer::columnsOf(const QRectF &box) const
{
    const double first = std::floor((box.left() - m_gap) / kColumnWidth);
    const double last = std::floor((box.right() + m_gap) / kColumnWidth);
    std::vector<int64_t> columns;
    for (double c = first; c <= last; ++c)
        columns.push_back(int64_t(c));
    return columns;
}

std::optional<QRectF> LabelPlacer::covered(const QRectF &box) const
{
    const QRectF reach = box.adjusted(-m_gap, -m_gap, m_gap, m_gap);
    std::optional<QRectF> lowest;
    for (const int64_t column : columnsOf(box)) {
        const auto found = m_columns.find(column);
        if (found == m_columns.end())
            continue;
        for (const size_t i : found->second) {
            const QRectF &other = m_placed[i];
            // Strictly closer than the gap: labels exactly a gap apart stand clear.
            if (other.left() < reach.right() && other.right() > reach.left() && other.top() < reach.bottom()
                && other.bottom() > reach.top() && (!lowest || other.bottom() > lowest->bottom()))
                lowest = other;
        }
    }
    return lowest;
}

std::optional<QRectF> LabelPlacer::place(const QRectF &box, double floor)
{
    if (!box.isValid() || !std::isfinite(box.left()) || !std::isfinite(box.right()) || !std::isfinite(box.top())
        || !std::isfinite(box.bottom()))
        return std::nullopt;
    QRectF at = box;
    while (const std::optional<QRectF> other = covered(at)) {
        at.moveTop(other->bottom() + m_gap);
        if (at.bottom() > floor)
            return std::nullopt;
    }
    for (const int64_t column : columnsOf(at))
        m_columns[column].push_back(m_placed.size());
    m_placed.push_back(at);
    return at;
}

} // namespace vm
