#pragma once
// Which of a row of labels to draw so that none covers another: a picture of many narrow zones
// would otherwise pile their labels into one unreadable cluster.

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace vm {

// One label's extent along the row, from its left to its right edge.
struct LabelSpan
{
    double left = 0;
    double right = 0;
};

// The indexes of the labels kept, ascending: walking the row from its first label, a label is
// kept when its left edge lies at least `gap` past the right edge of the last one kept. The
// spans come in the order of their middles; `spanOf(i)` is asked only for a label whose middle
// `middleOf(i)` lies far enough past the last kept one to fit at all (at least `gap` plus
// `leastHalfWidth`), so a row of a million labels measures only the few that can show.
std::vector<size_t> labelsKeptApart(size_t count, const std::function<double(size_t)> &middleOf,
                                    const std::function<LabelSpan(size_t)> &spanOf, double gap,
                                    double leastHalfWidth = 0);

// The same choice for labels whose middles never go back: the labels that cannot fit are passed
// over by bisection, so a row of a million narrow zones costs the labels kept, not its count. A
// label whose span is none has no text and is passed over.
std::vector<size_t> labelsKeptApartInOrder(size_t count, const std::function<double(size_t)> &middleOf,
                                           const std::function<std::optional<LabelSpan>(size_t)> &spanOf,
                                           double gap, double leastHalfWidth = 0);

} // namespace vm
