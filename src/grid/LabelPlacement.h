#pragma once
// Labels laid on a picture one after another so that none covers another: each goes where it
// is asked, or down past the labels already placed that it would cover, as long as it stays
// above its floor; a label with no room left is not drawn.

#include <QRectF>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace vm {

// A label `width` wide drawn at `size` within `room`: smaller to fit, down to a third of its
// size. Only a room narrower than a third of the label leaves it wider than the room.
double sizeFitting(double width, double room, double size);

// Where a box asked at `box` goes so that it covers none of `labels`, keeping `gap` clear of
// them: there when it covers none, else moved straight up or down the least way to a place
// clear of every one and within `bounds`; where no such place is, where it was asked.
QRectF boxClearOf(const QRectF &box, const std::vector<QRectF> &labels, const QRectF &bounds, double gap);

class LabelPlacer
{
public:
    // Placed labels keep `gap` clear of each other, across and down.
    explicit LabelPlacer(double gap);

    // The box where the label asked at `box` is drawn: there, or moved straight down until it
    // is clear of every label placed so far. None when its bottom would pass `floor`; a floor
    // at the box's own bottom keeps the label where it is asked or leaves it out.
    std::optional<QRectF> place(const QRectF &box, double floor);

    const std::vector<QRectF> &placed() const { return m_placed; }

private:
    // A placed label closer than the gap to the box, if any.
    std::optional<QRectF> covered(const QRectF &box) const;
    std::vector<int64_t> columnsOf(const QRectF &box) const;

    double m_gap = 0;
    std::vector<QRectF> m_placed;
    // The placed labels by stretch of the picture's width, so that a picture of many zones
    // checks only the labels near each new one.
    std::map<int64_t, std::vector<size_t>> m_columns;
};

} // namespace vm
