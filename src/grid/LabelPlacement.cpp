#include "grid/LabelPlacement.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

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

QRectF boxClearOf(const QRectF &box, const std::vector<QRectF> &labels, const QRectF &bounds, double gap)
{
    // Only the labels across the box's width bar a height: each bars the heights it spans,
    // grown by the gap.
    std::vector<std::pair<double, double>> barred;
    for (const QRectF &label : labels) {
        if (label.isEmpty() || label.right() + gap <= box.left() || label.left() - gap >= box.right())
            continue;
        barred.emplace_back(label.top() - gap, label.bottom() + gap);
    }
    std::sort(barred.begin(), barred.end());
    const auto clearAt = [&](double top) {
        return std::none_of(barred.begin(), barred.end(), [&](const auto &span) {
            return span.first < top + box.height() && span.second > top;
        });
    };
    if (clearAt(box.top()))
        return box;
    // The free heights between the barred ones, within the bounds; the nearest place in one
    // that holds the box.
    std::optional<double> best;
    double from = bounds.top();
    const auto consider = [&](double to) {
        if (to - from >= box.height()) {
            const double top = std::clamp(box.top(), from, to - box.height());
            if (!best || std::abs(top - box.top()) < std::abs(*best - box.top()))
                best = top;
        }
    };
    for (const auto &[top, bottom] : barred) {
        consider(std::min(top, bounds.bottom()));
        from = std::max(from, bottom);
    }
    consider(bounds.bottom());
    return best ? box.translated(0, *best - box.top()) : box;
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
        const double top = other->bottom() + m_gap;
        // Rounding may leave a label just moved below another a hair within the gap of it: it
        // stands clear, and moving it there again would never end.
        if (top <= at.top())
            break;
        at.moveTop(top);
        if (at.bottom() > floor)
            return std::nullopt;
    }
    for (const int64_t column : columnsOf(at))
        m_columns[column].push_back(m_placed.size());
    m_placed.push_back(at);
    return at;
}

} // namespace vm
